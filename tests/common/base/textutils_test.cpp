// Text routines: ReplaceAll, trimming, hexadecimal, line-break markers, colours, dates.
#include "common/base/textutils.h"

#include "qstringprint.h"
#include <QLocale>

#include <gtest/gtest.h>

// Holds the text routines to fixed pairs of input and expected output, without files or a fixture.
// Several pairs pin down edge cases that callers may meet, such as empty texts, lone line breaks
// and bad digits. The default QLocale belongs to the whole process, so the tests that switch it
// set it again at their end.
TEST(TextUtils, OneReaderOfNumberTextsWhateverTheLocale) {
    struct Fall {
        const char* text;
        bool ok;
        double value;
    };
    // Point and comma both count as the decimal sign, but a text may hold only one of them:
    // "1.500" is 1.5, not 1500, and "1.234,5" is refused.
    const Fall faelle[] = {
        {"1.500", true, 1.5},  {"1,5", true, 1.5},    {"-0,5", true, -0.5}, {"1e3", true, 1000},
        {" 7 ", true, 7},      {"+2.25", true, 2.25}, {"1,5E2", true, 150}, {"", false, 0},
        {"1.234,5", false, 0}, {"1,234.5", false, 0}, {"1.2.3", false, 0},  {"zwei", false, 0},
        {"7 kg", false, 0},
    };
    for (const QLocale& l :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English), QLocale::c()}) {
        QLocale::setDefault(l);
        for (const Fall& f : faelle) {
            // The -1 shows that a refused text sets v to 0 instead of leaving it alone.
            double v = -1;
            EXPECT_EQ(LiesZahl(QString::fromUtf8(f.text), v), f.ok)
                << f.text << " " << l.name().toStdString();
            EXPECT_DOUBLE_EQ(v, f.value) << f.text << " " << l.name().toStdString();
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST(TextUtils, ReplaceAllCollapsesRuns) {
    QString s = "a  b   c    d";
    // A single pass would turn the four blanks before d into two, so the result has to be searched
    // again until no pair is left.
    ReplaceAll(s, "  ", " ");
    EXPECT_EQ(s, "a b c d");

    s = "aab";
    // The first replacement turns "aab" into "ab", which is itself a match and becomes "b".
    ReplaceAll(s, "ab", "b");
    EXPECT_EQ(s, "b");

    s = "x  \r\ny \r\n";
    ReplaceAll(s, " \r\n", "\r\n");
    EXPECT_EQ(s, "x\r\ny\r\n");

    s = "same";
    ReplaceAll(s, "a", "a");
    EXPECT_EQ(s, "same");
    ReplaceAll(s, "", "x");
    EXPECT_EQ(s, "same");
}

TEST(TextUtils, ReplaceAllTerminatesWhenReplacementContainsSearch) {
    QString s = "a;b;c";
    // Here the replacement contains the search text, so searching the result again would never
    // end; each original match is replaced just once.
    ReplaceAll(s, ";", ";;");
    EXPECT_EQ(s, "a;;b;;c");

    s = "<br><br>";
    ReplaceAll(s, "<br>", "<br>\r\n");
    EXPECT_EQ(s, "<br>\r\n<br>\r\n");
}

TEST(TextUtils, ReplaceAllCollapsesALongRunAndReplacesEveryPair) {
    // A long run of blanks collapses to one; bench_textutils holds the time to the text's length.
    QString s = "x" + QString(400000, u' ') + "y";
    ReplaceAll(s, "  ", " ");
    EXPECT_EQ(s, "x y");
    QString t = QString("ab").repeated(200000);
    ReplaceAll(t, "ab", "c");
    EXPECT_EQ(t, QString(200000, u'c'));
}

TEST(TextUtils, TrimPadQuotes) {
    EXPECT_EQ(TrimBlanks("  "), "");
    // Only blanks are trimmed: the tab stays and ends the trimming on the left.
    EXPECT_EQ(TrimBlanks(" \ta b "), "\ta b");
    EXPECT_EQ(TrimRightBlanks(" "), "");
    // A text of nothing but blanks keeps one, while TrimBlanks empties it.
    EXPECT_EQ(TrimLeftBlanks("  "), " ");
    EXPECT_EQ(TrimLeftBlanks("  a "), "a ");
    EXPECT_EQ(PadLeft("7", 3, u'0'), "007");
    EXPECT_EQ(PadLeft("1234", 3, u'0'), "1234");
    EXPECT_EQ(StripQuotes("\"a\""), "a");
    EXPECT_EQ(StripQuotes("a\""), "a");
    // The leading quote goes, but the closing one stays when another quote stands before it.
    EXPECT_EQ(StripQuotes("\"a\"b\""), "a\"b\"");
    EXPECT_TRUE(IsIntegerText("+12"));
    EXPECT_FALSE(IsIntegerText("+"));
    EXPECT_FALSE(IsIntegerText("1 2"));
    EXPECT_FALSE(IsIntegerText(""));
    EXPECT_FALSE(IsDigitsOnly("-1"));
    EXPECT_EQ(ReplaceUmlauts("Größe Übel"), "Groesse Uebel");
    EXPECT_EQ(RandomString(12).size(), 12);
    EXPECT_EQ(HtmlBrToText("<b>a</b><br>b"), "a\r\nb");
}

TEST(TextUtils, Hexadecimal) {
    EXPECT_EQ(HexToInt("1F"), 31);
    EXPECT_EQ(HexToInt("1f"), 31);
    // The result works out as 1 * 16 - 1: the bad digit counts as -1 and does not make the call
    // fail.
    EXPECT_EQ(HexToInt("1G"), 15);
    EXPECT_EQ(HexToInt(""), 0);
    // Eight F digits fill all 32 bits, which read as a signed number give -1.
    EXPECT_EQ(HexToInt("FFFFFFFF"), -1);
    EXPECT_EQ(IntToHexDigits(0x1A2B, 6), "001A2B");
    // Too narrow a width keeps the low digits and drops the high ones.
    EXPECT_EQ(IntToHexDigits(0x1A2B, 2), "2B");
    EXPECT_EQ(IntToHexDigits(5, 0), "");
    EXPECT_EQ(TextToHex("Ab"), "4162");
    // The odd fifth digit has no partner and is dropped.
    EXPECT_EQ(HexToText("4162F"), "Ab");
    QString all;
    for (int c = 1; c < 256; ++c)
        all.append(QChar(c));
    EXPECT_EQ(HexToText(TextToHex(all)), all);
}

TEST(TextUtils, LineBreakMarkers) {
    // Only the full CRLF pair is encoded; a lone LF stays.
    EXPECT_EQ(EncodeLineBreaks("a\r\nb\nc"), "a<CR><LF>b\nc");
    EXPECT_EQ(LineBreakTagsToCrLf("a<CR><LF>b[CR][LF]c<crlf>d<CRLF>e"), "a\r\nb\r\nc\r\nd\r\ne");
    EXPECT_EQ(LineBreakTagsToCr("a<CR><LF>b"), "a\rb");
    EXPECT_EQ(CrLfToTags("a\r\nb\r"), "a<CR><LF>b<CR>");
    EXPECT_EQ(TrimTrailingCrLf("x\r\n\r\n"), "x");
    EXPECT_EQ(TrimTrailingCrLf("\r\n"), "");
    // The short form leaves a text that is just one pair alone, yet removes both when there are
    // two.
    EXPECT_EQ(TrimTrailingCrLfShort("\r\n"), "\r\n");
    EXPECT_EQ(TrimTrailingCrLfShort("\r\n\r\n"), "");
}

TEST(TextUtils, Colours) {
    // The number keeps red in its lowest byte, the reverse of the HTML order.
    EXPECT_EQ(HtmlHexToColor("FF0000"), 255u);
    EXPECT_EQ(HtmlHexToColor("#FF0000"), 255u);
    EXPECT_EQ(HtmlHexToColor("$0000FF"), 0xFF0000u);
    EXPECT_EQ(ColorToHtmlHex(255), "FF0000");
    // The top byte FF is ignored; red 56, green 34 and blue 12 are then written in HTML order.
    EXPECT_EQ(ColorToHtmlHex(0xFF123456u), "563412");
}

TEST(TextUtils, DatesInGermanOrder) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DateToYearFirst("24.12.2024"), "2024/12/24");
    EXPECT_EQ(DateFromYearFirst("2024/12/24"), "24.12.2024");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DateToYearFirst("12/24/2024"), "2024/12/24");
    EXPECT_EQ(DateFromYearFirst("2024/12/24"), "12/24/2024");
    QLocale::setDefault(previous);
}

TEST(TextUtils, UnixTimesCarryOneHourShift) {
    // Zero stands for one o'clock local time, not midnight, whatever time zone the machine is in.
    const QDateTime oneAm(QDate(1970, 1, 1), QTime(1, 0));
    EXPECT_EQ(DateTimeToUnix(oneAm), "0");
    EXPECT_EQ(UnixToDateTime("0"), oneAm);
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 30, 15));
    EXPECT_EQ(UnixToDateTime(DateTimeToUnix(summer)), summer);
    bool ok = true;
    // ok starts as true, so the check below shows that the call itself cleared it.
    EXPECT_FALSE(UnixToDateTime("x", &ok).isValid());
    EXPECT_FALSE(ok);
}

TEST(TextUtils, SourceTidying) {
    QStringList css = {"p {", "  color:red;", "}", "h1 {"};
    CompactCssText(css);
    EXPECT_EQ(css, QStringList{"p { color:red;}h1 {"});

    QStringList js = {"var a = 1; // note  ", "/* block", " still */ var b = 2;   ", "c();"};
    StripComments(js);
    // The line holding only the start of the block vanishes, while code after the closing mark
    // keeps its leading blank.
    EXPECT_EQ(js, (QStringList{"var a = 1;", " var b = 2;", "c();"}));
    QStringList open = {"x(); /* never closed", "y();"};
    StripComments(open);
    // An unclosed block comment swallows everything to the end, the y() line included.
    EXPECT_EQ(open, QStringList{"x();"});
}
