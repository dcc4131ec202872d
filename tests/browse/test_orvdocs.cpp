// The document viewer offscreen: the HTML message dialog (template, buttons, placement, captions,
// results, "Übersicht"), the start with an argument against the loopback document service, the
// page in headless Chromium, and the program itself listing the shipped guides.
#include "browse/doklist.h"
#include "browse/docservice.h"
#include "browse/zrhtmldlg.h"
#include "common/base/pathutils.h"
#include "common/dsp/dspconnect.h"
#include "common/settings/settings.h"
#include "platform/browser/browserview.h"
#include "tests/support/browserumgebung.h"
#include "platform/ui/modalresponder.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/support/tooltest.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the document viewer from its message dialog up to the finished program. The dialog tests
// fill a template, then read the written page through navStart() or press buttons from a modal
// responder. The service tests point the settings at a loopback double, which has to be reset and
// filled before the viewer is shown. The last test runs the built program as a process of its own
// and looks for its page below a temporary home folder. Prompts end up in a TestPrompt, where
// their texts can be compared.
class HtmlDlgTest : public TempDirTest {
protected:
    QString vorlage(const QByteArray& text) { return writeFile("vorlage.htm", text); }
    TestPrompt prompt{true};
};

// A template without the marker is written unchanged and the message is dropped, yet SetMsgDlgMsg
// still returns true. Otherwise each marker of the template is replaced in a single pass: the
// fragment a{--inhalt--}b keeps its own marker text and is not expanded again.
TEST_F(HtmlDlgTest, TheFragmentGoesIntoTheTemplateOnceInAPrivateFolder) {
    TZRHtmlDlg_CR a;
    a.SetTemplatefile(vorlage("<html><body>nur die Vorlage</body></html>"));
    ASSERT_TRUE(a.SetMsgDlgMsg("<b>x</b>"));
    EXPECT_EQ(readFile(a.navStart()), "<html><body>nur die Vorlage</body></html>");
    TZRHtmlDlg_CR b;
    b.SetTemplatefile(vorlage("<p>{--inhalt--}</p><i>{--inhalt--}</i>"));
    ASSERT_TRUE(b.SetMsgDlgMsg("a{--inhalt--}b"));
    EXPECT_EQ(readFile(b.navStart()), "<p>a{--inhalt--}b</p><i>a{--inhalt--}b</i>");
    // Both dialogs exist at once and both write a message.htm, so only separate folders keep one
    // from overwriting the other's page.
    EXPECT_NE(QFileInfo(a.navStart()).absolutePath(), QFileInfo(b.navStart()).absolutePath());
    EXPECT_EQ(QFileInfo(a.navStart()).fileName(), QStringLiteral("message.htm"));

    // a missing template is reported and the dialog is not shown
    int gezeigt = 0;
    ScopedModalResponder r([&](QDialog*) { ++gezeigt; return int(mrOk); });
    // mrNone tells a dialog that was never opened from one closed by a button; the counter
    // confirms that the responder was not called.
    EXPECT_EQ(ZRHtmlMessageDlg("x", mtInformation, mbOK, 0, 0, 500, 400, path("fehlt.htm")), int(mrNone));
    EXPECT_EQ(gezeigt, 0);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].type, mtError);
}

TEST_F(HtmlDlgTest, ButtonsCaptionsAndResults) {
    const QString datei = vorlage("<html><body>{--inhalt--}</body></html>");
    struct Fall {
        TMsgDlgButtons knoepfe;
        const char* knopf;
        int ergebnis;
    };
    // The captions include the "&" of the shortcut because text() returns it too. "&Abbruch" is
    // tried in two button sets to show that its result does not depend on the set.
    for (const Fall& f : {Fall{mbOK, "&OK", mrOk}, Fall{mbYesNo, "&Ja", mrYes}, Fall{mbYesNo, "&Nein", mrNo},
                          Fall{mbYesNoCancel, "&Abbruch", mrCancel}, Fall{mbOKCancel, "&Abbruch", mrCancel}}) {
        ScopedModalResponder r([&](QDialog* d) {
            // findChildren also returns hidden buttons, so the visibility test keeps the loop from
            // pressing one that the chosen set does not show.
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QLatin1String(f.knopf) && b->isVisible())
                    b->click();
            // The responder returns the same value for every row, so the differing results
            // expected below have to come from the button that was clicked.
            return kDialogResult;
        });
        EXPECT_EQ(ZRHtmlMessageDlg("x", mtConfirmation, f.knoepfe, 10, 10, 600, 400, datei), f.ergebnis) << f.knopf;
    }
    ScopedModalResponder rand([](QDialog* d) {
        auto* dlg = static_cast<TZRHtmlDlg_CR*>(d);
        // A click in the corner of Seitenbereich ends the dialog with mrCancel, although mbOK
        // offers no cancel button.
        QTest::mouseClick(dlg->Seitenbereich, Qt::LeftButton, {}, QPoint(2, 2));
        return kDialogResult;
    });
    EXPECT_EQ(ZRHtmlMessageDlg("x", mtInformation, mbOK, 10, 10, 600, 400, datei), int(mrCancel));

    TZRHtmlDlg_CR d;
    const QList<QPair<TMsgDlgType, QString>> titel = {{mtWarning, "Warnung"},         {mtError, "Fehler"},
                                                      {mtInformation, "Information"}, {mtConfirmation, "Bestätigung"},
                                                      {mtCustom, "Meldung"}};
    for (const auto& [typ, text] : titel) {
        d.SetMsgDlgType(typ);
        EXPECT_EQ(d.windowTitle(), text);
    }
}

TEST_F(HtmlDlgTest, ButtonsStayCentredAndATallDialogSitsAtTheTop) {
    TZRHtmlDlg_CR d;
    d.SetTemplatefile(vorlage("<html><body>{--inhalt--}</body></html>"));
    ASSERT_TRUE(d.SetMsgDlgMsg("x"));
    d.SetMsgDlgButtons(mbOK);
    d.resize(700, 400);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QRect schirm = d.screen()->geometry();
    auto mitte = [](QWidget* b) { return b->x() + b->width() / 2; };
    // Goes narrower first and then wider than the starting width, so centring is checked in both
    // directions.
    for (int breite : {700, 520, 900}) {
        d.resize(breite, 400);
        QTest::qWait(20);
        // Halving whole numbers drops the remainder, so the two centres may differ by one pixel.
        EXPECT_NEAR(mitte(d.OKBtn), d.Unten->width() / 2, 1) << breite;
        EXPECT_EQ(d.y(), schirm.top() + 20);
    }
    d.SetMsgDlgButtons(mbYesNo);
    // The pair leaves a gap of four pixels around the middle: with Unten 900 wide, YesBtn ends at
    // 448 and NoBtn begins at 452.
    EXPECT_EQ(d.YesBtn->x() + d.YesBtn->width(), d.Unten->width() / 2 - 2);
    EXPECT_EQ(d.NoBtn->x(), d.Unten->width() / 2 + 2);
    // A height of 400 left a margin of 20 above the dialog. At 40 pixels less than the screen, for
    // example 760 of 800, that margin is given up and the dialog starts at the top edge.
    d.resize(700, schirm.height() - 40);
    QTest::qWait(20);
    EXPECT_EQ(d.y(), schirm.top());
}

TEST_F(HtmlDlgTest, TheTitleFollowsThePageAndUebersichtGoesBackToTheStart) {
    // The blank and the "#" are deliberate: an unencoded "#" in an address would start a fragment
    // and cut the file name short.
    const QString zweite = writeFile("zweite Seite #2.htm", "<html><head><title>Seite zwei</title></head><body>2</body></html>");
    TZRHtmlDlg_CR d;
    d.SetTemplatefile(vorlage("<html><head><title>Anleitungen xxx</title></head><body>{--inhalt--}</body></html>"));
    ASSERT_TRUE(d.SetMsgDlgMsg("<a href=\"zweite%20Seite%20%232.htm\">weiter</a>"));
    d.SetMsgDlgButtons(mbOK);
    d.userposition = QPoint(-5000, -5000); // a position off the screen is pulled onto it
    d.show();
    ASSERT_NE(d.Chromium1, nullptr);
    EXPECT_TRUE(d.screen()->geometry().contains(d.pos()));
    QSignalSpy geladen(d.Chromium1, &TBrowserView::NavigationFertig);
    // wait() returns at the next signal, so the three waits in this test stand for three loads in
    // order: the start page, the second page and the way back.
    ASSERT_TRUE(geladen.wait(60000));
    // The label is polled since it need not be set when the load ends. The start page shows
    // "Übersicht" although its own title is "Anleitungen xxx".
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.Label1->text() == QStringLiteral("Übersicht"); }, 60000));
    // the address a page row carries for a local file with a blank and "#" in its name
    d.Chromium1->Navigate(QUrl::fromLocalFile(zweite).toString(QUrl::FullyEncoded));
    ASSERT_TRUE(geladen.wait(60000));
    // The spy keeps the earlier load as well, so the flag of the second page is in last(), not in
    // first().
    EXPECT_TRUE(geladen.last().first().toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.Label1->text() == QStringLiteral("Seite zwei"); }, 60000));
    d.BackBtn->click();
    ASSERT_TRUE(geladen.wait(60000));
    // The address is turned back into a local path first, because navStart() is a file path and
    // the browser reports a URL.
    EXPECT_EQ(QUrl(d.Chromium1->Adresse()).toLocalFile(), d.navStart());
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.Label1->text() == QStringLiteral("Übersicht"); }, 60000));
}

class OrvDocsTest : public TempDirTest {
protected:
    // The double is shared between tests, so it is reset first. The ini file must be written
    // before IniEinlesen reads it; the proxy is emptied after that, so the loopback requests do
    // not depend on one left in the settings.
    void SetUp() override {
        dsp.control({{"cmd", "reset"}});
        SetProgramFolder(QStringLiteral(ORV_BIN_DIR));
        writeFile("ini/orvanto4.ini", QStringLiteral("[data]\r\ndocpath=%1\r\ntemppath=%2\r\ndocservice=%3\r\n")
                                          .arg(path("gemeinsam"), path("log"), dsp.url("https", ""))
                                          .toUtf8());
        Settings().IniEinlesen(path("ini/orvanto4.ini"), path("ini"));
        Settings().proxy = TProxyInfo{};
    }
    TDspDouble& dsp = SharedDspDouble();
    TestPrompt prompt{true};
};

TEST_F(OrvDocsTest, NewGuidesAreFetchedOnYesAndThePageListsThemSafely) {
    const QString adresse = dsp.url("https", "/_docs/neu/");
    // Row 1 carries markup in its description and a blank and "#" in its file name; row 2 has a
    // javascript: address. The page must show the first as text with an encoded link and must not
    // contain the second address.
    dsp.set("docs", QStringList{"Nr|Name|Beschreibung|Adresse|Art|Sprache|Datum",
                                "0|Liste|-|-|-|de|20250101",
                                "1|Neue Anleitung|<script>alert(1)</script> Neu|" + adresse + "neue anleitung #1.pdf|pdf|de|20250101",
                                "2|Böse|b|javascript:alert(2)|pdf|de|20250101"}
                        .join("\r\n"));
    dsp.file("neu/neue anleitung #1.pdf", "%PDF-1.4 neu");
    QByteArray seite;
    // The page is copied while the dialog is open, because the test has no other access to that
    // dialog. The responder must exist before f.show().
    ScopedModalResponder r([&](QDialog* d) {
        seite = readFile(static_cast<TZRHtmlDlg_CR*>(d)->navStart());
        return int(mrOk);
    });
    TDSPConnect client(TSettingsProgram::Satellite);
    TDocService dienst(client);
    TDokTestForm_CR f(dienst, {"6.5;1;Version|nutzer|rechner"});
    f.show();
    // The viewer closes by itself once the dialog has been answered, so its disappearance marks
    // the end of the run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
    EXPECT_EQ(prompt.asked, QStringList{"Es liegen neue Anleitungen bereit.\r\nHerunterladen?"});
    EXPECT_EQ(readFile(path("gemeinsam/neue anleitung #1.pdf")), "%PDF-1.4 neu");
    const QJsonObject frage = dsp.requests()[0].toObject();
    // The part after the second semicolon comes first, followed by the whole argument, joined by
    // "|".
    EXPECT_EQ(RecordedField(frage, "TInfo"), "Version|nutzer|rechner|6.5;1;Version|nutzer|rechner");
    ASSERT_FALSE(seite.isEmpty());
    EXPECT_TRUE(seite.contains("Erste Schritte"));   // the shipped guides
    EXPECT_TRUE(seite.contains("Web-Befragung"));
    EXPECT_TRUE(seite.contains("neue%20anleitung%20%231.pdf"));
    EXPECT_FALSE(seite.contains("<script>"));
    EXPECT_FALSE(seite.contains("javascript:"));
    EXPECT_TRUE(QFileInfo(path("log/orvdocs-logfile.txt")).isFile());

    // the page in headless Chromium: one link per row, the script shown as text
    if (!toolAvailable("chromium"))
        GTEST_SKIP() << "chromium fehlt";
    const QString datei = writeFile("seite.htm", seite);
    // --dump-dom prints the document after parsing: markup taken as an element would appear as a
    // tag, while escaped text comes back escaped.
    const ToolResult dom = runTool("chromium", {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                                "--user-data-dir=" + path("profil"), "--dump-dom",
                                                QUrl::fromLocalFile(datei).toString()});
    ASSERT_TRUE(dom.ok()) << dom.err.toStdString();
    // Three links are the two shipped guides and "Neue Anleitung"; row 2 adds none.
    EXPECT_EQ(dom.out.count("<a href="), 3);
    EXPECT_TRUE(dom.out.contains("&lt;script&gt;alert(1)&lt;/script&gt; Neu"));
}

TEST_F(OrvDocsTest, TheProgramListsTheShippedGuides) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables lead into the temporary folder, so the search below finds only what this run
    // wrote and the user's own documents stay untouched.
    env.insert("HOME", path("home"));
    env.insert("XDG_DOCUMENTS_DIR", path("home/Dokumente"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORV_BIN_DIR "/OrvDocs"), {"6.5;0;"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    QStringList seiten;
    // The search goes through all subfolders since the test does not fix where the page is
    // written; exactly one hit is required before seiten[0] is read.
    QDirIterator it(path("home"), {"verwendete-doclist.txt"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        seiten << it.next();
    ASSERT_EQ(seiten.size(), 1);
    const QByteArray seite = readFile(seiten[0]);
    EXPECT_TRUE(seite.contains(">Erste Schritte</a>")) << seite.toStdString();
    EXPECT_TRUE(seite.contains(">Web-Befragung</a>"));
    EXPECT_TRUE(seite.contains("file:///"));

    // the shipped guides read as PDF
    if (!toolAvailable("pdftotext"))
        GTEST_SKIP() << "pdftotext fehlt";
    for (const char* datei : {"erste-schritte.pdf", "web-befragung.pdf"}) {
        // The "-" makes pdftotext write to standard output, where runTool collects it.
        const ToolResult text = runTool("pdftotext", {QStringLiteral(ORV_BIN_DIR "/doc/") + datei, "-"});
        ASSERT_TRUE(text.ok()) << datei;
        EXPECT_TRUE(QString::fromUtf8(text.out).contains("Befragung")) << datei;
    }
}

} // namespace
