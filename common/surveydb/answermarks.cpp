// Answer marks (MX) and the operations over all answer records: resetting and setting marks,
// deleting the records selected for deletion, deleting by source or all answers, the small SELECT
// statements of the counting, importing answer lines and the random removal of the weighting.
#include "common/surveydb/answermarks.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/base/progress.h"
#include "common/base/tanliste.h"
#include "common/settings/inifile.h"
#include "common/surveydb/dataops_util.h"
#include "common/surveydb/questionediting.h"
#include "common/surveydb/surveyanswers.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace SurveySchema;
using DataOps::qi;

namespace {

// Records selected for deletion: -1 (chosen) and -2 (drawn by the weighting). An empty mark and
// the filter mark 1 are never among them.
const QString Geloescht = QStringLiteral("MX < 0");

// The condition of the counted records: mark 0, or no mark at all (a record written without one).
QString gezaehlt(const QString& markFeld) { return QStringLiteral("ifnull(%1,0)=0").arg(markFeld); }

// Puts a cursor table back into the open state it had, also when the operation ends early.
struct OffenerZustand {
    SqlTable& t;
    bool offen;
    // Runs on each way out of the enclosing scope. A table the operation has already reopened
    // itself is left alone.
    ~OffenerZustand() {
        if (offen && !t.isOpen())
            t.open();
    }
};

} // namespace

TAnswerMarks::TAnswerMarks(TSurveyFiles& files, TSurveyTables& tables, TSurveyAnswers& answers,
                           TQuestionEditing& editing)
    : files(files), tables(tables), answers(answers), editing(editing) {}

// Clears the marks -1 and -2 as well as the filter mark, so a pending selection for deletion is
// lost. The WHERE clause leaves out records that already hold 0, which are then not rewritten.
bool TAnswerMarks::ResetMarkierung() {
    if (!files.ensureAntwortenDB())
        return false;
    DataOps::GrosserCache cache(files.fAntwortenDB);
    SqlTransaction tr(files.fAntwortenDB);
    // An empty mark (imported records) becomes 0 too, so the sorted selections over "MX=0" see
    // every counted record.
    if (!files.fAntwortenDB.exec(QStringLiteral("UPDATE answers SET MX = 0 WHERE MX IS NULL OR MX <> 0")) ||
        !tr.commit())
        return files.fail(files.fAntwortenDB.lastError());
    return true;
}

// Gathers all reasons for deletion in one condition that both DELETE statements share. With
// ohneAntwort1 = 3, ohneAntwort2 = 0 and no drawn keys it reads "MX < 0 OR <field 3> IS NULL", so
// records lacking that answer go without having been marked.
bool TAnswerMarks::DeleteMarkierteDaten(int ohneAntwort1, int ohneAntwort2, const std::vector<qint64>* gezogen) {
    if (!files.ensureAntwortenDB())
        return false;
    QString weg = Geloescht;
    // The value 0 means "no feature" here, so field 0 of the list can never become a condition.
    for (int nr : {ohneAntwort1, ohneAntwort2}) {
        if (nr == 0)
            continue;
        if (nr < 0 || nr >= files.fAntFelder.size())
            return files.fail(QStringLiteral("Merkmal nicht vorhanden"));
        weg += QStringLiteral(" OR %1 IS NULL").arg(qi(files.fAntFelder.at(nr)));
    }
    SqlDatabase& db = files.fAntwortenDB;
    // Drawn keys need no mark in the table: this takes the list randomrausZellen hands out through
    // gezogenAus. The name registered here must match the function name in the condition and the
    // one removed in SatzEnde.
    if (gezogen && !gezogen->empty()) {
        if (!db.defineKeySet(QStringLiteral("orv_gezogen"), *gezogen))
            return files.fail(db.lastError());
        weg += QStringLiteral(" OR orv_gezogen(RefNrA)");
    }
    // Removes the key set on every return below, since the condition needs it until the last
    // DELETE has run.
    struct SatzEnde {
        SqlDatabase& db;
        ~SatzEnde() { db.removeKeySet(QStringLiteral("orv_gezogen")); }
    } satzEnde{db};
    // The two tables can differ in their open state, so each is remembered by itself and restored
    // on the failure path as well as at the end.
    const bool aOpen = files.TableA.isOpen();
    const bool oaOpen = files.TableOA.isOpen();
    files.TableA.close();
    files.TableOA.close();
    int geloescht = 0;
    DataOps::AntRefIndex(db);
    {
        DataOps::GrosserCache cache(db);
        // Both deletes share one transaction, so texts and records go together. The order matters:
        // the texts are found through the answers rows, which must still exist. The EXISTS test
        // spares the subselect over answers when there are no free texts at all.
        SqlTransaction tr(db);
        // The free texts of the records that go, then the records, each in one pass.
        const bool ok =
            (!db.tableExists(TblOpenAnswers) ||
             !db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM openanswers)")).toBool() ||
             db.exec(QStringLiteral("DELETE FROM openanswers WHERE AntRef IN (SELECT RefNrA FROM answers WHERE %1)")
                         .arg(weg))) &&
            db.exec(QStringLiteral("DELETE FROM answers WHERE ") + weg);
        // changes() reports the latest statement, here the DELETE on answers, so the count is of
        // records and not of free texts.
        if (ok)
            geloescht = db.changes();
        if (!ok || !tr.commit()) {
            // The error text is fetched before the rollback, which runs a statement of its own on
            // the same connection.
            const QString err = db.lastError();
            tr.rollback();
            if (aOpen)
                files.TableA.open();
            if (oaOpen)
                files.TableOA.open();
            return files.fail(err);
        }
    }
    // Compacting waits until the transaction has ended and is skipped when no record went. If it
    // fails, the method returns false although the deletion is already committed.
    const bool ok = geloescht == 0 || answers.CompactAntwortenDB();
    if (aOpen && !files.TableA.isOpen())
        files.TableA.open();
    if (oaOpen && !files.TableOA.isOpen())
        files.TableOA.open();
    return ok;
}

// A record is marked when either answer is missing; nr2 = 0 leaves out the second test. Marks
// already set on other records stay, so several marking calls add up until DeleteMarkierteDaten or
// ResetMarkierung.
bool TAnswerMarks::MarkiereOhneAntwort(int nr1, int nr2) {
    if (!files.ensureAntwortenDB() || nr1 < 0 || nr1 >= files.fAntFelder.size() || nr2 < 0 ||
        nr2 >= files.fAntFelder.size())
        return files.fail(QStringLiteral("Merkmal nicht vorhanden"));
    QString where = qi(files.fAntFelder.at(nr1)) + QStringLiteral(" IS NULL");
    if (nr2 != 0)
        where += QStringLiteral(" OR %1 IS NULL").arg(qi(files.fAntFelder.at(nr2)));
    SqlTransaction tr(files.fAntwortenDB);
    if (!files.fAntwortenDB.exec(QStringLiteral("UPDATE answers SET MX = -1 WHERE ") + where) || !tr.commit())
        return files.fail(files.fAntwortenDB.lastError());
    return true;
}

// A key that no record has is no error: the UPDATE then changes nothing and the result is true.
bool TAnswerMarks::MarkiereAntwortByRef(int refNrA) {
    if (!files.ensureAntwortenDB())
        return false;
    return files.fAntwortenDB.exec(QStringLiteral("UPDATE answers SET MX = -1 WHERE RefNrA = ?"), {refNrA}) ||
           files.fail(files.fAntwortenDB.lastError());
}

// Here nr is the position in ascending key order, counted from 1, not the key: nr = 3 gives OFFSET
// 2 and marks the third record. Past the last record the subselect yields NULL, which equals no
// key, so nothing is marked and the result is still true.
bool TAnswerMarks::MarkiereAntwortSatz(int nr) {
    if (nr < 1 || !files.ensureAntwortenDB())
        return false;
    return files.fAntwortenDB.exec(
               QStringLiteral("UPDATE answers SET MX = -1 WHERE RefNrA = (SELECT RefNrA FROM answers "
                              "ORDER BY RefNrA LIMIT 1 OFFSET ?)"),
               {nr - 1}) ||
           files.fail(files.fAntwortenDB.lastError());
}

// Marks the records whose free text for question number franr equals one of the listed texts. The
// column is found by way of the question's RefNrQ, because field names are built from that key and
// not from the question number.
bool TAnswerMarks::MarkiereNachFreiantList(int franr, const QStringList& markliste) {
    if (markliste.isEmpty() || !files.ensureAntwortenDB())
        return false;
    const QVariant ref =
        files.fFragenDB.scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ? LIMIT 1"), {franr});
    const QString feld = AntFeldName(ref.toInt());
    // An invalid ref means that there is no question with this number; the second test catches a
    // question that has no free-text column.
    if (!ref.isValid() || !files.fAntwortenDB.hasField(TblOpenAnswers, feld))
        return files.fail(QStringLiteral("Feld %1 fehlt").arg(feld));
    SqlTransaction tr(files.fAntwortenDB);
    // Prepared once and run once per text; the reset before each run makes the statement ready for
    // its next value. The texts are bound, so quotes in them need no treatment.
    SqlQuery q(files.fAntwortenDB);
    if (!q.prepare(
            QStringLiteral(
                "UPDATE answers SET MX = -1 WHERE RefNrA IN (SELECT AntRef FROM openanswers WHERE %1 = ?)")
                .arg(qi(feld))))
        return files.fail(q.lastError());
    for (const QString& t : markliste) {
        q.reset();
        if (!q.exec({t}))
            return files.fail(q.lastError());
    }
    return tr.commit() || files.fail(files.fAntwortenDB.lastError());
}

// ------------------------------------------------------------------------------------- deleting

bool TAnswerMarks::TanListeWiederherstellen() {
    QString fehler;
    // Called after deletions that include the internet answers. Its callers ignore the result, so
    // a failure shows only in the recorded error text.
    return TanListeZuruecksetzen(files.GetFragebogenDateiName(), &fehler) || files.fail(fehler);
}

namespace {

void lastDataLoeschen(const QString& edq) {
    // Without this test the write below could bring a settings file into being for a survey that
    // has none.
    if (!QFileInfo::exists(edq))
        return;
    TIniFile ini(edq);
    ini.writeString(QStringLiteral("DSPInfo"), QStringLiteral("lastdata"), QString());
    ini.updateFile();
}

} // namespace

// The sources are bits: a mask of 3 matches records whose quelle is 1, 2 or 3, but not 4. A record
// with an empty quelle matches no partial choice, since NULL passes no comparison.
// erhalteVariablen counts only when all sources are chosen.
bool TAnswerMarks::SelektivAntwortenLoeschen(bool erhalteVariablen, int quellen) {
    if (quellen == 0)
        return true; // no source chosen: nothing to delete
    if ((quellen & QuelleAlle) == QuelleAlle)
        return AlleAntwortenLoeschen(erhalteVariablen);
    if (!files.ensureAntwortenDB())
        return false;
    // The guards must be set up before the close calls, as they record the open state. They act at
    // the end of the method, after compacting.
    const OffenerZustand aZustand{files.TableA, files.TableA.isOpen()};
    const OffenerZustand oaZustand{files.TableOA, files.TableOA.isOpen()};
    files.TableA.close();
    files.TableOA.close();
    int geloescht = 0;
    DataOps::AntRefIndex(files.fAntwortenDB);
    {
        // Only the records of the chosen sources go; marks of other records play no part.
        DataOps::GrosserCache cache(files.fAntwortenDB);
        SqlTransaction tr(files.fAntwortenDB);
        bool ok = !files.fAntwortenDB.tableExists(TblOpenAnswers) ||
                  files.fAntwortenDB.exec(
                      QStringLiteral("DELETE FROM openanswers WHERE AntRef IN (SELECT RefNrA FROM "
                                     "answers WHERE (quelle & ?) <> 0)"),
                      {quellen});
        ok = ok && files.fAntwortenDB.exec(QStringLiteral("DELETE FROM answers WHERE (quelle & ?) <> 0"),
                                           {quellen});
        if (ok)
            geloescht = files.fAntwortenDB.changes();
        if (!ok)
            return files.fail(files.fAntwortenDB.lastError());
        // When no record matched, the steps below are skipped too, so the TAN list and the scan
        // number stay as they are.
        if (geloescht == 0) {
            tr.rollback();
        } else if (!tr.commit()) {
            return files.fail(files.fAntwortenDB.lastError());
        }
    }
    bool ok = true;
    if (geloescht > 0) {
        // The steps that follow run even when compacting fails, because the records are already
        // gone; only the result tells of the failure.
        ok = answers.CompactAntwortenDB();
        if (quellen & QuelleInternet)
            TanListeWiederherstellen(); // a failed copy leaves the TAN list as it was (LastError())
        if (quellen & QuelleScanner) {
            // With the scanned records gone, numbering starts again from the base value and the
            // remembered last data entry is emptied.
            answers.SetLastScanNr(ScanNummernBasis);
            lastDataLoeschen(files.SurveyFile(ExtEdq));
        }
    }
    return ok;
}

bool TAnswerMarks::AlleAntwortenLoeschen(bool erhalteVariablen) {
    // Comes before the field list is rebuilt below, so that the list and the counts used for the
    // new table are taken after the variables have gone.
    if (!erhalteVariablen)
        editing.VariablenLoeschen();
    if (!files.ensureAntwortenDB())
        return false;
    files.MakeAntFeldListe();
    // Both tables get back the open state answers had, also after a failure.
    const bool aOpen = files.TableA.isOpen();
    // Both guards take the state of TableA, so TableOA ends up open whenever TableA was, whatever
    // its own state had been.
    const OffenerZustand aZustand{files.TableA, aOpen};
    const OffenerZustand oaZustand{files.TableOA, aOpen};
    files.TableA.close();
    files.TableOA.close();
    {
        SqlTransaction tr(files.fAntwortenDB);
        // With the variables kept, the table is built for fMerkmalAnzahl, otherwise for
        // fFrageAnzahl. Tables and indexes are made in one transaction, so a failure at any of the
        // four steps undoes the others.
        const bool ok = tables.CreateTableA(erhalteVariablen ? files.fMerkmalAnzahl : files.fFrageAnzahl) &&
                        tables.CreateTableOA() &&
                        files.fAntwortenDB.exec(
                            QStringLiteral("CREATE INDEX IF NOT EXISTS Datasetidx ON answers (DatasetNr)")) &&
                        files.fAntwortenDB.exec(
                            QStringLiteral("CREATE INDEX IF NOT EXISTS Antrefidx ON openanswers (AntRef)"));
        if (!ok || !tr.commit()) {
            const QString err =
                files.fLastError.isEmpty() ? files.fAntwortenDB.lastError() : files.fLastError;
            tr.rollback();
            return files.fail(err);
        }
    }
    // The refresh comes before the reopening. The guards then find both tables open and do
    // nothing.
    files.refreshOpenTables();
    if (aOpen) {
        files.TableA.open();
        files.TableOA.open();
    }
    answers.SetLastScanNr(ScanNummernBasis);
    lastDataLoeschen(files.SurveyFile(ExtEdq));
    // The answers are gone either way; a failed copy of the TAN list only leaves LastError().
    TanListeWiederherstellen();
    return true;
}

// ----------------------------------------------------------------------------------- queries

double TAnswerMarks::HoleAntwortWert(const QString& feld) {
    // Adds the values from the current records of both tables. An empty value converts to 0, so a
    // field filled in only one of them yields just that value.
    return files.TableA.value(feld).toDouble() + files.TableSks.value(feld).toDouble();
}

// Runs whatever text SQLEdit holds, so the caller must set that first. The query passed in is
// replaced, which ends any reading still going on through it; the rows of the new one are then
// fetched by the caller.
bool TAnswerMarks::StartSQL(std::unique_ptr<SqlQuery>& query) {
    if (!files.ensureAntwortenDB())
        return false;
    query = std::make_unique<SqlQuery>(files.fAntwortenDB);
    if (!query->prepare(SQLEdit) || !query->exec())
        return files.fail(query->lastError());
    return true;
}

// Turns a list such as "3;5" into a SELECT of the mark, field 3 and field 5, ordered by field 3.
// Empty parts are skipped, so "3;;5" gives the same. The mark is always column 0 and the features
// follow in list order.
bool TAnswerMarks::macheSQLTabelle(const QString& liste) {
    QStringList felder;
    for (const QString& n : liste.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int i = n.trimmed().toInt();
        if (i < 0 || i >= files.fAntFelder.size())
            return files.fail(QStringLiteral("Merkmal %1 nicht vorhanden").arg(n));
        felder << files.fAntFelder.at(i);
    }
    if (felder.isEmpty())
        return files.fail(QStringLiteral("Keine Merkmale"));
    QString sql = QStringLiteral("SELECT ") + files.fmarkFeld;
    for (const QString& f : felder)
        sql += QStringLiteral(" ,") + f;
    sql += QStringLiteral(" FROM \"answers\" WHERE ") + gezaehlt(files.fmarkFeld) + QStringLiteral(" ORDER BY ") +
           felder.first();
    // SQLEdit is shared by all three statement builders, so it holds the latest statement only.
    // This one and SQLAbfrage both use Query1, and each ends the other's result.
    SQLEdit = sql;
    return StartSQL(Query1);
}

// Unlike the two sorted selections, this one does not filter by mark: records marked for deletion
// or filtered out are returned too, and the mark in column 0 lets the caller tell them apart. nr2
// of 0 or less means no second feature.
bool TAnswerMarks::SQLAbfrage(int nr1, int nr2, int bedingung) {
    if (nr1 < 0 || nr1 >= files.fAntFelder.size() || nr2 >= files.fAntFelder.size())
        return files.fail(QStringLiteral("Merkmal nicht vorhanden"));
    QString sql =
        QStringLiteral("SELECT ") + files.fmarkFeld + QStringLiteral(", ") + files.fAntFelder.at(nr1);
    if (nr2 > 0)
        sql += QStringLiteral(", ") + files.fAntFelder.at(nr2);
    sql += QStringLiteral(" FROM \"answers\"  Where ") + files.fAntFelder.at(nr1) + QLatin1Char('=') +
           QString::number(bedingung);
    SQLEdit = sql;
    return StartSQL(Query1);
}

// Returns the counted records sorted by nr1 and, within equal values, by nr2. SQLite sorts NULL
// first, so records without an answer come before the smallest value. The result goes to Query2,
// which leaves a selection running in Query1 untouched.
bool TAnswerMarks::SQLMediansortierung(int nr1, int nr2) {
    if (nr1 < 0 || nr1 >= files.fAntFelder.size() || nr2 < 0 || nr2 >= files.fAntFelder.size())
        return files.fail(QStringLiteral("Merkmal nicht vorhanden"));
    QString sql =
        QStringLiteral("SELECT ") + files.fmarkFeld + QStringLiteral(", ") + files.fAntFelder.at(nr1);
    if (nr2 != 0)
        sql += QStringLiteral(", ") + files.fAntFelder.at(nr2);
    sql += QStringLiteral(" FROM \"answers\" WHERE ") + gezaehlt(files.fmarkFeld) + QStringLiteral(" ORDER BY ") +
           files.fAntFelder.at(nr1);
    if (nr2 != 0)
        sql += QStringLiteral(", ") + files.fAntFelder.at(nr2);
    SQLEdit = sql;
    return StartSQL(Query2);
}

// -------------------------------------------------------------------------------------- import

bool TAnswerMarks::Antwortenimportieren(const QStringList& tl, const QString& struktur, QChar separator) {
    if (!files.ensureAntwortenDB())
        return false;
    // The real columns of both tables are read once, before the loop, to check each field of each
    // line against them.
    const QStringList aFelder = DataOps::RFields(files.fAntwortenDB, TblAnswers);
    const QStringList oFelder = DataOps::RFields(files.fAntwortenDB, TblOpenAnswers);
    SqlTransaction tr(files.fAntwortenDB);
    bool ok = true;
    // Starts at 1: the first line of the list is not imported as a record.
    for (int z = 1; z < tl.size() && ok; ++z) {
        const QStringList items = tl.at(z).split(separator);
        // A new record takes part in counting: it is written with the mark 0.
        QStringList cols{qi(files.fmarkFeld)};
        QVariantList vals{0.0};
        QStringList textCols;
        QVariantList texts;
        // Item 0 belongs to field 1 and to the first character of struktur. Surplus items are
        // ignored, and a short line leaves its remaining columns out of the INSERT.
        for (int i = 1; i <= items.size() && i < files.fAntFelder.size(); ++i) {
            const QString feld = files.fAntFelder.at(i);
            if (!aFelder.contains(feld))
                continue;
            const QString item = items.at(i - 1);
            const bool leer = item.isEmpty() || item == QLatin1String(" ");
            const QChar typ = i - 1 < struktur.size() ? struktur.at(i - 1) : QLatin1Char(' ');
            // Every branch below must add exactly one value for this column or end with ok =
            // false; otherwise columns and values would shift against each other.
            cols << qi(feld);
            // A free text is split over two tables: answers only gets 1 for "answered" or NULL,
            // and the text itself goes to openanswers.
            if (typ == FrageTyp::Frei) {
                vals << (leer ? QVariant() : QVariant(1.0));
                if (!leer) {
                    if (!oFelder.contains(feld)) {
                        ok = files.fail(QStringLiteral("Freitextfeld %1 fehlt").arg(feld));
                        break;
                    }
                    textCols << qi(feld);
                    texts << UnescapeBrackets(item);
                }
            } else if (leer) {
                vals << QVariant();
            } else {
                double v = 0;
                if (!LiesZahl(item, v)) {
                    ok = files.fail(
                        QStringLiteral("'%1' ist keine gültige Zahl (Zeile %2)").arg(item).arg(z + 1));
                    break;
                }
                vals << v;
            }
        }
        // The break above leaves only the inner loop; this one keeps the half-built record from
        // being written.
        if (!ok)
            break;
        const QString sql = QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                                .arg(cols.join(QLatin1Char(',')),
                                     QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        if (!files.fAntwortenDB.exec(sql, vals)) {
            ok = files.fail(files.fAntwortenDB.lastError());
            break;
        }
        if (!textCols.isEmpty()) {
            // AntRef is the first column of the INSERT below, so the new record's row id goes in
            // front of the texts. It has to be read before another INSERT replaces it.
            texts.prepend(files.fAntwortenDB.lastInsertRowId());
            if (!files.fAntwortenDB.exec(
                    QStringLiteral("INSERT INTO openanswers (AntRef,%1) VALUES (?,%2)")
                        .arg(textCols.join(QLatin1Char(',')),
                             QStringList(textCols.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                    texts))
                ok = files.fail(files.fAntwortenDB.lastError());
        }
    }
    // Lines imported before a faulty one stay.
    if (!tr.commit())
        return files.fail(files.fAntwortenDB.lastError());
    // Needed after a faulty line as well, because the records before it have been committed.
    files.refreshOpenTables();
    return ok;
}

// ------------------------------------------------------------------------------ random removal

namespace {

// One record of a draw's selection: its key, the answer to the second feature, and whether it
// may still be drawn (mark 0 or empty, not drawn yet).
struct ZiehZeile {
    qint64 ref;
    double b;
    // Needed beside b because an empty answer reads as 0 and would otherwise match a cell that
    // asks for the value 0.
    bool bLeer;
    // Cleared by each draw, which is what stops several cells drawing on the same selection from
    // taking a record twice.
    bool frei;
};

// Draws `weg` records at random among those of `auswahl` that are free and `passt`, without
// putting any back: each of them equally likely, a drawn one no longer free. The keys go to
// `gezogen`. 0 done, 1 cancelled, 2 fewer such records than `weg` (all of them drawn); `abbruch`
// set on 1 and 2.
template <typename Passt>
int Ziehen(std::vector<ZiehZeile>& auswahl, Passt passt, int weg, bool& abbruch, std::vector<qint64>& gezogen) {
    // Holds positions in auswahl rather than keys, so that the drawn entries can be found again
    // and their flag cleared.
    std::vector<qint64> frei;
    for (size_t i = 0; i < auswahl.size(); ++i)
        if (auswahl[i].frei && passt(auswahl[i]))
            frei.push_back(qint64(i));
    size_t n = 0;
    // A negative weg is raised to 0 first, as the cast to size_t would turn it into a huge number.
    const int result = TAnswerMarks::Zufallsauswahl(frei, size_t(std::max(weg, 0)), abbruch, &n);
    // The drawn entries are the first n of frei. This also runs after a cancel, so records drawn
    // up to then count as drawn.
    for (size_t i = 0; i < n; ++i) {
        ZiehZeile& z = auswahl[size_t(frei[i])];
        z.frei = false;
        gezogen.push_back(z.ref);
    }
    return result;
}

} // namespace

// Shuffles only as far as needed: with 5 entries and weg = 2, the first draw swaps position 0 with
// one of 0 to 4, the second swaps position 1 with one of 1 to 4. Positions 0 and 1 then hold the
// draw and the other entries follow, so the caller's vector is reordered.
int TAnswerMarks::Zufallsauswahl(std::vector<qint64>& auswahl, size_t weg, bool& abbruch, size_t* gezogen) {
    QRandomGenerator rng(QRandomGenerator::global()->generate());
    TProgressScope fortschritt(QStringLiteral("Zufallsauswahl"), qint64(weg));
    const size_t m = auswahl.size();
    const size_t ziel = std::min(m, weg);
    size_t i = 0;
    int result = 0;
    for (; i < ziel; ++i) {
        // Progress is reported at every 10000th draw only, but abbruch is tested at each one, so a
        // flag already set on entry stops before the first draw.
        if (i % 10000 == 0 && !fortschritt.step(qint64(i)))
            abbruch = true;
        if (abbruch) {
            result = 1;
            break;
        }
        // The i-th draw takes one of the entries not drawn yet (those from position i on).
        std::swap(auswahl[i], auswahl[i + size_t(rng.bounded(qint64(m - i)))]);
    }
    // With 3 entries and weg = 5 all 3 are drawn and the result is 2. abbruch is set as well,
    // which makes later draws with the same flag stop at once.
    if (result == 0 && ziel < weg) {
        abbruch = true;
        result = 2;
    }
    if (gezogen)
        *gezogen = i;
    return result;
}

// The value -2 keeps drawn records apart from those chosen with -1; both are below 0, so
// DeleteMarkierteDaten removes either kind.
bool TAnswerMarks::alsGezogenMarkieren(const std::vector<qint64>& gezogen) {
    if (gezogen.empty())
        return true;
    // One statement marks them all; the keys travel as one JSON array.
    QByteArray liste;
    // Eight bytes per key is only an estimate to avoid repeated growth; longer keys still fit
    // because the array grows when needed.
    liste.reserve(qsizetype(gezogen.size()) * 8 + 2);
    liste += '[';
    for (size_t i = 0; i < gezogen.size(); ++i) {
        if (i > 0)
            liste += ',';
        liste += QByteArray::number(gezogen[i]);
    }
    liste += ']';
    SqlTransaction tr(files.fAntwortenDB);
    SqlQuery u(files.fAntwortenDB);
    // Keys 12 and 15 travel as "[12,15]" in a single parameter, so SQLite's limit on the number of
    // bound parameters does not matter.
    if (!u.prepare(QStringLiteral("UPDATE answers SET MX = -2 WHERE RefNrA IN (SELECT value FROM json_each(?))")) ||
        !u.bindText(1, liste) || !u.exec())
        return files.fail(u.lastError());
    return tr.commit() || files.fail(files.fAntwortenDB.lastError());
}

// Common entry check of both draws: 0 means go on, anything else is the result the caller must
// return. nr2 = 0 is allowed and stands for no second feature.
int TAnswerMarks::ziehenVorab(int nr1, int nr2) {
    // The flag outlasts a single call: once a draw has failed or been cancelled, each later one
    // returns 1 until the flag is cleared elsewhere.
    if (wichtAbbruch)
        return 1;
    if (!files.ensureAntwortenDB() || nr1 < 0 || nr1 >= files.fAntFelder.size() || nr2 < 0 ||
        nr2 >= files.fAntFelder.size()) {
        wichtAbbruch = true;
        return 2;
    }
    return 0;
}

int TAnswerMarks::randomraus(int nr1, int nr2, int wertA, int wertB, int weg) {
    if (const int vorab = ziehenVorab(nr1, nr2))
        return vorab;
    if (weg <= 0)
        return 0;
    // The selection is read once; draws and marks happen in memory, and the marks are written in
    // one statement at the end.
    std::vector<ZiehZeile> auswahl;
    {
        // Without a second feature a literal NULL takes its place, so the column numbers read
        // below stay the same.
        QString sql = QStringLiteral("SELECT RefNrA, MX, %1 FROM answers WHERE %2 = ?")
                          .arg(nr2 > 0 ? qi(files.fAntFelder.at(nr2)) : QStringLiteral("NULL"),
                               qi(files.fAntFelder.at(nr1)));
        SqlQuery q(files.fAntwortenDB, sql);
        if (!q.exec({wertA})) {
            files.fail(q.lastError());
            wichtAbbruch = true;
            return 2;
        }
        while (q.next()) {
            const bool markFrei = q.doubleValue(1) == 0; // an empty mark counts as 0
            // The second feature is settled while reading, which is why the draw below accepts
            // every free record. The NULL test keeps a missing answer from matching wertB = 0.
            const bool passt = nr2 == 0 || (!q.isNull(2) && q.doubleValue(2) == wertB);
            auswahl.push_back({q.intValue(0), 0.0, false, markFrei && passt});
        }
    }
    std::vector<qint64> gezogen;
    const int result = Ziehen(auswahl, [](const ZiehZeile&) { return true; }, weg, wichtAbbruch, gezogen);
    alsGezogenMarkieren(gezogen);
    return result;
}

// Draws for many cells with a single read of the table. Cells with the same wertA share one
// selection, so a record drawn for one is no longer free for the next. The keys are either marked
// here or handed to the caller through gezogenAus.
int TAnswerMarks::randomrausZellen(int nr1, int nr2, const std::vector<TZiehZelle>& zellen,
                                   const std::function<void(size_t)>& vorZelle, std::vector<qint64>* gezogenAus) {
    if (const int vorab = ziehenVorab(nr1, nr2))
        return vorab;
    // One pass reads the records of every value of the first feature that a cell draws from; each
    // value's records form the selection its cells draw from, as one read per cell would give it.
    QHash<qint64, size_t> gruppeVon;
    // Numbers the distinct first values in order of appearance: cells with wertA 1, 1, 2 give
    // group 0 for 1 and group 1 for 2. Cells that draw nothing need no group.
    for (const TZiehZelle& z : zellen)
        if (z.weg > 0 && !gruppeVon.contains(z.wertA))
            gruppeVon.insert(z.wertA, size_t(gruppeVon.size()));
    std::vector<std::vector<ZiehZeile>> gruppen(size_t(gruppeVon.size()));
    if (!gruppen.empty()) {
        const QString a = qi(files.fAntFelder.at(nr1));
        SqlQuery q(files.fAntwortenDB,
                   QStringLiteral("SELECT RefNrA, MX, %1, %2 FROM answers WHERE %1 IS NOT NULL")
                       .arg(a, nr2 > 0 ? qi(files.fAntFelder.at(nr2)) : QStringLiteral("NULL")));
        if (!q.exec()) {
            files.fail(q.lastError());
            wichtAbbruch = true;
            return 2;
        }
        while (q.next()) {
            const double x = q.doubleValue(2);
            // A value such as 2.5 can equal no whole-numbered cell and must not be cut to 2. The
            // bound lies below 2^53, so the conversion to an integer is exact.
            if (x != std::floor(x) || std::fabs(x) > 9e15)
                continue;
            const auto g = gruppeVon.constFind(qint64(x));
            if (g == gruppeVon.cend())
                continue;
            gruppen[*g].push_back({q.intValue(0), q.doubleValue(3), q.isNull(3),
                                   q.doubleValue(1) == 0}); // an empty mark counts as 0
        }
    }
    std::vector<qint64> gezogen;
    int result = 0;
    // Ends at the first cell that is cancelled or runs short; the cells after it are not drawn.
    // vorZelle is called for cells with weg = 0 too.
    for (size_t i = 0; i < zellen.size() && result == 0; ++i) {
        if (vorZelle)
            vorZelle(i);
        const TZiehZelle& z = zellen[i];
        // Tested after vorZelle, so a cancel raised during that call takes effect before the cell
        // is drawn.
        if (z.weg > 0 && wichtAbbruch) {
            result = 1;
        } else if (z.weg > 0) {
            const double wertB = z.wertB;
            result = Ziehen(
                gruppen[gruppeVon.value(z.wertA)],
                [nr2, wertB](const ZiehZeile& r) { return nr2 == 0 || (!r.bLeer && r.b == wertB); }, z.weg,
                wichtAbbruch, gezogen);
        }
    }
    // Sorted keys walk the table once.
    std::sort(gezogen.begin(), gezogen.end());
    // In this case no mark is written. After a cancel or a shortage the list still holds the
    // records drawn so far, so the caller has to look at the result as well.
    if (gezogenAus) {
        *gezogenAus = std::move(gezogen);
        return result;
    }
    // A failed write becomes 2 only when the draw itself went through; an earlier 1 or 2 is kept.
    if (!alsGezogenMarkieren(gezogen) && result == 0) {
        wichtAbbruch = true;
        result = 2;
    }
    return result;
}
