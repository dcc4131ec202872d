// Chart data into a workbook.
#include "main/eval/charts/chartexcel.h"

TExcelErgebnis ChartDataToExcel(const TChart& chart, const TChartDataOptions& options, const QString& xlsxDatei) {
    const TChartDataTable t = ChartDataTable(chart, options);
    QStringList kopf = t.header;
    // A table without header row keeps its first row in the sheet's first row.
    QList<QStringList> zeilen = t.rows;
    if (kopf.isEmpty() && !zeilen.isEmpty())
        kopf = zeilen.takeFirst();
    return TabelleToExcel(kopf, zeilen, xlsxDatei);
}
