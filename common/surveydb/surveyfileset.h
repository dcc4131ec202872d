// The one list of the files that belong to a survey: every file the suite keeps in a survey's
// folder under the survey's name, <folder>/<name>.<extension>, its two databases and the side files
// the programs write (or take up as the survey's own) beside them. Whatever replaces, removes or
// lists a survey's files as a whole takes them from here. A file of that name with another
// extension (a PDF of the questionnaire, an exported data file, a picture) is no part of the survey.
#pragma once
#include <QString>
#include <QStringList>

// The extensions of a survey's files, without the dot, compared exactly.
const QStringList& SurveyFileSet();

// The files of the survey `name` in `folder` that are there, in name order, each database's journal,
// write-ahead log and shared-memory file among them (`name`.qda-journal, -wal, -shm; begleitdateien.h):
// they belong to the database and go, are replaced and are trashed with it. Empty when none is.
QStringList SurveyOwnFiles(const QString& folder, const QString& name);
