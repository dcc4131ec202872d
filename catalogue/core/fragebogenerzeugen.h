// A new survey from the rows of the composer's questionnaire grid: every row is checked first (type
// letter, numbers, items matching the count of choice and scale questions), then the questions
// database is created and every row written as one question, numbered by its position, in one
// transaction. A row that does not convert creates nothing.
#pragma once
#include "catalogue/core/fragegitter.h"

class TTableForm;

// The rules a row gets before it is written: a scale's Maxskala is Anzahl + Minskala - 1; "s",
// "f", "m" lose Sonstiges, "a", "m", "w", "f" lose ohneMitte and absteigend ("falsch").
void ZeilenRegelnAnwenden(TFrageGitter::Zeile& zeile);

// The first row that cannot become a question, as a German message naming the row (1 = first);
// empty when every row can.
QString ZeilenPruefen(const QList<TFrageGitter::Zeile>& zeilen);

// Creates the survey `qdf` (through the survey database module, which asks before it replaces
// one) from `zeilen` (the rules applied to them). False with an error text when the rows do not
// convert, the user declined, or writing failed; then no new survey is left behind.
bool FragebogenErzeugen(TTableForm& tf, const QString& qdf, QList<TFrageGitter::Zeile>& zeilen,
                        QString* fehler = nullptr);
