// A hostile questionnaire in headless Chromium: every text of the survey that reaches a page
// (title, salutation, heading, short text, hint, question, instruction, items, scale and no-answer
// labels, drop-down entries and values, unit, closing text, imprint, TAN label, survey name) holds
// quotes, apostrophes, "</script>", a script, an "<img onerror>", a "javascript:" link, a backslash,
// "${}", a marker of the collection point, umlauts and an emoji. Written by the classic and the
// mobile writer and loaded from the loopback collection point double: no injected script runs,
// every text shows as typed (the refused link as its caption only), the check messages quote the
// texts as typed, and the form still sends its fields to the double. The same for the reply text
// the collection point shows.
#include "formbrowsertest.h"
#include "surveybuilder.h"
#include "webform/core/htmlseite.h"
#include "webform/core/rueckmeldung.h"
#include "webform/mobile/mobilformular.h"
#include "webformfixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// The hostile text of one field; `feld` names it so that a failure says which text broke.
QString Feindlich(const char* feld) {
    const QString f = QLatin1String(feld);
    return f + QStringLiteral(": Sag \"Hallo\" & 'du' \\ ${x} 100%41 Gr\u00FC\u00DFe \U0001F600 {--key--} [--tan--] "
                              "</script><script>window.__xss='%1'</script><img src=x onerror=\"window.__xss='%1'\">"
                              "<svg onload=window.__xss=1> |<a href=\"javascript:window.__xss='%1'\" target=\"_blank\">los</a>|")
                     .arg(f);
}

// What the page shows of that text where it is a questionnaire text with its marks: the refused
// "javascript:" link as its caption only.
QString Gezeigt(const char* feld) {
    const QString f = QLatin1String(feld);
    return Feindlich(feld).replace(
        QStringLiteral("|<a href=\"javascript:window.__xss='%1'\" target=\"_blank\">los</a>|").arg(f),
        QStringLiteral("los"));
}

const QString kName = QStringLiteral("Um\"fr'age<x>&{--a--}");
const QString kListenWert = QStringLiteral("v\"1'<x>&{--y--}\\\u00E4");

// Question numbers.
enum : int { Einfach = 1, Liste = 5 };

void FeindlicheUmfrage(TTableForm& tf, const QString& qdf) {
    const auto zeilen = [](std::initializer_list<const char*> felder) {
        QString t;
        for (const char* f : felder)
            t += Feindlich(f) + QStringLiteral("\r\n");
        return t;
    };
    TestFrage einfach{QLatin1Char('a'), 2, zeilen({"Item1", "Item2"})};
    einfach.frage = Feindlich("Frage");
    einfach.kurztext = Feindlich("Kurztext");
    TestFrage mehrfach{QLatin1Char('w'), 2, zeilen({"Mehrfach1", "Mehrfach2"})};
    mehrfach.frage = QStringLiteral("Womit?");
    mehrfach.sonstiges = true;
    TestFrage skala{QLatin1Char('s'), 3, zeilen({"Skala1", "Skala2", "Skala3"})};
    skala.frage = QStringLiteral("Wie?");
    TestFrage auswahl{QLatin1Char('a'), 2, zeilen({"Dropdown1", "Dropdown2"})};
    auswahl.frage = QStringLiteral("Wann?");
    auswahl.dropdown = true;
    TestFrage liste = ListenFrage(QLatin1Char('F'), {kListenWert + u';' + Feindlich("Liste")});
    liste.frage = QStringLiteral("Woher?");
    TestFrage zahl{QLatin1Char('m'), 1, zeilen({"Einheit"})};
    zahl.frage = QStringLiteral("Wie viele?");
    zahl.maxWert = 99;
    TestFrage frei{QLatin1Char('f'), 1, QString()};
    frei.frage = QStringLiteral("Sonst?");
    SurveyBuilder(tf).create(qdf, {einfach, mehrfach, skala, auswahl, liste, zahl, frei});
    for (const auto& [feld, name] : {std::pair<const char*, const char*>{"Ueberschrift", "Zwischenueberschrift"},
                                     {"Kommentar", "Hinweis"},
                                     {"Anleitung", "Anleitung"}})
        ASSERT_TRUE(tf.updateFrage(Einfach, QLatin1String(feld), Feindlich(name))) << tf.LastError().toStdString();
    tf.SetInfo(QStringLiteral("header"), Feindlich("Titel"));
    tf.SetInfo(QStringLiteral("response"), Feindlich("Anrede"));
    tf.SetInfo(QStringLiteral("appendix"), Feindlich("Schluss"));
    tf.SetInfo(QStringLiteral("copyright"), Feindlich("Impressum"));
    tf.SetSonstigeTexte(Feindlich("TAN") + QStringLiteral("\r\n") + Feindlich("TAN2"));
    tf.UpdateFrageanzahl(false);
}

void FeindlicheOptionen(TFormularOptionen& o, const QString& url) {
    o.Dsp = StatischeDsp(url);
    o.Dsp.FbgName = o.Dsp.DspFbgName = kName;
    o.Dsp.useTan = true;
    o.DropDowns = true;
    o.KurztexteZeigen = true;
    o.KeineAngabe = true;
    o.KeineAngabeText = Feindlich("KA");
    o.Pruefmodus = PruefAlle;
}

// What the page shows: its visible text, the texts of the drop-down entries, the placeholders and
// the title, and the marker an injected script would set.
const char* const kGezeigt =
    "(function () { var t = document.body.innerText;"
    " document.querySelectorAll('option').forEach(function (o) { t += '\\n' + o.text; });"
    " document.querySelectorAll('[placeholder]').forEach(function (e) { t += '\\n' + e.placeholder; });"
    " return [typeof window.__xss, document.querySelectorAll('a[href^=\"javascript\" i]').length,"
    " t + '\\n' + document.title]; })()";

// Chooses the drop-down entry of the list question whose value is the hostile value.
QString ListenwertWaehlen() {
    return QStringLiteral("(function () { var s = document.getElementById('F%1');"
                          " s.selectedIndex = Array.prototype.findIndex.call(s.options, function (o) { return o.value === %2; });"
                          " return s.selectedIndex; })()")
        .arg(Liste)
        .arg(QString::fromUtf8(QJsonDocument(QJsonArray{kListenWert}).toJson(QJsonDocument::Compact).mid(1).chopped(1)));
}

class FeindlicheUmfrageImBrowser : public FormBrowserTest {
protected:
    void SetUp() override {
        FormBrowserTest::SetUp();
        if (abgebrochen())
            return;
        FeindlicheUmfrage(tf, path(QStringLiteral("hostile.qdf")));
    }

    // Serves `seite` at `pfad`, runs the browser steps there and checks that nothing but the page,
    // the icon and the form script of the double were asked for.
    QJsonObject fahren(const QString& pfad, const QByteArray& seite, const QJsonArray& schritte) {
        dsp.page(pfad, seite);
        const QJsonObject out = FormBrowserFahren(dsp.url(QStringLiteral("http"), pfad), schritte);
        for (const QJsonValue& v : dsp.requests()) {
            const QString p = v.toObject().value("path").toString();
            EXPECT_TRUE(p == pfad || p == QLatin1String("/favicon.ico") || p.startsWith(QLatin1String("/dsp/ovdaten.")))
                << p.toStdString();
        }
        return out;
    }

    // The fields the double's form script received.
    QList<QPair<QString, QString>> gesendet() {
        for (const QJsonValue& v : dsp.requests()) {
            const QJsonObject r = v.toObject();
            if (r.value("method").toString() == QLatin1String("POST"))
                return RecordedFormFields(r);
        }
        return {};
    }

    static QString feld(const QList<QPair<QString, QString>>& felder, const QString& name) {
        for (const auto& [n, w] : felder)
            if (n == name)
                return w;
        return QStringLiteral("<fehlt>");
    }

    // Checks the shown page: no marker, no script link, the texts with marks as Gezeigt, the plain
    // ones as typed.
    static void gezeigtPruefen(const QJsonValue& gezeigt, const QStringList& felder,
                               const QStringList& schlicht = {}) {
        const QJsonArray g = gezeigt.toArray();
        ASSERT_EQ(g.size(), 3);
        EXPECT_EQ(g.at(0).toString().toStdString(), "undefined") << "ein eingeschleustes Skript lief";
        EXPECT_EQ(g.at(1).toInt(), 0);
        const QString text = g.at(2).toString();
        for (const QString& f : felder)
            EXPECT_TRUE(text.contains(Gezeigt(f.toUtf8().constData()))) << f.toStdString() << "\n"
                                                                        << text.toStdString();
        for (const QString& f : schlicht)
            EXPECT_TRUE(text.contains(Feindlich(f.toUtf8().constData()))) << f.toStdString() << "\n" << text.toStdString();
    }
};

QJsonObject schritt(const char* art, const QString& wert) {
    return QJsonObject{{QLatin1String(art), wert}};
}

const QStringList kBeideFelder{"Titel",     "Anrede",    "Zwischenueberschrift",
                               "Hinweis",   "Frage",     "Anleitung",
                               "Item1",     "Item2",     "Mehrfach1",
                               "Mehrfach2", "Skala1",    "Skala2",
                               "Skala3",    "Dropdown1", "Dropdown2",
                               "Liste",     "Einheit",   "Schluss",
                               "Impressum"};

} // namespace

TEST_F(FeindlicheUmfrageImBrowser, TheClassicFormRunsNoInjectedScriptShowsEveryTextAndSends) {
    TWebFormular form(tf, TestProgrammOrdner());
    form.TempOrdner = path();
    FeindlicheOptionen(form.Optionen, dsp.url(QStringLiteral("http"), QStringLiteral("/dsp/")));
    const TErzeugung e = form.HtmlSeiteErzeugen();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    const QJsonObject out = fahren(QStringLiteral("/web/hostile.htm"), readFile(e.htmPfad),
                                   {schritt("eval", QString::fromLatin1(kGezeigt)),
                                    schritt("eval", QStringLiteral("OV_Validator(document.forms[0], 1000)")),
                                    schritt("eval", QStringLiteral("document.getElementById('TAN').value = 'ABCD1234';"
                                                                   "OV_Validator(document.forms[0], 1000)")),
                                    schritt("eval", ListenwertWaehlen()),
                                    schritt("submit", QStringLiteral("HTMLFormElement.prototype.submit.call(document.forms[0]); true"))});
    const QJsonArray r = out.value("results").toArray();
    ASSERT_EQ(r.size(), 5);
    // The classic form's no-answer label and TAN labels are plain texts.
    gezeigtPruefen(r.at(0), kBeideFelder + QStringList{"Kurztext"}, {"KA", "TAN", "TAN2"});
    EXPECT_TRUE(r.at(0).toArray().at(2).toString().contains(kName)) << "Titel der Seite";
    // The checks stop sending and quote the TAN label and the question as typed.
    EXPECT_EQ(r.at(1), QJsonValue(false));
    EXPECT_EQ(r.at(2), QJsonValue(false));
    const QJsonArray alerts = out.value("alerts").toArray();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts.at(0).toString().contains(Feindlich("TAN"))) << alerts.at(0).toString().toStdString();
    EXPECT_TRUE(alerts.at(1).toString().contains(QStringLiteral("1. ") + Feindlich("Frage"))) << alerts.at(1).toString().toStdString();
    EXPECT_GE(r.at(3).toInt(), 1);
    const auto felder = gesendet();
    EXPECT_EQ(feld(felder, QStringLiteral("fgbname")), kName);
    EXPECT_EQ(feld(felder, QStringLiteral("TAN")), QStringLiteral("ABCD1234"));
    EXPECT_EQ(feld(felder, QStringLiteral("F%1").arg(Liste)), kListenWert);
}

TEST_F(FeindlicheUmfrageImBrowser, TheMobileFormRunsNoInjectedScriptShowsEveryTextAndSends) {
    TMobilFormular form(tf, TestProgrammOrdner());
    form.TempOrdner = path(QStringLiteral("tmp"));
    FeindlicheOptionen(form.Optionen, dsp.url(QStringLiteral("http"), QStringLiteral("/dsp/")));
    const TErzeugung e = form.SeiteErzeugen();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    QFile seite(e.htmPfad);
    ASSERT_TRUE(seite.open(QIODevice::ReadOnly));
    const QJsonObject out = fahren(QStringLiteral("/web/hostile.html"), seite.readAll(),
                                   {schritt("eval", QString::fromLatin1(kGezeigt)),
                                    schritt("eval", QStringLiteral("OV_Validator(document.forms[0], 1000)")),
                                    schritt("eval", ListenwertWaehlen()),
                                    schritt("eval", QStringLiteral("document.getElementsByName('S2')[0].placeholder")),
                                    schritt("submit", QStringLiteral("HTMLFormElement.prototype.submit.call(document.forms[0]); true"))});
    const QJsonArray r = out.value("results").toArray();
    ASSERT_EQ(r.size(), 5);
    gezeigtPruefen(r.at(0), kBeideFelder + QStringList{"KA"});
    // The "other" field of the multiple choice shows its last item as the hint inside the field.
    EXPECT_EQ(r.at(3).toString(), Gezeigt("Mehrfach2"));
    EXPECT_EQ(r.at(1), QJsonValue(false));
    const QJsonArray alerts = out.value("alerts").toArray();
    ASSERT_EQ(alerts.size(), 1);
    // The mobile messages write the question's double quotes as two apostrophes.
    QString frage = QStringLiteral("1. ") + Feindlich("Frage");
    frage.replace(u'"', QLatin1String("''"));
    EXPECT_TRUE(alerts.at(0).toString().contains(frage)) << alerts.at(0).toString().toStdString();
    EXPECT_GE(r.at(2).toInt(), 1);
    const auto felder = gesendet();
    EXPECT_EQ(feld(felder, QStringLiteral("fgbname")), kName);
    EXPECT_EQ(feld(felder, QStringLiteral("F%1").arg(Liste)), kListenWert);
}

TEST_F(FeindlicheUmfrageImBrowser, TheReplyTextShowsAsTypedWithItsLink) {
    // The stored reply line with a link mark and a line break, as the collection point shows it.
    const QString zeile = Feindlich("Rueckmeldung") +
                          QStringLiteral("<br>Mehr |<a href=\"https://www.example.org/danke\" target=\"_blank\">hier</a>|");
    const QString html = RueckmeldeTextHochladen(zeile);
    const QByteArray seite = QByteArrayLiteral("<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\"><title>Danke</title>"
                                               "</head><body><div id=\"r\">") +
                             html.toUtf8() + QByteArrayLiteral("</div></body></html>");
    const QJsonObject out = fahren(QStringLiteral("/web/reply.htm"), seite,
                                   {schritt("eval", QString::fromLatin1(kGezeigt)),
                                    schritt("eval", QStringLiteral("Array.prototype.map.call(document.querySelectorAll('#r a'),"
                                                                   " function (a) { return a.href + ' ' + a.textContent; })"))});
    const QJsonArray r = out.value("results").toArray();
    ASSERT_EQ(r.size(), 2);
    gezeigtPruefen(r.at(0), {"Rueckmeldung"});
    EXPECT_EQ(r.at(1).toArray(), QJsonArray({"https://www.example.org/danke hier"}));
}

TEST(FeindlicheTexte, ABlocksHeaderLabelIsNeverCutInsideATag) {
    // The header of a scale block shows each item up to its first typed ">"; a ">" inside a picture
    // mark's alt text is no such divider.
    THTMLSeite s(QStringLiteral("x.htm"));
    s.SetTabellenbreite(640);
    s.neueFrage();
    s.Nr = 3;
    s.Gruppe = 3;
    s.ItemSpBr = 100;
    s.FrageTyp = Webform::Skala;
    s.MinSkala = 1;
    s.MaxSkala = 2;
    s.Zeilen = 2;
    s.SetItems(QStringLiteral("<img src=\"a.png\" alt=\"x>y\"> links>rechts") + QChar(1) + QStringLiteral("zwei"));
    s.AddFrage(false, false, false, 0, 0, 0, false);
    const QString seite = s.htmltext.join(u'\n');
    EXPECT_TRUE(seite.contains(QStringLiteral("<div class=ov-skitem><img src=\"a.png\" alt=\"x&gt;y\"> links</div>"))) << seite.toStdString();
}
