// Drawing of the small charts.
#include "report/core/minigraph.h"
#include "platform/file/atomicfiledevice.h"

#include "platform/chart/bandmarker.h"
#include "platform/chart/chartcanvas.h"
#include "platform/locale/programmlocale.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

// Draws small charts (columns, a mean with its band, a box plot, a position on a numbered scale)
// into one QImage and gives it out as PNG bytes or as an image file. Each chart method first calls
// PrepareGraphRect, which clears the picture and sets the plot rectangle. The column charts then
// need ComputeGraphItemParams, because the helpers for columns and texts read the widths and the
// item count it leaves in the members. The helpers open their own painter on the shared picture,
// so a caller's painter must have ended before. Colour numbers hold red in the lowest byte and
// blue in the third.
QColor BgrFarbe(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

namespace {

const QColor kWand = BgrFarbe(0x00E0E0E0);
const QColor kGrau = BgrFarbe(0x00808080);
const QColor kSilber = BgrFarbe(0x00C0C0C0);
// The byte order is the reverse of the usual RRGGBB: 0x00FF0000 is blue and 0x000000FF is red.
const QColor kBlau = BgrFarbe(0x00FF0000);
const QColor kGruen = BgrFarbe(0x00008000);
const QColor kRot = BgrFarbe(0x000000FF);

// With the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int rnd(double v) { return int(std::nearbyint(v)); }

// Reads a hexadecimal colour with or without a leading "$", in the byte order of BgrFarbe:
// "$0000FF" is red. An empty or unreadable text gives white, which is also what a column without
// an entry in the colour list gets.
QColor farbeAusText(QString s) {
    s = s.trimmed();
    if (s.startsWith(QLatin1Char('$')))
        s = s.mid(1);
    bool ok = false;
    const quint32 v = s.toUInt(&ok, 16);
    return ok ? BgrFarbe(v) : Qt::white;
}

// split would turn an empty text into one empty entry; the check makes it no entry, so that the
// charts see zero columns. Empty entries between two ";" are kept, so the lists stay aligned by
// index.
QStringList liste(const QString& s) { return s.isEmpty() ? QStringList() : s.split(QLatin1Char(';')); }

// Tries the default locale's notation first and the plain one with a decimal point second; a text
// that neither can read counts as 0.
double wert(const QString& s) {
    bool ok = false;
    double v = QLocale().toDouble(s.trimmed(), &ok);
    if (!ok)
        v = s.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// One text of a row of texts above or below a graph.
struct TZeilenText {
    QString text;
    QColor farbe;
    int wunsch;     // where it would start
    int breite;
    double gewicht; // how firmly it keeps its place against its neighbours
    int vorrang;    // where a row is too short, the texts of the highest number go first
    int x = 0;      // where it starts
};

// Places the texts, in their order from left to right, between `links` and `rechts` (exclusive),
// at least `abstand` apart, each as near its wished start as its neighbours allow (a heavier text
// moves less); false, and nothing placed, when they do not fit.
bool ZeileLegen(std::vector<TZeilenText>& t, int links, int rechts, int abstand) {
    // Starts one gap below zero because n texts have only n - 1 gaps between them: widths 20, 30
    // and 10 with a gap of 4 need 68.
    int gesamt = -abstand;
    for (const TZeilenText& z : t)
        gesamt += z.breite + abstand;
    if (gesamt > rechts - links)
        return false;
    // Neighbours that would overlap form a block placed as one, at the weighted mean of the starts
    // its texts wish for.
    struct Block {
        size_t von, bis;
        int breite;
        double gewicht, summe; // sum of weight x (wished start - offset in the block)
        int start;
    };
    std::vector<Block> bloecke;
    // The upper limit cannot fall below `links`, as std::clamp requires: a block is at most as
    // wide as the whole row, and that was found to fit above.
    auto legen = [&](Block& b) { b.start = std::clamp(rnd(b.summe / b.gewicht), links, rechts - b.breite); };
    for (size_t i = 0; i < t.size(); ++i) {
        Block b{i, i, t[i].breite, t[i].gewicht, t[i].gewicht * t[i].wunsch, 0};
        legen(b);
        // Repeated because the merged block may start further left than either part did and so run
        // into the block before it.
        while (!bloecke.empty() && bloecke.back().start + bloecke.back().breite + abstand > b.start) {
            Block a = bloecke.back();
            bloecke.pop_back();
            const int versatz = a.breite + abstand;
            // The joined text's wish is converted into a wish for the start of the whole block.
            // Example with gap 4 and weights 1: a is 20 wide and wishes 10, b is 10 wide and
            // wishes 16. The offset is 24, the sum 10 + 16 - 24 = 2, the weight 2, so the block
            // starts at 1 and b at 25.
            a.summe += b.summe - b.gewicht * versatz;
            a.gewicht += b.gewicht;
            a.breite = versatz + b.breite;
            a.bis = b.bis;
            b = a;
            legen(b);
        }
        bloecke.push_back(b);
    }
    for (const Block& b : bloecke) {
        int x = b.start;
        for (size_t i = b.von; i <= b.bis; ++i) {
            t[i].x = x;
            x += t[i].breite + abstand;
        }
    }
    return true;
}

// Places the texts as ZeileLegen does, leaving out those of the highest `vorrang` until the rest fit.
void ZeileKuerzen(std::vector<TZeilenText>& t, int links, int rechts, int abstand) {
    // Ends with an empty list when even the last single text is wider than the room. Among equal
    // `vorrang` the leftmost text goes first, since max_element returns the first maximum.
    while (!t.empty() && !ZeileLegen(t, links, rechts, abstand))
        t.erase(std::max_element(t.begin(), t.end(),
                                 [](const TZeilenText& a, const TZeilenText& b) { return a.vorrang < b.vorrang; }));
}

} // namespace

// The sizes must be set before clear, which creates the picture from them. A later setWidth or
// setHeight alone leaves the existing picture as it is; the new size takes effect with the next
// clear.
TMiniGraph::TMiniGraph(int width, int height) {
    setWidth(width);
    setHeight(height);
    clear(Qt::white);
}

void TMiniGraph::setWidth(int w) {
    width_ = w;
    // At least 1, as a QImage of width 0 would be a null image that no painter can draw on.
    picwidth = std::max(1, w - 2 * horDist - 20);
}

void TMiniGraph::setHeight(int h) {
    height_ = h;
    PicHeight = std::max(1, h);
}

void TMiniGraph::clear(const QColor& c) {
    picture_ = QImage(picwidth, PicHeight, QImage::Format_RGB32);
    picture_.fill(c);
    // 3780 dots per metre are about 96 dpi.
    picture_.setDotsPerMeterX(3780);
    picture_.setDotsPerMeterY(3780);
}

// Sizes are meant for 96 dpi and shrink on a finer screen: 16 at 192 dpi becomes 8. A screendpi of
// 0 or less leaves the size unchanged, and the result is at least 1.
double TMiniGraph::fontPixels(double size) const {
    const double s = screendpi > 0 ? size * 96.0 / screendpi : size;
    return std::max(1.0, s);
}

int TMiniGraph::textWidth(const QString& s, double pixels) const {
    QFont f(QStringLiteral("Arial"));
    // The font and its rounding have to match those in text(), otherwise the measured widths would
    // not fit what is drawn.
    f.setPixelSize(std::max(1, rnd(pixels)));
    return QFontMetrics(f).horizontalAdvance(s);
}

int TMiniGraph::textHeight(double pixels) const {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, rnd(pixels)));
    return QFontMetrics(f).height();
}

void TMiniGraph::text(QPainter& p, int x, int y, const QString& s, const QColor& c, double pixels) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, rnd(pixels)));
    p.setFont(f);
    p.setPen(c);
    // y is the top edge of the text, while drawText expects the baseline, hence the added ascent.
    p.drawText(x, y + QFontMetrics(f).ascent(), s);
}

QString TMiniGraph::zahl(double v, int stellen) const {
    return ProgrammLocale().toString(v, 'f', std::max(0, stellen));
}

QByteArray TMiniGraph::Png() const {
    // Works on a copy: only the stated resolution changes to about 300 dpi, the pixels stay the
    // same, and picture_ keeps its 96 dpi.
    QImage img = picture_;
    img.setDotsPerMeterX(11811);
    img.setDotsPerMeterY(11811);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// The file extension alone decides the format, in upper or lower case. Both format checks come
// before the file is opened, so an unsupported format does not touch the target.
bool TMiniGraph::SavePicture(const QString& fileName, QString* error) const {
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    QByteArray format;
    if (ext == QLatin1String("BMP"))
        format = "BMP";
    else if (ext == QLatin1String("PNG"))
        format = "PNG";
    else if (ext == QLatin1String("JPG") || ext == QLatin1String("JPEG"))
        format = "JPEG";
    else if (ext == QLatin1String("TIF") || ext == QLatin1String("TIFF"))
        format = "TIFF";
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Fehler beim Speichern der Grafikdatei %1: %2").arg(fileName, why);
        return false;
    };
    if (format.isEmpty())
        return fail(QStringLiteral("Dieses Bildformat wird nicht unterstützt."));
    // Some formats, such as TIFF, come from Qt plugins that may not be installed.
    if (!QImageWriter::supportedImageFormats().contains(format.toLower()))
        return fail(QStringLiteral("Das Bildformat %1 ist auf diesem Computer nicht verfügbar.").arg(QString::fromLatin1(format)));
    QImage img = picture_;
    img.setDotsPerMeterX(11811);
    img.setDotsPerMeterY(11811);
    TAtomicFileDevice aus(fileName);
    if (!aus.open(QIODevice::WriteOnly))
        return fail(aus.errorString());
    QImageWriter w(&aus, format);
    if (!w.write(img))
        return fail(w.errorString());
    // The last step, reached only when the whole image has been written; its own failure is
    // reported like the others.
    if (!aus.commit())
        return fail(aus.errorString());
    return true;
}

// `raender` names the sides that get room for texts: t, b, l, r. Example with a picture of 200 x
// 80, "tb", txWidth 16, verdist 10 and wallwidth 8: top 10, bottom 80 - 10 - 5 = 65, left 8, right
// 192, so the plot area is 184 wide and 55 high. The grey wall reaches wallwidth further on both
// sides.
void TMiniGraph::PrepareGraphRect(int txWidth, int verdist, int wallwidth, const QString& raender, const QColor& aColor) {
    fraender = raender;
    Beschriftung.clear();
    clear(aColor);
    const int top = raender.contains(QLatin1Char('t')) ? verdist : 0;
    const int left = raender.contains(QLatin1Char('l')) ? txWidth : wallwidth;
    const int right = raender.contains(QLatin1Char('r')) ? picwidth - txWidth : picwidth - wallwidth;
    const int bottom = raender.contains(QLatin1Char('b')) ? PicHeight - verdist - 5 : PicHeight;
    // Opened only after clear, which replaces the picture.
    QPainter p(&picture_);
    if (right + wallwidth > left - wallwidth && bottom > top)
        p.fillRect(QRect(QPoint(left - wallwidth, top), QPoint(right + wallwidth - 1, bottom - 1)), kWand);
    if (right > left && bottom > top)
        p.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), Qt::white);
    // QRect built from two points includes both corners, therefore the - 1; gw_ and gh_ are the
    // full pixel counts.
    Graphrect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    gw_ = right - left;
    gh_ = bottom - top;
}

// Divides the plot width into n columns with gaps of about a fifth of a column's share, keeping 4
// pixels back for the edges. With gw_ 184 and n 5 the gap is 180 / 5 / 5 = 7.2, rounded to 7, and
// the column (184 - 28 - 4) / 5 = 30. False for no columns or columns narrower than 3 pixels.
bool TMiniGraph::ComputeGraphItemParams(int n) {
    fItemCount = n;
    if (n < 1) {
        sdist = sWidth = sHalfWidth = 0;
        return false;
    }
    sdist = rnd(double(gw_ - 4) / n / 5);
    sWidth = (gw_ - sdist * (n - 1) - 4) / n;
    sHalfWidth = sWidth / 2;
    return sWidth >= 3;
}

void TMiniGraph::DrawBars(int startpos, const QStringList& values, const QColor& aColor) {
    saeulen(startpos, values, {}, aColor);
}

void TMiniGraph::DrawBarsColored(int startpos, const QStringList& values, const QStringList& colors) {
    saeulen(startpos, values, colors, QColor());
}

void TMiniGraph::saeulen(int startpos, const QStringList& values, const QStringList& colors, const QColor& eine) {
    // The columns are filled as the chart pack fills its blocks; each gets a grey centre line.
    QPainter p(&picture_);
    TChartCanvas canvas;
    canvas.painter = &p;
    const int bottom = GraphTop() + gh_ - 1;
    for (int i = 0; i < values.size(); ++i) {
        // With gh_ 55, maxGraphValue 100 and the value 40 the column is 22 high. Larger values are
        // cut at the full height, negative ones at 0.
        const int h = std::clamp(rnd(gh_ / maxGraphValue * wert(values.at(i))), 0, gh_);
        // Limited to the bottom row, so that a value of 0 still shows as a line one pixel high.
        const int top = std::min(bottom, GraphTop() + gh_ - h);
        QPainterPath saeule;
        saeule.addRect(QRectF(startpos, top, sWidth, bottom - top + 1));
        // DrawBarsColored passes an invalid QColor as `eine`, and that is what selects the colour
        // list.
        canvas.fill(saeule, eine.isValid() ? eine : farbeAusText(colors.value(i)), TFillStyle::Solid, Qt::NoPen);
        DrawMarkerLine(p, startpos + sHalfWidth, GraphTop(), bottom, kGrau);
        startpos += sdist + sWidth;
    }
}

// `startpos` is the middle of the first column, not its left edge. The loop runs over fItemCount,
// so ComputeGraphItemParams must have run for the same values; an entry missing from a list gives
// an empty text, though `proz` is still written.
void TMiniGraph::DrawValuesAboveAndBelow(int startpos, const QStringList& aval, const QStringList& aItm,
                                         const QString& proz) {
    const double px = fontPixels(height_ / 10);
    const int th = textHeight(px);
    QPainter p(&picture_);
    for (int i = 0; i < fItemCount; ++i) {
        if (fraender.contains(QLatin1Char('t'))) {
            const QString s = aval.value(i) + proz;
            text(p, startpos - textWidth(s, px) / 2, GraphTop() - th - 1, s, Qt::black, px);
        }
        if (fraender.contains(QLatin1Char('b'))) {
            const QString s = aItm.value(i);
            text(p, startpos - textWidth(s, px) / 2, GraphTop() + gh_ - 1, s, Qt::black, px);
        }
        startpos += sdist + sWidth;
    }
}

void TMiniGraph::DrawTextLeftAndRight(const QStringList& captions) {
    const double px = fontPixels(height_ / 10);
    QPainter p(&picture_);
    // value() gives an empty text for a missing entry, so a list with one caption or none is
    // allowed. The left text ends 13 pixels before the plot area, the right one starts 13 after
    // it.
    if (!captions.value(0).isEmpty())
        text(p, GraphLeft() - 13 - textWidth(captions.value(0), px), GraphTop(), captions.value(0), Qt::black, px);
    if (!captions.value(1).isEmpty())
        text(p, GraphLeft() + gw_ + 13, GraphTop(), captions.value(1), Qt::black, px);
}

void TMiniGraph::DrawLinesTopAndBottom() {
    QPainter p(&picture_);
    p.setPen(kGrau);
    if (fraender.contains(QLatin1Char('t')))
        p.drawLine(GraphLeft(), GraphTop(), GraphLeft() + gw_ - 1, GraphTop());
    if (fraender.contains(QLatin1Char('b')))
        p.drawLine(GraphLeft(), GraphTop() + gh_ - 1, GraphLeft() + gw_ - 1, GraphTop() + gh_ - 1);
}

void TMiniGraph::KeineDarstellung() {
    QPainter p(&picture_);
    const int mid = rnd(gh_ / 2.0 + GraphTop());
    text(p, GraphLeft() + 10, mid - 4 - textHeight(fontPixels(height_ / 10)) / 2, QStringLiteral("keine Darstellung möglich"),
         kSilber, fontPixels(height_ / 10));
}

void TMiniGraph::HistoColored(const QString& items, const QString& values, const QString& valuecaptions,
                              const QString& captions, const QString& proz, const QString& raender, const QString& colors) {
    PrepareGraphRect(16, height_ / 8, 8, raender, Qt::white);
    const QStringList v = liste(values);
    // False has two causes: an empty list leaves just the empty frame, while columns that would be
    // too narrow get the note instead.
    if (!ComputeGraphItemParams(int(v.size()))) {
        if (!v.isEmpty())
            KeineDarstellung();
        DrawLinesTopAndBottom();
        lastgraph = 5;
        return;
    }
    DrawBarsColored(GraphLeft() + 3, v, liste(colors));
    // With "%" the values themselves stand above the columns, otherwise the separate captions do:
    // "40;60" with "%" shows "40%" and "60%". The added sHalfWidth moves from the column's left
    // edge to its middle.
    DrawValuesAboveAndBelow(GraphLeft() + sHalfWidth + 3, proz == QLatin1String("%") ? v : liste(valuecaptions),
                            liste(items), proz);
    DrawTextLeftAndRight(liste(captions));
    DrawLinesTopAndBottom();
    lastgraph = 5;
}

// Takes the same path as HistoColored, but with one colour for all columns and no texts at the
// left and right.
void TMiniGraph::HistoAuswahl(const QString& items, const QString& values, const QString& valuecaptions,
                              const QString&, const QString& proz, const QString& raender, const QColor& aColor) {
    Color = aColor;
    PrepareGraphRect(16, height_ / 8, 8, raender, Qt::white);
    const QStringList v = liste(values);
    if (!ComputeGraphItemParams(int(v.size()))) {
        if (!v.isEmpty())
            KeineDarstellung();
        DrawLinesTopAndBottom();
        lastgraph = 5;
        return;
    }
    DrawBars(GraphLeft() + 3, v, aColor);
    DrawValuesAboveAndBelow(GraphLeft() + sHalfWidth + 3, proz == QLatin1String("%") ? v : liste(valuecaptions),
                            liste(items), proz);
    DrawLinesTopAndBottom();
    lastgraph = 5;
}

void TMiniGraph::MeanPer100(double position, double ug, double og, const QString& raender, const QColor& aColor) {
    Color = aColor;
    PrepareGraphRect(16, height_ / 8, 8, raender, Qt::white);
    QPainter p(&picture_);
    p.setPen(kSilber);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, so gw_ - 1
    // ends exactly on the last column of the plot area.
    p.drawRect(QRect(GraphLeft(), GraphTop(), gw_ - 1, gh_ - 1));
    const QRect rows(QPoint(GraphLeft(), GraphTop() + 1), QPoint(GraphLeft() + gw_ - 1, GraphTop() + gh_ - 1));
    DrawValueBand(p, rnd(ug / 100 * gw_ + GraphLeft()), rnd(og / 100 * gw_ + GraphLeft()), rows, Color);
    // The - 1 puts 100 percent on the last pixel column inside the plot area. The position is kept
    // in a member because Mean places its value text by it.
    fMarkerPos = rnd(position / 100 * gw_ - 1) + GraphLeft();
    PointerType = 1;
    DrawMarkerLine(p, fMarkerPos, GraphTop(), GraphTop() + gh_ - 1, PointerColor);
}

void TMiniGraph::Mean(double position, double ug, double og, double skmin, double skmax, const QString& raender,
                      const QColor& aColor) {
    const double d = skmax - skmin;
    double lo = 0, hi = 0;
    if (d != 0) {
        // Converts scale values into percent of the width: on a scale from 1 to 5 a mean of 3 lies
        // at 50, and a band from 2 to 4 covers 25 to 75. The band's lower end is cut at 0 and its
        // upper end at 100.
        const double pos = (position - skmin) / d * 100;
        lo = std::max(0.0, (ug - skmin) / d * 100);
        hi = std::min(100.0, (og - skmin) / d * 100);
        MeanPer100(pos, lo, hi, raender, aColor);
    } else {
        // Equal scale ends: no band and no marker, the texts on a cleared picture.
        Color = aColor;
        PrepareGraphRect(16, height_ / 8, 8, raender, Qt::white);
        fMarkerPos = GraphLeft();
    }
    const double px = fontPixels(height_ / 10);
    const int th = textHeight(px);
    // Opened only now, since PrepareGraphRect and MeanPer100 paint on the same picture with
    // painters of their own.
    QPainter p(&picture_);
    const int above = GraphTop() - th - 1;
    text(p, GraphLeft() - 3, above, zahl(skmin, StellenMinMax), Qt::black, px);
    const QString maxText = zahl(skmax, StellenMinMax);
    text(p, GraphLeft() + gw_ - 3 - textWidth(maxText, px), above, maxText, Qt::black, px);
    const QString mw = zahl(position, Stellen);
    text(p, fMarkerPos - textWidth(mw, px) / 3, above, mw, kRot, px);
    if (d == 0)
        return;
    const int xu = rnd(lo / 100 * gw_ + GraphLeft());
    const int xo = rnd(hi / 100 * gw_ + GraphLeft());
    const QString us = zahl(ug, Stellen);
    const QString os = zahl(og, Stellen);
    // The lower limit's text stands left of the band unless it would leave the plot area. With the
    // area starting at 8, xu 20 and a text 25 wide, 20 - 25 = -5 is too far left, so it starts at
    // 19.
    int x = xu - textWidth(us, px);
    if (x < GraphLeft())
        x = xu - 1;
    text(p, x, GraphTop() + 2, us, kBlau, px);
    x = xo - 1;
    // The mirror case for the upper limit: with the area ending at 192, xo 180 and a width of 25,
    // 179 + 25 = 204 is too far right, so the text ends at xo and starts at 155.
    if (x + textWidth(os, px) > GraphLeft() + gw_)
        x = xo - textWidth(os, px);
    text(p, x, GraphTop() + 2, os, kBlau, px);
}

void TMiniGraph::BoxPlot(double q1, double q2, double q3, double a1, double a2, double minS, double maxS,
                         double versatz, const QString& raender, const QColor& aColor) {
    Color = aColor;
    PrepareGraphRect(16, height_ / 8, 8, raender, Qt::white);
    const int mid = rnd(gh_ / 2.0 + GraphTop());
    // Equal scale ends would make X below divide by zero.
    if (maxS == minS) {
        QPainter p(&picture_);
        text(p, GraphLeft() + 10, mid - 4, QStringLiteral("keine Darstellung möglich"), kSilber, fontPixels(height_ / 10));
        return;
    }
    q1 += versatz;
    q2 += versatz;
    q3 += versatz;
    // Maps a scale value to a pixel column: with a scale from 1 to 5, gw_ 184 and the left edge at
    // 8, the value 3 lands on 100. BoxPlotBeschriften uses the same formula, and the two must stay
    // alike for the texts to match the boxes.
    auto X = [&](double v) { return rnd((v - minS) / (maxS - minS) * gw_ + GraphLeft()); };
    QPainter p(&picture_);
    const int top = GraphTop() + 2, bottom = GraphTop() + gh_ - 3;
    p.setPen(QPen(kBlau, 1));
    p.drawRect(QRect(QPoint(X(q1), top), QPoint(X(q2), bottom)));
    p.setPen(QPen(kGruen, 1));
    p.drawRect(QRect(QPoint(X(q2), top), QPoint(X(q3), bottom)));
    // Drawn after both boxes so that the median covers the edge they share.
    DrawMarkerLine(p, X(q2), GraphTop(), GraphTop() + gh_ - 1, kRot, 3);
    // Compared in pixels, so a whisker that would have no length is left out.
    if (X(q1) > X(a1)) {
        p.setPen(QPen(kBlau, 1));
        p.drawLine(X(a1), mid, X(q1), mid);
    }
    if (X(a2) > X(q3)) {
        p.setPen(QPen(kGruen, 1));
        p.drawLine(X(q3), mid, X(a2), mid);
    }
    // Can be called while p is active because it only measures and fills Beschriftung; the loop
    // below does the drawing, with the same font size as was measured. The quartiles passed on
    // already include `versatz`, so the numbers written include it too.
    BoxPlotBeschriften(q1, q2, q3, minS, maxS);
    const double px = fontPixels(height_ / 10);
    for (const TGraphText& t : Beschriftung)
        text(p, t.rect.left(), t.rect.top(), t.text, t.farbe, px);
}

void TMiniGraph::BoxPlotBeschriften(double q1, double q2, double q3, double minS, double maxS) {
    // Deliberate: the texts stand where the box plot puts them (the scale ends above the graph's
    // ends, each quartile a third of its width left of its position) only as far as they leave
    // each other room inside the picture. Where they would overlap they move apart, the scale ends
    // keeping their place; where one row is too short, the quartiles go to a row below the graph;
    // what still finds no room is left out, the median last.
    const double px = fontPixels(height_ / 10);
    const int th = textHeight(px);
    const int abstand = std::max(2, textWidth(QStringLiteral(" "), px));
    const int oben = std::max(0, GraphTop() - th - 1);
    const int unten = GraphTop() + gh_;
    if (oben + th > PicHeight)
        return;
    // The lower row must neither touch the upper one nor leave the picture. Without "b" in the
    // margins the plot area reaches the picture's bottom, and there is no lower row.
    const bool untenFrei = unten >= oben + th && unten + th <= PicHeight;
    auto X = [&](double v) { return rnd((v - minS) / (maxS - minS) * gw_ + GraphLeft()); };
    auto eintrag = [&](const QString& s, const QColor& c, int wunsch, double gewicht, int vorrang) {
        return TZeilenText{s, c, wunsch, textWidth(s, px), gewicht, vorrang};
    };
    const QString mn = zahl(minS, StellenMinMax);
    const QString mx = zahl(maxS, StellenMinMax);
    // The weight of 10000 against 1 for a quartile makes the scale ends practically stay put when
    // texts are pushed apart. By the last numbers, texts are given up in the order first quartile,
    // third quartile, maximum, minimum, median.
    std::vector<TZeilenText> enden{eintrag(mn, Qt::black, GraphLeft(), 10000, 1),
                                   eintrag(mx, Qt::black, GraphLeft() + gw_ + 2 - textWidth(mx, px), 10000, 2)};
    std::vector<std::pair<double, TZeilenText>> q;
    for (const auto& [v, c, vorrang] : {std::tuple{q1, kBlau, 4}, std::tuple{q2, kRot, 0}, std::tuple{q3, kGruen, 3}}) {
        const QString s = zahl(v, Stellen);
        q.push_back({v, eintrag(s, c, X(v) - textWidth(s, px) / 3, 1, vorrang)});
    }
    // ZeileLegen keeps the order of the list, so the texts must be sorted by position first; the
    // stable sort leaves equal quartiles in the order q1, q2, q3.
    std::stable_sort(q.begin(), q.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TZeilenText> quartile;
    for (const auto& e : q)
        quartile.push_back(e.second);
    std::vector<TZeilenText> alle{enden.front()};
    alle.insert(alle.end(), quartile.begin(), quartile.end());
    alle.push_back(enden.back());

    auto setzen = [&](const std::vector<TZeilenText>& zeile, int y) {
        for (const TZeilenText& z : zeile)
            Beschriftung.push_back({z.text, z.farbe, QRect(z.x, y, z.breite, th)});
    };
    // The limits are those of the picture, not of the plot area, so texts may reach into the side
    // margins.
    if (!ZeileLegen(alle, 0, picwidth, abstand) && untenFrei) {
        ZeileKuerzen(enden, 0, picwidth, abstand);
        ZeileKuerzen(quartile, 0, picwidth, abstand);
        setzen(enden, oben);
        setzen(quartile, unten);
        return;
    }
    // Reached when everything fits in one row, where nothing is dropped, or when there is no room
    // below, where texts go by `vorrang` until the rest fit.
    ZeileKuerzen(alle, 0, picwidth, abstand);
    setzen(alle, oben);
}

void TMiniGraph::BarWertDiff(double position, double abweichung, int min, int max, const QString& captions,
                             const QString& raender, const QColor& aColor) {
    Color = aColor;
    PrepareGraphRect(16, height_ / 8, 8, raender, Qt::white);
    ComputeGraphItemParams(1);
    QPainter p(&picture_);
    const int n = max - min;
    const double px = fontPixels(rnd(gh_ / 7.0));
    auto label = [&](int x, const QString& s) {
        // Centres the label roughly, counting 3 pixels for half a character.
        text(p, x - 3 * int(s.size()), GraphTop() + gh_ - 2, s, Qt::black, px);
    };
    if (n > 0) {
        const double step = double(gw_) / n;
        double x = 1;
        // Draws the ticks from min to max - 1. With 1 to 5 and gw_ 184 the step is 46, and with
        // the left edge at 8 the ticks stand at 8, 54, 100 and 146. The tick for max follows
        // separately on the last pixel column, at 191.
        for (int i = 1; i <= n; ++i) {
            const int tx = rnd(x) + GraphLeft() - 1;
            // Set again in each round because label leaves the pen black.
            p.setPen(kSilber);
            p.drawLine(tx, GraphTop() + 2, tx, GraphTop() + gh_ - 1);
            label(i == 1 ? rnd(x + 2) + GraphLeft() : rnd(x) + GraphLeft(), QString::number(min + i - 1));
            x += step;
        }
        const int tx = GraphLeft() + gw_ - 1;
        p.setPen(kSilber);
        p.drawLine(tx, GraphTop() + 2, tx, GraphTop() + gh_ - 1);
        label(tx, QString::number(max));
        // Position and band measured from the graph's left edge, as the ticks are.
        const double span = std::abs(double(max - min));
        const int pos = rnd((position - 1) / span * gw_) + GraphLeft();
        const int q = rnd((position - 1) / span * gw_ - gw_ / 100.0 * abweichung) + GraphLeft();
        const QRect rows(QPoint(GraphLeft(), GraphTop() + 24), QPoint(GraphLeft() + gw_ - 1, gh_ + 7));
        // A positive deviation puts the band left of the marker in light green, a negative one
        // right of it in light red.
        DrawValueBand(p, pos, q, rows, abweichung >= 0 ? BgrFarbe(0x00B7FFC4) : BgrFarbe(0x00D5DAFF));
        DrawMarkerLine(p, pos, GraphTop(), GraphTop() + gh_ - 1, kBlau, 2);
    }
    // The two calls below open their own painters, and a QImage can have only one active painter
    // at a time.
    p.end();
    DrawTextLeftAndRight(liste(captions));
    DrawLinesTopAndBottom();
    lastgraph = 1;
}
