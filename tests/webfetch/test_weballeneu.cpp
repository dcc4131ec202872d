// "alle neu übernehmen" over web records stored without their time ("Zeit übernehmen" unticked):
// every stored web record is replaced by the rows after one question that names both numbers, so a
// run never leaves more web records than rows; "Nein" changes nothing; where no one can be asked
// they are replaced, also run after run when the collection point makes every run take all anew.
// Records from other sources always stay.
#include "tooltest.h"
#include "webfetchtest.h"

class WebAlleNeuTest : public WebfetchTest {
protected:
    // The answers and the side file a take-over may touch, byte for byte.
    QByteArrayList dateien() const { return {readFile(path("Umfrage.qda")), readFile(path("Umfrage.edq"))}; }
};

TEST_F(WebAlleNeuTest, EveryStoredWebRecordIsReplacedOnlyAfterOneQuestion) {
    const struct {
        const char* fall;
        bool gefragt;   // a prompt answers (else none is installed)
        int antwort;
        bool erzwungen; // the collection point makes every run take all anew
        int laeufe;
        const char* webTexte; // the web records' free texts afterwards, in order of storing
    } faelle[] = {
        {"Ja", true, mrYes, false, 1, "eins|zwei|drei|vier"},
        {"Nein", true, mrNo, false, 1, "alt1|alt2|alt3"},
        {"niemand zu fragen", false, mrNo, false, 1, "eins|zwei|drei|vier"},
        {"Datensammelpunkt, jeder Lauf", false, mrNo, true, 2, "eins|zwei|drei|vier"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QString qdf = umfrage({Frage('a', 2), Frage('f')});
        const QString qda = path("Umfrage.qda");
        writeFile("Umfrage.edq", f.erzwungen ? "[DSPInfo]\r\nfeatures=fulledit\r\n" : "[DSPInfo]\r\n");
        // an earlier take-over of three rows with "Zeit übernehmen" unticked, and one screen interview
        dta({WebZeile(Stempel(1), {"F1=0", "F2=alt1"}), WebZeile(Stempel(2), {"F1=1", "F2=alt2"}),
             WebZeile(Stempel(3), {"F1=0", "F2=alt3"})});
        {
            TTableForm tf;
            TWebAbholung a(tf);
            abholen(a, qdf);
            a.alleNeu = false;
            a.zeitUebernehmen = false;
            TMeldung m;
            ASSERT_EQ(a.DatenUebernehmen(m).angehaengt, 3) << m.text.toStdString();
            a.BefragungSchliessen();
            TTableForm tf2;
            ASSERT_TRUE(tf2.BefragungZurArbeitOeffnen(qdf));
            SurveyBuilder(tf2).addRecord({1}, 0, 4);
            tf2.BefragungSchliessen();
        }
        ASSERT_EQ(sqlite(qda, "SELECT count(*) FROM answers WHERE quelle = 1 AND Time IS NULL"), "3");

        // the point now holds four submissions, the three again among them
        dta({WebZeile(Stempel(1), {"F1=0", "F2=eins"}), WebZeile(Stempel(2), {"F1=1", "F2=zwei"}),
             WebZeile(Stempel(3), {"F1=0", "F2=drei"}), WebZeile(Stempel(4), {"F1=1", "F2=vier"})});
        SetPrompt(f.gefragt ? &prompt : nullptr);
        prompt.asked.clear();
        prompt.answer = f.antwort;
        for (int lauf = 1; lauf <= f.laeufe; ++lauf) {
            SCOPED_TRACE(lauf);
            TTableForm tf;
            TWebAbholung a(tf);
            abholen(a, qdf);
            a.zeitUebernehmen = false;
            a.alleNeu = !f.erzwungen;
            ASSERT_EQ(a.alleNeuErzwungen(), f.erzwungen);
            const auto vorher = dateien();
            TMeldung m;
            const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
            if (f.antwort == mrNo && f.gefragt) {
                EXPECT_FALSE(e.ok);
                EXPECT_TRUE(e.abgelehnt);
                EXPECT_EQ(m.text, "Es wurde nichts übernommen, die Befragung ist unverändert.");
                EXPECT_EQ(dateien(), vorher);
            } else {
                ASSERT_TRUE(e.ok) << e.fehler.toStdString();
                EXPECT_EQ(e.angehaengt, 4);
            }
            a.BefragungSchliessen();
            EXPECT_LE(sqlite(qda, "SELECT count(*) FROM answers WHERE quelle = 1").toInt(), 4);
        }
        SetPrompt(&prompt);
        ASSERT_EQ(prompt.asked.size(), f.gefragt ? 1 : 0);
        if (f.gefragt) {
            EXPECT_EQ(prompt.shown.front().type, mtConfirmation);
            EXPECT_EQ(prompt.shown.front().buttons, mbYesNo);
            EXPECT_TRUE(prompt.asked.first().contains("gespeicherten Datensätze aus dem Internet (3)") &&
                        prompt.asked.first().contains("Datensätze der Webdaten (4)"))
                << prompt.asked.first().toStdString();
        }
        const QString feld2 = "R" + sqlite(qdf, "SELECT RefNrQ FROM questions WHERE Nr = 2");
        EXPECT_EQ(sqlite(qda, "SELECT group_concat(t, '|') FROM (SELECT o." + feld2 +
                                  " AS t FROM answers a JOIN openanswers o ON o.AntRef = a.RefNrA WHERE a.quelle = 1 "
                                  "ORDER BY a.RefNrA)"),
                  f.webTexte);
        EXPECT_EQ(sqlite(qda, "SELECT count(*) FROM openanswers WHERE AntRef NOT IN (SELECT RefNrA FROM answers)"),
                  "0");
        EXPECT_EQ(sqlite(qda, "SELECT count(*) FROM answers WHERE quelle = 4"), "1");
        QFile::remove(qdf);
        QFile::remove(qda);
    }
}
