// HTML and percent coding of stored texts; percent coding checked against Python's urllib.
#include "common/base/htmlurl.h"

#include "tempdir.h"
#include "tooltest.h"

#include "qstringprint.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {
// Checks the percent coding and the HTML conversion of stored texts. The table below is encoded by
// UrlEncode and by a Python script, and both must agree; the other tests compare single texts with
// written-out results. The text-to-HTML conversion remembers open marks between calls, so its test
// depends on the order of its calls and on resetting the toggles first.
const QStringList kUrlTable = {
    "Größe",
    "a b",
    "a&b=c",
    "1+1=2",
    "100%",
    "x;y",
    "Straße Ä Ö Ü ß",
    "€uro",
    "%25",
    "a%26b",
    "",
    "Ab-_09z",
    "!\"#$'()*,/:<>?@[\\]^`{|}",
    "ä&=+%; Ende",
};
}

// The script encodes the table and decodes both its own codes and six extra texts. The table's
// characters must exist in Windows-1252, since Python's quote raises an error on others; such a
// character is checked in the next test instead.
TEST(UrlCoding, AgreesWithPythonUrllib) {
    if (!toolAvailable("python3"))
        GTEST_SKIP() << "python3 not available";
    // Safe characters: letters, digits, "-" and "_" (Python never codes "." and "~", so the table
    // holds neither). An encoded "&" stays encoded when decoding; a decoded ";" stays ";".
    const QByteArray script = R"PY(
import sys, json
from urllib.parse import quote, unquote_plus
texts = json.load(sys.stdin)
enc = [quote(t, safe='-_', encoding='cp1252') for t in texts]
extra = ['a+b', '%3B', 'a%26b', '%2526', '%e4x', '%41%42']
dec = ['%26'.join(unquote_plus(p, encoding='cp1252') for p in q.split('%26')) for q in enc + extra]
print(json.dumps({'enc': enc, 'decin': enc + extra, 'dec': dec}))
)PY";
    const QByteArray input = QJsonDocument(QJsonArray::fromStringList(kUrlTable)).toJson();
    const ToolResult r = runTool("python3", {"-c", QString::fromUtf8(script)}, input);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    const QJsonArray enc = o.value("enc").toArray(), decIn = o.value("decin").toArray(),
                     dec = o.value("dec").toArray();
    // Output that is not valid JSON would give empty arrays, and this check stops the test there.
    ASSERT_EQ(enc.size(), kUrlTable.size());
    for (int i = 0; i < kUrlTable.size(); ++i) {
        EXPECT_EQ(UrlEncode(kUrlTable[i]), enc[i].toString()) << kUrlTable[i].toStdString();
        const QString back = UrlDecode(UrlEncode(kUrlTable[i]));
        // The round trip is exact except for the ampersand: a&b=c is encoded as a%26b%3Dc and
        // comes back as a%26b=c. A text that already holds %26 is encoded as %2526 and comes back
        // unchanged. The copy is needed because replace() changes the string it is called on.
        EXPECT_EQ(back, QString(kUrlTable[i]).replace("&", "%26")) << kUrlTable[i].toStdString();
    }
    ASSERT_EQ(decIn.size(), dec.size());
    // A loop of its own, as this list is longer than the table: 14 encoded texts plus the 6
    // extras.
    for (int i = 0; i < decIn.size(); ++i)
        EXPECT_EQ(UrlDecode(decIn[i].toString()), dec[i].toString()) << decIn[i].toString().toStdString();
}

TEST(UrlCoding, DecodesEachCodeOnce) {
    EXPECT_EQ(UrlDecode("a%3Bb"), "a;b"); // never ".,"
    EXPECT_EQ(UrlDecode("x;y"), "x;y");
    EXPECT_EQ(UrlDecode("a%26b"), "a%26b");
    EXPECT_EQ(UrlDecode("a+b"), "a b");
    // %25 gives a percent sign, and the 41 after it is not read again as part of a new code; a
    // second pass would give A.
    EXPECT_EQ(UrlDecode("%2541"), "%41");
    // UTF-8 byte pairs are understood as well as the single Windows-1252 bytes that the Python
    // comparison covers.
    EXPECT_EQ(UrlDecode("%C3%A4"), "ä");
    // A percent sign without two hex digits after it is ordinary text.
    EXPECT_EQ(UrlDecode("50%"), "50%");
    EXPECT_EQ(UrlDecode("%zz"), "%zz");
    // The coded plus must survive: were %2B decoded before the plus signs are replaced, the text
    // would end in a space.
    EXPECT_EQ(UrlDecodePlus("a+b%2B"), "a b+");
    EXPECT_EQ(UrlEncode("a b&c"), "a%20b%26c");
    EXPECT_EQ(UrlEncode("\u0142"), "%C5%82"); // not in Windows-1252: UTF-8 bytes
    EXPECT_EQ(UrlDecode(UrlEncode("\u0142")), "\u0142");

    EXPECT_EQ(UrlCodesToText("%253A"), "%3A");
    EXPECT_EQ(UrlCodesToText("%2526"), "%26");
    // A code takes exactly two digits, so in %0Ac the c is text. A coded line feed becomes CR LF,
    // and %3b stays coded.
    EXPECT_EQ(UrlCodesToText("a%20b%0Ac%E4%3b"), "a b\r\ncä%3b");
    EXPECT_EQ(TextToUrlCodes("ä é x"), "%E4%20%E9%20x");
}

TEST(HtmlCoding, TextToHtml) {
    // Another test in the same process may have left a mark open.
    ResetTextToHtmlToggles();
    // A complete tag passes through, while an opening bracket without its partner is escaped. A
    // line break becomes a break tag unless a space stands before it; then only the space remains.
    // The toggles are not reset between the cases, so a new case must close each mark it opens.
    struct Case {
        const char* text;
        const char* html;
    } cases[] = {
        {"Größe & Gewicht", "Gr&ouml;&szlig;e &amp; Gewicht"},
        {"a<b>c</b> & d", "a<b>c</b> &amp; d"},
        {"x < y", "x &lt; y"},
        {"<a href=\"x.htm\">Link</a> <img src=\"p.png\">", "<a href=\"x.htm\">Link</a> <img src=\"p.png\">"},
        {"<a x", "&lt;a x"},
        {"|<span class=x>|Text|</span>|", "<span class=x>Text</span>"},
        {"^fFett^f und ^kkursiv^k^mZeile", "<b>Fett</b> und <i>kursiv</i><br>Zeile"},
        {"A^", "A"},
        {"A^ B", "A&nbspB"},
        {"^x5 €", "5 &euro;"},
        {"eins##zwei", "eins<br>zwei"},
        {"eins\r\nzwei", "eins<br>zwei"},
        {"eins \r\nzwei", "eins zwei"},
        {"\r\nx", "<br>x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToHtml(QString::fromUtf8(c.text)), QString::fromUtf8(c.html)) << c.text;

    // An unmatched bold mark carries over into the next text until the toggles are reset.
    EXPECT_EQ(TextToHtml("^fa"), "<b>a");
    // Bold is still open from the call before, so this mark closes it and the next one opens it
    // again.
    EXPECT_EQ(TextToHtml("^fb"), "</b>b");
    EXPECT_EQ(TextToHtml("^fc"), "<b>c");
    // The third text left bold open; without the reset the next text would begin with a closing
    // tag.
    ResetTextToHtmlToggles();
    EXPECT_EQ(TextToHtml("^fd^f"), "<b>d</b>");
    // Here a caret followed by a space vanishes, whereas TextToHtml turns it into a non-breaking
    // space.
    EXPECT_EQ(CaretCodesToHtml("^uU^u^x^ y"), "<u>U</u>y");
}

TEST(HtmlCoding, StrippingTagsAndMarks) {
    EXPECT_EQ(StripHtmlTags("a > b <i>c</i> <-> d"), "a > b c <-> d");
    EXPECT_EQ(StripHtmlTags("x <y"), "x <y");
    EXPECT_EQ(StripHtmlTags("<>"), "<>");
    EXPECT_EQ(StripHtmlTags("a|<x>|b"), "ab");
    // Everything from the first opening bracket to the next closing one counts as a single tag,
    // leaving the spaces on both sides.
    EXPECT_EQ(StripHtmlTags("a < b < c > d"), "a  d");
    // The bracketed cr and lf become real characters, and a bracketed text holding a tab is not
    // taken for a tag.
    EXPECT_EQ(HtmlToPlainText("<b>a<cr><lf>b</b>\t<i\tx>"), "a\r\nb\t<i\tx>");
    EXPECT_EQ(StripFormatTags("^fbold^f <b>text</b><br>"), "bold text");
    EXPECT_EQ(StripTextMarks("<span>a</span>^"), "a");
    // Bold, italic and break tags become caret marks, the non-breaking space a plain one; the font
    // tag, which has no mark, is dropped.
    EXPECT_EQ(HtmlToFolieText("<b>F</b>&nbsp;<i>k</i><br><font x>u"), "^fF^f ^kk^k^mu");
    EXPECT_EQ(BrToCrLf("a<br>b"), "a\r\nb");
    EXPECT_EQ(CrLfToBr("a\r\nb"), "a<br>b");

    QString text = "Siehe <a href=\"x.htm\">hier</a> mehr";
    // The call also changes its argument: the link is replaced there by the text it returns.
    EXPECT_EQ(ExtractLinkText(text), "hier");
    EXPECT_EQ(text, "Siehe hier mehr");
    text = "kein Link";
    EXPECT_EQ(ExtractLinkText(text), "");
    EXPECT_EQ(text, "kein Link");
    // Without a closing tag nothing is extracted and the text must stay as it was.
    text = "<a href=x>offen";
    EXPECT_EQ(ExtractLinkText(text), "");
    EXPECT_EQ(text, "<a href=x>offen");
}

class ImageSourcesTest : public TempDirTest {};

TEST_F(ImageSourcesTest, ExtractsSources) {
    const QString html = "<P><IMG SRC=\"Bild1.JPG\" alt=x> und <img src=b2.png ></P>";
    // Names come in order of appearance, lower-cased and joined by semicolons, whether or not they
    // were quoted.
    EXPECT_EQ(ExtractImageSources(html), "bild1.jpg;b2.png");
    EXPECT_EQ(ImageSourcesOfFile(writeFile("p.htm", html.toUtf8())), "bild1.jpg;b2.png");
    EXPECT_EQ(ImageSourcesOfFile(path("missing.htm")), "");
}
