// The record side of list data entry without its window: what answers show as, the scale shift,
// search values, the window place, and the record store (position list, reading, storing new and
// corrected records, deleting, the searches) checked with sqlite3.
#include "common/surveydb/tableform.h"
#include "main/hub/antwortsaetze.h"
#include "main/hub/eingabewerte.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EingabeWerte;

namespace {

// These tests check the pure value conversions of list entry with tables of cases on questions
// made in memory, then the record store on a small survey built in a temporary folder. The fixture
// writes four records first and then prepares one TAntwortSaetze for them, which the store tests
// share as their starting point. Changes go through that object and are mostly read back from the
// .qda file with separate SQL, so a test sees what was stored and not what the object remembers.
TFrage frageMit(QChar typ, int items, int min = 1) {
    TFrage f;
    f.Typ = typ;
    f.items = items;
    f.min = min;
    f.MinSkala = min;
    return f;
}

} // namespace

TEST(EingabeWerte, AnswersShowAsLettersNumbersAndEntries) {
    // Entry 0 of the list is only the prompt. The other entries carry their value before the
    // semicolon, so 2 shows "Berlin" and 3, which no entry has, shows nothing.
    TFrage liste = frageMit(QLatin1Char('A'), 1);
    liste.DropDownText = {QStringLiteral("bitte wählen"), QStringLiteral("1;Aachen"), QStringLiteral("2;Berlin")};
    struct Case {
        TFrage f;
        double x;
        const char* text;
    };
    // Choices are bit values: 4 is the third item, "c", and 10 = 2 + 8 gives "DB", highest item
    // first. Scale values already come in the shown range here, so -2 stays "-2".
    const QList<Case> cases = {
        {frageMit(QLatin1Char('a'), 3), 2, "b"},  {frageMit(QLatin1Char('a'), 3), 4, "c"},
        {frageMit(QLatin1Char('w'), 5), 10, "DB"}, {frageMit(QLatin1Char('w'), 5), 0, ""},
        {frageMit(QLatin1Char('s'), 5, -2), -2, "-2"}, {liste, 2, "Berlin"}, {liste, 3, ""},
        {frageMit(QLatin1Char('f'), 1), 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AntwortText(c.f, c.x), QString::fromUtf8(c.text)) << c.f.Typ.toLatin1() << " " << c.x;
}

TEST(EingabeWerte, ScaleValuesShiftForEveryStart) {
    // Stored scale values start at 1 whatever the shown start is: stored = shown - min + 1. With
    // min -2 the shown 2 is stored as 5, and a stored 3 shows as 0.
    for (int min : {-2, 0, 1, 2}) {
        const TFrage f = frageMit(QLatin1Char('s'), 5, min);
        EXPECT_EQ(SkalaSpeichern(f, min), 1) << min;
        EXPECT_EQ(SkalaSpeichern(f, min + 4), 5) << min;
        EXPECT_EQ(SkalaAnzeigen(f, SkalaSpeichern(f, min + 2)), min + 2) << min;
    }
}

TEST(EingabeWerte, SearchTextsStandForStoredValues) {
    struct Case {
        TFrage f;
        const char* text;
        bool gueltig;
        double wert;
    };
    // Letters count in either case and add up as bits, "bd" = 2 + 8 = 10. A letter beyond the last
    // item is refused, scale texts are shifted ("6" with start 2 becomes 5), and numbers take a
    // decimal comma.
    const QList<Case> cases = {
        {frageMit(QLatin1Char('a'), 8), "b", true, 2}, {frageMit(QLatin1Char('a'), 8), "B", true, 2},
        {frageMit(QLatin1Char('a'), 3), "x", false, 0}, {frageMit(QLatin1Char('w'), 5), "bd", true, 10},
        {frageMit(QLatin1Char('s'), 5, -2), "-2", true, 1}, {frageMit(QLatin1Char('s'), 5, 2), "6", true, 5},
        {frageMit(QLatin1Char('m'), 1), "2,5", true, 2.5}, {frageMit(QLatin1Char('m'), 1), "abc", false, 0},
    };
    for (const Case& c : cases) {
        double w = 0;
        EXPECT_EQ(SuchWert(c.f, QString::fromUtf8(c.text), &w), c.gueltig) << c.text;
        // For a refused text only the return value counts; what is left in w is not checked.
        if (c.gueltig) {
            EXPECT_EQ(w, c.wert) << c.text;
        }
    }
}

// Centring gives (1920 - 1000) / 2 = 460, or 140 on the second monitor, with userleft added for
// setting 2. Negative settings centre the window within userwidth: 50 + (1400 - 1000) / 2 = 250,
// less the second monitor's width for -2.
TEST(EingabeWerte, WindowPlaceByUserWindowSetting) {
    struct Case {
        int userwindow;
        int secondWidth;
        int left;
    };
    // First monitor 1920 wide, window 1000 wide, userwidth 1400, userleft 50.
    const QList<Case> cases = {{0, 0, 460}, {1, 0, 50}, {2, 1280, 1920 + 140 + 50}, {2, 0, 460 + 50},
                               {-1, 0, 250}, {-2, 1280, 250 - 1280}};
    for (const Case& c : cases) {
        TListenPlatz p;
        p.userwindow = c.userwindow;
        p.userwidth = 1400;
        p.userleft = 50;
        p.windowWidth = 1000;
        p.firstWidth = 1920;
        p.secondLeft = 1920;
        p.secondWidth = c.secondWidth;
        EXPECT_EQ(ListenFensterLinks(p), c.left) << c.userwindow << " " << c.secondWidth;
    }
}

class SaetzeTest : public TempDirTest {
protected:
    void SetUp() override {
        TestFrage a{QLatin1Char('a'), 8, QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n")};
        a.sonstiges = true;
        TestFrage w{QLatin1Char('w'), 4, QStringLiteral("A\r\nB\r\nC\r\nD\r\n")};
        TestFrage f{QLatin1Char('f'), 1};
        b.create(path("s.qdf"), {a, w, f});
        b.createAnswers();
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a
        // half-built survey.
        ASSERT_TRUE(tf.FragenEinlesen(false));
        // Records 1..4: a = 32, 128, 2, empty; w = 10, 2, 11, 15; texts.
        const QList<QList<QVariant>> werte = {{32, 10, 1}, {128, 2, QVariant()}, {2, 11, 1}, {QVariant(), 15, 1}};
        for (const auto& v : werte)
            refs << b.addRecord(v, 0, 1, QStringLiteral("2020-01-02 03:04:05"));
        // The texts differ on purpose: a capitalised word, a longer word that contains it, and
        // capitals only. Record 2 stays without text.
        b.addText(refs[0], 3, QStringLiteral("Die Bahn fährt"));
        b.addText(refs[2], 3, QStringLiteral("bahnhof"));
        b.addText(refs[3], 3, QStringLiteral("BAHN"));
        // The offset keeps data set numbers apart from record numbers, so mixing up the two shows
        // at once.
        tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET DatasetNr = RefNrA + 10"));
        s = std::make_unique<TAntwortSaetze>(tf, 3);
        ASSERT_TRUE(s->Vorbereiten());
    }
    QString qda() const { return path("s.qda"); }

    TestPrompt prompt{true};
    TTableForm tf;
    SurveyBuilder b{tf};
    QList<qint64> refs;
    // Declared last and therefore destroyed first, while tf is still alive.
    std::unique_ptr<TAntwortSaetze> s;
};

TEST_F(SaetzeTest, PositionListHoldsRecordNumbersInOrder) {
    ASSERT_EQ(s->Anzahl(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->RefNr(i + 1), refs[i]);
        EXPECT_EQ(s->Position(refs[i]), i + 1);
    }
    // Positions count from 1. An invalid position gives -1 as record number, an unknown record
    // number gives position 0.
    EXPECT_EQ(s->RefNr(0), -1);
    EXPECT_EQ(s->Position(999), 0);
    EXPECT_TRUE(s->HatTextFeld(1) && !s->HatTextFeld(2) && s->HatTextFeld(3));
}

// Speichern corrects a record that came from Lesen and appends one that was filled by hand, whose
// refNrA it then sets. Both arrays are indexed by question number, so three questions need four
// slots.
TEST_F(SaetzeTest, NewRecordsGetSourceTimeAndNumberCorrectionsKeepThem) {
    TEingabeSatz satz;
    ASSERT_TRUE(s->Lesen(refs[0], satz));
    EXPECT_EQ(satz.werte[1], 32);
    EXPECT_EQ(satz.texte[3], QStringLiteral("Die Bahn fährt"));
    satz.werte[1] = 4;
    // A cleared text must end as NULL in the open answers, which the query turns into "leer".
    satz.texte[3].clear();
    satz.texte[1] = QStringLiteral("sonst");
    ASSERT_TRUE(s->Speichern(satz));
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT MX, quelle, Time, DatasetNr, %1 FROM answers WHERE RefNrA = %2")
                                .arg(b.feld(1))
                                .arg(refs[0])),
              QStringLiteral("0.0|1|2020-01-02 03:04:05|11.0|4.0"));
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT %1, ifnull(%2, 'leer') FROM openanswers WHERE AntRef = %3")
                                .arg(b.feld(1), b.feld(3))
                                .arg(refs[0])),
              QStringLiteral("sonst|leer"));

    TEingabeSatz neu;
    neu.werte.assign(4, std::nan(""));
    neu.texte.assign(4, QString());
    neu.werte[2] = 3;
    neu.datasetNr = 50;
    ASSERT_TRUE(s->Speichern(neu));
    EXPECT_EQ(s->Anzahl(), 5);
    EXPECT_EQ(s->Position(neu.refNrA), 5);
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT MX, quelle, Time IS NOT NULL, DatasetNr FROM answers WHERE RefNrA = %1")
                                .arg(neu.refNrA)),
              QStringLiteral("0.0|8|1|50.0"));
    // No text: no open-answers record; the last data set number went up.
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT count(*) FROM openanswers WHERE AntRef = %1").arg(neu.refNrA)),
              QStringLiteral("0"));
    // The stored number 50 also raises the survey's counter, so the next one offered is 51.
    EXPECT_EQ(tf.GetLastBogenNr(), 50);
    EXPECT_EQ(s->NaechsteDSNr(), 51);
}

TEST_F(SaetzeTest, DeletingRemovesBothRecords) {
    // The first record has a text, so it has a row in both tables.
    ASSERT_TRUE(s->Loeschen(refs[0]));
    EXPECT_EQ(s->Anzahl(), 3);
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT (SELECT count(*) FROM answers WHERE RefNrA = %1) + (SELECT count(*) "
                                           "FROM openanswers WHERE AntRef = %1)")
                                .arg(refs[0])),
              QStringLiteral("0"));
}

TEST_F(SaetzeTest, SearchesCompareValuesAndWrap) {
    // Data set numbers: after the given record, else from the start.
    EXPECT_EQ(s->DSNummerSuchen(13, refs[0]), refs[2]);
    // Only record 1 has number 11. The search starts behind record 3, reaches the end and goes on
    // from the beginning.
    EXPECT_EQ(s->DSNummerSuchen(11, refs[2]), refs[0]);
    EXPECT_EQ(s->DSNummerSuchen(11, -1), refs[0]);
    EXPECT_EQ(s->DSNummerSuchen(99, -1), -1);
    // Single choice b (2) is not found in 32 or 128.
    EXPECT_EQ(s->WertSuchen(1, 2, false, refs[0], true), refs[2]);
    // Value searches do not wrap: forward from record 4 finds nothing, while backward on the next
    // line reaches record 3.
    EXPECT_EQ(s->WertSuchen(1, 2, false, refs[3], true), -1);
    EXPECT_EQ(s->WertSuchen(1, 2, false, refs[3], false), refs[2]);
    // Multiple choice B and D (10): every chosen item must be there.
    EXPECT_EQ(s->WertSuchen(2, 10, true, refs[1], true), refs[2]);
    // Record 4 holds 15 and would match, but the search starts behind it.
    EXPECT_EQ(s->WertSuchen(2, 10, true, refs[3] + 1, true), -1);
    // Free text: contains, case, whole words.
    EXPECT_EQ(s->TextSuchen(3, QStringLiteral("bahn"), false, false, refs[0], true), refs[0]);
    EXPECT_EQ(s->TextSuchen(3, QStringLiteral("bahn"), true, false, refs[0], true), refs[2]);
    // "bahnhof" in record 3 is no whole word, so the search goes on to "BAHN" in record 4.
    EXPECT_EQ(s->TextSuchen(3, QStringLiteral("bahn"), false, true, refs[1], true), refs[3]);
    EXPECT_EQ(s->TextSuchen(3, QStringLiteral("Bahn"), true, true, refs[3], false), refs[0]);
}
