// Grid routines over item models.
#include "common/base/gridprocs.h"

#include "common/base/listutils.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace {

const QChar kInsertSubstitute(0x00B4);

QString cellToRowText(QString cell, QChar separator, QChar substitute) {
    cell.replace(QLatin1String("\r\n"), QLatin1String("[CR][LF]"));
    cell.replace(QLatin1Char('\n'), QLatin1String("[CR][LF]"));
    cell.replace(QLatin1Char('\r'), QLatin1String("[CR][LF]"));
    if (substitute != separator)
        cell.replace(separator, substitute);
    return cell;
}

} // namespace

int GridRowCount(const QAbstractItemModel* grid) {
    return grid ? grid->rowCount() + 1 : 0;
}

void SetGridRowCount(QAbstractItemModel* grid, int rows) {
    if (!grid)
        return;
    const int target = std::max(rows - 1, 0);
    const int now = grid->rowCount();
    if (target > now)
        grid->insertRows(now, target - now);
    else if (target < now)
        grid->removeRows(target, now - target);
}

int GridColCount(const QAbstractItemModel* grid) {
    return grid ? grid->columnCount() : 0;
}

void SetGridColCount(QAbstractItemModel* grid, int cols) {
    if (!grid)
        return;
    cols = std::max(cols, 0);
    const int now = grid->columnCount();
    if (cols > now)
        grid->insertColumns(now, cols - now);
    else if (cols < now)
        grid->removeColumns(cols, now - cols);
}

QString GridCell(const QAbstractItemModel* grid, int col, int row) {
    if (!grid || col < 0 || col >= grid->columnCount() || row < 0 || row > grid->rowCount())
        return {};
    if (row == 0)
        return grid->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    return grid->data(grid->index(row - 1, col), Qt::DisplayRole).toString();
}

void SetGridCell(QAbstractItemModel* grid, int col, int row, const QString& text) {
    if (!grid || col < 0 || col >= grid->columnCount() || row < 0 || row > grid->rowCount())
        return;
    if (row == 0)
        grid->setHeaderData(col, Qt::Horizontal, text, Qt::EditRole);
    else
        grid->setData(grid->index(row - 1, col), text, Qt::EditRole);
}

void ClearGrid(QAbstractItemModel* grid, int n) {
    SetGridRowCount(grid, n);
    for (int row = 1; row < GridRowCount(grid); ++row)
        ClearGridRow(grid, row);
}

void ClearGridRow(QAbstractItemModel* grid, int row) {
    if (row < 0 || row >= GridRowCount(grid))
        return;
    for (int col = 0; col < GridColCount(grid); ++col)
        SetGridCell(grid, col, row, QString());
}

void SetGridRow(QAbstractItemModel* grid, int row, const QString& text) {
    if (!grid)
        return;
    if (row == GridRowCount(grid))
        SetGridRowCount(grid, row + 1);
    if (row < 0 || row >= GridRowCount(grid))
        return;
    QString rest = text;
    for (int col = 0; col < GridColCount(grid); ++col)
        SetGridCell(grid, col, row, CutFirstItem(rest));
}

void InsertGridRow(QAbstractItemModel* grid, int index, const QString& text) {
    InsertEmptyGridRow(grid, index);
    SetGridRow(grid, index, text);
}

void AppendGridRow(QAbstractItemModel* grid, const QString& text) {
    AppendEmptyGridRow(grid);
    SetGridRow(grid, GridRowCount(grid) - 1, text);
}

void DeleteGridRow(QAbstractItemModel* grid, int row) {
    const int rows = GridRowCount(grid);
    if (row < 0 || row >= rows)
        return;
    if (row == 0) {
        // The heading row takes the texts of row 1.
        for (int col = 0; col < GridColCount(grid); ++col)
            SetGridCell(grid, col, 0, GridCell(grid, col, 1));
        if (rows > 1)
            grid->removeRows(0, 1);
        return;
    }
    grid->removeRows(row - 1, 1);
}

void InsertEmptyGridRow(QAbstractItemModel* grid, int index) {
    if (!grid || index < 0 || index > GridRowCount(grid))
        return;
    const ItemSeparatorGuard separator(QLatin1Char(';'));
    QStringList lines;
    GridToStringList(grid, lines, kInsertSubstitute);
    lines.insert(index, QString(std::max(GridColCount(grid) - 1, 0), QLatin1Char(';')));
    ListToGrid(lines, grid, kInsertSubstitute);
}

void AppendEmptyGridRow(QAbstractItemModel* grid) {
    InsertEmptyGridRow(grid, GridRowCount(grid));
}

QString GridRowText(const QAbstractItemModel* grid, int row, QChar substitute) {
    const QChar s = ItemSeparator();
    QString line;
    for (int col = 0; col < GridColCount(grid); ++col) {
        line += cellToRowText(GridCell(grid, col, row), s, substitute);
        line += s;
    }
    line.chop(1);
    ReplaceAll(line, QString(s) + QLatin1Char(' ') + s, QString(s) + s);
    return line;
}

void GridToStringList(const QAbstractItemModel* grid, QStringList& list, QChar substitute) {
    list.clear();
    for (int row = 0; row < GridRowCount(grid); ++row)
        list.append(GridRowText(grid, row, substitute));
}

QString GridToText(const QAbstractItemModel* grid, QChar substitute) {
    QStringList lines;
    GridToStringList(grid, lines, substitute);
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

bool SaveGridToFile(const QAbstractItemModel* grid, const QString& file, QChar substitute, QString* error) {
    QStringList lines;
    GridToStringList(grid, lines, substitute);
    return WriteTextLines(file, lines, {}, error);
}

void ListToGrid(const QStringList& list, QAbstractItemModel* grid, QChar substitute) {
    if (!grid)
        return;
    if (list.isEmpty()) {
        SetGridRowCount(grid, 1);
        for (int col = 1; col < GridColCount(grid); ++col)
            SetGridCell(grid, col, 0, QString());
        return;
    }
    const QChar s = ItemSeparator();
    SetGridRowCount(grid, static_cast<int>(list.size()));
    SetGridColCount(grid, ItemCount(list.first()));
    const int cols = GridColCount(grid);
    for (int row = 0; row < list.size(); ++row) {
        QString rest = list.at(row);
        for (int col = 0; col < cols; ++col) {
            QString item = CutFirstItem(rest);
            if (substitute != s)
                item.replace(substitute, s);
            SetGridCell(grid, col, row, StripQuotes(item));
        }
    }
}

void TextToGrid(const QString& text, QAbstractItemModel* grid, QChar substitute) {
    ListToGrid(SplitLines(text), grid, substitute);
}

bool LoadGridFromFile(const QString& file, QAbstractItemModel* grid, QChar substitute, QString* error) {
    QStringList lines;
    if (!ReadTextLines(file, lines, error))
        return false;
    ListToGrid(lines, grid, substitute);
    return true;
}
