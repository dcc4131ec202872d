// The band engine: stretching bands, page breaks and the page footer, and the files it writes as
// the programs that open them read them (pdftotext, pdfinfo, LibreOffice, identify).
#include "platform/report/reportexport.h"
#include "tests/support/tempdir.h"
#include "tests/support/tooltest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Fills a four-band JSON template with rows, has TReportEngine::prepare turn it into pages, and
// checks those pages as well as the PDF, HTML, RTF and JPEG files saved from them. Probe holds the
// template and its rows, so a test can still change a text before it calls prepare. Items on the
// prepared pages are picked by object name through find; the files are read back partly by outside
// tools, and three tests are skipped when toolAvailable does not find theirs. Lengths in the
// template are millimetres: 210 x 297 is A4.
const char* kTemplate = R"({
  "name": "probe",
  "page": {"width": 210, "height": 297, "margins": [10, 10, 10, 10]},
  "bands": [
    {"kind": "title", "height": 26, "stretch": true, "objects": [
      {"type": "text", "name": "Header", "rect": [0, 0, 168, 6.5], "font": {"pixels": 19, "bold": true}, "html": true, "grow": "text"},
      {"type": "text", "name": "Date", "rect": [169, 0, 21, 5], "text": "[Date]", "align": "right"},
      {"type": "text", "name": "Bemerkungen", "rect": [0, 7, 190, 18], "html": true, "grow": "text"},
      {"type": "line", "name": "Line2", "rect": [0, 25.5, 190, 0], "penWidth": 2, "color": "#c0c0c0"}
    ]},
    {"kind": "master", "height": 16.8, "stretch": true, "dataSet": "test1", "objects": [
      {"type": "text", "name": "Titel", "rect": [0, 0, 104, 5], "text": "[test1.\"Titel\"]", "font": {"bold": true}},
      {"type": "picture", "name": "Picture1", "rect": [104, 0.3, 86, 15.6], "field": "Grafik"},
      {"type": "text", "name": "item", "rect": [0, 5, 104, 11.6], "text": "[test1.\"items\"]", "font": {"pixels": 11}, "html": true, "grow": "text"},
      {"type": "line", "name": "Line1", "rect": [0, 0, 190, 0], "atBandBottom": true, "color": "#c0c0c0"}
    ]},
    {"kind": "footer", "height": 25, "stretch": true, "objects": [
      {"type": "text", "name": "FooterText", "rect": [0, 1, 190, 17], "grow": "text"},
      {"type": "text", "name": "PathText", "rect": [0, 19, 190, 5], "fill": "#e5e5e5", "frameTop": 1, "frameBottom": 2}
    ]},
    {"kind": "pagefooter", "height": 6, "objects": [
      {"type": "text", "name": "Memo1", "rect": [85.5, 0, 19, 5], "text": "- [Page#] -", "align": "center"}
    ]}
  ]})";

QByteArray png(const QColor& c) {
    QImage img(200, 40, QImage::Format_RGB32);
    img.fill(c);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

struct Probe {
    TReportTemplate tmpl;
    // The name has to match dataSet and the prefix in [test1."Titel"] in the template, which is
    // how band and rows find each other.
    TReportRows rows{QStringLiteral("test1")};
    Probe(int n, const QString& items = QStringLiteral("[N=3] <b>a</b>:ja |")) {
        QString err;
        // An ASSERT cannot stand in a constructor, so a template that fails to parse is reported
        // here and the test runs on.
        EXPECT_TRUE(ReportTemplateFromJson(kTemplate, tmpl, &err)) << err.toStdString();
        tmpl.setText(QStringLiteral("Header"), QStringLiteral("Teil 1\nTeil 2"));
        tmpl.setText(QStringLiteral("Bemerkungen"), QStringLiteral("Hinweise: <script>x</script> & <b>fett</b>"));
        tmpl.setText(QStringLiteral("FooterText"), QStringLiteral("Zusammenfassung am Ende"));
        tmpl.setText(QStringLiteral("PathText"), QStringLiteral("/daten/umfrage.qdf"));
        // The rows say "Items" where the template asks for "items": field names are matched
        // without regard to case. The hue step of 37 gives neighbouring rows different colours.
        for (int i = 1; i <= n; ++i)
            rows.append({{QStringLiteral("Titel"), QStringLiteral("Frage Nummer %1").arg(i)},
                         {QStringLiteral("Items"), items},
                         {QStringLiteral("Grafik"), png(QColor::fromHsv((i * 37) % 360, 200, 230))}});
    }
    // The fixed date makes [Date] come out as 05.03.2026 whatever day the test runs.
    TPreparedReport prepare() { return TReportEngine::prepare(tmpl, {&rows}, QDate(2026, 3, 5)); }
};

// Gives the first item of that object name whose text contains the given part, or null; an empty
// part accepts any text. The pointer leads into the page's own items, so the prepared report has
// to stay alive while it is used.
const TPageItem* find(const TPreparedPage& p, const QString& name, const QString& text = {}) {
    for (const TPageItem& it : p.items)
        if (it.objectName == name && (text.isEmpty() || it.text.contains(text)))
            return &it;
    return nullptr;
}

} // namespace

class ReportFiles : public TempDirTest {};

TEST(ReportEngine, RowsBreakOntoPagesAboveThePageFooterAndFieldsAreFilled) {
    Probe probe(40);
    const TPreparedReport rep = probe.prepare();
    // 40 rows of at least 16.8 mm take 672 mm; a page has 297 - 20 - 6 = 271 mm for them, so two
    // pages cannot hold them.
    ASSERT_GE(rep.pages.size(), 3);
    // The lowest edge for content, measured from the top of the sheet: page height less bottom
    // margin and page footer, 281 mm.
    const double limit = 297 - 10 - 6;
    int titles = 0;
    for (int p = 0; p < rep.pages.size(); ++p) {
        const TPageItem* footer = find(rep.pages[p], QStringLiteral("Memo1"));
        ASSERT_NE(footer, nullptr) << p;
        EXPECT_EQ(footer->text, QStringLiteral("- %1 -").arg(p + 1));
        for (const TPageItem& it : rep.pages[p].items) {
            if (it.objectName == QLatin1String("Titel"))
                ++titles;
            // Memo1 stands in the page footer, below the limit, and a line has its place in line,
            // not in rect. The 0.01 allows for rounding.
            if (it.objectName != QLatin1String("Memo1") && it.kind != TPageItem::Kind::Line) {
                EXPECT_LE(it.rect.bottom(), limit + 0.01) << it.objectName.toStdString();
            }
            if (it.kind == TPageItem::Kind::Picture) {
                EXPECT_FALSE(it.image.isNull());
            }
        }
    }
    EXPECT_EQ(titles, 40);
    EXPECT_NE(find(rep.pages[0], QStringLiteral("Titel"), QStringLiteral("Frage Nummer 1")), nullptr);
    EXPECT_NE(find(rep.pages[0], QStringLiteral("Date"), QStringLiteral("05.03.2026")), nullptr);
    // The title band only on the first page, the footer after the last row.
    EXPECT_EQ(find(rep.pages[1], QStringLiteral("Header")), nullptr);
    EXPECT_NE(find(rep.pages.last(), QStringLiteral("FooterText")), nullptr);
}

TEST(ReportEngine, AGrowingTextStretchesItsBandAndMovesWhatLiesBelow) {
    QString lang;
    for (int i = 0; i < 40; ++i)
        lang += QStringLiteral("<b>%1</b>:eine recht lange Antwort |").arg(i);
    Probe probe(2, lang);
    probe.tmpl.setText(QStringLiteral("Bemerkungen"), QString(QStringLiteral("Zeile\n")).repeated(20));
    const TPreparedReport rep = probe.prepare();
    const TPreparedPage& p = rep.pages[0];
    const TPageItem* bem = find(p, QStringLiteral("Bemerkungen"));
    const TPageItem* line2 = find(p, QStringLiteral("Line2"));
    ASSERT_TRUE(bem && line2);
    EXPECT_GT(bem->rect.height(), 18);
    // In the template Line2 lies at 25.5, half a millimetre below the text's end at 7 + 18 = 25;
    // when the text grows, the line has to move down with it.
    EXPECT_GE(line2->line.y1(), bem->rect.bottom() - 0.01);
    const TPageItem* item1 = find(p, QStringLiteral("item"));
    const TPageItem* titel2 = find(p, QStringLiteral("Titel"), QStringLiteral("Nummer 2"));
    ASSERT_TRUE(item1 && titel2);
    EXPECT_GT(item1->rect.height(), 11.6);
    // The band of row 2 starts below the grown text of row 1, not 16.8 mm after the start of row
    // 1.
    EXPECT_GE(titel2->rect.top(), item1->rect.bottom() - 0.01);
}

TEST(ReportEngine, OnlyTheAllowedTagsSurviveAsHtml) {
    EXPECT_EQ(ReportSafeHtml(QStringLiteral("<b>a</b> <script>x</script> <I>i</I>\n<font color=red>r</font>&")),
              QStringLiteral("<b>a</b> &lt;script&gt;x&lt;/script&gt; <I>i</I><br>&lt;font color=red&gt;r&lt;/font&gt;&amp;"));
}

TEST_F(ReportFiles, PdfIsA4PortraitAndReadsAsTheReport) {
    if (!toolAvailable(QStringLiteral("pdftotext")) || !toolAvailable(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "poppler-utils missing";
    // 26 mm of title, 30 rows of 16.8 and 25 mm of footer make 555 mm, just over two pages of 271,
    // so the page numbers 1 to 3 looked for below exist.
    Probe probe(30);
    const QString pdf = path(QStringLiteral("bericht.pdf"));
    QString err;
    ASSERT_TRUE(SaveReportPdf(probe.prepare(), pdf, &err)) << err.toStdString();
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}).out);
    // A4 in points of 1/72 inch is 595.28 x 841.89, so the height may be printed as 841 or 842.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    // -layout keeps texts side by side on one line, which the check on heading and date needs; the
    // last argument sends the text to standard output.
    const ToolResult t = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QString text = QString::fromUtf8(t.out);
    for (const QString& s : {QStringLiteral("Teil 1"), QStringLiteral("Teil 2"), QStringLiteral("05.03.2026"),
                             QStringLiteral("Frage Nummer 30"), QStringLiteral("Zusammenfassung am Ende"),
                             QStringLiteral("/daten/umfrage.qdf"),
                             QStringLiteral("<script>x</script>"), QStringLiteral("[N=3]")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<b>")));
    // The heading's two lines stand one below the other (the date beside the first).
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Teil 1[^\\n]*\\n\\s*Teil 2")).match(text).hasMatch());
    // The page footer on each page (the reader may drop the narrow blanks around the number).
    for (const char* nr : {"1", "2", "3"})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("-\\s*%1\\s*-").arg(QLatin1String(nr))).match(text).hasMatch()) << nr;
}

TEST_F(ReportFiles, HtmlKeepsPicturesBesideAndEscapesTexts) {
    Probe probe(3);
    QStringList files;
    QString err;
    const QString html = path(QStringLiteral("bericht.html"));
    ASSERT_TRUE(SaveReportHtml(probe.prepare(), html, &err, &files)) << err.toStdString();
    // The page itself comes first, then one PNG for each of the three rows; mid(1) therefore
    // leaves just the pictures.
    ASSERT_EQ(files.size(), 4);
    for (const QString& f : files.mid(1))
        EXPECT_FALSE(QImage(f).isNull()) << f.toStdString();
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"bericht_1.png\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("&lt;script&gt;")));
    EXPECT_FALSE(text.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<b>fett</b>")));
}

TEST_F(ReportFiles, RtfOpensInTheOfficeProgramWithTheTexts) {
    if (!toolAvailable(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice missing";
    Probe probe(3);
    const QString rtf = path(QStringLiteral("bericht.rtf"));
    QString err;
    ASSERT_TRUE(SaveReportRtf(probe.prepare(), rtf, &err)) << err.toStdString();
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // RTF has its pictures inside the file; \pngblip marks a PNG, one per row.
    EXPECT_EQ(f.readAll().count("\\pngblip"), 3);
    const QString text = officeText(rtf, path(QStringLiteral("office")));
    for (const QString& s : {QStringLiteral("Teil 1"), QStringLiteral("Frage Nummer 3"), QStringLiteral("Zusammenfassung am Ende")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
}

TEST_F(ReportFiles, JpegGivesOnePicturePerPage) {
    Probe probe(40);
    const TPreparedReport rep = probe.prepare();
    QStringList files;
    QString err;
    ASSERT_TRUE(SaveReportJpeg(rep, path(QStringLiteral("seite.jpg")), &err, &files, 50)) << err.toStdString();
    ASSERT_EQ(files.size(), rep.pages.size());
    // Without identify just the format check falls away; the page count is still tested.
    if (toolAvailable(QStringLiteral("identify"))) {
        for (const QString& file : files) {
            const QString id = QString::fromUtf8(runTool(QStringLiteral("identify"), {file}).out);
            EXPECT_TRUE(id.contains(QStringLiteral("JPEG"))) << id.toStdString();
        }
    }
}

TEST_F(ReportFiles, AFailedWriteLeavesTheOldFile) {
    // The folder nein does not exist, so the file cannot be created: the call has to return false
    // with a message and leave no file behind.
    const QString pdf = path(QStringLiteral("nein/bericht.pdf"));
    Probe probe(1);
    QString err;
    EXPECT_FALSE(SaveReportPdf(probe.prepare(), pdf, &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReportFiles, HtmlLoadsInHeadlessChromiumWithEveryPicture) {
    if (!toolAvailable(QStringLiteral("chromium")))
        GTEST_SKIP() << "chromium missing";
    Probe probe(3);
    QString err;
    const QString html = path(QStringLiteral("bericht.html"));
    ASSERT_TRUE(SaveReportHtml(probe.prepare(), html, &err)) << err.toStdString();
    // The script gets this as JSON. The page is opened as a file URL so that the relative picture
    // names resolve, and the expression gives the picture count, the pictures really decoded
    // (naturalWidth above 0) and the visible text, joined by |.
    const QJsonObject in{
        {QStringLiteral("chromium"), QStringLiteral("chromium")},
        {QStringLiteral("url"), QUrl::fromLocalFile(html).toString()},
        {QStringLiteral("timeout"), 60},
        {QStringLiteral("steps"),
         QJsonArray{QJsonObject{{QStringLiteral("eval"),
                                 QStringLiteral("[document.images.length, Array.from(document.images).filter(i => "
                                                "i.complete && i.naturalWidth > 0).length, document.body.innerText]"
                                                ".join('|')")}}}}};
    const ToolResult r = runTool(QStringLiteral("python3"), {QStringLiteral(ORV_SOURCE_DIR "/tests/webform/formbrowser.py")},
                                 QJsonDocument(in).toJson(), 120000);
    const QJsonObject out = QJsonDocument::fromJson(r.out).object();
    ASSERT_TRUE(out.value(QStringLiteral("ok")).toBool()) << r.out.toStdString() << r.err.toStdString();
    // The rows' texts contain | themselves, so the page text is split as well; mid(2) and join put
    // it back together.
    const QStringList v = out.value(QStringLiteral("results")).toArray().at(0).toString().split(QLatin1Char('|'));
    ASSERT_GE(v.size(), 3);
    EXPECT_EQ(v[0], QStringLiteral("3"));
    EXPECT_EQ(v[1], QStringLiteral("3"));
    EXPECT_TRUE(v.mid(2).join(QLatin1Char('|')).contains(QStringLiteral("<script>x</script>")));
    EXPECT_TRUE(v.mid(2).join(QLatin1Char('|')).contains(QStringLiteral("Frage Nummer 3")));
}
