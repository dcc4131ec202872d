// The table font dialog.
#include "main/eval/charts/tablefontdlg.h"

#include "common/controls/slider.h"
#include "main/eval/charts/fontsdlg.h"
#include "platform/ui/helptopic.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// Builds one row for each of the three table areas: a label, a size slider, its percentage and a
// font button. The widgets themselves hold the settings: sliders store the percentage less 50, and
// buttons carry the font name as their text. The caller fills them through the setters before
// showing the dialog and reads them through the getters afterwards.
TTableFontDlg::TTableFontDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Schriftgrößen in der Tabelle anpassen"));
    auto* g = new QGridLayout(this);
    struct Zeile {
        // Addresses of the member pointers, because the loop creates the widgets and stores them
        // through these.
        TSlider** slider;
        QPushButton** knopf;
        int tag;
        const char* text;
    };
    const Zeile zeilen[] = {{&ObenSlider, &obenfontBtn, 2, "Oberer Bereich"},
                            {&LinksSlider, &LinksFontBtn, 1, "Linke Spalte"},
                            {&InnenSlider, &InnenFontBtn, 3, "Innenbereich"}};
    int row = 0;
    for (const Zeile& z : zeilen) {
        auto* s = new TSlider(this);
        s->SetMinimum(0);
        // Positions 0 to 150 stand for 50 % to 200 %.
        s->SetMaximum(150);
        s->setMinimumSize(180, 24);
        s->setProperty("tag", z.tag);
        auto* panel = new QLabel(this);
        // The tags run from 1 to 3, so Panels[0] stays null.
        Panels[z.tag] = panel;
        // The label is captured by value, since the loop variable is gone when the slider moves.
        // Position 50 is shown as "100%".
        s->OnValueChange = [panel](TSlider* sl) { panel->setText(QStringLiteral("%1%").arg(sl->Value() + 50)); };
        auto* knopf = new QPushButton(this);
        // The current text goes in as the chosen font and the result replaces it.
        connect(knopf, &QPushButton::clicked, this,
                [this, knopf] { knopf->setText(TFontsDlg::Waehlen(this, knopf->text())); });
        *z.slider = s;
        *z.knopf = knopf;
        g->addWidget(new QLabel(QString::fromUtf8(z.text), this), row, 0);
        g->addWidget(s, row, 1);
        g->addWidget(panel, row, 2);
        g->addWidget(knopf, row, 3);
        ++row;
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    auto* help = buttons->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    // After the loop row is 3, so the buttons lie below the three areas across all four columns.
    g->addWidget(buttons, row, 0, 1, 4);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(41); });
    HilfeThemaSetzen(this, 41);
}

// The setters and getters shift by 50 in opposite directions: 100 % sets position 50, and position
// 50 reads as 100 again.
void TTableFontDlg::SetObenProzent(int p) { ObenSlider->SetValue(p - 50); }
void TTableFontDlg::SetLinksProzent(int p) { LinksSlider->SetValue(p - 50); }
void TTableFontDlg::SetInnenProzent(int p) { InnenSlider->SetValue(p - 50); }
int TTableFontDlg::GetObenProzent() const { return ObenSlider->Value() + 50; }
int TTableFontDlg::GetLinksProzent() const { return LinksSlider->Value() + 50; }
int TTableFontDlg::GetInnenProzent() const { return InnenSlider->Value() + 50; }
void TTableFontDlg::SetObenSchrift(const QString& name) { obenfontBtn->setText(name); }
void TTableFontDlg::SetLinksSchrift(const QString& name) { LinksFontBtn->setText(name); }
void TTableFontDlg::SetInnenSchrift(const QString& name) { InnenFontBtn->setText(name); }
QString TTableFontDlg::GetObenSchrift() const { return obenfontBtn->text(); }
QString TTableFontDlg::GetLinksSchrift() const { return LinksFontBtn->text(); }
QString TTableFontDlg::GetInnenSchrift() const { return InnenFontBtn->text(); }
