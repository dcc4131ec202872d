// Filter type dialog.
#include "common/filterdlg/filtertypdlg.h"

#include "common/surveydb/frage.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Lets the user pick one of five filter types with radio buttons. Position ties everything
// together: button i has group id i and stands for character i here, so "xoder" at 2 is stored as
// x, and the list of names must keep this order. Showing clears the buttons before checking the
// stored type's one.
const QString Typen = QStringLiteral("ouxni");
}

TFilterTypDlg::TFilterTypDlg(TFilterDlgStil stil, QWidget* parent)
    : TFilterDlgRahmen(stil, QStringLiteral("Filtertyp festlegen"), parent) {
    setWindowTitle(QStringLiteral("Filtertyp"));
    gruppe_ = new QButtonGroup(this);
    const QStringList namen{QStringLiteral("oder"), QStringLiteral("und"), QStringLiteral("xoder"),
                            QStringLiteral("nicht"), QStringLiteral("identisch")};
    for (int i = 0; i < namen.size(); ++i) {
        auto* b = new QRadioButton(namen.at(i), Inhalt);
        gruppe_->addButton(b, i);
        InhaltLayout->insertWidget(i, b);
        Knoepfe << b;
    }
    connect(OKBtn, &QPushButton::clicked, this, &TFilterTypDlg::OKBtnClick);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TFilterTypDlg::LoeschenBtnClick);
    resize(255, 195);
}

void TFilterTypDlg::showEvent(QShowEvent* event) {
    LoeschenBtnClick();
    if (Frage) {
        const qsizetype i = Typen.indexOf(Frage->FilterTyp);
        // A type not among these characters leaves all buttons unchecked.
        if (i >= 0)
            Knoepfe.at(int(i))->setChecked(true);
    }
    TFilterDlgRahmen::showEvent(event);
}

void TFilterTypDlg::LoeschenBtnClick() {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop.
    gruppe_->setExclusive(false);
    for (QRadioButton* b : Knoepfe)
        b->setChecked(false);
    gruppe_->setExclusive(true);
}

void TFilterTypDlg::OKBtnClick() {
    // checkedId() is -1 when no button is checked.
    const int i = gruppe_->checkedId();
    if (Frage && i >= 0)
        Frage->FilterTyp = Typen.at(i);
    accept();
}
