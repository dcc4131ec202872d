// The converter's wizard: the pages and their buttons, the search on entering the choice page, the
// marks and the finish button that follows them, and a run that converts the marked surveys only.
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/OVDBKonverter/uconvertwiz.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

class KonverterWizard : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(KonverterWizard, MarksChooseWhatIsConverted) {
    for (const char* name : {"eins", "zwei", "drei"})
        ASSERT_TRUE(runTool(systemPython(), {QStringLiteral(ORV_SOURCE_DIR "/tests/tools/fixtures/altbefragung.py"),
                                             path("alt"), QString::fromLatin1(name)})
                        .ok());
    TUConvertWizForm w(path("alt/eins.dbt"), path("prog"));
    w.show();
    EXPECT_EQ(w.windowTitle(), QString("Datenbank umwandeln"));
    EXPECT_EQ(w.SeitenPnl->text(), QString("[1 von 4]"));
    EXPECT_EQ(QDir::fromNativeSeparators(w.edtRootDir->text()), path("alt") + "/");
    w.nextBtn->click();
    EXPECT_EQ(w.HeaderPnl->text(), QString("Ordner wählen"));
    w.nextBtn->click();
    EXPECT_EQ(w.HeaderPnl->text(), QString("Befragungen wählen"));
    ASSERT_EQ(w.wahl->rowCount(), 3);
    EXPECT_FALSE(w.nextBtn->isEnabled());
    EXPECT_TRUE(w.fertigbtn->isEnabled());
    EXPECT_EQ(w.wahl->index(0, 0).data().toString(), QString("x"));

    w.NotmarkierenBtn->click();
    EXPECT_FALSE(w.fertigbtn->isEnabled());
    emit w.WahlGrid->clicked(w.wahl->index(1, 1)); // "eins" (rows in name order: drei, eins, zwei)
    EXPECT_TRUE(w.fertigbtn->isEnabled());
    w.AbHierBtn->click(); // from the clicked row on: eins and zwei
    w.InversBtn->click(); // drei only
    EXPECT_EQ(w.wahl->index(0, 0).data().toString(), QString("x"));
    EXPECT_EQ(w.wahl->index(2, 0).data().toString(), QString());
    w.fertigbtn->click();
    EXPECT_EQ(w.Seite(), 3);
    EXPECT_EQ(w.fertigbtn->text(), QString("Beenden"));
    EXPECT_TRUE(QFile::exists(path("alt_new/drei.qdf")));
    EXPECT_FALSE(QFile::exists(path("alt_new/eins.qdf")));
    EXPECT_TRUE(w.mImportLog->toPlainText().contains("Import der Dateien abgeschlossen"));
    w.fertigbtn->click();
    EXPECT_FALSE(w.isVisible());
}
