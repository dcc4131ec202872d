// The collection point settings of a survey (server, TAN options, reply page, form address) outlive
// the designer windows: closing writes them into the survey's .edq whatever the answer to the
// question about the style, and the mobile designer writes them with its settings file.
#include "common/base/pathutils.h"
#include "common/settings/inifile.h"
#include "designerfixture.h"
#include "tests/support/browserumgebung.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/mobile/ovcrhtml.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Webform;

class DspSichern : public DesignerTest {
protected:
    // The reply page chosen "in the dialog": the hook stands for the reply page dialog.
    void rueckmeldungWaehlen() {
        DesignerAnschluesse().rueckmeldeseite = [](QWidget*, TDspInfo& info) {
            info.replyfile = QStringLiteral("danke.htm");
            info.notifyemail = true;
            info.notifysubject = QStringLiteral("Neue Antwort");
            return true;
        };
    }
    static void erwarteRueckmeldung(const TDspInfo& d) {
        EXPECT_EQ(d.replyfile, QStringLiteral("danke.htm"));
        EXPECT_TRUE(d.notifyemail);
        EXPECT_EQ(d.notifysubject, QStringLiteral("Neue Antwort"));
    }
};

TEST_F(DspSichern, TheClassicDesignerKeepsThemWhenTheStyleIsNotSaved) {
    const QString pfad = beispiel();
    rueckmeldungWaehlen();
    TOVHtmlForm& f = fenster(pfad);
    f.RueckmeldeTextBtnClick();
    f.TrennlinieChk->click();
    ASSERT_TRUE(f.StilChanged());
    prompt.answer = mrNo;
    schliessen();
    ASSERT_TRUE(prompt.asked.contains(
        QString::fromUtf8("Die Stilvorgaben wurden geändert.\r\n\r\nSollen sie gesichert werden?")));
    // "Nein" is about the style alone.
    EXPECT_FALSE(TIniFile(ChangeExtension(pfad, "cfg")).readBool("Web", "Separator", false));
    TOVHtmlForm& g = fenster(pfad);
    erwarteRueckmeldung(g.Optionen().Dsp);
    schliessen();
}

TEST_F(DspSichern, TheMobileDesignerWritesThemWithItsSettings) {
    QFile::link(QDir(QStringLiteral(ORV_BIN_DIR)).filePath("templates"), QDir(bin()).filePath("templates"));
    QDir().mkpath(path("tmp"));
    const QString pfad = beispiel();
    rueckmeldungWaehlen();
    const auto oeffnen = [&] {
        auto w = std::make_unique<TOVCRhtml>(bin());
        w->Formular()->TempOrdner = path("tmp");
        EXPECT_TRUE(w->BefragungOeffnen(pfad)) << w->LetzterFehler().toStdString();
        return w;
    };
    {
        auto w = oeffnen();
        w->RueckmeldeTextBtnClick();
        w->close();
    }
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join('|').toStdString();
    auto w = oeffnen();
    erwarteRueckmeldung(w->DspInfo1());
}
