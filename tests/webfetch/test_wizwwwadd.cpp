// OVwwwAdd's window end to end on the offscreen platform against the loopback data collection point:
// the start from a "+" path with capitals or from a fresh hand-over file, the wait for a main program
// that still holds its lock, the pages from the source to the take-over and the emptying on the
// point, course mode (class k) and the local point (class o); on close a stub orvanto4 receives the
// survey's exact path.
#include "common/base/pathutils.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/launch/handoverfile.h"
#include "common/launch/hauptprogrammsperre.h"
#include "common/launch/startargument.h"
#include "common/settings/dspinfo.h"
#include "common/settings/settings.h"
#include "platform/ui/modalresponder.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/fixtures/dsp/dspsurveyfiles.h"
#include "tooltest.h"
#include "webfetch/webzeilenmodell.h"
#include "webfetch/wizwwwadd.h"
#include "wizwwwaddtest.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

namespace {

// Drives the wizard by calling its click handlers and reads the outcome from its widgets, the
// database, the requests the point recorded and the arguments the stub main program got. A test
// creates a survey, loads rows onto the point where it needs them, builds the wizard and calls
// Starten before it goes from page to page. Questions to the user go to the prompt double, whose
// answer has to be set before the click that asks. The pages do not follow in number order: the
// long test visits 0, 1, 2, 3, 4, 6, 3, 5 and 8.
const QStringList kDaten{
    WebZeile(Stempel(1), {"F1=0", "F2=2", "F3=4", "F4=Gut"}),
    WebZeile(Stempel(2), {"F1=1", "F2=3", "F3=2", "F4=Na%20ja"}),
    WebZeile(Stempel(3), {"F1=1", "F2=3", "F3=2", "F4=Na%20ja"}), // the same answers again
    WebZeile(Stempel(4), {"F1=2"}),                               // too few answers
};

} // namespace

TEST_F(WizardTest, FromAPlusPathWithCapitalsThroughEveryPageToTheMainProgram) {
    const QString qdf = umfrage('p', dsp_->url("https", "/dsp/"));
    dsp_->survey("WebDaten", "befr pw", "srv", kDaten);
    // Both the folder and the file name contain a space, so the argument gets a "+" in each; the
    // start has to turn them back into spaces.
    QString arg = qdf;
    arg.replace(' ', '+');
    auto w = wizard({arg});
    ASSERT_TRUE(w->Starten());
    EXPECT_TRUE(w->OrvantoStarten());
    EXPECT_EQ(w->FbgPfadLbl->text(), QDir::toNativeSeparators(qdf)); // the path keeps its case
    EXPECT_EQ(w->HeaderPnl->text(), "Aufgabe des Assistenten");
    EXPECT_EQ(w->SeitenPnl->text(), "[1 von 9]");

    w->nextBtnClick();
    EXPECT_EQ(w->Seite(), 1);
    EXPECT_EQ(w->AnzahlLbl->text(), "0");
    EXPECT_EQ(w->LetzterAbrufLbl->text(), "-- ? --");
    w->nextBtnClick();
    ASSERT_EQ(w->Seite(), 2);
    EXPECT_TRUE(w->direktChk->isChecked());
    EXPECT_EQ(w->ServerFbgNameEd->text(), "WebDaten");
    EXPECT_EQ(w->ServerEd->text(), dsp_->url("https", "/dsp/"));
    w->DatenPwEd->setText("befr pw");
    w->ServerPWEd->setText("srv");
    w->nextBtnClick();
    ASSERT_EQ(w->Seite(), 3) << w->StatusPnl->text().toStdString();
    ASSERT_EQ(w->Modell()->rowCount(), 4);
    // In Warning mode the tester only logs a broken model rule; it does not fail the test.
    QAbstractItemModelTester tester(w->Modell(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(w->Modell()->headerData(3, Qt::Horizontal).toString(), "1   a");
    // The point sends items counted from 0 and the grid shows them from 1, so F2=2 appears as 3.
    EXPECT_EQ(w->Modell()->index(0, 4).data().toString(), "3");
    // Row 4 has one answer, below the limit of two, and is shown in red; the accepted first row is
    // green.
    EXPECT_EQ(w->Modell()->index(3, 3).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0xFF, 0, 0));
    EXPECT_EQ(w->Modell()->index(0, 3).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0x80, 0));
    EXPECT_EQ(w->StatusPnl->text(), "4 Datensätze (4 neu, davon 1 ungültig)");

    w->nextBtnClick();
    EXPECT_EQ(w->Seite(), 4);
    EXPECT_EQ(w->AusschussLbl->text(), "2");
    // Two of the survey's four questions are 50%.
    EXPECT_EQ(w->ProzentLbl->text(), "50%");
    // a record stored before, left out by a filter: removing duplicates resets its mark
    ASSERT_EQ(sqlite(qda(), "INSERT INTO answers (MX, quelle) VALUES (-1, 8)"), "");
    w->nextBtnClick();
    ASSERT_EQ(w->Seite(), 6);
    ASSERT_EQ(w->DublettenLbx->count(), 4);
    w->SelAllBtnClick(true);
    // All four questions are selected for the comparison. Rows 2 and 3 agree in them and differ
    // only in their stamp, which does not count.
    w->DublettenMarkBtnClick(1);
    EXPECT_EQ(w->StatusPnl->text(), "1 Dubletten gefunden!");
    // Row 3 is marked as a repeat of row 2, the one that is kept.
    EXPECT_EQ(w->Dublettengrid->model()->index(2, 0).data().toString(), "x3 [2]");
    prompt.answer = mrYes;
    w->DublettenLoeschBtnClick();
    EXPECT_EQ(prompt.asked.last(), "Sollen die markierten Datensätze wirklich gelöscht werden?");
    EXPECT_EQ(sqlite(qda(), "SELECT MX FROM answers"), "0.0");
    w->nextBtnClick();
    ASSERT_EQ(w->Seite(), 3);
    // Reading the file again here would bring the deleted row back.
    EXPECT_EQ(w->Modell()->rowCount(), 3); // the rows as they stand, the file is not read again
    EXPECT_TRUE(readFile(path("Meine Umfrage/Web Daten.edq")).contains("Dubletten=1;2;3;4"));

    w->FertigBtnClick();
    ASSERT_EQ(w->Seite(), 5) << w->StatusPnl->text().toStdString();
    // Rows 1 and 2: row 3 was deleted as a duplicate and row 4 has too few answers.
    EXPECT_EQ(w->StatusPnl->text(), "2 Datensätze hinzugefügt!");
    EXPECT_EQ(w->FertigBtn->text(), "Beenden");
    EXPECT_FALSE(w->cancelBtn->isEnabled());
    // The two new web records and the one inserted with source 8.
    EXPECT_EQ(w->ErgebnisAnzahlLbl->text(), "3");
    EXPECT_EQ(sqlite(qda(), "SELECT count(*) FROM answers WHERE quelle = 1"), "2");
    EXPECT_EQ(sqlite(qda(), "SELECT MX FROM answers WHERE quelle = 8"), "0.0");

    // after a fetch: what happens with the data on the point
    w->FertigBtnClick();
    // Although the button now reads "Beenden", the first click after a fetch from the point leads
    // to this page; only the next one closes the wizard.
    ASSERT_EQ(w->Seite(), 8);
    EXPECT_TRUE(w->FertigBtn->isEnabled());
    w->leerenBtn->click();
    EXPECT_TRUE(w->nextBtn->isEnabled());
    // The question is answered with the mrYes set before the duplicates were deleted;
    // prompt.answer keeps its value until it is changed.
    w->nextBtnClick();
    EXPECT_EQ(prompt.asked.last(), "Die Daten vom DSP löschen?\r\n\r\nDie Befragung bleibt angemeldet!");
    EXPECT_EQ(w->StatusPnl->text(), "Serverdatei geleert!");
    EXPECT_TRUE(dsp_->control({{"cmd", "state"}})["surveys"].toObject()["WebDaten"].toObject()["data"].toArray().isEmpty());
    w->FertigBtnClick();
    EXPECT_EQ(gestartet(), "orvanto4|" + qdf + "\n");
    EXPECT_FALSE(QFile::exists(qdf + ".lock"));
}

TEST_F(WizardTest, AFreshHandOverFileNamesTheSurvey) {
    const QString qdf = umfrage('p', dsp_->url("https", "/dsp/"));
    const QString ordner = ParamDateiOrdner(ProgramFolder() + "orvanto4.ini");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // The file carries the computer name and the current time, and the wizard gets no argument, so
    // the survey can only come from here.
    ASSERT_TRUE(ParameterDateiSchreiben(ordner, "param", GetComputerNameText(), qdf, true, path(),
                                        QDateTime::currentDateTime()));
    auto w = wizard({});
    const bool ok = w->Starten();
    // Removed before the result is asserted: a failed ASSERT_TRUE leaves the test at once, and the
    // file would stay behind for later ones.
    QFile::remove(ParameterDateiName(ordner, "param", GetComputerNameText()));
    ASSERT_TRUE(ok);
    EXPECT_EQ(w->Abholung().qdfPath(), qdf);
    // Cancelling also hands the survey back to the main program.
    w->cancelBtnClick();
    EXPECT_EQ(gestartet(), "orvanto4|" + qdf + "\n");
}

TEST_F(WizardTest, WithoutASurveyTheProgramEndsAndStartsNothing) {
    struct Fall {
        int antwort;
        int dialog;
    };
    // The first case declines to choose a survey; the second agrees but cancels the dialog that
    // follows. Both must end the start in the same way.
    for (const Fall& f : {Fall{mrNo, mrCancel}, Fall{mrYes, mrCancel}}) {
        prompt.answer = f.antwort;
        // Has to exist before Starten, because a modal dialog blocks the call until something
        // answers it.
        ScopedModalResponder keineWahl([&](QDialog*) { return f.dialog; });
        auto w = wizard({path("fehlt.qdf")});
        EXPECT_FALSE(w->Starten());
        EXPECT_TRUE(prompt.asked.last().startsWith("Kein Fragebogen geöffnet!"));
        EXPECT_FALSE(w->OrvantoStarten());
        w->Beenden(0);
    }
    EXPECT_FALSE(QFile::exists(path("out/orvanto4.args")));
}

TEST_F(WizardTest, TheStartWaitsWhileTheMainProgramHoldsItsLock) {
    const QString qdf = umfrage('p', dsp_->url("https", "/dsp/"));
    // the prompt lets the main program end at the question; "Abbruch" the second time
    struct Warten : TestPrompt {
        QLockFile* sperre = nullptr;
        TWWWaddWizard* w = nullptr;
        bool knopfAus = false;
        // Runs while Starten is waiting for the answer, the only moment at which the state of the
        // buttons during the question can be seen. The base class records the text; its return
        // value is not used.
        int message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
            TestPrompt::message(text, type, buttons);
            knopfAus = !w->nextBtn->isEnabled() && !w->cancelBtn->isEnabled();
            if (answer == mrYes)
                sperre->unlock();
            return answer;
        }
    } warten;
    // The prompt is a global pointer, so the fixture's own has to be set again at the end, before
    // warten goes out of scope.
    SetPrompt(&warten);
    for (int antwort : {mrYes, mrCancel}) {
        QLockFile sperre(HauptprogrammSperrDatei());
        ASSERT_TRUE(sperre.tryLock(0));
        auto w = wizard({qdf});
        warten.sperre = &sperre;
        warten.w = w.get();
        warten.answer = antwort;
        warten.asked.clear();
        EXPECT_EQ(w->Starten(), antwort == mrYes);
        // After "Ja" the lock is already free at the next attempt, so no second question comes.
        // After "Abbruch" it is still held: the start fails, and the main program is not started a
        // second time.
        EXPECT_EQ(warten.asked.size(), 1);
        EXPECT_TRUE(warten.asked.value(0).startsWith("Orvanto ist noch nicht beendet!"));
        EXPECT_TRUE(warten.knopfAus);
        EXPECT_EQ(w->OrvantoStarten(), antwort == mrYes);
        w->Beenden(0);
    }
    SetPrompt(&prompt);
}

TEST_F(WizardTest, CourseModeFetchesAnExtractAndEndsAfterTheTakeOver) {
    const QString qdf = umfrage('k', dsp_->url("https", "/dsp/"));
    dsp_->survey("WebDaten", "x", "y", kDaten);
    auto w = wizard({qdf});
    ASSERT_TRUE(w->Starten());
    w->nextBtnClick();
    w->nextBtnClick();
    ASSERT_EQ(w->Seite(), 2);
    EXPECT_TRUE(w->AuszugChk->isChecked());
    EXPECT_TRUE(w->AlleDatenBtn->isVisibleTo(w.get()));
    EXPECT_EQ(w->DatenPwLbl->text(), "Kennung");
    EXPECT_EQ(w->DatenPwEd->echoMode(), QLineEdit::Normal);
    // In course mode this field takes an identifier instead of a password. Here it is the stamp of
    // the second row, so the point returns that one row out of four.
    w->DatenPwEd->setText(QString::number(Stempel(2)));
    w->nextBtnClick();
    ASSERT_EQ(w->Seite(), 3) << w->StatusPnl->text().toStdString();
    EXPECT_EQ(w->Modell()->rowCount(), 1);
    EXPECT_EQ(RecordedField(dsp_->requests().last().toObject(), "TSelektorwert"), QString::number(Stempel(2)));
    w->FertigBtnClick();
    ASSERT_EQ(w->Seite(), 5);
    w->FertigBtnClick(); // "Beenden": no emptying in course mode
    EXPECT_EQ(gestartet(), "orvanto4|" + qdf + "\n");
}

TEST_F(WizardTest, TheLocalPointIsFetchedWithItsOwnPasswords) {
    const QString qdf = umfrage('o', dsp_->url("http", "/dsp/"));
    dsp_->survey("WebDaten", DspSettings().LocalSurveyPassword, DspSettings().LocalAccessValue, kDaten);
    auto w = wizard({qdf});
    ASSERT_TRUE(w->Starten());
    EXPECT_TRUE(w->DspPortableBtn->isVisibleTo(w.get()));
    // With the local point offered, the way on is its own button, which goes from the first page
    // straight to the rows without any input.
    EXPECT_FALSE(w->nextBtn->isEnabled());
    w->DspPortableBtnClick();
    ASSERT_EQ(w->Seite(), 3) << w->StatusPnl->text().toStdString();
    EXPECT_EQ(w->Modell()->rowCount(), 4);
    EXPECT_EQ(RecordedField(dsp_->requests().last().toObject(), "TPassworts"), "kel72tqz");
}

TEST_F(WizardTest, ANetworkFailureSendsTheUserBackWithNothingChanged) {
    // Nothing listens on this port, so the connection is refused without waiting for a time-out.
    const QString qdf = umfrage('p', QString("http://127.0.0.1:%1/").arg(TDspDouble::closedPort()));
    auto w = wizard({qdf});
    ASSERT_TRUE(w->Starten());
    // Taken after the start, so that only changes made by the failed fetch would show. The lock
    // file is left out on both sides below.
    const auto vorher = FolderHashes(path("Meine Umfrage") + "/");
    w->nextBtnClick();
    w->nextBtnClick();
    w->nextBtnClick();
    EXPECT_EQ(w->Seite(), 2);
    EXPECT_TRUE(w->StatusPnl->text().startsWith("Fehler beim Verbindungsversuch!")) << w->StatusPnl->text().toStdString();
    auto nachher = FolderHashes(path("Meine Umfrage") + "/");
    nachher.remove("Web Daten.qdf.lock");
    auto v = vorher;
    v.remove("Web Daten.qdf.lock");
    EXPECT_EQ(nachher, v);
}

TEST_F(WizardTest, TheServerListNamesTheServerOnlyWhenTheSurveyNamesNone) {
    writeFile("ovwinwww2.txt", "Liste;https://liste.example/dsp/;p\r\n");
    // The list path is global, so it is set before the wizard is built and cleared at the end for
    // the tests that follow.
    SetServerListFile(path("ovwinwww2.txt"));
    const QString qdf = umfrage('p', dsp_->url("https", "/dsp/"));
    auto w = wizard({qdf});
    ASSERT_TRUE(w->Starten());
    EXPECT_EQ(w->ServerEd->text(), dsp_->url("https", "/dsp/"));
    EXPECT_TRUE(w->ServerEd->isReadOnly());
    // Ends the first run before the second wizard opens the same survey.
    w->Beenden(0);
    // Replaces the whole file, so the survey keeps its name on the point but no longer names a
    // server; the address then comes from the list.
    writeFile("Meine Umfrage/Web Daten.edq", "[DSPInfo]\r\nfbgName=WebDaten\r\n");
    auto ohne = wizard({qdf});
    ASSERT_TRUE(ohne->Starten());
    EXPECT_EQ(ohne->ServerEd->text(), "https://liste.example/dsp/");
    ohne->Beenden(0);
    SetServerListFile({});
}
