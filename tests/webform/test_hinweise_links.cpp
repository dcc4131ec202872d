// What respondents read of the stored marks in both web forms, in headless Chromium's DOM: with
// jump hints hidden no item carries its routing note ("-> weiter mit Frage 3"), and the link
// dialog's mail and phone links stay links while a "javascript:" link shows its caption only.
#include "formbrowsertest.h"
#include "surveybuilder.h"
#include "webform/core/skripttext.h"
#include "webform/mobile/mobilformular.h"
#include "webformfixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Webform;

// Checks the removal of routing notes first on plain strings and then on finished pages. The
// fixture stores one survey of three questions, and each form test builds its page from it.
// gezeigt serves that page and runs one script in the browser, which returns four findings, and
// pruefen compares them. Both forms share these helpers, so they must meet the same expectations.
TEST(Sprunghinweis, TheStoredItemLosesItsNoteBeforeItBecomesHtml) {
    // The cut takes the arrow with all its dashes, the blanks or tab before it and everything
    // after it, so "Bus\t-> 5##" leaves "Bus". Without an arrow, outer blanks and a closing ##
    // still go. Tags stay, as the text is not HTML yet; once converted, the arrow's > would be
    // coded and no longer match.
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {
        {"Ja -> weiter mit Frage 12", "Ja"},
        {"Nein --> Frage 3", "Nein"},
        {"Bus\t-> 5##", "Bus"},
        {"gern->", "gern"},
        {" Rad ", "Rad"},
        {"Weiß nicht##", "Weiß nicht"},
        {"<b>fett</b> -> 2", "<b>fett</b>"},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(OhneSprunghinweis(QString::fromUtf8(f.ein)), QString::fromUtf8(f.aus)) << f.ein;
}

namespace {

// The mixed case of the script link is deliberate: a comparison that minds case would let it
// through. The page script searches for such links without regard to case, so one that survived
// would be listed.
const QString kFrage =
    QStringLiteral("Fragen? |<a href=\"mailto:info@example.org\" target=\"_blanc\">Schreiben</a>| oder "
                   "|<a href=\"tel:+4930123456\" target=\"_blanc\">anrufen</a>|, nicht "
                   "|<a href=\"JavaScript:window.__x=1\" target=\"_blanc\">klicken</a>|.");

// The notes and links the page shows: the marker of a routing note in the visible text, the mail,
// phone and script links with their captions, whether a link's markup shows as text.
const char* const kGezeigt =
    "(function () { var t = document.body.innerText;"
    " var links = Array.prototype.map.call(document.querySelectorAll('a[href^=\"mailto:\"], "
    "a[href^=\"tel:\"],"
    " a[href^=\"javascript\" i]'), function (a) { return a.getAttribute('href') + ' ' + a.textContent; });"
    " return [t.indexOf('->') >= 0 || t.indexOf('weiter mit') >= 0, links, t.indexOf('klicken') >= 0,"
    " t.indexOf('<a') >= 0 || t.indexOf('href=') >= 0]; })()";

class HinweiseUndLinks : public FormBrowserTest {
protected:
    void SetUp() override {
        FormBrowserTest::SetUp();
        // A return in the base class leaves only its own SetUp, so this one has to ask before it
        // goes on.
        if (abgebrochen())
            return;
        TestFrage einfach{
            QLatin1Char('a'), 3,
            QStringLiteral("Ja -> weiter mit Frage 3\r\nNein --> weiter mit Frage 2\r\nWeiß nicht\r\n")};
        einfach.frage = kFrage;
        TestFrage mehrfach{QLatin1Char('w'), 2, QStringLiteral("Rad -> weiter mit Frage 3\r\nBus\r\n")};
        mehrfach.frage = QStringLiteral("Womit?");
        // The empty middle line is an item of its own and keeps "schlecht" in third place.
        TestFrage skala{QLatin1Char('s'), 3, QStringLiteral("gut -> weiter mit Frage 3\r\n\r\nschlecht\r\n")};
        skala.frage = QStringLiteral("Wie?");
        SurveyBuilder(tf).create(path(QStringLiteral("hinweise.qdf")), {einfach, mehrfach, skala});
        tf.UpdateFrageanzahl(false);
    }

    QJsonArray gezeigt(const QString& pfad, const QString& datei) {
        QFile seite(datei);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(seite.open(QIODevice::ReadOnly)) << datei.toStdString();
        dsp.page(pfad, seite.readAll());
        const QJsonObject out = FormBrowserFahren(dsp.url(QStringLiteral("http"), pfad),
                                                  {QJsonObject{{"eval", QString::fromLatin1(kGezeigt)}}});
        // If the browser gave no result, this yields an empty array instead of failing here.
        return out.value("results").toArray().at(0).toArray();
    }

    static void pruefen(const QJsonArray& g) {
        // Must come first: on an empty array the two EXPECT_FALSE checks would pass, since a
        // missing value reads as false.
        ASSERT_EQ(g.size(), 4);
        EXPECT_FALSE(g.at(0).toBool()) << "a routing note shows";
        // The comparison is exact, so a script link left in the page would fail it as a third
        // entry.
        EXPECT_EQ(g.at(1).toArray(),
                  QJsonArray({"mailto:info@example.org Schreiben", "tel:+4930123456 anrufen"}));
        EXPECT_TRUE(g.at(2).toBool()) << "the refused link's caption";
        EXPECT_FALSE(g.at(3).toBool()) << "a link's markup shows as text";
    }
};

} // namespace

TEST_F(HinweiseUndLinks, TheClassicForm) {
    // No option for the jump hints is set, so the test relies on the form hiding them by default.
    TWebFormular form(tf, TestProgrammOrdner());
    form.TempOrdner = path();
    form.Optionen.Dsp = StatischeDsp(dsp.url(QStringLiteral("http"), QStringLiteral("/dsp/")));
    const TErzeugung e = form.HtmlSeiteErzeugen();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    pruefen(gezeigt(QStringLiteral("/web/hinweise.htm"), e.htmPfad));
}

TEST_F(HinweiseUndLinks, TheMobileForm) {
    TMobilFormular form(tf, TestProgrammOrdner());
    form.TempOrdner = path(QStringLiteral("tmp"));
    form.Optionen.Dsp = StatischeDsp(dsp.url(QStringLiteral("http"), QStringLiteral("/dsp/")));
    const TErzeugung e = form.SeiteErzeugen();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // The mobile form reports its result in the same type as the classic one, so its page can go
    // through the same helpers.
    pruefen(gezeigt(QStringLiteral("/web/hinweise.html"), e.htmPfad));
}
