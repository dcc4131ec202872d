// Starts the file server on a loopback port over a temporary root holding one file of 500 MB and
// 10,000 surveys in 2,000 folders, then prints: a synced copy of the file (`dd conv=fsync`, the
// second of two; the client and the server both write through a synced atomic file, so the anchor
// syncs too), the client's fetch (DBT, goal 3x the anchor or less) and send (UPL, goal 1.5x or
// less) of it, and the time of a listing of every survey through the client (goal 1 s or less);
// medians of three rounds.
//   bench_fileserver [megabytes] [folders] [surveys per folder] [folder]
#include "common/fileserver/dateiserverclient.h"
#include "fileserver/core/dateiserver.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "bench/benchgoal.h"

#include <cstdio>
#include <vector>

namespace {

bool grosseDatei(const QString& pfad, qint64 mb) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator rnd(7);
    for (qint64 i = 0; i < mb; ++i) {
        rnd.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        if (f.write(block) != block.size())
            return false;
    }
    return f.flush();
}

QByteArray hash(const QString& pfad) {
    QFile f(pfad);
    QCryptographicHash h(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
}

bool leereDatei(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly);
}

double ratio(double a, double b) {
    return b > 0 ? a / b : 0.0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 mb = args.size() > 1 ? args.at(1).toLongLong() : 500;
    const int ordner = args.size() > 2 ? args.at(2).toInt() : 2000;
    const int jeOrdner = args.size() > 3 ? args.at(3).toInt() : 5;
    QTemporaryDir tmp(args.size() > 4 ? args.at(4) + QStringLiteral("/fileserver-XXXXXX") : QString());
    if (!tmp.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString wurzel = tmp.filePath(QStringLiteral("wurzel"));
    const QString lokal = tmp.filePath(QStringLiteral("lokal"));
    QDir().mkpath(wurzel + QStringLiteral("/gross"));
    QDir().mkpath(lokal);
    const QString gross = wurzel + QStringLiteral("/gross/daten.bin");
    if (!grosseDatei(gross, mb)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(gross));
        return 1;
    }
    for (int o = 0; o < ordner; ++o) {
        const QString d = wurzel + QStringLiteral("/schulen/schule%1").arg(o, 4, 10, QLatin1Char('0'));
        QDir().mkpath(d);
        for (int s = 0; s < jeOrdner; ++s) {
            const QString name = d + QStringLiteral("/umfrage%1").arg(s);
            if (!leereDatei(name + QStringLiteral(".qdf")) || !leereDatei(name + QStringLiteral(".qda")))
                return 1;
        }
    }
    std::printf("root: one file of %lld MB, %d surveys in %d folders\n", static_cast<long long>(mb),
                ordner * jeOrdner, ordner);

    QThread thread;
    auto* server = new TDateiServer;
    server->setWurzel(wurzel);
    const QString schluessel = QStringLiteral("bench-key");
    server->setSchluessel(schluessel);
    server->moveToThread(&thread);
    thread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        server,
        [&] {
            if (server->starten(0))
                port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    if (port == 0) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    TDateiserverClient client;
    client.Port = port;
    client.Schluessel = schluessel;

    const QByteArray soll = hash(gross);
    std::vector<double> cp;
    std::vector<double> dbt;
    std::vector<double> upl;
    int fehler = 0;
    QElapsedTimer t;
    for (int runde = 0; runde < 3 && fehler == 0; ++runde) {
        const QString cpZiel = lokal + QStringLiteral("/cp.bin");
        // Each timed step starts with nothing left to write back. The first synced write after the
        // steps before it still pays for work the file system left over from them (seconds on a disk
        // mounted with discard, whichever step comes first), so the anchor is the second of two
        // synced copies; the first is not timed.
        auto ruhig = [] { QProcess::execute(QStringLiteral("sync"), {}); };
        const QStringList ddArgs{QStringLiteral("if=") + gross, QStringLiteral("of=") + cpZiel, QStringLiteral("bs=1M"),
                                 QStringLiteral("conv=fsync"), QStringLiteral("status=none")};
        auto syncedCopy = [&] { return QProcess::execute(QStringLiteral("dd"), ddArgs) == 0; };
        if (!syncedCopy())
            ++fehler;
        QFile::remove(cpZiel);
        ruhig();
        t.start();
        if (!syncedCopy())
            ++fehler;
        cp.push_back(double(t.elapsed()));
        QFile::remove(cpZiel);

        const QString geholt = lokal + QStringLiteral("/geholt.bin");
        ruhig();
        t.start();
        if (!client.DateiHolen(QStringLiteral("gross/daten.bin"), geholt)) {
            std::fprintf(stderr, "DBT: %s\n", qPrintable(client.Fehler()));
            ++fehler;
        }
        dbt.push_back(double(t.elapsed()));
        if (hash(geholt) != soll)
            ++fehler;

        ruhig();
        t.start();
        if (!client.DateiSenden(geholt, QStringLiteral("hoch/daten.bin"))) {
            std::fprintf(stderr, "UPL: %s\n", qPrintable(client.Fehler()));
            ++fehler;
        }
        upl.push_back(double(t.elapsed()));
        QFile::remove(geholt);
        if (hash(wurzel + QStringLiteral("/hoch/daten.bin")) != soll)
            ++fehler;
        QFile::remove(wurzel + QStringLiteral("/hoch/daten.bin"));
        std::printf("round %d: synced copy %.0f ms, DBT %.0f ms, UPL %.0f ms\n", runde + 1, cp.back(), dbt.back(),
                    upl.back());
    }

    QString antwort;
    std::vector<double> liste;
    int zeilen = 0;
    for (int runde = 0; runde < 3 && fehler == 0; ++runde) {
        t.start();
        if (!client.ListeHolen(QStringLiteral("*.qdf"), antwort)) {
            std::fprintf(stderr, "LST: %s\n", qPrintable(client.Fehler()));
            ++fehler;
        }
        liste.push_back(double(t.elapsed()));
        zeilen = int(antwort.count(QLatin1Char(',')) + 1);
    }

    QMetaObject::invokeMethod(
        server,
        [server] {
            server->anhalten();
            delete server;
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    if (fehler != 0 || zeilen != ordner * jeOrdner) {
        std::fprintf(stderr, "failed (%d errors, %d rows listed)\n", fehler, zeilen);
        return 1;
    }
    const double c = BenchMedian(cp);
    const double d = BenchMedian(dbt);
    const double u = BenchMedian(upl);
    std::printf("median: synced copy %.0f ms, DBT %.0f ms, UPL %.0f ms; listing of %d surveys %.0f ms\n", c, d, u,
                zeilen, BenchMedian(liste));
    BenchGoal("fetch (DBT) / synced copy", ratio(d, c), "x", 3.0);
    BenchGoal("send (UPL) / synced copy", ratio(u, c), "x", 1.5);
    BenchGoal("listing of every survey", BenchMedian(liste), "ms", 1000);
    return 0;
}
