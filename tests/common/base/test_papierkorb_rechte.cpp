// The trash folders the suite makes hold what the user threw away, survey answers included: they
// are the user's alone (rights 0700), as the desktop makes its trash; what exists keeps its rights.
#include "common/base/trash.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

class PapierkorbRechte : public TempDirTest {};

} // namespace

TEST_F(PapierkorbRechte, TheTrashFoldersTheSuiteMakesAreTheUsersAlone) {
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    struct Fall {
        const char* name;
        bool trashVorhanden; // Trash and Trash/files made before with rights 0755
    };
    for (const Fall& f : {Fall{"neu", false}, Fall{"vorhanden", true}}) {
        SCOPED_TRACE(f.name);
        const QString share = path(QString::fromLatin1(f.name) + "/share");
        const QString trash = share + "/Trash";
        ASSERT_TRUE(QDir().mkpath(share));
        if (f.trashVorhanden) {
            ASSERT_TRUE(QDir().mkpath(trash + "/files"));
            for (const QString& o : {trash, trash + "/files"})
                ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), 0755), 0);
        }
        qputenv("XDG_DATA_HOME", QFile::encodeName(share));
        writeFile(QString::fromLatin1(f.name) + "/umfrage/Umfrage.qda", "antworten");
        QString fehler;
        ASSERT_TRUE(MoveSurveyToTrash(path(QString::fromLatin1(f.name) + "/umfrage"), "Umfrage", &fehler))
            << fehler.toStdString();
        EXPECT_EQ(readFile(trash + "/files/Umfrage.qda"), QByteArray("antworten"));
        const int gemacht = f.trashVorhanden ? 0755 : 0700;
        EXPECT_EQ(OrdnerRechte(trash), gemacht);
        EXPECT_EQ(OrdnerRechte(trash + "/files"), gemacht);
        EXPECT_EQ(OrdnerRechte(trash + "/info"), 0700);
    }
    qputenv("XDG_DATA_HOME", vorher);
}
