// The updater after a failed information request: the page says why, "Weiter" stays off (there is
// nothing to download), and the user can finish or cancel.
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tools/orvupdate/wizupdate.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

class UpdaterNutzung : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(UpdaterNutzung, AFailedInformationRequestIsShownAndWeiterStaysOff) {
    QDir().mkpath(path("prog"));
    writeFile("prog/orvanto4.ini",
              "[update]\r\nserver=https://127.0.0.1:" + QByteArray::number(TDspDouble::closedPort()) + "/u/\r\n");
    TWizUpdate w({}, path("prog"));
    w.FormShow();
    w.nextBtnClick();
    EXPECT_EQ(w.HeaderPnl->text().toStdString(), "Update-Informationen");
    EXPECT_EQ(w.Statusline->text().toStdString(), "Fehler beim Verbindungsversuch!");
    EXPECT_FALSE(w.nextBtn->isEnabled());
    EXPECT_TRUE(w.fertigbtn->isEnabled());
    EXPECT_TRUE(w.cancelbtn->isEnabled());
    // The reason stands on the page.
    const QString memo = w.UpdateInfoMemo->toPlainText();
    EXPECT_TRUE(memo.startsWith("Die Update-Informationen konnten nicht abgerufen werden:")) << memo.toStdString();
    EXPECT_GT(memo.size(), QString("Die Update-Informationen konnten nicht abgerufen werden:").size() + 2);
    EXPECT_EQ(w.updatefreied->text().toStdString(), "---");
}
