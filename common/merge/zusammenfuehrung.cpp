// The join of two surveys into a new one (see zusammenfuehrung.h).
#include "common/merge/zusammenfuehrung.h"
#include "platform/file/gruppenordner.h"

#include "common/base/arbeitsordner.h"
#include "common/base/progress.h"
#include "common/base/trash.h"
#include "common/merge/befragungssperre.h"
#include "common/merge/recordcopy.h"
#include "common/settings/inifile.h"
#include "common/surveydb/surveyfileset.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <future>
#include <optional>
#include <vector>

namespace {

using namespace SurveySchema;

// The private folder a run builds the new survey in (in A's folder) and the lock it holds there.
const QString kArbeitsOrdner = QStringLiteral(".zusammenfuehrung-");
// The removal of leftovers and the run's own folder must use the same lock name, since the lock is
// what tells a folder in use from an abandoned one.
const QString kArbeitsSperre = QStringLiteral("zusammenfuehrung.lock");
// Leaves out computed variables; coalesce makes a missing value count as 0, so such rows are kept
// as questions.
const QString kNichtVariable = QStringLiteral("coalesce(Variable, 0) = 0");

QString qi(const QString& name) {
    return SqlDatabase::quoteIdentifier(name);
}

// The column of a question in answers and openanswers: reference 12 gives "R12".
QString feld(qint64 ref) {
    return QStringLiteral("R%1").arg(ref);
}

// Cuts only the last extension: "studie.2.qdf" gives "studie.2".
QString ohneEndung(const QString& qdf) {
    return QFileInfo(qdf).completeBaseName();
}

// One question of A or B as the join needs it.
struct TJoinFrage {
    // The reference within its own survey. For B the new survey uses ref + verschiebung, so this
    // value fits B's columns and not the new ones.
    qint64 ref = 0;
    int nr = 0;
    QChar typ;
};

// Choices and scales store 0 for "no answer"; everything else is copied as it stands.
bool nullIstKeineAntwort(QChar typ) {
    return typ == QLatin1Char('a') || typ == QLatin1Char('s') || typ == QLatin1Char('w');
}

QList<TJoinFrage> fragenLesen(SqlDatabase& db, const QString& schema, bool& ok) {
    QList<TJoinFrage> l;
    SqlQuery q(db, QStringLiteral("SELECT RefNrQ, Nr, Typ FROM %1.questions WHERE %2 ORDER BY Nr")
                       .arg(schema, kNichtVariable));
    ok = q.exec();
    while (ok && q.next()) {
        const QString typ = q.stringValue(2);
        // A missing type letter becomes a blank, which none of the type tests matches, so the
        // question is treated as a plain value.
        l.append(TJoinFrage{q.intValue(0), static_cast<int>(q.intValue(1)), typ.isEmpty() ? QLatin1Char(' ') : typ.at(0)});
    }
    return l;
}

// Columns of `tabelle` in main that `schema` has too, in main's order.
QStringList gemeinsameSpalten(SqlDatabase& db, const QString& schema, const QString& tabelle) {
    // Names are compared in lower case but returned in main's spelling. Columns that exist on one
    // side only drop out, so surveys with different table layouts can still be copied with one
    // INSERT.
    QSet<QString> dort;
    for (const QString& f : db.attachedFields(schema, tabelle))
        dort.insert(f.toLower());
    QStringList l;
    for (const QString& f : db.attachedFields(QStringLiteral("main"), tabelle))
        if (dort.contains(f.toLower()))
            l << f;
    return l;
}

// A key as compared: the kind ("n" number, "t" text) and the value, text folded for case. Empty
// when the record has no key value (an empty key matches nothing).
QString schluesselWert(const SqlQuery& q, int spalte, bool text) {
    if (q.isNull(spalte))
        return {};
    if (text) {
        const QString s = q.stringValue(spalte);
        // Upper-casing before folding also brings together spellings that folding alone might keep
        // apart: "Straße" and "STRASSE" both become "tstrasse".
        return s.isEmpty() ? QString() : QStringLiteral("t") + s.toUpper().toCaseFolded();
    }
    // 17 digits tell any two different doubles apart, and an integer 5 and a real 5.0 both give
    // "n5".
    return QStringLiteral("n") + QString::number(q.doubleValue(spalte), 'g', 17);
}

struct TSatz {
    qint64 ref = 0;
    // Empty when the database holds NULL, which is kept apart from a stored 0.
    std::optional<qint64> ds;
    QString schluessel; // all keys joined; empty when one of them is empty
};

// The records of one side in RefNrA order with their data set numbers and keys.
bool saetzeLesen(SqlDatabase& db, const QString& schema, const QList<TJoinFrage>& schluessel, bool textTabelle,
                 std::vector<TSatz>& out, QString& fehler) {
    QStringList spalten{QStringLiteral("a.RefNrA"), QStringLiteral("a.DatasetNr")};
    // Text keys are read from openanswers, the others from answers. With a text key the caller
    // must therefore pass textTabelle as true, or the alias o does not exist in the query.
    for (const TJoinFrage& f : schluessel)
        spalten << (f.typ == QLatin1Char('f') ? QStringLiteral("o.") : QStringLiteral("a.")) + qi(feld(f.ref));
    // The LEFT JOIN keeps records that have no openanswers row; their text key is NULL and they
    // match nothing.
    SqlQuery q(db, QStringLiteral("SELECT %1 FROM %2.answers a%3 ORDER BY a.RefNrA")
                       .arg(spalten.join(QLatin1Char(',')), schema,
                            textTabelle ? QStringLiteral(" LEFT JOIN %1.openanswers o ON o.AntRef = a.RefNrA").arg(schema)
                                        : QString()));
    if (!q.exec()) {
        fehler = q.lastError();
        return false;
    }
    while (q.next()) {
        TSatz s;
        s.ref = q.intValue(0);
        if (!q.isNull(1))
            s.ds = q.intValue(1);
        QStringList teile;
        for (int k = 0; k < schluessel.size(); ++k) {
            // Columns 0 and 1 are the reference and the data set number, so key k stands in column
            // 2 + k.
            const QString w = schluesselWert(q, 2 + k, schluessel.at(k).typ == QLatin1Char('f'));
            if (w.isEmpty()) {
                // One empty key empties the whole: a record is matched on all its keys or not at
                // all.
                teile.clear();
                break;
            }
            teile << w;
        }
        // The separator keeps the borders between keys, so "AB" with "C" and "A" with "BC" stay
        // different.
        s.schluessel = teile.join(QChar(0x1f));
        out.push_back(std::move(s));
    }
    // next() ends the loop both at the last row and on a read error; without this test a broken
    // source would look like a shorter one.
    if (q.hasError()) {
        fehler = q.lastError();
        return false;
    }
    return true;
}

// The pointer leads into the list passed in; SurveysJoin copies the entry at once.
TJoinFrage* frageNr(QList<TJoinFrage>& fragen, int nr) {
    for (TJoinFrage& f : fragen)
        if (f.nr == nr)
            return &f;
    return nullptr;
}

} // namespace

// The new survey always lies in the folder of A, wherever B is.
QString JoinZielQdf(const TJoinPlan& plan) {
    return QDir(QFileInfo(plan.qdfA).absolutePath()).filePath(plan.neuerName + QStringLiteral(".qdf"));
}

// Returns the reason the name cannot be used, or an empty text. Besides the form of the name it
// checks that the target is neither A nor B, whose files would otherwise be taken as the old
// survey to replace.
QString JoinNameFehler(const TJoinPlan& plan) {
    const QString& n = plan.neuerName;
    if (n.trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie einen Namen für die neue Befragung ein!");
    if (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n.contains(QLatin1Char(':')) ||
        n == QStringLiteral(".") || n == QStringLiteral("..") || n.contains(QChar(0)))
        return QStringLiteral("Der Name \"%1\" ist kein gültiger Dateiname!").arg(n);
    const QString ziel = QFileInfo(JoinZielQdf(plan)).absoluteFilePath();
    for (const QString& q : {plan.qdfA, plan.qdfB}) {
        const QFileInfo fi(q);
        // The canonical path resolves symbolic links, so A reached through a link is still
        // recognised. It is empty for a file that does not exist, hence the fall back to the
        // absolute path.
        const QString kanonisch = fi.canonicalFilePath().isEmpty() ? fi.absoluteFilePath() : fi.canonicalFilePath();
        const QFileInfo zi(ziel);
        const QString zielKanonisch = zi.exists() ? zi.canonicalFilePath() : ziel;
        if (kanonisch == zielKanonisch || fi.absoluteFilePath() == ziel)
            return QStringLiteral("Die neue Befragung muss einen anderen Namen haben als die Befragungen A und B!");
    }
    return {};
}

// A result that is not empty means a survey of that name is already there; SurveysJoin then
// demands plan.ersetzen.
QStringList JoinZielDateien(const TJoinPlan& plan) {
    if (plan.neuerName.isEmpty())
        return {};
    return SurveyOwnFiles(QFileInfo(plan.qdfA).absolutePath(), plan.neuerName);
}

// Checks the plan, locks A and B, builds questionnaire, answers and companion files in a private
// folder, and moves the finished files beside A at the very end. A failure or cancel before that
// last stage leaves the existing files of A, B and a survey of the new name where they are.
TJoinResult SurveysJoin(const TJoinPlan& plan) {
    TJoinResult r;
    auto melden = [&plan](TJoinSchritt s) {
        if (plan.schritt)
            plan.schritt(s);
    };
    // Returns a copy of r, so other members such as abgebrochen must be set before this is called.
    auto fehler = [&r](const QString& text) {
        r.fehler = text;
        return r;
    };
    if (const QString f = JoinNameFehler(plan); !f.isEmpty())
        return fehler(f);
    // The keys count only when pairing by key; otherwise records are paired by position and
    // plan.schluessel is ignored.
    if (plan.nachSchluesseln && (plan.schluessel.isEmpty() || plan.schluessel.size() > 3))
        return fehler(QStringLiteral("Bitte wählen Sie ein bis drei Schlüsselmerkmale!"));
    for (const QString& q : {plan.qdfA, plan.qdfB}) {
        if (!QFileInfo::exists(q) || !QFileInfo::exists(QDir(QFileInfo(q).absolutePath()).filePath(ohneEndung(q) + QStringLiteral(".qda"))))
            return fehler(QStringLiteral("Die Befragung %1 ist nicht vollständig vorhanden!").arg(QDir::toNativeSeparators(q)));
    }
    const QString ordnerA = QFileInfo(plan.qdfA).absolutePath();
    const QString ziel = JoinZielQdf(plan);
    // The question about a survey of that name is the caller's, asked before the run.
    const bool ersetzen = !JoinZielDateien(plan).isEmpty();
    // Files of that name without the caller's consent are reported like a cancel, before anything
    // is locked or written.
    if (ersetzen && !plan.ersetzen) {
        r.abgebrochen = true;
        return fehler(QStringLiteral("Abgebrochen"));
    }
    // Both locks live until the function returns, so they cover reading the sources as well as
    // moving the result into place.
    TSurveyLockHolder sperreA(plan.qdfA);
    TSurveyLockHolder sperreB(plan.qdfB);
    for (const TSurveyLockHolder* s : {&sperreA, &sperreB})
        if (s->belegt())
            return fehler(QStringLiteral("Die Befragung %1 wird gerade von einem anderen Programm bearbeitet%2.")
                              .arg(QDir::toNativeSeparators(s == &sperreA ? plan.qdfA : plan.qdfB),
                                   s->inhaber().isEmpty() ? QString() : QStringLiteral(" (") + s->inhaber() + QLatin1Char(')')));

    const QString qdaA = QDir(ordnerA).filePath(ohneEndung(plan.qdfA) + QStringLiteral(".qda"));
    const QString qdaB =
        QDir(QFileInfo(plan.qdfB).absolutePath()).filePath(ohneEndung(plan.qdfB) + QStringLiteral(".qda"));
    // A damaged A or B is refused as opening refuses it: the questionnaires before they are read,
    // the answers files on threads of their own while the new questionnaire is built and the
    // records are paired (read into memory only). Nothing is copied from them before both are
    // found whole, and a damaged one is named before any other failure of reading it.
    if (const QString schaden = QuellDateienSchaden({plan.qdfA, plan.qdfB}); !schaden.isEmpty())
        return fehler(schaden);
    // Written by the checking thread. It must not be touched before antwortenSchaden.get() has
    // returned.
    QStringList geprueft;
    // The future is shared because get() is called in two places, in lesefehler and before the
    // copy. The task uses local variables by reference; they are declared before the future, and
    // an early return waits in the future's destructor for the task to end before they go.
    const std::shared_future<QString> antwortenSchaden =
        std::async(std::launch::async, [&] { return QuellDateienSchaden({qdaA, qdaB}, &geprueft); }).share();
    // For failures that may come from a damaged answers file: waits for the check and prefers its
    // words to the given text.
    auto lesefehler = [&](const QString& text) {
        const QString schaden = antwortenSchaden.get();
        return fehler(schaden.isEmpty() ? text : schaden);
    };

    // What runs killed midway left in A's folder goes (A is held, so no other run is starting
    // there); this run's folder is held by its lock while it lives.
    TArbeitsOrdner::ResteEntfernen(ordnerA, kArbeitsOrdner, kArbeitsSperre, 0);
    TArbeitsOrdner arbeit(ordnerA, kArbeitsOrdner, kArbeitsSperre);
    if (!arbeit.isValid())
        return fehler(QStringLiteral("Im Ordner %1 kann nicht geschrieben werden!").arg(QDir::toNativeSeparators(ordnerA)));
    // The files carry their final names already here, so putting them into place is just a rename.
    const QString neuQdf = arbeit.filePath(plan.neuerName + QStringLiteral(".qdf"));
    const QString neuQda = arbeit.filePath(plan.neuerName + QStringLiteral(".qda"));

    TProgressScope fortschritt(QStringLiteral("Die Befragungen werden zusammengeführt ..."), 100);

    // ----- the questionnaire
    melden(TJoinSchritt::FragebogenA);
    {
        // The block closes the new questionnaire before it is opened again as the main database of
        // the join.
        TTableForm tf;
        if (!tf.FragebogenNeu(neuQdf, false))
            return fehler(tf.LastError());
        tf.BefragungSchliessen();
    }
    QList<TJoinFrage> fragenA;
    QList<TJoinFrage> fragenB;
    QList<TJoinFrage> keysA;
    QList<TJoinFrage> keysB;
    qint64 verschiebung = 0;
    {
        SqlDatabase db;
        if (!db.open(neuQdf) || !db.attach(plan.qdfA, QStringLiteral("a"), true) ||
            !db.attach(plan.qdfB, QStringLiteral("b"), true))
            return fehler(QStringLiteral("Die Fragebögen können nicht gelesen werden:\r\n%1").arg(db.lastError()));
        bool okA = false;
        bool okB = false;
        fragenA = fragenLesen(db, QStringLiteral("a"), okA);
        melden(TJoinSchritt::FragebogenB);
        fragenB = fragenLesen(db, QStringLiteral("b"), okB);
        if (!okA || !okB)
            return fehler(QStringLiteral("Die Fragebögen können nicht gelesen werden:\r\n%1").arg(db.lastError()));
        if (plan.nachSchluesseln) {
            for (const TJoinSchluessel& k : plan.schluessel) {
                // keysA and keysB grow together: entry k of one is compared with entry k of the
                // other, and the field map further down relies on the same index.
                TJoinFrage* fa = frageNr(fragenA, k.nrA);
                TJoinFrage* fb = frageNr(fragenB, k.nrB);
                // When the question is missing on both sides, the message names A.
                if (!fa || !fb)
                    return fehler(QStringLiteral("Das Schlüsselmerkmal %1 fehlt in Befragung %2!")
                                      .arg(fa ? k.nrB : k.nrA)
                                      .arg(fa ? QStringLiteral("B") : QStringLiteral("A")));
                // Afterwards a key is text on both sides or on neither, so later code may test the
                // type on A's side alone.
                if ((fa->typ == QLatin1Char('f')) != (fb->typ == QLatin1Char('f')))
                    return fehler(QStringLiteral("Die Schlüsselmerkmale %1 (A) und %2 (B) passen nicht zusammen: "
                                                 "ein Text lässt sich nicht mit einer Zahl vergleichen!")
                                      .arg(k.nrA)
                                      .arg(k.nrB));
                keysA << *fa;
                keysB << *fb;
            }
        }
        // B's references are raised by the highest reference of either survey so that they cannot
        // meet one of A's: with A up to 40 and B up to 25 the shift is 40, and B's question 3
        // becomes 43.
        for (const TJoinFrage& f : fragenA)
            verschiebung = qMax(verschiebung, f.ref);
        for (const TJoinFrage& f : fragenB)
            verschiebung = qMax(verschiebung, f.ref);
        const int anzahlA = static_cast<int>(fragenA.size());
        // B's key questions do not appear in the new questionnaire, since A's stand for them.
        QStringList ausgelassen;
        for (const TJoinFrage& k : keysB)
            ausgelassen << QString::number(k.nr);

        const QStringList spaltenA = gemeinsameSpalten(db, QStringLiteral("a"), TblQuestions);
        const QStringList spaltenB = gemeinsameSpalten(db, QStringLiteral("b"), TblQuestions);
        // Runs parallel to spaltenB: expression i fills column i of the INSERT, so one entry must
        // be added per column.
        QStringList ausdrueckeB;
        for (const QString& s : spaltenB) {
            if (s.compare(Q::RefNrQ, Qt::CaseInsensitive) == 0)
                ausdrueckeB << QStringLiteral("b.RefNrQ + %1").arg(verschiebung);
            else if (s.compare(Q::Nr, Qt::CaseInsensitive) == 0)
                ausdrueckeB << QStringLiteral("m.neu");
            else if (s.compare(Q::Gruppe, Qt::CaseInsensitive) == 0)
                ausdrueckeB << QStringLiteral("CASE WHEN b.Gruppe > 0 THEN coalesce((SELECT neu FROM temp.orv_nrb "
                                              "WHERE alt = b.Gruppe), b.Gruppe + %1) ELSE b.Gruppe END")
                                   .arg(anzahlA);
            else
                ausdrueckeB << QStringLiteral("b.") + qi(s);
        }
        auto liste = [](const QStringList& l) {
            QStringList q;
            for (const QString& s : l)
                q << qi(s);
            return q.join(QLatin1Char(','));
        };
        melden(TJoinSchritt::FragebogenVereinen);
        SqlTransaction tr(db);
        // Keeps B's key questions out of orv_nrb. As the copy of B joins with that table, they are
        // left out of the new questionnaire as well.
        const QString keineSchluessel =
            ausgelassen.isEmpty() ? QString() : QStringLiteral(" AND Nr NOT IN (%1)").arg(ausgelassen.join(QLatin1Char(',')));
        // The chain stops at the first failing step, and without the commit none of it stays. The
        // order matters: orv_nrb must be filled before B's questions are copied, and the questions
        // must be complete before they are counted for info. Example of the numbering: A has 10
        // questions, B has 1 to 4 with key question 2; B's 1, 3 and 4 become 11, 12 and 13. This
        // counts on A's questions being numbered 1 to anzahlA.
        const bool ok =
            tr.isActive() && db.exec(QStringLiteral("DELETE FROM main.questions")) &&
            db.exec(QStringLiteral("INSERT INTO main.questions (%1) SELECT %1 FROM a.questions WHERE %2 ORDER BY Nr")
                        .arg(liste(spaltenA), kNichtVariable)) &&
            db.exec(QStringLiteral("CREATE TEMP TABLE orv_nrb (alt INTEGER PRIMARY KEY, neu INTEGER)")) &&
            db.exec(QStringLiteral("INSERT INTO temp.orv_nrb (alt, neu) SELECT Nr, %1 + row_number() OVER (ORDER BY Nr) "
                                   "FROM b.questions WHERE %2%3")
                        .arg(anzahlA)
                        .arg(kNichtVariable, keineSchluessel)) &&
            db.exec(QStringLiteral("INSERT INTO main.questions (%1) SELECT %2 FROM b.questions b JOIN temp.orv_nrb m "
                                   "ON m.alt = b.Nr ORDER BY m.neu")
                        .arg(liste(spaltenB), ausdrueckeB.join(QLatin1Char(',')))) &&
            db.exec(QStringLiteral("UPDATE main.questions SET Variable = 0 WHERE coalesce(Varinfo, '') = ''")) &&
            db.exec(QStringLiteral("DELETE FROM main.info")) &&
            db.exec(QStringLiteral("INSERT INTO main.info (%1) SELECT %1 FROM a.info LIMIT 1")
                        .arg(liste(gemeinsameSpalten(db, QStringLiteral("a"), TblInfo)))) &&
            db.exec(QStringLiteral("UPDATE main.info SET variablescount = 0, questionscount = (SELECT count(*) FROM "
                                   "main.questions)")) &&
            (!db.tableExists(TblProps) || db.attachedFields(QStringLiteral("a"), TblProps).isEmpty() ||
             (db.exec(QStringLiteral("DELETE FROM main.props")) &&
              db.exec(QStringLiteral("INSERT INTO main.props (%1) SELECT %1 FROM a.props")
                          .arg(liste(gemeinsameSpalten(db, QStringLiteral("a"), TblProps)))))) &&
            tr.commit();
        if (!ok)
            return fehler(QStringLiteral("Der neue Fragebogen kann nicht angelegt werden:\r\n%1").arg(db.lastError()));
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.orv_nrb"));
    }
    melden(TJoinSchritt::FragebogenGespeichert);
    // step returns false when the user has cancelled; so far the new survey exists only in the
    // private folder.
    if (!fortschritt.step(10)) {
        r.abgebrochen = true;
        return fehler(QStringLiteral("Abbruch durch den Benutzer!"));
    }

    // ----- the answers database, its fields from the new questionnaire
    {
        // The answer fields are derived from the joined questionnaire, so this can run only after
        // its transaction has been committed and the file closed.
        TTableForm tf;
        tf.SetFragebogenDateiName(neuQdf);
        if (!tf.FragenDBConnect(true) || !tf.UpdateFrageanzahl(true))
            return fehler(tf.LastError());
        tf.MakeAntFeldListe();
        if (!tf.AntwortenNeu(neuQda, tf.FrageAnzahl()))
            return fehler(tf.LastError());
        tf.BefragungSchliessen();
    }

    // ----- the records
    {
        SqlDatabase db;
        // Here main is the new, still empty answers database; A and B are attached to read the
        // records for pairing.
        if (!db.open(neuQda) || !db.attach(qdaA, QStringLiteral("a"), true) ||
            !db.attach(qdaB, QStringLiteral("b"), true))
            return lesefehler(QStringLiteral("Die Antwortdateien können nicht gelesen werden:\r\n%1").arg(db.lastError()));
        // Lower-case names, so every test against these sets must lower the name first. An empty
        // set stands for a table that is not there.
        auto spalten = [&db](const QString& schema, const QString& tabelle) {
            QSet<QString> s;
            for (const QString& f : db.attachedFields(schema, tabelle))
                s.insert(f.toLower());
            return s;
        };
        const QSet<QString> felderA = spalten(QStringLiteral("a"), TblAnswers);
        const QSet<QString> felderB = spalten(QStringLiteral("b"), TblAnswers);
        const QSet<QString> textSpaltenA = spalten(QStringLiteral("a"), TblOpenAnswers);
        const QSet<QString> textSpaltenB = spalten(QStringLiteral("b"), TblOpenAnswers);
        const bool textA = !textSpaltenA.isEmpty();
        const bool textB = !textSpaltenB.isEmpty();
        // Testing A's keys is enough, as a text key is text on both sides. Without this the query
        // in saetzeLesen would name a table that is missing.
        for (const TJoinFrage& k : keysA)
            if (k.typ == QLatin1Char('f') && (!textA || !textB))
                return lesefehler(QStringLiteral("Die freien Texte der Schlüsselmerkmale fehlen!"));
        std::vector<TSatz> a;
        std::vector<TSatz> b;
        QString text;
        melden(TJoinSchritt::DatenA);
        // The openanswers table is joined only when pairing by key; otherwise the key lists are
        // empty and no text is needed.
        bool gelesen = saetzeLesen(db, QStringLiteral("a"), keysA, textA && plan.nachSchluesseln, a, text);
        if (gelesen) {
            melden(TJoinSchritt::DatenB);
            gelesen = saetzeLesen(db, QStringLiteral("b"), keysB, textB && plan.nachSchluesseln, b, text);
        }
        if (!gelesen)
            return lesefehler(QStringLiteral("Die Antworten können nicht gelesen werden:\r\n%1").arg(text));
        // Waits for the check of both answers files. From here on geprueft is complete and may be
        // read.
        if (const QString schaden = antwortenSchaden.get(); !schaden.isEmpty())
            return fehler(schaden);
        // CopyRecords attaches the sources itself from the paths in its plan.
        db.detach(QStringLiteral("a"));
        db.detach(QStringLiteral("b"));

        // New records in their order: A's records, then B's records no record of A took.
        melden(TJoinSchritt::DatenVereinen);
        std::vector<TNeuerSatz> paare;
        paare.reserve(a.size() + b.size());
        // 0 means that side has no record.
        auto paar = [](qint64 refA, qint64 refB) {
            TNeuerSatz p;
            p.alt[0] = refA;
            p.alt[1] = refB;
            return p;
        };
        // Counts how many records of A took each record of B. 0 later makes it a record of its
        // own, more than 1 is reported in mehrfachB.
        std::vector<int> genutzt(b.size(), 0);
        if (!plan.nachSchluesseln) {
            // Pairing by position: with 3 records in A and 5 in B, the first three are joined and
            // B's fourth and fifth become records of their own.
            for (size_t i = 0; i < a.size(); ++i) {
                paare.push_back(paar(a[i].ref, i < b.size() ? b[i].ref : 0));
                if (i < b.size())
                    genutzt[i] = 1;
            }
        } else {
            QHash<QString, size_t> index;
            index.reserve(static_cast<qsizetype>(b.size()));
            // When several records of B share a key, the first in RefNrA order takes part in the
            // matching; the others are added later as records of B alone.
            for (size_t i = 0; i < b.size(); ++i)
                if (!b[i].schluessel.isEmpty() && !index.contains(b[i].schluessel))
                    index.insert(b[i].schluessel, i);
            for (const TSatz& s : a) {
                const auto it = s.schluessel.isEmpty() ? index.cend() : index.constFind(s.schluessel);
                if (it == index.cend()) {
                    paare.push_back(paar(s.ref, 0));
                } else {
                    paare.push_back(paar(s.ref, b[it.value()].ref));
                    // Several records of A with the same key all receive the same record of B, so
                    // the count can exceed 1.
                    ++genutzt[it.value()];
                }
            }
        }
        // Must run before B's remaining records are appended: until then paare holds nothing but
        // records of A, and alt[1] alone decides between joined and A only.
        for (const TNeuerSatz& p : paare)
            (p.alt[1] ? r.verbunden : r.nurA)++;
        // Data set numbers: A's stay; a record of B alone keeps its own unless an earlier record
        // of the new survey has it.
        QSet<qint64> vergeben;
        qint64 hoechste = 0;
        for (const TSatz& s : a)
            if (s.ds) {
                vergeben.insert(*s.ds);
                // Numbers in the scanner range count as taken but do not raise the maximum, so new
                // numbers continue below that range.
                if (*s.ds < ScanNummernBasis)
                    hoechste = qMax(hoechste, *s.ds);
            }
        // B's numbers enter the maximum before any new one is given, so a fresh number cannot take
        // one that a later record of B still carries. Example: A has 1, 2, 3 and B alone has 2 and
        // 7; the maximum is 7, so B's 2 becomes 8 and its 7 stays.
        for (const TSatz& s : b)
            if (s.ds && *s.ds < ScanNummernBasis)
                hoechste = qMax(hoechste, *s.ds);
        for (size_t i = 0; i < b.size(); ++i) {
            if (genutzt[i] > 1)
                ++r.mehrfachB;
            if (genutzt[i] > 0)
                continue;
            TNeuerSatz p = paar(0, b[i].ref);
            // ds is set only when the number changes. Left empty, it makes CopyRecords take the
            // DatasetNr field of the plan, which for a record of B alone comes from B.
            if (!b[i].ds || vergeben.contains(*b[i].ds))
                p.ds = ++hoechste;
            // Also notes B's own numbers, so a number repeated among B's remaining records is kept
            // by the first and replaced for the next.
            vergeben.insert(p.ds ? *p.ds : *b[i].ds);
            paare.push_back(p);
            ++r.nurB;
        }
        if (!fortschritt.step(20)) {
            r.abgebrochen = true;
            return fehler(QStringLiteral("Abbruch durch den Benutzer!"));
        }

        // The field map: A's questions from A, B's (its key questions not) from B under their new
        // references; the time, the source and the data set number from A, from B for a record of B
        // alone; A's key questions from B for such a record too. Choices and scales store 0 for
        // "no answer"; everything else is copied as it stands.
        auto aus = [](int quelle, const QSet<QString>& felder, const QString& spalte, QChar typ = QLatin1Char(' ')) {
            // A column the source lacks becomes an empty name, which stores an empty value; naming
            // a column that does not exist would break the rule CopyRecords sets.
            return TFeldQuelle{quelle, felder.contains(spalte.toLower()) ? spalte : QString(), nullIstKeineAntwort(typ)};
        };
        TRecordCopyPlan kopie;
        // Index 0 is A and 1 is B, as in TNeuerSatz::alt and in the `quelle` of the field map.
        // geprueft has the same order because the check was given qdaA first.
        kopie.quellen = {TKopieQuelle{qdaA, geprueft.at(0)}, TKopieQuelle{qdaB, geprueft.at(1)}};
        kopie.saetze = std::move(paare);
        kopie.fortschrittText = QStringLiteral("Die Antworten werden zusammengeführt ...");
        // No source at all, so the value would be empty and leerWert stores 0 instead.
        kopie.antwortFelder << TFeldPaar{A::MX, {}, 0};
        // The order of the two sources decides: a joined record takes the value of A, even an
        // empty one, and B is used only where A has no record.
        for (const QString& f : {A::Time, A::DatasetNr, A::quelle})
            kopie.antwortFelder << TFeldPaar{f, {aus(0, felderA, f), aus(1, felderB, f)}, {}};
        // The pointers lead into keysB, which must not change while this map is in use.
        QHash<qint64, const TJoinFrage*> schluesselVonA; // A's key question -> B's key question
        for (int k = 0; k < keysA.size(); ++k)
            schluesselVonA.insert(keysA.at(k).ref, &keysB.at(k));
        for (const TJoinFrage& f : fragenA) {
            TFeldPaar p{feld(f.ref), {aus(0, felderA, feld(f.ref), f.typ)}, {}};
            const TJoinFrage* kb = schluesselVonA.value(f.ref);
            if (kb && f.typ != QLatin1Char('f') && felderB.contains(feld(kb->ref).toLower()))
                p.aus << aus(1, felderB, feld(kb->ref), kb->typ);
            kopie.antwortFelder << p;
        }
        QSet<qint64> ohneB;
        for (const TJoinFrage& k : keysB)
            ohneB.insert(k.ref);
        // The target column uses the shifted reference, the source column the original one: with a
        // shift of 40, R3 of B is written to R43.
        for (const TJoinFrage& f : fragenB)
            if (!ohneB.contains(f.ref))
                kopie.antwortFelder << TFeldPaar{feld(f.ref + verschiebung), {aus(1, felderB, feld(f.ref), f.typ)}, {}};
        // Free texts: each column from the record its question belongs to.
        const QSet<QString> textZiel = db.tableExists(TblOpenAnswers) ? db.fieldNames(TblOpenAnswers) : QSet<QString>();
        for (const TJoinFrage& f : fragenA) {
            // A free-text column is mapped only if it exists on both sides, because CopyRecords
            // requires every named column to be there.
            if (!textSpaltenA.contains(feld(f.ref).toLower()) || !textZiel.contains(feld(f.ref).toLower()))
                continue;
            TFeldPaar p{feld(f.ref), {TFeldQuelle{0, feld(f.ref), false}}, {}};
            // For a record of B alone the text of a key question comes from B's matching question,
            // so the key is not lost.
            const TJoinFrage* kb = schluesselVonA.value(f.ref);
            if (kb && f.typ == QLatin1Char('f') && textSpaltenB.contains(feld(kb->ref).toLower()))
                p.aus << TFeldQuelle{1, feld(kb->ref), false};
            kopie.textFelder << p;
        }
        for (const TJoinFrage& f : fragenB)
            if (!ohneB.contains(f.ref) && textSpaltenB.contains(feld(f.ref).toLower()) &&
                textZiel.contains(feld(f.ref + verschiebung).toLower()))
                kopie.textFelder << TFeldPaar{feld(f.ref + verschiebung), {TFeldQuelle{1, feld(f.ref), false}}, {}};

        melden(TJoinSchritt::DatenUebernehmen);
        // db must still be open on neuQda here; the records go into its main database.
        const TRecordCopyResult k = CopyRecords(db, kopie);
        if (!k.ok) {
            // The flag is passed on before fehler copies r, so the caller can tell a cancel from a
            // failure.
            r.abgebrochen = k.abgebrochen;
            return fehler(k.fehler);
        }
        r.saetze = k.saetze;
    }
    if (!fortschritt.step(92)) {
        r.abgebrochen = true;
        return fehler(QStringLiteral("Abbruch durch den Benutzer!"));
    }

    // ----- companion files of A; the data collection point settings start afresh
    for (const char* ext : {"stw", "stv", "edq"}) {
        const QString von = QDir(ordnerA).filePath(ohneEndung(plan.qdfA) + QLatin1Char('.') + QLatin1String(ext));
        // Companion files are optional; one that A does not have is passed over.
        if (!QFileInfo::exists(von))
            continue;
        const QString nach = arbeit.filePath(plan.neuerName + QLatin1Char('.') + QLatin1String(ext));
        // QFile::copy does not overwrite, so a file already in the private folder has to go first.
        QFile::remove(nach);
        if (!QFile::copy(von, nach))
            return fehler(QStringLiteral("Die Datei %1 kann nicht kopiert werden!").arg(QDir::toNativeSeparators(von)));
        r.meldungen << QStringLiteral("Datei %1 kopiert!").arg(QFileInfo(ziel).completeBaseName() + QLatin1Char('.') + QLatin1String(ext));
    }
    const QString edq = arbeit.filePath(plan.neuerName + QStringLiteral(".edq"));
    if (QFileInfo::exists(edq)) {
        // Changes the copy in the private folder; A's own settings file is not touched.
        TIniFile ini(edq);
        ini.writeString(QStringLiteral("DSPInfo"), QStringLiteral("FBGName"), plan.neuerName);
        for (const char* k : {"DSPFbgName", "DSPUrl", "Features", "DSPEditUrl", "lastdata"})
            ini.writeString(QStringLiteral("DSPInfo"), QLatin1String(k), QString());
        // The new survey is registered nowhere: the flag every reader takes is fbgregistered.
        for (const char* k : {"Segmentation", "Pages", "fbgregistered"})
            ini.writeString(QStringLiteral("DSPInfo"), QLatin1String(k), QStringLiteral("0"));
        ini.writeString(QStringLiteral("Email"), QStringLiteral("byEmail"), QStringLiteral("0"));
        QString text;
        if (!ini.updateFile(&text))
            return fehler(text);
        // The setting comes from A's copied file. It is handled after updateFile, when the changed
        // settings are on disk, and needs the new questionnaire opened once more.
        if (ini.readInteger(QStringLiteral("Security"), QStringLiteral("TanRep"), 0) == 1) {
            TTableForm tf;
            tf.SetFragebogenDateiName(neuQdf);
            if (!tf.FragenDBConnect(true) || !tf.TANWdhInfo(true))
                return fehler(tf.LastError());
            tf.BefragungSchliessen();
        }
    }

    // ----- into place: the old survey of that name to the trash, then the new files beside A
    if (ersetzen) {
        QString text;
        if (!MoveSurveyToTrash(ordnerA, plan.neuerName, &text, SurveyFileSet()))
            return fehler(text);
    }
    QStringList bewegt;
    QStringList dateien;
    // Takes just the files named after the new survey. The lock stays behind, and the
    // questionnaire is held back to be appended last.
    for (const QFileInfo& fi : QDir(arbeit.path()).entryInfoList(QDir::Files | QDir::Hidden))
        if (fi.completeBaseName() == plan.neuerName && fi.suffix() != QStringLiteral("lock") &&
            fi.suffix() != ExtFragen)
            dateien << fi.fileName();
    dateien << plan.neuerName + QStringLiteral(".qdf"); // last: the survey appears complete
    for (const QString& d : dateien) {
        const QString nach = QDir(ordnerA).filePath(d);
        // QFile::rename refuses an existing target, so a file that has appeared there meanwhile is
        // not overwritten. On a failure the files already moved are removed again, so no half
        // survey remains under the new name.
        if (!QFile::rename(arbeit.filePath(d), nach)) {
            for (const QString& b : bewegt)
                QFile::remove(QDir(ordnerA).filePath(b));
            return fehler(QStringLiteral("Die Datei %1 kann nicht angelegt werden!").arg(QDir::toNativeSeparators(nach)));
        }
        GruppenrechteGeben(nach);
        // Noted only after the rename has succeeded, so the clean-up above removes nothing this
        // run did not put there.
        bewegt << d;
    }
    // The result is ignored: with the files in place a cancel no longer has an effect.
    fortschritt.step(100);
    r.neueDatei = ziel;
    r.ok = true;
    return r;
}

// Lists number and text of the questions for choosing keys. A database that cannot be opened gives
// an empty list, the same as one without questions.
QList<TSchluesselFrage> SchluesselFragenLesen(const QString& qdf) {
    QList<TSchluesselFrage> fragen;
    SqlDatabase db;
    if (!db.open(qdf, SqlDatabase::OpenMode::ReadOnly))
        return fragen;
    TSurveyQuestions::FelderLesen(db, {Q::Nr, Q::Frage}, TSurveyQuestions::AlleFragen, [&](const TFragenFelder& q) {
        // simplified() turns line breaks and runs of blanks into single blanks, so each question
        // text fits on one line.
        fragen.append({int(q.i(0)), q.s(1).simplified()});
    });
    return fragen;
}
