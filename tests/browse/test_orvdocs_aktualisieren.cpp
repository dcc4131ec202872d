// The document viewer started by "Anleitungen aktualisieren" (second argument "--aktualisieren")
// against the loopback document service: new guides are fetched on "Ja" and the list becomes
// current, without a page; no news, no service set and an unreachable service each say so; the
// window closes afterwards.
#include "browse/docservice.h"
#include "browse/doklist.h"
#include "common/base/pathutils.h"
#include "common/dsp/dspconnect.h"
#include "common/settings/settings.h"
#include "platform/ui/modalresponder.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/support/browserumgebung.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"

#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AnleitungenAktualisieren : public TempDirTest {
protected:
    void SetUp() override {
        dsp.control({{"cmd", "reset"}});
        SetProgramFolder(QStringLiteral(ORV_BIN_DIR));
        Settings().proxy = TProxyInfo{};
    }
    // The settings with that document service address; the viewer started only to bring the
    // guides up to date. Returns the dialogs it showed besides the prompts.
    int starten(const QString& adresse) {
        writeFile("ini/orvanto4.ini", QStringLiteral("[data]\r\ndocpath=%1\r\ntemppath=%2\r\ndocservice=%3\r\n")
                                          .arg(path("gemeinsam"), path("log"), adresse)
                                          .toUtf8());
        Settings().IniEinlesen(path("ini/orvanto4.ini"), path("ini"));
        int dialoge = 0;
        ScopedModalResponder r([&](QDialog*) {
            ++dialoge;
            return int(mrOk);
        });
        TDSPConnect client(TSettingsProgram::Satellite);
        TDocService dienst(client);
        TDokTestForm_CR f(dienst, {"6.5;1;Version|nutzer|rechner", TDokTestForm_CR::kNurAktualisieren});
        f.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 60000));
        return dialoge;
    }
    TDspDouble& dsp = SharedDspDouble();
    TestPrompt prompt{true};
};

TEST_F(AnleitungenAktualisieren, NewGuidesAreFetchedOnYesWithoutAPage) {
    const QString adresse = dsp.url("https", "/_docs/neu/");
    dsp.set("docs", QStringList{"Nr|Name|Beschreibung|Adresse|Art|Sprache|Datum", "0|Liste|-|-|-|de|20250101",
                                "1|Neue Anleitung|Neu|" + adresse + "neu.pdf|pdf|de|20250101"}
                        .join("\r\n"));
    dsp.file("neu/neu.pdf", "%PDF-1.4 neu");
    prompt.answer = mrYes;
    EXPECT_EQ(starten(dsp.url("https", "")), 0) << "no page is shown";
    EXPECT_EQ(prompt.asked, (QStringList{"Es liegen neue Anleitungen bereit.\r\nHerunterladen?",
                                         "Die Anleitungen wurden aktualisiert."}));
    EXPECT_EQ(readFile(path("gemeinsam/neu.pdf")), "%PDF-1.4 neu");
    EXPECT_TRUE(readFile(path("gemeinsam/doclist.lst")).contains("Neue Anleitung"));
    EXPECT_FALSE(QFileInfo::exists(path("gemeinsam/docneu.lst")));
}

TEST_F(AnleitungenAktualisieren, WithoutNewsOrServiceItSaysSo) {
    QTcpServer belegt;
    ASSERT_TRUE(belegt.listen(QHostAddress::LocalHost));
    const QString tot = QStringLiteral("https://127.0.0.1:%1").arg(belegt.serverPort());
    belegt.close(); // nothing listens there any more
    struct Fall {
        QString adresse;
        QString meldung;
    };
    const Fall faelle[] = {
        {dsp.url("https", ""), "Es liegen keine neuen Anleitungen vor."},
        {QString(), "Für die Anleitungen ist kein Dokumentenservice eingerichtet."},
        {tot, "Der Dokumentenservice ist nicht erreichbar.\r\nDie Anleitungen können jetzt nicht aktualisiert werden."},
    };
    for (const Fall& f : faelle) {
        prompt.shown.clear();
        prompt.asked.clear();
        EXPECT_EQ(starten(f.adresse), 0) << f.adresse.toStdString();
        ASSERT_EQ(prompt.shown.size(), 1u) << f.adresse.toStdString();
        EXPECT_EQ(prompt.shown[0].text, f.meldung);
        EXPECT_EQ(prompt.shown[0].buttons, mbOK);
        EXPECT_FALSE(QFileInfo::exists(path("gemeinsam/doclist.lst")));
    }
}

} // namespace
