// The chart's result grid.
#include "main/eval/charts/resultgrid.h"

TResultGrid TResultGrid::FromRows(const QVector<QStringList>& rows) {
    int cols = 0;
    for (const auto& r : rows)
        cols = qMax(cols, int(r.size()));
    TResultGrid g(cols, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g.SetCell(c, r, rows[r][c]);
    return g;
}

void TResultGrid::SetSize(int cols, int rows) {
    cols_ = qMax(0, cols);
    rows_.resize(qMax(0, rows));
    for (auto& row : rows_) {
        while (row.size() < cols_)
            row.append(QString());
        while (row.size() > cols_)
            row.removeLast();
    }
}

QString TResultGrid::Cell(int c, int r) const {
    if (r < 0 || r >= rows_.size() || c < 0 || c >= cols_)
        return QString();
    return rows_[r][c];
}

void TResultGrid::SetCell(int c, int r, const QString& text) {
    if (r < 0 || r >= rows_.size() || c < 0 || c >= cols_)
        return;
    rows_[r][c] = text;
}

TResultGrid TResultGrid::Transposed() const {
    TResultGrid t(RowCount(), cols_);
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < cols_; ++c)
            t.SetCell(r, c, Cell(c, r));
    return t;
}
