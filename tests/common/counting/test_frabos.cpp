// The satellites' questionnaire files module: item strings of single counts, value and free-text
// filters in the mark field, date filters, the cross count, and the read-outs.
#include "common/counting/frabosform.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"
#include "surveybuilder.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>

namespace {
constexpr double NA = std::numeric_limits<double>::quiet_NaN();
}

// A survey of five questions (1 s, 2 w, 3 a, 4 m, 5 f) whose answers each test writes itself.
class FrabosTest : public TempDirTest {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TSurveyGenerator g;
        g.typen = QStringLiteral("swamf");
        g.fragen = 5;
        g.antworten = 0;
        qdf = path(QStringLiteral("fb.qdf"));
        QString err;
        ASSERT_TRUE(g.Generate(qdf, &err)) << err.toStdString();
        fb = std::make_unique<TfrabosForm>();
        ASSERT_TRUE(fb->FragenDBOeffnen(qdf));
        fb->FragenEinlesen(false);
        fb->MakeAntFeldListe();
        ASSERT_TRUE(fb->Modul().AntwortenDBConnect());
    }
    void TearDown() override {
        fb.reset();
        QLocale::setDefault(QLocale::c());
    }
    SqlDatabase& adb() { return fb->Modul().AntwortenDB(); }
    QString R(int nr) { return QStringLiteral("R%1").arg(fb->Fragenliste()[nr]->RefNrQ); }
    // Appends one answer record: values of questions 1..5 (NaN = none), its mark and time.
    qint64 add(const std::vector<double>& v, double mark = 0,
               const QString& time = QStringLiteral("2024-05-01 10:00:00")) {
        QList<QVariant> werte;
        for (double x : v)
            werte << (std::isnan(x) ? QVariant() : QVariant(x));
        return SurveyBuilder(fb->Modul()).addRecord(werte, mark, 8, time);
    }
    // Stores the free text of question nr for the record, its answer field left as it is.
    void text(qint64 ref, int nr, const QString& t) { SurveyBuilder(fb->Modul()).addText(ref, nr, t, false); }
    QList<double> marks() {
        QList<double> out;
        SqlQuery q(adb(), QStringLiteral("SELECT MX FROM answers ORDER BY rowid"));
        q.exec();
        while (q.next())
            out << q.doubleValue(0);
        return out;
    }
    QString field(const QString& res, int n) { return res.split(QLatin1Char('|')).value(n - 1); }

    QString qdf;
    std::unique_ptr<TfrabosForm> fb;
};

TEST_F(FrabosTest, ItemStringsOfSingleCounts) {
    struct C {
        const char* name;
        int frage;
        const char* typ;
        const char* items;
        std::vector<double> werte;
        bool ohne;
        int minSkala;
        const char* expected;
    };
    const std::vector<C> cases = {
        {"scale", 1, "s", "a;b;c;d;e", {1, 2, 2, 5}, false, 0,
         "z=4|n=4|k=0|s=10|min=1|max=5|mw1=2,5|mw2=2,5|sa=1,5|q1=1|q2=2|q3=2|1|2|0|0|1"},
        {"scale with two empty answers", 1, "s", "a|b|c|d|e", {1, 2, 2, 5, NA, NA}, true, 0,
         "z=6|n=4|k=2|s=10|min=0|max=5|mw1=1,66666666666667|mw2=2,5|sa=1,69967317119759|q1=0|q2=1|q3=2|1|2|0|0|1|2"},
        // Empty answers sort in as zeros: the quartiles are read over the whole list (entry ceil(15 p)),
        // so q3 lies among the answered values.
        {"scale with more empty than answered", 1, "s", "a;b;c;d;e", {1, 2, 3, 4, 5, NA, NA, NA, NA, NA, NA, NA, NA, NA, NA},
         true, 0, "z=15|n=5|k=10|s=15|min=0|max=5|mw1=1|mw2=3|sa=1,63299316185545|q1=0|q2=0|q3=2|1|1|1|1|1|10"},
        {"single choice: lowest bit, zero on counter 32", 3, "a", "x;y;z", {4, 0, 6, 1}, false, 0,
         "z=4|n=4|k=0|s=0|min=0|max=6|mw1=0|mw2=0|sa=3,64005494464026|q1=0|q2=1|q3=4|1|1|1"},
        {"multiple choice 5 with three items", 2, "w", "x;y;z", {5}, false, 0,
         "z=1|n=1|k=0|s=0|min=5|max=5|mw1=0|mw2=0|sa=5|q1=5|q2=5|q3=5|1|0|1"},
        {"number by item text; 7 is no item but summed", 4, "m", "1;2;3", {2, 7, 2.4, 3, 1}, false, 0,
         "z=5|n=5|k=0|s=15,4|min=1|max=7|mw1=3,08|mw2=3,08|sa=2,06533290294809|q1=2|q2=2,4|q3=3|1|2|1"},
        {"no items", 1, "s", "", {1, 2}, false, 1, "z=2|n=2|k=0|s=3|min=1|max=2|mw1=2,5|mw2=2,5|sa=0,5|q1=1|q2=1|q3=2|0"},
        {"no items with empty answers", 1, "s", "", {1, NA}, true, 0,
         "z=2|n=1|k=1|s=1|min=0|max=1|mw1=0,5|mw2=1|sa=0,5|q1=0|q2=0|q3=1|0;1"},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.name);
        adb().exec(QStringLiteral("DELETE FROM answers"));
        for (double v : c.werte) {
            std::vector<double> rec(5, NA);
            rec[std::size_t(c.frage - 1)] = v;
            add(rec);
        }
        EXPECT_EQ(fb->auszaehlen(c.frage, R(c.frage), QString::fromLatin1(c.typ), QString::fromLatin1(c.items), c.ohne,
                                 c.minSkala),
                  QString::fromUtf8(c.expected));
    }
    // The zero of the single-choice case went to counter 32.
    adb().exec(QStringLiteral("DELETE FROM answers"));
    add({NA, NA, 0});
    fb->auszaehlen(3, R(3), QStringLiteral("a"), QStringLiteral("x"), false, 0);
    EXPECT_EQ(fb->countArray[32], 1);
    // The counted values as sort keys.
    EXPECT_EQ(fb->werteliste(), QStringList{QStringLiteral("00000000,00000000")});
    // Bit 31 of a multiple-choice answer never counts, also for a question of 32 items.
    adb().exec(QStringLiteral("DELETE FROM answers"));
    add({NA, 2147483649.0});
    QStringList items32;
    for (int i = 1; i <= 32; ++i)
        items32 << QString::number(i);
    fb->auszaehlen(2, R(2), QStringLiteral("w"), items32.join(QLatin1Char(';')), false, 0);
    EXPECT_EQ(fb->countArray[1], 1);
    EXPECT_EQ(fb->countArray[32], 0);
    EXPECT_EQ(TfrabosForm::WertSortKey(12.5), QStringLiteral("00000012,50000000"));
}

TEST_F(FrabosTest, QuartilesOfFiveOrMoreValues) {
    for (double v : {9, 1, 7, 3, 5, 11, 2})
        add({v});
    const QString r = fb->auszaehlen(1, R(1), QStringLiteral("s"), QString(), false, 0);
    // sorted 1 2 3 5 7 9 11: entries 2, 4 and 6
    EXPECT_EQ(field(r, 10), QStringLiteral("q1=2"));
    EXPECT_EQ(field(r, 11), QStringLiteral("q2=5"));
    EXPECT_EQ(field(r, 12), QStringLiteral("q3=9"));
}

TEST_F(FrabosTest, ValueAndFreeTextFiltersSetTheMarks) {
    add({NA, 1});     // bit 0
    add({NA, 4});     // bit 2
    add({NA, 2});     // bit 1
    add({NA, NA});
    add({NA, 5}, -1); // bit 0, marked before
    EXPECT_TRUE(fb->FilterSetzen(R(2) + QStringLiteral("|1;4"), true, false, false, false));
    EXPECT_EQ(marks(), (QList<double>{0, 0, -1, -1, 0}));
    EXPECT_TRUE(fb->FilterSetzen(R(2) + QLatin1Char('|'), true, false, false, false));
    EXPECT_EQ(marks(), (QList<double>{0, 0, 0, 0, 0}));

    // Narrowing: a record left out before stays left out.
    EXPECT_TRUE(fb->FilterSetzen(R(2) + QStringLiteral("|1"), true, false, false, false));
    EXPECT_TRUE(fb->FilterSetzen(R(2) + QStringLiteral("|4"), false, false, false, false));
    EXPECT_EQ(marks(), (QList<double>{-1, -1, -1, -1, 0}));
    // A value list (scale or number): exact codes.
    EXPECT_TRUE(fb->FilterSetzen(R(2) + QStringLiteral("|2;5"), true, true, false, false));
    EXPECT_EQ(marks(), (QList<double>{-1, -1, 0, -1, 0}));
    // A code that is not a whole number changes nothing.
    EXPECT_FALSE(fb->FilterSetzen(R(2) + QStringLiteral("|1;x"), true, false, false, false));
    EXPECT_FALSE(fb->LastError().isEmpty());
    EXPECT_EQ(marks(), (QList<double>{-1, -1, 0, -1, 0}));

    // Free texts: equal to a code without regard to case; no text, or an empty one, never matches.
    text(1, 5, QStringLiteral("Rot"));
    text(2, 5, QStringLiteral("blau"));
    text(3, 5, QString());
    EXPECT_TRUE(fb->FilterSetzen(R(5) + QStringLiteral("|rot;BLAU"), true, false, false, true));
    EXPECT_EQ(marks(), (QList<double>{0, 0, 1, 1, 1}));
}

TEST_F(FrabosTest, DateFiltersAndDateRange) {
    add({1}, 0, QStringLiteral("2024-05-03 09:00:00"));
    add({1}, 0, QStringLiteral("2024-05-01 09:00:00"));
    add({1}, 0, QStringLiteral("2024-05-02 23:00:00"));
    add({1}, 0, QString());
    add({1}, 0, QStringLiteral("1899-12-30 00:00:00"));
    add({1}, 0, QStringLiteral("1900-01-01 00:00:00"));
    ASSERT_TRUE(fb->AntwortenDBOeffnen());
    EXPECT_EQ(fb->DatumsDaten(), QStringLiteral("01.01.1900 - 03.05.2024 - (2 ohne Datum)"));
    adb().exec(QStringLiteral("DELETE FROM answers WHERE rowid >= 5"));
    ASSERT_TRUE(fb->AntwortenDBOeffnen());
    EXPECT_EQ(fb->DatumsDaten(), QStringLiteral("01.05.2024 - 03.05.2024 - (1 ohne Datum)"));
    add({1}, 0, QStringLiteral("1900-01-01 00:00:00"));

    EXPECT_TRUE(fb->DatumsFilterSetzen(QDate(2024, 5, 2), QDate(2024, 5, 2)));
    EXPECT_EQ(marks(), (QList<double>{1, 1, 0, 0, 1}));
    adb().exec(QStringLiteral("UPDATE answers SET MX = 0"));
    EXPECT_TRUE(fb->NachDatumFiltern(QDate(2024, 5, 2), QDate(2024, 5, 3)));
    EXPECT_EQ(marks(), (QList<double>{0, 1, 0, 0, 0}));

    // A value filter applies the date filter afterwards when asked to.
    fb->fDatumfiltern = true;
    fb->fStartDatum = QDate(2024, 5, 1);
    fb->fEndeDatum = QDate(2024, 5, 2);
    EXPECT_TRUE(fb->FilterSetzen(R(1) + QStringLiteral("|1"), true, false, true, false));
    EXPECT_EQ(marks(), (QList<double>{1, 0, 0, 0, 1}));
}

TEST_F(FrabosTest, CrossCountRepeatsTheCountPerCategory) {
    // question 3 (a, 2 items) against question 1 (s, 3 steps); question 2 as base filter
    add({1, 1, 1});
    add({2, 1, 1});
    add({3, 2, 2});
    add({3, 1, 2});
    add({1, 1, 3}); // both items crossed
    add({2, 2, NA});
    const QString r = fb->kreuzauszaehlen(3, R(3), QStringLiteral("a"), QStringLiteral("x;y"), 1, R(1),
                                          QStringLiteral("s"), QStringLiteral("p;q;r"), false, false,
                                          R(2) + QStringLiteral("|1"), QLatin1Char('w'), 0, 0);
    const QStringList zeilen = r.split(QLatin1Char(';'));
    ASSERT_EQ(zeilen.size(), 3) << r.toStdString(); // two lines, each followed by ";"
    // item 1 of question 3 with question 2 = 1: records 1, 2, 5 -> scale values 1, 2, 1
    EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral("|2|1|0"))) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("z=3|n=3|")));
    // item 2 with question 2 = 1: records 4 and 5 -> 3, 1
    EXPECT_TRUE(zeilen[1].endsWith(QStringLiteral("|1|0|1"))) << zeilen[1].toStdString();
    // The marks stay as the last category left them.
    EXPECT_EQ(marks(), (QList<double>{-1, -1, -1, 0, 0, -1}));
}

TEST_F(FrabosTest, ReadOuts) {
    EXPECT_EQ(fb->ItemsFromAnswers(R(4)), QString());
    add({NA, NA, NA, 10});
    add({NA, NA, NA, 2});
    add({NA, NA, NA, 2.5});
    const qint64 r4 = add({NA, NA, NA, 2, 1});
    const qint64 r5 = add({NA, NA, NA, NA, 0});
    const qint64 r6 = add({NA, NA, NA, NA, 1}, 1);
    EXPECT_EQ(fb->ItemsFromAnswers(R(4)), QStringLiteral("2|2,5|10"));

    text(r4, 5, QStringLiteral("A\r\nB"));
    text(r5, 5, QStringLiteral("nicht gezählt"));
    text(r6, 5, QStringLiteral("C^D"));
    EXPECT_EQ(fb->HoleFreieAntworten(5, true, false), QStringLiteral("[4]\r\nA\r\nB\r\n[6]\r\nC^D\r\n"));
    EXPECT_EQ(fb->HoleFreieAntworten(5, false, false), QStringLiteral(">> A\r\n>> B\r\n>> C\r\n>> D\r\n"));
    EXPECT_EQ(fb->HoleFreieAntworten(5, false, true), QStringLiteral(">> A\r\n>> B\r\n"));

    EXPECT_EQ(fb->HoleAntwortenliste(5, QLatin1Char('f')), QStringLiteral("A\r\nB\r\nC\r\nD\r\n"));
    EXPECT_EQ(fb->HoleAntwortenliste(4, QLatin1Char('m')), QStringLiteral("10\r\n2\r\n2,5\r\n"));
    EXPECT_EQ(fb->HoleAntwortenliste(1, QLatin1Char('s')), QString());
    adb().exec(QStringLiteral("UPDATE openanswers SET %1 = ? WHERE AntRef = ?").arg(R(5)), {QString(60, QLatin1Char('x')), r6});
    EXPECT_EQ(fb->HoleAntwortenliste(5, QLatin1Char('f')), QStringLiteral("><;items\r\nkein Filter;keine Filterung"));

    QStringList tl;
    fb->FragebogenAuslesen(tl);
    ASSERT_EQ(tl.size(), 6);
    EXPECT_EQ(tl[0], QStringLiteral("Nr;Frage;Anworten;Typ;RefNr;frei"));
    EXPECT_TRUE(tl[4].startsWith(QStringLiteral("4;F4;2|2,5|10;m3;"))) << tl[4].toStdString();
    EXPECT_TRUE(tl[1].contains(QStringLiteral(";1 Antwort 1|"))) << tl[1].toStdString();
}

TEST_F(FrabosTest, OpeningReportsMissingFilesAndEmptyAnswers) {
    TfrabosForm other;
    EXPECT_FALSE(other.FragenDBOeffnen(path(QStringLiteral("fehlt.qdf"))));
    EXPECT_FALSE(fb->AntwortenDBOeffnen()); // no answer record yet
    add({1});
    EXPECT_TRUE(fb->AntwortenDBOeffnen());
    EXPECT_EQ(fb->GetFrageNrFromRef(QStringLiteral("12")), -1);
    EXPECT_EQ(fb->AntFelder().value(0), QStringLiteral("mx"));
    EXPECT_EQ(fb->AntFelder().size(), 6);
}

TEST_F(FrabosTest, GroupNamesAndMembersArePairedFromTheFront) {
    const char* cases[][2] = {
        {"A\r\nB|AB\r\nC|1", "A\r\nB|AB\r\nC|1"},
        {"A\r\nB\r\nC|AB\r\nC|1", "A\r\nB|AB\r\nC|1"},
        {"A|AB\r\nC\r\nD|0|x", "A|AB|0|x"},
        {"A\r\n|AB\r\nC\r\nD|1", "A|AB|1"}, // a trailing line break ends the names
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfrabosForm::GruppenPaare(QString::fromLatin1(c[0])), QString::fromLatin1(c[1])) << c[0];
    // Written to and read from the current question record; the group field is added on the way.
    ASSERT_FALSE(fb->GruppierungsFeld());
    ASSERT_EQ(fb->GotoFrage(2), 2);
    fb->SetGruppenBeschreibung(QStringLiteral("A\r\nB\r\nC|AB\r\nC|1"));
    EXPECT_EQ(fb->GruppenBeschreibung(), QStringLiteral("A\r\nB|AB\r\nC|1"));
}
