// Starts the file server on a loopback port over a temporary root holding one file of 500 MB and
// 10,000 surveys in 2,000 folders, then prints: cp of the file, the client's fetch (DBT) and send
// (UPL) of it and their ratios to cp (target 3x or less), and the time of a listing of every
// survey through the client (target 1 s or less).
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

#include <algorithm>
#include <cstdio>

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

double ratio(qint64 a, qint64 b) {
    return b > 0 ? double(a) / double(b) : 0.0;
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
    QList<qint64> cp;
    QList<qint64> dbt;
    QList<qint64> upl;
    int fehler = 0;
    QElapsedTimer t;
    for (int runde = 0; runde < 2 && fehler == 0; ++runde) {
        const QString cpZiel = lokal + QStringLiteral("/cp.bin");
        t.start();
        if (QProcess::execute(QStringLiteral("cp"), {gross, cpZiel}) != 0)
            ++fehler;
        cp << t.elapsed();
        QFile::remove(cpZiel);

        const QString geholt = lokal + QStringLiteral("/geholt.bin");
        t.start();
        if (!client.DateiHolen(QStringLiteral("gross/daten.bin"), geholt)) {
            std::fprintf(stderr, "DBT: %s\n", qPrintable(client.Fehler()));
            ++fehler;
        }
        dbt << t.elapsed();
        if (hash(geholt) != soll)
            ++fehler;

        t.start();
        if (!client.DateiSenden(geholt, QStringLiteral("hoch/daten.bin"))) {
            std::fprintf(stderr, "UPL: %s\n", qPrintable(client.Fehler()));
            ++fehler;
        }
        upl << t.elapsed();
        QFile::remove(geholt);
        if (hash(wurzel + QStringLiteral("/hoch/daten.bin")) != soll)
            ++fehler;
        QFile::remove(wurzel + QStringLiteral("/hoch/daten.bin"));
        std::printf("round %d: cp %lld ms, DBT %lld ms, UPL %lld ms\n", runde + 1,
                    static_cast<long long>(cp.last()), static_cast<long long>(dbt.last()),
                    static_cast<long long>(upl.last()));
    }

    QString antwort;
    qint64 liste = -1;
    int zeilen = 0;
    for (int runde = 0; runde < 2 && fehler == 0; ++runde) {
        t.start();
        if (!client.ListeHolen(QStringLiteral("*.qdf"), antwort)) {
            std::fprintf(stderr, "LST: %s\n", qPrintable(client.Fehler()));
            ++fehler;
        }
        const qint64 ms = t.elapsed();
        liste = liste < 0 ? ms : std::min(liste, ms);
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
    const qint64 c = *std::min_element(cp.begin(), cp.end());
    const qint64 d = *std::min_element(dbt.begin(), dbt.end());
    const qint64 u = *std::min_element(upl.begin(), upl.end());
    std::printf("best: cp %lld ms, DBT %lld ms (%.2fx), UPL %lld ms (%.2fx) (target <= 3.0) %s\n",
                static_cast<long long>(c), static_cast<long long>(d), ratio(d, c), static_cast<long long>(u),
                ratio(u, c), ratio(d, c) <= 3.0 && ratio(u, c) <= 3.0 ? "OK" : "SLOW");
    std::printf("listing of %d surveys: %lld ms (target <= 1000) %s\n", zeilen, static_cast<long long>(liste),
                liste <= 1000 ? "OK" : "SLOW");
    return 0;
}
