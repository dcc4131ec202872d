// Canvas of the paper layout: pixel-sized fonts without hinting or kerning, measured on one fixed
// reference device so that screen scale and screen resolution never change a width.
#include "common/layout/layoutcanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <memory>

int RundeGerade(double v) { return static_cast<int>(std::nearbyint(v)); }

void TLayoutFont::SetSize(int size) {
    // MulDiv(size, 96, 72) rounds halves away from zero.
    Height = -static_cast<int>(std::floor(std::abs(size) * 96.0 / 72.0 + 0.5)) * (size < 0 ? -1 : 1);
}

int TLayoutFont::Size() const {
    const int h = Height < 0 ? -Height : Height;
    return static_cast<int>(std::floor(h * 72.0 / 96.0 + 0.5));
}

namespace {

// The device every width is measured on: an image has no screen scale.
const QImage& ReferenceDevice() {
    static const QImage device(1, 1, QImage::Format_RGB32);
    return device;
}

QString Key(const TLayoutFont& f) {
    return QStringLiteral("%1|%2|%3%4%5").arg(f.Name).arg(f.Height).arg(f.Bold).arg(f.Italic).arg(f.Underline);
}

QFont BaseFont(const QString& name, bool bold, bool italic, int pixelSize) {
    QFont q(name);
    q.setPixelSize(qMax(1, pixelSize));
    q.setBold(bold);
    q.setItalic(italic);
    q.setKerning(false);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    return q;
}

// Cell height per em of a family, measured once at a large size.
double CellPerEm(const QString& name, bool bold, bool italic) {
    static QHash<QString, double> cache;
    const QString k = name + QLatin1Char('|') + QString::number(bold) + QString::number(italic);
    auto it = cache.constFind(k);
    if (it != cache.constEnd())
        return *it;
    const QFontMetricsF m(BaseFont(name, bold, italic, 1000), &ReferenceDevice());
    const double r = (m.ascent() + m.descent()) / 1000.0;
    cache.insert(k, r > 0 ? r : 1.15);
    return cache.value(k);
}

} // namespace

QFont TCanvas::QtFont(const TLayoutFont& f) {
    const int em = f.Height < 0 ? -f.Height : RundeGerade(f.Height / CellPerEm(f.Name, f.Bold, f.Italic));
    QFont q = BaseFont(f.Name, f.Bold, f.Italic, em);
    q.setUnderline(f.Underline);
    return q;
}

const QFontMetricsF& TCanvas::Metrics(const TLayoutFont& f) {
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString k = Key(f);
    auto it = cache.constFind(k);
    if (it == cache.constEnd())
        it = cache.insert(k, std::make_shared<QFontMetricsF>(QtFont(f), &ReferenceDevice()));
    return **it;
}

static QString Druckbar(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 32)
            s += c;
    return s;
}

const QFontMetricsF& TCanvas::metrik() const {
    if (!fLetzteMetrik || !(fLetzteSchrift == Font)) {
        fLetzteMetrik = &Metrics(Font);
        fLetzteSchrift = Font;
    }
    return *fLetzteMetrik;
}

int TCanvas::TextWidth(const QString& text) const {
    return RundeGerade(metrik().horizontalAdvance(Druckbar(text)));
}

int TCanvas::TextHeight(const QString&) const {
    const QFontMetricsF& m = metrik();
    return RundeGerade(m.ascent() + m.descent());
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    const QString s = Druckbar(text);
    if (!fPainter || s.isEmpty())
        return;
    fPainter->setFont(QtFont(Font));
    fPainter->setPen(QPen(Font.Color));
    fPainter->drawText(QPointF(x, y + metrik().ascent()), s);
}

void TCanvas::applyPen() {
    if (PenStyle == Qt::NoPen) {
        fPainter->setPen(Qt::NoPen);
        return;
    }
    QPen pen(PenColor, qMax(1, PenWidth), PenStyle, Qt::FlatCap, Qt::MiterJoin);
    fPainter->setPen(pen);
}

void TCanvas::Line(int x1, int y1, int x2, int y2) {
    if (!fPainter)
        return;
    applyPen();
    fPainter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void TCanvas::Polyline(const QVector<QPoint>& points) {
    if (!fPainter)
        return;
    applyPen();
    fPainter->drawPolyline(points.constData(), static_cast<int>(points.size()));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!fPainter)
        return;
    applyPen();
    fPainter->setBrush(BrushClear ? QBrush(Qt::NoBrush) : QBrush(BrushColor));
    fPainter->drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2, const QColor& color) {
    if (fPainter)
        fPainter->fillRect(QRectF(x1, y1, x2 - x1, y2 - y1), color);
}

void TCanvas::Polygon(const QVector<QPoint>& points) {
    if (!fPainter)
        return;
    applyPen();
    fPainter->setBrush(BrushClear ? QBrush(Qt::NoBrush) : QBrush(BrushColor));
    fPainter->drawPolygon(points.constData(), static_cast<int>(points.size()));
}

void TCanvas::Draw(int x, int y, const QImage& image) {
    if (fPainter && !image.isNull())
        fPainter->drawImage(QRectF(x, y, image.width(), image.height()), image);
}
