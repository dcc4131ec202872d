// String-grid routines of the raw-data list.
#include "rawlist/gridtext/gridtext.h"

#include "common/base/listutils.h"
#include "common/base/progress.h"
#include "common/base/textfile.h"

#include <QAbstractItemModel>

// Turns grids into separator-joined text for lines, files and the clipboard, and finds rows by
// cell text. The separator is shared state read through ItemSeparator(), so routines that need a
// particular one set it with a guard before calling the common grid functions. A separator inside
// a cell is replaced so that it cannot split the cell.
QString GridRowToLine(const QAbstractItemModel* grid, int row, QChar substitute) {
    const QChar s = ItemSeparator();
    QString line;
    for (int col = 0; col < GridColCount(grid); ++col) {
        QString cell = GridCell(grid, col, row);
        if (substitute != s)
            cell.replace(s, substitute);
        line += cell + s;
    }
    // Each cell adds a separator, so one is left over: with ";" and substitute ",", the cells
    // "a;b" and "c" give "a,b;c;" and then "a,b;c".
    return RemoveLastChar(line);
}

int FindGridRow(const QAbstractItemModel* grid, const QString& text, int col) {
    for (int row = 0; row < GridRowCount(grid); ++row)
        if (GridCell(grid, col, row) == text)
            return row;
    return -1;
}

QString GridToTabText(const QAbstractItemModel* grid, QChar substitute) {
    const ItemSeparatorGuard tab(QLatin1Char('\t'));
    return GridToText(grid, substitute);
}

bool SaveGridToBomFile(const QAbstractItemModel* grid, const QString& file, QChar substitute,
                       QString* error) {
    QStringList lines;
    GridToStringList(grid, lines, substitute);
    TextFileOptions options;
    options.bom = true;
    return WriteTextLines(file, lines, options, error);
}

QString GridToClipboardText(const QAbstractItemModel* grid, QChar separator, bool* abgebrochen) {
    if (abgebrochen)
        *abgebrochen = false;
    // GridRowText takes no separator argument, so the guard has to stand before the loop.
    const ItemSeparatorGuard guard(separator);
    const int rows = GridRowCount(grid);
    TProgressScope progress(QStringLiteral("Kopieren"), rows);
    QString text;
    for (int row = 0; row < rows; ++row) {
        text += GridRowText(grid, row, QLatin1Char('|'));
        text += QLatin1String("\r\n");
        if (!progress.step(row + 1)) {
            if (abgebrochen)
                *abgebrochen = true;
            return {};
        }
    }
    return text;
}
