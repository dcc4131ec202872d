// The computed variables of the open survey: their definitions as stored behind the questions, how
// a changed list of definitions is stored, and the computation of their values for all answer
// records.
//
// Storing keeps what did not change: an unchanged variable keeps its record, its reference number
// and its answer field (so saved evaluations, filters and chart labels naming it stay valid); a
// changed one is changed in place; new ones are added; only the variables missing from the new
// list are removed, with their answer fields and the saved evaluations that use them. All of it is
// one transaction: when anything fails, the old variables stay as they were.
#pragma once
#include "main/design/core/variablenregel.h"

#include <QList>
#include <QString>

class TTableForm;

struct TVariablenDefinition {
    int refNrQ = 0;   // the stored variable; 0 for a new one
    QString name;     // its question text
    QString merkmale; // question numbers joined by ";"
    QString regel;    // "<result type>;<computation>"

    bool operator==(const TVariablenDefinition&) const = default;
};

// The stored definitions in variable order (features as question numbers). The questions database
// must be connected.
QList<TVariablenDefinition> VariablenLaden(TTableForm& tf);

// The reference numbers of the stored variables that `neu` no longer holds.
QList<int> EntfernteVariablen(const QList<TVariablenDefinition>& alt, const QList<TVariablenDefinition>& neu);

// The reason a definition cannot be stored (empty when it can): a combination of more than 32
// items in all.
QString VariableUngueltig(TTableForm& tf, const TVariablenDefinition& def);

// Stores `defs` as the survey's variables (see above). False with *error set on failure; the old
// variables then stay.
bool VariablenSpeichern(TTableForm& tf, const QList<TVariablenDefinition>& defs, QString* error = nullptr);

// Computes the values of every variable for every answer record in one pass and writes only the
// values that differ from the stored ones, in one transaction. Reports progress through
// TProgressScope. Nothing to do without variables or answers. *geaendert counts changed records.
bool VariablenWerteBerechnen(TTableForm& tf, QString* error = nullptr, qint64* geaendert = nullptr);
