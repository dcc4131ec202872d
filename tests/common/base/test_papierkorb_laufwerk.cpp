// A survey on another drive goes to that drive's trash only where the trash there is the user's
// own: a ".Trash-<uid>" that another user made, or one that others may enter (its files/ and info/
// too), would hand them the survey's answers. Such a trash is not used; the survey stays where it is
// and the user is told why. The drive here is the memory file system at /dev/shm, where every user
// may make folders, as on the drive of the fault; the test is skipped where it is not a drive of its
// own or where this user's trash lies there already.
#include "common/base/trash.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

bool gibtEs(const QString& pfad) {
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0;
}

// Makes `ordner` with `rechte` (whatever the umask), owned by `besitzer` when that is given.
void OrdnerMachen(const QString& ordner, mode_t rechte, uid_t besitzer) {
    const QByteArray p = QFile::encodeName(ordner);
    ASSERT_EQ(::mkdir(p.constData(), 0700), 0) << ordner.toStdString();
    ASSERT_EQ(::chmod(p.constData(), rechte), 0);
    if (besitzer != ::geteuid()) {
        ASSERT_EQ(::chown(p.constData(), besitzer, besitzer), 0);
    }
}

// Removes the drive's trash of this user when the scope ends, whatever the test made of it.
struct PapierkorbWeg {
    QString pfad;
    ~PapierkorbWeg() {
        ::unlink(QFile::encodeName(pfad).constData());
        QDir(pfad).removeRecursively();
    }
};

class PapierkorbLaufwerk : public TempDirTest {
protected:
    void SetUp() override {
        daten_ = qgetenv("XDG_DATA_HOME");
        ASSERT_TRUE(QDir().mkpath(path("share")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("share")));
        const QStorageInfo laufwerk(QStringLiteral("/dev/shm"));
        if (!laufwerk.isValid() || laufwerk.rootPath() != QLatin1String("/dev/shm") ||
            laufwerk.device() == QStorageInfo(path("share")).device() || ::access("/dev/shm", W_OK) != 0)
            GTEST_SKIP() << "/dev/shm is no drive of its own that this user may write";
        korb_ = QStringLiteral("/dev/shm/.Trash-") + QString::number(::getuid());
        if (gibtEs(korb_))
            GTEST_SKIP() << korb_.toStdString() << " is there already";
        umfrage_ = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/orvtest-umfrage-XXXXXX"));
        ASSERT_TRUE(umfrage_->isValid());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", daten_); }

    QByteArray daten_;
    QString korb_;
    std::unique_ptr<QTemporaryDir> umfrage_;
};

} // namespace

TEST_F(PapierkorbLaufwerk, ATrashOnTheDriveThatIsNotTheUsersAloneIsNotUsed) {
    const bool root = ::geteuid() == 0;
    const uid_t ich = ::geteuid();
    struct Fall {
        const char* name;
        bool nurRoot;
        // The trash and its files/ and info/ as found: rights and owner; rechte 0 for none there.
        mode_t korb, files, info;
        uid_t besitzer;
        bool benutzt;
    };
    const Fall faelle[] = {
        {"made by another user, open to all", true, 0777, 0777, 0777, kNobody, false},
        {"the user's own, open to all", false, 0777, 0777, 0777, ich, false},
        {"the user's own, its records open to all", false, 0700, 0700, 0777, ich, false},
        {"none there: made for the user alone", false, 0, 0, 0, ich, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.nurRoot && !root)
            continue;
        PapierkorbWeg weg{korb_};
        if (f.korb != 0) {
            OrdnerMachen(korb_, f.korb, f.besitzer);
            OrdnerMachen(korb_ + QStringLiteral("/files"), f.files, f.besitzer);
            OrdnerMachen(korb_ + QStringLiteral("/info"), f.info, f.besitzer);
        }
        const QString ordner = umfrage_->filePath(QString::number(&f - faelle));
        ASSERT_TRUE(QDir().mkpath(ordner));
        for (const char* name : {"Umfrage.qdf", "Umfrage.qda"}) {
            QFile datei(ordner + u'/' + QLatin1String(name));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly) && datei.write("antworten") == 9);
        }

        QString fehler;
        const bool getan = MoveSurveyToTrash(ordner, QStringLiteral("Umfrage"), &fehler);
        EXPECT_EQ(getan, f.benutzt) << fehler.toStdString();
        if (f.benutzt) {
            for (const QString& o : {korb_, korb_ + QStringLiteral("/files"), korb_ + QStringLiteral("/info")})
                EXPECT_EQ(OrdnerRechte(o), 0700) << o.toStdString();
            EXPECT_EQ(readFile(korb_ + QStringLiteral("/files/Umfrage.qda")), QByteArray("antworten"));
            continue;
        }
        // Nothing went there; the survey stays whole, and the user reads which trash was refused.
        EXPECT_EQ(OrdnerInhalt(korb_), QStringList({QStringLiteral("files"), QStringLiteral("info")}));
        EXPECT_EQ(readFile(ordner + QStringLiteral("/Umfrage.qda")), QByteArray("antworten"));
        EXPECT_EQ(readFile(ordner + QStringLiteral("/Umfrage.qdf")), QByteArray("antworten"));
        EXPECT_TRUE(fehler.contains(korb_)) << fehler.toStdString();
        for (const char* o : {"share/Trash/files", "share/Trash/info"})
            EXPECT_TRUE(QDir(path(QString::fromLatin1(o))).isEmpty()) << o;
    }
}
