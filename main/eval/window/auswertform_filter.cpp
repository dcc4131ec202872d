// The evaluation window's filter page.
#include "main/eval/window/auswertform.h"

#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/colorscheme.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/window/auswertform_intern.h"
#include "main/eval/window/filtertyp2dlg.h"
#include "main/eval/window/tabellendelegate.h"
#include "common/filterdlg/datumsfltdlg.h"
#include "common/filterdlg/filterdlg.h"
#include "common/filterdlg/filtertextdlg.h"
#include "common/filterdlg/filtertypdlg.h"
#include "platform/ui/modalresponder.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace AuswertIntern;

// Builds the page from top to bottom: heading, filter grid, bar with the logic buttons, status
// text and erase button. It also creates FilterModell, the three radio buttons, FilterStatusLbl
// and markenTimer_, which other methods here use without a null check, so the page has to exist
// before they run.
QWidget* TAuswertform::seiteFilterBauen() {
    auto* seite = new QWidget(this);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 4, 0, 0);
    l->addWidget(kopfLabel(QStringLiteral("   Filtereinstellungen wählen"), ColorScheme[csHeaderBody], seite));
    FilterModell = new TGridModel(this);
    auto* del = new TStreifenDelegate(this);
    // Decides which cells stand out. Column 2 does in every row, columns 3 and 4 only when their
    // text has no "--", so "ein" stands out and "---" does not. Column 5 follows the condition in
    // column 2 of the same row.
    del->Hervorheben = [this](const QModelIndex& i) {
        const QString text = i.data().toString();
        switch (i.column()) {
        case 2: return true;
        case 3:
        case 4: return !text.contains(QStringLiteral("--"));
        case 5: return !FilterModell->Cell(2, i.row()).isEmpty();
        default: return false;
        }
    };
    FilterGrid = gridView(seite, FilterModell, del);
    FilterGrid->setToolTip(QStringLiteral("Filter festlegen: Klick auf Merkmal        ein/aus:  Doppelklick auf Zustand"));
    FilterGrid->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(FilterGrid, 1);
    QFrame* bar = leiste(seite);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(6, 3, 6, 3);
    bl->addWidget(new QLabel(QStringLiteral("Verknüpfung der Filter:"), bar));
    UndBtn = new QRadioButton(QStringLiteral("UND"), bar);
    OderBtn = new QRadioButton(QStringLiteral("ODER"), bar);
    xoderBtn = new QRadioButton(QStringLiteral("XODER"), bar);
    UndBtn->setChecked(true);
    bl->addWidget(UndBtn);
    bl->addWidget(OderBtn);
    bl->addWidget(xoderBtn);
    bl->addSpacing(20);
    FilterStatusLbl = new QLabel(bar);
    bl->addWidget(FilterStatusLbl, 1);
    FilterEraseBtn = new QPushButton(QStringLiteral("alle Filter löschen"), bar);
    bl->addWidget(FilterEraseBtn);
    l->addWidget(bar);
    // The signal is clicked, not toggled: SetFilterLogik checks a button from code without
    // starting a filter run.
    for (QRadioButton* b : {UndBtn, OderBtn, xoderBtn})
        connect(b, &QRadioButton::clicked, this, &TAuswertform::UndBtnClick);
    connect(FilterEraseBtn, &QPushButton::clicked, this, &TAuswertform::FilterEraseBtnClick);
    connect(FilterGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (doppelKlickZeile_ == i.row() && doppelKlickSpalte_ == i.column()) {
            doppelKlickZeile_ = -1;
            return; // the second click of a double-click: the double-click handles it
        }
        FilterGridMouseUp(i.column(), i.row(), false);
    });
    // The cell of a double-click is remembered so that a clicked signal following it for the same
    // cell is swallowed once. Otherwise the toggle would be followed by a single-click action. Row
    // -1 matches no valid index and so means "nothing remembered".
    connect(FilterGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        doppelKlickZeile_ = i.row();
        doppelKlickSpalte_ = i.column();
        FilterGridMouseUp(i.column(), i.row(), true);
    });
    markenTimer_ = new QTimer(this);
    // The timer is only prepared here. markenStatus starts it while a mark write is running, and
    // it then asks ten times a second whether the write has ended.
    markenTimer_->setInterval(100);
    connect(markenTimer_, &QTimer::timeout, this, &TAuswertform::markenStatus);
    return seite;
}

// Copies filterGridDaten_ into the shown model. At least five columns are made, because the click
// and erase handlers write to columns up to 4 without checking that they exist.
void TAuswertform::filterGridFuellen() {
    QList<QStringList> rows;
    const int cols = std::max(5, filterGridDaten_.ColCount());
    for (int r = 0; r < filterGridDaten_.RowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < cols; ++c)
            z << filterGridDaten_.Cell(c, r);
        rows << z;
    }
    FilterModell->SetRows(rows, cols);
    // Five widths are given. A sixth column, when there is one, is the last section, which the
    // page building set to stretch.
    FilterModell->ColWidths = {40, 540, 110, 60, 110};
    BreitenAnwenden(FilterGrid, FilterModell);
}

// Translates the buttons into the number the filter state uses: 1 for UND, 2 for ODER, 3 for
// XODER. UND is also the answer when neither of the others is checked.
int TAuswertform::GetFilterLogik() const {
    if (xoderBtn->isChecked())
        return 3;
    if (OderBtn->isChecked())
        return 2;
    return 1;
}

// Reverse of GetFilterLogik. An unknown number leaves the choice as it is, and no filter run
// follows, so the caller has to start one.
void TAuswertform::SetFilterLogik(int logik) {
    switch (logik) {
    case 1: UndBtn->setChecked(true); break;
    case 2: OderBtn->setChecked(true); break;
    case 3: xoderBtn->setChecked(true); break;
    default: break;
    }
}

// Runs the filters only when FilterNeuAnwenden was set beforehand; without it the call returns
// true and changes nothing. The logic is read from the buttons again here, so they outrank a value
// already in filterState_.
bool TAuswertform::filterAnwenden() {
    if (!filterState_.FilterNeuAnwenden)
        return true;
    ensureTabellen();
    ++FilterLaeufe;
    QString fehler;
    filterState_.FilterLogik = GetFilterLogik();
    // The page's grid lists questions: no record marks go into it.
    if (!FilterAnwenden(filterState_, nullptr, nullptr, &fehler)) {
        AskUser(QStringLiteral("Die Filter können nicht angewandt werden:\r\n") + fehler, mtWarning, mbOK);
        // Clearing the flag keeps later calls from trying the same failing filters and showing the
        // message again, until a caller sets it anew.
        filterState_.FilterNeuAnwenden = false;
        return false;
    }
    // Shows the status text and starts the polling if the marks are still being written; otherwise
    // the result is taken at once.
    markenStatus();
    return true;
}

// Common end of every grid edit and of the erase button, after the TFrage fields have been
// changed. An earlier mark write is finished first, then the flag is set that lets filterAnwenden
// work, and the recount comes last so that it follows the new marks.
void TAuswertform::filterSchreibenUndAnwenden() {
    MarkenWarten();
    ensureTabellen();
    QString text;
    FilterTextErzeugen(filterState_, true, text);
    filterState_.FilterNeuAnwenden = true;
    filterState_.FilterLogik = GetFilterLogik();
    neuZaehlen_ = true;
    filterAnwenden();
    neuZaehlen();
}

// One line for each question with a condition, counted from 1. Only the text is tested, so a
// filter that is switched off is listed too.
QString TAuswertform::FilterEinstellungenText() const {
    QStringList zeilen;
    for (int i = 1; i <= frageAnzahl(); ++i)
        if (const TFrage* f = frage(i); f && !f->Filter.isEmpty())
            zeilen << FilterZeileLang(*f);
    return zeilen.join(QStringLiteral("\r\n"));
}

// Counterpart of FilterEinstellungenText. filterAnwenden takes the logic from the buttons, so a
// caller restoring a saved logic has to call SetFilterLogik first. Nothing happens without
// TableForm.
void TAuswertform::FilterEinstellungenSetzen(const QString& text) {
    if (!TableForm)
        return;
    MarkenWarten();
    ensureTabellen();
    // The lines stand for every filter: a question they do not name has none.
    FilterGridInit(filterGridDaten_, true);
    filterState_.FilterZeilen = SplitLines(text);
    FilterListeLesen(filterState_);
    QString unbenutzt;
    FilterTextErzeugen(filterState_, true, unbenutzt);
    // Passing true again at this point would drop the filters just read from the lines; false
    // fills the grid data from them.
    FilterGridInit(filterGridDaten_, false);
    filterGridFuellen();
    filterState_.FilterNeuAnwenden = true;
    // The recount is only requested here, not carried out as in filterSchreibenUndAnwenden.
    neuZaehlen_ = true;
    filterAnwenden();
}

// Handles single and double clicks; the row is the question number and row 0 the heading. A single
// click in columns 0 to 2 opens the condition dialog, one in column 4 the type dialog, and a
// double-click in column 3 switches the filter on or off. Whatever was clicked, the filters are
// written and applied at the end.
void TAuswertform::FilterGridMouseUp(int col, int row, bool doppel) {
    neuZaehlen_ = true;
    TFrage* f = frage(row);
    if (f && row >= 1) {
        if (col <= 2 && !doppel) {
            FilterDialogZeigen(row, FilterGrid->viewport()->mapToGlobal(FilterGrid->visualRect(FilterModell->index(row, col)).center()));
            // The modal dialog works on the TFrage itself, so the cells are refreshed only after
            // it has closed.
            FilterModell->SetCell(2, row, f->Filter);
            if (!f->Filter.isEmpty()) {
                // A condition is switched on as soon as the dialog leaves one. The exact text
                // "ein" matters, because the end of this method compares with it to set FilterAn.
                FilterModell->SetCell(3, row, QStringLiteral("ein"));
                if (f->Typ == QLatin1Char('w')) {
                    // A condition without a logic of its own joins its items with "oder".
                    if (f->FilterTyp == QLatin1Char(' '))
                        f->FilterTyp = QLatin1Char('o');
                    FilterModell->SetCell(4, row, FilterTypText(f->FilterTyp));
                }
            } else {
                FilterModell->SetCell(3, row, QStringLiteral("---"));
            }
        } else if (col == 4 && !doppel) {
            if (f->Typ == QLatin1Char('w')) {
                FilterTypDialogZeigen(row, FilterGrid->viewport()->mapToGlobal(FilterGrid->visualRect(FilterModell->index(row, col)).center()));
                FilterModell->SetCell(4, row, FilterTypText(f->FilterTyp));
            } else if (f->Typ == QLatin1Char('a') || f->Typ == QLatin1Char('s')) {
                FilterTypDialogZeigen(row, FilterGrid->viewport()->mapToGlobal(FilterGrid->visualRect(FilterModell->index(row, col)).center()));
                FilterModell->SetCell(4, row, FilterGruppenText(f->FilterTyp));
            }
        }
        // Only a row with a condition can be switched: "ein" becomes "aus", and any other text
        // becomes "ein".
        if (doppel && col == 3 && !FilterModell->Cell(2, row).isEmpty())
            FilterModell->SetCell(3, row, FilterModell->Cell(3, row) == QLatin1String("ein") ? QStringLiteral("aus")
                                                                                              : QStringLiteral("ein"));
        // The cells are the source for the question from here on, so each branch above must have
        // brought them up to date.
        f->Filter = FilterModell->Cell(2, row);
        f->FilterAn = FilterModell->Cell(3, row) == QLatin1String("ein");
    }
    filterSchreibenUndAnwenden();
}

// Empties cells and questions together: a condition left in a cell would be copied back into its
// question by the next click on that row. The filters are applied once after the loop, not row by
// row.
void TAuswertform::FilterEraseBtnClick() {
    for (int r = 1; r < FilterModell->RowCount(); ++r) {
        FilterModell->SetCell(2, r, QString());
        FilterModell->SetCell(3, r, QStringLiteral("---"));
        FilterModell->SetCell(4, r, QStringLiteral("--"));
        if (FilterModell->ColCount() > 5)
            FilterModell->SetCell(5, r, QStringLiteral("-"));
        if (TFrage* f = frage(r)) {
            f->FilterTyp = QLatin1Char(' ');
            f->Filter.clear();
            f->FilterAn = false;
        }
    }
    filterSchreibenUndAnwenden();
}

// Serves all three logic buttons. The conditions have not changed, so no filter text is made
// again.
void TAuswertform::UndBtnClick() {
    neuZaehlen_ = true;
    MarkenWarten();
    filterState_.FilterNeuAnwenden = true;
    filterState_.FilterLogik = GetFilterLogik();
    filterAnwenden();
    neuZaehlen();
}

bool TAuswertform::MarkenSchreibenLaeuft() const { return zaehl_ && zaehl_->MarkenSchreibenLaeuft(); }

// Ends a running mark write and takes its result. Polling stops before the message appears, so no
// timer tick arrives while it is open. After a failure the tables are counted again, unless the
// window is closing.
void TAuswertform::MarkenWarten() {
    if (!zaehl_)
        return;
    const bool offen = zaehl_->MarkenSchreibenLaeuft();
    QString fehler;
    const bool ok = zaehl_->MarkenWarten(&fehler);
    markenTimer_->stop();
    FilterStatusLbl->clear();
    if (!ok) {
        AskUser(fehler, mtWarning, mbOK);
        if (!schliessen_)
            neuZaehlen();
    }
    Q_UNUSED(offen);
}

// Called after a filter run and then by each timer tick. While the write runs it shows the text
// and keeps the timer going.
void TAuswertform::markenStatus() {
    if (zaehl_ && zaehl_->MarkenSchreibenLaeuft()) {
        FilterStatusLbl->setText(QStringLiteral("Die Filtermarkierungen werden gespeichert …"));
        if (!markenTimer_->isActive())
            markenTimer_->start();
        return;
    }
    // The write has ended: its result is taken (and a failure reported).
    markenTimer_->stop();
    if (zaehl_ && !zaehl_->MarkenSchreibenLaeuft())
        MarkenWarten();
}

namespace {

// The dialog at the clicked point, moved up when it would reach below the screen.
void dialogPlatzieren(QDialog* dlg, const QPoint& pos) {
    QPoint p = pos;
    const QScreen* s = QGuiApplication::screenAt(pos);
    if (!s)
        s = QGuiApplication::primaryScreen();
    // With a click at y 900, a dialog 300 high and a screen ending at 1079, the bottom would be at
    // 1200. The dialog then moves to 612 and overlaps the clicked point by 12 pixels.
    if (s && p.y() + dlg->height() > s->availableGeometry().bottom())
        p.setY(pos.y() - dlg->height() + 12);
    dlg->move(p);
}

} // namespace

// Answers may be separated by semicolons or line breaks; "a;b" becomes two lines before the span
// is taken.
QString TAuswertform::DatumsBereich(const QString& antworten) {
    QString t = antworten;
    t.replace(QLatin1Char(';'), QLatin1Char('\n'));
    return AntwortDatumsspanne(t);
}

// Chooses the dialog by question type: 'f' and 'F' get the text dialog, or the date dialog when
// Datumsfeld is at least 1, and the other types get the general one. The result is true on each
// path, so it does not tell whether the filter changed.
bool TAuswertform::FilterDialogZeigen(int frageNr, const QPoint& pos) {
    TFrage* f = frage(frageNr);
    neuZaehlen_ = true;
    if (!f)
        return true;
    if (f->Typ != QLatin1Char('f') && f->Typ != QLatin1Char('F')) {
        TFilterDLG dlg(TFilterDlgStil::Auswertung, this);
        dlg.Frage = f;
        dialogPlatzieren(&dlg, pos);
        RunModal(&dlg);
    } else {
        // The answers given, one per line.
        QStringList antworten;
        // Only lines beginning with ">> " are answers. The three characters are cut off and
        // duplicates dropped, so two lines ">> Ja" give one "Ja".
        for (const QString& z : TableForm->HoleFreieAntworten(frageNr, false, false).split(QStringLiteral("\r\n")))
            if (z.startsWith(QLatin1String(">> ")) && !antworten.contains(z.mid(3)))
                antworten << z.mid(3);
        antworten.sort();
        freieAntworten_ = antworten.join(QLatin1Char('\n'));
        if (f->Datumsfeld < 1) {
            TFilterTextDLG dlg(TFilterDlgStil::Auswertung, this);
            dlg.Frage = f;
            dlg.alleantworten = freieAntworten_;
            dialogPlatzieren(&dlg, pos);
            RunModal(&dlg);
        } else {
            TDatumsFltDlg dlg(this);
            dlg.Frage = f;
            dlg.SetEndeDatum(QDate::currentDate());
            dlg.SetAntwortSpanne(DatumsBereich(freieAntworten_));
            dialogPlatzieren(&dlg, pos);
            RunModal(&dlg);
        }
    }
    ensureTabellen();
    return true;
}

// Types other than 'w', 'a' and 's' open nothing. FilterGridMouseUp divides the types in the same
// way to pick the cell text, so the two have to change together.
void TAuswertform::FilterTypDialogZeigen(int frageNr, const QPoint& pos) {
    TFrage* f = frage(frageNr);
    if (!f)
        return;
    if (f->Typ == QLatin1Char('w')) {
        TFilterTypDlg dlg(TFilterDlgStil::Auswertung, this);
        dlg.Frage = f;
        dialogPlatzieren(&dlg, pos);
        RunModal(&dlg);
    } else if (f->Typ == QLatin1Char('a') || f->Typ == QLatin1Char('s')) {
        TFilterTyp2Dlg dlg(this);
        dlg.Frage = f;
        dialogPlatzieren(&dlg, pos);
        RunModal(&dlg);
    }
    ensureTabellen();
}
