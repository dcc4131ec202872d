// The escaping routines of the web forms, one table per context (HTML text and attribute value,
// address, script string, questionnaire text with its marks), and the marks of the stored texts
// that still come out as their tags.
#include "common/base/htmlurl.h"
#include "webform/core/javatemplates.h"
#include "webform/core/skripttext.h"

#include <gtest/gtest.h>

using namespace Webform;

namespace {

struct TFall {
    const char* ein;
    const char* aus;
};

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

QString umgewandelt(const char* text) {
    ResetTextToHtmlToggles();
    return FormularText(u8(text));
}

} // namespace

TEST(WebText, PlainTextAsHtmlTextAndAttributeValue) {
    const TFall faelle[] = {
        {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&#39;f"},
        {"{--key--} [--tan--] a|b", "&#123;--key--} &#91;--tan--] a&#124;b"},
        {"^f##", "&#94;f&#35;&#35;"},
        {"Zeile\r\nzwei\x01\tdrei", "Zeile&#13;&#10;zwei&#9;drei"},
        {"\\ ${x} \xC3\xA4\xC3\x9F \xF0\x9F\x98\x80", "\\ $&#123;x} \xC3\xA4\xC3\x9F \xF0\x9F\x98\x80"},
    };
    for (const TFall& f : faelle)
        EXPECT_EQ(HtmlAttribut(u8(f.ein)), u8(f.aus)) << f.ein;
}

TEST(WebText, AddressesKeepHttpRelativeAndTheSchemesOfTheirUseAndRefuseEveryOther) {
    const TFall faelle[] = {
        {"https://example.org/a?b=1&c=2#x", "https://example.org/a?b=1&amp;c=2&#35;x"},
        {"HTTP://example.org/", "HTTP://example.org/"},
        {"bilder/logo.png", "bilder/logo.png"},
        {"//cdn.example.org/x.css", "//cdn.example.org/x.css"},
        {" a b\"c'<d>|e\\f ", "a%20b%22c%27%3Cd%3E%7Ce%5Cf"},
        // A bar is no character of a scheme: relative, and coded so that no later step joins it.
        {"jav|ascript:alert(1)", "jav%7Cascript:alert(1)"},
        {"javascript:alert(1)", ""},
        {" JavaScript:alert(1)", ""},
        {"java\tscr\nipt:alert(1)", ""},
        {"\x01javascript:alert(1)", ""},
        {"data:text/html,<script>alert(1)</script>", ""},
        {"vbscript:msgbox", ""},
        {"file:///etc/passwd", ""},
        {"mailto:a@example.org", ""},
        {"tel:+49301234", ""},
        {"", ""},
    };
    for (const TFall& f : faelle)
        EXPECT_EQ(UrlAttribut(u8(f.ein)), u8(f.aus)) << f.ein;
    // A form's action may send by e-mail; a link may also call.
    const struct {
        const char* ein;
        TAdressZweck zweck;
        const char* aus;
    } zwecke[] = {
        {"mailto:a@example.org", TAdressZweck::Aktion, "mailto:a@example.org"},
        {"tel:+49301234", TAdressZweck::Aktion, ""},
        {"javascript:x", TAdressZweck::Aktion, ""},
        {"MailTo:a@example.org?subject=Frage 1", TAdressZweck::Link,
         "MailTo:a@example.org?subject=Frage%201"},
        {"tel:+49 30 1234", TAdressZweck::Link, "tel:+49%2030%201234"},
        {"https://example.org/", TAdressZweck::Link, "https://example.org/"},
        {" JavaScript:alert(1)", TAdressZweck::Link, ""},
        {"vbscript:msgbox", TAdressZweck::Link, ""},
        {"data:text/html,x", TAdressZweck::Link, ""},
    };
    for (const auto& f : zwecke)
        EXPECT_EQ(UrlAttribut(u8(f.ein), f.zweck), u8(f.aus)) << f.ein;
}

TEST(WebText, ScriptStringsEndNothing) {
    const struct {
        const char* ein;
        bool unescape;
        const char* aus;
    } faelle[] = {
        {"Sag \"Hallo\" 'du'", false, "Sag \\\"Hallo\\\" \\'du\\'"},
        {"a\\b", false, "a\\\\b"},
        {"</script><!-- <?php", false, "\\x3C/script>\\x3C!-- \\x3C?php"},
        {"eins\r\nzwei\ndrei\xE2\x80\xA8", false, "eins\\nzwei\\ndrei\\u2028"},
        {"${x} {--key--} [--tan--]", false, "$\\x7Bx} \\x7B--key--} \\x5B--tan--]"},
        {"100%41 \xC3\xA4 \xF0\x9F\x98\x80", true, "100%2541 \xC3\xA4 \xF0\x9F\x98\x80"},
        {"100%41", false, "100%41"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SkriptString(u8(f.ein), f.unescape), u8(f.aus)) << f.ein;
    // The alerts of the check templates are script strings as well, whatever a language file holds.
    const QString alert = TJavaTemplates::Alert(QStringLiteral("Feld %1: \"x\" </script> 50%"));
    EXPECT_EQ(alert, QStringLiteral("alert(unescape(\"Feld%20$feldname:%20\\\"x\\\"%20\\x3C/script>%2050%25 \\n\"))"));
}

TEST(WebText, HostileTextsShowAsTyped) {
    const TFall faelle[] = {
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        // A refused link shows its caption only, however its address hides the scheme.
        {"|<a href=\"javascript:alert(1)\" target=\"_blank\">los</a>|", "los"},
        {"<a href=\"https://example.org\" onclick=\"alert(1)\">x</a>", "x"},
        {"<A HREF=\"JaVaScRiPt:alert(1)\">a &amp; b</a>!", "a &amp; b!"},
        {"<a href=\"&#106;ava&#x09;script&#58;alert(1)\">c</a>", "c"},
        {"<a href=\" \njavascript:alert(1)\">d</a>", "d"},
        {"<a href=\"vbscript:msgbox\">e</a><a href='data:text/html,x'>f</a>", "ef"},
        {"<a href=javascript:alert(1) onclick\"x\">g</a>", "g"},
        {"<a href=\"javascript:x\" title=\"a>b\"><b>h</b></a>", "&lt;b&gt;h&lt;/b&gt;"},
        // A link tag that never ends is no mark: it shows as typed.
        {"<a href=\"javascript:x\">offen", "&lt;a href=&quot;javascript:x&quot;&gt;offen"},
        {"<img src=\"a.png\" width=\"1\" style=\"x\">",
         "&lt;img src=&quot;a.png&quot; width=&quot;1&quot; style=&quot;x&quot;&gt;"},
        {"<img src=\"data:image/png;base64,AAAA\">",
         "&lt;img src=&quot;data:image/png;base64,AAAA&quot;&gt;"},
        {"<p onclick=alert(1)>x</p>", "&lt;p onclick=alert(1)&gt;x&lt;/p&gt;"},
        {"<b onmouseover=alert(1)>x", "&lt;b onmouseover=alert(1)&gt;x"},
        {"|<span class=x>|Text", "&#124;&lt;span class=x&gt;&#124;Text"},
        {"<!DOCTYPE html><!-- offen", "&lt;!DOCTYPE html&gt;&lt;!-- offen"},
        {"\"Hallo\" & 'du' {--key--} \\ ${x} \xC3\xA4\xC3\x9F \xF0\x9F\x98\x80",
         "&quot;Hallo&quot; &amp; &#39;du&#39; &#123;--key--} \\ $&#123;x} &auml;&szlig; \xF0\x9F\x98\x80"},
    };
    for (const TFall& f : faelle)
        EXPECT_EQ(umgewandelt(f.ein), u8(f.aus)) << f.ein;
}

TEST(WebText, TheMarksOfStoredTextsStayTags) {
    const TFall faelle[] = {
        {"^fFett^f und <i>kursiv</i><br>eins##zwei\r\ndrei",
         "<b>Fett</b> und <i>kursiv</i><br>eins<br>zwei<br>drei"},
        {"<h2>T</h2><ul><li>x</li></ul><hr>a&nbsp;b<sub>2</sub>",
         "<h2>T</h2><ul><li>x</li></ul><hr>a&nbsp;b<sub>2</sub>"},
        {"<p align=center>Mitte</p>", "<p align=\"center\">Mitte</p>"},
        {"<!-- Notiz -->da", "da"},
        // A link mark as the link dialog writes it (caption HTML-coded), and as older texts have it.
        {"Siehe |<a href=\"https://www.example.org/?q=1&amp;r=%22\" target=\"_blank\">hier &amp; &#124; "
         "da</a>|!",
         "Siehe <a href=\"https://www.example.org/?q=1&amp;r=%22\" target=\"_blank\" rel=\"noopener\">hier "
         "&amp; &#124; "
         "da</a>!"},
        {"|<a href=\"seite2.htm\" target=\"_blanc\">weiter</a>|",
         "<a href=\"seite2.htm\" target=\"_blanc\" rel=\"noopener\">weiter</a>"},
        {"<a href=\"https://example.org\">x</a>", "<a href=\"https://example.org\">x</a>"},
        // The link dialog's mail and phone links.
        {"|<a href=\"mailto:info@example.org\" target=\"_blanc\">Schreiben</a>| oder |<a "
         "href=\"tel:+4930123\" "
         "target=\"_blanc\">anrufen</a>|",
         "<a href=\"mailto:info@example.org\" target=\"_blanc\" rel=\"noopener\">Schreiben</a> oder "
         "<a href=\"tel:+4930123\" target=\"_blanc\" rel=\"noopener\">anrufen</a>"},
        // Picture marks, new and old form.
        {"|<img src=\"Baeume.jpg\" alt=\"Bild: Baeume.jpg\" width=\"120\" height=\"80\">|",
         "<img src=\"Baeume.jpg\" alt=\"Bild: Baeume.jpg\" width=\"120\" height=\"80\">"},
        {"|<img src=\"b.png\" alt=Bild: \"b.png\" width=\"1\" height=\"2\">|",
         "<img src=\"b.png\" alt=\"Bild: b.png\" width=\"1\" height=\"2\">"},
        {"<img src=logo.png>Umfrage", "<img src=\"logo.png\">Umfrage"},
        {"<img src=\"a.png\" alt=\"x>y\">", "<img src=\"a.png\" alt=\"x&gt;y\">"},
    };
    for (const TFall& f : faelle)
        EXPECT_EQ(umgewandelt(f.ein), u8(f.aus)) << f.ein;
    // Bold carried over from one text to the next, as the stored texts expect.
    ResetTextToHtmlToggles();
    EXPECT_EQ(FormularText(QStringLiteral("^fa")), QStringLiteral("<b>a"));
    EXPECT_EQ(FormularText(QStringLiteral("b^f")), QStringLiteral("b</b>"));
}
