// The result grid that the chart is built from: a plain table of cells (no widget). Row 0 holds
// the headers, column 0 the category labels, the other cells numbers; the last row and column hold
// totals. A cell holds a text, or a number that is written as text only when it is read as one, so
// that grids of a million value pairs stay cheap.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <bit>
#include <cmath>

class TResultGrid {
public:
    TResultGrid() = default;
    TResultGrid(int cols, int rows) { SetSize(cols, rows); }
    // Builds a grid from rows of cells (the longest row sets the column count).
    static TResultGrid FromRows(const QVector<QStringList>& rows);

    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    // Keeps the cells that still fit; new cells are empty.
    void SetSize(int cols, int rows);
    void SetColCount(int cols) { SetSize(cols, RowCount()); }
    void SetRowCount(int rows) { SetSize(cols_, rows); }
    // The cell in column c, row r as text (a number in the general format with a decimal point);
    // empty outside the grid.
    QString Cell(int c, int r) const;
    // Sets a cell inside the grid (ignored outside).
    void SetCell(int c, int r, const QString& text);
    // Inline: a grid of a million value pairs is filled and read through these. A number that is
    // no number (NaN) leaves the cell empty.
    void SetNumber(int c, int r, double value) {
        if (TCell* cell = Edit(c, r))
            *cell = std::isnan(value) ? kEmpty : std::bit_cast<TCell>(value);
    }
    // True with the value when the cell was set as a number.
    bool Number(int c, int r, double* value) const {
        const TCell* cell = At(c, r);
        if (!cell || IsNoNumber(*cell))
            return false;
        *value = std::bit_cast<double>(*cell);
        return true;
    }
    // The grid with rows and columns swapped.
    TResultGrid Transposed() const;

private:
    // A cell is the bits of its number, or of a NaN that stands for an empty cell or, with kText
    // set, for the text of that index in texts_: eight bytes a cell.
    using TCell = quint64;
    static constexpr TCell kEmpty = 0x7ff8000000000000ULL; // the quiet NaN
    static constexpr TCell kText = 0x0004000000000000ULL;
    static bool IsNoNumber(TCell cell) { return (cell & kEmpty) == kEmpty; }
    static bool IsText(TCell cell) { return (cell & (kEmpty | kText)) == (kEmpty | kText); }
    const TCell* At(int c, int r) const {
        if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
            return nullptr;
        return &cells_[qsizetype(r) * cols_ + c];
    }
    // The cell to change, taken out of a copy of the grid that still shares it.
    TCell* Edit(int c, int r) {
        if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
            return nullptr;
        return &cells_[qsizetype(r) * cols_ + c];
    }
    int cols_ = 0;
    int rows_ = 0;
    QVector<TCell> cells_; // row by row
    QStringList texts_;
};
