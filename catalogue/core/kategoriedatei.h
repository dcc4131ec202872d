// Category files (.qfk) and questionnaire text files (.qft): the line form of a question grid, one
// line per row, header line first. Written as UTF-8 with a byte-order mark and CR LF through the
// atomic writer; read as UTF-8 (with or without mark), UTF-16 with its mark, or Windows-1252.
#pragma once
#include <QString>
#include <QStringList>

bool KategorieLesen(const QString& datei, QStringList& zeilen, QString* fehler = nullptr);
bool KategorieSchreiben(const QString& datei, const QStringList& zeilen, QString* fehler = nullptr);
// The category name of a file: the file name without folder, cut before its first ".".
QString KategorieNameAusDatei(const QString& datei);
// A name a category file can carry: not empty, no "/", "\", "|", no "." at its start, no "..".
bool KategorieNameGueltig(const QString& name);
