// The evaluation window's page of groups and classes.
#include "main/eval/window/auswertform.h"

#include "common/base/textutils.h"
#include "common/base/htmlurl.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/gruppen.h"
#include "main/eval/core/tabellen.h"
#include "main/eval/dialogs/itemdlg.h"
#include "main/eval/window/auswertform_intern.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTableView>

using namespace AuswertIntern;

// Fills and reads the group and class grids of features A and B and carries their contents into
// the questions. The argument merkmal, 1 or 2, picks the set of controls and the feature object,
// and merkmal - 1 indexes gruppenEditiert_. A group edit runs from the clicked grid row through
// the item dialog back into the grid, then into the question, the table form and a new count.
// GruppenAnwenden rebuilds groups from the grid only while gruppenEditiert_ is set, so code that
// changes rows sets that flag and writes the grid first. Numeric questions take the class path
// instead, with spin box, lower bound and class grid as their source.
void TAuswertform::gruppenZeilenSchreiben(int merkmal, const QList<TGruppenZeile>& zeilen) {
    TGridModel* g = neuGruppenModell(merkmal);
    const TFrage* f = frage(mm(merkmal) ? mm(merkmal)->fNr : 0);
    QList<QStringList> rows;
    rows << QStringList{QString(), QStringLiteral("Gruppenbezeichnung     [letzte übernehmen]"), QStringLiteral("Gruppierung")};
    // The row label is the character after '0' by the row number: row 1 gets '1', row 9 gets '9'
    // and row 10 gets ':'. ChangeGruppenGrid labels the items in the same way.
    for (int i = 0; i < zeilen.size(); ++i)
        rows << QStringList{f ? QString(QChar(char16_t(48 + i + 1))) : QString(), zeilen.at(i).name, zeilen.at(i).mitglieder};
    g->ColWidths = {20, -1, 80};
    g->SetRows(rows, 3);
}

// Element r - 1 of the result is grid row r, because the heading row is skipped. The label in
// column 0 is not read, since writing the rows creates it anew.
QList<TGruppenZeile> TAuswertform::gruppenZeilenLesen(int merkmal) const {
    const TGridModel* g = neuGruppenModell(merkmal);
    QList<TGruppenZeile> z;
    for (int r = 1; r < g->RowCount(); ++r)
        z << TGruppenZeile{g->Cell(1, r), g->Cell(2, r)};
    return z;
}

// Does nothing when the question or the table form is missing, so callers need no check of their
// own.
void TAuswertform::gruppenTextSpeichern(int frageNr, const QString& zustand) {
    if (TFrage* f = frage(frageNr); f && TableForm)
        TableForm->GruppenTextSpeichern(frageNr, GruppenTextBilden(*f, zustand));
}

void TAuswertform::ChangeGruppenGrid(int merkmal, int frageNr) {
    TFrage* f = frage(frageNr);
    const QString name = !f ? QString() : f->Kurztext.trimmed().isEmpty() ? StripTextMarks(f->FrageText) : f->Kurztext;
    (merkmal == 2 ? GruppennamePnlB : GruppenNamePnlA)->setText(name);
    (merkmal == 2 ? KlassenNamePnlB : KlassenNamePnlA)->setText(name);
    // The names above the panels are already set here, so they also change, or become empty, for a
    // question that shows neither groups nor classes.
    if (!f || f->Typ == QLatin1Char('F'))
        return;
    QFrame* gruppen = merkmal == 2 ? GruppenBPnl : GruppenAPnl;
    QFrame* klassen = merkmal == 2 ? KlassenBPnl : KlassenAPnl;
    QCheckBox* cbx = gruppenCbx(merkmal);
    // These three types get the group panel, the others the class panel; for those the method ends
    // after switching the panels.
    const bool wahl = f->Typ == QLatin1Char('a') || f->Typ == QLatin1Char('s') || f->Typ == QLatin1Char('w');
    gruppen->setVisible(wahl);
    klassen->setVisible(!wahl);
    if (!wahl)
        return;
    // the items as the questionnaire shows them
    QList<QStringList> items{{QStringLiteral("Nr"), QStringLiteral("Wert"), QStringLiteral("Bezeichnung")}};
    for (int i = 1; i <= f->items; ++i)
        items << QStringList{QString(QChar(char16_t(48 + i))), KategorieCode(*f, i, f->gruppiert), f->itemText.value(i - 1)};
    itemsModell(merkmal)->ColWidths = {25, 35, -1};
    itemsModell(merkmal)->SetRows(items, 3);
    // the groups
    const QSignalBlocker block(cbx);
    // Stored group text with content makes the checkbox usable, and its state then comes from the
    // question. Without it the box is off and locked, unless MittenloseGruppierung reports a
    // grouping.
    if (!f->GruppenText.isEmpty() && HatInhalt(f->GruppenText.join(QLatin1Char('\n')))) {
        cbx->setEnabled(true);
        cbx->setChecked(f->gruppiert);
    } else {
        cbx->setChecked(false);
        cbx->setEnabled(false);
        // This runs before GruppenZeilen reads the question below, so the grid shows the question
        // as it stands after the call.
        if (MittenloseGruppierung(*f)) {
            gruppenTextSpeichern(frageNr, QString());
            cbx->setEnabled(true);
            cbx->setChecked(true);
        }
    }
    QList<TGruppenZeile> z = GruppenZeilen(*f);
    // One line per item leaves room for as many groups as items: 5 items with 2 groups give 3
    // empty lines. Longer lists are not cut.
    while (z.size() < f->items)
        z << TGruppenZeile{};
    gruppenZeilenSchreiben(merkmal, z);
}

void TAuswertform::NeuGruppenGridMouseUp(int merkmal, int row) {
    TMM* m = mm(merkmal);
    TFrage* f = m ? frage(m->fNr) : nullptr;
    if (!f)
        return;
    // Works on a copy of the rows; the grid changes only when the dialog is confirmed.
    QList<TGruppenZeile> zeilen = gruppenZeilenLesen(merkmal);
    // 1.
    const int ziel = std::min<int>(GruppenZielzeile(zeilen, row), int(zeilen.size()));
    // The target is a grid row counted from 1, while the list counts from 0. With an empty list
    // the limit above gives at most 0, and the click ends here.
    if (ziel < 1)
        return;
    QTableView* view = merkmal == 2 ? NeuGruppenGridB : neuGruppenGridA;
    view->setCurrentIndex(neuGruppenModell(merkmal)->index(ziel, 1));
    // 2.
    const TGruppenZeile& z = zeilen.at(ziel - 1);
    // A group without a name is offered as "Wahl 3" if it is in row 3. The reference z points into
    // zeilen, so it must not be used after the list is changed below.
    f->temp = GruppenTempText(z.name.isEmpty() ? QStringLiteral("Wahl %1").arg(ziel) : z.name, z.mitglieder);
    QCheckBox* cbx = gruppenCbx(merkmal);
    QString zustand;
    // 3.
    if (f->Typ != QLatin1Char('f')) {
        TItemSelDlg dlg(this);
        // The dialog gets a pointer to this local record and edits it there, so the record has to
        // outlive RunModal. Its text is taken over only on result 1.
        TGruppenSatz satz{f->Typ, f->items, f->itemText, f->temp};
        dlg.Satz = &satz;
        const QRect zelle = view->visualRect(view->model()->index(ziel, 1));
        dlg.SetRechtsOben(view->viewport()->mapToGlobal(QPoint(zelle.right(), zelle.center().y())));
        if (RunModal(&dlg) == 1) {
            f->temp = satz.gruppenText;
            // Flag, grid and checkbox must all be set before GruppierenSetzen: it reads the
            // checkbox, and GruppenAnwenden then reads the grid only if the flag is set.
            gruppenEditiert_[merkmal - 1] = true;
            QString name, mitglieder;
            GruppenTempLesen(f->temp, name, mitglieder);
            GruppeSetzen(zeilen, ziel, name, mitglieder);
            gruppenZeilenSchreiben(merkmal, zeilen);
            const QSignalBlocker block(cbx);
            if (HatMitglieder(zeilen)) {
                cbx->setEnabled(true);
                cbx->setChecked(true);
                GruppierenSetzen(merkmal);
                zustand = QStringLiteral("1");
            } else {
                cbx->setChecked(false);
                zustand = QStringLiteral("0");
            }
        }
        ensureTabellen();
    }
    // 4.
    zeilen = gruppenZeilenLesen(merkmal);
    GruppenZurueckschreiben(*f, zeilen);
    // Without members in any row the grouping is off, whatever the dialog branch noted.
    if (!HatMitglieder(zeilen)) {
        f->gruppiert = false;
        zustand = QStringLiteral("0");
    } else {
        f->gruppiert = cbx->isEnabled() && cbx->isChecked();
        // The state is still empty if the dialog was cancelled or not shown; the checkbox then
        // decides.
        if (zustand.isEmpty())
            zustand = f->gruppiert ? QStringLiteral("1") : QStringLiteral("0");
    }
    gruppenTextSpeichern(m->fNr, zustand);
    neuZaehlen();
}

// Carries the checkbox into the feature and marks its count as outdated. Switching off clears only
// the question's flag here and leaves its group text alone, so the grouping can be switched on
// again.
void TAuswertform::GruppierenSetzen(int merkmal) {
    TMM* m = mm(merkmal);
    TFrage* f = m ? frage(m->fNr) : nullptr;
    if (!f)
        return;
    m->fGruppieren = gruppenCbx(merkmal)->isChecked();
    m->SetAusgezaehlt(false);
    if (m->fGruppieren)
        GruppenAnwenden(merkmal, m->fNr);
    else
        f->gruppiert = false;
}

// The checkbox is read again after GruppierenSetzen, because GruppenAnwenden unchecks it when no
// groups can be formed. The table form thus gets the resulting state, not the clicked one.
void TAuswertform::GruppenCbxClick(int merkmal) {
    GruppierenSetzen(merkmal);
    TMM* m = mm(merkmal);
    TFrage* f = m ? frage(m->fNr) : nullptr;
    if (f && TableForm)
        TableForm->GruppenStateChange(m->fNr, f->Typ, gruppenCbx(merkmal)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    neuZaehlen();
}

void TAuswertform::GruppenUebernehmen() {
    if (mmA_)
        GruppenAnwenden(1, mmA_->fNr);
    // If both features show the same question, only grid A is applied; otherwise grid B would
    // overwrite what A has just set.
    if (zweiMerkmale_ && mmB_ && mmA_ && mmB_->fNr != mmA_->fNr)
        GruppenAnwenden(2, mmB_->fNr);
}

void TAuswertform::GruppenAnwenden(int merkmal, int frageNr) {
    TMM* m = mm(merkmal);
    TFrage* f = frage(frageNr);
    if (!m || !f)
        return;
    // Numeric questions have classes instead of groups, so neither the edit flag nor the group
    // grid is touched for them.
    if (FrageTyp::IstZahl(f->Typ)) {
        KlassenSpeichern(merkmal);
        return;
    }
    int i = merkmal - 1;
    if (gruppenEditiert_[i]) {
        QList<TGruppenZeile> zeilen = gruppenZeilenLesen(merkmal);
        // If no groups result, both the box and the feature's flag go off, so the stored state and
        // the question's flag below become off as well.
        if (!GruppenAusZeilenBilden(*f, zeilen)) {
            const QSignalBlocker block(gruppenCbx(merkmal));
            gruppenCbx(merkmal)->setChecked(false);
            m->fGruppieren = false;
        }
        gruppenZeilenSchreiben(merkmal, zeilen);
        // The edit is used up; later calls only set the question's flag until the rows change
        // again.
        gruppenEditiert_[i] = false;
        gruppenTextSpeichern(frageNr, m->fGruppieren ? QStringLiteral("1") : QStringLiteral("0"));
    }
    f->gruppiert = m->fGruppieren;
}

void TAuswertform::LetzteGruppierungUebernehmen(int merkmal) {
    TMM* m = mm(merkmal);
    TFrage* f = m ? frage(m->fNr) : nullptr;
    if (!f || !TableForm)
        return;
    const int k = LetzteGruppierungFinden(TableForm->Fragenliste(), m->fNr);
    if (k == 0)
        return;
    const TFrage* vorbild = frage(k);
    // Marks the copied rows as edited, so that GruppierenSetzen below forms this question's groups
    // from the grid.
    gruppenEditiert_[merkmal - 1] = true;
    f->GruppenText = vorbild->GruppenText;
    f->GruppenWahl = vorbild->GruppenWahl;
    QList<TGruppenZeile> z = GruppenZeilen(*f);
    while (z.size() < f->items)
        z << TGruppenZeile{};
    gruppenZeilenSchreiben(merkmal, z);
    QCheckBox* cbx = gruppenCbx(merkmal);
    {
        // The blocker lives only in this block: setting the box triggers no slot, and signals work
        // again before GruppierenSetzen.
        const QSignalBlocker block(cbx);
        cbx->setEnabled(true);
        cbx->setChecked(true);
    }
    GruppierenSetzen(merkmal);
    gruppenTextSpeichern(m->fNr, QStringLiteral("1"));
    neuZaehlen();
}

// ------------------------------------------------------------------------------- classes

void TAuswertform::KlassenAendern(int merkmal) {
    TMM* m = mm(merkmal);
    if (!m || m->fNr < 1)
        return;
    QLineEdit* grenz = merkmal == 2 ? GrenzBEd : GrenzAEd;
    QCheckBox* manuell = merkmal == 2 ? KlassenChkB : KlassenChkA;
    // The lower bound follows the smallest value unless the user sets it for manual classes.
    if (!manuell->isChecked() || grenz->text().trimmed().isEmpty()) {
        QLocale l;
        // ZahlAmEnde reads this text back below, so it has no thousands separators: 1234.5 becomes
        // "1234,5" in a German locale, not "1.234,5".
        l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
        grenz->setText(l.toString(m->fMin, 'g', 15));
    }
    m->fGruppieren = false;
    m->SetKlassenZahl((merkmal == 2 ? KlassenSpinEdB : KlassenSpinEdA)->value());
    m->SetUserKlassen(manuell->isChecked());
    m->SetKlUntergrenze(ZahlAmEnde(grenz->text()));
    if (m->ftyp != QLatin1Char('m'))
        return;
    KlassenGridFuellen(merkmal);
    if (TFrage* f = frage(m->fNr)) {
        // Taken from the feature rather than the controls, so the question holds the values the
        // feature has after its setters ran.
        f->KlassenZahl = m->fKlassenZahl;
        f->usrKlUntergrenze = m->fKlUntergrenze;
    }
}

void TAuswertform::KlassenGridFuellen(int merkmal) {
    TMM* m = mm(merkmal);
    if (!m || m->ftyp != QLatin1Char('m') || !zaehl_)
        return;
    // The options have to be in place before the pre-count, whose result the class limits are
    // computed from.
    zaehlOptionenSetzen();
    zaehl_->Vorzaehlen(*m);
    if (!m->fvorgezaehlt)
        return;
    const bool manuell = (merkmal == 2 ? KlassenChkB : KlassenChkA)->isChecked();
    TGridModel* g = klassenModell(merkmal);
    QStringList grenzen = g->Column(2);
    // Limits typed by the user are kept only in manual mode and if the column has one entry more
    // than there are classes, such as 6 for 5.
    if (!manuell || grenzen.size() != m->fKlassenZahl + 1)
        grenzen.clear(); // computed classes, or another class count: the limits are computed again
    const TKlassenGrid k = KlassenGridBerechnen(*m, grenzen, manuell);
    g->SetRows(k.zeilen, 3);
    // Width 0 hides the user's own limits for computed classes; the class grids' delegate tests
    // this column's width to know whether they are visible.
    g->ColWidths = {25, 120, manuell ? 100 : 0};
    BreitenAnwenden(merkmal == 2 ? KlassenGridB : KlassenGridA, g);
}

// Stores the controls' current values in the question. The leading :: in the call selects the free
// function of the same name; without it the name would refer to this method.
void TAuswertform::KlassenSpeichern(int merkmal) {
    TMM* m = mm(merkmal);
    TFrage* f = m ? frage(m->fNr) : nullptr;
    if (!f)
        return;
    ::KlassenSpeichern(*f, (merkmal == 2 ? KlassenSpinEdB : KlassenSpinEdA)->value(),
                       (merkmal == 2 ? KlassenChkB : KlassenChkA)->isChecked(),
                       ZahlAmEnde((merkmal == 2 ? GrenzBEd : GrenzAEd)->text()), klassenGridSpalte(merkmal));
}
