// The programs' one locale: a German user keeps his country's conventions, every other setting
// (C, English, French) gives German numbers.
#include "platform/locale/programmlocale.h"

#include <gtest/gtest.h>

TEST(ProgrammLocale, GermanForEveryUserSetting) {
    struct Fall {
        const char* nutzer;
        QLocale::Territory land;
        const char* zahl; // 1234.5 with two decimals, group separators left out
    };
    const Fall faelle[] = {
        {"C", QLocale::Germany, "1234,50"},     {"en_US", QLocale::Germany, "1234,50"},
        {"fr_FR", QLocale::Germany, "1234,50"}, {"de_DE", QLocale::Germany, "1234,50"},
        {"de_AT", QLocale::Austria, "1234,50"}, {"de_CH", QLocale::Switzerland, "1234.50"},
        {"de", QLocale::Germany, "1234,50"},
    };
    for (const Fall& f : faelle) {
        QLocale l = ProgrammLocaleFuer(QLocale(QString::fromLatin1(f.nutzer)));
        EXPECT_EQ(l.language(), QLocale::German) << f.nutzer;
        EXPECT_EQ(l.territory(), f.land) << f.nutzer;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        EXPECT_EQ(l.toString(1234.5, 'f', 2), QString::fromLatin1(f.zahl)) << f.nutzer;
    }
}

TEST(ProgrammLocale, BecomesTheDefaultAtStart) {
    const QLocale vorher;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(ProgrammLocale().name(), QStringLiteral("de_DE")); // the C default is not taken over
    ProgrammLocaleEinrichten();
    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_EQ(QLocale().name(), ProgrammLocale().name());
    QLocale::setDefault(vorher);
}
