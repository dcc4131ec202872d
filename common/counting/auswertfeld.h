// Writing and reading the fields of a saved-evaluation line: one line of ';'-separated fields,
// texts escaped so that ';', '#' and line breaks survive inside one field, numbers, question
// references, booleans and colours in their written forms, and the locator of the variable-length
// sections of a line.
#pragma once
#include <QLocale>
#include <QString>

#include <cstdint>

// The text escaped ('#' -> "#035", LF -> "#010", CR -> "#013", ';' -> "#059"), followed by ';'.
QString AuswertFeldKodieren(const QString& text);
// Field n (from 1) of the line, unescaped; an empty, blank or missing field gives the empty text.
// `ok` turns false when a '#' is not followed by a three-digit code (that '#' is kept as it is).
QString AuswertFeldLesen(const QString& line, int n, bool* ok = nullptr, QChar separator = QLatin1Char(';'));
QString AuswertFeldZahl(std::int64_t value);
QString AuswertFeldRef(std::int64_t refNrQ);
// General format, up to 15 significant digits, the locale's decimal separator.
QString AuswertFeldReal(double value, const QLocale& locale = QLocale());
QString AuswertFeldBool(bool value);
// Reads a boolean field: false only for exactly "f".
bool AuswertFeldIstWahr(const QString& field);
// Upper-case hex, at least six digits; eight when the value needs more (negative values included).
QString AuswertFarbeHex(std::int32_t colour);
QString AuswertFeldFarbe(std::int32_t colour);

// The number of ';'-separated items of a line; a trailing separator counts one more, empty item.
int AuswertFeldAnzahl(const QString& line, QChar separator = QLatin1Char(';'));

// The field number at which section `code` of the line begins, 0 when the line has no such section.
// `questionCount` is the number of entries of the question list, `refLayout` true for lines that name
// questions by reference (head of 56 fields). `ok` turns false when a count field is not a number.
int AuswertAbschnittStart(const QString& line, int code, int questionCount, bool refLayout, bool* ok = nullptr);
