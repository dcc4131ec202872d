// The file server client: its requests against the real server, files that land complete or not at
// all, the German messages for a missing or refused key and an unreachable server, and a row of a
// hostile listing that would write outside the target folder.
#include "common/fileserver/dateiauswahl.h"
#include "common/fileserver/dateiserverclient.h"
#include "common/fileserver/leitung.h"
#include "serverfixture.h"
#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <functional>
#include <csignal>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Drives the file server client against two kinds of server on loopback: the real one, started on
// a temporary folder with this key, and a double that can send hostile, truncated or oversized
// answers. The tests check the return value, the kind and text of the error, and then the files on
// both sides. Questions to the user go through the fixture's prompt, whose answer is set before
// the call. The last test leaves the client out and sends a file directly over a TLeitung whose
// peer is gone.
const QString kSchluessel = QStringLiteral("client-schluessel");
// How long the double and the client wait for each other's next bytes: a guard against a hang only,
// since a busy machine may hold either of them for seconds.
constexpr int kGeduldMs = 60000;

// A server double on loopback that answers each request line as the test says.
class Doppel {
public:
    // The callback runs on the double's thread, not on the test's, so whatever it captures must
    // outlive the double and bear use from there.
    explicit Doppel(std::function<void(const QByteArray& zeile, TLeitung& l)> antworten)
        : antworten_(std::move(antworten)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        // The bind above was given port 0, so the system chose a free port; it is read back here
        // for the client to use.
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started after listen(), so a client that connects as soon as the constructor returns
        // waits in the queue even if accept() has not been reached. Connections are served one
        // after another.
        thread_ = std::thread([this] {
            for (;;) {
                // Fails once the destructor has shut the listening socket down, which is how the
                // loop ends.
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0)
                    return;
                TLeitung l(c);
                // The double speaks first, then reads the client's answer and the request line.
                // The answer is not examined, so any key gets through. If either read fails, the
                // round ends without calling the callback.
                l.schreiben("0123456789abcdef\r\n", kGeduldMs);
                QByteArray antwort, zeile;
                if (l.zeileLesen(antwort, 256, kGeduldMs) == TLeitung::Status::Ok &&
                    l.zeileLesen(zeile, 70000, kGeduldMs) == TLeitung::Status::Ok)
                    antworten_(zeile, l);
            }
        });
    }
    ~Doppel() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        // The shutdown above comes first because it wakes a blocked accept(); without it this join
        // could wait for ever. Leaving the join out would end the program, since destroying a
        // joinable std::thread calls std::terminate.
        thread_.join();
    }
    quint16 port() const { return port_; }

private:
    std::function<void(const QByteArray&, TLeitung&)> antworten_;
    int fd_ = -1;
    quint16 port_ = 0;
    std::thread thread_;
};

class ClientTest : public TempDirTest {
protected:
    // Gives a client that works against a server with the shared key; tests then change single
    // fields, such as the key or the time-out, to provoke an error.
    TDateiserverClient client(quint16 port) {
        TDateiserverClient c;
        c.Port = port;
        c.Schluessel = kSchluessel;
        c.LesenMs = kGeduldMs;
        return c;
    }
    TestPrompt prompt_{true};
};

} // namespace

TEST_F(ClientTest, RequestsAgainstTheServer) {
    const QString wurzel = path(QStringLiteral("wurzel"));
    writeFile(QStringLiteral("wurzel/a/liste.txt"), "Zeile");
    writeFile(QStringLiteral("wurzel/a/kaputt.qdf"), "keine Datenbank");
    QDir().mkpath(wurzel + QStringLiteral("/ordner"));
    LaufenderServer server(wurzel, kSchluessel);
    TDateiserverClient c = client(server.port());
    // Target of the failing downloads below and source of the failing upload; its content must
    // still be "bisher" after each of them.
    const QString lokal = writeFile(QStringLiteral("lokal/x.qdf"), "bisher");

    QString antwort;
    EXPECT_TRUE(c.ListeHolen(QStringLiteral("*.txt"), antwort));
    // One row without a line end: the mask keeps out kaputt.qdf, and the empty folder does not
    // appear.
    EXPECT_EQ(antwort.toStdString(), "liste.txt;;;;;;");
    EXPECT_TRUE(c.DateiHolen(QStringLiteral("a\\liste.txt"), path(QStringLiteral("lokal/liste.txt"))));
    EXPECT_EQ(readFile(path(QStringLiteral("lokal/liste.txt"))), QByteArray("Zeile"));
    // The three transfers build on each other: the file just fetched is sent back under a new name
    // and then deleted. Folder b does not exist before, so storing the file also creates it.
    EXPECT_TRUE(c.DateiSenden(path(QStringLiteral("lokal/liste.txt")), QStringLiteral("b\\kopie.txt")));
    EXPECT_EQ(readFile(wurzel + QStringLiteral("/b/kopie.txt")), QByteArray("Zeile"));
    EXPECT_TRUE(c.DateiLoeschen(QStringLiteral("b\\kopie.txt")));
    EXPECT_FALSE(QFile::exists(wurzel + QStringLiteral("/b/kopie.txt")));

    // What is not done is reported and leaves the local file as it was.
    struct Fall {
        const char* name;
        // Held as a function so that the call runs inside the loop, under its trace and right
        // before Art() and Fehler() are read from the shared client.
        std::function<bool()> aufruf;
        TDateiserverClient::Fehlerart art;
        QString text;
    };
    // The file kaputt.qdf exists and can be sent, but its content is no database, so the error is
    // of kind Datei and not Verbindung. The plain text in liste.txt was accepted above.
    const QList<Fall> faelle = {
        {"missing on the server", [&] { return c.DateiHolen(QStringLiteral("a\\fehlt.qdf"), lokal); },
         TDateiserverClient::Fehlerart::FehltAufServer, QStringLiteral("gibt es auf dem Dateiserver nicht")},
        {"not a database", [&] { return c.DateiHolen(QStringLiteral("a\\kaputt.qdf"), lokal); },
         TDateiserverClient::Fehlerart::Datei, QStringLiteral("beschädigt")},
        {"delete a folder", [&] { return c.DateiLoeschen(QStringLiteral("ordner")); },
         TDateiserverClient::Fehlerart::Verbindung, QStringLiteral("nicht gelöscht")},
        {"store onto a folder", [&] { return c.DateiSenden(lokal, QStringLiteral("ordner")); },
         TDateiserverClient::Fehlerart::Verbindung, QStringLiteral("nicht gespeichert")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(f.aufruf());
        EXPECT_EQ(c.Art(), f.art);
        EXPECT_TRUE(c.Fehler().contains(f.text)) << c.Fehler().toStdString();
        EXPECT_EQ(readFile(lokal), QByteArray("bisher"));
        // The two are x.qdf and liste.txt. Hidden files are counted too, so a leftover partial
        // download would show even under a name with a leading dot.
        EXPECT_EQ(QDir(path(QStringLiteral("lokal"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

TEST_F(ClientTest, MessagesForKeysAndUnreachableServers) {
    const QString wurzel = path(QStringLiteral("wurzel"));
    writeFile(QStringLiteral("wurzel/a/x.txt"), "x");
    LaufenderServer server(wurzel, kSchluessel);
    // 9 << 20 is 9,437,184 bytes, enough that the refusal of the key can arrive while the client
    // is still writing. It must still be reported as Abgelehnt and not as a broken connection.
    const QString gross = writeFile(QStringLiteral("gross.bin"), QByteArray(9 << 20, 'g'));
    // A port nobody serves, and one that accepts but never speaks.
    const int stumm = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(stumm, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(stumm, 4);
    socklen_t len = sizeof a;
    ::getsockname(stumm, reinterpret_cast<sockaddr*>(&a), &len);
    const quint16 stummPort = ntohs(a.sin_port);
    // Bound but not listening, and closed once its number is known, so a connection to it is
    // refused at once. The silent socket stays open meanwhile, which keeps the two ports
    // different.
    const int frei = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in b{};
    b.sin_family = AF_INET;
    b.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(frei, reinterpret_cast<sockaddr*>(&b), sizeof b);
    // getsockname() reads the buffer size from len and overwrites it, so it is set again before
    // the second call.
    len = sizeof b;
    ::getsockname(frei, reinterpret_cast<sockaddr*>(&b), &len);
    const quint16 freiPort = ntohs(b.sin_port);
    ::close(frei); // bound once, now nobody listens there

    struct Fall {
        const char* name;
        QString schluessel;
        quint16 port;
        // Chooses the call: true sends the large file, false asks for a listing.
        bool senden;
        TDateiserverClient::Fehlerart art;
        QString text;
    };
    const QList<Fall> faelle = {
        {"no key",
         {},
         server.port(),
         false,
         TDateiserverClient::Fehlerart::KeinSchluessel,
         QStringLiteral("\"serverkey\"")},
        {"wrong key", QStringLiteral("falsch"), server.port(), false,
         TDateiserverClient::Fehlerart::Abgelehnt, QStringLiteral("\"serverkey\"")},
        {"wrong key while sending", QStringLiteral("falsch"), server.port(), true,
         TDateiserverClient::Fehlerart::Abgelehnt, QStringLiteral("\"serverkey\"")},
        {"nobody listens", kSchluessel, freiPort, false, TDateiserverClient::Fehlerart::Verbindung,
         QStringLiteral("Keine Verbindung zum Dateiserver 127.0.0.1 (Port %1) möglich").arg(freiPort)},
        {"nobody speaks", kSchluessel, stummPort, false, TDateiserverClient::Fehlerart::Verbindung,
         QStringLiteral("antwortet nicht")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TDateiserverClient c = client(f.port);
        // Replaces the valid key that client() has just set; in the first row with an empty one.
        c.Schluessel = f.schluessel;
        // Only the server that never speaks is waited out; the others answer, however long a busy
        // machine takes.
        if (f.port == stummPort)
            c.LesenMs = 500;
        QString antwort;
        EXPECT_FALSE(f.senden ? c.DateiSenden(gross, QStringLiteral("a\\gross.bin"))
                              : c.ListeHolen(QStringLiteral("*.txt"), antwort));
        EXPECT_EQ(c.Art(), f.art);
        EXPECT_TRUE(c.Fehler().contains(f.text)) << c.Fehler().toStdString();
    }
    // The upload with the wrong key must leave nothing on the server either.
    EXPECT_FALSE(QFile::exists(wurzel + QStringLiteral("/a/gross.bin")));
    ::close(stumm);
}

TEST_F(ClientTest, AHostileServerWritesNothingOutsideTheFolder) {
    const QString ziel = path(QStringLiteral("ziel"));
    const QString draussen = path(QStringLiteral("draussen"));
    QDir().mkpath(ziel);
    writeFile(QStringLiteral("draussen/opfer.qda"), "unberuehrt");
    // A link inside the target folder that points out of it: the path verweis\opfer.qda has no
    // ".." and still leaves the folder. ASSERT, because without the link that row would not test
    // this.
    ASSERT_TRUE(QFile::link(draussen, ziel + QStringLiteral("/verweis")));
    Doppel doppel([](const QByteArray& zeile, TLeitung& l) {
        if (zeile.startsWith("DBT:abbruch")) {
            // Half the file, then a reset or a clean end: the client must not take it as complete.
            l.schreiben("LEN 200000\r\n" + QByteArray(100000, 'h'), kGeduldMs);
            if (zeile.endsWith("reset"))
                l.zuruecksetzen();
            return;
        }
        // A complete answer, as "boese Daten" has 11 bytes. The rows below must therefore fail
        // because of their path and not because of the transfer.
        l.schreiben("LEN 11\r\nboese Daten", kGeduldMs);
    });
    TDateiserverClient c = client(doppel.port());
    // The names in the outside folder, compared again later to find added files; the content of
    // opfer.qda is checked separately.
    const QString fingerabdruck = QDir(draussen).entryList(QDir::Files).join(QLatin1Char('|'));
    // The first entry is a name, the others are paths. In a\..\..\draussen\opfer.qda the first
    // ".." cancels a and the second leaves ziel, which leads to the real victim file. The last row
    // puts a valid path before the bad one.
    const QList<QStringList> zeilen = {
        {"x.qdf", "..\\opfer.qda"},  {"x.qdf", "a\\..\\..\\draussen\\opfer.qda"},
        {"x.qdf", "/tmp/opfer.qda"}, {"x.qdf", "\\draussen\\opfer.qda"},
        {"x.qdf", "C:\\opfer.qda"},  {"x.qdf", "ok\\gut.txt", "verweis\\opfer.qda"},
    };
    for (const QStringList& z : zeilen) {
        SCOPED_TRACE(z.join(QLatin1Char(';')).toStdString());
        const TAuswahlErgebnis r = AuswahlHolen(c, z, ziel, false);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.fehler.contains(QStringLiteral("ungültigen Pfad"))) << r.fehler.toStdString();
    }
    EXPECT_EQ(readFile(draussen + QStringLiteral("/opfer.qda")), QByteArray("unberuehrt"));
    EXPECT_EQ(QDir(draussen).entryList(QDir::Files).join(QLatin1Char('|')), fingerabdruck);
    // The valid path in the last row was not stored either, so one bad path refuses the whole row
    // before any file of it lands.
    EXPECT_FALSE(QFile::exists(ziel + QStringLiteral("/ok/gut.txt")));

    // A file cut short by a reset or by a server that ended early is not stored; a good row lands
    // below the folder.
    writeFile(QStringLiteral("ziel/a/teil.bin"), "alt");
    // The name reaches the double in the request line: the ending "reset" resets the connection,
    // any other ending closes it normally.
    for (const char* wie : {"abbruch-reset", "abbruch-ende"}) {
        SCOPED_TRACE(wie);
        EXPECT_FALSE(c.DateiHolen(QString::fromLatin1(wie), ziel + QStringLiteral("/a/teil.bin")));
        EXPECT_TRUE(c.Fehler().contains(QStringLiteral("nicht vollständig empfangen"))) << c.Fehler().toStdString();
        EXPECT_EQ(readFile(ziel + QStringLiteral("/a/teil.bin")), QByteArray("alt"));
    }
    // The empty entry between the two paths is passed over and does not make the row fail.
    const TAuswahlErgebnis gut = AuswahlHolen(c, {"x.txt", "s\\x.txt", "", "s\\y.txt"}, ziel, false);
    EXPECT_TRUE(gut.ok) << gut.fehler.toStdString();
    // ersteDatei is a local path with links resolved, hence canonicalFilePath(), while letzterPfad
    // keeps the server's spelling with backslashes.
    EXPECT_EQ(gut.ersteDatei, QFileInfo(ziel).canonicalFilePath() + QStringLiteral("/s/x.txt"));
    EXPECT_EQ(gut.letzterPfad, QStringLiteral("s\\y.txt"));
    EXPECT_EQ(readFile(ziel + QStringLiteral("/s/y.txt")), QByteArray("boese Daten"));
}

// A listing beyond any folder's size is refused while it arrives, not held whole.
TEST_F(ClientTest, AHugeListingIsRefused) {
    Doppel doppel([](const QByteArray&, TLeitung& l) {
        const QByteArray zeile(1 << 20, 'x');
        // Up to 40 pieces of 1 MiB without a line end. Once the client gives up, writing no longer
        // returns Ok and the loop stops, which frees the thread for the destructor's join.
        for (int i = 0; i < 40 && l.schreiben(zeile, kGeduldMs) == TLeitung::Status::Ok; ++i) {
        }
    });
    TDateiserverClient c = client(doppel.port());
    QString antwort;
    EXPECT_FALSE(c.ListeHolen(QStringLiteral("*.txt"), antwort));
    // The part received before the refusal is not handed to the caller.
    EXPECT_TRUE(antwort.isEmpty());
    EXPECT_TRUE(c.Fehler().contains(QStringLiteral("zu groß"))) << c.Fehler().toStdString();
}

TEST_F(ClientTest, AsksBeforeTheFirstFileIsReplaced) {
    const QString wurzel = path(QStringLiteral("wurzel"));
    writeFile(QStringLiteral("wurzel/u/a.txt"), "neu");
    LaufenderServer server(wurzel, kSchluessel);
    TDateiserverClient c = client(server.port());
    const QString ziel = path(QStringLiteral("ziel"));
    writeFile(QStringLiteral("ziel/u/a.txt"), "alt");
    prompt_.answer = mrNo;
    // With true as the last argument an existing first file leads to a question. A refusal sets
    // verzichtet, leaves ersteDatei empty and keeps the old file.
    TAuswahlErgebnis r = AuswahlHolen(c, {"a.txt", "u\\a.txt"}, ziel, true);
    EXPECT_TRUE(r.verzichtet);
    EXPECT_TRUE(r.ersteDatei.isEmpty());
    EXPECT_EQ(readFile(ziel + QStringLiteral("/u/a.txt")), QByteArray("alt"));
    ASSERT_EQ(prompt_.asked.size(), 1);
    EXPECT_TRUE(prompt_.asked.first().endsWith(QStringLiteral("ist bereits vorhanden!\r\nÜberschreiben?")));
    prompt_.answer = mrYes;
    r = AuswahlHolen(c, {"a.txt", "u\\a.txt"}, ziel, true);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(readFile(ziel + QStringLiteral("/u/a.txt")), QByteArray("neu"));
}

// A file sent to a peer that has gone (the server when a client leaves a download, a client when the
// server goes during an upload) is the error of a reset line, not a SIGPIPE that ends the program;
// the thread's signal mask is as before and no SIGPIPE is left waiting.
TEST_F(ClientTest, AFileSentToAPeerThatHasGoneIsAnErrorAndTheProgramGoesOn) {
    QFile datei(writeFile(QStringLiteral("gross.bin"), QByteArray(1 << 20, 'x')));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // With SIGPIPE unblocked, a stray signal would end the test program. With it blocked, the
    // signal would stay pending unnoticed, which the sigpending() check below finds.
    for (const bool schonGehalten : {false, true}) {
        SCOPED_TRACE(schonGehalten ? "SIGPIPE already held by the thread" : "SIGPIPE not held");
        int paar[2];
        // With the other end closed next, writing to this one fails and would normally raise
        // SIGPIPE.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, paar), 0);
        ::close(paar[1]);
        sigset_t pipe, vorher, nachher, wartend;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        ASSERT_EQ(::pthread_sigmask(schonGehalten ? SIG_BLOCK : SIG_UNBLOCK, &pipe, nullptr), 0);
        // With a null set the mask is only read, not changed.
        ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &vorher), 0);
        {
            // The inner block ends the line before the mask is read again, so its destructor is
            // covered as well.
            TLeitung l(paar[0]);
            // Both rounds share one open file, so its position goes back to the start.
            ASSERT_TRUE(datei.seek(0));
            EXPECT_EQ(l.dateiSenden(datei.handle(), datei.size(), 2000), TLeitung::Status::Reset) << l.fehlerText().toStdString();
        }
        ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &nachher), 0);
        // Compared with the earlier state and not with 0, since in the second round SIGPIPE has to
        // be still blocked.
        EXPECT_EQ(sigismember(&nachher, SIGPIPE), sigismember(&vorher, SIGPIPE));
        sigemptyset(&wartend);
        ASSERT_EQ(::sigpending(&wartend), 0);
        EXPECT_EQ(sigismember(&wartend, SIGPIPE), 0);
        // The mask belongs to the thread, so the block from the second round would otherwise carry
        // over into later tests.
        ASSERT_EQ(::pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr), 0);
    }
}
