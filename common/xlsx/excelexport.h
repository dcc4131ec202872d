// Tables into spreadsheet workbooks (.xlsx): a grid model, a list of ";"-separated lines or a file
// of them becomes the sheet "Tabelle1" of a new workbook, the header row bold, every cell as text in
// Arial 10, "<br>" as a line break. The work reports through TProgressScope ("Export to Excel");
// a cancel ends it after the row being written and keeps what was written as a valid workbook.
// Opening the workbook in the desktop's spreadsheet program is the caller's (a window's) part.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

struct TExcelErgebnis {
    bool ok = false;          // a workbook was written (also after a cancel)
    bool abgebrochen = false; // the user cancelled; the workbook holds the rows written until then
    int zeilen = 0;           // sheet rows written, the header included
    QString fehler;           // why no workbook (or not all rows) could be written
};

// Sheet column widths in characters for grid columns of these pixel widths: 50 for a column wider
// than 50 pixels, else its width + 2.
double ExcelSpaltenBreite(int pixel);

// The grid: its horizontal header as the first row, then every row of the model (display texts).
// `pixelBreiten` gives the grid's column widths (missing entries count as wide columns).
TExcelErgebnis GridToExcel(const QAbstractItemModel& grid, const QString& xlsxDatei,
                           const QList<int>& pixelBreiten = {});
// Lines of ";"-separated items (quoted items may hold ";" and doubled quotes), the first being the
// header: its n items give the columns (width 10); every further line fills its first n items,
// missing items stay empty.
TExcelErgebnis ListToExcel(const QStringList& zeilen, const QString& xlsxDatei);
// The same for the lines of a file, read one by one. A missing file writes nothing (not ok, no
// error text).
TExcelErgebnis FileToExcel(const QString& datei, const QString& xlsxDatei);
// A header and rows already split into cells (the chart data, the texter's tables).
TExcelErgebnis TabelleToExcel(const QStringList& kopf, const QList<QStringList>& zeilen, const QString& xlsxDatei);
