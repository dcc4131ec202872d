// The designer takes the collection point's TAN lists into the survey's .tan and .ta0 as one pair:
// a write that fails on the second file (here the longer issued list on a small disk) and a list
// that does not arrive leave both old files as they were.
#include "common/base/pathutils.h"
#include "common/dsp/dspconnect.h"
#include "common/settings/settings.h"
#include "filesizelimit.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "webform/core/dspuebertragung.h"

#include <QDir>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

const QString kPw = QStringLiteral("befrag1");
const QString kSpw = QStringLiteral("server1");

// The reply of ovholen_tans.php with these TANs.
QJsonObject tanAntwort(const QString& art, const QStringList& tans) {
    QString body = QStringLiteral("tans ") + art;
    for (const QString& t : tans)
        body += QStringLiteral("\n") + t + QStringLiteral(";;;;frei");
    return {{"body", body}};
}

QStringList liste(int n, const QString& vorsilbe) {
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << vorsilbe + QString::number(i);
    return l;
}

QByteArray dateiText(const QStringList& tans) {
    return (tans.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

class TanPaar : public TempDirTest {
protected:
    static void SetUpTestSuite() { dsp_ = &SharedDspDouble(); }
    void SetUp() override {
        ASSERT_TRUE(dsp_->started()) << dsp_->error().toStdString();
        dsp_->control({{"cmd", "reset"}});
        Settings().proxy = TProxyInfo{};
        dsp_->survey("Umfrage_DSP", kPw, kSpw);
        info.ServerAdresse = dsp_->url("http", "/dsp/");
        info.DspFbgName = "Umfrage_DSP";
        SetDataFolder(path() + "/");
        QDir().mkpath(path("b"));
        qdf = path("b/Umfrage.qdf");
        writeFile("b/Umfrage.tan", alt);
        writeFile("b/Umfrage.ta0", alt);
    }
    // The collection point's next two lists: first the free TANs, then every TAN issued.
    void listen(const QStringList& frei, const QStringList& alle) {
        dsp_->script("ovholen_tans.php", {{"answers", QJsonArray{tanAntwort("tan", frei), tanAntwort("ta0", alle)}}});
    }

    static inline TDspDouble* dsp_ = nullptr;
    const QByteArray alt = "ALT1\r\nALT2\r\n";
    TestPrompt prompt{true};
    TDSPConnect dsp{TSettingsProgram::Satellite};
    TDspInfo info;
    QString qdf;
};

} // namespace

TEST_F(TanPaar, AFailedSecondWriteLeavesTheOldPairWhole) {
    // The free list fits the small disk, the issued list does not.
    const QStringList frei = liste(3, "FREI-"), alle = liste(400, "AUSGEGEBENE-TAN-");
    ASSERT_LT(dateiText(frei).size(), 1024);
    ASSERT_GT(dateiText(alle).size(), 1024);
    const QStringList vorher = OrdnerInhalt(path("b"));
    listen(frei, alle);
    TTanErgebnis e;
    {
        FileSizeLimit klein(1024);
        ASSERT_TRUE(klein.active());
        e = TansVomDspHolen(dsp, info, qdf, kPw, kSpw);
    }
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.Meldung.isEmpty());
    EXPECT_EQ(readFile(path("b/Umfrage.tan")), alt);
    EXPECT_EQ(readFile(path("b/Umfrage.ta0")), alt);
    EXPECT_EQ(OrdnerInhalt(path("b")), vorher) << "a temporary file was left behind";

    // Once the disk has room, both lists arrive, each in its own file.
    listen(frei, alle);
    e = TansVomDspHolen(dsp, info, qdf, kPw, kSpw);
    EXPECT_TRUE(e.ok) << e.Meldung.toStdString();
    EXPECT_EQ(readFile(path("b/Umfrage.tan")), dateiText(frei));
    EXPECT_EQ(readFile(path("b/Umfrage.ta0")), dateiText(alle));
}

TEST_F(TanPaar, AnIssuedListThatDoesNotArriveLeavesBothFiles) {
    for (const QJsonObject& ta0 : {QJsonObject{{"body", "Fehler"}}, QJsonObject{{"status", 500}, {"body", "nein"}}}) {
        dsp_->script("ovholen_tans.php", {{"answers", QJsonArray{tanAntwort("tan", {"NEU1"}), ta0}}});
        const TTanErgebnis e = TansVomDspHolen(dsp, info, qdf, kPw, kSpw);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.Tans.isEmpty());
        EXPECT_TRUE(e.Meldung.startsWith("Die vollständige TAN-Liste konnte nicht vom Server geholt werden."))
            << e.Meldung.toStdString();
        EXPECT_EQ(readFile(path("b/Umfrage.tan")), alt);
        EXPECT_EQ(readFile(path("b/Umfrage.ta0")), alt);
    }
}
