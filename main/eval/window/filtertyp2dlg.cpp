// Group of a single-choice or scale filter.
#include "main/eval/window/filtertyp2dlg.h"

#include "common/surveydb/frage.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Lets the user put the question in Frage into one of three groups. The radio buttons carry the
// ids 0 to 2, while the filter type holds '1' to '3', so showing and OK shift by one. showEvent
// loads the choice and OKBtnClick writes it back; both skip the question when Frage is null.
TFilterTyp2Dlg::TFilterTyp2Dlg(QWidget* parent)
    : TFilterDlgRahmen(TFilterDlgStil::Auswertung, QStringLiteral("Filtertyp festlegen"), parent) {
    setWindowTitle(QStringLiteral("Filtertyp"));
    Hinweis = new QLabel(QStringLiteral("Gruppe wählen"), Inhalt);
    InhaltLayout->insertWidget(0, Hinweis);
    gruppe_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QStringLiteral("oder[Gruppe %1]").arg(i + 1), Inhalt);
        gruppe_->addButton(b, i);
        InhaltLayout->insertWidget(i + 1, b);
        Knoepfe << b;
    }
    connect(OKBtn, &QPushButton::clicked, this, &TFilterTyp2Dlg::OKBtnClick);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TFilterTyp2Dlg::LoeschenBtnClick);
    resize(255, 195);
}

void TFilterTyp2Dlg::showEvent(QShowEvent* event) {
    // Clears what an earlier showing left checked; a blank filter type then shows no button
    // checked.
    LoeschenBtnClick();
    if (Frage && Frage->FilterTyp >= QLatin1Char('1') && Frage->FilterTyp <= QLatin1Char('3'))
        Knoepfe.at(Frage->FilterTyp.unicode() - '1')->setChecked(true);
    TFilterDlgRahmen::showEvent(event);
}

void TFilterTyp2Dlg::LoeschenBtnClick() {
    // An exclusive group does not let its checked button be unchecked, so it is opened for the
    // loop.
    gruppe_->setExclusive(false);
    for (QRadioButton* b : Knoepfe)
        b->setChecked(false);
    gruppe_->setExclusive(true);
}

void TFilterTyp2Dlg::OKBtnClick() {
    // -1 when none is checked; id 1 gives '2'.
    const int i = gruppe_->checkedId();
    if (Frage)
        Frage->FilterTyp = i >= 0 ? QChar(char16_t('1' + i)) : QLatin1Char(' ');
    Tag = i >= 0 ? 1 : 0;
    accept();
}
