// Counting settings of a question: class bounds of number questions and the evaluable notice.
#include "common/counting/tmm.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Checks how the setters of a TMM derive class bounds, labels and range, and which notices they
// post to their owner. The class tests drive the setters and read the resulting fields directly.
// The notice tests make a NoticeSink the owner, run the event loop so that posted events arrive,
// and compare the recorded pairs in order of arrival.
class NoticeSink : public QObject {
public:
    QList<QPair<int, int>> notices;  // 1165: evaluable state
    QList<QPair<int, int>> types;    // 1167: type letter
    bool event(QEvent* e) override {
        if (e->type() == TMMNoticeEvent::eventType()) {
            // The cast is valid only because the event type was matched first.
            auto* n = static_cast<TMMNoticeEvent*>(e);
            notices.append({n->wParam, n->lParam});
            return true;
        }
        if (e->type() == TMMTypeEvent::eventType()) {
            auto* n = static_cast<TMMTypeEvent*>(e);
            types.append({n->wParam, n->lParam});
            return true;
        }
        return QObject::event(e);
    }
};

QList<double> bounds(const TMM& m) {
    QList<double> r;
    for (const TDouble& d : m.fKlassenGrenzen)
        r.append(d.Wert);
    return r;
}

}  // namespace

TEST(TMMClasses, EvenClassesAreShiftedAndLastBoundLiesAboveMax) {
    TMM m;
    m.SetTyp(QLatin1Char('m'));
    m.SetMax(10);
    m.SetMin(0);  // unchanged: no recomputation needed
    m.SetVorgezaehlt(true);
    // Two classes need three bounds: (10 - 0) / 2 gives the width 5. The assertion also stops the
    // test before b[2] could be read out of range.
    ASSERT_EQ(m.fKlassenGrenzen.size(), 3);
    EXPECT_DOUBLE_EQ(m.fAbstand, 5);
    EXPECT_FALSE(m.fEinerKlassen);
    const QList<double> b = bounds(m);
    // Lower bounds sit 0.00001 below the round value and the last one 0.00001 above the maximum,
    // so 0, 5 and 10 never coincide with a bound.
    EXPECT_NEAR(b[0], -0.00001, 1e-12);
    EXPECT_NEAR(b[1], 4.99999, 1e-12);
    EXPECT_NEAR(b[2], 10.00001, 1e-12);
    EXPECT_EQ(m.fKlassenTexte, (QStringList{"0", "5", "10"}));

    // Labels follow the local number format, without group separators.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m.SetKlassenZahl(4);
    const QStringList komma = m.fKlassenTexte;
    m.SetMax(5000);
    const QStringList gross = m.fKlassenTexte;
    // The default locale is process-wide, so it is restored before the copied labels are compared.
    QLocale::setDefault(vorher);
    EXPECT_EQ(komma, (QStringList{"0", "2,5", "5", "7,5", "10"}));
    EXPECT_EQ(gross, (QStringList{"0", "1250", "2500", "3750", "5000"}));
}

TEST(TMMClasses, AsManyClassesAsValuesGiveSingleValueClasses) {
    TMM m;
    m.SetTyp(QLatin1Char('m'));
    m.SetVorgezaehlt(true);
    m.SetMin(1);
    m.SetMax(5);
    m.SetKlassenZahl(5);
    EXPECT_TRUE(m.fEinerKlassen);
    const QList<double> b = bounds(m);
    ASSERT_EQ(b.size(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(b[i], i + 1);
    // Single-value bounds stay unshifted except the last, which lies just above 5, although its
    // label reads 6.
    EXPECT_NEAR(b[5], 5.00001, 1e-12);
    EXPECT_EQ(m.fKlassenTexte, (QStringList{"1", "2", "3", "4", "5", "6"}));

    m.SetKlassenZahl(0);  // stored, nothing recomputed
    EXPECT_EQ(m.fKlassenZahl, 0);
    EXPECT_EQ(m.fKlassenGrenzen.size(), 6);
}

TEST(TMMClasses, SentinelsKeepRangeAtOne) {
    TMM m;
    m.SetMin(1.7e308);
    EXPECT_DOUBLE_EQ(m.fSpannweite, 1);
    // With both values set, maximum minus minimum would be -3.4e308, beyond the range of a double.
    m.SetMax(-1.7e308);
    EXPECT_DOUBLE_EQ(m.fSpannweite, 1);
}

TEST(TMMNotice, FreeTextIsAnnouncedEveryTimeEvaluableOnlyOnce) {
    NoticeSink sink;
    TMM m;
    // The tag comes back as the second number of each pair.
    m.Tag = 2;
    m.fOwner = &sink;
    m.SetTyp(QLatin1Char('f'));
    m.SetAuswertbar(false);
    m.SetAuswertbar(true);
    m.SetAuswertbar(true);
    QCoreApplication::processEvents();
    // The two calls with true yield a single {1, 2}.
    EXPECT_EQ(sink.notices, (QList<QPair<int, int>>{{0, 2}, {0, 2}, {1, 2}}));
}

TEST(TMMNotice, EverySetTypPostsTheLetterPositionAndTag) {
    NoticeSink sink;
    TMM m;
    m.Tag = 1;
    m.fOwner = &sink;
    for (char c : {'w', 'a', 's', 'm', 'f', 'A', 'a'})
        m.SetTyp(QLatin1Char(c));
    QCoreApplication::processEvents();
    // Positions count from 1 in the order w, a, s, m, f; capital A gives 0, so case matters.
    EXPECT_EQ(sink.types, (QList<QPair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {0, 1}, {2, 1}}));
    EXPECT_EQ(m.ftyp, QLatin1Char('a'));
    EXPECT_EQ(TMMTypeEvent::MessageNumber, 1167);
    EXPECT_NE(TMMTypeEvent::eventType(), TMMNoticeEvent::eventType());
}

TEST(TMMNotice, SameNumberKeepsCountedState) {
    TMM m;
    m.SetNr(4);
    m.SetAusgezaehlt(true);
    m.SetNr(4);
    EXPECT_TRUE(m.fausgezaehlt);
    // Only a different number discards the counted state.
    m.SetNr(5);
    EXPECT_FALSE(m.fausgezaehlt);
}
