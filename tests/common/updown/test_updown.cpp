// The transfer of the updater and of the extra list download: query building, the proxy lines and
// sized downloads against the loopback double.
#include "common/updown/updownload.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

// Checks TUpDownLoad in two stages. The plain tests call its text functions and proxy settings
// without any network, while the UpDownLoadNetz tests run real transfers into a temporary folder.
// Those network tests share one server double, whose scripted answers and recorded requests
// outlive a single test, so it is reset before each of them.
TEST(UpDownLoad, MakeUrlStrBuildsTheQueryWithValuesEncoded) {
    const QString url = QStringLiteral("https://h/x.php");
    // Each field is "name;value". A third part is dropped, so "x;1;2" gives x=1, and a lone ";"
    // adds an empty pair, which shows as "&&".
    struct Fall {
        QStringList felder;
        QString erwartet;
    } faelle[] = {
        {{}, url},
        {{"a;1", "Tfname;up.zip"}, url + "?a=1&Tfname=up.zip"},
        {{"x;1;2"}, url + "?x=1"},
        {{"a;1", ";", "b;2"}, url + "?a=1&&b=2"},
        // characters that would split or end the query reach the script as typed
        {{"Tpw;a&b=c", "n;x#y+z"}, url + "?Tpw=a%26b%3Dc&n=x%23y%2Bz"},
        {{"t;Grüße zu"}, url + "?t=Gr%C3%BC%C3%9Fe%20zu"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TUpDownLoad::MakeUrlStr(url, f.felder), f.erwartet) << f.felder.join('|').toStdString();
}

TEST(UpDownLoad, ProxyConfigResetsThenAppliesLinesSplitAtTheFirstEquals) {
    struct Fall {
        QStringList zeilen;
        bool use, auth;
        QString name, port, user, pw;
    } faelle[] = {
        {{}, false, false, "", "1081", "", ""},
        {{"UseProxy=1", "ProxyName=proxyhost", "proxyport=8080", "AUTHNEEDED=1", "authname=u", "authpw=a=b"},
         true, true, "proxyhost", "8080", "u", "a=b"},
        {{"useproxy=1", "proxyname=proxyhost", "proxyport=8080"}, true, false, "proxyhost", "8080", "", ""},
        {{"useproxy=0", "unbekannt=1", "ohne Gleichheitszeichen"}, false, false, "", "1081", "", ""},
    };
    TUpDownLoad t;
    for (const Fall& f : faelle) {
        // Loads other settings first, so values surviving from an earlier call would show: the
        // empty case must bring back no proxy, an empty name and port "1081".
        t.ProxyConfig({"useproxy=1", "proxyname=vorher"});
        t.ProxyConfig(f.zeilen);
        EXPECT_EQ(t.Proxy.useproxy, f.use);
        EXPECT_EQ(t.Proxy.proxyAuthNeeded, f.auth);
        EXPECT_EQ(t.Proxy.proxyname, f.name);
        EXPECT_EQ(t.Proxy.proxyPort, f.port);
        EXPECT_EQ(t.Proxy.proxyAuthName, f.user);
        EXPECT_EQ(t.Proxy.proxyAuthPw, f.pw);
    }
}

TEST(UpDownLoad, RefererIsTheSchemeAndHostWithASlash) {
    EXPECT_EQ(TUpDownLoad::RefererVon("http://www.x.de/a/b.php?c=1"), QString("http://www.x.de/"));
    // With no slash after the host, the address comes back unchanged and none is added.
    EXPECT_EQ(TUpDownLoad::RefererVon("https://www.x.de"), QString("https://www.x.de"));
}

class UpDownLoadNetz : public TempDirTest {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no transfer runs against a
        // double that did not start.
        ASSERT_TRUE(dsp.started()) << dsp.error().toStdString();
        dsp.control({{"cmd", "reset"}});
    }
    TDspDouble& dsp = SharedDspDouble();
};

TEST_F(UpDownLoadNetz, ADownloadMustHoldExactlyTheAnnouncedSize) {
    dsp.file("updates/u.bin", QByteArray(999, 'x'));
    TUpDownLoad t;
    const QString url = dsp.url("https", "/updating/php/getupdatefile.php?Tpw=orvupd&Tfname=u.bin&TToken=OV0000000000");
    const QString ziel = path("u.bin");
    // The last argument is the announced size: 999 bytes arrive against 1000.
    EXPECT_FALSE(t.DownLoadHTTP(url, ziel, 1, 1000));
    EXPECT_EQ(QFile(ziel).size(), 999); // the file stays, the call fails
    EXPECT_FALSE(QFile::exists(path("temp.fil")));
    EXPECT_TRUE(t.DownLoadHTTP(url, ziel, 1, 999));
    // Size 0 switches the comparison off.
    EXPECT_TRUE(t.DownLoadHTTP(url, ziel, 1, 0));
    EXPECT_FALSE(t.DownLoadHTTP("http://", ziel, 1, 0));
    const QJsonArray requests = dsp.requests();
    ASSERT_FALSE(requests.isEmpty());
    // The address without a host reaches no server, so the last recorded request is still that of
    // the download with size 0.
    EXPECT_EQ(RecordedHeader(requests.last().toObject(), "Referer"), dsp.url("https", "/"));
}

TEST_F(UpDownLoadNetz, ACutDownloadLeavesNoFileAndAnUntrustedServerIsRefused) {
    dsp.script("getupdatefile.php", {{"mode", "falselength"}, {"body", "abc"}});
    TUpDownLoad t;
    const QString ziel = path("u.bin");
    // With size 0 the failure must come from the transfer itself. Unlike a complete body of the
    // wrong size, nothing stays on disk.
    EXPECT_FALSE(t.DownLoadHTTP(dsp.url("https", "/getupdatefile.php"), ziel, 1, 0));
    EXPECT_FALSE(QFile::exists(ziel));
    EXPECT_FALSE(QFile::exists(path("temp.fil")));
    dsp.unscript("getupdatefile.php");
    EXPECT_TRUE(t.GetInfo(dsp.url("https_unknown", "/lookforupdateinfo_UTF.php"), {}).isEmpty());
    EXPECT_FALSE(t.LastError().isEmpty());
    // The same object and page succeed on the known server, so the empty answer before was due to
    // the other server.
    EXPECT_FALSE(t.GetInfo(dsp.url("https", "/lookforupdateinfo_UTF.php"), {}).isEmpty());
}

TEST_F(UpDownLoadNetz, GetInfoGoesThroughTheProxyWithItsLogin) {
    TUpDownLoad t;
    t.ProxyConfig({"useproxy=1", "proxyname=127.0.0.1", "proxyport=" + QString::number(dsp.port("proxy")),
                   "authneeded=1", "authname=" + dsp.proxyUser(), "authpw=" + dsp.proxyPassword()});
    EXPECT_EQ(t.GetInfo(dsp.url("http", "/lookforupdate.php"), {"Tpw;orvupd"}), QString("update.zip;0;"));
    // The port is held as text, so "achtzig" is accepted here and fails only when GetInfo needs
    // it, with an error naming the value.
    t.ProxyConfig({"useproxy=1", "proxyname=127.0.0.1", "proxyport=achtzig"});
    EXPECT_TRUE(t.GetInfo(dsp.url("http", "/lookforupdate.php"), {"Tpw;orvupd"}).isEmpty());
    EXPECT_TRUE(t.LastError().contains("achtzig"));
}
