// Column widths of grids shown in table views.
#include "common/controls/gridspalten.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

// Sets a column width, narrower than the header's usual minimum when asked for.
void setColumnWidth(QTableView* view, int col, int width) {
    QHeaderView* header = view->horizontalHeader();
    // The header's minimum applies to all its columns and is not raised again here. Zero is the
    // floor because Qt reads -1 as a return to the default minimum.
    if (width < header->minimumSectionSize())
        header->setMinimumSectionSize(std::max(width, 0));
    view->setColumnWidth(col, width);
}

int widestText(const QTableView* view, int col, int fromRow, int toRow) {
    const QFontMetrics fm(view->font());
    // Stays 0 when the row range is empty.
    int w = 0;
    for (int row = fromRow; row <= toRow; ++row)
        w = std::max(w, fm.horizontalAdvance(GridCell(view->model(), col, row)));
    return w;
}

} // namespace

void FitGridColumns(QTableView* view, int minWidth) {
    if (!view || !view->model())
        return;
    const int rows = GridRowCount(view->model());
    // Row 0 is the heading. With 100 rows this measures rows 69 to 99; with 20 rows, 1 to 19.
    const int from = rows < 32 ? 1 : rows - 31;
    for (int col = 0; col < GridColCount(view->model()); ++col) {
        const int w = std::min(widestText(view, col, from, rows - 1), view->width() - 100);
        // minWidth is applied last, so it wins even when a narrow view makes the limit above
        // negative.
        setColumnWidth(view, col, std::max(w + 6, minWidth));
    }
}

void FitGridColWidths(QTableView* view, int minWidth) {
    if (!view || !view->model())
        return;
    const int last = std::min(GridRowCount(view->model()) - 1, 30);
    for (int col = 0; col < GridColCount(view->model()); ++col) {
        int w = last >= 1 ? widestText(view, col, 1, last) : 0;
        w = std::min(w, view->width() - 100);
        // With minWidth 60, a text of 20 gives 54 + 10 = 64, while a text of 80 gives 90.
        w = std::max(w, minWidth - 6);
        setColumnWidth(view, col, w + 10);
    }
}

int KopfBreite(const QTableView* view, int col) {
    const QHeaderView* kopf = view->horizontalHeader();
    // The view must have a model here; it is used without a test.
    const QString text = view->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    const int rand = kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
    return kopf->fontMetrics().horizontalAdvance(text) + 2 * rand + 4;
}
