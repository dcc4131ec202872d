// The filter engine of the evaluation: every question can carry one filter (a set of accepted
// answers, kept in its question record); the engine turns the active filters into the mark field of
// every answer record (1 = rejected, 0 = accepted), so that every count afterwards sees only the
// accepted records. It keeps the filters in the survey's filter list file (.flt), describes the
// active filters in one line each and fills the data of the evaluation window's filter grid.
//
// The test of the records runs in memory on the answer columns the filters need (read in one pass),
// and only the marks that change are written back, in one transaction.
#pragma once
#include "common/counting/answercolumns.h"
#include "common/counting/filterprofil.h"
#include "common/surveydb/frage.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TTableForm;

// The data of a string grid: Cells[col][row], column widths, fixed sizes.
class TFilterGrid {
public:
    int RowCount() const { return rows_; }
    int ColCount() const { return cols_; }
    void SetRowCount(int n);
    void SetColCount(int n);
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    QList<int> ColWidths;

private:
    int rows_ = 0;
    int cols_ = 0;
    QList<QStringList> cells_; // [row][col]
};

// One active filter, prepared for the test of the records.
struct TFilterRec {
    int FrageNr = 0;
    quint32 Maske = 0xFFFFFFFFu; // accepted items / positions (a, s, w)
    double Unten = 0, Oben = 0;  // accepted range (m)
    QChar Typ = QLatin1Char(' ');
    QChar FilterTyp = QLatin1Char(' ');
    QString Text;                // accepted texts (f, F)
    int RefNrQ = 0;
    QStringList Texte;           // Text split at "|"
    QDate Von, Bis;              // date range (f with date code)
};

// The state of the engine for one evaluation, owned by its caller (the evaluation window, a test,
// a benchmark) and handed to every operation that reads or changes it.
struct TFilterState {
    QStringList FilterZeilen;       // lines of the filter list file
    QStringList FilterBeschreibung; // one line per active filter, behind a blank first line
    bool FilterNeuAnwenden = false; // the filters changed and must be applied again
    int FilterLogik = 1;            // 1 "UND", 2 "ODER", 3 "XODER"
    // The filters are tested on the counting form's held columns, which count with the new marks
    // at once; the changed marks are written in the background (the evaluation window).
    bool MarkenImHintergrund = false;
};

// Item letters of choice filters and position digits of scale filters.
inline const QString FilterItemZeichen = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");
inline const QString FilterSkalenZeichen = QStringLiteral("1234567890");

// The text of a logic code and of a group code.
QString FilterTypText(QChar code);
QString FilterGruppenText(QChar code);
// The filter line of a question in the long form: "R<RefNrQ>;filter;w|f (on);type;w|f (flag)".
QString FilterZeileLang(const TFrage& f);
// The day of a free-text answer that starts with year-month-day joined by "-"; invalid otherwise.
QDate FilterTextDatum(const QString& text);

// Readies the engine for the survey of `tf` (global TableForm when null): opens its tables and
// answers, reads the questions, and applies the filter list file when there is one.
bool FilterInit(TFilterState& st, TFilterGrid* grid, TTableForm* tf = nullptr);
void FilterFreigeben(TFilterState& st);
// Applies the active filters to the marks of all answer records (only while FilterNeuAnwenden is
// set; clears it). False, with `error`, when no question list is loaded, a number bound is no
// number or the answers cannot be read or written; the marks are then left as they were.
bool FilterAnwenden(TFilterState& st, TFilterGrid* grid, TTableForm* tf = nullptr, QString* error = nullptr);
// The filter lines of every question with a filter; saved as the filter list file when `save`,
// else returned in `text`; then copied into the survey's saved-evaluation store.
bool FilterTextErzeugen(TFilterState& st, bool save, QString& text, TTableForm* tf = nullptr);
// Reads filter lines (as FilterTextErzeugen writes them) into the question records and applies
// them. True when the text held at least one line.
bool FilterTextLesen(TFilterState& st, const QString& text, TFilterGrid* grid, TTableForm* tf = nullptr);
// Reads FilterZeilen into the question records.
void FilterListeLesen(const TFilterState& st, TTableForm* tf = nullptr);
// Lays out the filter grid; with `reset` also clears every question's filter.
void FilterGridInit(TFilterGrid& grid, bool reset, TTableForm* tf = nullptr);

// Writes the marks of all records of `daten` (read with their rowids) that differ from the marks
// read (a record without a mark always gets one): the changed marks are gathered in a temporary
// table and written by one UPDATE, in one transaction. False with `error` when a write fails
// (nothing is written then).
class SqlDatabase;
bool MarkenSchreiben(SqlDatabase& db, const QString& markFeld, const AnswerColumns& daten,
                     const std::vector<double>& marks, QString* error = nullptr);
// The same for the records with the rowids `rowIds` whose marks read `alt`; `geaendert` gets the
// number of marks written.
bool MarkenSchreiben(SqlDatabase& db, const QString& markFeld, const std::vector<std::int64_t>& rowIds,
                     const AnswerColumn& alt, const std::vector<double>& marks, QString* error = nullptr,
                     qint64* geaendert = nullptr);

// --- the record test, usable on its own ---

// Filter records (and description lines) of the active filters of the list, by the rules of
// `profil`. False with `error` when a number bound is not a number.
bool FilterRecordsErstellen(const TFragenliste& liste, QList<TFilterRec>& recs, QStringList* beschreibung,
                            QString* error, const TFilterProfil& profil = TFilterProfil::Auswertung());
// The free text of each answer record (by RefNrA) for one question.
using FreiTextMap = QHash<qint64, QString>;
// True when the test of the record reads the records' free texts.
bool FilterBrauchtTexte(const TFilterRec& rec, const TFilterProfil& profil = TFilterProfil::Auswertung());
// The free texts the tests of `recs` read (an empty map for the others), line breaks as ";".
// `felder[n]` is the answer field of recs[n].
QList<FreiTextMap> FilterTexteLaden(SqlDatabase& db, const QList<TFilterRec>& recs, const QStringList& felder,
                                    const TFilterProfil& profil = TFilterProfil::Auswertung());
// accepted[i] = 1 when record i of `daten` passes the filters joined by `logik`. `felder[n]` is the
// answer field of recs[n]; `texte[n]` the free texts of recs[n] (f, F); `refNrA` the record numbers.
void FilterTesten(const QList<TFilterRec>& recs, int logik, const AnswerColumns& daten, const QStringList& felder,
                  const QList<FreiTextMap>& texte, const std::vector<std::int64_t>& refNrA,
                  std::vector<std::uint8_t>& accepted, const TFilterProfil& profil = TFilterProfil::Auswertung());
