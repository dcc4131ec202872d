// The interview starter with its data folder deep on a school's network drive keeps the width it
// has with a short one: the folder is cut at the window's edge and shown whole in its tip.
#include "interview/interviewlaunchform.h"
#include "tests/support/pfadfenster.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"

#include <gtest/gtest.h>

namespace {

class InterviewPfad : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

} // namespace

TEST_F(InterviewPfad, ADeepDataFolderDoesNotWidenTheStarter) {
    const auto oeffnen = [this](const QString& ordner) {
        QDir().mkpath(ordner);
        writeFile(QStringLiteral("bin/orvanto4.ini"), ("[data]\r\ndatapath=" + ordner + "/\r\n").toUtf8());
        auto f = std::make_unique<TInterview_launchForm>(path(QStringLiteral("bin")));
        f->DesktopOrdner = path(QStringLiteral("Desktop"));
        return std::unique_ptr<QWidget>(std::move(f));
    };
    PfadWeitetNicht("TInterview_launchForm", oeffnen, path(QStringLiteral("kurz")), TieferOrdner(path()));
}
