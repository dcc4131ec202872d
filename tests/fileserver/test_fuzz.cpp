// Malformed and hostile requests: each gets the protocol's answer or a refusal, the next good request
// is served, and no file inside or outside the root changes. Then the key: none, a wrong one and a
// replayed answer are refused.
#include "serverfixture.h"

#include "common/fileserver/dateiserverprotokoll.h"
#include "common/fileserver/leitung.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const QByteArray kSchluessel = "fuzz-schluessel";

// Gives each test a running server, a root with one survey and a folder outside the root that
// requests try to reach. Tests compare the files with `vorher_` after each case.
class FuzzTest : public TempDirTest {
protected:
    void SetUp() override {
        wurzel_ = path(QStringLiteral("wurzel"));
        draussen_ = path(QStringLiteral("draussen"));
        writeFile(QStringLiteral("wurzel/a/umfrage.qdf"), "Fragen");
        writeFile(QStringLiteral("wurzel/a/umfrage.qda"), "Antworten");
        writeFile(QStringLiteral("draussen/geheim.txt"), "geheim");
        // `raus` leads to a real folder outside the root. The target of `tot` does not exist, so a
        // store that followed this link would create a new file outside.
        ASSERT_TRUE(QFile::link(draussen_, wurzel_ + QStringLiteral("/raus")));
        ASSERT_TRUE(QFile::link(draussen_ + QStringLiteral("/gibtsnicht"), wurzel_ + QStringLiteral("/tot")));
        // Well below the 10 s that Roh() waits for a read, so a request left hanging is ended by
        // the server and not by the client's timeout.
        server_ = std::make_unique<LaufenderServer>(wurzel_, QString::fromLatin1(kSchluessel),
                                                    [](TDateiServer& s) { s.setZeitlimits(1500, 1500); });
        gut(); // files.lst exists from here on
        // Taken over the whole temporary folder, so it covers the root and `draussen` together.
        vorher_ = Fingerabdruck(path());
    }
    // A good request is served.
    void gut() {
        RohAnfrage a;
        a.zeile = "LST:*.qdf";
        a.schluessel = kSchluessel;
        const RohAntwort r = Roh(server_->port(), a);
        EXPECT_TRUE(r.ende);
        // One survey only: its name, its questions file and its answers file, the remaining fields
        // empty. Nothing reached through the two links may show up here.
        EXPECT_EQ(r.daten, QByteArray("umfrage.qdf;a\\umfrage.qdf;a\\umfrage.qda;;;;\r\n"));
    }

    QString wurzel_;
    QString draussen_;
    std::unique_ptr<LaufenderServer> server_;
    QMap<QString, QByteArray> vorher_;
};

// `Antwort` asks for exactly these bytes and a clean close. `Verweigert` asks for a connection
// ended by the server without one byte of reply; whether by close or by reset does not matter.
enum class Erwartet { Antwort, Verweigert };

} // namespace

// Every request carries the right key, so it is the request itself that is turned down. A fetch of
// a bad path is answered like one of a missing file, while stores, appends and deletes get no
// reply.
TEST_F(FuzzTest, MalformedAndHostileRequests) {
    const QByteArray fehlt = "ERR - Requested file does not exist\r\n";
    struct Fall {
        const char* name;
        QByteArray zeile;
        QByteArray nutzlast;
        bool zeilenende;
        Erwartet erwartet;
        QByteArray antwort;
    };
    // The NUL case states its length because a plain literal would end at the NUL: 17 characters,
    // the NUL and the "x" make 19. The case without a line end relies on Roh() closing its sending
    // direction, so the server sees the data stop in the middle of the line.
    const QList<Fall> faelle = {
        {"empty line", "", {}, true, Erwartet::Antwort, "ERR : Unknown command / action\r\n"},
        {"no line end", "DEL:a\\umfrage.qdf", {}, false, Erwartet::Verweigert, {}},
        {"over the limit",
         "DBT:" + QByteArray(Dateiserver::MaxBytes + 10, 'x'),
         {},
         true,
         Erwartet::Verweigert,
         {}},
        {"NUL", QByteArray("DEL:a\\umfrage.qdf\0x", 19), {}, true, Erwartet::Verweigert, {}},
        {"invalid UTF-8", "DEL:a\\umfrage\xff\xfe.qdf", {}, true, Erwartet::Verweigert, {}},
        {"dot dot fetch", "DBT:a\\..\\..\\draussen\\geheim.txt", {}, true, Erwartet::Antwort, fehlt},
        {"dot dot store", "UPL:..\\draussen\\geheim.txt", "boese", true, Erwartet::Verweigert, {}},
        {"dot dot delete", "DEL:a/../../draussen/geheim.txt", {}, true, Erwartet::Verweigert, {}},
        {"dot dot append", "DAT:..\\draussen\\geheim.txt,boese", {}, true, Erwartet::Verweigert, {}},
        {"absolute", "DBT:/etc/passwd", {}, true, Erwartet::Antwort, fehlt},
        {"absolute store", "UPL:\\draussen\\neu.txt", "boese", true, Erwartet::Verweigert, {}},
        {"drive", "DBT:C:\\a\\umfrage.qdf", {}, true, Erwartet::Antwort, fehlt},
        {"share", "DEL:\\\\host\\share\\a\\umfrage.qdf", {}, true, Erwartet::Verweigert, {}},
        {"link out fetch", "DBT:raus\\geheim.txt", {}, true, Erwartet::Antwort, fehlt},
        {"link out store", "UPL:raus\\geheim.txt", "boese", true, Erwartet::Verweigert, {}},
        {"link out append", "DAT:raus\\geheim.txt,boese", {}, true, Erwartet::Verweigert, {}},
        {"dangling link store", "UPL:tot", "boese", true, Erwartet::Verweigert, {}},
        {"store onto a folder", "UPL:a", "boese", true, Erwartet::Verweigert, {}},
        {"delete a folder", "DEL:a", {}, true, Erwartet::Verweigert, {}},
        {"mask with a folder", "LST:a/*.qdf", {}, true, Erwartet::Antwort, ";;;;;;\r\n"},
        {"mask with a drive", "LST:c:*.qdf", {}, true, Erwartet::Antwort, ";;;;;;\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        RohAnfrage a;
        a.zeile = f.zeile;
        a.schluessel = kSchluessel;
        a.nutzlast = f.nutzlast;
        a.zeilenende = f.zeilenende;
        const RohAntwort r = Roh(server_->port(), a);
        if (f.erwartet == Erwartet::Antwort) {
            EXPECT_TRUE(r.ende);
            EXPECT_EQ(r.daten, f.antwort);
        } else {
            // A timeout would mean that the server left the connection open.
            EXPECT_FALSE(r.zeitablauf);
            EXPECT_TRUE(r.daten.isEmpty()) << r.daten.left(100).constData();
        }
        // Runs before the comparison, so harm done by the listing after a bad request would show
        // as well.
        gut();
        EXPECT_EQ(Fingerabdruck(path()), vorher_);
    }
    EXPECT_TRUE(server_->warteAufLog(QStringLiteral("ERR: Pfad verweigert")));
}

// Sends 10000 "CPY:" requests and then a fetch over the same connection. Each round first reads a
// new challenge, so the server has to go on after every one of them.
TEST_F(FuzzTest, ManyFurtherRequestsOnOneConnection) {
    TLeitung l;
    ASSERT_TRUE(l.verbinden(QStringLiteral("127.0.0.1"), server_->port(), 5000));
    QByteArray h;
    for (int i = 0; i <= 10000; ++i) {
        const QByteArray zeile = i < 10000 ? QByteArray("CPY:") : QByteArray("DBT:a\\umfrage.qda");
        ASSERT_EQ(l.zeileLesen(h, 256, 5000), TLeitung::Status::Ok) << i;
        // The answer is computed from this round's challenge and this very line; one from an
        // earlier round would not fit.
        ASSERT_EQ(l.schreiben(Dateiserver::Antwort(kSchluessel, h, zeile) + "\r\n" + zeile + "\r\n", 5000),
                  TLeitung::Status::Ok);
    }
    char puffer[64];
    qint64 n = 0;
    // The file's 9 bytes fit into the buffer, and they have to be the next thing sent after the
    // last challenge.
    ASSERT_EQ(l.lesen(puffer, sizeof puffer, n, 5000), TLeitung::Status::Ok);
    EXPECT_EQ(QByteArray(puffer, int(n)), QByteArray("Antworten"));
    gut();
}

TEST_F(FuzzTest, RequestsWithoutTheRightKeyChangeNothing) {
    const QByteArray denied = "ERR : Access denied\r\n";
    // The answer of a good request, captured to be sent again.
    RohAnfrage echt;
    // A delete, so a request wrongly let through would show in the fingerprint.
    echt.zeile = "DEL:a\\umfrage.qda";
    echt.schluessel = kSchluessel;
    QByteArray herausforderung;
    {
        // Only the challenge is taken from this connection; the request is not sent.
        TLeitung l;
        ASSERT_TRUE(l.verbinden(QStringLiteral("127.0.0.1"), server_->port(), 5000));
        ASSERT_EQ(l.zeileLesen(herausforderung, 256, 5000), TLeitung::Status::Ok);
    }
    // Right key and right request line, but the challenge belongs to a connection already closed.
    // On a new connection only the challenge differs, and that alone must be enough for a refusal.
    const QByteArray mitgeschnitten = Dateiserver::Antwort(kSchluessel, herausforderung, echt.zeile);

    struct Fall {
        const char* name;
        QByteArray schluessel;
        QByteArray antwortStatt;
        QByteArray nutzlast;
    };
    const QList<Fall> faelle = {
        {"no answer line", {}, {}, {}},
        {"wrong key", "falsch", {}, {}},
        {"replayed answer", {}, mitgeschnitten, {}},
        {"no key, with data", {}, {}, QByteArray(3 << 20, 'x')},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        RohAnfrage a;
        // The case with data uploads 3 MiB (3 << 20 bytes) over the answers file; the others send
        // the delete.
        a.zeile = f.nutzlast.isEmpty() ? echt.zeile : QByteArray("UPL:a\\umfrage.qda");
        a.schluessel = f.schluessel;
        a.antwortStatt = f.antwortStatt;
        a.nutzlast = f.nutzlast;
        const RohAntwort r = Roh(server_->port(), a);
        // Only the start of the reply is compared, and not how the connection ended: the server
        // may close while the client is still sending its data.
        EXPECT_TRUE(r.daten.startsWith(denied)) << r.daten.left(80).constData();
        gut();
        EXPECT_EQ(Fingerabdruck(path()), vorher_);
    }
    EXPECT_TRUE(server_->warteAufLog(QStringLiteral("ERR: Anmeldung abgelehnt - 127.0.0.1")));
}
