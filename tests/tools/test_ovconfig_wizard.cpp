// The set-up wizard's window: the page flow with its buttons, "Fertig" writing every page's keys
// and turning into "Beenden", a wrong address sending the user back to page 3 with nothing
// written, "Abbrechen" writing nothing, and the folder edits' key filter.
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/ovconfig/uwizovconfig.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

// Operates the real TWizOvConfig window through its own controls: a test sets edits and radio
// buttons, clicks the buttons and follows the page with Seite(), which counts from 0 while the
// window's text counts from 1. What was written is then judged in the ini and the data folder, not
// in the window alone. The fixture's prompt gives its one answer to every question and collects
// the questions in asked, which keeps growing through a test, so the expected sizes are running
// totals.
class OvConfigWizard : public TempDirTest {
protected:
    TestPrompt prompt{true};

    QString ini() { return path("prog/orvanto4.ini"); }
    // The ini has to be on disk before the window is constructed, because the pages already show
    // its values afterwards. The window is shown at once since isVisible() on a child is false as
    // long as its window is hidden. The caller owns the result.
    std::unique_ptr<TWizOvConfig> wizard(const QByteArray& text) {
        writeFile("prog/orvanto4.ini", text);
        auto w = std::make_unique<TWizOvConfig>(path("prog"));
        w->show();
        return w;
    }
    // One digit per button in the order back, next, Fertig: "010" on the first page means that
    // only next can be clicked.
    static QString buttons(const TWizOvConfig& w) {
        return QString("%1%2%3").arg(int(w.backbtn->isEnabled())).arg(int(w.nextBtn->isEnabled())).arg(
            int(w.fertigbtn->isEnabled()));
    }
};

TEST_F(OvConfigWizard, ThePagesLeadToFertigWhichWritesEveryKeyAndBecomesBeenden) {
    // With the folder in place, leaving the first page raises no question about creating it.
    QDir().mkpath(path("daten"));
    writeFile("prog/beispiele/demo.qdf", "beispiel");
    auto w = wizard("[Data]\r\nDatapath=" + path("daten").toUtf8() + "/ *Ordner\r\n[Start]\r\nnetmode=Client *Netz\r\n"
                    "MasterIP=10.1.1.1\r\n[Proxy]\r\nuseproxy=1\r\nproxyname=alt\r\nauthorization=0\r\n");
    EXPECT_EQ(w->windowTitle(), QString("Orvanto Konfigurationsassistent"));
    EXPECT_EQ(w->SeitenPnl->text(), QString("[1 von 5]"));
    EXPECT_EQ(w->HeaderPnl->text(), QString("Arbeitsordner festlegen"));
    EXPECT_EQ(buttons(*w), QString("010"));
    EXPECT_EQ(w->PfadEd->text(), path("daten") + "/");
    EXPECT_FALSE(w->ScanPnl->isVisible()); // no orvscan in the program folder

    w->nextBtn->click();
    EXPECT_EQ(w->Seite(), 1);
    EXPECT_EQ(w->HeaderPnl->text(), QString("Beispiele kopieren"));
    EXPECT_TRUE(w->AlleBeispieleRb->isChecked());
    EXPECT_TRUE(w->ZielLbl->text().startsWith(path("daten"))) << w->ZielLbl->text().toStdString();
    EXPECT_EQ(buttons(*w), QString("110"));
    w->nextBtn->click();
    EXPECT_EQ(w->SeitenPnl->text(), QString("[3 von 5]"));
    // "Client" with a capital is recognised too, and one netmode value sets two choices: network
    // operation here and the role on the next line.
    EXPECT_TRUE(w->ServerRb->isChecked());
    EXPECT_TRUE(w->ClientRb->isChecked());
    EXPECT_EQ(w->MasterIP->text(), QString("10.1.1.1"));
    w->FreigabenRb->setChecked(true);
    EXPECT_TRUE(w->SharedFolderEd->isVisible());
    // Replaces the choice of shared folders made just above, so this is the mode that Fertig
    // writes as netmode=single.
    w->EinzelRb->setChecked(true);
    w->InterviewCbx->setChecked(true);
    w->InterviewKWed->setText("Ende!");
    w->nextBtn->click();
    EXPECT_EQ(w->HeaderPnl->text(), QString("Proxy Einstellungen"));
    EXPECT_EQ(buttons(*w), QString("101"));
    EXPECT_TRUE(w->ProxyJaRb->isChecked());
    // authorization=0 in the ini leaves the name locked, although the proxy itself is switched on;
    // the check box below unlocks it.
    EXPECT_FALSE(w->NameEd->isEnabled());
    w->AuthCbx->setChecked(true);
    EXPECT_TRUE(w->NameEd->isEnabled());
    w->NameEd->setText("anna");
    w->PwEd->setText("pw");

    w->fertigbtn->click();
    // Index 4 is the fifth page, the one with the log; Fertig has written the files by then, and
    // there is nothing left to cancel.
    EXPECT_EQ(w->Seite(), 4);
    EXPECT_EQ(w->fertigbtn->text(), QString("Beenden"));
    EXPECT_FALSE(w->cancelbtn->isEnabled());
    const QString log = w->ProtokollMemo->toPlainText();
    EXPECT_TRUE(log.contains("INI-Eintrag: [Start] netmode=single ")) << log.toStdString();
    EXPECT_TRUE(log.contains("kopiert: " + QDir::toNativeSeparators(path("daten/demo.qdf")))) << log.toStdString();
    // The interview password goes into the ini, as checked below, but must not show up in the log.
    EXPECT_FALSE(log.contains("Ende!"));
    EXPECT_EQ(crudini(ini(), "Data", "Datapath"), path("daten") + "/*Ordner");
    EXPECT_EQ(crudini(ini(), "Start", "netmode"), QString("single *Netz"));
    EXPECT_EQ(crudini(ini(), "Start", "MasterIP"), QString("10.1.1.1")); // mode 0 leaves the addresses
    EXPECT_EQ(crudini(ini(), "security", "interviewlock"), QString("1"));
    EXPECT_EQ(crudini(ini(), "security", "interviewPassword"), QString("Ende!"));
    EXPECT_EQ(crudini(ini(), "Proxy", "authname"), QString("anna"));
    EXPECT_EQ(crudini(ini(), "Proxy", "crypt"), QString("1"));
    EXPECT_EQ(readFile(path("daten/demo.qdf")), QByteArray("beispiel"));
    // The same button now only closes the window.
    w->fertigbtn->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(OvConfigWizard, AWrongAddressSendsTheUserToPageThreeAndWritesNothing) {
    QDir().mkpath(path("daten"));
    auto w = wizard("[Data]\r\nDatapath=" + path("daten").toUtf8() + "/\r\n");
    const QByteArray vorher = readFile(ini());
    w->nextBtn->click();
    w->nextBtn->click();
    w->ServerRb->setChecked(true);
    w->MasterIP->setText("192.168.1.300");
    // Going forward lets the wrong address pass: page 4 is reached without a question. The check
    // comes on leaving that page, by going back or by Fertig.
    w->nextBtn->click();
    w->backbtn->click(); // back from page 4 checks the addresses too
    EXPECT_EQ(w->Seite(), 2);
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked.first(), QString("Es wurde keine korrekte IP-Adresse eingegeben!"));
    // The whole wrong entry is selected, so the next key typed replaces it.
    EXPECT_EQ(w->MasterIP->selectedText(), QString("192.168.1.300"));
    w->nextBtn->click();
    w->fertigbtn->click();
    EXPECT_EQ(w->Seite(), 2);
    // One question from going back and one from Fertig; the step forward between them added none.
    EXPECT_EQ(prompt.asked.size(), 2);
    EXPECT_EQ(readFile(ini()), vorher);
    w->MasterIP->clear(); // an empty address is accepted
    w->nextBtn->click();
    w->fertigbtn->click();
    EXPECT_EQ(w->Seite(), 4);
    // The ini had no [Start] section, so section and key are added, without a star comment. The
    // role was not chosen in this test either: client is what the page starts with.
    EXPECT_EQ(crudini(ini(), "Start", "netmode"), QString("client"));
}

TEST_F(OvConfigWizard, AFolderThatIsNotCreatedAsksBeforeGoingOnWithoutExamples) {
    auto w = wizard("");
    w->PfadEd->setText(path("fehlt") + "/");
    prompt.answer = mrNo; // neither create it nor go on
    w->nextBtn->click();
    EXPECT_EQ(w->Seite(), 0);
    // The single answer mrNo meets both questions: first whether to create the folder, then
    // whether to go on without a valid one. Only after the second does the wizard stay on the
    // page.
    ASSERT_EQ(prompt.asked.size(), 2);
    EXPECT_TRUE(prompt.asked.at(0).startsWith("Der gewählte Ordner existiert nicht."));
    EXPECT_TRUE(prompt.asked.at(1).startsWith("Es muss ein gültiger Pfad festgelegt werden!"));
    prompt.answer = mrYes; // the first question creates it
    w->nextBtn->click();
    EXPECT_EQ(w->Seite(), 1);
    EXPECT_TRUE(QFileInfo(path("fehlt")).isDir());
}

TEST_F(OvConfigWizard, AbbrechenWritesNothing) {
    QDir().mkpath(path("daten"));
    auto w = wizard("[Data]\r\nDatapath=" + path("daten").toUtf8() + "/ *x\r\n");
    const QByteArray vorher = readFile(ini());
    // A changed setting that is not yet saved; cancelling must drop it without asking. Controls of
    // later pages can be set while the first one is showing.
    w->InterviewCbx->setChecked(true);
    w->cancelbtn->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(readFile(ini()), vorher);
}

TEST_F(OvConfigWizard, TheFolderEditsTakePathCharactersAndEditingKeysAtAnyLength) {
    auto w = wizard("");
    w->PfadEd->clear();
    QTest::keyClicks(w->PfadEd, "/home/anna/Umfragen.2024/*?<>|x");
    EXPECT_EQ(w->PfadEd->text(), QString("/home/anna/Umfragen.2024/x"));
    // Backspace has to get through the filter as well: it removes the x, and the y takes its
    // place.
    QTest::keyClick(w->PfadEd, Qt::Key_Backspace);
    QTest::keyClicks(w->PfadEd, "y");
    EXPECT_EQ(w->PfadEd->text(), QString("/home/anna/Umfragen.2024/y"));
}
