// The preparation editor closed with its grid shown: the grid's model, which reads the editor's
// sets, goes while the editor is still whole, before the sets do.
#include "common/surveydb/surveygenerator.h"
#include "tests/support/modellende.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tools/OrvManager/umanager.h"

#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

class OrvManagerSchliessen : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(OrvManagerSchliessen, TheGridsModelGoesBeforeTheSetsItReads) {
    TSurveyGenerator g;
    g.typen = QStringLiteral("fff");
    g.fragen = 3;
    QString fehler;
    ASSERT_TRUE(g.Generate(path("g.qdf"), &fehler)) << fehler.toStdString();
    writeFile("g.vblg", "aktuell;1:a;2:b;3:c\r\n");
    auto e = std::make_unique<TVorbelegForm>();
    ASSERT_TRUE(e->setBefragungsname(path("g.qdf")));
    e->show();
    ASSERT_TRUE(e->VorBelegGrid->isVisible());
    ASSERT_GT(e->vorbelegModell->rowCount(), 0);
    const TModellEnde<TVorbelegForm> ende(e.get(), e->vorbelegModell);
    e.reset();
    EXPECT_TRUE(ende.vorDenGliedern());
}
