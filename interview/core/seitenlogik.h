// The arithmetic of the interview's pages, without windows: the points of a scale, the row layout of
// a page, the captions and shapes of the answer buttons, the keys that pick buttons, the font sizes
// that depend on the text, the window size of a page width class and the converted texts. Sizes
// are pixels of a 96-dpi screen.
#pragma once
#include "interview/core/interviewfragen.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// One point of a scale as its row or column shows it.
struct TSkalenPunkt {
    int wert = 0;        // the value stored for it (1 .. item count, the no-answer point item count + 1)
    int gezeigt = 0;     // the number shown (scale start based)
    int item = 0;        // the item line (1-based) of its text
    bool keineAngabe = false;
};

// The points of a scale in row order: ascending point i has the value i and shows s0 + i - 1;
// descending point i has the value c - i + 1 and shows s0 + c - i; a point showing 0 is left out
// when the scale has no centre; with `keineAngabe` a last point of value c + 1 follows.
QVector<TSkalenPunkt> SkalenPunkte(const TInterviewFrage& f, bool keineAngabe);

// The row layout of a page (IMassRec).
struct TZeilenMass {
    int breite = 0;           // width of one item column
    int buttonFeldBreite = 0;
    int hoehe = 0;            // height of one row
    int links = 0;
    int spalten = 1;
    int spItems = 0;          // rows per column
    int maxSpItems = 10;
    double fontfac = 1.0;
};
// Most rows in one column: 10 on a form at most 500 pixels high, else 15.
int MaxSpaltenZeilen(int formHoehe);
// The layout of `zeilen` rows in an answer area of w x h on a form `formHoehe` high. The font
// factor is 1 for one column, 0.9 for two and 0.63 for three or more.
TZeilenMass ZeilenLayout(int zeilen, int w, int h, int formHoehe);

// The caption of the answer button of item i (1-based) of a question of type `typ`: "°" ("a", "s")
// or "#" ("w"), with codes shown the letter of "abc...", "ABC..." or the shown scale number.
QString KnopfBeschriftung(QChar typ, int i, bool codesZeigen, int gezeigt = 0);

// What a button with a caption is painted as.
enum class TKnopfForm { Normal, Kreis, Quadrat, Pfeil };
TKnopfForm KnopfFormVon(const QString& caption);

// The buttons (indices into `captions`) that the typed key picks. "-" arms the minus mode and
// picks nothing; in minus mode the key picks the first caption "-" + key and ends the mode; "0"
// picks the caption "0", and only when there is none the caption "10"; any other key the
// captions equal to it (letters without regard to case).
QVector<int> TastenTreffer(const QStringList& captions, const QString& taste, bool* minusModus);
// True when the key puts the buttons it picks down instead of toggling them: "0" outside the minus
// mode (`minusModus` as it stands before the key).
bool TasteSetztNieder(const QString& taste, bool minusModus);

// The greeting's font size for a form `formHoehe` high: round(formHoehe / 50 x factor), for a
// text of more than 1000 characters divided by (length x 0.175 / 1000 + 1) and rounded.
int AnredeSchriftgroesse(int formHoehe, double faktor, int textLaenge);

// The interview window of a page width class: 800 -> 600, 1024 -> 768, 1200 -> 900,
// 1400 -> 1080, 1600 -> 1200, any other -> 900 high; on a screen lower than that + 40 the
// screen height - 40; the width is 4/3 of the height.
QSize InterviewFenstergroesse(int bildBreite, int bildschirmHoehe);

// Texts from the database as the text panels show them: the HTML marks as caret codes, "<cr><lf>"
// as line breaks.
QString AnzeigeText(const QString& text);
// An item text: cut before its jump note ("-->" or "->"), trimmed, converted.
QString ItemAnzeigeText(const QString& text);
// The greeting: converted, every line break that follows a blank removed (soft line ends join).
QString AnredeAnzeigeText(const QString& text);
// The text of item line i (1-based) of a question; empty when there is none.
QString ItemZeile(const TInterviewFrage& f, int i);
