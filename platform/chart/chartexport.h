// A chart as a picture (PNG, JPEG with quality and grey scale, BMP with colour depth, PCX), as a
// vector drawing (an enhanced metafile or SVG) and on paper or PDF (one chart or four on a page).
// Files are written whole or not at all.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSize>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class TChart;

enum class TPictureFormat { Png, Jpeg, Bmp, Svg, Emf, Pcx };

struct TPictureOptions {
    int jpegQuality = 95; // 1 to 100
    bool grayscale = false;
    int bmpDepth = 24;    // 1, 8, 24 or 32 bits per pixel
};

// The chart drawn into a picture of that size on white.
QImage RenderChart(TChart& chart, const QSize& size);
// The chart as the bytes of a picture file; empty when the format cannot be written.
QByteArray ChartPictureBytes(TChart& chart, const QSize& size, TPictureFormat format,
                             const TPictureOptions& options = {});
// The chart as an SVG document of that size (the title becomes the document's title).
QByteArray ChartSvg(TChart& chart, const QSize& size);
// The chart as an enhanced metafile of that size: the chart's own drawing recorded (its texts as
// text records).
QByteArray ChartEmf(TChart& chart, const QSize& size);
// Writes the picture file in place of `path`; false with an error text when it cannot.
bool SaveChartPicture(TChart& chart, const QString& path, const QSize& size, TPictureFormat format,
                      const TPictureOptions& options = {}, QString* error = nullptr);
// The format a file name asks for by its extension (.png, .jpg/.jpeg, .bmp, .svg, .emf, .pcx); Png
// otherwise.
TPictureFormat PictureFormatOfFile(const QString& path);

// Draws the charts on the current page of the device: one chart on the whole page inside its print
// margins, two to four in a 2 x 2 grid. Each chart is laid out as if it were `logicalWidth`
// pixels wide (its fonts are sized for that width) and scaled to its place. `below` is room left
// free under a single chart (in device pixels), for a comment the caller prints there.
void DrawChartsOnPage(const QList<TChart*>& charts, QPagedPaintDevice& device, int logicalWidth,
                      int below = 0);
// The same with a painter already open on the page, into `page` (device pixels). Returns the place
// a single chart took (the whole page for several).
QRectF DrawChartsInRect(const QList<TChart*>& charts, QPainter& painter, const QRectF& page, int logicalWidth,
                        int below = 0);
// Writes the charts to a PDF file of one A4 page in that orientation.
bool SaveChartsPdf(const QList<TChart*>& charts, const QString& path, QPageLayout::Orientation orientation,
                   int logicalWidth, QString* error = nullptr);
