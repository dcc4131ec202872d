// Tables into spreadsheet workbooks.
#include "common/xlsx/excelexport.h"

#include "common/base/progress.h"
#include "common/xlsx/csvzeilen.h"
#include "common/xlsx/xlsxschreiber.h"

#include <QAbstractItemModel>
#include <QFileInfo>

#include <functional>

namespace {

const QString WarteText = QStringLiteral("Export to Excel");

// Rows one after the other: false when there are no more.
using ZeilenQuelle = std::function<bool(QStringList& zellen)>;

// Writes the header, then the rows the source gives, each cut or filled to the header's width.
// `schritt` reports progress; false from it cancels.
TExcelErgebnis schreiben(const QString& xlsxDatei, const QStringList& kopf, const QList<double>& breiten,
                         const ZeilenQuelle& quelle, const std::function<bool(int zeile)>& schritt) {
    TExcelErgebnis e;
    TXlsxSchreiber s;
    if (!s.Oeffnen(xlsxDatei)) {
        e.fehler = s.Fehler();
        return e;
    }
    for (int c = 0; c < breiten.size(); ++c)
        s.SpaltenBreite(c, breiten.at(c));
    bool voll = !s.Zeile(kopf);
    QStringList zellen;
    while (!voll && quelle(zellen)) {
        while (zellen.size() < kopf.size())
            zellen << QString();
        if (zellen.size() > kopf.size())
            zellen.resize(kopf.size());
        if (!s.Zeile(zellen)) {
            voll = true;
            break;
        }
        if (!schritt(s.Zeilen())) {
            e.abgebrochen = true;
            break;
        }
    }
    // What was written stays a valid workbook, also after a cancel or a full sheet.
    e.fehler = s.Fehler();
    e.zeilen = s.Zeilen();
    if (!s.Schliessen()) {
        e.fehler = s.Fehler();
        e.zeilen = 0;
        return e;
    }
    e.ok = true;
    return e;
}

} // namespace

double ExcelSpaltenBreite(int pixel) {
    return pixel > 50 ? 50.0 : double(pixel + 2);
}

TExcelErgebnis GridToExcel(const QAbstractItemModel& grid, const QString& xlsxDatei, const QList<int>& pixelBreiten) {
    const int spalten = grid.columnCount();
    const int zeilen = grid.rowCount();
    QStringList kopf;
    QList<double> breiten;
    for (int c = 0; c < spalten; ++c) {
        kopf << grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        breiten << ExcelSpaltenBreite(c < pixelBreiten.size() ? pixelBreiten.at(c) : 51);
    }
    TProgressScope fortschritt(WarteText, zeilen);
    int r = 0;
    return schreiben(
        xlsxDatei, kopf, breiten,
        [&](QStringList& zellen) {
            if (r >= zeilen)
                return false;
            zellen.clear();
            for (int c = 0; c < spalten; ++c)
                zellen << grid.data(grid.index(r, c), Qt::DisplayRole).toString();
            ++r;
            return true;
        },
        [&](int) { return fortschritt.step(r); });
}

TExcelErgebnis TabelleToExcel(const QStringList& kopf, const QList<QStringList>& zeilen, const QString& xlsxDatei) {
    TProgressScope fortschritt(WarteText, zeilen.size());
    int r = 0;
    return schreiben(
        xlsxDatei, kopf, QList<double>(kopf.size(), 10.0),
        [&](QStringList& zellen) {
            if (r >= zeilen.size())
                return false;
            zellen = zeilen.at(r++);
            return true;
        },
        [&](int) { return fortschritt.step(r); });
}

TExcelErgebnis ListToExcel(const QStringList& zeilen, const QString& xlsxDatei) {
    TProgressScope fortschritt(WarteText, zeilen.size());
    const QStringList kopf = zeilen.isEmpty() ? QStringList() : TCsvZeilenLeser::Felder(zeilen.first().toUtf8(), ';');
    int r = 1;
    return schreiben(
        xlsxDatei, kopf, QList<double>(kopf.size(), 10.0),
        [&](QStringList& zellen) {
            if (r >= zeilen.size())
                return false;
            zellen = TCsvZeilenLeser::Felder(zeilen.at(r++).toUtf8(), ';');
            return true;
        },
        [&](int) { return fortschritt.step(r); });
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
    QStringList kopf;
    leser.Naechste(kopf);
    TProgressScope fortschritt(WarteText, leser.Groesse());
    e = schreiben(
        xlsxDatei, kopf, QList<double>(kopf.size(), 10.0), [&](QStringList& zellen) { return leser.Naechste(zellen); },
        [&](int) { return fortschritt.step(leser.Gelesen()); });
    if (e.fehler.isEmpty() && !leser.Fehler().isEmpty())
        e.fehler = leser.Fehler();
    return e;
}
