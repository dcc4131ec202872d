// The set-up wizard's page counter "[n von 5]": four pages of settings and, after "Fertig", the fifth
// page with what was done; every one of the five is shown, so the count is right.
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tools/ovconfig/uwizovconfig.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

class OvConfigZaehler : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(OvConfigZaehler, TheFivePagesAreAllShown) {
    QDir().mkpath(path("daten"));
    writeFile("prog/orvanto4.ini", "[Data]\r\nDatapath=" + path("daten").toUtf8() + "/\r\n");
    TWizOvConfig w(path("prog"));
    w.show();
    QStringList gesehen{w.SeitenPnl->text()};
    for (int i = 0; i < 3; ++i) {
        w.nextBtn->click();
        gesehen << w.SeitenPnl->text();
    }
    EXPECT_FALSE(w.nextBtn->isEnabled());
    w.fertigbtn->click();
    gesehen << w.SeitenPnl->text();
    EXPECT_EQ(gesehen.join(' ').toStdString(), "[1 von 5] [2 von 5] [3 von 5] [4 von 5] [5 von 5]");
    EXPECT_TRUE(w.ProtokollMemo->isVisible());
    EXPECT_FALSE(w.ProtokollMemo->toPlainText().isEmpty());
    EXPECT_EQ(w.fertigbtn->text().toStdString(), "Beenden");
}
