// Reading report templates from JSON.
#include "platform/report/reporttemplate.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Turns JSON bytes into a TReportTemplate and finds or fills its objects by name. Loading reads
// the whole file and hands the bytes to ReportTemplateFromJson, which builds the bands and passes
// their object entries to objectOf. Missing or unusable values mostly fall back to defaults, while
// an unknown band or object kind ends the load. The result grows in a local template and is
// assigned to the caller's at the very end, so a failed load leaves that one as it was. A lookup
// returns the first match in band order, as a pointer into the band's own list.
TReportObject* TReportTemplate::object(const QString& name) {
    for (TReportBand& b : bands)
        for (TReportObject& o : b.objects)
            if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                return &o;
    return nullptr;
}

// Shares the search of the non-const overload, which changes no object itself; the const result
// keeps callers from writing through it.
const TReportObject* TReportTemplate::object(const QString& name) const {
    return const_cast<TReportTemplate*>(this)->object(name);
}

// Only the first match counts: if that object is a picture or a line, the call fails even when a
// text object of the same name follows.
bool TReportTemplate::setText(const QString& name, const QString& text) {
    TReportObject* o = object(name);
    if (!o || o->kind != TReportObject::Kind::Text)
        return false;
    o->text = text;
    return true;
}

namespace {

// The result is false in every case, so a caller can store the message and leave with one return
// statement. The message is dropped when `error` is null.
bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Expects x, y, width and height, so [10, 5, 80, 6] is a box 80 wide and 6 high. A list of any
// other length gives an empty rectangle, and an element that is no number counts as 0.
QRectF rectOf(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    if (a.size() != 4)
        return {};
    return QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
}

// The fallback also covers a string that QColor cannot parse, so a misspelt colour does not stop
// the load.
QColor colorOf(const QJsonValue& v, const QColor& fallback) {
    if (!v.isString())
        return fallback;
    const QColor c(v.toString());
    return c.isValid() ? c : fallback;
}

// The vertical part is the top in every case; a missing or unknown word means left.
Qt::Alignment alignmentOf(const QString& s) {
    Qt::Alignment a = Qt::AlignTop;
    if (s == QLatin1String("right"))
        a |= Qt::AlignRight;
    else if (s == QLatin1String("center"))
        a |= Qt::AlignHCenter;
    else
        a |= Qt::AlignLeft;
    return a;
}

bool objectOf(const QJsonObject& j, TReportObject& o, QString* error) {
    const QString type = j.value(QLatin1String("type")).toString(QStringLiteral("text"));
    if (type == QLatin1String("text"))
        o.kind = TReportObject::Kind::Text;
    else if (type == QLatin1String("picture"))
        o.kind = TReportObject::Kind::Picture;
    else if (type == QLatin1String("line"))
        o.kind = TReportObject::Kind::Line;
    else
        return fail(error, QStringLiteral("Unbekannte Objektart \"%1\" in der Berichtsvorlage").arg(type));
    o.name = j.value(QLatin1String("name")).toString();
    o.rect = rectOf(j.value(QLatin1String("rect")));
    o.text = j.value(QLatin1String("text")).toString();
    const QJsonObject font = j.value(QLatin1String("font")).toObject();
    // The object's own initial value is passed as the default, so the struct in the header stays
    // the one place that sets it.
    o.fontFamily = font.value(QLatin1String("family")).toString(o.fontFamily);
    o.fontPixels = font.value(QLatin1String("pixels")).toDouble(o.fontPixels);
    o.bold = font.value(QLatin1String("bold")).toBool(false);
    o.alignment = alignmentOf(j.value(QLatin1String("align")).toString());
    o.html = j.value(QLatin1String("html")).toBool(false);
    const QString grow = j.value(QLatin1String("grow")).toString();
    o.grow = grow == QLatin1String("text") ? TReportGrow::ToText
             : grow == QLatin1String("max") ? TReportGrow::ToMax
                                            : TReportGrow::Fixed;
    // Needs `rect` to be read already: without an entry the limit is the object's own height.
    o.maxHeight = j.value(QLatin1String("maxHeight")).toDouble(o.rect.height());
    o.color = colorOf(j.value(QLatin1String("color")), Qt::black);
    // The fallback is an invalid colour, which stands for no fill.
    o.fill = colorOf(j.value(QLatin1String("fill")), QColor());
    o.frameTop = j.value(QLatin1String("frameTop")).toDouble(0);
    o.frameBottom = j.value(QLatin1String("frameBottom")).toDouble(0);
    o.frameColor = colorOf(j.value(QLatin1String("frameColor")), o.frameColor);
    o.field = j.value(QLatin1String("field")).toString();
    o.penWidth = j.value(QLatin1String("penWidth")).toDouble(1);
    o.atBandBottom = j.value(QLatin1String("atBandBottom")).toBool(false);
    return true;
}

} // namespace

bool ReportTemplateFromJson(const QByteArray& json, TReportTemplate& out, QString* error) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return fail(error, QStringLiteral("Die Berichtsvorlage ist nicht lesbar: %1").arg(pe.errorString()));
    const QJsonObject root = doc.object();
    TReportTemplate t;
    t.name = root.value(QLatin1String("name")).toString();
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    t.pageSize = QSizeF(page.value(QLatin1String("width")).toDouble(210), page.value(QLatin1String("height")).toDouble(297));
    const QJsonArray m = page.value(QLatin1String("margins")).toArray();
    // The order is left, top, right, bottom: [20, 10, 10, 15] gives 20 on the left and 15 at the
    // bottom. With any other count the default margins stay.
    if (m.size() == 4)
        t.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    for (const QJsonValue& bv : root.value(QLatin1String("bands")).toArray()) {
        const QJsonObject bj = bv.toObject();
        TReportBand b;
        const QString kind = bj.value(QLatin1String("kind")).toString();
        if (kind == QLatin1String("title"))
            b.kind = TReportBandKind::ReportTitle;
        else if (kind == QLatin1String("master"))
            b.kind = TReportBandKind::MasterData;
        else if (kind == QLatin1String("footer"))
            b.kind = TReportBandKind::Footer;
        else if (kind == QLatin1String("pagefooter"))
            b.kind = TReportBandKind::PageFooter;
        else
            return fail(error, QStringLiteral("Unbekannte Bandart \"%1\" in der Berichtsvorlage").arg(kind));
        b.name = bj.value(QLatin1String("name")).toString();
        b.height = bj.value(QLatin1String("height")).toDouble();
        b.stretch = bj.value(QLatin1String("stretch")).toBool(false);
        b.dataSet = bj.value(QLatin1String("dataSet")).toString();
        for (const QJsonValue& ov : bj.value(QLatin1String("objects")).toArray()) {
            TReportObject o;
            // objectOf has already stored the message, so only the result is passed on.
            if (!objectOf(ov.toObject(), o, error))
                return false;
            b.objects << o;
        }
        t.bands << b;
    }
    // A missing list, an empty one and a value that is no array all end here, since each reads as
    // an empty array.
    if (t.bands.isEmpty())
        return fail(error, QStringLiteral("Die Berichtsvorlage enthält keine Bänder"));
    out = t;
    return true;
}

bool LoadReportTemplate(const QString& path, TReportTemplate& out, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Die Berichtsvorlage %1 kann nicht gelesen werden").arg(path));
    return ReportTemplateFromJson(f.readAll(), out, error);
}
