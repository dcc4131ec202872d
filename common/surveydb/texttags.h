// How the texts of a survey keep line breaks and square brackets in its fields and side files, and
// how a memo text splits into lines.
#pragma once
#include <QString>
#include <QStringList>

// "[" becomes "{*", "]" becomes "*}".
QString EscapeBrackets(const QString& text);
// "{*" becomes "[", "*}" becomes "]".
QString UnescapeBrackets(const QString& text);
// Every line break CR LF becomes "<CRLF>".
QString CrLfToTag(const QString& text);
// Every line break CR LF becomes "<CR><LF>".
QString CrLfToCrLfTag(const QString& text);
// "<crlf>", "<CRLF>", "<CR><LF>" and "[CR][LF]" (in exactly these spellings) become CR LF.
QString TagToCrLf(const QString& text);
// Removes one line break at the very end of a text of two or more characters.
QString CrLfAmEndeEntfernen(const QString& text);
inline QString CutTrailingCrLf(const QString& text) { return CrLfAmEndeEntfernen(text); }
// The text without its last character.
QString DropLastChar(const QString& text);

// The lines of a memo text (CR LF, LF or CR end a line; a break at the very end adds no line).
QStringList MemoLines(const QString& text);
// Lines joined as a memo stores them: CR LF after every line.
QString MemoText(const QStringList& lines);

