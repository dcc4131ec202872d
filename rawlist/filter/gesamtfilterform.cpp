// Overall filter form.
#include "rawlist/filter/gesamtfilterform.h"

#include "common/base/htmlurl.h"
#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/controls/framepanel.h"
#include "common/controls/gridspalten.h"
#include "common/controls/satellitenplatz.h"
#include "common/counting/filterengine.h"
#include "common/filterdlg/datumsfltdlg.h"
#include "common/filterdlg/filterdlg.h"
#include "common/filterdlg/filtertextdlg.h"
#include "common/filterdlg/filtertypdlg.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "rawlist/filter/datumsdlg.h"
#include "rawlist/filter/urlistfilter.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The kinds 'a' and 's' have their own wording for the same FilterTyp letter; the other kinds use
// the general one. Every place that fills the type column has to give the same text as this.
QString typName(const TFrage& f) {
    const bool gruppe = f.Typ == QLatin1Char('a') || f.Typ == QLatin1Char('s');
    return gruppe ? FilterGruppenText(f.FilterTyp) : FilterTypText(f.FilterTyp);
}

// Where a dialog opens at the mouse: moved up when it would reach below the screen.
void amMausort(QWidget* dlg, const QPoint& pos) {
    // screenAt gives null for a point on no screen; the primary screen then sets the limits, and
    // without that one the dialog simply opens at the point.
    const QScreen* s = QGuiApplication::screenAt(pos);
    if (!s)
        s = QGuiApplication::primaryScreen();
    QPoint p = pos;
    if (s && p.y() + dlg->height() > s->availableGeometry().bottom())
        p.setY(std::max(s->availableGeometry().top(), pos.y() + 12 - dlg->height()));
    dlg->move(p);
}

} // namespace

// Builds the widgets only; the rows are filled in showEvent. While the form is open, edits go
// straight into the question records and the filter object, so OK has nothing left to transfer,
// whereas Abbrechen has to write the opening state back.
TGesamtFilterForm::TGesamtFilterForm(TUrlistFilter& filter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), filter_(filter) {
    setWindowTitle(QStringLiteral("Filter bearbeiten"));
    FillBackground(this, GetFormColor());
    resize(862, 552);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    FilterGrid = new QTableWidget(this);
    FilterGrid->setToolTip(
        QStringLiteral("Filter festlegen: Klick auf Merkmal        ein/aus:  Doppelklick auf Zustand"));
    FilterGrid->setColumnCount(5);
    FilterGrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Merkmal"), QStringLiteral("Filter"),
                                           QStringLiteral("Zustand"), QStringLiteral("Filtertyp")});
    FilterGrid->verticalHeader()->hide();
    FilterGrid->verticalHeader()->setDefaultSectionSize(18);
    FilterGrid->verticalHeader()->setMinimumSectionSize(18);
    FilterGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FilterGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FilterGrid->setFocusPolicy(Qt::NoFocus);
    FilterGrid->horizontalHeader()->setStretchLastSection(true);
    FilterGrid->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; border: 1px solid #a0a0a0; "
                       "padding: 1px 3px; }")
            .arg(ColorScheme[csGridFixed].name()));
    // A column is never narrower than its heading ("Zustand" whole).
    const int breiten[] = {30, 540, 50, 50, 100};
    // The widths are minimums: KopfBreite wins where a heading needs more room, and the last
    // column also takes whatever space is left.
    for (int c = 0; c < 5; ++c)
        FilterGrid->setColumnWidth(c, std::max(breiten[c], KopfBreite(FilterGrid, c)));
    // An item view gets its mouse events on the viewport, so a filter on the table itself would
    // miss the clicks.
    FilterGrid->viewport()->installEventFilter(this);
    layout->addWidget(FilterGrid, 1);

    auto* unten = new QHBoxLayout;
    DatumBtn = new QPushButton(QStringLiteral("Datum"), this);
    DatumBtn->setCheckable(true);
    DatumPnl = new TFramePanel(this);
    DatumPnl->SetColor(ColorScheme[csEdit]);
    auto* dl = new QHBoxLayout(DatumPnl);
    dl->setContentsMargins(8, 2, 8, 2);
    DatumLbl = new QLabel(QStringLiteral("---"), DatumPnl);
    dl->addWidget(DatumLbl);
    DatumPnl->setMinimumWidth(190);
    unten->addWidget(DatumBtn);
    unten->addWidget(DatumPnl);
    unten->addSpacing(24);
    unten->addWidget(new QLabel(QStringLiteral("Filterlogik:"), this));
    UndBtn = new QRadioButton(QStringLiteral("UND"), this);
    OderBtn = new QRadioButton(QStringLiteral("ODER"), this);
    XoderBtn = new QRadioButton(QStringLiteral("XODER"), this);
    // One button is checked from the start, matching logik(), which answers 1 when neither ODER
    // nor XODER is set.
    UndBtn->setChecked(true);
    for (QRadioButton* b : {UndBtn, OderBtn, XoderBtn}) {
        unten->addWidget(b);
        // clicked comes only from the user, not from setChecked, so Setlogik can set the logic
        // without marking the filter as changed.
        connect(b, &QRadioButton::clicked, this, [this] { fFilterChanged = true; });
    }
    unten->addStretch(1);
    layout->addLayout(unten);

    auto* knoepfe = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    LoeschenBtn = new QPushButton(QStringLiteral("Filter löschen"), this);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addStretch(1);
    for (QPushButton* b : {OKBtn, LoeschenBtn, AbbrechenBtn}) {
        b->setMinimumWidth(110);
        knoepfe->addWidget(b);
    }
    layout->addLayout(knoepfe);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TGesamtFilterForm::LoeschenBtnClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &TGesamtFilterForm::reject);
    connect(DatumBtn, &QPushButton::clicked, this, &TGesamtFilterForm::DatumBtnClick);
}

// The codes are 1 for UND, 2 for ODER and 3 for XODER; Setlogik must use the same ones.
int TGesamtFilterForm::logik() const {
    if (XoderBtn->isChecked())
        return 3;
    if (OderBtn->isChecked())
        return 2;
    return 1;
}

// Any value other than 1 to 3 leaves the current choice. Checking one button unchecks the others,
// since radio buttons with the same parent exclude each other.
void TGesamtFilterForm::Setlogik(int value) {
    if (value == 1)
        UndBtn->setChecked(true);
    else if (value == 2)
        OderBtn->setChecked(true);
    else if (value == 3)
        XoderBtn->setChecked(true);
}

// The text is compared literally with the message for answers without dates, so its wording must
// stay the same where it is produced. The text is also kept for the range dialog.
void TGesamtFilterForm::SetDatumsdaten(const QString& text) {
    fdatumsdaten = text;
    const bool ohne = text == QLatin1String("Daten ohne Datum");
    DatumBtn->setEnabled(!ohne);
    DatumPnl->setVisible(!ohne);
}

// Null without a table form or when the number has no question. The pointer holds only until the
// questions are read again, so it is fetched anew after such a step.
TFrage* TGesamtFilterForm::frage(int nr) const {
    TTableForm* tf = filter_.tableForm();
    return tf ? tf->Fragenliste().value(nr) : nullptr;
}

// Copies the filter fields of all list entries by position, entry 0 included, so that standZurueck
// can put them back into records that have been read again in the meantime.
std::vector<TGesamtFilterForm::Stand> TGesamtFilterForm::standSichern() const {
    std::vector<Stand> s;
    if (TTableForm* tf = filter_.tableForm())
        for (int i = 0; i < tf->Fragenliste().count(); ++i) {
            const TFrage& f = *tf->Fragenliste()[i];
            s.push_back({f.Filter, f.FilterAn, f.FilterTyp, f.FilterNichtSpeichern});
        }
    return s;
}

void TGesamtFilterForm::standZurueck(const std::vector<Stand>& stand) {
    TTableForm* tf = filter_.tableForm();
    if (!tf)
        return;
    // Matches by position and stops at the shorter of the two, so an empty snapshot changes
    // nothing and a longer list keeps the fields of its extra entries.
    for (int i = 0; i < tf->Fragenliste().count() && std::size_t(i) < stand.size(); ++i) {
        TFrage& f = *tf->Fragenliste()[i];
        f.Filter = stand[std::size_t(i)].Filter;
        f.FilterAn = stand[std::size_t(i)].FilterAn;
        f.FilterTyp = stand[std::size_t(i)].FilterTyp;
        f.FilterNichtSpeichern = stand[std::size_t(i)].FilterNichtSpeichern;
    }
}

// The order matters: the questions are read first, then the stored filters are put into them, then
// the grid shows them. The snapshot for reject comes last, so that cancelling leads back to the
// loaded filters and not to the state before loading.
void TGesamtFilterForm::showEvent(QShowEvent* event) {
    SatellitenFensterPlatzieren(this, false);
    DatumPnl->hide();
    filter_.FragenNeuEinlesen();
    // The stored list back into the question records; nothing is applied to the records here.
    filter_.FilterlisteEinlesen(fltListe.join(QStringLiteral("\r\n")));
    FilterGridFuellen(false);
    datumAnzeigen();
    anfang_ = standSichern();
    anfangLogik_ = logik();
    anfangDatumAn_ = filter_.DatumsFilterAn;
    anfangStart_ = filter_.DatumsFilterStart;
    anfangEnde_ = filter_.DatumsFilterEnde;
    anfangDatumText_ = filter_.DatumsFilterText;
    QDialog::showEvent(event);
}

// Brings button, panel and label in line with the date filter. setChecked raises no clicked, so
// the range dialog does not open here.
void TGesamtFilterForm::datumAnzeigen() {
    if (filter_.DatumsFilterAn) {
        DatumLbl->setText(filter_.DatumsFilterStart.toString(QStringLiteral("dd.MM.yyyy")) +
                          QStringLiteral(" - ") +
                          filter_.DatumsFilterEnde.toString(QStringLiteral("dd.MM.yyyy")));
        DatumBtn->setChecked(true);
        DatumPnl->show();
    } else {
        DatumBtn->setChecked(false);
        DatumPnl->hide();
    }
}

// Rows count from 1 like the question numbers, columns from 0; the table itself counts rows from
// 0, hence row - 1. A cell not yet written reads as empty.
QString TGesamtFilterForm::zelle(int row, int col) const {
    const QTableWidgetItem* it = FilterGrid->item(row - 1, col);
    return it ? it->text() : QString();
}

void TGesamtFilterForm::zelleSetzen(int row, int col, const QString& text) {
    QTableWidgetItem* it = FilterGrid->item(row - 1, col);
    // The item is made once and then reused. Its colour depends only on its position, so later
    // writes change just the text. In columns 0 and 1 even rows are white and odd ones tinted;
    // from column 2 on the edit colour applies.
    if (!it) {
        it = new QTableWidgetItem;
        FilterGrid->setItem(row - 1, col, it);
        const QColor farbe =
            col >= 2 ? ColorScheme[csEdit] : (row % 2 == 0 ? Qt::white : ColorScheme[csGridOddRow]);
        it->setBackground(farbe);
    }
    it->setText(text);
}

// Copies from the record into the grid; GridMausLos goes the other way. The state is "ein" or
// "aus" only where there is a filter, otherwise "---".
void TGesamtFilterForm::zeileSchreiben(int nr) {
    const TFrage* f = frage(nr);
    if (!f)
        return;
    zelleSetzen(nr, 0, QString::number(nr));
    zelleSetzen(nr, 1, StripTextMarks(f->FrageText));
    if (!f->Filter.isEmpty()) {
        zelleSetzen(nr, 2, f->Filter);
        zelleSetzen(nr, 3, f->FilterAn ? QStringLiteral("ein") : QStringLiteral("aus"));
    } else {
        zelleSetzen(nr, 2, QString());
        zelleSetzen(nr, 3, QStringLiteral("---"));
    }
    zelleSetzen(nr, 4, typName(*f));
}

void TGesamtFilterForm::FilterGridFuellen(bool leeren) {
    TTableForm* tf = filter_.tableForm();
    // Entry 0 of the list gets no row, so 11 entries give the rows 1 to 10. An empty list gives
    // -1, which becomes 0 rows.
    const int n = tf ? tf->Fragenliste().count() - 1 : 0;
    FilterGrid->setRowCount(std::max(n, 0));
    for (int nr = 1; nr <= n; ++nr) {
        // With `leeren` the records are emptied before the row is written, so grid and question
        // agree at once.
        if (leeren) {
            TFrage* f = frage(nr);
            f->FilterAn = false;
            f->Filter.clear();
            f->FilterTyp = QLatin1Char(' ');
        }
        zeileSchreiben(nr);
    }
}

// Qt reports a double click as press, release, double click, release. The second press arrives as
// the double click event, so DClick is false at the first release and true at the second.
// GridMausLos therefore runs twice and can tell the two apart.
bool TGesamtFilterForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FilterGrid->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            DClick = false;
            break;
        case QEvent::MouseButtonDblClick:
            DClick = true;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const QModelIndex i = FilterGrid->indexAt(m->position().toPoint());
            // A release below the last row hits no cell and is ignored.
            if (i.isValid())
                GridMausLos(i.row() + 1, i.column(), m->globalPosition().toPoint());
            // The release ends here and does not reach the table.
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Acts by column: 0 to 2 open the filter dialog, 4 opens the type dialog for kind 'w' only, and 3
// switches the state on a double click. The cells are the working copy, and the end of the method
// carries them into the question record.
void TGesamtFilterForm::GridMausLos(int row, int col, const QPoint& pos) {
    fFilterChanged = true;
    TFrage* f = frage(row);
    if (row <= 0 || !f)
        return;
    if (col <= 2) {
        filterBearbeiten(row, pos);
        // filterBearbeiten may have had the questions read again, which makes the old pointer
        // unusable.
        f = frage(row);
    } else if (col == 4 && f->Typ == QLatin1Char('w')) {
        TFilterTypDlg dlg(TFilterDlgStil::Urliste, this);
        dlg.Frage = f;
        amMausort(&dlg, pos);
        // The type is taken from the record after the dialog, not from a dialog result.
        if (RunModal(&dlg) == 1)
            zelleSetzen(row, 4, FilterTypText(f->FilterTyp));
    } else if (DClick && col == 3 && !zelle(row, 2).isEmpty()) {
        // Only rows with a filter get here, so "---" is not switched: "aus" becomes "ein",
        // anything else "aus".
        zelleSetzen(row, 3,
                    zelle(row, 3) == QLatin1String("aus") ? QStringLiteral("ein") : QStringLiteral("aus"));
    }
    if (!f)
        return;
    f->Filter = zelle(row, 2);
    // Only "ein" switches the filter on; "aus" and "---" both give false.
    f->FilterAn = zelle(row, 3) == QLatin1String("ein");
}

// Picks the dialog by question kind and writes the result only into the row's cells; GridMausLos
// then copies them into the record. Kinds 'f' and 'F' need the answers first: with a Datumsfeld
// above 0 they get the date dialog, otherwise the text dialog.
void TGesamtFilterForm::filterBearbeiten(int nr, const QPoint& pos) {
    TTableForm* tf = filter_.tableForm();
    TFrage* f = frage(nr);
    if (!tf || !f)
        return;
    QString neufilter;
    // Starts as "not accepted"; only 1 takes the new filter over.
    int ergebnis = 2;
    const bool frei = f->Typ == QLatin1Char('f') || f->Typ == QLatin1Char('F');
    if (!frei) {
        TFilterDLG dlg(TFilterDlgStil::Urliste, this);
        dlg.Frage = f;
        amMausort(&dlg, pos);
        ergebnis = RunModal(&dlg);
        neufilter = dlg.neufilter;
    } else {
        // Fetching the answers reads the questions again: every row keeps its filter.
        const std::vector<Stand> stand = standSichern();
        fAntworten = tf->HoleAntwortenliste(nr);
        // Has to come before the fresh lookup and the dialogs, which show the question's present
        // filter.
        standZurueck(stand);
        f = frage(nr);
        if (!f)
            return;
        if (f->Datumsfeld <= 0) {
            // Nothing has been written to the row yet, so leaving here keeps the old filter and
            // its state.
            if (fAntworten.size() < 5) {
                AskUser(QStringLiteral("Keine Textantworten vorhanden!\r\nFiltern nicht möglich!"),
                        mtInformation, mbOK);
                return;
            }
            TFilterTextDLG dlg(TFilterDlgStil::Urliste, this);
            dlg.Frage = f;
            dlg.alleantworten = fAntworten;
            amMausort(&dlg, pos);
            ergebnis = RunModal(&dlg);
            neufilter = dlg.neufilter;
        } else {
            TDatumsFltDlg dlg(this);
            dlg.Frage = f;
            dlg.SetEndeDatum(QDate::currentDate());
            dlg.Setdatumsdaten(AntwortDatumsspanne(fAntworten));
            amMausort(&dlg, pos);
            ergebnis = RunModal(&dlg);
            neufilter = dlg.neufilter;
        }
    }
    // A new filter is switched on at once, even if the row stood on "aus" before. After a cancel
    // the cells stay as they were.
    if (ergebnis == 1) {
        zelleSetzen(nr, 2, neufilter);
        if (!neufilter.isEmpty())
            zelleSetzen(nr, 3, QStringLiteral("ein"));
        zelleSetzen(nr, 4, typName(*f));
    }
    // Also catches an accepted but empty filter: the row then has nothing to switch and shows
    // "---".
    if (zelle(nr, 2).isEmpty())
        zelleSetzen(nr, 3, QStringLiteral("---"));
}

void TGesamtFilterForm::DatumBtnClick() {
    fFilterChanged = true;
    // A checkable button has already toggled when clicked arrives, so this is the new state.
    if (DatumBtn->isChecked()) {
        DatumPnl->show();
        filter_.DatumsFilterAn = true;
        datumsSpanneFragen();
    } else {
        // Only the switch goes off; the two dates stay, and the next time the range dialog offers
        // them again.
        filter_.DatumsFilterAn = false;
        DatumPnl->hide();
    }
}

void TGesamtFilterForm::datumsSpanneFragen() {
    TDatumsDlg dlg(this);
    // Must come before SetStart and SetEnde. The call puts the answers' dates into the pickers
    // while the end stands on today, so a chosen range ending today would be overwritten if it
    // were set first.
    dlg.Setdatumsdaten(fdatumsdaten);
    // Deliberate: a range the user chose is kept, whatever its year; without one the answers' range
    // is offered. A fixed year below which a chosen range gave way to the answers' range would
    // throw away every range of older answers.
    if (filter_.DatumsFilterStart.isValid() && filter_.DatumsFilterEnde.isValid()) {
        dlg.SetStart(filter_.DatumsFilterStart);
        dlg.SetEnde(filter_.DatumsFilterEnde);
    }
    // Opens directly below this form.
    dlg.move(x(), y() + height());
    if (RunModal(&dlg) == 1) {
        filter_.DatumsFilterStart = dlg.Start();
        filter_.DatumsFilterEnde = dlg.Ende();
        filter_.DatumsFilterAn = true;
        filter_.DatumsFilterText = dlg.Start().toString(QStringLiteral("dd.MM.yyyy")) +
                                   QStringLiteral(" - ") + dlg.Ende().toString(QStringLiteral("dd.MM.yyyy"));
        DatumLbl->setText(filter_.DatumsFilterText);
    } else {
        // Cancelling the range dialog switches the date filter off altogether, even if one was
        // active before. Start and end stay stored. setChecked raises no clicked, so DatumBtnClick
        // does not run again.
        DatumBtn->setChecked(false);
        filter_.DatumsFilterAn = false;
        DatumPnl->hide();
        filter_.DatumsFilterText.clear();
    }
}

// Clears the filters of all questions shown, while date range and logic stay and the form remains
// open. fltListe is emptied too, because showEvent fills the records from it.
void TGesamtFilterForm::LoeschenBtnClick() {
    FilterGridFuellen(true);
    fltListe.clear();
    fFilterChanged = true;
}

// Deliberate: "Abbrechen" gives back the filters, logic and date range the form opened with, and
// reports no change, so nothing edited in the form is applied (a cancel that applied the edits
// would filter the records the user just backed out of).
void TGesamtFilterForm::reject() {
    // Needed because GridMausLos has already written each edit into the records.
    standZurueck(anfang_);
    Setlogik(anfangLogik_);
    filter_.DatumsFilterAn = anfangDatumAn_;
    filter_.DatumsFilterStart = anfangStart_;
    filter_.DatumsFilterEnde = anfangEnde_;
    filter_.DatumsFilterText = anfangDatumText_;
    fFilterChanged = false;
    QDialog::reject();
}
