// Changing the questions table: appending, inserting, deleting and renumbering questions together
// with their group numbers and answer columns, single field updates, jump markers, and the
// computed variables stored as question records after the questions.
#include "common/settings/inifile.h"
#include "common/surveydb/dataops_util.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace SurveySchema;
using DataOps::qi;

namespace {

// Numbers at or above this are temporary numbers of a question being inserted.
constexpr int TempNr = 9999;

// Stands in for the rule in VariableHolen when a stored Varinfo has no "&" part.
const QString DefaultRegel = QStringLiteral("Masszahl;mitte");

// Segment and jump lists of the web form settings: numbers at or above `start` move by `betrag`;
// with a negative `betrag` the entries of question `start` go.
int shiftNr(int n, int start, int betrag) { return n >= start ? n + betrag : n; }

// Targets that are not numbers come back unchanged. With start 5 and betrag -1, "7" becomes "6"
// while "3" stays "3".
QString shiftTarget(const QString& t, int start, int betrag) {
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? QString::number(shiftNr(n, start, betrag)) : t;
}

} // namespace

// ------------------------------------------------------------------------------------- appending

int TTableForm::FrageAnhaengen(const FrageWerte& w) {
    // Returns the reference number of the new question, or 0 if it could not be stored. The number
    // wanted may already be in use; the questions from there on then move up by one.
    if (!fFragenDB.isOpen() && !FragenDBConnect(true))
        return 0;
    int ref = 0;
    {
        // Moving the other questions and inserting the new one belong together. Both are committed
        // in one step, so the numbers do not move without the question that needs the gap.
        SqlTransaction tr(fFragenDB);
        const bool belegt =
            fFragenDB.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE Nr = ?"), {w.nr}).toInt() > 0;
        if (belegt)
            FragenVerschieben_abNr(w.nr);
        // Decimal places apply to this one type only; for the others "0" is stored whatever
        // w.Stellen contains.
        const QString stellen = w.typ == FrageTyp::Masszahl ? QString::number(w.Stellen) : QStringLiteral("0");
        SqlQuery q(fFragenDB);
        // The 22 bound values follow the question marks, not the column list, because fixed values
        // stand between them. Status and Gruppe, for example, are constant 0 between Stellen and
        // Items. A new column needs its value at the matching place in both lists.
        const bool ok =
            q.prepare(QStringLiteral(
                "INSERT INTO questions (Nr, Frage, Typ, Itemcount, Kurztext, Minskala, Maxskala, MinWert, MaxWert, "
                "Stellen, Status, Gruppe, Items, Shortitems, Ueberschrift, Kommentar, Anleitung, noSkala, noCenter, "
                "descending, Sonstiges, Variable, Varinfo, Spaltenmass, Erweitert, columns, picturelistRef, "
                "LinkListRef, Dropdown, Mandatory, Dropdowntext, bsiUeberschriftSize, bsiHinweisSize, "
                "bsiKommentarSize, bsiAnredeSize, bsiFrageSize, bsiItemSize, bsiHeadSize, bsiItemHeadSize, "
                "Datumsfeld, Datumsformat, Slider, SliderWertanzeige, SliderLabelanzeige, SliderLeftText, "
                "SliderRightText, mitSprunginfo, Sprunginfos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, 0, '', ?, '', 0, 0, 0, 0, ?, ?, 1, 1, 1, 1, 1, 1, 1, 1, 0, 'TT.MM.JJJJ', 0, 0, "
                "0, '', '', 0, '')")) &&
            q.exec({w.nr, w.FrageText, QString(w.typ), w.itemcount, w.Kurztext, w.minS, w.maxS, w.minw, w.maxW,
                    stellen, w.items, w.shortitems, w.Ueberschrift, w.Kommentar, w.Anleitung, w.noSkalaCaption,
                    w.noCenter, w.descending, w.sonstiges, w.SpMass, w.mandatory, w.dropdowntxt});
        if (!ok) {
            fail(q.lastError());
        } else {
            // The rowid serves as RefNrQ from here on; AppendNewQuestion looks the record up by
            // it.
            ref = static_cast<int>(fFragenDB.lastInsertRowId());
            if (!tr.commit()) {
                // A failed commit leaves no record behind, so the number already read must not
                // reach the caller.
                ref = 0;
                fail(fFragenDB.lastError());
            }
        }
    }
    // Runs after the block has ended the transaction, and on failure as well, so the counts and
    // the field list match the table in either case.
    UpdateFrageanzahl(true);
    MakeAntFeldListe();
    QCoreApplication::processEvents();
    return ref;
}

// Creates a free-text question with one item and default text, then adds its answer columns.
// Returns the reference number, not the question number; zero or less means nothing was appended.
int TTableForm::AppendNewQuestion(int nr, int status) {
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
    // FrageAnhaengen writes status 0, so the requested one is set in a second step.
    fFragenDB.exec(QStringLiteral("UPDATE questions SET Status = ? WHERE RefNrQ = ?"), {status, ref});
    // The new question gets its answer column (and its free-text column) at once, so the answers
    // already given keep their columns and need no rebuild of the answers database.
    if (QFileInfo::exists(GetAntDateiName()) && ensureAntwortenDB()) {
        // Each column is tested on its own, so a file that already has one of the two gets just
        // the other.
        if (!fAntwortenDB.hasField(TblAnswers, AntFeldName(ref)))
            ErweitereAntwortenUmEins(ref);
        if (fAntwortenDB.tableExists(TblOpenAnswers) && !fAntwortenDB.hasField(TblOpenAnswers, AntFeldName(ref)))
            FreiAntwortFeldAnlegen(ref, 255, QLatin1Char('z'));
    }
    // If the new question cannot be reached, the table is closed and does not stay on some other
    // record.
    if (GotoFrage(nr) != nr)
        TableF.close();
    return ref;
}

int TTableForm::InsertNewQuestionAfter(int nr, int status) {
    const int n = nr + 1;
    // The gap is opened first. After nr = 3 the questions 4, 5, 6 become 5, 6, 7, and the append
    // finds number 4 free and does not move them a second time.
    if (!RenumberQuestions(n, 1))
        return 0;
    if (AppendNewQuestion(n, status) <= 0)
        return 0;
    // GruppenAnpassen works up to fFrageAnzahl, so the count must include the new question before
    // it runs. The zeros say that no group head was deleted; the new question itself has group 0
    // and is passed over.
    UpdateInfos();
    GruppenAnpassen(n, 0, 0, 1);
    if (!TableF.isOpen() && !TableF.open())
        return 0;
    return TableF.locate(Q::Nr, n) ? n : 0;
}

// Moves numbers and groups in one statement, unlike RenumberQuestions. With nr = 5, question 7 of
// group 6 becomes question 8 of group 7, while question 7 of group 4 becomes 8 and keeps group 4.
// Temporary numbers stay where they are.
void TTableForm::FragenVerschieben_abNr(int nr) {
    // A group headed before nr keeps its head; only groups headed at nr or later move with them.
    fFragenDB.exec(QStringLiteral("UPDATE questions SET Nr = Nr + 1, Gruppe = CASE WHEN Gruppe >= ? THEN Gruppe + 1 "
                                  "ELSE Gruppe END WHERE Nr >= ? AND Nr < ?"),
                   {nr, nr, TempNr});
}

// Changes only Nr. Groups refer to the number of their head question, so a caller that has groups
// must follow up with GruppenAnpassen once the question count is current.
bool TTableForm::RenumberQuestions(int start, int betrag) {
    if (!fFragenDB.isOpen() && !FragenDBConnect(true))
        return false;
    const bool offen = TableF.isOpen();
    // The number is remembered, not the question: afterwards the cursor stands on whichever
    // question now has it. If the last question has been deleted, that number is gone and the one
    // before it is taken.
    const int k = offen && !TableF.eof() ? TableF.value(Q::Nr).toInt() : 0;
    const bool ok = fFragenDB.exec(QStringLiteral("UPDATE questions SET Nr = Nr + ? WHERE Nr >= ? AND Nr < ?"),
                                   {betrag, start, TempNr});
    if (!ok)
        fail(fFragenDB.lastError());
    if (offen && k > 0 && !TableF.locate(Q::Nr, k))
        TableF.locate(Q::Nr, k - 1);
    return ok;
}

// Called after the numbers have moved. a is the first number affected, d the shift, g and sm are
// the group and column measure of a deleted question. If a lies behind the last question, no group
// can need a change.
void TTableForm::GruppenAnpassen(int a, int g, int sm, int d) {
    if (!fFragenDB.isOpen() || a > fFrageAnzahl)
        return;
    SqlTransaction tr(fFragenDB);
    // A question now standing at the number of a deleted group head heads the group and takes
    // over its column measure.
    if (sm != 0 && g >= a)
        fFragenDB.exec(QStringLiteral("UPDATE questions SET Spaltenmass = ? WHERE Nr = ? AND Gruppe = ? AND Nr <= ?"),
                       {sm, g, g, fFrageAnzahl});
    // Groups whose head moved follow it; groups headed before a keep their number.
    fFragenDB.exec(QStringLiteral("UPDATE questions SET Gruppe = Gruppe + ? WHERE Nr BETWEEN ? AND ? AND Gruppe > 0 "
                                  "AND Gruppe <> ? AND Gruppe >= ?"),
                   {d, a, fFrageAnzahl, g, a});
    tr.commit();
    if (TableF.isOpen())
        TableF.locate(Q::Nr, a);
}

// -------------------------------------------------------------------------------------- deleting

bool TTableForm::AktFrageLoeschen() {
    if (!TableF.isOpen() || TableF.eof())
        return fail(QStringLiteral("Keine Frage gewählt!"));
    // Everything needed later is read now, because the record is gone after the delete and the
    // cursor then stands elsewhere.
    const int v = HoleVariablenAnzahl();
    const int n = TableF.value(Q::Nr).toInt();
    const int r = TableF.value(Q::RefNrQ).toInt();
    const QString typ = TableF.value(Q::Typ).toString();
    const int g = TableF.value(Q::Gruppe).toInt();
    const int sm = TableF.value(Q::Spaltenmass).toInt();
    const bool variable = TableF.value(Q::Variable).toInt() > 0;

    const bool antworten = QFileInfo::exists(GetAntDateiName()) && ensureAntwortenDB();
    // The free-text column goes before the question record does. LoescheAntwortfeld removes the
    // answers column after the record has been deleted.
    if (antworten && typ == QLatin1String("f") && fAntwortenDB.hasField(TblOpenAnswers, AntFeldName(r)))
        LoescheFreiAntwortFeld(r);
    // Only a computed variable lowers this count; max keeps a stored count of 0 from becoming
    // negative.
    if (variable)
        setVariablenAnzahl(qMax(0, v - 1));
    if (!fFragenDB.exec(QStringLiteral("DELETE FROM questions WHERE RefNrQ = ?"), {r}))
        return fail(fFragenDB.lastError());
    if (antworten && fAntwortenDB.hasField(TblAnswers, AntFeldName(r)))
        LoescheAntwortfeld(r);
    // The order matters: first the numbers close up, then the question count is refreshed, then
    // the groups are adjusted using both, and last the field list is built from the finished
    // table.
    RenumberQuestions(n, -1);
    UpdateInfos();
    GruppenAnpassen(n, g, sm, -1);
    MakeAntFeldListe();
    // When the last question was deleted, nobody has its number any more, and the cursor goes to
    // the new last one.
    if (TableF.isOpen() && !TableF.locate(Q::Nr, n))
        TableF.last();
    return true;
}

// Finds the question by its reference number and leaves the work to AktFrageLoeschen, which acts
// on the current record. TableF is opened for this if necessary and then closed again. An unknown
// reference number gives false.
bool TTableForm::FrageLoeschen(int refNr) {
    if (!fFragenDB.isOpen() && !FragenDBConnect(true))
        return false;
    const bool offen = TableF.isOpen();
    if (!offen && !TableF.open())
        return fail(TableF.lastError());
    bool result = false;
    if (TableF.locate(Q::RefNrQ, refNr))
        result = AktFrageLoeschen();
    UpdateFrageanzahl(true);
    MakeAntFeldListe();
    if (!offen)
        TableF.close();
    return result;
}

// ------------------------------------------------------------------------------------ renumbering

void TTableForm::RenumberQuestion(int refNr, int neu) {
    // The new number is stored negative so that it cannot be confused with numbers still in use.
    // To swap 2 and 5, the records get -5 and -2, and AfterRenumQuests turns them into 5 and 2.
    fFragenDB.exec(QStringLiteral("UPDATE questions SET Nr = ? WHERE RefNrQ = ?"), {-neu, refNr});
}

// Ends a series of RenumberQuestion calls; until then the table contains negative numbers.
// Questions not renumbered keep theirs, as abs does not change them. All groups are dissolved,
// because they refer to head numbers that may now belong to other questions.
void TTableForm::AfterRenumQuests() {
    fFragenDB.exec(QStringLiteral("UPDATE questions SET Gruppe = 0, Nr = abs(Nr)"));
}

// Gives an inserted question its final number, but only if that number is free; otherwise the
// temporary one stays.
void TTableForm::SetNrOfInserted(int neunr) {
    if (!fFragenDB.isOpen())
        return;
    if (fFragenDB.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE Nr = ?"), {neunr}).toInt() > 0)
        return;
    // 9999 is tried before 10000, and the first one found ends the call, so two waiting questions
    // need two calls.
    for (int temp : {TempNr, TempNr + 1}) {
        const QVariant ref = fFragenDB.scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ? LIMIT 1"), {temp});
        if (ref.isValid() && !ref.isNull()) {
            fFragenDB.exec(QStringLiteral("UPDATE questions SET Nr = ? WHERE RefNrQ = ?"), {neunr, ref});
            return;
        }
    }
}

void TTableForm::renumberSegments(int start, int betrag) {
    const QString cfg = GetConfigName();
    if (!QFileInfo::exists(cfg))
        return;
    TIniFile ini(cfg);
    const QString sec = QStringLiteral("webform");
    const QString segments = ini.readString(sec, QStringLiteral("segments"));
    // Without active segmenting the jump lists are not adjusted either, since the method ends
    // here.
    if (ini.readString(sec, QStringLiteral("segmenting")) != QLatin1String("1") || segments.size() <= 2)
        return;
    QStringList neu;
    QList<int> entfernt;
    // With "1;5;9", start 5 and betrag -1 the result is "1;8", and 5 is noted as removed. With
    // betrag 1 it is "1;6;10", and nothing is removed.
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
        QStringList jumps;
        for (const QString& e : ini.readString(sec, QStringLiteral("jumplist")).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            // An entry has fields separated by ":". The first is the question number and the third
            // holds the jumps as pairs with the target after ">". With start 5 and betrag -1,
            // "7:x:1>9;2>12" becomes "6:x:1>8;2>11". Entries with fewer than three fields are
            // dropped.
            QStringList parts = e.split(QLatin1Char(':'));
            if (parts.size() < 3 || gone(parts[0].toInt()))
                continue;
            QStringList pairs;
            bool drop = false;
            for (const QString& p : parts[2].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const int gt = p.indexOf(QLatin1Char('>'));
                const QString target = gt >= 0 ? p.mid(gt + 1) : QString();
                bool isNum = false;
                const int t = target.toInt(&isNum);
                // A single jump to a removed question discards the whole entry, not just the pair.
                if (isNum && gone(t))
                    drop = true;
                // Only the part behind ">" is a question number here; the part before it is copied
                // as it stands.
                pairs << (gt >= 0 ? p.left(gt + 1) + shiftTarget(target, start, betrag) : p);
            }
            if (drop)
                continue;
            parts[0] = QString::number(shiftNr(parts[0].toInt(), start, betrag));
            parts[2] = pairs.join(QLatin1Char(';'));
            jumps << parts.join(QLatin1Char(':'));
        }
        ini.writeString(sec, QStringLiteral("jumplist"), jumps.join(QLatin1Char('|')));

        QStringList abs;
        for (const QString& e : ini.readString(sec, QStringLiteral("absjumplist")).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            // These entries have their pairs in the second field, and both sides of ">" are
            // numbers that move: "7:6>9" becomes "6:5>8" with start 5 and betrag -1. A removed
            // number on either side discards the entry.
            QStringList parts = e.split(QLatin1Char(':'));
            if (parts.size() < 2 || gone(parts[0].toInt()))
                continue;
            QStringList pairs;
            bool drop = false;
            for (const QString& p : parts[1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const int gt = p.indexOf(QLatin1Char('>'));
                if (gt < 0) {
                    // A part without ">" names no target and is kept unchanged.
                    pairs << p;
                    continue;
                }
                const QString target = p.mid(gt + 1);
                bool isNum = false;
                const int t = target.toInt(&isNum);
                if ((isNum && gone(t)) || gone(p.left(gt).toInt()))
                    drop = true;
                pairs << shiftTarget(p.left(gt), start, betrag) + QLatin1Char('>') + shiftTarget(target, start, betrag);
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
    // The strings set above reach the settings file only with this call.
    if (!ini.updateFile(&err))
        fail(err);
}

// Closes the gap at pos by number alone; Gruppe is not adjusted here.
void TTableForm::DecNrsAfter(int pos) { fFragenDB.exec(QStringLiteral("UPDATE questions SET Nr = Nr - 1 WHERE Nr > ?"), {pos}); }

// ---------------------------------------------------------------------------------- single fields

bool TTableForm::updateFrage(int nr, const QString& feld, const QVariant& wert) {
    // The column name becomes part of the statement, so it has to exist in the table and is quoted
    // below; the value itself is bound.
    if (!fFragenDB.isOpen() || !fFragenDB.hasField(TblQuestions, feld))
        return fail(QStringLiteral("Feld %1 fehlt").arg(feld));
    // Numbers past the last record are cut back to it: with 12 records, a call for 20 writes to
    // number 12.
    const int n = qMin(nr, fMerkmalAnzahl);
    const bool ok =
        fFragenDB.exec(QStringLiteral("UPDATE questions SET %1 = ? WHERE Nr = ?").arg(qi(feld)), {wert, n});
    QCoreApplication::processEvents();
    return ok || fail(fFragenDB.lastError());
}

bool TTableForm::updateShortItems(int nr, const QStringList& text) { return updateFrage(nr, Q::Shortitems, MemoText(text)); }

bool TTableForm::updateShortItemsAsstring(int nr, const QString& s) { return updateFrage(nr, Q::Shortitems, s); }

bool TTableForm::KommentarErgaenzen(int nr, const QString& komment) { return updateFrage(nr, Q::Kommentar, komment); }

// ------------------------------------------------------------------------------------ jump markers

QString TTableForm::SprungpfeilAbschneiden(const QString& text) {
    // The long arrow is searched first because "->" is also found inside "-->", one character
    // later. "Ja --> 5" would otherwise leave "Ja -" and not "Ja". Text without an arrow is only
    // trimmed.
    int p = text.indexOf(QLatin1String("-->"));
    if (p < 0)
        p = text.indexOf(QLatin1String("->"));
    return (p < 0 ? text : text.left(p)).trimmed();
}

void TTableForm::SprungpfeileEntfernen() {
    // Changes the questions loaded in memory, not the database. Element 0 is left out.
    for (int i = 1; i < fFragenliste.count(); ++i)
        for (QString& line : fFragenliste[i]->itemText)
            line = SprungpfeilAbschneiden(line);
}

void TTableForm::SprungInfosZuruecksetzen() {
    if (!fFragenDB.isOpen() || !fFragenDB.hasField(TblQuestions, Q::mitSprunginfo))
        return;
    SqlTransaction tr(fFragenDB);
    SqlQuery q(fFragenDB, QStringLiteral("SELECT RefNrQ, Typ, Items FROM questions WHERE mitSprunginfo <> 0"));
    // The new values are collected first and written after the loop, so the query does not step
    // through a table that is being changed under it.
    QList<QVariantList> updates;
    if (q.exec())
        while (q.next()) {
            QString items;
            // Type "F" does not keep its item lines: items stays empty and is written back that
            // way.
            if (q.stringValue(1) != QLatin1String("F")) {
                QStringList lines = MemoLines(q.stringValue(2));
                // A line with a jump marker ("-->" or "->") keeps the item text before it.
                for (QString& l : lines)
                    if (l.contains(QLatin1String("->")))
                        l = SprungpfeilAbschneiden(l);
                items = MemoText(lines);
            }
            // The order follows the question marks of the update below: the item text first, then
            // the reference number.
            updates.append({items, q.value(0)});
        }
    for (const QVariantList& u : updates)
        fFragenDB.exec(QStringLiteral("UPDATE questions SET mitSprunginfo = 0, Sprunginfos = '', Items = ? WHERE RefNrQ = ?"), u);
    tr.commit();
    // An open TableF would still show the old items, so it is closed; the caller reopens it when
    // needed.
    TableF.close();
}

// ------------------------------------------------------------------------------ computed variables

int TTableForm::VariableAnlegen(int nr, QChar typ, int itemcount, int min, int max, const QStringList& items,
                                const QString& aName, const QString& mitglieder, const QString& vorschrift) {
    // Stores the variable as a record in the questions table and returns its reference number, or
    // 0 on failure. The caller chooses nr; no other record is moved to make room for it.
    if (!fFragenDB.isOpen() && !FragenDBConnect(true))
        return 0;
    // The new variable takes the next running number. It goes into the Variable column, where any
    // value above 0 marks the record as a variable.
    const int k = HoleVariablenAnzahl() + 1;
    // The members are stored by reference number because question numbers change on inserting and
    // deleting. The first "&" separates them from the rule, and VariableHolen splits the text
    // there again.
    const QString varinfo = FrageNrList2RefNrList(mitglieder) + QLatin1Char('&') + vorschrift;
    SqlQuery q(fFragenDB);
    int ref = 0;
    const bool ok =
        q.prepare(QStringLiteral(
            "INSERT INTO questions (Frage, Typ, Itemcount, Kurztext, Nr, Minskala, Maxskala, noSkala, noCenter, "
            "descending, MinWert, MaxWert, Stellen, Status, Gruppe, Items, Shortitems, Kommentar, Anleitung, "
            "Sonstiges, Variable, Varinfo, Spaltenmass, Erweitert, columns, picturelistRef, LinkListRef, Dropdown, "
            "Mandatory, different, Dropdowntext, bsiUeberschriftSize, bsiHinweisSize, bsiKommentarSize, "
            "bsiAnredeSize, bsiFrageSize, bsiItemSize, bsiHeadSize, bsiItemHeadSize, Datumsfeld, Datumsformat, "
            "Slider, SliderWertanzeige, SliderLabelanzeige, SliderLeftText, SliderRightText, nurlesen, "
            "mitSprunginfo, Sprunginfos) VALUES (?, ?, ?, '', ?, ?, ?, '', 0, 0, 0, 0, ?, 0, 0, ?, '', '', '', 0, "
            "?, ?, 0, '', 0, 0, 0, 0, 0, 1, '', 1, 1, 1, 1, 1, 1, 1, 1, 0, 'TT.MM.JJJJ', 0, 0, 0, '', '', 0, 0, "
            "'')")) &&
        q.exec({aName, QString(typ), itemcount, nr, min, max,
                typ == FrageTyp::Masszahl ? QStringLiteral("2") : QStringLiteral("0"), MemoText(items), k, varinfo});
    if (ok)
        ref = static_cast<int>(fFragenDB.lastInsertRowId());
    else
        fail(q.lastError());
    QCoreApplication::processEvents();
    // The question count has to be current before setVariablenAnzahl adds it to the number of
    // variables. That number rises only if the record was really inserted.
    UpdateFrageanzahl(false);
    if (ref != 0)
        setVariablenAnzahl(k);
    MakeAntFeldListe();
    return ref;
}

bool TTableForm::VariableHolen(int k, QString& aName, QString& mitglieder, QString& vorschrift) {
    if (!fFragenDB.isOpen())
        return false;
    // Variables follow the questions: with 12 questions, the second variable is number 14. The
    // limit is the last existing record.
    const int nr = qMin(fFrageAnzahl + k, fMerkmalAnzahl);
    SqlQuery q(fFragenDB, QStringLiteral("SELECT Frage, Varinfo FROM questions WHERE Nr = ? LIMIT 1"));
    if (!q.exec({nr}) || !q.next())
        return false;
    aName = q.stringValue(0);
    const QString varinfo = q.stringValue(1);
    // Splitting at the first "&" leaves later ones in the rule, which is cut at 1000 characters.
    // The members are turned back into current question numbers. If no record is found, the three
    // output texts stay untouched.
    const int amp = varinfo.indexOf(QLatin1Char('&'));
    if (amp >= 0) {
        mitglieder = RefNrList2FrageNrList(varinfo.left(amp));
        vorschrift = varinfo.mid(amp + 1, 1000);
    } else {
        mitglieder = RefNrList2FrageNrList(varinfo);
        vorschrift = DefaultRegel;
    }
    return true;
}

// Keeps the stored count, fVariablenAnzahl and fMerkmalAnzahl in step. The last is the sum of
// questions and variables, so fFrageAnzahl must be up to date at the time of the call.
void TTableForm::setVariablenAnzahl(int n) {
    SetInfoInt(Info::variablescount, n);
    fVariablenAnzahl = n;
    fMerkmalAnzahl = n + fFrageAnzahl;
}

int TTableForm::ZaehleVariablen() {
    // Counts the marked records themselves, independently of the number kept in the info table.
    if (!fFragenDB.isOpen())
        return 0;
    return fFragenDB.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE Variable > 0")).toInt();
}

bool TTableForm::VariablenLoeschen() {
    if (!fFragenDB.isOpen())
        return false;
    int v = HoleVariablenAnzahl();
    // The stored count may be 0 although variable records exist, so the records are counted before
    // the method decides that there is nothing to do.
    if (v == 0)
        v = ZaehleVariablen();
    if (v <= 0)
        return true;
    QList<int> refs;
    {
        // The list is complete before the first deletion, because each one changes the table.
        // Going from the highest number down, no variable still to be deleted has its number
        // moved.
        SqlQuery q(fFragenDB, QStringLiteral("SELECT RefNrQ FROM questions WHERE Variable <> 0 ORDER BY Nr DESC"));
        if (q.exec())
            while (q.next())
                refs << static_cast<int>(q.intValue(0));
    }
    QString felder;
    bool ok = true;
    for (int ref : refs) {
        // The column names are gathered on the way, each followed by ";", so that the evaluations
        // can be adjusted in one call at the end.
        felder += AntFeldName(ref) + QLatin1Char(';');
        // FrageLoeschen stands before ok in the condition so that the remaining variables are
        // still deleted after one has failed.
        ok = FrageLoeschen(ref) && ok;
    }
    AuswertungenAnpassen(felder);
    // Sets the count to 0 outright, which also corrects a stored number that did not agree with
    // the records.
    setVariablenAnzahl(0);
    UpdateFrageanzahl(true);
    MakeAntFeldListe();
    return ok;
}

bool TTableForm::AlleVariablenEntfernen(const QString& fName) {
    // The method works on another questionnaire with this same object, so the names and
    // connections of the current one are noted first and put back at the end.
    const QString alterName = fFragebogenDateiName;
    const bool fragenVerbunden = fFragenDB.isOpen();
    const bool antwortenVerbunden = fAntwortenDB.isOpen();
    const QString alteAntDatei = fAntDateiName;
    SetFragebogenDateiName(fName);
    bool ok = FragenDBConnect(true);
    if (ok) {
        UpdateFrageanzahl(true);
        MakeAntFeldListe();
        ok = VariablenLoeschen();
    }
    // Reconnecting below may set an error of its own, so the message of the actual work is kept
    // and restored last.
    const QString fehler = fLastError;
    SetFragebogenDateiName(alterName);
    // Set separately after the questionnaire name, since the answers file in use need not be the
    // one that belongs to that name.
    fAntDateiName = alteAntDatei;
    // Only what was connected on entry is connected again. The counts and field list still
    // describe the other questionnaire and are therefore rebuilt.
    if (fragenVerbunden && FragenDBConnect(true)) {
        UpdateFrageanzahl(false);
        MakeAntFeldListe();
    }
    if (antwortenVerbunden)
        AntwortenDBConnect();
    fLastError = fehler;
    return ok;
}

bool TTableForm::UnberechneteVariablen() {
    if (HoleVariablenAnzahl() < 1 || !ensureAntwortenDB())
        return false;
    // The questions take the places 1 to fFrageAnzahl in fAntFelder and the variables follow: with
    // 12 questions and 3 variables these are the places 13 to 15.
    const QStringList vars = fAntFelder.mid(fFrageAnzahl + 1, fMerkmalAnzahl - fFrageAnzahl);
    if (vars.isEmpty())
        return false;
    // Only the record with the highest RefNrA is examined, standing for the whole table. Without
    // any record the variables count as not computed.
    const QVariant last = fAntwortenDB.scalar(QStringLiteral("SELECT max(RefNrA) FROM answers"));
    if (last.isNull())
        return true;
    QStringList present;
    // Variables without a column are left out, because naming them would make the query fail. If
    // none has a column, nothing has been computed yet.
    for (const QString& f : vars)
        if (fAntwortenDB.hasField(TblAnswers, f))
            present << f;
    if (present.isEmpty())
        return true;
    return fAntwortenDB
        .scalar(QStringLiteral("SELECT %1 FROM answers WHERE RefNrA = ?").arg(DataOps::AllEmptyExpr(present)), {last})
        .toInt() != 0;
}
