// A comment bubble on a chart: a speech bubble, arrow, rectangle or oval (one of 26 styles given
// as descriptions in the shape language) with a short text, placed and sized by the user. It keeps
// its place as percentages of the chart's plot area, so it stays in place at every chart size; the
// chart paints it after its own drawing. Only the user's moving or sizing (SetBounds) changes the
// stored percentages; laying it out for a drawing never does.
#pragma once
#include "main/eval/charts/shapesprache.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QStringList>
#include <array>
#include <functional>

class QFontMetrics;
class QPainter;
class QPlainTextEdit;
class TOvTChart;

class TZrShape {
public:
    explicit TZrShape(TOvTChart* chart);
    ~TZrShape();
    TZrShape(const TZrShape&) = delete;
    TZrShape& operator=(const TZrShape&) = delete;

    double LinksProzent = 10, ObenProzent = 10, BreiteProzent = 20, HoeheProzent = 15;
    TOvTChart* Chart;
    QRect EntwurfsRect = QRect(QPoint(0, 0), QPoint(120, 70)); // left, top, right, bottom
    int Ausrichtung = 0; // 0 left, 1 right, 2 centred
    QPen Stift;
    QColor Farbe = QColor(0xE1, 0xFF, 0xE6); // $E6FFE1
    QStringList Lines;
    int Stil = chsxBubble1;
    bool Shadow = true;
    double Schattenabstand = 15;
    bool Transparent = false;
    int TextProzent = 100;
    bool Bearbeitung = false;
    double XSkala = 1, YSkala = 1;
    double GroesseX = 2, GroesseY = 2;
    double Zoom = 1;
    bool Neu = true;
    bool Visible = true;
    int Tag = 0;
    QFont Font;
    std::function<void()> OnDblClick; // stored, never fired by the bubble

    // Pixel bounds on the chart widget (set by the layout of the last drawing on it).
    QRect Bounds() const { return bounds_; }
    int Left() const { return bounds_.left(); }
    int Top() const { return bounds_.top(); }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }

    void Assign(const TZrShape& quelle);
    // The user moved or sized the bubble: records the place as percentages of the plot area (a
    // side of 10 pixels or less keeps its old percentages), then takes the bounds.
    void SetBounds(int left, int top, int width, int height);
    int GetStyle() const { return Stil; }
    // Switches the style: the design rectangle and shadow offset come from its BoundsRect.
    void SetStyle(int wert);
    void SetLines(const QStringList& liste) { Lines = liste; }
    void SetTransparent(bool wert);
    void SetOnDblClick(std::function<void()> handler) { OnDblClick = std::move(handler); }
    void SetAusrichtung(int a) { Ausrichtung = a; }
    void SetFarbe(const QColor& wert) { Farbe = wert; }
    void SetTextProzent(int p);
    // Position in hundredths of a percent (1000 = 10 %).
    void SetPositionProzent(int links, int oben, int breite, int hoehe);
    std::array<int, 4> GetPositionProzent() const;
    QRect GetEntwurfsRect() const { return EntwurfsRect; }
    void SetZoom(double faktor) { Zoom = faktor; }
    // Starts (true) or ends (false) editing the text in place.
    void SetBearbeiten(bool ein);
    QPlainTextEdit* Editor() const { return editor_; }

    // 0 when the point (chart pixels) lies inside the outline, -1 otherwise.
    int Enthaelt(int x, int y) const;
    // The pixel bounds the percentages give in that plot area.
    QRect BoundsIn(const QRect& plot) const;
    // Lays the bubble out for the plot area of the chart widget (bounds and scale, no percentages).
    void Anordnen(const QRect& plot);
    // Paints the bubble for a drawing whose plot area is `plot`, when it meets `zeichenflaeche`.
    // `merken`: the drawing is the chart widget's own, so the bubble keeps these bounds.
    void Zeichnen(QPainter& p, const QRect& plot, const QRect& zeichenflaeche, bool merken);

    // The outline colour of a bubble with that fill (the strip's pairs); invalid for other fills.
    static QColor Umrissfarbe(const QColor& fill);
    // The text broken into the lines drawn in a rectangle `breite` pixels wide (paragraphs at
    // CR LF, pieces at blanks, a word wider than the rectangle cut at the pixel limit).
    static QStringList TextZeilen(const QString& text, const QFontMetrics& fm, int breite);
    // The outline polygon in pixels for bounds `r` (styles 0 to 24), and its shadow.
    QPolygon Umriss(const QRect& r, bool schatten = false) const;

private:
    QPoint Abbild(const QRect& r, int x, int y) const;
    // Takes the pixel bounds and the pixels per design unit that follow from them.
    void GrenzenSetzen(const QRect& r);
    void NachEditor();

    QRect bounds_;
    QRect plot_;
    QPlainTextEdit* editor_ = nullptr;
};
