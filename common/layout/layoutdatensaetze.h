// The answer records the reprint mode of the paper layout prints: read-only survey operations of
// the layout over the answers database of the open survey.
#pragma once
#include <QChar>
#include <QList>
#include <QString>

#include <vector>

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

// The records with mark 0 (an empty mark counts as 0) in table order with one shown value each:
// the answers field `feld`, or with `offen` the field `feld` of the record's open answers (empty
// when it has none). A field that does not exist gives empty values. False when the answers
// cannot be read.
struct TDatensatzWerte {
    std::vector<int> refNrA;
    std::vector<QString> werte;
};
bool DatensatzWerteLesen(TTableForm& tf, const QString& feld, bool offen, TDatensatzWerte& aus);

// The questions 1..n for the choice of the shown column: number, RefNrQ, type, text, short text.
struct TAnzeigeFrage {
    int nr = 0;
    int refNrQ = 0;
    QChar typ;
    QString text, kurztext;
};
QList<TAnzeigeFrage> AnzeigeFragenLesen(TTableForm& tf);
