// The tools' windows with a deep folder keep the width they have with a short one: the folder is cut
// at the window's edge and shown whole in its tip (the data folder of the manager, the folder of a
// questionnaire prepared, the set-up wizard's suggested data folder in a home folder on a school's
// network drive).
#include "common/surveydb/surveygenerator.h"
#include "tests/support/pfadfenster.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/OrvManager/umanager.h"
#include "tools/ovconfig/uwizovconfig.h"

#include <gtest/gtest.h>

namespace {

class ToolsPfad : public TempDirTest {
protected:
    TestPrompt prompt{true};
    // A questionnaire of two free questions at `qdf`.
    static QString fragebogen(const QString& qdf) {
        TSurveyGenerator g;
        g.typen = QStringLiteral("ff");
        g.fragen = 2;
        QDir().mkpath(QFileInfo(qdf).absolutePath());
        QString fehler;
        EXPECT_TRUE(g.Generate(qdf, &fehler)) << fehler.toStdString();
        return qdf;
    }
};

} // namespace

TEST_F(ToolsPfad, ADeepFolderDoesNotWidenTheWindows) {
    const QString kurz = path(QStringLiteral("kurz"));
    const QString tief = TieferOrdner(path());
    const QString prog = path(QStringLiteral("prog"));
    struct Fall {
        const char* name;
        PfadFensterOeffnen oeffnen;
    };
    const Fall faelle[] = {
        {"TOVManagerForm",
         [&](const QString& ordner) {
             fragebogen(ordner + QStringLiteral("/a.qdf"));
             writeFile(QStringLiteral("prog/orvanto4.ini"), "[Data]\r\nDatapath=" + ordner.toUtf8() + "/\r\n");
             return std::unique_ptr<QWidget>(std::make_unique<TOVManagerForm>(prog));
         }},
        {"TVorbelegForm",
         [&](const QString& ordner) {
             auto w = std::make_unique<TVorbelegForm>();
             EXPECT_TRUE(w->setBefragungsname(fragebogen(ordner + QStringLiteral("/a.qdf"))));
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {"TWizOvConfig",
         [&](const QString& ordner) {
             // The suggested data folder lies in the home folder.
             const QByteArray heim = qgetenv("HOME");
             qputenv("HOME", ordner.toLocal8Bit());
             auto w = std::make_unique<TWizOvConfig>(prog);
             qputenv("HOME", heim);
             return std::unique_ptr<QWidget>(std::move(w));
         }},
    };
    for (const Fall& fall : faelle)
        PfadWeitetNicht(fall.name, fall.oeffnen, kurz, tief);
}
