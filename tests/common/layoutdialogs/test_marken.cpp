// Link and picture marks without a window: finding, inserting, editing and removing them, and the
// placeholders and picture elements of the other text dialogs.
#include "common/layoutdialogs/linkmarken.h"
#include "common/layoutdialogs/textdialoge.h"

#include <gtest/gtest.h>

namespace {

const QString Link = QStringLiteral("|<a href=\"http://x.de/a\" target=\"_blank\">hier</a>|");
const QString Bild = QStringLiteral("|<img src=\"b.png\" alt=\"Bild: b.png\" width=\"12\" height=\"8\">|");

TMemoZustand zustand(const QString& text, int start, int laenge = 0) {
    return TMemoZustand{text, start, laenge};
}

// A link dialog that keeps what it gets and closes with OK (or cancel).
struct DialogDouble {
    QString adresse, beschriftung;
    bool ok = true;
    QString neueAdresse;
    LinkDialog dialog() {
        return [this](QString& a, QString& b) {
            adresse = a;
            beschriftung = b;
            if (!neueAdresse.isEmpty())
                a = neueAdresse;
            return ok;
        };
    }
};

} // namespace

TEST(LinkMarken, OperationsOnTexts) {
    const QString vor = QStringLiteral("Mehr unter ");
    const QString text = vor + Link + QStringLiteral(" lesen. ") + Bild + QStringLiteral(" Ende");
    const int imLink = int(vor.size() + Link.indexOf(QLatin1String("hier")) + 2);
    const int imBild = int(text.indexOf(QLatin1String("b.png")) + 1);
    struct Fall {
        const char* was;
        TMemoZustand z;
        std::function<void(TMemoZustand&)> tun;
        QString text;
        QString auswahl;
    } faelle[] = {
        {"select inside a link", zustand(text, imLink),
         [](TMemoZustand& z) { EXPECT_TRUE(findHtmMark(z, z.selStart, false)); }, text, Link},
        {"a selected link gives way to its caption", zustand(text, int(vor.size()), int(Link.size())),
         [](TMemoZustand& z) { EXPECT_TRUE(LinkLoeschen(z)); },
         vor + QStringLiteral("hier lesen. ") + Bild + QStringLiteral(" Ende"), QString()},
        {"a selected picture leaves nothing", zustand(text, int(text.indexOf(Bild)), int(Bild.size())),
         [](TMemoZustand& z) { EXPECT_TRUE(LinkLoeschen(z)); }, vor + Link + QStringLiteral(" lesen.  Ende"),
         QString()},
        {"the first removal selects, the second removes", zustand(text, imLink),
         [](TMemoZustand& z) {
             LinkLoeschen(z);
             LinkLoeschen(z);
         },
         vor + QStringLiteral("hier lesen. ") + Bild + QStringLiteral(" Ende"), QString()},
        {"caret after the last mark selects the first mark", zustand(text, int(text.size() - 1)),
         [](TMemoZustand& z) { EXPECT_TRUE(findHtmMark(z, z.selStart, false)); }, text, Link},
        {"a caret inside the picture finds it", zustand(text, imBild),
         [](TMemoZustand& z) { EXPECT_TRUE(findPicMark(z)); }, text, Bild},
        // A caret between a picture and a later link does not select from the one to the other.
        {"a caret outside any picture selects nothing",
         zustand(Bild + QStringLiteral(" dazwischen ") + Link, int(Bild.size() + 4)),
         [](TMemoZustand& z) { EXPECT_FALSE(findPicMark(z)); }, Bild + QStringLiteral(" dazwischen ") + Link,
         QString()},
        {"texts under 6 characters are never searched", zustand(QStringLiteral("|<a>|"), 1),
         [](TMemoZustand& z) { EXPECT_FALSE(findHtmMark(z, 1, false)); }, QStringLiteral("|<a>|"), QString()},
        {"no end mark: the caret goes to the start", zustand(QStringLiteral("ganz ohne Marke"), 7),
         [](TMemoZustand& z) {
             EXPECT_FALSE(findHtmMark(z, 7, false));
             EXPECT_EQ(z.selStart, 0);
         },
         QStringLiteral("ganz ohne Marke"), QString()},
    };
    for (Fall& f : faelle) {
        f.tun(f.z);
        EXPECT_EQ(f.z.text, f.text) << f.was;
        EXPECT_EQ(f.z.auswahl(), f.auswahl) << f.was;
    }
}

TEST(LinkMarken, InsertingAndEditingLinks) {
    // A selected word becomes a link to the default address, captioned with the word.
    TMemoZustand z = zustand(QStringLiteral("Bitte die Seite lesen."), 10, 5);
    DialogDouble d;
    ASSERT_TRUE(LinkEinfuegen(z, QStringLiteral("about:blank"), d.dialog()));
    EXPECT_EQ(d.adresse, QStringLiteral("about:blank"));
    EXPECT_EQ(d.beschriftung, QStringLiteral("Seite"));
    EXPECT_EQ(z.text,
              QStringLiteral("Bitte die |<a href=\"about:blank\" target=\"_blank\">Seite</a>| lesen."));

    // A caret inside an older mark written with "_blanc" edits that mark; it is written anew with
    // "_blank".
    const QString alt = QStringLiteral("Siehe |<a href=\"http://alt.de\" target=\"_blanc\">dort</a>|.");
    z = zustand(alt, int(alt.indexOf(QLatin1String("dort")) + 1));
    d = DialogDouble{};
    d.neueAdresse = QStringLiteral("http://neu.de/?a=1&b=2");
    ASSERT_TRUE(LinkEinfuegen(z, QStringLiteral("about:blank"), d.dialog()));
    EXPECT_EQ(d.adresse, QStringLiteral("http://alt.de"));
    EXPECT_EQ(d.beschriftung, QStringLiteral("dort"));
    EXPECT_EQ(z.text, QStringLiteral("Siehe |<a href=\"http://neu.de/?a=1&b=2\" target=\"_blank\">dort</a>|."));

    // A word selected before an existing link becomes a link of its own; the link stays.
    const QString zwei = QStringLiteral("Wort und ") + Link;
    z = zustand(zwei, 0, 4);
    d = DialogDouble{};
    ASSERT_TRUE(LinkEinfuegen(z, QStringLiteral("about:blank"), d.dialog()));
    EXPECT_EQ(d.beschriftung, QStringLiteral("Wort"));
    EXPECT_EQ(z.text, QStringLiteral("|<a href=\"about:blank\" target=\"_blank\">Wort</a>| und ") + Link);

    // Cancel changes nothing.
    z = zustand(zwei, 0, 4);
    d = DialogDouble{};
    d.ok = false;
    EXPECT_FALSE(LinkEinfuegen(z, QStringLiteral("about:blank"), d.dialog()));
    EXPECT_EQ(z.text, zwei);

    // Characters that would end the mark or the address are encoded, and read back as typed.
    z = zustand(QStringLiteral("x"), 1);
    d = DialogDouble{};
    d.neueAdresse = QStringLiteral("http://a.de/\"x\"<y>|z w");
    ASSERT_TRUE(LinkEinfuegen(z, QString(), [](QString& a, QString& b) {
        a = QStringLiteral("http://a.de/\"x\"<y>|z w");
        b = QStringLiteral("A|B <i> \"C\" & D");
        return true;
    }));
    const QString marke = z.text.mid(1);
    EXPECT_EQ(marke, QStringLiteral("|<a href=\"http://a.de/%22x%22%3Cy%3E%7Cz%20w\" target=\"_blank\">"
                                    "A&#124;B &lt;i&gt; &quot;C&quot; &amp; D</a>|"));
    EXPECT_EQ(ExtractBezeichnung(marke), QStringLiteral("A|B <i> \"C\" & D"));
    EXPECT_EQ(marke.count(QLatin1Char('|')), 2);
}

TEST(LinkMarken, PicturesAndNames) {
    const QString tag = BildTag(QStringLiteral("bild.png"), 120, 80);
    EXPECT_EQ(tag, QStringLiteral("<img src=\"bild.png\" alt=\"Bild: bild.png\" width=\"120\" height=\"80\">"));
    // A picture mark at the caret is replaced; elsewhere the picture goes to the caret.
    const QString text = QStringLiteral("A ") + Bild + QStringLiteral(" B");
    TMemoZustand z = zustand(text, 6);
    ASSERT_TRUE(insertPicture(z, [&] { return tag; }));
    EXPECT_EQ(z.text, QStringLiteral("A |") + tag + QStringLiteral("| B"));
    z = zustand(QStringLiteral("Kein Bild hier"), 4);
    ASSERT_TRUE(insertPicture(z, [&] { return tag; }));
    EXPECT_EQ(z.text, QStringLiteral("Kein|") + tag + QStringLiteral("| Bild hier"));
    z = zustand(text, 6);
    EXPECT_FALSE(insertPicture(z, [] { return QString(); }));
    EXPECT_EQ(z.text, text);

    for (const char* name : {"a\"b.png", "a<b.png", "a>b.png", "a|b.png", ""})
        EXPECT_FALSE(BildNameErlaubt(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(BildNameErlaubt(QStringLiteral("Bäume im Wald.jpg")));
    EXPECT_EQ(WebDateiname(QStringLiteral("Bäume im Wald.jpg")), QStringLiteral("Baeume_im_Wald.jpg"));
}

TEST(TextDialoge, PlaceholdersAndHeadingElements) {
    // A placeholder pressed twice leaves the text as it was; the caret stands where it stood.
    TMemoZustand z = zustand(QStringLiteral("Stand: "), 7);
    MakroUmschalten(z, QStringLiteral("&[date]"));
    EXPECT_EQ(z.text, QStringLiteral("Stand: &[date]"));
    MakroUmschalten(z, QStringLiteral("&[date]"));
    EXPECT_EQ(z.text, QStringLiteral("Stand: "));
    EXPECT_EQ(z.selStart, 7);
    // It replaces a selection.
    z = zustand(QStringLiteral("Seite X von"), 6, 1);
    MakroUmschalten(z, QStringLiteral("&[page]"));
    EXPECT_EQ(z.text, QStringLiteral("Seite &[page] von"));
    EXPECT_EQ(KopfFussPlatzhalter().size(), 6);

    const QString kopf = QStringLiteral("Titel <img src=\"a.png\"> Rest");
    z = zustand(kopf, 10);
    EXPECT_TRUE(HeaderMarkieren(z));
    EXPECT_EQ(z.auswahl(), QStringLiteral("<img src=\"a.png\">"));
    EXPECT_TRUE(HeaderEntfernen(z));
    EXPECT_EQ(z.text, QStringLiteral("Titel  Rest"));
    // A selection that is no element only marks the next element.
    z = zustand(kopf, 0, 5);
    EXPECT_FALSE(HeaderEntfernen(z));
    EXPECT_EQ(z.text, kopf);
    EXPECT_EQ(z.auswahl(), QStringLiteral("<img src=\"a.png\">"));
    z = zustand(QStringLiteral("<a>"), 0);
    EXPECT_FALSE(HeaderMarkieren(z));
    z = zustand(QStringLiteral("Titel ohne Element"), 3);
    EXPECT_FALSE(HeaderMarkieren(z));
    EXPECT_EQ(z.selStart, 3);

    for (const auto& [text, regel] : {std::pair{"", 0}, {" ", 0}, {"x", 0}, {"1", 1}, {"2", 2}})
        EXPECT_EQ(SeitenRegel(QString::fromUtf8(text)), regel) << text;
}
