// Layout of a template into recorded pages and their replay on paint devices.
#include "platform/report/reportengine.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <numeric>

// Turns a template and its data sets into recorded pages measured in millimetres, then replays
// those pages on a painter. prepare walks the bands in template order; for each one layoutBand
// fills in the texts, measures them and returns items relative to the band's top, and addAt moves
// these to their place on the page. Measuring and drawing both go through ReportTextDocument, so
// the lines counted during layout are the lines paintPage draws later. print and pageImage set up
// a painter and a target rectangle and leave the drawing to paintPage. A prepared report needs
// neither the template nor the data sets any more.
TReportDataSet::~TReportDataSet() = default;

// A row out of range or an unknown field gives an invalid QVariant, which later reads as empty
// text or empty picture bytes. The map is scanned instead of looked up because its own lookup is
// case-sensitive. If two keys differ only in case, the first in key order wins, so "Name" comes
// before "name".
QVariant TReportRows::value(int row, const QString& field) const {
    if (row < 0 || row >= rows_.size())
        return {};
    const QVariantMap& m = rows_.at(row);
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

namespace {

constexpr double kPxPerMm = ReportPxPerMm;

QString normaliseBreaks(QString s) {
    // The pairs must go first: replacing single carriage returns before them would turn each
    // "\r\n" into two breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// The text of an object with its fields and variables filled in.
QString expand(const QString& text, const TReportDataSet* data, int row, int page, const QDate& today) {
    // Matches a bracket pair with at least one character and no further bracket inside, so of
    // "[a[Date]" only "[Date]" is taken.
    static const QRegularExpression re(QStringLiteral(R"(\[([^\[\]]+)\])"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The result is built apart from the input, so brackets inside an inserted field value are
        // not expanded again.
        out += text.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString inner = m.captured(1);
        if (inner.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0) {
            out += today.toString(QStringLiteral("dd.MM.yyyy"));
        } else if (inner.compare(QLatin1String("Page#"), Qt::CaseInsensitive) == 0) {
            out += QString::number(page);
        } else {
            const qsizetype dot = inner.indexOf(QLatin1Char('.'));
            // A field has the form [set.field] and is filled only from the data set passed in.
            // Bands laid out without data, and names of other sets, fall through to the branch
            // that keeps the placeholder as written.
            if (dot > 0 && data && inner.left(dot).compare(data->name(), Qt::CaseInsensitive) == 0) {
                QString field = inner.mid(dot + 1);
                // The name may be quoted, as in [Set."Field"]. The length check stops a lone
                // quote, which both starts and ends the name, from counting as a pair.
                if (field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')) && field.size() >= 2)
                    field = field.mid(1, field.size() - 2);
                out += data->value(row, field).toString();
            } else {
                out += m.captured(0);
            }
        }
    }
    out += text.mid(last);
    return out;
}

struct Placed {
    QList<TPageItem> items; // rectangles relative to the band's top
    double height = 0;
};

double measuredHeight(const TPageItem& item) {
    // The document works in pixels at 96 per inch and its size includes the margin on both sides.
    // A document 50 pixels high thus gives about 13.2 mm.
    QTextDocument doc;
    ReportTextDocument(item, doc);
    return doc.size().height() / kPxPerMm;
}

// The band's items for one row, laid out with stretching objects and the objects below them moved.
Placed layoutBand(const TReportBand& band, const TReportDataSet* data, int row, int page, const QDate& today) {
    Placed out;
    const int n = int(band.objects.size());
    QList<double> growth(n, 0.0), heights(n, 0.0);
    QList<QString> texts(n);
    for (int i = 0; i < n; ++i) {
        const TReportObject& o = band.objects.at(i);
        heights[i] = o.rect.height();
        if (o.kind != TReportObject::Kind::Text)
            continue;
        texts[i] = normaliseBreaks(expand(o.text, data, row, page, today));
        // Such a text keeps its designed height; whatever does not fit is clipped when the page is
        // painted.
        if (o.grow == TReportGrow::Fixed || !band.stretch)
            continue;
        // The probe carries just what influences line breaking and height. These values must match
        // the ones given to the recorded text item below, or the reserved height would not fit the
        // drawn text.
        TPageItem probe;
        probe.text = o.html ? ReportSafeHtml(texts[i]) : texts[i];
        probe.html = o.html;
        probe.fontFamily = o.fontFamily;
        probe.fontPixels = o.fontPixels;
        probe.bold = o.bold;
        probe.rect = QRectF(0, 0, o.rect.width(), o.rect.height());
        double h = std::max(o.rect.height(), measuredHeight(probe));
        // The limit never shrinks an object below its designed height, and a limit of 0 means
        // none. With a height of 10, a limit of 20 and a text needing 30, the result is 20; with a
        // limit of 5 it stays 10.
        if (o.grow == TReportGrow::ToMax && o.maxHeight > 0)
            h = std::min(h, std::max(o.maxHeight, o.rect.height()));
        heights[i] = h;
        growth[i] = h - o.rect.height();
    }
    // An object below a grown one moves down with it: by the largest move plus growth of the
    // objects above it (taken from the top down, so moves add up along a chain).
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Going from the top down makes shift[j] final before an object further down reads it.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return band.objects[a].rect.top() < band.objects[b].rect.top(); });
    QList<double> shift(n, 0.0);
    for (int oi = 0; oi < n; ++oi) {
        const int i = order[oi];
        for (int oj = 0; oj < oi; ++oj) {
            const int j = order[oj];
            // Only the vertical position counts, so an object in another column moves too if it
            // starts below the grown one. The 0.01 mm absorbs rounding where objects touch.
            // Example: A (top 0, height 5) grows by 7 and B (top 5, height 5) by 3; B moves by 7
            // and C (top 10) by max(7, 7 + 3) = 10.
            if (band.objects[i].rect.top() >= band.objects[j].rect.bottom() - 0.01)
                shift[i] = std::max(shift[i], shift[j] + growth[j]);
        }
    }
    // The designed height is the minimum. Lines tied to the band's bottom are left out because
    // their position is derived from this result.
    double height = band.height;
    for (int i = 0; i < n; ++i) {
        const TReportObject& o = band.objects.at(i);
        if (o.kind != TReportObject::Kind::Line || !o.atBandBottom)
            height = std::max(height, o.rect.top() + shift[i] + heights[i]);
    }
    // Items are recorded in template order, which is also the painting order: later objects cover
    // earlier ones, and a text's fill must come before the text itself.
    for (int i = 0; i < n; ++i) {
        const TReportObject& o = band.objects.at(i);
        const QRectF r(o.rect.left(), o.rect.top() + shift[i], o.rect.width(), heights[i]);
        switch (o.kind) {
        case TReportObject::Kind::Text: {
            if (o.fill.isValid()) {
                TPageItem f;
                f.kind = TPageItem::Kind::Fill;
                f.rect = r;
                f.color = o.fill;
                out.items << f;
            }
            TPageItem t;
            t.kind = TPageItem::Kind::Text;
            t.rect = r;
            t.text = o.html ? ReportSafeHtml(texts[i]) : texts[i];
            t.html = o.html;
            t.fontFamily = o.fontFamily;
            t.fontPixels = o.fontPixels;
            t.bold = o.bold;
            t.alignment = o.alignment;
            t.color = o.color;
            t.objectName = o.name;
            out.items << t;
            auto frame = [&](double y, double w) {
                TPageItem l;
                l.kind = TPageItem::Kind::Line;
                l.line = QLineF(r.left(), y, r.right(), y);
                l.penWidth = w;
                l.color = o.frameColor;
                out.items << l;
            };
            if (o.frameTop > 0)
                frame(r.top(), o.frameTop);
            if (o.frameBottom > 0)
                frame(r.bottom(), o.frameBottom);
            break;
        }
        case TReportObject::Kind::Picture: {
            TPageItem p;
            p.kind = TPageItem::Kind::Picture;
            p.rect = r;
            p.objectName = o.name;
            if (data) {
                // If the bytes cannot be decoded the image stays null. The item is recorded all
                // the same, and painting and export skip null images.
                p.imageBytes = data->value(row, o.field).toByteArray();
                p.image.loadFromData(p.imageBytes);
            }
            out.items << p;
            break;
        }
        case TReportObject::Kind::Line: {
            TPageItem l;
            l.kind = TPageItem::Kind::Line;
            l.color = o.color;
            l.penWidth = o.penWidth;
            l.objectName = o.name;
            if (o.atBandBottom)
                l.line = QLineF(o.rect.left(), height, o.rect.right(), height);
            else
                l.line = QLineF(o.rect.left(), o.rect.top() + shift[i], o.rect.right(), o.rect.bottom() + shift[i]);
            out.items << l;
            break;
        }
        }
    }
    out.height = height;
    return out;
}

void addAt(TPreparedPage& page, const Placed& placed, double x, double y) {
    // Each item is copied because the placed band is const. Moving both rectangle and line is
    // harmless, since an item is drawn from just one of them, depending on its kind.
    for (TPageItem item : placed.items) {
        item.rect.translate(x, y);
        item.line.translate(x, y);
        page.items << item;
    }
}

} // namespace

// Escapes everything first and then turns back only the listed tags. The pattern has no room for
// attributes, so a tag carrying one stays visible text. For example "1 < 2 <B>x</B>" becomes "1
// &lt; 2 <B>x</B>", and "<br />" becomes "<br>".
QString ReportSafeHtml(const QString& text) {
    QString s = normaliseBreaks(text).toHtmlEscaped();
    static const QRegularExpression tag(QStringLiteral("&lt;(/?)(b|i|u|sub|sup|br)\\s*/?&gt;"),
                                        QRegularExpression::CaseInsensitiveOption);
    s.replace(tag, QStringLiteral("<\\1\\2>"));
    s.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return s;
}

void ReportTextDocument(const TPageItem& item, QTextDocument& doc) {
    QFont font(item.fontFamily);
    // Sizing the font in pixels keeps line breaks independent of the output device's resolution.
    // The minimum of 1 is there because Qt rejects a pixel size of 0 or less.
    font.setPixelSize(std::max(1, qRound(item.fontPixels)));
    font.setBold(item.bold);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(2);
    QTextOption opt = doc.defaultTextOption();
    opt.setAlignment(item.alignment & Qt::AlignHorizontal_Mask);
    // A word wider than the item is broken instead of running out of its rectangle.
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(opt);
    // Has to be set before setHtml, as Qt applies a default style sheet only to HTML set
    // afterwards. Plain text ignores it and takes its colour from the palette in paintPage.
    doc.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(item.color.name()));
    if (item.html)
        doc.setHtml(item.text);
    else
        doc.setPlainText(item.text);
    doc.setTextWidth(item.rect.width() * kPxPerMm);
}

TPreparedReport TReportEngine::prepare(const TReportTemplate& tmpl, const QList<const TReportDataSet*>& dataSets,
                                       const QDate& today) {
    TPreparedReport rep;
    rep.pageSize = tmpl.pageSize;
    const double left = tmpl.margins.left();
    const double top = tmpl.margins.top();
    const TReportBand* pageFooter = nullptr;
    // If the template has several page footers, the last one is used.
    for (const TReportBand& b : tmpl.bands)
        if (b.kind == TReportBandKind::PageFooter)
            pageFooter = &b;
    const double footerHeight = pageFooter ? pageFooter->height : 0;
    // Lowest edge the flowing bands may reach, and also the top of the page footer. With a page
    // height of 297, a bottom margin of 10 and a footer of 12 it is 275.
    const double limit = tmpl.pageSize.height() - tmpl.margins.bottom() - footerHeight;

    double y = top;
    // The first page exists before any band is placed, so pages.size() is always the current page
    // number, and a report without rows still yields one page.
    rep.pages.append(TPreparedPage());
    // Must run before the next page is appended: it draws on the last page and takes the page
    // number from the page count.
    auto closePage = [&]() {
        if (pageFooter) {
            const Placed pf = layoutBand(*pageFooter, nullptr, -1, int(rep.pages.size()), today);
            addAt(rep.pages.last(), pf, left, limit);
        }
    };
    auto place = [&](const TReportBand& band, const TReportDataSet* data, int row) {
        Placed p = layoutBand(band, data, row, int(rep.pages.size()), today);
        // With a limit of 275, a band of height 8 at y = 270 would end at 278 and goes to a new
        // page. The second condition leaves a band taller than a page at the top of a fresh one,
        // instead of putting an empty page before it. The 0.001 absorbs rounding from adding up
        // heights.
        if (y + p.height > limit + 0.001 && y > top + 0.001) {
            closePage();
            rep.pages.append(TPreparedPage());
            y = top;
            // The band is laid out again because the page number has changed, and with it the text
            // and possibly the height.
            p = layoutBand(band, data, row, int(rep.pages.size()), today);
        }
        addAt(rep.pages.last(), p, left, y);
        y += p.height;
    };
    for (const TReportBand& band : tmpl.bands) {
        switch (band.kind) {
        case TReportBandKind::ReportTitle:
        // These bands flow with the others at their place in the template, once and without data.
        case TReportBandKind::Footer:
            place(band, nullptr, -1);
            break;
        case TReportBandKind::MasterData: {
            const TReportDataSet* data = nullptr;
            // If several sets share the name, the last one wins. Without a match the first set is
            // used, and if that is null the band yields no rows.
            for (const TReportDataSet* d : dataSets)
                if (d && d->name().compare(band.dataSet, Qt::CaseInsensitive) == 0)
                    data = d;
            if (!data && !dataSets.isEmpty())
                data = dataSets.first();
            const int rows = data ? data->rowCount() : 0;
            for (int r = 0; r < rows; ++r)
                place(band, data, r);
            break;
        }
        case TReportBandKind::PageFooter:
            break;
        }
    }
    closePage();
    return rep;
}

void TReportEngine::paintPage(const TPreparedReport& report, int index, QPainter& painter, const QRectF& target) {
    if (index < 0 || index >= report.pages.size())
        return;
    painter.save();
    painter.translate(target.topLeft());
    // The smaller ratio keeps the page's proportions within the target. A 210 mm wide page is
    // about 793.7 pixels at 96 per inch, so a target 2480 pixels wide gives a scale of about
    // 3.125. Everything below is drawn in those unscaled pixels.
    const double scale = std::min(target.width() / (report.pageSize.width() * kPxPerMm),
                                  target.height() / (report.pageSize.height() * kPxPerMm));
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    auto px = [](const QRectF& r) { return QRectF(r.x() * kPxPerMm, r.y() * kPxPerMm, r.width() * kPxPerMm, r.height() * kPxPerMm); };
    for (const TPageItem& item : report.pages.at(index).items) {
        switch (item.kind) {
        case TPageItem::Kind::Fill:
            painter.fillRect(px(item.rect), item.color);
            break;
        case TPageItem::Kind::Line: {
            QPen pen(item.color);
            // The pen width is already in pixels at 96 per inch, so unlike the coordinates it is
            // not converted from millimetres; the painter's scale enlarges it with the rest.
            pen.setWidthF(item.penWidth);
            painter.setPen(pen);
            const QLineF l(item.line.p1() * kPxPerMm, item.line.p2() * kPxPerMm);
            painter.drawLine(l);
            break;
        }
        case TPageItem::Kind::Picture:
            if (!item.image.isNull()) {
                const QRectF r = px(item.rect);
                // The picture keeps its proportions and sits at the top left of its rectangle,
                // leaving any spare room at the right or bottom.
                const QSizeF s = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                painter.drawImage(QRectF(r.topLeft(), s), item.image);
            }
            break;
        case TPageItem::Kind::Text: {
            QTextDocument doc;
            ReportTextDocument(item, doc);
            const QRectF r = px(item.rect);
            painter.save();
            painter.translate(r.topLeft());
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = QRectF(0, 0, r.width(), r.height());
            ctx.palette.setColor(QPalette::Text, item.color);
            // Cuts off text that exceeds the item's height, as with fixed or limited objects. The
            // surrounding save and restore keep the clip from affecting the next item.
            painter.setClipRect(ctx.clip);
            doc.documentLayout()->draw(&painter, ctx);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

bool TReportEngine::print(const TPreparedReport& report, QPagedPaintDevice& device, int from, int to) {
    // Converts to a zero-based start and an exclusive end: from 2 to 3 gives first = 1 and last =
    // 3, hence indexes 1 and 2.
    const int first = std::max(1, from) - 1;
    const int last = to > 0 ? std::min(to, int(report.pages.size())) : int(report.pages.size());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = first; i < last; ++i) {
        // Beginning the painter already opens the first sheet, so a new one is requested only from
        // the second page on.
        if (i > first && !device.newPage())
            return false;
        const QRectF full(QPointF(0, 0), QSizeF(device.width(), device.height()));
        // The device's page area starts at its margins; draw the page from the paper's corner.
        const QRectF paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
        const QRectF paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        // Negative offsets undo the device's margins. With a left margin of 47 pixels the page
        // starts at x = -47, which is the paper's edge.
        QRectF target(-paint.left(), -paint.top(), paper.width(), paper.height());
        if (paper.isEmpty())
            target = full;
        paintPage(report, i, painter, target);
    }
    return painter.end();
}

QImage TReportEngine::pageImage(const TPreparedReport& report, int index, double dpi) {
    // At 150 dots per inch a page of 210 x 297 mm becomes 1240 x 1754 pixels.
    const QSize size(qRound(report.pageSize.width() / 25.4 * dpi), qRound(report.pageSize.height() / 25.4 * dpi));
    QImage img(size, QImage::Format_RGB32);
    // A new QImage has undefined content, so it is filled first. An index out of range therefore
    // gives a blank white page.
    img.fill(Qt::white);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter p(&img);
    paintPage(report, index, p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return img;
}
