// The questionnaire browser with a survey in a deep folder keeps the width it has with a short one:
// the heading of the view (a question list names the questionnaire's path) and of the details table
// (the tab's folder) are cut at the window's edge and shown whole in their tips.
#include "browse/questbrowser.h"
#include "main/hub/zuletztliste.h"
#include "tests/support/pfadfenster.h"
#include "tests/support/surveybuilder.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class QuestBrowserPfad : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

} // namespace

TEST_F(QuestBrowserPfad, ADeepFolderDoesNotWidenTheWindow) {
    const auto oeffnen = [this](const QString& ordner) {
        const QString qdf = ordner + QStringLiteral("/Runde/Umfrage.qdf");
        QDir().mkpath(QFileInfo(qdf).absolutePath());
        {
            TTableForm tf;
            SurveyBuilder b(tf);
            b.create(qdf, {TestFrage{'a', 3}, TestFrage{'a', 3}});
        }
        QFile::remove(path(QStringLiteral("orvanto4.lru")));
        TZuletztListe lru(path(QStringLiteral("orvanto4.lru")));
        EXPECT_TRUE(lru.Eintragen(qdf, {}));
        auto f = std::make_unique<TForm1>(lru.fileName());
        f->show();
        QSignalSpy suche(f.get(), &TForm1::SucheFertig);
        EXPECT_TRUE(f->Starten());
        EXPECT_TRUE(suche.wait(60000));
        // The question list of the questionnaire, then the details of the tab's whole folder.
        f->DateiZeigen(0);
        f->AktionAusfuehren(3);
        EXPECT_EQ(f->ViewerLbl->text(), qdf);
        QSignalSpy details(f.get(), &TForm1::DetailsFertig);
        f->AlleCheckenBtnClick();
        EXPECT_TRUE(details.wait(60000));
        EXPECT_TRUE(f->TabelleLbl->text().contains(ordner));
        return std::unique_ptr<QWidget>(std::move(f));
    };
    PfadWeitetNicht("TForm1", oeffnen, path(QStringLiteral("kurz")), TieferOrdner(path()));
}
