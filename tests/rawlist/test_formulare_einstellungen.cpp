// "Formulare" keeps what the user set since the raw-data list opened: the export settings saved
// by the export dialog stay in the survey's settings file beside the print style the layout reads,
// and go into the survey when the list closes.
#include "common/layoutview/formulargestaltung.h"
#include "platform/ui/modalresponder.h"
#include "rawlist/datainfodlg2.h"
#include "rawlist/urlistdlg.h"
#include "rawlisttest.h"
#include "tooltest.h"

#include <QPushButton>
#include <QRadioButton>

class FormulareEinstellungenTest : public RawlistTest {};

TEST_F(FormulareEinstellungenTest, ExportSettingsSurviveFormulare) {
    erstellen({TestFrage{QLatin1Char('a'), 3, items(3)}, TestFrage{QLatin1Char('m'), 1}});
    sb.addRecord({2.0, 7.0});
    // The survey's stored settings, as the list takes them at its start.
    writeFile(QStringLiteral("umfrage.cfg"), "[Print]\r\nPaper=8\r\n");
    tf.ImportPropsLists(false);
    auto dlg = std::make_unique<TUrlistDlg>(&tf);
    dlg->show();

    QString papierImLayout;
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        if (auto* x = qobject_cast<TDataInfoDlg2*>(d)) {
            // The export dialog stores its settings in the settings file when it closes.
            x->TabBtn->setChecked(true);
            x->reject();
            return 2;
        }
        if (auto* f = qobject_cast<TFormularGestaltungsForm*>(d)) {
            papierImLayout = QString::number(f->PapierNr);
            f->SchliessenWieZurueck();
            return kDialogResult;
        }
        return 2;
    });
    dlg->ExportBtn->click();
    ASSERT_TRUE(readFile(tf.GetConfigName()).contains("tabbtn=1"));
    dlg->DSbtn->click();
    EXPECT_EQ(papierImLayout, QStringLiteral("8")) << "the layout reads the stored print style";
    const QByteArray cfg = readFile(tf.GetConfigName());
    EXPECT_TRUE(cfg.contains("tabbtn=1")) << cfg.toStdString();
    EXPECT_TRUE(cfg.contains("Paper=8")) << cfg.toStdString();

    // Closing the list stores the settings file in the survey.
    dlg->FertigBtn->click();
    dlg.reset();
    const QString gespeichert = sqlite(qdf, QStringLiteral("SELECT fm_cfg FROM props"));
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("tabbtn=1"))) << gespeichert.toStdString();
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("Paper=8"))) << gespeichert.toStdString();
}
