// The columns an answer file holds for a survey, taken from its question records, and the check and
// conversion of one cell into the value that is stored. One column per question in number order; a
// single or multiple choice with an other option takes a second column for its other text.
//
// Coding in the file, and as stored:
//   a  item number 1..items                   -> 2 to the power of (item number - 1)
//   w  sum of the chosen items' bit values    -> unchanged (1 .. 2^items - 1)
//   s  scale value MinSkala .. MinSkala+items-1 -> scale value - MinSkala + 1
//   m, M  a number (decimal comma or point)   -> unchanged
//   A  entry number 1..entries of its list    -> unchanged
//   f  any text                               -> 1, the text as free text
//   F  the stored text of an entry of its list -> the entry's position (from 1), the text as free text
//   other text of a or w                      -> free text
//   any other letter: a whole number 1..items -> unchanged
// An empty cell (or blanks only) is no answer; a "0" that lies outside the range is no answer too.
#pragma once
#include "common/surveydb/frage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

enum class TImportArt { Einfachwahl, Mehrfachwahl, Skala, Zahl, Liste, Freitext, ListenText, Sonstiges, Ganzzahl };

struct TImportSpalte {
    int frageNr = 0;
    QChar typ;
    TImportArt art = TImportArt::Ganzzahl;
    double hoechster = 0;  // highest valid stored value (lowest is 1)
    int minSkala = 1;      // scale: lowest typed value
    QString antFeld;       // the field in answers ("R" + RefNrQ); empty for an other text
    QString textFeld;      // the field in openanswers for the column's text; empty when none
    QStringList eintraege; // F: the stored texts of the list entries, position 1 first
};

// The result of converting one cell.
struct TZellWert {
    enum Art { Leer, Wert, Text, Fehler };
    Art art = Leer;
    double zahl = 0; // Wert, and the value stored beside a Text (not for an other text)
    QString grund;   // Fehler: why, in German
};

class TImportPlan {
public:
    // The columns of questions 1..frageAnzahl. `antFelder` entry i names the answer field of
    // question i; `textFelder` lists the fields that openanswers has.
    void Aufbauen(const TFragenliste& fragen, int frageAnzahl, const QStringList& antFelder,
                  const QStringList& textFelder);

    int Spalten() const { return static_cast<int>(spalten_.size()); }
    const TImportSpalte& Spalte(int i) const { return spalten_.at(i); }
    const QList<TImportSpalte>& Alle() const { return spalten_; }
    // Heading of a column: "Frage 3", or "Frage 3 Sonstiges" for an other text.
    QString Ueberschrift(int spalte) const;

    // Checks and converts a cell of column `spalte`.
    TZellWert Umwandeln(int spalte, QStringView zelle) const;
    // The cell as the preview shows it after the check: the stored value, the text, or "°" and the
    // cell for a value that does not fit.
    QString Anzeige(int spalte, QStringView zelle) const;

private:
    QList<TImportSpalte> spalten_;
};
