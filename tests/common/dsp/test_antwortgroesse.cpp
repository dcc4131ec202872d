// Replies of any size from a hostile collection point: a status request answered with 300 MB, a
// registration check answered with 300 MB, downloads beyond their bound. Each runs in a child
// process that reports its peak memory: the request ends with a German message at its bound, the
// memory stays small, and nothing is stored. A long but honest data reply is still counted.
#include "tempdir.h"
#include "speicherdecke.h"
#include "tests/fixtures/dsp/dspdouble.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

constexpr qint64 kMB = qint64(1) << 20;

struct Probe {
    bool ok = false;
    QString ergebnis;
    QString fehler;
    qint64 mehrKb = -1; // peak memory over the start
};

Probe probe(const QString& art, const QString& basis, const QString& ziel, qint64 bytes) {
    QProcess p;
    p.start(QStringLiteral(ORV_GROESSEN_PROBE), {art, basis, ziel, QString::number(bytes)});
    Probe r;
    if (!p.waitForFinished(180000) || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        r.fehler = QStringLiteral("Probe fehlgeschlagen: ") + QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    r.ok = o[QStringLiteral("ok")].toBool();
    r.ergebnis = o[QStringLiteral("ergebnis")].toString();
    r.fehler = o[QStringLiteral("fehler")].toString();
    r.mehrKb = qint64(o[QStringLiteral("nachher_kb")].toDouble() - o[QStringLiteral("vorher_kb")].toDouble());
    return r;
}

} // namespace

class AntwortGroesseTest : public TempDirTest {
protected:
    static void SetUpTestSuite() { dsp_ = &SharedDspDouble(); }
    void SetUp() override {
        ASSERT_TRUE(dsp_->started()) << dsp_->error().toStdString();
        dsp_->control({{"cmd", "reset"}});
    }
    static inline TDspDouble* dsp_ = nullptr;
};

TEST_F(AntwortGroesseTest, RepliesBeyondTheirBoundEndWithAMessageAndLeaveNothing) {
    struct Fall {
        const char* name;
        QString art;
        QString skript;
        QString framing;
        qint64 bytes; // the bound of a download, the announced size of an update
        QString grenze;
    };
    const Fall faelle[] = {
        {"status reply up to the end of the connection", "status", "check.php", "close", 0, "1 MB"},
        {"status reply with its length", "status", "check.php", "length", 0, "1 MB"},
        {"registration check in chunks", "anmeldung", "ovholen.php", "chunked", 0, "256 MB"},
        {"download announced beyond its bound", "download", "getfile.php", "length", 10 * kMB, "10 MB"},
        {"download beyond its bound", "download", "getfile.php", "close", 10 * kMB, "10 MB"},
        {"update longer than announced", "update", "getupdatefile.php", "chunked", 10 * kMB, "10 MB"},
    };
    const QString basis = dsp_->url("http", "/dsp/");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dsp_->script(f.skript, {{"mode", "huge"},
                                {"size", double(300 * kMB)},
                                {"framing", f.framing},
                                {"body", "! Speichern Sie 1;2;3\r\n"}});
        const QString ordner = path(QStringLiteral("ziel_%1").arg(f.art));
        QDir().mkpath(ordner);
        const Probe r = probe(f.art, basis, ordner + QStringLiteral("/datei.zip"), f.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.fehler.contains(QStringLiteral("ist zu groß (mehr als %1)").arg(f.grenze)))
            << r.fehler.toStdString();
        EXPECT_GE(r.mehrKb, 0);
        if (SpeicherdeckeGilt()) {
            EXPECT_LT(r.mehrKb, 100 * 1024) << "peak memory grew by " << r.mehrKb << " kB";
        }
        EXPECT_EQ(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        dsp_->unscript(f.skript);
    }
}

TEST_F(AntwortGroesseTest, ALongHonestDataReplyIsCountedWithoutBeingHeld) {
    // 200 MB of answers, within the bound of a data reply; held whole they would take far more.
    constexpr qint64 kZeilen = 30000000;
    const QString kopf = QStringLiteral("! Speichern Sie diese Datei\r\n");
    dsp_->script("ovholen.php", {{"mode", "huge"},
                                 {"framing", "chunked"},
                                 {"prefix", kopf},
                                 {"body", "1;2;3\r\n"},
                                 {"size", double(kopf.size() + 7 * kZeilen)}});
    const Probe r =
        probe(QStringLiteral("anmeldung"), dsp_->url("http", "/dsp/"), path(QStringLiteral("x")), 0);
    EXPECT_TRUE(r.ok) << r.fehler.toStdString();
    EXPECT_EQ(r.ergebnis, QStringLiteral("OK %1 Datensätze liegen dort bereit.").arg(kZeilen));
    if (SpeicherdeckeGilt()) {
        EXPECT_LT(r.mehrKb, 100 * 1024) << "peak memory grew by " << r.mehrKb << " kB";
    }
}
