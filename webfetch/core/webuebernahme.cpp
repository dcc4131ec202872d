// The take-over of web submissions in one transaction.
#include "webfetch/core/webuebernahme.h"

#include "common/base/progress.h"
#include "common/base/prompt.h"
#include "common/base/tanliste.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"
#include "webfetch/core/dspstatus.h"
#include "webfetch/core/webwerte.h"

#include <QDateTime>

#include <cmath>

using namespace SurveySchema;

namespace {

QString qi(const QString& name) {
    return SqlDatabase::quoteIdentifier(name);
}

// One question column as the take-over fills it.
struct TSpalte {
    int frage = 0;
    QChar typ;
    int items = 0;
    bool absteigendSlider = false;
    int textIndex = -1; // place of its free-text field in the openanswers insert, -1 without one
};

TUebernahmeErgebnis fehlschlag(const QString& text) {
    TUebernahmeErgebnis e;
    e.fehler = text + QStringLiteral("\r\n\r\nEs wurde nichts übernommen, die Befragung ist unverändert.");
    return e;
}

} // namespace

bool ZeileWirdUebernommen(const TWebTabelle& tabelle, const TPruefErgebnis& pruefung, int nr, bool mitTan,
                          bool alleTansGueltig) {
    if (!pruefung.fenster.enthaelt(nr) || nr > tabelle.zeilenZahl() || pruefung.istAusschuss(nr))
        return false;
    if (!mitTan || alleTansGueltig)
        return true;
    const TWebZeile& z = tabelle.zeile(nr);
    return !z.tan.isEmpty() && z.tanMarke.isNull();
}

TUebernahmeErgebnis DatenUebernehmen(TTableForm& tf, const TWebTabelle& tabelle, const TPruefErgebnis& pruefung,
                                     const TUebernahmeAuftrag& auftrag) {
    TUebernahmeErgebnis e;
    bool alleTansGueltig = false;
    if (auftrag.mitTan && auftrag.tanListeFehlt) {
        if (AskUser(QStringLiteral("Im Ordner der Befragung liegt keine TAN-Datei!\r\n\r\nAlle Daten übernehmen? "
                                   "(TANs nicht beachten)"),
                    mtConfirmation, mbYesNo) != mrYes) {
            e.abgelehnt = true;
            return e;
        }
        alleTansGueltig = true;
    }
    if (!tf.AntwortenDBConnected() && !tf.AntwortenDBConnect())
        return fehlschlag(tf.LastError());
    SqlDatabase& db = tf.AntwortenDB();

    // The columns: one answer field per question, a free-text field where the survey has one.
    tf.MakeAntFeldListe();
    const QStringList& felder = tf.AntFelder();
    const TFragenliste& fragen = tf.Fragenliste();
    std::vector<TSpalte> spalten;
    QStringList antwortSpalten{A::MX, A::Time};
    QStringList textSpalten;
    for (int f = 1; f <= tabelle.frageAnzahl(); ++f) {
        if (f >= felder.size() || !db.hasField(TblAnswers, felder[f]))
            return fehlschlag(QStringLiteral("Die Antwortdatei passt nicht zum Fragebogen: das Feld für Frage %1 fehlt.")
                                  .arg(f));
        TSpalte s;
        s.frage = f;
        s.typ = tabelle.typ(f);
        s.items = tabelle.itemZahl(f);
        if (const TFrage* q = fragen.value(f))
            s.absteigendSlider = q->slider && q->absteigend;
        if (db.hasField(TblOpenAnswers, felder[f])) {
            s.textIndex = static_cast<int>(textSpalten.size());
            textSpalten << felder[f];
        }
        spalten.push_back(s);
        antwortSpalten << felder[f];
    }
    antwortSpalten << A::DatasetNr << A::quelle;

    std::vector<int> zeilen;
    for (int nr = 1; nr <= tabelle.zeilenZahl(); ++nr)
        if (ZeileWirdUebernommen(tabelle, pruefung, nr, auftrag.mitTan, alleTansGueltig))
            zeilen.push_back(nr);

    // The cursor tables stand aside while the records are written and open again afterwards.
    struct Wiederoeffnen {
        TTableForm& tf;
        bool a, oa;
        ~Wiederoeffnen() {
            if (a)
                tf.TableA.open();
            if (oa)
                tf.TableOA.open();
        }
    } wiederoeffnen{tf, tf.TableA.isOpen(), tf.TableOA.isOpen()};
    tf.TableA.close();
    tf.TableOA.close();
    {
        SqlTransaction tr(db);
        const auto dbFehler = [&](const QString& was) {
            return fehlschlag(QStringLiteral("%1\r\n%2").arg(was, db.lastError()));
        };
        if (auftrag.alleNeu) {
            if (db.tableExists(TblOpenAnswers) &&
                !db.exec(QStringLiteral("DELETE FROM openanswers WHERE AntRef IN (SELECT RefNrA FROM answers WHERE "
                                        "(quelle & 1) <> 0)")))
                return dbFehler(QStringLiteral("Die gespeicherten Webdaten konnten nicht entfernt werden."));
            if (!db.exec(QStringLiteral("DELETE FROM answers WHERE (quelle & 1) <> 0")))
                return dbFehler(QStringLiteral("Die gespeicherten Webdaten konnten nicht entfernt werden."));
        }
        int datensatz = tf.FindMaxDatasetNr(tf.GetLastBogenNr());

        QStringList platz;
        for (qsizetype i = 0; i < antwortSpalten.size(); ++i)
            platz << QStringLiteral("?");
        QStringList namen;
        for (const QString& s : antwortSpalten)
            namen << qi(s);
        SqlQuery satz(db);
        if (!satz.prepare(QStringLiteral("INSERT INTO answers (%1) VALUES (%2)").arg(namen.join(u','), platz.join(u','))))
            return dbFehler(QStringLiteral("Die Antworten konnten nicht gespeichert werden."));
        SqlQuery texte(db);
        if (!textSpalten.isEmpty()) {
            QStringList tn{qi(QStringLiteral("AntRef"))}, tp{QStringLiteral("?")};
            for (const QString& s : textSpalten) {
                tn << qi(s);
                tp << QStringLiteral("?");
            }
            if (!texte.prepare(
                    QStringLiteral("INSERT INTO openanswers (%1) VALUES (%2)").arg(tn.join(u','), tp.join(u','))))
                return dbFehler(QStringLiteral("Die freien Antworten konnten nicht gespeichert werden."));
        }

        TProgressScope fortschritt(QStringLiteral("Webdaten übernehmen"), static_cast<qint64>(zeilen.size()));
        std::vector<QString> zeilenTexte(static_cast<size_t>(textSpalten.size()));
        for (size_t i = 0; i < zeilen.size(); ++i) {
            if (!fortschritt.step(static_cast<qint64>(i))) {
                e.abgelehnt = true;
                e.fehler = QStringLiteral("Abgebrochen: es wurde nichts übernommen, die Befragung ist unverändert.");
                return e;
            }
            const TWebZeile& z = tabelle.zeile(zeilen[i]);
            int p = 1;
            satz.bindDouble(p++, 0);
            if (auftrag.zeitUebernehmen)
                satz.bindText(p++, TimeValue(QDateTime::fromSecsSinceEpoch(z.stempel)).toUtf8());
            else
                satz.bindNull(p++);
            bool mitText = false;
            for (QString& t : zeilenTexte)
                t.clear();
            for (const TSpalte& s : spalten) {
                const TZellWert w = ZellWertBerechnen(s.typ, s.items, z.zelle(s.frage), s.absteigendSlider);
                if (w.art == TZellWert::Wert)
                    satz.bindDouble(p++, w.wert);
                else
                    satz.bindNull(p++);
                if (w.art == TZellWert::Fehler)
                    ++e.ohneWert;
                if (!w.text.isEmpty()) {
                    if (s.textIndex >= 0) {
                        zeilenTexte[static_cast<size_t>(s.textIndex)] = w.text;
                        mitText = true;
                    } else {
                        ++e.ohneWert; // the survey keeps no text for this question
                    }
                }
            }
            satz.bindInt64(p++, ++datensatz);
            satz.bindInt64(p++, QuelleInternet);
            if (!satz.exec())
                return fehlschlag(QStringLiteral("Die Antworten konnten nicht gespeichert werden.\r\n") +
                                  satz.lastError());
            if (mitText) {
                texte.bindInt64(1, db.lastInsertRowId());
                for (size_t k = 0; k < zeilenTexte.size(); ++k) {
                    if (zeilenTexte[k].isEmpty())
                        texte.bindNull(static_cast<int>(k) + 2);
                    else
                        texte.bindText(static_cast<int>(k) + 2, zeilenTexte[k].toUtf8());
                }
                if (!texte.exec())
                    return fehlschlag(QStringLiteral("Die freien Antworten konnten nicht gespeichert werden.\r\n") +
                                      texte.lastError());
            }
            if (auftrag.mitTan && !alleTansGueltig)
                e.benutzteTans << z.tan;
        }
        tf.ApplyDatasetNrs();
        if (!tr.commit())
            return dbFehler(QStringLiteral("Die Antworten konnten nicht gespeichert werden."));
    }
    e.ok = true;
    e.angehaengt = static_cast<int>(zeilen.size());

    // The side files follow the stored records, each written whole.
    QStringList warnungen;
    QString fehler;
    if (auftrag.mitTan && !alleTansGueltig) {
        QStringList neu;
        if (auftrag.serverTansGeholt && auftrag.serverTans != QStringLiteral("-error-"))
            neu = auftrag.serverTans.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        else
            neu = TansEntfernen(auftrag.tanListe, e.benutzteTans);
        if (!TanListeSchreiben(TanDateiName(auftrag.qdfPath), neu, &fehler))
            warnungen << fehler;
    }
    // The newest row of the window marks where the next run starts.
    e.lastdata = auftrag.alleNeu ? KeinLetzterAbruf : auftrag.altesLastdata;
    if (e.lastdata.isEmpty())
        e.lastdata = KeinLetzterAbruf;
    qint64 neuester = -1;
    for (int nr = pruefung.fenster.startRow; nr <= qMin(pruefung.fenster.endRow, tabelle.zeilenZahl()); ++nr)
        neuester = qMax(neuester, tabelle.zeile(nr).stempel);
    if (neuester >= 0)
        e.lastdata = QString::number(neuester + 1);
    if (!LastdataSchreiben(auftrag.qdfPath, e.lastdata, &fehler))
        warnungen << fehler;
    e.warnung = warnungen.join(QStringLiteral("\r\n"));
    return e;
}
