// Question builder: the answer editors. The item grid with its cell editor, pasting answers, the
// scale settings, the number editor with its range checks and the free-text editor with printed
// lines, character limit, list of terms and date options.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/colorvalue.h"
#include "common/settings/settings.h"
#include "common/surveydb/frage.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/builderstil.h"
#include "main/design/builder/ov_form1.h"
#include "main/design/builder/ov_form1_intern.h"
#include "main/design/core/aufbauregeln.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace SurveySchema;

namespace {

// Carries the user's input in the answer editors over to the grid, the question table and the
// preview. Answers sit in StringGrid1 with code, answer and short text in columns 0 to 2, while
// the single line edit GridEd lies over the cell at faktRow and faktCol. ZelleWaehlen opens that
// editor and ZelleSchliessen writes it back, with selPos carrying the caret between cells, so code
// that changes the rows closes or hides it first. The scale and free-text settings go into the
// current question record through frageSchreiben. ProgrammSetzt brackets changes made by the code
// itself, so that they are not taken for input.
bool zwischenablageHatText() {
    const QMimeData* m = QApplication::clipboard()->mimeData();
    return m && m->hasText() && !m->text().isEmpty();
}

} // namespace

// ------------------------------------------------------------------------------------ grid cells

int TAufbauformneu::gridZeilen() const {
    return StringGrid1->rowCount();
}

// New rows get an empty item in all three columns, because ZelleWaehlen uses the item of a cell
// without checking it for null. A negative count gives an empty grid.
void TAufbauformneu::gridZeilenSetzen(int n) {
    const int alt = StringGrid1->rowCount();
    StringGrid1->setRowCount(std::max(0, n));
    for (int r = alt; r < n; ++r)
        for (int c = 0; c < 3; ++c)
            setZelle(r, c, QString());
}

QString TAufbauformneu::zelle(int row, int col) const {
    const QTableWidgetItem* item = StringGrid1->item(row, col);
    return item ? item->text() : QString();
}

// Creates the item on first use. It is enabled but not editable, since typing goes through GridEd
// and not through the table's own editor.
void TAufbauformneu::setZelle(int row, int col, const QString& text) {
    QTableWidgetItem* item = StringGrid1->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        if (col == 0)
            item->setTextAlignment(Qt::AlignCenter);
        StringGrid1->setItem(row, col, item);
    }
    item->setText(text);
}

// Takes the text of an open editor instead of the cell beneath it, so callers get what is being
// typed before it is written back.
QStringList TAufbauformneu::GridAntworten() const {
    QStringList out;
    for (int r = 0; r < gridZeilen(); ++r)
        out << (ZelleOffen() && r == faktRow && faktCol == 1 ? GridEd->text() : zelle(r, 1));
    return out;
}

QStringList TAufbauformneu::GridKurztexte() const {
    QStringList out;
    for (int r = 0; r < gridZeilen(); ++r)
        out << (ZelleOffen() && r == faktRow && faktCol == 2 ? GridEd->text() : zelle(r, 2));
    return out;
}

QStringList TAufbauformneu::GridCodes() const {
    QStringList out;
    for (int r = 0; r < gridZeilen(); ++r)
        out << zelle(r, 0);
    return out;
}

// Answers and short texts are matched by index. If kurz is shorter than antworten, the remaining
// short texts become empty.
void TAufbauformneu::SetGridAntworten(const QStringList& antworten, const QStringList& kurz) {
    // The rows are replaced as a whole: an open cell editor goes without writing back.
    GridEd->hide();
    gridZeilenSetzen(int(antworten.size()));
    for (int r = 0; r < antworten.size(); ++r) {
        setZelle(r, 1, antworten.at(r));
        setZelle(r, 2, kurz.value(r));
    }
    itemCodesSetzen();
}

void TAufbauformneu::spaltenBreiten(int col) {
    // The column being edited gets four fifths of the width beside the codes.
    const int rest = StringGrid1->viewport()->width() - StringGrid1->columnWidth(0) - 30;
    if (rest <= 0 || col < 1 || col > 2)
        return;
    StringGrid1->setColumnWidth(col, rest * 4 / 5);
    // 3 - col is the other text column: 2 for 1 and 1 for 2. With rest = 500, the edited column
    // gets 400 and the other 100.
    StringGrid1->setColumnWidth(3 - col, rest / 5);
}

bool TAufbauformneu::ZelleOffen() const {
    return GridEd->isVisible();
}

// Opens the editor over an answer or short text; column 0 holds the codes and is refused. A target
// outside the grid still closes the cell that was open.
void TAufbauformneu::ZelleWaehlen(int row, int col) {
    // Must come before faktRow and faktCol change, as ZelleSchliessen writes the text to the cell
    // they name. It also overwrites selPos, so a caller that wants a certain caret position closes
    // the cell itself and sets selPos afterwards.
    ZelleSchliessen();
    if (row < 0 || row >= gridZeilen() || col < 1 || col > 2)
        return;
    faktRow = row;
    faktCol = col;
    zelleGewaehlt_ = true;
    QTableWidgetItem* item = StringGrid1->item(row, col);
    // Scroll first: the rectangle for the editor depends on the scroll position.
    StringGrid1->scrollToItem(item);
    GridEd->setGeometry(StringGrid1->visualItemRect(item));
    const QString text = zelle(row, col);
    GridEd->setText(text);
    GridEd->show();
    GridEd->raise();
    GridEd->setFocus();
    PasteAnsBtn->setEnabled(zwischenablageHatText());
    GridEd->deselect();
    // A negative selPos, or one beyond the text, puts the caret at the end. Otherwise the caret
    // keeps its position from the previous cell.
    GridEd->setCursorPosition(selPos < 0 || selPos > text.size() ? int(text.size()) : selPos);
    // Selects the first placeholder found in the text, so that typing replaces it.
    for (const QString& platzhalter : {DefaultItemsText, DefaultPlatzhalterText}) {
        const int p = int(text.indexOf(platzhalter));
        if (p >= 0) {
            GridEd->setSelection(p, int(platzhalter.size()));
            break;
        }
    }
}

void TAufbauformneu::ZelleSchliessen() {
    if (!GridEd->isVisible())
        return;
    const QString text = GridEd->text();
    // At level 1 an emptied answer of a choice or an end label of a scale keeps its text.
    const bool endzeile = faktRow == 0 || faktRow == gridZeilen() - 1;
    const bool geschuetzt = fRestrictions == 1 && faktCol == 1 && text.isEmpty() &&
                            (AktTyp == QLatin1Char('a') || AktTyp == QLatin1Char('w') || AktTyp == QLatin1Char('A') ||
                             (AktTyp == QLatin1Char('s') && endzeile));
    // A protected cell is simply not written, so its old text stays in the grid. The row check
    // covers rows that have gone while the editor was open.
    if (!geschuetzt && faktRow < gridZeilen())
        setZelle(faktRow, faktCol, text);
    selPos = GridEd->cursorPosition();
    GridEd->hide();
    antwortVorschau();
}

// The editor must already be closed. Otherwise ZelleWaehlen would write the old text over the
// joined answer and replace selPos.
void TAufbauformneu::zeilenVerbinden(int row, bool mitNaechster) {
    // Joins the answer of row+1 onto row (mitNaechster) or of row onto row-1.
    const int ziel = mitNaechster ? row : row - 1;
    const int weg = ziel + 1;
    if (ziel < 0 || weg >= gridZeilen())
        return;
    // The length of the upper answer, taken before joining, is where the caret goes. "Ja" and
    // "Nein" become "JaNein" with the caret at 2.
    const int fuge = int(zelle(ziel, 1).size());
    setZelle(ziel, 1, zelle(ziel, 1) + zelle(weg, 1));
    StringGrid1->removeRow(weg);
    itemCodesSetzen();
    selPos = fuge;
    ZelleWaehlen(ziel, 1);
}

// Returns true if the key was handled here; on false the line edit is left to deal with it. Only
// level 0 lets Enter, Backspace and Delete split or join rows.
bool TAufbauformneu::gridTaste(QKeyEvent* k) {
    const int key = k->key();
    const int pos = GridEd->cursorPosition();
    const int len = int(GridEd->text().size());
    const bool level0 = fRestrictions == 0;
    // The cursor argument becomes selPos: 0 is the start, -1 the end, and -2 keeps the position
    // that ZelleSchliessen has just saved. On the last row the same cell opens again.
    auto runter = [&](int cursor) {
        ZelleSchliessen();
        if (cursor != -2)
            selPos = cursor;
        ZelleWaehlen(std::min(faktRow + 1, gridZeilen() - 1), faktCol);
    };
    auto hoch = [&](int cursor) {
        ZelleSchliessen();
        if (cursor != -2)
            selPos = cursor;
        int row = faktRow;
        // Going up from the last row removes it if its answer is empty. The test follows
        // ZelleSchliessen, so it sees the text just written back.
        if (row == gridZeilen() - 1 && row > 0 && zelle(row, 1).isEmpty()) {
            StringGrid1->removeRow(row);
            itemCodesSetzen();
        }
        ZelleWaehlen(std::max(row - 1, 0), faktCol);
    };
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        runter(-2);
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        hoch(-2);
        return true;
    case Qt::Key_Left:
        // At the start of the text the caret moves on to the end of the row above. With a
        // selection the key stays with the line edit, which then drops the selection.
        if (pos == 0 && faktRow > 0 && !GridEd->hasSelectedText()) {
            hoch(-1);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (pos == len && faktRow < gridZeilen() - 1 && !GridEd->hasSelectedText()) {
            runter(0);
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (level0)
            ItemZeileNeu();
        else
            runter(-2);
        return true;
    case Qt::Key_Backspace:
        // Joins with the row above only if the caret is at the very start and nothing is selected;
        // otherwise Backspace deletes within the text as usual.
        if (level0 && faktCol == 1 && pos == 0 && faktRow > 0 && !GridEd->hasSelectedText()) {
            ZelleSchliessen();
            zeilenVerbinden(faktRow, false);
            return true;
        }
        return false;
    case Qt::Key_Delete:
        // The counterpart of Backspace: at the end of an answer the next row is drawn up onto this
        // one.
        if (level0 && faktCol == 1 && pos == len && faktRow < gridZeilen() - 1 && !GridEd->hasSelectedText()) {
            ZelleSchliessen();
            zeilenVerbinden(faktRow, true);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Splits the answer at the caret into two rows. In the short text column it moves to the next row
// instead.
void TAufbauformneu::ItemZeileNeu() {
    // Read before closing, because the split below needs the caret of the cell still being edited.
    const int pos = GridEd->isVisible() ? GridEd->cursorPosition() : 0;
    ZelleSchliessen();
    // At the limit of a choice question the user can switch to a list, which raises fMaxAntworten
    // and so lets the split go ahead. Typ_von_a_nach_F keeps the question from being asked again
    // after the switch.
    if (faktCol == 1 && AktTyp == QLatin1Char('a') && !Typ_von_a_nach_F && gridZeilen() >= MaxWahlAntworten) {
        const QString frage = QStringLiteral("Es sind 32 Anworten erreicht!\r\n") +
                              QStringLiteral("Für mehr Antworten wird der Fragentyp auf Listen umgeschaltet!") +
                              QStringLiteral("\r\n\r\n") + QStringLiteral("Bei einer Einfachwahl-Liste") +
                              QStringLiteral("\r\n") + QStringLiteral("- erscheint im Druck-Formular eine Textzeile") +
                              QStringLiteral("\r\n") + QStringLiteral("- in den anderen Formularen ein Drop-Down-Feld") +
                              QStringLiteral("\r\n") + QStringLiteral("- die Auswertungen sind reduziert!") +
                              QStringLiteral("\r\n\r\n") + QStringLiteral("Den Fragetyp auf Liste umschalten?");
        if (AskUser(frage, mtConfirmation, mbYesNo) == mrYes) {
            fMaxAntworten = MaxListenAntworten;
            Typ_von_a_nach_F = true;
            AktTyp = QLatin1Char('F');
            itemCodesSetzen();
        }
    }
    if (faktCol == 1 && gridZeilen() < fMaxAntworten) {
        const QString text = zelle(faktRow, 1);
        StringGrid1->insertRow(faktRow + 1);
        // With "JaNein" and the caret at 2, "Ja" stays here and "Nein" goes to the new row. The
        // short text stays with the upper row.
        setZelle(faktRow, 1, text.left(pos));
        setZelle(faktRow + 1, 0, QString());
        setZelle(faktRow + 1, 1, text.mid(pos));
        setZelle(faktRow + 1, 2, QString());
        itemCodesSetzen();
        selPos = 0;
        ZelleWaehlen(faktRow + 1, 1);
        return;
    }
    if (faktCol == 2 && faktRow < gridZeilen() - 1) {
        ZelleWaehlen(faktRow + 1, 2);
        return;
    }
    // Nothing was split or moved, so the cell closed at the start is opened again.
    ZelleWaehlen(faktRow, faktCol);
}

// Deletes from the chosen row to the end, or everything if no cell has been chosen yet. With row 3
// chosen out of seven, rows 0 to 2 remain.
void TAufbauformneu::DelAntwortenBtnClick() {
    const int von = zelleGewaehlt_ ? faktRow : 0;
    if (GridEd->isVisible())
        GridEd->clear();
    ZelleSchliessen();
    // This matters when deletion starts at row 0: one row always remains in the grid, and its
    // answer has to be empty.
    for (int r = von; r < gridZeilen(); ++r)
        setZelle(r, 1, QString());
    gridZeilenSetzen(std::max(1, von));
    itemCodesSetzen();
    antwortVorschau();
}

void TAufbauformneu::DelKurzitemsBtnClick() {
    // An open short text is closed before the loop, or closing it later would write its text back
    // into the emptied column. An open answer editor is not disturbed.
    if (faktCol == 2)
        ZelleSchliessen();
    for (int r = 0; r < gridZeilen(); ++r)
        setZelle(r, 2, QString());
    antwortVorschau();
}

void TAufbauformneu::PasteAnsBtnClick() {
    AntwortenEinfuegen(QApplication::clipboard()->text());
}

// With an open cell the rows above it are kept and the lines replace everything from that row on.
// Without one, the lines replace the grid from the top.
void TAufbauformneu::AntwortenEinfuegen(const QString& text) {
    QStringList zeilen = AntwortenAusText(text);
    const int zeile = ZelleOffen() || zelleGewaehlt_ ? faktRow : 0;
    // Counts the rows that are kept as well: five lines pasted into row 2 make 7. Types not listed
    // in the switch accept no pasted answers.
    const int n = int(zeilen.size()) + (ZelleOffen() ? zeile : 0);
    bool passt = false;
    switch (AktTyp.unicode()) {
    case 'A':
    case 'F':
    case 'a':
        passt = n < 200;
        break;
    case 's':
    case 'w':
        passt = n <= fMaxAntworten;
        break;
    default:
        break;
    }
    if (!passt) {
        AskUser(QStringLiteral("Zuviele Werte im Clipboard!\r\nAntworten können nicht eingefügt werden!"), mtWarning,
                mbOK);
        return;
    }
    // Remembered here because ZelleSchliessen makes ZelleOffen false, and the end of the method
    // needs to know whether to open the cell again.
    const bool offen = ZelleOffen();
    const int spalte = zelleGewaehlt_ ? faktCol : 1;
    if (offen) {
        ZelleSchliessen();
        QStringList davor;
        for (int r = 0; r < zeile; ++r)
            davor << zelle(r, spalte);
        zeilen = davor + zeilen;
    }
    // Blank lines at the end, such as those left by a copied table, make no empty answers. Blank
    // lines in between stay.
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    if (zeilen.size() > MaxWahlAntworten) {
        if (AktTyp == QLatin1Char('a'))
            SonstigesCbx->setChecked(false);
        if (AktTyp == QLatin1Char('a') || AktTyp == QLatin1Char('A') || AktTyp == QLatin1Char('F')) {
            AktTyp = QLatin1Char('a');
            fMaxAntworten = MaxListenAntworten;
        }
        if (AktTyp == QLatin1Char('w'))
            zeilen = zeilen.mid(0, MaxWahlAntworten);
    }
    gridZeilenSetzen(std::max(1, int(zeilen.size())));
    for (int r = 0; r < zeilen.size(); ++r)
        setZelle(r, spalte, zeilen.at(r));
    itemCodesSetzen();
    antwortVorschau();
    // The grid may now have fewer rows than before, so the row is limited to the last one.
    if (offen)
        ZelleWaehlen(std::min(faktRow, gridZeilen() - 1), faktCol);
}

// ------------------------------------------------------------------------------------ scale settings

void TAufbauformneu::frageSchreiben(const QString& feld, const QVariant& wert) {
    TTableForm* tf = TableForm;
    if (!tf || !tf->TableF.isOpen() || tf->TableF.eof())
        return;
    SqlTable& t = tf->TableF;
    const bool warBrowse = t.state() == SqlTable::State::Browse;
    if (warBrowse && !t.edit())
        return;
    t.setValue(feld, wert);
    if (warBrowse)
        t.post();
}

void TAufbauformneu::symmetrischBtnClick(bool symmetrisch) {
    const int n = gridZeilen();
    int start;
    if (symmetrisch) {
        // Five rows start at -2. The non-symmetric case starts at 1 for up to ten rows; beyond
        // that 11 - n makes a count in steps of one end at 10, so 12 rows start at -1.
        start = -(n / 2);
        noCenterCbx->setEnabled(true);
    } else if (n <= 10) {
        start = 1;
        noCenterCbx->setEnabled(false);
    } else {
        start = 11 - n;
        noCenterCbx->setEnabled(true);
    }
    {
        // The block ends the guard before MinEditChange is called, which would return at once
        // while programm_ is above zero. The direct call is needed also because a spin box gives
        // no signal when its value stays the same.
        ProgrammSetzt p(this);
        MinEdit->setValue(start);
    }
    MinEditChange(MinEdit->value());
}

void TAufbauformneu::MinEditChange(int value) {
    if (programm_ > 0)
        return;
    fNumStart = value;
    frageSchreiben(Q::Minskala, value);
    itemCodesSetzen();
    antwortVorschau();
}

// Reverses both lists together, so each short text stays with its answer. The codes are set anew
// by SetGridAntworten and are not reversed.
void TAufbauformneu::descendCbxClick() {
    // SetGridAntworten hides the editor without writing back, so the open text has to reach the
    // grid first.
    ZelleSchliessen();
    QStringList a = GridAntworten(), k = GridKurztexte();
    std::reverse(a.begin(), a.end());
    std::reverse(k.begin(), k.end());
    SetGridAntworten(a, k);
    antwortVorschau();
}

void TAufbauformneu::noCenterCbxClick() {
    itemCodesSetzen();
    antwortVorschau();
}

// ------------------------------------------------------------------------------------ number editor

bool TAufbauformneu::MassMinEdExit() {
    if (grenzPruefung_)
        return !grenzFehler_;
    double v = 0;
    if (zahlLesen(MassMinEd->text(), &v))
        return true;
    grenzPruefung_ = true;
    AskUser(QStringLiteral("Kein gültiger Wert"), mtWarning, mbOK);
    MassMinEd->setText(QStringLiteral("0"));
    MassMinEd->selectAll();
    MassMinEd->setFocus();
    grenzFehler_ = true;
    grenzPruefung_ = false;
    return false;
}

// Checks the maximum against the minimum; equal values are accepted. A rejected maximum takes the
// minimum's text: with 5 and 3 it becomes 5.
bool TAufbauformneu::MassMaxEdExit() {
    if (grenzPruefung_)
        return !grenzFehler_;
    double lo = 0, hi = 0;
    zahlLesen(MassMinEd->text(), &lo);
    auto zurueck = [&](const QString& text) {
        grenzPruefung_ = true;
        AskUser(text, mtWarning, mbOK);
        MassMaxEd->setText(MassMinEd->text());
        MassMaxEd->selectAll();
        MassMaxEd->setFocus();
        grenzFehler_ = true;
        grenzPruefung_ = false;
        return false;
    };
    if (!zahlLesen(MassMaxEd->text(), &hi))
        return zurueck(QStringLiteral("Kein gültiger Wert"));
    if (hi < lo)
        return zurueck(QStringLiteral("Maximum darf nicht kleiner sein als Minimum"));
    return true;
}

// ------------------------------------------------------------------------------------ free-text editor

void TAufbauformneu::LinienSpinedChange(int value) {
    if (programm_ > 0)
        return;
    linienSetzen(value, true);
    antwortVorschau();
}

// Applies the number of lines, limited to 1 to 50, to the dependent controls. With schreiben false
// the controls are only adjusted to the value: nothing is stored and the date options and
// character limit are not reset.
void TAufbauformneu::linienSetzen(int linien, bool schreiben) {
    // Without the guard, setting LinienSpined below would come back here through
    // LinienSpinedChange and write to the table even when schreiben is false.
    ProgrammSetzt p(this);
    linien = std::clamp(linien, 1, 50);
    LinienSpined->setValue(linien);
    if (linien == 1) {
        // The spin box cuts a larger value down to the new maximum, so 400 becomes 250.
        ZeichenSpinEd->setMaximum(250);
        ZeichenLimitLbl->setText(QStringLiteral("0 = 250 Zeichen"));
        DropDownBtn1->setVisible(true);
    } else {
        ZeichenSpinEd->setMaximum(99999);
        ZeichenLimitLbl->setText(QStringLiteral("0 = keine Begrenzung"));
        // The list of terms is offered for a single line only, so it is switched off before its
        // button disappears.
        freiListeAus();
        DropDownBtn1->setVisible(false);
        if (schreiben) {
            JavaScriptCbx->setChecked(false);
            Html5Cbx->setChecked(false);
            ZeichenSpinEd->setValue(0);
        }
    }
    if (schreiben)
        frageSchreiben(Q::Itemcount, linien);
    datumFarben();
}

void TAufbauformneu::freiListeAus() {
    DropDownBtn1->setChecked(false);
    dropdownmemo1->hide();
    DropListenOpenBtn1->hide();
    ZeichenPnl->show();
}

// The list excludes the date options, so choosing it unticks both. With fewer than two non-empty
// terms the file dialog opens straight away.
void TAufbauformneu::DropDownBtn1Click(bool gedrueckt) {
    if (gedrueckt) {
        dropdownmemo1->show();
        DropListenOpenBtn1->show();
        ZeichenPnl->hide();
        JavaScriptCbx->setChecked(false);
        Html5Cbx->setChecked(false);
        {
            ProgrammSetzt p(this);
            ZeichenSpinEd->setValue(80);
        }
        datumFarben();
        if (dropdownmemo1->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() < 2)
            DropListenOpenBtn1Click();
    } else {
        freiListeAus();
        datumFarben();
    }
}

void TAufbauformneu::DropListenOpenBtn1Click() {
    // The main program starts in the data folder, the other programs in the suite's folder among the
    // user's documents.
    const QString start = SettingsProgram() == TSettingsProgram::MainProgram
                              ? DataFolder()
                              : ResolvePathPlaceholders(QStringLiteral("[user]orvanto4/"));
    // A cancelled dialog or a file that can't be read leaves the present list as it was.
    const QString datei = PromptOpenFileName(this, QStringLiteral("Liste einlesen"), start,
                                             QStringLiteral("Textdatei (*.txt);;Alle Dateien (*)"));
    if (datei.isEmpty())
        return;
    QString text, fehler;
    if (!ReadTextFile(datei, text, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return;
    }
    dropdownmemo1->setPlainText(ListeAusDatei(text).join(QLatin1Char('\n')));
}

// Ticking a date option forces one line and a limit of 10 characters, and switches off the other
// option and the list. Unticking it leaves lines and limit as they are.
void TAufbauformneu::DatumsFeldCbxClick(QCheckBox* box) {
    if (box->isChecked()) {
        linienSetzen(1, true);
        {
            ProgrammSetzt p(this);
            ZeichenSpinEd->setValue(10);
        }
        (box == JavaScriptCbx ? Html5Cbx : JavaScriptCbx)->setChecked(false);
        if (DropDownBtn1->isChecked())
            freiListeAus();
    }
    datumFarben();
    antwortVorschau();
}

// Works from the present state of the buttons, so it has to be called after they change. The lines
// box is coloured when neither list nor date is chosen.
void TAufbauformneu::datumFarben() {
    const bool liste = DropDownBtn1->isChecked();
    const bool datum = JavaScriptCbx->isChecked() || Html5Cbx->isChecked();
    const QColor normal = palette().color(QPalette::Window);
    Faerben(ListenBox, liste ? TColorToQColor(0xE8EFFF) : normal);
    Faerben(DatumBox, datum ? TColorToQColor(0xDDFFDF) : normal);
    Faerben(LinienBox, !liste && !datum ? TColorToQColor(0xFFF8E1) : normal);
}

void TAufbauformneu::listeFormatierenImMemo() {
    QTextCursor c = dropdownmemo1->textCursor();
    const int zeile = c.blockNumber();
    const QStringList alt = dropdownmemo1->toPlainText().split(QLatin1Char('\n'));
    const QStringList neu = ListeFormatieren(alt);
    // The caret goes past the completed line, onto a new line for the next term.
    const int verschoben = neu.size() > alt.size() ? 1 : 0;
    QStringList mitNeuerZeile = neu;
    const int ziel = std::min(zeile + verschoben, int(neu.size()) - 1);
    mitNeuerZeile.insert(ziel + 1, QString());
    dropdownmemo1->setPlainText(mitNeuerZeile.join(QLatin1Char('\n')));
    // Replacing the text resets the caret. textCursor returns a copy, so moving it has no effect
    // until it is set again.
    QTextCursor n = dropdownmemo1->textCursor();
    n.movePosition(QTextCursor::Start);
    n.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, ziel + 1);
    dropdownmemo1->setTextCursor(n);
}
