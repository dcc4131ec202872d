// The data of a chart in a workbook: the table the chart's data export gives (ChartDataTable: header,
// one row per point) written by the suite's one spreadsheet writer.
#pragma once
#include "common/xlsx/excelexport.h"
#include "platform/chart/chartdata.h"

TExcelErgebnis ChartDataToExcel(const TChart& chart, const TChartDataOptions& options, const QString& xlsxDatei);
