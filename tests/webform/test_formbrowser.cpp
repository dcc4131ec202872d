// The static form of the hostile survey in headless Chromium, loaded from the loopback collection
// point double and sent to its form script: no console error, no request to any other host, alerts
// that show the question text as typed, exactly the fields the collection point reads, checks that
// block sending in the form's language, and jumps that skip their sections.
#include "common/base/textfile.h"
#include "formbrowsertest.h"
#include "webformfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

using TFelder = QList<QPair<QString, QString>>;

// The probe of a blocked submission: records whether the form would have been sent and stops the
// sending either way.
const char* const kSendeProbe = "window.__gesendet = 'nichts';"
                                "document.forms[0].addEventListener('submit', function (e) {"
                                "  window.__gesendet = !e.defaultPrevented; e.preventDefault(); });"
                                "document.getElementById('senden').click(); window.__gesendet";

class FormImBrowser : public FormBrowserTest {
protected:
    void SetUp() override {
        FormBrowserTest::SetUp();
        if (abgebrochen())
            return;
        HostileSurvey(tf, path(QStringLiteral("hostile.qdf")));
        form = std::make_unique<TWebFormular>(tf, TestProgrammOrdner());
        form->TempOrdner = path();
        form->Optionen.Dsp = StatischeDsp(dsp.url(QStringLiteral("http"), QStringLiteral("/dsp/")));
        form->Optionen.NurLesenSteuerung = true;
        form->Optionen.DropDowns = true;
    }

    // Generates the form, serves it and runs the browser steps ("eval" or "submit", JavaScript).
    QJsonObject fahren(const QList<QPair<QString, QString>>& schritte) {
        const TErzeugung e = form->HtmlSeiteErzeugen();
        EXPECT_TRUE(e.ok) << e.fehler.toStdString();
        dsp.page(QStringLiteral("/web/hostile.htm"), readFile(e.htmPfad));
        QJsonArray steps;
        for (const auto& [art, js] : schritte)
            steps.append(QJsonObject{{art, js}});
        const QJsonObject out = FormBrowserFahren(dsp.url(QStringLiteral("http"), QStringLiteral("/web/hostile.htm")), steps);
        for (const QJsonValue& url : out.value("requests").toArray())
            EXPECT_TRUE(url.toString().startsWith(QStringLiteral("http://127.0.0.1:"))) << url.toString().toStdString();
        return out;
    }

    // The form fields the double's form scripts received.
    QList<TFelder> gesendet() {
        QList<TFelder> posts;
        for (const QJsonValue& v : dsp.requests()) {
            const QJsonObject r = v.toObject();
            if (r.value("method").toString() == QLatin1String("POST") && r.value("path").toString().startsWith("/dsp/"))
                posts << RecordedFormFields(r);
        }
        return posts;
    }

    std::unique_ptr<TWebFormular> form;
};

// Steps that answer: items 1 and 3 of the multiple choice, "+1" of the scale without zero, the TAN.
const QString kAntworten = QStringLiteral(
    "document.getElementById('F3_0').click(); document.getElementById('F3_2').click();"
    "document.getElementById('F2_3').click(); document.getElementById('TAN').value = 'ABCD1234';"
    "document.getElementsByName('F5').length");

} // namespace

TEST_F(FormImBrowser, SendingDeliversExactlyTheFieldsOfTheCollectionPoint) {
    const struct {
        const char* klasse;
        const char* skript;
        const char* mehrfach;
    } faelle[] = {{"p", "/dsp/ovdaten.php", "F3[]"}, {"x", "/dsp/ovdaten.cgi", "F3"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.klasse);
        dsp.clear();
        form->Optionen.Dsp.ServerClass = form->Optionen.Dsp.selserverclass = QLatin1String(f.klasse);
        form->Optionen.Dsp.useTan = true;
        const QJsonObject out = fahren({{"eval", kAntworten}, {"submit", "document.getElementById('senden').click(); true"}});
        EXPECT_EQ(out.value("results").toArray().at(0).toInt(), 0); // the hidden question has no control
        EXPECT_TRUE(out.value("url").toString().endsWith(QLatin1String(f.skript))) << out.value("url").toString().toStdString();
        EXPECT_TRUE(out.value("alerts").toArray().isEmpty());
        const QList<TFelder> posts = gesendet();
        ASSERT_EQ(posts.size(), 1);
        const QString m = QLatin1String(f.mehrfach);
        const TFelder erwartet{{"fgbname", "hostile"}, {"TAN", "ABCD1234"}, {"F2", "3"},  {m, "0"},  {m, "2"},
                               {"F4", "-1"},           {"F6", ""},          {"F7", ""},   {"F10", "01.01.2016"},
                               {"last", "Abschicken"}};
        EXPECT_EQ(posts.first(), erwartet);
    }
}

TEST_F(FormImBrowser, AFailedCheckBlocksSendingInTheFormsLanguage) {
    form->Optionen.Pruefmodus = PruefAlle;
    const struct {
        bool englisch, franzoesisch;
        const char* meldung;
    } faelle[] = {{false, false, "' eine Antwort ausw\xC3\xA4hlen."},
                  {true, false, "Please choose an answer for '"},
                  {false, true, "Veuillez choisir une r\xC3\xA9ponse pour '"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        dsp.clear();
        form->Optionen.Englisch = f.englisch;
        form->Optionen.Franzoesisch = f.franzoesisch;
        const QJsonObject out = fahren({{"eval", kSendeProbe}});
        EXPECT_EQ(out.value("results").toArray().at(0), QJsonValue(false));
        const QJsonArray alerts = out.value("alerts").toArray();
        ASSERT_EQ(alerts.size(), 1);
        const QString alert = alerts.at(0).toString();
        EXPECT_TRUE(alert.contains(QStringLiteral("'1. ") + HostileText + QLatin1Char('\''))) << alert.toStdString();
        EXPECT_TRUE(alert.contains(QString::fromUtf8(f.meldung))) << alert.toStdString();
        EXPECT_TRUE(gesendet().isEmpty());
    }
}

TEST_F(FormImBrowser, AJumpSkipsItsSections) {
    HostileAbschnitte(form->Optionen);
    const QJsonObject out = fahren({
        {"eval", "currentTab"},
        {"eval", "nextPrev(1); currentTab"},
        {"eval", "document.getElementById('F1_0').click(); nextPrev(1); currentTab"},
        {"eval", "document.getElementById('F6').offsetParent !== null && document.getElementById('F3_0').offsetParent === null"},
        {"eval", "nextPrev(-1); currentTab"},
        {"eval", "document.getElementById('F1_1').click(); nextPrev(1); currentTab"},
        {"eval", "lasttab(); [currentTab, document.getElementById('senden').offsetParent !== null]"},
    });
    const QJsonArray r = out.value("results").toArray();
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r.at(0).toInt(), 0); // the salutation
    EXPECT_EQ(r.at(1).toInt(), 1); // section 1
    EXPECT_EQ(r.at(2).toInt(), 3); // answer a: on to section 3
    EXPECT_TRUE(r.at(3).toBool());
    EXPECT_EQ(r.at(4).toInt(), 1); // back over the skipped section
    EXPECT_EQ(r.at(5).toInt(), 2); // answer b names no section: the next one
    EXPECT_EQ(r.at(6).toArray(), QJsonArray({4, true}));
    EXPECT_TRUE(out.value("alerts").toArray().isEmpty());
}

// Enter in a number field moves on to the next field and keeps the form from being sent (the
// functions both forms share, with the classic form's field lookup).
TEST_F(FormImBrowser, EnterInANumberFieldMovesOnInsteadOfSending) {
    const QJsonObject out = fahren({
        {"eval", "var f = document.getElementById('F6'); f.focus(); checkReturn({keyCode: 13}, 'F6');"
                 "[isreturn, document.activeElement !== f, document.activeElement.tagName]"},
        {"eval", "OV_Validator(document.forms[0], 0)"},
    });
    const QJsonArray r = out.value("results").toArray();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.at(0).toArray().at(0), QJsonValue(true));
    EXPECT_EQ(r.at(0).toArray().at(1), QJsonValue(true)) << r.at(0).toArray().at(2).toString().toStdString();
    EXPECT_EQ(r.at(1), QJsonValue(false));
}
