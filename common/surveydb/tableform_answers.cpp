// The answers database: creation and re-creation, the check and repair when a survey is opened,
// answer columns of single questions, data set numbers, record counts and the counters kept in
// evalists.
#include "common/base/prompt.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace SurveySchema;

namespace {

// A dot counts as the start of an extension only inside the last path part and not as its first
// character. "a.b/survey" has its slash after the dot, so the new extension is appended;
// "a/survey.old" loses "old" first; "a/.survey" is appended to as well. Only "/" is recognised as
// a separator.
QString withExtension(const QString& path, const QString& ext) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash + 1 ? path.left(dot) : path) + QLatin1Char('.') + ext;
}

// First free name "error<k>-<file name>" in the folder of `path`.
QString errorName(const QString& path) {
    const QFileInfo fi(path);
    // Counting starts at 1 on every call, so with error1 and error2 present the third file kept
    // becomes error3, and a number freed in between is used again.
    for (int k = 1;; ++k) {
        const QString candidate = fi.dir().filePath(QStringLiteral("error%1-%2").arg(k).arg(fi.fileName()));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace

// ------------------------------------------------------------------------------- create / re-create

void TTableForm::MakeAntDatei(const QString& path, int felder) {
    // Without question fields nothing is touched, and fZurueckgenommen keeps the value of the
    // previous call.
    if (felder <= 0)
        return;
    // The flag tells the caller afterwards how the call ended: it turns true only when the user
    // declines and both files are put back from their copies.
    fZurueckgenommen = false;
    const QString qda = withExtension(path, ExtAntworten);
    bool ja = true;
    if (QFileInfo::exists(qda)) {
        // The open connection may belong to another survey, so it is closed before fAntDateiName
        // points to the file whose answers are to be counted.
        AntwortenDBDisconnect();
        fAntDateiName = qda;
        qint64 count = 0;
        if (AntwortenDBConnect() && fAntwortenDB.tableExists(TblAnswers))
            count = fAntwortenDB.scalar(QStringLiteral("SELECT count(*) FROM answers")).toLongLong();
        MakeAntFeldListe();
        // The count is all that is needed from the old file. It is closed again before the
        // question appears, because both outcomes replace the file.
        AntwortenDBDisconnect();
        // Any stored answer is worth a question before it is deleted.
        if (count >= 1)
            ja = AskUser(QStringLiteral("Wenn Sie die Änderungen am Fragebogen übernehmen,\r\ndann werden alle vorhandenen "
                                        "Antworten gelöscht!\r\n\r\nDie Änderungen am Fragebogen übernehmen und die "
                                        "Anworten löschen?"),
                         mtConfirmation, mbYesNo) == mrYes;
    }
    if (ja) {
        AntwortenNeu(qda, felder);
        return;
    }
    // Take the questionnaire changes back from the copies made before editing.
    const QString qdf = fFragebogenDateiName;
    // Each database is disconnected before its file is replaced by the copy. The questions come
    // first, since the field list has to be built from the restored questionnaire and not from the
    // edited one.
    FragenDBDisconnect();
    RueckgaengigVonKopie(qdf);
    FragenDBConnect(true);
    MakeAntFeldListe();
    AntwortenDBDisconnect();
    RueckgaengigVonKopie(qda);
    fZurueckgenommen = true;
}

// Unlike MakeAntDatei this asks nothing, does not look at stored answers and leaves
// fZurueckgenommen alone.
void TTableForm::ForceAntDatei(const QString& path, int felder) { AntwortenNeu(withExtension(path, ExtAntworten), felder); }

// The path is used as given, without exchanging its extension, so the caller has to pass the
// answers file itself. A new file is created even if there was none to delete, with a field count
// read afresh from the questions.
void TTableForm::DeleteAntDatei(const QString& path) {
    if (QFileInfo::exists(path)) {
        AntwortenDBDisconnect();
        QFile::remove(path);
    }
    UpdateFrageanzahl(false);
    AntwortenNeu(path, fFrageAnzahl);
}

// ------------------------------------------------------------------------------------ check on open

void TTableForm::OpenAntDatei(const QString& qdfPath, int felder) {
    // The work runs in two stages. First the file is compared with the questionnaire and, if need
    // be, set aside and created anew; then whatever file is in place gets its missing table,
    // columns, numbers and indexes.
    const QString qda = withExtension(qdfPath, ExtAntworten);
    // Remembered before the first disconnect, so that the end of the method can put the tables
    // back into the state the caller had.
    const bool wasOpen = TableA.isOpen();
    bool abgelehnt = false;

    if (QFileInfo::exists(qda)) {
        // Fills fAntFelder from the current questions; these are the column names the file is
        // measured against below.
        MakeAntFeldListe();
        AntwortenDBDisconnect();
        fAntDateiName = qda;
        bool passt = false;
        qint64 count = 0;
        if (AntwortenDBConnect() && fAntwortenDB.tableExists(TblAnswers)) {
            passt = true;
            const QList<SqlField> cols = fAntwortenDB.fields(TblAnswers);
            // Only missing columns make the file unfit; extra ones are accepted. Case is ignored
            // because SQLite column names do not distinguish it either.
            for (const QString& name : std::as_const(fAntFelder)) {
                const bool found = std::any_of(cols.begin(), cols.end(), [&](const SqlField& f) {
                    return f.name.compare(name, Qt::CaseInsensitive) == 0;
                });
                if (!found) {
                    passt = false;
                    break;
                }
            }
            if (!passt)
                count = fAntwortenDB.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers)")).toLongLong();
        } else {
            // Not readable as an answers database: what it holds is unknown, so ask.
            count = 1;
        }
        if (!passt) {
            // A readable answers table without records is replaced without a question, since
            // EXISTS gives 0 for it. One record is enough to ask.
            const bool ja = count <= 0 ||
                            AskUser(QStringLiteral("Antwortdatei passt nicht zum Fragebogen und muss neu erstellt werden!"
                                                   "\r\nJetzt neu erstellen?"),
                                    mtConfirmation, mbYesNo) == mrYes;
            // The connection has to go before the rename, as Windows refuses to rename a file that
            // is held open.
            AntwortenDBDisconnect();
            if (ja) {
                // The old file is kept beside the survey under the first free error name.
                if (!QFile::rename(qda, errorName(qda)))
                    fail(QStringLiteral("Die Antwortdatei %1 konnte nicht umbenannt werden!").arg(QDir::toNativeSeparators(qda)));
                // SQLite finds a rollback journal by the name of its database. One left from the
                // old file would be applied to the new file created under the same name.
                QFile::remove(qda + QStringLiteral("-journal"));
            } else {
                // After a refusal the old file stays in place and no new one is made, but the
                // steps further down still run on it.
                abgelehnt = true;
            }
        }
    }

    // After a successful rename the file no longer exists, so MakeAntDatei creates a new one and
    // skips its own question about deleting answers. A fitting file only needs the field list.
    if (!abgelehnt) {
        AntwortenDBDisconnect();
        if (QFileInfo::exists(qda))
            MakeAntFeldListe();
        else
            MakeAntDatei(qdfPath, felder);
    }

    // Always: connection, evalists, data set numbers, sources and indexes.
    fAntDateiName = qda;
    if (AntwortenDBConnect() && fAntwortenDB.tableExists(TblAnswers)) {
        // The table has to exist before the data set numbers are handled, because the last number
        // given is stored in it.
        if (!fAntwortenDB.tableExists(TblEvalists))
            CreateTableEva();
        if (fAntwortenDB.hasField(TblAnswers, A::DatasetNr)) {
            ApplyDatasetNrs();
        } else if (!fAntwortenDB.isReadOnly()) {
            // Files without the column get their numbers in rowid order, without gaps: rowids 3, 7
            // and 9 become 1, 2 and 3. The record count is therefore also the highest number
            // given, and goes into the counter after the commit.
            SqlTransaction tr(fAntwortenDB);
            fAntwortenDB.addColumn(TblAnswers, SqlField{A::DatasetNr, KindInt, false, {}, false});
            fAntwortenDB.exec(QStringLiteral(
                "UPDATE answers SET DatasetNr = n.rn FROM (SELECT rowid AS rid, row_number() OVER (ORDER BY rowid) AS rn "
                "FROM answers) AS n WHERE answers.rowid = n.rid"));
            const int n = static_cast<int>(fAntwortenDB.recordCount(TblAnswers));
            tr.commit();
            SetLastBogenNr(n);
        }
        // Existing records get source 0, which adds no bit in holeDatenquellen. The commit depends
        // on both steps, so a column without its values is not committed.
        if (!fAntwortenDB.hasField(TblAnswers, A::quelle) && !fAntwortenDB.isReadOnly()) {
            SqlTransaction tr(fAntwortenDB);
            if (fAntwortenDB.addColumn(TblAnswers, SqlField{A::quelle, KindInt, false, {}, false}) &&
                fAntwortenDB.exec(QStringLiteral("UPDATE answers SET quelle = 0")))
                tr.commit();
        }
        if (!fAntwortenDB.isReadOnly()) {
            // Indexes are made once; SQLite keeps them current.
            fAntwortenDB.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Datasetidx ON answers (DatasetNr)"));
            // The unique index cannot be built when several rows share an AntRef. In that case a
            // plain index of the same name takes its place, so lookups stay fast.
            if (fAntwortenDB.tableExists(TblOpenAnswers) &&
                !fAntwortenDB.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Antrefidx ON openanswers (AntRef)")))
                fAntwortenDB.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Antrefidx ON openanswers (AntRef)"));
        }
        refreshOpenTables();
        // Columns and tables may have been added, so the tables are refreshed first; after that
        // they are opened or closed to match the state found on entry.
        if (wasOpen) {
            TableA.isOpen() || TableA.open();
            if (fAntwortenDB.tableExists(TblOpenAnswers))
                TableOA.isOpen() || TableOA.open();
        } else {
            TableA.close();
            TableOA.close();
        }
    }
    // After a refusal the name of the free-answers file remains the one set before.
    if (!abgelehnt)
        fFreiAntDateiName = withExtension(qdfPath, ExtFrei);
}

// ------------------------------------------------------------------------------- data set numbers

int TTableForm::FindMaxDatasetNr(int start) {
    // Numbers above ScanNummernBasis are counted without that base, so both ranges share one
    // sequence. With start 10, a highest low number of 12 and a highest scan number of base + 15,
    // the result is 15. It is never below start.
    if (!ensureAntwortenDB() || !fAntwortenDB.hasField(TblAnswers, A::DatasetNr))
        return start;
    // Both maxima come from the index on DatasetNr.
    const QVariant low = fAntwortenDB.scalar(QStringLiteral("SELECT max(DatasetNr) FROM answers WHERE DatasetNr <= ?"),
                                             {ScanNummernBasis});
    const QVariant high = fAntwortenDB.scalar(QStringLiteral("SELECT max(DatasetNr) FROM answers WHERE DatasetNr > ?"),
                                              {ScanNummernBasis});
    int result = start;
    // max() over no rows gives NULL, so a range without records leaves the result as it is.
    if (!low.isNull())
        result = qMax(result, static_cast<int>(std::lround(low.toDouble())));
    if (!high.isNull())
        result = qMax(result, static_cast<int>(std::lround(high.toDouble())) - ScanNummernBasis);
    return result;
}

void TTableForm::ApplyDatasetNrs() {
    if (!ensureAntwortenDB() || !fAntwortenDB.tableExists(TblAnswers))
        return;
    // The stored counter is the lower limit for the search. Numbers of deleted records at the end
    // are thus not given out again, and the counter is never lowered here.
    const int stored = GetLastBogenNr();
    int last = FindMaxDatasetNr(stored);
    const bool missing =
        fAntwortenDB
            .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers WHERE DatasetNr IS NULL OR DatasetNr = 0)"))
            .toBool();
    if (missing && !fAntwortenDB.isReadOnly()) {
        SqlTransaction tr(fAntwortenDB);
        // Records with no number or with 0 continue after the highest one in rowid order: with
        // last = 12, three such records get 13, 14 and 15, and last becomes 15.
        const bool ok = fAntwortenDB.exec(
            QStringLiteral("UPDATE answers SET DatasetNr = ? + n.rn FROM (SELECT rowid AS rid, row_number() OVER "
                           "(ORDER BY rowid) AS rn FROM answers WHERE DatasetNr IS NULL OR DatasetNr = 0) AS n "
                           "WHERE answers.rowid = n.rid"),
            {last});
        // Read directly after the update, since it refers to the latest statement. It is added
        // only after a successful commit, so the counter does not run ahead of the records.
        const int given = fAntwortenDB.changes();
        if (ok && tr.commit())
            last += given;
    }
    // Also reached when no number was missing, for instance when records carry higher numbers than
    // the counter knows.
    if (last != stored && !fAntwortenDB.isReadOnly())
        SetLastBogenNr(last);
}

int TTableForm::GetLastBogenNr() {
    if (!ensureAntwortenDB() || !fAntwortenDB.hasField(TblEvalists, QStringLiteral("LastDataSet")))
        return 0;
    // The lowest rowid is the same row that setEvalistsCounter writes to. A table without rows
    // gives an empty value and so 0.
    return fAntwortenDB.scalar(QStringLiteral("SELECT LastDataSet FROM evalists ORDER BY rowid LIMIT 1")).toInt();
}

// Works on any evalists file by creating what it needs in order: the table, the column, the first
// row. A column name cannot be bound as a parameter, so it goes into the text as a quoted
// identifier, while the number is bound.
static void setEvalistsCounter(TTableForm& tf, SqlDatabase& db, const QString& field, int n) {
    if (!db.tableExists(TblEvalists))
        tf.CreateTableEva();
    if (!db.hasField(TblEvalists, field))
        db.addColumn(TblEvalists, SqlField{field, KindInt, false, {}, false});
    if (db.scalar(QStringLiteral("SELECT count(*) FROM evalists")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO evalists (%1) VALUES (?)").arg(SqlDatabase::quoteIdentifier(field)), {n});
    else
        db.exec(QStringLiteral("UPDATE evalists SET %1 = ? WHERE rowid = (SELECT min(rowid) FROM evalists)")
                    .arg(SqlDatabase::quoteIdentifier(field)),
                {n});
}

void TTableForm::SetLastBogenNr(int n) {
    if (ensureAntwortenDB()) {
        setEvalistsCounter(*this, fAntwortenDB, QStringLiteral("LastDataSet"), n);
        // The counter may have brought a new column or table with it, so the open tables are
        // refreshed afterwards.
        refreshOpenTables();
    }
}

void TTableForm::SetLastScanNr(int n) {
    if (ensureAntwortenDB()) {
        setEvalistsCounter(*this, fAntwortenDB, A::LastScanSet, n);
        refreshOpenTables();
    }
}

// ------------------------------------------------------------------------------ answer columns

bool TTableForm::ErweitereAntwortenUmEins(int refNrQ) {
    if (!QFileInfo::exists(fAntDateiName) || !ensureAntwortenDB())
        return false;
    const QString name = AntFeldName(refNrQ);
    // An existing column counts as success, so the call can be repeated for the same question.
    if (fAntwortenDB.hasField(TblAnswers, name))
        return true;
    if (!fAntwortenDB.addColumn(TblAnswers, SqlField{name, KindFloat, false, {}, false}))
        return fail(fAntwortenDB.lastError());
    refreshOpenTables();
    return true;
}

void TTableForm::UpdateAnswerField(int, bool) {
    // Reopening makes an open table read its columns again; a closed one stays closed.
    if (TableA.isOpen()) {
        TableA.close();
        TableA.open();
    }
}

bool TTableForm::LoescheFreiAntwortFeld(int refNrQ) {
    if (!ensureAntwortenDB())
        return false;
    const QString name = AntFeldName(refNrQ);
    // Nothing to drop is a success, which lets callers skip their own test.
    if (!fAntwortenDB.hasField(TblOpenAnswers, name))
        return true;
    const bool wasOpen = TableOA.isOpen();
    // SQLite cannot change a table while a statement still reads from it, so TableOA is closed for
    // the drop and reopened afterwards, also after a failure.
    TableOA.close();
    const bool ok = fAntwortenDB.dropColumn(TblOpenAnswers, name);
    if (!ok)
        AskUser(QStringLiteral("Antwortfeld konnte nicht geloescht werden!"), mtInformation, mbOK);
    if (wasOpen)
        TableOA.open();
    return ok || fail(fAntwortenDB.lastError());
}

void TTableForm::LoescheSkalenstartfeld(int refNrQ) {
    if (!ensureAntwortenDB() || !fAntwortenDB.tableExists(TblSkalenstarts))
        return;
    const QString name = AntFeldName(refNrQ);
    if (!fAntwortenDB.hasField(TblSkalenstarts, name))
        return;
    const bool wasOpen = TableSks.isOpen();
    TableSks.close();
    // A table of one column cannot lose it; the offsets are rebuilt when an evaluation starts.
    if (fAntwortenDB.fields(TblSkalenstarts).size() > 1)
        fAntwortenDB.dropColumn(TblSkalenstarts, name);
    if (wasOpen)
        TableSks.open();
}

bool TTableForm::LoescheAntwortfeld(int refNrQ) {
    if (!ensureAntwortenDB())
        return false;
    const QString name = AntFeldName(refNrQ);
    // Both states are noted and both tables closed here. The helpers called below then find them
    // closed and leave them so; reopening is done once, at the end.
    const bool aOpen = TableA.isOpen();
    const bool oaOpen = TableOA.isOpen();
    TableA.close();
    TableOA.close();
    bool ok = true;
    if (fAntwortenDB.hasField(TblAnswers, name)) {
        if (fAntwortenDB.hasField(TblOpenAnswers, name)) {
            LoescheFreiAntwortFeld(refNrQ);
            LoescheSkalenstartfeld(refNrQ);
        }
        // The return value depends on this column alone; a failure in the free-text or scale start
        // table does not change it. A question without an answer column gives true.
        ok = fAntwortenDB.dropColumn(TblAnswers, name);
        if (!ok) {
            fail(fAntwortenDB.lastError());
            AskUser(QStringLiteral("Antwortfeld konnte nicht geloescht werden!"), mtInformation, mbOK);
        }
    }
    QCoreApplication::processEvents();
    if (aOpen)
        TableA.open();
    if (oaOpen)
        TableOA.open();
    return ok;
}

bool TTableForm::LoescheFreiAntworten(int refNrQ) {
    if (!ensureAntwortenDB())
        return false;
    // TableOA stays closed afterwards, and a missing column is not tested for here;
    // LoescheAusAntDatei checks for it before calling.
    TableOA.close();
    return fAntwortenDB.dropColumn(TblOpenAnswers, AntFeldName(refNrQ)) || fail(fAntwortenDB.lastError());
}

bool TTableForm::LoescheAusAntDatei(int frageNr) {
    // Columns are named after the reference number, which stays the same when questions are
    // renumbered, so the question number is translated first.
    const int ref = GetFrageRefNr(frageNr);
    if (ensureAntwortenDB() && fAntwortenDB.hasField(TblOpenAnswers, AntFeldName(ref)))
        LoescheFreiAntworten(ref);
    return LoescheAntwortfeld(ref);
}

// ------------------------------------------------------------------------------- counts and checks

bool TTableForm::CompactAntwortenDB() {
    const bool aOpen = TableA.isOpen();
    const bool oaOpen = TableOA.isOpen();
    // SQLite refuses VACUUM while other statements are active on the connection, hence both tables
    // are closed before it and reopened after it.
    TableA.close();
    TableOA.close();
    if (!ensureAntwortenDB())
        return false;
    const bool ok = fAntwortenDB.vacuum();
    if (aOpen)
        TableA.open();
    if (oaOpen)
        TableOA.open();
    return ok || fail(fAntwortenDB.lastError());
}

int TTableForm::GetAntwortAnzahl() {
    if (fAntDateiName.isEmpty() || !QFileInfo::exists(fAntDateiName) || !ensureAntwortenDB() ||
        !fAntwortenDB.tableExists(TblAnswers))
        return 0;
    return static_cast<int>(qMax<qint64>(0, fAntwortenDB.recordCount(TblAnswers)));
}

bool TTableForm::GetAntVarAuswertDa() { return AntwortenDa() || AuswertungenDa() || HoleVariablenAnzahl() > 0; }

// Gives -1 when there is no readable file with an evalists table, 1 when fm_qal has fewer than two
// lines, and otherwise 0. The connection and fAntDateiName stay on the file examined, which the
// caller has to allow for.
int TTableForm::NurAuswertungDa(const QString& path) {
    const QString qda = withExtension(path, ExtAntworten);
    if (!QFileInfo::exists(qda))
        return -1;
    AntwortenDBDisconnect();
    fAntDateiName = qda;
    if (!AntwortenDBConnect() || !fAntwortenDB.tableExists(TblEvalists))
        return -1;
    bool ok = false;
    const QString qal =
        fAntwortenDB.scalar(QStringLiteral("SELECT fm_qal FROM evalists ORDER BY rowid LIMIT 1"), {}, &ok).toString();
    if (!ok)
        return -1;
    return MemoLines(qal).size() < 2 ? 1 : 0;
}

// Splits the result 0 further: it remains 0 when answers exist and becomes 2 when there are none.
// The values -1 and 1 pass through unchanged.
int TTableForm::AuswertungDa(const QString& path) {
    const int r = NurAuswertungDa(path);
    return r == 0 && !AntwortenDa() ? 2 : r;
}

void TTableForm::UpdateInfos() {
    // The count has to be refreshed first, because the next line stores the member it sets.
    UpdateFrageanzahl(true);
    SetInfoInt(Info::questionscount, fFrageAnzahl);
}

// The result reads the other way round from the name: 1 reports a choice question with too few
// items, 0 means none was found or no questionnaire is open. A missing Itemcount is taken as 0 and
// so is reported too.
int TTableForm::FragebogenValid() {
    if (!fFragenDB.isOpen())
        return 0;
    return fFragenDB
                   .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM questions WHERE substr(Typ, 1, 1) IN "
                                          "('a', 'A', 's', 'w') AND COALESCE(Itemcount, 0) < 2)"))
                   .toBool()
               ? 1
               : 0;
}

int TTableForm::CheckValid() {
    const int r = FragebogenValid();
    if (r == 1)
        AskUser(QStringLiteral("Der Fragebogen ist nicht korrekt!\r\nAuswahlfragen müssen mindestens 2 Antworten haben!"),
                mtWarning, mbOK);
    return r;
}

int TTableForm::holeDatenquellen() {
    if (!ensureAntwortenDB() || !fAntwortenDB.hasField(TblAnswers, A::quelle))
        return 0;
    // The distinct source values are merged as bits: records with 1 and 4 give 5, and records with
    // 0 add nothing.
    int bits = 0;
    SqlQuery qr(fAntwortenDB, QStringLiteral("SELECT DISTINCT quelle FROM answers"));
    if (qr.exec())
        while (qr.next())
            bits |= static_cast<int>(qr.intValue(0));
    return bits;
}
