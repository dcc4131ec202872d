// The mobile page writer: the answer blocks as a respondent's browser and the collection point see
// them (values, ids, labels), the placeholder operations, the form start, buttons and steps, and
// texts that must not break out of their attributes.
#include "common/base/listutils.h"
#include "webform/mobile/mobilhtmlseite.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

const QString kGrad = QString(QChar(0x00B0));

QString items(const QStringList& l) {
    return l.join(kGrad);
}

// The values of the inputs (or options) in their order.
QStringList werte(const QString& html, const QString& tag = QStringLiteral("input")) {
    QStringList out;
    static const QRegularExpression wert(QStringLiteral("value=\"([^\"]*)\""));
    for (const QString& zeile : html.split(QStringLiteral("\r\n")))
        if (zeile.contains(QLatin1Char('<') + tag))
            out << wert.match(zeile).captured(1);
    return out;
}

QStringList alle(const QString& html, const QString& muster) {
    QStringList out;
    for (auto it = QRegularExpression(muster).globalMatch(html); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

} // namespace

TEST(MobilHtmlSeite, ListItemsKeepTheirNumbersAroundNN) {
    TMobilHtmlSeite s;
    const QString a = s.Antworten(7, QLatin1Char('a'), items({"eins", "zwei", "nn", "vier", "fünf"}), {}, {}, 0, false,
                                  false, false);
    EXPECT_EQ(werte(a), QStringList({"0", "1", "3", "4"}));
    EXPECT_EQ(alle(a, QStringLiteral("id=\"(F[^\"]*)\"")), QStringList({"F7_0", "F7_1", "F7_3", "F7_4"}));
    EXPECT_FALSE(a.contains(QLatin1String("{--"))) << "no placeholders in a static form";
    EXPECT_TRUE(a.endsWith(QLatin1String("<br>\r\n")));
    // Multiple choice sends F<n>[]; the "other" field's placeholder stays inside its attribute.
    const QString w = s.Antworten(3, QLatin1Char('w'), items({"Rad", "Sonstiges \"x\" <b>y</b>"}), {}, {}, 0,
                                  true, false, false);
    EXPECT_EQ(alle(w, QStringLiteral("name=\"([^\"]*)\"")), QStringList({"F3[]", "F3[]", "S3"}));
    EXPECT_TRUE(w.contains(QLatin1String("placeholder=\"Sonstiges &quot;x&quot; y\" id=\"text3_0\"")))
        << w.toStdString();
}

TEST(MobilHtmlSeite, ScalesCountDownSkipTheMiddleAndOfferNoAnswer) {
    TMobilHtmlSeite s;
    // Descending five points from 1 with no-answer.
    const QString d = s.Antworten(2, QLatin1Char('s'), items({"gut", "", "", "", "schlecht"}), QStringLiteral("skala"),
                                  QStringLiteral("k.A."), 1, true, true, false);
    EXPECT_EQ(werte(d), QStringList({"4", "3", "2", "1", "0", "999"}));
    EXPECT_EQ(alle(d, QStringLiteral("<div class=\"ov-item\">([^<]*)</div></span>")),
              QStringList({"5", "4", "3", "2", "1", ""}));
    EXPECT_TRUE(d.contains(QLatin1String("id=\"F2_5\" name=\"F2\" value=\"999\"")));
    EXPECT_TRUE(d.contains(QLatin1String("5&nbsp;&nbsp;..&nbsp;&nbsp;1")));
    EXPECT_TRUE(d.contains(QLatin1String("<div class=\"columnZ\">k.A.</div>")));
    // Without the middle.
    const struct {
        int punkte;
        QStringList erwartet;
    } faelle[] = {{5, {"0", "1", "3", "4"}}, {4, {"0", "1", "3"}}};
    for (const auto& f : faelle) {
        QStringList l;
        for (int i = 0; i < f.punkte; ++i)
            l << QString();
        EXPECT_EQ(werte(s.Antworten(1, QLatin1Char('s'), items(l), QStringLiteral("skala"), {}, 1, false, false, true)),
                  f.erwartet)
            << f.punkte;
    }
    // A list-layout scale counted down.
    EXPECT_EQ(werte(s.Antworten(1, QLatin1Char('s'), items({"a", "b", "c"}), {}, {}, 1, false, true, false)),
              QStringList({"2", "1", "0"}));
}

TEST(MobilHtmlSeite, DropDownsTakeValueAndLabelFromTheirItems) {
    TMobilHtmlSeite s;
    const QString strich = s.Antworten(4, QLatin1Char('a'), items({"-- bitte --", "Bus", "Bahn"}),
                                       QStringLiteral("dropdown"), {}, 0, false, false, false);
    EXPECT_EQ(werte(strich, QStringLiteral("option")), QStringList({"0", "1", "2"}));
    EXPECT_TRUE(strich.contains(QLatin1String("<option  value=\"0\">-- bitte --</option>")));
    EXPECT_TRUE(strich.contains(QLatin1String("value=\"1\" ID=\"F4_0\">Bus")));
    const QString paare = s.Antworten(4, QLatin1Char('F'), items({"1|ja", "2|nein", "\"x|<y>"}),
                                      QStringLiteral("dropdown"), {}, 0, false, false, false);
    EXPECT_EQ(werte(paare, QStringLiteral("option")), QStringList({"-1", "1", "2", "&quot;x"}));
    EXPECT_EQ(alle(paare, QStringLiteral(">([^<]*)</option>")), QStringList({"- bitte wählen -", "ja", "nein", ""}));
    // The server template's markers of the entries.
    s.ServerFormular = true;
    EXPECT_TRUE(s.Antworten(4, QLatin1Char('F'), items({"1|ja"}), QStringLiteral("dropdown"), {}, 0, false, false, false)
                    .contains(QLatin1String("<option {--D4=1--} value=\"1\">ja</option>")));
    // A value with blanks or quotes stands URL-encoded in the marker, as in the classic form.
    EXPECT_TRUE(s.Antworten(4, QLatin1Char('F'), items({"a b\"=x|ja"}), QStringLiteral("dropdown"), {}, 0, false, false, false)
                    .contains(QLatin1String("<option {--D4=a%20b%22%3Dx--} value=\"a b&quot;=x\">ja</option>")));
}

TEST(MobilHtmlSeite, NumberFieldsFollowDecimalsAndUnitLength) {
    TMobilHtmlSeite s;
    const struct {
        QString stellen;
        int laenge;
        const char *typ, *c1, *c2;
    } faelle[] = {{"2", 17, "type=\"text\"", "col-sm-5", "col-sm-7"},
                  {"0", 16, "type=\"number\"", "col-sm-4", "col-sm-8"},
                  {"0", 40, "type=\"number\"", "col-sm-6", "col-sm-6"},
                  {"1", 101, "type=\"text\"", "", ""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.laenge);
        const QString m = s.Antworten(6, QLatin1Char('m'), QString(f.laenge, QLatin1Char('e')) + QStringLiteral(">rest"),
                                      {}, f.stellen, 0, false, false, false);
        EXPECT_TRUE(m.contains(QLatin1String(f.typ)));
        EXPECT_EQ(m.contains(QLatin1String("checkReturn(event, 'F6')")), f.stellen != QLatin1String("0"));
        EXPECT_TRUE(m.startsWith(QStringLiteral("<div class=\"%1\" >").arg(QLatin1String(f.c1))));
        EXPECT_TRUE(m.contains(QStringLiteral("<div class=\"%1\"></div><br>").arg(QLatin1String(f.c2))));
        EXPECT_FALSE(m.contains(QLatin1String("rest")));
    }
    // The restored value's marker stands quoted.
    s.Bestaetigung = true;
    EXPECT_TRUE(s.Antworten(6, QLatin1Char('m'), QStringLiteral("kg"), {}, QStringLiteral("0"), 0, false, false, false)
                    .contains(QLatin1String("value=\"{--W6--}\">")));
}

TEST(MobilHtmlSeite, FreeTextAndEmptyItemsStillGetTheirField) {
    TMobilHtmlSeite s;
    const QString f = s.Antworten(5, QLatin1Char('f'), QString(), {}, {}, 3, false, false, true);
    EXPECT_TRUE(f.contains(QLatin1String("<textarea class=\"form-control\" readonly rows=\"3\" id=\"F5_1\" name=\"F5\"></textarea>")));
    EXPECT_TRUE(s.Antworten(5, QLatin1Char('F'), QString(), QStringLiteral("kalender"), {}, 0, false, false, false)
                    .contains(QLatin1String("<input type=\"date\" class=\"form-control\" id=\"F5_0\" name=\"F5\">")));
}

TEST(MobilHtmlSeite, TheItemSeparatorIsRestored) {
    SetItemSeparator(QLatin1Char(';'));
    TMobilHtmlSeite s;
    s.Seite = QStringLiteral("<form>{--fragen--}</form>");
    s.AddAntworten(1, QLatin1Char('a'), items({"a;b", "c"}), {}, {}, 0, false, false, false);
    EXPECT_EQ(ItemSeparator(), QLatin1Char(';'));
    EXPECT_EQ(werte(s.Seite), QStringList({"0", "1"})) << "items split at the degree sign only";
    EXPECT_TRUE(s.Seite.endsWith(QLatin1String("{--fragen--}</form>")));
}

TEST(MobilHtmlSeite, PlaceholderOperations) {
    TMobilHtmlSeite s;
    s.Seite = QStringLiteral("a{--x--}b{--x--}");
    s.EinfuegenVor(QStringLiteral("{--x--}"), QStringLiteral("1"), false);
    EXPECT_EQ(s.Seite, QStringLiteral("a1{--x--}b{--x--}"));
    s.EinfuegenVor(QStringLiteral("{--x--}"), QStringLiteral("2"), true);
    EXPECT_EQ(s.Seite, QStringLiteral("a12b"));
    s.EinfuegenVor(QStringLiteral("{--y--}"), QStringLiteral("3"), true);
    EXPECT_EQ(s.Seite, QStringLiteral("a12b"));
    s.FragenEinfuegen(QStringLiteral("Q"));
    EXPECT_EQ(s.Seite, QStringLiteral("Qa12b")) << "without the questions placeholder the text goes first";
}

TEST(MobilHtmlSeite, FormStartWithAndWithoutTemplateTags) {
    TMobilHtmlSeite s;
    s.Seite = QStringLiteral("<body></body>");
    s.FormAnfang(QStringLiteral("http://h/ovdaten.php?a=1&b=\""), QStringLiteral("fb\"g"));
    EXPECT_TRUE(s.Seite.startsWith(QLatin1String("<input type=hidden name=\"fgbname\" value=\"fb&quot;g\"><form id=\"fgbform\" "
                                                 "action=\"http://h/ovdaten.php?a=1&amp;b=%22\"")))
        << s.Seite.toStdString();
    s.Seite = QStringLiteral("<form id=\"alt\" x><input type=hidden name=\"fgbname\" value=\"alt\">");
    s.ServerFormular = true;
    s.FormAnfang(QStringLiteral("a"), QStringLiteral("fb"));
    EXPECT_EQ(s.Seite, QStringLiteral("<form id=\"fgbform\" action=\"a\" method=\"post\" onsubmit=\"return OV_Validator(this, 1000)\" "
                                      "name=\"Orvanto_Form\"><input type=hidden name=\"fgbname\" value=\"fb{--key--}\">"));
}

TEST(MobilHtmlSeite, ButtonsAndSteps) {
    TMobilHtmlSeite s;
    s.MitAbschnitten = true;
    s.ZurueckButton = true;
    s.SetSprache(QStringLiteral("fra"));
    s.Seite = QStringLiteral("{--buttons--}|{--step--}");
    s.AddButtons();
    s.AddSteps(7);
    EXPECT_EQ(alle(s.Seite, QStringLiteral("id=\"(\\w+)\"")), QStringList({"prevBtn", "nextBtn", "senden"}));
    EXPECT_TRUE(s.Seite.contains(QLatin1String(">avant </button>")));
    EXPECT_TRUE(s.Seite.contains(QLatin1String("value=\"Abschicken\" class=\"btn btn-primary\" id=\"senden\">envoyer<")));
    EXPECT_EQ(s.Seite.count(QLatin1String("<span class=\"step\"></span>")), 7);
    EXPECT_FALSE(s.Seite.contains(QLatin1String("{--step--}")));
    s.Seite = QStringLiteral("{--step--}");
    s.AddSteps(11);
    EXPECT_TRUE(s.Seite.contains(QLatin1String("id=\"progressbar\"")));
    EXPECT_FALSE(s.Seite.contains(QLatin1String("class=\"step\"")));
}

TEST(MobilHtmlSeite, SingleBarsGoDoubleBarsAndScriptsStay) {
    EXPECT_EQ(EinzelneStricheEntfernen(QStringLiteral("a|b c||d <script>x = a | b;</script> e|f <style>g|h</style>")),
              QStringLiteral("ab c||d <script>x = a | b;</script> ef <style>g|h</style>"));
}
