// The evaluation window's cross table and coupling pages.
#include "main/eval/window/auswertform.h"

#include "common/base/prompt.h"
#include "common/base/htmlurl.h"
#include "common/base/textutils.h"
#include "common/controls/rotatepanel.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/gruppen.h"
#include "main/eval/core/tabellen.h"
#include "main/eval/dialogs/koppldlg.h"
#include "main/eval/window/auswertform_intern.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

using namespace AuswertIntern;

// ------------------------------------------------------------------------------- cross table

namespace {

// The heading columns (before `ersteZahl`) as wide as their widest text, up to 200 pixels; the
// others as wide as their heading (bold), 70 to 160 pixels.
void spaltenNachText(TGridModel* g, QTableView* v, int ersteZahl) {
    QFont fett = v->font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    // The widths are rebuilt from nothing on each call, since the loop below appends one entry per
    // column.
    g->ColWidths.clear();
    for (int c = 0; c < g->ColCount(); ++c) {
        // A heading column starts at 40 pixels and also measures its row 0. A number column looks
        // at its heading alone: a text of 100 pixels gives 114, an empty one stays at 70, one of
        // 200 is cut to 160.
        int b = c < ersteZahl ? 40 : 70;
        if (c < ersteZahl) {
            for (int r = 0; r < g->RowCount(); ++r)
                b = std::max(b, fm.horizontalAdvance(g->Cell(c, r).trimmed()) + 12);
            b = std::min(b, 200);
        } else {
            b = std::min(std::max(b, fm.horizontalAdvance(g->Cell(c, 0).trimmed()) + 14), 160);
        }
        g->ColWidths << b;
    }
    BreitenAnwenden(v, g);
}

} // namespace

// Counts feature A, then builds the cross table of A and B in the counter and shows it. A missing
// feature, a B without a question number or an empty number field ends it quietly; just a failed
// cross table is reported to the user.
void TAuswertform::KreuzAuszaehlen() {
    if (!zweiMerkmale_ || !mmA_ || !mmB_ || mmB_->fNr < 1 || MM2SpinEd->text().isEmpty())
        return;
    // The sort direction kept in the question records has to reach both features before the
    // counting, which works on the features.
    for (TMM* x : {mmA_.get(), mmB_.get()})
        if (const TFrage* f = frage(x->fNr))
            x->SetAbsteigend(f->absteigend);
    if (!Auszaehlen(true, mmA_.get()))
        return;
    // Tested after the count of A, so a feature that is not evaluable leaves the table on screen
    // as it was.
    if (!mmA_->fauswertbar || !mmB_->fauswertbar)
        return;
    Sanduhr sanduhr;
    if (!zaehl_->Kreuztabelle(*mmA_, *mmB_)) {
        AskUser(QStringLiteral("Die Kreuztabelle kann nicht gebildet werden:\r\n") + zaehl_->LastError(), mtWarning, mbOK);
        return;
    }
    // Entry 0 is assigned by index below, so the list needs at least one element first.
    if (fussListe_.isEmpty())
        fussListe_ << QString();
    fussListe_[0] = QStringLiteral("N [%1] ").arg(zaehl_->Anzahl);
    KreuztabelleFuellen();
}

// Lays out the table from what the counter holds without counting again, so KreuzAuszaehlen()
// calls it as its last step.
void TAuswertform::KreuztabelleFuellen() {
    if (!mmA_ || !mmB_)
        return;
    TKreuzOptionen o;
    o.basisZeigen = istStichprobeCbx->isChecked() && KreuzProzentChk->isChecked();
    // Row percentages give mode 1, column percentages 2, and with neither button pressed the mode
    // is 0. The row button is asked first.
    o.modus = ZeilenProzentBtn->isChecked() ? 1 : SpaltenProzentBtn->isChecked() ? 2 : 0;
    o.anzahl = zaehl_->Anzahl;
    Kreuz->SetRows(KreuztabelleBerechnen(*zaehl_, *mmA_, *mmB_, beschriftungen_[0], beschriftungen_[1], o));
    spaltenNachText(Kreuz, KreuzGrid, 1);
    const TFrage* fa = frage(mmA_->fNr);
    const TFrage* fb = frage(mmB_->fNr);
    Spaltenpanel->setText(fa ? StripTextMarks(fa->FrageText) : QString());
    const QString zeile = fb ? StripTextMarks(fb->FrageText) : QString();
    ZeilenPanel->Settext(zeile);
    // The offset is the text's width in the panel's own font plus 40 pixels, so it grows with the
    // length of the question.
    ZeilenPanel->SettextTop(QFontMetrics(ZeilenPanel->font()).horizontalAdvance(zeile) + 40);
}

// ---------------------------------------------------------------------------------- couplings

void TAuswertform::KoppelGridInit() {
    // Puts the headings and row letters in place. It may run repeatedly, as KopplungSetzen() does
    // before each write: a grid that already has 5 columns and 11 rows is not resized.
    TGridModel* g = KoppelListeModell;
    if (g->RowCount() != 11 || g->ColCount() != 5)
        g->SetSize(5, 11);
    const QStringList kopf{QStringLiteral("Nr"), QStringLiteral("Bezeichnung"), QStringLiteral("Kopplung"),
                           QStringLiteral("gruppieren"), QStringLiteral("Filter")};
    for (int c = 0; c < 5; ++c)
        g->SetCell(c, 0, kopf.at(c));
    // Row 0 holds the headings, so row 1 becomes A and row 10 becomes J.
    for (int r = 1; r <= 10; ++r)
        g->SetCell(0, r, QString(QChar(char16_t('A' + r - 1))));
    g->ColWidths = {30, 240, 220, 80, -1};
    BreitenAnwenden(KoppelGrid, g);
}

// Writes the name and the question list of one coupling. The group mark in column 3 and the filter
// text in column 4 are not touched here; rows outside 1 to 10 are ignored.
void TAuswertform::KopplungSetzen(int row, const QString& name, const QString& liste) {
    if (row < 1 || row > 10)
        return;
    KoppelGridInit();
    KoppelListeModell->SetCell(1, row, name);
    KoppelListeModell->SetCell(2, row, liste);
}

// Makes one row the current coupling and shows its result. The list and the group mark are copied
// into the window first because KopplungAuszaehlen() reads them from there, and the row's filters
// go on before the count so that they take part in it.
void TAuswertform::KopplungWaehlen(int row) {
    if (row < 1 || row > 10)
        return;
    koppelZeile_ = row;
    koppelListe_ = KoppelListeModell->Cell(2, row).trimmed();
    gruppenKopplung_ = KoppelListeModell->Cell(3, row) == QLatin1String("X");
    KopLbl->setText(KoppelListeModell->Cell(0, row));
    KopplungNameLbl->setText(KoppelListeModell->Cell(1, row));
    koppelFilterAnwenden(row);
    KopplungAuszaehlen();
    KoppelMittelwerte(koppelListe_);
}

// Column 3 toggles the group mark; column 2, or column 1 while the row has no name, opens the
// coupling dialog. Whatever was clicked, the row is chosen and counted afterwards, even when the
// dialog was cancelled.
void TAuswertform::KoppelGridMouseUp(int col, int row) {
    // The last row is shown but not chosen.
    if (row < 1 || row > 9 || !TableForm)
        return;
    // A coupling is counted as feature A alone.
    if (zweiMerkmale_) {
        merkmal2Btn->setChecked(false);
        merkmal2BtnClick();
    }
    // The row's stored filters go on before the dialog, because the filter text saved after OK is
    // read from the window's current settings.
    koppelFilterAnwenden(row);
    const bool benannt = !KoppelListeModell->Cell(1, row).trimmed().isEmpty();
    if (col == 3) {
        const bool an = KoppelListeModell->Cell(3, row) == QLatin1String("X");
        KoppelListeModell->SetCell(3, row, an ? QString() : QStringLiteral("X"));
    } else if (col == 2 || (col == 1 && !benannt)) {
        const QChar buchstabe(char16_t('A' + row - 1));
        TKoppelDlg dlg(this);
        dlg.Caption = QStringLiteral("Kopplungen festlegen");
        dlg.SetErlaubteTypen(QStringLiteral("sawm"));
        QStringList typen, namen;
        // Entry i - 1 belongs to question i. A question that cannot be found still adds an empty
        // entry to both lists, otherwise the later entries would slip to wrong numbers.
        for (int i = 1; i <= frageAnzahl(); ++i) {
            const TFrage* f = frage(i);
            typen << (f ? QString(FrageTyp::ZaehlTyp(f->Typ)) + QString::number(f->items) : QString());
            // A question's coupling name, else its text without marks.
            namen << (!f ? QString() : f->KoppelText.isEmpty() ? StripTextMarks(f->FrageText) : f->KoppelText);
        }
        dlg.SetTypen(typen);
        dlg.SetMerkmale(namen);
        dlg.SetNummer(buchstabe);
        dlg.SetAuswahl(KoppelListeModell->Cell(2, row));
        dlg.SetBezeichnung(KoppelListeModell->Cell(1, row));
        if (RunModal(&dlg) == mrOk) {
            const QString auswahl = dlg.GetAuswahl();
            QString name = dlg.GetBezeichnung().trimmed();
            // A coupling keeps a name, so that it is saved with the evaluation.
            if (auswahl.isEmpty())
                name.clear();
            else if (name.isEmpty())
                name = QStringLiteral("Kopplung %1").arg(row);
            // An empty choice clears the name too, so the row becomes free again.
            KopplungSetzen(row, name, auswahl);
            for (int i = 1; i <= frageAnzahl(); ++i)
                if (TFrage* f = frage(i))
                    f->KoppelText = namen.at(i - 1);
            // The filters on now belong to the coupling.
            KoppelListeModell->SetCell(4, row, FilterEinstellungenText().replace(QStringLiteral("\r\n"), QStringLiteral("<CR><LF>")));
        }
        ensureTabellen();
    }
    KopplungWaehlen(row);
    KoppelGrid->setCurrentIndex(KoppelListeModell->index(row, col));
    KoppelGrid->viewport()->update();
}

// A row without stored filter text leaves the window's present filters on. The marker <CR><LF> is
// turned back into real line breaks before the comparison, and equal settings are not set a second
// time.
void TAuswertform::koppelFilterAnwenden(int row) {
    QString text = KoppelListeModell->Cell(4, row);
    if (text.trimmed().isEmpty())
        return;
    text.replace(QStringLiteral("<CR><LF>"), QStringLiteral("\r\n"));
    if (text != FilterEinstellungenText())
        FilterEinstellungenSetzen(text);
}

// Counts the questions of the current coupling one after another through feature A and lays their
// counts out as one table. It reads koppelListe_ and gruppenKopplung_, which KopplungWaehlen() has
// to set beforehand.
void TAuswertform::KopplungAuszaehlen() {
    QList<TKoppelZeile> zeilen;
    QList<int> fragen;
    // The list is separated by semicolons: "3; 7;x;;12" gives 3, 7 and 12, provided these
    // questions exist. A number listed twice is counted twice.
    for (const QString& t : koppelListe_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int nr = t.trimmed().toInt(&ok);
        if (ok && frage(nr))
            fragen << nr;
    }
    if (fragen.isEmpty() || !mmA_) {
        KoppelDaten->SetRows({QStringList(3)});
        return;
    }
    Sanduhr sanduhr;
    // The earlier value is kept and put back after the loops, also when a failed count breaks off
    // the last one.
    const bool vorher = koppelLauf_;
    koppelLauf_ = true;
    // 3. the first grouped question shows its groups; with group couplings all share them
    int gruppiert = 0;
    // With group coupling the loop stops at the first question that has a group choice and
    // remembers it. Without it the loop runs on and clears the grouped flag of the questions that
    // have one.
    for (int nr : std::as_const(fragen)) {
        TFrage* f = frage(nr);
        if (!HatInhalt(f->GruppenWahl.join(QLatin1Char('\n'))))
            continue;
        mmA_->SetNr(nr);
        mmA_->SetTyp(f->Typ);
        ChangeGruppenGrid(1, nr);
        {
            // The box is set to match the coupling; the blocked signals keep this from looking
            // like a change by the user.
            const QSignalBlocker block(GruppenCbxA);
            GruppenCbxA->setChecked(gruppenKopplung_);
        }
        if (gruppenKopplung_) {
            gruppiert = nr;
            break;
        }
        f->gruppiert = false;
    }
    // 4.
    if (gruppiert && gruppenKopplung_) {
        gruppenEditiert_[0] = true;
        mmA_->fGruppieren = true;
        // The groups are read from A's grid as the model before the loop writes to that same grid.
        const QList<TGruppenZeile> vorbild = gruppenZeilenLesen(1);
        for (int nr : std::as_const(fragen)) {
            gruppenEditiert_[0] = true;
            gruppenZeilenSchreiben(1, vorbild);
            GruppenAnwenden(1, nr);
            frage(nr)->gruppiert = true;
        }
    }
    // 5. each question counted as feature A
    int kategorien = 0;
    for (int i = 0; i < fragen.size(); ++i) {
        const int nr = fragen.at(i);
        TFrage* f = frage(nr);
        {
            // MerkmalWaehlen() is called directly below, so the spin box must not announce the new
            // number by itself.
            const QSignalBlocker block(MM1SpinEd);
            MM1SpinEd->setValue(nr);
        }
        MerkmalWaehlen(MM1SpinEd, true);
        mmA_->SetNr(nr);
        mmA_->SetTyp(f->Typ);
        mmA_->SetUserKlassen(false);
        // The features' counted marks are taken back, as the one object mmA_ serves the questions
        // in turn and would otherwise carry the state of the previous one.
        mmA_->SetAusgezaehlt(false);
        mmA_->SetVorgezaehlt(false);
        mmA_->SetAuswertbar(true);
        ChangeGruppenGrid(1, nr);
        // A failed count ends the loop, but the questions counted before it are still shown.
        if (!Auszaehlen(true, mmA_.get()))
            break;
        const int n = mmA_->fGruppencount;
        // The first question fixes the number of categories for the table; later ones keep their
        // own number of counts.
        kategorien = i == 0 ? n : kategorien;
        TKoppelZeile z;
        z.frageNr = nr;
        // A coupling name the user gave stays; without one the short or the plain question text.
        if (f->KoppelText.trimmed().isEmpty())
            f->KoppelText = f->Kurztext.trimmed().isEmpty() ? StripTextMarks(f->FrageText) : f->Kurztext;
        z.koppelText = f->KoppelText;
        // The counter's list is read from 1: with five groups, entries 1 to 5 are the counts and
        // entry 6 is the sum.
        for (int k = 1; k <= n; ++k)
            z.zaehler << zaehl_->Zaehlliste.value(k).Wert;
        z.summe = zaehl_->Zaehlliste.value(n + 1).Wert;
        zeilen << z;
    }
    koppelLauf_ = vorher;
    if (zeilen.isEmpty()) {
        KoppelDaten->SetRows({QStringList(3)});
        return;
    }
    const TFrage* erste = frage(zeilen.first().frageNr);
    // The list is created at the first successful count and overwritten by later ones.
    if (!koppelZeilen_)
        koppelZeilen_ = new QList<TKoppelZeile>;
    *koppelZeilen_ = zeilen;
    KoppelDaten->SetRows(KopplungTabelleBerechnen(zeilen, *erste, mmA_->fGruppieren, kategorien, prozent_));
    spaltenNachText(KoppelDaten, KoppelDatenGrid, 2);
}
