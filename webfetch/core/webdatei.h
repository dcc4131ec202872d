// The web data file of a survey and its reading into rows. A data collection point stores one text
// line per submission: a prefix that ends in the submission's time stamp (seconds since 1970, ten
// digits) and "~", then an optional "TAN=..." and the answer fields "&F<n>=<value>" (the answer of
// question n) and "&S<n>=<value>" (the "other" text of a choice question), up to "&OK=". Values are
// percent-encoded. The wizard keeps such lines as <survey>.dta (fetched, or saved by the user from
// the web interface) or builds <survey>.dte from a folder of saved e-mails; both are UTF-8 text
// with byte-order mark and CR LF line ends.
//
// A line is split into its fields first and each name and value is decoded once afterwards, so a
// text holding "&", "=", "%26" or ";" arrives as it was typed.
#pragma once
#include "webfetch/core/webtabelle.h"

#include <QString>
#include <QStringList>

// --- The file ---

// The lines of a web data file as the reader takes them: UTF-8 (byte-order mark skipped, Windows-1252
// for bytes that are no UTF-8), any line end; leading lines that are empty, begin with "!" or "[" or
// hold no "~" (the headers of a data collection point's export) are removed. False with the German
// message when the file does not exist or cannot be read.
bool WebDateiLaden(const QString& datei, QStringList& zeilen, QString* fehler = nullptr);
void KopfzeilenEntfernen(QStringList& zeilen);

// Puts the lines in order. A classic data collection point (`klassisch`) writes lines in the order
// they came: a line whose stamp is smaller than the stamp before it gets that stamp + 10, so stamps
// never decrease (a line whose stamp cannot be read is left as it is). Other points are sorted by
// the third "-"-separated item of the prefix (as text, letter case ignored, equal keys kept in file
// order).
void ZeilenOrdnen(QStringList& zeilen, bool klassisch);

// True when the first or the second line holds "~tan=" (letter case ignored).
bool HatTanSpalte(const QStringList& zeilen);

// True when a line holds no answers (see the .cpp for the exact rule).
bool IstLeereWebZeile(const QString& zeile);

// The stamp of a line: the run of digits right before its first "~". False unless it has exactly
// ten digits.
bool ZeitStempel(const QString& zeile, qint64& stempel);

// --- Reading lines into rows ---

// Reads one line into `zeile` for a survey of the given types and item counts. False for a line
// that is rejected (header line, no stamp of ten digits, no answer field); a faulty field marks the
// row (TWebZeile::fehlerhaft) and the rest of the line is read.
bool WebZeileEinlesen(const QString& zeile, const TWebTabelle& tabelle, TWebZeile& ergebnis);

// The new text of a question's cell for one field: `kind` 'S' for an "other" text, anything else an
// answer; `wert` decoded; `sep` the system's decimal mark. False when the value is faulty (the cell
// then holds what the rules keep).
bool ZellwertBerechnen(QChar kind, QChar typ, int items, QStringView wert, QString& zelle, QChar sep);
bool ZellwertBerechnen(QChar kind, QChar typ, int items, const QString& wert, QString& zelle);

// The system's decimal mark, "," or ".".
QChar SystemDezimalzeichen();

// A number as a number cell holds it: its sign and leading run of digits and decimal mark `sep` (a
// lone mark reads as 0). False when no number stands there (no digit, two marks, the other mark).
bool WebZahlLesen(QStringView text, double& wert, QChar sep);
bool WebZahlLesen(QStringView text, double& wert);

// Reads the lines into the table's rows (the table's types, item counts and TAN column set). A line
// longer than `zeilenLimit` characters is taken only when the user says so. Lines stemming from an
// e-mail carry the mail's time in front of the submission's own stamp; that prefix is removed.
void WebDateiEinlesen(const QStringList& zeilen, TWebTabelle& tabelle, int zeilenLimit);

// --- E-mail folder and pre-assignments ---

// Builds the e-mail folder file `dteDatei` from the "*.dat" files of `ordner` (in name order): the
// first file that names a survey ("fgbname=<name>&...") fixes the survey, and every file of that
// survey gives one line, stamped with the file's time. False (with the reason) when no file gave a
// line or the file cannot be written.
bool EmailOrdnerEinlesen(const QString& ordner, const QString& dteDatei, QString* fehler = nullptr);

// Fills pre-assigned answers from the survey's pre-assignment file (<survey>.vblg): when question 1
// is a free text, each set whose key equals a row's answer to question 1 writes its texts into the
// following questions' cells. Nothing happens without the file.
void VorbelegungEintragen(TWebTabelle& tabelle, const QString& vblgDatei);
