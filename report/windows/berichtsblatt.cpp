// The report page on the screen.
#include "report/windows/berichtsblatt.h"

#include <QPainter>

#include <cmath>

// Paints one page of a prepared report, with a search mark on top, into a widget whose fixed size
// follows from page size and zoom. The setters only store their value and request a repaint;
// paintEvent does the drawing. The report is held by reference and must outlive the sheet.
TBerichtsBlatt::TBerichtsBlatt(const TPreparedReport& bericht, QWidget* parent) : QWidget(parent), bericht_(bericht) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(BlattGroesse(zoom_));
}

void TBerichtsBlatt::SetSeite(int seite) {
    seite_ = seite;
    update();
}

void TBerichtsBlatt::SetZoom(double zoom) {
    zoom_ = zoom;
    setFixedSize(BlattGroesse(zoom_));
    update();
}

QSize TBerichtsBlatt::BlattGroesse(double zoom) const {
    // Pixels per millimetre: at 96 dpi and zoom 1.0 a 210 mm wide page gives 96 / 25.4 * 210,
    // rounded 794 pixels.
    const double proMm = logicalDpiX() / 25.4 * zoom;
    return QSize(std::max(1, int(std::lround(bericht_.pageSize.width() * proMm))),
                 std::max(1, int(std::lround(bericht_.pageSize.height() * proMm))));
}

void TBerichtsBlatt::SetMarkierung(int seite, const QList<QRectF>& mm) {
    markSeite_ = seite;
    markierung_ = mm;
    update();
}

QRectF TBerichtsBlatt::AufBlatt(const QRectF& mm) const {
    // Taken from the sheet's actual width, so marks follow the zoom; one factor serves both axes.
    const double f = bericht_.pageSize.width() > 0 ? width() / bericht_.pageSize.width() : 1.0;
    return QRectF(mm.x() * f, mm.y() * f, mm.width() * f, mm.height() * f);
}

void TBerichtsBlatt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (seite_ >= 0 && seite_ < bericht_.pages.size()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        TReportEngine::paintPage(bericht_, seite_, p, QRectF(rect()));
    }
    if (markSeite_ == seite_) {
        // The text shows through the mark.
        p.setPen(QPen(QColor(0xE0, 0x80, 0x00), 1.5));
        p.setBrush(QColor(0xFF, 0xD0, 0x00, 110));
        for (const QRectF& r : std::as_const(markierung_))
            p.drawRect(AufBlatt(r).adjusted(-1, -1, 1, 1));
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(QColor(0x80, 0x80, 0x80));
    // drawRect draws its right and bottom lines one pixel outside the rectangle, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
