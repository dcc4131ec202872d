// The basic count report ("Grundauswertung"): the count of every column of the raw-data list as a
// heading and a block of lines (items with counts and percentages, totals, records without answer,
// faulty entries, mean and median or minimum and maximum, free texts), in one of three layouts:
// blanks that align in a fixed-width font, tabs, or ";"-separated fields (CSV, fields holding ";",
// quotes or line breaks quoted). The report is split into numbered parts when a part reaches the
// size limit; every part begins with its title and the active filters, every later part names the
// file of the part before it.
//
// The lines carry a style (which font and colour they are shown in); turning them into rich text
// and files is the caller's (see grundauswertungrtf.h).
#pragma once
#include "rawlist/export/grundzaehlung.h"

#include <QList>
#include <QString>
#include <QStringList>

class TTableForm;
struct TUrlistSpalte;

enum class TBerichtStil {
    TeilTitel,   // Verdana 14 bold
    Name,        // the questionnaire's name: Verdana 18 bold
    Filter,      // Verdana 8 green
    Frage,       // question heading: Verdana 10 bold
    Zeile,       // items, totals, answers: Courier New 10 blue
    Statistik,   // mean, median, minimum, maximum: Courier New 10 red
    FreiText,    // listed free texts: Arial 10 black
    Verweis,     // pointer to the free answers file: Courier New 10 black
    TeilVerweis, // the line naming the previous part's file: 10 black
};

struct TBerichtZeile {
    QString text; // may hold tabs and line breaks
    TBerichtStil stil = TBerichtStil::Zeile;
};

struct TBerichtTeil {
    int nummer = 1;
    QList<TBerichtZeile> zeilen;
    qint64 zeichen = 0;
};

// What the report shows of the active filters in every part's title.
struct TBerichtFilter {
    bool DatumsFilterAn = false;
    QString DatumsFilterText;
    bool FilterlisteHatZeilen = false;
    int FilterLogik = 1;
    QStringList FilterBeschreibung; // its first line is the blank line in front
};

struct TGrundauswertungOptionen {
    TZaehlOptionen zaehlen;    // layout, "[N] = Alle", "ohne Antwort"
    bool FreieTexte = false;   // "Freie Antworten ": list the free texts in the report
    bool ohneNummern = false;  // headings without question numbers
    QString fbgName;           // the questionnaire's name (part titles and file names)
    QString FreieName;         // the free answers file named by the pointer lines
    qint64 TeilGrenze = 1000000; // characters of text a part holds at most
};

// Builds the report of `spalten` (the column list of the counting mode) with their counts
// `zaehlungen` (same order). Free texts and item texts come from `tf`. Reports through
// TProgressScope ("Grundauswertung"); false with `fehler` when cancelled (the parts so far stay).
bool GrundauswertungAufbauen(TTableForm& tf, const QList<TUrlistSpalte>& spalten,
                             const QList<TFrageZaehlung>& zaehlungen, const TBerichtFilter& filter,
                             const TGrundauswertungOptionen& optionen, QList<TBerichtTeil>& teile,
                             QString* fehler = nullptr);

// The text of a report in the CSV layout or as plain text: its lines joined by CR LF.
QString BerichtText(const TBerichtTeil& teil);
