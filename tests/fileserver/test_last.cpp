// The server under load on loopback: 300 clients at once listing, fetching and storing, served at
// most the bound at a time, every result correct; idle connections are closed; a client reset in
// the middle of an upload leaves the old file whole.
#include "serverfixture.h"

#include "common/fileserver/dateiserverclient.h"
#include "tempdir.h"
#include "speicherdecke.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QString kSchluessel = QStringLiteral("last-schluessel");

// Gives bytes that depend on i and on the position: each piece is i, a colon, the offset it starts
// at and a semicolon, so i = 3 yields "3:0;3:4;3:8;3:12;". Content of another client, or a block
// moved or missing, therefore fails the comparison.
QByteArray inhalt(int i, int groesse) {
    QByteArray b;
    b.reserve(groesse);
    while (b.size() < groesse)
        b += QByteArray::number(i) + ':' + QByteArray::number(b.size()) + ';';
    // The last piece may run past groesse; the cut makes the length exact.
    b.resize(groesse);
    return b;
}

} // namespace

class LastTest : public TempDirTest {};

TEST_F(LastTest, ThreeHundredClientsAtOnce) {
    const QString wurzel = path(QStringLiteral("wurzel"));
    for (int k = 0; k < 10; ++k) {
        writeFile(QStringLiteral("wurzel/f%1/u%1.qdf").arg(k), "Fragen");
        writeFile(QStringLiteral("wurzel/f%1/d%1.bin").arg(k), inhalt(k, 200000));
    }
    constexpr int kGrenze = 8;
    LaufenderServer server(wurzel, kSchluessel, [](TDateiServer& s) {
        s.setGrenze(kGrenze);
        s.setZeitlimits(3000, 5000);
    });
    TDateiserverClient probe;
    probe.Port = server.port();
    probe.Schluessel = kSchluessel;
    QString liste;
    ASSERT_TRUE(probe.ListeHolen(QStringLiteral("*.qdf"), liste)) << probe.Fehler().toStdString();
    // Ten rows are joined by nine commas. The clients below store only .dat files, so this listing
    // stays the right answer while they run.
    ASSERT_EQ(liste.count(QLatin1Char(',')), 9);

    // A few connections that never send a request are closed by the server.
    std::vector<std::thread> leerlauf;
    std::atomic<int> geschlossen{0};
    for (int i = 0; i < 4; ++i)
        leerlauf.emplace_back([&] {
            // With neither a line end nor a half-close the server sees no finished request, so it
            // has to end the connection by its own time limit. The wait of 20000 ms lies well
            // above the limits of 3000 and 5000 set above.
            RohAnfrage a; // sends nothing at all
            a.zeilenende = false;
            a.halbSchliessen = false;
            a.wartenMs = 20000;
            if (Roh(server.port(), a).ende)
                ++geschlossen;
        });

    const qint64 speicherVorher = SpeicherKb();
    constexpr int kClients = 300;
    std::vector<std::thread> clients;
    std::atomic<int> richtig{0};
    // Sized before the threads start and not resized afterwards: each client writes only its own
    // slot, so no lock is needed.
    std::vector<QString> fehler(kClients);
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&, i] {
            TDateiserverClient c;
            c.Port = server.port();
            c.Schluessel = kSchluessel;
            // i % 10 picks the file and i % 3 the action: client 31 fetches f1\d1.bin. Each action
            // gets 100 clients, and each of the ten files is fetched by ten of them.
            const int k = i % 10;
            bool ok = false;
            switch (i % 3) {
            case 0: {
                QString antwort;
                ok = c.ListeHolen(QStringLiteral("*.qdf"), antwort) && antwort == liste;
                break;
            }
            case 1: {
                // Named after i, not k, because ten clients fetch the same file and must not write
                // to one local copy.
                const QString lokal = path(QStringLiteral("lokal/%1.bin").arg(i));
                ok = c.DateiHolenNach(QStringLiteral("f%1\\d%1.bin").arg(k), lokal) &&
                     readFile(lokal) == inhalt(k, 200000);
                break;
            }
            default: {
                // The length differs by client too, such as 50005 bytes for client 5. The stored
                // file is read as soon as DateiSenden returns, so it has to be complete under its
                // final name by then.
                const QString lokal = writeFile(QStringLiteral("senden/%1.dat").arg(i), inhalt(i, 50000 + i));
                ok = c.DateiSenden(lokal, QStringLiteral("hoch\\%1.dat").arg(i)) &&
                     readFile(wurzel + QStringLiteral("/hoch/%1.dat").arg(i)) == inhalt(i, 50000 + i);
                break;
            }
            }
            if (ok)
                ++richtig;
            else
                fehler[i] = c.Fehler();
        });
    for (std::thread& t : clients)
        t.join();
    for (std::thread& t : leerlauf)
        t.join();
    for (int i = 0; i < kClients; ++i)
        EXPECT_TRUE(fehler[i].isEmpty()) << i << ": " << fehler[i].toStdString();
    // Catches what the loop above misses: a client that got wrong bytes without an error leaves an
    // empty text in fehler.
    EXPECT_EQ(richtig.load(), kClients);
    EXPECT_EQ(geschlossen.load(), 4);
    EXPECT_LE(server.server().hoechstensImDienst(), kGrenze);
    // The bound must also be reached; a lower maximum would mean that the load did not fill the
    // service.
    EXPECT_EQ(server.server().hoechstensImDienst(), kGrenze);
    // Work and waiting connections cost buffers of the served ones only.
    if (SpeicherdeckeGilt()) {
        EXPECT_LT(SpeicherKb() - speicherVorher, 200 * 1024);
    }
    EXPECT_TRUE(server.warteAufLog(QStringLiteral("ERR: Keine Anfrage von 127.0.0.1")));
}

TEST_F(LastTest, AResetInTheMiddleOfAnUploadKeepsTheOldFile) {
    const QString wurzel = path(QStringLiteral("wurzel"));
    writeFile(QStringLiteral("wurzel/a/umfrage.qda"), "alter Inhalt");
    LaufenderServer server(wurzel, kSchluessel, [](TDateiServer& s) { s.setZeitlimits(1000, 1000); });
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset" : "silence");
        RohAnfrage a;
        a.zeile = "UPL:a\\umfrage.qda";
        a.schluessel = kSchluessel.toUtf8();
        a.nutzlast = QByteArray(300000, 'n');
        a.resetNachNutzlast = reset;
        a.halbSchliessen = false; // without reset: the client just stops sending
        a.wartenMs = 5000;
        const RohAntwort r = Roh(server.port(), a);
        EXPECT_TRUE(server.warteAufLog(QStringLiteral("die alte Datei bleibt")));
        // In the silent case it is the server that gives up after its time limit, and the client
        // sees that as a reset. In the other case the client breaks the connection itself.
        if (!reset) {
            EXPECT_TRUE(r.reset);
        }
        EXPECT_EQ(readFile(wurzel + QStringLiteral("/a/umfrage.qda")), QByteArray("alter Inhalt"));
        // QDir::Hidden makes a leftover temporary file with a leading dot show up as well.
        EXPECT_EQ(QDir(wurzel + QStringLiteral("/a")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"umfrage.qda"});
    }
}
