// OrvManager without "datapath" lists the questionnaires of the user's data folder, as the rest of the
// suite takes it, and says why its list is empty when the data folder is missing or holds none.
#include "common/base/pathutils.h"
#include "common/surveydb/surveygenerator.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tools/OrvManager/core/vorbelegung.h"
#include "tools/OrvManager/umanager.h"

#include <QDir>
#include <QLabel>
#include <QStringListModel>
#include <gtest/gtest.h>

// Both tests write a settings file, build TOVManagerForm on the program folder and read the result
// from its list and labels. The list is ready when the constructor returns; only the check that
// the hint is visible needs the window shown.
class OrvManagerNutzung : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(OrvManagerNutzung, WithoutDatapathTheUsersDataFolderIsListed) {
    // The expected folder is compared as text, so it is brought to the same form first: forward
    // slashes and one closing slash.
    QString benutzer = QDir::fromNativeSeparators(ResolvePathPlaceholders("[user]orvanto4/"));
    if (!benutzer.endsWith('/'))
        benutzer += '/';
    QDir().mkpath(benutzer + "schule");
    TSurveyGenerator g;
    g.typen = "ff";
    g.fragen = 2;
    QString fehler;
    ASSERT_TRUE(g.Generate(benutzer + "schule/umfrage.qdf", &fehler)) << fehler.toStdString();
    writeFile("prog/orvanto4.ini", "[Start]\r\nnetmode=single\r\n");
    EXPECT_EQ(ManagerDatenordner(path("prog")).toStdString(), benutzer.toStdString());
    TOVManagerForm f(path("prog"));
    // Entries are numbered from 1 and give the path relative to the data folder.
    EXPECT_EQ(f.liste->stringList(), QStringList{"[1] ./schule/umfrage.qdf"});
    EXPECT_EQ(f.dirlbl->text(), QDir::toNativeSeparators(benutzer));
    // The user's data folder is not under path(), so the test clears it itself, with everything in
    // it and not just "schule".
    QDir(benutzer).removeRecursively();
}

TEST_F(OrvManagerNutzung, AnEmptyListSaysWhy) {
    QDir().mkpath(path("leer"));
    // The first folder is never created, the second exists but is empty. The list is empty both
    // times, so only the hint tells the cases apart.
    struct Fall {
        const char* name;
        QString ordner;
        QString hinweis;
    } faelle[] = {
        {"missing folder", path("fehlt") + "/",
         "Den Datenordner " + QDir::toNativeSeparators(path("fehlt") + "/") + " gibt es nicht."},
        {"no questionnaire", path("leer") + "/",
         "Im Datenordner " + QDir::toNativeSeparators(path("leer") + "/") + " liegen keine Fragebögen."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        writeFile("prog/orvanto4.ini", "[Data]\r\nDatapath=" + f.ordner.toUtf8() + "\r\n");
        TOVManagerForm m(path("prog"));
        m.show();
        EXPECT_TRUE(m.liste->stringList().isEmpty());
        // The label is found by its object name; the check stops the test before the next lines
        // would use a null pointer.
        ASSERT_NE(m.findChild<QLabel*>("HinweisLbl"), nullptr);
        EXPECT_EQ(m.findChild<QLabel*>("HinweisLbl")->text().toStdString(), f.hinweis.toStdString());
        EXPECT_TRUE(m.findChild<QLabel*>("HinweisLbl")->isVisible());
    }
}
