// The house rules of the source tree, read as text: SQLite is called only by the SQL layer, a
// source file that shows windows holds no SQL statement, and every library takes its kind from the
// build.
#pragma once
#include <QString>
#include <QStringList>

// Places ("path:line") below `wurzel` where the SQLite C API is called outside platform/sql and the
// benchmarks.
QStringList SqliteAusserhalbDerSqlSchicht(const QString& wurzel);

// Places ("path:line: statement") below `wurzel`, tests and benchmarks left out, where a source file
// that includes a widget header, itself or through the project's own headers, holds an SQL
// statement. `widgetKoepfe`: the header names of Qt's widget module.
QStringList SqlInFensterDateien(const QString& wurzel, const QStringList& widgetKoepfe);

// The header names of Qt's widget module installed with Qt.
QStringList QtWidgetKoepfe();

// Places ("path:line: name KIND") below `wurzel`, build folders and hidden folders left out, where a
// CMake file gives a library a fixed kind (STATIC, SHARED or MODULE) instead of ${ORV_LIBRARY_KIND}.
QStringList BibliothekenMitFesterArt(const QString& wurzel);
