// The weighting wizard on a survey in a deep folder keeps the width it has with a short one: the
// folder on the page of saving is cut at the window's edge and shown whole in its tip.
#include "main/eval/wicht/wichtwizard.h"

#include "common/controls/colorscheme.h"
#include "common/surveydb/tableform.h"
#include "pfadfenster.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

#include <list>

namespace {

class WichtPfad : public TempDirTest {
protected:
    void TearDown() override {
        TableForm = nullptr;
        TempDirTest::TearDown();
    }
    TestPrompt prompt{true};
};

// The wizard on its page of saving keeps its survey open beside it.
struct WichtFenster {
    explicit WichtFenster(const QString& qdf) {
        SurveyBuilder sb(tf);
        sb.createTyped(qdf, QStringLiteral("as"), 4);
        sb.addRecord({1, 1});
        tf.BefragungSchliessen();
        EXPECT_TRUE(tf.BefragungOeffnen(qdf));
        TableForm = &tf;
        wiz = std::make_unique<TWichtWizard>(nullptr, &tf);
        EXPECT_TRUE(wiz->Starten());
        wiz->SeiteEinstellen(4);
    }
    TTableForm tf;
    std::unique_ptr<TWichtWizard> wiz;
};

} // namespace

TEST_F(WichtPfad, ADeepFolderDoesNotWidenThePageOfSaving) {
    InitColorScheme();
    std::list<WichtFenster> offen;
    const auto oeffnen = [&](const QString& ordner) {
        QDir().mkpath(ordner);
        offen.emplace_back(ordner + QStringLiteral("/umfrage.qdf"));
        // The wizard is measured; its survey stays open until the test ends.
        return std::unique_ptr<QWidget>(std::move(offen.back().wiz));
    };
    PfadWeitetNicht("TWichtWizard", oeffnen, path(QStringLiteral("kurz")), TieferOrdner(path()));
}
