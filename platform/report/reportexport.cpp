// Writing recorded report pages as PDF, JPEG, HTML and RTF files.
#include "platform/report/reportexport.h"

#include "platform/file/atomicfile.h"
#include "platform/file/atomicfiledevice.h"
#include "platform/rtf/rtfschreiber.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <functional>

namespace {

// Writes the recorded pages in four formats, in two different ways. PDF and JPEG replay each page
// through TReportEngine and so look like the painted report. HTML and RTF are built from the items
// themselves: HTML places each item at its recorded position, while RTF keeps just texts and
// pictures as a sequence in reading order. The savers return false at the first failure and pass
// on an error text if the caller supplied a place for it.
constexpr double kPxPerMm = 96.0 / 25.4;

// Always returns false, so that callers can set the message and leave in one statement.
bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Only the last extension is dropped: "a/bericht.v2.html" with "_1.png" gives
// "a/bericht.v2_1.png".
QString sibling(const QString& path, const QString& suffix) {
    const QFileInfo fi(path);
    return fi.dir().filePath(fi.completeBaseName() + suffix);
}

QString cssColor(const QColor& c) { return c.name(); }

// QString::number writes a decimal point whatever the locale, as CSS requires. 210 mm becomes
// "793.7px".
QString mmPx(double mm) { return QString::number(mm * kPxPerMm, 'f', 1) + QStringLiteral("px"); }

// The items of a page in reading order (top to bottom, then left to right).
QList<const TPageItem*> readingOrder(const TPreparedPage& page) {
    // The pointers refer into page.items, so the page must outlive the list and stay unchanged
    // while it is used.
    QList<const TPageItem*> items;
    for (const TPageItem& it : page.items)
        if (it.kind == TPageItem::Kind::Text || it.kind == TPageItem::Kind::Picture)
            items << &it;
    std::stable_sort(items.begin(), items.end(), [](const TPageItem* a, const TPageItem* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    return items;
}

QByteArray pngOf(const TPageItem& item) {
    // Bytes that already begin with the PNG signature are passed on unchanged, which avoids a
    // second encoding. Other formats are re-encoded from the decoded image, so callers check first
    // that it is not null.
    if (!item.imageBytes.isEmpty() && item.imageBytes.startsWith("\x89PNG"))
        return item.imageBytes;
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    item.image.save(&buf, "PNG");
    return bytes;
}

} // namespace

bool SaveReportPdf(const TPreparedReport& report, const QString& path, QString* error) {
    TAtomicFileDevice dev(path);
    if (!dev.open(QIODevice::WriteOnly))
        return fail(error, dev.errorString());
    {
        QPdfWriter writer(&dev);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(report.pageSize, QPageSize::Millimeter));
        // Without margins the printable area equals the paper, and print places the page at the
        // origin.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setCreator(QStringLiteral("OrvReport"));
        if (!TReportEngine::print(report, writer)) {
            dev.cancel();
            return fail(error, QStringLiteral("Die PDF-Datei %1 konnte nicht geschrieben werden").arg(path));
        }
    }
    if (!dev.commit())
        return fail(error, dev.errorString());
    return true;
}

bool SaveReportJpeg(const TPreparedReport& report, const QString& path, QString* error, QStringList* written,
                    double dpi) {
    for (int i = 0; i < report.pages.size(); ++i) {
        // The first page keeps the requested name and the others are numbered from 2: "b.jpg",
        // "b_2.jpg", "b_3.jpg".
        const QString file = i == 0 ? path : sibling(path, QStringLiteral("_%1.jpg").arg(i + 1));
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        // The picture is encoded in memory first, so a failed encoding leaves this page's file
        // untouched. Pages saved earlier remain on disk and are already listed in `written`, to
        // which this function appends.
        if (!TReportEngine::pageImage(report, i, dpi).save(&buf, "JPEG", 90))
            return fail(error, QStringLiteral("Das Bild %1 konnte nicht erzeugt werden").arg(file));
        if (!WriteFileAtomically(file, bytes, error))
            return false;
        if (written)
            *written << file;
    }
    return true;
}

QString ReportHtml(const TPreparedReport& report, const std::function<QString(int)>& pictureName) {
    QString h = QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                               "<title>Bericht</title>\n<style>\n"
                               "body { margin: 8px; background: #ffffff; }\n"
                               ".seite { position: relative; overflow: hidden; border-bottom: 1px solid #c0c0c0; }\n"
                               ".seite div, .seite img { position: absolute; }\n"
                               "</style>\n</head>\n<body>\n");
    // Counts across all pages without restarting, and skips null images. SaveReportHtml collects
    // its pictures in the same order under the same condition; changing one without the other
    // would link the wrong files.
    int picture = 0;
    for (const TPreparedPage& page : report.pages) {
        h += QStringLiteral("<div class=\"seite\" style=\"width:%1;height:%2\">\n")
                 .arg(mmPx(report.pageSize.width()), mmPx(report.pageSize.height()));
        for (const TPageItem& it : page.items) {
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                    .arg(mmPx(it.rect.left()), mmPx(it.rect.top()), mmPx(it.rect.width()),
                                         mmPx(it.rect.height()));
            switch (it.kind) {
            case TPageItem::Kind::Fill:
                h += QStringLiteral("<div style=\"%1background:%2\"></div>\n").arg(box, cssColor(it.color));
                break;
            case TPageItem::Kind::Line: {
                // Normalising gives the left end and a positive width even when the line runs from
                // right to left.
                const QRectF r = QRectF(it.line.p1(), it.line.p2()).normalized();
                h += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:0;border-top:%4px solid %5\"></div>\n")
                         .arg(mmPx(r.left()), mmPx(r.top()), mmPx(r.width()))
                         .arg(std::max(1, qRound(it.penWidth)))
                         .arg(cssColor(it.color));
                break;
            }
            case TPageItem::Kind::Picture:
                if (!it.image.isNull()) {
                    ++picture;
                    h += QStringLiteral("<img src=\"%1\" alt=\"\" style=\"%2\">\n")
                             .arg(pictureName(picture).toHtmlEscaped(), box);
                }
                break;
            case TPageItem::Kind::Text: {
                const Qt::Alignment a = it.alignment;
                // Alignments other than right and centred, justified text included, come out as
                // left.
                const QString align = a & Qt::AlignRight     ? QStringLiteral("right")
                                      : a & Qt::AlignHCenter ? QStringLiteral("center")
                                                             : QStringLiteral("left");
                // HTML items were already escaped by ReportSafeHtml during layout and go in as
                // they are; escaping them again would show their tags. Plain text is escaped
                // before its breaks are replaced, or the inserted "<br>" would be escaped too.
                const QString body = it.html ? it.text : it.text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
                h += QStringLiteral("<div style=\"%1font-family:'%2';font-size:%3px;%4color:%5;text-align:%6;"
                                    "overflow:hidden;padding:2px;box-sizing:border-box\">%7</div>\n")
                         .arg(box, it.fontFamily.toHtmlEscaped())
                         .arg(qRound(it.fontPixels))
                         .arg(it.bold ? QStringLiteral("font-weight:bold;") : QString(), cssColor(it.color), align, body);
                break;
            }
            }
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h;
}

bool SaveReportHtml(const TPreparedReport& report, const QString& path, QString* error, QStringList* written) {
    QList<QByteArray> pictures;
    for (const TPreparedPage& page : report.pages)
        for (const TPageItem& it : page.items)
            if (it.kind == TPageItem::Kind::Picture && !it.image.isNull())
                pictures << pngOf(it);
    const QString base = QFileInfo(path).completeBaseName();
    // These names must match the ones sibling builds below. They carry no directory because the
    // pictures lie beside the page.
    const QString html = ReportHtml(report, [&](int n) { return base + QStringLiteral("_%1.png").arg(n); });
    QStringList files;
    // Pictures are written before the page, so a new page does not appear until the files it links
    // to exist. `written` is replaced, not extended, and only after everything has succeeded.
    for (int n = 1; n <= pictures.size(); ++n) {
        const QString file = sibling(path, QStringLiteral("_%1.png").arg(n));
        if (!WriteFileAtomically(file, pictures.at(n - 1), error))
            return false;
        files << file;
    }
    if (!WriteFileAtomically(path, html.toUtf8(), error))
        return false;
    if (written)
        *written = QStringList{path} + files;
    return true;
}

bool SaveReportRtf(const TPreparedReport& report, const QString& path, QString* error) {
    TRtfDokument doc;
    for (const TPreparedPage& page : report.pages) {
        for (const TPageItem* it : readingOrder(page)) {
            if (it->kind == TPageItem::Kind::Picture) {
                if (!it->image.isNull()) {
                    // Fits the picture into its rectangle as paintPage does, then converts
                    // millimetres to points. An image of 200 x 100 pixels in a 50 x 50 mm box
                    // becomes 50 x 25 mm, about 141.7 x 70.9 points.
                    const QSizeF s = QSizeF(it->image.size()).scaled(it->rect.size(), Qt::KeepAspectRatio);
                    doc.Bild(pngOf(*it), s.width() / 25.4 * 72, s.height() / 25.4 * 72);
                }
                continue;
            }
            QString text = it->text;
            if (it->html) {
                // Loading the HTML into a document removes the tags and decodes the entities, so
                // "a &lt; <b>b</b>" becomes "a < b". Formatting carried by the tags is lost here;
                // only the item's own font settings below are kept.
                QTextDocument d;
                d.setHtml(text);
                text = d.toPlainText();
                text.replace(QChar(0x2028), QLatin1Char('\n'));
            }
            // Texts that are blank after expansion would otherwise leave empty paragraphs.
            if (text.trimmed().isEmpty())
                continue;
            TRtfSchrift s;
            s.name = it->fontFamily;
            // Pixels at 96 per inch become points at 72 per inch: 13 pixels are 9.75 points.
            s.punkte = it->fontPixels * 72.0 / 96.0;
            s.fett = it->bold;
            s.farbe = it->color;
            doc.Absatz(text, s);
        }
    }
    return WriteFileAtomically(path, doc.Rtf(), error);
}
