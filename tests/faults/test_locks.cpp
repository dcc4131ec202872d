// Survey locks: a lock never outlives its holder. A lock of another computer not refreshed for
// longer than the stale time, an empty or garbled lock file older than a few seconds, and the lock
// of a process that has ended on this computer are taken over; a live lock is refused naming its
// computer and user, and a lock file just made that cannot be read yet is still in the making.
#include "common/base/pathutils.h"
#include "common/base/surveylock.h"
#include "faultstest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <utime.h>

namespace {

void altern(const QString& datei, int sekunden) {
    const time_t t = std::time(nullptr) - sekunden;
    const utimbuf zeiten{t, t};
    ::utime(QFile::encodeName(datei).constData(), &zeiten);
}

// The pid of a process that has ended.
qint64 beendeterProzess() {
    const pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(0);
    ::waitpid(kind, nullptr, 0);
    return kind;
}

} // namespace

TEST_F(FaultTest, StaleLocksAreTakenOverLiveOnesNameTheirHolder) {
    const QString qdf = survey();
    tf.BefragungSchliessen();
    const QString lock = qdf + ".lock";
    const QByteArray anderer = "orvanto-sperre\n4711\nanderer-pc\nmaria\norvanto4\n";
    struct Fall {
        const char* name;
        QByteArray inhalt;
        int alterSekunden;
        bool frei;
    };
    const Fall faelle[] = {
        {"other computer, refreshed a minute ago", anderer, 60, false},
        {"other computer, not refreshed for ten minutes", anderer, 600, true},
        {"empty, a minute old", "", 60, true},
        {"garbage, a minute old", "\x01\x02 kein Sperreintrag \xff", 60, true},
        {"empty, just made (in the making)", "", 0, false},
        {"this computer, its process has ended",
         "orvanto-sperre\n" + QByteArray::number(beendeterProzess()) + "\n" + GetComputerNameText().toUtf8() +
             "\nmaria\norvanto4\n",
         0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        writeFile("umfrage.qdf.lock", f.inhalt);
        altern(lock, f.alterSekunden);
        TTableForm w;
        w.SetFragebogenDateiName(qdf);
        EXPECT_EQ(w.FragenDBConnect(true), f.frei) << w.LastError().toStdString();
        if (f.frei) {
            EXPECT_TRUE(readFile(lock).contains(QByteArray::number(qint64(::getpid()))));
            w.FragenDBDisconnect();
            EXPECT_FALSE(QFileInfo::exists(lock));
        } else if (f.inhalt.isEmpty()) {
            EXPECT_EQ(w.LastError(), QStringLiteral("Diese Befragung ist bereits geöffnet!"));
            EXPECT_EQ(readFile(lock), f.inhalt);
        } else {
            EXPECT_EQ(
                w.LastError(),
                QStringLiteral(
                    "Diese Befragung ist bereits geöffnet!\r\n(Benutzer maria am Computer anderer-pc)"));
            EXPECT_EQ(readFile(lock), f.inhalt);
        }
    }
}

TEST_F(FaultTest, TheHolderKeepsItsLockFresh) {
    TSurveyLock::SetStaleAfterMs(1000); // refreshed every 200 ms while the event loop runs
    const QString qdf = survey();
    const QString lock = qdf + ".lock";
    altern(lock, 3600);
    QTimer::singleShot(500, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    TSurveyLock::SetStaleAfterMs(5 * 60 * 1000);
    EXPECT_LT(QFileInfo(lock).lastModified().secsTo(QDateTime::currentDateTime()), 60);
}
