// Computed variables: the eleven computations with missing values and rounding against a reference
// computed here from the answers file, storing that keeps unchanged variables with their reference
// numbers and saved evaluations, recomputing every record (also on several reading connections),
// and a failed store keeping the old ones.
#include "common/counting/paralleltasks.h"
#include "main/design/core/variablenspeicher.h"
#include "platform/sql/sqlquery.h"
#include "designfixture.h"

#include <bit>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using Wert = std::optional<double>;

// The reference: the computations as the help describes them, written out plainly.
struct Referenz {
    // Added to a stored position it gives the scale value: with -3, position 1 stands for -2 and
    // position 4 for 1.
    QList<double> offset; // per question number (index 0 unused)
    // Number of items per question, indexed like offset; it sets the width of the mask in "not"
    // and of the shift in "combi".
    QList<int> items;

    // regel is "result type;computation". m holds the question numbers and w their answers in the
    // same order, empty where unanswered. The computation runs first and the rounding of the two
    // scale types last; an empty result means that the variable is missing for this record.
    Wert rechnen(const QString& regel, const QList<int>& m, const QList<Wert>& w, double eigenerOffset) const {
        const QString art = regel.section(';', 1);
        const QString typ = regel.section(';', 0, 0);
        auto alle = [&] { return std::all_of(w.begin(), w.end(), [](const Wert& x) { return x.has_value(); }); };
        auto keins = [&] { return std::none_of(w.begin(), w.end(), [](const Wert& x) { return x.has_value(); }); };
        // The way through qint64 cuts off the fraction and keeps the low 32 bits; converting a
        // negative double straight to quint32 would be undefined.
        auto b = [](double x) { return quint32(qint64(x)); };
        Wert v;
        if (art == "mitte") {
            // One unanswered question makes the whole mean missing, unlike the sum, which skips
            // gaps.
            if (alle()) {
                double s = 0;
                for (int i = 0; i < m.size(); ++i)
                    s += *w[i] + offset[m[i]];
                // Adding the negated own offset turns the mean back into a position. For questions
                // 1 and 2 with positions 1 and 4, the scale values are -2 and 4, the mean is 1,
                // and 1 + 3 = 4 is the position of 1 on the -2..1 scale.
                v = s / m.size() + (eigenerOffset < 0 ? -eigenerOffset : 0);
            }
        } else if (keins() && art != "setbits") {
        } else if (art == "min" || art == "max") {
            // Compares the stored numbers without any offset. The first answer present seeds v,
            // and missing ones are passed over.
            for (const Wert& x : w)
                if (x)
                    v = !v ? *x : (art == "min" ? std::min(*v, *x) : std::max(*v, *x));
        } else if (art == "sum" || art == "diff") {
            double s = 0;
            // "diff" subtracts each later value from the first. If the first is missing it counts
            // as nothing, so the result is the negated second value.
            for (int i = 0; i < m.size(); ++i)
                if (w[i])
                    s += (art == "diff" && i > 0 ? -1 : 1) * (*w[i] + offset[m[i]]);
            v = s;
        } else if (art == "or" || art == "and") {
            // "and" has to start from the first answer, since starting from 0 could never leave a
            // bit set. A missing first answer therefore ends in 0 and so in a missing result.
            quint32 r = art == "or" ? 0 : (w[0] ? b(*w[0]) : 0);
            for (int i = art == "or" ? 0 : 1; i < m.size(); ++i)
                if (w[i])
                    r = art == "or" ? (r | b(*w[i])) : (r & b(*w[i]));
            // An empty intersection counts as missing, while an empty union stays a valid 0.
            if (r != 0 || art == "or")
                v = r;
        } else if (art == "xor") {
            // Takes exactly two questions and needs both answered.
            if (alle())
                v = b(*w[0]) ^ b(*w[1]);
        } else if (art == "not") {
            // Items chosen neither in the first question nor in the second; a missing first answer
            // counts as nothing chosen.
            quint32 r = w[0] ? ~b(*w[0]) : ~0u;
            if (w[1])
                r &= ~b(*w[1]);
            // The mask drops the high bits that the inversion set. With 4 items it is 15, so
            // answers 5 and 2 leave only bit 8. The shift is defined only for fewer than 32 items.
            v = r & ((1u << items[m[0]]) - 1);
        } else if (art == "combi") {
            quint64 r = 0;
            int shift = 0;
            for (int i = 0; i < m.size(); ++i) {
                if (w[i])
                    r |= quint64(b(*w[i])) << shift;
                // The shift moves on even past a missing answer, so each question keeps its own
                // bits. With 4 and 3 items, answers 9 and 5 give 9 + 5 * 16 = 89.
                shift += items[m[i]];
            }
            v = double(r);
        } else if (art == "setbits") {
            // The number of chosen items becomes a single-choice answer: 7 has three bits set, so
            // the result is 1 << 3 = 8. No answer counts as none chosen and gives 1, which is why
            // the branch for wholly missing answers leaves "setbits" out.
            v = w[0] ? double(1u << std::popcount(b(*w[0]))) : 1.0;
        }
        // Halves go up, for negative numbers too: -2.5 becomes -2, where std::round would give -3.
        if (v && typ == "Skala-R")
            v = std::floor(*v + 0.5);
        if (v && typ == "Skala-K")
            v = std::trunc(*v);
        return v;
    }
};

// A failed query, an absent record and a NULL field all come back empty, so callers cannot tell
// them apart. The column name has to be put into the text because SQL binds values only.
Wert lesen(SqlDatabase& db, const QString& feld, qint64 ref) {
    SqlQuery q(db, QStringLiteral("SELECT %1 FROM answers WHERE RefNrA = ?").arg(feld));
    if (!q.exec({ref}) || !q.next() || q.isNull(0))
        return std::nullopt;
    return q.doubleValue(0);
}

} // namespace

// SetUp fills a survey with 60 reproducible records, alleRechnungen supplies definitions covering
// the eleven computations, and vergleichen holds what was stored against Referenz. The tables in
// vergleichen repeat the scales and item counts set in SetUp, so the two must be changed together.
class VariablenTest : public DesignTest {
protected:
    // Questions: 1 scale -2..1, 2 scale 1..4, 3 and 4 numbers, 5 and 6 multiple choice (4 and 3
    // items), 7 and 8 single choice (4 items).
    void SetUp() override {
        DesignTest::SetUp();
        makeSurvey("ssmmwwaa", 4);
        ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Minskala = -2, Maxskala = 1 WHERE Nr = 1"));
        // Unequal item counts make a wrong shift in "combi" show up.
        ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Itemcount = 3 WHERE Nr = 6"));
        quint32 zufall = 7;
        auto naechste = [&](int n) {
            // A fixed start value gives the same answers in each run. The unsigned product may
            // wrap, which is well defined, and the upper bits are used because the low ones of
            // such a generator repeat after short periods.
            zufall = zufall * 1103515245u + 12345u;
            return int((zufall >> 16) % quint32(n));
        };
        for (int r = 0; r < 60; ++r) {
            QList<QVariant> w;
            for (int nr = 1; nr <= 8; ++nr) {
                // Records with r = 5, 22, 39 and 56 stay wholly empty; elsewhere about one answer
                // in five is missing.
                if (r % 17 == 5 || naechste(5) == 0) {
                    w << QVariant();
                    continue;
                }
                switch (nr) {
                case 1:
                case 2:
                    w << double(1 + naechste(4));
                    break;
                case 3:
                case 4:
                    // Steps of an eighth from -10 to 39.875 are exact in binary, so sums and
                    // differences carry no rounding error.
                    w << naechste(400) / 8.0 - 10;
                    break;
                case 5:
                    // One bit per item. 0 is an answer with no item chosen, which differs from the
                    // NULL of a missing one.
                    w << double(naechste(16));
                    break;
                case 6:
                    w << double(naechste(8));
                    break;
                default:
                    // Single choice sets exactly one bit: 1, 2, 4 or 8.
                    w << double(1 << naechste(4));
                }
            }
            addRecord(w);
        }
    }

    // The two lists are paired by index, so an entry added to one needs its partner at the same
    // place in the other. "mitte" stands three times, once for each result type that treats the
    // mean differently.
    QList<TVariablenDefinition> alleRechnungen() {
        const QStringList regeln = {"Skala-R;mitte",     "Masszahl;min",      "Masszahl;max",
                                    "Masszahl;sum",      "Masszahl;diff",     "Mehrfachwahl;or",
                                    "Mehrfachwahl;and",  "Mehrfachwahl;xor",  "Mehrfachwahl;not",
                                    "Mehrfachwahl;combi", "Einfachwahl;setbits", "Skala-K;mitte",
                                    "Masszahl;mitte"};
        const QStringList merkmale = {"1;2", "3;4", "3;4", "1;2", "3;4", "7;8", "7;8",
                                      "7;8", "5;6", "5;6", "5",   "1;2", "3;4"};
        QList<TVariablenDefinition> defs;
        for (int i = 0; i < regeln.size(); ++i)
            defs << TVariablenDefinition{0, QStringLiteral("V%1").arg(i + 1), merkmale[i], regeln[i]};
        return defs;
    }

    // Every variable of every record against the reference.
    void vergleichen(const QList<TVariablenDefinition>& defs) {
        Referenz ref;
        // Each offset is Minskala - 1: -3 for question 1 with its scale from -2, and 0 for a scale
        // starting at 1.
        ref.offset = {0, -3, 0, 0, 0, 0, 0, 0, 0};
        ref.items = {0, 4, 4, 1, 1, 4, 3, 4, 4};
        SqlDatabase& db = tf.AntwortenDB();
        QList<qint64> records;
        SqlQuery q(db, "SELECT RefNrA FROM answers ORDER BY RefNrA");
        ASSERT_TRUE(q.exec());
        while (q.next())
            records << q.intValue(0);
        const QList<TVariablenDefinition> gespeichert = VariablenLaden(tf);
        // A failing ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(gespeichert.size(), defs.size());
        for (int k = 0; k < defs.size(); ++k) {
            const TVariablenDefinition& d = gespeichert[k];
            EXPECT_EQ(d.merkmale, defs[k].merkmale);
            EXPECT_EQ(d.regel, defs[k].regel);
            QList<int> m;
            for (const QString& s : d.merkmale.split(';'))
                m << s.toInt();
            const bool skala = d.regel.startsWith("Skala");
            // A scale variable takes over the scale of its first question, while the other result
            // types are stored as plain values.
            const double eigen = skala ? ref.offset[m[0]] : 0;
            for (qint64 r : records) {
                QList<Wert> w;
                for (int nr : m)
                    w << lesen(db, feld(nr), r);
                const Wert soll = ref.rechnen(d.regel, m, w, eigen);
                const Wert ist = lesen(db, QStringLiteral("R%1").arg(d.refNrQ), r);
                // Whether a value exists is compared first; the numbers are read only when both
                // sides have one, since dereferencing an empty optional is undefined.
                EXPECT_EQ(soll.has_value(), ist.has_value()) << d.regel.toStdString() << " record " << r;
                if (soll && ist) {
                    EXPECT_DOUBLE_EQ(*soll, *ist) << d.regel.toStdString() << " record " << r;
                }
            }
        }
    }
};

TEST_F(VariablenTest, ElevenComputationsMatchTheReference) {
    const QList<TVariablenDefinition> defs = alleRechnungen();
    QString error;
    ASSERT_TRUE(VariablenSpeichern(tf, defs, &error)) << error.toStdString();
    EXPECT_EQ(tf.HoleVariablenAnzahl(), defs.size());
    EXPECT_EQ(q("SELECT count(*) FROM questions WHERE Variable > 0").toInt(), defs.size());
    qint64 geaendert = 0;
    ASSERT_TRUE(VariablenWerteBerechnen(tf, &error, &geaendert)) << error.toStdString();
    // Counts records, not values. The four empty ones are included because "setbits" gives them 1.
    EXPECT_EQ(geaendert, 60);
    vergleichen(defs);

    // Stored records: type letters, items, scales as the result types give them.
    EXPECT_EQ(sqlite(qdf, "SELECT group_concat(Typ || Itemcount || ':' || Minskala || '-' || Maxskala, ' ') FROM "
                          "(SELECT * FROM questions WHERE Variable > 0 ORDER BY Nr)"),
              "s4:-2-1 m1:1-1 m1:1-1 m1:1-1 m1:1-1 w4:1-4 w4:1-4 w4:1-4 w4:1-4 w7:1-4 a5:0-5 s4:-2-1 m1:1-1");
    // Eight questions come first, so number 19 is the eleventh variable, "setbits" over the 4
    // items of question 5, whose answers are the counts 0 to 4.
    EXPECT_EQ(sqlite(qdf, "SELECT Items FROM questions WHERE Nr = 19"), "0\r\n1\r\n2\r\n3\r\n4");

    // Nothing changed: computing again writes nothing.
    ASSERT_TRUE(VariablenWerteBerechnen(tf, &error, &geaendert));
    EXPECT_EQ(geaendert, 0);

    // Several reading connections, each over its part of the records, give the same values.
    QStringList leeren;
    // Without emptying the columns the next run would find nothing to change and would prove
    // nothing about the parallel path.
    for (const TVariablenDefinition& d : VariablenLaden(tf))
        leeren << QStringLiteral("R%1 = NULL").arg(d.refNrQ);
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET ") + leeren.join(QStringLiteral(", "))));
    const CountCore::Parallelism vorher = CountCore::parallelism();
    CountCore::parallelism() = {3, 7, vorher.countMinRecords};
    // The setting is shared beyond this test, so the result is only kept here and the old setting
    // restored before the ASSERT, which would leave the test at once on failure.
    const bool berechnet = VariablenWerteBerechnen(tf, &error, &geaendert);
    CountCore::parallelism() = vorher;
    ASSERT_TRUE(berechnet) << error.toStdString();
    EXPECT_EQ(geaendert, 60);
    vergleichen(defs);
}

TEST_F(VariablenTest, MendedCases) {
    // A mean over two scale questions with one unanswered is missing; the sum of the same is the one
    // value as a scale value; 0 + 0 on the -2..1 scale (positions 3 and 1... of the two scales) is
    // the sum of their scale values, not of their positions.
    const qint64 r = addRecord({3.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 3.0, 12.0});
    const qint64 s = addRecord({3.0, 1.0, QVariant(), QVariant(), 7.0, QVariant(), QVariant(), QVariant()});
    const QList<TVariablenDefinition> defs = {
        {0, "mitte", "1;2", "Masszahl;mitte"}, {0, "summe", "1;2", "Masszahl;sum"},
        {0, "und", "7;8", "Mehrfachwahl;and"}, {0, "nennungen", "5", "Einfachwahl;setbits"},
        {0, "rundR", "3;4", "Skala-R;mitte"},  {0, "rundK", "3;4", "Skala-K;mitte"}};
    QString error;
    ASSERT_TRUE(VariablenSpeichern(tf, defs, &error)) << error.toStdString();
    ASSERT_TRUE(VariablenWerteBerechnen(tf, &error)) << error.toStdString();
    const QList<TVariablenDefinition> st = VariablenLaden(tf);
    auto wert = [&](int k, qint64 rec) { return lesen(tf.AntwortenDB(), QStringLiteral("R%1").arg(st[k].refNrQ), rec); };
    EXPECT_FALSE(wert(0, r).has_value());
    EXPECT_DOUBLE_EQ(*wert(1, r), 0.0); // position 3 of -2..1 is the value 0
    EXPECT_DOUBLE_EQ(*wert(1, s), 1.0); // 0 + 1
    EXPECT_FALSE(wert(2, r).has_value()); // items 1+2 and 3+4 have nothing in common
    EXPECT_DOUBLE_EQ(*wert(3, s), 8.0);   // three chosen items: the fourth line ("3")
    EXPECT_DOUBLE_EQ(*wert(3, r), 1.0);   // no answer: the first line ("0")

    // Rounding: Skala-R turns 2.5 into 3 and 3.5 into 4, Skala-K 3.9 into 3.
    struct Fall {
        double a, b, r, k;
    };
    // The means are 2.5, 3.5 and 3.9. The 2.5 tells rounding up from rounding to even, which would
    // give 2.
    for (const Fall& f : {Fall{2.0, 3.0, 3, 2}, Fall{3.0, 4.0, 4, 3}, Fall{3.8, 4.0, 4, 3}}) {
        const qint64 rec = addRecord({QVariant(), QVariant(), f.a, f.b});
        ASSERT_TRUE(VariablenWerteBerechnen(tf, &error));
        EXPECT_DOUBLE_EQ(*wert(4, rec), f.r) << f.a << " " << f.b;
        EXPECT_DOUBLE_EQ(*wert(5, rec), f.k) << f.a << " " << f.b;
    }
}

TEST_F(VariablenTest, StoringKeepsReferencesAndSavedEvaluations) {
    QList<TVariablenDefinition> defs = {{0, "A", "1;2", "Masszahl;mitte"},
                                        {0, "B", "5;6", "Mehrfachwahl;or"},
                                        {0, "C", "3;4", "Masszahl;max"}};
    QString error;
    ASSERT_TRUE(VariablenSpeichern(tf, defs, &error)) << error.toStdString();
    ASSERT_TRUE(VariablenWerteBerechnen(tf, &error));
    // Loading again brings the reference numbers given by the store. The edits below work on these
    // definitions, while the new variable D goes in with 0.
    defs = VariablenLaden(tf);
    const int refA = defs[0].refNrQ, refB = defs[1].refNrQ, refC = defs[2].refNrQ;
    // Saved evaluations that name B and C.
    ASSERT_TRUE(tf.AntwortenDB().exec(
        "UPDATE evalists SET fm_qal = ?",
        {QStringLiteral("sig~v2007.11\r\nmitB;R%1;x\r\nmitC;R%2;x\r\n").arg(refB).arg(refC)}));
    const auto b = lesen(tf.AntwortenDB(), QStringLiteral("R%1").arg(refB), 1);

    // B renamed, C removed, D added; the rule of A changed.
    defs[1].name = "B neu";
    defs[0].regel = "Masszahl;sum";
    defs.removeAt(2);
    defs << TVariablenDefinition{0, "D", "7;8", "Mehrfachwahl;or"};
    ASSERT_TRUE(VariablenSpeichern(tf, defs, &error)) << error.toStdString();
    const QList<TVariablenDefinition> st = VariablenLaden(tf);
    ASSERT_EQ(st.size(), 3);
    EXPECT_EQ(st[0].refNrQ, refA);
    EXPECT_EQ(st[1].refNrQ, refB);
    EXPECT_EQ(st[1].name, "B neu");
    EXPECT_EQ(st[0].regel, "Masszahl;sum");
    // If D were given C's number, anything left over from C would pass for D's.
    EXPECT_NE(st[2].refNrQ, refC);
    // Variables are numbered on after the eight questions, and D closes the gap that C left.
    EXPECT_EQ(q("SELECT group_concat(Nr || '/' || Variable, ' ') FROM (SELECT * FROM questions WHERE Variable > 0 "
                "ORDER BY Nr)").toString(),
              "9/1 10/2 11/3");
    // B's values and its saved evaluation stay; C's field and evaluation are gone.
    EXPECT_EQ(lesen(tf.AntwortenDB(), QStringLiteral("R%1").arg(refB), 1), b);
    EXPECT_FALSE(tf.AntwortenDB().hasField("answers", QStringLiteral("R%1").arg(refC)));
    EXPECT_TRUE(tf.AntwortenDB().hasField("answers", QStringLiteral("R%1").arg(st[2].refNrQ)));
    const QString qal = a("SELECT fm_qal FROM evalists").toString();
    EXPECT_TRUE(qal.contains(QStringLiteral("mitB;R%1;").arg(refB))) << qal.toStdString();
    EXPECT_FALSE(qal.contains("mitC")) << qal.toStdString();

    // Recomputing leaves definitions and references alone.
    ASSERT_TRUE(VariablenWerteBerechnen(tf, &error));
    EXPECT_EQ(VariablenLaden(tf), st);
    EXPECT_TRUE(a("SELECT fm_qal FROM evalists").toString().contains("mitB"));
}

TEST_F(VariablenTest, RecordInsertedMidTableGetsValues) {
    ASSERT_TRUE(VariablenSpeichern(tf, {{0, "A", "3;4", "Masszahl;max"}}));
    ASSERT_TRUE(VariablenWerteBerechnen(tf));
    // A record put back between others (as a merge or a repair does); the last record has values.
    ASSERT_TRUE(tf.AntwortenDB().exec("DELETE FROM answers WHERE RefNrA = 30"));
    // The variable's own column is left out and so starts as NULL; the recomputation has to fill
    // in 9, the larger of 4.5 and 9.
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("INSERT INTO answers (RefNrA, MX, %1, %2) VALUES (30, 0, 4.5, 9)")
                                          .arg(feld(3), feld(4))));
    // A stale value in an earlier record is corrected as well.
    const QString v = QStringLiteral("R%1").arg(VariablenLaden(tf)[0].refNrQ);
    // 12345 lies far outside the generated range, so it cannot be a correct result.
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET %1 = 12345 WHERE RefNrA = 2").arg(v)));
    qint64 geaendert = 0;
    ASSERT_TRUE(VariablenWerteBerechnen(tf, nullptr, &geaendert));
    // Only records 30 and 2 differ from their computed values; the rest must not be written again.
    EXPECT_EQ(geaendert, 2);
    EXPECT_DOUBLE_EQ(*lesen(tf.AntwortenDB(), v, 30), 9.0);
    EXPECT_NE(lesen(tf.AntwortenDB(), v, 2), Wert(12345));
}

TEST_F(VariablenTest, FailedStoreKeepsTheOldVariables) {
    ASSERT_TRUE(VariablenSpeichern(tf, {{0, "A", "1;2", "Masszahl;mitte"}, {0, "B", "3;4", "Masszahl;min"}}));
    ASSERT_TRUE(VariablenWerteBerechnen(tf));
    const QList<TVariablenDefinition> alt = VariablenLaden(tf);
    const QString vorher = sqlite(qdf, "SELECT group_concat(RefNrQ || Frage || Varinfo) FROM questions");
    // The new variable cannot be written: the store fails after B was already removed in it.
    ASSERT_TRUE(tf.FragenDB().exec("CREATE TRIGGER voll BEFORE INSERT ON questions BEGIN SELECT RAISE(ABORT, "
                                   "'kein Platz'); END"));
    QString error;
    // Keeps A, drops B and adds C, so removal and insertion fall into the same store.
    EXPECT_FALSE(VariablenSpeichern(tf, {alt[0], {0, "C", "5;6", "Mehrfachwahl;or"}}, &error));
    EXPECT_TRUE(error.contains("kein Platz")) << error.toStdString();
    EXPECT_EQ(VariablenLaden(tf), alt);
    EXPECT_EQ(sqlite(qdf, "SELECT group_concat(RefNrQ || Frage || Varinfo) FROM questions"), vorher);
    EXPECT_EQ(tf.HoleVariablenAnzahl(), 2);
    // The definitions and the answer columns live in different tables, so B's column is checked
    // separately.
    EXPECT_TRUE(tf.AntwortenDB().hasField("answers", QStringLiteral("R%1").arg(alt[1].refNrQ)));

    // A combination of more than 32 items is refused before anything is written.
    ASSERT_TRUE(tf.FragenDB().exec("DROP TRIGGER voll"));
    // Two questions of 20 items need 40 bits, more than the 32 allowed.
    ASSERT_TRUE(tf.FragenDB().exec("UPDATE questions SET Itemcount = 20 WHERE Nr IN (5, 6)"));
    EXPECT_FALSE(VariablenSpeichern(tf, {{0, "K", "5;6", "Mehrfachwahl;combi"}}, &error));
    EXPECT_TRUE(error.contains("32")) << error.toStdString();
    EXPECT_EQ(VariablenLaden(tf), alt);
}
