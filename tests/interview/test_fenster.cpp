// The programs' windows in the test's own process: the runner's start with a survey chosen in the
// open dialog, the starter's list and its starts, and the design window's blocks and style.
#include "interviewtest.h"
#include "tooltest.h"

#include "common/layoutdialogs/ukoppelfragendlg.h"
#include "common/settings/settings.h"
#include "interview/antwortform.h"
#include "interview/bsistarterform.h"
#include "interview/interviewlaunchform.h"
#include "interview/ovbsiform.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {
void stub(const QString& ziel) {
    QFile::copy(QStringLiteral(ORV_ARGV_STUB), ziel);
    QFile::setPermissions(ziel, QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
}
} // namespace

class InterviewFensterTest : public InterviewSurveyTest {};

TEST_F(InterviewFensterTest, ASurveyChosenInTheDialogIsInterviewedAndNothingIsStartedAfterwards) {
    const QString bin = path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QDir().mkpath(path(QStringLiteral("out")));
    stub(bin + QStringLiteral("/orvanto4"));
    stub(bin + QStringLiteral("/interview_launch"));
    writeFile(QStringLiteral("bin/orvanto4.ini"), "[start]\r\nparamfile=0\r\n");
    qputenv("ORV_STUB_OUT", path(QStringLiteral("out")).toUtf8());
    // The fixture's module lets go of both databases before a second module opens the same survey
    // below.
    tf->AntwortenDBSchliessen();
    tf->FragenDBSchliessen();
    TestPrompt prompt(true);
    prompt.answer = mrYes;
    QStringList gesehen;
    // Answers each dialog as accepted and notes its class name. In the file dialog it first picks
    // the survey; the interview window is closed at once without an answer.
    ScopedModalResponder r([&](QDialog* d) {
        gesehen << d->metaObject()->className();
        if (auto* fd = qobject_cast<QFileDialog*>(d)) {
            fd->selectFile(qdf);
            return 1;
        }
        return 1;
    });
    {
        TTableForm runnerTf;
        // The global pointer has to follow the module in use. It is set back before this block
        // ends, because runnerTf is destroyed there and the pointer would dangle.
        TableForm = &runnerTf;
        TBSIstarterForm start(&runnerTf, bin);
        start.Starten();
        EXPECT_EQ(start.Fragebogenname, qdf);
        EXPECT_FALSE(start.OrvantoStarten);
        EXPECT_FALSE(start.Interviewmanager);
        start.DatenbankenSchliessen();
        TableForm = tf;
    }
    // value(0) gives an empty string if nothing was asked, so the check fails instead of reading
    // past the end of the list.
    EXPECT_EQ(prompt.asked.value(0), QStringLiteral("Soll jetzt eine Befragung geöffnet werden?"));
    EXPECT_TRUE(gesehen.contains(QStringLiteral("TAntwortForm_s"))) << gesehen.join(' ').toStdString();
    EXPECT_TRUE(QDir(path(QStringLiteral("out"))).isEmpty());
}

// Walks one starter window through its states: nothing chosen, the runner absent, the runner
// present, and a desktop link that meets a file of the same name.
TEST_F(InterviewFensterTest, StarterListsStartsTheRunnerAndReportsAMissingOne) {
    const QString bin = path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QDir().mkpath(path(QStringLiteral("out")));
    qputenv("ORV_STUB_OUT", path(QStringLiteral("out")).toUtf8());
    writeFile(QStringLiteral("bin/orvanto4.ini"), ("[data]\r\ndatapath=" + path() + "/  * Befragungen\r\n").toUtf8());
    TestPrompt prompt(true);
    TInterview_launchForm f(bin);
    // Redirects the link into the test's folder; otherwise it would land on the real desktop.
    f.DesktopOrdner = path(QStringLiteral("Desktop"));
    f.ListeFuellen();
    ASSERT_EQ(f.ListBox1->count(), 1);
    EXPECT_EQ(f.ListBox1->item(0)->text(), QStringLiteral("[1] ./Interview Umfrage.qdf"));
    // Even a single entry is not preselected, so the button stays off until a row is chosen.
    EXPECT_FALSE(f.StartBtn->isEnabled());
    f.ListBox1->setCurrentRow(0);
    EXPECT_TRUE(f.StartBtn->isEnabled());
    // No runner in the program folder: the error names it, the starter stays.
    EXPECT_FALSE(f.StartBtnClick());
    EXPECT_EQ(prompt.asked.value(0), QStringLiteral("\r\nDatei ^fscreen_runner^f wurde nicht gefunden."));
    // The same window finds the program now, so the lookup happens at each click and not once at
    // construction.
    stub(bin + QStringLiteral("/screen_runner"));
    EXPECT_TRUE(f.StartBtnClick());
    // The runner is a process of its own and writes its record some time after the click, hence
    // the wait. The survey goes over as one argument, IM* followed by the path, in which Interview
    // Umfrage.qdf becomes Interview+Umfrage.qdf.
    EXPECT_EQ(QString::fromUtf8(waitForRecord(path(QStringLiteral("out/screen_runner.args")))),
              QStringLiteral("screen_runner|IM*") + QString(qdf).replace(QLatin1Char(' '), QLatin1Char('+')) +
                  QLatin1Char('\n'));
    // The desktop link; an existing file of that name is replaced only when the user says so.
    EXPECT_TRUE(f.LinkBtnClick());
    const QString link = path(QStringLiteral("Desktop/Interview Umfrage.desktop"));
    ASSERT_TRUE(QFile::exists(link));
    // Replaces the link by recognisable content; if it is still there after the answer No, nothing
    // was overwritten.
    writeFile(QStringLiteral("Desktop/Interview Umfrage.desktop"), "eigene Datei");
    prompt.answer = mrNo;
    EXPECT_FALSE(f.LinkBtnClick());
    EXPECT_EQ(readFile(link), QByteArray("eigene Datei"));
}

TEST_F(InterviewFensterTest, DesignWindowStoresBlocksPerTypeAndItsStyleOnClosing) {
    // For a free text question Minskala serves as the width of the field. The 40 set here must
    // come back in the dialog's width list.
    ASSERT_TRUE(tf->FragenDB().exec(QStringLiteral("UPDATE questions SET Minskala = 40 WHERE Nr = ?"), {int(kText)}));
    tf->SetAllActive(true);
    // Declared before the design window, which keeps a pointer to it. C++ destroys locals in
    // reverse order, so the preview outlives the window.
    TAntwortForm_s vorschau(tf);
    vorschau.SetSimulation(true);
    TOVBSIForm fenster(tf, &vorschau);
    fenster.VorschauStarten();
    EXPECT_TRUE(QFile::exists(tf->GetConfigName())); // the first opening made the settings file
    TestPrompt prompt(true);
    QString typen, breiten;
    // Plays the user in the block dialog: it reads what the window offered, then puts changed
    // lists back before accepting.
    ScopedModalResponder r([&](QDialog* d) {
        if (auto* k = qobject_cast<TKoppelFragenDlg*>(d)) {
            typen = k->TypStr();
            breiten = k->spbrstr();
            // Questions 10 and 11 into one block, the free text 60 wide.
            QStringList b = k->KoppelStr().split('|');
            // The lists have one field per question, separated by a bar and counted from 0, so
            // index 9 is question 10 and index 10 is question 11. Both get the head's number 10.
            b[9] = QStringLiteral("10");
            b[10] = QStringLiteral("10");
            k->SetKoppelStr(b.join('|'));
            QStringList w = breiten.split('|');
            w[kText - 1] = QStringLiteral("60");
            k->Setspbrstr(w.join('|'));
            return 1;
        }
        return 1;
    });
    fenster.KopplungsBtnClick();
    EXPECT_EQ(typen.split('|').value(kZahl - 1), QStringLiteral("m1"));
    EXPECT_EQ(breiten.split('|').value(kText - 1), QStringLiteral("40")); // offered from MinSkala
    EXPECT_EQ(tf->FragenDB().scalar(QStringLiteral("SELECT Minskala FROM questions WHERE Nr = ?"), {int(kText)}).toInt(), 60);
    EXPECT_EQ(tf->FragenDB().scalar(QStringLiteral("SELECT Gruppe FROM questions WHERE Nr = 11")).toInt(), 10);
    // The preview reports the new block without being told to reload by the test, so the button's
    // handler must have refreshed its questions after storing them.
    EXPECT_EQ(vorschau.Interview().Fragen().Block(11).start, 10);
    // A size step shown for the preview's question does not store anything; one typed does.
    fenster.SetSizeSpin(1, 1.3);
    // The factor 1.3 appears as step 3 in the spin box.
    EXPECT_EQ(fenster.FrageSpin->value(), 3);
    // A ticked box reaches the settings file at once, as the next line reads it back while the
    // window is still open.
    fenster.CodeHinzuCbx->setChecked(true);
    EXPECT_TRUE(StilLesen(tf->GetConfigName(), TBildschirmStil::AntwortformVorgabe()).ShowCoding);
    fenster.BreitenBtns[2]->click(); // 1200x900
    fenster.done(QDialog::Accepted);
    EXPECT_EQ(StilLesen(tf->GetConfigName(), TBildschirmStil::AntwortformVorgabe()).Width, 1200);
    // Qt deletes children with their parent. If the panel still hung in the design window, it
    // would be destroyed along with it and be lost to the preview.
    EXPECT_EQ(vorschau.Panel1->parentWidget(), &vorschau);
}
