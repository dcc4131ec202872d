// Started without any orvanto4.ini, both web form designers offer the extra collection point lists
// that lie in the user's data folder, the settings' default "[user]orvanto4/".
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/settings/settings.h"
#include "qstringprint.h"
#include "webform/designer/datenadressaufrufer.h"
#include "webform/designer/datenadressdlg.h"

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

} // namespace

TEST(DesignerZusatzlisten, TheDefaultDataFoldersExtraListsAreOffered) {
    ASSERT_FALSE(QFileInfo::exists(ProgramFolder() + QStringLiteral("orvanto4.ini")));
    Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    const QString daten = QDir::homePath() + QStringLiteral("/Documents/orvanto4/");
    ASSERT_EQ(Settings().DataFolder, daten);
    ASSERT_TRUE(WriteTextLines(daten + QStringLiteral("ovwinwww-x.txt"),
                               {QStringLiteral("Schulserver;http://127.0.0.1:9/dsp/;30;v;;")}));
    for (const TDatenAdressProfil profil : {TDatenAdressProfil::Klassisch, TDatenAdressProfil::Mobil}) {
        Aufrufer aufrufer;
        TDatenAdressDlgC dialog(&aufrufer, nullptr, profil);
        EXPECT_GE(dialog.ComboBox1->findText(QStringLiteral("Schulserver")), 0);
    }
}
