// The documentation page's markup.
#include "main/eval/charts/htmlseite.h"

#include <gtest/gtest.h>

namespace {
// Yields an empty string for a page without lines, so a check then fails on the comparison instead
// of calling last() on an empty list.
QString Last(const THTMLSeite& s) {
    return s.Zeilen.isEmpty() ? QString() : s.Zeilen.last();
}
} // namespace

TEST(HtmlSeite, AnchorsJumpsAndRules) {
    THTMLSeite s(QStringLiteral("/daten/doku \"neu\".htm"));
    s.addAnker(QStringLiteral("a1"));
    EXPECT_EQ(Last(s), QStringLiteral("<a NAME=\"a1\"></a>"));
    const int n = int(s.Zeilen.size());
    // An empty name adds no line and also leaves Anker as it was, still holding the tag for "a1".
    s.addAnker(QString());
    EXPECT_EQ(s.Zeilen.size(), n);
    EXPECT_EQ(s.Anker, QStringLiteral("<a NAME=\"a1\"></a>"));
    // Quote and angle brackets must turn into entities, or the name would end the NAME attribute
    // early and open a tag of its own.
    s.addAnker(QStringLiteral("x\"><script>"));
    EXPECT_EQ(Last(s), QStringLiteral("<a NAME=\"x&quot;&gt;&lt;script&gt;\"></a>"));
    // The character with code 1 divides the argument: "s1" before it becomes the target "#s1",
    // "Kapitel" after it the visible link text.
    s.Sprungverweis(QStringLiteral("s1") + QChar(1) + QStringLiteral("Kapitel"));
    EXPECT_EQ(Last(s), QStringLiteral("<font face=\"arial\"><a href=\"#s1\">Kapitel</a></font><br>"));
    s.Linien = false;
    s.Ueberschrift(QStringLiteral("Titel"));
    EXPECT_FALSE(Last(s).contains(QStringLiteral("<hr>")));
    s.Linien = true;
    s.Ueberschrift(QStringLiteral("Titel"));
    EXPECT_TRUE(Last(s).contains(QStringLiteral("</h2><hr></td>")));
    s.SeitenKopf();
    EXPECT_TRUE(Last(s).contains(QStringLiteral("charset=UTF-8")));
    // The title takes the file name without its directory "/daten/", and the quotes in it are
    // escaped too.
    EXPECT_TRUE(Last(s).contains(QStringLiteral("<TITLE>File: doku &quot;neu&quot;.htm</TITLE>")));
}

TEST(HtmlSeite, EntriesByLayout) {
    for (int anordnung : {1, 2, 3, 4}) {
        THTMLSeite s(QStringLiteral("d.htm"));
        s.Anordnung = anordnung;
        s.BildBreite = 400;
        s.BildHoehe = 300;
        s.Absatz(QStringLiteral("Absatz\r\n"));
        EXPECT_TRUE(Last(s).contains(QStringLiteral("<br></font>"))) << Last(s).toStdString(); // kept in a paragraph
        // Remembers the line count, so that mid(vorher) below picks out just what AddAuswertung
        // appended, however many lines that is.
        const int vorher = int(s.Zeilen.size());
        s.AddAuswertung(QStringLiteral("Titel "), QStringLiteral("Text\r\n"), QStringLiteral("Bild \"Süd\".jpg"), {});
        const QString eintrag = s.Zeilen.mid(vorher).join(QLatin1Char('\n'));
        // Layout 4 adds nothing for an entry, so the checks on its content would have nothing to
        // look at.
        if (anordnung == 4) {
            EXPECT_TRUE(eintrag.isEmpty());
            continue;
        }
        // The SRC attribute is percent-encoded as UTF-8: the blank gives %20, the quote %22 and
        // "ü" its two bytes %C3%BC.
        EXPECT_TRUE(eintrag.contains(QStringLiteral("<img SRC=\"Bild%20%22S%C3%BCd%22.jpg\" width=400 height=300>")))
            << eintrag.toStdString();
        EXPECT_FALSE(eintrag.contains(QStringLiteral("Text<br><br><br>"))) << anordnung; // the final break is dropped
        EXPECT_TRUE(eintrag.contains(QStringLiteral("Text<br><br>"))) << anordnung;
    }
}

TEST(HtmlSeite, ClosingBlock) {
    THTMLSeite s(QStringLiteral("d.htm"));
    // The second argument is empty, so the "Zusatz:" line must be left out entirely. The fourth
    // ends in a blank and another follows it, hence the two blanks before the author's name.
    s.Abschluss(QStringLiteral("Müller"), {}, QStringLiteral("Institut"), QStringLiteral("der Auswertung: "));
    const QString e = Last(s);
    EXPECT_TRUE(e.contains(QStringLiteral("Autor der Auswertung:  M&uuml;ller")));
    EXPECT_FALSE(e.contains(QStringLiteral("Zusatz:")));
    EXPECT_TRUE(e.contains(QStringLiteral("<br>Institution: Institut")));
    EXPECT_TRUE(e.contains(QStringLiteral("Diese Seite wurde mit Orvanto (2022) erzeugt.")));
    EXPECT_TRUE(e.endsWith(QStringLiteral("</BODY> </HTML>")));
    EXPECT_FALSE(e.contains(QStringLiteral("http")));
}
