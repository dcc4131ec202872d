// One respondent's interview without windows: what each question type stores, the bounds, the
// data set numbers, nothing answered, and a failed store that keeps everything. The records are
// read back with sqlite3.
#include "interviewtest.h"
#include "tooltest.h"

#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqldatabase.h"

#include <gtest/gtest.h>

// Reads the stored records through the sqlite3 program instead of the module's own connection, so
// the checks see what really arrived in the file.
class InterviewCoreTest : public InterviewSurveyTest {
protected:
    // The stored record's field of question nr as sqlite3 prints it ("" for null).
    QString gespeichert(int nr, qint64 ref = -1) {
        // Without a number the newest record is meant, the one with the highest RefNrA. In an
        // empty table max() is null, which matches no row, so the result is an empty string.
        const QString wo = ref < 0 ? QStringLiteral("(SELECT max(RefNrA) FROM answers)") : QString::number(ref);
        return sqlite(qda(), QStringLiteral("SELECT %1 FROM answers WHERE RefNrA = %2").arg(feld(nr), wo));
    }
    // Open texts lie in a table of their own; AntRef ties a row to its record in answers.
    QString text(int nr) {
        return sqlite(qda(), QStringLiteral("SELECT %1 FROM openanswers WHERE AntRef = (SELECT max(RefNrA) FROM answers)")
                                 .arg(feld(nr)));
    }
};

// Gives nearly every question an answer, stores once, and compares the raw columns. kZahlFrei is
// left out on purpose to show what an unanswered question looks like.
TEST_F(InterviewCoreTest, EachTypeStoresItsValue) {
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    TInterview iv(*tf);
    QString fehler;
    ASSERT_TRUE(iv.Vorbereiten(&fehler)) << fehler.toStdString();
    ASSERT_EQ(iv.FrageAnzahl(), kFrageZahl);
    // Choices are passed as an index from 0 and stored as a power of two: index 2 gives 4.
    iv.EinfachwahlUebernehmen(kEinfach, 2, 5, {});                        // third of five
    // The ticked items add up: 1 for the first and 4 for the third make 5.
    iv.MehrfachwahlUebernehmen(kMehrfach, {true, false, true}, {});      // 1 and 3
    iv.EinfachwahlUebernehmen(kSonstiges, 1, 6, {QStringLiteral("Tee")}); // item 2 down, other text typed
    // The typed text outranks the button that was down: of six items the last is stored, index 5,
    // so 32 and not the 2 that index 1 would give.
    iv.SkalaUebernehmen(kSkala, 6, true);                                 // "k.A."
    // Zero lies below this question's minimum of 1 and is stored all the same. It has to stay
    // distinct from the null of an unanswered number.
    iv.ZahlUebernehmen(kZahl, 0);                                         // 0 from the correction dialog
    iv.ListeUebernehmen(kListe, 3);
    iv.ListeUebernehmen(kTextListe, 2);
    // The lines are joined with CR LF in openanswers, while the column in answers only holds 1.
    iv.FreitextUebernehmen(kText, {QStringLiteral("erste Zeile"), QStringLiteral("zweite")});
    iv.SkalaUebernehmen(kAbsteigend, 5, false);
    iv.SkalaUebernehmen(kOhneMitte, 4, false);
    iv.ListeUebernehmen(kMassListe, 2);
    // Told apart from the return value: the call can succeed and still have stored nothing, when
    // no question was answered.
    bool gespeichert = false;
    ASSERT_TRUE(iv.AntwortenSpeichern(&fehler, &gespeichert)) << fehler.toStdString();
    EXPECT_TRUE(gespeichert);

    struct Fall {
        int nr;
        const char* wert;
    };
    for (const Fall& f : {Fall{kEinfach, "4.0"}, Fall{kMehrfach, "5.0"}, Fall{kSonstiges, "32.0"}, Fall{kSkala, ""},
                          Fall{kZahl, "0.0"}, Fall{kZahlFrei, ""}, Fall{kListe, "3.0"}, Fall{kTextListe, "1.0"},
                          Fall{kText, "1.0"}, Fall{kAbsteigend, "5.0"}, Fall{kOhneMitte, "4.0"},
                          Fall{kMassListe, ""}}) {
        SCOPED_TRACE(f.nr);
        // this-> is needed because the local bool of the same name hides the fixture's method.
        EXPECT_EQ(this->gespeichert(f.nr), QString::fromLatin1(f.wert));
    }
    EXPECT_EQ(text(kSonstiges), QStringLiteral("Tee"));
    EXPECT_EQ(text(kTextListe), QStringLiteral("Bonn")); // the entry's text, not its code "2"
    EXPECT_EQ(text(kText), QStringLiteral("erste Zeile\r\nzweite"));
    // Without a WHERE the query prints each record, so this single line also proves that exactly
    // one was stored.
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT CAST(MX AS INTEGER), quelle, Time IS NOT NULL FROM answers")), QStringLiteral("0|4|1"));
    // The next respondent starts empty.
    EXPECT_TRUE(iv.NichtsBeantwortet());
}

TEST_F(InterviewCoreTest, NumbersAndTheirBounds) {
    TInterview iv(*tf);
    ASSERT_TRUE(iv.Vorbereiten());
    const TZahlGrenzen mit = iv.Grenzen(kZahl);
    EXPECT_EQ(mit.min, 1);
    EXPECT_EQ(mit.max, 10);
    // A question without limits of its own gets 0 to 100000000.
    const TZahlGrenzen ohne = iv.Grenzen(kZahlFrei);
    EXPECT_EQ(ohne.min, 0);
    EXPECT_EQ(ohne.max, 100000000);
    struct Fall {
        const char* text;
        bool ok;
        double wert;
    };
    // Only the comma counts as decimal sign, so 1.5 is refused. The reader is static and knows no
    // question: -3 is accepted here although kZahl starts at 1.
    for (const Fall& f : {Fall{"12", true, 12}, Fall{"-3", true, -3}, Fall{"2,5", true, 2.5}, Fall{"-", false, 0},
                          Fall{"1,2,3", false, 0}, Fall{"1.5", false, 0}}) {
        SCOPED_TRACE(f.text);
        double v = 0;
        EXPECT_EQ(TInterview::ZahlLesen(QString::fromLatin1(f.text), &v), f.ok);
        if (f.ok) {
            EXPECT_EQ(v, f.wert);
        }
    }
}

// Two numbers are kept apart here: DatasetNr continues from the last sheet number, while
// BogenNummer moves with the count of records.
TEST_F(InterviewCoreTest, DataSetNumbersFollowTheLastSheetAndNothingAnsweredStoresNothing) {
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    SurveyBuilder b(*tf);
    const qint64 alt = b.addRecord({1});
    // A high number in an old record must not lead: the next ones are 121 and 122, following the
    // 120 set below, and not 50008.
    ASSERT_TRUE(tf->AntwortenDB().exec(QStringLiteral("UPDATE answers SET DatasetNr = 50007 WHERE RefNrA = ?"), {alt}));
    tf->SetLastBogenNr(120);
    TInterview iv(*tf);
    ASSERT_TRUE(iv.Vorbereiten());
    // One record exists, so this is the second. After two more are stored it is 4; the empty
    // attempt in between does not count.
    EXPECT_EQ(iv.BogenNummer(), 2);
    iv.EinfachwahlUebernehmen(kEinfach, 0, 5, {});
    ASSERT_TRUE(iv.AntwortenSpeichern());
    // Starts as true so that the false checked below can only come from the call.
    bool gespeichert = true;
    ASSERT_TRUE(iv.AntwortenSpeichern(nullptr, &gespeichert)); // nothing answered
    EXPECT_FALSE(gespeichert);
    // A free text alone is enough to count as answered.
    iv.FreitextUebernehmen(kText, {QStringLiteral("nur Text")});
    ASSERT_TRUE(iv.AntwortenSpeichern());
    EXPECT_EQ(iv.BogenNummer(), 4);
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT group_concat(CAST(DatasetNr AS INTEGER) || ':' || quelle, ' ') FROM answers WHERE "
                                           "RefNrA > %1")
                                .arg(alt)),
              QStringLiteral("121:4 122:4"));
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT count(*) FROM openanswers")), QStringLiteral("2"));
}

TEST_F(InterviewCoreTest, FailedStoreKeepsTheAnswersAndStoresNothing) {
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    TInterview iv(*tf);
    ASSERT_TRUE(iv.Vorbereiten());
    // Lets the insert into openanswers fail, which hits the store halfway. That answers is empty
    // afterwards shows that both tables are written together or not at all.
    ASSERT_TRUE(tf->AntwortenDB().exec(QStringLiteral(
        "CREATE TRIGGER voll BEFORE INSERT ON openanswers BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END")));
    iv.EinfachwahlUebernehmen(kEinfach, 1, 5, {});
    iv.FreitextUebernehmen(kText, {QStringLiteral("bleibt")});
    QString fehler;
    EXPECT_FALSE(iv.AntwortenSpeichern(&fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Antworten konnten nicht gespeichert werden!"))) << fehler.toStdString();
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT count(*) FROM answers")), QStringLiteral("0"));
    // The answers are dropped only after a successful store, so the respondent need not start
    // again. Index 1 is held as 2, the form it is stored in.
    EXPECT_EQ(iv.Wert(kEinfach), 2);
    EXPECT_EQ(iv.Freitext(kText), QStringList{QStringLiteral("bleibt")});
    // The next try, once the cause is gone, stores the respondent with the same number.
    ASSERT_TRUE(tf->AntwortenDB().exec(QStringLiteral("DROP TRIGGER voll")));
    ASSERT_TRUE(iv.AntwortenSpeichern(&fehler)) << fehler.toStdString();
    // The failed attempt used up no number: the record gets DatasetNr 1.
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT CAST(DatasetNr AS INTEGER), %1 FROM answers").arg(feld(kEinfach))),
              QStringLiteral("1|2.0"));
    EXPECT_EQ(text(kText), QStringLiteral("bleibt"));
}

// A block needs more than a shared Gruppe: its head must be a scale too. A start of 0 means that
// the question belongs to no block.
TEST_F(InterviewCoreTest, BlocksAreRunsOfScalesUnderTheirHead) {
    // Questions 10 and 11 form a block headed by 10; question 4 claims the head 2 (a single choice).
    ASSERT_TRUE(tf->FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = 10 WHERE Nr IN (10, 11)")));
    ASSERT_TRUE(tf->FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = 2 WHERE Nr = 4")));
    TInterview iv(*tf);
    ASSERT_TRUE(iv.Vorbereiten());
    const TInterviewFragen& f = iv.Fragen();
    EXPECT_EQ(f.Block(10).start, 10);
    EXPECT_EQ(f.Block(10).ende, 11);
    EXPECT_EQ(f.Block(11).start, 10);
    EXPECT_EQ(f.Block(4).start, 0); // stale head: shown alone
    EXPECT_EQ(f.Block(1).start, 0);
    // Takes question 11 out again, which leaves 10 as a head with no followers; it then counts as
    // a single question.
    ASSERT_TRUE(tf->FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = 0 WHERE Nr = 11")));
    // The interview works on questions it has read before, so a change in the database shows only
    // after this call.
    ASSERT_TRUE(iv.FragenNeuLesen());
    EXPECT_TRUE(iv.Fragen().Block(10).einzeln());
    // One letter per question in order; the letters at 10 and 11 are both s, which is why these
    // two could form a block.
    EXPECT_EQ(iv.Fragen().TypString(), QStringLiteral("awasmmAFfssM"));
}
