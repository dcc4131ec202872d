// A small reader of rich-text files (RTF) into a QTextDocument, enough for the texts delivered
// beside the program: paragraphs and line breaks, bold, italic and underline, font sizes, special
// characters in Windows-1252 and Unicode escapes. Tables, pictures and fields are skipped.
#pragma once
#include <QByteArray>

class QTextDocument;

// Fills `doc` from the RTF bytes; false (document empty) when the bytes are not RTF.
bool RtfLesen(const QByteArray& rtf, QTextDocument* doc);
