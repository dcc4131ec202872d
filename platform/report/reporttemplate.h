// A report template: the page (size and margins in millimetres) and its bands (a title band at the
// start, a master data band repeated over the rows of a data set, a footer after the last row and a
// page footer on every page), each with text, picture and line objects placed in millimetres.
// Templates are JSON data files; the program fills named text objects before a report is built.
#pragma once
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

enum class TReportBandKind { ReportTitle, MasterData, Footer, PageFooter };

// How a text object's height follows its text.
enum class TReportGrow {
    Fixed,   // keeps its height, the text is cut
    ToText,  // grows to its text (never below its height)
    ToMax,   // grows to its text up to `maxHeight`
};

struct TReportObject {
    enum class Kind { Text, Picture, Line };
    Kind kind = Kind::Text;
    QString name;
    QRectF rect; // mm, relative to the band's top left; a line runs from top left to bottom right
    // Text: "[Date]", "[Page#]" and "[<data set>."<field>"]" are replaced when the report is built.
    QString text;
    QString fontFamily = QStringLiteral("Arial");
    double fontPixels = 13; // font height in pixels at 96 dpi
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool html = false; // "<b>", "<i>", "<u>", "<sub>", "<sup>" and "<br>" are shown as such
    TReportGrow grow = TReportGrow::Fixed;
    double maxHeight = 0; // mm, for ToMax
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
    // Frame lines above and below a text object (width in pixels, 0: none).
    double frameTop = 0, frameBottom = 0;
    QColor frameColor = QColor(192, 192, 192);
    // Picture: the data field that holds the picture file bytes.
    QString field;
    // Line: pen width in pixels and colour (`color`); drawn at the band's bottom when set.
    double penWidth = 1;
    bool atBandBottom = false;
};

struct TReportBand {
    TReportBandKind kind = TReportBandKind::MasterData;
    QString name;
    double height = 0; // mm
    bool stretch = false;
    QString dataSet;   // master data band: the data set it runs over
    QList<TReportObject> objects;
};

struct TReportTemplate {
    QString name;
    QSizeF pageSize{210, 297};
    QMarginsF margins{10, 10, 10, 10};
    QList<TReportBand> bands;

    // The object of that name in any band (case-insensitive); null when absent.
    TReportObject* object(const QString& name);
    const TReportObject* object(const QString& name) const;
    // Sets the text of a named text object; false when there is none.
    bool setText(const QString& name, const QString& text);
};

// Reads a template from its JSON text; false with a German error text when it is no template.
bool ReportTemplateFromJson(const QByteArray& json, TReportTemplate& out, QString* error = nullptr);
// Reads a template file.
bool LoadReportTemplate(const QString& path, TReportTemplate& out, QString* error = nullptr);
