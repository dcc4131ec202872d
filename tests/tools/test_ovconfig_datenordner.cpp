// The set-up wizard's first page makes the data folder it is given: one named with "[user]", which
// lies in each user's own documents, for the user alone (rights 0700), as the programs make their
// default data folder; a folder typed for everyone as any folder, for a group may share it.
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/ovconfig/uwizovconfig.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <sys/stat.h>

class OvConfigDatenordner : public TempDirTest {};

TEST_F(OvConfigDatenordner, TheWizardMakesAUsersDataFolderForThatUserAlone) {
    TestPrompt prompt{true};
    prompt.answer = mrYes; // "Der gewählte Ordner existiert nicht. Soll er angelegt werden?"
    const mode_t maske = ::umask(0);
    ::umask(maske);
    const QString eigener = QDir::homePath() + "/Documents/orvanto4";
    struct Fall {
        QString eingabe, ordner;
        int rechte;
    };
    for (const Fall& f : {Fall{"[user]orvanto4/", eigener, 0700},
                          Fall{path("gemeinsam") + "/", path("gemeinsam"), int(0777 & ~maske)}}) {
        SCOPED_TRACE(f.eingabe.toStdString());
        writeFile("prog/orvanto4.ini", "[Data]\r\nDatapath=\r\n");
        TWizOvConfig w(path("prog"));
        w.show();
        w.PfadEd->setText(f.eingabe);
        w.nextBtn->click();
        EXPECT_EQ(w.Seite(), 1);
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(f.ordner).constData(), &st), 0);
        EXPECT_EQ(int(st.st_mode & 07777), f.rechte);
    }
    QDir(eigener).removeRecursively();
}
