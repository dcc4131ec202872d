// The composer with categories and a questionnaire in a deep folder keeps the width it
// has with a short one: the path is cut at the window's edge and shown whole in its tip.
#include "catalogue/windows/composerform.h"
#include "composerfixture.h"
#include "pfadfenster.h"
#include "surveybuilder.h"

#include <gtest/gtest.h>

class CataloguePfad : public ComposerFixture {};

TEST_F(CataloguePfad, ADeepFolderDoesNotWidenTheComposer) {
    // The folder of the categories opened and the questionnaire opened.
    const auto oeffnen = [this](const QString& ordner) {
        const QString qdf = ordner + QStringLiteral("/umfrage.qdf");
        {
            TTableForm eigene;
            SurveyBuilder b(eigene);
            b.createTyped(qdf, QStringLiteral("aw"));
            eigene.BefragungSchliessen();
        }
        const QString kategorie = ordner + QStringLiteral("/Alltag.qfk");
        EXPECT_TRUE(QFile(kategorie).open(QIODevice::WriteOnly));
        auto c = std::make_unique<TComposerForm>(&tf, path("bin"));
        c->KategorienOeffnen({kategorie});
        c->FragebogenOeffnen(qdf);
        return std::unique_ptr<QWidget>(std::move(c));
    };
    QDir().mkpath(path("kurz"));
    PfadWeitetNicht("TComposerForm", oeffnen, path("kurz"), TieferOrdner(path()));
}
