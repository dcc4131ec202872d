// The two bar codes of a scanner-prepared page (Code 39): the page code, which names the layout
// and the page, and the sheet number, which names the filled-in sheet. Drawn by our own strokes in
// page units of 0.1 mm (bars of 3 and 10 strokes, spaces of 5 and 11, 5 between characters, 50
// high), so the widths are the ones the scanner program expects whatever the output device.
#pragma once
#include <QChar>
#include <QPoint>
#include <QString>

class QPainter;

// The 43 characters of Code 39 and its start/stop character "*", in the order of their patterns.
extern const QString kCode39Zeichensatz;

// Upper-casing that changes only the letters a to z.
QString GrossAZ(const QString& text);
// The text with every character outside the Code 39 set replaced by "-" (same length).
QString Code39Text(const QString& text);
// The nine elements of a character (bar, space, ..., bar), "1" wide and "0" narrow; empty for a
// character outside the set.
QString Code39Muster(QChar c);
// The check digit: the sum of the UTF-16 code units modulo 10.
QString Pruefziffer(const QString& text);
// The short name of a questionnaire file: its name without folder upper-cased (a to z only), every
// character outside Code 39 as "-", padded with "-" and cut to eight characters.
QString KurzName(const QString& dateiPfad);
// "*" + the sheet number in at least five digits + "-" + their check digit + "*".
QString BogenNrCodeText(int bogenNr);
// "*" + the page code upper-cased + "-0n" (pages 1..9) or "-n" + check digit + "*".
QString SeitencodeText(const QString& seitencode, int seite);

// Draws one character at the running point and advances it: horizontal codes run to the right
// with upright bars, vertical codes from bottom to top with lying bars.
void Code39Zeichen(int& x, int& y, QPainter& canvas, bool horizontal, QChar c);
// The plain text of a code behind its bars ("arial", 32 high, black): horizontal at (x + 50, y),
// vertical at (x, y - 50) turned by 90 degrees.
void CodeTextZeichnen(int& x, int& y, QPainter& canvas, bool horizontal, const QString& text);
void BogenNrZeichnen(QPainter& canvas, QPoint punkt, bool horizontal, int bogenNr);
void SeitencodeZeichnen(QPainter& canvas, QPoint punkt, bool horizontal, int seite,
                        const QString& seitencode);

// Writes the text in the painter's font and pen with the top-left corner of its cell at (x, y),
// turned counter-clockwise by `winkel` tenths of a degree around that point.
void TextGedrehtAusgeben(QPainter& canvas, int x, int y, const QString& text, int winkel);

// The codes of one scanner-prepared page at the places of its format (page units; `pw` and `pl`
// the short and long side of the paper): portrait without "Nummerncode rechts" the page code
// upwards at (pw - 100, pl - 240) and the sheet number across at (300, pl - 100), with it the two
// places swapped; landscape or booklet both upwards, the page code at (pl - 100, pw - 240) and the
// sheet number at (300, pw - 100). An empty page code or `mitSeitencode` false draws no page code,
// `mitBogenNr` false no sheet number.
struct TScanCodeSeite {
    int seite = 1;
    bool querOderHeft = false;
    int pw = 2100, pl = 2970;
    QString seitencode;
    bool mitSeitencode = true;
    int bogenNr = 50001;
    bool mitBogenNr = true;
    bool nummerRechts = false;
};
void ScanCodesZeichnen(QPainter& canvas, const TScanCodeSeite& s);
