// The names the suite's shared libraries export as their own. Where two libraries define one name,
// a program that loads both gets the first one found for both: each routine needs a name of its own.
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// The names that more than one library defines as its own ("name: libA.so, libB.so", sorted), read
// from each library's list as `nm -D --defined-only -C` prints it (by the library's file name). Only
// strong definitions count (code T, data D, B and read-only data R); weak ones (W, V, u: inline
// functions, template instantiations, vtables) are shared by design. The names in `erlaubt` are left
// out.
QStringList DoppelteExportnamen(const QMap<QString, QByteArray>& listen, const QStringList& erlaubt);

// The names every library defines without a line of code of ours: the linker's marks of the ends of
// its data.
QStringList LinkerNamen();

// The lists of every shared library (*.so*, links left out) in `ordner`, read with the tool `nm`; an
// empty map with `fehler` set when the folder holds none or nm fails.
QMap<QString, QByteArray> ExportListen(const QString& nm, const QString& ordner, QString* fehler);
