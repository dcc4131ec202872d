// TTextFrame, the small typesetting engine of the paper questionnaire. A frame is given one column
// of one page; callers pour texts into it one after another (question texts, item lines, headings,
// rules, space). The frame breaks each text into lines that fit, keeps every line with its
// rectangle, font and background, and reports when the column is full. Nothing is drawn while
// filling: OutPutFrame draws the lines up to the last mark, optionally after spreading spare height
// over the column so that it ends flush. Callers lay a unit out tentatively, mark it when it fits
// and throw it away when it does not.
//
// Inline markup of the texts: "^f"/"^b" bold, "^k"/"^i" italic, "^u" underline, "^s" small,
// "^g" big, "^m" line break, "^1"/"^0" indent of continuation lines, "^z"/"^r" centred or
// right-aligned tab cells; control characters 25 (hang here), 26 (end hanging), 9 (tab), 31 (flush
// right) and U+2122 (a write-in box follows the text). All lengths are page units (0.1 mm).
#pragma once
#include "common/layout/layoutcanvas.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

enum class TGrafikElement { noGraphic, LineHor, LineVer, SpaceVer, LineRect, SpaceHor };
enum class TColAdjust { canoAdjust, caLines, caParagraphs };
enum class TZeilenAusrichtung { Links, Rechts, Mitte };

namespace Steuer {
inline constexpr QChar Haengen = QChar(25);      // hang here
inline constexpr QChar HaengenAus = QChar(26);   // end hanging after this line
inline constexpr QChar Tab = QChar(9);
inline constexpr QChar Rechtsbuendig = QChar(31); // rest of the line flush right
inline constexpr QChar Kasten = QChar(0x2122);   // a write-in box follows the text
inline constexpr QChar Ende = QChar(0);          // end of a paragraph
} // namespace Steuer

// One tab stop: an absolute x position.
struct TTab {
    int TabPos = 0;
    explicit TTab(int pos = 0) : TabPos(pos) {}
};

// One laid-out line (or rule, space, box) of a frame.
struct TZeile {
    QString txt;
    TRect r;                 // Left start x, Top line top, Right right edge, Bottom fill position before
    int FontNr = -1;         // font list index; pen width for rules and boxes
    bool filled = false;
    TGrafikElement Element = TGrafikElement::noGraphic;
    int Mark = 0;
    TZeilenAusrichtung align = TZeilenAusrichtung::Links;
    bool expandable = false;
    TColAdjust verAdjust = TColAdjust::caParagraphs;
    QList<TTab> tabs;
    QColor aktbgcolor = Qt::white;
    bool mitVorschub = true;
    bool neuerBereich = false;
    bool senkrecht = false;
    int hoehe = 0;           // advance of a text line (its lower edge is Top + hoehe)
    std::shared_ptr<QImage> bild; // a picture placed in the column (drawn at Left, Top)
};

// A font of the font list with its average character width.
struct TExtFont {
    TLayoutFont Font;
    double Width = 0;
};

class TFontList {
public:
    // Index of the canvas font in the list, added (with its average width) when missing.
    int GetFontNr(const TCanvas& canvas);
    double CharWidth(int n) const { return n >= 0 && n < static_cast<int>(fFonts.size()) ? fFonts[n].Width : 0; }
    const TLayoutFont& FontAt(int n) const { return fFonts[static_cast<size_t>(n)].Font; }
    int Count() const { return static_cast<int>(fFonts.size()); }

private:
    std::vector<TExtFont> fFonts;
};

// Inline style state (bold, italic, small, big, underline and the height saved when small or big
// was switched on). Kept between lines and between output calls until AttributeAus.
struct TMarkup {
    bool fett = false, kursiv = false, klein = false, gross = false, unterstrichen = false;
    int gespeicherteHoehe = 0;
};

class TTextFrame {
public:
    TTextFrame();

    void SetCanvas(TCanvas* c) { fCanvas = c; }
    TCanvas* Canvas() const { return fCanvas; }
    // Where balancing records its shifts ("p;line;shift"); may be null.
    void SetPositionsliste(QStringList* liste) { fPositionsliste = liste; }

    void MakeFrame(const TRect& r);
    // Pours a text into the frame: 0 when all of it was placed, 1 when the column became full.
    int FillFrame(const QString& s, const QColor& bg, bool last);
    // The same without moving down: the lines of a call share one y position and paint no
    // background; the text always ends its paragraph.
    int FillFrameK(const QString& s, const QColor& bg, bool last);
    void OutPutFrame(bool show);

    bool HorLine(int width);
    bool VerSpace(int percent);
    bool VerPlus(int pix);
    bool Schreiblinie(int einzug, int width);
    bool extrasrect(int width);
    // A picture 1:1 at the left margin and the fill position; the frame moves down by its height.
    bool BildEinfuegen(const QImage& bild);
    void MarkLastLine();
    // Marks line `index` (from 0) as the last one to keep; -1 clears the mark.
    void MarkLine(int index);
    // Drops every line after line `behalten` (from 0; -1 drops all) and moves the fill position
    // to `pos`: a unit laid out tentatively is taken back.
    void Zuruecknehmen(int behalten, QPoint pos);
    int SetTab(int value);
    int GetTabPos(int i) const;
    int TabCount() const { return static_cast<int>(fAktZ.tabs.size()); }
    void clearTabs() { fAktZ.tabs.clear(); }
    void AttributeAus();

    // Accessors.
    int breite() const { return fSpalte.Width(); }
    int right() const { return fSpalte.Right; }
    int left() const { return fMargins.Left; }
    int SpaltenAnfang() const { return fMargins.Left; }
    int Spaltenbreite() const { return fMargins.Right - fMargins.Left; }
    int SpaltenBoden() const { return fSpalte.Bottom; }
    int zeilencount() const { return static_cast<int>(fZeilen.size()); }
    int FillPos() const { return fFillPos; }
    QPoint AktPos() const { return fAktPos; }
    void SetAktPos(QPoint p) { fAktPos = p; fFillPos = p.y() - 1; }
    int IndentLeft() const { return fIndentLeft; }
    void SetIndentLeft(int v);
    int Indentright() const { return fIndentRight; }
    void SetIndentright(int v);
    int ZeilenDistanz() const { return fZeilenDistanz; }
    void SetZeilenDistanz(int v) { if (v >= 80 && v <= 150) fZeilenDistanz = v; }
    int ItemDistanz() const { return fItemDistanz; }
    void SetItemDistanz(int v) { if (v >= 80 && v <= 150) fItemDistanz = v; }
    int TabRight() const { return fTabRight; }
    void SetTabRight(int v) { fTabRight = v; }
    int hangPos() const { return fHangPos; }
    void SethangPos(int v) { fHangPos = v; }
    TZeilenAusrichtung Textalign() const { return fTextAlign; }
    void SetTextalign(TZeilenAusrichtung a) { fTextAlign = a; }
    TColAdjust FrameColAdjust() const { return fFrameColAdjust; }
    void SetFrameColAdjust(TColAdjust a) { fFrameColAdjust = a; }
    TColAdjust AktColAdjust() const { return fAktColAdjust; }
    void SetAktColAdjust(TColAdjust a) { fAktColAdjust = a; }
    bool SpaltenAusgleich() const { return fSpaltenAusgleich; }
    void SetSpaltenAusgleich(bool v) { fSpaltenAusgleich = v; }
    bool ExpandableState() const { return fExpandableState; }
    void SetExpandableState(bool v) { fExpandableState = v; }
    bool ItemSection() const { return fItemSection; }
    void SetItemSection(bool v) { fItemSection = v; }
    QPoint ExtraStart() const { return fExtraStart; }
    void ResetExtraStart() { fExtraStart = QPoint(); }
    QColor aktbgColor() const { return fbgColor; }
    void SetaktbgColor(const QColor& c) { fbgColor = c; fAktZ.aktbgcolor = c; }
    // Indent of continuation lines after "^1" (0: the code has no effect on the layout).
    void SetItemEinzug(int v) { fItemEinzug = v; }
    const std::vector<TZeile>& Zeilen() const { return fZeilen; }
    const TMarkup& Markup() const { return fMarkup; }
    TFontList& FontList() { return fFontList; }
    // Line height of the canvas font with the spacing in force.
    int Zeilenhoehe() const;
    // How far the letters of the last text line reach below the fill position (lines set closer
    // than their font's height); 0 when they end above it.
    int Ueberhang() const;
    // Text without control characters and without "^" codes, as it is measured.
    static QString OhneCodes(const QString& s);

private:
    int fuellen(QString s, const QColor& bg, bool last, bool vorschub);
    int ZeileFuellen(QString& s, bool vorschub);
    QString StueckAbtrennen(QString& s, int avail);
    void ZeileBeenden(bool vorschub);
    void ZeileAnhaengen();
    void neueAktZeile();
    bool element(TGrafikElement e, const TRect& r, int fontNr, int neuY, bool expandable, bool setExpandable);
    void SpaltenAusgleichen();
    void ZeileZeichnen(const TZeile& z);
    void ZeileAusgeben(int x, int y, int right, TZeilenAusrichtung align, QString t, const QList<TTab>& tabs);
    void StueckAusgeben(int x, int y, QString t);
    void CodeAnwenden(QString& t);
    int breiteOhneCodes(QStringView s) const;

    bool fBereichsstart = true;
    bool fIsHanging = false;
    int fHangPos = 50;
    TZeile fAktZ;
    bool fHatAktZ = false;
    int fAktFont = -1;
    TRect fSpalte{50, 250, 500, 800};
    TRect fMargins{50, 250, 500, 800};
    QPoint fAktPos{50, 250};
    int fIndentLeft = 0, fIndentRight = 0;
    int fTabRight = 80;
    TCanvas* fCanvas = nullptr;
    QStringList* fPositionsliste = nullptr;
    double fCharBreite = 10;
    int fFillPos = 250;
    int fMarkLast = -1;
    TZeilenAusrichtung fTextAlign = TZeilenAusrichtung::Links;
    TColAdjust fFrameColAdjust = TColAdjust::canoAdjust;
    int fZeilenDistanz = 90, fItemDistanz = 90;
    int fAktFontHeight = 0;
    QPoint fKastenstart;
    QPoint fExtraStart;
    bool fSpaltenAusgleich = false;
    bool fExpandableState = false;
    TColAdjust fAktColAdjust = TColAdjust::caParagraphs;
    bool fMitKasten = false;
    bool fItemSection = false;
    int fExtraEinzug = 0;
    int fEinzugBreite = 0;
    int fItemEinzug = 0;
    QColor fbgColor = Qt::white;
    std::vector<TZeile> fZeilen;
    TFontList fFontList;
    TMarkup fMarkup;
};
