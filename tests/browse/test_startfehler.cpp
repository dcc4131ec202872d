// The browser's words when the main program does not start: code 2 for a program file that is
// missing, naming it on a line of its own, code 0 for one that is there but cannot be started.
#include "browse/questbrowser.h"
#include "common/base/pathutils.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class StartFehlerTest : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

} // namespace

TEST_F(StartFehlerTest, CodesZeroAndTwoInTheWordsOfTheBrowser) {
    const QString vorher = InstallFolder();
    SetInstallFolder(path("programme"));
    QDir().mkpath(path("programme"));
    const QString programm = path("programme/orvanto4");
    struct Fall {
        const char* name;
        bool datei; // a program file is there (not executable)
        QString text;
    } faelle[] = {
        {"missing: code 2", false, "\r\nDatei \r\n" + programm + "\r\n wurde nicht gefunden."},
        {"not startable: code 0", true,
         "\r\nZuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.datei) {
            writeFile("programme/orvanto4", "kein Programm");
            QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner);
        }
        prompt.asked.clear();
        prompt.shown.clear();
        TForm1 b;
        EXPECT_FALSE(b.StartMainProgram(path("u.qdf")));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text.toStdString(), f.text.toStdString());
        EXPECT_EQ(prompt.shown[0].type, mtWarning);
        EXPECT_EQ(prompt.shown[0].buttons, mbOK);
    }
    SetInstallFolder(vorher);
}
