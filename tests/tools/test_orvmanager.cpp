// The questionnaire preparation tool: the questionnaires of the data folder (comment and macro of the
// ini value), the main program started with the chosen one, the leading free questions offered,
// the sets A, B, A stored as three lines, texts with ";" refused, a single free question closing
// the editor with its message, and the skeleton mode.
#include "common/base/pathutils.h"
#include "common/launch/launchargument.h"
#include "common/surveydb/surveygenerator.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/OrvManager/umanager.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// The tests work on three layers. TOVManagerForm lists the questionnaires and starts the main
// program, TVorbelegSaetze loads a questionnaire's leading free questions and keeps the sets in
// the .vblg file beside it, and TVorbelegForm edits such sets through its grid models and buttons.
// A questionnaire must be loaded before sets are edited, and whether its .vblg file exists decides
// between skeleton mode and plain editing. Messages are not shown but collected in prompt.asked,
// and prompt.answer is the reply to questions.
class OrvManager : public TempDirTest {
protected:
    TestPrompt prompt{true};

    // A questionnaire whose questions have the type letters of `typen`.
    QString fragebogen(const QString& name, const QString& typen) {
        TSurveyGenerator g;
        g.typen = typen;
        // One question per letter: "ffaf" gives four questions, of which the third is not a free
        // one.
        g.fragen = int(typen.size());
        const QString qdf = path(name);
        QDir().mkpath(QFileInfo(qdf).absolutePath());
        QString fehler;
        // EXPECT rather than ASSERT, because ASSERT leaves a function with a plain return and this
        // one returns a value.
        EXPECT_TRUE(g.Generate(qdf, &fehler)) << fehler.toStdString();
        return qdf;
    }
    void setzen(TVorbelegSaetze& v, const QStringList& texte) {
        // Texts go in by position and only replace the text of a row; the rows must exist already,
        // at least as many as there are texts.
        for (int i = 0; i < texte.size(); ++i)
            v.zeilen[i].text = texte.at(i);
    }
};

TEST_F(OrvManager, TheListNamesTheQuestionnairesAndStartsTheMainProgramWithTheChosenOne) {
    fragebogen("mein ordner/a.qdf", "ff");
    fragebogen("mein ordner/sub/b.qdf", "ff");
    // The folder name itself contains a blank, so the comment must be cut off at " *" and not at
    // the first blank.
    writeFile("prog/orvanto4.ini", "[Data]\r\nDatapath=" + path("mein ordner").toUtf8() + "/ *Daten\r\n");
    const QString orvanto4 = writeFile("prog/orvanto4", "#!/bin/sh\n");
    QFile::setPermissions(orvanto4, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TOVManagerForm f(path("prog"));
    f.show();
    EXPECT_EQ(f.dirlbl->text(), QDir::toNativeSeparators(path("mein ordner") + "/"));
    EXPECT_EQ(f.liste->stringList(), QStringList({"[1] ./a.qdf", "[2] ./sub/b.qdf"}));
    EXPECT_FALSE(f.StartBtn->isEnabled());
    QStringList gestartet;
    // The replacement records the call and reports success, so nothing is really started; after a
    // successful start the form closes, as the last check shows.
    f.Starter = [&](const QString& programm, const QStringList& args) {
        gestartet << programm << args;
        return true;
    };
    // Rows count from 0 while the list numbers from 1, so row 1 is "[2] ./sub/b.qdf".
    f.ListBox1->setCurrentIndex(f.liste->index(1));
    EXPECT_TRUE(f.StartBtn->isEnabled());
    EXPECT_TRUE(f.VorbelegBtn->isEnabled());
    f.StartBtn->click();
    EXPECT_EQ(gestartet, QStringList({orvanto4, StartArgumentBilden(path("mein ordner/sub/b.qdf"))}));
    // A blank in the path is passed as a plus sign.
    EXPECT_TRUE(gestartet.value(1).contains("mein+ordner"));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(OrvManager, TheDataFolderMacroIsResolvedAndTheCommentIgnored) {
    // Section and key are in small letters here and the path has a backslash; both must be read
    // like the usual spelling.
    writeFile("prog/orvanto4.ini", "[data]\r\ndatapath=[user]orvanto4\\ *Daten\r\n");
    QString erwartet = QDir::fromNativeSeparators(ResolvePathPlaceholders("[user]orvanto4\\"));
    if (!erwartet.endsWith('/'))
        erwartet += '/';
    EXPECT_EQ(ManagerDatenordner(path("prog")), erwartet);
    // Without the key: the user's data folder, as the rest of the suite takes it.
    writeFile("ohne/orvanto4.ini", "[Start]\r\nnetmode=single\r\n");
    EXPECT_EQ(ManagerDatenordner(path("ohne")), erwartet);
}

TEST_F(OrvManager, SetsABAGiveTheCurrentLineAndTwoNumberedOnes) {
    const QString qdf = fragebogen("f.qdf", "ffaf");
    TVorbelegSaetze v;
    QString fehler;
    ASSERT_TRUE(v.Laden(qdf, &fehler)) << fehler.toStdString();
    ASSERT_EQ(v.fragenliste.size(), 2); // f, f, a, f: only the two leading ones
    EXPECT_EQ(v.fragenliste.at(1).nr, 2);
    // There is no .vblg file yet, so the sets start in skeleton mode; after the saves below,
    // loading again gives false.
    EXPECT_TRUE(v.aufbaumodus);
    // The argument is a question number, not a position. Question 2 goes in first and question 1
    // then lands before it; a number that is already a row is refused.
    EXPECT_TRUE(v.ZeileEinfuegen(2));
    EXPECT_TRUE(v.ZeileEinfuegen(1)); // at its number's position
    EXPECT_FALSE(v.ZeileEinfuegen(1));
    EXPECT_EQ(v.zeilen.at(0).nr, 1);

    const QString vblg = path("f.vblg");
    setzen(v, {"Anna", "Berlin"});
    ASSERT_TRUE(v.SaveAssignments(&fehler));
    EXPECT_EQ(readFile(vblg), QByteArray("aktuell;1:Anna;2:Berlin\r\n"));
    setzen(v, {"Bert", "Bonn"});
    ASSERT_TRUE(v.SaveAssignments(&fehler));
    setzen(v, {"Anna", "Berlin"});
    ASSERT_TRUE(v.SaveAssignments(&fehler));
    // The first save wrote only the current line. Set B was then new and became vbl001, and going
    // back to A found no numbered line with that content, so A became vbl002.
    EXPECT_EQ(readFile(vblg), QByteArray("aktuell;1:Anna;2:Berlin\r\nvbl001;1:Bert;2:Bonn\r\nvbl002;1:Anna;2:Berlin\r\n"));
    setzen(v, {"Bert", "Bonn"}); // stored already: only the current line changes
    ASSERT_TRUE(v.SaveAssignments(&fehler));
    EXPECT_EQ(readFile(vblg), QByteArray("aktuell;1:Bert;2:Bonn\r\nvbl001;1:Bert;2:Bonn\r\nvbl002;1:Anna;2:Berlin\r\n"));

    // A text that would break the file is refused; the file stays.
    const QByteArray vorher = readFile(vblg);
    // The semicolon separates the entries of a line and the line break separates the sets, so
    // either one inside a text would be read back as something else.
    for (const char* text : {"a;b", "zwei\nZeilen"}) {
        setzen(v, {QString::fromUtf8(text), "x"});
        EXPECT_FALSE(v.SaveAssignments(&fehler));
        EXPECT_TRUE(fehler.contains("weder \";\" noch einen Zeilenumbruch")) << fehler.toStdString();
        EXPECT_EQ(readFile(vblg), vorher);
    }

    // Loaded again: the current set and the overview.
    TVorbelegSaetze w;
    ASSERT_TRUE(w.Laden(qdf, &fehler));
    EXPECT_FALSE(w.aufbaumodus);
    ASSERT_EQ(w.zeilen.size(), 2);
    EXPECT_EQ(w.zeilen.at(1).text, QString("Bonn"));
    EXPECT_EQ(w.zeilen.at(1).frage, QString("Frage 2"));
    // Row 0 holds the headings and row 1 the current set, so the second numbered set is row 3.
    const QList<QStringList> u = w.Uebersicht();
    EXPECT_EQ(u.value(0), QStringList({"Belegung", "Frage 1", "Frage 2"}));
    EXPECT_EQ(u.value(3), QStringList({"vbl002", "Anna", "Berlin"}));
}

TEST_F(OrvManager, TheEditorRefusesASemicolonWhereItIsTypedAndSavesCompleteSets) {
    const QString qdf = fragebogen("g.qdf", "fff");
    // A file that already covers all three questions lets the editor open without skeleton mode.
    writeFile("g.vblg", "aktuell;1:a;2:b;3:c\r\n");
    TVorbelegForm e;
    ASSERT_TRUE(e.setBefragungsname(qdf));
    e.show();
    EXPECT_FALSE(e.VblgGestaltenPnl->isVisible());
    // Column 2 holds the text. The refusal comes from setData at once, with a message, and not
    // only when the set is saved.
    EXPECT_FALSE(e.vorbelegModell->setData(e.vorbelegModell->index(0, 2), "x;y", Qt::EditRole));
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(e.vorbelegModell->setData(e.vorbelegModell->index(0, 2), "neu", Qt::EditRole));
    // An emptied text is accepted in the grid; it is the save that refuses an incomplete set,
    // which gives the second message.
    e.vorbelegModell->setData(e.vorbelegModell->index(2, 2), "", Qt::EditRole);
    e.SpeichernBtn->click();
    EXPECT_EQ(prompt.asked.value(1), QString("Nicht alle Felder belegt!\r\nZuerst vervollständigen"));
    e.vorbelegModell->setData(e.vorbelegModell->index(2, 2), "c", Qt::EditRole);
    e.SpeichernBtn->click();
    // The current line was replaced and the new set also stored under a number. The former set a,
    // b, c had no numbered line and is gone.
    EXPECT_EQ(readFile(path("g.vblg")), QByteArray("aktuell;1:neu;2:b;3:c\r\nvbl001;1:neu;2:b;3:c\r\n"));
    e.UebersichtBtn->click();
    EXPECT_TRUE(e.UebersichtPnl->isVisible());
    emit e.StringGrid1->clicked(e.uebersichtModell->index(1, 0)); // the first stored line: "aktuell"
    e.zurueckbtn->click();
    EXPECT_EQ(e.v.zeilen.at(0).text, QString("neu"));
}

TEST_F(OrvManager, ASingleLeadingFreeQuestionClosesTheEditorWithTheMessage) {
    // One leading free question is too few; the letters "ff" are the shortest start the editor
    // works with in these tests.
    const QString qdf = fragebogen("h.qdf", "fa");
    TVorbelegForm e;
    ASSERT_TRUE(e.setBefragungsname(qdf));
    e.show();
    e.FormShow();
    // The message may arrive after FormShow has returned, so events are processed until it is
    // there, for 30 seconds at most.
    QTRY_VERIFY_WITH_TIMEOUT(!prompt.asked.isEmpty(), 30000);
    EXPECT_EQ(prompt.asked.first(),
              QString("Der Fragebogen enthält am Anfang keine freien Fragen.\r\nEine Vorbelegung ist nicht möglich"));
    EXPECT_FALSE(e.isVisible());
}

TEST_F(OrvManager, TheSkeletonIsPutTogetherWithPlusAndMinusAndWritesNothing) {
    const QString qdf = fragebogen("k.qdf", "fffa");
    TVorbelegForm e;
    ASSERT_TRUE(e.setBefragungsname(qdf));
    e.show();
    EXPECT_TRUE(e.VblgGestaltenPnl->isVisible());
    EXPECT_FALSE(e.NeuBtn->isVisible());
    EXPECT_EQ(e.SpeichernBtn->text(), QString("Listengerüst speichern"));
    EXPECT_FALSE(e.PlusBtn->isEnabled());
    // Question 3 is added before question 1, yet the rows end up in the order of their numbers.
    // "Plus" goes off after each addition, because the chosen question is then a row.
    for (int zeile : {2, 0}) {
        e.FragenGridClick(zeile);
        EXPECT_TRUE(e.PlusBtn->isEnabled());
        e.PlusBtn->click();
        EXPECT_FALSE(e.PlusBtn->isEnabled());
    }
    e.FragenGridClick(0); // already a row
    EXPECT_FALSE(e.PlusBtn->isEnabled());
    ASSERT_EQ(e.v.zeilen.size(), 2);
    EXPECT_EQ(e.v.zeilen.at(0).nr, 1);
    EXPECT_EQ(e.v.zeilen.at(1).nr, 3);

    e.MinusBtn->click();
    EXPECT_EQ(prompt.asked.value(0), QString("Es sind keine Vorbelegungen markiert!"));
    // Column 3 carries the mark, and row 1 is question 3.
    emit e.VorBelegGrid->clicked(e.vorbelegModell->index(1, 3)); // mark "X"
    // "No" keeps both rows and the mark as well, so the second click can delete without marking
    // again. Question 1 remains.
    prompt.answer = mrNo;
    e.MinusBtn->click();
    EXPECT_EQ(prompt.asked.value(1), QString("Sollen die markierten Einträge gelöscht werden?"));
    EXPECT_EQ(e.v.zeilen.size(), 2);
    prompt.answer = mrYes;
    e.MinusBtn->click();
    ASSERT_EQ(e.v.zeilen.size(), 1);

    e.SpeichernBtn->click(); // leaves skeleton mode, writes nothing yet
    EXPECT_FALSE(e.VblgGestaltenPnl->isVisible());
    EXPECT_TRUE(e.NeuBtn->isVisible());
    EXPECT_FALSE(e.UebersichtBtn->isEnabled());
    EXPECT_EQ(e.SpeichernBtn->text(), QString("Vorbelegungen speichern"));
    EXPECT_FALSE(QFile::exists(path("k.vblg")));
    e.vorbelegModell->setData(e.vorbelegModell->index(0, 2), "Kurs A", Qt::EditRole);
    // The same button now writes the file: its first click only ended skeleton mode. As with any
    // new file, the first save gives just the current line.
    e.SpeichernBtn->click();
    EXPECT_EQ(readFile(path("k.vblg")), QByteArray("aktuell;1:Kurs A\r\n"));
}
