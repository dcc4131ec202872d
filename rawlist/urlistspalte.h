// The columns of the raw-data list: one descriptor per answer column, built from the questions
// table by the question types and the display choices. Exports and the basic count use the same
// descriptors, so every consumer sees the same columns.
#pragma once
#include "rawlist/urlistanzeige.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class SqlDatabase;

// One row of the questions table as the column list needs it.
struct TUrlistFrage {
    int Nr = 0;
    int RefNrQ = 0;
    QChar Typ = QLatin1Char(' ');
    QString Frage;
    QString Kurztext;
    bool Sonstiges = false;
    QStringList Items; // lines of the field Items
    int MinSkala = 0;
};

struct TUrlistSpalte {
    int FrageNr = 0;
    QString Feld; // "R" + RefNrQ: the answer field (and the free-text field)
    QChar Art;    // the type letter; 'z' the text of an other answer; 'i' one item of a multiple choice
    QString Kopf; // header text
    int MinSkala = 0;
    int ItemNr = 0; // kind 'i': the item, from 1

    // The descriptor line: number;field;kind;header;minimum scale[;item].
    QString BuildListZeile() const;
};

// The question rows 1 to `merkmalAnzahl` in number order (the first row of each number). False
// with `error` when the table cannot be read.
bool UrlistFragenLesen(SqlDatabase& fragenDB, int merkmalAnzahl, QList<TUrlistFrage>& fragen,
                       QString* error = nullptr);

// The column list for the questions and display choices: a and w (one column, or with `separate`
// one per item of w), followed by an other-answer column when free answers are embedded and the
// question has one; A, m, M and s one column; f and F one column when free answers are embedded;
// other letters none. Header texts are the short text (with "Kurztexte" and when not empty) or the
// question text, line breaks as "<CR>"/"<LF>" and ";" as ",.".
QList<TUrlistSpalte> SpaltenlisteAufbauen(const QList<TUrlistFrage>& fragen, const TUrlistAnzeige& anzeige);

// A header text made safe for a descriptor line.
QString KopfText(const QString& text);
