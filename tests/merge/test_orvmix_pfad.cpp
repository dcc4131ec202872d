// OrvMix with two surveys in a deep folder keeps the width it has with a short one: the run's
// progress line names the new survey's path, cut at the window's edge and shown whole in its tip.
#include "merge/orvmixassi.h"
#include "mixbefragung.h"
#include "pfadfenster.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class OrvMixPfad : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

} // namespace

TEST_F(OrvMixPfad, ADeepFolderDoesNotWidenTheRunPage) {
    const auto oeffnen = [](const QString& ordner) {
        QDir().mkpath(ordner);
        auto w = std::make_unique<TOrvMixForm>();
        w->show();
        w->SurveyAGewaehlt(MixBefragungAnlegen(ordner + QStringLiteral("/A.qdf"), QStringLiteral("aaf"), 1));
        w->SurveyBGewaehlt(MixBefragungAnlegen(ordner + QStringLiteral("/B.qdf"), QStringLiteral("asm"), 1));
        w->FbgnameNew->setText(QStringLiteral("Vereint"));
        w->nextBtnClick();
        w->reihenfolgenBtn->setChecked(true);
        QSignalSpy ende(w.get(), &TOrvMixForm::laufBeendet);
        w->fertigbtnClick();
        EXPECT_TRUE(ende.wait(60000));
        EXPECT_TRUE(w->ProgressLbl->text().contains(ordner));
        return std::unique_ptr<QWidget>(std::move(w));
    };
    PfadWeitetNicht("TOrvMixForm", oeffnen, path(QStringLiteral("kurz")), TieferOrdner(path()));
}
