// Stored-password scrambling.
#include "common/base/scramble.h"

#include "common/base/textutils.h"

#include "qstringprint.h"

#include <gtest/gtest.h>

TEST(Scramble, RoundTripsEveryCharacterAndKeepsFormat) {
    QString all;
    for (int c = 1; c <= 255; ++c)
        all.append(QChar(c));
    const QString stored = ScrambleText(all);
    EXPECT_EQ(stored.size(), 2 * all.size());
    for (QChar c : stored)
        EXPECT_TRUE(QStringLiteral("0123456789ABCDEF").contains(c)) << stored.toStdString();
    EXPECT_EQ(UnscrambleText(stored), all);
    EXPECT_EQ(UnscrambleText(stored.toLower()), all); // read back from a lower-cased source

    // No character keeps its code, and a prefix scrambles to a prefix.
    for (int c = 1; c <= 255; ++c)
        EXPECT_NE(stored.mid(2 * (c - 1), 2), QString::asprintf("%02X", c));
    EXPECT_TRUE(stored.startsWith(ScrambleText(all.left(10))));
    EXPECT_EQ(ScrambleText(""), "");
    EXPECT_EQ(UnscrambleText(""), "");
    EXPECT_EQ(ScrambleText("geheim"), ScrambleText("geheim"));
}

TEST(Scramble, TextBeyondLatin1RoundTrips) {
    const QString pw = QStringLiteral("Pa\u20ACss\u0142");
    EXPECT_EQ(UnscrambleText(ScrambleText(pw)), pw);
}

TEST(Scramble, LeavesSharedRandomGeneratorAlone) {
    // Were the shared generator reseeded by every scramble, the draws after each would repeat.
    (void)ScrambleText("secret");
    const QString first = RandomString(16);
    (void)UnscrambleText(ScrambleText("secret"));
    const QString second = RandomString(16);
    EXPECT_NE(first, second);
}
