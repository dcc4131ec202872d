// The page arithmetic: scale points, row layouts, button captions and shapes, the keys that pick
// buttons, the greeting's size and the window of a page width class.
#include "interview/core/seitenlogik.h"

#include <gtest/gtest.h>

namespace {
// Checks the calculations behind an interview page by comparing plain return values, so no window
// or survey file is needed. Most tests run a table of cases through one function, with a trace
// that names the failing case. For the scales, one helper builds a question from the few fields
// that matter and another turns the resulting points into a short text, so that a whole scale is
// compared as one string. The key test is the exception to independent calls: a flag passes from
// one call to the next.
TInterviewFrage skala(int items, int start, bool absteigend, bool ohneMitte) {
    TInterviewFrage f;
    f.typ = QLatin1Char('s');
    f.itemCount = items;
    f.minSkala = start;
    f.descending = absteigend;
    f.noCenter = ohneMitte;
    return f;
}
// Joins the points with blanks, each as value/shown/item; a "no answer" point has k in place of
// the shown number.
QString werte(const QVector<TSkalenPunkt>& p) {
    QStringList l;
    for (const TSkalenPunkt& x : p)
        l << QStringLiteral("%1/%2/%3").arg(x.wert).arg(x.keineAngabe ? QStringLiteral("k") : QString::number(x.gezeigt)).arg(x.item);
    return l.join(QLatin1Char(' '));
}
} // namespace

TEST(SeitenLogik, ScalePoints) {
    struct Fall {
        TInterviewFrage f;
        bool ka;
        const char* erwartet; // value/shown/item per row
    };
    // The first scale runs from -2 to 2 without its centre: the point 3/0/3 is missing, and the
    // points behind it keep 4 and 5 instead of moving up. The second is descending, so item 1 has
    // value 5. The third gets a sixth row for "no answer" behind its five points.
    for (const Fall& c : {Fall{skala(5, -2, false, true), false, "1/-2/1 2/-1/2 4/1/4 5/2/5"},
                          Fall{skala(5, 1, true, false), false, "5/5/1 4/4/2 3/3/3 2/2/4 1/1/5"},
                          Fall{skala(5, 1, false, false), true, "1/1/1 2/2/2 3/3/3 4/4/4 5/5/5 6/k/6"}}) {
        SCOPED_TRACE(c.erwartet);
        EXPECT_EQ(werte(SkalenPunkte(c.f, c.ka)), QString::fromLatin1(c.erwartet));
    }
}

TEST(SeitenLogik, RowLayouts) {
    struct Fall {
        int zeilen, formHoehe;
        int spalten, spItems;
        double fontfac;
    };
    // With several columns spItems is the row count divided by the columns and rounded up: 11 / 2
    // gives 6, 31 / 4 gives 8, 25 / 3 gives 9. With a single column it is one more than the rows,
    // 11 for 10. Eleven rows need two columns at height 500 but fit into one at 600.
    for (const Fall& c : {Fall{11, 500, 2, 6, 0.9}, Fall{10, 500, 1, 11, 1.0}, Fall{11, 600, 1, 12, 1.0},
                          Fall{31, 500, 4, 8, 0.63}, Fall{25, 500, 3, 9, 0.63}}) {
        SCOPED_TRACE(c.zeilen);
        const TZeilenMass m = ZeilenLayout(c.zeilen, 800, 400, c.formHoehe);
        EXPECT_EQ(m.spalten, c.spalten);
        EXPECT_EQ(m.spItems, c.spItems);
        EXPECT_DOUBLE_EQ(m.fontfac, c.fontfac);
    }
    // 11 items in two columns: 6 in the first, 5 in the second.
    const TZeilenMass m = ZeilenLayout(11, 800, 400, 500);
    EXPECT_EQ(11 - m.spItems, 5);
}

TEST(SeitenLogik, CaptionsShapesAndKeys) {
    EXPECT_EQ(KnopfBeschriftung(QLatin1Char('a'), 3, true), QStringLiteral("c"));
    EXPECT_EQ(KnopfBeschriftung(QLatin1Char('w'), 3, true), QStringLiteral("C"));
    EXPECT_EQ(KnopfBeschriftung(QLatin1Char('s'), 1, true, -2), QStringLiteral("-2"));
    // With the codes switched off the caption no longer tells the items apart, only the kind of
    // question: a degree sign for single choice, # for multiple choice.
    EXPECT_EQ(KnopfBeschriftung(QLatin1Char('a'), 3, false), QString(QChar(0x00B0)));
    EXPECT_EQ(KnopfBeschriftung(QLatin1Char('w'), 3, false), QStringLiteral("#"));
    struct Form {
        const char* caption;
        TKnopfForm form;
    };
    // The shape follows from the caption alone. Numbers stay circles even with two characters, as
    // "-2" and "10" show, while longer text and an empty caption give the normal shape.
    for (const Form& f : {Form{"d", TKnopfForm::Kreis}, Form{"D", TKnopfForm::Quadrat}, Form{"#", TKnopfForm::Quadrat},
                          Form{"\xc2\xb0", TKnopfForm::Kreis}, Form{"-2", TKnopfForm::Kreis}, Form{"10", TKnopfForm::Kreis},
                          Form{">", TKnopfForm::Pfeil}, Form{"abcd", TKnopfForm::Normal}, Form{"", TKnopfForm::Normal}}) {
        SCOPED_TRACE(f.caption);
        EXPECT_EQ(KnopfFormVon(QString::fromUtf8(f.caption)), f.form);
    }
    // "0" picks the caption "0" on a -2..2 scale, "10" on a 1..10 scale; negative points only
    // through the minus mode.
    const QStringList mitte{QStringLiteral("-2"), QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1"),
                            QStringLiteral("2")};
    // The flag is both read and written by the calls below, so their order matters: "-" picks
    // nothing and sets it, and the next digit uses it up. The key "1" therefore first finds index
    // 3, the caption "1", and after the minus index 1, the caption "-1".
    bool minus = false;
    EXPECT_EQ(TastenTreffer(mitte, QStringLiteral("0"), &minus), QVector<int>{2});
    EXPECT_EQ(TastenTreffer(mitte, QStringLiteral("1"), &minus), QVector<int>{3});
    EXPECT_TRUE(TastenTreffer(mitte, QStringLiteral("-"), &minus).isEmpty());
    EXPECT_TRUE(minus);
    EXPECT_EQ(TastenTreffer(mitte, QStringLiteral("1"), &minus), QVector<int>{1});
    EXPECT_FALSE(minus);
    QStringList zehn;
    for (int i = 1; i <= 10; ++i)
        zehn << QString::number(i);
    // This scale has no caption "0", so the key falls to "10" at index 9.
    EXPECT_EQ(TastenTreffer(zehn, QStringLiteral("0"), &minus), QVector<int>{9});
    EXPECT_EQ(TastenTreffer({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("B"), &minus), QVector<int>{1});
}

TEST(SeitenLogik, GreetingSizeWindowSizeAndTexts) {
    EXPECT_EQ(AnredeSchriftgroesse(600, 1.0, 200), 12);
    EXPECT_EQ(AnredeSchriftgroesse(675, 1.0, 2000), 10); // 13.5 -> 14, / 1.35
    EXPECT_EQ(InterviewFenstergroesse(800, 2000), QSize(800, 600));
    EXPECT_EQ(InterviewFenstergroesse(900, 2000), QSize(1200, 900));
    // The window keeps the ratio 4:3 and stays below the given height: 728 is 40 less than 768,
    // and 728 * 4 / 3 = 970.67 is rounded to 971.
    EXPECT_EQ(InterviewFenstergroesse(1600, 768), QSize(971, 728));
    // The jump target behind the arrow is cut off, with a long or a short arrow, and the bold tags
    // become ^f marks.
    EXPECT_EQ(ItemAnzeigeText(QStringLiteral("<b>Ja</b> --> 5")), QStringLiteral("^fJa^f"));
    EXPECT_EQ(ItemAnzeigeText(QStringLiteral("Nein -> 7")), QStringLiteral("Nein"));
    // A blank before the line break joins the two lines; a break without one stays.
    EXPECT_EQ(AnredeAnzeigeText(QStringLiteral("Liebe \r\nGäste\r\nDanke")), QStringLiteral("Liebe Gäste\r\nDanke"));
}
