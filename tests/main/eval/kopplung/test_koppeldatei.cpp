// The coupling list file and the mean of a coupled question's counts.
#include "main/eval/core/koppeldatei.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// A header and two couplings with the awkward cells: a name containing the separator "|" and a
// name that is a single blank.
QList<QStringList> liste() {
    return {{"Nr", "Bezeichnung", "Kopplung", "gruppieren", "Filter"},
            {"A", "Schule | Freizeit", "1;2;3", "X", "F1<CR><LF>"},
            {"B", " ", "4", "", ""}};
}

} // namespace

TEST(KoppelDatei, RoundTripKeepsBarsAndEmptiesLoneBlanks) {
    const QStringList datei = KoppelDateiZeilen(liste());
    // The bar separates the columns, so one inside a cell is written as a degree sign and turned
    // back on reading.
    EXPECT_EQ(datei.at(1), QStringLiteral("A|Schule \u00B0 Freizeit|1;2;3|X|F1<CR><LF>"));
    EXPECT_EQ(datei.at(2), QStringLiteral("B||4||"));
    QList<QStringList> zurueck;
    QString fehler;
    ASSERT_TRUE(KoppelDateiLesen(datei, 4, zurueck, &fehler)) << fehler.toStdString();
    QList<QStringList> erwartet = liste();
    // The lone blank is written as an empty cell and cannot come back.
    erwartet[2][1].clear();
    EXPECT_EQ(zurueck, erwartet);
}

TEST(KoppelDatei, FilesOfAnotherShapeAreRefusedUnknownQuestionsDropped) {
    const struct {
        const char* name;
        QStringList datei;
    } schlecht[] = {
        {"zwei Spalten", {"Nr|Bezeichnung", "A|x"}},
        {"eine Zeile zu kurz", {"Nr|Bezeichnung|Kopplung|gruppieren|Filter", "A|x|1;2"}},
        {"sechs Spalten", {"Nr|Bezeichnung|Kopplung|gruppieren|Filter|mehr"}},
        {"zwölf Kopplungen", QStringList(13, QStringLiteral("A|x|1||"))},
    };
    for (const auto& f : schlecht) {
        SCOPED_TRACE(f.name);
        // Filled beforehand, to show that a refused file leaves the caller's list untouched. The
        // last case has five columns in each line and fails only by its 13 lines, a header and
        // twelve couplings.
        QList<QStringList> zeilen = liste();
        QString fehler;
        EXPECT_FALSE(KoppelDateiLesen(f.datei, 5, zeilen, &fehler));
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Datei ist keine Liste von Kopplungen"))) << fehler.toStdString();
        EXPECT_EQ(zeilen, liste());
    }
    QList<QStringList> zeilen;
    // With five questions, only 1 and 5 remain of "1;999;0;-3;b;5". The quotes around x are
    // removed and the empty last line gives no row.
    ASSERT_TRUE(KoppelDateiLesen({"Nr|Bezeichnung|Kopplung|gruppieren|Filter", "A|\"x\"|1;999;0;-3;b;5|X|", ""}, 5,
                                 zeilen, nullptr));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen.at(1).at(1), QStringLiteral("x"));
    EXPECT_EQ(zeilen.at(1).at(2), QStringLiteral("1;5"));
    // An empty file leaves no coupling.
    ASSERT_TRUE(KoppelDateiLesen({}, 5, zeilen, nullptr));
    EXPECT_TRUE(zeilen.isEmpty());
}

TEST(KoppelDatei, MeanOfCountsFromTheFirstValue) {
    // The default locale applies to the whole test program, so it is restored at the end.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The values count up from the first one: (1*1 + 0*2 + 3*3) / 4 = 2.5.
    EXPECT_EQ(KoppelMittelwert({1, 0, 3}, 1), QStringLiteral("2,50"));
    // The values are -1 and 0: (2*-1 + 2*0) / 4 = -0.5.
    EXPECT_EQ(KoppelMittelwert({2, 2}, -1), QStringLiteral("-0,50"));
    // Without any answers there is nothing to divide by, so the result is empty and not zero.
    EXPECT_EQ(KoppelMittelwert({0, 0, 0}, 1), QString());
    EXPECT_EQ(KoppelMittelwert({}, 1), QString());
    QLocale::setDefault(vorher);
}
