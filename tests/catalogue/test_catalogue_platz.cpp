// The composer and the texter open maximised when the window placement setting is 0, and as a
// normal window of the set size otherwise.
#include "catalogue/windows/composerform.h"
#include "catalogue/windows/orvtexterform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QDir>
#include <gtest/gtest.h>

class CataloguePlatz : public TempDirTest {
protected:
    void SetUp() override { TableForm = &tf; }
    void TearDown() override { TableForm = nullptr; }
    void einstellen(int userwindow) {
        writeFile("bin/orvanto4.ini", ("[data]\r\ndatapath=" + path("daten") + "/\r\nuserwindow=" +
                                       QString::number(userwindow) + "\r\n")
                                          .toUtf8());
        // As the programs' main() reads the settings.
        Settings().IniEinlesen(path("bin/orvanto4.ini"), path("bin/"));
    }
    TTableForm tf;
    TestPrompt prompt{true};
};

TEST_F(CataloguePlatz, PlacementModeZeroOpensBothWindowsMaximised) {
    for (int modus : {0, 1}) {
        SCOPED_TRACE(modus);
        einstellen(modus);
        {
            TComposerForm c(&tf, path("bin"));
            c.show();
            c.FormShow({QStringLiteral("OrvComposer")});
            EXPECT_EQ(Settings().userwindow, modus);
            EXPECT_EQ(c.isMaximized(), modus == 0);
            c.close();
        }
        {
            TOrvTexterForm t(path("bin"));
            t.show();
            t.FormShow({QStringLiteral("OrvTexter")});
            EXPECT_EQ(t.isMaximized(), modus == 0);
            t.close();
        }
    }
}
