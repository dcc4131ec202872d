// The raw-data list's filters on the suite's filter engine: the records the marks keep are the ones
// an equivalent SQL WHERE selects with sqlite3 on the same file, for every question type and logic,
// multiple-choice types, more than 32 filters and the range of a date field; the filter list file
// round-trips through the evaluation's engine; bad input leaves the marks as they were.
#include "common/base/textfile.h"
#include "platform/sql/sqlquery.h"
#include "urlistfiltertest.h"

#include <QFile>

TEST_F(UrlistFilterTest, MarksSelectWhatSqlSelects) {
    generieren(QStringLiteral("awsmfF"), 12, 2000);
    // 1 a, 2 w, 3 s, 4 m, 5 f, 6 F, 7 a, 8 w, 9 s, 10 m, 11 f, 12 F
    const QString oa =
        QStringLiteral("EXISTS (SELECT 1 FROM openanswers o WHERE o.AntRef = answers.RefNrA AND "
                       "instr(o.%1, '%2') > 0)");
    struct Fall {
        const char* name;
        std::function<void()> setzen;
        int logik;
        QString where;
    };
    const QList<Fall> faelle{
        {"single choice B or C, group code ignored",
         [&] { setFilter(1, QStringLiteral("BC"), QLatin1Char('2')); }, 1,
         c(I(1) + QStringLiteral(" & 6 <> 0"))},
        {"scale positions 1 and 3", [&] { setFilter(3, QStringLiteral("13")); }, 1,
         c(R(3) + QStringLiteral(" IN (1, 3)"))},
        {"number range, upper bound exclusive by its tolerance",
         [&] { setFilter(4, QStringLiteral("100 .. 500")); }, 1,
         c(R(4) + QStringLiteral(" >= 100 AND ") + R(4) + QStringLiteral(" < 500.00001"))},
        {"multiple choice und", [&] { setFilter(2, QStringLiteral("AC"), QLatin1Char('u')); }, 1,
         c(I(2) + QStringLiteral(" & 5 = 5"))},
        {"multiple choice identisch", [&] { setFilter(2, QStringLiteral("AC"), QLatin1Char('i')); }, 1,
         c(I(2) + QStringLiteral(" = 5"))},
        {"multiple choice nicht", [&] { setFilter(8, QStringLiteral("B"), QLatin1Char('n')); }, 1,
         c(I(8) + QStringLiteral(" & 2 = 0"))},
        {"multiple choice xoder", [&] { setFilter(8, QStringLiteral("AB"), QLatin1Char('x')); }, 1,
         c(QStringLiteral("(%1 & 3) IN (1, 2)").arg(I(8)))},
        {"list free text by its text", [&] { setFilter(6, QStringLiteral("Text 1|x|zu Frage 9")); }, 1,
         c(R(6) + QStringLiteral(" IS NOT NULL AND (") + oa.arg(R(6), QStringLiteral("Text 1")) +
           QStringLiteral(" OR ") + oa.arg(R(6), QStringLiteral("zu Frage 9")) + QStringLiteral(")"))},
        {"free text by its text", [&] { setFilter(5, QStringLiteral("Text 2")); }, 1,
         c(R(5) + QStringLiteral(" IS NOT NULL AND ") + oa.arg(R(5), QStringLiteral("Text 2")))},
        {"UND of three",
         [&] {
             setFilter(1, QStringLiteral("AB"));
             setFilter(3, QStringLiteral("234"));
             setFilter(10, QStringLiteral("0 .. 700"));
         },
         1,
         c(I(1) + QStringLiteral(" & 3 <> 0")) + QStringLiteral(" AND ") +
             c(R(3) + QStringLiteral(" IN (2,3,4)")) + QStringLiteral(" AND ") +
             c(R(10) + QStringLiteral(" >= 0 AND ") + R(10) + QStringLiteral(" < 700.00001"))},
        {"ODER of three",
         [&] {
             setFilter(1, QStringLiteral("A"));
             setFilter(9, QStringLiteral("1"));
             setFilter(2, QStringLiteral("C"), QLatin1Char('o'));
         },
         2,
         c(I(1) + QStringLiteral(" & 1 <> 0")) + QStringLiteral(" OR ") + c(R(9) + QStringLiteral(" = 1")) +
             QStringLiteral(" OR ") + c(I(2) + QStringLiteral(" & 4 <> 0"))},
        {"XODER of three",
         [&] {
             setFilter(1, QStringLiteral("A"));
             setFilter(9, QStringLiteral("1"));
             setFilter(2, QStringLiteral("C"), QLatin1Char('o'));
         },
         3,
         c(I(1) + QStringLiteral(" & 1 <> 0")) + QStringLiteral(" + ") + c(R(9) + QStringLiteral(" = 1")) +
             QStringLiteral(" + ") + c(I(2) + QStringLiteral(" & 4 <> 0")) + QStringLiteral(" = 1")},
        {"switched-off filter does not count",
         [&] { setFilter(1, QStringLiteral("A"), QLatin1Char(' '), false); }, 1, QStringLiteral("1")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        alleAus();
        f.setzen();
        const QString ergebnis = anwenden(f.logik);
        EXPECT_EQ(ergebnis.toStdString(), auswahl(qda(), f.where).toStdString());
        EXPECT_FALSE(ergebnis.isEmpty());
    }
    // Marks are only 0 or 1.
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT count(*) FROM answers WHERE MX NOT IN (0, 1)")),
              QStringLiteral("0"));
}

TEST_F(UrlistFilterTest, MoreThanThirtyTwoFilters) {
    generieren(QStringLiteral("as"), 40, 1500);
    // UND of forty wide filters (the last one narrow), so that some records pass all of them.
    QStringList und;
    for (int i = 1; i <= 40; ++i) {
        if (q(i).Typ == QLatin1Char('a')) {
            setFilter(i, QString(FilterItemZeichen.left(q(i).items)));
            und << c(QStringLiteral("%1 <> 0").arg(I(i)));
        } else {
            setFilter(i, QString(FilterSkalenZeichen.left(q(i).items)));
            und << c(QStringLiteral("%1 BETWEEN 1 AND %2").arg(R(i)).arg(q(i).items));
        }
    }
    setFilter(39, QStringLiteral("A"));
    und[38] = c(I(39) + QStringLiteral(" & 1 <> 0"));
    QString ergebnis = anwenden(1);
    EXPECT_EQ(ergebnis.toStdString(), auswahl(qda(), und.join(QStringLiteral(" AND "))).toStdString());
    EXPECT_FALSE(ergebnis.isEmpty());

    // ODER: the first 32 filters accept nothing, so only the filters beyond them keep records.
    QStringList oder;
    for (int i = 1; i <= 40; ++i) {
        const bool wahl = q(i).Typ == QLatin1Char('a');
        if (i <= 32) {
            setFilter(i, wahl ? QStringLiteral("Z") : QStringLiteral("9"));
            continue;
        }
        setFilter(i, wahl ? QStringLiteral("A") : QStringLiteral("1"));
        oder << c(wahl ? I(i) + QStringLiteral(" & 1 <> 0") : R(i) + QStringLiteral(" = 1"));
    }
    ergebnis = anwenden(2);
    EXPECT_EQ(ergebnis.toStdString(), auswahl(qda(), oder.join(QStringLiteral(" OR "))).toStdString());
    EXPECT_FALSE(ergebnis.isEmpty());
    // XODER over the same filters.
    ergebnis = anwenden(3);
    EXPECT_EQ(ergebnis.toStdString(),
              auswahl(qda(), oder.join(QStringLiteral(" + ")) + QStringLiteral(" = 1")).toStdString());
    EXPECT_FALSE(ergebnis.isEmpty());
}

TEST_F(UrlistFilterTest, ListFileRoundTripsThroughTheEvaluationEngine) {
    generieren(QStringLiteral("awsmf"), 10, 50);
    setFilter(2, QStringLiteral("AC"), QLatin1Char('x'));
    setFilter(3, QStringLiteral("25"));
    setFilter(4, QStringLiteral("1,5 .. 3"), QLatin1Char(' '), false);
    q(3).FilterNichtSpeichern = true;
    flt.SetFilterLogik(2);
    flt.FilterlisteAusFragen(true);
    flt.SetFilterAuswerten(true);
    ASSERT_TRUE(flt.FilterAnwenden());
    QStringList zeilen;
    ASSERT_TRUE(ReadTextLines(tf.GetFilterListName(), zeilen));
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_EQ(zeilen.first(), QStringLiteral("Logik=2"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("R%1;AC;w;x;f").arg(q(2).RefNrQ)));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("R%1;25;w; ;w").arg(q(3).RefNrQ)));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("R%1;1,5 .. 3;f; ;f").arg(q(4).RefNrQ)));

    // The evaluation's engine reads the file into fresh question records unchanged.
    ASSERT_TRUE(tf.FragenEinlesen(false));
    TFilterState eval;
    eval.FilterZeilen = zeilen;
    FilterListeLesen(eval, &tf);
    EXPECT_EQ(q(2).Filter, QStringLiteral("AC"));
    EXPECT_EQ(q(2).FilterTyp, QLatin1Char('x'));
    EXPECT_TRUE(q(2).FilterAn);
    EXPECT_TRUE(q(3).FilterNichtSpeichern);
    EXPECT_FALSE(q(4).FilterAn);
    EXPECT_EQ(q(4).Filter, QStringLiteral("1,5 .. 3"));
    // Written again by the engine, the lines are the same.
    QString text;
    FilterTextErzeugen(eval, false, text, &tf);
    QStringList ohneLogik = zeilen.mid(1);
    EXPECT_EQ(SplitLines(text), ohneLogik);

    // The raw list's start-up reader takes the type: the xoder filter acts as xoder at once.
    ASSERT_TRUE(WriteTextLines(tf.GetFilterListName(), zeilen));
    TUrlistFilter neu(&tf);
    ASSERT_TRUE(tf.FragenEinlesen(false));
    neu.FilterlisteLaden(tf.GetFilterListName());
    EXPECT_EQ(neu.FilterLogik(), 2);
    EXPECT_EQ(q(2).FilterTyp, QLatin1Char('x'));
}

TEST_F(UrlistFilterTest, UnreadableLinesAreSkippedWithAMessage) {
    generieren(QStringLiteral("aw"), 4, 30);
    ASSERT_TRUE(
        WriteTextLines(tf.GetFilterListName(),
                       {QStringLiteral("Logik=1"), QStringLiteral("Unsinn;AB;w; ;f"),
                        QStringLiteral("R%1;B;w;u;f").arg(q(2).RefNrQ), QStringLiteral("R99999;A;w; ;f")}));
    flt.FilterlisteLaden(tf.GetFilterListName());
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.asked.first().contains(QStringLiteral("Unsinn;AB")));
    EXPECT_FALSE(prompt.asked.first().contains(QStringLiteral("R99999")));
    EXPECT_EQ(q(2).Filter, QStringLiteral("B"));
    EXPECT_EQ(q(2).FilterTyp, QLatin1Char('u'));
    QStringList logik{QStringLiteral("Logik=25"), QStringLiteral("R1;A;w; ;f")};
    EXPECT_EQ(TUrlistFilter::LogikLesen(logik), 2);
    EXPECT_EQ(logik.size(), 1);
}

TEST_F(UrlistFilterTest, FailedRunLeavesTheMarks) {
    generieren(QStringLiteral("am"), 2, 100);
    ASSERT_TRUE(tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET MX = rowid % 2")));
    const QString vorher = behalten(qda());
    setFilter(2, QStringLiteral("abc .. x"));
    flt.FilterlisteAusFragen(true);
    flt.SetFilterAuswerten(true);
    QString err;
    EXPECT_FALSE(flt.FilterAnwenden(nullptr, &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(behalten(qda()), vorher);
}

TEST_F(UrlistFilterTest, DateFieldRangeAndRecordDays) {
    TestFrage f{QLatin1Char('f'), 1};
    TestFrage a{QLatin1Char('a'), 2, items(2)};
    erstellen({f, a});
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Datumsfeld = 1 WHERE Nr = 1")));
    ASSERT_TRUE(tf.FragenEinlesen(false));
    flt.setTableForm(&tf);
    const QStringList tage{"2024-05-01", "2024-05-09", "2024-05-10", "2024-05-11", "kein Datum"};
    for (int i = 0; i < tage.size(); ++i) {
        const qint64 r = sb.addRecord({1, 1}, 0, 8, QStringLiteral("2024-0%1-15 08:00:00").arg(i + 1));
        sb.addText(r, 1, tage.at(i));
    }
    sb.addRecord({QVariant(), 1}); // no time, no text

    // The range of a date field reaches the date test, also with the type the start-up reader
    // left; a text that is no date fails.
    setFilter(1, QStringLiteral("02.05.2024-10.05.2024"));
    EXPECT_EQ(anwenden(1), QStringLiteral("2,3"));
    // ODER with a filter that keeps all: every record.
    setFilter(2, QStringLiteral("A"));
    EXPECT_EQ(anwenden(2), QStringLiteral("1,2,3,4,5,6"));

    // The range of record days marks the records outside it; a record without time stays.
    alleAus();
    flt.DatumsFilterAn = true;
    flt.DatumsFilterStart = QDate(2024, 2, 1);
    flt.DatumsFilterEnde = QDate(2024, 4, 15);
    EXPECT_EQ(anwenden(1), QStringLiteral("2,3,4,6"));
    // Without a new test the range alone marks, and clears nothing.
    flt.DatumsFilterStart = QDate(2024, 3, 1);
    flt.SetFilterAuswerten(false);
    ASSERT_TRUE(flt.FilterAnwenden());
    EXPECT_EQ(behalten(qda()), QStringLiteral("3,4,6"));
}
