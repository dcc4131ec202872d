// The filter engine on a generated survey: the marks it writes select the same records as the
// equivalent SQL WHERE on the same file, for every logic and with empty answers; the filter list
// file keeps switched-off filters and their types; short free-text filters still match.
#include "common/counting/filterengine.h"
#include "common/base/textfile.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "surveybuilder.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Runs the condition as plain SQL and returns the matching records in rowid order, so two results
// can be compared as lists. A failing statement is reported and leaves the list empty.
QList<qint64> rowids(SqlDatabase& db, const QString& where) {
    QList<qint64> out;
    SqlQuery q(db, QStringLiteral("SELECT rowid FROM answers WHERE ") + where + QStringLiteral(" ORDER BY rowid"));
    EXPECT_TRUE(q.exec()) << q.lastError().toStdString();
    while (q.next())
        out << q.intValue(0);
    return out;
}

} // namespace

// Gives each test a freshly generated survey, its open database and an empty filter state. Tests
// set filters on the questions, apply them and compare the marks in MX, where 0 is accepted and 1
// rejected, with a direct SQL condition.
class FilterTest : public TempDirTest {
protected:
    void SetUp() override {
        TSurveyGenerator g;
        // The type letters repeat over the twelve questions, so question 7 is of type a again. The
        // tests rely on these numbers.
        g.typen = QStringLiteral("awsmfF");
        g.fragen = 12;
        g.antworten = 3000;
        g.seed = 7;
        g.leerProzent = 8;
        g.freitextProzent = 40;
        qdf = path(QStringLiteral("flt.qdf"));
        // The macro is needed because a fatal failure inside generate() would merely return from
        // there and let the setup go on without a survey.
        ASSERT_NO_FATAL_FAILURE(SurveyBuilder(tf).generate(qdf, g));
        st.FilterLogik = 1;
    }
    void TearDown() override {
        FilterFreigeben(st);
        tf.BefragungSchliessen();
    }
    // Looks the question up on each call, so a test sees the current list even after the questions
    // were read again.
    TFrage& q(int nr) { return *tf.Fragenliste()[nr]; }
    // The column is named after the question's RefNrQ, not its number, and is quoted for use in
    // SQL.
    QString R(int nr) { return QStringLiteral("\"R%1\"").arg(q(nr).RefNrQ); }
    // Changes the question in memory; the marks do not follow until the filters are applied.
    void setFilter(int nr, const QString& filter, QChar typ = QLatin1Char(' '), bool an = true) {
        q(nr).Filter = filter;
        q(nr).FilterTyp = typ;
        q(nr).FilterAn = an;
    }
    // As the evaluation window does: store the filters as the list file, then apply.
    QList<qint64> apply(int logik) {
        // Writes the list file, raises the flag that asks for a new run, applies, and returns the
        // accepted records. A successful run clears the flag, so it has to be raised before each
        // one. Tests that expect a failure go through these steps by hand.
        st.FilterLogik = logik;
        QString dummy;
        EXPECT_TRUE(FilterTextErzeugen(st, true, dummy, &tf));
        st.FilterNeuAnwenden = true;
        QString err;
        EXPECT_TRUE(FilterAnwenden(st, nullptr, &tf, &err)) << err.toStdString();
        EXPECT_FALSE(st.FilterNeuAnwenden);
        return rowids(tf.AntwortenDB(), QStringLiteral("MX = 0"));
    }

    QString qdf;
    TTableForm tf;
    TFilterState st;
};

TEST_F(FilterTest, MarksSelectTheSameRecordsAsSqlWhere) {
    // 1 a, 2 w, 3 s, 4 m, 5 f, 6 F, 7 a, 8 w, 9 s, 10 m
    ASSERT_EQ(q(1).Typ, QLatin1Char('a'));
    ASSERT_EQ(q(2).Typ, QLatin1Char('w'));
    ASSERT_EQ(q(3).Typ, QLatin1Char('s'));
    ASSERT_EQ(q(4).Typ, QLatin1Char('m'));
    ASSERT_EQ(q(6).Typ, QLatin1Char('F'));
    setFilter(1, QStringLiteral("AC"));                     // items 1 or 3
    setFilter(2, QStringLiteral("AB"), QLatin1Char('u'));   // items 1 and 2
    setFilter(3, QStringLiteral("24"));                     // positions 2 or 4
    setFilter(4, QStringLiteral("100 .. 499,5"));           // range
    setFilter(8, QStringLiteral("B"), QLatin1Char('o'), false); // switched off: no effect
    // Letters stand for bits: A is 1, B is 2, C is 4. "AC" gives the mask 5, where one common bit
    // is enough, while "AB" with type u gives 3 and needs both bits.
    const QString a = QStringLiteral("(%1 & 5) <> 0").arg(R(1));
    const QString w = QStringLiteral("(%1 & 3) = 3").arg(R(2));
    const QString s = QStringLiteral("%1 IN (2, 4)").arg(R(3));
    const QString m = QStringLiteral("%1 BETWEEN 100 AND 499.5").arg(R(4));
    // An empty answer makes a comparison NULL, which would turn the sum in the exclusive case into
    // NULL. Counting it as 0 makes it a plain "not met". The AND condition can do without, since
    // WHERE rejects NULL anyway.
    auto c = [](const QString& e) { return QStringLiteral("coalesce((%1), 0)").arg(e); };

    // The bound "499,5" has a decimal comma and is read by the default locale, which is set back
    // after the three runs.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto und = apply(1);
    EXPECT_EQ(und, rowids(tf.AntwortenDB(), QStringList{a, w, s, m}.join(QStringLiteral(" AND "))));
    const auto oder = apply(2);
    EXPECT_EQ(oder, rowids(tf.AntwortenDB(), QStringList{c(a), c(w), c(s), c(m)}.join(QStringLiteral(" OR "))));
    // Logic 3 accepts a record when exactly one filter is met, hence the sum of 1; three met
    // filters are rejected, unlike in a chained exclusive or.
    const auto xoder = apply(3);
    EXPECT_EQ(xoder, rowids(tf.AntwortenDB(), QStringList{c(a), c(w), c(s), c(m)}.join(QStringLiteral(" + ")) +
                                                   QStringLiteral(" = 1")));
    QLocale::setDefault(QLocale::c());
    // Guards against a comparison of two empty lists, which would pass without testing anything.
    EXPECT_FALSE(und.isEmpty());
    EXPECT_GT(oder.size(), und.size());
    EXPECT_EQ(rowids(tf.AntwortenDB(), QStringLiteral("MX NOT IN (0, 1)")).size(), 0);

    // Single choice and scale in one group: either of them passes the group.
    setFilter(2, QString());
    setFilter(4, QString());
    // Here the type is a group digit: filters with the same digit are joined by OR, and the group
    // is then joined with the remaining filter of question 9 by AND. The emptied filters of 2 and
    // 4 take no part.
    setFilter(1, QStringLiteral("A"), QLatin1Char('1'));
    setFilter(3, QStringLiteral("5"), QLatin1Char('1'));
    setFilter(9, QStringLiteral("1"));
    const QString g = QStringLiteral("(coalesce((%1 & 1) <> 0, 0) OR coalesce(%2 = 5, 0))").arg(R(1), R(3));
    EXPECT_EQ(apply(1), rowids(tf.AntwortenDB(), g + QStringLiteral(" AND ") + R(9) + QStringLiteral(" = 1")));

    // No active filter: every record is accepted, also one that had no mark at all.
    for (int i = 1; i < tf.Fragenliste().count(); ++i)
        q(i).FilterAn = false;
    // Records without a mark would not satisfy MX = 0, so reaching 3000 shows that the run wrote
    // these five as well.
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET MX = NULL WHERE rowid <= 5")));
    EXPECT_EQ(apply(1).size(), 3000);
}

TEST_F(FilterTest, FreeTextFiltersMatchShortTexts) {
    // Texts are "Text <record> zu Frage <n>"; a filter of four characters matches them all.
    const QString oa = QStringLiteral("EXISTS (SELECT 1 FROM openanswers o WHERE o.AntRef = answers.RefNrA AND "
                                      "instr(o.%1, '%2') > 0) AND %1 IS NOT NULL");
    // The text itself lies in openanswers, tied to the record by AntRef, while the column in
    // answers tells whether there is an answer. The SQL condition checks both.
    setFilter(6, QStringLiteral("Text"));
    EXPECT_EQ(apply(1), rowids(tf.AntwortenDB(), oa.arg(R(6), QStringLiteral("Text"))));
    EXPECT_FALSE(apply(1).isEmpty());
    // The bar separates alternatives, and the blank before it belongs to the text: "Text 12 " does
    // not match a text starting with "Text 120".
    setFilter(6, QStringLiteral("Text 12 |Text 7 "));
    EXPECT_EQ(apply(1), rowids(tf.AntwortenDB(), QStringLiteral("(%1) OR (%2)")
                                                     .arg(oa.arg(R(6), QStringLiteral("Text 12 ")),
                                                          oa.arg(R(6), QStringLiteral("Text 7 ")))));
}

TEST_F(FilterTest, ListFileKeepsSwitchedOffFiltersAndTypes) {
    setFilter(2, QStringLiteral("AC"), QLatin1Char('x'));
    setFilter(8, QStringLiteral("B"), QLatin1Char('i'), false);
    // The mark does not keep the filter out of the list file; it is written along as the last
    // field.
    q(8).FilterNichtSpeichern = true;
    apply(1);
    const QString flt = tf.GetFilterListName();
    QFile f(flt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The fields are reference, filter, on or off, type and the FilterNichtSpeichern flag, with w
    // for true and f for false.
    EXPECT_TRUE(text.contains(QStringLiteral("R%1;AC;w;x;f").arg(q(2).RefNrQ)));
    EXPECT_TRUE(text.contains(QStringLiteral("R%1;B;f;i;w").arg(q(8).RefNrQ)));

    // Read back into freshly read questions.
    ASSERT_TRUE(tf.FragenEinlesen(false));
    // Shows that reading the questions again drops the filters, so the values checked below can
    // come from nowhere but the file.
    EXPECT_TRUE(q(2).Filter.isEmpty());
    // FilterListeLesen works on the lines held in the state, so they have to be loaded first.
    ASSERT_TRUE(ReadTextLines(flt, st.FilterZeilen));
    FilterListeLesen(st, &tf);
    EXPECT_EQ(q(2).Filter, QStringLiteral("AC"));
    EXPECT_EQ(q(2).FilterTyp, QLatin1Char('x'));
    EXPECT_TRUE(q(2).FilterAn);
    EXPECT_EQ(q(8).Filter, QStringLiteral("B"));
    EXPECT_EQ(q(8).FilterTyp, QLatin1Char('i'));
    EXPECT_FALSE(q(8).FilterAn);
    EXPECT_TRUE(q(8).FilterNichtSpeichern);

    // A second application reads the file back without changing the filters or the marks.
    const auto first = rowids(tf.AntwortenDB(), QStringLiteral("MX = 0"));
    // This run writes the list file again from the filters just read; the same text afterwards
    // means that nothing is lost on the way there and back.
    EXPECT_EQ(apply(1), first);
    QFile g(flt);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(g.readAll()), text);

    // The old short form (number;filter;type;flag) is still read.
    st.FilterZeilen = {QStringLiteral("3;25;2;1")};
    FilterListeLesen(st, &tf);
    EXPECT_EQ(q(3).Filter, QStringLiteral("25"));
    EXPECT_EQ(q(3).FilterTyp, QLatin1Char('2'));
    EXPECT_TRUE(q(3).FilterAn);
    EXPECT_TRUE(q(3).FilterNichtSpeichern);
}

TEST_F(FilterTest, BadNumberBoundLeavesTheMarksAlone) {
    setFilter(1, QStringLiteral("A"));
    // Leaves valid marks behind, so that the failed run has something it could damage.
    const auto before = apply(1);
    // Question 4 holds numbers, and "abc" cannot be read as a bound.
    setFilter(4, QStringLiteral("abc"));
    QString dummy;
    FilterTextErzeugen(st, true, dummy, &tf);
    st.FilterNeuAnwenden = true;
    QString err;
    EXPECT_FALSE(FilterAnwenden(st, nullptr, &tf, &err));
    EXPECT_FALSE(err.isEmpty());
    // The error has to be found before marks are written; the result is still that of the filter
    // on question 1 alone.
    EXPECT_EQ(rowids(tf.AntwortenDB(), QStringLiteral("MX = 0")), before);
}

TEST_F(FilterTest, GridShowsFiltersAndRejectedRows) {
    setFilter(2, QStringLiteral("AC"), QLatin1Char('n'));
    setFilter(3, QStringLiteral("12"), QLatin1Char('2'), false);
    TFilterGrid grid;
    FilterGridInit(grid, false, &tf);
    EXPECT_EQ(grid.RowCount(), tf.Fragenliste().count());
    // Cell takes the column first and then the row. Row 0 holds the headings and row n belongs to
    // question n, so the cells below show the filter, its state and its type for questions 2 to 4.
    EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("Merkmal"));
    EXPECT_EQ(grid.Cell(2, 2), QStringLiteral("AC"));
    EXPECT_EQ(grid.Cell(3, 2), QStringLiteral("ein"));
    EXPECT_EQ(grid.Cell(4, 2), QStringLiteral("nicht"));
    EXPECT_EQ(grid.Cell(3, 3), QStringLiteral("aus"));
    EXPECT_EQ(grid.Cell(4, 3), QStringLiteral("oder[Gruppe 2]"));
    EXPECT_EQ(grid.Cell(3, 4), QStringLiteral("---"));

    QString dummy;
    FilterTextErzeugen(st, true, dummy, &tf);
    st.FilterNeuAnwenden = true;
    ASSERT_TRUE(FilterAnwenden(st, &grid, &tf));
    // The second run on the same grid checks that the minus in front of rejected rows is not added
    // twice, which would show as "--".
    st.FilterNeuAnwenden = true;
    ASSERT_TRUE(FilterAnwenden(st, &grid, &tf));
    const auto rejected = rowids(tf.AntwortenDB(), QStringLiteral("MX = 1"));
    // Column 0 speaks of records, not questions: row r stands for the record with rowid r, so the
    // first twelve records are compared.
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString c = grid.Cell(0, r);
        EXPECT_FALSE(c.startsWith(QStringLiteral("--")));
        EXPECT_EQ(c.startsWith(QLatin1Char('-')), rejected.contains(r)) << r;
    }
    // The switched-off filter of question 3 gets no description. Asserted because the next line
    // reads entry 1.
    ASSERT_EQ(st.FilterBeschreibung.size(), 2);
    EXPECT_TRUE(st.FilterBeschreibung[1].startsWith(QStringLiteral("2 - ")));

    // With true the call also clears the filters of the questions; the first call with false kept
    // them.
    FilterGridInit(grid, true, &tf);
    EXPECT_TRUE(q(2).Filter.isEmpty());
    EXPECT_EQ(grid.Cell(3, 2), QStringLiteral("---"));
}

TEST_F(FilterTest, CountingFormTakesOverTheNewMarks) {
    TZaehlForm z(&tf);
    // A global pointer to a local object, so it is set back to nullptr before z goes away.
    ZaehlForm = &z;
    ASSERT_TRUE(z.SpaltenLaden(QList<int>{3}));
    // Kept to compare the address later: the same object means that the answers were not loaded
    // again.
    const AnswerColumns* gelesen = z.Daten();
    TMM mm;
    mm.SetNr(3);
    mm.SetTyp(q(3).Typ);
    mm.Tag = 1;
    ASSERT_TRUE(z.Auszaehlen(mm));
    // Anzahl holds the answered records and fOhneAntwort the unanswered ones, so together they are
    // the records that were counted.
    EXPECT_EQ(z.Anzahl + mm.fOhneAntwort, 3000);

    setFilter(1, QStringLiteral("A"));
    const auto accepted = apply(1);
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(z.Daten(), gelesen); // the held columns were kept, not read again
    EXPECT_EQ(z.Anzahl + mm.fOhneAntwort, accepted.size());
    const auto beantwortet = rowids(tf.AntwortenDB(), QStringLiteral("MX = 0 AND %1 IS NOT NULL").arg(R(3)));
    EXPECT_EQ(z.Anzahl, beantwortet.size());

    // A change by someone else makes the form read the answers again.
    tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET MX = 1 WHERE rowid <= 10"));
    // No load is asked for in between, so Auszaehlen itself has to notice that the database has
    // changed.
    ASSERT_TRUE(z.Auszaehlen(mm));
    EXPECT_EQ(z.Anzahl, rowids(tf.AntwortenDB(), QStringLiteral("MX = 0 AND %1 IS NOT NULL").arg(R(3))).size());
    ZaehlForm = nullptr;
}

TEST_F(FilterTest, DateFilterOnFreeTextDates) {
    ASSERT_EQ(q(5).Typ, QLatin1Char('f'));
    SqlDatabase& db = tf.AntwortenDB();
    // Dates in the free texts of question 5: 1 to 9 May 2024 by record number.
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE openanswers SET %1 = '2024-05-0' || (AntRef % 9 + 1) || ' morgens'")
                            .arg(R(5))));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // On this free-text question the type 1 means a date range, not a group as on the choice and
    // scale questions.
    setFilter(5, QStringLiteral("02.05.2024-04.05.2024"), QLatin1Char('1'));
    const auto got = apply(1);
    QLocale::setDefault(QLocale::c());
    // The first ten characters are the date in year-month-day form, where text order equals date
    // order, so BETWEEN on strings is correct. The word after the date is cut off.
    const auto want = rowids(db, QStringLiteral("%1 IS NOT NULL AND EXISTS (SELECT 1 FROM openanswers o WHERE "
                                                "o.AntRef = answers.RefNrA AND substr(o.%1, 1, 10) BETWEEN "
                                                "'2024-05-02' AND '2024-05-04')")
                                     .arg(R(5)));
    EXPECT_FALSE(want.isEmpty());
    EXPECT_EQ(got, want);
    // Dates written in the short form with a two-digit year mean the same days.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    setFilter(5, QLocale().toString(QDate(2024, 5, 2), QLocale::ShortFormat) + QLatin1Char('-') +
                     QLocale().toString(QDate(2024, 5, 4), QLocale::ShortFormat),
              QLatin1Char('1'));
    EXPECT_EQ(apply(1), want);
    QLocale::setDefault(QLocale::c());
    // The same question without the date code is no test (only an empty answer excludes).
    setFilter(5, QStringLiteral("egal"), QLatin1Char(' '));
    // "egal" occurs in none of the texts, yet each answered record passes.
    EXPECT_EQ(apply(1), rowids(db, R(5) + QStringLiteral(" IS NOT NULL")));
}

TEST_F(FilterTest, MarksAreWrittenWholeOrNotAtAll) {
    SqlDatabase& db = tf.AntwortenDB();
    // Three empty marks make a partial write visible: after the failure they must be empty again,
    // not 0 or 1.
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET MX = NULL WHERE rowid <= 3")));
    AnswerColumns daten;
    ASSERT_TRUE(daten.load(db, QStringLiteral("answers"), QStringLiteral("MX"), {}, nullptr, true));
    std::vector<double> neu(daten.rowCount(), 0.0);
    // Index i is the record with rowid i + 1, so the odd rowids get 1, which makes 1500 of 3000.
    for (std::size_t i = 0; i < neu.size(); i += 2)
        neu[i] = 1;
    // A write that fails half-way leaves every mark as it was, and the next write works.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE OF MX ON answers WHEN NEW.rowid = 2999 "
                                       "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
    QString err;
    // The trigger stops near the end, at rowid 2999, whose mark is to become 1. In SQLite, ABORT
    // undoes just the current statement, so rows written by earlier statements vanish only if the
    // whole transaction is rolled back.
    EXPECT_FALSE(MarkenSchreiben(db, QStringLiteral("MX"), daten, neu, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("gesperrt"))) << err.toStdString();
    // The parentheses keep the macro from taking the commas in the list as separate arguments.
    EXPECT_EQ(rowids(db, QStringLiteral("MX IS NULL")), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(rowids(db, QStringLiteral("MX = 1")).size(), 0);
    ASSERT_TRUE(db.exec(QStringLiteral("DROP TRIGGER nein")));
    // Success here also shows that the failed write left no transaction open.
    ASSERT_TRUE(MarkenSchreiben(db, QStringLiteral("MX"), daten, neu, &err)) << err.toStdString();
    EXPECT_EQ(rowids(db, QStringLiteral("MX IS NULL")).size(), 0);
    EXPECT_EQ(rowids(db, QStringLiteral("MX = 1")).size(), 1500);
    EXPECT_EQ(rowids(db, QStringLiteral("MX = 1 AND rowid % 2 = 0")).size(), 0);
}
