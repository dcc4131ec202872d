// Cleaning of survey file names: a survey whose base name holds characters other than A-Z, a-z,
// 0-9, "-" and "_" is renamed with all its files (blanks to "_", German letters transliterated,
// cut to 32 characters, other characters to "_"); its .edq learns the new name and the scanner
// position lists of its folder follow.
#pragma once
#include <QString>

// True when the base name of `path` needs no cleaning.
bool DateinameGueltig(const QString& path);
// The cleaned base name for `baseName`.
QString BereinigterName(const QString& baseName);

// Renames the survey's files and returns the path of its questions database under the new name;
// a valid name returns `path` unchanged. `umbenannt` tells whether a file got a cleaned name (the
// caller then tells the user); a path to no existing file changes nothing and is returned as is. When the
// questions database itself cannot be renamed (for example because a file of the new name exists) the old
// path is returned; other files that cannot be renamed keep their old names.
QString DateinamenBereinigenDateien(const QString& path, bool* umbenannt = nullptr);
