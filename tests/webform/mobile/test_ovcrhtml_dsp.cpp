// The mobile designer window and the data collection point double: the answer destination dialog in
// its mobile profile up to a registration of the mobile form, unlinking a registered survey, the
// upload wizard with the mobile page, a refused upload, and TAN lists that stay as they were.
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/settings/dspinfo.h"
#include "common/settings/inifile.h"
#include "common/layoutdialogs/autorendlg.h"
#include "common/layoutdialogs/headdlg.h"
#include "common/layoutdialogs/uabschnittdlg.h"
#include "common/layoutdialogs/uabschnittsteuerungsdlg.h"
#include "webform/designer/webdialoge.h"
#include "webform/designer/designeranschluesse.h"
#include "designerfixture.h"
#include "tests/support/browserumgebung.h"
#include "tooltest.h"
#include "platform/ui/modalresponder.h"
#include "webform/designer/anmeldwiz.h"
#include "webform/designer/datenadressdlg.h"
#include "webform/designer/ovftpwiz.h"
#include "webform/designer/tandlg.h"
#include "webform/mobile/ovcrhtml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <deque>

using namespace Webform;

namespace {

// Answers the questions in the order given, plain messages with OK.
class FolgePrompt : public TestPrompt {
public:
    explicit FolgePrompt(std::deque<int> antworten) : TestPrompt(true), antworten_(std::move(antworten)) {}
    int message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
        TestPrompt::message(text, type, buttons);
        if (buttons == mbOK || antworten_.empty())
            return buttons == mbOK ? mrOk : mrCancel;
        const int a = antworten_.front();
        antworten_.pop_front();
        return a;
    }

private:
    std::deque<int> antworten_;
};

} // namespace

class MobilVeroeffentlichen : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        QFile::link(QDir(QStringLiteral(ORV_BIN_DIR)).filePath("templates"), QDir(bin()).filePath("templates"));
        const QString http = dsp_->url("http", "/dsp/");
        serverliste({"- bitte wählen -;--", "Punkt P;" + http + ";16;p;;",
                     "Testpunkt;" + http + ";30;v;" + dsp_->url("https", "/dsp/") + ";"});
    }
    TOVCRhtml& fenster(const QString& pfad) {
        w = std::make_unique<TOVCRhtml>(bin());
        w->Formular()->TempOrdner = path("tmp");
        QDir().mkpath(path("tmp"));
        EXPECT_TRUE(w->BefragungOeffnen(pfad)) << w->LetzterFehler().toStdString();
        return *w;
    }
    // The survey registered on the double in answer destination class v.
    TDspInfo registriert(TOVCRhtml& f, bool tans) {
        TDspInfo d = f.DspInfo1();
        d.ServerName = "Testpunkt";
        d.ServerAdresse = dsp_->url("http", "/dsp/");
        d.ServerClass = d.selserverclass = "v";
        d.useTan = tans;
        d.FbgRegistered = d.registered = true;
        d.DspFbgName = "Beispiel_DSP";
        d.DSPEditUrl = "https://dsp.example/edit/Beispiel_DSP";
        d.befragungspw = "befrag1";
        d.serverpw = "server1";
        f.SetDspInfo1(d);
        return d;
    }
    void TearDown() override {
        w.reset();
        DesignerTest::TearDown();
    }
    std::unique_ptr<TOVCRhtml> w;
};

TEST_F(MobilVeroeffentlichen, TheMobileProfileRefusesUnpreparedPointsAndRegistersTheMobileForm) {
    const QString name = QString(50, u'L');
    const QString pfad = beispiel(name);
    TOVCRhtml& f = fenster(pfad);
    EXPECT_EQ(f.DspInfo1().selserverclass, QString("p"));
    EXPECT_FALSE(f.FTPBtn->isEnabled());
    TDatenAdressDlgC::WizardVorbereitet = [](TAnmeldWiz& wiz) { wiz.PauseNachAnmeldung = 0; };
    QStringList folge;
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        folge << QString::fromLatin1(d->metaObject()->className());
        if (auto* a = alsDialog<TDatenAdressDlgC>(d)) {
            EXPECT_EQ(a->Profil(), TDatenAdressProfil::Mobil);
            const TDspInfo info = a->DspInfo2();
            EXPECT_TRUE(info.mobilehtml);
            EXPECT_FALSE(info.classicandmobile);
            a->ComboBox1->setCurrentIndex(a->ComboBox1->findText("Punkt P"));
            a->ComboBox1Change();
            EXPECT_EQ(a->AdressEd->text(), QString("- DSP nicht für mobile Formulare vorbereitet -"));
            a->ComboBox1->setCurrentIndex(a->ComboBox1->findText("Testpunkt"));
            a->ComboBox1Change();
            EXPECT_EQ(a->ComboBox2->currentText(), QString("direkt"));
            a->AnmeldenBtn->click();
            return kDialogResult;
        }
        if (auto* wiz = alsDialog<TAnmeldWiz>(d)) {
            AnmeldungDurchlaufen(*wiz);
            return kDialogResult;
        }
        return 2;
    });
    f.DSPBtn->click();
    TDatenAdressDlgC::WizardVorbereitet = nullptr;
    EXPECT_EQ(folge, QStringList({"Webform::TDatenAdressDlgM", "Webform::TAnmeldWiz"}));
    const QJsonArray requests = dsp_->requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(Skripte(requests).first(), QString("ovanmeld.php"));
    EXPECT_GT(requests.size(), 1) << "the form follows the registration";
    const QJsonObject anmeldung = requests.first().toObject();
    EXPECT_EQ(RecordedField(anmeldung, "TMobilehtml"), QString("1"));
    EXPECT_TRUE(name.startsWith(RecordedField(anmeldung, "TBefragung")));
    EXPECT_TRUE(f.DspInfo1().FbgRegistered);
    EXPECT_TRUE(f.DspInfo1().mobilehtml);
    EXPECT_TRUE(IsFbgRegistered(pfad, TSettingsProgram::Satellite));
    EXPECT_TRUE(f.FTPBtn->isEnabled());
    EXPECT_EQ(f.FTPBtn->text(), QString("Formular neu hochladen"));
    EXPECT_TRUE(f.FBGUrlEd->text().startsWith("https://dsp.example/edit/")) << f.FBGUrlEd->text().toStdString();
}

TEST_F(MobilVeroeffentlichen, UnlinkingARegisteredSurveyLeavesTheCollectionPointAlone) {
    const QString pfad = beispiel();
    TOVCRhtml& f = fenster(pfad);
    TDspInfo d = registriert(f, false);
    ASSERT_EQ(WriteDspInfo(EdqDateiName(pfad), d), 0);
    ASSERT_TRUE(IsFbgRegistered(pfad, TSettingsProgram::Satellite));
    // "Dort löschen?" no, "aufgehoben werden?" yes: no dialog, nothing sent, the link cut.
    FolgePrompt fragen({mrNo, mrYes});
    int dialoge = 0;
    ScopedModalResponder antwort([&](QDialog*) {
        ++dialoge;
        return 2;
    });
    f.DSPBtn->click();
    EXPECT_EQ(dialoge, 0);
    EXPECT_TRUE(dsp_->requests().isEmpty());
    EXPECT_FALSE(IsFbgRegistered(pfad, TSettingsProgram::Satellite));
    EXPECT_FALSE(f.DspInfo1().FbgRegistered);
    EXPECT_TRUE(fragen.asked.last().startsWith("Die Verbindung zum DSP wurde aufgehoben"));

    // Cancelled at the first question nothing changes.
    ASSERT_EQ(WriteDspInfo(EdqDateiName(pfad), d), 0);
    FolgePrompt abbruch({mrCancel});
    f.DSPBtn->click();
    EXPECT_EQ(dialoge, 0);
    EXPECT_TRUE(IsFbgRegistered(pfad, TSettingsProgram::Satellite));
}

TEST_F(MobilVeroeffentlichen, TheUploadWizardGetsTheMobilePageAndARefusalStopsIt) {
    const QString pfad = beispiel();
    TOVCRhtml& f = fenster(pfad);
    TDspInfo d = registriert(f, false);
    ASSERT_EQ(WriteDspInfo(EdqDateiName(pfad), d), 0);
    QString formular, adresse;
    int wizards = 0;
    ScopedModalResponder antwort([&](QDialog* dlg) {
        if (auto* wiz = alsDialog<TOvFtpWiz>(dlg)) {
            ++wizards;
            formular = wiz->FormularName();
            adresse = wiz->DSPFormUrl;
        }
        return 2;
    });
    f.FTPBtn->click();
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(formular, ChangeExtension(pfad, "html"));
    EXPECT_TRUE(QFile::exists(formular));
    EXPECT_EQ(adresse, d.DSPEditUrl);
    EXPECT_EQ(f.FBGUrlEd->text(), d.DSPEditUrl) << "a cancelled upload keeps the address";

    // A collection point that wants a new registration for a new form: the message, no wizard.
    d.DSPFeatures = "forms";
    ASSERT_EQ(WriteDspInfo(EdqDateiName(pfad), d), 0);
    f.SetDspInfo1(d);
    EXPECT_FALSE(f.HochladenStarten());
    EXPECT_EQ(wizards, 1);
    EXPECT_TRUE(prompt.asked.last().startsWith("Die Befragung muss neu angemeldet werden"));
}

TEST_F(MobilVeroeffentlichen, UnchangedTansUploadNothingAndNewOnesReachThePoint) {
    const QString pfad = beispiel();
    TOVCRhtml& f = fenster(pfad);
    registriert(f, true);
    writeFile("daten/Beispiel.tan", "T1\r\nT2\r\n");
    writeFile("daten/Beispiel.ta0", "T1\r\nT2\r\n");
    dsp_->survey("Beispiel_DSP", "befrag1", "server1", {}, {"T1", "T2"});
    ASSERT_TRUE(f.TANbtn->isVisibleTo(&f));
    bool erzeugen = false;
    ScopedModalResponder antwort([&](QDialog* dlg) {
        if (auto* t = alsDialog<TTanDlg>(dlg)) {
            if (erzeugen) {
                t->TabBar->setCurrentIndex(3);
                t->AnzahlEd->setValue(3);
                t->ErzeugenBtn->click();
            }
            t->OKBtn->click();
            return kDialogResult;
        }
        return 2;
    });
    f.TANbtn->click();
    EXPECT_TRUE(dsp_->requests().isEmpty());
    EXPECT_EQ(readFile(path("daten/Beispiel.tan")), QByteArray("T1\r\nT2\r\n"));

    erzeugen = true;
    f.TANbtn->click();
    EXPECT_EQ(Skripte(dsp_->requests()).first(), QString("ovupload_tan.php"));
    EXPECT_EQ(prompt.asked.last(), QString("Die Dateien wurden auf den DSP übertragen."));
    EXPECT_EQ(readFile(path("daten/Beispiel.tan")).count("\r\n"), 5);
}

// Sections go through the designer's section hook; without it the box stays off. One section per
// question needs no dialog.
TEST_F(MobilVeroeffentlichen, SectionsComeFromTheSectionDialogOrOnePerQuestion) {
    const QString pfad = beispiel();
    TOVCRhtml& f = fenster(pfad);
    f.AbschnitteCbx->click();
    EXPECT_FALSE(f.AbschnitteCbx->isChecked());
    EXPECT_TRUE(prompt.asked.last().contains("ist in diesem Programm nicht enthalten"));

    bool abbrechen = true;
    DesignerAnschluesse().abschnitte = [&](QWidget*, const TAbschnittAuftrag& a, TAbschnittErgebnis& e) {
        EXPECT_FALSE(a.Ueberschriften.isEmpty());
        e.Abschnitte = "s;1;2";
        e.Starts = "0;1;3";
        return !abbrechen;
    };
    f.AbschnitteCbx->click();
    EXPECT_FALSE(f.AbschnitteCbx->isChecked()) << "a cancelled dialog leaves the box off";
    abbrechen = false;
    const int vorher = f.Seitenlaeufe();
    f.AbschnitteCbx->click();
    EXPECT_TRUE(f.AbschnitteCbx->isChecked());
    EXPECT_TRUE(f.FrageSteuerungsCbx->isEnabled());
    EXPECT_TRUE(f.Formular()->Optionen.AbschnitteBilden);
    EXPECT_EQ(f.Formular()->Optionen.Abschnitte, QString("s;1;2"));
    EXPECT_TRUE(f.Formular()->Optionen.Fragepositionen.startsWith("1;1;2"));
    EXPECT_GT(f.Seitenlaeufe(), vorher);
    TIniFile ini(ChangeExtension(pfad, "cfg"));
    ASSERT_TRUE(ini.reload());
    EXPECT_EQ(ini.readString("WebForm", "abschnittstarts"), QString("0;1;3"));

    // Jump control without the jump dialog, or with too few sections for jumps, stays off.
    prompt.answer = mrNo;
    f.FrageSteuerungsCbx->click();
    EXPECT_FALSE(f.FrageSteuerungsCbx->isChecked());
    EXPECT_FALSE(f.Formular()->Optionen.AbschnittSteuerung);

    // One section per question.
    f.AbschnittProFrageBtn->click();
    EXPECT_TRUE(f.AbschnitteCbx->isChecked());
    EXPECT_GT(f.Tabelle().AbschnittAnzahl(), 2);
    EXPECT_EQ(f.Formular()->Optionen.Fragepositionen.split(';').size(), f.Tabelle().FrageAnzahl());
    f.AbschnittProFrageBtn->click();
    EXPECT_FALSE(f.AbschnitteCbx->isChecked());
}

// The text buttons open the layout's dialogs and the designer's hooks; what is confirmed is stored
// in the survey and shows in the page built next.
TEST_F(MobilVeroeffentlichen, TextButtonsStoreTheirTextsAndBuildThePage) {
    TOVCRhtml& f = fenster(beispiel());
    ScopedModalResponder antwort([](QDialog* d) {
        if (auto* h = qobject_cast<THeaderForm*>(d)) {
            h->Edit1->setText("Neue Kopfzeile <mobil>");
            return 1;
        }
        return 2;
    });
    f.TitelBtn->click();
    EXPECT_EQ(f.Tabelle().GetInfo("header"), QString("Neue Kopfzeile <mobil>"));
    EXPECT_EQ(f.HeaderEd, QString("Neue Kopfzeile <mobil>"));
    const QString seite = f.Formular()->Seite();
    EXPECT_TRUE(seite.contains("Neue Kopfzeile &lt;mobil&gt;")) << seite.mid(seite.indexOf("Neue") - 80, 200).toStdString();

    // Other texts through their hook; without the hook the button says so and stores nothing.
    f.SonstigeBtn->click();
    EXPECT_TRUE(prompt.asked.last().contains("ist in diesem Programm nicht enthalten"));
    DesignerAnschluesse().sonstigeTexte = [](QWidget*, QString& texte) {
        texte = "Weiter-Text\r\n";
        return true;
    };
    f.SonstigeBtn->click();
    EXPECT_TRUE(f.Tabelle().SonstigeTexte().startsWith("Weiter-Text"));
}

// "Öffnen" saves and closes the survey, then opens the one chosen; a cancelled choice leaves the
// window without a survey.
TEST_F(MobilVeroeffentlichen, OpeningAnotherSurveySavesTheFirst) {
    const QString erste = beispiel("Erste"), zweite = beispiel("Zweite");
    TOVCRhtml& f = fenster(erste);
    QFile::remove(ChangeExtension(erste, "cfg"));
    QString wahl = zweite;
    ScopedModalResponder antwort([&](QDialog* d) {
        auto* datei = qobject_cast<QFileDialog*>(d);
        if (!datei || wahl.isEmpty())
            return 2;
        datei->selectFile(wahl);
        return 1;
    });
    f.OeffnenBtn->click();
    EXPECT_TRUE(QFile::exists(ChangeExtension(erste, "cfg")));
    EXPECT_EQ(f.FbgEd->text(), zweite);
    EXPECT_TRUE(QFile::exists(ChangeExtension(zweite, "html")));
    wahl.clear();
    f.OeffnenBtn->click();
    EXPECT_EQ(f.FbgEd->text(), QString("--"));
}

// The QR code maker gets the address, the place and the survey folder; the clipboard picture
// becomes qr.bmp beside the survey.
TEST_F(MobilVeroeffentlichen, QrCodeMakerAndClipboard) {
    const QString pfad = beispiel();
    TOVCRhtml& f = fenster(pfad);
    f.FBGUrlEd->setText("https://dsp.example/edit/x");
    stub("qr_maker");
    f.QRBtn->click();
    EXPECT_EQ(QString::fromUtf8(waitForRecord(QDir(stubs()).filePath("qr_maker.args"))),
              QString("qr_maker|https://dsp.example/edit/x;%1;%2;%3\n")
                  .arg(f.x() + 100)
                  .arg(f.y() + 100)
                  .arg(f.Tabelle().GetFragebogenOrdner()));
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(bild);
    f.CopyClipBtn->click();
    EXPECT_FALSE(QImage(QDir(daten()).filePath("qr.bmp")).isNull());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("https://dsp.example/edit/x"));
}

// With the program's dialogs hooked in, the mobile window opens the web form's section, jump and
// imprint dialogs and keeps what they confirm.
TEST_F(MobilVeroeffentlichen, TheProgramsSectionJumpAndImprintDialogs) {
    OptionsDialogeAnschliessen();
    const QString pfad = beispiel();
    TOVCRhtml& f = fenster(pfad);
    QStringList gezeigt;
    QString abschnitte, sprung;
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        gezeigt << QString::fromLatin1(d->metaObject()->className());
        if (auto* a = qobject_cast<TAbschnittDlg*>(d)) {
            abschnitte = a->AbschnittStr();
            return 1;
        }
        if (auto* s = qobject_cast<TAbschnittSteuerungsDlg*>(d)) {
            s->SpruengeUebernehmen();
            sprung = s->SteuerString();
            return 1;
        }
        if (auto* a = qobject_cast<TAutorenDlg*>(d)) {
            a->SetText("Jo Meier\nSchule am Park");
            return 1;
        }
        return 2;
    });
    f.AbschnittProFrageBtn->click();
    ASSERT_GT(f.Tabelle().AbschnittAnzahl(), 2);
    f.AbschnitteCbx->click(); // off
    f.AbschnitteCbx->click(); // on: the section dialog
    EXPECT_TRUE(f.AbschnitteCbx->isChecked());
    EXPECT_EQ(f.Formular()->Optionen.Abschnitte, abschnitte);
    f.FrageSteuerungsCbx->click();
    EXPECT_TRUE(f.FrageSteuerungsCbx->isChecked());
    EXPECT_TRUE(f.Formular()->Optionen.AbschnittSteuerung);
    EXPECT_EQ(f.Formular()->Optionen.Jumpcondis, QString(sprung).replace("- Ziel ist", "X"));
    f.AutorBtn->click();
    // The imprint's first line is the author; the institution stays.
    EXPECT_EQ(f.Tabelle().GetInfo("author"), QString("Jo Meier<br>Schule am Park"));
    EXPECT_EQ(f.Tabelle().GetInfo("institution"), QString("Gesamtschule am Stadtpark"));
    // The reply page of a registered survey (the program's survey is the window's).
    TableForm = &f.Tabelle();
    const TDspInfo d = registriert(f, false);
    ASSERT_TRUE(f.RueckmeldeTextBtn->isVisibleTo(&f));
    ASSERT_TRUE(f.RueckmeldeTextBtn->isEnabled());
    f.RueckmeldeTextBtn->click();
    EXPECT_EQ(f.DspInfo1().DSPEditUrl, d.DSPEditUrl) << "cancelled: unchanged";
    EXPECT_EQ(gezeigt, QStringList({"TAbschnittDlg", "TAbschnittSteuerungsDlg", "TAutorenDlg",
                                    "Webform::TURueckmeldeDlg"}));
}

// A destination chosen with OK but not registered yet is kept in the survey's settings, so the
// re-reading before an upload finds it.
TEST_F(MobilVeroeffentlichen, AChosenDestinationOutlivesTheNextReading) {
    const QString pfad = beispiel();
    TOVCRhtml& f = fenster(pfad);
    ScopedModalResponder antwort([](QDialog* d) {
        if (auto* a = alsDialog<TDatenAdressDlgC>(d)) {
            a->ComboBox1->setCurrentIndex(a->ComboBox1->findText("Testpunkt"));
            a->ComboBox1Change();
            return 1;
        }
        return 2;
    });
    f.DSPBtn->click();
    f.Rerender();
    EXPECT_EQ(f.DspInfo1().ServerName, QString("Testpunkt"));
    EXPECT_EQ(f.DspInfo1().selserverclass, QString("v"));
    EXPECT_FALSE(f.DspInfo1().FbgRegistered);
}
