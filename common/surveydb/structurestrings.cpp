// Short descriptions of the questionnaire (structure signature, type, item-count and scale strings),
// the readers of single question fields, drop-down lists and the group descriptions of questions.
#include "common/surveydb/structurestrings.h"
#include "common/settings/inifile.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyquestions.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"

#include <QFileInfo>
#include <QHash>

using namespace SurveySchema;

// Turns the questionnaire into compact strings that can be compared or indexed by question number,
// and reads or writes single question fields. The strings come from two sources: the question list
// held in memory by files, as it was last read, and direct queries on the questions table.
// Drop-down lists and group descriptions are reached through TableF's current record or, given a
// question number, by SQL. Stored group descriptions pass through GruppenPaare when they are read,
// so GruppenStateChange, which reads, alters and stores, also writes back the trimmed pairs.
TStructureStrings::TStructureStrings(TSurveyFiles& files, TSurveyTables& tables, TSurveyQuestions& questions)
    : files(files), tables(tables), questions(questions) {}

// -------------------------------------------------------------------------- from the question list

QString TStructureStrings::GetStrukturString() const {
    // The loop starts at 1, so entry 0 of the list takes no part. A question of type s with 5
    // items followed by one of type a with 3 gives "s5a3"; any change of order, type or item count
    // changes the signature.
    QString s;
    for (int i = 1; i < files.fFragenliste.count(); ++i)
        s += files.fFragenliste[i]->Typ + QString::number(files.fFragenliste[i]->items);
    return s;
}

// The path only decides whether there is anything to describe: without the file the result is
// empty. The signature itself comes from the list that FragenEinlesen refills, so that call has to
// come before GetStrukturString.
QString TStructureStrings::HoleStrukturString(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    questions.FragenEinlesen(false);
    return GetStrukturString();
}

QString TStructureStrings::TypenString() const {
    QString s;
    for (int i = 1; i < files.fFragenliste.count(); ++i)
        s += files.fFragenliste[i]->Typ;
    return s;
}

// Item counts in list order, for example "5;3;1". They are separated because a count can have more
// than one digit.
QString TStructureStrings::GetItemcounterString() const {
    QStringList l;
    for (int i = 1; i < files.fFragenliste.count(); ++i)
        l << QString::number(files.fFragenliste[i]->items);
    return l.join(QLatin1Char(';'));
}

// ---------------------------------------------------------------------- from the questions table

namespace {

// One value per feature number 1..n, read in one pass.
QStringList perFeature(SqlDatabase& db, int n, const QString& expression) {
    // The expression becomes part of the SQL text and must therefore be a fixed one from this
    // code, while n is bound. A closed database or n of 0 gives an empty list; a failed query
    // still gives n zeros.
    QStringList out;
    if (!db.isOpen() || n <= 0)
        return out;
    QHash<int, QString> byNr;
    SqlQuery qr(db, QStringLiteral("SELECT Nr, %1 FROM questions WHERE Nr BETWEEN 1 AND ?").arg(expression));
    // The first row read for a number wins, and NULL becomes "0".
    if (qr.exec({n}))
        while (qr.next())
            if (!byNr.contains(static_cast<int>(qr.intValue(0))))
                byNr.insert(static_cast<int>(qr.intValue(0)),
                            qr.isNull(1) ? QStringLiteral("0") : qr.stringValue(1));
    // Walking the numbers rather than the rows keeps entry i - 1 at feature i even when a number
    // has no row. With n = 4 and values 5 for Nr 1, NULL for 3 and 7 for 4, the list is 5, 0, 0,
    // 7.
    for (int i = 1; i <= n; ++i)
        out << byNr.value(i, QStringLiteral("0"));
    return out;
}

} // namespace

QString TStructureStrings::GetMinSkalenString() {
    // The counts are brought up to date first, because fMerkmalAnzahl fixes the length of the
    // list.
    files.UpdateFrageanzahl(false);
    // The cast drops a fractional part, so a scale start stored as 1.0 appears as "1" and not as
    // "1.0".
    return perFeature(files.fFragenDB, files.fMerkmalAnzahl, QStringLiteral("CAST(Minskala AS INTEGER)"))
        .join(QLatin1Char(';'));
}

QString TStructureStrings::MaxSkalenString() {
    files.UpdateFrageanzahl(false);
    return perFeature(files.fFragenDB, files.fMerkmalAnzahl, QStringLiteral("CAST(Maxskala AS INTEGER)"))
        .join(QLatin1Char(';'));
}

QString TStructureStrings::ItemCountString() {
    files.UpdateFrageanzahl(false);
    return perFeature(files.fFragenDB, files.fMerkmalAnzahl, QStringLiteral("CAST(Itemcount AS INTEGER)"))
        .join(QLatin1Char(';'));
}

QString TStructureStrings::SkalenUmkehrString() {
    files.UpdateFrageanzahl(false);
    // A NULL in descending falls into the ELSE branch, so an unset direction reads as 0, that is
    // ascending.
    return perFeature(files.fFragenDB, files.fMerkmalAnzahl,
                      QStringLiteral("CASE WHEN descending THEN 1 ELSE 0 END"))
        .join(QLatin1Char(';'));
}

QString TStructureStrings::OhneNullString() {
    files.UpdateFrageanzahl(false);
    return perFeature(files.fFragenDB, files.fMerkmalAnzahl,
                      QStringLiteral("CASE WHEN noCenter THEN 1 ELSE 0 END"))
        .join(QLatin1Char(';'));
}

QString TStructureStrings::GetMaxWerteString() {
    files.UpdateFrageanzahl(false);
    // One position per question, filled with spaces, so that a number without a row still holds
    // its place.
    QString s(files.fFrageAnzahl, QLatin1Char(' '));
    if (files.fFragenDB.isOpen()) {
        SqlQuery qr(files.fFragenDB,
                    QStringLiteral("SELECT Nr, Itemcount FROM questions ORDER BY Nr LIMIT ?"));
        if (qr.exec({files.fFrageAnzahl}))
            while (qr.next()) {
                // Question nr sits at index nr - 1. The range check is needed because the limit
                // bounds the number of rows, not their numbers: a row with Nr 0 or one past the
                // end would otherwise write outside the string.
                const int nr = static_cast<int>(qr.intValue(0));
                // The character whose code is the item count, also above 255.
                if (nr >= 1 && nr <= files.fFrageAnzahl)
                    s[nr - 1] =
                        QChar(static_cast<char16_t>(qBound(qint64(0), qr.intValue(1), qint64(0xFFFF))));
            }
    }
    // The extra space makes the result one character longer than the number of questions.
    return s + QLatin1Char(' ');
}

QString TStructureStrings::GetExtTypenString() {
    if (!files.fFragenDB.isOpen())
        return {};
    // n is the number of rows, not the highest Nr, so the numbers have to run from 1 without gaps
    // for every question to appear.
    const int n = static_cast<int>(files.fFragenDB.recordCount(TblQuestions));
    QHash<int, QString> byNr;
    SqlQuery qr(files.fFragenDB, QStringLiteral("SELECT Nr, Typ, Itemcount, Sonstiges FROM questions"));
    if (qr.exec())
        while (qr.next()) {
            const int nr = static_cast<int>(qr.intValue(0));
            if (byNr.contains(nr))
                continue;
            const QString typ = qr.stringValue(1).left(1);
            // The second letter refines the type: z or n for a and w by Sonstiges, 1 or m for f by
            // whether there is exactly one item, and a fixed n for m and s. Other types stay a
            // single letter, so entries differ in width and a position in the result is no
            // question number. Type a with Sonstiges set, then f with one item, then A gives
            // "azf1A".
            QString s = typ;
            if (typ == QLatin1String("a") || typ == QLatin1String("w"))
                s += qr.intValue(3) != 0 ? QLatin1Char('z') : QLatin1Char('n');
            else if (typ == QLatin1String("f"))
                s += qr.intValue(2) == 1 ? QLatin1Char('1') : QLatin1Char('m');
            else if (typ == QLatin1String("m") || typ == QLatin1String("s"))
                s += QLatin1Char('n');
            byNr.insert(nr, s);
        }
    QString out;
    for (int i = 1; i <= n; ++i)
        out += byNr.value(i);
    return out;
}

namespace {

// Unlike GetExtTypenString this gives exactly one character per number, with a space where no
// usable row exists. For n = 3 with type s at 1 and type a with Sonstiges at 3 the result is "s
// a", or "s z" when zusatz is set.
QString typString(SqlDatabase& db, int n, bool zusatz) {
    QString s(qMax(0, n), QLatin1Char(' '));
    if (!db.isOpen() || n <= 0)
        return s;
    SqlQuery qr(db, QStringLiteral("SELECT Nr, Typ, Sonstiges FROM questions ORDER BY Nr LIMIT ?"));
    if (qr.exec({n}))
        while (qr.next()) {
            const int nr = static_cast<int>(qr.intValue(0));
            const QString typ = qr.stringValue(1);
            if (nr < 1 || nr > n || typ.isEmpty())
                continue;
            QChar c = typ.at(0);
            if (zusatz && (c == QLatin1Char('a') || c == QLatin1Char('w')) && qr.intValue(2) != 0)
                c = QLatin1Char('z');
            s[nr - 1] = c;
        }
    return s;
}

} // namespace

QString TStructureStrings::MacheTypString(bool mitVariablen) {
    files.UpdateFrageanzahl(false);
    // mitVariablen only changes the length: up to fMerkmalAnzahl with it, up to fFrageAnzahl
    // without.
    return typString(files.fFragenDB, mitVariablen ? files.fMerkmalAnzahl : files.fFrageAnzahl, false);
}

QString TStructureStrings::MacheZusatzTypString() {
    files.UpdateFrageanzahl(false);
    return typString(files.fFragenDB, files.fMerkmalAnzahl, true);
}

// Replaces the stored letters, keeping their order and repeats and dropping whatever is no known
// type letter. Case counts: "aXWA" leaves "aA", since A is in the set and W is not.
void TStructureStrings::SetKoppelTypen(const QString& letters) {
    fKoppelTypen.clear();
    for (const QChar c : letters)
        if (QStringLiteral("awsmfA").contains(c))
            fKoppelTypen += c;
}

// ----------------------------------------------------------------------------- question fields

int TStructureStrings::LiesIntWert(int nr, const QString& field) {
    // A column name cannot be bound as a parameter, so it has to exist in the table and is quoted
    // before it enters the SQL text. An unknown field reads as 0, as does a question without a
    // row.
    if (!files.fFragenDB.isOpen() || !files.fFragenDB.hasField(TblQuestions, field))
        return 0;
    // A number beyond the last feature reads the last one: with 12 features, nr 15 gives the value
    // of 12. The count is used as it stands, without a refresh here.
    const int n = qMin(nr, files.fMerkmalAnzahl);
    return files.fFragenDB
        .scalar(QStringLiteral("SELECT %1 FROM questions WHERE Nr = ? LIMIT 1")
                    .arg(SqlDatabase::quoteIdentifier(field)),
                {n})
        .toInt();
}

void TStructureStrings::LiesItems(int nr, QStringList& list, bool append) {
    // Clearing comes before the check of the database, so without append a closed database leaves
    // an empty list and not the caller's old lines.
    if (!append)
        list.clear();
    if (!files.fFragenDB.isOpen())
        return;
    list << MemoLines(
        files.fFragenDB.scalar(QStringLiteral("SELECT Items FROM questions WHERE Nr = ? LIMIT 1"), {nr})
            .toString());
}

// --------------------------------------------------------------------------------- drop-down lists

int TStructureStrings::GetDropdownListenPos(const QString& text, const QString& frageNr) {
    // Text that is no positive number leaves TableF where it is; otherwise TableF is moved and not
    // moved back.
    const int nr = frageNr.toInt();
    if (nr > 0)
        questions.GotoFrage(nr);
    if (!files.TableF.isOpen() || files.TableF.eof())
        return 0;
    const QStringList lines = MemoLines(files.TableF.value(Q::Dropdowntext).toString());
    // The separator belongs to the search text, so "Ro" does not match the line "Rot;3".
    const QString prefix = text + QLatin1Char(';');
    for (int i = 1; i < lines.size(); ++i)
        if (lines.at(i).startsWith(prefix))
            return i;
    return 0;
}

QString TStructureStrings::GetDropdownWert(int pos) {
    if (!files.TableF.isOpen() || files.TableF.eof())
        return {};
    // The value is the second field: "Rot;3" gives "3". A position past the end or a line without
    // a semicolon gives an empty text.
    return MemoLines(files.TableF.value(Q::Dropdowntext).toString())
        .value(pos)
        .section(QLatin1Char(';'), 1, 1);
}

QString TStructureStrings::GetDropListe(const QStringList& lines) {
    QString s;
    // A line without a second field still adds an empty line, so line k of the result belongs to
    // entry k.
    for (const QString& l : lines)
        s += l.section(QLatin1Char(';'), 1, 1) + QStringLiteral("\r\n");
    return s;
}

// ------------------------------------------------------------------------------------ info record

// ------------------------------------------------------------------------------------------ groups

bool TStructureStrings::GetGruppierungsFeld() {
    return files.isField(TblQuestions, Q::groups);
}

void TStructureStrings::SetGruppierungsFeld(bool flag) {
    // The column is only ever added here; a false flag leaves an existing one in place.
    if (flag && files.fFragenDB.isOpen() && !GetGruppierungsFeld())
        tables.AddStringField(TblQuestions, Q::groups, 0);
}

QString TStructureStrings::GruppenPaare(const QString& text) {
    QStringList items = text.split(QLatin1Char('|'));
    // Splitting at the bar has removed every bar from the part, so the bar can stand in for both
    // kinds of line end. An empty part counts as no lines, not as one empty line.
    auto entries = [](QString item) {
        item.replace(QLatin1String("\r\n"), QLatin1String("|"));
        item.replace(QLatin1Char('\n'), QLatin1Char('|'));
        return item.isEmpty() ? QStringList() : item.split(QLatin1Char('|'));
    };
    const QStringList texte = entries(items.value(0));
    const QStringList wahl = entries(items.value(1));
    // Equal numbers leave the text untouched, even where single lines are empty.
    if (texte.size() == wahl.size())
        return text;
    QStringList t, w;
    // For the texts "A, B, empty" against the choices "1, 2" the counts are 3 and 2, and the pairs
    // A/1 and B/2 remain.
    for (int k = 0; k < texte.size() && k < wahl.size(); ++k) {
        if (texte.at(k).isEmpty() || wahl.at(k).isEmpty())
            break;
        t << texte.at(k);
        w << wahl.at(k);
    }
    // A text without a bar has no second part yet; the write to items[1] needs one. Parts from the
    // third on are carried over unchanged.
    while (items.size() < 2)
        items << QString();
    items[0] = t.join(QStringLiteral("\r\n"));
    items[1] = w.join(QStringLiteral("\r\n"));
    return items.join(QLatin1Char('|'));
}

QString TStructureStrings::GetGruppenBeschreibung() {
    if (!GetGruppierungsFeld())
        return QStringLiteral("||0");
    if (!files.TableF.isOpen() || files.TableF.eof())
        return {};
    return GruppenPaare(files.TableF.value(Q::groups).toString());
}

void TStructureStrings::SetGruppenBeschreibung(const QString& text) {
    // The column must exist before the value can be set in the record.
    SetGruppierungsFeld(true);
    if (!files.TableF.isOpen() || files.TableF.eof())
        return;
    // A record already being edited only receives the value, and posting is left to whoever began
    // the edit. Otherwise the edit is opened and posted here.
    const bool editing =
        files.TableF.state() == SqlTable::State::Edit || files.TableF.state() == SqlTable::State::Insert;
    if (!editing)
        files.TableF.edit();
    files.TableF.setValue(Q::groups, text);
    if (!editing)
        files.TableF.post();
}

QString TStructureStrings::GruppenTextLesen(int nr) {
    if (!files.fFragenDB.isOpen())
        return {};
    // Without the column an existing question reads as an empty description with state 0, while a
    // number without a question gives an empty string. GruppenStateChange relies on that
    // difference.
    if (!GetGruppierungsFeld())
        return files.fFragenDB.scalar(QStringLiteral("SELECT 1 FROM questions WHERE Nr = ?"), {nr}).isValid()
                   ? QStringLiteral("||0")
                   : QString();
    const QVariant text =
        files.fFragenDB.scalar(QStringLiteral("SELECT groups FROM questions WHERE Nr = ? LIMIT 1"), {nr});
    return text.isValid() ? GruppenPaare(text.toString()) : QString();
}

void TStructureStrings::GruppenTextSpeichern(int nr, const QString& text) {
    if (!files.fFragenDB.isOpen())
        return;
    SetGruppierungsFeld(true);
    if (!files.fFragenDB.exec(QStringLiteral("UPDATE questions SET groups = ? WHERE Nr = ?"), {text, nr}))
        files.fail(files.fFragenDB.lastError());
    // The update goes past TableF, so its record is fetched again. In an edit or insert state it
    // is left alone, because moving the record would disturb the pending input.
    if (files.TableF.isOpen() && files.TableF.state() == SqlTable::State::Browse) {
        const qint64 row = files.TableF.rowId();
        files.TableF.gotoRowId(row); // show the stored text
    }
}

void TStructureStrings::GruppenStateChange(int nr, QChar typ, const QString& state) {
    if (typ != QLatin1Char('a') && typ != QLatin1Char('s') && typ != QLatin1Char('w'))
        return;
    const QString text = GruppenTextLesen(nr);
    // Stops for a missing question and for a description that GruppenPaare has reduced to a lone
    // bar. The default "||0" is longer and goes on, so a state change can create the groups
    // column.
    if (text.size() <= 1)
        return;
    QStringList parts = text.split(QLatin1Char('|'));
    // Any text that gets this far contains a bar, hence at least two parts, and the appended state
    // lands at index 2. "A|1" with state 1 becomes "A|1|1", and "A|1|0" becomes the same.
    if (parts.size() < 3)
        parts << state;
    else
        parts[2] = state;
    GruppenTextSpeichern(nr, parts.join(QLatin1Char('|')));
}
