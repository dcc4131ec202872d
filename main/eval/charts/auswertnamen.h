// Names of saved evaluations: the proposal for a new one (shortened, cleaned, made unique) and
// adding or replacing an entry of the list by its whole name. The name is the first ";"-separated
// field of a saved-evaluation line and is stored unescaped, so it never holds ";" or line breaks.
#pragma once
#include <QString>
#include <QStringList>

// A name that can stand as the first field of a line: line breaks and tabs become blanks, ";"
// becomes ",", runs of blanks one blank, trimmed.
QString CleanEvaluationName(const QString& text);
// A name of more than 50 characters cut after the last whole word that keeps it shorter than 50
// characters (the first 50 characters when not even the first word fits), trimmed.
QString ShortenEvaluationName(const QString& text);
// The cleaned, shortened text followed by the first two-digit number from 01 that gives a name
// that no entry of `names` holds (case-insensitive); past 98 it counts on with 99, 100, ...
QString ProposeEvaluationName(const QString& text, const QStringList& names);
// The index of the entry whose whole name equals `name` (case-insensitive), or -1.
int FindEvaluationName(const QStringList& names, const QString& name);
// The line with its first field replaced by the name.
QString LineWithName(const QString& line, const QString& name);
// Puts the line under the name into the list: it replaces the entry of the same whole name
// (case-insensitive) or is appended. Returns the entry's index.
int AddOrReplaceEvaluation(QStringList& names, QStringList& lines, const QString& name, const QString& line);
