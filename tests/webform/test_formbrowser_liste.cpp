// A list answer (type "A") as the question builder saves it (its entries only in its list, one
// empty item) in the classic form, in headless Chromium with every field checked: the respondent
// chooses one entry of the list in a drop-down, the check asks for one, the form is sent, and the
// web data wizard stores the chosen entry as list entry does.
#include "formbrowsertest.h"
#include "surveybuilder.h"
#include "webdatenuebernahme.h"
#include "webformfixture.h"

#include "common/base/textfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

class KlassischeListe : public FormBrowserTest {
protected:
    void SetUp() override {
        FormBrowserTest::SetUp();
        if (abgebrochen())
            return;
        TestFrage farbe =
            ListenFrage(QLatin1Char('A'), {"rot;Rot", "gruen;Grün -> weiter mit Frage 2", "blau;Blau"});
        farbe.frage = QStringLiteral("Lieblingsfarbe?");
        farbe.dropdown = true; // as the builder saves a list
        TestFrage rad{QLatin1Char('a'), 2, QStringLiteral("Ja\r\nNein\r\n")};
        rad.frage = QStringLiteral("Fahrrad?");
        qdf = path(QStringLiteral("liste.qdf"));
        SurveyBuilder b(tf);
        b.create(qdf, {farbe, rad});
        b.createAnswers();
        tf.UpdateFrageanzahl(false);
    }
    QString qdf;
};

} // namespace

TEST_F(KlassischeListe, AListAnswerIsADropDownOfItsEntriesCheckedSentAndStored) {
    // Drop-downs switched off for the form: a list answer is one all the same.
    TWebFormular form(tf, TestProgrammOrdner());
    form.TempOrdner = path();
    form.Optionen.Dsp = StatischeDsp(dsp.url(QStringLiteral("http"), QStringLiteral("/dsp/")));
    form.Optionen.Pruefmodus = PruefAlle;
    form.Optionen.DropDowns = false;
    const TErzeugung e = form.HtmlSeiteErzeugen();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    dsp.page(QStringLiteral("/web/liste.htm"), readFile(e.htmPfad));
    QJsonArray schritte;
    for (const char* js :
         {"Array.prototype.map.call(document.getElementById('F1').options,"
          " function (o) { return o.value + ' ' + o.text.trim(); })",
          "document.getElementById('F2_0').checked = true; OV_Validator(document.forms[0], 0)",
          "document.getElementById('F1').selectedIndex = 2; OV_Validator(document.forms[0], 0)"})
        schritte.append(QJsonObject{{"eval", QString::fromUtf8(js)}});
    schritte.append(QJsonObject{{"submit", "document.getElementById('senden').click(); true"}});
    const QJsonObject out =
        FormBrowserFahren(dsp.url(QStringLiteral("http"), QStringLiteral("/web/liste.htm")), schritte);
    ListenSchritteGesehen(
        out, QJsonArray({"-1 -- Bitte wählen --", "0 Rot", "1 Grün", "2 Blau"}),
        QStringLiteral("Bitte bei '1. Lieblingsfarbe?' einen Eintrag aus der Liste wählen."));
    const QList<QPair<QString, QString>> gesendet = GesendeteFelder(dsp.requests());
    EXPECT_TRUE(gesendet.contains(qMakePair(QStringLiteral("F1"), QStringLiteral("1"))))
        << QJsonDocument(dsp.requests()).toJson().toStdString();

    tf.BefragungSchliessen();
    const TWebUebernahme u = FormularDatenUebernehmen(qdf, gesendet, 1);
    ASSERT_TRUE(u.fehler.isEmpty()) << u.fehler.toStdString();
    EXPECT_EQ(u.zelle, QStringLiteral("2"));
    EXPECT_FALSE(u.fehlerhaft);
    EXPECT_EQ(u.gespeichert, QStringLiteral("2.0"));
    EXPECT_EQ(u.zellText.toStdString(), "Grün -> weiter mit Frage 2");
    EXPECT_EQ(u.zaehlung.toStdString(), "2 Grün -> weiter mit Frage 2: 1");
}
