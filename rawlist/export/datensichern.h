// The answer data file: the raw-data list's rows as delimited text, one line per record, streamed
// in one pass over the answers through the cell texts of ZellText (never cell by cell through a
// view). The caller fills the column list with the display choices the file shall hold; the writer
// adds the column selection, the record filter, separators and text delimiters, the heading line
// and the escaping of line breaks, and on request the questionnaire description file beside it.
//
// Fields: a field is enclosed in the text delimiter when its column is a free text (f, z) or when
// it holds the separator, the delimiter or a line break; delimiters inside are doubled (RFC 4180).
// Without a delimiter a separator inside a field is replaced (";" by ",.", "|" by "/", a tab by a
// blank), so the columns stay aligned. Line breaks inside a cell are written "[CR]" and "[LF]"; a
// line break at the very end of a cell is dropped. Files are UTF-8 with CR LF line ends, written
// all or nothing.
#pragma once
#include <QChar>
#include <QList>
#include <QSet>
#include <QString>

class TTableForm;
class TUrlistDaten;
struct TUrlistAnzeige;

struct TDatenSichernOptionen {
    QString fname;                         // the data file
    QChar Zieltrenner = QLatin1Char(';');  // field separator
    bool mitFilter = false;                // leave out the records the filters exclude ...
    QSet<qint64> handMarken;               // ... and, with it, these records (RefNrA) marked by hand
    bool mitFragebogen = false;            // also write the questionnaire description file
    bool mitTypInfo = false;               // ... in its long form
    QChar FrageTrenner = QLatin1Char(';'); // its field separator
    bool ohneUeberschrift = false;         // no heading line
    QString TextSeparator;                 // text delimiter; empty = none
    bool bom = true;                       // UTF-8 byte-order mark first (spreadsheet formats)
};

struct TDatenSichernErgebnis {
    bool ok = false;
    bool abgebrochen = false;   // the user cancelled; no file was written
    qint64 zeilen = 0;          // lines written, the heading included
    QString fehler;             // why the file could not be written
    QString fragebogenDatei;    // the description file, when one was written
    // One character per grid column from column 1: "d" for the data set number / time column when
    // shown, then the type letter of every column.
    QString typen;
    // Per written field, in file order: the most UTF-8 bytes any record's field held (the statistics
    // syntax sizes its variables by it).
    QList<int> feldBreiten;
};

// The line-break escaping of a cell text: a line break at the very end (LF, with a CR before it)
// is removed, every other CR becomes "[CR]" and every other LF "[LF]".
QString ZeilenumbruecheMarkieren(const QString& text);
// What stands in for the separator inside a field written without text delimiter.
QString TrennerErsatz(QChar trenner);
// A cell text (already escaped) as a field of the data file.
QString ExportFeld(const QString& text, bool freitext, QChar trenner, const QString& textSeparator);

// The fields of the data set number / time column: the number and/or the time (the heading: its
// parts), apart.
QStringList SatzFelder(const QString& zelle, const TUrlistAnzeige& anzeige);

// Writes the data file for the filled column list `daten` (rows limited to `zeilenGrenze` when
// it is 0 or more). `fragenAuswahl` holds one character per grid column from column 1 ("-" skips
// the column; columns beyond the string are skipped). `tf` gives the question list for the
// description file. Reports through TProgressScope ("Daten sichern").
TDatenSichernErgebnis DatenSichern(const TUrlistDaten& daten, const QString& fragenAuswahl,
                                   const TDatenSichernOptionen& optionen, TTableForm* tf, int zeilenGrenze = -1);

// The complete export the survey merge program joins: the survey's questions read again, every
// column in number coding with free answers embedded and stored values, "|" between fields, the
// heading line first, free texts in double quotes, no filter, no byte-order mark.
TDatenSichernErgebnis KomplettExportieren(TTableForm& tf, const QString& fName, bool kurztexte = true);
