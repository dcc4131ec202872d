// The answers database: creation and re-creation, the check and repair when a survey is opened, the
// answer columns of single questions, data set numbers, record counts and the counters kept in evalists.
#include "common/surveydb/surveyanswers.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/surveydb/frage.h"
#include "common/surveydb/sidelists.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyinfo.h"
#include "common/surveydb/surveyquestions.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace SurveySchema;

namespace {

// First free name "error<k>-<file name>" in the folder of `path`.
QString errorName(const QString& path) {
    const QFileInfo fi(path);
    for (int k = 1;; ++k) {
        // The file name is filled in last, so a percent sign with a digit in it is not taken for a
        // placeholder. Earlier files set aside are kept: if error1 exists, error2 is tried.
        const QString candidate = fi.dir().filePath(QStringLiteral("error%1-%2").arg(k).arg(fi.fileName()));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace

TSurveyAnswers::TSurveyAnswers(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
                               TSurveyInfo& info, TSideLists& lists)
    : files(files), tables(tables), questions(questions), info(info), lists(lists) {}

// ------------------------------------------------------------------------------- create / re-create

void TSurveyAnswers::MakeAntDatei(const QString& path, int felder) {
    // Without any fields nothing is touched, neither the file nor fZurueckgenommen.
    if (felder <= 0)
        return;
    // Reset first, so that after the call a true value means that this call took both files back.
    files.fZurueckgenommen = false;
    const QString qda = ChangeExtension(path, ExtAntworten);
    bool ja = true;
    if (QFileInfo::exists(qda)) {
        // The old connection is closed before the file name changes, so that the count is taken
        // from the file about to be replaced.
        files.AntwortenDBDisconnect();
        files.fAntDateiName = qda;
        qint64 count = 0;
        if (files.AntwortenDBConnect() && files.fAntwortenDB.tableExists(TblAnswers))
            count = files.fAntwortenDB.scalar(QStringLiteral("SELECT count(*) FROM answers")).toLongLong();
        files.MakeAntFeldListe();
        files.AntwortenDBDisconnect();
        // Any stored answer is worth a question before it is deleted.
        if (count >= 1)
            ja = AskUser(
                     QStringLiteral(
                         "Wenn Sie die Änderungen am Fragebogen übernehmen,\r\ndann werden alle vorhandenen "
                         "Antworten gelöscht!\r\n\r\nDie Änderungen am Fragebogen übernehmen und die "
                         "Anworten löschen?"),
                     mtConfirmation, mbYesNo) == mrYes;
    }
    // Also reached without a question when there is no file or no stored answer.
    if (ja) {
        tables.AntwortenNeu(qda, felder);
        return;
    }
    // Take the questionnaire changes back from the copies made before editing.
    const QString qdf = files.fFragebogenDateiName;
    // Each restore keeps its own reason, as both are tried even if the first fails.
    QString fehlerF, fehlerA;
    // The questions database is closed while its file is put back and opened again before the
    // field list is built, so that the list is not made from the rejected questionnaire.
    files.FragenDBDisconnect();
    const bool fragenZurueck = files.RueckgaengigVonKopie(qdf, &fehlerF);
    files.FragenDBConnect(true);
    files.MakeAntFeldListe();
    files.AntwortenDBDisconnect();
    const bool antwortenZurueck = files.RueckgaengigVonKopie(qda, &fehlerA);
    // Questionnaire and answers only fit each other as a pair, so one restored file alone does not
    // count as taken back.
    files.fZurueckgenommen = fragenZurueck && antwortenZurueck;
    if (!files.fZurueckgenommen) {
        QStringList gruende{fehlerF, fehlerA};
        // A restore that gave no reason would otherwise leave a blank line in the message.
        gruende.removeAll(QString());
        const QString fehler = gruende.join(QStringLiteral("\r\n"));
        files.fail(fehler);
        AskUser(QStringLiteral("Die Änderungen am Fragebogen konnten nicht zurückgenommen werden!\r\n") + fehler,
                mtError, mbOK);
    }
}

// Creates the answers file anew without counting answers or asking, unlike MakeAntDatei. Asking is
// left to the caller.
void TSurveyAnswers::ForceAntDatei(const QString& path, int felder) {
    tables.AntwortenNeu(ChangeExtension(path, ExtAntworten), felder);
}

// Takes the path of the answers file itself, as no extension is exchanged here. A new empty file
// is made even if there was none before.
void TSurveyAnswers::DeleteAntDatei(const QString& path) {
    if (QFileInfo::exists(path)) {
        // The connection has to let go of the file first; on Windows an open file cannot normally
        // be removed.
        files.AntwortenDBDisconnect();
        QFile::remove(path);
    }
    // The new file gets one answer field per question, so the count is refreshed before it is
    // used.
    files.UpdateFrageanzahl(false);
    tables.AntwortenNeu(path, files.fFrageAnzahl);
}

// ------------------------------------------------------------------------------------ check on open

bool TSurveyAnswers::OpenAntDatei(const QString& qdfPath, int felder) {
    const QString qda = ChangeExtension(qdfPath, ExtAntworten);
    // The check closes the connection several times; this remembers whether TableA has to be open
    // again at the end.
    const bool wasOpen = files.TableA.isOpen();
    // Set when the user keeps a readable file that does not fit. Such a file is still opened below
    // as it stands, but it is neither replaced nor is fFreiAntDateiName moved to this survey.
    bool abgelehnt = false;

    if (QFileInfo::exists(qda)) {
        files.MakeAntFeldListe();
        files.AntwortenDBDisconnect();
        files.fAntDateiName = qda;
        // A damaged file is checked before anything reads it, as the questions database is.
        const QString schaden = files.AntwortenSchaden(qda);
        const bool beschaedigt = !schaden.isEmpty();
        bool passt = false;
        qint64 count = 0;
        // No row has been counted here. The 1 only makes sure that the user is asked before the
        // file is set aside.
        if (beschaedigt) {
            count = 1;
        } else if (files.AntwortenDBConnect() && files.fAntwortenDB.tableExists(TblAnswers)) {
            // The file fits when each name in fAntFelder has a column. Further columns do no harm,
            // and the comparison is made in lower case.
            passt = true;
            // The field list is read once; each answer field is then looked up in it.
            const QSet<QString> cols = files.fAntwortenDB.fieldNames(TblAnswers);
            for (const QString& name : std::as_const(files.fAntFelder)) {
                if (!cols.contains(name.toLower())) {
                    passt = false;
                    break;
                }
            }
            // Only whether there is an answer matters, so the query can stop at the first row
            // instead of counting them all.
            if (!passt)
                count = files.fAntwortenDB.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers)"))
                            .toLongLong();
        } else {
            // Not readable as an answers database: what it holds is unknown, so ask.
            count = 1;
        }
        if (!passt) {
            // Chosen before the question, so that the message can tell the user the name under
            // which a damaged file will remain.
            const QString aufbewahrt = errorName(qda);
            const QString frage =
                beschaedigt ? QStringLiteral("Die Antwortdatei %1 ist beschädigt und muss neu erstellt werden!\r\n%2\r\n"
                                             "Die beschädigte Datei bleibt als %3 erhalten.\r\nJetzt neu erstellen?")
                                  .arg(QDir::toNativeSeparators(qda), schaden, QFileInfo(aufbewahrt).fileName())
                            : QStringLiteral("Antwortdatei passt nicht zum Fragebogen und muss neu erstellt werden!"
                                             "\r\nJetzt neu erstellen?");
            // A file that does not fit but holds no answers is replaced without a question.
            const bool ja = count <= 0 || AskUser(frage, mtConfirmation, mbYesNo) == mrYes;
            // Closed before the rename below, which needs the file released.
            files.AntwortenDBDisconnect();
            if (!ja && beschaedigt) // a damaged file is never opened as if it were whole
                return files.fail(QStringLiteral("Die Antwortdatei %1 ist beschädigt!\r\n%2")
                                      .arg(QDir::toNativeSeparators(qda), schaden));
            if (ja) {
                // The old file is kept beside the survey under the first free error name.
                // A file that cannot be set aside is never used as if it fitted.
                if (!QFile::rename(qda, aufbewahrt))
                    return files.fail(QStringLiteral("Die Antwortdatei %1 konnte nicht umbenannt werden!")
                                          .arg(QDir::toNativeSeparators(qda)));
                // SQLite ties a rollback journal to its database by name. One left behind could be
                // played back into the new file that takes over the old name.
                QFile::remove(qda + QStringLiteral("-journal"));
            } else {
                abgelehnt = true;
            }
        }
    }

    // After a rename the path is free, so MakeAntDatei finds no file and creates one without
    // asking a second time. A file that fitted only has its field list rebuilt.
    if (!abgelehnt) {
        files.AntwortenDBDisconnect();
        if (QFileInfo::exists(qda))
            files.MakeAntFeldListe();
        else
            MakeAntDatei(qdfPath, felder);
    }

    // Always: connection, evalists, data set numbers, sources and indexes.
    files.fAntDateiName = qda;
    // From here on new, fitting and declined files take the same way: missing tables, columns and
    // indexes are added, and what exists is kept.
    bool ok = files.AntwortenDBConnect();
    if (ok && !files.fAntwortenDB.tableExists(TblAnswers))
        ok = files.fail(
            QStringLiteral("Die Datei %1 ist keine Antwortdatei!").arg(QDir::toNativeSeparators(qda)));
    if (ok) {
        if (!files.fAntwortenDB.tableExists(TblEvalists))
            tables.CreateTableEva();
        // With the column present only missing numbers are given; without it every row is numbered
        // below.
        if (files.fAntwortenDB.hasField(TblAnswers, A::DatasetNr)) {
            ApplyDatasetNrs();
        } else if (!files.fAntwortenDB.isReadOnly()) {
            // Column and numbers belong in one transaction. A column left behind without its
            // numbers would make the next opening take the branch above.
            SqlTransaction tr(files.fAntwortenDB);
            // The chain stops at the first failure, so the commit is reached only when both steps
            // worked. Rows with the rowids 2, 5 and 9 receive the numbers 1, 2 and 3.
            ok =
                files.fAntwortenDB.addColumn(TblAnswers, SqlField{A::DatasetNr, KindInt, false, {}, false}) &&
                files.fAntwortenDB.exec(
                    QStringLiteral("UPDATE answers SET DatasetNr = n.rn FROM (SELECT rowid "
                                   "AS rid, row_number() OVER (ORDER BY rowid) AS rn "
                                   "FROM answers) AS n WHERE answers.rowid = n.rid")) &&
                tr.commit();
            if (ok)
                SetLastBogenNr(static_cast<int>(files.fAntwortenDB.recordCount(TblAnswers)));
            else
                files.fail(files.fAntwortenDB.lastError());
        }
        // Existing answers get source 0, which adds no bit to the result of holeDatenquellen.
        if (ok && !files.fAntwortenDB.hasField(TblAnswers, A::quelle) && !files.fAntwortenDB.isReadOnly()) {
            SqlTransaction tr(files.fAntwortenDB);
            ok = (files.fAntwortenDB.addColumn(TblAnswers, SqlField{A::quelle, KindInt, false, {}, false}) &&
                  files.fAntwortenDB.exec(QStringLiteral("UPDATE answers SET quelle = 0")) && tr.commit()) ||
                 files.fail(files.fAntwortenDB.lastError());
        }
        if (!files.fAntwortenDB.isReadOnly()) {
            // Indexes are made once; SQLite keeps them current.
            files.fAntwortenDB.exec(
                QStringLiteral("CREATE INDEX IF NOT EXISTS Datasetidx ON answers (DatasetNr)"));
            // A unique index cannot be made while an AntRef occurs twice. The failed attempt
            // leaves no index behind, so the plain one can take the same name. Failures here do
            // not change the result.
            if (files.fAntwortenDB.tableExists(TblOpenAnswers) &&
                !files.fAntwortenDB.exec(
                    QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Antrefidx ON openanswers (AntRef)")))
                files.fAntwortenDB.exec(
                    QStringLiteral("CREATE INDEX IF NOT EXISTS Antrefidx ON openanswers (AntRef)"));
        }
        files.refreshOpenTables();
        if (wasOpen) {
            // The left side skips the call for a table that is already open.
            files.TableA.isOpen() || files.TableA.open();
            if (files.fAntwortenDB.tableExists(TblOpenAnswers))
                files.TableOA.isOpen() || files.TableOA.open();
        } else {
            // A caller that had TableA closed gets both tables back closed.
            files.TableA.close();
            files.TableOA.close();
        }
    }
    if (!abgelehnt)
        files.fFreiAntDateiName = ChangeExtension(qdfPath, ExtFrei);
    return ok;
}

// ------------------------------------------------------------------------------- data set numbers

int TSurveyAnswers::FindMaxDatasetNr(int start) {
    // Without the database or the column the start value stands.
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.hasField(TblAnswers, A::DatasetNr))
        return start;
    // Both maxima come from the index on DatasetNr.
    const QVariant low = files.fAntwortenDB.scalar(
        QStringLiteral("SELECT max(DatasetNr) FROM answers WHERE DatasetNr <= ?"), {ScanNummernBasis});
    const QVariant high = files.fAntwortenDB.scalar(
        QStringLiteral("SELECT max(DatasetNr) FROM answers WHERE DatasetNr > ?"), {ScanNummernBasis});
    // Numbers above ScanNummernBasis count by their distance from it, so both ranges share one
    // sequence. With start 12, a highest ordinary number of 40 and a highest scanned one of
    // ScanNummernBasis + 57, the result is 57. The result is never below start.
    int result = start;
    // max over no rows is NULL, so an empty range leaves the result as it is.
    if (!low.isNull())
        result = qMax(result, static_cast<int>(std::lround(low.toDouble())));
    if (!high.isNull())
        result = qMax(result, static_cast<int>(std::lround(high.toDouble())) - ScanNummernBasis);
    return result;
}

void TSurveyAnswers::ApplyDatasetNrs() {
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblAnswers))
        return;
    // The search begins at the stored counter, so the counter never falls. After the answers with
    // the highest numbers are deleted, those numbers are not given out again.
    const int stored = GetLastBogenNr();
    int last = FindMaxDatasetNr(stored);
    // Both NULL and 0 stand for an answer without a number.
    const bool missing =
        files.fAntwortenDB
            .scalar(QStringLiteral(
                "SELECT EXISTS (SELECT 1 FROM answers WHERE DatasetNr IS NULL OR DatasetNr = 0)"))
            .toBool();
    if (missing && !files.fAntwortenDB.isReadOnly()) {
        SqlTransaction tr(files.fAntwortenDB);
        // Rows without a number continue after the highest one in rowid order: with last = 57, two
        // such rows become 58 and 59. Numbers already given stay unchanged.
        const bool ok = files.fAntwortenDB.exec(
            QStringLiteral(
                "UPDATE answers SET DatasetNr = ? + n.rn FROM (SELECT rowid AS rid, row_number() OVER "
                "(ORDER BY rowid) AS rn FROM answers WHERE DatasetNr IS NULL OR DatasetNr = 0) AS n "
                "WHERE answers.rowid = n.rid"),
            {last});
        // Read right after the update, because it reports the rows of the latest change only.
        const int given = files.fAntwortenDB.changes();
        // The count moves on only once the numbers are committed; otherwise the counter would run
        // ahead of the table.
        if (ok && tr.commit())
            last += given;
    }
    // Writing only on a difference spares a write each time a survey is opened.
    if (last != stored && !files.fAntwortenDB.isReadOnly())
        SetLastBogenNr(last);
}

int TSurveyAnswers::GetLastBogenNr() {
    if (!files.ensureAntwortenDB() ||
        !files.fAntwortenDB.hasField(TblEvalists, QStringLiteral("LastDataSet")))
        return 0;
    // Reads the row with the lowest rowid, the same one that setEvalistsCounter updates. No table,
    // column or row gives 0.
    return files.fAntwortenDB
        .scalar(QStringLiteral("SELECT LastDataSet FROM evalists ORDER BY rowid LIMIT 1"))
        .toInt();
}

// Creates whatever is missing on the way to the counter: first the table, then the column, then
// the row. An existing evalists row is updated and not joined by a second one, since its other
// columns hold the saved lists and the readers take the first row.
static void setEvalistsCounter(TSurveyTables& tables, SqlDatabase& db, const QString& field, int n) {
    if (!db.tableExists(TblEvalists))
        tables.CreateTableEva();
    if (!db.hasField(TblEvalists, field))
        db.addColumn(TblEvalists, SqlField{field, KindInt, false, {}, false});
    if (db.scalar(QStringLiteral("SELECT count(*) FROM evalists")).toInt() == 0)
        db.exec(
            QStringLiteral("INSERT INTO evalists (%1) VALUES (?)").arg(SqlDatabase::quoteIdentifier(field)),
            {n});
    else
        db.exec(QStringLiteral("UPDATE evalists SET %1 = ? WHERE rowid = (SELECT min(rowid) FROM evalists)")
                    .arg(SqlDatabase::quoteIdentifier(field)),
                {n});
}

void TSurveyAnswers::SetLastBogenNr(int n) {
    if (files.ensureAntwortenDB()) {
        setEvalistsCounter(tables, files.fAntwortenDB, QStringLiteral("LastDataSet"), n);
        // The counter is written by SQL past the open tables, so they are refreshed to show it.
        files.refreshOpenTables();
    }
}

void TSurveyAnswers::SetLastScanNr(int n) {
    if (files.ensureAntwortenDB()) {
        setEvalistsCounter(tables, files.fAntwortenDB, A::LastScanSet, n);
        files.refreshOpenTables();
    }
}

// ------------------------------------------------------------------------------ answer columns

bool TSurveyAnswers::ErweitereAntwortenUmEins(int refNrQ) {
    if (!QFileInfo::exists(files.fAntDateiName) || !files.ensureAntwortenDB())
        return false;
    const QString name = AntFeldName(refNrQ);
    // An existing column counts as success, so repeating the call for the same question changes
    // nothing.
    if (files.fAntwortenDB.hasField(TblAnswers, name))
        return true;
    if (!files.fAntwortenDB.addColumn(TblAnswers, SqlField{name, KindFloat, false, {}, false}))
        return files.fail(files.fAntwortenDB.lastError());
    files.refreshOpenTables();
    return true;
}

void TSurveyAnswers::UpdateAnswerField(int, bool) {
    // Closing and opening again lets TableA pick up the current columns. A closed table stays
    // closed.
    if (files.TableA.isOpen()) {
        files.TableA.close();
        files.TableA.open();
    }
}

bool TSurveyAnswers::LoescheFreiAntwortFeld(int refNrQ) {
    if (!files.ensureAntwortenDB())
        return false;
    const QString name = AntFeldName(refNrQ);
    // A column that is not there counts as deleted.
    if (!files.fAntwortenDB.hasField(TblOpenAnswers, name))
        return true;
    const bool wasOpen = files.TableOA.isOpen();
    // An open cursor on the table can make SQLite refuse the change of its structure. The table is
    // opened again afterwards even if the drop failed.
    files.TableOA.close();
    const bool ok = files.fAntwortenDB.dropColumn(TblOpenAnswers, name);
    if (!ok)
        AskUser(QStringLiteral("Antwortfeld konnte nicht geloescht werden!"), mtInformation, mbOK);
    if (wasOpen)
        files.TableOA.open();
    return ok || files.fail(files.fAntwortenDB.lastError());
}

void TSurveyAnswers::LoescheSkalenstartfeld(int refNrQ) {
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblSkalenstarts))
        return;
    const QString name = AntFeldName(refNrQ);
    if (!files.fAntwortenDB.hasField(TblSkalenstarts, name))
        return;
    const bool wasOpen = files.TableSks.isOpen();
    files.TableSks.close();
    // A table of one column cannot lose it; the offsets are rebuilt when an evaluation starts.
    if (files.fAntwortenDB.fields(TblSkalenstarts).size() > 1)
        files.fAntwortenDB.dropColumn(TblSkalenstarts, name);
    if (wasOpen)
        files.TableSks.open();
}

bool TSurveyAnswers::LoescheAntwortfeld(int refNrQ) {
    if (!files.ensureAntwortenDB())
        return false;
    const QString name = AntFeldName(refNrQ);
    // Both states are taken before closing. LoescheFreiAntwortFeld then finds TableOA closed and
    // leaves it so, which keeps it closed until the column in answers is gone too.
    const bool aOpen = files.TableA.isOpen();
    const bool oaOpen = files.TableOA.isOpen();
    files.TableA.close();
    files.TableOA.close();
    // Stays true when answers has no such column. The result speaks only for that table; a failure
    // in openanswers is reported by LoescheFreiAntwortFeld itself.
    bool ok = true;
    if (files.fAntwortenDB.hasField(TblAnswers, name)) {
        if (files.fAntwortenDB.hasField(TblOpenAnswers, name)) {
            LoescheFreiAntwortFeld(refNrQ);
            LoescheSkalenstartfeld(refNrQ);
        }
        ok = files.fAntwortenDB.dropColumn(TblAnswers, name);
        if (!ok) {
            files.fail(files.fAntwortenDB.lastError());
            AskUser(QStringLiteral("Antwortfeld konnte nicht geloescht werden!"), mtInformation, mbOK);
        }
    }
    if (aOpen)
        files.TableA.open();
    if (oaOpen)
        files.TableOA.open();
    return ok;
}

// Drops the column without first checking that it exists, which is why LoescheAusAntDatei asks
// hasField before calling. TableOA stays closed afterwards.
bool TSurveyAnswers::LoescheFreiAntworten(int refNrQ) {
    if (!files.ensureAntwortenDB())
        return false;
    files.TableOA.close();
    return files.fAntwortenDB.dropColumn(TblOpenAnswers, AntFeldName(refNrQ)) ||
           files.fail(files.fAntwortenDB.lastError());
}

bool TSurveyAnswers::LoescheAusAntDatei(int frageNr) {
    // The answer columns are named after the reference number, not the question's position, so the
    // question number is translated first.
    const int ref = questions.GetFrageRefNr(frageNr);
    if (files.ensureAntwortenDB() && files.fAntwortenDB.hasField(TblOpenAnswers, AntFeldName(ref)))
        LoescheFreiAntworten(ref);
    return LoescheAntwortfeld(ref);
}

// ------------------------------------------------------------------------------- counts and checks

bool TSurveyAnswers::CompactAntwortenDB() {
    const bool aOpen = files.TableA.isOpen();
    const bool oaOpen = files.TableOA.isOpen();
    // SQLite cannot run VACUUM while statements are still active on the connection, so the tables
    // are closed for it and then put back as they were.
    files.TableA.close();
    files.TableOA.close();
    if (!files.ensureAntwortenDB())
        return false;
    const bool ok = files.fAntwortenDB.vacuum();
    if (aOpen)
        files.TableA.open();
    if (oaOpen)
        files.TableOA.open();
    return ok || files.fail(files.fAntwortenDB.lastError());
}

int TSurveyAnswers::GetAntwortAnzahl() {
    // The name and the file are checked before a connection is attempted. A result of 0 therefore
    // means no answers or no usable file alike.
    if (files.fAntDateiName.isEmpty() || !QFileInfo::exists(files.fAntDateiName) ||
        !files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblAnswers))
        return 0;
    // A negative count is raised to 0, so callers can use the result as a number of rows.
    return static_cast<int>(qMax<qint64>(0, files.fAntwortenDB.recordCount(TblAnswers)));
}

// True as soon as one of the three exists; the checks run in this order, and a later one is
// skipped once an earlier one holds.
bool TSurveyAnswers::GetAntVarAuswertDa() {
    return AntwortenDa() || lists.AuswertungenDa() || files.HoleVariablenAnzahl() > 0;
}

// Gives -1 when the file, its evalists table or the query is not available, 1 when the memo has
// fewer than two lines and 0 from two lines on. The call also switches files to the answers file
// of this path and leaves it connected.
int TSurveyAnswers::NurAuswertungDa(const QString& path) {
    const QString qda = ChangeExtension(path, ExtAntworten);
    if (!QFileInfo::exists(qda))
        return -1;
    files.AntwortenDBDisconnect();
    files.fAntDateiName = qda;
    if (!files.AntwortenDBConnect() || !files.fAntwortenDB.tableExists(TblEvalists))
        return -1;
    // Tells a failed query from an empty memo: the first gives -1, the second has no lines and
    // gives 1.
    bool ok = false;
    const QString qal =
        files.fAntwortenDB
            .scalar(QStringLiteral("SELECT fm_qal FROM evalists ORDER BY rowid LIMIT 1"), {}, &ok)
            .toString();
    if (!ok)
        return -1;
    return MemoLines(qal).size() < 2 ? 1 : 0;
}

int TSurveyAnswers::AuswertungDa(const QString& path) {
    const int r = NurAuswertungDa(path);
    // AntwortenDa is asked after NurAuswertungDa has switched the connection, so it speaks about
    // the same survey. Only a 0 can turn into 2, when there are no answers; -1 and 1 pass through.
    return r == 0 && !AntwortenDa() ? 2 : r;
}

void TSurveyAnswers::UpdateInfos() {
    // The recount comes first, so that the info record receives the current number.
    files.UpdateFrageanzahl(true);
    info.SetInfoInt(Info::questionscount, files.fFrageAnzahl);
}

int TSurveyAnswers::FragebogenValid() {
    // 1 means invalid. 0 means valid, but also that nothing could be checked, because the database
    // is closed or the query failed.
    if (!files.fFragenDB.isOpen())
        return 0;
    // Deliberate: a single-choice list (type A) offers the entries of its list, while the builder keeps
    // its items count at 1; it is valid with two entries, as every reader counts its entries. Only a
    // choice or scale question with fewer than two answers to choose from makes the questionnaire invalid.
    SqlQuery q(files.fFragenDB,
               QStringLiteral("SELECT substr(Typ, 1, 1), Dropdowntext, Items FROM questions "
                              "WHERE substr(Typ, 1, 1) IN ('a', 'A', 's', 'w') AND COALESCE(Itemcount, 0) < 2"));
    if (!q.exec())
        return 0;
    while (q.next()) {
        // The query has already picked the rows with fewer than two items, a missing count
        // included, so each type but A settles the result here.
        if (q.stringValue(0) != QLatin1String("A"))
            return 1;
        // For type A the entries are counted instead: a list of one entry makes the questionnaire
        // invalid, while one of two lets the loop go on to the next row.
        if (ListenAuswahl(MemoLines(q.stringValue(1)), MemoLines(q.stringValue(2))).size() < 2)
            return 1;
    }
    return 0;
}

int TSurveyAnswers::CheckValid() {
    const int r = FragebogenValid();
    // The message appears only for an invalid questionnaire; the result goes back unchanged, so
    // the caller decides whether to continue.
    if (r == 1)
        AskUser(
            QStringLiteral(
                "Der Fragebogen ist nicht korrekt!\r\nAuswahlfragen müssen mindestens 2 Antworten haben!"),
            mtWarning, mbOK);
    return r;
}

int TSurveyAnswers::holeDatenquellen() {
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.hasField(TblAnswers, A::quelle))
        return 0;
    int bits = 0;
    SqlQuery qr(files.fAntwortenDB, QStringLiteral("SELECT DISTINCT quelle FROM answers"));
    // The distinct source values are joined as bits: answers with the sources 1 and 2 give 3, and
    // a source of 0 adds nothing. A 0 therefore does not tell whether there are answers at all.
    if (qr.exec())
        while (qr.next())
            bits |= static_cast<int>(qr.intValue(0));
    return bits;
}
