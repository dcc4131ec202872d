// The converter started with a folder opens at that folder, not at its parent; a folder that does not
// exist is called so, not a folder without old surveys.
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/OVDBKonverter/core/konverter.h"
#include "tools/OVDBKonverter/uconvertwiz.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Both tests drive the wizard with its "Weiter" button: the first click leads to the folder page,
// the second searches the folder named in edtRootDir. The page header then tells the outcome. A
// successful search goes on to the list of surveys, a failed one stays on the folder page and puts
// one message into prompt.asked.
class KonverterNutzung : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(KonverterNutzung, TheStartArgumentNamesTheFolderToSearch) {
    // Only one survey, "eins", is laid down, which is why each case expects exactly one row.
    ASSERT_TRUE(runTool(systemPython(), {QStringLiteral(ORV_SOURCE_DIR "/tests/tools/fixtures/altbefragung.py"),
                                         path("daten/alt"), QStringLiteral("eins")})
                    .ok());
    // All four arguments must end at the same folder with one closing slash: a folder is taken as
    // it is, a path to a file loses its file name.
    struct Fall {
        const char* name;
        QString argument;
        QString ordner;
    } faelle[] = {
        {"a folder", path("daten/alt"), path("daten/alt") + "/"},
        {"a folder with its separator", path("daten/alt") + "/", path("daten/alt") + "/"},
        {"a survey's file", path("daten/alt/eins.dbt"), path("daten/alt") + "/"},
        {"a questionnaire of the main program", path("daten/alt/neu.qdf"), path("daten/alt") + "/"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TUConvertWizForm w(f.argument, path("prog"));
        EXPECT_EQ(QDir::fromNativeSeparators(w.edtRootDir->text()).toStdString(), f.ordner.toStdString());
        w.nextBtn->click();
        w.nextBtn->click();
        EXPECT_EQ(w.HeaderPnl->text().toStdString(), "Befragungen wählen");
        EXPECT_EQ(w.wahl->rowCount(), 1);
    }
}

TEST_F(KonverterNutzung, AMissingFolderIsCalledMissing) {
    QDir().mkpath(path("leer"));
    // The first path is given without a closing slash and the second with one, yet the message
    // shows exactly one in both. The last expected text comes from KeineBefragungenText itself, so
    // that case checks which message is chosen, not its wording.
    struct Fall {
        const char* name;
        QString ordner;
        QString meldung;
    } faelle[] = {
        {"missing", path("fehlt"),
         "Der Ordner \"" + QDir::toNativeSeparators(path("fehlt") + "/") + "\" existiert nicht."},
        {"missing below a folder that exists", path("leer/fehlt/"),
         "Der Ordner \"" + QDir::toNativeSeparators(path("leer/fehlt") + "/") + "\" existiert nicht."},
        {"without old surveys", path("leer"), KeineBefragungenText(path("leer") + "/")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The prompt is shared by the cases, so it is emptied before each; otherwise the count of
        // one below would fail from the second case on.
        prompt.asked.clear();
        TUConvertWizForm w({}, path("prog"));
        w.nextBtn->click();
        // The field is filled after the first click, when the folder page is open, and replaces
        // whatever the wizard proposed.
        w.edtRootDir->setText(QDir::toNativeSeparators(f.ordner));
        w.nextBtn->click();
        EXPECT_EQ(w.HeaderPnl->text().toStdString(), "Ordner wählen");
        ASSERT_EQ(prompt.asked.size(), 1);
        EXPECT_EQ(prompt.asked.at(0).toStdString(), f.meldung.toStdString());
    }
}
