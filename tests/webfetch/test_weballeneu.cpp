// "alle neu übernehmen" replaces the stored web records that the new take-over brings back (a
// record stored from a row of the same time). A stored web record it does not bring back (older
// than the time window, which starts in 2016) goes only when the user, told their number, lets it
// go; answered "Nein" (and without anyone to ask) it stays. Records from other sources always stay.
#include "tooltest.h"
#include "webfetchtest.h"

class WebAlleNeuTest : public WebfetchTest {};

TEST_F(WebAlleNeuTest, RecordsNotBroughtBackStayUnlessTheUserLetsThemGo) {
    const qint64 alt = QDateTime(QDate(2015, 6, 1), QTime(12, 0)).toSecsSinceEpoch();
    const auto zeit = [](qint64 stempel) {
        return QDateTime::fromSecsSinceEpoch(stempel).toString("yyyy-MM-dd HH:mm:ss");
    };
    const struct {
        bool alterSatz; // a web record of 2015 is stored
        int antwort;
        bool gefragt;
        const char* webSaetze; // the web records' times afterwards
        bool ganzAltBleibt;
    } faelle[] = {
        {false, mrYes, false, "2|3", false}, // every stored web record comes back: nothing to ask
        {true, mrNo, true, "1|2|3", true},
        {true, mrYes, true, "2|3", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antwort == mrNo ? "Nein" : "Ja");
        const QString qdf = umfrage({Frage('a', 2), Frage('f')});
        {
            TTableForm tf;
            ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(qdf));
            SurveyBuilder b(tf);
            if (f.alterSatz)
                b.addText(b.addRecord({1}, 0, 1, zeit(alt)), 2, "ganz alt");
            b.addText(b.addRecord({2}, 0, 1, zeit(Stempel(1))), 2, "alter Text");
            b.addRecord({1}, 0, 4); // from the screen interview
            tf.BefragungSchliessen();
        }
        dta({WebZeile(alt, {"F1=0", "F2=alt"}), WebZeile(Stempel(1), {"F1=1", "F2=neu"}),
             WebZeile(Stempel(2), {"F1=0"})});
        prompt.asked.clear();
        prompt.answer = f.antwort;
        TTableForm tf;
        TWebAbholung a(tf);
        abholen(a, qdf);
        a.alleNeu = true;
        TMeldung m;
        const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
        a.BefragungSchliessen();
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        EXPECT_EQ(e.angehaengt, 2);
        ASSERT_EQ(prompt.asked.size(), f.gefragt ? 1 : 0);
        if (f.gefragt) {
            EXPECT_TRUE(prompt.asked.first().contains("bringen die neuen Webdaten 1 nicht zurück"))
                << prompt.asked.first().toStdString();
        }
        const QString qda = path("Umfrage.qda");
        const QString feld2 = "R" + sqlite(qdf, "SELECT RefNrQ FROM questions WHERE Nr = 2");
        QStringList erwartet;
        for (const QString& n : QString::fromLatin1(f.webSaetze).split('|'))
            erwartet << zeit(n == "1" ? alt : Stempel(n.toInt() - 1));
        EXPECT_EQ(sqlite(qda, "SELECT Time FROM answers WHERE quelle = 1 ORDER BY Time"),
                  erwartet.join('\n'));
        EXPECT_EQ(sqlite(qda, "SELECT count(*) FROM answers WHERE quelle = 4"), "1");
        EXPECT_EQ(sqlite(qda, "SELECT group_concat(" + feld2 + ", '|') FROM (SELECT o." + feld2 +
                                  " FROM openanswers o ORDER BY o." + feld2 + ")"),
                  f.ganzAltBleibt ? "ganz alt|neu" : "neu");
        QFile::remove(qdf);
        QFile::remove(qda);
    }
}
