// SQLite's files beside a database (see begleitdateien.h).
#include "common/base/begleitdateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

bool vorhanden(const QString& pfad) {
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0;
}

QString grund() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

const QStringList& BegleitEndungen() {
    static const QStringList endungen = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    return endungen;
}

QStringList Begleitdateien(const QString& datenbank) {
    QStringList da;
    for (const QString& e : BegleitEndungen())
        if (vorhanden(datenbank + e))
            da << datenbank + e;
    return da;
}

QString BegleiteteDatenbank(const QString& datei) {
    for (const QString& e : BegleitEndungen())
        if (datei.endsWith(e) && datei.size() > e.size())
            return datei.chopped(e.size());
    return {};
}

bool BegleitdateienEntfernen(const QString& datenbank, QString* fehler) {
    for (const QString& b : Begleitdateien(datenbank)) {
        if (std::remove(QFile::encodeName(b).constData()) != 0) {
            if (fehler)
                *fehler = QStringLiteral("Die Datei %1 kann nicht gelöscht werden: %2")
                              .arg(QDir::toNativeSeparators(b), grund());
            return false;
        }
    }
    return true;
}

TBegleiterBeiseite::TBegleiterBeiseite(const QString& datenbank) {
    for (const QString& b : Begleitdateien(datenbank)) {
        // A name no other entry has, made exclusively; the companion takes it by one rename.
        const QFileInfo fi(b);
        QTemporaryFile platz(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
        platz.setAutoRemove(false);
        if (!platz.open()) {
            fehler_ = QStringLiteral("Die Datei %1 kann nicht beiseitegelegt werden: %2")
                          .arg(QDir::toNativeSeparators(b), platz.errorString());
            break;
        }
        platz.close();
        const QString versteckt = platz.fileName();
        if (std::rename(QFile::encodeName(b).constData(), QFile::encodeName(versteckt).constData()) != 0) {
            fehler_ = QStringLiteral("Die Datei %1 kann nicht beiseitegelegt werden: %2")
                          .arg(QDir::toNativeSeparators(b), grund());
            QFile::remove(versteckt);
            break;
        }
        beiseite_.append({versteckt, b});
    }
    if (!fehler_.isEmpty())
        zurueck();
}

TBegleiterBeiseite::~TBegleiterBeiseite() {
    zurueck();
}

void TBegleiterBeiseite::Verwerfen() {
    for (const auto& [versteckt, eigen] : std::as_const(beiseite_))
        QFile::remove(versteckt);
    beiseite_.clear();
}

void TBegleiterBeiseite::zurueck() {
    // Where a companion of that name was made meanwhile (a program wrote to the old file), the one
    // put aside is out of date and goes.
    for (const auto& [versteckt, eigen] : std::as_const(beiseite_))
        if (vorhanden(eigen) ||
            std::rename(QFile::encodeName(versteckt).constData(), QFile::encodeName(eigen).constData()) != 0)
            QFile::remove(versteckt);
    beiseite_.clear();
}
