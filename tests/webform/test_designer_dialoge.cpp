// The designer's dialogs offscreen: the answer destination dialog (server lists, provision modes
// with their layouts, the coupling of TAN, access code and replay protection, the name guard), the
// TAN list dialog, the registration wizard's pages and rules, and the form upload wizard.
#include "common/base/pathutils.h"
#include "common/base/textutils.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/settings.h"
#include "designerfixture.h"
#include "platform/ui/modalresponder.h"
#include "surveybuilder.h"
#include "tooltest.h"
#include "webform/designer/anmeldwiz.h"
#include "webform/designer/datenadressaufrufer.h"
#include "webform/designer/datenadressdlg.h"
#include "webform/designer/ovftpwiz.h"
#include "webform/designer/tandlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// The designer window as the dialog sees it.
struct Aufrufer : TDatenAdressAufrufer {
    // Stands for the designer's own record. Tests fill it before they open a dialog and read from
    // it what the dialog has handed back.
    TDspInfo info;
    QString befragung;
    // Counts how often the dialog asked for a new form.
    int neu = 0;
    QWidget* AufruferFenster() override { return nullptr; }
    TDspInfo AufruferDspInfo() override { return info; }
    void SetAufruferDspInfo(const TDspInfo& i) override { info = i; }
    void AufruferNeuerBogen() override { ++neu; }
    void AufruferRerender() override {}
    void SetAufruferFremdsteuerung(bool) override {}
    QString AufruferBefragung() override { return befragung; }
    int AufruferFrageAnzahl() override { return 3; }
};

// The entries in their order, so that one comparison covers texts, count and sequence of a list.
QStringList eintraege(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

class Dialoge : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        const QString http = dsp_->url("http", "/dsp/");
        // An entry is name;address;type;class letter, and "--" in place of the address makes it a
        // heading. The servers all lead to the same DSP double, so the dialog can tell them apart
        // only by name, type and class. The list holds the special cases on purpose: a heading
        // directly before another, a heading with nothing but an unsuitable server below it, and
        // two servers of class v that differ in type (30 and 20).
        serverliste({"- bitte wählen -;--", "Kopf klassisch;--", "Punkt P;" + http + ";16;p;;",
                     "Punkt U;" + http + ";16;u;;", "Punkt V;" + http + ";30;v;;", "Punkt V alt;" + http + ";20;v;;",
                     "Punkt Z;" + http + ";30;z;;", "Punkt E;" + http + ";30;e;;", "Punkt K;" + http + ";30;k;;",
                     "Kopf nur I;--", "Punkt I;" + http + ";16;i;;"});
        aufrufer.info.FbgName = "Umfrage";
        aufrufer.info.DspFbgName = "Umfrage";
        aufrufer.befragung = QDir(daten()).filePath("Umfrage.qdf");
    }
    // The record goes in before the dialog is shown, as a caller would do it. Tests that change
    // aufrufer.info afterwards make a new dialog to see the effect.
    std::unique_ptr<TDatenAdressDlgC> dialog(TDatenAdressProfil profil = TDatenAdressProfil::Klassisch) {
        auto d = std::make_unique<TDatenAdressDlgC>(&aufrufer, nullptr, profil);
        d->SetDspInfo2(aufrufer.info);
        d->show();
        return d;
    }
    // Selects a server as a user would: first the index, then the change handler, which reads the
    // new selection. A name that is not in the list gives index -1 and clears the selection.
    void waehle(TDatenAdressDlgC& d, const QString& server) {
        d.ComboBox1->setCurrentIndex(d.ComboBox1->findText(server));
        d.ComboBox1Change();
    }
    Aufrufer aufrufer;
};

} // namespace

TEST_F(Dialoge, ServerListsKeepTheirHeadingsAndSuitableServers) {
    auto d = dialog();
    // A heading followed by another heading goes; so do servers of classes other than p, u, v, z, e
    // with their heading.
    EXPECT_EQ(eintraege(d->ComboBox1), QStringList({"Kopf klassisch", "Punkt P", "Punkt U", "Punkt V", "Punkt V alt",
                                                    "Punkt Z", "Punkt E"}));
    // The mobile profile lists the same servers but takes over only v, z, e.
    auto m = dialog(TDatenAdressProfil::Mobil);
    EXPECT_EQ(m->ComboBox1->count(), d->ComboBox1->count());
    EXPECT_EQ(m->TANchk->text(), QString("TANs verwenden"));
    EXPECT_FALSE(m->TanWdhChk->isVisibleTo(m.get()));
    waehle(*m, "Punkt P");
    // For a class the profile does not take over, the address field shows a message in place of
    // the address.
    EXPECT_EQ(m->AdressEd->text(), QString("- DSP nicht für mobile Formulare vorbereitet -"));
}

TEST_F(Dialoge, ModesOfTheServerClassesAndTheirLayouts) {
    // A row holds the server, the modes offered, the one preselected, its letter, the dialog
    // height and whether the access panel shows. The layout follows the mode and not the server's
    // class: "Punkt Z" and "Punkt E" start in "direkt" with letter v, and so have the same 540 and
    // the same panel as "Punkt V".
    const struct {
        const char* server;
        QStringList modi;
        const char* gewaehlt;
        const char* modus;
        int hoehe;
        bool zugang;
    } faelle[] = {
        {"Punkt P", {"extern"}, "extern", "p", 478, false},
        {"Punkt U", {"extern", "hochladen"}, "hochladen", "u", 478, false},
        {"Punkt V", {"extern", "hochladen", "direkt"}, "direkt", "v", 540, true},
        {"Punkt Z", {"extern", "hochladen", "direkt", "korrigierbar"}, "direkt", "v", 540, true},
        {"Punkt E", {"extern", "hochladen", "direkt", "korrigierbar", "beschränkbar"}, "direkt", "v", 540, true},
    };
    auto d = dialog();
    for (const auto& f : faelle) {
        waehle(*d, QString::fromUtf8(f.server));
        EXPECT_EQ(eintraege(d->ComboBox2), f.modi) << f.server;
        EXPECT_EQ(d->ComboBox2->currentText(), QString::fromUtf8(f.gewaehlt)) << f.server;
        EXPECT_EQ(d->selserverclass, QString(f.modus)) << f.server;
        EXPECT_EQ(d->height(), f.hoehe) << f.server;
        EXPECT_EQ(d->ZugangPnl->isVisibleTo(d.get()), f.zugang) << f.server;
    }
    // Mode "z": 558 high, not classic; "extern" on a class u server makes the letter "p".
    waehle(*d, "Punkt Z");
    // Index 3 is "korrigierbar" in the list of "Punkt Z". Choosing it moves the letter from the
    // preselected v to z.
    d->ComboBox2->setCurrentIndex(3);
    d->ComboBox2Change();
    EXPECT_EQ(d->selserverclass, QString("z"));
    EXPECT_EQ(d->height(), 558);
    EXPECT_FALSE(d->DspInfo2().classicDSP);
    waehle(*d, "Punkt E");
    // Index 4 is "beschränkbar", which of the servers here only "Punkt E" offers.
    d->ComboBox2->setCurrentIndex(4);
    d->ComboBox2Change();
    d->RestrictCbx->setChecked(true);
    d->RestrictCbxMouseUp();
    // The layout is worked out again with the restriction box ticked; the 676 checked next is the
    // height with the restrictions open.
    d->ModusLayoutSetzen();
    EXPECT_EQ(d->height(), 676);
    EXPECT_EQ(d->DspInfo2().DSPFeatures, QString("extended"));
    waehle(*d, "Punkt U");
    d->ComboBox2->setCurrentIndex(0);
    d->ComboBox2Change();
    EXPECT_EQ(d->selserverclass, QString("p"));

    // A stored record of class w whose server is not listed keeps its letter.
    aufrufer.info.ServerName = "Fremder Punkt";
    // With no listed server to take the modes from, the list falls back to "extern" with nothing
    // selected. The letter w must survive this, since a selection would replace it with the letter
    // of a mode.
    aufrufer.info.ServerClass = "w";
    auto w = dialog();
    EXPECT_EQ(eintraege(w->ComboBox2), QStringList{"extern"});
    EXPECT_EQ(w->ComboBox2->currentIndex(), -1);
    EXPECT_EQ(w->selserverclass, QString("w"));
    EXPECT_EQ(w->DspInfo2().neuDsp, 16);
}

TEST_F(Dialoge, TanAccessCodeAndReplayProtectionAreCoupled) {
    auto d = dialog();
    waehle(*d, "Punkt V");
    // Access code on a DSP of type 30: TAN off, replay protection "Formular" and locked.
    d->TANchk->setChecked(true);
    d->TANchkMouseUp();
    d->PinChk->setChecked(true);
    d->PinChkMouseUp();
    EXPECT_FALSE(d->TANchk->isChecked());
    EXPECT_EQ(d->ReplayCbx->currentText(), QString("Formular"));
    EXPECT_FALSE(d->ReplayCbx->isEnabled());
    EXPECT_EQ(d->PinChk->text(), QString("Zugangscode:"));
    EXPECT_TRUE(d->PinEd->isVisibleTo(d.get()));
    // TAN again: the access code goes, replay protection "- ohne -", locked.
    d->TANchk->setChecked(true);
    d->TANchkMouseUp();
    EXPECT_FALSE(d->PinChk->isChecked());
    EXPECT_EQ(d->ReplayCbx->currentText(), QString("- ohne -"));
    EXPECT_FALSE(d->ReplayCbx->isEnabled());
    EXPECT_EQ(d->TANchk->text(), QString("TAN-Verfahren")); // the form is now served by the DSP
    // No button has been pressed yet, so this shows that the dialog writes a change through to its
    // caller at once and asks it for a new form.
    EXPECT_TRUE(aufrufer.info.useTan);
    EXPECT_GT(aufrufer.neu, 0);
    // A DSP of type 20 offers no replay protection.
    waehle(*d, "Punkt V alt");
    // The TAN box is still ticked from the step before and is cleared first, so that the access
    // code is looked at alone. The same step gave "Formular" on the type 30 server above.
    d->TANchk->setChecked(false);
    d->TANchkMouseUp();
    d->PinChk->setChecked(true);
    d->PinChkMouseUp();
    EXPECT_EQ(d->ReplayCbx->currentText(), QString("- ohne -"));
    // Editing and confirmation form exclude each other.
    waehle(*d, "Punkt Z");
    // Index 3 is "korrigierbar", the mode in which the box for editing is tried here.
    d->ComboBox2->setCurrentIndex(3);
    d->ComboBox2Change();
    d->EditDataCbx->setChecked(true);
    d->EditDataCbxMouseUp();
    EXPECT_FALSE(d->confirmformCbx->isEnabled());
    EXPECT_TRUE(d->DspInfo2().editable);
}

TEST_F(Dialoge, RestrictionsNeedAProtectionAndTheNameIsGuarded) {
    auto d = dialog();
    waehle(*d, "Punkt E");
    d->ComboBox2->setCurrentIndex(4);
    d->ComboBox2Change();
    d->RestrictCbx->setChecked(true);
    d->RestrictCbxMouseUp();
    // No TAN and no access code have been ticked in this dialog; with the first replay entry as
    // well, nothing protects the survey and the registration has to be refused.
    d->ReplayCbx->setCurrentIndex(0);
    int wizard = 0;
    // Counts every modal dialog and closes it. A count of 0 after the click shows that the refusal
    // came before the wizard opened; if it did open, the responder would keep the test from
    // waiting on it.
    ScopedModalResponder antwort([&](QDialog*) {
        ++wizard;
        return 2;
    });
    d->AnmeldenBtn->click();
    EXPECT_EQ(wizard, 0);
    EXPECT_TRUE(prompt.asked.last().startsWith("Beschränkungen sind nur möglich"));

    // A registered survey's name: No restores it.
    aufrufer.info.FbgRegistered = true;
    // From here the caller's record describes a registered survey. Its name on the DSP differs
    // from FbgName, so the check of the name field shows which of the two is displayed, and the
    // server can no longer be changed.
    aufrufer.info.neuDsp = 30;
    aufrufer.info.ServerName = "Punkt V";
    aufrufer.info.DspFbgName = "Umfrage_DSP";
    auto r = dialog();
    EXPECT_EQ(r->fbgNameEd->text(), QString("Umfrage_DSP"));
    EXPECT_FALSE(r->ComboBox1->isEnabled());
    // The answer has to be set before setText, because the question is asked while setText is
    // still running.
    prompt.answer = mrNo;
    r->fbgNameEd->setText("Anders");
    EXPECT_EQ(r->fbgNameEd->text(), QString("Umfrage_DSP"));
    EXPECT_TRUE(r->DspInfo2().FbgRegistered);
    prompt.answer = mrYes;
    r->fbgNameEd->setText("Anders");
    EXPECT_FALSE(r->DspInfo2().FbgRegistered);
    // The registration was given up by the Yes above, so this checks the length alone: 33
    // characters go in and 32 remain.
    r->fbgNameEd->setText(QString(33, 'a'));
    EXPECT_EQ(r->fbgNameEd->text().size(), 32);
    // Cancel hands the record at the last preparation back.
    r->CancelBtnClick();
    EXPECT_EQ(aufrufer.info.DspFbgName, QString("Umfrage_DSP"));
}

TEST_F(Dialoge, TanListsAreMadeStruckAndReadByTheirRules) {
    TTanDlg t(dsp, QDir(daten()).filePath("Umfrage.qdf"));
    // The used TANs are not given but worked out as the list without the free ones: A111, B222,
    // C333 less B222 and C333 leaves A111. That is the single row expected in the used grid, where
    // column 1 holds the TAN.
    t.SetTans("A111\r\nB222\r\nC333\r\n");
    t.SetFreieTans("B222\r\nC333\r\n");
    EXPECT_EQ(t.VerbrauchtGrid->rowCount(), 1);
    EXPECT_EQ(t.VerbrauchtGrid->item(0, 1)->text(), QString("A111"));
    t.show();
    // The grid on this page lists used and free TANs together, hence three rows against two in the
    // free grid. The same row number therefore means different TANs in the two grids.
    t.TabBar->setCurrentIndex(3);
    EXPECT_EQ(t.NeuGrid->rowCount(), 3);
    // A click on "C333" in the free grid (its second row) strikes C333, not the second new row.
    QTest::mouseClick(t.FreiGrid->viewport(), Qt::LeftButton, {}, t.FreiGrid->visualItemRect(t.FreiGrid->item(1, 1)).center());
    EXPECT_EQ(t.Tans(), QString("A111\r\nB222\r\n"));
    // Toggling a struck TAN takes it back: C333 is in the list again, at its old place.
    t.TanUmschalten("C333");
    EXPECT_EQ(t.Tans(), QString("A111\r\nB222\r\nC333\r\n"));

    // "nur ergänzen": 6 more of 6 digits; OK only now.
    EXPECT_FALSE(t.OKBtn->isEnabled());
    // Three TANs are there, so six more make the nine rows expected.
    t.AnzahlEd->setValue(6);
    t.ErzeugenBtn->click();
    EXPECT_EQ(t.NeuGrid->rowCount(), 9);
    EXPECT_TRUE(t.OKBtn->isEnabled());
    // "komplett" asks; No leaves the list.
    t.KomplettRbn->setChecked(true);
    prompt.answer = mrNo;
    t.ErzeugenBtn->click();
    EXPECT_EQ(t.NeuGrid->rowCount(), 9);
    EXPECT_TRUE(prompt.asked.last().startsWith("Achtung, alte TANs werden gelöscht!"));
    // An impossible count is refused with a message.
    prompt.answer = mrYes;
    // Four digits without a leading zero run from 1000 to 9999, which is 9000 different numbers,
    // so 9001 cannot be made. The answer is set to Yes before, so that the question about deleting
    // the old TANs does not stop the attempt.
    t.StellenEd->setValue(4);
    t.AnzahlEd->setValue(9001);
    t.ErzeugenBtn->click();
    EXPECT_TRUE(prompt.asked.last().contains("9000")) << prompt.asked.last().toStdString();
    // Reading a file with exactly two rows in the list replaces them.
    writeFile("neu.lst", "X1\r\nX2\r\nX3\r\n");
    // The mode is set to adding on purpose: with two rows in the list the file still replaces them
    // and R1 and R2 are gone.
    t.ErgaenzenRbn->setChecked(true);
    t.SetTans("R1\r\nR2\r\n");
    // Tab 3 is already the current one, so setCurrentIndex(3) would send no signal. The handler is
    // called directly to make the page take up the new list.
    t.TabBarChange(3);
    t.TanDateiEinlesen(path("neu.lst"));
    EXPECT_EQ(t.Tans(), QString("X1\r\nX2\r\nX3\r\n"));
    // OK gives a result only on the page "Erweitern".
    t.TabBar->setCurrentIndex(0);
    // A click on a disabled button does nothing, so the button is enabled by hand to let the click
    // reach its handler on the first page.
    t.OKBtn->setEnabled(true);
    t.OKBtn->click();
    EXPECT_EQ(t.result(), mrCancel);

    // Refresh buttons: hidden for a registered survey of mode v without TANs.
    TDspInfo info;
    info.selserverclass = "v";
    info.FbgRegistered = true;
    TTanDlg u(dsp, QString());
    u.SetDspInfoP(info);
    // isHidden and not isVisible: this dialog is never shown, so isVisible would be false for any
    // button in it, while isHidden tells whether this one was hidden explicitly.
    EXPECT_TRUE(u.AktualisierenBtn1->isHidden());
}

TEST_F(Dialoge, TheRefreshFromTheDspRewritesBothLists) {
    // The survey on the double has two TANs, F1 and F2. Name and both passwords have to match
    // those put into the record below for the refresh to get them.
    dsp_->survey("Umfrage_DSP", "befrag1", "server1", {}, {"F1", "F2"});
    const QString qdf = QDir(daten()).filePath("Umfrage.qdf");
    TDspInfo info;
    info.ServerAdresse = dsp_->url("http", "/dsp/");
    info.DspFbgName = "Umfrage_DSP";
    info.befragungspw = "befrag1";
    info.serverpw = "server1";
    TTanDlg t(dsp, qdf);
    t.SetDspInfoP(info);
    t.TansVomDspHolen();
    EXPECT_EQ(prompt.asked.last(), QString("Aktuellen Stand der TANs vom Server übernommen!"));
    // Both files lie beside the survey under its base name, here Umfrage.tan and Umfrage.ta0, with
    // a line end of CR LF after each TAN. The free grid must follow as well, without the dialog
    // being opened again.
    EXPECT_EQ(readFile(ChangeExtension(qdf, "tan")), QByteArray("F1\r\nF2\r\n"));
    EXPECT_EQ(readFile(ChangeExtension(qdf, "ta0")), QByteArray("F1\r\nF2\r\n"));
    EXPECT_EQ(t.FreiGrid->rowCount(), 2);
}

TEST_F(Dialoge, RegistrationWizardPagesAndInputRules) {
    const QString qdf = QDir(daten()).filePath("Umfrage.qdf");
    TAnmeldWiz w(dsp, qdf, nullptr);
    AnmeldWizEinrichten(w, dsp_->url("http", "/dsp/"));
    w.show();
    EXPECT_EQ(w.HeaderPnl->text(), QString("Beschreibung"));
    EXPECT_EQ(w.SeitenPnl->text(), QString("[1 von 4]"));
    EXPECT_FALSE(w.backbtn->isEnabled());
    EXPECT_TRUE(w.nextBtn->isEnabled());
    w.nextBtn->click();
    EXPECT_EQ(w.Notebook1->currentIndex(), 2);
    EXPECT_TRUE(w.InternetCbx->isChecked());
    // setText sends textChanged but not textEdited, which Qt keeps for input by the user. The
    // signal is sent by hand so that the wizard checks its fields as it does while someone types.
    const auto tippe = [](QLineEdit* e, const QString& t) {
        e->setText(t);
        emit e->textEdited(t);
    };
    tippe(w.VornamenEd, "Jo");
    EXPECT_FALSE(w.nextBtn->isEnabled());
    tippe(w.VornamenEd, "Joe");
    tippe(w.Namened, "Meier");
    tippe(w.PwEd, "befrag1");
    tippe(w.PwEd2, "befrag1");
    tippe(w.ServerPwEd, "server1");
    tippe(w.EmailEd, "jo@exampl.de"); // 12 characters
    EXPECT_FALSE(w.nextBtn->isEnabled());
    tippe(w.EmailEd, "jo@example.de");
    EXPECT_TRUE(w.nextBtn->isEnabled());
    // Different passwords: the warning and no move.
    tippe(w.PwEd2, "befrag2");
    w.nextBtn->click();
    EXPECT_EQ(w.Notebook1->currentIndex(), 2);
    EXPECT_EQ(prompt.asked.last(), QString("Befragungskennwort und Wiederholung sind unterschiedlich!"));
    tippe(w.PwEd2, "befrag1");
    // The DSP holds data of that name: page 4 with its records; deleting registers anew.
    dsp_->control({{"cmd", "survey"}, {"name", "Umfrage_DSP"}, {"pw", "befrag1"}, {"spw", "server1"},
                   {"data", QJsonArray{"1", "2"}}, {"last", 1700000000}});
    w.nextBtn->click();
    EXPECT_EQ(w.Notebook1->currentIndex(), 4);
    EXPECT_EQ(w.BestandAnzahlLbl->text(), QString("2"));
    // The expected text is made with the same conversion from Unix time, so the check does not
    // depend on the time zone of the machine.
    EXPECT_EQ(w.BestandZeitLbl->text(), UnixToDateTime("1700000000").toString("dd.MM.yyyy hh:mm:ss"));
    EXPECT_FALSE(w.nextBtn->isEnabled());
    w.LoeschDSBtn->click();
    EXPECT_TRUE(w.nextBtn->isEnabled());
    w.nextBtn->click();
    EXPECT_EQ(w.Notebook1->currentIndex(), 5);
    // Deleting and registering are not finished when the click returns. The macro keeps the event
    // loop running until the button text changes, for at most 30 seconds, and the checks after it
    // rely on that.
    QTRY_COMPARE_WITH_TIMEOUT(w.fertigbtn->text(), QString("Beenden"), 30000);
    EXPECT_TRUE(w.fertig);
    EXPECT_FALSE(w.nextBtn->isEnabled());
    EXPECT_FALSE(w.cancelbtn->isEnabled());
    EXPECT_TRUE(w.DspInfo3().FbgRegistered);
    w.fertigbtn->click();
    EXPECT_EQ(w.result(), mrOk);
}

TEST_F(Dialoge, LocalDspUsesTheSettingsValuesAndIntranetSkipsTheTest) {
    TAnmeldWiz w(dsp, QDir(daten()).filePath("Umfrage.qdf"), nullptr);
    TDspInfo info;
    info.ServerAdresse = dsp_->url("http", "/dsp/");
    info.neuDsp = 30;
    info.FbgName = "Umfrage";
    info.DspFbgName = "Umfrage";
    // Class "o" is what makes the wizard treat the DSP as the local one and take its values from
    // the settings; the class of the chosen mode stays v. Both are set before the wizard is shown.
    w.ServerClass = "o";
    w.selServerClass = "v";
    w.PHPUrl = info.ServerAdresse;
    w.SetDspInfo3(info);
    // Without the pause the registration is complete when the click returns, so fertig can be
    // checked directly.
    w.PauseNachAnmeldung = 0;
    w.show();
    EXPECT_EQ(w.ServerPwEd->text(), DspSettings().LocalAccessValue);
    // Nothing has been typed: one click on the first page goes through to the registration.
    w.nextBtn->click();
    EXPECT_TRUE(w.fertig) << w.LogEd->toPlainText().toStdString();
    // The first request on record is the registration. Its fields show what was filled in for the
    // user: survey password and e-mail from the settings, and a fixed filler as first name.
    const QJsonObject r = dsp_->requests().first().toObject();
    EXPECT_EQ(RecordedField(r, "TPasswortb"), DspSettings().DesignerSurveyPassword);
    EXPECT_EQ(RecordedField(r, "TEmail"), DspSettings().LocalEmail);
    EXPECT_EQ(RecordedField(r, "TVorname"), QString("vvvvv"));

    // The settings are shared by the whole program, so the value is put back at the end of the
    // test. The checks between are EXPECTs, which do not leave the test early and skip that line.
    Settings().intranet = true;
    TAnmeldWiz i(dsp, QString(), nullptr);
    i.show();
    i.nextBtn->click();
    // In the intranet the wizard stops at the page with the online question, which it passes over
    // when it has reached the internet itself.
    EXPECT_EQ(i.Notebook1->currentIndex(), 1);
    EXPECT_TRUE(i.InternetCbx->isChecked());
    Settings().intranet = false;
}

TEST_F(Dialoge, UploadWizardGoesToThePasswordsAndUploadsWhatTheModeNeeds) {
    writeFile("daten/Umfrage.htm", "<html><form></form></html>");
    writeFile("daten/tofill.htm", "<html>aus</html>");
    TDspInfo info;
    info.httyp = "htm";
    dsp.SetDSPInfo4(info);
    // Builds an upload wizard for a registered survey in the given mode. A formUrl of "--" means
    // that there is no address of a form yet; a successful upload puts one in its place.
    const auto wizard = [&](const QString& modus, const QString& formUrl) {
        auto w = std::make_unique<TOvFtpWiz>(dsp);
        w->DSPFormUrl = formUrl;
        w->SetFormularName(QDir(daten()).filePath("Umfrage.htm"));
        w->SetPHPUrl(dsp_->url("http", "/dsp/"));
        w->SetServerFBGNameFTPwiz("Umfrage_DSP");
        w->SetServerClass(modus);
        w->registered = true;
        return w;
    };
    auto w = wizard("p", dsp_->url("http", "/dsp/edit/x"));
    w->show();
    EXPECT_EQ(w->Notebook1->currentIndex(), 4);
    EXPECT_EQ(w->HeaderPnl->text(), QString("Kennworte eingeben"));
    EXPECT_TRUE(w->SeitenPnl->text().isEmpty());
    // Here setText is enough to have the input checked, unlike in the registration wizard, where
    // textEdited has to be sent as well. Three characters are too few for the server password,
    // four will do.
    w->ServerKwEd->setText("abc");
    EXPECT_FALSE(w->nextBtn->isEnabled());
    w->ServerKwEd->setText("abcd");
    EXPECT_TRUE(w->nextBtn->isEnabled());
    w->backbtn->click();
    EXPECT_EQ(w->Notebook1->currentIndex(), 0);
    // Mode p: the option is disabled but ticked; Next leads to the passwords.
    EXPECT_FALSE(w->DSPbtn->isEnabled());
    EXPECT_TRUE(w->DSPbtn->isChecked());
    w->nextBtn->click();
    EXPECT_EQ(w->Notebook1->currentIndex(), 4);

    // Mode z with the form to fill in: two uploads.
    auto z = wizard("z", "--");
    z->show();
    EXPECT_EQ(z->Notebook1->currentIndex(), 4);
    z->BefragungsKWed->setText("befrag1");
    z->ServerKwEd->setText("server1");
    z->nextBtn->click();
    EXPECT_EQ(z->Notebook1->currentIndex(), 5);
    EXPECT_TRUE(z->Hochgeladen()) << z->LogEd->toPlainText().toStdString();
    EXPECT_EQ(z->fertigbtn->text(), QString("Beenden"));
    EXPECT_TRUE(z->DSPFormUrl.startsWith("https://dsp.example/edit/"));
    EXPECT_EQ(z->aktServerpw, QString("server1"));
    QStringList s;
    // The list covers the whole test up to here, in order. It also shows that the mode p wizard,
    // which got no further than its passwords, sent nothing.
    for (const QJsonValue& r : dsp_->requests())
        s << r.toObject()["script"].toString();
    EXPECT_EQ(s, QStringList({"ovupload.php", "ovupload_tofill.php"}));

    // A refused upload: "Beenden" still, but no address and no passwords.
    dsp_->script("ovupload.php", {{"status", 500}, {"body", "nein"}});
    auto f = wizard("v", "--");
    f->show();
    f->BefragungsKWed->setText("befrag1");
    f->ServerKwEd->setText("server1");
    f->nextBtn->click();
    EXPECT_FALSE(f->Hochgeladen());
    EXPECT_EQ(f->DSPFormUrl, QString("--"));
    EXPECT_TRUE(f->aktServerpw.isEmpty());
    EXPECT_TRUE(f->LogEd->toPlainText().contains("Die Übertragung der Dateien ist fehlgeschlagen."));
}
