// Fields of saved-evaluation lines: escaping round trips, field reading, written forms of numbers,
// booleans and colours, and the section locator.
#include "common/counting/auswertfeld.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(AuswertFeld, EscapedTextsSurviveInOneField) {
    const QString text = QStringLiteral("a;b\r\n#c");
    EXPECT_EQ(AuswertFeldKodieren(text), QStringLiteral("a#059b#013#010#035c;"));
    const QString codes = QStringLiteral("x#035y");
    EXPECT_EQ(AuswertFeldKodieren(codes), QStringLiteral("x#035035y;"));
    const QString oddities = QStringLiteral("\x01 and # at the end #");
    for (const QString& t : {text, codes, oddities, QStringLiteral("#010"), QStringLiteral("a\nb\rc")}) {
        const QString line = QStringLiteral("7;") + AuswertFeldKodieren(t) + QStringLiteral("w;");
        const QString back = AuswertFeldLesen(line, 2);
        if (t.contains(QChar(0x01)))
            EXPECT_EQ(back, QString(t).replace(QChar(0x01), QLatin1Char('#')));
        else
            EXPECT_EQ(back, t);
        EXPECT_EQ(AuswertFeldLesen(line, 3), QStringLiteral("w"));
    }
}

TEST(AuswertFeld, EmptyBlankAndMissingFieldsReadEmpty) {
    const QString line = QStringLiteral("a;; ;d;");
    EXPECT_EQ(AuswertFeldLesen(line, 1), QStringLiteral("a"));
    EXPECT_EQ(AuswertFeldLesen(line, 2), QString());
    EXPECT_EQ(AuswertFeldLesen(line, 3), QString());
    EXPECT_EQ(AuswertFeldLesen(line, 4), QStringLiteral("d"));
    EXPECT_EQ(AuswertFeldLesen(line, 9), QString());
    EXPECT_EQ(AuswertFeldAnzahl(line), 5);
    bool ok = true;
    EXPECT_EQ(AuswertFeldLesen(QStringLiteral("x#1y;"), 1, &ok), QStringLiteral("x#1y"));
    EXPECT_FALSE(ok);
}

TEST(AuswertFeld, WrittenFormsOfValues) {
    EXPECT_EQ(AuswertFeldZahl(12), QStringLiteral("12;"));
    EXPECT_EQ(AuswertFeldZahl(-3), QStringLiteral("-3;"));
    EXPECT_EQ(AuswertFeldRef(17), QStringLiteral("R17;"));
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(AuswertFeldReal(0.5, de), QStringLiteral("0,5;"));
    EXPECT_EQ(AuswertFeldReal(1.0 / 3, de), QStringLiteral("0,333333333333333;"));
    EXPECT_EQ(AuswertFeldReal(1e20, QLocale::c()), QStringLiteral("1E20;"));
    EXPECT_EQ(AuswertFeldBool(false), QStringLiteral("f;"));
    EXPECT_EQ(AuswertFeldBool(true), QStringLiteral("w;"));
    EXPECT_FALSE(AuswertFeldIstWahr(QStringLiteral("f")));
    EXPECT_TRUE(AuswertFeldIstWahr(QStringLiteral("F")));
    EXPECT_TRUE(AuswertFeldIstWahr(QString()));
    EXPECT_EQ(AuswertFeldFarbe(0xFFFFFF), QStringLiteral("FFFFFF;"));
    EXPECT_EQ(AuswertFeldFarbe(0), QStringLiteral("000000;"));
    EXPECT_EQ(AuswertFarbeHex(0x0000FF), QStringLiteral("0000FF"));
    EXPECT_EQ(AuswertFarbeHex(-16777201), QStringLiteral("FF00000F")); // a system colour constant
}

TEST(AuswertFeld, SectionStarts) {
    // Older index layout, 10 questions, no groups, classes or couplings.
    QStringList f(60, QStringLiteral("0"));
    f[15 - 1] = f[18 - 1] = f[49 - 1] = f[50 - 1] = QStringLiteral("f");
    const QString alt = f.join(QLatin1Char(';'));
    EXPECT_EQ(AuswertAbschnittStart(alt, 1, 10, false), 52);
    EXPECT_EQ(AuswertAbschnittStart(alt, 6, 10, false), 82);
    EXPECT_EQ(AuswertAbschnittStart(alt, 7, 10, false), 0);  // bubble A switched off
    EXPECT_EQ(AuswertAbschnittStart(alt, 10, 10, false), 0); // written before these blocks existed
    EXPECT_EQ(AuswertAbschnittStart(alt, 16, 10, false), 0);

    // Reference layout: 2 groups of A, 3 manual classes of A, 2 question entries, one coupling with
    // two pairs, bubble A shown, two user texts of A, one of B.
    QStringList g(130, QStringLiteral("0"));
    g[11 - 1] = QStringLiteral("2");
    g[14 - 1] = QStringLiteral("3");
    g[15 - 1] = QStringLiteral("w");
    g[18 - 1] = QStringLiteral("f");
    g[49 - 1] = QStringLiteral("w");
    g[50 - 1] = QStringLiteral("f");
    g[52 - 1] = QStringLiteral("2");
    // A1 57, A2 61, A3 61, A4 64, A5 64, A6 72
    g[72 - 1] = QStringLiteral("1");
    g[79 - 1] = QStringLiteral("2"); // k = 76: pairs at k + 3 = 79 -> A7 = 76 + 4 + 4 = 84
    // A8 = 95, A9 = 95, B10 = 99, B11 = 110, B12 = 110 + 2 + 1 = 113, B13 = 113 + 1 + 1 = 115
    g[110 - 1] = QStringLiteral("2");
    g[113 - 1] = QStringLiteral("1");
    const QString neu = g.join(QLatin1Char(';'));
    const int expected[][2] = {{1, 57}, {2, 61}, {3, 61}, {4, 64}, {5, 64}, {6, 72}, {7, 84}, {8, 0},
                               {9, 95}, {10, 100}, {11, 99}, {12, 118}, {16, 122}};
    for (const auto& e : expected)
        EXPECT_EQ(AuswertAbschnittStart(neu, e[0], 99, true), e[1]) << "code " << e[0];

    bool ok = true;
    g[11 - 1] = QStringLiteral("zwei");
    EXPECT_EQ(AuswertAbschnittStart(g.join(QLatin1Char(';')), 3, 99, true, &ok), 0);
    EXPECT_FALSE(ok);
}
