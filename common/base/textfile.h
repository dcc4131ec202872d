// Reading and writing whole text files. Readers accept UTF-8 with or without byte-order mark and
// fall back to Windows-1252 when the bytes are not valid UTF-8; writers write UTF-8 (optionally
// with byte-order mark) through TAtomicFile, so a failed write leaves the old file whole and a
// link under the file's name is replaced, never written through.
#pragma once
#include "platform/file/atomicfile.h" // WriteFileAtomically

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class LineEnding { CrLf, Lf, Keep };

struct TextFileOptions {
    bool bom = false;                     // write the UTF-8 byte-order mark first
    LineEnding ending = LineEnding::CrLf; // line ends written (Keep: the text's own breaks)
};

// The text of the bytes: UTF-16 (either byte order) when they begin with its byte-order mark; else
// a UTF-8 byte-order mark is skipped, bytes that are valid UTF-8 are read as UTF-8, any other bytes
// as Windows-1252.
QString DecodeText(const QByteArray& bytes);
// Windows-1252 to text and back. ToCp1252 writes "?" for a character the code page lacks and then
// sets *lossless to false.
QString FromCp1252(const QByteArray& bytes);
QByteArray ToCp1252(const QString& text, bool* lossless = nullptr);
// The lines of a text split at CR LF, LF or CR; a line break at the very end adds no empty line.
QStringList SplitLines(const QString& text);

// Reads the whole file as text. False with an error text when the file cannot be read.
bool ReadTextFile(const QString& path, QString& text, QString* error = nullptr);
// Reads the whole file as lines (SplitLines).
bool ReadTextLines(const QString& path, QStringList& lines, QString* error = nullptr);

// Writes the text (its line breaks turned into the chosen ending) in place of the file; the old
// file stays whole when writing fails. False with an error text on failure.
bool WriteTextFile(const QString& path, const QString& text, const TextFileOptions& options = {},
                   QString* error = nullptr);
// Writes each line followed by the chosen line ending (CR LF for Keep).
bool WriteTextLines(const QString& path, const QStringList& lines, const TextFileOptions& options = {},
                    QString* error = nullptr);
// Writes the text's lines (split at CR, LF or CR LF), each ended by CR LF, replacing the file.
bool SaveTextToFile(const QString& text, const QString& path, QString* error = nullptr);
