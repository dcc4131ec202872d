// Pictures, SVG and pages of charts.
#include "platform/chart/chartexport.h"

#include "platform/chart/chart.h"
#include "platform/file/atomicfile.h"
#include "platform/picture/emfdevice.h"
#include "platform/picture/pcx.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

// Draws charts through `draw` into pictures, vector formats and pages. `SaveChartPicture` gets the
// bytes from `ChartPictureBytes`, where an empty result means failure, and then writes them. Pages
// go from `SaveChartsPdf` through `DrawChartsOnPage` and `DrawChartsInRect` to `DrawScaled`, which
// fits one chart to its place. Where a painter writes into a buffer, it has to end before the
// bytes are used. The picture here is at least 1 x 1, because a painter cannot open on an empty
// image.
QImage RenderChart(TChart& chart, const QSize& size) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    chart.draw(p, QRect(QPoint(0, 0), size));
    p.end();
    return image;
}

QByteArray ChartPictureBytes(TChart& chart, const QSize& size, TPictureFormat format, const TPictureOptions& options) {
    // The vector formats leave before anything is rendered, so the picture options do not affect
    // them.
    if (format == TPictureFormat::Svg)
        return ChartSvg(chart, size);
    if (format == TPictureFormat::Emf)
        return ChartEmf(chart, size);
    QImage image = RenderChart(chart, size);
    // This comes before the choice of format, so it applies to all of them; a 24-bit BMP then
    // stores the grey values as RGB again.
    if (options.grayscale)
        image = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool ok = false;
    switch (format) {
    case TPictureFormat::Png: ok = image.save(&buffer, "PNG"); break;
    // Values outside the range are pulled in: 0 becomes 1 and 150 becomes 100.
    case TPictureFormat::Jpeg: ok = image.save(&buffer, "JPEG", qBound(1, options.jpegQuality, 100)); break;
    case TPictureFormat::Bmp: {
        QImage out;
        switch (options.bmpDepth) {
        // ThresholdDither takes the closest colour for each pixel, so flat areas do not break up
        // into a dot pattern.
        case 1: out = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither); break;
        case 8: out = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither); break;
        case 32: out = image.convertToFormat(QImage::Format_ARGB32); break;
        // Covers 24 and every depth not listed above.
        default: out = image.convertToFormat(QImage::Format_RGB888); break;
        }
        ok = out.save(&buffer, "BMP");
        break;
    }
    case TPictureFormat::Pcx:
        // The PCX bytes are assigned directly and do not pass through the buffer.
        bytes = PcxBytes(image);
        ok = !bytes.isEmpty();
        break;
    case TPictureFormat::Svg:
    case TPictureFormat::Emf: break;
    }
    // A failed save may have left part of a file in `bytes`; it is dropped, so callers need only
    // test for empty.
    return ok ? bytes : QByteArray();
}

QByteArray ChartSvg(TChart& chart, const QSize& size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setResolution(96); // the size in millimetres that viewers read back as these pixels
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // The generator writes its title unescaped: leave it a placeholder and put the escaped text in.
    static const QString placeholder = QStringLiteral("chart-title-placeholder");
    svg.setTitle(placeholder);
    QPainter p(&svg);
    chart.draw(p, QRect(QPoint(0, 0), size));
    // Ending the painter completes the document; the placeholder can only be replaced in the bytes
    // after that.
    p.end();
    // Line breaks and runs of spaces shrink to one space before the escaping, so the title "A &
    // B", a line break and "C" becomes "A &amp; B C".
    bytes.replace(placeholder.toUtf8(), chart.title.text().simplified().toHtmlEscaped().toUtf8());
    return bytes;
}

QByteArray ChartEmf(TChart& chart, const QSize& size) {
    // The recording, the white ground and the chart all use this enlarged size, so they cover the
    // same area.
    const QSize s = size.expandedTo(QSize(1, 1));
    return RecordEmf(s, [&](QPainter& p) {
        // The picture's ground is white, as on the other pictures.
        p.fillRect(QRect(QPoint(0, 0), s), Qt::white);
        chart.draw(p, QRect(QPoint(0, 0), s));
    });
}

TPictureFormat PictureFormatOfFile(const QString& path) {
    // Only the part after the last dot counts, in any case: "plot.v2.JPG" is a JPEG.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return TPictureFormat::Jpeg;
    if (ext == QLatin1String("bmp"))
        return TPictureFormat::Bmp;
    if (ext == QLatin1String("svg"))
        return TPictureFormat::Svg;
    if (ext == QLatin1String("emf"))
        return TPictureFormat::Emf;
    if (ext == QLatin1String("pcx"))
        return TPictureFormat::Pcx;
    return TPictureFormat::Png;
}

bool SaveChartPicture(TChart& chart, const QString& path, const QSize& size, TPictureFormat format,
                      const TPictureOptions& options, QString* error) {
    const QByteArray bytes = ChartPictureBytes(chart, size, format, options);
    // Returning before the write leaves a file already at `path` as it was.
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("Das Bild konnte nicht erzeugt werden.");
        return false;
    }
    return WriteFileAtomically(path, bytes, error);
}

namespace {

void DrawScaled(TChart& chart, QPainter& p, const QRectF& place, int logicalWidth) {
    if (place.width() < 1 || place.height() < 1)
        return;
    // One scale for both directions keeps the chart undistorted; the height follows from the
    // place. A place of 2000 x 1000 with logical width 800 gives scale 2.5 and a layout of 800 x
    // 400.
    const double scale = place.width() / qMax(1, logicalWidth);
    const QSize logical(qMax(1, logicalWidth), qMax(1, qRound(place.height() / scale)));
    p.save();
    // Moved before scaling, because the corner is in device pixels and would otherwise be
    // multiplied by the scale.
    p.translate(place.topLeft());
    p.scale(scale, scale);
    chart.draw(p, QRect(QPoint(0, 0), logical));
    p.restore();
}

} // namespace

QRectF DrawChartsInRect(const QList<TChart*>& charts, QPainter& p, const QRectF& page, int logicalWidth, int below) {
    if (charts.isEmpty())
        return {};
    if (charts.size() == 1) {
        const TChartPrintMargins& m = charts.first()->printMargins;
        // The margins are percentages of the page: on 2000 x 3000 with 10 on every side and
        // `below` 100, the place starts at (200, 300) and measures 1600 x 2300.
        QRectF place(page.left() + page.width() * m.left / 100.0, page.top() + page.height() * m.top / 100.0,
                     page.width() * (100 - m.left - m.right) / 100.0,
                     page.height() * (100 - m.top - m.bottom) / 100.0 - below);
        // Large margins or a large `below` can leave no room; nothing is drawn then, but the place
        // is still returned.
        if (place.width() > 0 && place.height() > 0)
            DrawScaled(*charts.first(), p, place, logicalWidth);
        return place;
    }
    // The gap comes from the width in both directions, so it is equal on all sides of a cell.
    const double w = page.width() / 2, h = page.height() / 2, gap = page.width() * 0.01;
    for (int i = 0; i < charts.size() && i < 4; ++i) {
        // The remainder gives the column and the whole division the row, so chart 2 starts the
        // second row. Print margins and `below` do not count in the grid.
        const QRectF cell(page.left() + (i % 2) * w, page.top() + (i / 2) * h, w, h);
        DrawScaled(*charts.at(i), p, cell.adjusted(gap, gap, -gap, -gap), logicalWidth);
    }
    return page;
}

void DrawChartsOnPage(const QList<TChart*>& charts, QPagedPaintDevice& device, int logicalWidth, int below) {
    if (charts.isEmpty())
        return;
    // Opens its own painter, so none may be active on the device; a caller that has one uses
    // `DrawChartsInRect`.
    QPainter p(&device);
    DrawChartsInRect(charts, p, QRectF(0, 0, device.width(), device.height()), logicalWidth, below);
}

bool SaveChartsPdf(const QList<TChart*>& charts, const QString& path, QPageLayout::Orientation orientation,
                   int logicalWidth, QString* error) {
    QByteArray bytes;
    {
        // The inner block closes the writer and the buffer before the bytes are handed on.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(orientation);
        pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        // Must be set before drawing, since the page size in pixels depends on it: 190 x 277 mm
        // inside the margins is about 2244 x 3272 pixels in portrait.
        pdf.setResolution(300);
        if (!charts.isEmpty())
            pdf.setTitle(charts.first()->title.text());
        DrawChartsOnPage(charts, pdf, logicalWidth);
    }
    return WriteFileAtomically(path, bytes, error);
}
