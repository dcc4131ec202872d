// The drawing surface of the paper layout: fonts, pen and brush as the layout code sets them, text
// measured and drawn with one set of metrics. Everything is in page units of 0.1 mm, and one page
// unit is one pixel of a 254-dpi device: fonts are sized in pixels with hinting and kerning off, so
// a width measured here is the width drawn on any device (picture, PDF, printer, thumbnail).
#pragma once
#include <QColor>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QString>
#include <QVector>

class QPainter;
class QFont;
class QFontMetricsF;

// Rounds to the nearest integer, halves to the even neighbour.
int RundeGerade(double v);

// A rectangle by its four edges (right and bottom are coordinates, not sizes).
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

// A font of the layout. `Height` follows the layout's convention: a negative value is the
// character height (em size), a positive one the cell height (ascent + descent), both in page
// units. A size in the layout's "size" unit (points x 2.54, see SetSize) gives a negative height.
struct TLayoutFont {
    QString Name = QStringLiteral("Arial");
    int Height = 20;
    bool Bold = false, Italic = false, Underline = false;
    QColor Color = Qt::black;

    // Size as the style stores it (points x 2.54 x global factor): Height = -round(size x 96 / 72).
    void SetSize(int size);
    int Size() const;
    bool operator==(const TLayoutFont& o) const {
        return Name == o.Name && Height == o.Height && Bold == o.Bold && Italic == o.Italic &&
               Underline == o.Underline && Color == o.Color;
    }
};

// Pen, brush and font over an optional painter. Without a painter every drawing call only measures
// (or does nothing); measuring never needs one.
class TCanvas {
public:
    explicit TCanvas(QPainter* painter = nullptr) : fPainter(painter) {}
    QPainter* Painter() const { return fPainter; }

    TLayoutFont Font;
    QColor PenColor = Qt::black;
    int PenWidth = 1;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    QColor BrushColor = Qt::white;
    bool BrushClear = true;

    // Width of the text in the current font (control characters count as nothing).
    int TextWidth(const QString& text) const;
    int TextWidth(QStringView text) const;
    // Cell height (ascent + descent) of the current font.
    int TextHeight(const QString& text = QStringLiteral("Wg")) const;
    // Draws the text with its cell's top-left corner at (x, y) on a clear background.
    void TextOut(int x, int y, const QString& text);
    void Line(int x1, int y1, int x2, int y2);
    void Polyline(const QVector<QPoint>& points);
    // Outline with the pen and, unless the brush is clear, filled with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    void FillRect(int x1, int y1, int x2, int y2, const QColor& color);
    void Polygon(const QVector<QPoint>& points);
    // Copies the picture 1:1 (one picture pixel per page unit) with its top left at (x, y).
    void Draw(int x, int y, const QImage& image);

    // The Qt font and metrics the layout measures and draws with.
    static QFont QtFont(const TLayoutFont& font);
    static const QFontMetricsF& Metrics(const TLayoutFont& font);
    // Widths are remembered per font and text until this is called (each page building starts
    // with it, so the memory stays that of one questionnaire).
    static void BreitenVergessen();

    struct Schriftdaten;

private:
    static Schriftdaten& Daten(const TLayoutFont& font);
    void applyPen();
    void stift(const QPen& pen);
    Schriftdaten& schrift() const;
    const QFontMetricsF& metrik() const;
    QPainter* fPainter;
    mutable TLayoutFont fLetzteSchrift;
    mutable Schriftdaten* fLetzteDaten = nullptr;
    Schriftdaten* fGesetzteSchrift = nullptr; // the font and pen last given to the painter
    QPen fGesetzterStift;
    bool fStiftGesetzt = false;
};
