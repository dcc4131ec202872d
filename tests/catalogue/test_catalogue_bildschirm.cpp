// The composer and page 3 of the merge wizard on a real X display with a window manager (run by
// mit_fenstermanager.sh on a virtual screen): each window is shown, taken from the screen and saved as
// a picture into ORV_SCREENSHOT_DIR (default: screenshots/ in the build folder).
#include "catalogue/windows/composerform.h"
#include "catalogue/windows/fragegitteransicht.h"
#include "common/surveydb/tableform.h"
#include "merge/orvmixassi.h"
#include "platform/ui/programstart.h"

#include "fensteraufnahme.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

void aufnehmen(QWidget& w, const QString& name) {
    FensterAufnehmen(w, QDir(FensterBilderOrdner(QStringLiteral(ORV_BUILD_DIR))).filePath(name));
}

class CatalogueBildschirm : public TempDirTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
        // As in the programs: windows are kept on the screen they open on.
        ProgrammStartEinrichten(*qApp);
    }
    QString befragung(const QString& name, const QString& typen) {
        const QString qdf = path(name + QStringLiteral(".qdf"));
        TTableForm tf;
        SurveyBuilder b(tf);
        b.createTyped(qdf, typen);
        b.addRecord({1, 2, 1});
        tf.BefragungSchliessen();
        return qdf;
    }
    TestPrompt prompt{true};
};

} // namespace

TEST_F(CatalogueBildschirm, ComposerWithAQuestionnaire) {
    const QString qdf = befragung("Vorlage", "awsmf");
    TTableForm tf;
    TableForm = &tf;
    {
        TComposerForm c(&tf, path("bin"));
        c.FragebogenOeffnen(qdf);
        c.Fragebogen()->MarkeKlicken(1);
        c.Fragebogen()->ZeilenUebertragen(*c.Katalog()->Gitter(0));
        c.SeiteWechseln(0);
        aufnehmen(c, QStringLiteral("composer.png"));
    }
    TableForm = nullptr;
}

TEST_F(CatalogueBildschirm, MergeWizardPageThree) {
    const QString a = befragung("A", "aaf");
    const QString b = befragung("B", "asm");
    TOrvMixForm w;
    w.SurveyAGewaehlt(a);
    w.SurveyBGewaehlt(b);
    w.FbgnameNew->setText(QStringLiteral("Vereint"));
    w.nextBtnClick();
    ASSERT_EQ(w.Seite(), 2);
    w.KeyRbtn->setChecked(true);
    aufnehmen(w, QStringLiteral("orvmix_seite3.png"));
}
