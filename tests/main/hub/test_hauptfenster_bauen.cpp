// orvanto4 started as its main() starts it, with the default settings, on a virtual 1024x768 screen
// with openbox (mit_fenstermanager.sh): while the question builder asks whether to delete the answers
// for a changed questionnaire, no pixel of the main window, its frame included, is on the screen;
// afterwards it stands where it was.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/zrmsgdlg.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "fensterwarten.h"
#include "main/design/builder/ov_form1.h"
#include "main/eval/dialogs/dlantdlg.h"
#include "main/hub/hauptdlg.h"
#include "main/start/hauptstart.h"
#include "platform/ui/modalresponder.h"
#include "tempdir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

namespace {

class HauptfensterBauen : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_EQ(qApp->primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
        ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("daten/umfrage")));
        for (const char* datei : {"copyinfos.txt", "impressum_k.rtf", "statistik.rtf"})
            QFile::copy(QStringLiteral(ORV_BIN_DIR "/") + QLatin1String(datei), path("bin/") + QLatin1String(datei));
        // The default settings: only the data folder is named.
        writeFile("bin/orvanto4.ini", "[data]\r\ndatapath=" + QFile::encodeName(path("daten")) + "\r\n");
        SetProgramFolder(path("bin"));
        SetInstallFolder(path("bin"));
        TSurveyGenerator gen;
        gen.fragen = 4;
        gen.antworten = 3;
        ASSERT_TRUE(gen.Generate(path("daten/umfrage/umfrage.qdf")));
        haupt = Orvanto4Starten(*qApp);
        ASSERT_NE(haupt, nullptr);
        haupt->Timer1Timer(); // the splash ends
        ASSERT_TRUE(haupt->BefragungOeffnen(path("daten/umfrage/umfrage.qdf"), false));
    }
    void TearDown() override {
        if (haupt)
            Orvanto4Beenden(haupt);
        haupt = nullptr;
    }

    THauptDlg* haupt = nullptr;
};

} // namespace

TEST_F(HauptfensterBauen, NoPixelOfTheMainWindowShowsWhileTheBuilderAsksToDeleteTheAnswers) {
    ASSERT_TRUE(WarteAufRahmenAmSchirm(*haupt));
    const QRect vorher = haupt->frameGeometry();
    ASSERT_FALSE(RahmenAmSchirm(*haupt).isEmpty());

    bool gebaut = false;
    int gefragt = 0;
    ScopedModalResponder antwort([&](QDialog* d) {
        if (qobject_cast<TDelAntDlg*>(d))
            return TDelAntDlg::StrukturAendern; // the structure may change: the answers go
        if (auto* builder = qobject_cast<TAufbauformneu*>(d)) {
            gebaut = true;
            EXPECT_TRUE(WarteAufRahmenAmSchirm(*builder));
            builder->QuitBtnClick();
            return kDialogResult;
        }
        auto* box = qobject_cast<TZRMsgDlg*>(d);
        if (!box || !box->MessageLines().join(QLatin1Char(' ')).contains(
                        QStringLiteral("Die Änderungen am Fragebogen übernehmen und die")))
            return int(mrCancel);
        ++gefragt;
        EXPECT_TRUE(WarteAufRahmenAmSchirm(*box));
        // The question stands; the main window stays out of sight, also a moment later.
        EXPECT_EQ(AusserSicht(*haupt), "") << "the main window";
        return int(mrNo);
    });
    haupt->FormularAendernBtnClick();
    EXPECT_TRUE(gebaut);
    EXPECT_EQ(gefragt, 1);
    // Back where it was, whole on the screen.
    EXPECT_TRUE(WarteAufRahmenAmSchirm(*haupt));
    EXPECT_EQ(haupt->frameGeometry().topLeft(), vorher.topLeft());
}
