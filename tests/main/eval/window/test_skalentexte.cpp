// The texts of a descending scale edited in the evaluation window's table ("Texte bearbeiten"): the
// table lists the scale by value, lowest first, and every text typed beside a value stays at that
// value when it is stored and read again, also where only some values are given one.
#include "auswertfixture.h"

#include "main/eval/charts/legendendlg.h"
#include "main/eval/core/gridmodell.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"

class EvalSkalentexteTest : public AuswertTest {};

TEST_F(EvalSkalentexteTest, TextsTypedBesideTheValuesStayThere) {
    const struct {
        const char* name;
        const char* neu;         // typed in the dialog, lowest value first
        QStringList nachWert;    // the short texts of the values 1..5 afterwards
        const char* gespeichert; // the stored lines, highest value first, as the paper form prints them
    } faelle[] = {
        {"every value", "A\r\nB\r\nC\r\nD\r\nE", {"A", "B", "C", "D", "E"}, "E,D,C,B,A"},
        {"the two lowest values", "A\r\nB", {"A", "B", "", "", ""}, ",,,B,A"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        w.reset();
        tf.BefragungSchliessen();
        qdf = path(QStringLiteral("%1.qdf").arg(
            QString::fromUtf8(fall.name).replace(QLatin1Char(' '), QLatin1Char('_'))));
        TestFrage s{QLatin1Char('s'), 5,
                    QStringLiteral("sehr gut\r\ngut\r\nmittel\r\nschlecht\r\nsehr schlecht")};
        s.descending = true;
        sb->create(qdf, {s, {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")}});
        sb->createAnswers();
        for (int v : {1, 2, 5})
            sb->addRecord({v, 1});
        TAuswertform& f = fenster(4);
        {
            ScopedModalResponder r([&](QDialog* d) {
                if (auto* l = qobject_cast<TLegendenDlg*>(d))
                    l->SetNeu(QString::fromUtf8(fall.neu));
                return 1;
            });
            f.AusTabelleADblClick(1);
        }
        EXPECT_EQ(f.TabelleA->Cell(1, 1), QStringLiteral("A"));
        EXPECT_EQ(
            sqlite(qdf, QStringLiteral(
                            "SELECT replace(Shortitems, char(13,10), ',') FROM questions WHERE Nr = 1")),
            QString::fromUtf8(fall.gespeichert));
        ASSERT_TRUE(tf.FragenEinlesen(false));
        EXPECT_EQ(tf.Fragenliste().value(1)->itemKurzText, fall.nachWert);
        EXPECT_EQ(tf.Fragenliste().value(1)->itemText, fall.nachWert);
    }
}
