// The position list of the paper layout: one ";"-separated text record per element that a scanner
// program or the layout window must find on the printed sheet (question areas "f", answer boxes
// "k", write-in fields and text blocks "t", page texts "h", the header record "p" in line 0).
// Fields: kind, page, column, frame line, question, item, x1, y1, x2, y2, type letter and, in
// reprint mode, the answer value. Coordinates are page units (0.1 mm) from the sheet's top left.
//
// The list is grown by the renderers through the writers below, tidied per page (open areas,
// column-balancing shifts), drawn from (the tick boxes and reprinted answers) and written to
// `kaesten.txt` and `positions.txt` beside the survey.
#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class TCanvas;
struct TLayoutFont;

class TPositionsliste {
public:
    QStringList Zeilen;

    void Clear() { Zeilen.clear(); }
    int Count() const { return static_cast<int>(Zeilen.size()); }
    void SatzAnfuegen(const QString& satz) { Zeilen.append(satz); }

    // The header record: page width and height, stapling flag and the layout information
    // (layout code | file name | short name | date and time | 0 | width | height).
    void SeitenKopfSatz(bool heften, int breite, int hoehe, const QString& info);
    // A question area, open (y2 = 10007) until closed: x1 = x - 12, y1 = y - 7, x2 = right + 3.
    void FrageSatz(int seite, int spalte, int zeile, int frage, QChar typ, int x, int y, int rechts);
    // A tick box at tab position x of the line at y (see the box metrics of the renderers).
    void KastenSatz(int seite, int spalte, int zeile, int frage, int item, QChar typ, int x, int y, int breite,
                    int haengen, int dx, int dy, int kastenHoehe);
    void TextSatz(int seite, int spalte, int zeile, int frage, int item, QChar art, int x1, int y1, int x2, int y2,
                  int haengen);
    void BereichSatz(int seite, int spalte, int zeile, QChar art, int x1, int y1, int x2, int y2, int haengen);
    // Gives the last area of the question its bottom: y, or y1 + 100 when y lies above y1; never
    // more than `grenze`.
    void FrageRahmenSchliessen(int frage, int y, int grenze);
    // Removes the records of the question that did not fit into the rest of a column.
    void UeberlaufEntfernen();
    // Removes question areas that were never closed.
    void OffeneRahmenLoeschen(int ab = 0);
    // Moves the records of the page by the shifts the column balancing recorded, then drops every
    // shift record (the header record stays).
    void SpaltenausgleichAnwenden(int seite, int ab = 0);

    // The outline a tick box is drawn with, from the rectangle of its record: without scanner
    // preparation the rectangle is widened by 7, 5, 3 and 3 first; the outline lies 8, 8, 7 and 6
    // outside that.
    static QRect KastenUmriss(int x1, int y1, int x2, int y2, bool scanPrep);

    // Draws the boxes of the page and, in reprint mode, the answers of their field 12 (see
    // KastenUmriss for where the boxes are drawn).
    void KaestenZeichnen(TCanvas& canvas, int seite, bool scanPrep, bool reprint, const QColor& kastenFarbe,
                         const TLayoutFont& itemsFont) const;

    // Writes the list as lines of the system code page, CR LF; the old file stays whole on failure,
    // and a file that holds these lines already is left as it is.
    bool Speichern(const QString& path, QString* error) const;
    bool Laden(const QString& path, QString* error);

    static QString Feld(const QString& satz, int n); // field n from 1
};
