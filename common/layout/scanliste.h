// The scan list scanlist.txt in the data folder: one line per layout of a questionnaire that was
// prepared for the scanner program, which reads the file (Windows-1252, CR LF, fields by ";"):
// "idnr;file;short;date;pages;width;height" = layout code, full path of the questionnaire, short
// name, date of the line, last sheet number printed ("0" at first), paper width and height in page
// units. Lines are only appended; an existing line changes only in its sheet number. Several lines
// may name one questionnaire: the last one counts.
#pragma once
#include <QString>
#include <QStringList>

namespace Scan {

inline const QString kScanlisteKopf = QStringLiteral("idnr;file;short;date;pages;width;height");

class TScanmanager {
public:
    // The folder of the list; empty: the data folder of the settings.
    QString Ordner;
    QStringList scanlist;  // the lines as last loaded, the header first
    QString scanfname;     // the list's file, set before each operation
    QString LetzterFehler; // German text of the last failure, empty when the last operation worked

    // Fills scanlist from the file; a missing file gives the header alone (nothing is written).
    // False with LetzterFehler when the file exists but cannot be read.
    bool ScanlisteLaden();
    // The page code (layout code + short name) of the questionnaire for the layout code; with
    // `sichern` also appends its line to the loaded list and saves it. Empty with LetzterFehler
    // when the line cannot be saved (the list on disk stays as it was).
    QString neuerCode(const QString& fname, const QString& ahash, const QString& breite,
                      const QString& laenge, bool sichern);
    // The page code from the last line of the questionnaire (its path compared exactly) when that
    // line has this layout code, else a new line's. Empty with LetzterFehler on failure.
    QString Seitencode(const QString& pfad, const QString& ahash, const QString& breite,
                       const QString& laenge);
    // Writes the sheet number into the last line of the layout code. Nothing is written when there
    // is no such line (true). False with LetzterFehler when the list cannot be read or written.
    bool saveBogenNr(const QString& ahash, const QString& bnr);

private:
    void dateiSetzen();
    bool speichern();
};

} // namespace Scan
