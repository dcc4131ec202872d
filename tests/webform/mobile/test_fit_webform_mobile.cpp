// webform_mobile's windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox):
// the mobile designer started as its main() starts it (browser preview, option dialogs hooked in),
// with the default settings and a fresh home folder, on a copy of the example survey; each page of
// its option column, its option dialogs, and the answer destination dialog in the mobile profile
// with the registration wizard.
#include "browserumgebung.h"
#include "common/controls/satellitenplatz.h"
#include "common/controls/satellitenstart.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "designerfenster.h"
#include "platform/ui/windowplacement.h"
#include "webform/designer/anmeldwiz.h"
#include "webform/designer/datenadressdlg.h"
#include "webform/designer/webdialoge.h"
#include "webform/mobile/ovcrhtml.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace Webform;

class MobilFenster : public DesignerTest {
protected:
    static void SetUpTestSuite() {
        DesignerTest::SetUpTestSuite();
        SatellitEinrichten(*qApp, QStringLiteral("webform_mobile"));
    }
    void SetUp() override {
        DesignerTest::SetUp();
        QFile::link(QDir(QStringLiteral(ORV_BIN_DIR)).filePath(QStringLiteral("templates")),
                    QDir(bin()).filePath(QStringLiteral("templates")));
    }
    // The window as main() builds it, on `befragung`.
    TOVCRhtml& starten(const QString& befragung) {
        OptionsDialogeAnschliessen();
        w = std::make_unique<TOVCRhtml>(bin());
        SetMainWindow(w.get());
        LayoutFormenAnlegen(w.get());
        LayoutFormenWebProfil();
        SatellitenFensterPlatzieren(w.get(), true);
        w->show();
        EXPECT_TRUE(w->BefragungOeffnen(befragung)) << w->LetzterFehler().toStdString();
        return *w;
    }
    void TearDown() override {
        SetMainWindow(nullptr);
        w.reset();
        DesignerTest::TearDown();
    }
    std::unique_ptr<TOVCRhtml> w;
};

TEST_F(MobilFenster, WindowOptionPagesAndTheirDialogs) {
    TOVCRhtml& f = starten(beispiel());
    for (int i = 0; i < f.TabSetX2->count(); ++i) {
        f.TabSetX2->setCurrentIndex(i);
        FensterPruefen(f, QStringLiteral("webform_mobile_optionen%1").arg(i));
    }
    const QList<QAbstractButton*> knoepfe{f.TitelBtn,        f.AnredeBtn,        f.AbschlussBtn,
                                          f.AutorBtn,        f.KommentarBtn,     f.SonstigeBtn,
                                          f.SpeedButton2,    f.FelderWahlbtn,    f.DropDownWahlBtn,
                                          f.ReadOnlyWahlBtn, f.AbschnittWahlBtn, f.RueckmeldeTextBtn, f.SegmentBtn};
    const QStringList gesehen = KnopfDialogePruefen(knoepfe);
    EXPECT_GE(gesehen.size(), knoepfe.size() - 2) << gesehen.join(' ').toStdString();
}

TEST_F(MobilFenster, AnswerDestinationAndRegistration) {
    TOVCRhtml& f = starten(beispiel());
    TDatenAdressDlgC::WizardVorbereitet = [](TAnmeldWiz& wiz) { wiz.PauseNachAnmeldung = 0; };
    TModalPruefer pruefer(QStringLiteral("dsp"), [](QDialog* d) { return AnmeldungBeantworten(d, false); });
    f.DSPBtn->click();
    TDatenAdressDlgC::WizardVorbereitet = nullptr;
    EXPECT_TRUE(pruefer.Gesehen().contains(QStringLiteral("dsp_Webform::TAnmeldWiz")))
        << pruefer.Gesehen().join(' ').toStdString();
}
