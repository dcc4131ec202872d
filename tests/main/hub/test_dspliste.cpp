// "DSPs ergänzen" keeps the old server list unless the new one arrived whole: against the loopback
// double, a broken-off download and an error leave the list as it was; a whole one replaces it.
#include "common/base/pathutils.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/hauptdlg.h"
#include "testprompt.h"
#include "tests/fixtures/dsp/dspdouble.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A temporary program folder with its ini file is set up first, then fresh settings, DSPConnect
// and TableForm, and one list file goes through three downloads in a row. The failing replies come
// before the whole one, so both of them meet the same old content. The window lives in an inner
// block, so it is destroyed before the two global objects that are deleted by hand at the end.
TEST(ServerListTest, TheOldListIsReplacedOnlyByAWholeDownload) {
    QTemporaryDir dir;
    TDspDouble& dsp = SharedDspDouble();
    ASSERT_TRUE(dsp.started()) << dsp.error().toStdString();
    dsp.control({{"cmd", "reset"}});
    TestPrompt prompt(true);
    SetSettingsProgram(TSettingsProgram::MainProgram);
    const QString bin = dir.filePath("bin/");
    const QString daten = dir.filePath("daten/");
    QDir().mkpath(bin);
    QDir().mkpath(daten);
    QFile ini(bin + "orvanto4.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[data]\r\ndatapath=" + QFile::encodeName(daten) + "\r\n");
    ini.close();
    SetProgramFolder(bin);
    DspSettings() = TDspSettings{};
    DSPConnect = new TDSPConnect(TSettingsProgram::MainProgram);
    TableForm = new TTableForm;
    {
        THauptDlg haupt;
        const QString liste = GetDatenPfad(Settings().SuiteIniPath) + "ovwinwww-c.txt";
        QFile alt(liste);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alter;Server\r\n");
        alt.close();
        const QString base = dsp.url("https", "/_www/");
        // Reads the file from disk at every call. A list that has vanished gives an empty array,
        // so a failed download that deleted the old file would fail the comparison too.
        auto inhalt = [&] {
            QFile f(liste);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        for (const QJsonObject& antwort : {QJsonObject{{"mode", "cut"}, {"body", "neuer;Server"}},
                                           QJsonObject{{"status", 500}, {"body", "kaputt"}}}) {
            dsp.script("get_wwwfile.php", antwort);
            // The reply must be reported as failed as well as leave the file alone, so the return
            // value and the content are checked separately.
            EXPECT_FALSE(haupt.DspListeHerunterladen(base, "ovwinwww-c.txt")) << antwort["mode"].toString().toStdString();
            EXPECT_EQ(inhalt(), QByteArray("alter;Server\r\n"));
        }
        dsp.script("get_wwwfile.php", {{"body", "neuer;Server\r\n"}});
        EXPECT_TRUE(haupt.DspListeHerunterladen(base, "ovwinwww-c.txt"));
        EXPECT_EQ(inhalt(), QByteArray("neuer;Server\r\n"));
    }
    delete TableForm;
    TableForm = nullptr;
    delete DSPConnect;
    DSPConnect = nullptr;
}
