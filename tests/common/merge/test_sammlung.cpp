// Collection files: the items of a line as the take-over assigns them, and the take-over itself,
// all lines in one transaction or none, checked with sqlite3.
#include "common/merge/sammlung.h"

#include "surveybuilder.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

namespace {

class SammlungTest : public TempDirTest {
protected:
    void SetUp() override {
        qdf_ = path("s.qdf");
        SurveyBuilder b(tf_);
        // Questions 1..5: a number (m), a single choice with 5 items (a), a multiple choice (w),
        // a free text (f), a scale (s); the RefNrQ are 1..5 as well, then question 1 gets 12.
        b.create(qdf_, {TestFrage{'m', 1}, TestFrage{'a', 5, {}, true}, TestFrage{'w', 4, {}, true},
                        TestFrage{'f', 1}, TestFrage{'s', 7, {}, true}});
        tf_.FragenDB().exec(QStringLiteral("UPDATE questions SET RefNrQ = 12 WHERE Nr = 1"));
        b.createAnswers();
        ASSERT_TRUE(fragen_.lesen(tf_.FragenDB()));
    }
    QString a(const QString& sql) { return sqlite(path("s.qda"), sql); }

    TTableForm tf_;
    QString qdf_;
    TSammlungFragen fragen_;
};

QString text(const QList<TSammlungsWert>& werte) {
    QStringList l;
    for (const TSammlungsWert& w : werte)
        l << QStringLiteral("%1=%2/%3").arg(w.ref).arg(w.wert, w.text);
    return l.join(QLatin1Char(' '));
}

} // namespace

TEST_F(SammlungTest, ItemsOfALine) {
    struct Fall {
        const char* zeile;
        const char* werte;
    };
    const Fall faelle[] = {
        {"R12:3|S2:anders", "12=3/ 2=/anders"},
        {"R12:3|R3:5", "12=3/ 3=5/"},
        {"S4:frei~R4:1", "4=1/frei"},
        // A free text without value, then the value of the same question: both go to it.
        {"S2:mehr|R2:16|R3:1", "2=/mehr 2=16/ 3=1/"},
        {"S2:mehr|R3:1", "2=/mehr 3=1/"},
        {"", ""},
        {"R99:1", "99=1/"},
        {"||R12:2||", "12=2/"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(text(SammlungsZeileLesen(QString::fromUtf8(f.zeile), fragen_)), QString::fromUtf8(f.werte))
            << f.zeile;
}

TEST_F(SammlungTest, TakesOverAllLinesOrNone) {
    const QStringList zeilen = {
        QStringLiteral("R12:3|S2:anders"),
        QStringLiteral("R12:2,5|S4:zwei<CR><LF>Zeilen {*x*}|R3:5|S3:noch was"),
        QStringLiteral(""),
    };
    const TSammlungErgebnis r = SammlungUebernehmen(tf_.AntwortenDB(), fragen_, zeilen);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    EXPECT_EQ(r.saetze, 3);
    EXPECT_EQ(
        a("SELECT group_concat(x, ' | ') FROM (SELECT coalesce(R12,'-') || ' ' || coalesce(R2,'-') || ' ' || "
          "coalesce(R3,'-') || ' ' || coalesce(R4,'-') || ' ' || MX || ' ' || DatasetNr AS x FROM answers "
          "ORDER BY RefNrA)"),
        "3.0 16.0 - - 0.0 1.0 | 2.5 - 8.0 1.0 0.0 2.0 | - - - - 0.0 3.0");
    EXPECT_EQ(a("SELECT group_concat(coalesce(R2,'-') || '/' || coalesce(R3,'-') || '/' || "
                "coalesce(replace(R4, char(13,10), '^'),'-'), ' | ') "
                "FROM (SELECT * FROM openanswers ORDER BY AntRef)"),
              "anders/-/- | -/noch was/zwei^Zeilen [x] | -/-/-");

    // A value that is no number: the line is named and nothing is added.
    const TSammlungErgebnis f =
        SammlungUebernehmen(tf_.AntwortenDB(), fragen_, {QStringLiteral("R12:1"), QStringLiteral("R12:x1")});
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.fehler.contains(QStringLiteral("Zeile 2"))) << f.fehler.toStdString();
    EXPECT_EQ(a("SELECT count(*) FROM answers"), "3");
}

TEST(SammlungsZeile, FindsTheRowOfTheExpectedPath) {
    const QStringList zeilen = {QStringLiteral("a.dti;x\\a.dti;;;;;"),
                                QStringLiteral("a.dti;Umfrage\\a.dti;;;;;")};
    EXPECT_EQ(SammlungsZeileFinden(zeilen, QStringLiteral("Umfrage/a.dti")), 1);
    EXPECT_EQ(SammlungsZeileFinden(zeilen, QStringLiteral("umfrage/a.dti")), -1);
    EXPECT_EQ(SammlungsZeileFinden({}, QStringLiteral("a.dti")), -1);
}
