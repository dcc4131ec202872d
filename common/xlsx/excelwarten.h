// The wait window of a spreadsheet export ("Please Wait...", "Export to Excel", "Abort") and what
// follows it: the workbook opens in the desktop's spreadsheet program when there is one; when it
// cannot be opened, the message dialog says where it was written and why it did not open.
#pragma once
#include "common/xlsx/excelexport.h"

#include <functional>

class QWidget;

// Runs `arbeit`, which writes `xlsxDatei` (GridToExcel, FileToExcel, ...), with the wait window in
// place of the program's progress window and the hourglass; then opens the workbook or reports.
TExcelErgebnis ExcelExportZeigen(const std::function<TExcelErgebnis()>& arbeit, const QString& xlsxDatei,
                                 QWidget* parent = nullptr);
