// The chain from a posted form to the stored answer, as the web data wizard runs it.
#include "webdatenuebernahme.h"

#include "common/base/pathutils.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "main/eval/core/tabellen.h"
#include "rawlist/urlistdaten.h"
#include "surveybuilder.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tooltest.h"
#include "webfetch/core/webabholung.h"

#include <QFile>
#include <QJsonDocument>
#include <QUrl>

#include <gtest/gtest.h>

// Runs one submission through the whole chain: it writes the posted fields as a data file beside
// the survey, lets TWebAbholung read and store it, then reopens the survey and reads the answer
// back from the database, the raw list and the count. A failing step returns early with its reason
// in `fehler`; what earlier steps filled in stays.
TWebUebernahme FormularDatenUebernehmen(const QString& qdf, const QList<QPair<QString, QString>>& felder,
                                        int frage) {
    TWebUebernahme u;
    // The collection point keeps the submission as one line: its time stamp, "~", the TAN, the
    // answer fields (F<n>, S<n>) as they came, percent-encoded, and "&OK=J"; the fields it reads
    // for itself (the survey's name, the button) are not written.
    const auto kodiert = [](const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); };
    QString zeile = QStringLiteral("1718000000~");
    // The TAN comes first wherever the form sent it: F1=2 followed by TAN=AB becomes
    // "1718000000~TAN=AB&F1=2&OK=J".
    for (const auto& [name, wert] : felder)
        if (name == QLatin1String("TAN"))
            zeile += QStringLiteral("TAN=") + kodiert(wert);
    // The digit test and the capital letter keep out names such as "fgbname". A name sent twice
    // stays as two pairs, in the order sent.
    for (const auto& [name, wert] : felder)
        if (name.size() > 1 && (name.at(0) == u'F' || name.at(0) == u'S') && name.at(1).isDigit())
            zeile += u'&' + kodiert(name) + u'=' + kodiert(wert);
    zeile += QStringLiteral("&OK=J");
    QFile dta(ChangeExtension(qdf, QStringLiteral("dta")));
    if (!dta.open(QIODevice::WriteOnly) ||
        dta.write(("! Speichern Sie diese Datei\r\n" + zeile + "\r\n").toUtf8()) < 0) {
        u.fehler = QStringLiteral("web data file not written");
        return u;
    }
    // Closing flushes the buffered line to disk before the fetch opens the file.
    dta.close();
    {
        // The block ends the life of this form and the fetch before a second form opens the same
        // survey.
        TTableForm tf;
        TWebAbholung a(tf);
        a.BefragungBenennen(qdf);
        a.alleNeu = true;
        TMeldung m;
        if (!a.BefragungOeffnen(&u.fehler))
            return u;
        a.ausschussGrenze = 1;
        if (!a.DatenNeuLesen(m)) {
            u.fehler = m.text;
            return u;
        }
        if (a.tabelle.zeilenZahl() != 1) {
            u.fehler = QStringLiteral("the line was not read: %1").arg(zeile);
            return u;
        }
        // Taken before the takeover, so both values show how the line was read, whatever storing
        // makes of it.
        u.zelle = a.tabelle.zeile(1).zelleText(frage);
        u.fehlerhaft = a.tabelle.zeile(1).fehlerhaft;
        const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
        // Kept before the result is tested, so a refused takeover still hands its message to the
        // caller.
        u.meldung = m.text;
        if (!e.ok) {
            u.fehler = e.fehler;
            return u;
        }
        a.BefragungSchliessen();
    }
    // A new form has to load the answer from the stored survey, not from what the fetch held in
    // memory.
    TTableForm tf;
    SurveyBuilder(tf).open(qdf);
    TUrlistAnzeige anzeige;
    anzeige.Darstellung = TAntwortDarstellung::Items;
    anzeige.Buchstaben = false;
    TUrlistDaten daten(&tf);
    TUrlistBlock block;
    if (!daten.Fuellen(anzeige, &u.fehler) || !daten.BlockLesen(0, daten.ZeilenAnzahl(), block, &u.fehler))
        return u;
    // Stops at the question's first column that is not of kind 'z' or 'i'. If there is none,
    // `gespeichert` and `zellText` stay unset and no error is reported.
    int spalte = 0;
    for (; spalte < daten.Spalten().size(); ++spalte) {
        const TUrlistSpalte& s = daten.Spalten().at(spalte);
        if (s.FrageNr != frage || s.Art == u'z' || s.Art == u'i')
            continue;
        u.gespeichert = sqlite(ChangeExtension(qdf, QStringLiteral("qda")),
                               QStringLiteral("SELECT %1 FROM answers WHERE quelle = 1").arg(s.Feld));
        // Row 0 is the new answer only if the survey holds no other record.
        if (block.anzahl == 1)
            u.zellText = daten.ZellText(block, 0, spalte);
        break;
    }
    // The evaluation counts the question: the categories of its frequency table that count something.
    TZaehlForm zaehlform(&tf);
    TMM mm;
    mm.Tag = 1;
    mm.SetNr(frage);
    // `frage` must be in the question list, as its entry is dereferenced here and again for the
    // table.
    mm.SetTyp(tf.Fragenliste().value(frage)->Typ);
    if (!zaehlform.Auszaehlen(mm)) {
        u.fehler = zaehlform.LastError();
        return u;
    }
    const THaeufigkeitsTabelle tabelle =
        TabelleBerechnen(mm, *tf.Fragenliste().value(frage), zaehlform.Zaehlliste, {});
    QStringList gezaehlt;
    // Starts after row 0 and drops rows without a first cell or with a count of 0; cells "2",
    // "Nein", "1" give "2 Nein: 1".
    for (qsizetype i = 1; i < tabelle.zeilen.size(); ++i) {
        const QStringList& z = tabelle.zeilen.at(i);
        if (!z.value(0).trimmed().isEmpty() && z.value(2).trimmed() != QLatin1String("0"))
            gezaehlt << z.value(0).trimmed() + u' ' + z.value(1).trimmed() + QStringLiteral(": ") +
                            z.value(2).trimmed();
    }
    u.zaehlung = gezaehlt.join(QStringLiteral(" | "));
    tf.BefragungSchliessen();
    return u;
}

void ListenSchritteGesehen(const QJsonObject& browser, const QJsonArray& optionen, const QString& meldung) {
    const QJsonArray r = browser.value("results").toArray();
    // Guards the indexes below; a failure leaves this function only, and the caller runs on.
    ASSERT_EQ(r.size(), 4) << QJsonDocument(browser).toJson().toStdString();
    EXPECT_EQ(r.at(0).toArray(), optionen);
    EXPECT_EQ(r.at(1), QJsonValue(false)) << "no entry chosen";
    EXPECT_EQ(r.at(2), QJsonValue(true));
    const QJsonArray alerts = browser.value("alerts").toArray();
    // Exactly one message: the check that returned false raised it, the one that returned true
    // added none.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).toString().trimmed(), meldung);
}

QList<QPair<QString, QString>> GesendeteFelder(const QJsonArray& anfragen) {
    QList<QPair<QString, QString>> felder;
    for (const QJsonValue& v : anfragen)
        if (v.toObject().value("method").toString() == QLatin1String("POST"))
            felder = RecordedFormFields(v.toObject());
    return felder;
}
