// The designer window offscreen: start and closing with the restart of the main program, the
// regeneration rule, option pages and their stores, the publishing buttons, and the way of a
// survey from the answer destination dialog through the TAN list to its registration.
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/controls/colorvalue.h"
#include "common/controls/pastellform.h"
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
#include <QListWidget>
#include <QSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Webform;

// Adds nothing to DesignerTest; it only gives these tests a suite name of their own.
class Fenster : public DesignerTest {};

TEST_F(Fenster, ArgumentWithPlusOpensTheSurveyWithBlankAndRestartsTheMainProgram) {
    stub("orvanto4");
    const QString pfad = beispiel("Meine Umfrage");
    // The file on disk has a blank in its name and the argument a plus. Opening only works if the
    // window turns one into the other.
    TOVHtmlForm& f = fenster(QDir(daten()).filePath("Meine+Umfrage.qdf"));
    EXPECT_TRUE(f.BefragungOffen());
    EXPECT_TRUE(f.orvantostarten);
    EXPECT_FALSE(f.StartPnl->isVisible());
    EXPECT_EQ(f.Befragung(), pfad);
    // Only a lower limit, since the test does not depend on how often opening a survey generates
    // the form.
    EXPECT_GE(f.Erzeugungen(), 1);
    EXPECT_TRUE(QFile::exists(QDir(daten()).filePath("Meine Umfrage.htm")));
    // Index 1 is the tab with the source text, index 0 the browser preview.
    f.VorschauTabs->setCurrentIndex(1);
    EXPECT_TRUE(f.QuelltextMemo->toPlainText().contains("Orvanto_Form"));
    EXPECT_EQ(f.HTMLVorschauseite(), QDir(daten()).filePath("temp.htm"));
    schliessen();
    // The program runs as a separate process, so the test waits for its record. The record is the
    // program name, a bar and the arguments, here the real path with the blank.
    EXPECT_EQ(QString::fromUtf8(waitForRecord(QDir(stubs()).filePath("orvanto4.args"))), "orvanto4|" + pfad + "\n");
    // The survey was saved and closed, its style file beside it.
    EXPECT_FALSE(tf.FragenDBConnected());
    EXPECT_TRUE(QFile::exists(ChangeExtension(pfad, "cfg")));
}

TEST_F(Fenster, NoSurveyAndOpenedSurveysRestartNothing) {
    stub("orvanto4");
    // No survey opens for this name, and the window stays on its start panel.
    TOVHtmlForm& f = fenster("---.qdf");
    EXPECT_FALSE(f.BefragungOffen());
    EXPECT_TRUE(f.StartPnl->isVisible());
    EXPECT_FALSE(f.orvantostarten);
    // "Öffnen" opens a survey; it does not restart the main program either.
    const QString pfad = beispiel();
    // Answers each modal dialog while it is in scope. The file dialog gets the survey selected and
    // is accepted with 1; an unexpected dialog is left with 2 and so cannot block the test.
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
    // Lets pending events run first, so that a start queued while closing has had its chance
    // before its absence is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(QDir(stubs()).filePath("orvanto4.args")));
    // Opening and closing without a change must not raise any question.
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
    // The default of readBool is false too, so this also passes if the key was never written. The
    // second half, answered with yes, shows that the key is stored at all.
    EXPECT_FALSE(TIniFile(ChangeExtension(pfad, "cfg")).readBool("Web", "Separator", false));

    TOVHtmlForm& g = fenster(pfad);
    // Starts again from the unticked box. Had the first change been stored despite the "no", this
    // click would untick it and the last expectation would fail.
    g.TrennlinieChk->click();
    prompt.answer = mrYes;
    schliessen();
    EXPECT_TRUE(TIniFile(ChangeExtension(pfad, "cfg")).readBool("Web", "Separator", false));
}

TEST_F(Fenster, OptionsGoIntoTheRecordAndRegenerate) {
    TOVHtmlForm& f = fenster(beispiel());
    // Later counts are relative to this one, as opening has already generated the form.
    const int n = f.Erzeugungen();
    f.franzoesischCbx->click();
    EXPECT_TRUE(f.Optionen().Franzoesisch);
    // The language code is 3 for French, 2 for English and 1 when neither box is ticked.
    EXPECT_EQ(f.Optionen().JavaSprache(), 3);
    f.EnglischCbx->click();
    // The two boxes exclude each other. Unticking French from the program must not regenerate a
    // second time, or the count below would exceed five.
    EXPECT_FALSE(f.franzoesischCbx->isChecked());
    EXPECT_EQ(f.Optionen().JavaSprache(), 2);
    f.EnglischCbx->click();
    EXPECT_EQ(f.Optionen().JavaSprache(), 1);
    f.TextWidthEd->setText("1140");
    // The typed width takes effect with this click.
    f.extrabreitBtn->click();
    EXPECT_EQ(f.Optionen().Breite, 1140);
    f.sp3Btn->click();
    EXPECT_EQ(f.Optionen().Spalten, 3);
    // Five regenerations for five clicks: French, English on, English off, width, and columns.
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
    // The hook takes the place of the slider dialog, and false means cancelled. The click has
    // already ticked the box by then, so the window has to take the tick back.
    DesignerAnschluesse().schieber = [](QWidget*, const QVector<TSchieberKandidat>&, TSchieberErgebnis&) { return false; };
    f.SchieberCbx->click();
    EXPECT_FALSE(f.SchieberCbx->isChecked());
    EXPECT_TRUE(f.Image1->isHidden());
    EXPECT_FALSE(f.Optionen().Schieber);
    DesignerAnschluesse().schieber = [](QWidget*, const QVector<TSchieberKandidat>& k, TSchieberErgebnis& e) {
        // The result needs one flag for each candidate, so the vector takes its size from the list
        // handed in.
        e.Slider = QVector<bool>(k.size(), true);
        return true;
    };
    f.SchieberCbx->click();
    EXPECT_TRUE(f.SchieberCbx->isChecked());
    // isHidden asks for the widget's own state, so the answer does not depend on whether its
    // parents are shown.
    EXPECT_FALSE(f.Image1->isHidden());
    EXPECT_TRUE(f.Optionen().Schieber);
    // Without a hook the dialog says it is not part of the program.
    DesignerAnschluesse() = TDesignerAnschluesse{};
    // A click on a disabled button does nothing, so the button is enabled first to reach the
    // message.
    f.DropDownWahlBtn->setEnabled(true);
    f.DropDownWahlBtn->click();
    EXPECT_TRUE(prompt.asked.last().contains("nicht enthalten"));
}

TEST_F(Fenster, SectionsPerQuestionAndTooFewSectionsForJumps) {
    const QString pfad = beispiel();
    TOVHtmlForm& f = fenster(pfad);
    // The button works as a toggle: the first click makes one section for each question, the
    // second takes the sections and their headings away again.
    f.AbschnittProFrageBtn->click();
    EXPECT_TRUE(f.AbschnitteCbx->isChecked());
    EXPECT_TRUE(f.Optionen().AbschnitteBilden);
    // The text begins with a letter, s or p, and goes on with the numbers of the questions that
    // start a section; the test accepts either letter.
    EXPECT_TRUE(f.Optionen().Abschnitte.startsWith("s;1;2;3") || f.Optionen().Abschnitte.startsWith("p;1;2;3"));
    // The headings are written into the survey's database and not just into the options, so
    // question 2 is now called "Abschnitt 2" there.
    EXPECT_EQ(sqlite(pfad, "SELECT Ueberschrift FROM questions WHERE Nr = 2"), QString("Abschnitt 2"));
    EXPECT_TRUE(f.AbschnittSteuerungsCbx->isEnabled());
    f.AbschnittProFrageBtn->click();
    EXPECT_FALSE(f.Optionen().AbschnitteBilden);
    EXPECT_EQ(sqlite(pfad, "SELECT count(*) FROM questions WHERE Ueberschrift LIKE 'Abschnitt%'"), QString("0"));

    // Jump control with fewer than three sections: the hint, then it stays off.
    prompt.answer = mrNo;
    // The second click has left no sections, which is below the three needed, and the "no" to the
    // hint leaves it that way.
    f.SprungsteuerungFestlegen(true);
    EXPECT_FALSE(f.AbschnittSteuerungsCbx->isEnabled());
    EXPECT_FALSE(f.Optionen().AbschnittSteuerung);
}

TEST_F(Fenster, PublishingButtonsFollowTheSettings) {
    TOVHtmlForm& f = fenster(beispiel());
    // This is a copy. Changes to it reach the window when SetDspInfo is called with it, which also
    // updates the buttons.
    TDspInfo d = f.Optionen().Dsp;
    d.selserverclass = "v";
    d.ServerClass = "v";
    d.useTan = true;
    d.FbgRegistered = true;
    d.DSPEditUrl = "https://dsp.example/edit/Beispiel";
    f.SetDspInfo(d);
    // Asks whether the button would show within the window, which works without the window itself
    // being on screen.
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
    // The record still holds the edit address, but an unregistered survey must not offer it: the
    // field shows "--", and the buttons for the QR code and for copying are off.
    EXPECT_EQ(f.FbgUrlEd->text(), QString("--"));
    EXPECT_FALSE(f.QrCodeBtn->isEnabled());
    EXPECT_FALSE(f.UrlKopierenBtn->isEnabled());

    // A DSP with the feature "forms": the re-registration message, no wizard.
    d.selserverclass = "v";
    d.FbgRegistered = true;
    d.DSPFeatures = "forms";
    // Written straight into the record, as only the check in HochladenStarten matters here and not
    // the state of the buttons.
    f.Optionen().Dsp = d;
    bool wizard = false;
    // Any dialog at all would set the flag; the message goes through the prompt and does not
    // count.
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
    // The name tries to leave the survey folder. Only its last part may be used, so the copy must
    // be Beispiel_DSP in the data folder and not in the folder above, as the last two checks show.
    d.DspFbgName = "../Beispiel_DSP";
    f.SetDspInfo(d);
    f.SetneuerBogen(true);
    ASSERT_TRUE(QFile::exists(QDir(daten()).filePath("Beispiel.htf")));
    // Changed only after the template has been generated. The wizard must still get the existing
    // .htf, while the copy takes the ending htp.
    f.Optionen().Dsp.httyp = "htp";
    QString formular;
    ScopedModalResponder antwort([&](QDialog* dlg) {
        if (auto* w = alsDialog<TOvFtpWiz>(dlg))
            formular = w->FormularName();
        // The wizard is left at once; the test only needs the form name that it was given.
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
    // Removes the pause after the registration. The hook is static and outlives the test, so it is
    // set back to null once the dialogs are done; otherwise it would act on later tests.
    TDatenAdressDlgC::WizardVorbereitet = [](TAnmeldWiz& w) { w.PauseNachAnmeldung = 0; };
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        // Notes the class of each dialog as it opens, so the sequence of the three can be compared
        // afterwards.
        folge << QString::fromLatin1(d->metaObject()->className());
        if (auto* a = alsDialog<TDatenAdressDlgC>(d)) {
            a->ComboBox1->setCurrentIndex(a->ComboBox1->findText("Testpunkt"));
            // The handlers are called directly after the values are set, in the order in which a
            // user would operate the dialog: server first, then TANs, then registration.
            a->ComboBox1Change();
            EXPECT_EQ(a->ComboBox2->currentText(), QString("direkt"));
            a->TANchk->setChecked(true);
            a->TANchkMouseUp();
            a->AnmeldenBtn->click();
            // Returned where the dialog was operated through its own buttons, so that its own
            // result counts.
            return kDialogResult;
        }
        if (auto* t = alsDialog<TTanDlg>(d)) {
            // The number offered is 2, which the test leaves as it is; two lines in the .tan file
            // are the consequence.
            EXPECT_EQ(t->AnzahlEd->value(), 2);
            t->ErzeugenBtn->click();
            t->OKBtn->click();
            return kDialogResult;
        }
        if (auto* w = alsDialog<TAnmeldWiz>(d)) {
            AnmeldungDurchlaufen(*w);
            return kDialogResult;
        }
        return 2;
    });
    f.DSPBtnClick();
    TDatenAdressDlgC::WizardVorbereitet = nullptr;
    EXPECT_EQ(folge, QStringList({"Webform::TDatenAdressDlgC", "Webform::TTanDlg", "Webform::TAnmeldWiz"}));
    const QByteArray tan = readFile(ChangeExtension(pfad, "tan"));
    EXPECT_EQ(tan.count("\r\n"), 2);
    // Fresh lists are equal: no TAN has been used yet.
    EXPECT_EQ(tan, readFile(ChangeExtension(pfad, "ta0")));
    EXPECT_EQ(Skripte(dsp_->requests()), QStringList({"ovanmeld.php", "ovupload_tan.php", "ovupload_htf.php"}));
    EXPECT_TRUE(f.Optionen().Dsp.FbgRegistered);
    EXPECT_TRUE(f.FbgUrlEd->text().startsWith("https://dsp.example/edit/")) << f.FbgUrlEd->text().toStdString();
    // From here on the data are read back from the survey, so the registration is shown to be
    // stored and not merely held by the window.
    EXPECT_TRUE(IsFbgRegistered(pfad, TSettingsProgram::Satellite));
    TDspInfo gespeichert;
    ReadDspInfo(pfad, gespeichert, TSettingsProgram::Satellite);
    EXPECT_EQ(gespeichert.selserverclass, QString("v"));
    EXPECT_TRUE(gespeichert.useTan);
}

TEST_F(Fenster, ColourChoiceTicksTheBackgroundOfItsKind) {
    TOVHtmlForm& f = fenster(beispiel());
    QColor farbe("#FFE4C4");
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* p = alsDialog<TPastellForm>(d)) {
            // The responder captures farbe by reference, so assigning a new colour below changes
            // the answer of the next dialog.
            p->pastellColor = QColorToTColor(farbe);
            return 1;
        }
        return 2;
    });
    f.HGColorPnl->click();
    // The colour is kept without "#", and choosing it also switches the background on; no separate
    // tick is needed.
    EXPECT_EQ(f.Optionen().Seite.Farbe, QString("FFE4C4"));
    EXPECT_TRUE(f.Optionen().Seite.An);
    EXPECT_TRUE(f.HtmlHgChk->isChecked());
    farbe = QColor("#C8F9F8");
    f.Schriften[0].FarbePnl2->click(); // items: multiple choice
    EXPECT_EQ(f.Optionen().MehrfachBg.Farbe, QString("C8F9F8"));
    // The first entry stands for the items as a whole, so a single choice switches on the
    // backgrounds for multiple choice, scale and single choice together.
    EXPECT_TRUE(f.Optionen().MehrfachBg.An && f.Optionen().SkalaBg.An && f.Optionen().EinfachBg.An);
    EXPECT_TRUE(f.StilChanged());
    f.VorschauTabs->setCurrentIndex(1);
    EXPECT_TRUE(f.QuelltextMemo->toPlainText().contains("C8F9F8", Qt::CaseInsensitive));
}

TEST_F(Fenster, TansAreExtendedWithTheGeneratorProgramOrTheDialogAndUploaded) {
    const QString pfad = beispiel();
    TOVHtmlForm& f = fenster(pfad);
    writeFile("daten/Beispiel.tan", "T1\r\nT2\r\n");
    // T0 stands in the .ta0 but no longer in the .tan, so it counts as used. The dialog below
    // therefore shows two free TANs and one used.
    writeFile("daten/Beispiel.ta0", "T1\r\nT2\r\nT0\r\n");
    dsp_->survey("Beispiel_DSP", "befrag1", "server1", {}, {"T1", "T2"});
    TDspInfo d = f.Optionen().Dsp;
    d.ServerAdresse = dsp_->url("http", "/dsp/");
    d.ServerClass = d.selserverclass = "v";
    d.useTan = true;
    d.FbgRegistered = true;
    d.DspFbgName = "Beispiel_DSP";
    d.befragungspw = "befrag1";
    d.serverpw = "server1";
    f.SetDspInfo(d);

    // The generator program, when installed and wanted, gets the survey with ";0".
    stub("orvtan");
    prompt.answer = mrYes;
    f.TansErweitern();
    EXPECT_EQ(QString::fromUtf8(waitForRecord(QDir(stubs()).filePath("orvtan.args"))), "orvtan|" + pfad + ";0\n");
    // With the generator program the window leaves the work to it and sends nothing to the DSP
    // itself.
    EXPECT_TRUE(dsp_->requests().isEmpty());

    // Otherwise the dialog: its new TANs go to the DSP, and the DSP's lists come back.
    prompt.answer = mrNo;
    int zeilen = 0;
    ScopedModalResponder antwort([&](QDialog* dlg) {
        if (auto* t = alsDialog<TTanDlg>(dlg)) {
            EXPECT_EQ(t->FreiGrid->rowCount(), 2);
            EXPECT_EQ(t->VerbrauchtGrid->rowCount(), 1);
            t->TabBar->setCurrentIndex(3);
            t->AnzahlEd->setValue(3);
            t->ErzeugenBtn->click();
            zeilen = t->NeuGrid->rowCount();
            t->OKBtn->click();
            return kDialogResult;
        }
        return 2;
    });
    f.TansErweitern();
    // Three TANs were there, T1, T2 and T0, and three are generated, which makes six. The same
    // number is found in the .tan after the transfer.
    EXPECT_EQ(zeilen, 6);
    EXPECT_EQ(prompt.asked.last(), QString("Die Dateien wurden auf den DSP übertragen."));
    EXPECT_EQ(readFile(ChangeExtension(pfad, "tan")).count("\r\n"), 6);
    // Both files come out equal, although they differed by T0 before.
    EXPECT_EQ(readFile(ChangeExtension(pfad, "tan")), readFile(ChangeExtension(pfad, "ta0")));
}

TEST_F(Fenster, QrCodeProgramGetsTheAddressAndThePlace) {
    TOVHtmlForm& f = fenster(beispiel());
    f.FbgUrlEd->setText("https://dsp.example/edit/x");
    stub("qr_maker");
    f.QrCodeBtn->click();
    // The arguments are the address and a position, split by semicolons. The position lies 100 to
    // the right of and 100 below the window's corner: a window at 0, 0 gives 100;100.
    EXPECT_EQ(QString::fromUtf8(waitForRecord(QDir(stubs()).filePath("qr_maker.args"))),
              QString("qr_maker|https://dsp.example/edit/x;%1;%2\n").arg(f.x() + 100).arg(f.y() + 100));
}

TEST_F(Fenster, FontsOfEachKindAndTheRecentFonts) {
    TOVHtmlForm& f = fenster(beispiel());
    // The index selects the kind of text: entry 3 writes to Hinweis, entry 4 to Frage. The font
    // list is shared, so the button clicked last decides which kind the chosen font goes to.
    f.Schriften[3].SchriftBtn->click(); // "Zwischentexte 1 (vor Frage)"
    EXPECT_TRUE(f.SchriftListe->isVisible());
    // Row 3 is a dividing line, with three entries above it in rows 0 to 2.
    EXPECT_EQ(f.SchriftListe->item(3)->text(), QString("-------------"));
    f.SchriftGewaehlt("Liberation Serif");
    EXPECT_FALSE(f.SchriftListe->isVisible());
    EXPECT_EQ(f.Optionen().Hinweis.Name, QString("Liberation Serif"));
    EXPECT_EQ(f.Schriften[3].SchriftBtn->text(), QString("Liberation Serif"));
    // The font just chosen moves to the front of the recent ones.
    EXPECT_EQ(f.lrufonts.Namen.first(), QString("Liberation Serif"));
    f.Schriften[4].FettBtn->click();
    // Questions are bold to begin with, so the first click switches it off.
    EXPECT_FALSE(f.Optionen().Frage.Fett);
    // A spin box reports a change only if the value differs from the current one, so a test value
    // equal to the default would prove nothing.
    f.Schriften[4].Stufe->setValue(3);
    EXPECT_EQ(f.Optionen().Frage.Stufe, 3);
}
