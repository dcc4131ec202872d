// Moving the contents of grids to and from separator lists, text and files. A grid is a
// QAbstractItemModel shown in a table view: grid row 0 is the model's horizontal header (the heading
// row), grid row r >= 1 is model row r - 1. One row is one item string joined by ItemSeparator()
// (without a trailing separator); a separator inside a cell is written as a substitute character
// that the caller names and turned back when read; a line break inside a cell is written "[CR][LF]".
#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

// Grid size and cells in grid coordinates (column, row; row 0 the heading).
int GridRowCount(const QAbstractItemModel* grid);
void SetGridRowCount(QAbstractItemModel* grid, int rows);
int GridColCount(const QAbstractItemModel* grid);
void SetGridColCount(QAbstractItemModel* grid, int cols);
QString GridCell(const QAbstractItemModel* grid, int col, int row);
void SetGridCell(QAbstractItemModel* grid, int col, int row, const QString& text);

// Sets the row count to n and empties every cell below the heading row.
void ClearGrid(QAbstractItemModel* grid, int n);
// Empties every cell of the row; a row outside the grid changes nothing.
void ClearGridRow(QAbstractItemModel* grid, int row);
// Fills the row from the items of text (missing items leave empty cells, surplus ones are
// dropped); a row equal to the row count is appended first; a row beyond changes nothing.
void SetGridRow(QAbstractItemModel* grid, int row, const QString& text);
void InsertGridRow(QAbstractItemModel* grid, int index, const QString& text);
void AppendGridRow(QAbstractItemModel* grid, const QString& text);
// Removes the row (the rows below move up); a row outside the grid changes nothing.
void DeleteGridRow(QAbstractItemModel* grid, int row);
inline void RemoveGridRow(QAbstractItemModel* grid, int row) {
    DeleteGridRow(grid, row);
}
// Inserts an empty row in front of row index (0 <= index <= row count; others change nothing).
// The whole grid passes through row texts with ";" and the substitute U+00B4, with what that does
// to cells (line breaks become "[CR][LF]", enclosing quotes go, lone blanks between cells empty).
void InsertEmptyGridRow(QAbstractItemModel* grid, int index);
void AppendEmptyGridRow(QAbstractItemModel* grid);

// The row text of one grid row (row 0 the heading).
QString GridRowText(const QAbstractItemModel* grid, int row, QChar substitute);
// One row text per grid row, the heading row included. A cell of one blank between two other
// cells is written empty.
void GridToStringList(const QAbstractItemModel* grid, QStringList& list, QChar substitute);
inline void GridToList(const QAbstractItemModel* grid, QStringList& list, QChar substitute) {
    GridToStringList(grid, list, substitute);
}
// The row texts, each followed by CR LF.
QString GridToText(const QAbstractItemModel* grid, QChar substitute);
// Writes the row texts as a text file (UTF-8, CR LF); the old file stays whole on failure.
bool SaveGridToFile(const QAbstractItemModel* grid, const QString& file, QChar substitute,
                    QString* error = nullptr);
// Fills the grid from row texts: as many rows as lines, as many columns as items in the first
// line; substitutes become separators again and enclosing double quotes are removed. An empty list
// leaves one row whose cells are emptied from the second column on.
void ListToGrid(const QStringList& list, QAbstractItemModel* grid, QChar substitute);
inline void StringListToGrid(const QStringList& list, QAbstractItemModel* grid, QChar substitute) {
    ListToGrid(list, grid, substitute);
}
void TextToGrid(const QString& text, QAbstractItemModel* grid, QChar substitute);
bool LoadGridFromFile(const QString& file, QAbstractItemModel* grid, QChar substitute,
                      QString* error = nullptr);
