// The small text and number routines of the evaluation window that its tables, charts and saved
// evaluations share: line-break handling of stored texts, numbers at the end of a text, and the two
// number formats of the tables (shares in hundredths of a percent and counts).
#pragma once
#include <QString>
#include <QStringList>

// The window's own form of the routine (the survey module's twin removes one break only).
namespace Auswert {
// The text without every line break at its end.
QString CrLfAmEndeEntfernen(const QString& text);
} // namespace Auswert
// Clears `liste` and fills it with the pieces of `text` cut at each form feed + line feed (when the
// text holds one) or else at each line break; a piece before a separator is taken when it is not
// empty, the last piece only when it is not blank.
void TextZuListe(const QString& text, QStringList& liste);
// Every form feed + line feed and every CR LF becomes a line break ("\n"), then one line break at
// the end is dropped. An empty text or a single blank comes back unchanged.
QString ZeilenMarkenWandeln(const QString& text);
// True when the text holds anything besides line breaks.
bool HatInhalt(const QString& text);
// The value of a hexadecimal text (upper- or lower-case digits).
qint32 HexWert(const QString& text);
// The number of a text after leading points and blanks are dropped (either decimal separator);
// 0 for an empty text or one that is no number.
double TextZuZahl(const QString& text);
// The run of digits at the end of a text (trailing non-digits skipped), as an integer; 0 when
// there is none.
int GanzzahlAmEnde(const QString& text);
// The run of characters of "0123456789+-.," at the end of a text (trailing characters that are no
// digits skipped first), read as a number; 0 when there is none.
double ZahlAmEnde(const QString& text);
// A share in hundredths of a percent written with field width 6 and `stellen` decimals (leading
// blanks kept), with the user's decimal separator when that is a comma, and "%".
QString ProzentText(qint64 hundertstel, int stellen);
// A value as the tables write it: no leading zeros but a "0" before the decimals of a value in
// [0, 1), `stellen` decimals, no group separators, the user's decimal separator; with `abschneiden`
// the value is first cut to an integer (inside the 32-bit range). `breite` is the number of digit
// places the original pattern reserved; more digits are still written.
QString ZahlText(int breite, int stellen, bool abschneiden, double wert);

// A field of the chart label file (.qau) as text: "$0C$0A" is a line break, "$7C" a "|", "$24" a
// "$"; and the reverse for writing, so that no text can break the file's fields.
QString UserTitelLesen(const QString& feld);
QString UserTitelSchreiben(const QString& text);
