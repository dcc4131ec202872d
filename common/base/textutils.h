// Small text routines every program uses: trimming blanks, search and replace, padding and quotes,
// hexadecimal text, line-break markers of stored texts, colour texts, dates in the stored
// year-first form and Unix times, and the tidying of script and style-sheet source lines.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// --- Trimming and replacing ---

// Removes leading blanks (the character U+0020 only, not tabs) but never the last character: a
// text of blanks keeps one.
QString TrimLeftBlanks(const QString& text);
// Removes trailing blanks.
QString TrimRightBlanks(const QString& text);
// Removes leading and trailing blanks; a text of blanks becomes empty.
QString TrimBlanks(const QString& text);
// Replaces search by replacement until no occurrence is left, so text produced by a replacement
// is searched again: runs collapse (two blanks by one leaves single blanks; "aab" with "ab" by "b"
// gives "b"). When the replacement itself contains the search text, every occurrence of the
// original text is replaced once instead. Nothing happens when search is empty, equal to the
// replacement, or the text is empty. Case-sensitive; time linear in the text.
void ReplaceAll(QString& text, const QString& search, const QString& replacement);
// ReplaceAll on a copy.
QString ReplacedAll(QString text, const QString& search, const QString& replacement);
// Puts c in front of the text until it has n characters; longer texts stay unchanged.
QString PadLeft(const QString& text, int n, QChar c);
// Removes c when it is the first character, then the first remaining c when it is the last one.
QString StripEnclosingChar(const QString& text, QChar c);
// StripEnclosingChar with the double quote.
QString StripQuotes(const QString& text);
// The text as a field of a separated file: enclosed in double quotes with the quotes inside doubled
// when it holds the separator, a double quote or a line break (RFC 4180), else as it stands.
QString CsvFeld(const QString& text, QChar trenner);
// True when the text is not empty and holds only the digits 0 to 9.
bool IsDigitsOnly(const QString& text);
// True when the text is an optional "+" or "-" followed by at least one digit and nothing else.
bool IsIntegerText(const QString& text);
// n characters drawn from "abcdefghijklmnopqrstuvwxyz0123456789" by the program's shared
// random generator; n <= 0 gives the empty text.
QString RandomString(int n);
// Replaces ä ö ü Ä Ö Ü ß by ae oe ue Ae Oe Ue ss.
QString ReplaceUmlauts(const QString& text);
// Every "<br>" becomes CR LF; then every "<b>" and "</b>" is deleted.
QString HtmlBrToText(const QString& text);

// --- Numbers ---

// The one reader of number texts (typed by users, stored in lists and side files, imported): an
// optional sign, digits with at most one decimal separator, either "." or "," whatever the
// locale, and an optional exponent; blanks around it are ignored. Group separators are never part
// of a number, so "1.500" is one and a half and "1.234,5" is no number. False, with value 0, for
// a text that is no number (the empty text included).
bool LiesZahl(const QString& text, double& value);

// --- Hexadecimal ---

// The lowest min(digits, 8) hexadecimal digits of v, upper case, leading zeros kept.
QString IntToHexDigits(quint32 v, int digits);
// Reads the upper-cased text digit by digit (value * 16 + digit, 32-bit, wrapping); a character
// that is no hexadecimal digit counts as -1. At most 33 characters are read; "" gives 0.
qint32 HexToInt(const QString& text);
inline qint32 HexPairToInt(const QString& text) {
    return HexToInt(text);
}
// Two digits for the low byte of v.
QString ByteToHex(quint32 v);
// Two digits per character (its low 8 bits).
QString TextToHex(const QString& text);
// Each pair of digits back to one character; an odd last digit is ignored.
QString HexToText(const QString& text);

// --- Line-break markers of stored texts ---

// Every CR becomes "<CR>", every LF "<LF>".
QString CrLfToTags(const QString& text);
// Every CR LF pair becomes "<CR><LF>"; lone CR or LF stay.
QString EncodeLineBreaks(const QString& text);
// Every "<crlf>", "<CRLF>", "<CR><LF>" and "[CR][LF]" becomes CR LF.
QString LineBreakTagsToCrLf(const QString& text);
inline QString DecodeLineBreaks(const QString& text) {
    return LineBreakTagsToCrLf(text);
}
// Every "<CR><LF>" and "[CR][LF]" becomes CR alone.
QString LineBreakTagsToCr(const QString& text);
// Removes CR LF pairs from the end as long as there are any.
QString TrimTrailingCrLf(const QString& text);
// The same, but a text of at most 2 characters (a lone CR LF) is left unchanged.
QString TrimTrailingCrLfShort(const QString& text);

// --- Colours (values laid out 00BBGGRR) ---

// Six upper-case digits RRGGBB; the top byte is ignored.
QString ColorToHtmlHex(quint32 color);
// The last 6 characters of a longer text, a leading "$" dropped, read as RRGGBB.
quint32 HtmlHexToColor(const QString& text);

// --- Dates ---

// A date in the local order with the local date separator to the stored form year/month/day.
QString DateToYearFirst(const QString& text);
// The stored form year/month/day to the local order with the local date separator.
QString DateFromYearFirst(const QString& text);
// Stored seconds to a local date-time: 1 January 1970 00:00 + (seconds + 3600), no time-zone
// conversion. An invalid date-time and *ok false when the text is not a number.
QDateTime UnixToDateTime(const QString& text, bool* ok = nullptr);
// The reverse: seconds from 1 January 1970 00:00 to the date-time's own date and time, rounded
// (halves to even), minus 3600.
QString DateTimeToUnix(const QDateTime& dateTime);

// --- Source text tidying (in place) ---

// Removes "//" comments, "/*" ... "*/" comments (an unclosed one to the end) and blanks in front
// of line ends.
void StripComments(QStringList& lines);
// Joins style-sheet declarations onto their selector lines and indents all lines but the first
// and the last by two blanks.
void CompactCssText(QStringList& lines);
