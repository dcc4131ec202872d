// Chart exports read back by outside tools: pictures by ImageMagick, SVG by librsvg and by an XML
// reader, PDF by poppler, CSV by Python's CSV reader; XML and HTML escaping.
#include "platform/chart/barseries.h"
#include "platform/chart/chart.h"
#include "platform/chart/chartdata.h"
#include "platform/chart/chartexport.h"
#include "platform/chart/pointseries.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so a test may change `chart`, for instance hide
// its legend or set margins, without affecting the others.
class ChartExportTest : public TempDirTest {
protected:
    void SetUp() override {
        // The German locale gives the decimal comma: 12.5 appears as "12,5" in the marks, the text
        // and the CSV, while the XML keeps the point.
        chart.locale = QLocale(QLocale::German, QLocale::Germany);
        // The names carry the characters that the formats treat specially: ampersand, quotes and
        // angle brackets for XML and HTML, comma, semicolon and quotes for the separated texts,
        // umlauts for the encoding.
        chart.title.lines = {QStringLiteral("Umsatz & \"Ertrag\" <2024>")};
        auto* bars = chart.add<TBarSeries>();
        bars->title = QStringLiteral("Filiale; Süd");
        bars->marks.visible = true;
        bars->colorEachPoint = true;
        bars->add(12.5, QStringLiteral("Äpfel, rot"), Qt::red);
        bars->add(7, QStringLiteral("Birnen \"grün\""), Qt::blue);
        // A point without a value has no bar, but it stays in the data exports as a row with an
        // empty value.
        bars->add(TChartSeries::kNoValue, QStringLiteral("Quitten"), Qt::green);
    }
    TChart chart;
};

// Counts SVG elements by name (any namespace) and gathers the texts of <text> elements.
void ScanSvg(const QByteArray& svg, QMap<QString, int>* counts, QStringList* texts) {
    QXmlStreamReader xml(svg);
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            (*counts)[xml.name().toString()] += 1;
            // Reading the text moves the reader past the closing tag. Elements nested in a text
            // add their words to it and are not counted themselves.
            if (xml.name() == QLatin1String("text"))
                texts->append(xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified());
        }
    }
    // A failed ASSERT returns from this function only, which is why it must return void; the
    // calling test is marked as failed but goes on.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

} // namespace

TEST_F(ChartExportTest, PicturesAtTheChosenSizeAndDepth) {
    if (!toolAvailable(QStringLiteral("identify")))
        GTEST_SKIP() << "ImageMagick missing";
    struct Case {
        const char* file;
        TPictureFormat format;
        TPictureOptions options;
        QSize size;
        const char* wantFormat;
        const char* wantDepth; // %z: bits per channel, %[type] etc. checked loosely
    };
    // The first option is the JPEG quality, checked below. The last one shows in the type read
    // back: for bitmaps 1 gives Bilevel, 8 Palette and 24 TrueColor. A null type means that it is
    // not compared.
    const Case cases[] = {
        {"a.png", TPictureFormat::Png, {}, {1600, 1200}, "PNG", nullptr},
        {"b.jpg", TPictureFormat::Jpeg, {80, false, 24}, {640, 480}, "JPEG", nullptr},
        {"c.jpg", TPictureFormat::Jpeg, {95, true, 24}, {320, 240}, "JPEG", "Grayscale"},
        {"d.bmp", TPictureFormat::Bmp, {95, false, 24}, {400, 300}, "BMP3", "TrueColor"},
        {"e.bmp", TPictureFormat::Bmp, {95, false, 1}, {400, 300}, "BMP3", "Bilevel"},
        {"f.bmp", TPictureFormat::Bmp, {95, false, 8}, {400, 300}, "BMP3", "Palette"},
    };
    for (const auto& c : cases) {
        QString error;
        ASSERT_TRUE(SaveChartPicture(chart, path(QLatin1String(c.file)), c.size, c.format, c.options, &error))
            << error.toStdString();
        // The format string prints five fields parted by blanks, and the checks below pick them by
        // position: format, width, height, type, quality.
        const ToolResult r =
            runTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h %[type] %Q"),
                                                 path(QLatin1String(c.file))});
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        // `value()` yields an empty string for a field that is not there, so short output fails a
        // comparison instead of reading past the list.
        const QStringList f = QString::fromUtf8(r.out).split(QLatin1Char(' '));
        EXPECT_EQ(f.value(0), QLatin1String(c.wantFormat)) << c.file;
        EXPECT_EQ(f.value(1).toInt(), c.size.width()) << c.file;
        EXPECT_EQ(f.value(2).toInt(), c.size.height()) << c.file;
        // Only the beginning is compared, because ImageMagick may add a suffix such as "Alpha" to
        // the type.
        if (c.wantDepth) {
            EXPECT_TRUE(f.value(3).startsWith(QLatin1String(c.wantDepth))) << c.file << " " << r.out.toStdString();
        }
        if (c.format == TPictureFormat::Jpeg) {
            EXPECT_EQ(f.value(4).toInt(), c.options.jpegQuality) << c.file;
        }
    }
}

TEST_F(ChartExportTest, SvgHoldsOneShapePerBarAndTheTexts) {
    chart.legend.visible = false; // its colour boxes would repeat the bar colours
    const QByteArray svg = ChartSvg(chart, {800, 600});
    QMap<QString, int> counts;
    QStringList texts;
    ScanSvg(svg, &counts, &texts);
    // One filled shape in each bar's colour.
    for (const char* fill : {"#ff0000", "#0000ff"})
        EXPECT_EQ(svg.count(QByteArray("fill=\"") + fill + "\""), 1) << fill;
    EXPECT_EQ(svg.count("fill=\"#00ff00\""), 0); // the point without value
    // The bar keeps neighbouring texts apart, so a wanted string cannot arise from the end of one
    // and the start of the next. The XML reader has already resolved the entities, so the title is
    // compared in its plain form.
    const QString all = texts.join(QLatin1Char('|'));
    for (const char* want : {"12,5", "7", "Äpfel, rot", "Umsatz & \"Ertrag\" <2024>"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(want))) << want << " in " << all.toStdString();
    // Rendering is an extra check: without the tool the test still counts for the shapes and texts
    // above.
    if (toolAvailable(QStringLiteral("rsvg-convert"))) {
        const QString file = writeFile(QStringLiteral("c.svg"), svg);
        const ToolResult r = runTool(QStringLiteral("rsvg-convert"),
                                     {QStringLiteral("-o"), path(QStringLiteral("c.png")), file});
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        QImage png(path(QStringLiteral("c.png")));
        // The size travels in millimetres: a pixel may be gained in rounding.
        EXPECT_NEAR(png.width(), 800, 1);
        EXPECT_NEAR(png.height(), 600, 1);
    }
}

TEST_F(ChartExportTest, PdfPageInTheOrientationWithTheTitle) {
    if (!toolAvailable(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "poppler missing";
    // Both rounds write to the same path, so the second export must replace the first file
    // completely.
    for (auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        const QString file = path(QStringLiteral("c.pdf"));
        QString error;
        ASSERT_TRUE(SaveChartsPdf({&chart}, file, orientation, 800, &error)) << error.toStdString();
        const ToolResult info = runTool(QStringLiteral("pdfinfo"), {file});
        ASSERT_TRUE(info.ok());
        // A4 measures 841.89 by 595.28 points when lying; upright, the two numbers change places
        // and none of these patterns matches. The variants allow for rounding.
        const bool landscape = info.out.contains("Page size:      841.89 x 595.28") ||
                               info.out.contains("842 x 595") || info.out.contains("841.89 x 595.2");
        EXPECT_EQ(landscape, orientation == QPageLayout::Landscape) << info.out.toStdString();
        const ToolResult text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        EXPECT_TRUE(QString::fromUtf8(text.out).contains(QStringLiteral("Umsatz & \"Ertrag\""))) << text.out.toStdString();
    }
    // Four charts on one page: four titles.
    TChart others[3];
    // The list holds plain pointers. The array keeps its charts in place and alive until the
    // export is done.
    QList<TChart*> four{&chart};
    for (int i = 0; i < 3; ++i) {
        // The numbering starts at 2 because the fixture's chart is the first of the four.
        others[i].title.lines = {QStringLiteral("Kachel %1").arg(i + 2)};
        others[i].add<TBarSeries>()->add(i + 1);
        four.append(&others[i]);
    }
    ASSERT_TRUE(SaveChartsPdf(four, path(QStringLiteral("four.pdf")), QPageLayout::Landscape, 800));
    const QString text =
        QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {path(QStringLiteral("four.pdf")), QStringLiteral("-")}).out);
    for (int i = 2; i <= 4; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Kachel %1").arg(i))) << i;
}

TEST_F(ChartExportTest, CsvReadBackByACsvReader) {
    if (!toolAvailable(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 missing";
    const QString file = path(QStringLiteral("d.csv"));
    ASSERT_TRUE(SaveChartData(chart, file, TChartDataFormat::Csv, {}));
    const ToolResult r = runTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv,sys,json; print(json.dumps(list(csv.reader(open(sys.argv[1], encoding='utf-8-sig')))))"),
         file});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    // The fields with commas and quotes come back whole, "12,5" included, so the writer must have
    // quoted them. The point without a value is an empty field, not a 0.
    EXPECT_EQ(QString::fromUtf8(r.out).trimmed(),
              QStringLiteral(R"([["Text", "Filiale; S\u00fcd"], ["\u00c4pfel, rot", "12,5"], ["Birnen \"gr\u00fcn\"", "7"], ["Quitten", ""]])"));
}

TEST_F(ChartExportTest, TextXmlAndHtmlAreEscaped) {
    TChartDataOptions o;
    o.separator = QLatin1Char(';');
    o.index = true;
    // Rows are numbered from 0 and end in CR LF, the last one too. The missing value leaves
    // nothing after its separator.
    EXPECT_EQ(ChartDataText(chart, o), QStringLiteral("Index;Text;Filiale; Süd\r\n0;Äpfel, rot;12,5\r\n"
                                                      "1;Birnen \"grün\";7\r\n2;Quitten;\r\n"));
    QXmlStreamReader xml(ChartDataXml(chart, {}));
    QStringList seen;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The reader hands out attribute values with the escapes resolved, so the quotes around
        // grün must appear again as they were entered.
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("series"))
            seen << a.value(QLatin1String("title")).toString();
        if (xml.name() == QLatin1String("point"))
            seen << a.value(QLatin1String("text")).toString() + QLatin1Char('=') + a.value(QLatin1String("value")).toString();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(seen, QStringList({QStringLiteral("Filiale; Süd"), QStringLiteral("Äpfel, rot=12.5"),
                                 QStringLiteral("Birnen \"grün\"=7"), QStringLiteral("Quitten=")}));
    // The HTML is searched as raw text, because here the escaped spelling itself is what matters.
    const QString html = ChartDataHtml(chart, {});
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Birnen &quot;grün&quot;</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Umsatz &amp; &quot;Ertrag&quot; &lt;2024&gt;</title>")));
}

TEST_F(ChartExportTest, FailedWriteIsReported) {
    QString error;
    // The folder "missing" is not there, so the file cannot be opened. The function has to return
    // false and fill in the error text.
    EXPECT_FALSE(SaveChartPicture(chart, path(QStringLiteral("missing/c.png")), {100, 80}, TPictureFormat::Png, {},
                                  &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(SaveChartData(chart, path(QStringLiteral("missing/c.csv")), TChartDataFormat::Csv, {}, &error));
}

TEST_F(ChartExportTest, PrinterPage) {
    if (!toolAvailable(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler missing";
    // Output goes to a PDF file, so the test needs no real printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("p.pdf")));
    printer.setPageOrientation(QPageLayout::Portrait);
    chart.printMargins = {5, 53, 5, 5};
    DrawChartsOnPage({&chart}, printer, 800);
    // The printer object still exists at this point, so DrawChartsOnPage must have ended its
    // painting for the file to be complete.
    const ToolResult info = runTool(QStringLiteral("pdfinfo"), {path(QStringLiteral("p.pdf"))});
    // The line break after the 1 matters: without it, 10 or 12 pages would match as well.
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.out.toStdString();
    const ToolResult text = runTool(QStringLiteral("pdftotext"), {path(QStringLiteral("p.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(QString::fromUtf8(text.out).contains(QStringLiteral("Äpfel, rot"))) << text.out.toStdString();
}
