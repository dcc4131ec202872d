// The raw-list grid as an item model over a survey: model checks, cells and marks, the Ref column,
// the question about a missing item text, and the stored display choices.
#include "rawlist/urlisteinstellungen.h"
#include "rawlist/urlistmodell.h"
#include "rawlisttest.h"
#include "tooltest.h"

#include <QAbstractItemModelTester>

// Fills a TUrlistModell from three fixed records over five question types and compares the cells
// with the stored values. SetUp gives every test the same survey, and tests that need a special
// state change the answers table by SQL before filling or re-reading. Fuellen loads the records
// for a chosen TUrlistAnzeige, while MarkenNeuLesen refreshes only the filter marks. Hand marks
// and the Ref column belong to the model and last until the next Fuellen. The stored display
// choices are tested without a model, by saving and loading the config file.
class UrlistModellTest : public RawlistTest {
protected:
    void SetUp() override {
        RawlistTest::SetUp();
        TestFrage a{QLatin1Char('a'), 3, items(3)};
        a.kurztext = QStringLiteral("Wahl");
        // Gives the question a second column, "Wahl [Sonstiges]", so five questions take six
        // columns and the grid has eight.
        a.sonstiges = true;
        TestFrage w{QLatin1Char('w'), 3, items(3)};
        TestFrage s{QLatin1Char('s'), 5, items(5)};
        // Moves the shown scale down by one: a stored 3 appears as 2 and a stored 1 as 0.
        s.minskala = 0;
        TestFrage m{QLatin1Char('m'), 1, QStringLiteral("Minuten")};
        TestFrage f{QLatin1Char('f'), 1};
        erstellen({a, w, s, m, f});
        sb.addRecord({4, 5, 3, 12.5, QVariant()}, 0, 8, QStringLiteral("2024-03-01 10:11:12"));
        // The 1 after the answers sets the record's filter mark, which the grid shows as the minus
        // in "-2".
        const qint64 r2 = sb.addRecord({QVariant(), 2, 1, QVariant(), QVariant()}, 1);
        sb.addText(r2, 5, QStringLiteral("frei\r\ntext"));
        sb.addText(r2, 1, QStringLiteral("sonst"), false);
        sb.addRecord({1, QVariant(), QVariant(), 3, QVariant()});
    }
};

TEST_F(UrlistModellTest, ModelOverTheAnswers) {
    TUrlistModell m;
    // Attached before the first fill so that it also watches the model's signals while rows and
    // columns arrive; Fatal ends the run at the first broken model rule.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TUrlistAnzeige a;
    a.FreiEinbetten = true;
    a.DatensatzNr = true;
    a.Zeit = true;
    ASSERT_TRUE(m.Fuellen(&tf, a));
    ASSERT_EQ(m.rowCount(), 3);
    // Nr, data set/time, a, z, w, s, m, f
    ASSERT_EQ(m.columnCount(), 8);
    QStringList kopf;
    for (int c = 0; c < m.columnCount(); ++c)
        kopf << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(kopf, (QStringList{"Nr", "Datensatz/Datum Zeit", "Wahl", "Wahl [Sonstiges]", "Frage", "Frage", "Frage",
                                 "Frage"}));
    // Leaves out column 1, whose data set and time text is checked separately below.
    auto zeile = [&](int r) {
        QStringList l;
        for (int c = 0; c < m.columnCount(); ++c)
            if (c != 1)
                l << m.data(m.index(r, c)).toString();
        return l;
    };
    // Single choice shows small letters, multiple choice capitals: the stored 4 is the third bit,
    // "c", and 5 = 1 + 4 gives "AC".
    EXPECT_EQ(zeile(0), (QStringList{"1", "c", "", "AC", "2", "12.5", ""}));
    EXPECT_EQ(zeile(1), (QStringList{"-2", "", "", "B", "0", "", "frei<br>text"}));
    EXPECT_EQ(zeile(2), (QStringList{"3", "a", "", "", "", "3", ""}));
    EXPECT_TRUE(m.data(m.index(0, 1)).toString().endsWith(QStringLiteral("/01.03.2024 10:11:12")) ||
                m.data(m.index(0, 1)).toString().contains(QStringLiteral("10:11:12")));
    EXPECT_TRUE(m.Gefiltert(1));
    EXPECT_FALSE(m.Gefiltert(0));

    // Hand marks are their own: shown with "x", kept apart from the filter mark.
    m.SetHandMarken(1, 2, true);
    EXPECT_EQ(m.NummernZelle(1), QStringLiteral("x-2"));
    EXPECT_EQ(m.NummernZelle(2), QStringLiteral("x3"));
    EXPECT_EQ(m.HandMarkierteRefs(), (QList<qint64>{m.RefNrA(1), m.RefNrA(2)}));
    // Clears row 2 alone, so row 1 keeps its mark until the refill below drops it.
    m.SetHandMarken(2, 2, false);
    EXPECT_EQ(m.HandMarkenAnzahl(), 1);

    // The Ref column comes in front of the other columns and goes with the next fill.
    m.SetRefSpalte(true);
    // Zelle takes the column first and counts the heading as row 0, so grid row 3 is model row 2.
    // The new column also moves "Wahl" from column 2 to 3, where grid row 1 shows the first
    // record's "c".
    EXPECT_EQ(m.Zelle(1, 0), QStringLiteral("Ref"));
    EXPECT_EQ(m.Zelle(1, 3), QString::number(m.RefNrA(2)));
    EXPECT_EQ(m.Zelle(3, 1), QStringLiteral("c"));
    ASSERT_TRUE(m.Fuellen(&tf, a));
    EXPECT_FALSE(m.RefSpalte());
    EXPECT_EQ(m.HandMarkenAnzahl(), 0);
}

TEST_F(UrlistModellTest, MarksFollowTheTableAfterAFilterRun) {
    TUrlistModell m;
    ASSERT_TRUE(m.Fuellen(&tf, TUrlistAnzeige()));
    EXPECT_EQ(m.NummernZelle(0), QStringLiteral("1"));
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET MX = 1 WHERE rowid = 1")));
    // The SQL update goes past the model, so the number cell can follow only once the marks are
    // read again.
    m.MarkenNeuLesen();
    EXPECT_EQ(m.NummernZelle(0), QStringLiteral("-1"));
    EXPECT_TRUE(m.GefilterteVorhanden());
}

TEST_F(UrlistModellTest, MissingItemTextIsAskedOncePerFill) {
    // Record 2 answers item 5 of a question of three items.
    ASSERT_TRUE(
        tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET %1 = 16 WHERE rowid = 2").arg(sb.feld(2))));
    TUrlistModell m;
    TUrlistAnzeige a;
    a.Darstellung = TAntwortDarstellung::Items;
    prompt.answer = mrYes;
    ASSERT_TRUE(m.Fuellen(&tf, a));
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked.first(),
              QStringLiteral("Der Datensatz 2 ist fehlerhaft!\r\nTrotzdem fortfahren?"));
    EXPECT_EQ(m.rowCount(), 3);
    // Drawing the cells asks nothing; the item is left out.
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            m.data(m.index(r, c));
    EXPECT_EQ(prompt.asked.size(), 1);
    // No: the list ends with the faulty record.
    prompt.answer = mrNo;
    // Answering No is not a failure: Fuellen still returns true and keeps records 1 and 2, and
    // only the third is missing.
    ASSERT_TRUE(m.Fuellen(&tf, a));
    EXPECT_EQ(m.rowCount(), 2);
}

TEST_F(UrlistModellTest, StoredChoicesSurviveAndDefaultToLetters) {
    const QString cfg = tf.GetConfigName();
    TUrlistAnzeige a;
    // Starts as the opposite of the expected value, so the check shows that loading really sets
    // it; o below does the same the other way round.
    bool ohne = true;
    UrlistEinstellungenLaden(cfg, a, ohne);
    EXPECT_EQ(a.Darstellung, TAntwortDarstellung::Buchstaben);
    EXPECT_FALSE(ohne);

    struct Fall {
        TAntwortDarstellung d;
        // The Buchstaben value expected after loading. The test never sets it itself, so it must
        // follow from the stored Darstellung; of these four only Zahl gives false.
        bool buchstaben;
    };
    for (const Fall& f :
         {Fall{TAntwortDarstellung::Zahl, false}, Fall{TAntwortDarstellung::Items, true},
          Fall{TAntwortDarstellung::xItems, true}, Fall{TAntwortDarstellung::Buchstaben, true}}) {
        TUrlistAnzeige s;
        s.Darstellung = f.d;
        s.Skalentexte = true;
        s.FreiEinbetten = true;
        ASSERT_TRUE(UrlistEinstellungenSpeichern(cfg, s, true));
        TUrlistAnzeige g;
        bool o = false;
        UrlistEinstellungenLaden(cfg, g, o);
        EXPECT_EQ(g.Darstellung, f.d);
        EXPECT_EQ(g.Buchstaben, f.buchstaben);
        EXPECT_TRUE(g.Skalentexte);
        EXPECT_TRUE(g.FreiEinbetten);
        EXPECT_TRUE(o);
    }
    // Each pass writes the same file, so it now holds the last choice, Buchstaben. Reading it with
    // crudini checks the stored key itself, which a save and load that agree only with each other
    // would not.
    EXPECT_EQ(runTool(QStringLiteral("crudini"),
                      {QStringLiteral("--get"), cfg, QStringLiteral("urlist"), QStringLiteral("chars")})
                  .out.trimmed(),
              QByteArray("1"));
}
