// The hostile fixture survey of the web form tests.
#include "webformfixture.h"

#include "surveybuilder.h"
#include "tooltest.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

// Sets up what the web form tests run on and drives the finished form in a browser. HostileSurvey
// writes the questions first and then changes single fields by question number, so the numbers in
// Hostile must match the order of creation. HostileAbschnitte fits only this survey, because its
// strings count the same twelve questions. FormBrowserFahren hands the address and steps to a
// Python script as JSON and turns a failed run into test failures.
void HostileSurvey(TTableForm& tf, const QString& qdf) {
    SurveyBuilder b(tf);
    TestFrage einfach{QLatin1Char('a'), 3, QStringLiteral("ja\r\nnein\r\nweiß nicht\r\n")};
    einfach.frage = HostileText;
    // One text per line: the three empty lines leave the inner steps without a label and keep
    // "sehr gut" on the fifth.
    TestFrage skala{QLatin1Char('s'), 5, QStringLiteral("sehr schlecht\r\n\r\n\r\n\r\nsehr gut\r\n")};
    skala.minskala = -2;
    skala.noCenter = true;
    skala.frage = QStringLiteral("Wie finden Sie das Angebot?");
    TestFrage mehrfach{QLatin1Char('w'), 3, QStringLiteral("Rad\r\nBus\r\nBahn\r\n")};
    mehrfach.frage = QStringLiteral("Womit kommen Sie?");
    mehrfach.maxWert = 3;
    TestFrage dropdown{QLatin1Char('a'), 3, QStringLiteral("früh\r\nmittags\r\nspät\r\n")};
    dropdown.frage = QStringLiteral("Wann fahren Sie?");
    dropdown.dropdown = true;
    TestFrage versteckt{QLatin1Char('f'), 1, QString()};
    versteckt.frage = QStringLiteral("Kennung (versteckt)");
    TestFrage zahl{QLatin1Char('m'), 1, QStringLiteral("Stunden\r\n")};
    zahl.frage = QStringLiteral("Wie viele Stunden?");
    // Both limits have a fractional part, so the one decimal place set below is needed to enter
    // them.
    zahl.minWert = 1.5;
    zahl.maxWert = 99.5;
    zahl.stellen = 1;
    // Quotes, angle brackets and the ampersand stand on both sides of the semicolons, so value and
    // label each need their own escaping.
    TestFrage liste = ListenFrage(QLatin1Char('F'), {QStringLiteral("a\"b;Wert \"A\""), QStringLiteral("<x>&;Spitz <b>")});
    liste.frage = QStringLiteral("Woher?");
    TestFrage ohneItems{QLatin1Char('a'), 0, QString()};
    ohneItems.frage = QStringLiteral("Frage ohne Antworten");
    TestFrage ungueltig{QLatin1Char('M'), 1, QString()};
    ungueltig.frage = QStringLiteral("Zahl aus einer Liste");
    TestFrage datum{QLatin1Char('f'), 1, QString()};
    datum.frage = QStringLiteral("Wann waren Sie zuletzt da?");
    TestFrage nn{QLatin1Char('a'), 3, QStringLiteral("eins\r\nNN\r\ndrei\r\n")};
    nn.frage = QStringLiteral("Welche Zahl?");
    TestFrage absteigend{QLatin1Char('s'), 5, QStringLiteral("eins\r\nzwei\r\ndrei\r\nvier\r\nfünf\r\n")};
    absteigend.descending = true;
    absteigend.frage = QStringLiteral("Absteigend?");
    // The position in this list is the question number that the calls below use: a new question
    // goes at the end, or the Hostile enum moves with it.
    b.create(qdf, {einfach, skala, mehrfach, dropdown, versteckt, zahl, liste, ohneItems, ungueltig, datum, nn, absteigend});
    // ASSERT_TRUE returns only from this lambda: a failed update marks the test as failed, but the
    // updates after it still run.
    const auto setzen = [&](int nr, const char* feld, const QVariant& wert) {
        ASSERT_TRUE(tf.updateFrage(nr, QLatin1String(feld), wert)) << tf.LastError().toStdString();
    };
    setzen(Hostile::Einfach, "Ueberschrift", QStringLiteral("Teil II"));
    setzen(Hostile::Einfach, "Kommentar", QStringLiteral("Hinweis mit \"Anführung\"  - und Strich"));
    setzen(Hostile::Einfach, "Mandatory", 1);
    setzen(Hostile::Mehrfach, "Ueberschrift", QStringLiteral("Thema BMX"));
    setzen(Hostile::DropDown, "Ueberschrift", QStringLiteral("Nutzung des ÖPNV"));
    setzen(Hostile::Versteckt, "hidden", 1);
    setzen(Hostile::Zahl, "Ueberschrift", QStringLiteral("Zahlen"));
    setzen(Hostile::Datum, "Datumsfeld", 1);
    setzen(Hostile::Datum, "Ueberschrift", QStringLiteral("Schluss"));
    tf.SetInfo(QStringLiteral("header"), QStringLiteral("Umfrage <b>fett</b> & \"Zitat\" </title>"));
    tf.SetInfo(QStringLiteral("response"), QStringLiteral("Liebe Teilnehmende,\r\nvielen Dank!"));
    tf.SetInfo(QStringLiteral("appendix"), QStringLiteral("Danke für Ihre Teilnahme."));
    tf.SetInfo(QStringLiteral("copyright"), QStringLiteral("Institut für Tests<br>Musterstadt"));
    tf.SetSonstigeTexte(QStringLiteral("Code \"TAN\" <1>\r\n(bitte <eintragen>)\r\nWiederholung"));
    tf.UpdateFrageanzahl(false);
}

void HostileAbschnitte(Webform::TFormularOptionen& o) {
    o.AbschnitteBilden = true;
    o.AbschnittSteuerung = true;
    o.Abschnitte = QStringLiteral("s;1;2;3;4");
    // One start per entry of Abschnitte: the salutation "s" at 0, then the first question of each
    // section, so section 3 begins with question 6.
    o.AbschnittStarts = QStringLiteral("0;1;3;6;10");
    // The section of each of the twelve questions, which has to agree with the starts: questions 3
    // to 5 are in section 2, 6 to 9 in section 3, 10 to 12 in section 4.
    o.Fragepositionen = QStringLiteral("1;1;2;2;2;3;3;3;3;4;4;4");
    // Answer a of question 1 jumps to section 3; b names no section ("X"); c lands nowhere.
    o.Jumpcondis = QStringLiteral("1;a/3--;b/X--;c/X-X-X");
}

TDspInfo StatischeDsp(const QString& url, const QString& klasse) {
    TDspInfo d;
    d.ServerName = QStringLiteral("Testpunkt");
    d.ServerAdresse = url;
    d.ServerClass = klasse;
    // The class is held in two fields; whoever changes it later has to set both to keep them
    // equal.
    d.selserverclass = klasse;
    d.FbgName = QStringLiteral("hostile");
    d.DspFbgName = QStringLiteral("hostile");
    d.neuDsp = 10;
    return d;
}

TDspInfo ServerDsp(const QString& url) {
    TDspInfo d = StatischeDsp(url, QStringLiteral("v"));
    d.useTan = true;
    return d;
}

QString TestProgrammOrdner() {
    return QStringLiteral(ORV_BIN_DIR) + QLatin1Char('/');
}

// Stops at the first missing tool and writes `fehlt` only then; with both present it stays as the
// caller left it.
bool FormBrowserDa(QString* fehlt) {
    for (const char* tool : {"chromium", "python3"})
        if (!toolAvailable(QLatin1String(tool))) {
            *fehlt = QLatin1String(tool);
            return false;
        }
    return true;
}

QJsonObject FormBrowserFahren(const QString& url, const QJsonArray& schritte, const QJsonObject& geraet) {
    QJsonObject plan{{"chromium", "chromium"}, {"url", url}, {"timeout", 60}, {"steps", schritte}};
    // Without a phone the key is left out of the plan altogether instead of being sent empty.
    if (!geraet.isEmpty())
        plan.insert(QStringLiteral("device"), geraet);
    const ToolResult r = runTool(QStringLiteral("python3"), {QStringLiteral(ORV_SOURCE_DIR "/tests/webform/formbrowser.py")},
                                 QJsonDocument(plan).toJson(QJsonDocument::Compact), 120000);
    // Output that is no JSON object gives an empty one here, so "ok" reads as false and the check
    // below fails with the script's error output.
    const QJsonObject out = QJsonDocument::fromJson(r.out).object();
    // EXPECT lets the function go on and return its object, so after a failure the caller may find
    // keys missing.
    EXPECT_TRUE(out.value("ok").toBool()) << out.value("error").toString().toStdString() << r.err.toStdString();
    EXPECT_TRUE(out.value("console_errors").toArray().isEmpty())
        << QJsonDocument(out.value("console_errors").toArray()).toJson().toStdString();
    return out;
}
