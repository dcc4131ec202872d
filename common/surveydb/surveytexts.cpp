// Survey texts and read-outs: the other texts with the TAN repetition question, the scan counter,
// sections (question headings) and jump proposals, the question grid and question lists for other
// programs, pre-assignments, and the small question read-outs of the status checks.
#include "common/surveydb/surveytexts.h"
#include "common/base/htmlurl.h"
#include "common/surveydb/dataops_util.h"
#include "common/surveydb/questionediting.h"
#include "common/surveydb/skalentexte.h"
#include "common/surveydb/structurestrings.h"
#include "common/surveydb/surveyanswers.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyinfo.h"
#include "common/surveydb/surveyquestions.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <algorithm>

using namespace SurveySchema;
using DataOps::qi;

// The letters and digits form a run of 62 characters that appears twice, 124 in all, so index 62
// gives "a" again and a letter is unique only among the first items. The length is also the upper
// limit of the item loop in getSprungvorschlaege.
const QString SprungBuchstaben = QStringLiteral(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSRUVWXYZ0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKL"
    "MNOPQRSRUVWXYZ0123456789");

namespace {

// The order of the lines matters: TANWdhInfo takes the third one (index 2) as the text of the
// repetition question.
const QString DefaultSonstigeTexte = QStringLiteral("Codenummer\r\n(TAN)\r\nWiederholung der Codenummer\r\n");


// One row of questions, copied out of the query. gruppe stays a QVariant because NULL and 0 are
// treated differently by the readers: isAbschnittprofrage turns NULL into the question's own
// number, inFremderGruppe turns it into 0.
struct Frage {
    int nr = 0;
    qint64 ref = 0;
    QString typ, frage, kurztext, titel, kommentar, anleitung, items, shortitems;
    QVariant gruppe;
    int itemcount = 0, minskala = 0;
    bool descending = false, noCenter = false;
};

// The questions 1..count in number order (numbers not present are left out).
QList<Frage> fragen(SqlDatabase& db) {
    // The whole result is collected before it is returned, so callers can update questions inside
    // their loop without a read cursor still open on the table.
    QList<Frage> out;
    // The upper bound is the number of rows, not the highest number: with 5 rows, a question
    // numbered 7 is not read.
    SqlQuery q(db,
               QStringLiteral(
                   "SELECT Nr, RefNrQ, Typ, Frage, Kurztext, Ueberschrift, Kommentar, Anleitung, Items, "
                   "Shortitems, Gruppe, Itemcount, Minskala, descending, noCenter FROM questions WHERE Nr "
                   "BETWEEN 1 AND (SELECT count(*) FROM questions) ORDER BY Nr"));
    // A failed query looks the same to the callers as a survey without questions.
    if (!q.exec())
        return out;
    int last = 0;
    while (q.next()) {
        Frage f;
        f.nr = static_cast<int>(q.intValue(0));
        // Of several rows with the same number only the first is kept. The rows are sorted, so
        // comparing with the previous number is enough, and the start value 0 lies below the
        // lowest number read.
        if (f.nr == last)
            continue;
        last = f.nr;
        f.ref = q.intValue(1);
        f.typ = q.stringValue(2);
        f.frage = q.stringValue(3);
        f.kurztext = q.stringValue(4);
        f.titel = q.stringValue(5);
        f.kommentar = q.stringValue(6);
        f.anleitung = q.stringValue(7);
        f.items = q.stringValue(8);
        f.shortitems = q.stringValue(9);
        f.gruppe = q.value(10);
        f.itemcount = static_cast<int>(q.intValue(11));
        f.minskala = static_cast<int>(q.intValue(12));
        f.descending = q.intValue(13) != 0;
        f.noCenter = q.intValue(14) != 0;
        out << f;
    }
    return out;
}

// Exactly one blank counts as empty; two blanks or a lone line break do not.
bool leerOderBlank(const QString& s) {
    return s.isEmpty() || s == QLatin1String(" ");
}

// The title check of the section read-outs: leading blanks and line breaks go; an empty rest is
// emptied in the database (false); otherwise true when it holds fewer than two line breaks.
bool titelPruefen(SqlDatabase& db, const Frage& f, QString& titel) {
    // titel is set on every path, so a caller that goes on after false holds the stripped text.
    // "A\r\nB" has one line break and passes; "A\r\nB\r\n" has two and does not.
    titel = f.titel;
    while (!titel.isEmpty() && (titel.at(0) == QLatin1Char(' ') || titel.at(0) == QLatin1Char('\r') ||
                                titel.at(0) == QLatin1Char('\n')))
        titel.remove(0, 1);
    if (titel.isEmpty()) {
        // This makes the read-outs write to the database: a heading of nothing but blanks and
        // breaks is gone after the first one.
        db.exec(QStringLiteral("UPDATE questions SET Ueberschrift = '' WHERE RefNrQ = ?"), {f.ref});
        return false;
    }
    return titel.count(QLatin1Char('\n')) < 2;
}

// Brings a heading onto one line for the list entries. A single break at the very end is dropped
// ("Teil A\r\n" has br 6 and size 8, and becomes "Teil A"); other breaks become visible marks,
// "A\r\nB" giving "A[CR][LF]B".
QString titelKodieren(QString titel) {
    const int br = titel.indexOf(QLatin1String("\r\n"));
    if (br >= 0 && titel.size() == br + 2)
        titel.chop(2);
    return titel.replace(QLatin1String("\r\n"), QLatin1String("[CR][LF]"));
}

// True for a question that belongs to a group led by another one, such as question 5 with group 3.
// NULL, 0 and the question's own number all mean that it stands for itself.
bool inFremderGruppe(const Frage& f) {
    const int g = f.gruppe.isNull() ? 0 : f.gruppe.toInt();
    return g != 0 && g != f.nr;
}

} // namespace

TSurveyTexts::TSurveyTexts(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions,
                           TStructureStrings& strings, TSurveyInfo& info, TSurveyAnswers& answers,
                           TQuestionEditing& editing)
    : files(files), tables(tables), questions(questions), strings(strings), info(info), answers(answers),
      editing(editing) {}

// ---------------------------------------------------------------------------- info values

QString TSurveyTexts::SonstigeTexte() {
    // A survey whose info table lacks the column gets the default texts. Once the column exists,
    // its content counts, even if it is empty.
    if (!files.fFragenDB.isOpen() || !files.fFragenDB.hasField(TblInfo, QStringLiteral("additexts")))
        return DefaultSonstigeTexte;
    return info.GetInfoMemo(QStringLiteral("additexts"));
}

// Stores the texts and carries the third line over into the repetition question, so the two stay
// in step. The result reports the storing of the memo, not the update of the question.
bool TSurveyTexts::SetSonstigeTexte(const QString& value) {
    if (!files.fFragenDB.isOpen())
        return false;
    // The column must exist before SetInfoMemo can write to it; size 0 makes it a memo.
    if (!files.fFragenDB.hasField(TblInfo, QStringLiteral("additexts")))
        tables.AddStringField(TblInfo, QStringLiteral("additexts"), 0);
    if (!info.SetInfoMemo(QStringLiteral("additexts"), value))
        return false;
    const int r = TanWdhRefNr();
    const QStringList lines = MemoLines(value);
    // A missing or empty third line leaves the question with the text it has.
    if (r > 0 && lines.size() >= 3 && !lines.at(2).isEmpty())
        files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Frage = ? WHERE RefNrQ = ?"),
                             {lines.at(2), r});
    return true;
}

// The reference number of the repetition question, or 0 if there is none. A closed database, a
// missing column and a NULL all end in 0, so callers need only test for a positive number.
int TSurveyTexts::TanWdhRefNr() {
    if (!files.fFragenDB.isOpen() || !files.fFragenDB.hasField(TblInfo, Info::tanrepref))
        return 0;
    return files.fFragenDB.scalar(QStringLiteral("SELECT tanrepref FROM info LIMIT 1")).toInt();
}

// Inserts (true) or removes (false) the repetition question. Asking for the state that already
// exists succeeds without adding a second question or deleting anything from questions.
// info.tanrepref is the only record of which question it is.
bool TSurveyTexts::TANWdhInfo(bool einsetzen) {
    if (!files.fFragenDB.isOpen())
        return false;
    const int r = TanWdhRefNr();
    // This runs before the check for an existing question, so the variables are deleted even when
    // the question is already there.
    if (einsetzen && files.HoleVariablenAnzahl() > 1)
        editing.VariablenLoeschen();
    if (r > 0 && !einsetzen) {
        // The reference is cleared before the question goes, so info does not point to a question
        // that is already deleted.
        info.SetInfoInt(Info::tanrepref, 0);
        return editing.FrageLoeschen(r);
    }
    // Past the removal branch, this leaves only one case to go on: inserting while no question is
    // recorded.
    if (r != 0 || !einsetzen)
        return true;
    const QStringList texte = MemoLines(SonstigeTexte());
    TQuestionEditing::FrageWerte w;
    // The question goes to the end, one past the current count, so no existing question has to be
    // renumbered.
    w.nr = files.fFrageAnzahl + 1;
    w.typ = FrageTyp::Frei;
    w.itemcount = 1;
    w.minS = 0;
    w.maxS = 4;
    w.Stellen = 16;
    w.minw = 0;
    w.maxW = 12;
    // value() gives an empty text if the stored memo has fewer than three lines, where at() would
    // be out of range.
    w.FrageText = texte.value(2);
    w.Kurztext = QStringLiteral("CodeWdh");
    w.SpMass = info.GetInfoInt(Info::colwidth);
    const int ref = editing.FrageAnhaengen(w);
    if (ref <= 0)
        return false;
    // The question becomes the leader of its own group, so inFremderGruppe is false for it. Nr is
    // read from the row itself, whatever number it was given on appending.
    files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Gruppe = Nr WHERE RefNrQ = ?"), {ref});
    files.TableF.close();
    // Stored only after appending gave a valid reference: a failed attempt leaves 0 behind and can
    // simply be repeated.
    info.SetInfoInt(Info::tanrepref, ref);
    answers.ErweitereAntwortenUmEins(ref);
    files.UpdateFrageanzahl(true);
    // The open-answer field is added only if that table exists and does not have it yet; it is a
    // text field of length 20.
    if (files.ensureAntwortenDB() && files.fAntwortenDB.tableExists(TblOpenAnswers) &&
        !files.fAntwortenDB.hasField(TblOpenAnswers, AntFeldName(ref)))
        tables.FreiAntwortFeldAnlegen(ref, 20, QLatin1Char('t'));
    // The field list is rebuilt last, when the new answer fields are in place.
    files.MakeAntFeldListe();
    return true;
}

// The base number stands in for three cases: no answers database, no such field, and no record or
// a NULL in the first one. Any stored number is returned unchanged, including 0.
int TSurveyTexts::LastScanNr() {
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.hasField(TblEvalists, A::LastScanSet))
        return ScanNummernBasis;
    const QVariant v =
        files.fAntwortenDB.scalar(QStringLiteral("SELECT LastScanSet FROM evalists ORDER BY rowid LIMIT 1"));
    // Numbers above 99000 are kept as they are: starting again at 50000 would hand out numbers
    // that scanned records already carry.
    return v.isNull() || !v.isValid() ? ScanNummernBasis : v.toInt();
}

// A table with a single field does not count as having free texts; it takes at least one field
// beyond that.
bool TSurveyTexts::mitFreiTexten() {
    return files.ensureAntwortenDB() && files.fAntwortenDB.fields(TblOpenAnswers).size() > 1;
}

// ------------------------------------------------------------------------------------- sections

void TSurveyTexts::AllesAbschnitteAus(const QString& wort) {
    files.UpdateFrageanzahl(false);
    // An empty word must stop here: the first 0 characters of every heading equal '', so the
    // update would clear them all.
    if (wort.isEmpty())
        return;
    // Comparing with substr instead of LIKE takes "%" and "_" in the word literally and minds
    // upper and lower case. It is a plain prefix test, so "Teil" also clears "Teilnahme".
    files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Ueberschrift = '' WHERE Nr BETWEEN 1 AND ? AND "
                                        "substr(Ueberschrift, 1, length(?)) = ?"),
                         {files.fFrageAnzahl, wort, wort});
}

void TSurveyTexts::AllesAbschnitteEin(const QString& wort) {
    files.UpdateFrageanzahl(false);
    // Question 3 with the word "Teil" becomes "Teil 3". Headings of up to two characters count as
    // not given, which covers NULL and a lone line break but also replaces a real heading such as
    // "A1".
    files.fFragenDB.exec(
        QStringLiteral("UPDATE questions SET Ueberschrift = ? || ' ' || Nr WHERE Nr BETWEEN 1 AND ? AND "
                       "length(ifnull(Ueberschrift, '')) <= 2"),
        {wort, files.fFrageAnzahl});
}

bool TSurveyTexts::ZwangsAbschnittBeiFrage1(const QString& s) {
    if (!files.fFragenDB.isOpen())
        return false;
    // ifnull turns a NULL heading into '', so an invalid result can only mean that no question 1
    // was found.
    const QVariant titel = files.fFragenDB.scalar(
        QStringLiteral("SELECT ifnull(Ueberschrift, '') FROM questions WHERE Nr = 1 LIMIT 1"));
    // False here means that nothing was written, either because question 1 is missing or because
    // it already has a heading; even a single blank counts as one.
    if (!titel.isValid() || !titel.toString().isEmpty())
        return false;
    return files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Ueberschrift = ? WHERE Nr = 1"), {s});
}

// True if each question that is not a member of another one's group has a heading. Group members
// are excused because the leading question carries it. A survey without questions gives true.
bool TSurveyTexts::isAbschnittprofrage() {
    bool result = true;
    for (const Frage& f : fragen(files.fFragenDB)) {
        if (!f.titel.isEmpty())
            continue;
        const int g = f.gruppe.isNull() ? f.nr : f.gruppe.toInt();
        if (g == 0 || g == f.nr)
            result = false;
    }
    return result;
}

int TSurveyTexts::AbschnittAnzahl() {
    if (!files.fFragenDB.isOpen())
        return 0;
    // NULL <> '' is not true in SQL, so questions with a NULL heading are not counted. Headings of
    // blanks and those of group members are, so the number can exceed the entries of
    // Ueberschriftenauslesen.
    return files.fFragenDB.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE Ueberschrift <> ''"))
        .toInt();
}

QString TSurveyTexts::AbschnittListe() {
    QString out;
    for (const Frage& f : fragen(files.fFragenDB))
        if (!f.titel.isEmpty())
            out += f.kurztext + QLatin1Char(';') + f.titel + QStringLiteral("\r\n");
    return out;
}

void TSurveyTexts::Ueberschriftenauslesen(QStringList& tl, bool mitKurztext) {
    tl.clear();
    int n = 0;
    for (const Frage& f : fragen(files.fFragenDB)) {
        QString titel;
        // titelPruefen stands before the group test, so an effectively empty heading is also
        // cleared in the database for group members.
        if (leerOderBlank(f.titel) || !titelPruefen(files.fFragenDB, f, titel) || inFremderGruppe(f))
            continue;
        titel = titelKodieren(titel);
        if (mitKurztext && !f.kurztext.isEmpty())
            titel = f.kurztext + QStringLiteral(" - ") + titel;
        // The running section number comes first and the question number last: the second section,
        // starting at question 7, gives "2;Teil B;7".
        tl << QStringLiteral("%1;%2;%3").arg(++n).arg(titel).arg(f.nr);
    }
}

void TSurveyTexts::alleTexteAuslesen(QStringList& tl, int typwahl, bool mitKurztext) {
    tl.clear();
    static const QStringList koepfe = {
        QStringLiteral("FrageNr;Frage kurz;Ab-Nr;Abschnitt"), QStringLiteral("FrageNr;Kommentar"),
        QStringLiteral("FrageNr;Anleitung"),
        QStringLiteral("FrageNr;Frage kurz;Ab-Nr;Abschnitt;Kommentar;Anleitung")};
    // typwahl picks sections (1), comments (2), instructions (3) or all of them (4). Any other
    // value leaves the list empty, without even a header, and keeps the index into koepfe in
    // range.
    if (typwahl < 1 || typwahl > 4)
        return;
    tl << koepfe.at(typwahl - 1);
    // n and kurz live outside the loop on purpose of the result: a later question with only a
    // comment still shows the number and short text of the section it falls under.
    int n = 0;
    QString kurz;
    for (const Frage& f : fragen(files.fFragenDB)) {
        QString titel = f.titel;
        bool abschnitt = false;
        if (!leerOderBlank(f.titel)) {
            // titel is overwritten even if the check fails, and a heading that opens no section
            // here can still appear in its column when the question has a comment or an
            // instruction.
            const bool ok = titelPruefen(files.fFragenDB, f, titel);
            if (ok && !inFremderGruppe(f)) {
                abschnitt = true;
                titel = titelKodieren(titel.trimmed());
                if (mitKurztext)
                    kurz = f.kurztext;
                ++n;
            }
        }
        const bool kommentar = !leerOderBlank(f.kommentar);
        const bool anleitung = !leerOderBlank(f.anleitung);
        // The test ignores typwahl: a question with only a heading also gets a row in the comment
        // list, with an empty second cell.
        if (!abschnitt && !kommentar && !anleitung)
            continue;
        const QString nr = QString::number(f.nr);
        // A ";" inside a text would split its cell: written as "|", which the overview shows as ";".
        auto feld = [](QString t) { return t.replace(QLatin1Char(';'), QLatin1Char('|')); };
        titel = feld(titel);
        const QString kommentarText = feld(f.kommentar), anleitungText = feld(f.anleitung), kurzText = feld(kurz);
        switch (typwahl) {
        case 1:
            tl << QStringList{nr, kurzText, QString::number(n), titel}.join(QLatin1Char(';'));
            break;
        case 2:
            tl << nr + QLatin1Char(';') + kommentarText;
            break;
        case 3:
            tl << nr + QLatin1Char(';') + anleitungText;
            break;
        default:
            tl << QStringList{nr, kurzText, QString::number(n), titel, kommentarText, anleitungText}.join(
                QLatin1Char(';'));
        }
    }
}

QString TSurveyTexts::getSprungvorschlaege() {
    QStringList eintraege;
    for (const Frage& f : fragen(files.fFragenDB)) {
        if (f.nr > files.fFrageAnzahl || !(f.typ == QLatin1String("a") || f.typ == QLatin1String("s") ||
                                           f.typ == QLatin1String("w") || f.typ == QLatin1String("F")))
            continue;
        const QStringList items = MemoLines(f.items);
        // A question is proposed as soon as one of its items holds an arrow; "-->" is found too,
        // since it contains "->".
        if (std::none_of(items.begin(), items.end(),
                         [](const QString& l) { return l.contains(QLatin1String("->")); }))
            continue;
        QStringList teile{QString::number(f.nr)};
        // Each item gets a placeholder, not just those with a jump: question 5 with three items
        // gives "5;a/X--;b/X--;c/X--". The second condition keeps at() within the letters.
        for (int k = 0; k < items.size() && k < SprungBuchstaben.size(); ++k)
            teile << SprungBuchstaben.at(k) + QStringLiteral("/X--");
        eintraege << teile.join(QLatin1Char(';'));
    }
    return eintraege.join(QLatin1Char('|'));
}

void TSurveyTexts::SprungInfosEinsetzen(int franr, const QString& items) {
    files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Items = ? WHERE Nr = ?"), {items, franr});
}

void TSurveyTexts::SprungInfosEntfernen(int franr) {
    const QVariant items =
        files.fFragenDB.scalar(QStringLiteral("SELECT Items FROM questions WHERE Nr = ? LIMIT 1"), {franr});
    if (!items.isValid())
        return;
    QStringList lines = MemoLines(items.toString());
    for (QString& l : lines) {
        // The long arrow is tried first. In "Ja --> 5" it is found at 3 and "Ja" remains;
        // searching for "->" straight away would hit position 4 and leave "Ja -".
        int p = l.indexOf(QLatin1String("-->"));
        if (p < 0)
            p = l.indexOf(QLatin1String("->"));
        if (p >= 0) {
            l = l.left(p);
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
        }
    }
    files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Items = ? WHERE Nr = ?"),
                         {MemoText(lines), franr});
}

bool TSurveyTexts::MitJavaDatumsfeld() {
    // A survey without the column has no date fields; asking first avoids a query that would fail
    // on the missing name.
    if (!files.fFragenDB.isOpen() || !files.fFragenDB.hasField(TblQuestions, Q::Datumsfeld))
        return false;
    return files.fFragenDB
               .scalar(QStringLiteral(
                           "SELECT count(*) FROM questions WHERE Datumsfeld = 1 AND Nr BETWEEN 1 AND ?"),
                       {files.fFrageAnzahl})
               .toInt() > 0;
}

// ------------------------------------------------------------------------------------ read-outs

QString SkalaItemsMitWerten(const QString& items, int minSkala, int anzahl, bool absteigend) {
    // Deliberate: a descending scale's items are turned round before they are numbered. The first
    // stored item of a descending scale is its highest value, as the paper form prints it and the
    // counting, the exports and list entry read it; numbering the stored order first and turning
    // it round afterwards put the lowest value before "sehr gut", and the report's choice grid and
    // range lines showed "1 sehr gut" for the answers every other window counts as "sehr schlecht".
    // The items are taken as one per step before they are turned, so that a scale whose texts are
    // not all given lists every value, each with its own text.
    QStringList t = SkalenTexteNachWert(items.split(QLatin1Char('|')), anzahl, absteigend);
    // The texts are in value order by now, so the index is the distance from the lowest value.
    // With minSkala 1, the descending items "gut||schlecht" give "1 schlecht|2|3 gut".
    for (int k = 0; k < t.size(); ++k) {
        const QString wert = QString::number(minSkala + k);
        t[k] = leerOderBlank(t.at(k)) ? wert : wert + QLatin1Char(' ') + t.at(k);
    }
    return t.join(QLatin1Char('|'));
}

void TSurveyTexts::FragebogenAuslesen(QStringList& tl) {
    tl.clear();
    tl << QStringLiteral("Nr;Frage;Anworten;Typ;RefNr;frei");
    const bool antworten = files.ensureAntwortenDB() && files.fAntwortenDB.tableExists(TblAnswers);
    for (const Frage& f : fragen(files.fFragenDB)) {
        QString antw;
        QString skala;
        // For this type the answers column is not taken from the item texts but lists the distinct
        // values found in the answers. Without an answers table or field it stays empty and the
        // type column reads "m0".
        if (f.typ == QLatin1String("m")) {
            const QString feld = AntFeldName(static_cast<int>(f.ref));
            QList<double> werte;
            if (antworten && files.fAntwortenDB.hasField(TblAnswers, feld)) {
                // A column name cannot be bound as a parameter, so it is put into the statement
                // through qi.
                SqlQuery q(files.fAntwortenDB,
                           QStringLiteral("SELECT DISTINCT %1 FROM answers WHERE %1 IS NOT NULL ORDER BY %1")
                               .arg(qi(feld)));
                if (q.exec())
                    while (q.next())
                        werte << q.doubleValue(0);
            }
            QStringList t;
            for (double v : werte)
                t << DataOps::ZahlText(v);
            antw = t.join(QLatin1Char('|'));
        } else {
            // Turns memo lines into a "|" list. One closing bar is dropped, because a final line
            // break would otherwise count as one more answer in n.
            auto bar = [](const QString& memo) {
                QString s = memo;
                s.replace(QLatin1String("\r\n"), QLatin1String("|"));
                if (s.endsWith(QLatin1Char('|')))
                    s.chop(1);
                return s;
            };
            antw = bar(f.shortitems);
            // The short texts are preferred. If there are none, or the first two are empty, the
            // full item texts are used instead.
            if (antw.isEmpty() || antw.startsWith(QLatin1String("||")))
                antw = bar(f.items);
            if (f.typ == QLatin1String("s")) {
                antw = SkalaItemsMitWerten(antw, f.minskala, f.itemcount, f.descending);
                // Lowest and highest value of the scale: 5 steps from 1 give "|1|5", 5 steps from
                // 0 give "|0|4".
                skala = QStringLiteral("|%1|%2").arg(f.minskala).arg(f.itemcount + f.minskala - 1);
            }
        }
        QString frage = f.frage;
        // A question text of fewer than three characters is replaced by a placeholder such as "7.
        // -- fehlt noch --", in the database as well as in the list.
        if (frage.size() < 3) {
            frage = QString::number(f.nr) + QStringLiteral(". -- fehlt noch --");
            files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Frage = ? WHERE RefNrQ = ?"),
                                 {frage, f.ref});
        }
        const QString name = StripFormatTags(f.kurztext.isEmpty() ? frage : f.kurztext);
        const int n = antw.isEmpty() ? 0 : static_cast<int>(antw.count(QLatin1Char('|'))) + 1;
        // From 33 answers on, the type column shows the type with "1" and no scale part; below
        // that it shows the count, for example "s5|1|5" for a scale from 1 to 5.
        const QString typSpalte = n >= 33 ? f.typ + QLatin1Char('1') : f.typ + QString::number(n) + skala;
        tl << QStringList{QString::number(f.nr), name, antw, typSpalte, QString::number(f.ref)}.join(
                  QLatin1Char(';')) +
                  QLatin1Char(';') + (f.noCenter ? QStringLiteral("m") : QString());
    }
}

// Appends to tl without clearing it, so several calls can build one list. frTypen is searched as
// plain text: "asw" accepts the types "a", "s" and "w".
void TSurveyTexts::MakeFragenliste(QStringList& tl, const QString& frTypen) {
    for (const Frage& f : fragen(files.fFragenDB)) {
        if (f.typ.isEmpty() || !frTypen.contains(f.typ))
            continue;
        QString name = leerOderBlank(f.kurztext) ? f.frage : f.kurztext;
        // Each question must stay on one line, so line breaks in a question text become " - ".
        name.replace(QLatin1String("\r\n"), QLatin1String(" - "));
        tl << QString::number(f.nr) + QLatin1Char(';') + name;
    }
}

QString TSurveyTexts::GetVorbelegungsRefNrn(const QString& vorbelegungsfragen) {
    QStringList out;
    // Turns question numbers into answer field names, one for one. A number that is not found
    // gives the name for reference 0 instead of being skipped, so the positions still match the
    // input.
    for (const QString& n : vorbelegungsfragen.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << AntFeldName(files.fFragenDB
                               .scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ? LIMIT 1"),
                                       {n.trimmed().toInt()})
                               .toInt());
    return out.join(QLatin1Char(';'));
}

// Unlike GetVorbelegungsRefNrn this looks nothing up and puts "R" before the question number
// itself: "3;7" becomes "R3;R7".
QString TSurveyTexts::GetVorbelegungsFraNrn(const QString& vorbelegungsfragen) {
    QStringList out;
    for (const QString& n : vorbelegungsfragen.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << QLatin1Char('R') + n;
    return out.join(QLatin1Char(';'));
}

int TSurveyTexts::GetlastAntRef() {
    if (!files.ensureAntwortenDB())
        return 0;
    // max() over an empty table is NULL, which toInt turns into 0, the same result as without an
    // answers database.
    return files.fAntwortenDB.scalar(QStringLiteral("SELECT max(RefNrA) FROM answers")).toInt();
}

bool TSurveyTexts::CompactFragenDB() {
    if (!files.fFragenDB.isOpen())
        return false;
    const bool fOpen = files.TableF.isOpen();
    // SQLite refuses VACUUM while other statements on the connection are still active, so the
    // tables are closed first. Only TableF is opened again, and only if it was open, whether or
    // not the compacting worked.
    files.TableF.close();
    files.tblInfo.close();
    files.tblProps.close();
    const bool ok = files.fFragenDB.vacuum();
    if (fOpen)
        files.TableF.open();
    return ok || files.fail(files.fFragenDB.lastError());
}

void TSurveyTexts::GetKennListen(QStringList& l, QStringList& gl, QStringList& bl) {
    questions.FragenEinlesen(false);
    // The questions start at index 1 of fFragenliste, so question i lands at i - 1 in lists that
    // were empty. updateGruppen reads its lists with the same shift. The three lists are appended
    // to, not cleared.
    for (int i = 1; i < files.fFragenliste.count(); ++i) {
        const TFrage* f = files.fFragenliste[i];
        l << QString(f->Typ) + QString::number(f->items);
        gl << QString::number(f->GruppenNr);
        bl << QString::number(qRound(f->MinMass));
    }
}

void TSurveyTexts::updateGruppen(const QStringList& gl, const QStringList& breitenliste) {
    if (!files.fFragenDB.isOpen())
        return;
    // All updates are committed together, which avoids one write to disk per statement and keeps
    // groups and widths from being stored half done if the run breaks off.
    SqlTransaction tr(files.fFragenDB);
    // Relies on fFragenliste as it was last read in, for example by GetKennListen; nothing is
    // loaded here.
    for (int n = 1; n < files.fFragenliste.count(); ++n) {
        const TFrage* f = files.fFragenliste[n];
        // A list that is too short does not fail: value() gives an empty text, and the group is
        // then stored as 0.
        files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Gruppe = ? WHERE Nr = ?"),
                             {gl.value(n - 1).toInt(), n});
        // The column width is written only for the types listed in fKoppelTypen; other questions
        // keep theirs, whatever breitenliste holds for them.
        if (strings.fKoppelTypen.contains(f->Typ))
            files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Spaltenmass = ? WHERE Nr = ?"),
                                 {breitenliste.value(n - 1).toInt(), n});
    }
    tr.commit();
}

QString TSurveyTexts::GetlastItem(int nr) {
    // A number above fMerkmalAnzahl is lowered to it, so asking past the end reads the last one.
    // If no row is found the memo is empty.
    const QVariant items = files.fFragenDB.scalar(
        QStringLiteral("SELECT Items FROM questions WHERE Nr = ? LIMIT 1"), {qMin(nr, files.fMerkmalAnzahl)});
    const QStringList lines = MemoLines(items.toString());
    return lines.isEmpty() ? QString() : lines.last();
}
