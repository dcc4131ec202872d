// The text dialogs of the layout offscreen: header and footer (placeholders, page rules, fonts),
// salutation, heading and closing text through the layout's commands, and the in-between texts
// dialog walking through a survey (checked with sqlite3).
#include "common/layoutdialogs/abs_kommentardlg.h"
#include "common/layoutdialogs/anreddlg.h"
#include "common/layoutdialogs/headdlg.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutdialogs/uabschlussdlg.h"
#include "common/layoutdialogs/ukopffussdlg.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "platform/ui/modalresponder.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// setPlainText() leaves the caret at the start of the memo and placeholders go in at the caret, so
// without this step "&[date]" would land before "Kopf" instead of after it.
void caretAnsEnde(QPlainTextEdit* m) {
    m->moveCursor(QTextCursor::End);
}

// Looks a placeholder button up by its caption, which has to match exactly; nullptr means that no
// button carries it.
QPushButton* knopf(const TKopfFussDlg& d, const QString& text) {
    for (QPushButton* b : d.PlatzhalterKnoepfe)
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

// Each test gets a survey file of its own with 20 questions, of which 4 to 6 form a block. The
// dialogs work on tf, while the checks read the file through sqlite3, so they see what was really
// stored and not what a dialog still holds.
class TextDialogeTest : public TempDirTest {
protected:
    // The global TableForm points to this fixture's table only while a test runs.
    void SetUp() override {
        TableForm = &tf;
        qdf = path("umfrage.qdf");
        QList<TestFrage> fragen;
        // The numbers start at 1 and go into the question texts, so question 2 reads "Frage 2";
        // later checks rely on that to recognise an unchanged question.
        for (int i = 1; i <= 20; ++i)
            fragen << TestFrage{QLatin1Char('s'), 5, QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"), false, 1, false, {},
                                0, QStringLiteral("Frage %1").arg(i)};
        SurveyBuilder(tf).create(qdf, fragen);
        // The block is marked by giving its questions the number of the first one: 4, 5 and 6 all
        // get Gruppe 4. This is written before TableF is opened, so the open table starts with the
        // block in place.
        tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = 4 WHERE Nr BETWEEN 4 AND 6"));
        tf.TableF.open();
    }
    // tf is destroyed with the fixture after this, so the global pointer must not outlive it.
    void TearDown() override {
        tf.TableF.close();
        TableForm = nullptr;
    }
    // The name is put into the SELECT as it stands, so it may be a column or a whole expression
    // such as replace(...) or coalesce(...).
    QString feld(int nr, const QString& name) {
        return sqlite(qdf, QStringLiteral("SELECT %1 FROM questions WHERE Nr = %2").arg(name).arg(nr));
    }
    // Declared before tf, the prompt is made first and destroyed last, so it is in place for as
    // long as tf exists.
    TestPrompt prompt{true};
    TTableForm tf;
    QString qdf;
};

TEST_F(TextDialogeTest, HeaderAndFooterPlaceholders) {
    TKopfFussDlg d;
    d.show();
    // setFocus() takes effect only in the active window, and the focus decides which memo a
    // placeholder button works on.
    QApplication::setActiveWindow(&d);
    d.SetKopfText(QStringLiteral("Kopf"));
    d.SetFussText(QStringLiteral("Fuss"));
    // "Datum" twice in the header memo leaves it as it was.
    d.KopfMemo->setFocus();
    caretAnsEnde(d.KopfMemo);
    // click() from code does not move the focus to the button, so the header memo keeps it for the
    // second click as well.
    knopf(d, QStringLiteral("Datum"))->click();
    EXPECT_EQ(d.KopfText(), QStringLiteral("Kopf&[date]"));
    knopf(d, QStringLiteral("Datum"))->click();
    EXPECT_EQ(d.KopfText(), QStringLiteral("Kopf"));
    // With the caret in the footer memo "Linie" acts there; after a click into the header, there.
    d.FussMemo->setFocus();
    caretAnsEnde(d.FussMemo);
    knopf(d, QStringLiteral("Linie"))->click();
    EXPECT_EQ(d.FussText(), QStringLiteral("Fuss&[line]"));
    d.KopfMemo->setFocus();
    caretAnsEnde(d.KopfMemo);
    knopf(d, QStringLiteral("Seite"))->click();
    EXPECT_EQ(d.KopfText(), QStringLiteral("Kopf&[page]"));
    EXPECT_EQ(d.FussText(), QStringLiteral("Fuss&[line]"));
    // Page rules.
    d.SetHeaderPages(2);
    EXPECT_EQ(d.Headerseitencombo->currentText(), QStringLiteral("erste nicht"));
    // The index in the list is the rule's number: rule 2 selected "erste nicht" above, and index 1
    // reads back as rule 1.
    d.Headerseitencombo->setCurrentIndex(1);
    EXPECT_EQ(d.HeaderPages(), 1);
}

TEST_F(TextDialogeTest, FontsBetween8And12PointsAndACancelKeepsTheFlag) {
    TKopfFussDlg d;
    d.SetHeadfont(QFont(QStringLiteral("Arial"), 9));
    // The rows share one dialog, so each starts from the size the row before it left: 9 stays 9
    // after the cancel and after the refused 14, then becomes 11. Their order therefore matters.
    struct Fall {
        const char* was;
        int antwort;
        int punkte;
        bool stilneu;
        int danach;
    } faelle[] = {
        {"cancelled", 2, 11, false, 9},
        {"14 points refused", 1, 14, false, 9},
        {"11 points taken", 1, 11, true, 11},
    };
    for (const Fall& f : faelle) {
        // Cleared for each row, so that a flag found set afterwards can only come from this row's
        // click.
        d.Setstilneu(false);
        ScopedModalResponder r([&](QDialog* dlg) {
            auto* fd = qobject_cast<QFontDialog*>(dlg);
            EXPECT_TRUE(fd) << f.was;
            // The new font is chosen in the cancelled row too, so that row shows that 11 points
            // are dropped and not merely never picked.
            fd->setCurrentFont(QFont(QStringLiteral("Arial"), f.punkte));
            return f.antwort;
        });
        d.FontBtnClick(true);
        EXPECT_EQ(d.stilneu(), f.stilneu) << f.was;
        EXPECT_EQ(d.Headfont().pointSize(), f.danach) << f.was;
    }
    EXPECT_TRUE(prompt.asked.join(QString()).contains(QStringLiteral("8 bis 12 Punkt")));
}

TEST_F(TextDialogeTest, LayoutCommandsStoreTheTextsOnlyAfterOK) {
    // Line breaks are stored as CR LF but appear as a single "\n" in the memo; the queries below
    // turn the stored pair into "|" to make it visible.
    tf.SetInfo(QStringLiteral("headerline"), QStringLiteral("Kopf\r\nzweite Zeile"));
    // An empty page rule reads as "alle"; OK stores memo texts, rules and the fonts.
    TKopfFussStil stil{QFont(QStringLiteral("Arial"), 10), QFont(QStringLiteral("Arial"), 9), true};
    {
        ScopedModalResponder r([](QDialog* dlg) {
            auto* d = qobject_cast<TKopfFussDlg*>(dlg);
            EXPECT_EQ(d->Headerseitencombo->currentText(), QStringLiteral("alle"));
            EXPECT_EQ(d->KopfMemo->toPlainText(), QStringLiteral("Kopf\nzweite Zeile"));
            EXPECT_TRUE(d->stilneu());
            d->footerseitencombo->setCurrentIndex(2);
            // The dialog is closed through its own OK button here, so the responder returns
            // kDialogResult and not a fixed number.
            d->OKBtn->click();
            return kDialogResult;
        });
        ASSERT_TRUE(KopfFussBearbeiten(nullptr, tf, stil));
    }
    // The header rule was never touched and is stored as 0 for "alle"; the footer's index 2 is
    // stored as 2.
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT headerpages || '/' || footerpages || '/' || replace(headerline, "
                                         "char(13,10), '|') FROM info")),
              QStringLiteral("0/2/Kopf|zweite Zeile"));
    EXPECT_EQ(stil.kopf.pointSize(), 10);

    // Salutation, heading and closing text: the picture bars are hidden; Cancel stores nothing.
    {
        // One responder serves the three commands below; the casts tell which dialog is open, and
        // 1 closes it as OK.
        ScopedModalResponder r([](QDialog* dlg) {
            if (auto* a = qobject_cast<TAnrededialog*>(dlg)) {
                EXPECT_FALSE(a->GrafikPnl->isVisible());
                a->AnredMemo->setPlainText(QStringLiteral("Liebe Schüler,\nbitte ausfüllen."));
            } else if (auto* h = qobject_cast<THeaderForm*>(dlg)) {
                EXPECT_FALSE(h->GrafikPnl->isVisible());
                h->Edit1->setText(QStringLiteral("Neue Überschrift"));
            } else if (auto* s = qobject_cast<TAbschlussDlg*>(dlg)) {
                EXPECT_TRUE(s->Abschlussmemo->toPlainText().isEmpty());
                s->Abschlussmemo->setPlainText(QStringLiteral("Danke!"));
            }
            return 1;
        });
        QString header;
        ASSERT_TRUE(AnredetextBearbeiten(nullptr, tf));
        ASSERT_TRUE(HauptueberschriftBearbeiten(nullptr, tf, &header));
        ASSERT_TRUE(AbschlusstextBearbeiten(nullptr, tf));
        EXPECT_EQ(header, QStringLiteral("Neue Überschrift"));
    }
    {
        ScopedModalResponder r([](QDialog* dlg) {
            if (auto* s = qobject_cast<TAbschlussDlg*>(dlg))
                s->Abschlussmemo->setPlainText(QStringLiteral("verworfen"));
            return 2;
        });
        EXPECT_FALSE(AbschlusstextBearbeiten(nullptr, tf));
    }
    // Read after the cancelled call, so "Danke!" shows both that OK stored the closing text and
    // that "verworfen" did not replace it.
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT replace(response, char(13,10), '|') || '/' || header || '/' || "
                                         "appendix FROM info")),
              QStringLiteral("Liebe Schüler,|bitte ausfüllen./Neue Überschrift/Danke!"));
}

TEST_F(TextDialogeTest, HeadingPictureElements) {
    THeaderForm d;
    d.Edit1->setText(QStringLiteral("Titel <img src=\"a.png\"> Rest"));
    // "Titel " takes positions 0 to 5 and the element begins at 6, so the caret at 9 stands inside
    // it.
    d.Edit1->setCursorPosition(9);
    d.MarkierenBtn->click();
    EXPECT_EQ(d.Edit1->selectedText(), QStringLiteral("<img src=\"a.png\">"));
    d.EntfernenBtn->click();
    // Only the element goes; the blanks on both sides of it stay, which leaves two in a row.
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("Titel  Rest"));
}

TEST_F(TextDialogeTest, InBetweenTextsWalkThroughTheSurvey) {
    TAbsKommentarDlg d(nullptr, &tf);
    d.SetHauptprogramm(false);
    d.SetGrafiken(false);
    d.show();
    EXPECT_FALSE(d.direktaenderncbx->isVisible());
    // StartFrage is limited to the questions there are.
    for (const auto& [start, gezeigt] : {std::pair{0, 1}, {-3, 1}, {25, 20}, {5, 5}}) {
        // Values below 1 are raised to 1 and 25 is lowered to the last question, 20.
        d.SetStartFrage(start);
        EXPECT_EQ(d.AngezeigteFrage(), gezeigt) << start;
    }
    // A question inside the block 4..6 cannot take texts; its first question can.
    for (const auto& [nr, imBlock] : {std::pair{4, false}, {5, true}, {6, true}, {7, false}}) {
        // Question 4 carries its own number as Gruppe and so counts as the block's start, while 5
        // and 6 carry a number other than their own.
        d.FrageZeigen(nr);
        EXPECT_EQ(d.BlockHinweisPnl->isVisible(), imBlock) << nr;
        EXPECT_EQ(d.VortextDBMemo->isEnabled(), !imBlock) << nr;
        EXPECT_EQ(d.UeberschriftLbl->text(), imBlock ? QStringLiteral("Blockbereich") : QStringLiteral("Überschrift:"))
            << nr;
    }
    // 99 typed with 20 questions shows question 20; the spin buttons stop at both ends.
    d.FrageNr->setText(QStringLiteral("99"));
    QTest::keyClick(d.FrageNr, Qt::Key_Return);
    EXPECT_EQ(d.AngezeigteFrage(), 20);
    d.SpinUp->click();
    EXPECT_EQ(d.AngezeigteFrage(), 20);
    d.FrageZeigen(1);
    d.SpinDown->click();
    EXPECT_EQ(d.AngezeigteFrage(), 1);

    // Texts typed at question 3 are stored when moving on; a cancel at question 4 keeps them and
    // drops only what was typed there.
    d.FrageZeigen(3);
    // What is typed in VortextDBMemo ends up in the column Kommentar, and NachtextDBMemo is
    // checked against Anleitung further down.
    d.VortextDBMemo->setPlainText(QStringLiteral("Teil B\nzweite Zeile"));
    d.SpinUp->click();
    EXPECT_EQ(d.AngezeigteFrage(), 4);
    EXPECT_EQ(feld(3, QStringLiteral("replace(Kommentar, char(13,10), '|')")), QStringLiteral("Teil B|zweite Zeile"));
    // Question 4 can take this text because it is the first of its block.
    d.NachtextDBMemo->setPlainText(QStringLiteral("verworfen"));
    d.CancelBtn->click();
    EXPECT_EQ(feld(4, QStringLiteral("coalesce(Anleitung, '')")), QString());
    EXPECT_EQ(feld(3, QStringLiteral("replace(Kommentar, char(13,10), '|')")), QStringLiteral("Teil B|zweite Zeile"));
}

TEST_F(TextDialogeTest, AskingBeforeKeepingAndNoThrowBackOnActivation) {
    TAbsKommentarDlg d(nullptr, &tf);
    d.SetHauptprogramm(true);
    d.show();
    EXPECT_TRUE(d.direktaenderncbx->isVisible());
    // With the box unticked, a change is kept only after the user has been asked.
    d.direktaenderncbx->setChecked(false);
    // No: the change of question 2 is dropped; Yes: the change of question 3 is kept.
    d.FrageZeigen(2);
    d.FrageDBMemo->setPlainText(QStringLiteral("geändert 2"));
    // The answer has to be set before the click, because the question is asked while the click is
    // being handled.
    prompt.answer = mrNo;
    d.SpinUp->click();
    EXPECT_EQ(prompt.asked.value(0), QStringLiteral("Änderungen übernehmen?"));
    EXPECT_EQ(feld(2, QStringLiteral("Frage")), QStringLiteral("Frage 2"));
    // "No" dropped the text but did not stop the move, so this is typed at question 3.
    d.FrageDBMemo->setPlainText(QStringLiteral("geändert 3"));
    prompt.answer = mrYes;
    d.OKBtn->click();
    EXPECT_EQ(feld(3, QStringLiteral("Frage")), QStringLiteral("geändert 3"));

    // A later activation of the window (after the link or picture form) leaves the user where
    // they are: the question and the text typed so far stay.
    TAbsKommentarDlg e(nullptr, &tf);
    // The start question differs from question 7 shown below, so a form that applied it again on
    // activation would be caught showing 1.
    e.SetStartFrage(1);
    e.show();
    e.FrageZeigen(7);
    e.VortextDBMemo->setPlainText(QStringLiteral("halb getippt"));
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(&e, &aktiv);
    // Hiding and showing again must not apply the start question a second time either.
    e.hide();
    e.show();
    EXPECT_EQ(e.AngezeigteFrage(), 7);
    EXPECT_EQ(e.VortextDBMemo->toPlainText(), QStringLiteral("halb getippt"));
    e.reject();
}
