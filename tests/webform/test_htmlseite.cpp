// The classic page writer on its own: font sizes, headings, the markup of each question kind alone
// and in blocks, access fields, markers of server forms and the filled style sheets.
#include "tempdir.h"
#include "webform/core/htmlseite.h"
#include "webformfixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// The entries of htmltext are joined by a line feed, so an expected string that runs over two
// entries holds a line feed, and a split at it gives the rows back.
QString seitenText(const THTMLSeite& s) {
    return s.htmltext.join(QStringLiteral("\n"));
}

// A writer of width 640 with one question of the given kind and items.
struct Frage {
    TFrageArt art = Einfachwahl;
    QStringList items;
    // The highest scale value has no field of its own; frageMarkup works it out from this value
    // and the number of items.
    int minSkala = 1;
    bool ohneNull = false, absteigend = false, differentiell = false;
    int spalten = 1;
    bool sonstiges = false;
    // Both limits reach the writer twice: as its fields MinWert and MaxWert, and cut to whole
    // numbers as arguments of AddFrage.
    double minWert = 0, maxWert = 0;
    int stellen = 0, zeilen = 1;
};

// Builds a fresh page with question 3 and returns its markup. The callback runs before neueFrage
// and before the fields of the question are set. It suits switches such as ServerForms or optKa,
// but a value it gives to Nr, FrageTyp, Zeilen or another field assigned below is overwritten.
QString frageMarkup(const Frage& f, const std::function<void(THTMLSeite&)>& vorher = {}) {
    THTMLSeite s(QStringLiteral("x.htm"));
    s.spalten = f.spalten;
    s.SetTabellenbreite(640);
    if (vorher)
        vorher(s);
    // The fields of a question are filled between neueFrage and AddFrage, since AddFrage writes
    // the markup from what is set by then.
    s.neueFrage();
    s.Nr = 3;
    s.FrageTyp = f.art;
    s.MinSkala = f.minSkala;
    // Five items from -2 end at -2 + 5 - 1 = 2. Without items the maximum falls one below the
    // minimum, 1 + 0 - 1 = 0, which is the state of the scale without items further down.
    s.MaxSkala = f.minSkala + static_cast<int>(f.items.size()) - 1;
    s.MinWert = f.minWert;
    s.MaxWert = f.maxWert;
    // A free text takes the height of its field from zeilen; for the other kinds the value is the
    // number of items, and zeilen of the struct is ignored.
    s.Zeilen = f.art == Frei ? f.zeilen : static_cast<int>(f.items.size());
    s.Sonstiges = f.sonstiges;
    s.Anker = QStringLiteral("<a name=\"A3\"></a>");
    s.SetFragetext(QStringLiteral("3. Frage"));
    // Items travel as one string with character 1 between them, which leaves commas and semicolons
    // free for the texts. Empty items keep their place: the scale with two end labels and three
    // empty texts has four separators in a row.
    s.SetItems(f.items.join(QChar(1)));
    s.AddFrage(f.ohneNull, f.absteigend, f.differentiell, f.stellen, static_cast<int>(f.minWert),
               static_cast<int>(f.maxWert), false);
    return seitenText(s);
}

// The ids of the radio buttons and check boxes in page order.
QStringList knopfIds(const QString& html) {
    // An id is F, the question number, an underscore and the index of the item counted from 0. The
    // order of the list is the order on the page, which is what the tests for descending scales
    // and columns compare.
    QStringList ids;
    // The pattern expects the two blanks in front of ID exactly as the writer sets them. If that
    // spacing changes, the list comes back empty although the buttons are there.
    static const QRegularExpression re(QStringLiteral("<input type=(?:radio|checkbox)  ID=\"(F\\d+_\\d+)\""));
    for (auto it = re.globalMatch(html); it.hasNext();)
        ids << it.next().captured(1);
    return ids;
}

} // namespace

TEST(HtmlSeite, FontStepsKeepToTheTableAndItsEnds) {
    // Steps below -4 and above 16 take the value at that end, hence the pairs -5 and -4, 16 and
    // 20. Between them a table decides and not a formula: near 0 a step adds 0.0625, which would
    // make 1.875 at step 13, where 2.5 is expected.
    const struct {
        int stufe;
        double em;
    } faelle[] = {{-5, 0.8125}, {-4, 0.8125}, {-1, 1.0}, {0, 1.0625}, {1, 1.125}, {13, 2.5}, {16, 3.0}, {20, 3.0}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(EmGroesse(f.stufe), f.em) << f.stufe;
    // The order is that of the CSS font shorthand: style, variant, weight, size, family. The third
    // argument switches bold, the fourth italic. The size has at most three decimals, so the
    // 0.8125 of step -5 appears as 0.813 in the next check.
    EXPECT_EQ(FontWert(QStringLiteral("Arial"), 1, true, false), QStringLiteral("normal normal bold 1.125em Arial, sans serif"));
    EXPECT_EQ(FontWert(QStringLiteral("Tahoma"), -5, false, true), QStringLiteral("italic normal normal 0.813em Tahoma, sans serif"));
}

TEST(HtmlSeite, OnlyALastWordOfRomanNumeralsLeavesAHeading) {
    // A word counts as a numeral when all its letters are numerals: the last words of the third
    // and fourth case end in V and X but also hold other letters, so they stay. A heading that is
    // nothing but a numeral stays too, as it would otherwise be empty. The marks ## at the end go
    // together with the numeral.
    const struct {
        const char* ueberschrift;
        const char* gezeigt;
        bool roemischZeigen;
    } faelle[] = {
        {"Teil III", "Teil", false},
        {"Kapitel IV##", "Kapitel", false},
        {"Nutzung des \xC3\x96PNV", "Nutzung des &Ouml;PNV", false},
        {"Thema BMX", "Thema BMX", false},
        {"XIV", "XIV", false},
        {"Teil III", "Teil III", true},
    };
    for (const auto& f : faelle) {
        THTMLSeite s(QStringLiteral("x.htm"));
        s.RoemischeZeigen = f.roemischZeigen;
        s.SetZwischenUeberschrift(QString::fromUtf8(f.ueberschrift));
        // The heading comes back as HTML text, which is why the umlaut is expected as an entity.
        EXPECT_EQ(s.ZwischenUeberschrift(), QString::fromUtf8(f.gezeigt)) << f.ueberschrift;
    }
}

TEST(HtmlSeite, ScalesShowTheirItemsInOrderAndSendTheStoredIndex) {
    // -2..2 with only end labels, without zero: number cells -2 -1 +1 +2, no radio for the zero.
    Frage ohneNull{Skala, {"schlecht", "", "", "", "gut"}, -2, true};
    const QString a = frageMarkup(ohneNull);
    // The index of an item is its value minus the lowest value. Zero sits at 0 - (-2) = 2, so F3_2
    // is missing, and the items after it keep 3 and 4 instead of moving up.
    EXPECT_EQ(knopfIds(a), QStringList({"F3_0", "F3_1", "F3_3", "F3_4"}));
    QStringList zahlen;
    static const QRegularExpression zelle(QStringLiteral("<div class=ov-skitem>([^<]*)</div>"));
    for (auto it = zelle.globalMatch(a); it.hasNext();)
        zahlen << it.next().captured(1);
    // On a scale that reaches below zero the positive numbers carry a plus sign.
    EXPECT_EQ(zahlen, QStringList({"-2", "-1", "+1", "+2"}));

    // Labelled 1..5, descending: radios and labels both from item 5 to item 1, label under radio.
    Frage absteigend{Skala, {"eins", "zwei", "drei", "vier", "fünf"}, 1, false, true};
    const QString b = frageMarkup(absteigend);
    // Running downwards changes the order on the page but not the ids: the first button is F3_4
    // and still stands for the fifth item, so stored answers mean the same in both directions.
    EXPECT_EQ(knopfIds(b), QStringList({"F3_4", "F3_3", "F3_2", "F3_1", "F3_0"}));
    EXPECT_LT(b.indexOf(QStringLiteral("f&uuml;nf")), b.indexOf(QStringLiteral("vier")));

    // No-answer option: value 999 and its caption escaped as text.
    const QString c = frageMarkup(Frage{Skala, {"a", "b", "c"}}, [](THTMLSeite& s) {
        // The no-answer option belongs to the page and not to the struct, so it is set through the
        // callback.
        s.optKa = true;
        s.optKaText = QStringLiteral("<k.A.>");
    });
    EXPECT_TRUE(c.contains(QStringLiteral("value=\"999\"")));
    EXPECT_TRUE(c.contains(QStringLiteral("&lt;k.A.&gt;")));
}

TEST(HtmlSeite, ChoiceItemsFillTheirColumnsTopDown) {
    // Seven items in two columns: column 1 holds 1 to 4, column 2 holds 5 to 7 and an empty pair.
    Frage sieben{Einfachwahl, {"1", "2", "3", "4", "5", "6", "7"}};
    // Seven items in two columns need four rows, 7 / 2 rounded up.
    sieben.spalten = 2;
    // The writer puts a whole table row of choice items on one line, so the lines with a button
    // cell are the rows, and their ids can be read row by row.
    const QStringList zeilen = frageMarkup(sieben).split(QLatin1Char('\n')).filter(QStringLiteral("<td width=40"));
    ASSERT_EQ(zeilen.size(), 4);
    // Filled top down, row r holds the indexes r and r + 4: the first row 0 and 4, the last one 3
    // and 7. Index 7 does not exist, so an empty cell takes its place and keeps the row complete.
    EXPECT_EQ(knopfIds(zeilen.at(0)), QStringList({"F3_0", "F3_4"}));
    EXPECT_EQ(knopfIds(zeilen.at(3)), QStringList({"F3_3"}));
    EXPECT_TRUE(zeilen.at(3).contains(QStringLiteral("<td width=40></td>")));

    // Two items in two columns with an "other" field: item 1 and an empty pair, then item 2 and
    // the field.
    Frage zwei{Auswahl, {"ja", "nein"}};
    zwei.spalten = 2;
    // The extra field makes three entries in two rows. It goes into the last row of the second
    // column, so the gap lies above it and not below.
    zwei.sonstiges = true;
    const QStringList z2 = frageMarkup(zwei, [](THTMLSeite& w) { w.ServerKlasse = QLatin1Char('p'); }).split(QLatin1Char('\n')).filter(QStringLiteral("<td width=40"));
    ASSERT_EQ(z2.size(), 2);
    EXPECT_EQ(knopfIds(z2.at(0)), QStringList({"F3_0"}));
    EXPECT_TRUE(z2.at(0).contains(QStringLiteral("<td width=40></td>")));
    EXPECT_EQ(knopfIds(z2.at(1)), QStringList({"F3_1"}));
    EXPECT_TRUE(z2.at(1).contains(QStringLiteral("name=\"S3\" maxlength=\"254\"")));
    // The check boxes of a question share one name, written with brackets for the server class set
    // above; the text field beside them is named after the question number, S3.
    EXPECT_TRUE(z2.at(1).contains(QStringLiteral("name=\"F3[]\"")));
}

TEST(HtmlSeite, ItemsLeftOutKeepTheNumbersOfTheOthers) {
    THTMLSeite s(QStringLiteral("x.htm"));
    s.SetTabellenbreite(640);
    s.neueFrage();
    s.Nr = 4;
    s.FrageTyp = Einfachwahl;
    s.Anker = QStringLiteral("<a name=\"A4\"></a>");
    // The list gives the original index of each text: the first item has 0, the second 2. Counted
    // by position the second would get 1, and its answers would be stored under the item that was
    // left out.
    s.SetItems(QStringLiteral("eins") + QChar(1) + QStringLiteral("drei"), {0, 2});
    s.AddFrage(false, false, false, 0, 0, 0, false);
    EXPECT_EQ(knopfIds(seitenText(s)), QStringList({"F4_0", "F4_2"}));
    EXPECT_TRUE(seitenText(s).contains(QStringLiteral("value=\"2\"")));
}

TEST(HtmlSeite, InputsOfNumbersAndTexts) {
    Frage zahl{Masszahl, {"Euro"}};
    zahl.maxWert = 1000;
    zahl.stellen = 7; // 2 decimals + 4 digits + 1
    zahl.differentiell = true;
    const QString a = frageMarkup(zahl);
    // The seven places given as stellen become both the limit of the input and its visible width.
    EXPECT_TRUE(a.contains(QStringLiteral("maxlength=\"7\" size=\"7\" type=\"text\"")));
    // The input is of type text, and the lower limit is not written as an attribute.
    EXPECT_FALSE(a.contains(QStringLiteral("min=")));

    Frage frei{Frei, {}};
    // The upper limit is still 0 here, which means no limit: neither a maxlength nor a counter of
    // the characters left is written.
    frei.zeilen = 4;
    const QString b = frageMarkup(frei);
    EXPECT_TRUE(b.contains(QStringLiteral("<textarea")));
    EXPECT_FALSE(b.contains(QStringLiteral("maxlength")));
    EXPECT_FALSE(b.contains(QStringLiteral("restanzeige")));
    // With a limit of 200 the counter appears and starts at the full number; its id is built from
    // the question number, F3_v.
    frei.maxWert = 200;
    EXPECT_TRUE(frageMarkup(frei).contains(QStringLiteral("<span class=\"restanzeige\" id=\"F3_v\">200 Zeichen</span>")));

    // A choice question without items shows its texts but no control.
    const QString c = frageMarkup(Frage{Skala, {}});
    EXPECT_TRUE(c.contains(QStringLiteral("3. Frage")));
    EXPECT_FALSE(c.contains(QStringLiteral("<input")));
}

TEST(HtmlSeite, BlockRowsShareOneTable) {
    THTMLSeite s(QStringLiteral("x.htm"));
    s.SetTabellenbreite(640);
    s.FrageSp = true;
    s.FrageSpBr = 200;
    // One writer takes all three questions, because whether a row continues the open table or
    // starts a new one depends on the question before it.
    for (int nr : {5, 6, 7}) {
        s.neueFrage();
        s.Nr = nr;
        s.FrageTyp = nr < 7 ? Skala : Frei;
        // Gruppe is the same number for all questions of a block, here 5, the number of its first
        // question; 0 marks question 7 as standing alone.
        s.Gruppe = nr < 7 ? 5 : 0;
        s.ItemSpBr = 80;
        s.MinSkala = 1;
        s.Zeilen = nr < 7 ? 3 : 3;
        s.Anker = QStringLiteral("<a name=\"A%1\"></a>").arg(nr);
        s.SetFragetext(QStringLiteral("Frage %1").arg(nr));
        if (nr < 7)
            s.SetItems(QStringLiteral("gut") + QChar(1) + QStringLiteral("mittel") + QChar(1) + QStringLiteral("schlecht"));
        s.AddFrage(false, false, false, 0, 0, 0, false);
    }
    const QString html = seitenText(s);
    EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"A5\">")));
    EXPECT_FALSE(html.contains(QStringLiteral("<a name=\"A6\">"))); // a question in the middle of a block
    // In a block the question text is one cell of a row that goes on with the answers, so its cell
    // may end after the text but the row may not.
    EXPECT_FALSE(html.contains(QStringLiteral("<div class=ov-frage>Frage 6</div>\n</td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<div class=ov-frage>Frage 6</div></td>")));
    // The block's table closes before the next question alone.
    const qsizetype zu = html.indexOf(QStringLiteral("</table>"), html.indexOf(QStringLiteral("F6_2")));
    // The search for the table end starts at F6_2, the last button of question 6, so the end of an
    // earlier table does not count. A missing anchor of question 7 gives -1 and fails the check.
    EXPECT_LT(zu, html.indexOf(QStringLiteral("<a name=\"A7\">")));
}

TEST(HtmlSeite, AccessFieldsAndServerMarkers) {
    THTMLSeite s(QStringLiteral("x.htm"));
    s.SetTabellenbreite(500);
    // The info text holds quotes, angle brackets and a line break, so that both the escaping and
    // the place of the input can be seen.
    s.TanInfoText = QStringLiteral("Code \"A\" <b>\r\n(bitte)");
    s.SetTanFeld(true);
    const QString tan = seitenText(s);
    EXPECT_TRUE(tan.startsWith(QStringLiteral("<table width=500><tr><td><font face=\"Arial\">")));
    EXPECT_TRUE(tan.endsWith(QStringLiteral("</font></td></tr></table>")));
    // The input follows the first line of the info text after two fixed blanks; what comes after
    // the line break stands behind the input.
    EXPECT_TRUE(tan.contains(QStringLiteral("Code &quot;A&quot; &lt;b&gt;&nbsp;&nbsp;<input type=\"text\" id=\"TAN\" name=\"TAN\"")));

    THTMLSeite h(QStringLiteral("x.htm"));
    // The switch has to be set before SetTanFeld, which writes its markup at once. The page then
    // holds nothing but the hidden input, without the table around it, and its value is a marker
    // to be replaced later.
    h.hiddenTAN = true;
    h.SetTanFeld(true);
    EXPECT_EQ(seitenText(h), QStringLiteral("<input type=\"hidden\" name=\"TAN\" value=\"[--tan--]\">"));

    // Server forms carry the value markers at each control.
    const auto server = [](THTMLSeite& w) { w.ServerForms = true; };
    // The marker stands inside the tag behind the value and names question and index, so that each
    // button has its own. For a text field the marker is the content itself.
    EXPECT_TRUE(frageMarkup(Frage{Einfachwahl, {"a", "b"}}, server).contains(QStringLiteral("value=\"1\" {--F3=1--}>")));
    Frage frei{Frei, {}};
    frei.zeilen = 3;
    EXPECT_TRUE(frageMarkup(frei, server).contains(QStringLiteral("{--F3--}</textarea>")));
    const QString dd = frageMarkup(Frage{Einfachwahl, {"a"}}, [](THTMLSeite& w) {
        w.ServerForms = true;
        w.asDropDown = true;
    });
    // As a list the question goes by D3 instead of F3, and the prompt takes -1 because the items
    // count from 0. The ids of the items keep the F.
    EXPECT_TRUE(dd.contains(QStringLiteral("<option {--D3=-1--} value=\"-1\"> -- Bitte w&auml;hlen --&nbsp;</option>")));
    EXPECT_TRUE(dd.contains(QStringLiteral("<option {--D3=0--} value=\"0\" ID=\"F3_0\">a&nbsp;</option>")));
}

TEST(HtmlSeite, TitleWithPicturesAndFilledStyleSheets) {
    // The place of the picture in the title decides the layout: in front or behind it gets a cell
    // beside the heading, in the middle a row of its own above it.
    const struct {
        const char* titel;
        const char* erwartet;
    } faelle[] = {
        {"<img src=\"logo.png\">Umfrage", "<tr>\n<td><img src=\"logo.png\"></td>\n<td><h2>"},
        {"Umfrage<img src=\"logo.png\">", "</div></h2></td>\n<td><img src=\"logo.png\"></td>\n</tr>"},
        {"Um<img src=\"logo.png\">frage", "<tr><td><img src=\"logo.png\"></td></tr>\n<tr>"},
    };
    for (const auto& f : faelle) {
        THTMLSeite s(QStringLiteral("x.htm"));
        s.Ueberschrift(QString::fromUtf8(f.titel));
        EXPECT_TRUE(seitenText(s).contains(QString::fromUtf8(f.erwartet))) << f.titel << "\n" << seitenText(s).toStdString();
    }
    // A dark question background turns the question text white; the light page stays black.
    THTMLSeite s(QStringLiteral("x.htm"));
    // SeitenKopf fills the style sheets found under this folder, so it must be set before the
    // call.
    s.prgpfad = TestProgrammOrdner();
    s.FrageBG = true;
    // Colours are stored as six hex digits without the sign #, which the style sheet adds.
    s.FrageColor = QStringLiteral("000080");
    s.FrageFontSize = 20;
    s.SeitenKopf();
    const QString html = seitenText(s);
    EXPECT_TRUE(html.contains(QStringLiteral(".ov-frage {background-color: #000080; color: white; font: normal normal bold")) ||
                html.contains(QStringLiteral("background-color: #000080; color: white;")))
        << html.right(3000).toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("3.000em"))); // step 20 + 1 takes the end of the table
    // An opening marker left over would mean a placeholder of the style sheets that got no value.
    EXPECT_FALSE(html.contains(QStringLiteral("[--")));
    // The page has to stand on its own: no plain http address and no linked style sheet.
    EXPECT_FALSE(html.contains(QStringLiteral("http://")));
    EXPECT_FALSE(html.contains(QStringLiteral("<link")));
}

TEST(HtmlSeite, AUserTemplateFramesThePageAndEditLinksFollowTheTexts) {
    QTemporaryDir dir;
    const QString vorlage = dir.filePath(QStringLiteral("vorlage.hvg"));
    QFile f(vorlage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The line with the marker divides the template: what stands before it becomes the head of the
    // page, what follows becomes its end, and the marker itself is dropped.
    f.write("<html><head><title>Eigene</title></head><body>\n[--- orvantoform ---]\n<p>Fuss</p></body></html>\n");
    // Closing writes the buffered text to disk; the writer opens the file by its name.
    f.close();
    THTMLSeite s(QStringLiteral("x.htm"));
    s.UseTemplate = true;
    s.UserTemplate = vorlage;
    s.ZeigBearbeitenBtn = true;
    // The calls follow the page from top to bottom, as each of them appends to htmltext.
    s.SeitenKopf();
    s.Ueberschrift(QStringLiteral("Titel"));
    s.Abschluss(QString());
    const QString html = seitenText(s);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<html><head><title>Eigene</title></head><body>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("<p>Fuss</p></body></html>")));
    EXPECT_FALSE(html.contains(QStringLiteral("[--- orvantoform ---]")));
    EXPECT_TRUE(html.contains(QStringLiteral("Titel<a href=\"[bearbeiten]T:0\">[Bearbeiten]</a>")));
    // A template without the split line: the standard head and end.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<html>ohne Marke</html>");
    f.close();
    // A new writer is needed, since the first one still holds the lines of the finished page.
    THTMLSeite ohne(QStringLiteral("x.htm"));
    ohne.UseTemplate = true;
    ohne.UserTemplate = vorlage;
    ohne.SeitenKopf();
    ohne.Abschluss(QString());
    EXPECT_TRUE(seitenText(ohne).startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(seitenText(ohne).endsWith(QStringLiteral("</DIV></BODY> </HTML>")));
}
