// Series data as table, text, CSV, XML and HTML.
#include "platform/chart/chartdata.h"

#include "platform/chart/chart.h"
#include "platform/chart/chartexport.h"
#include "platform/file/atomicfile.h"

namespace {

// Turns the points of the chosen series into text in several formats and writes it to a file. A
// negative choice takes all series, and an index that matches none gives an empty list. Text, CSV
// and HTML are built from one table, whose numbers follow the chart's locale; XML walks the series
// itself and writes numbers independent of the locale. `SaveChartData` picks the format through
// `ChartData`, encodes the result as UTF-8 and hands the bytes on for writing.
QList<const TChartSeries*> Exported(const TChart& chart, int which) {
    QList<const TChartSeries*> list;
    for (int i = 0; i < chart.seriesCount(); ++i)
        if (which < 0 || which == i)
            list.append(chart.series(i));
    return list;
}

// The x values count as own as soon as one differs from its point number: 0, 1, 2 needs no column,
// 1, 2, 3 does. A series without points has none.
bool OwnX(const TChartSeries& s) {
    for (int i = 0; i < s.count(); ++i)
        if (s.position(i) != i)
            return true;
    return false;
}

QString Number(const TChart& chart, double v) {
    if (TChartSeries::IsNoValue(v))
        return QString();
    // Six fixed decimals first, then the trailing zeros go, then a separator left bare: with a
    // decimal comma, 2.5 becomes "2,500000" and then "2,5", and 100 ends as "100".
    QString t = chart.locale.toString(v, 'f', 6);
    const QChar dec = chart.locale.decimalPoint().at(0);
    if (t.contains(dec)) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(dec))
            t.chop(1);
    }
    // Grouping is taken out so that the cell holds a plain number: "1.234,5" becomes "1234,5".
    return t.remove(chart.locale.groupSeparator());
}

QString OneLine(QString text) {
    // The pair is replaced first, otherwise a CR LF would turn into two spaces.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString XmlEscaped(const QString& text) {
    // The ampersands must be escaped before the apostrophes are replaced, or "&apos;" would itself
    // become "&amp;apos;".
    QString out = text.toHtmlEscaped(); // & < > "
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return out;
}

QString CsvCell(const QString& cell) {
    // With a decimal comma the numbers need quotes as well: 1,5 is written as "1,5" in quotes and
    // stays one cell.
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) && !cell.contains(QLatin1Char('\n')) &&
        !cell.contains(QLatin1Char('\r')))
        return cell;
    QString q = cell;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

TChartDataTable ChartDataTable(const TChart& chart, const TChartDataOptions& options) {
    TChartDataTable table;
    const auto series = Exported(chart, options.series);
    // With no series the table has neither header nor rows, and text and CSV come out as empty
    // strings.
    if (series.isEmpty())
        return table;
    if (options.index)
        table.header << QStringLiteral("Index");
    if (options.labels)
        table.header << QStringLiteral("Text");
    for (const auto* s : series) {
        const QString name = s->title.isEmpty() ? QStringLiteral("Werte") : OneLine(s->title);
        // The same test decides on the X column here and in the rows below; both must agree or the
        // cells would slip under the wrong header.
        if (OwnX(*s))
            table.header << QStringLiteral("X");
        table.header << name;
    }
    const TChartSeries* first = series.first();
    for (int i = 0; i < first->count(); ++i) {
        QStringList row;
        if (options.index)
            row << QString::number(i);
        // The label column comes from the first series alone; labels of the others do not appear
        // in the table.
        if (options.labels)
            row << OneLine(first->label(i));
        for (const auto* s : series) {
            // A series shorter than the first still adds its empty cells, so that the columns
            // after it keep their place.
            const bool inRange = i < s->count();
            if (OwnX(*s))
                row << (inRange ? Number(chart, s->position(i)) : QString());
            row << (inRange ? Number(chart, s->value(i)) : QString());
        }
        table.rows.append(row);
    }
    if (!options.header)
        table.header.clear();
    return table;
}

QString ChartDataText(const TChart& chart, const TChartDataOptions& options) {
    const TChartDataTable t = ChartDataTable(chart, options);
    QStringList lines;
    if (!t.header.isEmpty())
        lines << t.header.join(options.separator);
    for (const auto& row : t.rows)
        lines << row.join(options.separator);
    // The last line ends in CR LF too, but an empty table gives an empty string rather than a lone
    // line break.
    return lines.isEmpty() ? QString() : lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

QString ChartDataCsv(const TChart& chart, const TChartDataOptions& options) {
    const TChartDataTable t = ChartDataTable(chart, options);
    QStringList lines;
    auto join = [](const QStringList& cells) {
        QStringList quoted;
        // Each cell is quoted before the joining, so only the commas between cells stay bare. The
        // separator in the options plays no part here.
        for (const auto& c : cells)
            quoted << CsvCell(c);
        return quoted.join(QLatin1Char(','));
    };
    if (!t.header.isEmpty())
        lines << join(t.header);
    for (const auto& row : t.rows)
        lines << join(row);
    return lines.isEmpty() ? QString() : lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

QString ChartDataXml(const TChart& chart, const TChartDataOptions& options) {
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chart>\n");
    // Every series lists all its own points with its own labels, whatever the length of the first
    // one. The header and separator options have no effect.
    for (const auto* s : Exported(chart, options.series)) {
        // The placeholder is filled before the piece is appended, so a "%1" inside a title is not
        // replaced by a later `arg`.
        out += QStringLiteral("  <series title=\"%1\">\n").arg(XmlEscaped(s->title));
        const bool ownX = OwnX(*s);
        for (int i = 0; i < s->count(); ++i) {
            out += QStringLiteral("    <point");
            if (options.index)
                out += QStringLiteral(" index=\"%1\"").arg(i);
            if (options.labels)
                out += QStringLiteral(" text=\"%1\"").arg(XmlEscaped(OneLine(s->label(i))));
            // Up to 15 significant digits with a decimal point in every locale: 1234.5 stays
            // "1234.5" where the table may show "1234,5".
            if (ownX)
                out += QStringLiteral(" x=\"%1\"").arg(QString::number(s->position(i), 'g', 15));
            // A point without value keeps its element and merely lacks the attribute, so the
            // number of points is still right.
            if (!TChartSeries::IsNoValue(s->value(i)))
                out += QStringLiteral(" value=\"%1\"").arg(QString::number(s->value(i), 'g', 15));
            out += QStringLiteral("/>\n");
        }
        out += QStringLiteral("  </series>\n");
    }
    return out + QStringLiteral("</chart>\n");
}

QString ChartDataHtml(const TChart& chart, const TChartDataOptions& options) {
    const TChartDataTable t = ChartDataTable(chart, options);
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                                 "<body>\n<table border=\"1\">\n")
                      .arg(XmlEscaped(OneLine(chart.title.text())));
    if (!t.header.isEmpty()) {
        out += QStringLiteral("<tr>");
        for (const auto& h : t.header)
            out += QStringLiteral("<th>%1</th>").arg(XmlEscaped(h));
        out += QStringLiteral("</tr>\n");
    }
    for (const auto& row : t.rows) {
        out += QStringLiteral("<tr>");
        for (const auto& c : row)
            out += QStringLiteral("<td>%1</td>").arg(XmlEscaped(c));
        out += QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</table>\n</body></html>\n");
}

QString ChartData(const TChart& chart, TChartDataFormat format, const TChartDataOptions& options) {
    switch (format) {
    case TChartDataFormat::Csv: return ChartDataCsv(chart, options);
    case TChartDataFormat::Xml: return ChartDataXml(chart, options);
    case TChartDataFormat::Html: return ChartDataHtml(chart, options);
    case TChartDataFormat::Text: break;
    }
    // Text leaves the switch and ends here.
    return ChartDataText(chart, options);
}

bool SaveChartData(const TChart& chart, const QString& path, TChartDataFormat format,
                   const TChartDataOptions& options, QString* error) {
    QByteArray bytes = ChartData(chart, format, options).toUtf8();
    // XML and HTML get no mark because they name their encoding in the document itself. Empty data
    // is not treated as an error: the text or CSV file then holds just the mark.
    if (format == TChartDataFormat::Text || format == TChartDataFormat::Csv)
        bytes.prepend("\xEF\xBB\xBF");
    return WriteFileAtomically(path, bytes, error);
}
