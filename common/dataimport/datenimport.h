// The answer import: the check of every row of a read file against the survey's columns, and the
// import that appends one answer record per row (mark 0, the time of the import, the next data set
// numbers, source 8) with its free texts. The import is one transaction: a file that does not fit,
// a failure or a cancel stores nothing.
#pragma once
#include "common/dataimport/csvtabelle.h"
#include "common/dataimport/importplan.h"

#include <QList>
#include <QString>

class TTableForm;

// The outcome of the check: how many cells (or rows) do not fit, and the first of them with line
// and column.
struct TImportPruefung {
    static constexpr int kGemerkt = 200; // errors kept with their place
    int fehlerZahl = 0;
    QList<TCsvFehler> fehler;
    bool ok() const { return fehlerZahl == 0; }
};

struct TImportBericht {
    int importiert = 0; // records appended
    int gesamt = 0;     // answer records of the survey afterwards
};

class TDatenImport {
public:
    // Works on the survey `tf` has open; its questions must have been read (FragenEinlesen).
    explicit TDatenImport(TTableForm& tf);

    // Builds the columns from the question records (again after the questions were read anew).
    void PlanAufbauen();
    const TImportPlan& Plan() const { return plan_; }

    // Checks every row from the first data row on: the second when the first row holds field
    // names. A row may hold one column more when that is empty (a separator at the line end); any
    // further filled field is an error of its row.
    TImportPruefung Pruefen(const TCsvTabelle& tabelle, bool mitFeldnamen) const;

    // Checks and then appends the rows. False with `fehler` (German) when nothing was stored.
    bool Importieren(const TCsvTabelle& tabelle, bool mitFeldnamen, TImportBericht* bericht, QString* fehler);

private:
    TTableForm& tf_;
    TImportPlan plan_;
};
