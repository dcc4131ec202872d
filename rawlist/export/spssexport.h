// The syntax file for the statistics package beside an exported data file: the command that reads
// the data file (its separator, text qualifier, encoding and first case as written), one variable
// per exported column in file order with a format that shows every value, variable labels, value
// labels and measurement levels from the questionnaire. A copy of the column list goes beside the
// questionnaire (".bli").
//
// Names hold letters, digits and "_" only, begin with a letter, are no reserved word, are unique
// without regard to case and at most 64 bytes long; labels keep their apostrophes (doubled).
#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TFragenliste;
class TTableForm;
class TUrlistDaten;
struct TDatenSichernErgebnis;
struct TDatenSichernOptionen;

// Builds the syntax for one data file. Never shown: the name is the one the export knows it by.
class TExport2SPSSForm {
public:
    // One exported column in file order.
    struct Spalte {
        QChar art;          // type letter; 'D' data set number, 'T' time
        int frageNr = 0;    // the question's number
        int itemNr = 0;     // 'i': the item
        int breite = 0;     // the most bytes a record's field held
        QString kopf;       // the column's header
    };

    QString ffbgPfad;         // the questionnaire's folder
    QString ascExportName;    // the data file's name (no folder)
    QString ascOrdner;        // the data file's folder
    bool OhneOffeneFragen = false;
    int erstezeile = 1;
    QChar trenner = QLatin1Char(';');
    QString qualifier;        // empty: none
    QStringList BListe;       // selection mark ";" column descriptor, one per column
    QList<Spalte> spalten;
    QStringList SPSStext;

    // Builds the syntax into SPSStext from the question list.
    void SPSSGenerieren(const TFragenliste& fragen);
    // `fName` with the extension "sps".
    static QString SPSSfilename(const QString& fName);
    // Writes SPSStext (UTF-8 with byte-order mark, CR LF). False with a German message.
    bool SaveSpss(const QString& fname, QString* fehler = nullptr) const;

    // The variable name rule: the cleaned text, at most 64 characters (empty when nothing is left).
    static QString NamensRegel(const QString& text);
    // A name the statistics package takes: letters, digits and "_", a letter first, no reserved
    // word, at most `laenge` bytes.
    static QString GueltigerName(const QString& name, int laenge = 64);
    // The label text: first line, blanks run together, at most 255 characters.
    static QString LabelText(const QString& text);
    // A text in single quotes with the quotes inside doubled.
    static QString Zitat(const QString& text);
};

// Writes the syntax file (and the ".bli" beside the questionnaire) for the data file just written
// with `optionen` from `daten`. False with a German message when a file cannot be written; the
// data file stays.
bool SPSSExport(const TUrlistDaten& daten, const QString& fragenAuswahl, const TDatenSichernOptionen& optionen,
                const TDatenSichernErgebnis& ergebnis, bool OhneOffeneFragen, TTableForm& tf,
                QString* fehler = nullptr);
