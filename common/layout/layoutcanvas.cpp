// Canvas of the paper layout: pixel-sized fonts without hinting or kerning, measured on one fixed
// reference device so that screen scale and screen resolution never change a width.
#include "common/layout/layoutcanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
    QString k = f.Name;
    k += QLatin1Char('|');
    k += QString::number(f.Height);
    k += QLatin1Char('|');
    k += QLatin1Char(f.Bold ? '1' : '0');
    k += QLatin1Char(f.Italic ? '1' : '0');
    k += QLatin1Char(f.Underline ? '1' : '0');
    return k;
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

static QString Druckbar(const QString& text) {
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 32; }))
        return text;
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 32)
            s += c;
    return s;
}

// Characters whose advance a font may give one by one: Latin letters, digits and punctuation
// (without the soft hyphen, which shaping hides), dashes, quotes and the like, and the euro sign;
// not the separators, direction marks and the fraction slash among them.
static int EinfachIndex(char16_t c) {
    if (c >= 0x20 && c < 0x250 && c != 0xAD && (c < 0x7F || c >= 0xA0))
        return c - 0x20;
    if ((c >= 0x2010 && c < 0x2028) || (c >= 0x2030 && c < 0x205F && c != 0x2044))
        return 0x230 + (c - 0x2010);
    if (c == 0x20AC)
        return 0x280;
    return -1;
}
static constexpr int kEinfachAnzahl = 0x281;

// The feature tags of an OpenType GSUB or GPOS table.
static QList<QByteArray> Merkmale(const QByteArray& tabelle) {
    QList<QByteArray> tags;
    if (tabelle.size() < 10)
        return tags;
    const auto* d = reinterpret_cast<const uchar*>(tabelle.constData());
    auto u16 = [&](qsizetype at) { return at + 2 <= tabelle.size() ? qFromBigEndian<quint16>(d + at) : 0; };
    const qsizetype liste = u16(6);
    const int n = u16(liste);
    for (int i = 0; i < n && liste + 2 + 6 * i + 4 <= tabelle.size(); ++i)
        tags.append(tabelle.mid(liste + 2 + 6 * i, 4));
    return tags;
}

// A font of the layout with its Qt font, its metrics and the widths measured so far. Where the
// font neither substitutes nor positions glyphs by context (kerning is off), a text's width is
// the sum of its characters' advances, which is what shaping gives; that is checked once per font
// against a shaped sample holding every such character.
struct TCanvas::Schriftdaten {
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, int> breiten;
    bool einzeln = false;
    std::vector<qreal> vorschub;

    explicit Schriftdaten(const QFont& f) : font(f), metrics(f, &ReferenceDevice()) {
        // Features shaping applies by default that join or move letters (kerning is off); the
        // others touch combining marks, other languages or are applied only on request.
        static const QList<QByteArray> kontext{"liga", "clig", "calt", "rclt", "rlig", "rvrn", "curs", "dist"};
        const QRawFont roh = QRawFont::fromFont(font);
        for (const char* tabelle : {"GSUB", "GPOS"})
            for (const QByteArray& tag : Merkmale(roh.fontTable(tabelle)))
                if (kontext.contains(tag))
                    return;
        vorschub.assign(kEinfachAnzahl, -1); // -1: measured by shaping (the font lacks the character)
        QString probe;
        qreal summe = 0;
        for (char16_t c = 0x20; c < 0x20AD; ++c) {
            const int i = EinfachIndex(c);
            if (i < 0 || !roh.supportsCharacter(QChar(c)))
                continue;
            vorschub[static_cast<size_t>(i)] = metrics.horizontalAdvance(QChar(c));
            summe += vorschub[static_cast<size_t>(i)];
            probe += QChar(c);
        }
        for (const char* paar : {"fi", "fl", "ff", "ffi", "ffl", "ft", "Th", "st", "ck", "ch", "tz"}) {
            for (const char* z = paar; *z; ++z)
                summe += qMax<qreal>(0, vorschub[static_cast<size_t>(EinfachIndex(char16_t(*z)))]);
            probe += QLatin1String(paar);
        }
        einzeln = summe == metrics.horizontalAdvance(probe);
    }

    // The width of the printable characters of the text as the sum of their advances; false
    // when it must be shaped.
    bool Summe(QStringView text, qreal& summe) const {
        if (!einzeln)
            return false;
        summe = 0;
        for (const QChar c : text) {
            if (c.unicode() < 32)
                continue;
            const int i = EinfachIndex(c.unicode());
            if (i < 0 || vorschub[static_cast<size_t>(i)] < 0)
                return false;
            summe += vorschub[static_cast<size_t>(i)];
        }
        return true;
    }
};

namespace {
QHash<QString, std::shared_ptr<TCanvas::Schriftdaten>>& Schriften() {
    static QHash<QString, std::shared_ptr<TCanvas::Schriftdaten>> cache;
    return cache;
}
} // namespace

TCanvas::Schriftdaten& TCanvas::Daten(const TLayoutFont& f) {
    auto& cache = Schriften();
    const QString k = Key(f);
    auto it = cache.constFind(k);
    if (it == cache.constEnd())
        it = cache.insert(k, std::make_shared<Schriftdaten>(QtFont(f)));
    return **it;
}

const QFontMetricsF& TCanvas::Metrics(const TLayoutFont& f) { return Daten(f).metrics; }

void TCanvas::BreitenVergessen() {
    for (const auto& d : std::as_const(Schriften()))
        d->breiten.clear();
}

TCanvas::Schriftdaten& TCanvas::schrift() const {
    if (!fLetzteDaten || !(fLetzteSchrift == Font)) {
        fLetzteDaten = &Daten(Font);
        fLetzteSchrift = Font;
    }
    return *fLetzteDaten;
}

const QFontMetricsF& TCanvas::metrik() const { return schrift().metrics; }

int TCanvas::TextWidth(QStringView text) const {
    Schriftdaten& d = schrift();
    qreal summe = 0;
    if (d.Summe(text, summe))
        return RundeGerade(summe);
    const QString t = text.toString();
    auto it = d.breiten.constFind(t);
    if (it == d.breiten.constEnd())
        it = d.breiten.insert(t, RundeGerade(d.metrics.horizontalAdvance(Druckbar(t))));
    return *it;
}

int TCanvas::TextWidth(const QString& text) const { return TextWidth(QStringView(text)); }

int TCanvas::TextHeight(const QString&) const {
    const QFontMetricsF& m = metrik();
    return RundeGerade(m.ascent() + m.descent());
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    const QString s = Druckbar(text);
    if (!fPainter || s.isEmpty())
        return;
    // Blanks leave no trace unless underlined.
    if (!Font.Underline && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == QLatin1Char(' '); }))
        return;
    Schriftdaten& d = schrift();
    if (fGesetzteSchrift != &d) {
        fPainter->setFont(d.font);
        fGesetzteSchrift = &d;
    }
    stift(QPen(Font.Color));
    fPainter->drawText(QPointF(x, y + metrik().ascent()), s);
}

void TCanvas::stift(const QPen& pen) {
    if (fStiftGesetzt && fGesetzterStift == pen)
        return;
    fPainter->setPen(pen);
    fGesetzterStift = pen;
    fStiftGesetzt = true;
}

void TCanvas::applyPen() {
    if (PenStyle == Qt::NoPen) {
        stift(QPen(Qt::NoPen));
        return;
    }
    stift(QPen(PenColor, qMax(1, PenWidth), PenStyle, Qt::FlatCap, Qt::MiterJoin));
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
