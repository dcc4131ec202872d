// The wait window of a spreadsheet export ("Please Wait...", "Export to Excel", "Abort") and what
// follows it: the workbook opens in the desktop's spreadsheet program when there is one, a failure
// is told in the suite's message dialog.
#pragma once
#include "common/xlsx/excelexport.h"

#include <functional>

class QWidget;

// Runs `arbeit`, which writes `xlsxDatei` (GridToExcel, FileToExcel, ...), with the wait window in
// place of the program's progress window and the hourglass; then opens the workbook or reports.
TExcelErgebnis ExcelExportZeigen(const std::function<TExcelErgebnis()>& arbeit, const QString& xlsxDatei,
                                 QWidget* parent = nullptr);
