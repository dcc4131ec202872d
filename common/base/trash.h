// Moving files to the user's desktop trash (the freedesktop trash), so that a survey that was
// replaced or removed by mistake can be restored from the file manager. A survey is moved whole or
// not at all.
#pragma once
#include <QString>
#include <QStringList>

// Moves one file to the trash. On success *trashedPath (when given) holds its place in the trash.
// A database's journal, log and index (begleitdateien.h) go with it, under its name there with their
// endings, each with its own record. A file on another drive goes to that drive's trash only where
// that is the user's alone (its files/ and info/ too), else to the home trash where a rename can
// bring it there. False with *error set (German, with the reason) when there is no trash for the
// file's place or the move failed; then every file is where it was.
bool MoveFileToTrash(const QString& file, QString* trashedPath = nullptr, QString* error = nullptr);

// Puts a file moved with MoveFileToTrash back to `original`, its journal, log and index with it, and
// removes their trash records.
bool RestoreFileFromTrash(const QString& trashedPath, const QString& original);

// The files of the survey `baseName` in `folder`: every file whose name without its extension
// equals baseName (databases, side files), in name order. With `extensions` (without dot, compared
// exactly) only the files that have one of them, and the journal, log and index of such a file
// ("<baseName>.qda-journal" with "qda").
QStringList SurveyFiles(const QString& folder, const QString& baseName, const QStringList& extensions = {});

// Moves every file of the survey `baseName` in `folder` to the trash (with `extensions` only those,
// as SurveyFiles takes them; each database with its journal, log and index). Refused, with nothing moved, when a program holds the survey open
// (its lock is taken) or when one of its files cannot be trashed (files already moved are put
// back). *error holds a German text for the user.
bool MoveSurveyToTrash(const QString& folder, const QString& baseName, QString* error = nullptr,
                       const QStringList& extensions = {});
