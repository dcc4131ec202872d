// A list answer (type "A") in the mobile form, in headless Chromium with every field checked: the
// respondent chooses one entry of its list in a drop-down, the check asks for one in the words of
// the message file from the first build on, and the form is sent.
#include "formbrowsertest.h"
#include "surveybuilder.h"
#include "webform/mobile/mobilformular.h"
#include "webformfixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

QJsonObject schritt(const char* art, const QString& wert) {
    return QJsonObject{{QLatin1String(art), wert}};
}

class MobilListe : public FormBrowserTest {
protected:
    void SetUp() override {
        FormBrowserTest::SetUp();
        if (abgebrochen())
            return;
        TestFrage farbe =
            ListenFrage(QLatin1Char('A'), {"rot;Rot", "gruen;Grün -> weiter mit Frage 2", "blau;Blau"});
        farbe.items = 3;
        farbe.frage = QStringLiteral("Lieblingsfarbe?");
        TestFrage rad{QLatin1Char('a'), 2, QStringLiteral("Ja\r\nNein\r\n")};
        rad.frage = QStringLiteral("Fahrrad?");
        SurveyBuilder(tf).create(path(QStringLiteral("liste.qdf")), {farbe, rad});
        tf.UpdateFrageanzahl(false);
    }
};

} // namespace

TEST_F(MobilListe, AListAnswerIsChosenCheckedAndSent) {
    TMobilFormular form(tf, TestProgrammOrdner());
    form.TempOrdner = path(QStringLiteral("tmp"));
    form.Optionen.Dsp = StatischeDsp(dsp.url(QStringLiteral("http"), QStringLiteral("/dsp/")));
    form.Optionen.Pruefmodus = PruefAlle;
    const TErzeugung e = form.SeiteErzeugen();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    QFile seite(e.htmPfad);
    ASSERT_TRUE(seite.open(QIODevice::ReadOnly));
    dsp.page(QStringLiteral("/web/liste.html"), seite.readAll());
    const QJsonObject out = FormBrowserFahren(
        dsp.url(QStringLiteral("http"), QStringLiteral("/web/liste.html")),
        {schritt("eval", QStringLiteral("Array.prototype.map.call(document.getElementById('F1').options,"
                                        " function (o) { return o.value + ' ' + o.text.trim(); })")),
         schritt(
             "eval",
             QStringLiteral(
                 "document.getElementById('F2_0').checked = true; OV_Validator(document.forms[0], 1000)")),
         schritt(
             "eval",
             QStringLiteral(
                 "document.getElementById('F1').selectedIndex = 2; OV_Validator(document.forms[0], 1000)")),
         schritt("submit", QStringLiteral("document.getElementById('senden').click(); true"))},
        QJsonObject{{"width", 390}, {"height", 844}, {"scale", 3}, {"mobile", true}});
    const QJsonArray r = out.value("results").toArray();
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r.at(0).toArray(), QJsonArray({"-1 - bitte wählen -", "0 Rot", "1 Grün", "2 Blau"}));
    EXPECT_EQ(r.at(1), QJsonValue(false)) << "no entry chosen";
    EXPECT_EQ(r.at(2), QJsonValue(true));
    const QJsonArray alerts = out.value("alerts").toArray();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).toString().trimmed().toStdString(),
              "Bitte bei '1. Lieblingsfarbe?' einen Eintrag aus der Liste wählen.");
    QList<QPair<QString, QString>> gesendet;
    for (const QJsonValue& v : dsp.requests())
        if (v.toObject().value("method").toString() == QLatin1String("POST"))
            gesendet = RecordedFormFields(v.toObject());
    EXPECT_TRUE(gesendet.contains(qMakePair(QStringLiteral("F1"), QStringLiteral("1"))))
        << QJsonDocument(dsp.requests()).toJson().toStdString();
    EXPECT_TRUE(gesendet.contains(qMakePair(QStringLiteral("F2"), QStringLiteral("0"))));
}
