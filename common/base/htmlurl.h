// Conversions between the suite's stored texts (caret codes "^f" bold, "^k" italic, "^u"
// underline, "^m" line break; "##" and CR LF as line breaks; author-typed HTML tags) and HTML or
// URL-encoded text: question texts to HTML, HTML back to plain or caret-coded text, and the
// percent coding of request fields and server replies.
#pragma once
#include <QChar>
#include <QString>
#include <QStringView>

// --- Text to HTML ---

// The HTML entity of the character (double quote, &, <, >, §, °, µ, the accented vowels with
// grave, acute and circumflex, the umlauts, Ý, ý, ß and €), or the character itself.
QString CharToHtmlEntity(QChar c);
// A question text as HTML: known tags ("<b>", "</b>", "<br>", "<a ...>", "<img src=...>", ...) and
// passages framed "|<...>|" pass unchanged (without the "|"), every other character is escaped;
// then caret codes become tags ("^f"/"^b" bold, "^k"/"^i" italic, "^u" underline on and off in
// turn, "^m" "<br>", caret and blank "&nbsp", any other caret code and a caret at the end are
// dropped); then "##" and CR LF become "<br>" (a CR LF after a blank just joins the lines).
// The bold, italic and underline states carry over from one call to the next, so that a mark may
// span texts; ResetTextToHtmlToggles switches them off (a new HTML page starts with it).
QString TextToHtml(const QString& text);
void ResetTextToHtmlToggles();
// The caret-code and line-break steps of TextToHtml alone, for a text whose characters are escaped
// and whose tags are built already (the web forms' safe conversion): caret codes become tags with
// the states that carry over, then "##" and CR LF become "<br>".
QString CaretCodesAndBreaksToHtml(const QString& html);
// Caret codes as HTML tags like TextToHtml, with states that start off at each call; a caret
// followed by a blank is dropped with the blank.
QString CaretCodesToHtml(const QString& text);

// --- HTML to text ---

// Removes tags: from a "<" to the next ">" (with a "|" right before or behind it). "<>", "< >",
// "<->", a ">" without "<" before it and a "<" without ">" behind it stay.
QString StripHtmlTags(const QString& text);
// "<cr><lf>" marks become CR LF; then tags are stripped piece by piece between tabs and, behind
// the last tab, between line breaks, so that no tag reaches across them.
QString HtmlToPlainText(const QString& text);
// Plain text: the format tags "<b>", "<u>", "<k>", "<i>" (and their closing forms) and "<br>"
// removed, every caret with the character behind it removed, the other tags stripped.
QString StripFormatTags(const QString& text);
inline QString StripTextMarks(const QString& text) {
    return StripFormatTags(text);
}
// HTML marks back to caret codes: "<b>"/"</b>" "^f", "<u>"/"</u>" "^u", "<i>"/"</i>" "^k",
// "<br>" "^m", "&nbsp;" a blank; the remaining tags stripped (HtmlToPlainText).
QString HtmlToFolieText(const QString& text);
// Every "<br>" becomes CR LF / every CR LF becomes "<br>".
QString BrToCrLf(const QString& text);
QString CrLfToBr(const QString& text);
// Replaces the first link, from "<a href=" to the next "</a>", by its caption (the text behind the
// link's first ">") and returns the caption. A text without a complete link stays unchanged and
// the result is empty.
QString ExtractLinkText(QString& text);
// The src values of the img tags of an HTML text, lower-cased, joined by ";".
QString ExtractImageSources(const QString& html);
// ExtractImageSources of the file's text; empty when the file does not exist.
QString ImageSourcesOfFile(const QString& fileName);

// --- Percent coding ---

// Umlauts, ß, á, à, é, è, ú, ù, ê and the blank as "%" + two upper-case hexadecimal digits.
QString TextToUrlCodes(const QString& text);
// Decodes a fixed list of percent codes ("%0A" as CR LF, "%20", the umlauts, punctuation and the
// accented vowels; upper-case digits only), each exactly once in one pass.
QString UrlCodesToText(const QString& text);
// Every character except "-", "_", "0"-"9", "A"-"Z" and "a"-"z" becomes "%" + two upper-case
// hexadecimal digits of its Windows-1252 code; a character the code page lacks is written as the
// percent codes of its UTF-8 bytes.
QString UrlEncode(const QString& text);
// "+" becomes a blank; "%" and two hexadecimal digits become the character of that code (runs of
// codes that form UTF-8 are read as UTF-8, others as Windows-1252), except that "%26" stays as
// it is, so an encoded "&" keeps apart the fields of a reply. A decoded ";" stays ";" (it is not
// turned into ".,"). A "%" without two hexadecimal digits behind it is kept as it is. Every code is
// decoded once.
QString UrlDecode(const QString& text);
// Every "+" becomes a blank, then UrlDecode.
QString UrlDecodePlus(const QString& text);
// One value of a form submission decoded once, completely: "+" becomes a blank and every "%" with
// two hexadecimal digits behind it the character of that code ("%26" included; runs that form
// UTF-8 read as UTF-8, others as Windows-1252); a "%" without two digits behind it stays.
QString UrlDecodeValue(QStringView text);
// The UTF-8 percent codes (upper-case digits, "%C3%A4" for "ä") of the German umlauts and sharp s,
// the accented Latin letters, "§«»°±²³´µ÷×", the en dash and the euro sign become their characters;
// the code of the right single quotation mark becomes an apostrophe. Other codes stay.
QString Utf8CodesToText(const QString& text);
// The named HTML entities of the characters CharToHtmlEntity writes become those characters; an
// "&" that begins no such entity stays as it is.
QString HtmlEntitiesToText(const QString& text);
