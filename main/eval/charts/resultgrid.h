// The result grid that the chart is built from: a plain table of texts (no widget). Row 0 holds
// the headers, column 0 the category labels, the other cells numbers as text; the last row and
// column hold totals.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

class TResultGrid {
public:
    TResultGrid() = default;
    TResultGrid(int cols, int rows) { SetSize(cols, rows); }
    // Builds a grid from rows of cells (the longest row sets the column count).
    static TResultGrid FromRows(const QVector<QStringList>& rows);

    int ColCount() const { return cols_; }
    int RowCount() const { return int(rows_.size()); }
    // Keeps the cells that still fit; new cells are empty.
    void SetSize(int cols, int rows);
    void SetColCount(int cols) { SetSize(cols, RowCount()); }
    void SetRowCount(int rows) { SetSize(cols_, rows); }
    // The cell in column c, row r; empty outside the grid.
    QString Cell(int c, int r) const;
    // Sets a cell inside the grid (ignored outside).
    void SetCell(int c, int r, const QString& text);
    // The grid with rows and columns swapped.
    TResultGrid Transposed() const;

private:
    int cols_ = 0;
    QVector<QStringList> rows_;
};
