// The chart's result grid.
#include "main/eval/charts/resultgrid.h"

// Stores the chart's table row by row in one flat array, where a cell holds either a number's bits
// or an index into the list of texts. FromRows sizes the grid by the longest row and fills it
// through SetCell, so short rows end in empty cells. Reading turns numbers into text only on
// demand.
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
        cells_.resize(qsizetype(cols) * rows, kEmpty);
    } else {
        // A new column count shifts the flat index: going from 3 to 4 columns moves cell (1,1)
        // from 4 to 5.
        QVector<TCell> neu(qsizetype(cols) * rows, kEmpty);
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
    if (!IsNoNumber(*cell))
        return QString::number(std::bit_cast<double>(*cell), 'g', 15);
    return IsText(*cell) ? texts_.at(qsizetype(*cell & 0xffffffffULL)) : QString();
}

void TResultGrid::SetCell(int c, int r, const QString& text) {
    if (TCell* cell = Edit(c, r)) {
        if (text.isEmpty()) {
            *cell = kEmpty;
        } else if (IsText(*cell)) {
            texts_[qsizetype(*cell & 0xffffffffULL)] = text;
        } else {
            *cell = kEmpty | kText | TCell(texts_.size());
            texts_.append(text);
        }
    }
}

TResultGrid TResultGrid::Transposed() const {
    TResultGrid t(rows_, cols_);
    // Text cells carry indices, so the list must come along unchanged.
    t.texts_ = texts_;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            t.cells_[qsizetype(c) * rows_ + r] = cells_[qsizetype(r) * cols_ + c];
    return t;
}
