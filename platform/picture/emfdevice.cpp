// The EMF paint engine: QPainter's primitives in device pixels (MM_TEXT), pens, brushes and fonts
// created once per kind and kept to the end, clipping to rectangles through saved device contexts.
#include "platform/picture/emfdevice.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

extern "C" {
#include <uemf.h>
}

namespace {

// The reference device of every file: 96 dots per inch exactly (480 pixels are 127 mm).
constexpr int kGeraetPixel = 1920;
constexpr int kGeraetMm = 508;

U_POINTL Punkt(const QPointF& p) { return point32_set(qRound(p.x()), qRound(p.y())); }

// The smallest whole rectangle around r, with right and bottom inside it: 0,0 with size 10 x 5
// gives 0,0 to 9,4. Callers use it for the bounds of a record.
U_RECTL Rechteck(const QRectF& r) {
    const QRect g = r.toAlignedRect();
    return rectl_set(point32_set(g.left(), g.top()), point32_set(g.right(), g.bottom()));
}

// Alpha is dropped here, so a half-transparent pen or brush is drawn opaque; stiftUndPinsel sorts
// out those with alpha 0 beforehand.
U_COLORREF Farbe(const QColor& c) { return colorref3_set(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

// A DIB of the picture, bottom row first: 24 bits without alpha, else 32 bits premultiplied.
struct TDib {
    QByteArray info;   // BITMAPINFO (header only)
    QByteArray pixel;
};

TDib DibAus(const QImage& bild, bool mitAlpha) {
    TDib d;
    const int w = bild.width(), h = bild.height();
    const QImage quelle = bild.convertToFormat(mitAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const int bytes = mitAlpha ? 4 : 3;
    // DIB rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes are 15, which gives 16.
    const int zeile = (w * bytes + 3) / 4 * 4;
    d.pixel = QByteArray(zeile * h, '\0');
    for (int y = 0; y < h; ++y) {
        // The first row written is the last of the picture, matching the positive height in the
        // header, which means bottom-up.
        const QRgb* von = reinterpret_cast<const QRgb*>(quelle.constScanLine(h - 1 - y));
        auto* nach = reinterpret_cast<uchar*>(d.pixel.data()) + qsizetype(y) * zeile;
        for (int x = 0; x < w; ++x) {
            const QRgb c = von[x];
            nach[x * bytes] = uchar(qBlue(c));
            nach[x * bytes + 1] = uchar(qGreen(c));
            nach[x * bytes + 2] = uchar(qRed(c));
            if (mitAlpha)
                nach[x * bytes + 3] = uchar(qAlpha(c));
        }
    }
    const U_BITMAPINFOHEADER kopf = bitmapinfoheader_set(w, h, 1, uint16_t(bytes * 8), U_BI_RGB, uint32_t(d.pixel.size()),
                                                         3780, 3780, 0, 0);
    d.info = QByteArray(reinterpret_cast<const char*>(&kopf), sizeof(kopf));
    return d;
}

// A format with an alpha channel may still be opaque throughout, so the pixels decide; the first
// one that is not opaque ends the search. drawImage picks the record type by the result.
bool HatAlpha(const QImage& bild) {
    if (!bild.hasAlphaChannel())
        return false;
    const QImage a = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* z = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(z[x]) != 255)
                return true;
    }
    return false;
}

} // namespace

// Writes drawing calls as EMF records into a stream in memory. begin opens the stream and writes
// the header, QPainter then calls updateState before the draw methods that need the new state, and
// end deletes the objects, finishes the file and leaves it in ergebnis. The members remember what
// is selected in the file at this point, which saves records that would change nothing; they must
// therefore match the records written so far.
class TEmfEngine : public QPaintEngine {
public:
    // PrimitiveTransform and PixmapTransform make QPainter hand over untransformed coordinates, so
    // the draw methods have to apply m_ themselves.
    TEmfEngine()
        : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | AlphaBlend |
                       PaintOutsidePaintEvent) {}
    ~TEmfEngine() override { aufraeumen(); }

    bool begin(QPaintDevice* pdev) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    Type type() const override { return User; }

    // The finished file; empty from begin until an end without errors.
    QByteArray ergebnis;

private:
    void anhaengen(char* satz);
    void aufraeumen();
    uint32_t objekt(const QString& schluessel, const std::function<char*(uint32_t*)>& anlegen);
    void waehlen(uint32_t& aktuell, uint32_t neu);
    // Selects the pen and brush for the next shape; false when neither draws anything.
    bool stiftUndPinsel(bool fuellen);
    void fuellmodus(Qt::FillRule regel);
    void clipSetzen();
    void zuruecksetzen();

    EMFTRACK* et_ = nullptr;
    EMFHANDLES* eht_ = nullptr;
    // Allocated by open_memstream and valid after the stream is flushed or closed; released with
    // free in aufraeumen.
    char* speicher_ = nullptr;
    size_t laenge_ = 0;
    // Set by a failed record and kept until the next begin, so drawing goes on but end gives no
    // file.
    bool fehler_ = false;
    QHash<QString, uint32_t> objekte_;
    uint32_t stift_ = 0, pinsel_ = 0, schrift_ = 0;
    // The colour as QRgb, or -1 when not known; qint64 because QRgb uses all 32 bits.
    qint64 textfarbe_ = -1;
    int fuellmodus_ = 0;
    bool clipGespeichert_ = false;
    QTransform m_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
};

bool TEmfEngine::begin(QPaintDevice* pdev) {
    aufraeumen();
    ergebnis.clear();
    auto* geraet = static_cast<TEmfDevice*>(pdev);
    const QSize g = geraet->size();
    // libuemf writes its file on finishing: into memory here.
    if (emf_start("/dev/null", 1 << 16, 1 << 16, &et_) != 0 || emf_htable_create(128, 128, &eht_) != 0)
        return false;
    // The file emf_start opened gives way to a memory stream; closing it first keeps the handle
    // from leaking.
    std::fclose(et_->fp);
    et_->fp = open_memstream(&speicher_, &laenge_);
    if (!et_->fp)
        return false;
    fehler_ = false;
    const double mmProPixel = 25.4 / geraet->dpi();
    const U_RECTL grenzen = rectl_set(point32_set(0, 0), point32_set(g.width() - 1, g.height() - 1));
    // The frame is in hundredths of a millimetre, inclusive: 480 pixels at 96 dpi are 127 mm, so
    // it runs from 0 to 12699.
    const U_RECTL rahmen = rectl_set(point32_set(0, 0), point32_set(qRound(g.width() * mmProPixel * 100) - 1,
                                                                  qRound(g.height() * mmProPixel * 100) - 1));
    static const char16_t kBeschreibung[] = u"Orvanto\0Grafik\0";
    anhaengen(U_EMRHEADER_set(grenzen, rahmen, nullptr, sizeof(kBeschreibung) / 2 - 1,
                              const_cast<uint16_t*>(reinterpret_cast<const uint16_t*>(kBeschreibung)),
                              sizel_set(kGeraetPixel, kGeraetPixel), sizel_set(kGeraetMm, kGeraetMm), 0));
    // One logical unit is one pixel with y downwards, as in Qt, so points need no conversion.
    anhaengen(U_EMRSETMAPMODE_set(U_MM_TEXT));
    anhaengen(U_EMRSETBKMODE_set(U_TRANSPARENT));
    anhaengen(U_EMRSETTEXTALIGN_set(U_TA_BASELINE));
    zuruecksetzen();
    setActive(true);
    return !fehler_;
}

bool TEmfEngine::end() {
    setActive(false);
    if (!et_)
        return false;
    if (clipGespeichert_) {
        // Comes before the stock objects: restoring brings back the selection of the time of
        // saving and would undo theirs.
        anhaengen(U_EMRRESTOREDC_set(-1));
        clipGespeichert_ = false;
    }
    // The stock objects back in, then every object made is deleted.
    anhaengen(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
    anhaengen(U_EMRSELECTOBJECT_set(U_WHITE_BRUSH));
    anhaengen(U_EMRSELECTOBJECT_set(U_SYSTEM_FONT));
    for (uint32_t h : std::as_const(objekte_)) {
        uint32_t ih = h;
        anhaengen(deleteobject_set(&ih, eht_));
    }
    objekte_.clear();
    anhaengen(U_EMREOF_set(0, nullptr, et_));
    const bool ok = !fehler_ && emf_finish(et_, eht_) == 0;
    // speicher_ and laenge_ are final once the stream is closed, so this comes before the copy.
    if (et_->fp) {
        std::fclose(et_->fp);
        et_->fp = nullptr;
    }
    if (ok && speicher_)
        ergebnis = QByteArray(speicher_, qsizetype(laenge_));
    aufraeumen();
    return ok;
}

// Can run repeatedly and on a half-built state: each pointer may be null before and is null
// afterwards. begin, end and the destructor rely on it.
void TEmfEngine::aufraeumen() {
    if (et_) {
        if (et_->fp)
            std::fclose(et_->fp);
        et_->fp = nullptr;
        emf_free(&et_);
        et_ = nullptr;
    }
    if (eht_)
        emf_htable_free(&eht_);
    eht_ = nullptr;
    std::free(speicher_);
    speicher_ = nullptr;
    laenge_ = 0;
    objekte_.clear();
}

// Takes over satz: U_REC_FREE lets emf_append release it, and without et_ it is released here. A
// null satz, from a builder that failed, counts as an error, so callers pass results on unchecked.
void TEmfEngine::anhaengen(char* satz) {
    if (!satz || !et_ || emf_append(reinterpret_cast<U_ENHMETARECORD*>(satz), et_, U_REC_FREE) != 0) {
        if (satz && !et_)
            std::free(satz);
        fehler_ = true;
    }
}

// Forces pen, brush, font, text colour and fill mode to be written again before their next use.
// The objects stay in objekte_, since restoring a device context changes the selection but deletes
// nothing.
void TEmfEngine::zuruecksetzen() {
    stift_ = pinsel_ = schrift_ = 0;
    textfarbe_ = -1;
    fuellmodus_ = 0;
}

// The key must hold all properties `anlegen` uses; two objects that share a key would share the
// first one's handle. Its first letter keeps the kinds apart: x and p for pens, b for brushes, f
// for fonts.
uint32_t TEmfEngine::objekt(const QString& schluessel, const std::function<char*(uint32_t*)>& anlegen) {
    const auto it = objekte_.constFind(schluessel);
    if (it != objekte_.constEnd())
        return *it;
    uint32_t ih = 0;
    anhaengen(anlegen(&ih));
    objekte_.insert(schluessel, ih);
    return ih;
}

void TEmfEngine::waehlen(uint32_t& aktuell, uint32_t neu) {
    if (aktuell == neu)
        return;
    anhaengen(U_EMRSELECTOBJECT_set(neu));
    aktuell = neu;
}

bool TEmfEngine::stiftUndPinsel(bool fuellen) {
    const bool zieht = pen_.style() != Qt::NoPen && pen_.color().alpha() > 0;
    const bool fuellt = fuellen && brush_.style() != Qt::NoBrush && brush_.color().alpha() > 0;
    if (!zieht) {
        // Selected explicitly, or the pen of the shape before would draw the outline.
        waehlen(stift_, U_NULL_PEN);
    } else {
        // The mean of the scales in both directions: 2 by 8 has determinant 16 and gives 4, so a
        // pen of 1.5 becomes 6 pixels wide.
        const double massstab = std::sqrt(std::abs(m_.determinant()));
        // Width 0 makes GDI draw one pixel wide whatever the scale.
        const int breite = pen_.isCosmetic() || pen_.widthF() <= 0 ? 0 : qRound(pen_.widthF() * massstab);
        uint32_t stil = U_PS_SOLID;
        switch (pen_.style()) {
        case Qt::DashLine: stil = U_PS_DASH; break;
        case Qt::DotLine: stil = U_PS_DOT; break;
        case Qt::DashDotLine: stil = U_PS_DASHDOT; break;
        case Qt::DashDotDotLine: stil = U_PS_DASHDOTDOT; break;
        default: break;
        }
        const QColor c = pen_.color();
        if (breite > 1 && stil == U_PS_SOLID) {
            // A wide pen with Qt's ends and joins.
            const uint32_t ende = pen_.capStyle() == Qt::FlatCap     ? U_PS_ENDCAP_FLAT
                                  : pen_.capStyle() == Qt::RoundCap ? U_PS_ENDCAP_ROUND
                                                                    : U_PS_ENDCAP_SQUARE;
            const uint32_t ecke = pen_.joinStyle() == Qt::MiterJoin  ? U_PS_JOIN_MITER
                                  : pen_.joinStyle() == Qt::RoundJoin ? U_PS_JOIN_ROUND
                                                                      : U_PS_JOIN_BEVEL;
            const uint32_t s = U_PS_GEOMETRIC | U_PS_SOLID | ende | ecke;
            waehlen(stift_, objekt(QStringLiteral("x%1/%2/%3").arg(s).arg(breite).arg(c.rgb()), [&](uint32_t* ih) {
                PU_EXTLOGPEN elp = extlogpen_set(s, uint32_t(breite), U_BS_SOLID, Farbe(c), 0, 0, nullptr);
                char* satz = extcreatepen_set(ih, eht_, nullptr, 0, nullptr, elp);
                std::free(elp);
                return satz;
            }));
        } else {
            waehlen(stift_, objekt(QStringLiteral("p%1/%2/%3").arg(stil).arg(breite).arg(c.rgb()), [&](uint32_t* ih) {
                return createpen_set(ih, eht_, logpen_set(stil, point32_set(breite, 0), Farbe(c)));
            }));
        }
    }
    if (!fuellt) {
        waehlen(pinsel_, U_NULL_BRUSH);
    } else {
        const QColor c = brush_.color();
        // The brush style is not in the key, because each brush is made solid.
        waehlen(pinsel_, objekt(QStringLiteral("b%1").arg(c.rgb()), [&](uint32_t* ih) {
            return createbrushindirect_set(ih, eht_, logbrush_set(U_BS_SOLID, Farbe(c), 0));
        }));
    }
    return zieht || fuellt;
}

void TEmfEngine::fuellmodus(Qt::FillRule regel) {
    const int modus = regel == Qt::WindingFill ? U_WINDING : U_ALTERNATE;
    if (modus == fuellmodus_)
        return;
    anhaengen(U_EMRSETPOLYFILLMODE_set(uint32_t(modus)));
    fuellmodus_ = modus;
}

// Copies the parts marked as changed; QPainter calls this before drawing with them, so the members
// hold for the draw calls that follow.
void TEmfEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags f = state.state();
    if (f & DirtyPen)
        pen_ = state.pen();
    if (f & DirtyBrush)
        brush_ = state.brush();
    if (f & DirtyFont)
        font_ = state.font();
    if (f & DirtyTransform)
        m_ = state.transform();
    if (f & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled))
        clipSetzen();
}

void TEmfEngine::clipSetzen() {
    // A clip is the bounding rectangle of the painter's clip, in a device context saved for it.
    if (clipGespeichert_) {
        // A clip record can only narrow the clip, so the old one is removed by going back to the
        // saved context.
        anhaengen(U_EMRRESTOREDC_set(-1));
        clipGespeichert_ = false;
        // Going back also undid the selections made since saving.
        zuruecksetzen();
    }
    QPainter* p = painter();
    if (!p || !p->hasClipping())
        return;
    const QRectF r = p->combinedTransform().mapRect(p->clipBoundingRect());
    anhaengen(U_EMRSAVEDC_set());
    clipGespeichert_ = true;
    // The right and bottom edges lie outside a clip rectangle.
    const QRect g = r.toAlignedRect();
    anhaengen(U_EMRINTERSECTCLIPRECT_set(rectl_set(point32_set(g.left(), g.top()), point32_set(g.right() + 1, g.bottom() + 1))));
}

void TEmfEngine::drawPath(const QPainterPath& path) {
    const QPainterPath d = m_.map(path);
    if (d.isEmpty() || !stiftUndPinsel(true))
        return;
    fuellmodus(d.fillRule());
    // The figures are collected into one path, so that the fill rule applies to them together and
    // a ring keeps its hole.
    anhaengen(U_EMRBEGINPATH_set());
    QPointF start;
    bool offen = false;
    for (int i = 0; i < d.elementCount(); ++i) {
        const QPainterPath::Element e = d.elementAt(i);
        if (e.isMoveTo()) {
            // A figure that came back to its start is closed, which gives a join there in place of
            // two line ends.
            if (offen && d.elementAt(i - 1) == start)
                anhaengen(U_EMRCLOSEFIGURE_set());
            start = e;
            offen = true;
            anhaengen(U_EMRMOVETOEX_set(Punkt(e)));
        } else if (e.isLineTo()) {
            anhaengen(U_EMRLINETO_set(Punkt(e)));
        } else if (e.isCurveTo() && i + 2 < d.elementCount()) {
            // Qt stores a curve as three elements: this control point, the second one and the end
            // point. i moves past the extra two.
            const U_POINTL punkte[3] = {Punkt(e), Punkt(d.elementAt(i + 1)), Punkt(d.elementAt(i + 2))};
            anhaengen(U_EMRPOLYBEZIERTO_set(Rechteck(d.controlPointRect()), 3, punkte));
            i += 2;
        }
    }
    // The same for the last figure, which no move follows; a lone point is left out.
    if (offen && d.elementCount() > 1 && QPointF(d.elementAt(d.elementCount() - 1)) == start)
        anhaengen(U_EMRCLOSEFIGURE_set());
    anhaengen(U_EMRENDPATH_set());
    const U_RECTL grenzen = Rechteck(d.controlPointRect());
    // stiftUndPinsel has left the choice in stift_ and pinsel_; as it returned true, at least one
    // draws and the last case is a stroke.
    const bool zieht = stift_ != U_NULL_PEN, fuellt = pinsel_ != U_NULL_BRUSH;
    anhaengen(zieht && fuellt ? U_EMRSTROKEANDFILLPATH_set(grenzen)
              : fuellt        ? U_EMRFILLPATH_set(grenzen)
                              : U_EMRSTROKEPATH_set(grenzen));
}

void TEmfEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    if (count < 2)
        return;
    const bool linie = mode == PolylineMode;
    if (!stiftUndPinsel(!linie))
        return;
    std::vector<U_POINTL> punkte;
    punkte.reserve(size_t(count));
    QPolygonF poly;
    for (int i = 0; i < count; ++i) {
        const QPointF q = m_.map(points[i]);
        poly << q;
        punkte.push_back(Punkt(q));
    }
    const U_RECTL grenzen = Rechteck(poly.boundingRect());
    if (linie) {
        anhaengen(U_EMRPOLYLINE_set(grenzen, uint32_t(count), punkte.data()));
        return;
    }
    fuellmodus(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    anhaengen(U_EMRPOLYGON_set(grenzen, uint32_t(count), punkte.data()));
}

void TEmfEngine::drawLines(const QLineF* lines, int count) {
    for (int i = 0; i < count; ++i) {
        const QPointF punkte[2] = {lines[i].p1(), lines[i].p2()};
        drawPolygon(punkte, 2, PolylineMode);
    }
}

void TEmfEngine::drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
}

void TEmfEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) {
    if (image.isNull() || r.isEmpty())
        return;
    const QRect quelle = sr.toAlignedRect().intersected(image.rect());
    if (quelle.isEmpty())
        return;
    const QImage teil = quelle == image.rect() ? image : image.copy(quelle);
    const QRectF ziel = m_.mapRect(r);
    const QRect z = ziel.toRect();
    const bool alpha = HatAlpha(teil);
    TDib dib = DibAus(teil, alpha);
    auto* bmi = reinterpret_cast<PU_BITMAPINFO>(dib.info.data());
    const U_POINTL q0 = point32_set(0, 0), qg = point32_set(teil.width(), teil.height());
    const U_POINTL z0 = point32_set(z.left(), z.top()), zg = point32_set(z.width(), z.height());
    const U_RECTL grenzen = rectl_set(z0, point32_set(z.right(), z.bottom()));
    if (alpha) {
        // 255 leaves the alpha to the pixels alone; U_AC_SRC_ALPHA expects them premultiplied, as
        // DibAus delivers them.
        const U_BLEND mischung{0, 0, 255, U_AC_SRC_ALPHA};
        anhaengen(U_EMRALPHABLEND_set(grenzen, z0, zg, q0, qg, xform_set(1, 0, 0, 1, 0, 0), colorref3_set(0, 0, 0),
                                      U_DIB_RGB_COLORS, mischung, bmi, uint32_t(dib.pixel.size()), dib.pixel.data()));
    } else {
        anhaengen(U_EMRSTRETCHDIBITS_set(grenzen, z0, zg, q0, qg, U_DIB_RGB_COLORS, U_SRCCOPY, bmi,
                                         uint32_t(dib.pixel.size()), dib.pixel.data()));
    }
}

void TEmfEngine::drawTextItem(const QPointF& p, const QTextItem& ti) {
    const QString text = ti.text();
    // Text is drawn in the pen's colour, so without a pen there is none.
    if (text.isEmpty() || pen_.style() == Qt::NoPen)
        return;
    const QFont f = ti.font();
    const double dpi = paintDevice()->logicalDpiY();
    // pixelSize is -1 for a font set in points; 12 points at 96 dpi are 16 pixels.
    const double pixel = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * dpi / 72.0;
    // The text's size and direction follow the painter's transform.
    const double massstab = std::hypot(m_.m11(), m_.m12());
    // Tenths of a degree, counted anticlockwise, hence the minus: QPainter's rotate(90) turns
    // clockwise, has m11 = 0 and m12 = 1, and gives -900.
    const int winkel = qRound(qRadiansToDegrees(std::atan2(-m_.m12(), m_.m11())) * 10);
    // At least 1, because height 0 means a default size.
    const int hoehe = qMax(1, qRound(pixel * massstab));
    const QString name = f.family().left(U_LF_FACESIZE - 1);
    const int gewicht = qBound(100, int(f.weight()), 900);
    const QString schluessel = QStringLiteral("f%1/%2/%3/%4%5%6/%7")
                                   .arg(hoehe).arg(winkel).arg(gewicht)
                                   .arg(int(f.italic())).arg(int(f.underline())).arg(int(f.strikeOut()))
                                   .arg(name);
    waehlen(schrift_, objekt(schluessel, [&](uint32_t* ih) {
        uint16_t gesicht[U_LF_FACESIZE] = {};
        for (int i = 0; i < name.size(); ++i)
            gesicht[i] = name.at(i).unicode();
        // A negative height is the height of the characters without internal leading, which is
        // what Qt's pixel size means.
        const U_LOGFONT lf = logfont_set(-hoehe, 0, winkel, winkel, gewicht, f.italic(), f.underline(), f.strikeOut(),
                                         U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                         U_ANTIALIASED_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE, gesicht);
        return extcreatefontindirectw_set(ih, eht_, reinterpret_cast<const char*>(&lf), nullptr);
    }));
    const QColor c = pen_.color();
    if (textfarbe_ != qint64(c.rgb())) {
        anhaengen(U_EMRSETTEXTCOLOR_set(Farbe(c)));
        textfarbe_ = qint64(c.rgb());
    }
    // Each character's advance as Qt lays the text out, so that the text keeps its width.
    const QFontMetricsF fm(f, paintDevice());
    // dx is taken between rounded running totals, so rounding errors do not add up: three
    // characters of 5.4 end at 5, 11 and 16 and get 5, 6 and 5, where rounding each alone would
    // lose a pixel.
    std::vector<uint32_t> dx(size_t(text.size()), 0);
    int vorher = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            continue;
        const int pos = qRound(fm.horizontalAdvance(text.left(i + 1)) * massstab);
        // The advance of a surrogate pair goes to its first half; the second keeps 0.
        const qsizetype an = text.at(i).isLowSurrogate() && i > 0 ? i - 1 : i;
        // Kerning can make the total shrink, and a negative advance would wrap round in uint32_t.
        dx[size_t(an)] = uint32_t(qMax(0, pos - vorher));
        vorher = pos;
    }
    const QPointF ort = m_.map(p);
    // p lies on the baseline, so the box begins one ascent above it.
    const QRectF kasten = m_.mapRect(QRectF(p.x(), p.y() - ti.ascent(), ti.width(), ti.ascent() + ti.descent()));
    char* satz = emrtext_set(Punkt(ort), uint32_t(text.size()), 2,
                             const_cast<ushort*>(text.utf16()), U_ETO_NONE,
                             rectl_set(point32_set(0, 0), point32_set(-1, -1)), dx.data());
    if (!satz) {
        fehler_ = true;
        return;
    }
    anhaengen(U_EMREXTTEXTOUTW_set(Rechteck(kasten), U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(satz)));
    // The record holds a copy of the text block.
    std::free(satz);
}

// ------------------------------------------------------------------------------------------ device

TEmfDevice::TEmfDevice(const QSize& size, int dpi)
    : size_(size.expandedTo(QSize(1, 1))), dpi_(qMax(1, dpi)), engine_(std::make_unique<TEmfEngine>()) {}

// Defined here, where TEmfEngine is complete and can be deleted.
TEmfDevice::~TEmfDevice() = default;

QPaintEngine* TEmfDevice::paintEngine() const { return engine_.get(); }

// Empty while a painter is active and after a failed end, as well as before the first painting.
QByteArray TEmfDevice::bytes() const { return engine_->isActive() ? QByteArray() : engine_->ergebnis; }

int TEmfDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    case PdmWidthMM: return qRound(size_.width() * 25.4 / dpi_);
    case PdmHeightMM: return qRound(size_.height() * 25.4 / dpi_);
    // 2^32 colours do not fit an int.
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}
