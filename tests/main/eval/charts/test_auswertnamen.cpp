// Names of saved evaluations: proposals and whole-name replacement.
#include "main/eval/charts/auswertnamen.h"

#include <gtest/gtest.h>

TEST(EvaluationNames, Proposals) {
    const QString sixty = QStringLiteral("Wie zufrieden sind Sie mit der Beratung in unserer Filiale heute");
    const struct {
        QString text;
        QStringList names;
        QString want;
    } cases[] = {
        {QStringLiteral("Umsatz"), {QStringLiteral("Umsatz01"), QStringLiteral("Umsatz02")}, QStringLiteral("Umsatz03")},
        {QStringLiteral("Umsatz"), {QStringLiteral("umsatz01")}, QStringLiteral("Umsatz02")},
        {QStringLiteral("Umsatz"), {}, QStringLiteral("Umsatz01")},
        {sixty, {}, QStringLiteral("Wie zufrieden sind Sie mit der Beratung in01")},
        {QString(60, QLatin1Char('x')), {}, QString(50, QLatin1Char('x')) + QStringLiteral("01")},
        {QStringLiteral("Preis; Leistung\r\nneu"), {}, QStringLiteral("Preis, Leistung neu01")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposeEvaluationName(c.text, c.names), c.want) << c.text.toStdString();
    // All of 01 to 98 taken: the count goes on instead of repeating a taken name.
    QStringList taken;
    for (int i = 1; i <= 98; ++i)
        taken << QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(ProposeEvaluationName(QStringLiteral("A"), taken), QStringLiteral("A99"));
    taken << QStringLiteral("A99");
    EXPECT_EQ(ProposeEvaluationName(QStringLiteral("A"), taken), QStringLiteral("A100"));
}

TEST(EvaluationNames, AddOrReplaceMatchesWholeNames) {
    QStringList names{QStringLiteral("Umsatz01"), QStringLiteral("Alter")};
    QStringList lines{QStringLiteral("Umsatz01;1;2"), QStringLiteral("Alter;3")};
    // "Umsatz" is only the beginning of "Umsatz01": a new entry.
    EXPECT_EQ(AddOrReplaceEvaluation(names, lines, QStringLiteral("Umsatz"), QStringLiteral("x;9")), 2);
    EXPECT_EQ(names, QStringList({QStringLiteral("Umsatz01"), QStringLiteral("Alter"), QStringLiteral("Umsatz")}));
    EXPECT_EQ(lines[2], QStringLiteral("Umsatz;9"));
    // The same whole name in other letters replaces.
    EXPECT_EQ(AddOrReplaceEvaluation(names, lines, QStringLiteral("ALTER"), QStringLiteral("y;5")), 1);
    EXPECT_EQ(lines[1], QStringLiteral("ALTER;5"));
    EXPECT_EQ(names.size(), 3);
    // A name never brings a field separator into the line.
    AddOrReplaceEvaluation(names, lines, QStringLiteral("a;b"), QStringLiteral("z;1"));
    EXPECT_EQ(lines.last(), QStringLiteral("a,b;1"));
}
