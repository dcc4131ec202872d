// Moving a survey to the desktop trash: whole, restorable from the trash, refused while a program
// holds the survey or where there is no trash, and then with every file still in its place.
#include "common/base/surveylock.h"
#include "common/base/trash.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Points the trash somewhere else for the lifetime of the object.
class DataHome {
public:
    explicit DataHome(const QByteArray& path) : old_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", path); }
    ~DataHome() { qputenv("XDG_DATA_HOME", old_); }

private:
    QByteArray old_;
};

} // namespace

class TrashTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("umfrage")) && QDir().mkpath(path("share")));
        for (const char* name : {"Umfrage.qdf", "Umfrage.qda", "Umfrage.cfg", "Umfrage2.qdf", "andere.txt"})
            writeFile(QStringLiteral("umfrage/") + QLatin1String(name), QByteArray("inhalt ") + name);
    }
    QString trash() const { return path("share/Trash"); }
};

TEST_F(TrashTest, SurveyGoesWholeAndCanBeRestored) {
    DataHome home(QFile::encodeName(path("share")));
    EXPECT_EQ(SurveyFiles(path("umfrage"), "Umfrage").size(), 3);

    QString error;
    ASSERT_TRUE(MoveSurveyToTrash(path("umfrage"), "Umfrage", &error)) << error.toStdString();
    // Only the survey's own files went; the other survey and other files stay.
    EXPECT_EQ(QDir(path("umfrage")).entryList(QDir::Files, QDir::Name),
              QStringList({"Umfrage2.qdf", "andere.txt"}));
    for (const char* name : {"Umfrage.qdf", "Umfrage.qda", "Umfrage.cfg"}) {
        const QString inTrash = trash() + "/files/" + QLatin1String(name);
        EXPECT_EQ(readFile(inTrash), QByteArray("inhalt ") + name);
        // The trash record names the original place, so the file manager can put it back.
        const QByteArray info = readFile(trash() + "/info/" + QLatin1String(name) + ".trashinfo");
        EXPECT_TRUE(info.contains("Path=" + QUrl::toPercentEncoding(path("umfrage/") + QLatin1String(name), "/")))
            << info.toStdString();
    }
    // A second survey of the name replaced later lies beside the first one in the trash.
    writeFile("umfrage/Umfrage.qdf", "zweite");
    ASSERT_TRUE(MoveSurveyToTrash(path("umfrage"), "Umfrage", &error)) << error.toStdString();
    EXPECT_EQ(readFile(trash() + "/files/Umfrage 2.qdf"), QByteArray("zweite"));

    ASSERT_TRUE(RestoreFileFromTrash(trash() + "/files/Umfrage.qdf", path("umfrage/Umfrage.qdf")));
    EXPECT_EQ(readFile(path("umfrage/Umfrage.qdf")), QByteArray("inhalt Umfrage.qdf"));
    EXPECT_FALSE(QFile::exists(trash() + "/info/Umfrage.qdf.trashinfo"));
}

TEST_F(TrashTest, RefusedWhileAProgramHoldsTheSurvey) {
    DataHome home(QFile::encodeName(path("share")));
    TSurveyLock held(path("umfrage/Umfrage.qdf.lock"));
    ASSERT_EQ(held.tryLock(), TSurveyLock::Result::Locked);
    QString error;
    EXPECT_FALSE(MoveSurveyToTrash(path("umfrage"), "Umfrage", &error));
    EXPECT_TRUE(error.contains("geöffnet")) << error.toStdString();
    EXPECT_EQ(SurveyFiles(path("umfrage"), "Umfrage").size(), 3);
}

TEST_F(TrashTest, WithoutATrashNothingMoves) {
    // A data folder that is a file: no trash can be made there.
    writeFile("keinordner", "x");
    DataHome home(QFile::encodeName(path("keinordner")));
    QString error;
    EXPECT_FALSE(MoveSurveyToTrash(path("umfrage"), "Umfrage", &error));
    EXPECT_TRUE(error.contains("Papierkorb")) << error.toStdString();
    EXPECT_EQ(SurveyFiles(path("umfrage"), "Umfrage").size(), 3);
    EXPECT_EQ(readFile(path("umfrage/Umfrage.qda")), QByteArray("inhalt Umfrage.qda"));
}

TEST_F(TrashTest, ADatabaseGoesAndComesBackWithItsJournalLogAndIndexUnderOneName) {
    DataHome home(QFile::encodeName(path("share")));
    const QStringList endungen = {"-journal", "-wal", "-shm"};
    for (const QString& e : endungen)
        writeFile("umfrage/Umfrage.qda" + e, ("zu Umfrage.qda" + e).toUtf8());
    // A database of that name lies in the trash already, without a journal: all four take the next
    // name, so that the journal stays beside its own database.
    writeFile("share/Trash/files/Umfrage.qda", "früher");
    writeFile("share/Trash/info/Umfrage.qda.trashinfo", "[Trash Info]\n");

    QString inTrash;
    QString error;
    ASSERT_TRUE(MoveFileToTrash(path("umfrage/Umfrage.qda"), &inTrash, &error)) << error.toStdString();
    EXPECT_EQ(inTrash, trash() + "/files/Umfrage 2.qda");
    for (const QString& e : endungen) {
        SCOPED_TRACE(e.toStdString());
        EXPECT_EQ(readFile(inTrash + e).toStdString(), ("zu Umfrage.qda" + e).toStdString());
        EXPECT_FALSE(QFile::exists(path("umfrage/Umfrage.qda") + e));
        const QByteArray info = readFile(trash() + "/info/Umfrage 2.qda" + e + ".trashinfo");
        EXPECT_TRUE(info.contains("Path=" + QUrl::toPercentEncoding(path("umfrage/Umfrage.qda") + e, "/")))
            << info.toStdString();
    }
    EXPECT_FALSE(QFile::exists(trash() + "/files/Umfrage.qda-journal"));

    // Put back, they come back together and leave no record.
    ASSERT_TRUE(RestoreFileFromTrash(inTrash, path("umfrage/Umfrage.qda")));
    for (const QString& e : endungen)
        EXPECT_EQ(readFile(path("umfrage/Umfrage.qda") + e).toStdString(), ("zu Umfrage.qda" + e).toStdString());
    EXPECT_EQ(QDir(trash() + "/files").entryList(QDir::Files).join(' ').toStdString(), "Umfrage.qda");
    EXPECT_EQ(QDir(trash() + "/info").entryList(QDir::Files).join(' ').toStdString(), "Umfrage.qda.trashinfo");

    // They are the survey's files of the database's extension, and go with the survey.
    EXPECT_EQ(SurveyFiles(path("umfrage"), "Umfrage", {"qda"}).size(), 4);
    ASSERT_TRUE(MoveSurveyToTrash(path("umfrage"), "Umfrage", &error, {"qdf", "qda"})) << error.toStdString();
    EXPECT_EQ(QDir(path("umfrage")).entryList(QDir::Files, QDir::Name).join(' ').toStdString(),
              "Umfrage.cfg Umfrage2.qdf andere.txt");
    for (const QString& e : endungen)
        EXPECT_EQ(readFile(inTrash + e).toStdString(), ("zu Umfrage.qda" + e).toStdString());
}
