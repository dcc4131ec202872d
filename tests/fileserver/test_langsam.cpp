// Clients that send slowly or not at all: connections that trickle one byte at a time before the
// key is checked hold no service slot, so a good client is served while forty of them wait; they
// are closed when the time for the handshake is up, however steadily they send; flooding clients
// cost bounded memory; and a request that has proved the key still ends at its own deadline.
#include "serverfixture.h"

#include "common/fileserver/dateiserverclient.h"
#include "common/fileserver/dateiserverprotokoll.h"
#include "common/fileserver/leitung.h"
#include "tempdir.h"
#include "speicherdecke.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QString kSchluessel = QStringLiteral("langsam-schluessel");
constexpr int kLangsame = 40;

bool warteBis(const std::function<bool()>& bedingung, int ms) {
    for (QDeadlineTimer frist(ms); !frist.hasExpired(); QThread::msleep(10))
        if (bedingung())
            return true;
    return bedingung();
}

// A client that takes its challenge and then sends one hex digit every `abstandMs`, never a whole
// line, until the server ends the connection or the test stops it.
class LangsamerSender {
public:
    LangsamerSender(quint16 port, int abstandMs, std::atomic<bool>& halt) {
        thread_ = std::thread([this, port, abstandMs, &halt] {
            TLeitung l;
            QElapsedTimer uhr;
            uhr.start();
            QByteArray h;
            if (!l.verbinden(QStringLiteral("127.0.0.1"), port, 10000) ||
                l.zeileLesen(h, 256, 30000) != TLeitung::Status::Ok)
                return;
            herausgefordert_ = true;
            while (!halt) {
                if (l.schreiben("0", 1000) != TLeitung::Status::Ok)
                    break;
                ++gesendet_;
                char c = 0;
                qint64 n = 0;
                const TLeitung::Status s = l.lesen(&c, 1, n, abstandMs);
                if (s == TLeitung::Status::Zeitablauf)
                    continue;
                geschlossen_ = s == TLeitung::Status::Ende || s == TLeitung::Status::Reset;
                antwort_ = s == TLeitung::Status::Ok;
                break;
            }
            dauerMs_ = uhr.elapsed();
        });
    }
    ~LangsamerSender() { warten(); }
    void warten() {
        if (thread_.joinable())
            thread_.join();
    }
    bool herausgefordert() const { return herausgefordert_; }
    bool geschlossen() const { return geschlossen_; }
    bool antwort() const { return antwort_; }
    int gesendet() const { return gesendet_; }
    qint64 dauerMs() const { return dauerMs_; }

private:
    std::thread thread_;
    std::atomic<bool> herausgefordert_{false};
    std::atomic<bool> geschlossen_{false};
    std::atomic<bool> antwort_{false};
    std::atomic<int> gesendet_{0};
    std::atomic<qint64> dauerMs_{0};
};

} // namespace

class LangsamTest : public TempDirTest {
protected:
    void SetUp() override {
        wurzel_ = path(QStringLiteral("wurzel"));
        writeFile(QStringLiteral("wurzel/a/umfrage.qdf"), "Fragen");
        writeFile(QStringLiteral("wurzel/a/notiz.txt"), "Notiz");
        writeFile(QStringLiteral("wurzel/a/umfrage.qda"), "Antworten");
    }
    // A client of the suite that lists, fetches and sends once; the first failure's text.
    QString guterClient(quint16 port) {
        TDateiserverClient c;
        c.Port = port;
        c.Schluessel = kSchluessel;
        QString liste;
        if (!c.ListeHolen(QStringLiteral("*.qdf"), liste))
            return c.Fehler();
        if (liste != QStringLiteral("umfrage.qdf;a\\umfrage.qdf;a\\umfrage.qda;;;;"))
            return QStringLiteral("falsche Liste: ") + liste;
        if (!c.DateiHolenNach(QStringLiteral("a\\notiz.txt"), path(QStringLiteral("lokal/notiz.txt"))) ||
            readFile(path(QStringLiteral("lokal/notiz.txt"))) != "Notiz")
            return QStringLiteral("nicht geholt: ") + c.Fehler();
        const QString lokal = writeFile(QStringLiteral("neu.txt"), "neu");
        if (!c.DateiSenden(lokal, QStringLiteral("a\\neu.txt")) || readFile(wurzel_ + "/a/neu.txt") != "neu")
            return QStringLiteral("nicht gesendet: ") + c.Fehler();
        return {};
    }

    QString wurzel_;
};

TEST_F(LangsamTest, FortySlowSendersHoldNoServiceSlot) {
    // The handshake's time is set long here, so that every slow sender still waits while the good
    // client is served: it cannot have been served because one of them gave up its place.
    LaufenderServer server(wurzel_, kSchluessel, [](TDateiServer& s) { s.setZeitlimits(120000, 60000); });
    ASSERT_EQ(server.server().grenze(), 32);
    std::atomic<bool> halt{false};
    std::vector<std::unique_ptr<LangsamerSender>> langsame;
    for (int i = 0; i < kLangsame; ++i)
        langsame.push_back(std::make_unique<LangsamerSender>(server.port(), 1000, halt));
    ASSERT_TRUE(warteBis(
        [&] {
            for (const auto& s : langsame)
                if (!s->herausgefordert())
                    return false;
            return true;
        },
        30000));
    EXPECT_EQ(server.server().imVorzimmer(), kLangsame);
    EXPECT_EQ(server.server().imDienst(), 0);

    EXPECT_EQ(guterClient(server.port()).toStdString(), "");

    EXPECT_EQ(server.server().imVorzimmer(), kLangsame);
    // Only the good client's three requests were ever served (one may still end as the next begins).
    EXPECT_LE(server.server().hoechstensImDienst(), 3);
    for (const auto& s : langsame)
        EXPECT_FALSE(s->geschlossen());
    halt = true;
    for (auto& s : langsame)
        s->warten();
    EXPECT_TRUE(warteBis([&] { return server.server().wartend() == 0; }, 60000));
}

TEST_F(LangsamTest, SlowSendersAreClosedWhenTheHandshakeTimeIsUpAndFloodersCostLittle) {
    // The server's own limits.
    LaufenderServer server(wurzel_, kSchluessel);
    const qint64 speicherVorher = SpeicherKb();
    std::atomic<bool> halt{false};
    std::vector<std::unique_ptr<LangsamerSender>> langsame;
    for (int i = 0; i < kLangsame; ++i)
        langsame.push_back(std::make_unique<LangsamerSender>(server.port(), 300, halt));
    // Flooders: a well-formed answer line, then a request line that never ends.
    std::vector<std::thread> flut;
    std::atomic<int> abgewiesen{0};
    for (int i = 0; i < kLangsame; ++i)
        flut.emplace_back([&] {
            TLeitung l;
            QByteArray h;
            if (!l.verbinden(QStringLiteral("127.0.0.1"), server.port(), 10000) ||
                l.zeileLesen(h, 256, 30000) != TLeitung::Status::Ok)
                return;
            TLeitung::Status s = l.schreiben(QByteArray(64, 'a') + "\r\nLST:", 5000);
            for (int k = 0; k < 256 && s == TLeitung::Status::Ok; ++k)
                s = l.schreiben(QByteArray(64 * 1024, 'x'), 5000);
            if (s == TLeitung::Status::Reset)
                ++abgewiesen;
        });
    for (std::thread& t : flut)
        t.join();
    for (auto& s : langsame)
        s->warten();
    for (const auto& s : langsame) {
        EXPECT_TRUE(s->geschlossen());
        EXPECT_FALSE(s->antwort());
        // Closed by the time of the handshake (a few seconds), not by a pause: bytes kept coming.
        EXPECT_GE(s->dauerMs(), 4000);
        EXPECT_LT(s->dauerMs(), 60000);
        EXPECT_GT(s->gesendet(), 5);
    }
    EXPECT_EQ(abgewiesen.load(), kLangsame);
    EXPECT_TRUE(server.warteAufLog(QStringLiteral("ERR: Keine Anfrage von 127.0.0.1 in 5 s")));
    EXPECT_TRUE(server.warteAufLog(QStringLiteral("ERR: Anfragezeile von 127.0.0.1 zu lang")));
    if (SpeicherdeckeGilt()) {
        EXPECT_LT(SpeicherKb() - speicherVorher, 64 * 1024);
    }
    EXPECT_EQ(guterClient(server.port()).toStdString(), "");
}

TEST_F(LangsamTest, ARequestEndsAtItsOwnDeadline) {
    LaufenderServer server(wurzel_, kSchluessel, [](TDateiServer& s) { s.setZeitlimits(5000, 5000, 1500); });
    // An upload that never ends: a byte every 100 ms, so no pause ever runs out.
    TLeitung l;
    ASSERT_TRUE(l.verbinden(QStringLiteral("127.0.0.1"), server.port(), 10000));
    QByteArray h;
    ASSERT_EQ(l.zeileLesen(h, 256, 10000), TLeitung::Status::Ok);
    const QByteArray zeile = "UPL:a\\umfrage.qda";
    ASSERT_EQ(
        l.schreiben(Dateiserver::Antwort(kSchluessel.toUtf8(), h, zeile) + "\r\n" + zeile + "\r\n", 5000),
        TLeitung::Status::Ok);
    TLeitung::Status s = TLeitung::Status::Ok;
    for (int i = 0; i < 600 && s == TLeitung::Status::Ok; ++i) {
        s = l.schreiben("n", 5000);
        char c = 0;
        qint64 n = 0;
        if (s == TLeitung::Status::Ok) {
            s = l.lesen(&c, 1, n, 100);
            if (s == TLeitung::Status::Zeitablauf)
                s = TLeitung::Status::Ok;
        }
    }
    EXPECT_EQ(s, TLeitung::Status::Reset);
    EXPECT_TRUE(server.warteAufLog(QStringLiteral("die alte Datei bleibt (Zeitlimit der Anfrage)")));
    EXPECT_EQ(readFile(wurzel_ + QStringLiteral("/a/umfrage.qda")), QByteArray("Antworten"));
}
