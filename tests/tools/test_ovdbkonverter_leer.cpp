// The converter on a folder without old surveys says so and makes nothing: the wizard keeps the
// folder page with its message, and a run over no survey makes no target tree.
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/OVDBKonverter/uconvertwiz.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

class KonverterLeer : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(KonverterLeer, AFolderWithoutOldSurveysIsNamedAndNothingIsMade) {
    writeFile("leer/neu.qdf", "kein alter Fragebogen");
    writeFile("leer/notiz.txt", "x");
    TUConvertWizForm w(path("leer/neu.qdf"), path("prog"));
    w.show();
    w.nextBtn->click();
    ASSERT_EQ(w.Seite(), 1);
    w.nextBtn->click();
    EXPECT_EQ(w.Seite(), 1); // the folder page stays
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked.first(),
              "Im Ordner \"" + QDir::toNativeSeparators(path("leer") + "/") + "\" wurden keine alten Befragungen gefunden.");
    EXPECT_FALSE(w.fertigbtn->isEnabled());

    // The run itself over no survey: the same words, no target.
    TKonverter k;
    EXPECT_EQ(k.RunConversion(path("leer"), {}), 0);
    EXPECT_TRUE(k.Log().join("\n").contains("wurden keine alten Befragungen gefunden")) << k.Log().join("\n").toStdString();
    EXPECT_FALSE(k.Log().join("\n").contains("Import der Dateien abgeschlossen"));
    EXPECT_FALSE(QFileInfo::exists(path("leer_new")));
}
