// The questionnaire browser and the document viewer's page on a 1024x768 screen with a real window
// manager (run on a virtual screen with openbox): the windows keep their frames on the screen. With
// ORV_SCREENSHOT_DIR set the browser with details and question list and the document page are saved.
#include "bildschirmfoto.h"
#include "browse/core/dokumentliste.h"
#include "browse/questbrowser.h"
#include "browse/zrhtmldlg.h"
#include "common/base/pathutils.h"
#include "main/hub/zuletztliste.h"
#include "platform/browser/browserview.h"
#include "tests/support/browserumgebung.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include "fensterwarten.h"
#include <gtest/gtest.h>

namespace {

// Shows two windows under a window manager and compares their frames with the screen's available
// area. The first test writes three surveys to disk, enters them in a recent list and lets the
// browser search from that list and then read details. The second builds the document page as HTML
// and shows it in the dialog's web view. In both tests the spy is created before the wait for its
// signal, and the frame is measured only after the window has settled.
class BrowseFensterTest : public TempDirTest {};

TEST_F(BrowseFensterTest, TheBrowserWithDetailsAndQuestionList) {
    TestPrompt prompt(true);
    TZuletztListe lru(path("daten/orvanto4.lru"));
    for (const char* name : {"Kunden 2024/Kunden.qdf", "Personal/Mitarbeiter.qdf", "Messe/Besucher Herbst.qdf"}) {
        const QString qdf = path(QStringLiteral("Umfragen/") + name);
        QDir().mkpath(QFileInfo(qdf).absolutePath());
        TTableForm tf;
        SurveyBuilder b(tf);
        QList<TestFrage> fragen;
        // One question for each letter. Types f and m get the size 1 and the others 4, and the
        // letter itself fills %1 of the question text.
        for (QChar t : QStringLiteral("awsmfa")) {
            TestFrage f{t, t == 'f' || t == 'm' ? 1 : 4};
            f.frage = QStringLiteral("Wie zufrieden sind Sie mit Punkt %1?").arg(t);
            fragen << f;
        }
        b.create(qdf, fragen);
        b.createAnswers();
        b.addRecord({1, 2});
        // The tables are deactivated before the browser opens the same files.
        tf.SetAllActive(false);
        lru.Eintragen(qdf, {});
    }
    writeFile("Umfragen/Kunden 2024/Kunden.edq",
              "[DSPInfo]\r\nServerName=Punkt\r\nDSPFbgname=kunden\r\nDSPediturl=https://dsp.example/e/k\r\n"
              "Vorname=Anna\r\nName=Muster\r\n[Security]\r\nTAN=0\r\n");
    TForm1 f(lru.fileName());
    f.show();
    QSignalSpy fertig(&f, &TForm1::SucheFertig);
    ASSERT_TRUE(f.Starten());
    ASSERT_TRUE(fertig.wait(60000));
    // A window has no frame until the window manager has decorated it, so frameGeometry() would be
    // too small if it were read straight after show().
    WarteAufRahmenAmSchirm(f);
    const QRect schirm = f.screen()->availableGeometry();
    // Reads the geometry when called, so the failure message shows the frame of that moment.
    const auto lage = [&] {
        const QRect r = f.frameGeometry();
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    EXPECT_TRUE(schirm.contains(f.frameGeometry())) << lage();
    f.DateiZeigen(0);
    f.AktionAusfuehren(3);
    QSignalSpy details(&f, &TForm1::DetailsFertig);
    f.AlleCheckenBtnClick();
    ASSERT_TRUE(details.wait(60000));
    // The row and its action are repeated once the details have arrived, and the frame is then
    // checked a second time with that content.
    f.DateiZeigen(0);
    f.AktionAusfuehren(3);
    WarteAufRahmenAmSchirm(f);
    EXPECT_TRUE(schirm.contains(f.frameGeometry())) << lage();
    BildschirmfotoSpeichern(&f, "quest_browser_details");
}

TEST_F(BrowseFensterTest, TheDocumentPage) {
    TestPrompt prompt(true);
    const TDokSeite seite = DokSeiteErstellen({QStringLiteral(ORV_BIN_DIR), path("gemeinsam"), path("log"), true});
    TZRHtmlDlg_CR d;
    d.SetTemplatefile(QStringLiteral(ORV_BIN_DIR "/template01.htm"));
    d.SetMsgDlgType(mtInformation);
    ASSERT_TRUE(d.SetMsgDlgMsg(seite.Fragment()));
    d.SetMsgDlgButtons(mbOK);
    d.resize(1000, 720);
    d.userposition = QPoint(12, 20);
    d.show();
    // The spy below needs a living view, so a null pointer has to end the test here.
    ASSERT_NE(d.Chromium1, nullptr);
    QSignalSpy geladen(d.Chromium1, &TBrowserView::NavigationFertig);
    ASSERT_TRUE(geladen.wait(60000));
    WarteBisStabil([&] { return IstGerahmt(d); });
    // An overlap with the screen is enough here, whereas the browser's frame must lie wholly
    // inside.
    EXPECT_TRUE(d.screen()->availableGeometry().intersects(d.frameGeometry()));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Übersicht"));
    BildschirmfotoSpeichern(&d, "orvdocs_seite");
}

} // namespace
