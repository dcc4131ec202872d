// Value filter dialog.
#include "common/filterdlg/filterdlg.h"

#include "common/base/prompt.h"
#include "common/counting/filterengine.h"
#include "common/filterdlg/zahlfilter.h"
#include "common/surveydb/frage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Edits a question's filter with widgets that are rebuilt from the question's type on each show.
// Choice and scale questions get one check box per item, tied by position to one character of the
// filter; number questions get an edit whose text is normalised on OK. The question's filter
// changes only in OKBtnClick, so cancelling after clearing or editing keeps the old one.
bool istWahl(QChar typ) {
    return typ == QLatin1Char('a') || typ == QLatin1Char('w') || typ == QLatin1Char('s');
}

const QString& zeichenVon(QChar typ) {
    return typ == QLatin1Char('s') ? FilterSkalenZeichen : FilterItemZeichen;
}

} // namespace

TFilterDLG::TFilterDLG(TFilterDlgStil stil, QWidget* parent)
    : TFilterDlgRahmen(stil, QStringLiteral("die Filterbedingungen festlegen"), parent) {
    connect(OKBtn, &QPushButton::clicked, this, &TFilterDLG::OKBtnClick);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TFilterDLG::LoeschenBtnClick);
}

void TFilterDLG::showEvent(QShowEvent* event) {
    aufbauen();
    TFilterDlgRahmen::showEvent(event);
}

void TFilterDLG::aufbauen() {
    // The old widgets are deleted here, so the list and pointers to them must be reset at once. A
    // null MEd also tells the button handlers that there is no number edit.
    InhaltLeeren();
    Boxen.clear();
    MEd = nullptr;
    MLbl = nullptr;
    if (!Frage)
        return;
    const bool urliste = Stil() == TFilterDlgStil::Urliste;
    if (urliste)
        setWindowTitle(Frage->Kurztext.size() < 3 ? Frage->FrageText : Frage->Kurztext);
    if (FrageTyp::IstZahl(Frage->Typ)) {
        MEd = new QLineEdit(Frage->Filter, Inhalt);
        // The first item text serves as the unit; Masseinheit steps in only when the item list is
        // empty.
        MLbl = new QLabel(Frage->itemText.value(0, Frage->Masseinheit), Inhalt);
        QFont f = MLbl->font();
        f.setBold(true);
        MLbl->setFont(f);
        InhaltLayout->insertWidget(0, MEd);
        InhaltLayout->insertWidget(1, MLbl);
        resize(width(), urliste ? 155 : 143);
        MEd->setFocus();
        return;
    }
    if (istWahl(Frage->Typ)) {
        const QString& zeichen = zeichenVon(Frage->Typ);
        // Each box needs a character of its own, so the count is capped at the length of the
        // character string; zeichen.at(k - 1) would otherwise run past its end.
        const int n = std::min<int>(Frage->items, int(zeichen.size()));
        for (int k = 1; k <= n; ++k) {
            auto* box = new QCheckBox(Frage->itemText.value(k - 1), Inhalt);
            box->setChecked(Frage->Filter.contains(zeichen.at(k - 1)));
            InhaltLayout->insertWidget(k - 1, box);
            Boxen << box;
        }
    }
    const int items = std::max(Frage->items, 0);
    // With 5 items the height is 5 * 19 + 140 = 235 in the raw-data list's style and 5 * 18 + 105
    // = 195 in the other.
    resize(width(), urliste ? items * 19 + 140 : items * 18 + 105);
}

void TFilterDLG::LoeschenBtnClick() {
    for (QCheckBox* b : Boxen)
        b->setChecked(false);
    if (MEd)
        MEd->clear();
}

void TFilterDLG::OKBtnClick() {
    if (!Frage) {
        reject();
        return;
    }
    neufilter.clear();
    bool gueltig = true;
    if (istWahl(Frage->Typ)) {
        const QString& zeichen = zeichenVon(Frage->Typ);
        // Characters are added in item order: boxes 1 and 3 checked give the first and third
        // character, no box checked gives an empty filter.
        for (int k = 0; k < Boxen.size(); ++k)
            if (Boxen.at(k)->isChecked())
                neufilter += zeichen.at(k);
    } else if (FrageTyp::IstZahl(Frage->Typ) && MEd) {
        // An empty edit counts as valid and so removes the filter.
        const QString e = ZahlFilterNormalisieren(MEd->text(), QLocale().decimalPoint().at(0), &gueltig);
        if (gueltig)
            neufilter = e;
    }
    // An entry that is no number or range leaves the filter as it was (so that "&Abbrechen" keeps it).
    if (!gueltig) {
        AskUser(QStringLiteral("Ungültiger Filter"), mtWarning, mbOK);
        return;
    }
    Frage->Filter = neufilter;
    accept();
}
