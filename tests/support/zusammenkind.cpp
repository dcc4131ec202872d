// A second program for the tests of several programs on one survey at once. Each way of calling it
// does one thing another program of the suite does, and prints what happened, one line at a time:
//
//   versuchen <folder> <slot ms> <rounds> <seed>
//       prints "BEREIT" and reads the start time from its input; round r: at start + r * slot
//       (plus a random few hundred microseconds) takes the lock <folder>/runde<r>.qdf.lock once;
//       prints "<r> L" and holds it to the end of its slot, or "<r> B" when another holds it.
//       While it holds the lock it keeps the file <folder>/drin<r>, made only where none is:
//       finding one there, it prints "<r> Z" (two holders at once).
//   halten <lock>
//       takes the lock, prints "L" (or "B") and holds it until the program is killed.
//   warten <lock> <seed>
//       prints "BEREIT", reads "LOS" from its input and tries the lock again and again with random
//       pauses. The line "TOT" says that the lock's holder has been killed: the first attempt begun
//       after it that finds the lock held by another ends the trying with "B". Taking the lock, it
//       prints "L" and holds it until the line "ENDE" comes.
//   schreiben <qdf> <records> <pause ms>
//       opens the survey for work as the kiosk does and stores one respondent after another
//       through the interview core; prints "OFFEN" (or "FEHLER <reason>"), "S <n>" after each
//       stored record (or "F <reason>" and ends with 1), and "FERTIG".
//   mitten <qda>
//       begins a large change of the answers (more records than its page cache holds, so pages
//       reach the file before the commit), prints "MITTEN" and waits, the change not committed,
//       until the program is killed: a journal to be undone is left beside the file.
// Times are milliseconds since the epoch.
#include "common/base/prompt.h"
#include "common/base/surveylock.h"
#include "common/surveydb/tableform.h"
#include "interview/core/interview.h"
#include "platform/sql/sqldatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

class KeineFragen : public TPrompt {
public:
    int message(const QString&, TMsgDlgType, TMsgDlgButtons) override { return mrNo; }
};

void zeile(const QString& text) {
    std::printf("%s\n", qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String(" | "))));
    std::fflush(stdout);
}

qint64 jetzt() {
    return QDateTime::currentMSecsSinceEpoch();
}

void bis(qint64 zeit) {
    while (jetzt() < zeit)
        QThread::usleep(200);
}

// Lines on the program's input, read past stdio's buffer so that poll() sees every line waiting.
class Eingabe {
public:
    // The next line into `z`, waiting up to `us` microseconds (-1: until one comes). False when
    // none came in that time or the input has ended (see zu()).
    bool lesen(qint64 us, QByteArray& z) {
        for (;;) {
            const qsizetype nl = puffer_.indexOf('\n');
            if (nl >= 0) {
                z = puffer_.left(nl).trimmed();
                puffer_.remove(0, nl + 1);
                return true;
            }
            if (zu_)
                return false;
            pollfd p{0, POLLIN, 0};
            const timespec t{time_t(us / 1000000), long(us % 1000000) * 1000};
            const int rc = ::ppoll(&p, 1, us < 0 ? nullptr : &t, nullptr);
            if (rc == 0)
                return false;
            if (rc < 0) {
                zu_ = errno != EINTR;
                continue;
            }
            char stueck[256];
            const ssize_t n = ::read(0, stueck, sizeof stueck);
            if (n > 0)
                puffer_.append(stueck, n);
            else
                zu_ = n == 0 || errno != EINTR;
        }
    }
    bool zu() const { return zu_; }

private:
    QByteArray puffer_;
    bool zu_ = false;
};

// The time the parent writes on the program's input once every program it started is ready.
qint64 zeitLesen() {
    Eingabe eingabe;
    QByteArray z;
    return eingabe.lesen(-1, z) ? z.toLongLong() : 0;
}

int versuchen(const QStringList& a) {
    const QString ordner = a.value(2);
    const qint64 slot = a.value(3).toLongLong();
    const int runden = a.value(4).toInt();
    QRandomGenerator zufall(a.value(5).toUInt());
    zeile(QStringLiteral("BEREIT"));
    const qint64 start = zeitLesen();
    for (int r = 0; r < runden; ++r) {
        bis(start + r * slot);
        QThread::usleep(zufall.bounded(400));
        TSurveyLock lock(QDir(ordner).filePath(QStringLiteral("runde%1.qdf.lock").arg(r)));
        const bool gesperrt = lock.tryLock() == TSurveyLock::Result::Locked;
        if (!gesperrt) {
            zeile(QStringLiteral("%1 B").arg(r));
            continue;
        }
        const QByteArray drin = QFile::encodeName(QDir(ordner).filePath(QStringLiteral("drin%1").arg(r)));
        const int fd = ::open(drin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        zeile(QStringLiteral("%1 %2").arg(r).arg(fd >= 0 ? QLatin1Char('L') : QLatin1Char('Z')));
        bis(start + (r + 1) * slot - slot / 5);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(drin.constData());
        }
    }
    return 0;
}

int halten(const QStringList& a) {
    TSurveyLock lock(a.value(2));
    zeile(lock.tryLock() == TSurveyLock::Result::Locked ? QStringLiteral("L") : QStringLiteral("B"));
    for (;;)
        QThread::sleep(1);
}

int warten(const QStringList& a) {
    TSurveyLock lock(a.value(2));
    QRandomGenerator zufall(a.value(3).toUInt());
    Eingabe eingabe;
    QByteArray z;
    zeile(QStringLiteral("BEREIT"));
    if (!eingabe.lesen(-1, z) || z != "LOS")
        return 1;
    bool getoetet = false;
    for (;;) {
        const bool nachDemTod = getoetet;
        if (lock.tryLock() == TSurveyLock::Result::Locked) {
            zeile(QStringLiteral("L"));
            while (eingabe.lesen(-1, z) && z != "ENDE") {
            }
            return 0;
        }
        if (nachDemTod) {
            zeile(QStringLiteral("B"));
            return 0;
        }
        if (eingabe.lesen(zufall.bounded(2000), z))
            getoetet = getoetet || z == "TOT";
        else if (eingabe.zu())
            return 1;
    }
}

int schreiben(const QStringList& a) {
    KeineFragen prompt;
    SetPrompt(&prompt);
    TTableForm tf;
    if (!tf.BefragungZurArbeitOeffnen(a.value(2))) {
        zeile(QStringLiteral("FEHLER ") + tf.LastError());
        return 1;
    }
    TInterview interview(tf);
    QString fehler;
    if (!interview.Vorbereiten(&fehler)) {
        zeile(QStringLiteral("FEHLER ") + fehler);
        return 1;
    }
    zeile(QStringLiteral("OFFEN"));
    const int anzahl = a.value(3).toInt();
    const int pause = a.value(4).toInt();
    for (int n = 1; n <= anzahl; ++n) {
        for (int nr = 1; nr <= interview.FrageAnzahl(); ++nr)
            interview.SetWert(nr, 1);
        if (!interview.AntwortenSpeichern(&fehler)) {
            zeile(QStringLiteral("F ") + fehler);
            return 1;
        }
        zeile(QStringLiteral("S %1").arg(n));
        QThread::msleep(pause);
    }
    tf.BefragungSchliessen();
    zeile(QStringLiteral("FERTIG"));
    return 0;
}

int mitten(const QStringList& a) {
    SqlDatabase db;
    if (!db.open(a.value(2), SqlDatabase::OpenMode::ReadWrite) || !db.exec(QStringLiteral("PRAGMA cache_size = 2")) ||
        !db.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        zeile(QStringLiteral("FEHLER ") + db.lastError());
        return 1;
    }
    for (int i = 0; i < 8; ++i)
        if (!db.exec(QStringLiteral("INSERT INTO answers (MX, Time) SELECT MX, Time FROM answers"))) {
            zeile(QStringLiteral("FEHLER ") + db.lastError());
            return 1;
        }
    zeile(QStringLiteral("MITTEN"));
    for (;;)
        QThread::sleep(1);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString art = a.value(1);
    if (art == QLatin1String("versuchen"))
        return versuchen(a);
    if (art == QLatin1String("halten"))
        return halten(a);
    if (art == QLatin1String("warten"))
        return warten(a);
    if (art == QLatin1String("schreiben"))
        return schreiben(a);
    if (art == QLatin1String("mitten"))
        return mitten(a);
    return 2;
}
