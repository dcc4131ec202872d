// Changing the questions table: appending, inserting, deleting and renumbering questions together
// with their group numbers and answer columns, single field updates, jump markers, and the computed
// variables stored as question records after the questions.
#include "common/surveydb/questionediting.h"
#include "common/settings/inifile.h"
#include "common/surveydb/dataops_util.h"
#include "common/surveydb/sidelists.h"
#include "common/surveydb/surveyanswers.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyinfo.h"
#include "common/surveydb/surveyquestions.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QFileInfo>

using namespace SurveySchema;
using DataOps::qi;

namespace {

// Numbers at or above this are temporary numbers of a question being inserted.
constexpr int TempNr = 9999;

// Rule VariableHolen hands out for a record whose Varinfo has no '&' and so carries no rule of its
// own.
const QString DefaultRegel = QStringLiteral("Masszahl;mitte");

// Segment and jump lists of the web form settings: numbers at or above `start` move by `betrag`;
// with a negative `betrag` the entries of question `start` go.
int shiftNr(int n, int start, int betrag) {
    // With start 5 and betrag 1, 4 stays 4 and 5 becomes 6. With betrag -1, start itself would
    // land on the number before it, so renumberSegments filters out entries of start and uses only
    // results for the others.
    return n >= start ? n + betrag : n;
}

// Text that is not a whole number, the empty text included, comes back unchanged, so a jump to a
// named target survives the renumbering.
QString shiftTarget(const QString& t, int start, int betrag) {
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? QString::number(shiftNr(n, start, betrag)) : t;
}

} // namespace

TQuestionEditing::TQuestionEditing(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
                                   TSurveyInfo& info, TSideLists& lists, TSurveyAnswers& answers)
    : files(files), tables(tables), questions(questions), info(info), lists(lists), answers(answers) {}

// ------------------------------------------------------------------------------------- appending

int TQuestionEditing::FrageAnhaengen(const FrageWerte& w) {
    // Opens the questions database on demand. A result of 0 means that no question was stored;
    // otherwise the result is the RefNrQ of the new record.
    if (!files.fFragenDB.isOpen() && !files.FragenDBConnect(true))
        return 0;
    int ref = 0;
    {
        // Making room and inserting belong to one transaction, and the commit is reached only
        // after a successful insert. The block ends the transaction before the counts and field
        // lists are read again below.
        SqlTransaction tr(files.fFragenDB);
        const bool belegt =
            files.fFragenDB.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE Nr = ?"), {w.nr})
                .toInt() > 0;
        // Room is made only when the number is taken: with questions 1 to 5 and nr 3, the old 3 to
        // 5 become 4 to 6. InsertNewQuestionAfter has already opened the gap, so nothing is moved
        // twice on that path.
        if (belegt)
            FragenVerschieben_abNr(w.nr);
        // Only a Masszahl question has decimal places of its own; each other type stores "0".
        const QString stellen =
            w.typ == FrageTyp::Masszahl ? QString::number(w.Stellen) : QStringLiteral("0");
        // The values bind by position: ten before Status and Gruppe, nine from Items to Sonstiges,
        // then Spaltenmass, Mandatory and Dropdowntext. A new column therefore needs its place in
        // the column list, in VALUES and, if bound, in the exec list. Gruppe and Variable start at
        // 0, which makes the record a question outside any group and not a computed variable.
        SqlQuery q(files.fFragenDB);
        const bool ok =
            q.prepare(QStringLiteral(
                "INSERT INTO questions (Nr, Frage, Typ, Itemcount, Kurztext, Minskala, Maxskala, MinWert, "
                "MaxWert, "
                "Stellen, Status, Gruppe, Items, Shortitems, Ueberschrift, Kommentar, Anleitung, noSkala, "
                "noCenter, "
                "descending, Sonstiges, Variable, Varinfo, Spaltenmass, Erweitert, columns, picturelistRef, "
                "LinkListRef, Dropdown, Mandatory, Dropdowntext, bsiUeberschriftSize, bsiHinweisSize, "
                "bsiKommentarSize, bsiAnredeSize, bsiFrageSize, bsiItemSize, bsiHeadSize, bsiItemHeadSize, "
                "Datumsfeld, Datumsformat, Slider, SliderWertanzeige, SliderLabelanzeige, SliderLeftText, "
                "SliderRightText, mitSprunginfo, Sprunginfos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, "
                "?, ?, "
                "?, ?, ?, ?, ?, ?, 0, '', ?, '', 0, 0, 0, 0, ?, ?, 1, 1, 1, 1, 1, 1, 1, 1, 0, 'TT.MM.JJJJ', "
                "0, 0, "
                "0, '', '', 0, '')")) &&
            q.exec({w.nr,           w.FrageText, QString(w.typ), w.itemcount,      w.Kurztext, w.minS,
                    w.maxS,         w.minw,      w.maxW,         stellen,          w.items,    w.shortitems,
                    w.Ueberschrift, w.Kommentar, w.Anleitung,    w.noSkalaCaption, w.noCenter, w.descending,
                    w.sonstiges,    w.SpMass,    w.mandatory,    w.dropdowntxt});
        if (!ok) {
            files.fail(q.lastError());
        } else {
            // The row id of the insert serves as RefNrQ from here on. Answer columns are named
            // after it and not after Nr, so they stay valid when questions are renumbered.
            ref = static_cast<int>(files.fFragenDB.lastInsertRowId());
            // A failed commit takes the reference back, so callers never get the number of a
            // record that was not stored.
            if (!tr.commit()) {
                ref = 0;
                files.fail(files.fFragenDB.lastError());
            }
        }
    }
    files.UpdateFrageanzahl(true);
    files.MakeAntFeldListe();
    return ref;
}

// Appends a free-text question with default text and returns its RefNrQ, not its number. A value
// of 0 or less means failure, and then neither the status nor the answer columns are touched.
int TQuestionEditing::AppendNewQuestion(int nr, int status) {
    FrageWerte w;
    w.nr = nr;
    w.typ = FrageTyp::Frei;
    w.itemcount = 1;
    w.minS = 1;
    w.maxS = 80;
    w.FrageText = DefaultFragetext;
    w.SpMass = 300;
    const int ref = FrageAnhaengen(w);
    if (ref <= 0)
        return ref;
    // FrageAnhaengen writes Status 0, so the wanted status is set in a second step through the new
    // reference.
    files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Status = ? WHERE RefNrQ = ?"), {status, ref});
    // The new question gets its answer column (and its free-text column) at once, so the answers
    // already given keep their columns and need no rebuild of the answers database.
    if (QFileInfo::exists(files.GetAntDateiName()) && files.ensureAntwortenDB()) {
        // The checks keep a column from being added twice. The free-text column is added only
        // where the free-text table already exists.
        if (!files.fAntwortenDB.hasField(TblAnswers, AntFeldName(ref)))
            answers.ErweitereAntwortenUmEins(ref);
        if (files.fAntwortenDB.tableExists(TblOpenAnswers) &&
            !files.fAntwortenDB.hasField(TblOpenAnswers, AntFeldName(ref)))
            tables.FreiAntwortFeldAnlegen(ref, 255, QLatin1Char('z'));
    }
    // TableF stays open only when it stands on the new question; otherwise it is closed, and
    // InsertNewQuestionAfter opens it again before it looks for the number.
    if (questions.GotoFrage(nr) != nr)
        files.TableF.close();
    return ref;
}

// Inserts behind nr and returns the new question's number, 0 on failure. The order matters: first
// the gap, then the record, then the groups. After question 3 of 5, the old 4 and 5 become 5 and
// 6, the new one takes 4, and groups headed at 4 or later move up by one.
int TQuestionEditing::InsertNewQuestionAfter(int nr, int status) {
    const int n = nr + 1;
    if (!RenumberQuestions(n, 1))
        return 0;
    if (AppendNewQuestion(n, status) <= 0)
        return 0;
    answers.UpdateInfos();
    // RenumberQuestions moves Nr alone, so the group numbers must follow here. No group head was
    // deleted, hence g and sm are 0 and no column measure is handed on.
    GruppenAnpassen(n, 0, 0, 1);
    if (!files.TableF.isOpen() && !files.TableF.open())
        return 0;
    return files.TableF.locate(Q::Nr, n) ? n : 0;
}

// Opens a gap at nr by moving Nr and Gruppe in one statement, so no GruppenAnpassen is needed
// afterwards. The CASE sees the values before the update: with nr 3, question 5 of group 2 becomes
// question 6 of group 2, and question 5 of group 4 becomes question 6 of group 5. Temporary
// numbers stay put.
void TQuestionEditing::FragenVerschieben_abNr(int nr) {
    // A group headed before nr keeps its head; only groups headed at nr or later move with them.
    files.fFragenDB.exec(
        QStringLiteral("UPDATE questions SET Nr = Nr + 1, Gruppe = CASE WHEN Gruppe >= ? THEN Gruppe + 1 "
                       "ELSE Gruppe END WHERE Nr >= ? AND Nr < ?"),
        {nr, nr, TempNr});
}

// Moves the numbers from start upwards by betrag and leaves Gruppe alone, so GruppenAnpassen has
// to follow where groups are in use. With a negative betrag the place at start must already be
// empty: once question 4 of 6 is deleted, start 4 and betrag -1 turn 5 and 6 into 4 and 5.
bool TQuestionEditing::RenumberQuestions(int start, int betrag) {
    if (!files.fFragenDB.isOpen() && !files.FragenDBConnect(true))
        return false;
    const bool offen = files.TableF.isOpen();
    // 0 stands for no position to restore: TableF is closed or past its last record.
    const int k = offen && !files.TableF.eof() ? files.TableF.value(Q::Nr).toInt() : 0;
    const bool ok = files.fFragenDB.exec(
        QStringLiteral("UPDATE questions SET Nr = Nr + ? WHERE Nr >= ? AND Nr < ?"), {betrag, start, TempNr});
    if (!ok)
        files.fail(files.fFragenDB.lastError());
    // TableF returns to the same number, which may now belong to another question. When that
    // number no longer exists, as after deleting the last one, the number before it is tried.
    if (offen && k > 0 && !files.TableF.locate(Q::Nr, k))
        files.TableF.locate(Q::Nr, k - 1);
    return ok;
}

// Lets group numbers follow a renumbering that has already been done. a is the first number
// affected, d the shift, g the group of a deleted question and sm its column measure. fFrageAnzahl
// must be up to date, since it bounds both updates and keeps the computed variables behind the
// questions out of them.
void TQuestionEditing::GruppenAnpassen(int a, int g, int sm, int d) {
    if (!files.fFragenDB.isOpen() || a > files.fFrageAnzahl)
        return;
    // Example: head 4 with members 5 and 6 is deleted, and another group is headed at 8. After the
    // renumbering the members stand at 4 and 5, still in group 4. With a = g = 4 and d = -1,
    // question 4 takes over the column measure, group 4 keeps its number and group 8 becomes 7. If
    // the deleted question was only a member, g lies below a and no measure is passed on.
    SqlTransaction tr(files.fFragenDB);
    // A question now standing at the number of a deleted group head heads the group and takes
    // over its column measure.
    if (sm != 0 && g >= a)
        files.fFragenDB.exec(
            QStringLiteral("UPDATE questions SET Spaltenmass = ? WHERE Nr = ? AND Gruppe = ? AND Nr <= ?"),
            {sm, g, g, files.fFrageAnzahl});
    // Groups whose head moved follow it; groups headed before a keep their number.
    files.fFragenDB.exec(
        QStringLiteral("UPDATE questions SET Gruppe = Gruppe + ? WHERE Nr BETWEEN ? AND ? AND Gruppe > 0 "
                       "AND Gruppe <> ? AND Gruppe >= ?"),
        {d, a, files.fFrageAnzahl, g, a});
    tr.commit();
    if (files.TableF.isOpen())
        files.TableF.locate(Q::Nr, a);
}

// -------------------------------------------------------------------------------------- deleting

bool TQuestionEditing::AktFrageLoeschen() {
    // Deletes the question TableF stands on, together with its answer column, and closes the gap
    // in numbers and groups.
    if (!files.TableF.isOpen() || files.TableF.eof())
        return files.fail(QStringLiteral("Keine Frage gewählt!"));
    // All values are read before anything is deleted, because the later steps need the number,
    // reference, group and column measure of a record that is then gone.
    const int v = files.HoleVariablenAnzahl();
    const int n = files.TableF.value(Q::Nr).toInt();
    const int r = files.TableF.value(Q::RefNrQ).toInt();
    const QString typ = files.TableF.value(Q::Typ).toString();
    const int g = files.TableF.value(Q::Gruppe).toInt();
    const int sm = files.TableF.value(Q::Spaltenmass).toInt();
    const bool variable = files.TableF.value(Q::Variable).toInt() > 0;

    // Without an answers file only the questions table has to change.
    const bool antworten = QFileInfo::exists(files.GetAntDateiName()) && files.ensureAntwortenDB();
    if (antworten && typ == QLatin1String("f") && files.fAntwortenDB.hasField(TblOpenAnswers, AntFeldName(r)))
        answers.LoescheFreiAntwortFeld(r);
    if (variable)
        setVariablenAnzahl(qMax(0, v - 1));
    if (!files.fFragenDB.exec(QStringLiteral("DELETE FROM questions WHERE RefNrQ = ?"), {r}))
        return files.fail(files.fFragenDB.lastError());
    // The answer column is found by RefNrQ, so it does not matter that Nr is about to move. It
    // goes only after the question record was deleted.
    if (antworten && files.fAntwortenDB.hasField(TblAnswers, AntFeldName(r)))
        answers.LoescheAntwortfeld(r);
    // The gap is closed first, because GruppenAnpassen works on the new numbers. n now belongs to
    // the question that followed the deleted one.
    RenumberQuestions(n, -1);
    answers.UpdateInfos();
    GruppenAnpassen(n, g, sm, -1);
    files.MakeAntFeldListe();
    // After deleting the question with the highest number there is no n any more, so TableF goes
    // to its last record.
    if (files.TableF.isOpen() && !files.TableF.locate(Q::Nr, n))
        files.TableF.last();
    return true;
}

// Deletes by reference: AktFrageLoeschen works on the current record, so TableF is opened if
// needed, placed on refNr and afterwards closed again if it was closed before. The result is false
// when no record has this reference.
bool TQuestionEditing::FrageLoeschen(int refNr) {
    if (!files.fFragenDB.isOpen() && !files.FragenDBConnect(true))
        return false;
    const bool offen = files.TableF.isOpen();
    if (!offen && !files.TableF.open())
        return files.fail(files.TableF.lastError());
    bool result = false;
    if (files.TableF.locate(Q::RefNrQ, refNr))
        result = AktFrageLoeschen();
    files.UpdateFrageanzahl(true);
    files.MakeAntFeldListe();
    if (!offen)
        files.TableF.close();
    return result;
}

// ------------------------------------------------------------------------------------ renumbering

void TQuestionEditing::RenumberQuestion(int refNr, int neu) {
    // New numbers are stored negative, so that they cannot collide with old numbers still in
    // place. To swap 2 and 3, the records become -3 and -2, and AfterRenumQuests turns these into
    // 3 and 2.
    files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Nr = ? WHERE RefNrQ = ?"), {-neu, refNr});
}

// Second half of RenumberQuestion, to be called once after all single changes. Records that got no
// new number keep theirs, since abs leaves positive numbers alone. Gruppe is cleared in the whole
// table, so blocks must be set anew by the caller.
void TQuestionEditing::AfterRenumQuests() {
    files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Gruppe = 0, Nr = abs(Nr)"));
}

void TQuestionEditing::SetNrOfInserted(int neunr) {
    if (!files.fFragenDB.isOpen())
        return;
    // A number already in use is never given a second time; the inserted question then keeps its
    // temporary number.
    if (files.fFragenDB.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE Nr = ?"), {neunr})
            .toInt() > 0)
        return;
    // Only the first temporary number that is found gets the final number, so one call settles one
    // question.
    for (int temp : {TempNr, TempNr + 1}) {
        const QVariant ref = files.fFragenDB.scalar(
            QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ? LIMIT 1"), {temp});
        if (ref.isValid() && !ref.isNull()) {
            files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Nr = ? WHERE RefNrQ = ?"),
                                 {neunr, ref});
            return;
        }
    }
}

// Moves the question numbers kept in the web form settings. Both arguments refer to the numbering
// before the change: with segments "1;5;9", start 5 and betrag -1 give "1;8", while betrag 1 gives
// "1;6;10".
void TQuestionEditing::renumberSegments(int start, int betrag) {
    const QString cfg = files.GetConfigName();
    if (!QFileInfo::exists(cfg))
        return;
    TIniFile ini(cfg);
    const QString sec = QStringLiteral("webform");
    const QString segments = ini.readString(sec, QStringLiteral("segments"));
    // Nothing is changed, the jump lists included, when segmenting is off or the segment list has
    // at most two characters, such as "1;" or "10".
    if (ini.readString(sec, QStringLiteral("segmenting")) != QLatin1String("1") || segments.size() <= 2)
        return;
    QStringList neu;
    QList<int> entfernt;
    for (const QString& s : segments.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int n = s.trimmed().toInt();
        if (n == start && betrag < 0)
            entfernt << n;
        else
            neu << QString::number(shiftNr(n, start, betrag));
    }
    ini.writeString(sec, QStringLiteral("segments"), neu.join(QLatin1Char(';')));

    if (ini.readString(sec, QStringLiteral("jumps")) == QLatin1String("1")) {
        // An entry goes when it belongs to the deleted question or jumps to a removed segment start
        // (both by their numbers before the renumbering).
        auto gone = [&](int n) { return (betrag < 0 && n == start) || entfernt.contains(n); };
        // Entries are separated by '|' and read "question:middle part:pairs", with pairs such as
        // "1>7" separated by ';'. Only the question and the targets are question numbers; the
        // middle part and the text left of '>' stay. With start 5 and betrag -1, "3:x:1>7;2>9"
        // becomes "3:x:1>6;2>8".
        QStringList jumps;
        for (const QString& e :
             ini.readString(sec, QStringLiteral("jumplist")).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            QStringList parts = e.split(QLatin1Char(':'));
            // Entries with fewer than three parts are not carried over into the new list.
            if (parts.size() < 3 || gone(parts[0].toInt()))
                continue;
            QStringList pairs;
            // One pair that jumps to a removed number drops the whole entry, its other pairs
            // included. A target that is not a number cannot trigger this.
            bool drop = false;
            for (const QString& p : parts[2].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const int gt = p.indexOf(QLatin1Char('>'));
                const QString target = gt >= 0 ? p.mid(gt + 1) : QString();
                bool isNum = false;
                const int t = target.toInt(&isNum);
                if (isNum && gone(t))
                    drop = true;
                pairs << (gt >= 0 ? p.left(gt + 1) + shiftTarget(target, start, betrag) : p);
            }
            if (drop)
                continue;
            parts[0] = QString::number(shiftNr(parts[0].toInt(), start, betrag));
            parts[2] = pairs.join(QLatin1Char(';'));
            jumps << parts.join(QLatin1Char(':'));
        }
        ini.writeString(sec, QStringLiteral("jumplist"), jumps.join(QLatin1Char('|')));

        // Here an entry has only two parts, "question:pairs", and the left side of a pair is a
        // question number too, so it moves as well and can also drop the entry. With start 5 and
        // betrag 1, "6:5>9" becomes "7:6>10".
        QStringList abs;
        for (const QString& e :
             ini.readString(sec, QStringLiteral("absjumplist")).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            QStringList parts = e.split(QLatin1Char(':'));
            if (parts.size() < 2 || gone(parts[0].toInt()))
                continue;
            QStringList pairs;
            bool drop = false;
            for (const QString& p : parts[1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const int gt = p.indexOf(QLatin1Char('>'));
                // A pair without '>' holds no jump and is kept as it stands.
                if (gt < 0) {
                    pairs << p;
                    continue;
                }
                const QString target = p.mid(gt + 1);
                bool isNum = false;
                const int t = target.toInt(&isNum);
                if ((isNum && gone(t)) || gone(p.left(gt).toInt()))
                    drop = true;
                pairs << shiftTarget(p.left(gt), start, betrag) + QLatin1Char('>') +
                             shiftTarget(target, start, betrag);
            }
            if (drop)
                continue;
            parts[0] = QString::number(shiftNr(parts[0].toInt(), start, betrag));
            parts[1] = pairs.join(QLatin1Char(';'));
            abs << parts.join(QLatin1Char(':'));
        }
        ini.writeString(sec, QStringLiteral("absjumplist"), abs.join(QLatin1Char('|')));
    }
    QString err;
    if (!ini.updateFile(&err))
        files.fail(err);
}

// The question at pos itself stays, so pos must already be empty if the numbers are to remain
// unique. Unlike RenumberQuestions this has no upper limit at TempNr; Gruppe is not adjusted.
void TQuestionEditing::DecNrsAfter(int pos) {
    files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Nr = Nr - 1 WHERE Nr > ?"), {pos});
}

// ---------------------------------------------------------------------------------- single fields

bool TQuestionEditing::updateFrage(int nr, const QString& feld, const QVariant& wert) {
    // A column name cannot be bound as a parameter, so it is checked against the table here and
    // quoted with qi before it goes into the statement. The value itself is bound.
    if (!files.fFragenDB.isOpen() || !files.fFragenDB.hasField(TblQuestions, feld))
        return files.fail(QStringLiteral("Feld %1 fehlt").arg(feld));
    // A number beyond the last question or variable addresses the last one: with fMerkmalAnzahl
    // 10, nr 12 writes to record 10.
    const int n = qMin(nr, files.fMerkmalAnzahl);
    const bool ok = files.fFragenDB.exec(
        QStringLiteral("UPDATE questions SET %1 = ? WHERE Nr = ?").arg(qi(feld)), {wert, n});
    return ok || files.fail(files.fFragenDB.lastError());
}

// Takes the short items as a list of lines; updateShortItemsAsstring expects them already joined
// in the form the field stores.
bool TQuestionEditing::updateShortItems(int nr, const QStringList& text) {
    return updateFrage(nr, Q::Shortitems, MemoText(text));
}

bool TQuestionEditing::updateShortItemsAsstring(int nr, const QString& s) {
    return updateFrage(nr, Q::Shortitems, s);
}

// Replaces the whole comment. A caller who wants to add to it must pass the old text along.
bool TQuestionEditing::KommentarErgaenzen(int nr, const QString& komment) {
    return updateFrage(nr, Q::Kommentar, komment);
}

// ------------------------------------------------------------------------ the builder's changes

bool TQuestionEditing::EinzigeFrageAnnehmen() {
    // Status -1 becomes 0 only while the table holds exactly one question, computed variables not
    // counted. With more questions nothing changes, and the result is still true.
    const bool ok =
        files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Status = 0 WHERE Status = -1 AND "
                                            "(SELECT count(*) FROM questions WHERE COALESCE(Variable, 0) = 0) = 1"));
    return ok || files.fail(files.fFragenDB.lastError());
}

bool TQuestionEditing::BlockAufloesen(int gruppe) {
    // Head and members alike leave the block; their numbers and contents stay.
    const bool ok = files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Gruppe = 0 WHERE Gruppe = ?"), {gruppe});
    return ok || files.fail(files.fFragenDB.lastError());
}

bool TQuestionEditing::BlockAntwortenUebernehmen(int refNr, int gruppe) {
    // Gives the other members of the block the items, scale and value range of refNr, but not its
    // type or texts. The two column lists must match in order. refNr must exist, because a
    // subquery without a row would set these columns to NULL.
    const bool ok = files.fFragenDB.exec(
        QStringLiteral("UPDATE questions SET (Itemcount, Items, Shortitems, Minskala, Maxskala, MinWert, MaxWert, "
                       "Stellen, noSkala, noCenter, descending) = (SELECT Itemcount, Items, Shortitems, Minskala, "
                       "Maxskala, MinWert, MaxWert, Stellen, noSkala, noCenter, descending FROM questions WHERE "
                       "RefNrQ = ?) WHERE Gruppe = ? AND RefNrQ <> ?"),
        {refNr, gruppe, refNr});
    return ok || files.fail(files.fFragenDB.lastError());
}

// Writes both values as given and moves no other record, so the caller has to keep the numbers
// unique and let gruppe match the number of the block's head.
bool TQuestionEditing::NummerUndBlockSetzen(int refNr, int nr, int gruppe) {
    const bool ok =
        files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Nr = ?, Gruppe = ? WHERE RefNrQ = ?"), {nr, gruppe, refNr});
    return ok || files.fail(files.fFragenDB.lastError());
}

// The target keeps its number and its reference, and with the reference its answer column. Group
// and heading are cleared, so the copy stands outside any block. A column added to one of the two
// lists must be added to the other at the same place.
bool TQuestionEditing::FrageInhaltKopieren(int quelleRef, int zielRef) {
    const bool ok = files.fFragenDB.exec(
        QStringLiteral("UPDATE questions SET (Frage, Typ, Itemcount, Kurztext, Minskala, Maxskala, MinWert, MaxWert, "
                       "Stellen, Status, Items, Shortitems, Kommentar, noSkala, noCenter, descending, Anleitung, "
                       "Variable, Varinfo, Spaltenmass, Erweitert, Sonstiges, Mandatory, Dropdown, Dropdowntext) = "
                       "(SELECT Frage, Typ, Itemcount, Kurztext, Minskala, Maxskala, MinWert, MaxWert, Stellen, "
                       "Status, Items, Shortitems, Kommentar, noSkala, noCenter, descending, Anleitung, Variable, "
                       "Varinfo, Spaltenmass, Erweitert, Sonstiges, Mandatory, Dropdown, Dropdowntext FROM questions "
                       "WHERE RefNrQ = ?), Gruppe = 0, different = 0, Ueberschrift = '' WHERE RefNrQ = ?"),
        {quelleRef, zielRef});
    return ok || files.fail(files.fFragenDB.lastError());
}

// Writes all texts or none: the loop stops at the first failure and the commit is then skipped.
// Records are found by Nr, so they must not be renumbered between collecting and writing the
// texts. A number that no record has changes nothing and counts as success.
bool TQuestionEditing::FragenTexteSchreiben(const QList<FrageTexte>& texte) {
    SqlTransaction tr(files.fFragenDB);
    SqlQuery q(files.fFragenDB,
               QStringLiteral("UPDATE questions SET Frage = ?, Kurztext = ?, Items = ?, Shortitems = ? WHERE Nr = ?"));
    bool ok = true;
    for (qsizetype i = 0; i < texte.size() && ok; ++i) {
        const FrageTexte& t = texte.at(i);
        ok = q.exec({t.frage, t.kurztext, t.items, t.shortitems, t.nr});
    }
    ok = ok && tr.commit();
    return ok || files.fail(files.fFragenDB.lastError());
}

// Fills two parallel lists, entry i of both belonging to the same question, in row order and not
// in order of Nr. Computed variables are left out, as FragenNummernSetzen derives their numbers
// itself.
bool TQuestionEditing::FragenNummernLesen(QList<int>& refs, QList<int>& nummern) {
    refs.clear();
    nummern.clear();
    SqlQuery q(files.fFragenDB, QStringLiteral("SELECT RefNrQ, Nr FROM questions WHERE COALESCE(Variable, 0) = 0 ORDER BY rowid"));
    if (!q.exec())
        return files.fail(q.lastError());
    while (q.next()) {
        refs << int(q.intValue(0));
        nummern << int(q.intValue(1));
    }
    // next() also ends the loop on an error, so the end of the data has to be told apart from a
    // failure; after a failure the lists may be incomplete.
    return !q.hasError() || files.fail(q.lastError());
}

// The three lists run in parallel and must be equally long. refs has to name all questions,
// changed or not, because its length gives the numbers of the computed variables: with 10
// questions, the record with Variable 2 gets Nr 12.
bool TQuestionEditing::FragenNummernSetzen(const QList<int>& refs, const QList<int>& alt, const QList<int>& neu) {
    SqlDatabase& db = files.fFragenDB;
    SqlTransaction tr(db);
    bool ok = true;
    for (qsizetype i = 0; i < refs.size() && ok; ++i)
        if (neu.at(i) != alt.at(i))
            ok = db.exec(QStringLiteral("UPDATE questions SET Nr = ? WHERE RefNrQ = ?"), {neu.at(i), refs.at(i)});
    // Computed variables follow the questions.
    ok = ok && db.exec(QStringLiteral("UPDATE questions SET Nr = ? + Variable WHERE COALESCE(Variable, 0) > 0"),
                       {int(refs.size())});
    ok = ok && tr.commit();
    return ok || files.fail(db.lastError());
}

// ------------------------------------------------------------------------------------ jump markers

QString TQuestionEditing::SprungpfeilAbschneiden(const QString& text) {
    // The long marker must be looked for first, since "->" is also part of "-->": "Ja --> 5" gives
    // "Ja", while a search for "->" alone would leave "Ja -". Text without a marker is only
    // trimmed.
    int p = text.indexOf(QLatin1String("-->"));
    if (p < 0)
        p = text.indexOf(QLatin1String("->"));
    return (p < 0 ? text : text.left(p)).trimmed();
}

void TQuestionEditing::SprungpfeileEntfernen() {
    // Changes only the loaded question list, not the database. Each item line is trimmed, even one
    // without a marker.
    for (int i = 1; i < files.fFragenliste.count(); ++i)
        for (QString& line : files.fFragenliste[i]->itemText)
            line = SprungpfeilAbschneiden(line);
}

void TQuestionEditing::SprungInfosZuruecksetzen() {
    // A questions table without the mitSprunginfo column has no jump information to reset.
    if (!files.fFragenDB.isOpen() || !files.fFragenDB.hasField(TblQuestions, Q::mitSprunginfo))
        return;
    SqlTransaction tr(files.fFragenDB);
    SqlQuery q(files.fFragenDB,
               QStringLiteral("SELECT RefNrQ, Typ, Items FROM questions WHERE mitSprunginfo <> 0"));
    // The new values are gathered first and written after the loop, so that the updates do not
    // change the rows the SELECT is still walking through.
    QList<QVariantList> updates;
    if (q.exec())
        while (q.next()) {
            QString items;
            if (q.stringValue(1) != QLatin1String("F")) {
                QStringList lines = MemoLines(q.stringValue(2));
                // A line with a jump marker ("-->" or "->") keeps the item text before it.
                for (QString& l : lines)
                    if (l.contains(QLatin1String("->")))
                        l = SprungpfeilAbschneiden(l);
                items = MemoText(lines);
            }
            updates.append({items, q.value(0)});
        }
    for (const QVariantList& u : updates)
        files.fFragenDB.exec(
            QStringLiteral(
                "UPDATE questions SET mitSprunginfo = 0, Sprunginfos = '', Items = ? WHERE RefNrQ = ?"),
            u);
    tr.commit();
    // The item texts have changed underneath TableF, so it is closed, and callers must open it
    // again before reading from it.
    files.TableF.close();
}

// ------------------------------------------------------------------------------ computed variables

int TQuestionEditing::VariableAnlegen(int nr, QChar typ, int itemcount, int min, int max,
                                      const QStringList& items, const QString& aName,
                                      const QString& mitglieder, const QString& vorschrift) {
    if (!files.fFragenDB.isOpen() && !files.FragenDBConnect(true))
        return 0;
    // Variables are numbered from 1. This running number goes into the Variable field, while nr is
    // the record's place in the common numbering, which VariableHolen expects at question count
    // plus k.
    const int k = files.HoleVariablenAnzahl() + 1;
    // The members are stored by reference, so later renumbering of questions does not disturb
    // them. The first '&' separates them from the rule.
    const QString varinfo = questions.FrageNrList2RefNrList(mitglieder) + QLatin1Char('&') + vorschrift;
    SqlQuery q(files.fFragenDB);
    int ref = 0;
    const bool ok =
        q.prepare(QStringLiteral(
            "INSERT INTO questions (Frage, Typ, Itemcount, Kurztext, Nr, Minskala, Maxskala, noSkala, "
            "noCenter, "
            "descending, MinWert, MaxWert, Stellen, Status, Gruppe, Items, Shortitems, Kommentar, Anleitung, "
            "Sonstiges, Variable, Varinfo, Spaltenmass, Erweitert, columns, picturelistRef, LinkListRef, "
            "Dropdown, "
            "Mandatory, different, Dropdowntext, bsiUeberschriftSize, bsiHinweisSize, bsiKommentarSize, "
            "bsiAnredeSize, bsiFrageSize, bsiItemSize, bsiHeadSize, bsiItemHeadSize, Datumsfeld, "
            "Datumsformat, "
            "Slider, SliderWertanzeige, SliderLabelanzeige, SliderLeftText, SliderRightText, nurlesen, "
            "mitSprunginfo, Sprunginfos) VALUES (?, ?, ?, '', ?, ?, ?, '', 0, 0, 0, 0, ?, 0, 0, ?, '', '', "
            "'', 0, "
            "?, ?, 0, '', 0, 0, 0, 0, 0, 1, '', 1, 1, 1, 1, 1, 1, 1, 1, 0, 'TT.MM.JJJJ', 0, 0, 0, '', '', 0, "
            "0, "
            "'')")) &&
        q.exec({aName, QString(typ), itemcount, nr, min, max,
                typ == FrageTyp::Masszahl ? QStringLiteral("2") : QStringLiteral("0"), MemoText(items), k,
                varinfo});
    if (ok)
        ref = static_cast<int>(files.fFragenDB.lastInsertRowId());
    else
        files.fail(q.lastError());
    files.UpdateFrageanzahl(false);
    // The count goes up only when the record was stored, so a failed insert leaves k free for the
    // next try. It comes after UpdateFrageanzahl because the total is formed from the question
    // count.
    if (ref != 0)
        setVariablenAnzahl(k);
    files.MakeAntFeldListe();
    return ref;
}

// Counterpart of VariableAnlegen, which turns the stored references back into present question
// numbers. k counts from 1: with 10 questions, k = 2 reads the record with Nr 12. A k that is too
// large yields the last record.
bool TQuestionEditing::VariableHolen(int k, QString& aName, QString& mitglieder, QString& vorschrift) {
    if (!files.fFragenDB.isOpen())
        return false;
    const int nr = qMin(files.fFrageAnzahl + k, files.fMerkmalAnzahl);
    SqlQuery q(files.fFragenDB, QStringLiteral("SELECT Frage, Varinfo FROM questions WHERE Nr = ? LIMIT 1"));
    if (!q.exec({nr}) || !q.next())
        return false;
    aName = q.stringValue(0);
    const QString varinfo = q.stringValue(1);
    // Splitting at the first '&' lets the rule contain further ones; at most 1000 characters of it
    // are returned.
    const int amp = varinfo.indexOf(QLatin1Char('&'));
    if (amp >= 0) {
        mitglieder = questions.RefNrList2FrageNrList(varinfo.left(amp));
        vorschrift = varinfo.mid(amp + 1, 1000);
    } else {
        mitglieder = questions.RefNrList2FrageNrList(varinfo);
        vorschrift = DefaultRegel;
    }
    return true;
}

// Keeps the stored count and both cached counts in step. fFrageAnzahl must be current, as the
// total is derived from it.
void TQuestionEditing::setVariablenAnzahl(int n) {
    info.SetInfoInt(Info::variablescount, n);
    files.fVariablenAnzahl = n;
    files.fMerkmalAnzahl = n + files.fFrageAnzahl;
}

// Counts the records themselves, which helps VariablenLoeschen when the stored count says 0
// although variables exist.
int TQuestionEditing::ZaehleVariablen() {
    if (!files.fFragenDB.isOpen())
        return 0;
    return files.fFragenDB.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE Variable > 0"))
        .toInt();
}

bool TQuestionEditing::VariablenLoeschen() {
    if (!files.fFragenDB.isOpen())
        return false;
    int v = files.HoleVariablenAnzahl();
    if (v == 0)
        v = ZaehleVariablen();
    if (v <= 0)
        return true;
    // References are collected before the first deletion, because each deletion can move numbers
    // but leaves RefNrQ alone. Going from the highest Nr down means that no variable still waiting
    // has to move up.
    QList<int> refs;
    {
        SqlQuery q(files.fFragenDB,
                   QStringLiteral("SELECT RefNrQ FROM questions WHERE Variable <> 0 ORDER BY Nr DESC"));
        if (q.exec())
            while (q.next())
                refs << static_cast<int>(q.intValue(0));
    }
    QString felder;
    bool ok = true;
    for (int ref : refs) {
        felder += AntFeldName(ref) + QLatin1Char(';');
        // The call stands before "&& ok" so that the remaining variables are still deleted after
        // one has failed.
        ok = FrageLoeschen(ref) && ok;
    }
    // The evaluations are adjusted once for all removed fields, whose names were gathered in the
    // loop and end with ';' each.
    lists.AuswertungenAnpassen(felder);
    setVariablenAnzahl(0);
    files.UpdateFrageanzahl(true);
    files.MakeAntFeldListe();
    return ok;
}

// Removes the variables of another questionnaire by pointing the shared files object at it for a
// while. Names and connection states are noted first, so that the questionnaire open before can be
// restored, also when the work failed.
bool TQuestionEditing::AlleVariablenEntfernen(const QString& fName) {
    const QString alterName = files.fFragebogenDateiName;
    const bool fragenVerbunden = files.fFragenDB.isOpen();
    const bool antwortenVerbunden = files.fAntwortenDB.isOpen();
    const QString alteAntDatei = files.fAntDateiName;
    files.SetFragebogenDateiName(fName);
    bool ok = files.FragenDBConnect(true);
    if (ok) {
        files.UpdateFrageanzahl(true);
        files.MakeAntFeldListe();
        ok = VariablenLoeschen();
    }
    // Reconnecting may overwrite the last error, so the message belonging to this work is kept and
    // put back at the end.
    const QString fehler = files.fLastError;
    files.SetFragebogenDateiName(alterName);
    files.fAntDateiName = alteAntDatei;
    // Only connections that were open before are opened again.
    if (fragenVerbunden && files.FragenDBConnect(true)) {
        files.UpdateFrageanzahl(false);
        files.MakeAntFeldListe();
    }
    if (antwortenVerbunden)
        files.AntwortenDBConnect();
    files.fLastError = fehler;
    return ok;
}

// Judges by the newest answer record alone, taking it to stand for the others. The result is false
// when there are no variables or the answers database cannot be opened.
bool TQuestionEditing::UnberechneteVariablen() {
    if (files.HoleVariablenAnzahl() < 1 || !files.ensureAntwortenDB())
        return false;
    // fAntFelder is indexed by question number, so with 10 questions and 2 variables the variables
    // stand at 11 and 12.
    const QStringList vars =
        files.fAntFelder.mid(files.fFrageAnzahl + 1, files.fMerkmalAnzahl - files.fFrageAnzahl);
    if (vars.isEmpty())
        return false;
    const QVariant last = files.fAntwortenDB.scalar(QStringLiteral("SELECT max(RefNrA) FROM answers"));
    // max() over an empty table is NULL: without any answer record the variables count as not
    // computed.
    if (last.isNull())
        return true;
    // Naming a missing column would make the query below fail, so only existing ones are asked
    // for. If none exists, nothing has been computed yet.
    QStringList present;
    for (const QString& f : vars)
        if (files.fAntwortenDB.hasField(TblAnswers, f))
            present << f;
    if (present.isEmpty())
        return true;
    // One filled variable in the last record is enough for the result false.
    return files.fAntwortenDB
               .scalar(QStringLiteral("SELECT %1 FROM answers WHERE RefNrA = ?")
                           .arg(DataOps::AllEmptyExpr(present)),
                       {last})
               .toInt() != 0;
}
