// The main window on the offscreen platform: tiles by survey state, rights and role, opening and
// refusing surveys, the command line, the recent list, starting a satellite, the small dialogs.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/headerpanel.h"
#include "common/launch/handoverfile.h"
#include "common/launch/launchargument.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/hub/fensterplatz.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/hrsgdlg.h"
#include "main/hub/htmlwahlform.h"
#include "main/hub/meldungsform.h"
#include "main/hub/openseldlg.h"
#include "main/hub/splashform.h"
#include "hubfixture.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>

#include <memory>


// Drives the main window the way a user, a command line or a timer would, and checks the outcome
// through its public fields. A test lays down survey files, settings and stub programs first, then
// calls starten(), after which dlg can be used. Results are read from four places: the widgets of
// dlg, the global TableForm, the message texts collected in prompt.asked, and the files left on
// disk. Tests that expect a modal dialog install a ScopedModalResponder before the call that opens
// it, since the handler operates the dialog in the user's place. The last tests need no main
// window and exercise the small dialogs and the window placement functions directly.
class HubWindowTest : public HubFixture {
protected:
    HubWindowTest() { fensterBeimStart = false; }

    // The codes whose tile (or, for j and k, menu item) is enabled, checking that button, label
    // colour and menu item agree.
    QString aktiveKacheln() {
        QString s;
        const QString codes = AlleKachelCodes();
        for (int i = 0; i < codes.size(); ++i) {
            // KachelMenues is indexed in step with the code string, so it needs an entry for every
            // code; at() does not tolerate a shorter list.
            QAction* item = dlg->KachelMenues.at(i);
            bool enabled = item->isEnabled();
            // Kacheln is shorter than the code string. The codes without a tile must therefore
            // stand at the end of it, and for those the menu item alone decides.
            if (i < dlg->Kacheln.size()) {
                enabled = dlg->Kacheln.at(i)->isEnabled();
                // Hidden menu items are never enabled; "OrvReport" also follows code 7.
                if (item->isVisible() && item != dlg->OrvReport1) {
                    // EXPECT rather than ASSERT lets the loop go on, so one disagreement still
                    // yields the full code string for the caller to compare.
                    EXPECT_EQ(item->isEnabled(), enabled) << "code " << codes.at(i).toLatin1();
                }
                // The grey 0x828282 is checked in both directions: a disabled tile must have it
                // and an enabled one must not.
                const QColor colour = dlg->KachelLabels.at(i)->palette().color(QPalette::WindowText);
                EXPECT_EQ(colour == QColor(0x82, 0x82, 0x82), !enabled) << "code " << codes.at(i).toLatin1();
            }
            if (enabled)
                s += codes.at(i);
        }
        // The string keeps the order of AlleKachelCodes(), so callers can compare it with a
        // literal and see at once which code is extra or absent.
        return s;
    }
};

TEST_F(HubWindowTest, TilesFollowTheOpenSurvey) {
    // The second argument is the number of answer records. An empty survey and a filled one are
    // needed because some tiles depend on answers being there.
    const QString leer = survey("leer.qdf", 0);
    const QString voll = survey("voll.qdf", 3);
    starten();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Das Fragebogenprogramm"));
    // This is the set without a survey; the same string must come back after closing and after a
    // refused opening.
    EXPECT_EQ(aktiveKacheln(), QStringLiteral("12adi"));
    EXPECT_FALSE(dlg->Speichernunter1->isEnabled());
    EXPECT_FALSE(dlg->StufenShape->isVisible());
    EXPECT_FALSE(dlg->ImageGestalt->isVisible());

    ASSERT_TRUE(dlg->BefragungOeffnen(leer, false)) << prompt.asked.join('|').toStdString();
    dlg->KachelnAktualisieren();
    EXPECT_EQ(dlg->FBGname->text(), QStringLiteral("leer.qdf"));
    // With a survey but no answers, seven codes stay off: 7, 9, c, e, g, h and j.
    EXPECT_EQ(aktiveKacheln(), QStringLiteral("1234568abdfik"));
    EXPECT_TRUE(dlg->Speichernunter1->isEnabled());
    EXPECT_TRUE(dlg->ImageDaten->isVisible());
    EXPECT_FALSE(dlg->ImageAuswert->isVisible());

    // The positions file has to exist before the tiles are refreshed. The two role tests below
    // write none, and their expected lists lack h.
    ASSERT_TRUE(QDir().mkpath(path("daten/positions")));
    writeFile("daten/positions/positions-1.txt", "x");
    // The empty survey is still open here, so this also covers changing directly from one survey
    // to another without closing first.
    ASSERT_TRUE(dlg->BefragungOeffnen(voll, false));
    dlg->KachelnAktualisieren();
    EXPECT_EQ(aktiveKacheln(), QStringLiteral("123456789abcdefghijk"));
    EXPECT_TRUE(dlg->StufenShape->isVisible());
    EXPECT_TRUE(dlg->OrvReport1->isEnabled() && dlg->komplett1->isEnabled());

    dlg->BefragungSchliessen();
    // No KachelnAktualisieren() call comes before this check, so closing has to refresh the tiles
    // itself.
    EXPECT_EQ(aktiveKacheln(), QStringLiteral("12adi"));
    EXPECT_TRUE(dlg->FBGname->text().isEmpty());
    // The lock sits beside the survey as its full name plus ".lock". If it stayed behind, the
    // survey would look as if it were still in use.
    EXPECT_FALSE(QFileInfo::exists(voll + ".lock"));
}

TEST_F(HubWindowTest, RightsSwitchedOffCodesAndRolesNarrowTheTiles) {
    const QString voll = survey("voll.qdf", 2);
    // Three limits act together here: the rights number, the switched-off words and the network
    // role. Compared with the full set, the codes 5, 6, 7, b, f and h are gone.
    starten("[user]\r\nuserrights=11\r\noff=auswerten;gewichten\r\n[network]\r\nnetmode=master\r\n");
    ASSERT_TRUE(dlg->BefragungOeffnen(voll, false));
    dlg->KachelnAktualisieren();
    EXPECT_EQ(aktiveKacheln(), QStringLiteral("123489acdegijk"));
    EXPECT_FALSE(dlg->komplett1->isEnabled());
    EXPECT_FALSE(dlg->OrvReport1->isEnabled());
    // The label begins with a letter for the role, M for master here and C in the client test, so
    // the prefix alone tells which role was taken from the settings.
    EXPECT_TRUE(dlg->MyIPLbl->text().startsWith(QStringLiteral("M    IP: ")));
    EXPECT_TRUE(dlg->ZusammenfhrenimNetzwerk1->isVisible());
}

TEST_F(HubWindowTest, TheClientRoleHidesTheNetworkCopyAndMergeItems) {
    starten("[user]\r\nuserrights=13\r\n[network]\r\nnetmode=client\r\n");
    // These four items are looked at before a survey is open, so their hiding follows from the
    // role and not from the survey state.
    for (QAction* a : {dlg->KopiereninServersammlung1, dlg->ZusammenfuegenausServersammlung1,
                       dlg->KopierenimNetzwerk1, dlg->ZusammenfhrenimNetzwerk1})
        EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
    EXPECT_TRUE(dlg->MyIPLbl->text().startsWith(QStringLiteral("C    IP: ")));
    const QString voll = survey("voll.qdf", 2);
    ASSERT_TRUE(dlg->BefragungOeffnen(voll, false));
    dlg->KachelnAktualisieren();
    // The client list lacks 3 and h, but keeps 5, 6, 7, b and f, which the master test with rights
    // 11 loses.
    EXPECT_EQ(aktiveKacheln(), QStringLiteral("12456789abcdefgijk"));
    EXPECT_EQ(dlg->GestaltBtn->property("tag").toInt(), 0);
}

TEST_F(HubWindowTest, ASurveyHeldByAnotherProgramIsRefusedByItsCause) {
    const QString held = survey("gesperrt.qdf", 1);
    // A second TTableForm in the same process plays the other program. It is separate from the
    // global TableForm that the main window works with, so its connection holds the survey against
    // the window.
    TTableForm other;
    other.SetFragebogenDateiName(held);
    ASSERT_TRUE(other.FragenDBConnect(true));
    starten();
    EXPECT_FALSE(dlg->BefragungOeffnen(held, true));
    ASSERT_FALSE(prompt.asked.isEmpty());
    // The message names who holds the survey.
    EXPECT_TRUE(prompt.asked.last().startsWith(QStringLiteral("Diese Befragung ist bereits geöffnet!\r\n(Benutzer ")))
        << prompt.asked.last().toStdString();
    EXPECT_TRUE(prompt.asked.last().contains(QStringLiteral(" am Computer ")));
    EXPECT_TRUE(dlg->FBGname->text().isEmpty());
    // A refusal must leave nothing half open: no name in the title field, no survey set in
    // TableForm, and the same tiles as right after the start.
    EXPECT_FALSE(TableForm->GetFragenTableBenannt());
    dlg->KachelnAktualisieren();
    EXPECT_EQ(aktiveKacheln(), QStringLiteral("12adi"));

    // A file that is no database fails for another reason. The message must then name the file and
    // must not claim that somebody else has it open.
    const QString kaputt = writeFile("daten/kaputt.qdf", "Dies ist keine Datenbank, sondern Text.");
    EXPECT_FALSE(dlg->BefragungOeffnen(kaputt, false));
    EXPECT_FALSE(prompt.asked.last().startsWith(QStringLiteral("Diese Befragung ist bereits geöffnet!")));
    EXPECT_TRUE(prompt.asked.last().contains(QStringLiteral("kaputt.qdf")))
        << prompt.asked.last().toStdString();

    other.FragenDBDisconnect();
    // Once the holder lets go, the same path opens. This also shows that the two failed attempts
    // left no state behind that blocks a later one.
    EXPECT_TRUE(dlg->BefragungOeffnen(held, false));
}

TEST_F(HubWindowTest, OpeningWithNoticeShowsItAndCreatesMissingAnswers) {
    const QString p = survey("neu.qdf", 0);
    // The .qda file beside the .qdf holds the answers. Removing it makes opening the survey
    // responsible for creating it again.
    ASSERT_TRUE(QFile::remove(path("daten/neu.qda")));
    QStringList shown;
    ScopedModalResponder responder([&](QDialog* d) {
        shown << d->windowTitle();
        if (auto* m = qobject_cast<TMeldungsForm*>(d))
            shown << m->NamenPnl->Caption();
        return 1;
    });
    starten();
    EXPECT_TRUE(dlg->BefragungOeffnen(p, true));
    // The exact list proves that a single dialog appeared: it adds its title and its caption, and
    // any further dialog would add at least one more entry. The caption is the file name without
    // its extension.
    EXPECT_EQ(shown, QStringList({"Meldung", "neu"}));
    EXPECT_TRUE(QFileInfo::exists(path("daten/neu.qda")));
    EXPECT_EQ(Settings().DataFolder, path("daten") + "/");
}

TEST_F(HubWindowTest, CommandLineOpensTheCleanedSurveyAndActsOnModeAndAction) {
    survey("kunden 2024.qdf", 1);
    writeFile("daten/positions.txt", "kopf\r\nf;kunden 2024;1\r\n");
    // The argument splits at "&" into file, mode and action. "+" stands for a blank, so
    // "kunden+2024.qdf" finds "kunden 2024.qdf", which is then renamed to "kunden_2024.qdf".
    // "druck=2" gives the action "druck" and the count 2.
    starten({}, path("daten/kunden+2024.qdf") + "&sman&druck=2");
    EXPECT_EQ(dlg->FBGname->text(), QStringLiteral("kunden_2024.qdf"));
    EXPECT_EQ(dlg->Startmodus, QStringLiteral("sman"));
    EXPECT_EQ(dlg->Startaktion, QStringLiteral("druck"));
    EXPECT_EQ(dlg->Druckanzahl, 2);
    // The answers file has to move along with the survey, otherwise the renamed survey would lose
    // its answers.
    EXPECT_TRUE(QFileInfo::exists(path("daten/kunden_2024.qda")));
    EXPECT_FALSE(QFileInfo::exists(path("daten/kunden 2024.qdf")));
    // The positions list refers to the survey by name, so the renaming has to rewrite that entry
    // as well.
    EXPECT_TRUE(readFile(path("daten/positions.txt")).contains("kunden_2024"));
    EXPECT_TRUE(prompt.asked.contains(
        QStringLiteral("Unzulässige Zeichen im Dateinamen!\r\n\r\nDie Dateinamen wurden angepasst!")));
    // "druck" in mode "sman" closes the window without asking; the course manager is not installed.
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(prompt.asked.contains(QStringLiteral("Das Programm wirklich beenden?")));
    EXPECT_TRUE(prompt.asked.last().contains(QStringLiteral("course_manager")));
}

TEST_F(HubWindowTest, CommandLineWithAnswersFileAndEvaluationClosesInModeOvx10) {
    survey("umfrage.qdf", 2);
    // The command line names the answers file, yet the survey beside it is the one to be opened,
    // as the .qdf name in the next check shows.
    starten({}, path("daten/umfrage.qda") + "&ovx10&auswerten");
    EXPECT_EQ(dlg->FBGname->text(), QStringLiteral("umfrage.qdf"));
    EXPECT_EQ(dlg->Startmodus, QStringLiteral("ovx10"));
    EXPECT_FALSE(dlg->isVisible());
    // An empty list means that this run neither showed a message nor asked before closing, so a
    // calling program is not held up.
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join('|').toStdString();
}

TEST_F(HubWindowTest, TheStartTimerFreesTheSplashOnceEvenAfterTheUserHidIt) {
    // The splash is a global raw pointer. The test creates it but does not delete it, because the
    // timer handler takes over that duty.
    SplashForm = new TSplashForm;
    SplashForm->show();
    // The click only hides the splash. The object must stay alive, since the timer still has to
    // delete it.
    SplashForm->EventBevel1MouseUp();
    EXPECT_FALSE(SplashForm->isVisible());
    starten();
    dlg->Timer1Timer();
    EXPECT_EQ(SplashForm, nullptr);
    // A second tick meets a null pointer and must do nothing; deleting without resetting the
    // pointer would free the splash twice.
    dlg->Timer1Timer();
    EXPECT_EQ(SplashForm, nullptr);
}

TEST_F(HubWindowTest, MessageOfAClosingSubWindowBringsTheMainWindowBack) {
    starten();
    dlg->hide();
    // postEvent takes ownership of the event, so it must come from new. Delivery waits for
    // processEvents() on the next line.
    QCoreApplication::postEvent(dlg.get(), new QEvent(THauptDlg::ZeigeDichNachricht()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(HubWindowTest, WithoutEdqTheDataCollectionPointComesFromTheServerList) {
    const QString p = survey("umfrage.qdf", 0);
    QFile::remove(path("daten/umfrage.edq"));
    starten();
    // This test has not written the list yet, so the first load shows the values used when neither
    // an .edq file nor a server entry supplies any.
    SetServerListFile(path("bin/ovwinwww2.txt"));
    dlg->DspInfoLaden(p);
    EXPECT_TRUE(dlg->DspInfo.ServerName.isEmpty());
    EXPECT_EQ(dlg->DspInfo.ServerClass, QStringLiteral("x"));
    EXPECT_EQ(dlg->DspInfo.FbgName, QStringLiteral("umfrage"));
    EXPECT_EQ(dlg->DspInfo.neuDsp, 20);
    EXPECT_EQ(dlg->DspInfo.selserverclass, QStringLiteral("p"));

    // Fields are split at ";": the first is the name, the second the address and the fifth the
    // collection URL. The third and fourth are left empty here. The second line checks that the
    // first entry is the one taken.
    writeFile("bin/ovwinwww2.txt",
              "Schulserver;https://dsp.example.org;;;https://dsp.example.org/x\r\nzweiter;y\r\n");
    dlg->DspInfoLaden(p);
    EXPECT_EQ(dlg->DspInfo.ServerName, QStringLiteral("Schulserver"));
    EXPECT_EQ(dlg->DspInfo.ServerAdresse, QStringLiteral("https://dsp.example.org"));
    EXPECT_EQ(dlg->DspInfo.ServerTyp, QStringLiteral("7"));
    EXPECT_EQ(dlg->DspInfo.ServerClass, QStringLiteral("x"));
    EXPECT_EQ(dlg->DspInfo.DSPUrl, QStringLiteral("https://dsp.example.org/x"));
    // Finding a server in the list does not make the survey registered with it; that flag must
    // stay false.
    EXPECT_FALSE(dlg->DspInfo.FbgRegistered);
}

TEST_F(HubWindowTest, ClosingAsksUnlessStartedByAnotherProgram) {
    starten();
    // The prepared answer stands in for the user. With mrNo the close request has to be dropped
    // and the window stays; with mrYes it goes through.
    prompt.answer = mrNo;
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(prompt.asked.last(), QStringLiteral("Das Programm wirklich beenden?"));
    prompt.answer = mrYes;
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(HubWindowTest, OpenDialogAndRecentListReopenSurveys) {
    const QString a = survey("alpha.qdf", 0);
    const QString b = survey("beta.qdf", 2);
    starten();
    QString pick;
    // The handler reads pick by reference, so setting pick before each click is enough to choose
    // another file with the same responder.
    ScopedModalResponder responder([&](QDialog* d) {
        if (auto* f = qobject_cast<QFileDialog*>(d)) {
            f->selectFile(pick);
            return 1;
        }
        return 1;
    });
    for (const QString& p : {a, b}) {
        pick = p;
        dlg->OpenBtnClick();
        EXPECT_EQ(TableForm->GetFragebogenDateiName(), p);
    }
    ASSERT_EQ(dlg->ZuletztMenues().size(), 2);
    // The newest survey comes first. Beta was opened last, so it is entry 0 and its text starts
    // with "1 "; the full path is kept in the tooltip.
    EXPECT_EQ(dlg->ZuletztMenues().at(0)->text(), "1 " + TZuletztListe::Beschriftung(b));
    EXPECT_EQ(dlg->ZuletztMenues().at(1)->toolTip(), a);
    // The list file holds one CRLF-ended line per survey, so two surveys give two line ends.
    EXPECT_EQ(readFile(path("daten/orvanto4.lru")).count("\r\n"), 2);

    dlg->ZuletztOeffnen(dlg->ZuletztMenues().at(1));
    EXPECT_EQ(dlg->FBGname->text(), QStringLiteral("alpha.qdf"));
    // Opening an entry moves it to the front instead of adding it again: still two entries, now
    // with alpha first.
    ASSERT_EQ(dlg->ZuletztMenues().size(), 2);
    EXPECT_EQ(dlg->ZuletztMenues().at(0)->toolTip(), a);
}

TEST_F(HubWindowTest, CentralDataEntryIsEnteredInTheRecentListWithItsTag) {
    ASSERT_TRUE(QDir().mkpath(path("shared")));
    TSurveyGenerator g;
    g.fragen = 3;
    const QString p = path("shared/zentral.qdf");
    ASSERT_TRUE(g.Generate(p));
    // The shared folder has to be known from the settings at the start. In this network mode the
    // open button first shows the choice dialog and then the file dialog.
    starten("[network]\r\nnetmode=folder\r\nsharedpath=" + QFile::encodeName(path("shared")) + "\r\n");
    // One handler serves both dialogs in turn: it picks central data entry and confirms, then
    // selects the file in the dialog that follows.
    ScopedModalResponder responder([&](QDialog* d) {
        if (auto* sel = qobject_cast<TOpenSelDlg*>(d)) {
            sel->ZentralBtn->setChecked(true);
            sel->SpeedButton3->click();
        } else if (auto* f = qobject_cast<QFileDialog*>(d)) {
            f->selectFile(p);
        }
        return 1;
    });
    // The screen interview runner is missing here: the survey is closed after the attempt, and
    // the recent list still gets the survey with the central-data-entry tag.
    dlg->OpenBtnClick();
    EXPECT_EQ(prompt.asked.last(), QStringLiteral("Das Programm ^fscreen_runner^f ist nicht installiert!"));
    EXPECT_FALSE(TableForm->GetFragenTableBenannt());
    // A line consists of caption, optional tag, ";" and full path. The tag "&[Daten]" belongs to
    // the caption part and marks how the survey was opened.
    EXPECT_EQ(readFile(path("daten/orvanto4.lru")),
              (TZuletztListe::Beschriftung(p) + "&[Daten];" + p + "\r\n").toUtf8());
    ASSERT_EQ(dlg->ZuletztMenues().size(), 1);
    EXPECT_EQ(dlg->ZuletztMenues().at(0)->toolTip(), p);

    // Using the entry starts the interview again and re-enters the survey without the tag.
    prompt.asked.clear();
    dlg->ZuletztOeffnen(dlg->ZuletztMenues().at(0));
    EXPECT_EQ(prompt.asked.value(0), QStringLiteral("Das Programm ^fscreen_runner^f ist nicht installiert!"));
    EXPECT_FALSE(TableForm->GetFragenTableBenannt());
    EXPECT_EQ(readFile(path("daten/orvanto4.lru")),
              (TZuletztListe::Beschriftung(p) + ";" + p + "\r\n").toUtf8());
}

TEST_F(HubWindowTest, ASurveyWithBlanksNeverTakesOverTheSurveyUnderItsCleanedName) {
    // The two surveys differ in questions (3 and 5) and answers (0 and 2), so the counts checked
    // below reveal which file was really opened, whatever its name says.
    const QString blanks = survey("kunden umfrage.qdf", 0, 3);
    const QString other = survey("kunden_umfrage.qdf", 2, 5);
    starten();
    ScopedModalResponder responder([&](QDialog* d) {
        if (auto* f = qobject_cast<QFileDialog*>(d))
            f->selectFile(blanks);
        return 1;
    });
    dlg->OpenBtnClick();
    // The cleaned name is already taken by the other survey, so the file with the blank keeps its
    // name; renaming it or opening its neighbour would mix up two surveys.
    EXPECT_EQ(TableForm->GetFragebogenDateiName(), blanks);
    EXPECT_EQ(dlg->FBGname->text(), QStringLiteral("kunden umfrage.qdf"));
    EXPECT_EQ(TableForm->fFrageAnzahl, 3);
    EXPECT_EQ(TableForm->GetAntwortAnzahl(), 0);
    EXPECT_TRUE(QFileInfo::exists(other) && QFileInfo::exists(blanks));
    ASSERT_EQ(dlg->ZuletztMenues().size(), 1);
    EXPECT_EQ(dlg->ZuletztMenues().at(0)->toolTip(), blanks);
}

TEST_F(HubWindowTest, ASurveyFromAReadOnlyPlaceIsCopiedIntoTheOwnArea) {
    ASSERT_TRUE(QDir().mkpath(path("cd/kurs")));
    TSurveyGenerator g;
    g.fragen = 2;
    ASSERT_TRUE(g.Generate(path("cd/kurs/kurs.qdf")));
    // This lock belongs to the source folder. If it were copied too, the copy would look as though
    // another computer were using it.
    writeFile("cd/kurs/kurs.qdf.lock", "1\nprog\nother-host\n");
    starten();
    const QString copy = dlg->KopieInEigenenBereich(path("cd/kurs/kurs.qdf"));
    // The copy keeps the name of its source folder: "cd/kurs/kurs.qdf" becomes "kurs/kurs.qdf"
    // below CdFolder.
    EXPECT_EQ(copy, Settings().CdFolder + "kurs/kurs.qdf");
    EXPECT_TRUE(QFileInfo::exists(Settings().CdFolder + "kurs/kurs.qda"));
    EXPECT_FALSE(QFileInfo::exists(Settings().CdFolder + "kurs/kurs.qdf.lock"));
    EXPECT_TRUE(prompt.asked.last().startsWith(QStringLiteral("Die Befragung wurde kopiert nach:")));
    EXPECT_TRUE(dlg->BefragungOeffnen(copy, false));

    // A copy already there: the question decides; "Nein" without a chosen folder copies nothing.
    dlg->BefragungSchliessen();
    prompt.answer = mrNo;
    // Any dialog from here on is answered with 2, which is not QDialog::Accepted, so no folder
    // counts as chosen. The empty result tells the caller that there is no copy.
    ScopedModalResponder cancel([](QDialog*) { return 2; });
    EXPECT_TRUE(dlg->KopieInEigenenBereich(path("cd/kurs/kurs.qdf")).isEmpty());
    EXPECT_TRUE(prompt.asked.last().endsWith(QStringLiteral("Überschreiben?")));
}

TEST_F(HubWindowTest, StartingASatelliteHandsTheSurveyOverClosesItAndEndsTheProgram) {
    // A stub takes the place of the real program under the name the window looks for. It records
    // its name and arguments in a file that the test reads afterwards.
    QFile::copy(QStringLiteral(ORV_ARGV_STUB), path("bin/rawdata_view"));
    QFile::setPermissions(path("bin/rawdata_view"), QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
    // The child process inherits the environment, so this must be set before the click that starts
    // it.
    qputenv("ORV_STUB_OUT", QFile::encodeName(path("out")));
    const QString p = survey("meine umfrage.qdf", 2);
    const QString renamed = path("daten/meine_umfrage.qdf");
    // With paramfile on, the survey path is handed over twice, as a program argument and in a
    // parameter file; both are checked below.
    starten("[start]\r\nparamfile=1\r\n");
    ASSERT_TRUE(dlg->BefragungOeffnen(p, false));
    dlg->UrlistBtnClick();
    EXPECT_TRUE(dlg->EndeAngefordert());
    EXPECT_FALSE(TableForm->GetFragenTableBenannt());
    // The lock must be gone because the started program is meant to open the same survey itself.
    EXPECT_FALSE(QFileInfo::exists(p + ".lock"));
    // The stub runs as a process of its own, so its record may appear only after the click has
    // returned; the test has to wait for it.
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/rawdata_view.args"))),
              "rawdata_view|" + StartArgumentBilden(p) + "\n");
    EXPECT_EQ(ParamDateiLesen(path("daten"), "param", GetComputerNameText(), QDateTime::currentDateTime()),
              p);
    Q_UNUSED(renamed);
}

// The web form tile of a survey not registered for a form offers the kinds of form; "mobil" starts
// the mobile designer with the survey as its argument.
TEST_F(HubWindowTest, TheWebTilesChoiceMobilStartsTheMobileDesigner) {
    QFile::copy(QStringLiteral(ORV_ARGV_STUB), path("bin/webform_mobile"));
    QFile::setPermissions(path("bin/webform_mobile"), QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
    qputenv("ORV_STUB_OUT", QFile::encodeName(path("out")));
    const QString p = survey("umfrage.qdf", 2);
    starten();
    ASSERT_TRUE(dlg->BefragungOeffnen(p, false));
    ScopedModalResponder mobil([](QDialog* d) {
        // The cast is unchecked, so this handler relies on THtmlWahlForm being the only dialog the
        // click brings up.
        static_cast<THtmlWahlForm*>(d)->SpeedButton2->click();
        return kDialogResult;
    });
    dlg->WebBtnClick();
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path("out/webform_mobile.args"))),
              "webform_mobile|" + StartArgumentBilden(p) + "\n");
}

TEST_F(HubWindowTest, AMissingSatelliteLeavesTheSurveyOpen) {
    const QString p = survey("umfrage.qdf", 2);
    starten();
    ASSERT_TRUE(dlg->BefragungOeffnen(p, false));
    dlg->GrundauswertBtnClick();
    // No program was put in place under this name, so the start fails. The survey may be closed
    // and the end requested only after a start that worked, otherwise the user would lose the open
    // survey.
    EXPECT_FALSE(dlg->EndeAngefordert());
    EXPECT_EQ(prompt.asked.last(), QStringLiteral("Das Programm ^fbasic_eval^f ist nicht installiert!"));
    EXPECT_TRUE(TableForm->GetFragenTableBenannt());
}

TEST(HubDialogs, ChoiceDialogsGiveTheirResults) {
    {
        THtmlWahlForm wahl;
        ScopedModalResponder r([](QDialog* d) {
            // Closing without pressing a button must give -1, which keeps it apart from every real
            // choice.
            d->close();
            return kDialogResult;
        });
        RunModal(&wahl);
        EXPECT_EQ(wahl.Wahl(), -1);
    }
    {
        THtmlWahlForm wahl;
        ScopedModalResponder r([](QDialog* d) {
            static_cast<THtmlWahlForm*>(d)->SpeedButton3->click();
            return kDialogResult;
        });
        RunModal(&wahl);
        EXPECT_EQ(wahl.Wahl(), 3);
    }
    struct Case {
        int radio; // 0 none, 1..3
        bool ok;
        int wahl;
    };
    // Without a click on a radio button, confirming gives 0, the same as the first button, so that
    // one is the preset. Buttons 1 to 3 give 0 to 2. Cancelling gives -1 even though the third
    // button was set.
    for (const Case c :
         {Case{0, true, 0}, Case{1, true, 0}, Case{2, true, 1}, Case{3, true, 2}, Case{3, false, -1}}) {
        // A new dialog for each case keeps the radio button of the previous case from carrying
        // over.
        TOpenSelDlg sel;
        sel.SetServerModus(true);
        EXPECT_EQ(sel.KopieBtn->text(), QStringLiteral("Kopie vom Server"));
        ScopedModalResponder r([&](QDialog*) {
            if (c.radio)
                (c.radio == 1   ? sel.EigeneBtn
                 : c.radio == 2 ? sel.KopieBtn
                                : sel.ZentralBtn)
                    ->setChecked(true);
            (c.ok ? sel.SpeedButton3 : sel.SpeedButton1)->click();
            return kDialogResult;
        });
        RunModal(&sel);
        EXPECT_EQ(sel.GetWahl(), c.wahl) << c.radio << c.ok;
    }
}

class ImprintTest : public TempDirTest {};

TEST_F(ImprintTest, SectionsAreShownOneAtATime) {
    // This is the imprint from the source folder, so changing its opening words or section
    // headings there affects the checks below.
    const QString rtf = QStringLiteral(ORV_HUB_SOURCE_DIR "/impressum_k.rtf");
    THrsgDlg dlg(nullptr, rtf);
    dlg.show();
    EXPECT_TRUE(dlg.RichEdit2->toPlainText().startsWith(QStringLiteral("Orvanto4 - Das Fragebogenprogramm")))
        << dlg.RichEdit2->toPlainText().toStdString();
    // Before a button is pressed only the introduction is shown, which ends where the heading "1.
    // Info" begins.
    EXPECT_FALSE(dlg.RichEdit2->toPlainText().contains(QStringLiteral("1. Info")));
    dlg.ServiceBtn->click();
    const QString service = dlg.RichEdit2->toPlainText();
    EXPECT_TRUE(service.startsWith(QStringLiteral("3. Service"))) << service.toStdString();
    // Three line ends in a row would be two blank lines; a section must not show such a gap.
    EXPECT_FALSE(service.contains(QStringLiteral("\n\n\n")));
    EXPECT_FALSE(service.contains(QStringLiteral("4. Homepage")));
    QTextCursor c(dlg.RichEdit2->document());
    // charFormat() describes the character before the cursor, so position 1 gives the format of
    // the first letter of the heading. Bold there shows that formatting survives the cutting into
    // sections.
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);

    const QString shortDoc =
        writeFile("kurz.rtf", "{\\rtf1\\ansi Einleitung\\par\\par\\par 1. Info\\par Text\\par}");
    THrsgDlg kurz(nullptr, shortDoc);
    kurz.show();
    kurz.InfoBtn->click();
    const QString info = kurz.RichEdit2->toPlainText();
    EXPECT_TRUE(info.startsWith(QStringLiteral("1. Info")));
    kurz.HomepageBtn->click();
    // The short document has no homepage section. The button must then leave the text as it is
    // rather than empty the view.
    EXPECT_EQ(kurz.RichEdit2->toPlainText(), info);
}

TEST(WindowPlacement, FollowsTheUserWindowSettingAndFallsBackWithoutASecondMonitor) {
    struct Case {
        int userwindow, second, left, top;
    };
    // Mode 0 centres: (1920 - 1024) / 2 = 448, with top 5. Modes 1 and -1 use the stored place.
    // Mode 2 adds the second monitor's width, 1280 + 100 = 1380, and mode -2 subtracts it, 100 -
    // 1280 = -1180. Width 0 means no second monitor, and both fall back to 100. Mode 3 takes
    // centredLeft, 7.
    for (const Case c :
         {Case{0, 0, 448, 5}, Case{1, 0, 100, 40}, Case{-1, 1280, 100, 40}, Case{2, 1280, 1380, 40},
          Case{-2, 1280, -1180, 40}, Case{2, 0, 100, 40}, Case{-2, 0, 100, 40}, Case{3, 1280, 7, 40}}) {
        TFensterPlatzEingabe in;
        in.userwindow = c.userwindow;
        in.userwidth = 1024;
        in.userleft = 100;
        in.usertop = 40;
        in.windowWidth = 1024;
        in.firstMonitorWidth = 1920;
        in.secondMonitorWidth = c.second;
        in.centredLeft = 7;
        EXPECT_EQ(FensterLinks(in), c.left) << c.userwindow << " " << c.second;
        EXPECT_EQ(FensterOben(in), c.top) << c.userwindow;
    }
    // The splash centres itself on the second monitor in mode 2, not beside the first.
    for (const Case c :
         {Case{2, 1280, 559, 0}, Case{2, 0, 431, 0}, Case{1, 1280, 431, 0}, Case{-2, 1280, -849, 0}}) {
        TFensterPlatzEingabe in;
        in.userwindow = c.userwindow;
        in.userwidth = 1024;
        in.userleft = 100;
        in.windowWidth = 362;
        in.firstMonitorWidth = 1920;
        in.secondMonitorWidth = c.second;
        // Normally the splash is centred over the main window: 100 + (1024 - 362) / 2 = 431. In
        // mode 2 with a second monitor it is 100 + (1280 - 362) / 2 = 559, and in mode -2 it is
        // 431 - 1280 = -849. The top value of these cases is not used.
        EXPECT_EQ(SplashLinks(in), c.left) << c.userwindow << " " << c.second;
    }
}
