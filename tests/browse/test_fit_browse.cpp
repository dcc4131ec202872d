// quest_browser's and OrvDocs' windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738 with
// openbox), each started as its main() starts it, with the default settings and a fresh home folder:
// the questionnaire browser after its search, with the details and the question list of a survey;
// the document viewer's start window, its document page and the window of the document service.
#include "browse/docservice.h"
#include "browse/doklist.h"
#include "browse/questbrowser.h"
#include "browserumgebung.h"
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/dsp/dspconnect.h"
#include "common/settings/settings.h"
#include "fensterpasst.h"
#include "main/hub/zuletztliste.h"
#include "platform/ui/windowplacement.h"
#include "surveybuilder.h"
#include "tempdir.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
class BrowseFenster : public TempDirTest {};
} // namespace

TEST_F(BrowseFenster, QuestBrowserWithDetailsAndQuestions) {
    SatellitEinrichten(*qApp, QStringLiteral("quest_browser"));
    TZuletztListe lru(path("daten/orvanto4.lru"));
    for (const char* name : {"Kunden 2024/Kunden.qdf", "Personal/Mitarbeiter.qdf"}) {
        const QString qdf = path(QStringLiteral("Umfragen/") + name);
        QDir().mkpath(QFileInfo(qdf).absolutePath());
        TTableForm tf;
        SurveyBuilder b(tf);
        QList<TestFrage> fragen;
        for (QChar t : QStringLiteral("awsmfa"))
            fragen << TestFrage{t, t == 'f' || t == 'm' ? 1 : 4};
        b.create(qdf, fragen);
        b.createAnswers();
        b.addRecord({1, 2});
        tf.SetAllActive(false);
        lru.Eintragen(qdf, {});
    }
    TModalPruefer pruefer(QStringLiteral("quest_browser"));
    TForm1 f(lru.fileName());
    SetMainWindow(&f);
    f.show();
    QSignalSpy fertig(&f, &TForm1::SucheFertig);
    ASSERT_TRUE(f.Starten());
    FensterPruefen(f, QStringLiteral("quest_browser_start"));
    // The search may have ended while the window was checked.
    ASSERT_TRUE(!fertig.isEmpty() || fertig.wait(60000));
    FensterPruefen(f, QStringLiteral("quest_browser_liste"));
    QSignalSpy details(&f, &TForm1::DetailsFertig);
    f.AlleCheckenBtnClick();
    ASSERT_TRUE(!details.isEmpty() || details.wait(60000));
    f.DateiZeigen(0);
    FensterPruefen(f, QStringLiteral("quest_browser_details"));
    f.AktionAusfuehren(3);
    FensterPruefen(f, QStringLiteral("quest_browser_fragen"));
    SetMainWindow(nullptr);
}

TEST_F(BrowseFenster, OrvDocsStartPageAndService) {
    SatellitEinrichten(*qApp, QStringLiteral("OrvDocs"));
    // The program folder of the build, with the page's template and the shipped guides.
    SetProgramFolder(QStringLiteral(ORV_BIN_DIR "/"));
    TDSPConnect dsp(TSettingsProgram::Satellite);
    TDocService dienst(dsp);
    TDokTestForm_CR f(dienst, {});
    SetMainWindow(&f);
    f.show();
    FensterPruefen(f, QStringLiteral("orvdocs_start"));
    {
        // "Alle": the page of every guide.
        TModalPruefer pruefer(QStringLiteral("orvdocs"));
        f.DokSeiteaufbereiten();
        EXPECT_TRUE(pruefer.Gesehen().contains(QStringLiteral("orvdocs_TZRHtmlDlg_CR")))
            << pruefer.Gesehen().join(' ').toStdString();
    }
    dienst.show();
    FensterPruefen(dienst, QStringLiteral("orvdocs_dienst"));
    SetMainWindow(nullptr);
}
