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
    cols = qMax(0, cols);
    rows = qMax(0, rows);
    if (cols == cols_) {
        cells_.resize(qsizetype(cols) * rows);
    } else {
        QVector<TCell> neu(qsizetype(cols) * rows);
        for (int r = 0; r < qMin(rows, rows_); ++r)
            for (int c = 0; c < qMin(cols, cols_); ++c)
                neu[qsizetype(r) * cols + c] = cells_[qsizetype(r) * cols_ + c];
        cells_ = std::move(neu);
    }
    cols_ = cols;
    rows_ = rows;
}

QString TResultGrid::Cell(int c, int r) const {
    const TCell* cell = At(c, r);
    if (!cell)
        return QString();
    if (!std::isnan(cell->number))
        return QString::number(cell->number, 'g', 15);
    return cell->text < 0 ? QString() : texts_.at(cell->text);
}

void TResultGrid::SetCell(int c, int r, const QString& text) {
    if (TCell* cell = Edit(c, r)) {
        cell->number = NAN;
        if (text.isEmpty()) {
            cell->text = -1;
        } else if (cell->text >= 0) {
            texts_[cell->text] = text;
        } else {
            cell->text = qint32(texts_.size());
            texts_.append(text);
        }
    }
}

TResultGrid TResultGrid::Transposed() const {
    TResultGrid t(rows_, cols_);
    t.texts_ = texts_;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            t.cells_[qsizetype(c) * rows_ + r] = cells_[qsizetype(r) * cols_ + c];
    return t;
}
