// The font chooser.
#include "main/eval/charts/fontsdlg.h"

#include "platform/ui/modalresponder.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Lists the installed font families and shows the clicked one by name and in a sample text.
// Waehlen is the whole round trip: it presets the name, runs the dialog and returns the choice.
// The result comes from the list's selection, not from the name shown above it.
TFontsDlg::TFontsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Schriftart wählen"));
    auto* layout = new QVBoxLayout(this);
    FontsBox = new QListWidget(this);
    FontsBox->addItems(QFontDatabase::families());
    NamePnl = new QLabel(this);
    Muster = new QLabel(QStringLiteral("Schriftmuster ABC abc"), this);
    Muster->setMinimumHeight(40);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(NamePnl);
    layout->addWidget(FontsBox);
    layout->addWidget(Muster);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FontsBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Zeigen(item->text()); });
}

void TFontsDlg::Zeigen(const QString& name) {
    NamePnl->setText(name);
    QFont f = Muster->font();
    // Only the family changes; the sample keeps its size.
    f.setFamily(name);
    Muster->setFont(f);
}

void TFontsDlg::SetSchrift(const QString& name) {
    const auto found = FontsBox->findItems(name, Qt::MatchExactly);
    FontsBox->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    if (found.isEmpty())
        FontsBox->clearSelection();
    // Runs even for a name that is not in the list, so the label still tells which font was set.
    Zeigen(name);
}

QString TFontsDlg::GetSchrift() const {
    const auto selected = FontsBox->selectedItems();
    // The list allows a single selection by default, so the first item is the only one.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

QString TFontsDlg::Waehlen(QWidget* parent, const QString& name) {
    TFontsDlg dlg(parent);
    dlg.SetSchrift(name);
    // 1 is QDialog::Accepted; any other end returns the name passed in.
    return RunModal(&dlg) == 1 ? dlg.GetSchrift() : name;
}
