// The one copy of answer records from another answers database into a target: the source file is
// attached read-only, every record gets a fresh RefNrA and DatasetNr after the target's highest,
// its answers and free texts go through a field map the caller gives, and the whole copy is one
// transaction: it is added completely or not at all. The answer merge engine and the merge
// program's join are its callers; each builds the field map its own way.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class SqlDatabase;

// One column of the source read into one column of the target. With `leerWert` valid, an empty
// source value is stored as that value.
struct TFeldPaar {
    QString quelle;
    QString ziel;
    QVariant leerWert;
};

struct TRecordCopyPlan {
    QString quellAntworten;         // the source answers database (.qda)
    QList<TFeldPaar> antwortFelder; // table answers, besides RefNrA and DatasetNr
    QList<TFeldPaar> textFelder;    // table openanswers, besides AntRef
    QString fortschrittText;        // caption of the progress while the records are copied
};

struct TRecordCopyResult {
    bool ok = false;
    bool abgebrochen = false; // the user cancelled; the target is unchanged
    qint64 saetze = 0;        // records added
    QString fehler;           // why not, in German
};

// Copies every answer record of the source (in the order of its RefNrA) with its free texts into
// the answers database open on `ziel`. RefNrA continues after the highest number the target has
// ever given out, DatasetNr after the highest data set number below the scanner range. Each new
// record gets one openanswers record, keyed by its new RefNrA, holding the free texts the source
// kept under the old one. Reports through TProgressScope; a cancel or any failure leaves the target
// as it was. Every column of the plan must exist on its side.
TRecordCopyResult CopyRecords(SqlDatabase& ziel, const TRecordCopyPlan& plan);
