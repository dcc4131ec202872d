// The question builder's rules that need no window: the item codes of the answer grid, the type
// letter a question is saved with, answer lists turned into the stored list of terms, pasted
// answers, and the order of questions and blocks in the re-sort list.
#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// The largest number of questions of a survey.
inline constexpr int MaxFragen = 499;

// The type letters in the order of the type box; a stored letter shows as the entry of its
// lower-case partner.
inline const QString TypBuchstaben = QStringLiteral("awsmfAMF");
// Box index (0 "Einfachwahl" .. 4 "frei") of a stored letter; -1 for none.
int TypBoxIndex(QChar typ);

// Row limits of the item grid.
inline constexpr int MaxWahlAntworten = 32;
inline constexpr int MaxListenAntworten = 199;
inline constexpr int MaxSkalenStufen = 19;
int ZeilenGrenze(QChar typ);

// Item codes of `rows` grid rows: a..z then 1, 2, ... (single choice), A..Z then 1, 2, ...
// (multiple choice), 1, 2, 3 ... (list), the step values (scale, descending from the top value
// when `absteigend`), nothing for the other letters.
QStringList ItemCodes(QChar typ, int rows, int start = 1, bool absteigend = false);

// An answer or short text as it is saved: cut after its last non-blank character and to `max`
// characters.
QString ItemZuschneiden(const QString& text, int max);

// The list of terms of a single-choice list made of answer rows: the prompt line
// "--;- bitte wählen -", then "text;text" per row. With `alt` (the question's stored list) the
// prompt line and the values of the rows it already held stay, and only their labels change.
QStringList ListeAusAntworten(const QStringList& antworten, const QStringList& alt = {});
// The labels of a stored list of terms (without its prompt line).
QStringList ListenBeschriftungen(const QStringList& liste);

// The list of a free-text question as saved: the first line as it is; every later line that is not
// empty or a single blank, "text;text" when it holds no ";".
QStringList FreitextListe(const QStringList& zeilen);
// Enter in the list memo: tabs become ";", a line of more than one character without ";" becomes
// "text;text"; when something was completed and the first line has no "- bitte", the line
// "-1;- bitte wählen -" comes first; empty or blank lines after the first go.
QStringList ListeFormatieren(const QStringList& zeilen);
// A list read from a text file (see the builder's "Liste öffnen").
QStringList ListeAusDatei(const QString& text);

// Pasted answers: empty and blank lines and a first line with "bitte" are skipped; when every line
// has a second field (by the detected separator) the second fields are the answers.
QStringList AntwortenAusText(const QString& text);

// The re-sort list: one row per question in number order; blocks move as a whole.
struct TUmsortZeile {
    int altNr = 0;     // number before re-sorting
    QChar typ;
    QString text;
    int block = 0;     // block number (0: in no block)
    int refNrQ = 0;
    QString kurztext;
};

class TUmsortierung {
public:
    void Setzen(const QList<TUmsortZeile>& zeilen);
    const QList<TUmsortZeile>& Zeilen() const { return zeilen_; }
    // Moves the unit of row r (from 0: the row, or its whole block) one unit up or down past the
    // neighbouring unit; returns the row the moved row stands on now.
    int Verschieben(int r, bool aufwaerts);
    // The old numbers in the new order.
    QList<int> AlteNummern() const;

private:
    // First and one-past-last row of the unit row r belongs to.
    std::pair<int, int> einheit(int r) const;
    void blockNummernSetzen();

    QList<TUmsortZeile> zeilen_;
    QList<int> kennung_; // the block each row belongs to, by its original number (0: none)
};

// A per-question list of the settings file ("1;0;;5") in the new order: entry i of the result is
// the entry at the old number AlteNummern()[i] (counted from 1); empty entries read as a blank.
QString ListeUmsortieren(const QString& liste, const QList<int>& alteNummern);
