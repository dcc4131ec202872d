// Tables into spreadsheet workbooks.
#include "common/xlsx/excelexport.h"

#include "common/base/progress.h"
#include "common/xlsx/csvzeilen.h"
#include "common/xlsx/xlsxschreiber.h"

#include <QAbstractItemModel>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Brings tables from four kinds of input into a workbook through one shared loop. Each export
// function prepares a header, column widths, a row source and a progress callback and hands them
// to schreiben, which opens the writer, pulls rows until the source returns false and closes the
// workbook. Three exports wrap their cells in TextZeilen; FileToExcel has its own source that
// passes raw bytes. Source and callback refer to the same local counter or reader, so progress
// follows what the source has taken.
const QString WarteText = QStringLiteral("Export to Excel");

// Writes the next row through the writer, the header first; false when there are no more rows or
// the writer took no more (its Fehler() tells why).
using ZeilenQuelle = std::function<bool(TXlsxSchreiber& s)>;

// Writes the rows the source gives. `schritt` reports progress; false from it cancels.
TExcelErgebnis schreiben(const QString& xlsxDatei, const QList<double>& breiten, const ZeilenQuelle& quelle,
                         const std::function<bool()>& schritt) {
    TExcelErgebnis e;
    TXlsxSchreiber s;
    if (!s.Oeffnen(xlsxDatei)) {
        e.fehler = s.Fehler();
        return e;
    }
    for (int c = 0; c < breiten.size(); ++c)
        s.SpaltenBreite(c, breiten.at(c));
    // The loop ends when the source is out of rows, when the writer refuses one, or on a cancel.
    // Only a refusal leaves a text in Fehler(), which is how the three are told apart afterwards.
    while (quelle(s)) {
        if (!schritt()) {
            e.abgebrochen = true;
            break;
        }
    }
    // What was written stays a valid workbook, also after a cancel or a full sheet.
    e.fehler = s.Fehler();
    e.zeilen = s.Zeilen();
    if (!s.Schliessen()) {
        // The writer keeps its first error, so if a row had already been refused, that text is
        // reported here and not the one from closing.
        e.fehler = s.Fehler();
        e.zeilen = 0;
        return e;
    }
    // ok may stand beside a filled fehler: the workbook exists but lacks some rows.
    e.ok = true;
    return e;
}

// The header, then the rows `naechste` gives, each cut to the header's width (missing cells stay
// empty).
ZeilenQuelle TextZeilen(const QStringList& kopf, const std::function<bool(QStringList&)>& naechste) {
    return [kopf, naechste, zellen = QStringList()](TXlsxSchreiber& s) mutable {
        // The writer's row count marks the first call. An empty header still counts as a row, so
        // the second call moves on to the data.
        if (s.Zeilen() == 0)
            return s.Zeile(kopf);
        if (!naechste(zellen))
            return false;
        // With a header of 3 cells, a row of 5 loses its last 2, while a row of 2 is passed on as
        // it is.
        if (zellen.size() > kopf.size())
            zellen.resize(kopf.size());
        return s.Zeile(zellen);
    };
}

} // namespace

double ExcelSpaltenBreite(int pixel) {
    // A column of 30 pixels becomes 32 characters wide, one of 51 or 300 pixels becomes 50.
    return pixel > 50 ? 50.0 : double(pixel + 2);
}

TExcelErgebnis GridToExcel(const QAbstractItemModel& grid, const QString& xlsxDatei, const QList<int>& pixelBreiten) {
    const int spalten = grid.columnCount();
    const int zeilen = grid.rowCount();
    QStringList kopf;
    QList<double> breiten;
    for (int c = 0; c < spalten; ++c) {
        kopf << grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A missing width counts as 51, the smallest value that ExcelSpaltenBreite treats as wide.
        breiten << ExcelSpaltenBreite(c < pixelBreiten.size() ? pixelBreiten.at(c) : 51);
    }
    TProgressScope fortschritt(WarteText, zeilen);
    int r = 0;
    // The lambdas hold references to locals of this function; that works because schreiben has
    // finished with them before it returns.
    return schreiben(
        xlsxDatei, breiten,
        TextZeilen(kopf,
                   [&](QStringList& zellen) {
                       if (r >= zeilen)
                           return false;
                       zellen.clear();
                       for (int c = 0; c < spalten; ++c)
                           zellen << grid.data(grid.index(r, c), Qt::DisplayRole).toString();
                       ++r;
                       return true;
                   }),
        [&] { return fortschritt.step(r); });
}

TExcelErgebnis TabelleToExcel(const QStringList& kopf, const QList<QStringList>& zeilen, const QString& xlsxDatei) {
    TProgressScope fortschritt(WarteText, zeilen.size());
    int r = 0;
    return schreiben(
        xlsxDatei, QList<double>(kopf.size(), 10.0),
        TextZeilen(kopf,
                   [&](QStringList& zellen) {
                       if (r >= zeilen.size())
                           return false;
                       zellen = zeilen.at(r++);
                       return true;
                   }),
        [&] { return fortschritt.step(r); });
}

TExcelErgebnis ListToExcel(const QStringList& zeilen, const QString& xlsxDatei) {
    TProgressScope fortschritt(WarteText, zeilen.size());
    const QStringList kopf = zeilen.isEmpty() ? QStringList() : TCsvZeilenLeser::Felder(zeilen.first().toUtf8(), ';');
    int r = 1;
    return schreiben(
        xlsxDatei, QList<double>(kopf.size(), 10.0),
        TextZeilen(kopf,
                   [&](QStringList& zellen) {
                       if (r >= zeilen.size())
                           return false;
                       zellen = TCsvZeilenLeser::Felder(zeilen.at(r++).toUtf8(), ';');
                       return true;
                   }),
        [&] { return fortschritt.step(r); });
}

TExcelErgebnis FileToExcel(const QString& datei, const QString& xlsxDatei) {
    if (!QFileInfo(datei).isFile())
        return {};
    TCsvZeilenLeser leser;
    TExcelErgebnis e;
    if (!leser.Oeffnen(datei)) {
        e.fehler = leser.Fehler();
        return e;
    }
    // The fields go from the reader's buffer straight into the sheet, never as strings.
    std::vector<TCsvFeld> felder;
    // The first record is read ahead because its field count fixes the number of columns before
    // the workbook is opened.
    leser.NaechsteFelder(felder);
    const int spalten = int(felder.size());
    bool kopf = true;
    TProgressScope fortschritt(WarteText, leser.Groesse());
    e = schreiben(
        xlsxDatei, QList<double>(spalten, 10.0),
        [&](TXlsxSchreiber& s) {
            // The first call writes the record already read; later calls fetch the next one, which
            // ends the validity of the previous fields.
            if (!kopf && !leser.NaechsteFelder(felder))
                return false;
            kopf = false;
            return s.Zeile(felder.data(), std::min(spalten, int(felder.size())));
        },
        [&] { return fortschritt.step(leser.Gelesen()); });
    // A read error ends the loop just like the end of the file, so the reader is asked here. An
    // error of the writer takes precedence.
    if (e.fehler.isEmpty() && !leser.Fehler().isEmpty())
        e.fehler = leser.Fehler();
    return e;
}
