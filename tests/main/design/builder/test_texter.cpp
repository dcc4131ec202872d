// The question text editor: panels opened from the grid (also for a questionnaire of one question),
// "|" inside items kept, a typed "|" stored as "/", moving on with pending changes, and writing all
// marked rows in one transaction.
#include "designfixture.h"
#include "catalogue/core/fragegitter.h"
#include "main/design/builder/uorvtexter.h"

#include <QPlainTextEdit>
#include <QTableWidget>

class TexterTest : public DesignTest {
protected:
    void oeffnen(TTexterForm& t) {
        t.alsFenster = true;
        t.SetFragebogen(qdf);
        t.ZelleLoslassen(0, 0); // the first release after loading does nothing
    }
    void rechtsSetzen(TTexterForm& t, int zeile, const QString& text) { t.ItemGrid->item(zeile, 1)->setText(text); }
};

TEST_F(TexterTest, PanelsAndWriting) {
    makeSurvey("awf");
    ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Items = ? WHERE Nr = 1", {"ja|nein\r\nvielleicht\r\nnie"}));
    TTexterForm t;
    oeffnen(t);
    ASSERT_EQ(t.Gitter->rowCount(), 3);
    EXPECT_EQ(t.Zelle(0, TTexterForm::colItems), QString("ja%1nein|vielleicht|nie").arg(QChar(0xA4)));
    EXPECT_TRUE(t.TextPnl->isHidden());

    // Texts of question 2, then on to question 3 with the change pending: row 2 is marked.
    t.ZelleLoslassen(1, TTexterForm::colFrage);
    EXPECT_FALSE(t.TextPnl->isHidden());
    t.FrageMemo->setPlainText("Neue Frage 2");
    t.Blaettern(1);
    EXPECT_EQ(t.Zelle(1, TTexterForm::colMarke), "!");
    EXPECT_EQ(t.aktRow, 2);
    t.Blaettern(1); // nothing after the last
    EXPECT_EQ(t.aktRow, 2);
    t.PanelSchliessen();

    // The short items of question 1: a typed "|" becomes "/".
    t.ZelleLoslassen(0, TTexterForm::colKurzitems);
    ASSERT_EQ(t.ItemGrid->rowCount(), 3);
    rechtsSetzen(t, 0, "j|n");
    rechtsSetzen(t, 1, "v");
    t.PanelUebernehmen();
    EXPECT_EQ(t.Zelle(0, TTexterForm::colKurzitems), "j/n|v|");
    // A free-text question has no items.
    t.ZelleLoslassen(2, TTexterForm::colItems);
    EXPECT_EQ(t.EditElement, 0);
    EXPECT_TRUE(t.ItemGrid->isHidden());

    prompt.answer = mrNo;
    t.FertigBtnClick();
    EXPECT_NE(t.result(), QDialog::Accepted);
    EXPECT_EQ(q("SELECT Frage FROM questions WHERE Nr = 2").toString(), "Frage 2");
    prompt.answer = mrYes;
    t.FertigBtnClick();
    EXPECT_EQ(t.result(), QDialog::Accepted);
    EXPECT_EQ(sqlite(qdf, "SELECT Frage FROM questions WHERE Nr = 2"), "Neue Frage 2");
    EXPECT_EQ(q("SELECT Items FROM questions WHERE Nr = 1").toString(), "ja|nein\r\nvielleicht\r\nnie");
    EXPECT_EQ(q("SELECT Shortitems FROM questions WHERE Nr = 1").toString(), "j/n\r\nv\r\n");
    EXPECT_TRUE(prompt.asked.last().startsWith("Die Änderungen in\r\n\r\numfrage.qdf\r\nwurden übernommen!"));
}

TEST_F(TexterTest, OneQuestionOpensItsPanel) {
    makeSurvey("a");
    TTexterForm t;
    oeffnen(t);
    t.ZelleLoslassen(0, TTexterForm::colItems);
    EXPECT_FALSE(t.ItemsPnl->isHidden());
    // Every item emptied: the question keeps no item text.
    for (int i = 0; i < t.ItemGrid->rowCount(); ++i)
        rechtsSetzen(t, i, "");
    t.PanelUebernehmen();
    EXPECT_EQ(t.Zelle(0, TTexterForm::colItems), "");
}

TEST_F(TexterTest, AFailedWriteChangesNothing) {
    makeSurvey("aa");
    TTexterForm t;
    oeffnen(t);
    for (int r : {0, 1}) {
        t.ZelleLoslassen(r, TTexterForm::colKurz);
        t.KurzMemo->setPlainText(QStringLiteral("K%1").arg(r));
        t.PanelUebernehmen();
    }
    ASSERT_TRUE(tf.FragenDB().exec("CREATE TRIGGER nein BEFORE UPDATE ON questions WHEN NEW.Nr = 2 BEGIN SELECT "
                                   "RAISE(ABORT, 'gesperrt'); END"));
    EXPECT_FALSE(t.Schreiben());
    EXPECT_TRUE(prompt.asked.last().contains("gesperrt"));
    EXPECT_EQ(sqlite(qdf, "SELECT group_concat(Kurztext, ',') FROM questions"), ",");
    EXPECT_EQ(t.Zelle(0, TTexterForm::colMarke), "!");
}
