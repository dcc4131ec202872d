// The suite's temporary folder is the user's own: never the computer's shared temporary folder,
// rights 0700, and a name taken by a link or by a folder others may enter is not used.
#include "common/base/pathutils.h"
#include "tempdir.h"
#include "qstringprint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The rights of a folder and whether this user owns it (the folder itself, not a link's target).
struct Ordnerrechte {
    bool eigener = false;
    int rechte = -1;
};

Ordnerrechte rechteVon(const QString& ordner) {
    struct stat st {};
    if (::lstat(QFile::encodeName(RemoveBackslash(ordner)).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return {st.st_uid == ::geteuid(), static_cast<int>(st.st_mode & 07777)};
}

class EigenerTempordner : public TempDirTest {
protected:
    void SetUp() override {
        runtime_ = qgetenv("XDG_RUNTIME_DIR");
        cache_ = qgetenv("XDG_CACHE_HOME");
        QDir().mkpath(path("run"));
        ::chmod(QFile::encodeName(path("run")).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("run")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(path("cache")));
        SetTempFolder({});
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", runtime_);
        qputenv("XDG_CACHE_HOME", cache_);
        SetTempFolder({});
    }
    QByteArray runtime_, cache_;
};

} // namespace

TEST_F(EigenerTempordner, LiesInTheRuntimeFolderOrTheCacheFolderForThisUserAlone) {
    const QString geteilt = AddBackslash(QDir::tempPath());
    struct Fall {
        const char* name;
        bool mitRuntime;
        QString erwartet;
    };
    for (const Fall& f : {Fall{"runtime folder", true, path("run/orvanto4/")},
                          Fall{"no runtime folder", false, path("cache/orvanto4/temp/")}}) {
        SCOPED_TRACE(f.name);
        if (!f.mitRuntime)
            qunsetenv("XDG_RUNTIME_DIR");
        const QString ordner = GetTempFolder();
        EXPECT_EQ(ordner, f.erwartet);
        EXPECT_NE(ordner, geteilt);
        const Ordnerrechte r = rechteVon(ordner);
        EXPECT_TRUE(r.eigener);
        EXPECT_EQ(r.rechte, 0700);
    }
}

TEST_F(EigenerTempordner, ALinkOrAFolderOthersMayEnterIsNotTaken) {
    // A link planted under the runtime folder's name, to a folder open to everyone.
    QDir().mkpath(path("offen"));
    ::chmod(QFile::encodeName(path("offen")).constData(), 0777);
    ASSERT_TRUE(QFile::link(path("offen"), path("run/orvanto4")));
    EXPECT_EQ(GetTempFolder(), path("cache/orvanto4/temp/"));
    EXPECT_TRUE(QDir(path("offen")).isEmpty());

    // The settings' temporary folder counts only while nobody else may enter it.
    QDir().mkpath(path("daten/temp"));
    ::chmod(QFile::encodeName(path("daten/temp")).constData(), 0755);
    SetTempFolder(path("daten/temp"));
    EXPECT_EQ(GetTempFolder(), path("cache/orvanto4/temp/"));
    ::chmod(QFile::encodeName(path("daten/temp")).constData(), 0700);
    EXPECT_EQ(GetTempFolder(), path("daten/temp/"));
}

TEST_F(EigenerTempordner, AFolderOfWiderRightsIsNarrowed) {
    QDir().mkpath(path("run/orvanto4"));
    ::chmod(QFile::encodeName(path("run/orvanto4")).constData(), 0777);
    EXPECT_EQ(GetTempFolder(), path("run/orvanto4/"));
    EXPECT_EQ(rechteVon(path("run/orvanto4")).rechte, 0700);
}
