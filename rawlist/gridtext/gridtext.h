// Text markup conversion and the string-grid routines of the raw-data list. Stored question texts
// carry HTML-like marks, the paper layout's text frames caret codes ("^f" bold, "^u" underline,
// "^k" italic, "^m" line break). A grid is an item model in a table view (row 0 its header); its
// rows move to and from separator-joined lines with a substitute standing for the separator inside
// cells. Where the suite's common units already do a routine, the name here leads there.
#pragma once
#include "common/base/htmlurl.h"
#include "common/base/gridprocs.h"
#include "common/surveydb/texttags.h"

#include <QChar>
#include <QString>

class QAbstractItemModel;

// Marks to caret codes: "<b>"/"</b>" "^f", "<u>"/"</u>" "^u", "<i>"/"</i>" "^k", "<br>" "^m"; every
// other mark removed line by line.
inline QString HtmlToMarkup(const QString& text) {
    return HtmlToFolieText(text);
}
// Tags removed piece by piece between tabs and line breaks ("<cr><lf>" read as a line break).
inline QString StripTagsPerLine(const QString& text) {
    return HtmlToPlainText(text);
}
// The text without its last character (an empty text stays empty).
inline QString RemoveLastChar(const QString& text) {
    return DropLastChar(text);
}

// Every cell of the row with the separator written as `substitute`, joined by the separator.
QString GridRowToLine(const QAbstractItemModel* grid, int row, QChar substitute);
// The first row from 0 (the header) whose cell in `col` equals `text`; -1 when none does.
int FindGridRow(const QAbstractItemModel* grid, const QString& text, int col);
// GridToText with the tab as separator.
QString GridToTabText(const QAbstractItemModel* grid, QChar substitute);
// The grid's lines as a UTF-8 file with byte order mark. False with `error` when it cannot be
// written (an old file then stays whole).
bool SaveGridToBomFile(const QAbstractItemModel* grid, const QString& file, QChar substitute,
                       QString* error = nullptr);
// The grid's rows with `separator` between the cells and "|" for a separator inside a cell, each
// line followed by CR LF, reported to the progress as "Kopieren"; a cancelled copy gives an empty
// text and `abgebrochen` true.
QString GridToClipboardText(const QAbstractItemModel* grid, QChar separator, bool* abgebrochen = nullptr);
