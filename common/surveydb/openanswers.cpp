// Free-text answers: the record text of one answer record, single free texts, the removal of orphaned
// free texts, the listings <name>.fre (by record) and <name>.ans (by question), the answers given to
// one question, and the answer sheet of one record.
#include "common/surveydb/openanswers.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/surveydb/dataops_util.h"
#include "common/surveydb/surveyanswers.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyquestions.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>

using namespace SurveySchema;
using DataOps::qi;

namespace {

// Converts the free texts in the table openanswers to and from record texts, listings and answer
// sheets. A row belongs to the answer record whose RefNrA equals its AntRef, and a column belongs
// to the question whose RefNrQ is in its name; FragenIndex translates between these columns and
// the question numbers used in the texts. For a free question the table answers holds a mark
// beside the text, so both tables are written together. The listing by question is made by parsing
// the listing by record, which ties the two formats to each other.
struct FrageKurz {
    int nr = 0;
    int ref = 0;
    QString typ;
    int items = 0;
    bool sonstiges = false;
    bool descending = false;
    bool dropdown = false;
    QString dropdowntext;
};

// Questions by RefNrQ and by number.
struct FragenIndex {
    // Keyed by RefNrQ; if a reference occurs twice, the row read last stays.
    QHash<int, FrageKurz> byRef;
    // Leads from a question number to its key in byRef. The first row with a number wins.
    QHash<int, int> refByNr;
    // With a closed database or a failed query the index stays empty, and the lookups below then
    // report no question.
    explicit FragenIndex(SqlDatabase& db) {
        if (!db.isOpen())
            return;
        // The two drop-down columns may be absent from the table. A constant then takes their
        // place in the SELECT, so the column positions read below stay the same.
        const bool dd = db.hasField(TblQuestions, Q::Dropdown);
        const bool ddt = db.hasField(TblQuestions, Q::Dropdowntext);
        SqlQuery q(db, QStringLiteral(
                           "SELECT Nr, RefNrQ, Typ, Itemcount, Sonstiges, descending, %1, %2 FROM questions")
                           .arg(dd ? QStringLiteral("Dropdown") : QStringLiteral("0"),
                                ddt ? QStringLiteral("Dropdowntext") : QStringLiteral("''")));
        if (!q.exec())
            return;
        while (q.next()) {
            // The values fill the members of FrageKurz by position; the order here, in the struct
            // and in the SELECT must agree.
            FrageKurz f{static_cast<int>(q.intValue(0)),
                        static_cast<int>(q.intValue(1)),
                        q.stringValue(2),
                        static_cast<int>(q.intValue(3)),
                        q.intValue(4) != 0,
                        q.intValue(5) != 0,
                        q.intValue(6) != 0,
                        q.stringValue(7)};
            byRef.insert(f.ref, f);
            if (!refByNr.contains(f.nr))
                refByNr.insert(f.nr, f.ref);
        }
    }
    int nrOfField(const QString& feld) const {
        // A column name is one letter followed by the reference, so the number starts at position
        // 1. A column without a question gives -1, which shows up as the header "[-1]" in a record
        // text and is skipped when that text is written back.
        const auto it = byRef.constFind(feld.mid(1).toInt());
        return it == byRef.constEnd() ? -1 : it->nr;
    }
    const FrageKurz* frage(int nr) const {
        const auto it = refByNr.constFind(nr);
        if (it == refByNr.constEnd())
            return nullptr;
        // The entry is sure to exist, since the constructor fills both tables together. The
        // pointer leads into the hash and is valid only as long as the index lives unchanged.
        return &*byRef.constFind(*it);
    }
};

// Position of the value in a drop-down list: the first line after line 0 that begins with the
// value and ";"; 0 when none.
int dropdownPos(const QString& dropdowntext, const QString& wert) {
    const QStringList lines = MemoLines(dropdowntext);
    for (int i = 1; i < lines.size(); ++i)
        if (lines.at(i).startsWith(wert + QLatin1Char(';')))
            return i;
    return 0;
}

// The shown text (second ";"-item) of drop-down line p.
QString dropdownWert(const QString& dropdowntext, int p) {
    const QStringList lines = MemoLines(dropdowntext);
    if (p < 0 || p >= lines.size())
        return {};
    // The line "2;Bonn;x" gives "Bonn"; a line without ";" gives an empty text.
    return lines.at(p).section(QLatin1Char(';'), 1, 1);
}

// A free text as it goes into the listings: one trailing line break dropped; "" counts as empty.
QString listenText(const QString& roh) {
    const QString t = CutTrailingCrLf(roh);
    return t == QLatin1String("\"\"") ? QString() : t;
}

// The number a listing gives a record: its place among all answer records in the order of RefNrA.
// Without gaps in RefNrA that is its distance from the first one; otherwise the references are
// walked once, in step with the records asked for, which must come in ascending order.
class TSatzNummern {
public:
    // When no numbers are needed the queries are saved; the initial values then make von return
    // the reference itself.
    TSatzNummern(SqlDatabase& db, bool gebraucht) : alle_(db) {
        if (!gebraucht)
            return;
        const qint64 anzahl = db.scalar(QStringLiteral("SELECT count(*) FROM answers")).toLongLong();
        // Each in its own select, so that both come from the ends of the table.
        SqlQuery q(db, QStringLiteral("SELECT (SELECT min(RefNrA) FROM answers), (SELECT max(RefNrA) FROM answers)"));
        if (q.exec() && q.next()) {
            erste_ = q.intValue(0);
            // The references 5 to 9 of five records give 9 - 5 + 1 = 5, so there is no gap and 7
            // gets the number 7 - 5 + 1 = 3. With 5, 6 and 9 the span is 5 but the count 3, so the
            // references must be walked. The test relies on no RefNrA occurring twice.
            dicht_ = anzahl == 0 || q.intValue(1) - erste_ + 1 == anzahl;
        }
        // If the walk cannot be started, the distance from the first reference has to serve as the
        // number.
        if (!dicht_)
            dicht_ = !alle_.prepare(QStringLiteral("SELECT RefNrA FROM answers ORDER BY RefNrA")) || !alle_.exec();
    }
    qint64 von(qint64 ref) {
        if (dicht_)
            return ref - erste_ + 1;
        // Reads on until the walk reaches ref: for the references 5, 6 and 9, asking for 9 stops
        // at the third row and gives 3. Asking for the same reference again reads nothing further.
        // At the end of the table the last number is returned.
        while (nummer_ == 0 || aktuell_ < ref) {
            if (!alle_.next())
                break;
            aktuell_ = alle_.intValue(0);
            ++nummer_;
        }
        return nummer_;
    }

private:
    // Stays open between the calls of von and keeps the place in the walk.
    SqlQuery alle_;
    bool dicht_ = true;
    // Smallest RefNrA, the base of the distance when there are no gaps.
    qint64 erste_ = 1;
    // The RefNrA at which the walk stands.
    qint64 aktuell_ = 0;
    // Rows read by the walk so far; 0 forces the first read whatever reference is asked for.
    qint64 nummer_ = 0;
};

TextFileOptions utf8BomCrLf() {
    TextFileOptions o;
    o.bom = true;
    o.ending = LineEnding::CrLf;
    return o;
}

} // namespace

TOpenAnswers::TOpenAnswers(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
                           TSurveyAnswers& answers)
    : files(files), tables(tables), questions(questions), answers(answers) {}

// ------------------------------------------------------------------------------ one record

void TOpenAnswers::LiesSatzFreiantworten(int antRef, QStringList& tl) {
    // The list stays empty when the database, the table, its free-text columns or the record is
    // missing.
    tl.clear();
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblOpenAnswers))
        return;
    const QStringList felder = DataOps::RFields(files.fAntwortenDB, TblOpenAnswers);
    if (felder.isEmpty())
        return;
    QStringList cols;
    for (const QString& f : felder)
        cols << qi(f);
    SqlQuery q(files.fAntwortenDB, QStringLiteral("SELECT %1 FROM openanswers WHERE AntRef = ? LIMIT 1")
                                       .arg(cols.join(QLatin1Char(','))));
    if (!q.exec({antRef}) || !q.next())
        return;
    const FragenIndex fi(files.fFragenDB);
    for (int c = 0; c < felder.size(); ++c) {
        // Each column gives a header and a text, also when the text is empty, so the list holds
        // pairs.
        tl << QStringLiteral("[%1]").arg(fi.nrOfField(felder.at(c)));
        // Brackets in a text are escaped because a "[" at the start of a line marks a header;
        // SchreibSatzFreiantworten reverses this when it stores.
        tl << EscapeBrackets(q.stringValue(c));
    }
}

// Replaces the free texts of a record as a whole: makes sure its row exists, clears its free-text
// columns and then stores the blocks one by one. A question without a block therefore loses its
// text in openanswers.
bool TOpenAnswers::SchreibSatzFreiantworten(int antRef, QStringList& lines) {
    if (!files.ensureAntwortenDB())
        return false;
    const QStringList oFelder = DataOps::RFields(files.fAntwortenDB, TblOpenAnswers);
    const QStringList aFelder = DataOps::RFields(files.fAntwortenDB, TblAnswers);
    const FragenIndex fi(files.fFragenDB);
    QString text = lines.join(QStringLiteral("\r\n"));
    // The caller's list is empty from here on, even if the writing fails; a caller that still
    // needs it must pass a copy.
    lines.clear();

    SqlTransaction tr(files.fAntwortenDB);
    // The row has to exist first, since the statements below are updates and an update without a
    // matching row changes nothing and reports no error.
    if (files.fAntwortenDB
                .scalar(QStringLiteral("SELECT count(*) FROM openanswers WHERE AntRef = ?"), {antRef})
                .toInt() == 0 &&
        !files.fAntwortenDB.exec(QStringLiteral("INSERT INTO openanswers (AntRef) VALUES (?)"), {antRef}))
        return files.fail(files.fAntwortenDB.lastError());
    if (!oFelder.isEmpty()) {
        QStringList sets;
        for (const QString& f : oFelder)
            sets << qi(f) + QStringLiteral(" = NULL");
        if (!files.fAntwortenDB.exec(
                QStringLiteral("UPDATE openanswers SET %1 WHERE AntRef = ?").arg(sets.join(QLatin1Char(','))),
                {antRef}))
            return files.fail(files.fAntwortenDB.lastError());
    }
    bool ok = true;
    // Each pass cuts one block off the front. Text that does not begin with a header ends the
    // loop, so anything before the first "[" stops the reading.
    while (text.startsWith(QLatin1Char('['))) {
        const int close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            break;
        // A header without a readable number gives 0.
        const int n = text.mid(1, close - 1).toInt();
        // The answer runs from the line after the header up to the next header line; a header
        // followed directly by another header has an empty answer.
        const int next = text.indexOf(QLatin1String("\r\n["), close + 1);
        int start = close + 1;
        // In "[12]" CR LF "[13]" the next header's line break is found directly behind the
        // bracket, so it must not be skipped as the break after the header; the answer has length
        // 0.
        if (next != start && text.mid(start, 2) == QLatin1String("\r\n"))
            start += 2;
        QString antwort = next < 0 ? text.mid(start) : text.mid(start, next - start);
        // For "[12]" CR LF "ja" CR LF "[13]" the bracket closes at 3, the answer starts at 6 and
        // the next break is at 8, which gives "ja"; the rest from position 10 begins with "[13]"
        // again.
        text = next < 0 ? QString() : text.mid(next + 2);
        antwort = TrimTrailingCrLf(antwort);

        const FrageKurz* f = fi.frage(n);
        // A block of an unknown question is passed over without counting as a failure.
        if (!f || f->ref <= 0)
            continue;
        const QString feld = AntFeldName(f->ref);
        const QString wert = UnescapeBrackets(antwort);
        // Questions of other types have only their text stored here; their value in answers is not
        // touched. Both "f" and "F" go on to the part below, which also sets the mark in answers.
        if (f->typ.toLower() != QLatin1String("f")) {
            if (!oFelder.contains(feld)) {
                // The failure is remembered in the result, but the remaining blocks are still
                // written.
                ok = files.fail(QStringLiteral("Freitextfeld %1 fehlt").arg(feld));
                continue;
            }
            if (!files.fAntwortenDB.exec(
                    QStringLiteral("UPDATE openanswers SET %1 = ? WHERE AntRef = ?").arg(qi(feld)),
                    {wert, antRef}))
                ok = files.fail(files.fAntwortenDB.lastError());
            continue;
        }
        // The value for the table answers: 0 for no answer, 1 for plain free text, and the line
        // number for a drop-down list. With the lines prompt, "1;Bonn" and "2;Ulm" the answer "2"
        // gives 2.
        int pos = 0;
        if (!antwort.isEmpty())
            pos = f->dropdown ? dropdownPos(f->dropdowntext, antwort) : 1;
        // An empty answer, or one that is not in the drop-down list, is stored as no answer. The
        // text column needs no update, as it was set to NULL above.
        if (pos <= 0) {
            if (aFelder.contains(feld) &&
                !files.fAntwortenDB.exec(
                    QStringLiteral("UPDATE answers SET %1 = NULL WHERE RefNrA = ?").arg(qi(feld)), {antRef}))
                ok = files.fail(files.fAntwortenDB.lastError());
            continue;
        }
        // Text and mark belong together, so neither is written when one of the columns is missing.
        if (!oFelder.contains(feld) || !aFelder.contains(feld)) {
            ok = files.fail(QStringLiteral("Antwortfeld %1 fehlt").arg(feld));
            continue;
        }
        if (!files.fAntwortenDB.exec(
                QStringLiteral("UPDATE openanswers SET %1 = ? WHERE AntRef = ?").arg(qi(feld)),
                {wert, antRef}) ||
            !files.fAntwortenDB.exec(
                QStringLiteral("UPDATE answers SET %1 = ? WHERE RefNrA = ?").arg(qi(feld)), {pos, antRef}))
            ok = files.fail(files.fAntwortenDB.lastError());
    }
    // Blocks written before a failure stay stored.
    if (!tr.commit())
        return files.fail(files.fAntwortenDB.lastError());
    return ok;
}

QString TOpenAnswers::LiesFreiantwort(int frageNr) {
    // Reads for the record on which TableA stands, so that table must be open and positioned.
    if (!files.TableA.isOpen() || files.TableA.eof() || !files.ensureAntwortenDB())
        return {};
    const QString feld = AntFeldName(
        files.fFragenDB.scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ? LIMIT 1"), {frageNr})
            .toInt());
    if (!files.fAntwortenDB.hasField(TblOpenAnswers, feld))
        return {};
    return EscapeBrackets(
        files.fAntwortenDB
            .scalar(QStringLiteral("SELECT %1 FROM openanswers WHERE AntRef = ? LIMIT 1").arg(qi(feld)),
                    {files.TableA.value(A::RefNrA)})
            .toString());
}

bool TOpenAnswers::SchreibFreiAntwort(const QString& feld, const QString& s) {
    if (!files.TableA.isOpen() || !files.ensureAntwortenDB())
        return files.fail(QStringLiteral("Die Antworttabelle ist nicht geöffnet!"));
    // Remembered because posting ends the editing, which is taken up again at the end.
    const bool bearbeitet =
        files.TableA.state() == SqlTable::State::Edit || files.TableA.state() == SqlTable::State::Insert;
    // The pending changes of the record are stored before its free text, and nothing is written
    // when that fails.
    if (bearbeitet && !files.TableA.post())
        return files.fail(files.TableA.lastError());
    // Read after the post, so that the text is tied to the record as it was stored.
    const QVariant ref = files.TableA.value(A::RefNrA);
    bool ok = true;
    if (!files.fAntwortenDB.hasField(TblOpenAnswers, feld)) {
        ok = files.fail(QStringLiteral("Freitextfeld %1 fehlt").arg(feld));
    } else {
        SqlTransaction tr(files.fAntwortenDB);
        const bool da =
            files.fAntwortenDB
                .scalar(QStringLiteral("SELECT count(*) FROM openanswers WHERE AntRef = ?"), {ref})
                .toInt() > 0;
        // Both statements take the text first and the reference second, so one call below serves
        // either of them.
        const QString sql = da ? QStringLiteral("UPDATE openanswers SET %1 = ? WHERE AntRef = ?")
                               : QStringLiteral("INSERT INTO openanswers (%1, AntRef) VALUES (?, ?)");
        if (!files.fAntwortenDB.exec(sql.arg(qi(feld)), {UnescapeBrackets(s), ref}) || !tr.commit())
            ok = files.fail(files.fAntwortenDB.lastError());
    }
    // Editing resumes even if storing the text failed. A record that was being inserted is now an
    // existing one and comes back in edit state.
    if (bearbeitet)
        files.TableA.edit();
    return ok;
}

bool TOpenAnswers::LoescheFreiAntwortDatensatz(int antRef) {
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblOpenAnswers))
        return false;
    // Deleting a record that has no free texts also succeeds.
    return files.fAntwortenDB.exec(QStringLiteral("DELETE FROM openanswers WHERE AntRef = ?"), {antRef}) ||
           files.fail(files.fAntwortenDB.lastError());
}

// ---------------------------------------------------------------------------- orphaned texts

void TOpenAnswers::SetOACleared(bool value) {
    if (!files.ensureAntwortenDB())
        return;
    // The flag lives in the first row of evalists, the row that isOACleared reads. An empty table
    // gets a row for it; further rows are not touched.
    if (files.fAntwortenDB.scalar(QStringLiteral("SELECT count(*) FROM evalists")).toInt() == 0)
        files.fAntwortenDB.exec(QStringLiteral("INSERT INTO evalists (OAcleared) VALUES (?)"), {value});
    else
        files.fAntwortenDB.exec(
            QStringLiteral(
                "UPDATE evalists SET OAcleared = ? WHERE rowid = (SELECT min(rowid) FROM evalists)"),
            {value});
}

// Besides reading the flag this brings an older table layout up to date: a missing table or column
// is created, and the answer is then false, so that the clean-up runs.
bool TOpenAnswers::isOACleared() {
    if (!files.ensureAntwortenDB())
        return false;
    if (!files.fAntwortenDB.tableExists(TblEvalists)) {
        tables.CreateTableEva();
        return false;
    }
    if (!files.fAntwortenDB.hasField(TblEvalists, A::OAcleared)) {
        tables.AddBoolField(TblEvalists, A::OAcleared);
        SetOACleared(false);
        return false;
    }
    // An empty table gives no value, which counts as 0 and so as not cleared.
    return files.fAntwortenDB.scalar(QStringLiteral("SELECT OAcleared FROM evalists ORDER BY rowid LIMIT 1"))
               .toInt() != 0;
}

void TOpenAnswers::FreieBereinigen() {
    // The flag is asked first because that call also opens the answer database, on which the table
    // checks depend.
    if (isOACleared() || !files.fAntwortenDB.tableExists(TblOpenAnswers) ||
        !files.fAntwortenDB.tableExists(TblAnswers)) {
        // With one of the tables missing there is nothing to compare, so the clean-up is marked as
        // done.
        if (files.fAntwortenDB.isOpen() && !isOACleared())
            SetOACleared(true);
        return;
    }
    const QString logName = files.SurveyFile(QStringLiteral("log"));
    QStringList log;
    if (QFileInfo::exists(logName))
        ReadTextLines(logName, log);
    // The log is read in full and written back in full; the old length tells afterwards whether
    // lines were added.
    const int vorher = static_cast<int>(log.size());
    {
        SqlTransaction tr(files.fAntwortenDB);
        // Uses the same condition as the deletion and runs before it, so the log names the rows
        // about to go. NULL needs its own test, since NULL NOT IN (...) is not true in SQL; such a
        // row is logged as 0.
        SqlQuery q(files.fAntwortenDB,
                   QStringLiteral("SELECT AntRef FROM openanswers WHERE AntRef IS NULL OR AntRef NOT IN "
                                  "(SELECT RefNrA FROM answers) ORDER BY rowid"));
        const QString jetzt = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
        if (q.exec())
            while (q.next())
                log << jetzt + QStringLiteral("  freie gelöscht: ") + QString::number(q.intValue(0));
        files.fAntwortenDB.exec(QStringLiteral(
            "DELETE FROM openanswers WHERE AntRef IS NULL OR AntRef NOT IN (SELECT RefNrA FROM answers)"));
        tr.commit();
    }
    if (log.size() > vorher) {
        QString err;
        if (!WriteTextLines(logName, log, {}, &err))
            files.fail(err);
    }
    SetOACleared(true);
}

// ---------------------------------------------------------------------------------- listings

QString TOpenAnswers::SaveFreie2Fre(bool sichern, bool ohneNr, bool filtern, bool* geschrieben) {
    // Set at once, so that the early return below reports that nothing was written.
    if (geschrieben)
        *geschrieben = false;
    files.MakeAntFeldListe();
    QString result;
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblOpenAnswers))
        return result;
    DataOps::AntRefIndex(files.fAntwortenDB);
    const QStringList felder = DataOps::RFields(files.fAntwortenDB, TblOpenAnswers);
    const FragenIndex fi(files.fFragenDB);
    // Runs parallel to felder: entry c is the question number of column c.
    QList<int> nummern;
    QStringList cols;
    for (const QString& f : felder) {
        nummern << fi.nrOfField(f);
        // The prefix is needed because answers can have a column of the same name.
        cols << QStringLiteral("o.") + qi(f);
    }
    if (!felder.isEmpty()) {
        // The join leaves out texts whose answer record is gone, and the order by AntRef gives the
        // ascending references that TSatzNummern requires.
        SqlQuery q(files.fAntwortenDB,
                   QStringLiteral("SELECT a.RefNrA, a.MX, %1 FROM openanswers o CROSS JOIN answers a ON "
                                  "a.RefNrA = o.AntRef ORDER BY o.AntRef")
                       .arg(cols.join(QLatin1Char(','))));
        if (q.exec()) {
            // The number counts every answer record, also those left out by the filter.
            TSatzNummern satzNr(files.fAntwortenDB, !ohneNr);
            while (q.next()) {
                // With the filter on, records whose MX is not 0 are left out.
                if (filtern && q.doubleValue(1) != 0)
                    continue;
                QStringList entries;
                for (int c = 0; c < felder.size(); ++c) {
                    // The first two columns of the query are RefNrA and MX, hence the offset of 2.
                    const QString t = listenText(q.stringValue(c + 2));
                    if (t.isEmpty())
                        continue;
                    const QString n = QString::number(nummern.at(c));
                    // The padded number in front is only a sort key: as text "12" would come
                    // before "2", but "000012" comes after "000002". The encoded line breaks keep
                    // an entry in one piece until it is written out.
                    entries << PadLeft(n, 6, QLatin1Char('0')) + QLatin1Char('[') + n + QStringLiteral("] ") +
                                   EncodeLineBreaks(EscapeBrackets(t));
                }
                if (entries.isEmpty())
                    continue;
                std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
                    return a.compare(b, Qt::CaseInsensitive) < 0;
                });
                // Works on neighbours and so needs the sorting above with the same comparison.
                // Entries can only be equal when two columns lead to the same question number.
                entries.erase(std::unique(entries.begin(), entries.end(),
                                          [](const QString& a, const QString& b) {
                                              return a.compare(b, Qt::CaseInsensitive) == 0;
                                          }),
                              entries.end());
                // The same form as TFreiTexte::NrKopf; TFreiTexte and SaveFreie2FreSorted find the
                // records by it.
                if (!ohneNr)
                    result += QStringLiteral("--- Nr %1 ---\r\n").arg(satzNr.von(q.intValue(0)));
                // Cuts off the six digits of the sort key and restores the line breaks.
                for (const QString& e : entries)
                    result += TagToCrLf(e.mid(6)) + QStringLiteral("\r\n");
            }
        } else {
            files.fail(q.lastError());
        }
    }
    if (sichern) {
        QString err;
        const bool ok = WriteTextFile(files.SurveyFile(ExtFrei), result, utf8BomCrLf(), &err);
        if (!ok)
            files.fail(err); // names the file and the reason
        if (geschrieben)
            *geschrieben = ok;
    }
    return result;
}

QString TOpenAnswers::SaveFreie2FreSorted(bool sichern, bool filtern, bool nummeriert, bool* geschrieben) {
    bool freOk = false;
    // Always asks for record headers, because the parsing below takes the record number from them;
    // the listing by record is thus written even when sichern is false.
    const QString fre = SaveFreie2Fre(true, false, filtern, &freOk);
    if (files.fFragenliste.isEmpty())
        questions.FragenEinlesen(false);
    // One slot per question: its heading and the texts in the order of the records.
    QList<QStringList> faecher(files.fFrageAnzahl + 1);
    const QStringList lines = SplitLines(fre);
    int k = 0;
    int q = -1;
    QStringList text;
    // Files the text collected so far under its question and resets the state. Texts of numbers
    // outside 1..fFrageAnzahl are dropped, and a question gets its heading only with its first
    // text.
    auto flush = [&]() {
        if (q >= 1 && q <= files.fFrageAnzahl && !text.isEmpty()) {
            const QString joined = text.join(QStringLiteral("\r\n"));
            if (!joined.isEmpty()) {
                QStringList& slot = faecher[q];
                if (slot.isEmpty()) {
                    const TFrage* f = files.fFragenliste.value(q);
                    slot << QStringLiteral("[%1] %2").arg(q).arg(f ? f->FrageText : QString());
                }
                QStringList tl = SplitLines(joined);
                // Only the first line of a text carries the dash: record 3 gives "- (3) ja", and
                // its further lines are indented below.
                tl[0] = (nummeriert ? QStringLiteral("- (%1) ").arg(k) : QStringLiteral("- ")) + tl[0];
                slot << tl;
            }
        }
        q = -1;
        text.clear();
    };
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("--- Nr "))) {
            // Must come before k changes, since the text still pending belongs to the previous
            // record.
            flush();
            k = line.mid(7).section(QLatin1Char(' '), 0, 0).toInt();
        } else if (line.startsWith(QLatin1Char('['))) {
            flush();
            // In "[12] ja" the bracket closes at 3; the number is 12 and the text starts two
            // places further, behind the blank. Brackets inside texts were escaped by
            // SaveFreie2Fre, so such a line is taken as a header.
            const int close = line.indexOf(QLatin1Char(']'));
            q = line.mid(1, close - 1).toInt();
            text << line.mid(close + 2);
        } else if (q >= 0) {
            text << line;
        }
    }
    // The last text has no header after it that would file it.
    flush();
    QStringList out;
    const QString einzug(nummeriert ? 11 : 3, QLatin1Char(' '));
    // Lines that begin with "[", "(" or "-" are left as they are, which covers the headings and
    // the first lines of the texts; other lines get the indentation.
    for (const QStringList& slot : faecher)
        for (const QString& l : slot)
            out << (l.startsWith(QLatin1Char('[')) || l.startsWith(QLatin1Char('(')) ||
                            l.startsWith(QLatin1Char('-'))
                        ? l
                        : einzug + l);
    QString result;
    for (const QString& l : out)
        result += l + QStringLiteral("\r\n");
    if (geschrieben)
        *geschrieben = freOk;
    if (sichern) {
        QString err;
        const bool ok = WriteTextFile(files.SurveyFile(QStringLiteral("ans")), result, utf8BomCrLf(), &err);
        if (!ok)
            files.fail(err); // names the file and the reason
        // Reports success only if both listings were written, as the one by record is produced
        // here too.
        if (geschrieben)
            *geschrieben = freOk && ok;
    }
    return result;
}

QString TOpenAnswers::HoleFreieAntworten(int fnr, bool nummeriert, bool gefiltert) {
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblOpenAnswers))
        return {};
    const QVariant ref =
        files.fFragenDB.scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ? LIMIT 1"), {fnr});
    const QString feld = AntFeldName(ref.toInt());
    // The query reads the column from both tables, so it must exist in both.
    if (!ref.isValid() || !files.fAntwortenDB.hasField(TblOpenAnswers, feld) ||
        !files.fAntwortenDB.hasField(TblAnswers, feld))
        return {};
    DataOps::AntRefIndex(files.fAntwortenDB);
    // Only the records with a text are read: the free texts walked in the order of their index, each
    // with its answer record (CROSS JOIN keeps that order of the loops); an empty text is never shown.
    SqlQuery q(files.fAntwortenDB,
               QStringLiteral("SELECT a.RefNrA, a.MX, a.quelle, a.%1, o.%1 FROM openanswers o CROSS JOIN answers a "
                              "ON a.RefNrA = o.AntRef WHERE o.%1 <> '' ORDER BY o.AntRef")
                   .arg(qi(feld)));
    QString result;
    if (!q.exec())
        return result;
    TSatzNummern nummern(files.fAntwortenDB, nummeriert);
    while (q.next()) {
        if (gefiltert && q.doubleValue(1) != 0)
            continue;
        // A text is shown only if the answer column is set to a value other than 0; records whose
        // source is QuelleInternet are exempt from this.
        if ((q.isNull(3) || q.doubleValue(3) == 0) && q.intValue(2) != QuelleInternet)
            continue;
        const QString text = EscapeBrackets(TagToCrLf(q.stringValue(4)));
        if (text.isEmpty())
            continue;
        // The text is filled in last, so a "%1" inside it is not taken for a placeholder.
        // HoleAntwortenliste recognizes the answers by the ">> " of the form without numbers.
        result += nummeriert ? QStringLiteral("[%1]\r\n%2").arg(nummern.von(q.intValue(0))).arg(text)
                             : QStringLiteral(">> ") + text;
        result += QStringLiteral("\r\n");
    }
    return result;
}

QString TOpenAnswers::HoleAntwortenliste(int fnr) {
    if (answers.GetAntwortAnzahl() < 1)
        return {};
    questions.FragenEinlesen(true);
    const TFrage* f = files.fFragenliste.value(fnr);
    // The list has a blank record at 0, so a number below 1 must be refused separately.
    if (!f || fnr < 1)
        return {};
    QStringList werte;
    if (f->Typ == FrageTyp::Frei || f->Typ == FrageTyp::FreiListe) {
        // Only lines with the ">> " mark are taken, so a text of several lines normally counts
        // with its first one.
        for (const QString& l : SplitLines(HoleFreieAntworten(fnr, false, false)))
            if (l.startsWith(QLatin1String(">> ")))
                werte << l.mid(3);
    } else if (f->Typ == FrageTyp::Masszahl && fnr < files.fAntFelder.size() &&
               files.fAntwortenDB.hasField(TblAnswers, files.fAntFelder.at(fnr))) {
        SqlQuery q(files.fAntwortenDB, QStringLiteral("SELECT DISTINCT %1 FROM answers WHERE %1 IS NOT NULL")
                                           .arg(qi(files.fAntFelder.at(fnr))));
        if (q.exec())
            while (q.next())
                werte << DataOps::ZahlText(q.doubleValue(0));
    } else {
        return {};
    }
    // The values are compared as text, numbers too, so "10" comes before "9". Removing duplicates
    // depends on this order.
    std::sort(werte.begin(), werte.end());
    werte.erase(std::unique(werte.begin(), werte.end()), werte.end());
    QString result;
    for (const QString& w : werte)
        result += w + QStringLiteral("\r\n");
    return result;
}

QString TOpenAnswers::HoleAlleIntegerAntworten(int fnr, int stellen) {
    if (!files.ensureAntwortenDB())
        return {};
    const QVariant ref =
        files.fFragenDB.scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ? LIMIT 1"), {fnr});
    const QString feld = AntFeldName(ref.toInt());
    if (!ref.isValid() || !files.fAntwortenDB.hasField(TblAnswers, feld))
        return {};
    SqlQuery q(files.fAntwortenDB,
               QStringLiteral("SELECT %1 FROM answers WHERE %1 IS NOT NULL AND %1 <> 0 ORDER BY RefNrA")
                   .arg(qi(feld)));
    QString result;
    if (q.exec())
        while (q.next())
            result += PadLeft(QString::number(qRound64(q.doubleValue(0))), stellen, QLatin1Char('0')) +
                      QStringLiteral("\r\n");
    return result;
}

bool TOpenAnswers::FreiAntwortfeldfuellen(const QString& feld, const QString& inhalt) {
    if (!files.fFragenDB.isOpen() || !files.ensureAntwortenDB())
        return false;
    const QVariant ref = files.fFragenDB.scalar(
        QStringLiteral("SELECT RefNrQ FROM questions WHERE Frage = ? LIMIT 1"), {feld});
    // A question text that does not exist is not an error; there is simply nothing to fill.
    if (!ref.isValid() || ref.isNull())
        return true;
    const QString f = AntFeldName(ref.toInt());
    if (!files.fAntwortenDB.hasField(TblAnswers, f))
        return files.fail(QStringLiteral("Antwortfeld %1 fehlt").arg(f));
    SqlTransaction tr(files.fAntwortenDB);
    // Marks the question as answered in each answer record. The text goes only into rows that
    // openanswers already has; none are added.
    bool ok = files.fAntwortenDB.exec(QStringLiteral("UPDATE answers SET %1 = 1").arg(qi(f)));
    if (ok && files.fAntwortenDB.hasField(TblOpenAnswers, f))
        ok = files.fAntwortenDB.exec(QStringLiteral("UPDATE openanswers SET %1 = ?").arg(qi(f)), {inhalt});
    if (!ok || !tr.commit())
        return files.fail(files.fAntwortenDB.lastError());
    // The open tables may still hold the old values, so they are closed and have to be opened
    // again.
    files.TableA.close();
    files.TableOA.close();
    files.TableF.close();
    return true;
}

// ------------------------------------------------------------------------------ answer sheet

QString TOpenAnswers::HoleAntwortbogen(int bogenNr) {
    if (!files.ensureAntwortenDB() || !files.fFragenDB.isOpen())
        return {};
    SqlQuery a(files.fAntwortenDB, QStringLiteral("SELECT * FROM answers WHERE RefNrA = ?"));
    if (!a.exec({bogenNr}) || !a.next())
        return {};
    // Values by column name, so that each question can be looked up by its field.
    QHash<QString, QVariant> werte;
    for (int c = 0; c < a.columnCount(); ++c)
        werte.insert(a.columnName(c), a.value(c));
    QHash<QString, QString> texte;
    if (files.fAntwortenDB.tableExists(TblOpenAnswers)) {
        SqlQuery o(files.fAntwortenDB, QStringLiteral("SELECT * FROM openanswers WHERE AntRef = ? LIMIT 1"));
        if (o.exec({bogenNr}) && o.next())
            for (int c = 0; c < o.columnCount(); ++c)
                texte.insert(o.columnName(c), o.stringValue(c));
    }
    const FragenIndex fi(files.fFragenDB);
    QString result;
    for (int n = 1; n <= files.fFrageAnzahl; ++n) {
        const FrageKurz* f = fi.frage(n);
        // A number without a question gives no line, so line n stands for question n only while
        // the numbers have no gaps; erweiterePosListUmAntworten counts on that.
        if (!f)
            continue;
        const QString feld = AntFeldName(f->ref);
        const QVariant v = werte.value(feld);
        // The fields are type, item count, other-answer flag, value and an extra. A descending
        // scale of 5 items with the value 2 gives "s;5;False;2;1".
        QString line = f->typ + QLatin1Char(';') + QString::number(f->items) + QLatin1Char(';') +
                       (f->sonstiges ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char(';') +
                       (v.isNull() ? QString() : DataOps::ZahlText(v.toDouble())) + QLatin1Char(';');
        if ((f->typ == QLatin1String("f") || f->typ == QLatin1String("F") || f->sonstiges) &&
            texte.contains(feld))
            line += CrLfToCrLfTag(texte.value(feld));
        if (f->typ == QLatin1String("s") && f->descending)
            line += QLatin1Char('1');
        if (f->typ == QLatin1String("A") && !v.isNull() && v.toDouble() > 0)
            line += dropdownWert(f->dropdowntext, qRound(v.toDouble()));
        result += line + QStringLiteral("\r\n");
    }
    return result;
}

QString TOpenAnswers::AntwortbogenDateiName() const {
    return files.SurveyFile(QStringLiteral("abg"));
}

// Works in two passes over the positions file: the first carries the question numbers down to the
// answer lines, the second appends the answers from the sheet. Since answers are only appended and
// the file is rewritten in place, it has to start without them.
bool TOpenAnswers::erweiterePosListUmAntworten(int bogenNr) {
    const QString posName = files.GetFragebogenOrdner() + QStringLiteral("positions.txt");
    QStringList pos;
    QString err;
    if (!ReadTextLines(posName, pos, &err))
        return files.fail(err);

    // Pre-assigned questions are not filled in: their answer lines get box number 0.
    QStringList vorbelegt;
    for (const QString& paar : fVorbelegungszeile.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        vorbelegt << paar.section(QLatin1Char(':'), 0, 0).trimmed();
    // The semicolons around the list and around the number searched for keep question 1 from
    // matching an entry 12.
    const QString vorbelegtListe = QLatin1Char(';') + vorbelegt.join(QLatin1Char(';')) + QLatin1Char(';');

    // Counts the fields from 1; a field beyond the end reads as empty. The index must be at least
    // 1.
    auto item = [](const QStringList& items, int i) {
        return i <= items.size() ? items.at(i - 1) : QString();
    };
    auto leer = [](const QString& s) { return s.isEmpty() || s == QLatin1String(" "); };

    // Answer lines before the first question line get the number 0 and so no answer.
    QString q = QStringLiteral("0");
    for (int z = 1; z < pos.size(); ++z) {
        QStringList items = pos.at(z).split(QLatin1Char(';'));
        if (items.size() <= 6)
            continue;
        const QString art = items.at(0);
        if (art == QLatin1String("f")) {
            // A question line sets the number for the "t" and "h" lines that follow it, up to the
            // next question line.
            q = items.at(4);
        } else if (art == QLatin1String("t") || art == QLatin1String("h")) {
            items[4] = q;
            items[5] = q;
            if (art == QLatin1String("t") && vorbelegtListe.contains(QLatin1Char(';') + q + QLatin1Char(';')))
                items[5] = QStringLiteral("0");
            pos[z] = items.join(QLatin1Char(';'));
        }
    }

    const QString bogen = HoleAntwortbogen(bogenNr);
    const QStringList bogenZeilen = SplitLines(bogen);
    for (int z = 1; z < pos.size(); ++z) {
        const QStringList items = pos.at(z).split(QLatin1Char(';'));
        if (items.size() <= 6)
            continue;
        const QString art = items.at(0);
        if (art != QLatin1String("h") && art != QLatin1String("t") && art != QLatin1String("k"))
            continue;
        // Field 6 is the box number; 0 or less means that nothing is filled in, as for the
        // pre-assigned questions above.
        const int c = item(items, 6).trimmed().toInt();
        if (c <= 0)
            continue;
        const int qn = item(items, 5).trimmed().toInt();
        const QString t = item(items, 11).left(1);
        const QStringList sheet = qn >= 1 && qn <= bogenZeilen.size()
                                      ? bogenZeilen.at(qn - 1).split(QLatin1Char(';'))
                                      : QStringList();
        const QString v = item(sheet, 4);
        // A free text may itself contain ";", so everything from the fifth field on is joined
        // together again.
        const QString x = sheet.size() > 4 ? sheet.mid(4).join(QLatin1Char(';')) : QString();
        QString line = pos.at(z);
        // A line is filled when the sheet has a value, or when it has an extra and field 12 of the
        // line is blank.
        if (!leer(v) || (!x.isEmpty() && leer(item(items, 12)))) {
            if (t == QLatin1String("A") || t == QLatin1String("m")) {
                line += QLatin1Char(';') + v;
            } else if (t == QLatin1String("f") || t == QLatin1String("F")) {
                line += QLatin1Char(';') + x;
            } else if (t == QLatin1String("a") || t == QLatin1String("w")) {
                double d = 0;
                const qint64 bits = LiesZahl(v, d) ? static_cast<qint64>(d) : 0;
                // The value is a bit set in which box c has bit c - 1: the value 5 is binary 101
                // and crosses boxes 1 and 3. The bound keeps the shift in range.
                if (c >= 1 && c <= 31 && ((bits >> (c - 1)) & 1))
                    line += QStringLiteral(";1");
            } else if (t == QLatin1String("s")) {
                double d = 0;
                const int wert = LiesZahl(v, d) ? qRound(d) : 0;
                const int anzahl = item(sheet, 2).toInt();
                // Deliberate: one box, the one the value names. A descending scale counts its values
                // from its last box (box c shows the value anzahl - c + 1), so its value never names
                // box `wert` as well; testing both crossed two boxes.
                const int kasten = x == QLatin1String("1") ? anzahl - wert + 1 : wert;
                // With 5 boxes the value 2 crosses box 2, or box 5 - 2 + 1 = 4 on a descending
                // scale.
                if (c == kasten)
                    line += QStringLiteral(";1");
            }
        }
        pos[z] = line;
    }
    bool ok = true;
    // The answer sheet is kept under its own name, apart from the free-text listing <name>.ans.
    TextFileOptions o;
    o.ending = LineEnding::CrLf;
    // Both files are attempted even if the first one fails; a failure of either makes the result
    // false.
    if (!WriteTextFile(AntwortbogenDateiName(), bogen, o, &err))
        ok = files.fail(err);
    if (!WriteTextLines(posName, pos, o, &err))
        ok = files.fail(err);
    return ok;
}
