// What the join shows and writes as it stands: its progress bar ends at 100 %, and the new survey's
// .edq says it is registered nowhere, in the flag every reader takes, whatever A's said.
#include "merge/orvmixassi.h"

#include "mixbefragung.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

class OrvMixFakten : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(OrvMixFakten, TheRunEndsAtAFullBarAndTheNewSurveyIsNotRegistered) {
    const QString a = MixBefragungAnlegen(path("a.qdf"), "am", 150); // more records than the run has steps
    const QString b = MixBefragungAnlegen(path("b.qdf"), "am", 120);
    writeFile("a.edq", "[DSPInfo]\r\nServerAdress=https://dsp.example/\r\nfbgregistered=1\r\nDSPFbgName=a1\r\n");
    TOrvMixForm w;
    w.SurveyAGewaehlt(a);
    w.SurveyBGewaehlt(b);
    w.FbgnameNew->setText(QStringLiteral("neu"));
    w.nextBtnClick();
    QSignalSpy ende(&w, &TOrvMixForm::laufBeendet);
    w.fertigbtnClick();
    ASSERT_TRUE(ende.wait(60000));
    ASSERT_TRUE(ende.at(0).at(0).toBool()) << w.StatusEd->toPlainText().toStdString();
    // The run's thread reports to the bar through queued calls: wait for it to be full.
    const auto voll = [&] {
        return w.ProgressBar2->maximum() > 0 && w.ProgressBar2->value() == w.ProgressBar2->maximum();
    };
    for (QDeadlineTimer frist(60000); !voll() && !frist.hasExpired();)
        QTest::qWait(10);
    EXPECT_GT(w.ProgressBar2->maximum(), 0);
    EXPECT_EQ(w.ProgressBar2->value(), w.ProgressBar2->maximum());

    const ToolResult flag = runTool(QStringLiteral("crudini"), {"--get", path("neu.edq"), "DSPInfo", "fbgregistered"});
    ASSERT_TRUE(flag.ok()) << flag.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(flag.out).trimmed(), QStringLiteral("0"));
    EXPECT_EQ(readFile(path("a.edq")).count("fbgregistered=1"), 1); // A stays registered
}
