// The set-up wizard proposes Linux folders: every start text and every "Vorschlag einsetzen" is a
// folder of this system ("/" separators, no drive letter), and the proposed survey folder in the
// home folder is accepted and made on "Weiter".
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/ovconfig/uwizovconfig.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>

class OvConfigVorschlaege : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(OvConfigVorschlaege, EveryProposalIsALinuxFolder) {
    TWizOvConfig w(path("prog")); // no orvanto4.ini yet: the start texts
    w.show();
    const QRegularExpression windows(QStringLiteral("\\\\|^[A-Za-z]:"));
    QStringList texte{w.PfadEd->text(), w.docPfadEd->text(), w.ScanPfadEd->text(), w.SharedFolderEd->text()};
    for (auto [knopf, edit] : {std::pair{w.SpeedButton1, w.PfadEd}, std::pair{w.SpeedButton2, w.PfadEd},
                               std::pair{w.SpeedButton5, w.ScanPfadEd}, std::pair{w.SpeedButton6, w.docPfadEd}}) {
        knopf->click();
        texte << edit->text();
    }
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->text().contains(QStringLiteral("orvanto4")))
            texte << l->text();
    for (const QString& t : texte) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_FALSE(t.contains(windows));
        EXPECT_TRUE(t.endsWith(QLatin1Char('/')));
    }

    w.SpeedButton1->click();
    EXPECT_EQ(w.PfadEd->text(), QDir::homePath() + QStringLiteral("/daten/orvanto4/"));
    w.nextBtn->click();
    EXPECT_EQ(w.Seite(), 1);
    EXPECT_TRUE(QFileInfo(QDir::homePath() + QStringLiteral("/daten/orvanto4")).isDir());
}
