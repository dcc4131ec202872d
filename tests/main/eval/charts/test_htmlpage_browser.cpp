// A documentation page of three evaluations with their chart pictures, loaded in headless
// Chromium: every picture loads and the umlauts arrive.
#include "main/eval/charts/htmlseite.h"
#include "main/eval/charts/ovtchart.h"
#include "platform/chart/chartexport.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Returns the first of the usual program names that is installed. An empty result makes the test
// skip instead of fail.
QString Chromium() {
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"})
        if (toolAvailable(QLatin1String(name)))
            return QLatin1String(name);
    return {};
}

} // namespace

class HtmlPageInBrowser : public TempDirTest {};

TEST_F(HtmlPageInBrowser, EveryPictureLoads) {
    const QString browser = Chromium();
    if (browser.isEmpty())
        GTEST_SKIP() << "no Chromium";
    // The names contain blanks, double quotes and umlauts, which have to be written into the page
    // so that the browser still finds the files. Both PNG and JPEG occur.
    const QStringList bilder{QStringLiteral("Umsatz 2024.png"), QStringLiteral("Bild \"Süd\" Ärger.jpg"),
                             QStringLiteral("alter.jpg")};
    for (int i = 0; i < bilder.size(); ++i) {
        TOvTChart chart(nullptr, QSize(480, 360));
        // The chart is laid out for a width of 800, so a picture 480 wide needs a zoom of 0.6.
        chart.SetZoom(480 / 800.0);
        chart.Art = i + 1;
        chart.GridDarstellen(TResultGrid::FromRows({{"", "n"}, {"a", "3"}, {"b", "5"}, {"Summe", "8"}}));
        // The format follows from the file's extension. The pictures lie in the same directory as
        // the page, which refers to them by bare name.
        ASSERT_TRUE(SaveChartPicture(chart.chart(), path(bilder[i]), {480, 360}, PictureFormatOfFile(bilder[i])));
    }
    THTMLSeite s(path(QStringLiteral("doku.htm")));
    s.HintergrundFarbe = QStringLiteral("FFFFFF");
    s.BildFarbe = QStringLiteral("#F0F0F0");
    s.TextFarbe = QStringLiteral("#FFFFE0");
    s.BildBreite = 480;
    s.BildHoehe = 360;
    // The page is written from top to bottom: head, heading, start of the table, one entry per
    // picture, end of the table, closing part. Each call adds to the lines that are saved at the
    // end.
    s.SeitenKopf();
    s.Ueberschrift(QStringLiteral("Übersicht der Größen"));
    s.TabellenAnfang();
    for (int i = 0; i < bilder.size(); ++i) {
        // Each entry uses another arrangement, 1 to 3.
        s.Anordnung = i + 1;
        s.SetAnker(QStringLiteral("a%1").arg(i));
        s.AddAuswertung(QStringLiteral("Auswertung %1 ").arg(i + 1), QStringLiteral("Kommentar mit Ä"), bilder[i],
                        QStringLiteral("top") + QChar(1) + QStringLiteral("zurück"));
    }
    s.TabellenEnde();
    // The test's own probe: after loading, the natural widths of the pictures go into the page.
    s.Zeilen << QStringLiteral("<script>window.addEventListener('load', function() {"
                               "var w = []; for (var i of document.images) w.push(i.naturalWidth);"
                               "var d = document.createElement('div'); d.id = 'probe'; d.textContent = w.join(',');"
                               "document.body.appendChild(d); });</script>");
    s.Abschluss(QStringLiteral("Jörg"), {}, {}, QStringLiteral("der Auswertung: "));
    const QString page = path(QStringLiteral("doku.htm"));
    ASSERT_TRUE(SaveHtmlSeite(s.Zeilen, page));
    // The browser prints the document as it stands after the scripts have run, so the probe's
    // result can be read from the output.
    const ToolResult r = runTool(browser,
                                 {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                  QStringLiteral("--disable-gpu"), QStringLiteral("--dump-dom"),
                                  QStringLiteral("--allow-file-access-from-files"),
                                  QUrl::fromLocalFile(page).toString()},
                                 {}, 120000);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QString dom = QString::fromUtf8(r.out);
    // Only the finished element matches: the script builds it through calls and does not contain
    // this markup itself.
    const QRegularExpression probe(QStringLiteral("<div id=\"probe\">([^<]*)</div>"));
    const auto m = probe.match(dom);
    // Without a match the load handler did not get to add its element. It would stand at the end
    // of the body, so the message shows the last 600 characters.
    ASSERT_TRUE(m.hasMatch()) << dom.right(600).toStdString();
    // A picture that fails to load has a natural width of 0, so three times 480 means that all
    // three files were found and decoded.
    EXPECT_EQ(m.captured(1), QStringLiteral("480,480,480"));
    EXPECT_TRUE(dom.contains(QStringLiteral("Übersicht der Größen")));
    EXPECT_TRUE(dom.contains(QStringLiteral("Jörg")));
}
