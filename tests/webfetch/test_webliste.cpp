// List answers (type "A") taken over from the web: both web forms send the index of the chosen
// entry from 0 and -1 for "- bitte wählen -"; the wizard keeps the entry's number in its grid and
// stores it, as list entry and the kiosk do. A value beyond the list, or one that is no index, is
// faulty: the row is marked, the report counts it, and nothing is stored for that question.
#include "common/surveydb/frage.h"
#include "tooltest.h"
#include "webfetchtest.h"

class WebListeTest : public WebfetchTest {};

TEST_F(WebListeTest, TheChosenEntryIsStoredByItsNumber) {
    // 1: a list as the question builder saves it (one item, the entries in its list); 2: an older
    // list answer that keeps its entries in its items; 3: a single choice that every row answers.
    TestFrage farbe = ListenFrage(QLatin1Char('A'), {"rot;Rot", "gruen;Grün", "blau;Blau"});
    farbe.dropdown = true;
    TestFrage alt{QLatin1Char('A'), 2, QStringLiteral("eins\r\nzwei\r\n")};
    const QString qdf = umfrage({farbe, alt, Frage('a', 2)});
    const struct {
        const char* f1;
        const char* f2;
        const char* zelle1;
        const char* zelle2;
        bool fehlerhaft;
        const char* gespeichert;
    } faelle[] = {
        {"F1=0", "F2=1", "1", "2", false, "1.0|2.0"},
        {"F1=2", "F2=0", "3", "1", false, "3.0|1.0"},
        {"F1=-1", "F2=", "", "", false, "|"},
        {"F1=3", "F2=2", "4", "3", true, "|"}, // beyond either list
        {"F1=x", "S2=Rad", "x", "", true, "|"},
        {"F1=-2", "F2=%201%20", "-2", "2", true, "|2.0"},
    };
    QStringList zeilen;
    int s = 0;
    for (const auto& f : faelle)
        zeilen << WebZeile(Stempel(++s), {f.f1, f.f2, "F3=0"});
    dta(zeilen);

    TTableForm tf;
    TWebAbholung a(tf);
    abholen(a, qdf);
    ASSERT_EQ(a.tabelle.zeilenZahl(), 6);
    EXPECT_EQ(a.tabelle.spaltenKopf(1), "1   A");
    const TMeldung bericht = a.DatenPruefen();
    EXPECT_TRUE(bericht.text.endsWith(" - 3 mit Werten, die nicht gelesen werden können"))
        << bericht.text.toStdString();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(faelle[i].f1);
        const TWebZeile& z = a.tabelle.zeile(i + 1);
        EXPECT_EQ(z.zelleText(1), QString::fromUtf8(faelle[i].zelle1));
        EXPECT_EQ(z.zelleText(2), QString::fromUtf8(faelle[i].zelle2));
        EXPECT_EQ(z.fehlerhaft, faelle[i].fehlerhaft);
    }
    TMeldung m;
    const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(e.angehaengt, 6);
    EXPECT_EQ(e.ohneWert, 4);
    a.BefragungSchliessen();

    const QString qda = path("Umfrage.qda");
    const auto feld = [&](int nr) {
        return "R" + sqlite(qdf, QString("SELECT RefNrQ FROM questions WHERE Nr = %1").arg(nr));
    };
    QStringList erwartet;
    for (const auto& f : faelle)
        erwartet << QString::fromUtf8(f.gespeichert);
    EXPECT_EQ(
        sqlite(qda,
               QString("SELECT %1, %2 FROM answers WHERE quelle = 1 ORDER BY RefNrA").arg(feld(1), feld(2))),
        erwartet.join('\n'));

    // what the raw list, the exports and the evaluation read for the stored numbers
    TTableForm lesen;
    SurveyBuilder(lesen).open(qdf);
    ASSERT_NE(lesen.Fragenliste().value(1), nullptr);
    EXPECT_EQ(ListenEintragText(*lesen.Fragenliste().value(1), 1), "Rot");
    EXPECT_EQ(ListenEintragText(*lesen.Fragenliste().value(1), 3), "Blau");
}
