// The style unification dialog.
#include "main/eval/charts/einheitsstildlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Offers ticks for fonts, font sizes and colours in three lists and returns each list as a string
// of "1" and "0" fields. The radio buttons preset the ticks through Waehlen, and the getters read
// the ticks themselves, not the radio buttons. A field's meaning comes only from its position, so
// the order of the entries is part of the result.
QListWidget* Liste(QWidget* parent, const QStringList& eintraege) {
    auto* l = new QListWidget(parent);
    for (const QString& e : eintraege) {
        auto* item = new QListWidgetItem(e, l);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return l;
}

// Sets every entry to the same state, so ticks made by hand in that list are lost.
void Alle(QListWidget* l, bool an) {
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

// One field per entry in list order: five entries with the first and third ticked give
// "1;0;1;0;0".
QString Haken(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << (l->item(i)->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    return out.join(QLatin1Char(';'));
}

} // namespace

TEinheitsStilDlg::TEinheitsStilDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Darstellung der Auswertungen vereinheitlichen"));
    auto* layout = new QVBoxLayout(this);
    AllesRb = new QRadioButton(QStringLiteral("Alles"), this);
    NichtsRb = new QRadioButton(QStringLiteral("Nichts"), this);
    FarbenRb = new QRadioButton(QStringLiteral("Nur Farben"), this);
    SchriftartenRb = new QRadioButton(QStringLiteral("Nur Schriftarten"), this);
    SchriftgroessenRb = new QRadioButton(QStringLiteral("Nur Schriftgrößen"), this);
    BenutzerRb = new QRadioButton(QStringLiteral("Benutzerdefiniert"), this);
    for (QRadioButton* r : {AllesRb, NichtsRb, FarbenRb, SchriftartenRb, SchriftgroessenRb, BenutzerRb}) {
        layout->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // A change of choice fires toggled twice, for the button going off and the one going
            // on; only the second one counts.
            if (on)
                Waehlen();
        });
    }
    // Both font lists use these ten entries, so a position means the same element in either
    // result. Inserting or moving an entry shifts the fields for whoever reads them.
    const QStringList elemente{QStringLiteral("Titel"),         QStringLiteral("Untertitel"),
                               QStringLiteral("Fußzeile"),      QStringLiteral("Skala X"),
                               QStringLiteral("Skalentitel X "), QStringLiteral("Skala Y "),
                               QStringLiteral("Skalentitel Y"), QStringLiteral("Kommentar 1"),
                               QStringLiteral("Kommentar 2"),   QStringLiteral("Legende")};
    ListenPnl = new QFrame(this);
    auto* listen = new QHBoxLayout(ListenPnl);
    SchriftartLbx = Liste(ListenPnl, elemente);
    schriftgroesseLbx = Liste(ListenPnl, elemente);
    FarbenLbx = Liste(ListenPnl, {QStringLiteral("Hintergrund"), QStringLiteral("Diagrammhintergrund"),
                                  QStringLiteral("Legende"), QStringLiteral("Kommentare"), QStringLiteral("Werte")});
    listen->addWidget(SchriftartLbx);
    listen->addWidget(schriftgroesseLbx);
    listen->addWidget(FarbenLbx);
    // The ticks show what a preset covers but cannot be changed until "Benutzerdefiniert" is
    // chosen.
    ListenPnl->setEnabled(false);
    layout->addWidget(ListenPnl);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Has to come after the lists and the panel are built, because checking the button runs
    // Waehlen, which uses them all.
    AllesRb->setChecked(true);
    Waehlen();
}

// Turns the chosen radio button into ticks. The first loop ticks everything for "Alles" and clears
// everything otherwise, so "Nichts" needs no branch of its own; the "Nur" choices then tick their
// one list. "Benutzerdefiniert" starts with empty lists and opens the panel.
void TEinheitsStilDlg::Waehlen() {
    for (QListWidget* l : {SchriftartLbx, schriftgroesseLbx, FarbenLbx})
        Alle(l, AllesRb->isChecked());
    if (SchriftartenRb->isChecked())
        Alle(SchriftartLbx, true);
    if (SchriftgroessenRb->isChecked())
        Alle(schriftgroesseLbx, true);
    if (FarbenRb->isChecked())
        Alle(FarbenLbx, true);
    if (BenutzerRb->isChecked())
        ListenPnl->setEnabled(true);
}

void TEinheitsStilDlg::showEvent(QShowEvent* event) {
    // Each showing starts from the ticks of the chosen radio button, so ticks set by hand do not
    // outlast it.
    Waehlen();
    QDialog::showEvent(event);
}

QString TEinheitsStilDlg::GetFarben() const {
    return Haken(FarbenLbx);
}

QString TEinheitsStilDlg::GetSchriftarten() const {
    return Haken(SchriftartLbx);
}

QString TEinheitsStilDlg::GetSchriftgroessen() const {
    return Haken(schriftgroesseLbx);
}
