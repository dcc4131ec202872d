// The question options of the web form stored in a survey: drop-downs, read-only and hidden
// questions, answer checks, sliders, blocks with their widths, sections and jump proposals. The
// stores are checked with sqlite3 where a value lands in the questions table.
#include "common/surveydb/tableform.h"
#include "designertest.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "tooltest.h"
#include "webform/core/frageoptionen.h"

#include <gtest/gtest.h>

using namespace Webform;

namespace {

// Questions 1 a, 2 w, 3 s, 4 f, 5 m, 6 F.
class Fragen : public TempDirTest {
protected:
    void SetUp() override {
        qdf = path("fragen.qdf");
        SurveyBuilder(tf).createTyped(qdf, "awsfmF", 3);
        tf.FragenEinlesen(false);
    }
    QString spalte(const QString& feld) {
        return sqlite(qdf, QStringLiteral("SELECT group_concat(ifnull(%1,''), ',') FROM (SELECT %1 FROM questions "
                                          "WHERE Nr BETWEEN 1 AND 6 ORDER BY Nr)")
                               .arg(feld));
    }
    TTableForm tf;
    QString qdf;
};

} // namespace

TEST_F(Fragen, TypeListAndFlagLists) {
    EXPECT_EQ(TypListe(tf), QStringList({"a3", "w3", "s3", "f1", "m1", "F1"}));
    EXPECT_TRUE(ListenFlag("-;x;-;", 1));
    EXPECT_FALSE(ListenFlag("-;x;-;", 2));
    EXPECT_FALSE(ListenFlag("-;x;-;", 7));
}

TEST_F(Fragen, DropDownsAndReadOnlyKeepToTheirTypes) {
    ASSERT_TRUE(DropDownsSpeichern(tf, "x;x;x;x;x;x;"));
    // Type F keeps its own setting (a list question is always a drop-down).
    EXPECT_EQ(spalte("dropdown"), QString("1,1,1,1,1,0"));
    ASSERT_TRUE(SchreibschutzSpeichern(tf, "x;x;-;x;x;x;", "x;-;-;-;-;x;"));
    EXPECT_EQ(spalte("nurlesen"), QString("0,0,0,1,0,1"));
    EXPECT_EQ(spalte("hidden"), QString("0,0,0,0,0,1"));
    EXPECT_TRUE(tf.Fragenliste()[4]->nurlesen);
    EXPECT_FALSE(tf.Fragenliste()[1]->nurlesen);
}

TEST_F(Fragen, AnswerChecksChangeOnlyTheQuestionsThatChanged) {
    tf.updateFrage(5, "Minwert", 1.5);
    tf.updateFrage(5, "MaxWert", 99);
    tf.FragenEinlesen(false);
    const TPruefListen alt = PruefListen(tf);
    EXPECT_EQ(alt.Min.value(4), QString("1,5"));
    EXPECT_EQ(alt.Max.value(4), QString("99"));
    EXPECT_EQ(alt.Zwang, QString("-;-;-;-;-;-;"));
    TPruefListen neu = alt;
    neu.Min[4] = "2,5";
    neu.Max[4] = "7.5";
    neu.Zwang = "x;-;-;-;-;-;";
    tf.updateFrage(2, "Minwert", 4); // changed behind the dialog: stays, its items did not change
    bool geaendert = false;
    ASSERT_TRUE(PruefungenSpeichern(tf, alt, neu, &geaendert));
    EXPECT_TRUE(geaendert);
    EXPECT_EQ(spalte("Minwert"), QString("0.0,4.0,0.0,0.0,2.5,0.0"));
    EXPECT_EQ(spalte("MaxWert").section(',', 4, 4), QString("7.5"));
    EXPECT_EQ(spalte("Mandatory"), QString("1,0,0,0,0,0"));
    ASSERT_TRUE(PruefungenSpeichern(tf, neu, neu, &geaendert));
    EXPECT_FALSE(geaendert);
}

TEST_F(Fragen, SlidersStoreFlagsAndEndLabels) {
    tf.updateFrage(3, "descending", true);
    tf.updateFrage(5, "SliderRightText", "--");
    tf.updateFrage(5, "Items", "Stunden");
    tf.FragenEinlesen(false);
    const QVector<TSchieberKandidat> k = SchieberKandidaten(tf);
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(k[0].Nr, 3);
    EXPECT_EQ(k[0].TypZeile, QString("S3"));
    EXPECT_EQ(k[0].Links, QString("Antwort 1"));
    EXPECT_EQ(k[0].Rechts, QString("Antwort 3"));
    EXPECT_EQ(k[1].Nr, 5);
    EXPECT_EQ(k[1].Rechts, QString("Stunden"));

    TSchieberErgebnis e;
    e.Slider = {true, true};
    e.Wert = {false, true};
    e.Label = {true, false};
    e.Beschriftungen = QString::fromUtf8("3;gar nicht>sehr\u00B45;wenig>viel");
    ASSERT_TRUE(SchieberSpeichern(tf, k, e));
    EXPECT_EQ(spalte("slider"), QString("0,0,1,0,1,0"));
    EXPECT_EQ(spalte("sliderwertanzeige"), QString("0,0,0,0,1,0"));
    EXPECT_EQ(spalte("sliderlabelanzeige"), QString("0,0,1,0,0,0"));
    EXPECT_EQ(spalte("SliderLeftText").section(',', 4, 4), QString("wenig"));
    EXPECT_EQ(spalte("SliderRightText").section(',', 4, 4), QString("viel"));
    // A descending scale: the first label is its last item, the second its first.
    EXPECT_EQ(sqlite(qdf, "SELECT replace(Items, char(13,10), '|') FROM questions WHERE Nr = 3"),
              QString("sehr|Antwort 2|gar nicht|"));
}

TEST_F(Fragen, BlockWidthsLiveWhereThePageBuilderReadsThem) {
    tf.updateFrage(4, "Minwert", 3); // the free text's own minimum length
    tf.updateFrage(1, "slider", true);
    tf.updateFrage(1, "SliderLeftText", "links");
    tf.FragenEinlesen(false);
    ASSERT_TRUE(KoppelnSpeichern(tf, "1|1|1|1|1|0", "120|80|60|200|40|90", 180));
    EXPECT_EQ(spalte("Gruppe"), QString("1,1,1,1,1,0"));
    EXPECT_EQ(spalte("Minskala").section(',', 3, 5), QString("200,40,90"));
    EXPECT_EQ(spalte("Minwert").section(',', 0, 3), QString("120.0,80.0,60.0,3.0"));
    // The scale and the number question of the block take the slider settings of its first question.
    EXPECT_EQ(spalte("slider"), QString("1,0,1,0,1,0"));
    EXPECT_EQ(spalte("SliderLeftText").section(',', 2, 4), QString("links,,links"));
    EXPECT_EQ(tf.GetInfoInt("colwidth"), 180);
    // Read back: the widths come from where they were stored.
    const TBlockListen l = KoppelListen(tf, path("keine.cfg"), 180, true, 740);
    EXPECT_EQ(l.Typen, QString("a3|w3|s3|f1|m1|F1"));
    EXPECT_EQ(l.Gruppen, QString("1|1|1|1|1|0"));
    EXPECT_EQ(l.Breiten, QString("120|80|60|200|40|90"));
    EXPECT_EQ(l.MaxFrageSpaltenbreite, 620);
    // A style file's column list wins.
    writeFile("mit.cfg", "[Formoptions]\nitemcols=1;2;3;4;5;6\n");
    EXPECT_EQ(KoppelListen(tf, path("mit.cfg"), 180, true, 740).Breiten, QString("1|2|3|4|5|6"));
}

TEST_F(Fragen, SectionsRealignWithTheHeadings) {
    tf.updateFrage(1, "Ueberschrift", "Teil 1");
    tf.updateFrage(3, "Ueberschrift", "Teil 2");
    tf.updateFrage(5, "Ueberschrift", "Teil 3");
    tf.SetInfo("response", "Liebe Teilnehmende");
    TFormularOptionen o;
    o.Abschnitte = "s;1;2;3";
    o.AbschnittStarts = "0;1;3;5";
    o.AbschnittSteuerung = true;
    o.AbschnitteBilden = true;
    o.Jumpcondis = "1;a/3--";
    TAbgleich a = AbschnitteAbgleichen(tf, o);
    EXPECT_FALSE(a.geaendert);
    EXPECT_EQ(o.Jumpcondis, QString("1;a/3--"));

    // A heading moves: the jumps go, the starts and positions follow.
    tf.updateFrage(3, "Ueberschrift", "");
    tf.updateFrage(4, "Ueberschrift", "Teil 2");
    a = AbschnitteAbgleichen(tf, o);
    EXPECT_TRUE(a.geaendert);
    EXPECT_TRUE(o.Jumpcondis.isEmpty());
    EXPECT_EQ(o.AbschnittStarts, QString("0;1;4;5"));
    EXPECT_EQ(o.Abschnitte, QString("s;1;2;3"));
    EXPECT_EQ(o.Fragepositionen, QString("1;1;1;2;3;3"));
    EXPECT_TRUE(o.AbschnittSteuerung);

    // Two sections: no jump control; an empty salutation makes the first item "p".
    tf.updateFrage(5, "Ueberschrift", "");
    tf.SetInfo("response", "");
    a = AbschnitteAbgleichen(tf, o);
    EXPECT_TRUE(a.sprungsteuerungAus);
    EXPECT_FALSE(o.AbschnittSteuerung);
    EXPECT_EQ(o.Abschnitte, QString("p;1;2"));
    EXPECT_TRUE(o.AbschnitteBilden);
}

TEST_F(Fragen, OneSectionPerQuestionAndJumpProposals) {
    tf.AllesAbschnitteEin("Abschnitt");
    EXPECT_EQ(spalte("Ueberschrift"), QString("Abschnitt 1,Abschnitt 2,Abschnitt 3,Abschnitt 4,Abschnitt 5,Abschnitt 6"));
    EXPECT_TRUE(tf.isAbschnittprofrage());
    tf.AllesAbschnitteAus("Abschnitt");
    EXPECT_EQ(spalte("Ueberschrift"), QString(",,,,,"));

    TFormularOptionen o;
    o.Jumpcondis = "alt";
    // Only one choice question carries jump marks, but three of the types count.
    tf.updateFrage(1, "Items", "ja -> 3\r\nnein\r\nweiss nicht\r\n");
    EXPECT_EQ(AusEintraegen(tf, o), QString("1;a/X--;b/X--;c/X--"));
    EXPECT_EQ(o.Jumpcondis, QString("1;a/X--;b/X--;c/X--"));
}
