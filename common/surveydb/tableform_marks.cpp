// Answer marks and the operations over all answer records: resetting and setting marks, deleting
// the records selected for deletion, deleting by source or all answers (with the TAN list and the
// scan counter), the small SELECT statements of the counting, importing answer lines and the random
// removal of the weighting. Everything over all records is set-based SQL in one transaction.
#include "common/settings/inifile.h"
#include "common/surveydb/dataops_util.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <vector>

using namespace SurveySchema;
using DataOps::qi;

namespace {

// Records selected for deletion: -1 (chosen) and -2 (drawn by the weighting). An empty mark and
// the filter mark 1 are never among them.
const QString Geloescht = QStringLiteral("MX < 0");

// Puts a cursor table back into the open state it had, also when the operation ends early.
struct OffenerZustand {
    // The table is held by reference, so it has to outlive this object. As a local in a method of
    // TTableForm that guards one of the form's own tables, it does.
    SqlTable& t;
    bool offen;
    // Opens the table only if it was open before and nobody has opened it again in the meantime.
    // The destructor runs on each return path, so the methods using it need no reopening code of
    // their own.
    ~OffenerZustand() {
        if (offen && !t.isOpen())
            t.open();
    }
};

} // namespace

// Sets the marks of all records to 0 in one statement, whatever they were: chosen (-1), drawn (-2)
// or filtered (1). NULL needs its own test because "NULL <> 0" is not true in SQL. Records that
// already hold 0 are left out of the update, which saves writing them again.
bool TTableForm::ResetMarkierung() {
    if (!ensureAntwortenDB())
        return false;
    DataOps::GrosserCache cache(fAntwortenDB);
    SqlTransaction tr(fAntwortenDB);
    // An empty mark (imported records) becomes 0 too, so the sorted selections over "MX=0" see
    // every counted record.
    if (!fAntwortenDB.exec(QStringLiteral("UPDATE answers SET MX = 0 WHERE MX IS NULL OR MX <> 0")) || !tr.commit())
        return fail(fAntwortenDB.lastError());
    QCoreApplication::processEvents();
    return true;
}

// Deletes the records with a negative mark together with their free texts. The keys are first
// collected in the temporary table orv_weg, then openanswers and answers are cleared by those
// keys, all in one transaction, so a record never goes without its texts.
bool TTableForm::DeleteMarkierteDaten() {
    if (!ensureAntwortenDB())
        return false;
    // The open state is noted before closing, because both cursor tables are closed during the
    // deletion and opened again on the failure path as well as at the end.
    const bool aOpen = TableA.isOpen();
    const bool oaOpen = TableOA.isOpen();
    TableA.close();
    TableOA.close();
    int geloescht = 0;
    DataOps::AntRefIndex(fAntwortenDB);
    {
        DataOps::GrosserCache cache(fAntwortenDB);
        SqlTransaction tr(fAntwortenDB);
        // One pass finds the records; their free texts and the records go by key.
        const bool ok =
            fAntwortenDB.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS orv_weg (r INTEGER PRIMARY KEY)")) &&
            fAntwortenDB.exec(QStringLiteral("DELETE FROM orv_weg")) &&
            fAntwortenDB.exec(QStringLiteral("INSERT INTO orv_weg SELECT RefNrA FROM answers WHERE ") + Geloescht) &&
            (!fAntwortenDB.tableExists(TblOpenAnswers) ||
             fAntwortenDB.exec(QStringLiteral("DELETE FROM openanswers WHERE AntRef IN (SELECT r FROM orv_weg)"))) &&
            fAntwortenDB.exec(QStringLiteral("DELETE FROM answers WHERE RefNrA IN (SELECT r FROM orv_weg)"));
        // The count has to be read directly after the DELETE on answers, since the next DELETE on
        // orv_weg would replace it. It therefore counts answer records, not free texts.
        if (ok)
            geloescht = fAntwortenDB.changes();
        // The temporary table lives as long as the connection, so it is emptied here and once more
        // before filling. Keys left from an earlier run would otherwise delete the wrong records.
        fAntwortenDB.exec(QStringLiteral("DELETE FROM orv_weg"));
        if (!ok || !tr.commit()) {
            const QString err = fAntwortenDB.lastError();
            tr.rollback();
            if (aOpen)
                TableA.open();
            if (oaOpen)
                TableOA.open();
            return fail(err);
        }
    }
    // Compacting comes after the block, when the transaction has ended and both tables are still
    // closed, and only if records went. If it fails the method returns false although the deletion
    // is already committed.
    const bool ok = geloescht == 0 || CompactAntwortenDB();
    QCoreApplication::processEvents();
    if (aOpen && !TableA.isOpen())
        TableA.open();
    if (oaOpen && !TableOA.isOpen())
        TableOA.open();
    return ok;
}

// Marks records with -1 where feature nr1 is empty or, if nr2 is not 0, where either of the two is
// empty. With nr1 = 3 and nr2 = 5 a record lacking only feature 5 is marked too; with nr2 = 0 only
// feature 3 counts. Marks of other records stay as they are.
bool TTableForm::MarkiereOhneAntwort(int nr1, int nr2) {
    if (!ensureAntwortenDB() || nr1 < 0 || nr1 >= fAntFelder.size() || nr2 < 0 || nr2 >= fAntFelder.size())
        return fail(QStringLiteral("Merkmal nicht vorhanden"));
    QString where = qi(fAntFelder.at(nr1)) + QStringLiteral(" IS NULL");
    if (nr2 != 0)
        where += QStringLiteral(" OR %1 IS NULL").arg(qi(fAntFelder.at(nr2)));
    SqlTransaction tr(fAntwortenDB);
    if (!fAntwortenDB.exec(QStringLiteral("UPDATE answers SET MX = -1 WHERE ") + where) || !tr.commit())
        return fail(fAntwortenDB.lastError());
    return true;
}

bool TTableForm::MarkiereAntwortByRef(int refNrA) {
    if (!ensureAntwortenDB())
        return false;
    return fAntwortenDB.exec(QStringLiteral("UPDATE answers SET MX = -1 WHERE RefNrA = ?"), {refNrA}) ||
           fail(fAntwortenDB.lastError());
}

// nr is the position in RefNrA order counted from 1, not the key: nr = 3 skips two records and
// marks the third. Positions shift when records are deleted. Past the last record the inner SELECT
// yields NULL, which equals no key, so nothing is marked.
bool TTableForm::MarkiereAntwortSatz(int nr) {
    if (nr < 1 || !ensureAntwortenDB())
        return false;
    return fAntwortenDB.exec(QStringLiteral("UPDATE answers SET MX = -1 WHERE RefNrA = (SELECT RefNrA FROM answers "
                                            "ORDER BY RefNrA LIMIT 1 OFFSET ?)"),
                             {nr - 1}) ||
           fail(fAntwortenDB.lastError());
}

// Marks the records whose free text to question franr equals one of the listed texts. The path
// goes from the question number to its RefNrQ, from there to the column name in openanswers, and
// back to answers through AntRef. The comparison is for the whole text, not a part of it.
bool TTableForm::MarkiereNachFreiantList(int franr, const QStringList& markliste) {
    if (markliste.isEmpty() || !ensureAntwortenDB())
        return false;
    const QVariant ref = fFragenDB.scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ? LIMIT 1"), {franr});
    const QString feld = AntFeldName(ref.toInt());
    // The column name goes into the SQL text, since only values can be bound, so its existence is
    // checked before the statement is built.
    if (!ref.isValid() || !fAntwortenDB.hasField(TblOpenAnswers, feld))
        return fail(QStringLiteral("Feld %1 fehlt").arg(feld));
    SqlTransaction tr(fAntwortenDB);
    SqlQuery q(fAntwortenDB);
    if (!q.prepare(QStringLiteral("UPDATE answers SET MX = -1 WHERE RefNrA IN (SELECT AntRef FROM openanswers WHERE %1 = ?)")
                       .arg(qi(feld))))
        return fail(q.lastError());
    for (const QString& t : markliste) {
        // The prepared statement is used again for each text and must be reset before it can take
        // a new value.
        q.reset();
        if (!q.exec({t}))
            return fail(q.lastError());
    }
    return tr.commit() || fail(fAntwortenDB.lastError());
}

// ------------------------------------------------------------------------------------- deleting

bool TTableForm::TanListeWiederherstellen() {
    // The file ta0 is the source and the current TAN file the target. Without ta0 there is nothing
    // to restore, which counts as success.
    const QString ta0 = SurveyFile(QStringLiteral("ta0"));
    if (!QFileInfo::exists(ta0))
        return true;
    QFile in(ta0);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    const QByteArray bytes = in.readAll();
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an
    // incomplete write leaves the existing TAN list untouched.
    QSaveFile out(TanDateiName());
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(out.errorString());
    return true;
}

namespace {

void lastDataLoeschen(const QString& edq) {
    if (!QFileInfo::exists(edq))
        return;
    TIniFile ini(edq);
    ini.writeString(QStringLiteral("DSPInfo"), QStringLiteral("lastdata"), QString());
    ini.updateFile();
}

} // namespace

// quellen is a bit mask: a record goes if its quelle shares at least one bit with it. With quellen
// = 3, records with quelle 1, 2 or 3 go and those with 4 stay. A record with an empty quelle stays
// as well, because NULL & 3 is NULL.
bool TTableForm::SelektivAntwortenLoeschen(bool erhalteVariablen, int quellen) {
    if (quellen == 0)
        return true; // no source chosen: nothing to delete
    // With all source bits set the tables are set up again instead of deleting row by row.
    // erhalteVariablen matters only on this path.
    if ((quellen & QuelleAlle) == QuelleAlle)
        return AlleAntwortenLoeschen(erhalteVariablen);
    if (!ensureAntwortenDB())
        return false;
    // Both guards must be created before the close() calls, because they take the open state at
    // this moment. They reopen the tables on leaving the method, after the transaction block and
    // the compacting.
    const OffenerZustand aZustand{TableA, TableA.isOpen()};
    const OffenerZustand oaZustand{TableOA, TableOA.isOpen()};
    TableA.close();
    TableOA.close();
    int geloescht = 0;
    DataOps::AntRefIndex(fAntwortenDB);
    {
        // Only the records of the chosen sources go; marks of other records play no part.
        DataOps::GrosserCache cache(fAntwortenDB);
        SqlTransaction tr(fAntwortenDB);
        // The free texts go first: their subquery finds them through the answer records, which
        // must still exist at that point.
        bool ok = !fAntwortenDB.tableExists(TblOpenAnswers) ||
                  fAntwortenDB.exec(QStringLiteral("DELETE FROM openanswers WHERE AntRef IN (SELECT RefNrA FROM "
                                                   "answers WHERE (quelle & ?) <> 0)"),
                                    {quellen});
        ok = ok && fAntwortenDB.exec(QStringLiteral("DELETE FROM answers WHERE (quelle & ?) <> 0"), {quellen});
        if (ok)
            geloescht = fAntwortenDB.changes();
        if (!ok)
            return fail(fAntwortenDB.lastError());
        if (geloescht == 0) {
            tr.rollback();
        } else if (!tr.commit()) {
            return fail(fAntwortenDB.lastError());
        }
    }
    bool ok = true;
    // The follow-up work runs only if records were deleted. The TAN list belongs to the internet
    // answers, the scan counter and lastdata to the scanned ones, so each is reset only when its
    // source was chosen.
    if (geloescht > 0) {
        ok = CompactAntwortenDB();
        if (quellen & QuelleInternet)
            TanListeWiederherstellen(); // a failed copy leaves the TAN list as it was (LastError())
        if (quellen & QuelleScanner) {
            SetLastScanNr(ScanNummernBasis);
            lastDataLoeschen(SurveyFile(ExtEdq));
        }
    }
    return ok;
}

// Removes all answers by creating both answer tables again in one transaction. Unless
// erhalteVariablen is set, the variables are deleted first. The scan counter, lastdata and the TAN
// list are touched only after the commit, so a failure before it leaves them matching the answers.
bool TTableForm::AlleAntwortenLoeschen(bool erhalteVariablen) {
    if (!erhalteVariablen)
        VariablenLoeschen();
    if (!ensureAntwortenDB())
        return false;
    MakeAntFeldListe();
    // Both tables get back the open state answers had, also after a failure.
    const bool aOpen = TableA.isOpen();
    const OffenerZustand aZustand{TableA, aOpen};
    const OffenerZustand oaZustand{TableOA, aOpen};
    TableA.close();
    TableOA.close();
    {
        SqlTransaction tr(fAntwortenDB);
        // With the variables kept, the answers table gets fMerkmalAnzahl features, otherwise only
        // the fFrageAnzahl questions. The indexes come last because they need the new tables.
        const bool ok = CreateTableA(erhalteVariablen ? fMerkmalAnzahl : fFrageAnzahl) && CreateTableOA() &&
                        fAntwortenDB.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Datasetidx ON answers (DatasetNr)")) &&
                        fAntwortenDB.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Antrefidx ON openanswers (AntRef)"));
        if (!ok || !tr.commit()) {
            // The error text is taken before the rollback, which works on the same connection.
            const QString err = fLastError.isEmpty() ? fAntwortenDB.lastError() : fLastError;
            tr.rollback();
            return fail(err);
        }
    }
    refreshOpenTables();
    if (aOpen) {
        TableA.open();
        TableOA.open();
    }
    SetLastScanNr(ScanNummernBasis);
    lastDataLoeschen(SurveyFile(ExtEdq));
    // The answers are gone either way; a failed copy of the TAN list only leaves LastError().
    TanListeWiederherstellen();
    return true;
}

// ----------------------------------------------------------------------------------- queries

double TTableForm::HoleAntwortWert(const QString& feld) {
    // An empty value converts to 0, so if only one of the two tables holds a value the sum is that
    // value: 3 and empty give 3.
    return TableA.value(feld).toDouble() + TableSks.value(feld).toDouble();
}

// Runs the statement in SQLEdit, so callers set that first. The query object is replaced, and a
// result still being read from the same query is lost.
bool TTableForm::StartSQL(std::unique_ptr<SqlQuery>& query) {
    if (!ensureAntwortenDB())
        return false;
    query = std::make_unique<SqlQuery>(fAntwortenDB);
    if (!query->prepare(SQLEdit) || !query->exec())
        return fail(query->lastError());
    return true;
}

// Builds the selection from a list of feature numbers separated by semicolons. "3;5" selects the
// mark field and then features 3 and 5, for records with mark 0, sorted by feature 3. Column 0 of
// the result is thus the mark and the features follow in list order.
bool TTableForm::macheSQLTabelle(const QString& liste) {
    QStringList felder;
    for (const QString& n : liste.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int i = n.trimmed().toInt();
        if (i < 0 || i >= fAntFelder.size())
            return fail(QStringLiteral("Merkmal %1 nicht vorhanden").arg(n));
        felder << fAntFelder.at(i);
    }
    if (felder.isEmpty())
        return fail(QStringLiteral("Keine Merkmale"));
    QString sql = QStringLiteral("SELECT ") + fmarkFeld;
    for (const QString& f : felder)
        sql += QStringLiteral(" ,") + f;
    sql += QStringLiteral(" FROM \"answers\" WHERE ") + fmarkFeld + QStringLiteral("=0 ORDER BY ") + felder.first();
    SQLEdit = sql;
    return StartSQL(Query1);
}

// Selects the records whose feature nr1 equals bedingung. Unlike the two sorted selections it does
// not filter by mark, so the mark in column 0 has to be looked at by the reader. An nr2 of 0 or
// less means no second feature.
bool TTableForm::SQLAbfrage(int nr1, int nr2, int bedingung) {
    if (nr1 < 0 || nr1 >= fAntFelder.size() || nr2 >= fAntFelder.size())
        return fail(QStringLiteral("Merkmal nicht vorhanden"));
    QString sql = QStringLiteral("SELECT ") + fmarkFeld + QStringLiteral(", ") + fAntFelder.at(nr1);
    if (nr2 > 0)
        sql += QStringLiteral(", ") + fAntFelder.at(nr2);
    sql += QStringLiteral(" FROM \"answers\"  Where ") + fAntFelder.at(nr1) + QLatin1Char('=') + QString::number(bedingung);
    SQLEdit = sql;
    return StartSQL(Query1);
}

// Sorts by nr1 and, within equal values, by nr2 if that is not 0. The result goes to Query2, so
// one from macheSQLTabelle or SQLAbfrage in Query1 stays usable beside it.
bool TTableForm::SQLMediansortierung(int nr1, int nr2) {
    if (nr1 < 0 || nr1 >= fAntFelder.size() || nr2 < 0 || nr2 >= fAntFelder.size())
        return fail(QStringLiteral("Merkmal nicht vorhanden"));
    QString sql = QStringLiteral("SELECT ") + fmarkFeld + QStringLiteral(", ") + fAntFelder.at(nr1);
    if (nr2 != 0)
        sql += QStringLiteral(", ") + fAntFelder.at(nr2);
    sql += QStringLiteral(" FROM \"answers\" WHERE ") + fmarkFeld + QStringLiteral("=0 ORDER BY ") + fAntFelder.at(nr1);
    if (nr2 != 0)
        sql += QStringLiteral(", ") + fAntFelder.at(nr2);
    SQLEdit = sql;
    return StartSQL(Query2);
}

// -------------------------------------------------------------------------------------- import

bool TTableForm::Antwortenimportieren(const QStringList& tl, const QString& struktur, QChar separator) {
    if (!ensureAntwortenDB())
        return false;
    const QStringList aFelder = DataOps::RFields(fAntwortenDB, TblAnswers);
    const QStringList oFelder = DataOps::RFields(fAntwortenDB, TblOpenAnswers);
    SqlTransaction tr(fAntwortenDB);
    bool ok = true;
    for (int z = 1; z < tl.size() && ok; ++z) {
        const QStringList items = tl.at(z).split(separator);
        QStringList cols;
        QVariantList vals;
        QStringList textCols;
        QVariantList texts;
        // Feature numbers start at 1 and items at 0, so item i - 1 belongs to feature i. Surplus
        // items are ignored, and features without an item get no column in the INSERT.
        for (int i = 1; i <= items.size() && i < fAntFelder.size(); ++i) {
            const QString feld = fAntFelder.at(i);
            if (!aFelder.contains(feld))
                continue;
            const QString item = items.at(i - 1);
            const bool leer = item.isEmpty() || item == QLatin1String(" ");
            // Past the end of struktur the type is a blank, so the item is read as a number.
            const QChar typ = i - 1 < struktur.size() ? struktur.at(i - 1) : QLatin1Char(' ');
            cols << qi(feld);
            if (typ == FrageTyp::Frei) {
                // For a free text the answers table holds only 1 as a sign that there is one. The
                // text itself goes to openanswers.
                vals << (leer ? QVariant() : QVariant(1.0));
                if (!leer) {
                    if (!oFelder.contains(feld)) {
                        ok = fail(QStringLiteral("Freitextfeld %1 fehlt").arg(feld));
                        break;
                    }
                    textCols << qi(feld);
                    texts << UnescapeBrackets(item);
                }
            } else if (leer) {
                vals << QVariant();
            } else {
                double v = 0;
                if (!DataOps::LiesZahl(item, v)) {
                    ok = fail(QStringLiteral("'%1' ist keine gültige Zahl (Zeile %2)").arg(item).arg(z + 1));
                    break;
                }
                vals << v;
            }
        }
        // Leaves before the INSERT, so a line with a faulty item writes no record at all.
        if (!ok)
            break;
        // A line without any usable column still becomes a record. It needs DEFAULT VALUES, as an
        // empty column list is not valid SQL.
        const QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO answers DEFAULT VALUES")
                                           : QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                                                 .arg(cols.join(QLatin1Char(',')),
                                                      QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        if (!fAntwortenDB.exec(sql, vals)) {
            ok = fail(fAntwortenDB.lastError());
            break;
        }
        if (!textCols.isEmpty()) {
            // The key has to be read directly after the INSERT into answers. It is put first
            // because AntRef is the first column of the next statement.
            texts.prepend(fAntwortenDB.lastInsertRowId());
            if (!fAntwortenDB.exec(QStringLiteral("INSERT INTO openanswers (AntRef,%1) VALUES (?,%2)")
                                       .arg(textCols.join(QLatin1Char(',')),
                                            QStringList(textCols.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                                   texts))
                ok = fail(fAntwortenDB.lastError());
        }
    }
    // Lines imported before a faulty one stay.
    if (!tr.commit())
        return fail(fAntwortenDB.lastError());
    refreshOpenTables();
    return ok;
}

// ------------------------------------------------------------------------------ random removal

int TTableForm::randomraus(int nr1, int nr2, int wertA, int wertB, int weg) {
    // wichtAbbruch stays set after a failure or a cancel, so further calls return 1 at once until
    // it is cleared elsewhere. Otherwise the result is 0 when weg records were drawn, 1 after a
    // cancel and 2 on an error or when the draws ran out.
    if (wichtAbbruch)
        return 1;
    if (!ensureAntwortenDB() || nr1 < 0 || nr1 >= fAntFelder.size() || nr2 < 0 || nr2 >= fAntFelder.size()) {
        wichtAbbruch = true;
        return 2;
    }
    if (weg <= 0)
        return 0;
    // The selection is read once; draws and marks happen in memory, every record of the selection
    // equally likely, and the marks are written in one transaction at the end.
    struct Zeile {
        qint64 ref;
        bool frei;
    };
    std::vector<Zeile> auswahl;
    {
        // Without a second feature NULL takes its place, so the column numbers read below stay the
        // same.
        QString sql = QStringLiteral("SELECT RefNrA, MX, %1 FROM answers WHERE %2 = ?")
                          .arg(nr2 > 0 ? qi(fAntFelder.at(nr2)) : QStringLiteral("NULL"), qi(fAntFelder.at(nr1)));
        SqlQuery q(fAntwortenDB, sql);
        if (!q.exec({wertA})) {
            fail(q.lastError());
            wichtAbbruch = true;
            return 2;
        }
        while (q.next()) {
            const bool markFrei = q.doubleValue(1) == 0; // an empty mark counts as 0
            const bool passt = nr2 == 0 || (!q.isNull(2) && q.doubleValue(2) == wertB);
            auswahl.push_back({q.intValue(0), markFrei && passt});
        }
    }
    const qint64 n = static_cast<qint64>(auswahl.size());
    // The limit of 25 draws per record ends the loop when fewer than weg records are free: 200
    // records allow 5000 draws. Draws that hit a record already taken or marked count too. An
    // empty selection has 0 draws and ends with 2 before bounded() is called with 0.
    qint64 versuche = 25 * n;
    std::vector<qint64> gezogen;
    int result = 0;
    QRandomGenerator rng(QRandomGenerator::global()->generate());
    while (weg > 0) {
        if (versuche <= 0) {
            wichtAbbruch = true;
            result = 2;
            break;
        }
        // Events are handled now and then so that a cancel by the user can set wichtAbbruch, which
        // is tested right after.
        if (versuche % 10000 == 0)
            QCoreApplication::processEvents();
        if (wichtAbbruch) {
            result = 1;
            break;
        }
        Zeile& z = auswahl[static_cast<size_t>(rng.bounded(n))];
        if (z.frei) {
            // Taking the record out of the free ones keeps it from being drawn twice, so weg falls
            // once per different record.
            z.frei = false;
            gezogen.push_back(z.ref);
            --weg;
        }
        --versuche;
    }
    // Records drawn so far are marked even if the loop ended early with 1 or 2.
    if (!gezogen.empty()) {
        SqlTransaction tr(fAntwortenDB);
        SqlQuery u(fAntwortenDB, QStringLiteral("UPDATE answers SET MX = -2 WHERE RefNrA = ?"));
        for (qint64 ref : gezogen) {
            u.reset();
            u.exec({ref});
        }
        if (!tr.commit())
            fail(fAntwortenDB.lastError());
    }
    return result;
}
