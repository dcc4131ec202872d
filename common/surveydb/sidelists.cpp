// Side lists: the saved evaluations, filters, documentation and form options that live in memo fields
// of the databases and, while a program works on them, as files beside the survey; also the two
// evaluation tables variables and items.
#include "common/surveydb/sidelists.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/settings/inifile.h"
#include "common/surveydb/structurestrings.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyquestions.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QFile>
#include <QFileInfo>

using namespace SurveySchema;

namespace {

// Maps a table name, in any letter case, to the long-lived cursor on it. Other tables yield null,
// so callers test the result before closing or reopening.
SqlTable* cursorFor(TSurveyFiles& tf, const QString& table) {
    if (table.compare(TblProps, Qt::CaseInsensitive) == 0)
        return &tf.tblProps;
    if (table.compare(TblEvalists, Qt::CaseInsensitive) == 0)
        return &tf.tblEva;
    return nullptr;
}

} // namespace

TSideLists::TSideLists(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
                       TStructureStrings& strings)
    : files(files), tables(tables), questions(questions), strings(strings) {}

// Copies the memo of the table's first row into the side file of this kind. An absent database,
// file name or column means there is nothing to extract and counts as success, as does a failed
// read after its warning; only a failed write is reported through files.fail.
bool TSideLists::ExtractList(const QString& table, const QString& kind) {
    const QString file = files.SurveyFile(kind);
    const QString field = ListMemoField(kind);
    SqlDatabase* db = files.dbFor(table);
    if (!db || file.isEmpty() || !db->hasField(table, field))
        return true;
    // The cursor is closed before the table is read by direct SQL and stays closed on return, so a
    // caller that needs it must open it again.
    if (SqlTable* t = cursorFor(files, table))
        t->close();
    bool ok = false;
    // Only the row with the lowest rowid is read. ImportList updates that same row, so a list
    // makes the round trip through one record even if the table holds more.
    const QVariant v =
        db->scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                       .arg(SqlDatabase::quoteIdentifier(field), SqlDatabase::quoteIdentifier(table)),
                   {}, &ok);
    // The ok flag tells a failed query from an empty memo: both give an empty string, but only the
    // failure warns the user.
    if (!ok) {
        AskUser(QStringLiteral("Fehler in der Tabelle ") + table, mtWarning, mbOK);
        return true; // the list counts as empty
    }
    if (v.toString().isEmpty())
        return true; // an empty list writes no file and leaves an older one alone
    const QStringList lines = MemoLines(v.toString());
    QString fehler;
    if (!WriteFileAtomically(file, MemoText(lines).toUtf8(), &fehler))
        return files.fail(fehler);
    // Only a form options file can hold the settings of an old survey that the check converts.
    tables.CheckNeueFelder(kind == ExtConfig ? file : QString());
    return true;
}

// The results of the single extractions are ignored, so one list that can't be written doesn't
// keep the others from being extracted.
void TSideLists::ExtractEvaLists() {
    files.tblEva.close();
    for (const QString& kind : EvaListKinds)
        ExtractList(TblEvalists, kind);
}

// The way back from ExtractList: stores the side file in the memo of the first row. With no file
// there is nothing to import, so the stored memo stays as it is and the call succeeds.
bool TSideLists::ImportList(const QString& table, const QString& kind, bool loeschen) {
    const QString file = files.SurveyFile(kind);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return true;
    SqlDatabase* db = files.dbFor(table);
    if (!db)
        return false;
    const QString field = ListMemoField(kind);
    // The memo column is added when it is missing, since both SQL statements below name it. Kind
    // qsz passes 254 as the last argument, every other kind 0.
    if (!db->hasField(table, field))
        tables.AddStringField(table, field, kind == QLatin1String("qsz") ? 254 : 0);

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return files.fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden!").arg(file));
    }
    // The size is taken before reading so that a short read shows up even without a reported
    // error: a file of 1000 bytes that yields 600 is refused.
    const qint64 groesse = in.size();
    const QByteArray bytes = in.readAll();
    // A list that was not read whole is never stored back: the survey keeps what it had.
    if (in.error() != QFileDevice::NoError || bytes.size() != groesse) {
        return files.fail(QStringLiteral("Die Datei %1 kann nicht vollständig gelesen werden!").arg(file));
    }
    in.close();
    const QString text = MemoText(MemoLines(DecodeText(bytes)));

    SqlTable* cursor = cursorFor(files, table);
    // The open state is remembered because the cursor is closed for the direct write; it is
    // reopened below whether or not the write succeeded.
    const bool wasOpen = cursor && cursor->isOpen();
    if (cursor)
        cursor->close();
    const QString t = SqlDatabase::quoteIdentifier(table);
    const QString f = SqlDatabase::quoteIdentifier(field);
    bool ok;
    // An existing row is updated in place and given Ref 1. Only an empty table gets a new row, so
    // repeated imports don't pile up records.
    if (db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt() > 0)
        ok =
            db->exec(QStringLiteral("UPDATE %1 SET %2 = ?, Ref = 1 WHERE rowid = (SELECT min(rowid) FROM %1)")
                         .arg(t, f),
                     {text});
    else
        ok = db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(t, f), {text});
    if (!ok) {
        files.fail(db->lastError());
        AskUser(QStringLiteral("Fehler in der Tabelle ") + table, mtWarning, mbOK);
    } else if (loeschen) {
        // The file goes only when its text is stored.
        QFile::remove(file);
    }
    if (cursor && wasOpen)
        cursor->open();
    return ok;
}

// Each list is judged by itself: with loeschen set, a list that could not be stored keeps its file
// while the files of the stored ones go.
void TSideLists::ImportEvaLists(bool loeschen) {
    for (const QString& kind : EvaListKinds)
        ImportList(TblEvalists, kind, loeschen);
}

void TSideLists::ListenDateiLoeschen(const QString& kind) {
    const QString file = files.SurveyFile(kind);
    if (!file.isEmpty() && QFileInfo::exists(file))
        QFile::remove(file);
}

void TSideLists::DeleteEvaLists() {
    for (const QString& kind : EvaListKinds)
        ListenDateiLoeschen(kind);
}

// Clears the list in both places. Removing only the file would leave the old text in fm_qal.
void TSideLists::DeleteAuswertlist() {
    ListenDateiLoeschen(QStringLiteral("qal"));
    if (files.ensureAntwortenDB() && files.fAntwortenDB.hasField(TblEvalists, QStringLiteral("fm_qal")))
        files.fAntwortenDB.exec(QStringLiteral(
            "UPDATE evalists SET fm_qal = '' WHERE rowid = (SELECT min(rowid) FROM evalists)"));
    files.refreshOpenTables();
}

bool TSideLists::AuswertungenDa() {
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.hasField(TblEvalists, QStringLiteral("fm_qal")))
        return false;
    files.tblEva.close();
    const QString qal =
        files.fAntwortenDB.scalar(QStringLiteral("SELECT fm_qal FROM evalists ORDER BY rowid LIMIT 1"))
            .toString();
    // The first line of fm_qal is the signature line, so a memo with one line holds no evaluation;
    // two lines mean at least one.
    return MemoLines(qal).size() >= 2;
}

void TSideLists::AuswertungenLoeschen() {
    for (const QString& kind :
         {QStringLiteral("qau"), QStringLiteral("qal"), QStringLiteral("dok"), QStringLiteral("asw")})
        ListenDateiLoeschen(kind);
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblEvalists))
        return;
    // Only columns that exist go into the statement, because one unknown column would make the
    // whole update fail. With two of the four present, the SET part has two assignments joined by
    // a comma.
    QStringList sets;
    for (const QString& kind :
         {QStringLiteral("qau"), QStringLiteral("qal"), QStringLiteral("dok"), QStringLiteral("asw")})
        if (files.fAntwortenDB.hasField(TblEvalists, ListMemoField(kind)))
            sets << ListMemoField(kind) + QStringLiteral(" = ''");
    // Without any of the columns the SET part would be empty and the SQL invalid.
    if (!sets.isEmpty())
        files.fAntwortenDB.exec(
            QStringLiteral("UPDATE evalists SET %1 WHERE rowid = (SELECT min(rowid) FROM evalists)")
                .arg(sets.join(QStringLiteral(", "))));
    files.refreshOpenTables();
}

void TSideLists::AuswertungenAnpassen(const QString& feldliste) {
    if (feldliste.isEmpty() || !files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblEvalists))
        return;
    // The last character is dropped before the split, so feldliste must end with its separator:
    // "v1;v2;" gives v1 and v2, while "v1;v2" would give v1 and v.
    const QStringList felder = DropLastChar(feldliste).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // A missing column reads as empty text. Nothing can be stripped from that, so strip never
    // writes to a column that isn't there.
    auto read = [&](const QString& memo) {
        return files.fAntwortenDB.hasField(TblEvalists, memo)
                   ? files.fAntwortenDB
                         .scalar(QStringLiteral("SELECT %1 FROM evalists ORDER BY rowid LIMIT 1").arg(memo))
                         .toString()
                   : QString();
    };
    auto write = [&](const QString& memo, const QStringList& lines) {
        files.fAntwortenDB.exec(
            QStringLiteral("UPDATE evalists SET %1 = ? WHERE rowid = (SELECT min(rowid) FROM evalists)")
                .arg(memo),
            {MemoText(lines)});
    };
    // Lines that use one of the fields (name directly followed by the marker) go.
    auto strip = [&](const QString& memo, QChar marker) {
        QStringList lines = MemoLines(read(memo));
        const qsizetype before = lines.size();
        for (const QString& f : felder) {
            // The marker ends the name, so a longer name with the same beginning is spared: "v1|"
            // is not found in a line with "v11|".
            const QString needle = f + marker;
            lines.erase(std::remove_if(lines.begin(), lines.end(),
                                       [&](const QString& l) { return l.contains(needle); }),
                        lines.end());
        }
        // The memo is written back only when lines were removed.
        if (lines.size() != before)
            write(memo, lines);
    };
    // Both stripped memos and the new signature line are committed together, so the saved lists
    // and their signature change as one.
    SqlTransaction tr(files.fAntwortenDB);
    strip(QStringLiteral("fm_qau"), QLatin1Char('|'));
    strip(QStringLiteral("fm_qal"), QLatin1Char(';'));
    // The signature line of the saved-evaluation list follows the questionnaire.
    questions.FragenEinlesen(false);
    // fm_qal is read again after the stripping; writing back an earlier copy would restore the
    // removed lines.
    QStringList qal = MemoLines(read(QStringLiteral("fm_qal")));
    if (!qal.isEmpty()) {
        const QString old = qal.first();
        const int tilde = old.indexOf(QLatin1Char('~'));
        // The part before the tilde is replaced by the current structure string; the tilde and
        // what follows are kept, up to 255 characters. With the structure string "new", "old~note"
        // becomes "new~note". A line without a tilde is appended whole, up to the same limit.
        qal[0] = strings.GetStrukturString() + (tilde >= 0 ? old.mid(tilde, 255) : old.left(255));
        write(QStringLiteral("fm_qal"), qal);
    }
    tr.commit();
    files.refreshOpenTables();
}

// ------------------------------------------------------------------------------ evaluation tables

bool TSideLists::CreateAuswertDB() {
    if (!files.ensureAntwortenDB())
        return false;
    // Both tables are dropped and created empty, so earlier rows are lost. The commit is reached
    // only when all four statements succeeded.
    SqlTransaction tr(files.fAntwortenDB);
    if (!files.fAntwortenDB.exec(QStringLiteral("DROP TABLE IF EXISTS variables")) ||
        !files.fAntwortenDB.exec(CreateVariablesSql()) ||
        !files.fAntwortenDB.exec(QStringLiteral("DROP TABLE IF EXISTS items")) ||
        !files.fAntwortenDB.exec(CreateItemsSql()) || !tr.commit())
        return files.fail(files.fAntwortenDB.lastError());
    return true;
}

// Stores one record given as "varnr;vartext;vartyp" and returns its varRefNr as text, or an empty
// string on failure. Missing parts become 0 or empty text, and the text itself must not contain a
// semicolon, which would shift the type.
QString TSideLists::AddAwtMerkmale(const QString& ds) {
    if (!files.ensureAntwortenDB())
        return {};
    const QStringList v = ds.split(QLatin1Char(';'));
    if (!files.fAntwortenDB.exec(
            QStringLiteral("INSERT INTO variables (varnr, vartext, vartyp) VALUES (?, ?, ?)"),
            {v.value(0).trimmed().toInt(), v.value(1), v.value(2)})) {
        files.fail(files.fAntwortenDB.lastError());
        return {};
    }
    // The highest varRefNr is taken as that of the row just inserted, which relies on the numbers
    // rising with each insert.
    return files.fAntwortenDB.scalar(QStringLiteral("SELECT max(varRefNr) FROM variables")).toString();
}

// Stores one item from eight parts separated by semicolons, in the column order of the INSERT
// below. The first two are read as whole numbers, the last four as decimals.
bool TSideLists::AddAwtItems(const QString& ds) {
    if (!files.ensureAntwortenDB())
        return false;
    const QStringList v = ds.split(QLatin1Char(';'));
    auto num = [&](int i) {
        QString s = v.value(i).trimmed();
        const int comma = s.indexOf(QLatin1Char(','));
        if (comma >= 0)
            s[comma] = QLatin1Char('.');
        return s.toDouble();
    };
    if (!files.fAntwortenDB.exec(
            QStringLiteral("INSERT INTO items (vRef, itemnr, typ, itemtext, val, percent, min, max) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {v.value(0).trimmed().toInt(), v.value(1).trimmed().toInt(), v.value(2), v.value(3), num(4),
             num(5), num(6), num(7)}))
        return files.fail(files.fAntwortenDB.lastError());
    return true;
}
