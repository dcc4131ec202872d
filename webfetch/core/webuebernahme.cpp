// The take-over of web submissions in one transaction.
#include "webfetch/core/webuebernahme.h"

#include "common/base/progress.h"
#include "common/base/prompt.h"
#include "common/base/tanliste.h"
#include "common/counting/paralleltasks.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"
#include "webfetch/core/dspstatus.h"
#include "webfetch/core/webdatei.h"
#include "webfetch/core/webwerte.h"

#include <QDateTime>

#include <cmath>
#include <cstdio>
#include <limits>

using namespace SurveySchema;

namespace {

// Writes the accepted web rows into the answers and openanswers tables and then brings the TAN
// list and the time of the last fetch up to date. DatenUebernehmen checks the columns, picks rows
// through ZeileWirdUebernommen, asks where stored records would be replaced, and has
// satzwerteBerechnen work out the values on several threads before the transaction begins. Inside
// the transaction old web records are deleted and new ones inserted, each followed by its texts.
// The side files come after the commit, so a failure there yields a warning and leaves the stored
// records alone.
QString qi(const QString& name) {
    return SqlDatabase::quoteIdentifier(name);
}

// The answers records from the web.
const QString kWebSaetze = QStringLiteral("(quelle & 1) <> 0");

// One question column as the take-over fills it.
struct TSpalte {
    int frage = 0;
    QChar typ;
    int items = 0;
    bool absteigendSlider = false;
    const TBegriffsliste* begriffe = nullptr; // a free text offered as a list: its prompt's values
    int textIndex = -1; // place of its free-text field in the openanswers insert, -1 without one
};

// The stored values of the rows to take over: row i's value of column c at werte[i * spalten + c]
// (NaN: the field stays empty), its time and its texts (UTF-8; empty: none).
struct TSatzwerte {
    // Filled with NaN at the start, so a cell that yields no value needs no further step to end up
    // as NULL.
    std::vector<double> werte;
    // Empty as a whole when the times are not taken over, so it may be indexed only in the other
    // case.
    std::vector<QByteArray> zeiten;
    std::vector<QByteArray> texte;
    // Set when the row has at least one text; rows without it get no openanswers record.
    std::vector<char> mitText;
    // Counts values that could not be read and texts for which the survey has no field.
    int ohneWert = 0;
};

// The local time of submission stamps as the answers table keeps it ("yyyy-MM-dd HH:mm:ss"). The
// offset from UTC is looked up once for each quarter of an hour (the stamps come in order, and
// clocks change only at such times); the text is then written by hand.
class TZeitText {
public:
    QByteArray operator()(qint64 stempel) {
        // The offset is kept until the quarter changes, so the object carries state and each
        // thread needs its own.
        const qint64 viertel = stempel / 900;
        if (viertel != viertel_) {
            viertel_ = viertel;
            versatz_ = QDateTime::fromSecsSinceEpoch(stempel).offsetFromUtc();
        }
        const qint64 lokal = stempel + versatz_;
        qint64 tage = lokal / 86400;
        qint64 sek = lokal % 86400;
        // Division in C++ rounds toward zero, so a local time before 1970 leaves a negative rest.
        // For -3600 this turns day 0 and -3600 seconds into day -1 and 82800 seconds, which is
        // 23:00 of the day before.
        if (sek < 0) {
            sek += 86400;
            --tage;
        }
        // days since 1970-01-01 to year, month and day (the civil calendar)
        const qint64 z = tage + 719468;
        // The count is shifted to start on 1 March of year 0, which puts the leap day at the end
        // of a year, and is cut into eras of 400 years or 146097 days. Day 0 gives z = 719468, era
        // 4 and day 135080 of that era.
        const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
        const qint64 doe = z - era * 146097;
        // Takes the leap days out before dividing by 365: (135080 - 92 + 3 - 0) / 365 gives year
        // 369 of the era, and the next line gives day 306 of that year, counted from 1 March.
        const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        // Months are counted from March as 0. Day 306 gives mp = 10 and day 1, which the next
        // lines turn into January.
        const qint64 mp = (5 * doy + 2) / 153;
        const qint64 tag = doy - (153 * mp + 2) / 5 + 1;
        const qint64 monat = mp < 10 ? mp + 3 : mp - 9;
        // January and February belong to the year begun the March before, hence the 1 added: 369 +
        // 1600 + 1 = 1970.
        const qint64 jahr = yoe + era * 400 + (monat <= 2 ? 1 : 0);
        char puffer[96];
        std::snprintf(puffer, sizeof puffer, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(jahr),
                      static_cast<long long>(monat), static_cast<long long>(tag), static_cast<long long>(sek / 3600),
                      static_cast<long long>(sek / 60 % 60), static_cast<long long>(sek % 60));
        return QByteArray(puffer);
    }

private:
    // No stamp divided by 900 can reach this value, so the first call always looks up the offset.
    qint64 viertel_ = std::numeric_limits<qint64>::min();
    int versatz_ = 0;
};

// zeilen holds row numbers counted from 1, while the results are indexed by position in zeilen.
// Cell c of row i lies at i * q + c, its text at i * textZahl + textIndex.
TSatzwerte satzwerteBerechnen(const TWebTabelle& tabelle, const std::vector<int>& zeilen,
                              const std::vector<TSpalte>& spalten, size_t textZahl, bool mitZeit) {
    TSatzwerte s;
    const size_t n = zeilen.size();
    const size_t q = spalten.size();
    s.werte.assign(n * q, std::nan(""));
    s.zeiten.resize(mitZeit ? n : 0);
    s.texte.resize(n * textZahl);
    s.mitText.assign(n, 0);
    const QChar sep = SystemDezimalzeichen();
    const int teile = CountCore::taskCount(n, 4000);
    // One counter per task, added up after the run, so that the threads do not write to a shared
    // number.
    std::vector<int> ohneWert(static_cast<size_t>(teile), 0);
    CountCore::runTasks(teile, [&](int t) {
        const auto [von, bis] = CountCore::taskRange(n, teile, t);
        TZeitText zeitText;
        for (size_t i = von; i < bis; ++i) {
            const TWebZeile& z = tabelle.zeile(zeilen[i]);
            if (mitZeit)
                s.zeiten[i] = zeitText(z.stempel);
            for (size_t c = 0; c < q; ++c) {
                const TSpalte& sp = spalten[c];
                // Deliberate: the prompt's value of a free text offered as a list is no answer.
                QStringView zelle = z.zelle(sp.frage);
                // An emptied cell goes through the same conversion as an unanswered one, in line
                // with AntwortenZaehlen, which does not count the prompt either.
                if (sp.begriffe && sp.begriffe->istAufforderung(zelle))
                    zelle = {};
                const TZellWert w = ZellWertBerechnen(sp.typ, sp.items, zelle, sp.absteigendSlider, sep);
                if (w.art == TZellWert::Wert)
                    s.werte[i * q + c] = w.wert;
                else if (w.art == TZellWert::Fehler)
                    ++ohneWert[static_cast<size_t>(t)];
                if (w.text.isEmpty())
                    continue;
                if (sp.textIndex >= 0) {
                    s.texte[i * textZahl + static_cast<size_t>(sp.textIndex)] = w.text.toUtf8();
                    s.mitText[i] = 1;
                } else {
                    ++ohneWert[static_cast<size_t>(t)]; // the survey keeps no text for this question
                }
            }
        }
    });
    for (int k : ohneWert)
        s.ohneWert += k;
    return s;
}

// Starts from a fresh result, so nothing gathered so far reaches the caller. Its text says that
// nothing was taken over, which limits its use to the time before a successful commit.
TUebernahmeErgebnis fehlschlag(const QString& text) {
    TUebernahmeErgebnis e;
    e.fehler = text + QStringLiteral("\r\n\r\nEs wurde nichts übernommen, die Befragung ist unverändert.");
    return e;
}

} // namespace

bool ZeileWirdUebernommen(const TWebTabelle& tabelle, const TPruefErgebnis& pruefung, int nr, bool mitTan,
                          bool alleTansGueltig) {
    // The window may reach past the table once rows have been deleted, hence the test against the
    // row count.
    if (!pruefung.fenster.enthaelt(nr) || nr > tabelle.zeilenZahl() || pruefung.istAusschuss(nr))
        return false;
    if (!mitTan || alleTansGueltig)
        return true;
    const TWebZeile& z = tabelle.zeile(nr);
    // TansPruefen leaves rows with too few answers unmarked, so a missing mark alone does not show
    // that the TAN was accepted; the istAusschuss test above has to come first.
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
        // From here on the run behaves as if the survey had no TANs: marks are ignored, no used
        // TANs are gathered and the TAN file is not written.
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
    // The order of this list is the order of the parameters bound below: two leading columns, the
    // questions, then DatasetNr and quelle. A column added here needs its bind call at the same
    // place.
    QStringList antwortSpalten{A::MX, A::Time};
    QStringList textSpalten;
    for (int f = 1; f <= tabelle.frageAnzahl(); ++f) {
        // felder is indexed by the question number itself, so question f needs a list of at least
        // f + 1 entries.
        if (f >= felder.size() || !db.hasField(TblAnswers, felder[f]))
            return fehlschlag(QStringLiteral("Die Antwortdatei passt nicht zum Fragebogen: das Feld für Frage %1 fehlt.")
                                  .arg(f));
        TSpalte s;
        s.frage = f;
        s.typ = tabelle.typ(f);
        s.items = tabelle.itemZahl(f);
        if (const TFrage* q = fragen.value(f))
            s.absteigendSlider = q->slider && q->absteigend;
        s.begriffe = tabelle.begriffsliste(f);
        if (db.hasField(TblOpenAnswers, felder[f])) {
            // The index is taken before the append, so the first text field gets 0. If only
            // questions 2 and 5 have text fields, they get 0 and 1.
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

    // Deliberate: taking all anew replaces every stored web record by the rows, but asks first, naming
    // both numbers; "Nein" takes nothing over. Where no one can be asked, they are replaced.
    bool webSaetzeWeg = false;
    if (auftrag.alleNeu) {
        bool ok = false;
        // The count is needed for the question to the user and decides whether the delete runs at
        // all; a failed read stops here, before anything is changed.
        const qint64 gespeichert =
            db.scalar(QStringLiteral("SELECT count(*) FROM answers WHERE ") + kWebSaetze, {}, &ok).toLongLong();
        if (!ok)
            return fehlschlag(QStringLiteral("Die gespeicherten Webdaten konnten nicht gelesen werden.\r\n") +
                              db.lastError());
        if (gespeichert > 0 && CurrentPrompt() &&
            AskUser(QStringLiteral("„alle neu übernehmen“ ersetzt alle gespeicherten Datensätze aus dem Internet (%1) "
                                   "durch die Datensätze der Webdaten (%2).\r\n\r\nJetzt ersetzen?\r\n"
                                   "(Nein: es wird nichts übernommen)")
                        .arg(gespeichert)
                        .arg(zeilen.size()),
                    mtConfirmation, mbYesNo) != mrYes) {
            e.abgelehnt = true;
            e.fehler = QStringLiteral("Es wurde nichts übernommen, die Befragung ist unverändert.");
            return e;
        }
        webSaetzeWeg = gespeichert > 0;
    }

    // The values of every record, worked out on several threads before the records are written.
    const TSatzwerte satzwerte = satzwerteBerechnen(tabelle, zeilen, spalten, static_cast<size_t>(textSpalten.size()),
                                                    auftrag.zeitUebernehmen);
    e.ohneWert = satzwerte.ohneWert;

    // The cursor tables stand aside while the records are written and open again afterwards.
    struct Wiederoeffnen {
        // Declared outside the transaction's block, so on each return path the destructor runs
        // after the transaction object is gone. The open states are read before the two close
        // calls, and only tables that were open are opened again.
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
        // The message is built before the locals of the block are destroyed, so db.lastError() is
        // read ahead of anything their destructors do.
        const auto dbFehler = [&](const QString& was) {
            return fehlschlag(QStringLiteral("%1\r\n%2").arg(was, db.lastError()));
        };
        // The free texts are found through the answers records they refer to; with the answers
        // deleted first, the subquery would find none and the texts would stay behind.
        if (webSaetzeWeg) {
            // every stored web record goes, its free texts first
            const bool geloescht =
                (!db.tableExists(TblOpenAnswers) ||
                 db.exec(QStringLiteral("DELETE FROM openanswers WHERE AntRef IN (SELECT RefNrA FROM answers WHERE %1)")
                             .arg(kWebSaetze))) &&
                db.exec(QStringLiteral("DELETE FROM answers WHERE ") + kWebSaetze);
            if (!geloescht)
                return dbFehler(QStringLiteral("Die gespeicherten Webdaten konnten nicht entfernt werden."));
        }
        // Asked after the delete, so the removed records are gone by then. The number is raised
        // before each use: from 40 the first new record gets 41.
        int datensatz = tf.FindMaxDatasetNr(tf.GetLastBogenNr());

        QStringList platz;
        for (qsizetype i = 0; i < antwortSpalten.size(); ++i)
            platz << QStringLiteral("?");
        QStringList namen;
        for (const QString& s : antwortSpalten)
            namen << qi(s);
        // Both queries are declared after the transaction and are therefore destroyed before it.
        SqlQuery satz(db);
        if (!satz.prepare(QStringLiteral("INSERT INTO answers (%1) VALUES (%2)").arg(namen.join(u','), platz.join(u','))))
            return dbFehler(QStringLiteral("Die Antworten konnten nicht gespeichert werden."));
        SqlQuery texte(db);
        // Without text fields the query stays unprepared; it is not run then, because mitText is
        // set only for a column that has a textIndex.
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
        const size_t textZahl = static_cast<size_t>(textSpalten.size());
        for (size_t i = 0; i < zeilen.size(); ++i) {
            // A false result means the user cancelled. The return leaves the block without
            // reaching commit().
            if (!fortschritt.step(static_cast<qint64>(i))) {
                e.abgelehnt = true;
                e.fehler = QStringLiteral("Abgebrochen: es wurde nichts übernommen, die Befragung ist unverändert.");
                return e;
            }
            // Parameters count from 1. Each one is bound for each row, NULL included, so nothing
            // depends on what the row before had bound.
            int p = 1;
            satz.bindDouble(p++, 0);
            if (auftrag.zeitUebernehmen)
                satz.bindText(p++, satzwerte.zeiten[i]);
            else
                satz.bindNull(p++);
            const double* w = satzwerte.werte.data() + i * spalten.size();
            for (size_t c = 0; c < spalten.size(); ++c) {
                if (std::isnan(w[c]))
                    satz.bindNull(p++);
                else
                    satz.bindDouble(p++, w[c]);
            }
            satz.bindInt64(p++, ++datensatz);
            // quelle is the column by which kWebSaetze tells web records from others when they are
            // to be replaced.
            satz.bindInt64(p++, QuelleInternet);
            if (!satz.exec())
                return fehlschlag(QStringLiteral("Die Antworten konnten nicht gespeichert werden.\r\n") +
                                  satz.lastError());
            if (satzwerte.mitText[i]) {
                // Has to be read right after the answers insert, before another insert changes it;
                // it links the texts to their record. Text k goes to parameter k + 2, because
                // parameter 1 is this link.
                texte.bindInt64(1, db.lastInsertRowId());
                for (size_t k = 0; k < textZahl; ++k) {
                    const QByteArray& t = satzwerte.texte[i * textZahl + k];
                    if (t.isEmpty())
                        texte.bindNull(static_cast<int>(k) + 2);
                    else
                        texte.bindText(static_cast<int>(k) + 2, t);
                }
                if (!texte.exec())
                    return fehlschlag(QStringLiteral("Die freien Antworten konnten nicht gespeichert werden.\r\n") +
                                      texte.lastError());
            }
            // Only TANs of rows actually inserted are gathered, so those of rejected rows stay in
            // the working list.
            if (auftrag.mitTan && !alleTansGueltig)
                e.benutzteTans << tabelle.zeile(zeilen[i]).tan;
        }
        tf.ApplyDatasetNrs();
        if (!tr.commit())
            return dbFehler(QStringLiteral("Die Antworten konnten nicht gespeichert werden."));
    }
    // The records are stored from here on, so later failures are gathered as warnings and ok stays
    // true.
    e.ok = true;
    e.angehaengt = static_cast<int>(zeilen.size());

    // The side files follow the stored records, each written whole.
    QStringList warnungen;
    QString fehler;
    if (auftrag.mitTan && !alleTansGueltig) {
        QStringList neu;
        // A list fetched from the server replaces the working list as it came, less empty lines.
        // Otherwise the used TANs are taken out of the working list: A, B, C with B used leaves A,
        // C.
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
    // The value -1 stands for an empty window, in which case the mark chosen above is kept.
    qint64 neuester = -1;
    // Looks at the whole window, not just the rows taken over, so rejected rows also lie before
    // the start of the next run.
    for (int nr = pruefung.fenster.startRow; nr <= qMin(pruefung.fenster.endRow, tabelle.zeilenZahl()); ++nr)
        neuester = qMax(neuester, tabelle.zeile(nr).stempel);
    // One second is added because the window begins with the first stamp not smaller than its
    // start: a newest stamp of 1700000000 gives 1700000001, and that row falls outside the next
    // time.
    if (neuester >= 0)
        e.lastdata = QString::number(neuester + 1);
    if (!LastdataSchreiben(auftrag.qdfPath, e.lastdata, &fehler))
        warnungen << fehler;
    e.warnung = warnungen.join(QStringLiteral("\r\n"));
    return e;
}
