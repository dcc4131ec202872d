// What the suite's central writers make in a folder a group shares (setgid bit, group may write)
// is usable by the group whatever the umask: folders g+rwx with the setgid bit, files g+rw, also a
// file replaced in place, a database made new and a survey's lock. In a folder of the user's own
// everything keeps the rights the umask gives, and a link under a name is never followed.
#include "common/base/fileutils.h"
#include "common/base/surveylock.h"
#include "platform/file/atomicfile.h"
#include "platform/sql/sqldatabase.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>

#include <string>
#include <sys/stat.h>

namespace {

// The rights as octal digits ("2775"), so that a failure reads as the rights do.
std::string rechteVon(const QString& pfad) {
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0
               ? QString::number(st.st_mode & 07777, 8).toStdString()
               : "fehlt";
}

class GruppenordnerTest : public TempDirTest {
protected:
    void TearDown() override { ::umask(alt_); }
    mode_t alt_ = ::umask(022);
};

} // namespace

TEST_F(GruppenordnerTest, WhatTheWritersMakeFollowsTheFolderItIsMadeIn) {
    struct Fall {
        const char* name;
        int ordner; // rights of the folder the entries are made in
        mode_t umask;
        // expected rights: a new file, a 0644 file replaced, folders made, a new database, a lock
        const char *datei, *ersetzt, *unterordner, *datenbank, *sperre;
    } faelle[] = {
        {"shared 022", 02770, 022, "664", "664", "2775", "664", "664"},
        {"shared 077", 02770, 077, "660", "664", "2770", "660", "664"},
        {"private 022", 0700, 022, "644", "644", "755", "644", "644"},
        {"private 077", 0700, 077, "600", "644", "700", "600", "644"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString o = path(QString::fromLatin1(f.name));
        ASSERT_TRUE(QDir().mkpath(o));
        ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), f.ordner), 0);
        const QString alt = writeFile(QString::fromLatin1(f.name) + "/alt.txt", "alt");
        ASSERT_EQ(::chmod(QFile::encodeName(alt).constData(), 0644), 0);
        ::umask(f.umask);

        QString fehler;
        ASSERT_TRUE(WriteFileAtomically(o + "/neu.txt", "neu", &fehler)) << fehler.toStdString();
        ASSERT_TRUE(WriteFileAtomically(alt, "ersetzt", &fehler)) << fehler.toStdString();
        // A copy into a folder not yet there makes the folders on its way.
        ASSERT_TRUE(CopyFileBlockwise(alt, o + "/export/tief/kopie.txt", &fehler)) << fehler.toStdString();
        SqlDatabase db;
        ASSERT_TRUE(db.open(o + "/neu.qdf", SqlDatabase::OpenMode::ReadWriteCreate))
            << db.lastError().toStdString();
        ASSERT_TRUE(db.exec("CREATE TABLE t (a)"));
        TSurveyLock sperre(o + "/neu.qdf.lock");
        ASSERT_EQ(sperre.tryLock(), TSurveyLock::Result::Locked) << sperre.errorString().toStdString();

        EXPECT_EQ(rechteVon(o + "/neu.txt"), f.datei);
        EXPECT_EQ(rechteVon(alt), f.ersetzt);
        EXPECT_EQ(rechteVon(o + "/export"), f.unterordner);
        EXPECT_EQ(rechteVon(o + "/export/tief"), f.unterordner);
        EXPECT_EQ(rechteVon(o + "/export/tief/kopie.txt"), f.datei);
        EXPECT_EQ(rechteVon(o + "/neu.qdf"), f.datenbank);
        EXPECT_EQ(rechteVon(o + "/neu.qdf.lock"), f.sperre);
        ::umask(022);
    }
}

TEST_F(GruppenordnerTest, ALinkUnderTheNameIsReplacedAndItsTargetKeepsItsRights) {
    const QString o = path("gemeinsam");
    ASSERT_TRUE(QDir().mkpath(o));
    ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), 02770), 0);
    const QString fremd = writeFile("fremd.txt", "fremd");
    ASSERT_EQ(::chmod(QFile::encodeName(fremd).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fremd, o + "/reply.txt"));
    ASSERT_TRUE(QFile::link(fremd, o + "/neu.qdf"));

    ASSERT_TRUE(WriteFileAtomically(o + "/reply.txt", "text"));
    EXPECT_EQ(rechteVon(o + "/reply.txt"), "664");
    // SQLite opens the file a link names; it is not one this call made.
    SqlDatabase db;
    EXPECT_FALSE(db.open(o + "/neu.qdf", SqlDatabase::OpenMode::ReadWriteCreate));
    EXPECT_EQ(readFile(fremd), QByteArray("fremd"));
    EXPECT_EQ(rechteVon(fremd), "600");
}
