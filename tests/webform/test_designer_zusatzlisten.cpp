// Started without any orvanto4.ini, both web form designers offer the extra collection point lists
// that lie in the user's data folder, the settings' default "[user]orvanto4/": the classic designer
// through its window, started as its main() starts it, and its collection point button.
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/controls/satellitenstart.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "common/settings/settings.h"
#include "designerfixture.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"
#include "webform/designer/datenadressaufrufer.h"
#include "webform/designer/datenadressdlg.h"
#include "webform/designer/webdialoge.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

struct Aufrufer : TDatenAdressAufrufer {
    TDspInfo info;
    QWidget* AufruferFenster() override { return nullptr; }
    TDspInfo AufruferDspInfo() override { return info; }
    void SetAufruferDspInfo(const TDspInfo& i) override { info = i; }
    void AufruferNeuerBogen() override {}
    void AufruferRerender() override {}
    void SetAufruferFremdsteuerung(bool) override {}
    QString AufruferBefragung() override { return {}; }
    int AufruferFrageAnzahl() override { return 1; }
};

class DesignerZusatzlisten : public DesignerTest {
protected:
    static void SetUpTestSuite() {
        DesignerTest::SetUpTestSuite();
        SatellitEinrichten(*qApp, QStringLiteral("webform_legacy"));
    }
};

} // namespace

TEST_F(DesignerZusatzlisten, TheDefaultDataFoldersExtraListsAreOffered) {
    ASSERT_FALSE(QFileInfo::exists(bin() + QStringLiteral("/orvanto4.ini")));
    const QString daten = QDir::homePath() + QStringLiteral("/Documents/orvanto4/");
    ASSERT_TRUE(QDir().mkpath(daten));
    ASSERT_TRUE(WriteTextLines(daten + QStringLiteral("ovwinwww-x.txt"),
                               {QStringLiteral("Schulserver;http://127.0.0.1:9/dsp/;30;v;;")}));

    TOVHtmlForm& f = wieProgrammStarten(beispiel());
    ASSERT_TRUE(f.BefragungOffen());
    EXPECT_EQ(Settings().DataFolder, daten);
    QStringList angeboten;
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* a = alsDialog<TDatenAdressDlgC>(d))
            for (int i = 0; i < a->ComboBox1->count(); ++i)
                angeboten << a->ComboBox1->itemText(i);
        return 2;
    });
    f.DSPBtnClick();
    EXPECT_TRUE(angeboten.contains(QStringLiteral("Schulserver")))
        << angeboten.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(angeboten.contains(QStringLiteral("Testpunkt")))
        << angeboten.join(QLatin1Char('|')).toStdString();

    // The mobile designer's profile of the same dialog reads the same folder.
    Aufrufer aufrufer;
    TDatenAdressDlgC mobil(&aufrufer, nullptr, TDatenAdressProfil::Mobil);
    EXPECT_GE(mobil.ComboBox1->findText(QStringLiteral("Schulserver")), 0);
}
