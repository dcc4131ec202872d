// The file server side by side with its clients: terminals appending lines and sending files while
// the server, in a process of its own, is stopped or killed (what was confirmed is on the disk
// once, what was not failed for its client, and its client's next try stores it once); a
// confirmation that was lost is given again without the request being done twice; a collection
// loses exactly the bytes taken over; and a survey that a program on the server has open is
// neither replaced nor deleted.
#include "serverfixture.h"

#include "common/fileserver/dateiserverclient.h"
#include "common/fileserver/dateiserverprotokoll.h"
#include "common/fileserver/leitung.h"
#include "common/surveydb/tableform.h"
#include "fileserver/core/quittungsbuch.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <atomic>
#include <thread>

namespace {

const QString kSchluessel = QStringLiteral("zusammen-schluessel");

class ZusammenTest : public TempDirTest {
protected:
    TDateiserverClient client(quint16 port) const {
        TDateiserverClient c;
        c.Port = port;
        c.Schluessel = kSchluessel;
        c.VerbindenMs = 3000;
        c.LesenMs = 5000;
        return c;
    }
    static QMap<QString, int> zeilenZaehlen(const QByteArray& inhalt) {
        QMap<QString, int> m;
        for (const QByteArray& z : inhalt.split('\n'))
            if (!z.trimmed().isEmpty())
                ++m[QString::fromUtf8(z.trimmed())];
        return m;
    }
    // One request over a raw connection that asks for a confirmation with `kennung`; the reply.
    RohAntwort mitKennung(quint16 port, const QByteArray& zeile, const QByteArray& kennung,
                          const QByteArray& nutzlast = {}) {
        RohAnfrage a;
        a.zeile = zeile;
        a.nutzlast = nutzlast;
        a.kennung = kennung;
        a.schluessel = kSchluessel.toUtf8();
        return Roh(port, a);
    }
};

// A terminal: appends lines and now and then sends a file, one request after the other, until it
// is told to end or a request fails; the failed request is kept to be tried again.
struct Terminal {
    int nr = 0;
    QString lokalOrdner;
    TDateiserverClient c;
    QStringList zeilen;           // confirmed
    QMap<QString, QString> dateien; // confirmed uploads: server path -> local file
    QString offeneZeile;          // the line that failed
    QString offenEntfernt, offenLokal; // the upload that failed

    bool senden(int n) {
        if (n % 10 == 0) {
            const QString name = QStringLiteral("t%1-%2.bin").arg(nr).arg(n);
            const QString lokal = lokalOrdner + QLatin1Char('/') + name;
            QFile f(lokal);
            f.open(QIODevice::WriteOnly);
            QByteArray inhalt((256 + QRandomGenerator::global()->bounded(768)) * 1024, char('a' + n % 26));
            inhalt.prepend(name.toUtf8());
            f.write(inhalt);
            f.close();
            const QString entfernt = QStringLiteral("hoch\\") + name;
            if (!c.DateiSenden(lokal, entfernt)) {
                offenEntfernt = entfernt;
                offenLokal = lokal;
                return false;
            }
            dateien.insert(entfernt, lokal);
            return true;
        }
        const QString zeile = QStringLiteral("t%1-%2|R1:%2").arg(nr).arg(n);
        if (!c.ZeileAnhaengen(QStringLiteral("sammel\\daten.dti"), zeile)) {
            offeneZeile = zeile;
            return false;
        }
        zeilen << zeile;
        return true;
    }
    // The failed request once more, with the same client.
    bool nochmal() {
        if (!offeneZeile.isEmpty()) {
            if (!c.ZeileAnhaengen(QStringLiteral("sammel\\daten.dti"), offeneZeile))
                return false;
            zeilen << offeneZeile;
            offeneZeile.clear();
        }
        if (!offenEntfernt.isEmpty()) {
            if (!c.DateiSenden(offenLokal, offenEntfernt))
                return false;
            dateien.insert(offenEntfernt, offenLokal);
            offenEntfernt.clear();
        }
        return true;
    }
};

} // namespace

TEST_F(ZusammenTest, StoppedOrKilledInABurstTheServerConfirmsOnlyWhatItStored) {
    int fehlgeschlagen = 0;
    int bestaetigt = 0;
    for (int runde = 0; runde < 6; ++runde) {
        const bool toeten = runde % 2 == 1;
        SCOPED_TRACE(QStringLiteral("Runde %1 (%2)").arg(runde).arg(toeten ? "SIGKILL" : "SIGTERM").toStdString());
        const QString wurzel = path(QStringLiteral("wurzel%1").arg(runde));
        QDir().mkpath(wurzel);
        // Two service slots: one held by a slow upload, so that most of the burst waits its turn.
        auto server = std::make_unique<ServerProzess>(wurzel, kSchluessel, 2);
        std::atomic<bool> ende{false};
        std::thread langsam([&] {
            TLeitung l;
            QByteArray h;
            if (!l.verbinden(QStringLiteral("127.0.0.1"), server->port(), 3000) ||
                l.zeileLesen(h, 256, 3000) != TLeitung::Status::Ok)
                return;
            const QByteArray zeile = "UPL:langsam\\nie.bin";
            const QByteArray k = Dateiserver::NeueKennung();
            l.schreiben(Dateiserver::Antwort(kSchluessel.toUtf8(), h, zeile, k) + ' ' + k + "\r\n" + zeile + "\r\n", 3000);
            while (!ende && l.schreiben("x", 1000) == TLeitung::Status::Ok)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        });
        std::vector<std::unique_ptr<Terminal>> terminals;
        std::vector<std::thread> threads;
        for (int t = 1; t <= 8; ++t) {
            auto term = std::make_unique<Terminal>();
            term->nr = t;
            term->lokalOrdner = path(QStringLiteral("lokal%1").arg(runde));
            QDir().mkpath(term->lokalOrdner);
            term->c = client(server->port());
            terminals.push_back(std::move(term));
        }
        for (auto& term : terminals)
            threads.emplace_back([&ende, t = term.get()] {
                for (int n = 1; !ende && t->senden(n); ++n) {
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + QRandomGenerator::global()->bounded(300)));
        if (toeten)
            server->toeten();
        else
            server->stoppen();
        ende = true;
        for (std::thread& th : threads)
            th.join();
        langsam.join();

        // What was confirmed is there, once; no line is there twice; the slow upload is not.
        auto pruefen = [&] {
            const QMap<QString, int> da = zeilenZaehlen(readFile(wurzel + QStringLiteral("/sammel/daten.dti")));
            for (auto it = da.cbegin(); it != da.cend(); ++it)
                EXPECT_EQ(it.value(), 1) << it.key().toStdString();
            for (const auto& term : terminals) {
                for (const QString& z : term->zeilen)
                    EXPECT_EQ(da.value(z), 1) << z.toStdString();
                for (auto it = term->dateien.cbegin(); it != term->dateien.cend(); ++it)
                    EXPECT_EQ(readFile(wurzel + QLatin1Char('/') + QString(it.key()).replace(QLatin1Char('\\'), QLatin1Char('/'))),
                              readFile(it.value()))
                        << it.key().toStdString();
            }
            EXPECT_FALSE(QFile::exists(wurzel + QStringLiteral("/langsam/nie.bin")));
        };
        pruefen();

        // Started again, every terminal's next try of what failed is stored, and once.
        server = std::make_unique<ServerProzess>(wurzel, kSchluessel, 2);
        for (auto& term : terminals) {
            fehlgeschlagen += !term->offeneZeile.isEmpty() || !term->offenEntfernt.isEmpty();
            bestaetigt += int(term->zeilen.size() + term->dateien.size());
            term->c.Port = server->port();
            EXPECT_TRUE(term->nochmal()) << term->c.Fehler().toStdString();
        }
        pruefen();
        server->stoppen();
    }
    // The burst was served in part and cut in part.
    EXPECT_GT(bestaetigt, 0);
    EXPECT_GT(fehlgeschlagen, 0);
}

// A server killed between a line and its id's entry in the book: its next start counts the line as
// done when its bytes are in the collection where it was written, so the client's next try does not
// store it a second time, and as not done otherwise.
TEST_F(ZusammenTest, AnAppendAKilledServerAnnouncedCountsAsDoneOnlyWhenItsLineIsThere) {
    struct Fall {
        const char* name;
        QByteArray danach; // the collection when the server starts again
        bool zurueck;      // the announcement was taken back (the append failed)
        TQuittungsbuch::Stand stand;
    };
    const QList<Fall> faelle = {
        {"the line is there", "alt\r\nneu\r\nspaeter\r\n", false, TQuittungsbuch::Stand::Erledigt},
        {"the line never came", "alt\r\n", false, TQuittungsbuch::Stand::Neu},
        {"other bytes at its place", "alt\r\nnew\r\n", false, TQuittungsbuch::Stand::Neu},
        {"the collection is gone", {}, false, TQuittungsbuch::Stand::Neu},
        {"taken back", "alt\r\nneu\r\n", true, TQuittungsbuch::Stand::Neu},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString name = QString::fromLatin1(f.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString wurzel = path(name);
        QDir().mkpath(wurzel);
        const QString sammlung = wurzel + QStringLiteral("/a b,c.dti");
        const QByteArray kennung = Dateiserver::NeueKennung();
        {
            TQuittungsbuch buch;
            ASSERT_EQ(buch.beginnen(wurzel, kennung), TQuittungsbuch::Stand::Neu);
            QString fehler;
            ASSERT_TRUE(buch.ankuendigen(kennung, sammlung, 5, "neu\r\n", &fehler)) << fehler.toStdString();
            if (f.zurueck)
                buch.freigeben(kennung);
        } // killed before the id was recorded
        if (f.danach.isNull())
            QFile::remove(sammlung);
        else
            writeFile(name + QStringLiteral("/a b,c.dti"), f.danach);
        for (int start = 0; start < 2; ++start) { // what the first start judged, the next one keeps
            TQuittungsbuch buch;
            buch.oeffnenFuer(wurzel);
            EXPECT_EQ(buch.beginnen(wurzel, kennung), f.stand) << start;
            buch.freigeben(kennung);
        }
    }
}

TEST_F(ZusammenTest, ALostConfirmationIsGivenAgainWithoutTheRequestBeingDoneTwice) {
    const QString wurzel = path(QStringLiteral("wurzel"));
    writeFile(QStringLiteral("wurzel/a/sammlung.dti"), "eins\r\n");
    LaufenderServer server(wurzel, kSchluessel);
    const QString sammlung = wurzel + QStringLiteral("/a/sammlung.dti");
    const QString datei = wurzel + QStringLiteral("/a/datei.bin");
    struct Fall {
        const char* name;
        QByteArray zeile;
        QByteArray nutzlast;
        std::function<void()> dazwischen; // what changes after the first try was done
        QString pfad;
        QByteArray danach;
    };
    const QByteArray zweiZeilen = "eins\r\nzwei\r\n";
    const QList<Fall> faelle = {
        {"a line", "DAT:a\\sammlung.dti,zwei", {}, [] {}, sammlung, zweiZeilen},
        {"an upload", "UPL:a\\datei.bin", "erste Fassung",
         [&] { writeFile(QStringLiteral("wurzel/a/datei.bin"), "von anderen geändert"); }, datei,
         "von anderen geändert"},
        {"a take-over",
         "CUT:a\\sammlung.dti,6," + QCryptographicHash::hash("eins\r\n", QCryptographicHash::Sha256).toHex(), {},
         [&] { writeFile(QStringLiteral("wurzel/a/sammlung.dti"), zweiZeilen); }, sammlung, zweiZeilen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray kennung = Dateiserver::NeueKennung();
        RohAntwort erste = mitKennung(server.port(), f.zeile, kennung, f.nutzlast);
        EXPECT_EQ(erste.daten, "OK\r\n");
        // The client never saw that "OK": it tries again, with the same id.
        f.dazwischen();
        const RohAntwort zweite = mitKennung(server.port(), f.zeile, kennung, f.nutzlast);
        EXPECT_EQ(zweite.daten, "OK\r\n");
        EXPECT_TRUE(zweite.ende);
        EXPECT_EQ(readFile(f.pfad), f.danach);
    }
    EXPECT_TRUE(server.warteAufLog(QStringLiteral("Already done: ")));
    // The server's book of ids is no file a request can reach.
    EXPECT_EQ(mitKennung(server.port(), "DBT:.orvanto-quittungen", Dateiserver::NeueKennung()).daten,
              Dateiserver::FehlerFehlt + "\r\n");
}

TEST_F(ZusammenTest, ATakeOverRemovesExactlyTheBytesThatWereFetched) {
    const QString wurzel = path(QStringLiteral("wurzel"));
    LaufenderServer server(wurzel, kSchluessel);
    const QString sammlung = wurzel + QStringLiteral("/a/s.dti");
    const auto summe = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); };
    struct Fall {
        const char* name;
        QByteArray vorher;
        QByteArray argument; // behind "CUT:a\s.dti,"
        bool ok;
        QByteArray nachher; // null: the file is gone
    };
    const QList<Fall> faelle = {
        {"lines sent since stay", "alt1\r\nalt2\r\nneu\r\n", "12," + summe("alt1\r\nalt2\r\n"), true, "neu\r\n"},
        {"all taken over: the file goes", "alt\r\n", "5," + summe("alt\r\n"), true, QByteArray()},
        {"changed since it was fetched", "anders\r\nneu\r\n", "5," + summe("alt\r\n"), false, "anders\r\nneu\r\n"},
        {"shorter than what was fetched", "al", "5," + summe("alt\r\n"), false, "al"},
        {"no sum", "alt\r\n", "5", false, "alt\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        writeFile(QStringLiteral("wurzel/a/s.dti"), f.vorher);
        const RohAntwort r = mitKennung(server.port(), "CUT:a\\s.dti," + f.argument, Dateiserver::NeueKennung());
        EXPECT_EQ(r.daten.startsWith("OK\r\n"), f.ok) << r.daten.toStdString();
        EXPECT_EQ(r.daten.startsWith(Dateiserver::FehlerNichtGetan), !f.ok) << r.daten.toStdString();
        EXPECT_EQ(QFile::exists(sammlung), !f.nachher.isNull());
        if (!f.nachher.isNull()) {
            EXPECT_EQ(readFile(sammlung), f.nachher);
        }
    }
    // Through the client: what it fetched, lines appended meanwhile stay.
    TDateiserverClient c = client(server.port());
    writeFile(QStringLiteral("wurzel/a/s.dti"), "");
    ASSERT_TRUE(c.ZeileAnhaengen(QStringLiteral("a\\s.dti"), QStringLiteral("R1:1")));
    ASSERT_TRUE(c.DateiHolen(QStringLiteral("a\\s.dti"), path(QStringLiteral("geholt.dti"))));
    const QByteArray geholt = readFile(path(QStringLiteral("geholt.dti")));
    ASSERT_TRUE(c.ZeileAnhaengen(QStringLiteral("a\\s.dti"), QStringLiteral("R1:2")));
    EXPECT_TRUE(c.AnfangEntfernen(QStringLiteral("a\\s.dti"), geholt.size(), summe(geholt)));
    EXPECT_EQ(readFile(sammlung), "R1:2\r\n");
    EXPECT_FALSE(c.AnfangEntfernen(QStringLiteral("a\\s.dti"), geholt.size(), summe(geholt)));
    EXPECT_TRUE(c.Fehler().contains(QStringLiteral("seit dem Abholen geändert"))) << c.Fehler().toStdString();
    EXPECT_EQ(readFile(sammlung), "R1:2\r\n");
}

TEST_F(ZusammenTest, ASurveyOpenOnTheServerIsNeitherReplacedNorDeleted) {
    const QString wurzel = path(QStringLiteral("wurzel"));
    const QString qdf = wurzel + QStringLiteral("/umfrage/Umfrage.qdf");
    const QString qda = wurzel + QStringLiteral("/umfrage/Umfrage.qda");
    QDir().mkpath(wurzel + QStringLiteral("/umfrage"));
    QDir().mkpath(path(QStringLiteral("lokal")));
    for (const QString& ziel : {qdf, path(QStringLiteral("lokal/Umfrage.qdf"))}) {
        TTableForm tf;
        SurveyBuilder b(tf);
        b.create(ziel, {TestFrage{'m', 1}});
        b.createAnswers();
        ASSERT_EQ(b.feld(1), QStringLiteral("R1"));
        tf.BefragungSchliessen();
    }
    ServerProzess server(wurzel, kSchluessel);
    TDateiserverClient c = client(server.port());
    int gesamt = 0;
    for (int runde = 0; runde < 3; ++runde) {
        SCOPED_TRACE(runde);
        SchreiberProzess kiosk(qdf);
        ASSERT_TRUE(kiosk.offen());
        std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(80)));
        EXPECT_FALSE(c.DateiSenden(path(QStringLiteral("lokal/Umfrage.qda")), QStringLiteral("umfrage\\Umfrage.qda")));
        EXPECT_EQ(c.Art(), TDateiserverClient::Fehlerart::Belegt);
        EXPECT_TRUE(c.Fehler().contains(QStringLiteral("auf dem Dateiserver geöffnet"))) << c.Fehler().toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(80)));
        EXPECT_FALSE(c.DateiSenden(path(QStringLiteral("lokal/Umfrage.qdf")), QStringLiteral("umfrage/Umfrage.qdf")));
        EXPECT_FALSE(c.DateiLoeschen(QStringLiteral("umfrage\\Umfrage.qda")));
        EXPECT_EQ(c.Art(), TDateiserverClient::Fehlerart::Belegt);
        const int geschrieben = kiosk.stoppen();
        ASSERT_GT(geschrieben, 0);
        gesamt += geschrieben;
        // Every record the program wrote is there, in a sound database.
        EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT count(*) FROM answers")), QString::number(gesamt));
        EXPECT_EQ(sqlite(qda, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }
    EXPECT_TRUE(server.log().contains(QStringLiteral("ERR: Befragung ist geöffnet"))) << server.log().toStdString();
    // Closed, the survey may be replaced.
    EXPECT_TRUE(c.DateiSenden(path(QStringLiteral("lokal/Umfrage.qda")), QStringLiteral("umfrage\\Umfrage.qda")))
        << c.Fehler().toStdString();
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("0"));
}
