// Free texts offered as a list (type "F") taken over from the web: both web forms send the value
// part of the chosen line, and the take-over stores the entry's text, as the screen interview does.
// A value the list does not hold stays as sent; the prompt's value is no answer, neither stored nor
// counted as an answered question.
#include "tooltest.h"
#include "webfetchtest.h"

class WebBegriffeTest : public WebfetchTest {};

TEST_F(WebBegriffeTest, TheChosenValueIsStoredAsTheEntrysText) {
    // 1: a list as the question builder converts it, values apart from their texts as an import
    // gives them; 2: a list read from a file, with its own prompt line; 3: a single choice.
    TestFrage ag =
        ListenFrage(QLatin1Char('F'), {"1;Theater-AG", "5;Schülerzeitung", "Chor;Chor", "5;doppelt"});
    ag.dropdownText.replace(QStringLiteral("bitte wählen"), QStringLiteral("--;- bitte wählen -"));
    TestFrage ort = ListenFrage(QLatin1Char('F'), {"B;Berlin", "K;Köln"});
    ort.dropdownText.replace(QStringLiteral("bitte wählen"), QStringLiteral("-------;-- bitte wählen --"));
    const QString qdf = umfrage({ag, ort, Frage('a', 2)});
    const struct {
        const char* f1;
        const char* f2;
        const char* text1; // stored free texts ("" none)
        const char* text2;
        const char* werte; // stored values of questions 1 and 2
    } faelle[] = {
        {"F1=5", "F2=K", "Schülerzeitung", "Köln", "1.0|1.0"},
        {"F1=Chor", "F2=B", "Chor", "Berlin", "1.0|1.0"},
        {"F1=7", "F2=Bonn", "7", "Bonn", "1.0|1.0"},                     // not in the list: as sent
        {"F1=Sch%C3%BClerzeitung", "F2=", "Schülerzeitung", "", "1.0|"}, // a text, no value
        {"F1=--", "F2=-------", "", "", "|"},                            // the prompts
        {"F1=-1", "F2=--", "", "", "|"},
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
    ASSERT_EQ(a.tabelle.zeilenZahl(), 7);
    EXPECT_EQ(AntwortenZaehlen(a.tabelle, a.tabelle.zeile(5)), 1);
    EXPECT_EQ(AntwortenZaehlen(a.tabelle, a.tabelle.zeile(7)), 0);
    EXPECT_TRUE(a.pruefung.istAusschuss(7));
    TMeldung m;
    const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(e.angehaengt, 6);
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
