// Value marks formatted from the value.
#include "main/eval/charts/markentext.h"

#include <gtest/gtest.h>

// Runs MarkText over a table of values with their decimals, percent flag and expected German text.
// Whole numbers drop the decimals, so 7 gives "7", while 0.96 at one decimal keeps them and gives
// "1,0". Halves round away from zero: 2.5 becomes "3".
TEST(MarkText, RoundsFromTheValue) {
    const QLocale de(QLocale::German, QLocale::Germany);
    const struct {
        double value;
        int decimals;
        bool percent;
        const char* want;
    } cases[] = {
        {12.35, 1, false, "12,4"},  {12.34, 1, false, "12,3"},     {0.96, 1, false, "1,0"},
        {7, 1, false, "7"},         {0.056, 2, false, "0,06"},     {3.5, 2, false, "3,50"},
        {2.5, 0, false, "3"},       {-1.6, 0, false, "-2"},        {45.04, 1, true, "45,0%"},
        {45, 1, true, "45%"},       {1234.56, 2, false, "1.234,56"}, {1234.5, 1, false, "1.234,5"},
        {999.96, 1, false, "1.000,0"}, {-0.04, 1, false, "0,0"},   {2.25, -1, false, "2"},
        {1000000, 1, false, "1.000.000"}, {0.0004, 2, false, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkText(c.value, c.decimals, c.percent, de), QString::fromUtf8(c.want))
            << c.value << " with " << c.decimals;
    // Separators come from the locale passed in, so the same number gets a comma for thousands and
    // a point for decimals.
    EXPECT_EQ(MarkText(1234.56, 1, false, QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("1,234.6"));
}
