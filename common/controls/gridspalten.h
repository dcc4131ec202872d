// Column widths of grids shown in table views, measured on their cell texts.
#pragma once
#include "common/base/gridprocs.h"

class QTableView;

// Column widths of the main program: the widest cell text among the last 31 rows (from row 1 when
// the grid has fewer than 32 rows), at most the view width - 100, plus 6, at least minWidth.
void FitGridColumns(QTableView* view, int minWidth);
// Column widths of the other programs: the widest text of rows 1 to 30, at most the view width -
// 100, at least minWidth - 6, plus 10. The heading row is never measured.
void FitGridColWidths(QTableView* view, int minWidth);
// The width the heading of column `col` needs in the view's header: its text with the header's
// margin on either side.
int KopfBreite(const QTableView* view, int col);
