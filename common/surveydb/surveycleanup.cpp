// Maintenance of a survey: repair of question settings and removal of empty answer records, the
// adjustment of older questionnaire files, moving jump marks between item texts and their own field,
// the date filter, the filter list, the computer-name question and a fresh answers database.
#include "common/surveydb/surveycleanup.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/surveydb/answermarks.h"
#include "common/surveydb/dataops_util.h"
#include "common/surveydb/questionediting.h"
#include "common/surveydb/sidelists.h"
#include "common/surveydb/surveyanswers.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyquestions.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QFileInfo>
#include <QLocale>

using namespace SurveySchema;
using DataOps::qi;

namespace {

// True only for a text of exactly one character that occurs in the letters, so an empty or longer
// type code matches nothing. The comparison is case-sensitive: "awsA" covers both "a" and "A", but
// not "S".
bool isIn(const QString& t, const char* letters) {
    return t.size() == 1 && QByteArray(letters).contains(t.at(0).toLatin1());
}

// Cuts an item line at its jump marker: the item text (trimmed) and the marker part (from the
// marker on), or an empty marker part.
QPair<QString, QString> splitJump(const QString& line) {
    // The long arrow has to be looked for first because it contains the short one. In "Ja --> 5"
    // the long arrow starts at position 3 and gives "Ja" and "--> 5"; searching for "->" would hit
    // position 4 and leave a stray "-" on the item text.
    int p = line.indexOf(QLatin1String("-->"));
    if (p < 0)
        p = line.indexOf(QLatin1String("->"));
    // A line without a marker goes back untrimmed, so callers can take an empty second part as the
    // sign that nothing was cut.
    if (p < 0)
        return {line, QString()};
    // The marker part keeps its arrow, which lets it be appended to an item again as it stands. It
    // is limited to 100 characters; anything beyond that is dropped.
    return {line.left(p).trimmed(), line.mid(p, 100)};
}

} // namespace

TSurveyCleanup::TSurveyCleanup(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
                               TSideLists& lists, TSurveyAnswers& answers, TQuestionEditing& editing,
                               TAnswerMarks& marks)
    : files(files), tables(tables), questions(questions), lists(lists), answers(answers), editing(editing),
      marks(marks) {}

// --------------------------------------------------------------------------------------- repair

bool TSurveyCleanup::DatenbankenBereinigen(bool stumm) {
    // Works in two stages: the question settings are corrected and committed first, then the
    // answer records without content are marked and deleted. The table objects are closed
    // beforehand because the SQL below changes the same tables directly. An error ends the method
    // at once with false, and question changes that are already committed stay in place even if
    // the answer stage fails.
    files.TableF.close();
    files.TableA.close();
    files.TableOA.close();
    files.tblEva.close();
    files.tblInfo.close();
    files.tblProps.close();
    if (!files.fFragenDB.isOpen() && !files.FragenDBConnect(true))
        return false;

    {
        SqlTransaction tr(files.fFragenDB);
        // These three statements clear settings for the question types named in each. The "<> 0"
        // test limits the writes to rows that really change; a NULL is not touched by it either.
        files.fFragenDB.exec(QStringLiteral(
            "UPDATE questions SET Sonstiges = 0 WHERE Typ IN ('s','m','f','F') AND Sonstiges <> 0"));
        files.fFragenDB.exec(QStringLiteral("UPDATE questions SET descending = 0 WHERE Typ IN "
                                            "('a','w','m','f','A','F') AND descending <> 0"));
        files.fFragenDB.exec(QStringLiteral(
            "UPDATE questions SET noCenter = 0 WHERE Typ IN ('a','w','m','f','A','F') AND noCenter <> 0"));

        // The column may be absent in a questionnaire file, so the statement that empties it
        // further down is chosen by this flag.
        const bool groups = files.fFragenDB.hasField(TblQuestions, Q::groups);
        struct Rec {
            qint64 ref;
            QString typ;
            int itemcount, minskala, maxskala, gruppe;
            double minwert;
            bool noCenter, descending;
            QString items;
        };
        // All records are read into memory and the query ends with its block, so the updates below
        // do not run while a SELECT on the same table is still open. The order by Nr matters too,
        // because the group handling compares each scale question with the one before it.
        QList<Rec> recs;
        {
            SqlQuery q(files.fFragenDB,
                       QStringLiteral("SELECT RefNrQ, Typ, Itemcount, Minskala, Maxskala, Gruppe, MinWert, "
                                      "noCenter, descending, Items FROM questions ORDER BY Nr, RefNrQ"));
            if (!q.exec())
                return files.fail(q.lastError());
            while (q.next())
                recs.append({q.intValue(0), q.stringValue(1), static_cast<int>(q.intValue(2)),
                             static_cast<int>(q.intValue(3)), static_cast<int>(q.intValue(4)),
                             static_cast<int>(q.intValue(5)), q.doubleValue(6), q.intValue(7) != 0,
                             q.intValue(8) != 0, q.stringValue(9)});
        }
        // No group has been seen yet. With the usual group numbers from 0 upwards, the first scale
        // question therefore always supplies the settings for its group.
        int letzteGruppe = -1;
        bool grNoCenter = false, grDescending = false;
        for (Rec& r : recs) {
            // For these types the number of lines in Items decides, and a differing Itemcount is
            // overwritten. The copy in memory is changed as well, since the scale checks below
            // compare against it.
            if (isIn(r.typ, "awsA")) {
                const int zeilen = static_cast<int>(MemoLines(r.items).size());
                if (zeilen != r.itemcount) {
                    r.itemcount = zeilen;
                    files.fFragenDB.exec(
                        QStringLiteral("UPDATE questions SET Itemcount = ? WHERE RefNrQ = ?"),
                        {zeilen, r.ref});
                }
            }
            // Everything from here on concerns scale questions only. Other types are skipped
            // before the group comparison, so one standing between two scale questions does not
            // break up their group.
            if (r.typ != QLatin1String("s"))
                continue;
            // The upper end is derived from the lower end and the number of items. With 5 items,
            // Minskala 0 and Maxskala 7 the new value is 5 + 0 - 1 = 4; with Minskala 1 it would
            // be 5.
            if (r.maxskala > r.itemcount)
                files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Maxskala = ? WHERE RefNrQ = ?"),
                                     {r.itemcount + r.minskala - 1, r.ref});
            if (r.minwert > r.itemcount)
                files.fFragenDB.exec(QStringLiteral("UPDATE questions SET MinWert = 0 WHERE RefNrQ = ?"),
                                     {r.ref});
            // The setting survives only where the scale starts at 0 or below. It is cleared in
            // memory too, so that the group comparison below works with the corrected value and a
            // first question does not hand the old one on to its group.
            if (r.noCenter && r.minskala > 0) {
                r.noCenter = false;
                files.fFragenDB.exec(
                    groups ? QStringLiteral("UPDATE questions SET noCenter = 0, groups = '' WHERE RefNrQ = ?")
                           : QStringLiteral("UPDATE questions SET noCenter = 0 WHERE RefNrQ = ?"),
                    {r.ref});
            }
            // Scale questions of one group share the centre and direction settings of the first.
            if (r.gruppe != letzteGruppe) {
                // A group is recognised by the change of its number from one scale question to the
                // next. If a number returns after a different group, it counts as a new group with
                // its own first question.
                letzteGruppe = r.gruppe;
                grNoCenter = r.noCenter;
                grDescending = r.descending;
            }
            // Group 0 means no group here: such questions may follow one another and still keep
            // different settings.
            if (r.gruppe > 0 && (r.noCenter != grNoCenter || r.descending != grDescending))
                files.fFragenDB.exec(
                    QStringLiteral("UPDATE questions SET noCenter = ?, descending = ? WHERE RefNrQ = ?"),
                    {grNoCenter, grDescending, r.ref});
        }
        if (!tr.commit())
            return files.fail(files.fFragenDB.lastError());
    }

    // A survey without an answers file skips this stage and still counts as cleaned up
    // successfully.
    if (QFileInfo::exists(files.GetAntDateiName())) {
        files.SetAntDateiName(files.GetAntDateiName());
        if (!files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblAnswers))
            return files.fail(files.fAntwortenDB.lastError());
        // A record is empty when none of its answer fields and none of its free texts holds a value.
        const QString leer = DataOps::AllEmptyExpr(DataOps::RFields(files.fAntwortenDB, TblAnswers));
        // The mark -1 selects a record for deletion. The condition is extended below so that a
        // record with empty answer fields but at least one filled free text is not marked.
        QString sql = QStringLiteral("UPDATE answers SET MX = -1 WHERE ") + leer;
        if (files.fAntwortenDB.tableExists(TblOpenAnswers)) {
            const QStringList oFelder = DataOps::RFields(files.fAntwortenDB, TblOpenAnswers);
            if (!oFelder.isEmpty())
                sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM openanswers o WHERE o.AntRef = "
                                      "answers.RefNrA AND NOT (%1))")
                           .arg(DataOps::AllEmptyExpr(oFelder, QStringLiteral("o."), true));
        }
        {
            // Declared before the transaction and therefore destroyed after it, so the cache
            // object lasts for as long as the transaction does.
            DataOps::GrosserCache cache(files.fAntwortenDB);
            SqlTransaction tr(files.fAntwortenDB);
            // The reset has to come before the marking, otherwise it could take away the marks
            // just set. If it fails, the marking statement is not run at all.
            if (!marks.ResetMarkierung() || !files.fAntwortenDB.exec(sql))
                return files.fail(files.fAntwortenDB.lastError());
            if (!tr.commit())
                return files.fail(files.fAntwortenDB.lastError());
        }
        // Runs outside the block above, when the marks are committed and the transaction object is
        // gone.
        if (!marks.DeleteMarkierteDaten())
            return false;
    }
    if (!stumm)
        AskUser(QStringLiteral("Datenbanken wurden bereinigt!"), mtInformation, mbOK);
    // The tables are left closed after a successful run, so a caller that goes on using them has
    // to reopen them, as VersionsAnpassungen does through refreshOpenTables.
    files.TableF.close();
    files.TableA.close();
    files.TableOA.close();
    return true;
}

// --------------------------------------------------------------------------- version adjustment

void TSurveyCleanup::VersionsAnpassungen() {
    if (!files.fFragenDB.isOpen())
        return;
    // The version text is carried along in v while the steps run. Files of 3.00 and 4.00 are first
    // raised to the 4.20 text and then pass through the common last step to 5.79 in the same call.
    QString v = files.fFragenDB.scalar(QStringLiteral("SELECT version FROM info LIMIT 1")).toString();
    const QString v420 = QStringLiteral("V=4.20;D=01/2010");
    auto headerNeu = [&]() {
        // The heading becomes a text field of 250 characters, keeping its text.
        const QString text =
            files.fFragenDB.scalar(QStringLiteral("SELECT header FROM info LIMIT 1")).toString();
        // The text has been read by now, which must happen before the column is dropped. The info
        // table is closed because its columns are about to change.
        files.tblInfo.close();
        if (files.fFragenDB.hasField(TblInfo, Info::header))
            files.fFragenDB.dropColumn(TblInfo, Info::header);
        files.fFragenDB.addColumn(TblInfo, SqlField{Info::header, KindText(250), false, {}, false});
        files.fFragenDB.exec(QStringLiteral("UPDATE info SET header = ?"), {text});
    };
    if (v == QLatin1String("V=3.00;D=11/2007")) {
        // Swaps the two fields in a single statement. This works without a temporary column
        // because SQL evaluates both right-hand sides with the values from before the update.
        files.fFragenDB.exec(
            QStringLiteral("UPDATE questions SET Anleitung = Kommentar, Kommentar = Anleitung"));
        headerNeu();
        v = v420;
        files.fFragenDB.exec(QStringLiteral("UPDATE info SET version = ?"), {v});
    }
    if (v == QLatin1String("V=4.00;D=05/2008")) {
        headerNeu();
        v = v420;
        files.fFragenDB.exec(QStringLiteral("UPDATE info SET version = ?"), {v});
    }
    // Taken from v before the database gets its new version text, so it is true for files that
    // came in as 3.00, 4.00 or 4.20. CheckSkalenNullFehler depends on it. Another call on the
    // adjusted file reads 5.79 and sets it to false.
    SkalenNullFehler = v == v420;
    if (v.contains(QLatin1String("V=4.23")) || v.contains(QLatin1String("V=4.20")) ||
        v.contains(QLatin1String("V=4.95"))) {
        DatenbankenBereinigen(true);
        // The column has to exist before the next statement, which empties it along with setting
        // the version.
        if (!files.fFragenDB.hasField(TblInfo, Info::jumpcondis))
            tables.AddStringField(TblInfo, Info::jumpcondis, 0);
        files.fFragenDB.exec(QStringLiteral("UPDATE info SET version = ?, jumpcondis = ''"),
                             {QStringLiteral("V=5.79;D=11/2020")});
    }
    files.tblInfo.close();
    files.refreshOpenTables();
}

// ------------------------------------------------------------------------------------ jump marks

void TSurveyCleanup::SpruengeAusAntwortenUebertragen() {
    if (!files.fFragenDB.isOpen() || !files.fFragenDB.hasField(TblQuestions, Q::mitSprunginfo))
        return;
    // Reads all questions first and writes afterwards, once the query has ended with its block.
    // Items "Ja --> 5" and "Nein" become "Ja" and "Nein", with the jump entries "--> 5" and an
    // empty one.
    SqlTransaction tr(files.fFragenDB);
    QList<QVariantList> updates;
    {
        SqlQuery q(files.fFragenDB,
                   QStringLiteral("SELECT RefNrQ, Items FROM questions WHERE Nr BETWEEN 1 AND ?"));
        if (!q.exec({files.fFrageAnzahl}))
            return;
        while (q.next()) {
            QStringList items = MemoLines(q.stringValue(1));
            QStringList spruenge;
            bool gefunden = false;
            for (QString& line : items) {
                const auto [item, sprung] = splitJump(line);
                if (!sprung.isEmpty()) {
                    gefunden = true;
                    line = item;
                }
                // An entry is added for items without a jump as well, so that entry j always
                // belongs to item j. SpruengeInAntwortenUebertragen relies on this pairing by
                // position.
                spruenge << sprung;
            }
            updates.append({gefunden, gefunden ? QVariant(MemoText(items)) : QVariant(),
                            gefunden ? QVariant(MemoText(spruenge)) : QVariant(), q.value(0)});
        }
    }
    // Only questions in which a marker was found get new texts. For the others just the flag is
    // cleared, while Items and Sprunginfos stay as they are.
    for (const QVariantList& u : updates) {
        if (u.at(0).toBool())
            files.fFragenDB.exec(
                QStringLiteral(
                    "UPDATE questions SET mitSprunginfo = 1, Items = ?, Sprunginfos = ? WHERE RefNrQ = ?"),
                {u.at(1), u.at(2), u.at(3)});
        else
            files.fFragenDB.exec(QStringLiteral("UPDATE questions SET mitSprunginfo = 0 WHERE RefNrQ = ?"),
                                 {u.at(3)});
    }
    tr.commit();
}

// The way back: jump entries are appended to the item with the same position. Only questions with
// the flag set are read; the flag and the Sprunginfos field keep their content afterwards.
void TSurveyCleanup::SpruengeInAntwortenUebertragen() {
    if (!files.fFragenDB.isOpen() || !files.fFragenDB.hasField(TblQuestions, Q::mitSprunginfo))
        return;
    SqlTransaction tr(files.fFragenDB);
    QList<QVariantList> updates;
    {
        SqlQuery q(files.fFragenDB,
                   QStringLiteral("SELECT RefNrQ, Items, Sprunginfos FROM questions WHERE Nr BETWEEN 1 AND ? "
                                  "AND mitSprunginfo <> 0"));
        if (!q.exec({files.fFrageAnzahl}))
            return;
        while (q.next()) {
            QStringList items = MemoLines(q.stringValue(1));
            const QStringList spruenge = MemoLines(q.stringValue(2));
            bool angewandt = false;
            // Stops at the shorter of the two lists, so surplus jump entries are ignored and
            // surplus items stay unchanged.
            for (int j = 0; j < spruenge.size() && j < items.size(); ++j) {
                const QString& s = spruenge.at(j);
                if (s.isEmpty() || s == QLatin1String(" "))
                    continue;
                // A marker still present in the item is cut off first, so it is replaced and not
                // doubled: "Ja --> 3" with the entry "--> 5" becomes "Ja --> 5". Items with a
                // blank entry never get here and keep any marker they have.
                items[j] = splitJump(items.at(j)).first.trimmed() + QLatin1Char(' ') + s;
                angewandt = true;
            }
            if (angewandt)
                updates.append({MemoText(items), q.value(0)});
        }
    }
    // Each list is passed on directly as the parameters, so its order, Items and then RefNrQ, must
    // match the placeholders.
    for (const QVariantList& u : updates)
        files.fFragenDB.exec(
            QStringLiteral("UPDATE questions SET Items = ?, mitSprunginfo = 1 WHERE RefNrQ = ?"), u);
    tr.commit();
}

// ------------------------------------------------------------------------------------ date filter

bool TSurveyCleanup::DatumsFilterSetzen(const QDate& von, const QDate& bis) {
    if (!files.ensureAntwortenDB())
        return false;
    // Records without a date are never marked; a record selected for deletion keeps that mark.
    DataOps::GrosserCache cache(files.fAntwortenDB);
    SqlTransaction tr(files.fAntwortenDB);
    // The first ten characters of Time are compared as text, which works because ISO dates sort in
    // calendar order. Both limits belong to the range: with an end of 2026-03-31, a record from
    // the evening of that day is not marked, one from 2026-04-01 is. Records inside the range keep
    // their mark, as this statement only sets marks and removes none.
    const bool ok = files.fAntwortenDB.exec(
        QStringLiteral(
            "UPDATE answers SET MX = 1 WHERE Time IS NOT NULL AND Time <> '' AND substr(Time, 1, 10) <> "
            "'1899-12-30' AND (substr(Time, 1, 10) < ? OR substr(Time, 1, 10) > ?) AND (MX IS NULL OR MX >= "
            "0)"),
        {von.toString(Qt::ISODate), bis.toString(Qt::ISODate)});
    if (!ok || !tr.commit())
        return files.fail(files.fAntwortenDB.lastError());
    return true;
}

QString TSurveyCleanup::DatumsLesen() {
    if (!files.ensureAntwortenDB())
        return {};
    // Missing dates become NULL, which min and max pass over and sum counts. The test for a
    // missing date is the same as in DatumsFilterSetzen and should be changed in both places
    // together.
    SqlQuery q(
        files.fAntwortenDB,
        QStringLiteral(
            "SELECT min(d), max(d), sum(d IS NULL) FROM (SELECT CASE WHEN Time IS NULL OR Time = '' OR "
            "substr(Time, 1, 10) = '1899-12-30' THEN NULL ELSE substr(Time, 1, 10) END AS d FROM answers)"));
    // The minimum is NULL when no record has a date, which includes an empty table; a failed query
    // gives the same text.
    if (!q.exec() || !q.next() || q.isNull(0))
        return QStringLiteral("Daten ohne Datum");
    // The short date format with a four-digit year (01.03.2026), as the other date read-outs show it.
    const QLocale loc;
    QString fmt = loc.dateFormat(QLocale::ShortFormat);
    // Replaced only when the year is not yet four digits long, since "yyyy" itself contains "yy"
    // twice and would grow to eight letters.
    if (!fmt.contains(QLatin1String("yyyy")))
        fmt.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    QString s = loc.toString(QDate::fromString(q.stringValue(0), Qt::ISODate), fmt) + QStringLiteral(" - ") +
                loc.toString(QDate::fromString(q.stringValue(1), Qt::ISODate), fmt);
    if (q.intValue(2) > 0)
        s += QStringLiteral(" - %1 ohne").arg(q.intValue(2));
    return s;
}

// Needs VersionsAnpassungen to have run before, as that sets the flag tested here. The result is
// true only if at least one question is affected; otherwise the list stays empty.
bool TSurveyCleanup::CheckSkalenNullFehler(QString& fehlerliste) {
    fehlerliste.clear();
    if (!SkalenNullFehler || !files.fFragenDB.isOpen())
        return false;
    QStringList lines(files.fFrageAnzahl + 1);
    bool gefunden = false;
    SqlQuery q(
        files.fFragenDB,
        QStringLiteral("SELECT Nr, Itemcount FROM questions WHERE noCenter <> 0 AND Nr BETWEEN 1 AND ?"));
    if (q.exec({files.fFrageAnzahl}))
        while (q.next()) {
            // Integer division gives the position of the middle item, counted from 1: 5 items give
            // 5 / 2 + 1 = 3, and 4 items give 3 as well.
            lines[static_cast<int>(q.intValue(0))] = QString::number(q.intValue(1) / 2 + 1);
            gefunden = true;
        }
    if (gefunden)
        for (const QString& l : lines)
            fehlerliste += l + QStringLiteral("\r\n");
    return gefunden;
}

bool TSurveyCleanup::AlleFilterLoeschen() {
    QString err;
    // The filters are cleared by importing an empty list in place of the stored one, so the file
    // must be written before the import is called.
    if (!WriteTextFile(files.GetFilterListName(), QString(), {}, &err))
        return files.fail(err);
    lists.ImportList(TblEvalists, QStringLiteral("flt"), true);
    // The import keeps the file when it could not store it.
    return !QFileInfo::exists(files.GetFilterListName()) ||
           files.fail(QStringLiteral("Fehler in der Tabelle ") + TblEvalists);
}

// ---------------------------------------------------------------------------- added questions

bool TSurveyCleanup::PCNamenAlsFrageHinzu() {
    // The count is refreshed first because the new question takes the number directly after the
    // last one.
    files.UpdateFrageanzahl(true);
    const int nr = files.fFrageAnzahl + 1;
    TQuestionEditing::FrageWerte w;
    w.nr = nr;
    w.typ = FrageTyp::Frei;
    w.itemcount = 1;
    w.minS = 0;
    w.maxS = 4;
    w.Stellen = 16;
    w.minw = 0;
    w.maxW = 12;
    w.FrageText = QStringLiteral("PC_Name");
    w.SpMass = 0;
    const int ref = editing.FrageAnhaengen(w);
    if (ref <= 0)
        return false;
    // The question gets its own number as its group. This needs a separate update, as the record
    // number is known only after appending.
    files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Gruppe = ? WHERE RefNrQ = ?"), {nr, ref});
    answers.ErweitereAntwortenUmEins(ref);
    files.UpdateFrageanzahl(true);
    // The free text column is added only if there is an answers file and the column is not there
    // yet, for instance from the extension just above.
    if (QFileInfo::exists(files.GetAntDateiName()) && files.ensureAntwortenDB() &&
        !files.fAntwortenDB.hasField(TblOpenAnswers, AntFeldName(ref)))
        tables.FreiAntwortFeldAnlegen(ref, 20, QLatin1Char('t'));
    files.MakeAntFeldListe();
    return true;
}

bool TSurveyCleanup::AntwortenDateiAnlegen(const QString& fname) {
    const QFileInfo fi(fname);
    const QString base = fi.path() + QLatin1Char('/') + fi.completeBaseName();
    files.SetFragebogenDateiName(base + QStringLiteral(".qdf"));
    if (!files.FragenDBConnect(true))
        return false;
    // The question count must be up to date at this point, because it is passed to MakeAntDatei as
    // the number of question records.
    files.UpdateFrageanzahl(true);
    files.MakeAntFeldListe();
    answers.MakeAntDatei(base + QStringLiteral(".qda"), files.fFrageAnzahl);
    files.FragenDBDisconnect();
    // True means that the file is there, not that it is new: if the user refuses the re-creation,
    // the restored old file gives the same result.
    return QFileInfo::exists(base + QStringLiteral(".qda"));
}
