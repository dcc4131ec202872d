// A list answer (type "A") in the mobile form, in headless Chromium with every field checked: the
// respondent chooses one entry of its list in a drop-down (its prompt there also before an entry
// that begins with "--"), the check asks for one in the words of the message file from the first
// build on, and the form is sent; the web data wizard stores the chosen entry as list entry does.
#include "formbrowsertest.h"
#include "surveybuilder.h"
#include "webdatenuebernahme.h"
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
            ListenFrage(QLatin1Char('A'), {"egal;-- egal --", "rot;Rot", "gruen;Grün -> weiter mit Frage 2", "blau;Blau"});
        farbe.frage = QStringLiteral("Lieblingsfarbe?"); // one item, as the question builder saves a list
        TestFrage rad{QLatin1Char('a'), 2, QStringLiteral("Ja\r\nNein\r\n")};
        rad.frage = QStringLiteral("Fahrrad?");
        SurveyBuilder b(tf);
        b.create(path(QStringLiteral("liste.qdf")), {farbe, rad});
        b.createAnswers();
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
                 "document.getElementById('F1').selectedIndex = 3; OV_Validator(document.forms[0], 1000)")),
         schritt("submit", QStringLiteral("document.getElementById('senden').click(); true"))},
        QJsonObject{{"width", 390}, {"height", 844}, {"scale", 3}, {"mobile", true}});
    ListenSchritteGesehen(out, QJsonArray({"-1 - bitte wählen -", "0 -- egal --", "1 Rot", "2 Grün", "3 Blau"}),
                          QStringLiteral("Bitte bei '1. Lieblingsfarbe?' einen Eintrag aus der Liste wählen."));
    const QList<QPair<QString, QString>> gesendet = GesendeteFelder(dsp.requests());
    EXPECT_TRUE(gesendet.contains(qMakePair(QStringLiteral("F1"), QStringLiteral("2"))))
        << QJsonDocument(dsp.requests()).toJson().toStdString();
    EXPECT_TRUE(gesendet.contains(qMakePair(QStringLiteral("F2"), QStringLiteral("0"))));

    // The web data wizard takes the submission over: the chosen entry is stored by its number, as
    // list entry stores it, and the raw list and the count name it.
    tf.BefragungSchliessen();
    const TWebUebernahme u = FormularDatenUebernehmen(path(QStringLiteral("liste.qdf")), gesendet, 1);
    ASSERT_TRUE(u.fehler.isEmpty()) << u.fehler.toStdString();
    EXPECT_EQ(u.meldung.toStdString(), "1 Datensätze insgesamt übernommen!");
    EXPECT_EQ(u.zelle, QStringLiteral("3"));
    EXPECT_FALSE(u.fehlerhaft);
    EXPECT_EQ(u.gespeichert, QStringLiteral("3.0"));
    EXPECT_EQ(u.zellText.toStdString(), "Grün -> weiter mit Frage 2");
    EXPECT_EQ(u.zaehlung.toStdString(), "3 Grün -> weiter mit Frage 2: 1");
}
