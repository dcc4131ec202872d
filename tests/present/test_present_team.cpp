// The team transfer between a sender and a receiver in one process, on 127.0.0.1.
#include "common/base/textfile.h"
#include "main/eval/core/auswertzeile.h"
#include "present/core/teamliste.h"
#include "present/core/teamprotokoll.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {
// The tests run a TTeamSender or a raw socket against a TTeamEmpfaenger on the loopback address,
// both driven by the test's own event loop. Senden starts one transfer and waits for its Fertig
// signal. The receiver passes the lines of an accepted transfer to the callback set in
// TeamTest::Starten, which merges them into liste and writes the list file if something new came.
// The tests then check the answer the sender got, the list and the hash of its file. Port must be
// read after Starten, because a restart replaces the receiver.
const QString kTypen = "awwsmf";
const QString kAnzahlen = "4;6;6;5;0;0";
const QString kKopf = "AW6S5~v2007.11";

// Runs the event loop until the condition holds (30 s only catch hangs).
bool WarteBis(const std::function<bool()>& bedingung, int ms = 30000) {
    // The condition is tested before the time, so one that already holds returns at once without
    // running events. The nested loop of about 5 ms per round is what lets sender, receiver and
    // sockets work, since they share this thread; a plain sleep would stall them all.
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

QString Auswertung(const QString& name) {
    TAuswertZeile z;
    z.name = name;
    z.merkmalA = "R1";
    return AuswertZeileSchreiben(z);
}

// An unreadable file gives an empty array, while even an empty file gives a 32-byte hash, so a
// list file that vanished shows up as a change.
QByteArray Hash(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

struct Ergebnis {
    bool ok = false;
    QString text;
    QStringList meldungen;
};

// Turns the asynchronous transfer into a blocking call. The handlers write to locals of this
// function, and the sender is a local too, so it cannot signal after the return. If Fertig does
// not come in time, the result keeps ok = false and an empty text.
Ergebnis Senden(quint16 port, const QStringList& zeilen, const QByteArray& schluessel = {},
                const QString& typen = kTypen, const QString& rechner = "pc07") {
    TTeamSender sender;
    sender.SetSchluessel(schluessel);
    Ergebnis e;
    bool fertig = false;
    QObject::connect(&sender, &TTeamSender::Meldung, [&](const QString& m) { e.meldungen << m; });
    QObject::connect(&sender, &TTeamSender::Fertig, [&](bool ok, const QString& t) {
        e.ok = ok;
        e.text = t;
        fertig = true;
    });
    sender.Senden("127.0.0.1", port, {"kunden.qdf", rechner, "10.0.0.7", typen, kAnzahlen, zeilen});
    EXPECT_TRUE(WarteBis([&] { return fertig; }));
    return e;
}

class TeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        listenPfad = dir.filePath("kunden.qal");
        // Two evaluations are loaded at the start, so the first one merged by a test is found at
        // index 2.
        ASSERT_TRUE(WriteTextLines(listenPfad, {kKopf, Auswertung("Alter"), Auswertung("Geschlecht")}));
        ASSERT_TRUE(liste.Laden(listenPfad, "AW6S5", "10.0.0.1"));
        Starten({});
    }
    // Tests call this again to change the key or the limits: the new receiver takes the place of
    // the one from SetUp, while liste and the list file carry on. Everything is set before the
    // receiver starts listening.
    void Starten(const QByteArray& schluessel, const TTeamGrenzen& grenzen = {}) {
        empfaenger = std::make_unique<TTeamEmpfaenger>("pc01");
        empfaenger->SetUmfrage(kTypen, kAnzahlen);
        empfaenger->SetSchluessel(schluessel);
        empfaenger->SetGrenzen(grenzen);
        // The count returned here is the number of lines newly taken over. The file is written
        // only when it is above 0, so a refused or fully known transfer leaves its bytes alone,
        // which the hash comparisons rely on.
        empfaenger->SetZusammenfuehren(&ziel, [this](const QStringList& z) {
            const int n = liste.Zusammenfuegen(z);
            if (n > 0)
                liste.ListeSchreiben(listenPfad);
            return n;
        });
        QObject::connect(empfaenger.get(), &TTeamEmpfaenger::Empfangen, [this](const TTeamEmpfang& e) { empfangen << e; });
        // With port 0 the system picks a free port, so test runs do not collide; Port() tells
        // which one it is.
        ASSERT_TRUE(empfaenger->Starten(0));
    }
    quint16 Port() const { return empfaenger->Port(); }

    QTemporaryDir dir;
    QString listenPfad;
    TTeamListe liste;
    QObject ziel;
    std::unique_ptr<TTeamEmpfaenger> empfaenger;
    QList<TTeamEmpfang> empfangen;
};
} // namespace

TEST_F(TeamTest, ResultsOfThePartsCases) {
    const QString a = "10.0.0.7;" + Auswertung("Alter");
    const QString b = "10.0.0.7;" + Auswertung("Einkommen");
    const QString c = "10.0.0.7;" + Auswertung("Wohnort");
    // The two filled lines are new although "Alter" is in the list already: that one is a local
    // entry, this one counts as "pc07|Alter". The list grows from 2 to 4.
    Ergebnis e = Senden(Port(), {a, b, "", ""});
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.text, "Übertragung war erfolgreich");
    EXPECT_EQ(e.meldungen.value(3), "Verbunden mit pc01");
    ASSERT_EQ(liste.Anzahl(), 4);
    EXPECT_EQ(liste.Eintrag(2), "pc07|Alter"); // the trailing empty lines did not arrive
    EXPECT_EQ(liste.Zeile(2), "pc07|" + a);
    EXPECT_FALSE(liste.gesichert);

    // Lines a and b are known from the first transfer and only c is new, so the list has 5
    // entries; sending the same three again adds none.
    e = Senden(Port(), {a, b, c});
    EXPECT_EQ(e.text, "Nur 1 neue Auswertung übernommen!");
    e = Senden(Port(), {a, b, c});
    EXPECT_EQ(e.text, "Keine Auswertungen übernommen, alle bereits vorhanden!");
    EXPECT_EQ(liste.Anzahl(), 5);

    const QByteArray vorher = Hash(listenPfad);
    // One more type letter than the receiver was given in Starten makes the header unfit for the
    // survey, so even a new evaluation is refused.
    e = Senden(Port(), {"10.0.0.7;" + Auswertung("Neu")}, {}, kTypen + "w");
    EXPECT_EQ(e.text, "Die Daten passen nicht!");
    ASSERT_FALSE(empfangen.isEmpty());
    EXPECT_TRUE(empfangen.last().fehler);
    EXPECT_EQ(empfangen.last().status, "Die Auswertungen zu kunden.qdf von pc07 passen nicht zur Befragung!");
    EXPECT_EQ(Hash(listenPfad), vorher);
    EXPECT_EQ(liste.Anzahl(), 5);

    // The stored list holds no origins.
    QStringList datei;
    ASSERT_TRUE(ReadTextLines(listenPfad, datei));
    EXPECT_EQ(datei.value(3), Auswertung("Alter"));
}

TEST_F(TeamTest, NoReceiverGivesNoConnection) {
    // The port is noted before the receiver stops, so the sender tries one where nobody listens
    // any more.
    const quint16 port = Port();
    empfaenger->Anhalten();
    const Ergebnis e = Senden(port, {"10.0.0.7;" + Auswertung("Alter")});
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.meldungen.mid(e.meldungen.size() - 2), QStringList({"Fehler: ", "Keine Verbindung!"}));
}

TEST_F(TeamTest, WithoutKeyTheWireIsThePlainProtocol) {
    // A raw socket is used instead of TTeamSender, so a change made to both ends alike would still
    // fail here. The receiver speaks first with its name; then come five header lines, the
    // evaluation, an empty line and a line with a single NUL that ends the transfer.
    QTcpSocket s;
    s.connectToHost("127.0.0.1", Port());
    ASSERT_TRUE(s.waitForConnected(30000));
    ASSERT_TRUE(WarteBis([&] { return s.canReadLine(); }));
    EXPECT_EQ(s.readLine(), "pc01\r\n");
    const QByteArray zeile = ToCp1252("10.0.0.7;" + Auswertung("Größe"));
    s.write("kunden.qdf\r\npc07\r\n10.0.0.7\r\nawwsmf\r\n4;6;6;5;0;0\r\n" + zeile + "\r\n\r\n" + QByteArray(1, '\0') + "\r\n");
    ASSERT_TRUE(WarteBis([&] { return s.canReadLine(); }));
    EXPECT_EQ(s.readLine(), ToCp1252("Übertragung war erfolgreich\r\n"));
    ASSERT_TRUE(WarteBis([&] { return s.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(liste.Eintrag(2), "pc07|Größe");
}

TEST_F(TeamTest, KeyModes) {
    Starten("geheim");
    const QString a = "10.0.0.7;" + Auswertung("Alter");
    // A wrong key and no proof at all merge nothing.
    for (const QByteArray& schluessel : {QByteArray("falsch"), QByteArray()}) {
        const QByteArray vorher = Hash(listenPfad);
        const Ergebnis e = Senden(Port(), {a}, schluessel);
        EXPECT_EQ(e.text, "Das Teamkennwort passt nicht!");
        EXPECT_EQ(Hash(listenPfad), vorher);
        ASSERT_FALSE(empfangen.isEmpty());
        EXPECT_TRUE(empfangen.last().fehler);
        EXPECT_TRUE(empfangen.last().status.contains("127.0.0.1"));
    }
    EXPECT_EQ(liste.Anzahl(), 2);
    const Ergebnis e = Senden(Port(), {a}, "geheim");
    EXPECT_EQ(e.text, "Übertragung war erfolgreich");
    EXPECT_EQ(liste.Anzahl(), 3);
}

TEST_F(TeamTest, HostileInputIsAnsweredOrClosedAndChangesNothing) {
    TTeamGrenzen g;
    // The drip case sends a byte every 300 ms, which stays under the 400 ms for reading, so the
    // 2000 ms for the whole connection has to end it. The 49 header bytes alone would take over 14
    // s.
    g.leseMs = 400;
    g.verbindungMs = 2000;
    Starten({}, g);
    const QByteArray kopf = "kunden.qdf\r\npc07\r\n10.0.0.7\r\nawwsmf\r\n4;6;6;5;0;0\r\n";
    const QByteArray gut = ToCp1252("10.0.0.7;" + Auswertung("Neu"));
    struct Fall {
        const char* was;
        QByteArray daten;
        bool tropfen = false; // one byte every 300 ms
    };
    // The NUL case needs its explicit length of 20, as a C string would end at the NUL. The space
    // after \0 keeps the digits 07 from joining the escape, which would give one byte of value 7.
    const Fall faelle[] = {
        {"closed at once", {}},
        {"20 MiB without CR LF", QByteArray(20 << 20, 'x')},
        {"NUL in a header line", QByteArray("kunden.qdf\r\npc\0 07\r\n", 20)},
        {"lines without ;", kopf + "keine Auswertung\r\n\r\n" + QByteArray(1, '\0') + "\r\n"},
        {"lone CR", kopf + gut.left(20) + "\r" + gut.mid(20) + "\r\n" + QByteArray(1, '\0') + "\r\n"},
        {"invalid UTF-8", kopf + "10.0.0.7;\xC3\x28\xFF;1\r\n" + QByteArray(1, '\0') + "\r\n"},
        {"no NUL", kopf + gut + "\r\n\r\n"},
        {"data after the NUL",
         "kunden.qdf\r\npc07\r\n10.0.0.7\r\nawwsmf\r\n1\r\n" + gut + "\r\n" + QByteArray(1, '\0') + "\r\nmehr\r\n"},
        {"slow drip", kopf + gut, true},
    };
    const QByteArray vorher = Hash(listenPfad);
    for (const Fall& f : faelle) {
        QTcpSocket s;
        s.connectToHost("127.0.0.1", Port());
        ASSERT_TRUE(s.waitForConnected(30000)) << f.was;
        if (f.tropfen) {
            // The loop stops as soon as the receiver has closed the connection, and the nested
            // event loop gives the receiver time to run between the bytes.
            for (int i = 0; i < f.daten.size() && s.state() == QAbstractSocket::ConnectedState; ++i) {
                s.write(f.daten.mid(i, 1));
                s.flush();
                QEventLoop loop;
                QTimer::singleShot(300, &loop, &QEventLoop::quit);
                loop.exec();
            }
        } else {
            s.write(f.daten);
        }
        if (QByteArray(f.was) == "closed at once")
            s.abort();
        EXPECT_TRUE(WarteBis([&] { return s.state() == QAbstractSocket::UnconnectedState; }))
            << f.was;
        EXPECT_EQ(Hash(listenPfad), vorher) << f.was;
    }
    EXPECT_EQ(liste.Anzahl(), 2);
    EXPECT_TRUE(empfaenger->Laeuft());
    // A sender name with separators is cleaned before it goes into a line; a file name is only shown.
    const Ergebnis e = Senden(Port(), {"10.0.0.7;" + Auswertung("Neu")}, {}, kTypen, "a;b|c");
    EXPECT_EQ(e.text, "Übertragung war erfolgreich");
    EXPECT_EQ(liste.Eintrag(2), "a_b_c|Neu");
    EXPECT_EQ(liste.Anzahl(), 3);
}

TEST_F(TeamTest, ManySendersBesideIdleConnections) {
    TTeamGrenzen g;
    g.leseMs = 500;
    Starten({}, g);
    std::vector<std::unique_ptr<QTcpSocket>> leer;
    for (int i = 0; i < 100; ++i) {
        leer.push_back(std::make_unique<QTcpSocket>());
        leer.back()->connectToHost("127.0.0.1", Port());
    }
    constexpr int kSender = 20, kUebertragungen = 50;
    std::vector<std::unique_ptr<TTeamSender>> sender;
    int fertig = 0, beantwortet = 0;
    std::vector<int> gesendet(kSender, 0);
    // Names repeat after five transfers: sender 3 sends S3-0 to S3-4 and then S3-0 again, so its
    // other 45 transfers bring nothing new but must still be answered.
    std::function<void(int)> senden = [&](int s) {
        const QString zeile = QString("10.0.0.%1;").arg(s) + Auswertung(QString("S%1-%2").arg(s).arg(gesendet[s] % 5));
        ++gesendet[s];
        sender[s]->Senden("127.0.0.1", Port(), {"kunden.qdf", QString("pc%1").arg(s), "10.0.0.1", kTypen, kAnzahlen, {zeile}});
    };
    for (int s = 0; s < kSender; ++s) {
        sender.push_back(std::make_unique<TTeamSender>());
        QObject::connect(sender.back().get(), &TTeamSender::Fertig, [&, s](bool ok, const QString&) {
            ++fertig;
            beantwortet += ok;
            // The next transfer starts from the event loop, after the Fertig handler has returned,
            // not inside the sender's own signal. The index s is captured by value because the
            // loop variable changes.
            if (gesendet[s] < kUebertragungen)
                QTimer::singleShot(0, [&, s] { senden(s); });
        });
        senden(s);
    }
    ASSERT_TRUE(WarteBis([&] { return fertig == kSender * kUebertragungen; }, 120000));
    EXPECT_EQ(beantwortet, kSender * kUebertragungen);
    // 2 loaded entries and 20 senders with 5 different names each make 102, although 1000
    // transfers were answered.
    EXPECT_EQ(liste.Anzahl(), 2 + kSender * 5);
}

TEST(TeamListe, DeletingAndWritingTheHeaderAlone) {
    QTemporaryDir dir;
    const QString pfad = dir.filePath("kunden.qal");
    ASSERT_TRUE(WriteTextLines(pfad, {kKopf, Auswertung("Alter"), Auswertung("Geschlecht")}));
    TTeamListe liste;
    QString fehler;
    // The header begins with AW6S5, so loading it as AW7 fails with a text, and the list has to be
    // loaded again with the fitting name.
    EXPECT_FALSE(liste.Laden(pfad, "AW7", "10.0.0.1", &fehler));
    EXPECT_EQ(fehler, "Die Auswertung passt nicht zum Fragebogen");
    ASSERT_TRUE(liste.Laden(pfad, "AW6S5", "10.0.0.1"));
    EXPECT_EQ(liste.Eintraege(), QStringList({"Alter", "Geschlecht"}));
    liste.Loeschen({1, 0});
    EXPECT_FALSE(liste.gesichert);
    ASSERT_TRUE(liste.ListeSchreiben(pfad));
    QStringList datei;
    ASSERT_TRUE(ReadTextLines(pfad, datei));
    EXPECT_EQ(datei, QStringList{kKopf});
    // The copy made at opening brings the list back.
    ASSERT_TRUE(liste.KopieZurueck());
    ASSERT_TRUE(ReadTextLines(pfad, datei));
    // Header and both evaluations are back, so writing the emptied list did not touch the copy.
    EXPECT_EQ(datei.size(), 3);
}
