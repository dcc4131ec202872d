// Programs of their own for the tests that need the file server, or a program that writes into a
// survey, in a process of its own, so that a test can stop it, kill it or hold a survey open
// beside the server:
//
//   dateiserver_prozess server <root> <key> <port file> [service slots]
//     the file server core on a free loopback port, written into <port file> once it listens;
//     its log lines go to standard output; SIGTERM stops it as its window's "Beenden" does.
//   dateiserver_prozess schreiber <questions file>
//     a program with the survey open: takes the survey's lock (exit code 2 when it cannot), prints
//     "offen", then adds one answer record after another, each in a transaction of its own, until
//     SIGTERM; prints the number of records it added and ends.
#include "common/base/surveylock.h"
#include "fileserver/core/dateiserver.h"
#include "platform/file/atomicfile.h"
#include "platform/sql/sqldatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> g_ende{false};

void beenden(int) {
    g_ende = true;
}

int server(const QStringList& a) {
    TDateiServer s;
    s.setWurzel(a.value(2));
    s.setSchluessel(a.value(3));
    if (a.size() > 5)
        s.setGrenze(a.value(5).toInt());
    QObject::connect(
        &s, &TDateiServer::protokoll, &s,
        [](const QString& zeile) {
            std::fprintf(stdout, "%s\n", zeile.toUtf8().constData());
            std::fflush(stdout);
        },
        Qt::DirectConnection);
    QString fehler;
    if (!s.starten(0, &fehler)) {
        std::fprintf(stderr, "%s\n", fehler.toUtf8().constData());
        return 1;
    }
    if (!WriteFileAtomically(a.value(4), QByteArray::number(s.serverPort())))
        return 1;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [] {
        if (g_ende)
            QCoreApplication::quit();
    });
    wache.start(10);
    QCoreApplication::exec();
    s.anhalten(10000);
    return 0;
}

int schreiber(const QStringList& a) {
    const QString qdf = a.value(2);
    TSurveyLock sperre(qdf + QStringLiteral(".lock"));
    if (sperre.tryLock() != TSurveyLock::Result::Locked)
        return 2;
    SqlDatabase db;
    if (!db.open(QFileInfo(qdf).path() + QLatin1Char('/') + QFileInfo(qdf).completeBaseName() +
                     QStringLiteral(".qda"),
                 SqlDatabase::OpenMode::ReadWrite))
        return 3;
    std::fprintf(stdout, "offen\n");
    std::fflush(stdout);
    int n = 0;
    while (!g_ende) {
        if (!db.exec(QStringLiteral("INSERT INTO answers (MX, R1) VALUES (0, ?)"), {n + 1})) {
            std::fprintf(stderr, "%s\n", db.lastError().toUtf8().constData());
            return 4;
        }
        ++n;
    }
    db.close();
    std::fprintf(stdout, "%d\n", n);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::signal(SIGTERM, beenden);
    const QStringList a = QCoreApplication::arguments();
    if (a.value(1) == QLatin1String("server"))
        return server(a);
    if (a.value(1) == QLatin1String("schreiber"))
        return schreiber(a);
    return 64;
}
