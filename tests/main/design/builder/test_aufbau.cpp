// The question builder on the offscreen platform: every type saved and checked with sqlite3, the
// 32-answer switch and long pastes giving a list, a list edited at level 1 staying a list, the cell
// editor's keys, new, cancelled and deleted questions, blocks and re-sorting with the settings
// file's lists, duplicating, the restriction level, single-question mode and closing by the frame.
#include "common/settings/inifile.h"
#include "designfixture.h"
#include "main/design/builder/ov_form1.h"
#include "main/design/core/aufbauregeln.h"
#include "platform/ui/windowmessage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Counts the messages 2295 it gets.
class Empfaenger : public QObject {
public:
    int nachrichten = 0;
    // The match goes by event type alone, so the sender and any payload play no part. Returning
    // true marks the message as handled; everything else goes on to QObject.
    bool event(QEvent* e) override {
        if (e->type() == WindowMessage(2295)) {
            ++nachrichten;
            return true;
        }
        return QObject::event(e);
    }
};

// Answers the questions in the given order, then OK.
class FolgePrompt : public TPrompt {
public:
    // The answers are used up from the front, one for each question, and asked keeps the texts in
    // the same order for checking afterwards.
    explicit FolgePrompt(QList<int> antworten) : antworten_(std::move(antworten)) {}
    QStringList asked;
    // The order of the questions is fixed by the list: one more question in between would take the
    // answer meant for the next. With the list used up, mrOk is returned, so that a closing notice
    // needs no entry.
    int message(const QString& text, TMsgDlgType, TMsgDlgButtons) override {
        asked << text;
        return antworten_.isEmpty() ? mrOk : antworten_.takeFirst();
    }

private:
    QList<int> antworten_;
};

} // namespace

// Opens the builder over a small survey made by makeSurvey and compares what it leaves in the
// file. The window sits in a member so that a test can close it and still look at it.
class AufbauTest : public DesignTest {
protected:
    // The window goes first, so that none is left over the survey when the base class takes down
    // its part.
    void TearDown() override {
        form.reset();
        DesignTest::TearDown();
    }

    // The level, the preselected question and the message receiver are set before show(), so the
    // window opens with them. A second call builds the new window and then deletes the old one,
    // which leaves a reference from the first call dangling.
    TAufbauformneu& oeffnen(int level = 0, int vorwahl = 0) {
        form = std::make_unique<TAufbauformneu>();
        form->SetRestrictions(level);
        form->SetFrageVorwahl(vorwahl);
        form->mainHandle = &empfaenger;
        form->show();
        return *form;
    }

    // The question being edited gets a type (a click on its entry), a text and answers.
    void typWaehlen(int box) {
        // setChecked() emits no clicked signal, so the handler is called by hand. The entries are
        // 0 single choice, 1 multiple choice, 2 scale, 3 number and 4 free text.
        form->TypButtons.at(box)->setChecked(true);
        form->TypenBoxClick(box);
    }
    // The name goes into the SELECT unquoted, so a whole SQL expression works too, such as
    // "Minskala || '#' || Maxskala". A NULL in such a chain makes the whole result NULL.
    QString feld(int nr, const QString& name) {
        return sqlite(qdf, QStringLiteral("SELECT %1 FROM questions WHERE Nr = %2").arg(name).arg(nr));
    }
    // The four fields in one string: "f|1|0|-1" is a free text of one line, without a list and not
    // yet saved, as Status -1 marks a new question.
    QString typZeile(int nr) {
        return sqlite(qdf, QStringLiteral("SELECT Typ || '|' || Itemcount || '|' || Dropdown || '|' || Status FROM "
                                          "questions WHERE Nr = %1")
                               .arg(nr));
    }

    // Declared before the window, which holds a pointer to it, so that it is destroyed after the
    // window.
    Empfaenger empfaenger;
    std::unique_ptr<TAufbauformneu> form;
};

// With no question to show, the builder adds question 1 itself and starts in mode 2, the state of
// a new, unsaved question, in which the window can't be left by its quit button.
TEST_F(AufbauTest, EmptySurveyOpensInMode2AndFrameCloseLeavesNoUnsavedQuestion) {
    makeSurvey("");
    TAufbauformneu& f = oeffnen();
    EXPECT_EQ(f.Editmodus(), 2);
    EXPECT_EQ(f.AktSatzNr, 1);
    EXPECT_EQ(typZeile(1), "f|1|0|-1");
    EXPECT_TRUE(f.OKBtn->isVisible());
    EXPECT_FALSE(f.QuitBtn->isEnabled());
    // Closing by the frame, not saving: the only question stays, and it is a question like others.
    prompt.answer = mrNo;
    f.close();
    EXPECT_EQ(q("SELECT count(*) FROM questions").toInt(), 1);
    EXPECT_EQ(q("SELECT count(*) FROM questions WHERE Status = -1").toInt(), 0);
    EXPECT_EQ(empfaenger.nachrichten, 0); // posted, not yet delivered
    // Delivers what is waiting for this receiver without running an event loop.
    QCoreApplication::sendPostedEvents(&empfaenger);
    EXPECT_EQ(empfaenger.nachrichten, 1);
}

TEST_F(AufbauTest, FrameCloseInMode2RemovesTheUnsavedQuestionOrSavesIt) {
    makeSurvey("ff");
    // No comes before Yes because both passes use the same survey: a "Neu" saved in the first pass
    // would still be counted in the second, where 0 is expected.
    for (int antwort : {mrNo, mrYes}) {
        TAufbauformneu& f = oeffnen();
        f.PlusBtnClick();
        ASSERT_EQ(f.Editmodus(), 2);
        f.Frage->setPlainText("Neu");
        bool aufgerufen = false;
        // A fresh flag for each pass, as the callback has to come whether the new question is
        // removed or saved.
        f.onChange = [&](TAufbauformneu*) { aufgerufen = true; };
        prompt.answer = antwort;
        f.close();
        EXPECT_TRUE(aufgerufen);
        EXPECT_EQ(q("SELECT count(*) FROM questions WHERE Status = -1").toInt(), 0);
        EXPECT_EQ(q("SELECT count(*) FROM questions WHERE Frage = 'Neu'").toInt(), antwort == mrYes ? 1 : 0);
    }
}

// One window turns question 1 into one type after the other, so a row also shows that nothing of
// the type before it remains in the fields it compares.
TEST_F(AufbauTest, EachTypeIsSavedWithItsFields) {
    makeSurvey("f");
    struct Fall {
        const char* name;
        std::function<void(TAufbauformneu&)> eingeben;
        QString typZeile;
        QString sql;
        QString erwartet;
    };
    // The order counts: the date row follows the free text of three lines, and the list has to
    // come last because the steps after the loop start from a list question.
    const Fall faelle[] = {
        {"Einfachwahl",
         [&](TAufbauformneu& f) {
             typWaehlen(0);
             // Saving cuts the blanks after "ja" and drops the two empty rows, which leaves two
             // answers and Itemcount 2.
             f.SetGridAntworten({"ja  ", "nein", "", ""}, {"J"});
             f.SonstigesCbx->setChecked(true);
         },
         "a|2|0|0", "Items || '#' || Shortitems || '#' || Sonstiges", "ja\r\nnein#J#1"},
        {"Mehrfachwahl", [&](TAufbauformneu&) { typWaehlen(1); form->SetGridAntworten({"rot", "grün", "blau"}); },
         "w|3|0|0", "Items", "rot\r\ngrün\r\nblau"},
        {"Skala",
         [&](TAufbauformneu& f) {
             // Five points made symmetric run from -2 to 2, which is what Minskala and Maxskala
             // hold; Itemcount stays 5.
             typWaehlen(2);
             f.SetGridAntworten({"gar nicht", "wenig", "mittel", "viel", "sehr viel"});
             f.symmetrischBtnClick(true);
             f.descendCbx->setChecked(true);
         },
         "s|5|0|0", "Minskala || '#' || Maxskala || '#' || descending", "-2#2#1"},
        {"Maßzahl",
         [&](TAufbauformneu& f) {
             // The decimal comma is accepted and "1,5" is stored as 1.5. The id of the checked
             // button, 2, ends up in Stellen.
             typWaehlen(3);
             f.MassEdit->setText("kg");
             f.MassMinEd->setText("1,5");
             f.MassMaxEd->setText("200");
             f.MassStellenRG->button(2)->setChecked(true);
         },
         "m|1|0|0", "Items || '#' || MinWert || '#' || MaxWert || '#' || Stellen", "kg#1.5#200.0#2"},
        {"frei",
         [&](TAufbauformneu& f) {
             // A free text keeps its number of lines in Itemcount and its limit of characters in
             // MaxWert.
             typWaehlen(4);
             f.LinienSpined->setValue(3);
             f.ZeichenSpinEd->setValue(500);
         },
         "f|3|0|0", "MaxWert || '#' || Datumsfeld || '#' || Datumsformat", "500.0#0#TT.MM.JJJJ"},
        {"frei mit Datum",
         [&](TAufbauformneu& f) {
             // As a date field the question falls back from three lines to one, and MaxWert from
             // 500 to 10.
             typWaehlen(4);
             f.Html5Cbx->setChecked(true);
             f.DatumsFeldCbxClick(f.Html5Cbx);
         },
         "f|1|0|0", "Datumsfeld || '#' || MaxWert", "2#10.0"},
        {"frei mit Liste",
         [&](TAufbauformneu& f) {
             // A line without a semicolon serves as code and text alike, so "AG Chor" becomes "AG
             // Chor;AG Chor". The blank line is dropped, and the type letter turns into the
             // capital F.
             typWaehlen(4);
             f.LinienSpined->setValue(1);
             f.dropdownmemo1->setPlainText("--;- bitte wählen -\nAG Chor\n\n2;Theater");
             f.DropDownBtn1->setChecked(true);
             f.DropDownBtn1Click(true);
         },
         "F|1|1|0", "Dropdowntext", "--;- bitte wählen -\r\nAG Chor;AG Chor\r\n2;Theater"},
    };
    TAufbauformneu& f = oeffnen();
    for (const Fall& fall : faelle) {
        f.GeheZuFrage(1);
        f.TextFolie1Click(false);
        // The two line breaks at the end have to be gone after saving; the text is compared
        // without them below.
        f.Frage->setPlainText(QStringLiteral("Frage %1\n\n").arg(fall.name));
        f.FrageKurzEd->setText(fall.name);
        fall.eingeben(f);
        f.OKBtnClick();
        EXPECT_EQ(f.Editmodus(), 0) << fall.name;
        EXPECT_EQ(typZeile(1), fall.typZeile) << fall.name;
        EXPECT_EQ(feld(1, fall.sql), fall.erwartet) << fall.name;
        EXPECT_EQ(feld(1, "Frage"), QStringLiteral("Frage %1").arg(fall.name)) << fall.name;
    }
    // Saved again with the list option off, the list question is a plain free text.
    f.GeheZuFrage(1);
    f.TextFolie2Click();
    EXPECT_TRUE(f.DropDownBtn1->isChecked());
    f.DropDownBtn1->setChecked(false);
    f.DropDownBtn1Click(false);
    f.OKBtnClick();
    EXPECT_EQ(typZeile(1), "f|1|0|0");
    // An empty question text is stored as the placeholder.
    f.TextFolie1Click(false);
    f.Frage->setPlainText("\n");
    f.OKBtnClick();
    EXPECT_EQ(feld(1, "Frage"), "-- fehlt noch, hier eintragen --");
}

TEST_F(AufbauTest, NumberBoundsAreChecked) {
    makeSurvey("m");
    TAufbauformneu& f = oeffnen();
    f.TextFolie2Click();
    f.MassMinEd->setText("10");
    f.MassMaxEd->setText("5");
    // A wrong bound stops the save: the question stays in mode 1 and the upper bound is raised
    // from 5 to the lower one, 10.
    f.OKBtnClick();
    EXPECT_EQ(f.Editmodus(), 1);
    EXPECT_TRUE(prompt.asked.contains("Maximum darf nicht kleiner sein als Minimum"));
    EXPECT_EQ(f.MassMaxEd->text(), "10");
    f.MassMinEd->setText("x");
    EXPECT_FALSE(f.MassMinEdExit());
    EXPECT_EQ(f.MassMinEd->text(), "0");
    EXPECT_TRUE(prompt.asked.contains("Kein gültiger Wert"));
    // The save now succeeds with the values the checks put in: 0 in place of "x", and the 10 from
    // the refused save.
    f.OKBtnClick();
    EXPECT_EQ(f.Editmodus(), 0);
    EXPECT_EQ(feld(1, "MinWert || '-' || MaxWert"), "0.0-10.0");
}

TEST_F(AufbauTest, ThirtyTwoAnswersSwitchToAList) {
    makeSurvey("aw");
    TAufbauformneu& f = oeffnen();
    QStringList antworten;
    for (int i = 1; i <= 32; ++i)
        antworten << QStringLiteral("Klasse %1").arg(i);
    // Multiple choice: Enter at the 32nd row adds nothing and asks nothing.
    f.GeheZuFrage(2);
    f.TextFolie2Click();
    f.SetGridAntworten(antworten);
    // Rows count from 0, so 31 is the 32nd answer; column 1 holds the text, column 0 the code.
    f.ZelleWaehlen(31, 1);
    QTest::keyClick(f.GridEd, Qt::Key_Return);
    EXPECT_EQ(f.GridAntworten().size(), 32);
    EXPECT_TRUE(prompt.asked.isEmpty());
    f.CancelBtnClick();

    f.GeheZuFrage(1);
    f.TextFolie2Click();
    f.SetGridAntworten(antworten);
    f.ZelleWaehlen(31, 1);
    QTest::keyClick(f.GridEd, Qt::Key_Return);
    // One question only, and the prompt agrees to it, so the 33rd row is added.
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.asked.first().endsWith("Den Fragetyp auf Liste umschalten?"));
    EXPECT_EQ(f.GridAntworten().size(), 33);
    // The text is still in the cell editor when OK is clicked, so saving has to take it over from
    // there first.
    f.GridEd->setText("Klasse 33");
    f.OKBtnClick();
    // A list has the capital type letter, Itemcount 1 and empty Items; its 33 answers are lines of
    // "code;text" in Dropdowntext, below the line that asks for a choice.
    EXPECT_EQ(typZeile(1), "A|1|1|0");
    EXPECT_EQ(feld(1, "length(Items)"), "0");
    const QString liste = feld(1, "Dropdowntext");
    EXPECT_TRUE(liste.startsWith("--;- bitte wählen -\r\nKlasse 1;Klasse 1\r\n")) << liste.toStdString();
    EXPECT_TRUE(liste.contains("Klasse 33;Klasse 33")) << liste.toStdString();
}

TEST_F(AufbauTest, FortyPastedLinesGiveAList) {
    makeSurvey("aw");
    TAufbauformneu& f = oeffnen();
    QStringList zeilen;
    for (int i = 1; i <= 40; ++i)
        zeilen << QStringLiteral("%1;Ort %1").arg(i);
    f.TextFolie2Click();
    // 41 lines give 40 answers, as the "--" line is not taken for one, and only the part after the
    // semicolon becomes the answer's text.
    f.AntwortenEinfuegen("--;- Bitte wählen -\n" + zeilen.join('\n'));
    ASSERT_EQ(f.GridAntworten().size(), 40);
    EXPECT_EQ(f.GridAntworten().at(39), "Ort 40");
    // The codes run from a to z for rows 0 to 25 and go on with numbers from 1, so row 39 gets 39
    // - 25 = 14.
    EXPECT_EQ(f.GridCodes().at(25), "z");
    EXPECT_EQ(f.GridCodes().at(26), "1");
    EXPECT_EQ(f.GridCodes().at(39), "14");
    f.OKBtnClick();
    EXPECT_EQ(typZeile(1), "A|1|1|0");
    EXPECT_TRUE(feld(1, "Dropdowntext").endsWith("Ort 40;Ort 40"));
    // A multiple choice takes at most 32: the paste is refused and the answers stay.
    f.GeheZuFrage(2);
    f.TextFolie2Click();
    f.AntwortenEinfuegen(zeilen.join('\n'));
    EXPECT_EQ(prompt.asked.last(), "Zuviele Werte im Clipboard!\r\nAntworten können nicht eingefügt werden!");
    EXPECT_EQ(f.GridAntworten().size(), 3);
    // Exactly 32 lines are still accepted, and they replace the three answers rather than adding
    // to them, which would give 35.
    f.AntwortenEinfuegen(zeilen.mid(0, 32).join('\n'));
    EXPECT_EQ(f.GridAntworten().size(), 32);
    f.OKBtnClick();
    EXPECT_EQ(typZeile(2), "w|32|0|0");
}

TEST_F(AufbauTest, ListEditedAtLevel1StaysAList) {
    makeSurvey("a");
    // The list is written straight into the table with codes of its own, 7 and 8, and a line break
    // at the end, to see what a save makes of them.
    ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Typ = 'A', Items = '', Itemcount = 1, Dropdown = 1, "
                                   "Dropdowntext = ? WHERE Nr = 1",
                                   {"-------;-- bitte wählen --\r\n7;eins\r\n8;zwei\r\n"}));
    TAufbauformneu& f = oeffnen(1);
    EXPECT_FALSE(f.TypBox->isEnabled());
    EXPECT_FALSE(f.MinEdit->isEnabled());
    EXPECT_FALSE(f.SonstigesCbx->isEnabled());
    EXPECT_FALSE(f.PlusBtn->isVisible());
    EXPECT_FALSE(f.deleteBtn->isVisible());
    EXPECT_FALSE(f.UmsortBtn->isVisible());
    EXPECT_FALSE(f.DuplizierenBtn->isVisible());
    f.TextFolie2Click();
    // The grid leaves out the "bitte wählen" line and shows running codes, 1 and 2, instead of the
    // stored 7 and 8.
    EXPECT_EQ(f.GridAntworten(), QStringList({"eins", "zwei"}));
    EXPECT_EQ(f.GridCodes(), QStringList({"1", "2"}));
    f.ZelleWaehlen(0, 1);
    f.GridEd->setText("EINS");
    // At level 1 an emptied answer keeps its text.
    f.ZelleWaehlen(1, 1);
    f.GridEd->clear();
    f.OKBtnClick();
    EXPECT_EQ(typZeile(1), "A|1|1|0");
    // The stored codes outlive the edit: 7 now belongs to "EINS". The first line is kept as it
    // was, and the line break at the end is gone.
    EXPECT_EQ(feld(1, "Dropdowntext"), "-------;-- bitte wählen --\r\n7;EINS\r\n8;zwei");
}

TEST_F(AufbauTest, CellEditorKeys) {
    makeSurvey("a");
    TAufbauformneu& f = oeffnen();
    f.TextFolie2Click();
    f.SetGridAntworten({"eins", "zweidrei"});
    struct Fall {
        const char* name;
        int row, cursor;
        Qt::Key key;
        QStringList danach;
        int row2;
    };
    // Each row starts from the answers the one before it left, so the order can't be changed:
    // "zweidrei" is split at 4, joined again, then joined to "eins", which gives 12 characters and
    // puts cursor 12 at the end.
    const Fall faelle[] = {
        {"Enter teilt", 1, 4, Qt::Key_Return, {"eins", "zwei", "drei"}, 2},
        {"Backspace verbindet", 2, 0, Qt::Key_Backspace, {"eins", "zweidrei"}, 1},
        {"Entf verbindet", 0, 4, Qt::Key_Delete, {"einszweidrei"}, 0},
        {"Enter am Ende", 0, 12, Qt::Key_Return, {"einszweidrei", ""}, 1},
        {"hoch entfernt leere letzte Zeile", 1, 0, Qt::Key_Up, {"einszweidrei"}, 0},
    };
    for (const Fall& fall : faelle) {
        // The cell is chosen first, as this opens the editor on its text; the cursor can only be
        // placed after that.
        f.ZelleWaehlen(fall.row, 1);
        f.GridEd->setCursorPosition(fall.cursor);
        QTest::keyClick(f.GridEd, fall.key);
        EXPECT_EQ(f.GridAntworten(), fall.danach) << fall.name;
        EXPECT_TRUE(f.ZelleOffen()) << fall.name;
        // The codes have to grow and shrink with the answers and still begin with "a".
        EXPECT_EQ(f.GridCodes().size(), fall.danach.size()) << fall.name;
        EXPECT_EQ(f.GridCodes().first(), "a") << fall.name;
    }
}

TEST_F(AufbauTest, NewCancelledAndDeletedQuestions) {
    makeSurvey("aws");
    TAufbauformneu& f = oeffnen();
    f.GeheZuFrage(2);
    // The new question goes in behind the current one, 2, as number 3; the old question 3 moves to
    // 4 until the cancel takes the new one out and closes the gap.
    f.PlusBtnClick();
    EXPECT_EQ(f.Editmodus(), 2);
    EXPECT_EQ(f.AktSatzNr, 3);
    EXPECT_EQ(typZeile(3), "f|1|0|-1");
    EXPECT_EQ(feld(4, "Frage"), "Frage 3");
    f.CancelBtnClick();
    EXPECT_EQ(q("SELECT count(*) FROM questions").toInt(), 3);
    EXPECT_EQ(feld(3, "Frage"), "Frage 3");
    EXPECT_EQ(f.AktSatzNr, 2);

    // Deleting asks; No keeps the question and says so.
    prompt.answer = mrNo;
    f.deleteBtnClick();
    EXPECT_EQ(q("SELECT count(*) FROM questions").toInt(), 3);
    EXPECT_TRUE(prompt.asked.contains("Datensatz wurde nicht gelöscht."));
    prompt.answer = mrYes;
    // "Frage 3" moves up to number 2, so the builder stays at 2 and shows the following question.
    f.deleteBtnClick();
    EXPECT_EQ(sqlite(qdf, "SELECT group_concat(Frage, ',') FROM (SELECT Frage FROM questions ORDER BY Nr)"),
              "Frage 1,Frage 3");
    EXPECT_EQ(f.AktSatzNr, 2);
    // Stepping stays within the questions.
    f.SpinButton1UpClick();
    f.SpinButton1UpClick();
    EXPECT_EQ(f.AktSatzNr, 2);
    // Two steps for two questions, so that the second one would run past the first question.
    f.SpinButton1DownClick();
    f.SpinButton1DownClick();
    EXPECT_EQ(f.AktSatzNr, 1);
}

TEST_F(AufbauTest, SavedNumbersAreListedAndSingleQuestionModeCloses) {
    makeSurvey("fffff");
    TAufbauformneu& f = oeffnen();
    // Question 3 is saved twice on purpose: the list of changed numbers follows the saves and
    // keeps repeats.
    for (int nr : {3, 3, 5}) {
        f.GeheZuFrage(nr);
        f.TextFolie1Click(false);
        f.OKBtnClick();
    }
    EXPECT_EQ(f.FragenChanged(), "3;3;5;");
    f.QuitBtnClick();
    EXPECT_TRUE(f.isHidden());

    // From here on f is gone with its window. A preselected question brings up the builder for
    // that question alone, with the type box hidden, and OK saves and closes in one go.
    TAufbauformneu& g = oeffnen(1, 2);
    EXPECT_EQ(g.AktSatzNr, 2);
    EXPECT_TRUE(g.TypBox->isHidden());
    g.TextFolie1Click(false);
    g.Frage->setPlainText("Geändert");
    g.OKBtnClick();
    EXPECT_TRUE(g.isHidden());
    EXPECT_EQ(feld(2, "Frage"), "Geändert");
    QCoreApplication::sendPostedEvents(&empfaenger);
    // One message from each of the two windows; the first has been waiting since the quit button
    // was clicked.
    EXPECT_EQ(empfaenger.nachrichten, 2);
}

TEST_F(AufbauTest, BlocksMoveWholeAndTheSettingsListsFollow) {
    makeSurvey("asssf");
    ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Gruppe = 2 WHERE Nr BETWEEN 2 AND 4"));
    {
        TIniFile ini(tf.GetConfigName());
        // These lists have one entry per question, separated by semicolons, so they have to be
        // rearranged along with the questions. The empty third entry of "mandatory" tests that a
        // gap keeps its place.
        ini.writeString("checks", "min", "1;2;3;4;5");
        ini.writeString("checks", "mandatory", "1;0;;0;1");
        ini.writeString("formoptions", "dropdowns", "a;b;c;d;e");
        ASSERT_TRUE(ini.updateFile());
    }
    TAufbauformneu& f = oeffnen();
    f.UmsortBtnClick();
    ASSERT_EQ(f.FragenGrid->rowCount(), 5);
    // The second question of the block, moved up once, takes the whole block above question 1.
    f.FragenGrid->selectRow(2);
    f.hoeherbtnClick(true);
    // Reads one column of the grid from top to bottom: 1 is the question's number before the
    // re-sorting, 4 its block, with "-" for none.
    auto spalte = [&](int c) {
        QStringList l;
        for (int r = 0; r < f.FragenGrid->rowCount(); ++r)
            l << f.FragenGrid->item(r, c)->text();
        return l.join(',');
    };
    EXPECT_EQ(spalte(1), "2,3,4,1,5");
    // The blocks are numbered anew from the top, so the former block 2 is now 1.
    EXPECT_EQ(spalte(4), "1,1,1,-,-");
    // The selection goes with its question, from row 2 to row 1.
    EXPECT_EQ(f.FragenGrid->currentRow(), 1);
    // Nothing moves past the top; question 5 moves up past the whole block... of one question.
    f.hoeherbtnClick(true);
    f.FragenGrid->selectRow(4);
    f.hoeherbtnClick(true);
    EXPECT_EQ(spalte(1), "2,3,4,5,1");
    // Up to here only the grid has changed; this writes the order to the questions and to the
    // settings lists.
    f.UmsortUebernehmenBtnClick();
    EXPECT_EQ(sqlite(qdf, "SELECT group_concat(Frage || ':' || Gruppe, ',') FROM (SELECT * FROM questions ORDER BY Nr)"),
              "Frage 2:1,Frage 3:1,Frage 4:1,Frage 5:0,Frage 1:0");
    TIniFile ini(tf.GetConfigName());
    EXPECT_EQ(ini.readString("checks", "min"), "2;3;4;5;1");
    // In the order 2,3,4,5,1 the old "1;0;;0;1" gives 0, empty, 0, 1, 1, and the empty entry is
    // written as a blank.
    EXPECT_EQ(ini.readString("checks", "mandatory"), "0; ;0;1;1");
    EXPECT_EQ(ini.readString("formoptions", "dropdowns"), "b;c;d;e;a");
    EXPECT_TRUE(f.UmsortPnl->isHidden());

    // A blocked question shows the block panel; dissolving clears the block.
    f.GeheZuFrage(2);
    EXPECT_FALSE(f.BlockPnl->isHidden());
    // The type is locked as long as the question belongs to a block; dissolving it releases the
    // box at once.
    EXPECT_FALSE(f.TypBox->isEnabled());
    f.blockaufloesenBtnClick();
    EXPECT_EQ(q("SELECT count(*) FROM questions WHERE Gruppe <> 0").toInt(), 0);
    EXPECT_TRUE(f.TypBox->isEnabled());
}

TEST_F(AufbauTest, SavingWithTheBlockCopiesTheAnswers) {
    makeSurvey("sss");
    ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Gruppe = 1"));
    TAufbauformneu& f = oeffnen();
    f.TextFolie2Click();
    f.SetGridAntworten({"nie", "selten", "oft", "immer"});
    // Question 1 alone was edited; the prompt agrees to the change for the block, so the other two
    // take over its answers.
    f.OKBtnClick();
    EXPECT_TRUE(prompt.asked.last().startsWith("Die Änderungen betreffen einen Frageblock!"));
    // One distinct Items over the three questions, and the smallest Itemcount is 4.
    EXPECT_EQ(sqlite(qdf, "SELECT count(DISTINCT Items) || '/' || min(Itemcount) FROM questions"), "1/4");
}

TEST_F(AufbauTest, DuplicateIsAPlainCopyAtTheEnd) {
    makeSurvey("fa");
    // Kurztext has to be copied, while the date field and the block have to be back at 0 in the
    // duplicate.
    ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Datumsfeld = 1, Gruppe = 1, Kurztext = 'K' WHERE Nr = 1"));
    TAufbauformneu& f = oeffnen();
    // Yes to the duplicate, No to editing it now.
    FolgePrompt folge({mrYes, mrNo});
    SetPrompt(&folge);
    f.DuplizierenBtnClick();
    // The fixture's prompt is put back before folge goes out of scope.
    SetPrompt(&prompt);
    EXPECT_EQ(folge.asked.last(), "Das Duplikat wurde als Nummer 3 hinzugefügt.\r\nJetzt Duplikat bearbeiten?");
    EXPECT_EQ(q("SELECT count(*) FROM questions").toInt(), 3);
    EXPECT_EQ(feld(3, "Frage || '|' || Kurztext || '|' || Typ || '|' || Datumsfeld || '|' || Gruppe"),
              "Frage 1|K|f|0|0");
    // With No to editing, the builder stays at the question that was copied.
    EXPECT_EQ(f.AktSatzNr, 1);
}
