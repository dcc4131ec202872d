// The answer records the reprint mode of the paper layout prints: read-only survey operations of
// the layout over the answers database of the open survey.
#pragma once
#include <QList>

class TTableForm;

struct TLayoutDatensatz {
    int refNrA = 0;
    int dataSetNr = 0;
};

// The records with mark 0 (an empty mark counts as 0) in table order, at most `hoechstens`
// (-1: all). Empty when the survey has no answers.
QList<TLayoutDatensatz> LayoutDatensaetze(TTableForm& tf, int hoechstens = -1);
// The record with that RefNrA; refNrA 0 when there is none.
TLayoutDatensatz LayoutDatensatz(TTableForm& tf, int refNrA);
