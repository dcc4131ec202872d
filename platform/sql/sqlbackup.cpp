// Copying a database through SQLite's online backup.
#include "platform/sql/sqlbackup.h"

#include "platform/file/atomicfile.h"
#include "platform/file/gruppenordner.h"
#include "platform/sql/sqldatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Pages copied per step: the source is read-locked only for one step at a time.
constexpr int kSeitenJeSchritt = 1024;

bool scheitern(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

bool dateiSyncen(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

} // namespace

bool IsSqliteFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool SqlBackupFile(const QString& source, const QString& target, const SqlBackupProgress& progress,
                   QString* error) {
    const QString quelleText = QDir::toNativeSeparators(source);
    const QString zielText = QDir::toNativeSeparators(target);
    // Read-write where the file allows it, so that a journal left by a program that died is undone.
    SqlDatabase quelle;
    const bool schreibbar = QFileInfo(source).isWritable();
    if (!quelle.open(source, schreibbar ? SqlDatabase::OpenMode::ReadWrite : SqlDatabase::OpenMode::ReadOnly))
        return scheitern(error, QStringLiteral("Die Datenbank %1 kann nicht gelesen werden: %2")
                                    .arg(quelleText, quelle.lastError()));

    const QFileInfo ziel(target);
    // Named as the suite's other temporary copies: ".<name>.<random>.tmp" beside the target.
    QByteArray temp = QFile::encodeName(ziel.absolutePath() + QStringLiteral("/.") + ziel.fileName()) +
                      ".XXXXXX.tmp";
    const int fd = ::mkostemps(temp.data(), 4, O_CLOEXEC);
    if (fd < 0)
        return scheitern(error, QStringLiteral("Die Kopie %1 kann nicht angelegt werden.").arg(zielText));
    ::close(fd);
    const QString tempPfad = QFile::decodeName(temp);
    auto aufgeben = [&](const QString& text) {
        QFile::remove(tempPfad);
        QFile::remove(tempPfad + QStringLiteral("-journal"));
        return scheitern(error, text);
    };

    QString schreibFehler;
    bool fertig = false;
    {
        SqlDatabase kopie;
        if (!kopie.open(tempPfad, SqlDatabase::OpenMode::ReadWrite))
            return aufgeben(QStringLiteral("Die Kopie %1 kann nicht angelegt werden: %2").arg(zielText, kopie.lastError()));
        sqlite3_backup* b = sqlite3_backup_init(kopie.handle(), "main", quelle.handle(), "main");
        if (!b)
            return aufgeben(QStringLiteral("Die Datenbank %1 kann nicht kopiert werden: %2")
                                .arg(quelleText, QString::fromUtf8(sqlite3_errmsg(kopie.handle()))));
        const qint64 seitenGroesse = quelle.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        // A source that another program changes between two steps starts the copy again; one that
        // never rests long enough is given up rather than copied for ever.
        qint64 schritte = 0, grenze = -1;
        bool abgebrochen = false;
        for (;;) {
            const int rc = sqlite3_backup_step(b, kSeitenJeSchritt);
            const qint64 gesamt = sqlite3_backup_pagecount(b);
            if (grenze < 0 && gesamt > 0)
                grenze = 20 * (gesamt / kSeitenJeSchritt + 1) + 100;
            if (rc == SQLITE_DONE) {
                fertig = true;
                break;
            }
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                QThread::msleep(10);
            } else if (rc != SQLITE_OK) {
                schreibFehler = QString::fromUtf8(sqlite3_errstr(rc));
                break;
            }
            if (++schritte > grenze && grenze >= 0) {
                schreibFehler = QStringLiteral("die Datei wird fortwährend geändert");
                break;
            }
            if (progress && !progress((gesamt - sqlite3_backup_remaining(b)) * seitenGroesse, gesamt * seitenGroesse)) {
                abgebrochen = true;
                break;
            }
        }
        const int rc = sqlite3_backup_finish(b);
        if (fertig && rc != SQLITE_OK) {
            fertig = false;
            schreibFehler = QString::fromUtf8(sqlite3_errstr(rc));
        }
        if (abgebrochen)
            return aufgeben(QStringLiteral("Das Kopieren von %1 wurde abgebrochen.").arg(quelleText));
    }
    quelle.close();
    if (!fertig)
        return aufgeben(QStringLiteral("Die Datenbank %1 kann nicht nach %2 kopiert werden: %3")
                            .arg(quelleText, zielText, schreibFehler));
    QFile::setPermissions(tempPfad, QFile(source).permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                        QFileDevice::ReadOwner | QFileDevice::ReadUser);
    if (!GruppenrechteGeben(tempPfad))
        return aufgeben(WriteErrorText(target, errno));
    if (!dateiSyncen(temp) || ::rename(temp.constData(), QFile::encodeName(target).constData()) != 0)
        return aufgeben(QStringLiteral("Die Kopie %1 kann nicht angelegt werden.").arg(zielText));
    return true;
}

SqlReadSnapshot::SqlReadSnapshot(const QString& path) {
    // Read-write where the file allows it, so that a journal left by a program that died is undone.
    const bool schreibbar = QFileInfo(path).isWritable();
    if (!db_.open(path, schreibbar ? SqlDatabase::OpenMode::ReadWrite : SqlDatabase::OpenMode::ReadOnly))
        return;
    if (db_.scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        return;
    // The first read of a deferred transaction takes the shared lock and keeps it to the end.
    bool ok = false;
    if (!db_.exec(QStringLiteral("BEGIN")))
        return;
    db_.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &ok);
    holds_ = ok;
}

SqlReadSnapshot::~SqlReadSnapshot() {
    if (db_.isOpen())
        db_.exec(QStringLiteral("ROLLBACK"));
}
