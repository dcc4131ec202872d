// The evaluation window's feature page: frequency tables, free answers, raw values and the chart's
// foot line.
#include "main/eval/window/auswertform.h"

#include "platform/ui/modalresponder.h"

#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/counting/answercolumns.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/tabellen.h"
#include "main/eval/core/zeilenmodell.h"
#include "main/eval/window/auswertform_intern.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <cmath>

using namespace AuswertIntern;

// Turns answers into the tables, texts and numbers of the feature page and into the chart's foot
// line. TabelleFuellen computes the frequency table of one feature and keeps its width and
// captions in members, so tabellenPanelBreite can fit the panel again without a new count.
// WerteHolen and WertePaareHolen take the values of the selected records from the loaded answer
// columns, after a filter pass if asked. Free answers go from TableForm into a row model, which is
// also the source for the text export.
void TAuswertform::TabelleFuellen(TMM* m, TGridModel* grid) {
    if (!m || !m->fauswertbar || !zaehl_)
        return;
    TFrage* f = frage(m->fNr);
    if (!f)
        return;
    const int merkmal = m->Tag == 2 ? 2 : 1;
    THaeufigkeitsOptionen o;
    o.sortierung = sortierung_;
    o.manuelleGrenzen = klassenGridSpalte(merkmal);
    // The lower bound typed by the user goes before the feature's own, which serves when the box
    // is empty.
    o.untergrenze = (merkmal == 2 ? GrenzBEd : GrenzAEd)->text().trimmed();
    if (o.untergrenze.isEmpty())
        o.untergrenze = QString::number(m->fKlUntergrenze);
    const THaeufigkeitsTabelle t = TabelleBerechnen(*m, *f, zaehl_->Zaehlliste, o);
    // Cleared for each question type and filled again for numeric ones alone, so no class texts of
    // an earlier count remain.
    f->KlassenText.clear();
    if (FrageTyp::IstZahl(f->Typ))
        f->KlassenText = t.klassenTexte;
    grid->SetRows(t.zeilen, 3);
    // The -1 is a placeholder until the label column has been measured below.
    grid->ColWidths = {44, -1, 70};
    QTableView* v = merkmal == 2 ? AustabelleB : AustabelleA;
    // The label column as wide as its texts (within bounds); the panel no wider than its table.
    const QFontMetrics fm(v->font());
    // 160 is the least width and 420 the greatest. A widest text of 200 pixels gives 216, and the
    // table then takes 44 + 216 + 70 + 4 = 334.
    int breit = 160;
    for (const QStringList& z : t.zeilen)
        breit = std::max(breit, fm.horizontalAdvance(z.value(1).trimmed()) + 16);
    grid->ColWidths[1] = std::min(breit, 420);
    BreitenAnwenden(v, grid);
    tabellenBreite_[merkmal - 1] = 44 + grid->ColWidths[1] + 70 + 4;
    tabellenPanelBreite(merkmal);
    beschriftungen_[merkmal - 1] = t.beschriftungen;
}

void TAuswertform::tabellenPanelBreite(int merkmal) {
    // No wider than the table, unless the statistics below it need more for their captions.
    QFrame* stat = merkmal == 2 ? StatistikPnlB : StatistikPnlA;
    int breite = tabellenBreite_[merkmal - 1];
    // isHidden asks for the panel's own state. isVisible would also be false while the window
    // itself is not on show, and the captions would get too little room.
    if (!stat->isHidden())
        breite = std::max(breite, stat->minimumSizeHint().width() + 2);
    (merkmal == 2 ? mm2TablePnl : mm1TablePnl)->setMaximumWidth(breite);
}

void TAuswertform::FreieAntwortenZeigen(TZeilenModell* grid, int frageNr) {
    if (!TableForm || frageNr < 1)
        return;
    QTableView* v = grid == FreiTexteB ? FreiGrid2 : FreiGrid1;
    // The view stays hidden while the model is filled, and the inner block ends the life of
    // sanduhr before the view comes back.
    v->hide();
    {
        Sanduhr sanduhr;
        grid->SetText(TableForm->HoleFreieAntworten(frageNr, !OhneNummerierungChk->isChecked(), true));
    }
    v->show();
}

void TAuswertform::SonstigeZeigen(bool an) {
    // The texts of the other answers of a choice feature below its table.
    if (!mmA_)
        return;
    const TFrage* f = frage(mmA_->fNr);
    if (!an || !f || !f->Sonstiges) {
        // A feature that cannot be evaluated as a table keeps the panel as it is.
        if (mmA_->fauswertbar)
            FreiAntPnlA->hide();
        return;
    }
    SonstigeLbl->setText(QStringLiteral("sonstige Antworten"));
    FreieAntwortenZeigen(FreiTexteA, mmA_->fNr);
    FreiAntPnlA->show();
}

void TAuswertform::SpeedButton2Click(int merkmal) {
    TMM* m = mm(merkmal);
    if (!m || !TableForm || m->fNr < 1)
        return;
    const TZeilenModell* texte = merkmal == 2 ? FreiTexteB : FreiTexteA;
    // Proposed: <survey folder>/<survey name in lower case>_frei<question number>.txt
    const QFileInfo fbg(TableForm->GetFragebogenDateiName());
    const QString vorschlag = fbg.absolutePath() + QLatin1Char('/') + fbg.completeBaseName().toLower() +
                              QStringLiteral("_frei") + QString::number(m->fNr) + QStringLiteral(".txt");
    const QString datei = PromptSaveFileName(this, QStringLiteral("Freie Antworten speichern"), vorschlag,
                                             QStringLiteral("Textdatei (*.txt)"));
    if (datei.isEmpty())
        return;
    QStringList zeilen;
    // Writes the rows of the model as they were last loaded, so numbering appears in the file just
    // as it does in the view.
    for (int i = 0; i < texte->Zeilen(); ++i)
        zeilen << texte->Zeile(i);
    QString fehler;
    if (!WriteTextLines(datei, zeilen, {}, &fehler))
        AskUser(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden!\r\n%2").arg(datei, fehler), mtWarning, mbOK);
    else
        AskUser(QStringLiteral("Die freien Antworten sind gespeichert in:\r\n%1").arg(datei), mtInformation, mbOK);
}

std::vector<double> TAuswertform::WerteHolen(bool mitFilter, TMM* m) {
    std::vector<double> out;
    const TFrage* f = m ? frage(m->fNr) : nullptr;
    // The filter pass comes before the selection is read. An empty result can mean a missing
    // question, a failed filter or column, or simply no values.
    if (!f || !zaehl_ || (mitFilter && !filterAnwenden()))
        return out;
    const QString feld = SurveySchema::AntFeldName(f->RefNrQ);
    if (!zaehl_->SpaltenHalten({feld}))
        return out;
    const AnswerColumns* d = zaehl_->Daten();
    const AnswerColumn* c = d ? d->column(feld) : nullptr;
    if (!c)
        return out;
    const bool skala = f->Typ == QLatin1Char('s');
    // Scale answers are moved so that a stored 1 becomes the scale's minimum: with min = -2 the
    // shift is -3, and 1 gives -2, 2 gives -1.
    const double verschiebung = skala ? f->min - 1 : 0;
    const bool leere = mitLeerChk->isChecked();
    const auto& sel = d->selected();
    out.reserve(d->selectedCount());
    for (std::size_t i = 0; i < sel.size(); ++i) {
        if (!sel[i])
            continue;
        const double v = c->value(i);
        if (AnswerColumn::missing(v)) {
            // With the box for missing answers checked, a gap is kept as NaN, so callers have to
            // expect NaN among the values.
            if (leere)
                out.push_back(std::nan(""));
            continue;
        }
        out.push_back(v + verschiebung);
    }
    return out;
}

std::vector<std::pair<double, double>> TAuswertform::WertePaareHolen(bool mitFilter, TMM* a, TMM* b) {
    std::vector<std::pair<double, double>> out;
    const TFrage* fa = a ? frage(a->fNr) : nullptr;
    const TFrage* fb = b ? frage(b->fNr) : nullptr;
    if (!fa || !fb || !zaehl_ || (mitFilter && !filterAnwenden()))
        return out;
    const QString feldA = SurveySchema::AntFeldName(fa->RefNrQ);
    const QString feldB = SurveySchema::AntFeldName(fb->RefNrQ);
    if (!zaehl_->SpaltenHalten({feldA, feldB}))
        return out;
    const AnswerColumns* d = zaehl_->Daten();
    const AnswerColumn* ca = d->column(feldA);
    const AnswerColumn* cb = d->column(feldB);
    if (!ca || !cb)
        return out;
    const double va = fa->Typ == QLatin1Char('s') ? fa->min - 1 : 0;
    const double vb = fb->Typ == QLatin1Char('s') ? fb->min - 1 : 0;
    const auto& sel = d->selected();
    for (std::size_t i = 0; i < sel.size(); ++i) {
        if (!sel[i])
            continue;
        const double x = ca->value(i), y = cb->value(i);
        // A record counts only with both answers present, whatever the box for missing answers
        // says; this keeps x and y from the same record.
        if (!AnswerColumn::missing(x) && !AnswerColumn::missing(y))
            out.emplace_back(x + va, y + vb);
    }
    return out;
}

QString TAuswertform::FilterZeile() const {
    QStringList liste = fussListe_;
    if (liste.isEmpty())
        return {};
    // The first entry is the line with the number of cases; it moves behind the filters. With n =
    // 50 and the filter Alter > 30 the result begins with Filter: and ends with n = 50.
    const QString nZeile = liste.first();
    // Entry 0 of the descriptions is left out; the filter texts start at 1.
    for (int i = 1; i < filterState_.FilterBeschreibung.size(); ++i)
        liste << filterState_.FilterBeschreibung.at(i);
    QString ergebnis;
    if (liste.size() > 1) {
        ergebnis = QStringLiteral("\r\nFilter: ");
        for (int i = 1; i < liste.size(); ++i)
            ergebnis += QStringLiteral("  ") + liste.at(i);
        ergebnis += QChar(0xA0);
        ergebnis += QStringLiteral("  ") + nZeile;
    } else {
        ergebnis = nZeile;
    }
    // Takes off the line break that the filter branch has put in front, along with breaks that
    // came with the first entry.
    while (ergebnis.startsWith(QStringLiteral("\r\n")))
        ergebnis.remove(0, 2);
    // Of two closing line breaks one is left.
    if (ergebnis.endsWith(QStringLiteral("\r\n\r\n")))
        ergebnis.chop(2);
    return ergebnis;
}
