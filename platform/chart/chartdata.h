// The data of a chart's series as a table, and that table as text with a separator, CSV, XML and
// an HTML table. The spreadsheet export takes the same table (ChartDataTable) and hands it to the
// suite's one workbook writer.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class TChart;

struct TChartDataOptions {
    int series = -1;            // the series' index, or -1 for all series
    bool labels = true;         // a column with the point labels
    bool index = false;         // a column with the point numbers (from 0)
    bool header = true;         // a header row
    QChar separator = QLatin1Char('\t'); // text export only
};

struct TChartDataTable {
    QStringList header;
    QList<QStringList> rows;
};

// One row per point of the first exported series; columns: index, label, then per series its x
// (only for series whose points have own x values) and its value. Values in the chart's number
// format; points without value give an empty cell.
TChartDataTable ChartDataTable(const TChart& chart, const TChartDataOptions& options);

enum class TChartDataFormat { Text, Csv, Xml, Html };

// Text: cells joined by the separator, one line per row (CR LF).
QString ChartDataText(const TChart& chart, const TChartDataOptions& options);
// CSV: comma-separated, cells quoted when they hold a comma, a quote or a line break (quotes doubled).
QString ChartDataCsv(const TChart& chart, const TChartDataOptions& options);
// XML: a <chart> with one <series> per exported series and one <point> per point, texts escaped.
QString ChartDataXml(const TChart& chart, const TChartDataOptions& options);
// A UTF-8 HTML document holding the table, texts escaped.
QString ChartDataHtml(const TChart& chart, const TChartDataOptions& options);
QString ChartData(const TChart& chart, TChartDataFormat format, const TChartDataOptions& options);
// Writes the data in that format in UTF-8 (with a byte-order mark for text and CSV, which
// spreadsheet programs read as UTF-8 then) in place of the file.
bool SaveChartData(const TChart& chart, const QString& path, TChartDataFormat format,
                   const TChartDataOptions& options, QString* error = nullptr);
