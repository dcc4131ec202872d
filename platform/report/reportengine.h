// The band engine: lays a template out over the rows of a data set into pages (bands that stretch
// to their texts, page breaks before a band that no longer fits, the page footer on every page) and
// records each page once as a list of drawn items in millimetres. The recorded pages are replayed
// on any paint device (preview, printer, PDF, pictures) and written as HTML and RTF.
#pragma once
#include "platform/report/reporttemplate.h"

#include <QDate>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QVariant>

class QPainter;
class QPagedPaintDevice;
class QTextDocument;

// The rows a master data band runs over. Field names are matched without regard to case; a picture
// field holds the bytes of a picture file.
class TReportDataSet {
public:
    virtual ~TReportDataSet();
    virtual QString name() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, const QString& field) const = 0;
};

// A data set held in memory: one map of field values per row.
class TReportRows : public TReportDataSet {
public:
    explicit TReportRows(QString name) : name_(std::move(name)) {}
    QString name() const override { return name_; }
    int rowCount() const override { return int(rows_.size()); }
    QVariant value(int row, const QString& field) const override;
    void append(const QVariantMap& row) { rows_.append(row); }
    void clear() { rows_.clear(); }

private:
    QString name_;
    QList<QVariantMap> rows_;
};

// One drawn item of a recorded page; rectangles in millimetres from the page's top left.
struct TPageItem {
    enum class Kind { Text, Picture, Line, Fill };
    Kind kind = Kind::Text;
    QRectF rect;
    QLineF line;
    QString text; // Text: plain, or the checked HTML of an object that allows tags
    bool html = false;
    QString fontFamily;
    double fontPixels = 13;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black;
    double penWidth = 1; // Line: pixels
    QImage image;        // Picture
    QByteArray imageBytes; // Picture: the file bytes as the data set held them
    QString objectName;
};

struct TPreparedPage {
    QList<TPageItem> items;
};

struct TPreparedReport {
    QSizeF pageSize{210, 297};
    QList<TPreparedPage> pages;
};

// The HTML of a text in which only "<b>", "<i>", "<u>", "<sub>", "<sup>" and "<br>" (and their
// closing tags) stay tags: everything else is escaped; line breaks become "<br>".
QString ReportSafeHtml(const QString& text);

// Pixels per millimetre of the laid-out texts (96 pixels per inch).
inline constexpr double ReportPxPerMm = 96.0 / 25.4;

// A text item laid out for drawing (96 pixels per inch, width of the item).
void ReportTextDocument(const TPageItem& item, QTextDocument& doc);

class TReportEngine {
public:
    // Lays the template out over the data sets (the master band takes the one its name names, else
    // the first). `today` fills "[Date]".
    static TPreparedReport prepare(const TReportTemplate& tmpl, const QList<const TReportDataSet*>& dataSets,
                                   const QDate& today = QDate::currentDate());
    // Draws page `index` into `target` (device pixels of the painter), the page scaled to fit.
    static void paintPage(const TPreparedReport& report, int index, QPainter& painter, const QRectF& target);
    // Prints the pages `from` to `to` (from 1; 0: to the last) on a paged device (a printer, a PDF
    // writer), one page each.
    static bool print(const TPreparedReport& report, QPagedPaintDevice& device, int from = 1, int to = 0);
    // The page as a picture at that resolution (dots per inch), on white.
    static QImage pageImage(const TPreparedReport& report, int index, double dpi);
};
