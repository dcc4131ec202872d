// Free texts offered as a list (type "F") taken over from the web: both web forms send the value
// part of the chosen line, and that value is stored as the free answer, as list entry stores the
// same line ("1" for "1;Ja"), with 1 in the answer field; two lines of one value store that value.
// The prompt's value ("-1", "--", line 0's own) is no answer, neither stored nor counted as an
// answered question, unless an entry of the list has it.
#include "tooltest.h"
#include "webfetchtest.h"

class WebBegriffeTest : public WebfetchTest {};

TEST_F(WebBegriffeTest, TheSentValueIsStoredAsListEntryStoresIt) {
    // 1: values apart from their texts, one value on two lines; 2: a list with its own prompt line
    // and an entry whose value is "--"; 3: a single choice.
    TestFrage ag = ListenFrage(QLatin1Char('F'), {"1;Ja", "5;Schülerzeitung", "5;doppelt", "Chor;Chor"});
    ag.dropdownText.replace(QStringLiteral("bitte wählen"), QStringLiteral("--;- bitte wählen -"));
    TestFrage ort = ListenFrage(QLatin1Char('F'), {"B;Berlin", "K;Köln", "--;weiß nicht"});
    ort.dropdownText.replace(QStringLiteral("bitte wählen"), QStringLiteral("-------;-- bitte wählen --"));
    const QString qdf = umfrage({ag, ort, Frage('a', 2)});
    const struct {
        const char* f1;
        const char* f2;
        const char* text1; // stored free texts ("" none)
        const char* text2;
        const char* werte; // stored values of questions 1 and 2
    } faelle[] = {
        {"F1=1", "F2=K", "1", "K", "1.0|1.0"},
        {"F1=5", "F2=--", "5", "--", "1.0|1.0"}, // "--" is an entry of list 2
        {"F1=Chor", "F2=B", "Chor", "B", "1.0|1.0"},
        {"F1=7", "F2=Bonn", "7", "Bonn", "1.0|1.0"},                     // not in the list: as sent
        {"F1=Sch%C3%BClerzeitung", "F2=", "Schülerzeitung", "", "1.0|"}, // a text, no value
        {"F1=--", "F2=-------", "", "", "|"},                            // the prompts
        {"F1=-1", "F2=-1", "", "", "|"},
    };
    QStringList zeilen;
    int s = 0;
    for (const auto& f : faelle)
        zeilen << WebZeile(Stempel(++s), {f.f1, f.f2, "F3=0"});
    // a row that chose nothing but the prompts: too few answers
    zeilen << WebZeile(Stempel(++s), {"F1=--", "F2=-------"});
    dta(zeilen);

    TTableForm tf;
    TWebAbholung a(tf);
    abholen(a, qdf);
    a.ausschussGrenze = 1;
    a.DatenPruefen();
    ASSERT_EQ(a.tabelle.zeilenZahl(), 8);
    EXPECT_EQ(AntwortenZaehlen(a.tabelle, a.tabelle.zeile(2)), 3);
    EXPECT_EQ(AntwortenZaehlen(a.tabelle, a.tabelle.zeile(6)), 1);
    EXPECT_EQ(AntwortenZaehlen(a.tabelle, a.tabelle.zeile(8)), 0);
    EXPECT_TRUE(a.pruefung.istAusschuss(8));
    TMeldung m;
    const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(e.angehaengt, 7);
    a.BefragungSchliessen();

    const QString qda = path("Umfrage.qda");
    const auto feld = [&](int nr) {
        return "R" + sqlite(qdf, QString("SELECT RefNrQ FROM questions WHERE Nr = %1").arg(nr));
    };
    QStringList werte, texte;
    for (const auto& f : faelle) {
        werte << QString::fromUtf8(f.werte);
        texte << QString::fromUtf8(f.text1) + "|" + QString::fromUtf8(f.text2);
    }
    EXPECT_EQ(
        sqlite(qda,
               QString("SELECT %1, %2 FROM answers WHERE quelle = 1 ORDER BY RefNrA").arg(feld(1), feld(2))),
        werte.join('\n'));
    EXPECT_EQ(
        sqlite(qda,
               QString("SELECT ifnull(o.%1, ''), ifnull(o.%2, '') FROM answers a LEFT JOIN openanswers o ON "
                       "o.AntRef = a.RefNrA WHERE a.quelle = 1 ORDER BY a.RefNrA")
                   .arg(feld(1), feld(2))),
        texte.join('\n'));
}
