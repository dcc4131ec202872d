// The one copy of answer records from other answers databases into a target, for every add, merge
// and join: each source is first checked page by page (a damaged one is refused with the words
// opening uses for it), then attached read-only; every new record gets the next RefNrA after the
// target's highest, its answers and free texts go through a field map the caller gives, and the
// whole copy is one transaction: it is added completely or not at all, also when reading a source
// fails midway. The answer merge engine (TAddProcsForm: one source, every record appended) and the
// join of two surveys (SurveysJoin: two sources, records paired by the caller) are its callers.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class SqlDatabase;

// The most sources one copy reads (the two surveys of a join).
constexpr int kMaxKopieQuellen = 2;

// Where a value is read: a column of one source.
struct TFeldQuelle {
    int quelle = 0;           // index into the plan's sources
    QString spalte;           // the source's column; empty: the source has none, the value is empty
    bool nullIstLeer = false; // a stored 0 means "no answer" (choices, scales) and is stored empty
};

// One column of the target and where its value comes from: from the first of `aus` whose source
// gives the new record a record of its own (none: the value is empty). With `leerWert` valid, an
// empty value is stored as that value.
struct TFeldPaar {
    QString ziel;
    QList<TFeldQuelle> aus;
    QVariant leerWert;

    // The column `spalte` of the first source into the column of the same name.
    static TFeldPaar gleich(const QString& spalte, const QVariant& leerWert = {}) {
        return TFeldPaar{spalte, {TFeldQuelle{0, spalte, false}}, leerWert};
    }
};

// One new record of a copy whose records the caller pairs: the RefNrA of its record in each
// source (0: none) and its data set number (none: the value of the plan's DatasetNr field).
struct TNeuerSatz {
    qint64 alt[kMaxKopieQuellen] = {0, 0};
    std::optional<qint64> ds;
};

// One source: its answers database and, when the caller checked it with QuellDateiSchaden while
// holding the survey, the state noted then (it is checked again when it has changed since).
struct TKopieQuelle {
    QString antworten;
    QString geprueft;
};

struct TRecordCopyPlan {
    QList<TKopieQuelle> quellen;    // one or two answers databases (.qda)
    QList<TFeldPaar> antwortFelder; // table answers, besides RefNrA (DatasetNr see TNeuerSatz)
    QList<TFeldPaar> textFelder;    // table openanswers, besides AntRef
    // None: every record of the first source in the order of its RefNrA, data set numbers after
    // the target's highest below the scanner range. Else the new records in this order.
    std::optional<std::vector<TNeuerSatz>> saetze;
    QString fortschrittText; // caption of the progress while the records are copied
};

struct TRecordCopyResult {
    bool ok = false;
    bool abgebrochen = false;  // the user cancelled; the target is unchanged
    bool beschaedigt = false;  // a source is damaged; `fehler` is the words opening shows for it
    qint64 saetze = 0;         // records added
    QString fehler;            // why not, in German
};

// Why the source file `path` (a questions database .qdf or an answers database .qda) must not be
// read, in the words opening a survey shows for the damaged file; empty when it is whole. The file
// is checked page by page whatever its size. When whole, `stand` (if given) receives its state for
// TKopieQuelle::geprueft.
QString QuellDateiSchaden(const QString& path, QString* stand = nullptr);
// QuellDateiSchaden for several files at once, each on a thread of its own: the words for the first
// damaged file in the order given, empty when all are whole. `staende` (if given) receives the
// state of each file in the same order.
QString QuellDateienSchaden(const QStringList& dateien, QStringList* staende = nullptr);

// Copies the records the plan names with their free texts into the answers database open on
// `ziel`. RefNrA continues after the highest number the target has ever given out. Each new record
// gets one openanswers record, keyed by its new RefNrA, holding the free texts its source records
// kept. Reports through TProgressScope; a cancel or any failure (a damaged source, a read error
// in the middle of the copy) leaves the target as it was. Every column the plan names must exist
// on its side.
TRecordCopyResult CopyRecords(SqlDatabase& ziel, const TRecordCopyPlan& plan);
