// webform_legacy's windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox):
// the designer started as its main() starts it (browser preview, option dialogs hooked in), with the
// default settings and a fresh home folder, on a copy of the example survey; each option page, the
// dialogs of the text, page, font and form options, and the way of a survey to the collection point:
// answer destination, TAN list, registration wizard and upload wizard, page by page.
#include "browserumgebung.h"
#include "common/controls/satellitenstart.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "designerfenster.h"
#include "platform/ui/windowplacement.h"
#include "webform/designer/anmeldwiz.h"
#include "webform/designer/datenadressdlg.h"
#include "webform/designer/ovftpwiz.h"
#include "webform/designer/tandlg.h"
#include "webform/designer/webdialoge.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

class LegacyFenster : public DesignerTest {
protected:
    static void SetUpTestSuite() {
        DesignerTest::SetUpTestSuite();
        TOVHtmlForm::OhneBrowser = false;
        SatellitEinrichten(*qApp, QStringLiteral("webform_legacy"));
    }
    static void TearDownTestSuite() { TOVHtmlForm::OhneBrowser = true; }

};

// Takes a wizard through its pages, checking each, and cancels it.
template <typename Wizard> void SeitenPruefen(Wizard& w, const QString& name) {
    for (int seite = 2; seite <= 8 && w.nextBtn->isVisible() && w.nextBtn->isEnabled(); ++seite) {
        const int vorher = w.Notebook1->currentIndex();
        w.nextBtn->click();
        if (w.Notebook1->currentIndex() == vorher)
            break;
        FensterPruefen(w, QStringLiteral("%1_seite%2").arg(name).arg(seite));
    }
}

} // namespace

TEST_F(LegacyFenster, WindowWithoutASurvey) {
    // Started from the main program without a survey: "Start" and "Öffnen" stand above the options.
    TOVHtmlForm& f = wieProgrammStarten(QStringLiteral("---.qdf"));
    ASSERT_FALSE(f.BefragungOffen());
    FensterPruefen(f, QStringLiteral("webform_legacy_ohne_befragung"));
}

TEST_F(LegacyFenster, WindowOptionPagesAndTheirDialogs) {
    TOVHtmlForm& f = wieProgrammStarten(beispiel());
    ASSERT_TRUE(f.BefragungOffen());
    for (int i = 0; i < f.OptionenTabs->count(); ++i) {
        f.OptionenTabs->setCurrentIndex(i);
        FensterPruefen(f, QStringLiteral("webform_legacy_optionen%1").arg(i));
    }
    // Every option dialog, closed with cancel.
    const QList<QAbstractButton*> knoepfe{
        f.TitelBtn,          f.AnredeBtn,       f.AbschlussBtn,      f.AutorBtn,        f.KommentarBtn,
        f.SonstigeBtn,       f.SpeedButton9,    f.RueckmeldeTextBtn, f.KopplungsBtn,    f.SkalenDarstellBtn,
        f.HGColorPnl,        f.FelderWahlbtn,   f.DropDownWahlBtn,   f.ReadOnlyWahlBtn, f.SchiebeReglerBtn,
        f.AbschnittWahlBtn0, f.AbschnittWahlBtn};
    const QStringList gesehen = KnopfDialogePruefen(knoepfe);
    EXPECT_GE(gesehen.size(), knoepfe.size() - 2) << gesehen.join(' ').toStdString();
}

TEST_F(LegacyFenster, JumpControlOverSectionsPerQuestion) {
    TOVHtmlForm& f = wieProgrammStarten(beispiel());
    // A section per question, then the control of jumps between them, as wide as the window.
    f.AbschnittProFrageBtn->click();
    ASSERT_TRUE(f.AbschnittProFrageBtn->isChecked());
    const QStringList gesehen = KnopfDialogePruefen({f.AbschnittWahlBtn});
    EXPECT_TRUE(gesehen.contains(QStringLiteral("dialog_Fragen_wählen_TAbschnittSteuerungsDlg")))
        << gesehen.join(' ').toStdString();
}

TEST_F(LegacyFenster, RegistrationAndUploadWizards) {
    TOVHtmlForm& f = wieProgrammStarten(beispiel());
    TDatenAdressDlgC::WizardVorbereitet = [](TAnmeldWiz& w) { w.PauseNachAnmeldung = 0; };
    TModalPruefer pruefer(QStringLiteral("dsp"), [](QDialog* d) -> int {
        if (const int antwort = AnmeldungBeantworten(d, true))
            return antwort;
        if (auto* w = alsDialog<TOvFtpWiz>(d)) {
            SeitenPruefen(*w, QStringLiteral("hochladen"));
            return 2;
        }
        return 2;
    });
    f.DSPBtnClick();
    TDatenAdressDlgC::WizardVorbereitet = nullptr;
    ASSERT_TRUE(f.Optionen().Dsp.FbgRegistered) << pruefer.Gesehen().join(' ').toStdString();
    f.FTPBtn->click();
    EXPECT_TRUE(pruefer.Gesehen().contains(QStringLiteral("dsp_Webform::TOvFtpWiz")))
        << pruefer.Gesehen().join(' ').toStdString();
}
