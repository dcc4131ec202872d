// Query building: each value is encoded exactly once and reaches a script as typed.
#include "platform/net/urlcoding.h"

#include <gtest/gtest.h>

// A typed percent sign is data: "%41" becomes "%2541" and decodes back to "%41", not to "A". The
// characters : / ? stay as they are.
TEST(UrlCoding, QueryValuesAreEncodedOnce) {
    struct Case {
        QString value;
        QByteArray encoded;
    } cases[] = {
        {"abc-_.~XYZ09", "abc-_.~XYZ09"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1 %41#;", "1%2B1%20%2541%23%3B"},
        {QString::fromUtf8("ä€"), "%C3%A4%E2%82%AC"},
        {"Zeile1\r\nZeile2", "Zeile1%0D%0AZeile2"},
        {"http://x/y?z", "http://x/y?z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeQueryValue(c.value), c.encoded) << c.value.toStdString();
}

// No pairs give no question mark, an empty name leaves only its separator ("&&"), and a third
// member of true passes the value on unchanged.
TEST(UrlCoding, BuildQueryKeepsOrderEmptyPairsAndPreEncodedValues) {
    EXPECT_EQ(BuildQuery({}), QByteArray());
    EXPECT_EQ(BuildQuery({{"a", "1"}, {"b", "2"}}), QByteArray("?a=1&b=2"));
    EXPECT_EQ(BuildQuery({{"a", "1"}, {"", "x"}, {"b", "2"}}), QByteArray("?a=1&&b=2"));
    EXPECT_EQ(BuildQuery({{"T", "%E4%26", true}, {"U", "%E4"}}), QByteArray("?T=%E4%26&U=%25E4"));
}

TEST(UrlCoding, ParamsEncodeLeavesEscapesAndSeparators) {
    // Works on a whole address: & and = stay separators and the valid escape %41 is kept.
    EXPECT_EQ(ParamsEncode(QString::fromUtf8("http://h/s.php?a=b c&d=%41ä#|")),
              QByteArray("http://h/s.php?a=b%20c&d=%41%C3%A4%23%7C"));
    // "%4" is no full escape, so its percent sign is encoded.
    EXPECT_EQ(ParamsEncode("x%4"), QByteArray("x%254"));
}

TEST(UrlCoding, UrlWithoutQueryDropsQueryAndUser) {
    EXPECT_EQ(UrlWithoutQuery("https://u:p@h:8443/a/b.php?TPassworts=geheim#f"), QString("https://h:8443/a/b.php"));
    EXPECT_EQ(UrlHost("https://h:8443/a"), QString("h"));
}
