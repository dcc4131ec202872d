// The designer window offscreen: start and closing with the restart of the main program, the
// regeneration rule, option pages and their stores, the publishing buttons, and the way of a
// survey from the answer destination dialog through the TAN list to its registration.
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/dspfenster/pwdlg.h"
#include "common/settings/dspinfo.h"
#include "common/settings/inifile.h"
#include "designerfixture.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"
#include "webform/designer/anmeldwiz.h"
#include "webform/designer/datenadressdlg.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/ovftpwiz.h"
#include "webform/designer/tandlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

QStringList skripte(const QJsonArray& requests) {
    QStringList s;
    for (const QJsonValue& r : requests)
        s << r.toObject()["script"].toString();
    return s;
}

} // namespace

class Fenster : public DesignerTest {};

TEST_F(Fenster, ArgumentWithPlusOpensTheSurveyWithBlankAndRestartsTheMainProgram) {
    stub("orvanto4");
    const QString pfad = beispiel("Meine Umfrage");
    TOVHtmlForm& f = fenster(QDir(daten()).filePath("Meine+Umfrage.qdf"));
    EXPECT_TRUE(f.BefragungOffen());
    EXPECT_TRUE(f.orvantostarten);
    EXPECT_FALSE(f.StartPnl->isVisible());
    EXPECT_EQ(f.Befragung(), pfad);
    EXPECT_GE(f.Erzeugungen(), 1);
    EXPECT_TRUE(QFile::exists(QDir(daten()).filePath("Meine Umfrage.htm")));
    f.VorschauTabs->setCurrentIndex(1);
    EXPECT_TRUE(f.QuelltextMemo->toPlainText().contains("Orvanto_Form"));
    EXPECT_EQ(f.HTMLVorschauseite(), QDir(daten()).filePath("temp.htm"));
    schliessen();
    EXPECT_EQ(QString::fromUtf8(waitForRecord(QDir(stubs()).filePath("orvanto4.args"))), "orvanto4|" + pfad + "\n");
    // The survey was saved and closed, its style file beside it.
    EXPECT_FALSE(tf.FragenDBConnected());
    EXPECT_TRUE(QFile::exists(ChangeExtension(pfad, "cfg")));
}

TEST_F(Fenster, NoSurveyAndOpenedSurveysRestartNothing) {
    stub("orvanto4");
    TOVHtmlForm& f = fenster("---.qdf");
    EXPECT_FALSE(f.BefragungOffen());
    EXPECT_TRUE(f.StartPnl->isVisible());
    EXPECT_FALSE(f.orvantostarten);
    // "Öffnen" opens a survey; it does not restart the main program either.
    const QString pfad = beispiel();
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* fd = qobject_cast<QFileDialog*>(d)) {
            fd->selectFile(pfad);
            return 1;
        }
        return 2;
    });
    f.OeffnenBtn->click();
    EXPECT_TRUE(f.BefragungOffen());
    EXPECT_FALSE(f.orvantostarten);
    schliessen();
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(QDir(stubs()).filePath("orvanto4.args")));
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join('|').toStdString();
}

TEST_F(Fenster, ClosingAsksForAChangedStyleAndKeepsTheOldOneOnNo) {
    const QString pfad = beispiel();
    TOVHtmlForm& f = fenster(pfad);
    f.TrennlinieChk->click();
    EXPECT_TRUE(f.StilChanged());
    prompt.answer = mrNo;
    schliessen();
    EXPECT_TRUE(prompt.asked.contains(QString::fromUtf8("Die Stilvorgaben wurden geändert.\r\n\r\nSollen sie gesichert werden?")));
    EXPECT_FALSE(TIniFile(ChangeExtension(pfad, "cfg")).readBool("Web", "Separator", false));

    TOVHtmlForm& g = fenster(pfad);
    g.TrennlinieChk->click();
    prompt.answer = mrYes;
    schliessen();
    EXPECT_TRUE(TIniFile(ChangeExtension(pfad, "cfg")).readBool("Web", "Separator", false));
}

TEST_F(Fenster, OptionsGoIntoTheRecordAndRegenerate) {
    TOVHtmlForm& f = fenster(beispiel());
    const int n = f.Erzeugungen();
    f.franzoesischCbx->click();
    EXPECT_TRUE(f.Optionen().Franzoesisch);
    EXPECT_EQ(f.Optionen().JavaSprache(), 3);
    f.EnglischCbx->click();
    EXPECT_FALSE(f.franzoesischCbx->isChecked());
    EXPECT_EQ(f.Optionen().JavaSprache(), 2);
    f.EnglischCbx->click();
    EXPECT_EQ(f.Optionen().JavaSprache(), 1);
    f.TextWidthEd->setText("1140");
    f.extrabreitBtn->click();
    EXPECT_EQ(f.Optionen().Breite, 1140);
    f.sp3Btn->click();
    EXPECT_EQ(f.Optionen().Spalten, 3);
    EXPECT_EQ(f.Erzeugungen(), n + 5);
    EXPECT_TRUE(f.StilChanged());
    EXPECT_EQ(f.StatusPnl->text(), QString("fertig"));
    f.VorschauTabs->setCurrentIndex(1);
    EXPECT_TRUE(f.QuelltextMemo->toPlainText().contains("1140"));
    f.VorschauTabs->setCurrentIndex(0);
    // While the window is being filled, "Orvanto Info" does not regenerate.
    f.juststarted = true;
    f.OrvantoInfoCbx->click();
    EXPECT_EQ(f.Erzeugungen(), n + 5);
    f.juststarted = false;
    // Clicking the browser tab regenerates.
    emit f.VorschauTabs->tabBar()->tabBarClicked(0);
    EXPECT_EQ(f.Erzeugungen(), n + 6);
}

TEST_F(Fenster, CancelledSliderDialogLeavesTheBoxUnticked) {
    TOVHtmlForm& f = fenster(beispiel());
    DesignerAnschluesse().schieber = [](QWidget*, const QVector<TSchieberKandidat>&, TSchieberErgebnis&) { return false; };
    f.SchieberCbx->click();
    EXPECT_FALSE(f.SchieberCbx->isChecked());
    EXPECT_TRUE(f.Image1->isHidden());
    EXPECT_FALSE(f.Optionen().Schieber);
    DesignerAnschluesse().schieber = [](QWidget*, const QVector<TSchieberKandidat>& k, TSchieberErgebnis& e) {
        e.Slider = QVector<bool>(k.size(), true);
        return true;
    };
    f.SchieberCbx->click();
    EXPECT_TRUE(f.SchieberCbx->isChecked());
    EXPECT_FALSE(f.Image1->isHidden());
    EXPECT_TRUE(f.Optionen().Schieber);
    // Without a hook the dialog says it is not part of the program.
    DesignerAnschluesse() = TDesignerAnschluesse{};
    f.DropDownWahlBtn->setEnabled(true);
    f.DropDownWahlBtn->click();
    EXPECT_TRUE(prompt.asked.last().contains("nicht enthalten"));
}

TEST_F(Fenster, SectionsPerQuestionAndTooFewSectionsForJumps) {
    const QString pfad = beispiel();
    TOVHtmlForm& f = fenster(pfad);
    f.AbschnittProFrageBtn->click();
    EXPECT_TRUE(f.AbschnitteCbx->isChecked());
    EXPECT_TRUE(f.Optionen().AbschnitteBilden);
    EXPECT_TRUE(f.Optionen().Abschnitte.startsWith("s;1;2;3") || f.Optionen().Abschnitte.startsWith("p;1;2;3"));
    EXPECT_EQ(sqlite(pfad, "SELECT Ueberschrift FROM questions WHERE Nr = 2"), QString("Abschnitt 2"));
    EXPECT_TRUE(f.AbschnittSteuerungsCbx->isEnabled());
    f.AbschnittProFrageBtn->click();
    EXPECT_FALSE(f.Optionen().AbschnitteBilden);
    EXPECT_EQ(sqlite(pfad, "SELECT count(*) FROM questions WHERE Ueberschrift LIKE 'Abschnitt%'"), QString("0"));

    // Jump control with fewer than three sections: the hint, then it stays off.
    prompt.answer = mrNo;
    f.SprungsteuerungFestlegen(true);
    EXPECT_FALSE(f.AbschnittSteuerungsCbx->isEnabled());
    EXPECT_FALSE(f.Optionen().AbschnittSteuerung);
}

TEST_F(Fenster, PublishingButtonsFollowTheSettings) {
    TOVHtmlForm& f = fenster(beispiel());
    TDspInfo d = f.Optionen().Dsp;
    d.selserverclass = "v";
    d.ServerClass = "v";
    d.useTan = true;
    d.FbgRegistered = true;
    d.DSPEditUrl = "https://dsp.example/edit/Beispiel";
    f.SetDspInfo(d);
    EXPECT_TRUE(f.TANbtn->isVisibleTo(&f));
    EXPECT_TRUE(f.TANbtn->isEnabled());
    EXPECT_EQ(f.FTPBtn->text(), QString("Formular neu hochladen"));
    EXPECT_EQ(f.FbgUrlEd->text(), d.DSPEditUrl);
    EXPECT_TRUE(f.QrCodeBtn->isEnabled());
    EXPECT_FALSE(f.confirmformcbx->isEnabled());
    d.selserverclass = "z";
    f.SetDspInfo(d);
    EXPECT_TRUE(f.confirmformcbx->isEnabled());
    d.selserverclass = "p";
    d.FbgRegistered = false;
    f.SetDspInfo(d);
    EXPECT_EQ(f.FbgUrlEd->text(), QString("--"));
    EXPECT_FALSE(f.QrCodeBtn->isEnabled());
    EXPECT_FALSE(f.UrlKopierenBtn->isEnabled());

    // A DSP with the feature "forms": the re-registration message, no wizard.
    d.selserverclass = "v";
    d.FbgRegistered = true;
    d.DSPFeatures = "forms";
    f.Optionen().Dsp = d;
    bool wizard = false;
    ScopedModalResponder antwort([&](QDialog*) {
        wizard = true;
        return 2;
    });
    EXPECT_FALSE(f.HochladenStarten(false));
    EXPECT_FALSE(wizard);
    EXPECT_TRUE(prompt.asked.last().startsWith("Die Befragung muss neu angemeldet werden"));
}

TEST_F(Fenster, SegmentedTemplateHandsTheWizardItsTemplateAndACopyUnderTheDspName) {
    TOVHtmlForm& f = fenster(beispiel());
    TDspInfo d = f.Optionen().Dsp;
    d.ServerAdresse = dsp_->url("http", "/dsp/");
    d.ServerClass = "v";
    d.selserverclass = "v";
    d.useTan = true;
    d.FbgRegistered = true;
    d.DspFbgName = "../Beispiel_DSP";
    f.SetDspInfo(d);
    f.SetneuerBogen(true);
    ASSERT_TRUE(QFile::exists(QDir(daten()).filePath("Beispiel.htf")));
    f.Optionen().Dsp.httyp = "htp";
    QString formular;
    ScopedModalResponder antwort([&](QDialog* dlg) {
        if (auto* w = alsDialog<TOvFtpWiz>(dlg))
            formular = w->FormularName();
        return 2;
    });
    f.HochladenStarten(false);
    EXPECT_EQ(formular, QDir(daten()).filePath("Beispiel.htf"));
    EXPECT_TRUE(QFile::exists(QDir(daten()).filePath("Beispiel_DSP.htp")));
    EXPECT_FALSE(QFile::exists(path("Beispiel_DSP.htp")));
}

TEST_F(Fenster, RegistrationWithTansFromTheAnswerDestinationToTheUrlBar) {
    const QString pfad = beispiel();
    TOVHtmlForm& f = fenster(pfad);
    QStringList folge;
    TDatenAdressDlgC::WizardVorbereitet = [](TAnmeldWiz& w) { w.PauseNachAnmeldung = 0; };
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        folge << QString::fromLatin1(d->metaObject()->className());
        if (auto* a = alsDialog<TDatenAdressDlgC>(d)) {
            a->ComboBox1->setCurrentIndex(a->ComboBox1->findText("Testpunkt"));
            a->ComboBox1Change();
            EXPECT_EQ(a->ComboBox2->currentText(), QString("direkt"));
            a->TANchk->setChecked(true);
            a->TANchkMouseUp();
            a->AnmeldenBtn->click();
            return kDialogResult;
        }
        if (auto* t = alsDialog<TTanDlg>(d)) {
            EXPECT_EQ(t->AnzahlEd->value(), 2);
            t->ErzeugenBtn->click();
            t->OKBtn->click();
            return kDialogResult;
        }
        if (auto* w = alsDialog<TAnmeldWiz>(d)) {
            w->nextBtn->click();
            EXPECT_EQ(w->Notebook1->currentIndex(), 2);
            w->VornamenEd->setText("Jo");
            w->Namened->setText("Meier");
            w->EmailEd->setText("jo.meier@example.org");
            w->PwEd->setText("befrag1");
            w->PwEd2->setText("befrag1");
            w->ServerPwEd->setText("server1");
            w->nextBtn->click();
            EXPECT_EQ(w->fertigbtn->text(), QString("Beenden")) << w->LogEd->toPlainText().toStdString();
            w->fertigbtn->click();
            return kDialogResult;
        }
        return 2;
    });
    f.DSPBtnClick();
    TDatenAdressDlgC::WizardVorbereitet = nullptr;
    EXPECT_EQ(folge, QStringList({"Webform::TDatenAdressDlgC", "Webform::TTanDlg", "Webform::TAnmeldWiz"}));
    const QByteArray tan = readFile(ChangeExtension(pfad, "tan"));
    EXPECT_EQ(tan.count("\r\n"), 2);
    EXPECT_EQ(tan, readFile(ChangeExtension(pfad, "ta0")));
    EXPECT_EQ(skripte(dsp_->requests()), QStringList({"ovanmeld.php", "ovupload_tan.php", "ovupload_htf.php"}));
    EXPECT_TRUE(f.Optionen().Dsp.FbgRegistered);
    EXPECT_TRUE(f.FbgUrlEd->text().startsWith("https://dsp.example/edit/")) << f.FbgUrlEd->text().toStdString();
    EXPECT_TRUE(IsFbgRegistered(pfad, TSettingsProgram::Satellite));
    TDspInfo gespeichert;
    ReadDspInfo(pfad, gespeichert, TSettingsProgram::Satellite);
    EXPECT_EQ(gespeichert.selserverclass, QString("v"));
    EXPECT_TRUE(gespeichert.useTan);
}
