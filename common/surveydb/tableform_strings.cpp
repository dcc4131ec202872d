// Short descriptions of the questionnaire (structure signature, type and item-count strings), the
// readers of single question fields, drop-down lists, the info record and group descriptions.
#include "common/settings/inifile.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"

#include <QFileInfo>
#include <QHash>

using namespace SurveySchema;

// -------------------------------------------------------------------------- from the question list

QString TTableForm::GetStrukturString() const {
    // Index 0 of the question list is not a question here, so the loops over it start at 1. Type
    // and item count alternate: a question "a" with 5 items and an "f" with 1 give "a5f1".
    QString s;
    for (int i = 1; i < fFragenliste.count(); ++i)
        s += fFragenliste[i]->Typ + QString::number(fFragenliste[i]->items);
    return s;
}

QString TTableForm::HoleStrukturString(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    FragenEinlesen(false);
    return GetStrukturString();
}

QString TTableForm::TypenString() const {
    QString s;
    for (int i = 1; i < fFragenliste.count(); ++i)
        s += fFragenliste[i]->Typ;
    return s;
}

// The semicolon keeps counts of several digits apart, for example "5;12;1".
QString TTableForm::GetItemcounterString() const {
    QStringList l;
    for (int i = 1; i < fFragenliste.count(); ++i)
        l << QString::number(fFragenliste[i]->items);
    return l.join(QLatin1Char(';'));
}

// ---------------------------------------------------------------------- from the questions table

namespace {

// One value per feature number 1..n, read in one pass.
QStringList perFeature(SqlDatabase& db, int n, const QString& expression) {
    // The result has exactly n entries when the database is open and n is positive, otherwise
    // none. Numbers without a question and empty values give "0", so a position always matches its
    // feature: n = 3 with values 5 for number 1 and 7 for number 3 gives 5, 0, 7.
    QStringList out;
    if (!db.isOpen() || n <= 0)
        return out;
    QHash<int, QString> byNr;
    // expression becomes part of the SQL text, so it has to be a fixed expression from the code
    // and not input. If a number occurs twice, the first row read counts.
    SqlQuery qr(db, QStringLiteral("SELECT Nr, %1 FROM questions WHERE Nr BETWEEN 1 AND ?").arg(expression));
    if (qr.exec({n}))
        while (qr.next())
            if (!byNr.contains(static_cast<int>(qr.intValue(0))))
                byNr.insert(static_cast<int>(qr.intValue(0)), qr.isNull(1) ? QStringLiteral("0") : qr.stringValue(1));
    for (int i = 1; i <= n; ++i)
        out << byNr.value(i, QStringLiteral("0"));
    return out;
}

} // namespace

QString TTableForm::GetMinSkalenString() {
    // The counts are brought up to date first, since fMerkmalAnzahl sets the length of the list.
    // The other list strings below rely on the same order.
    UpdateFrageanzahl(false);
    return perFeature(fFragenDB, fMerkmalAnzahl, QStringLiteral("CAST(Minskala AS INTEGER)")).join(QLatin1Char(';'));
}

QString TTableForm::MaxSkalenString() {
    UpdateFrageanzahl(false);
    return perFeature(fFragenDB, fMerkmalAnzahl, QStringLiteral("CAST(Maxskala AS INTEGER)")).join(QLatin1Char(';'));
}

QString TTableForm::ItemCountString() {
    UpdateFrageanzahl(false);
    return perFeature(fFragenDB, fMerkmalAnzahl, QStringLiteral("CAST(Itemcount AS INTEGER)")).join(QLatin1Char(';'));
}

QString TTableForm::SkalenUmkehrString() {
    UpdateFrageanzahl(false);
    // An empty descending is not true and falls to ELSE, so it gives 0 like an unset one. noCenter
    // in OhneNullString works the same way.
    return perFeature(fFragenDB, fMerkmalAnzahl, QStringLiteral("CASE WHEN descending THEN 1 ELSE 0 END")).join(QLatin1Char(';'));
}

QString TTableForm::OhneNullString() {
    UpdateFrageanzahl(false);
    return perFeature(fFragenDB, fMerkmalAnzahl, QStringLiteral("CASE WHEN noCenter THEN 1 ELSE 0 END")).join(QLatin1Char(';'));
}

// Codes the item counts as characters, one per question: a count of 5 for question 2 puts the
// character with code 5 at index 1. Questions without a record keep a blank. Readers must take the
// character code, not a digit.
QString TTableForm::GetMaxWerteString() {
    UpdateFrageanzahl(false);
    QString s(fFrageAnzahl, QLatin1Char(' '));
    if (fFragenDB.isOpen()) {
        SqlQuery qr(fFragenDB, QStringLiteral("SELECT Nr, Itemcount FROM questions ORDER BY Nr LIMIT ?"));
        if (qr.exec({fFrageAnzahl}))
            while (qr.next()) {
                const int nr = static_cast<int>(qr.intValue(0));
                // The character whose code is the item count, also above 255.
                if (nr >= 1 && nr <= fFrageAnzahl)
                    s[nr - 1] = QChar(static_cast<char16_t>(qBound(qint64(0), qr.intValue(1), qint64(0xFFFF))));
            }
    }
    // The extra blank makes the string one character longer than the number of questions.
    return s + QLatin1Char(' ');
}

// Joins a code for each question in number order: "az" or "an" for type a with or without
// Sonstiges, likewise for w, "f1" for one item and "fm" otherwise, "mn" and "sn". Other types stay
// a single letter and missing numbers add nothing, so a position in the string cannot be computed
// from the question number.
QString TTableForm::GetExtTypenString() {
    if (!fFragenDB.isOpen())
        return {};
    const int n = static_cast<int>(fFragenDB.recordCount(TblQuestions));
    QHash<int, QString> byNr;
    SqlQuery qr(fFragenDB, QStringLiteral("SELECT Nr, Typ, Itemcount, Sonstiges FROM questions"));
    if (qr.exec())
        while (qr.next()) {
            const int nr = static_cast<int>(qr.intValue(0));
            if (byNr.contains(nr))
                continue;
            const QString typ = qr.stringValue(1).left(1);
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

// Builds a string of n characters with the type letter of question nr at index nr - 1. Missing
// questions and empty types stay blank: types a for 1 and w for 3 give "a w". With zusatz an a or
// w that has Sonstiges set becomes z, so the same case gives "a z" if question 3 has it.
QString typString(SqlDatabase& db, int n, bool zusatz) {
    QString s(qMax(0, n), QLatin1Char(' '));
    if (!db.isOpen() || n <= 0)
        return s;
    SqlQuery qr(db, QStringLiteral("SELECT Nr, Typ, Sonstiges FROM questions ORDER BY Nr LIMIT ?"));
    if (qr.exec({n}))
        while (qr.next()) {
            const int nr = static_cast<int>(qr.intValue(0));
            const QString typ = qr.stringValue(1);
            // Checks the range before writing, because the numbers come from the table and LIMIT
            // bounds only the count of rows, not the numbers in them.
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

QString TTableForm::MacheTypString(bool mitVariablen) {
    UpdateFrageanzahl(false);
    return typString(fFragenDB, mitVariablen ? fMerkmalAnzahl : fFrageAnzahl, false);
}

QString TTableForm::MacheZusatzTypString() {
    UpdateFrageanzahl(false);
    return typString(fFragenDB, fMerkmalAnzahl, true);
}

// Keeps only the letters from the allowed set, in their given order. Case matters: a and A are
// different types, while W is dropped.
void TTableForm::SetKoppelTypen(const QString& letters) {
    fKoppelTypen.clear();
    for (const QChar c : letters)
        if (QStringLiteral("awsmfA").contains(c))
            fKoppelTypen += c;
}

// ----------------------------------------------------------------------------- question fields

int TTableForm::LiesIntWert(int nr, const QString& field) {
    // Column names cannot be bound as values, so the field is checked against the table before it
    // goes into the SQL text.
    if (!fFragenDB.isOpen() || !fFragenDB.hasField(TblQuestions, field))
        return 0;
    // Numbers above the last feature read the last one: with 20 features, 25 reads number 20. A
    // missing record or an empty value gives 0.
    const int n = qMin(nr, fMerkmalAnzahl);
    return fFragenDB
        .scalar(QStringLiteral("SELECT %1 FROM questions WHERE Nr = ? LIMIT 1").arg(SqlDatabase::quoteIdentifier(field)), {n})
        .toInt();
}

// With append the items are added behind those already in the list, so several questions can be
// collected in one list. Without it the list is emptied even if no database is open.
void TTableForm::LiesItems(int nr, QStringList& list, bool append) {
    if (!append)
        list.clear();
    if (!fFragenDB.isOpen())
        return;
    list << MemoLines(fFragenDB.scalar(QStringLiteral("SELECT Items FROM questions WHERE Nr = ? LIMIT 1"), {nr}).toString());
}

// --------------------------------------------------------------------------------- drop-down lists

int TTableForm::GetDropdownListenPos(const QString& text, const QString& frageNr) {
    const int nr = frageNr.toInt();
    // This moves the cursor of TableF to the question and leaves it there, so GetDropdownWert
    // called afterwards reads the same one. With 0 or a text that is no number the current record
    // is used.
    if (nr > 0)
        GotoFrage(nr);
    if (!TableF.isOpen() || TableF.eof())
        return 0;
    const QStringList lines = MemoLines(TableF.value(Q::Dropdowntext).toString());
    // The semicolon belongs to the prefix so that only the whole first part matches: "rot" finds
    // "rot;1" but not "rotbraun;2".
    const QString prefix = text + QLatin1Char(';');
    for (int i = 1; i < lines.size(); ++i)
        if (lines.at(i).startsWith(prefix))
            return i;
    return 0;
}

QString TTableForm::GetDropdownWert(int pos) {
    if (!TableF.isOpen() || TableF.eof())
        return {};
    // Returns the part between the first and second semicolon: "blau;2" gives "2". A position
    // outside the list reads as an empty line and gives an empty text.
    return MemoLines(TableF.value(Q::Dropdowntext).toString()).value(pos).section(QLatin1Char(';'), 1, 1);
}

// Takes the second part of each line and ends each with a line break, the last one too. A line
// without a semicolon gives an empty line, so the line numbers stay the same.
QString TTableForm::GetDropListe(const QStringList& lines) {
    QString s;
    for (const QString& l : lines)
        s += l.section(QLatin1Char(';'), 1, 1) + QStringLiteral("\r\n");
    return s;
}

// ------------------------------------------------------------------------------------ info record

int TTableForm::GetInfoInt(const QString& name) { return GetInfo(name).toInt(); }

QString TTableForm::GetInfoMemo(const QString& name) { return GetInfo(name); }

QString TTableForm::GetInfo(const QString& name) {
    if (!fFragenDB.isOpen())
        return {};
    if (name.compare(QLatin1String("copyright"), Qt::CaseInsensitive) == 0)
        return GetInfo(Info::author) + QStringLiteral("\r\n") + GetInfo(Info::email) + QStringLiteral("\r\n") +
               GetInfo(Info::institution);
    if (!fFragenDB.hasField(TblInfo, name))
        return {};
    // Reads the record with the lowest rowid, the same one that SetInfoInt and SetInfoMemo update.
    return fFragenDB
        .scalar(QStringLiteral("SELECT %1 FROM info ORDER BY rowid LIMIT 1").arg(SqlDatabase::quoteIdentifier(name)))
        .toString();
}

bool TTableForm::SetInfoInt(const QString& name, int value) {
    if (!fFragenDB.isOpen())
        return fail(QStringLiteral("Keine Befragung geöffnet!"));
    if (!fFragenDB.hasField(TblInfo, name))
        return fail(QStringLiteral("info.%1 fehlt").arg(name));
    if (!fFragenDB.exec(QStringLiteral("UPDATE info SET %1 = ? WHERE rowid = (SELECT min(rowid) FROM info)")
                            .arg(SqlDatabase::quoteIdentifier(name)),
                        {value}))
        return fail(fFragenDB.lastError());
    return true;
}

bool TTableForm::SetInfoMemo(const QString& name, const QString& text) {
    if (!fFragenDB.isOpen())
        return fail(QStringLiteral("Keine Befragung geöffnet!"));
    if (!fFragenDB.hasField(TblInfo, name))
        return fail(QStringLiteral("info.%1 fehlt").arg(name));
    if (!fFragenDB.exec(QStringLiteral("UPDATE info SET %1 = ? WHERE rowid = (SELECT min(rowid) FROM info)")
                            .arg(SqlDatabase::quoteIdentifier(name)),
                        {text}))
        return fail(fFragenDB.lastError());
    return true;
}

bool TTableForm::SetInfo(const QString& name, const QString& text) {
    if (!fFragenDB.isOpen())
        return fail(QStringLiteral("Keine Befragung geöffnet!"));
    if (name.compare(QLatin1String("copyright"), Qt::CaseInsensitive) == 0) {
        const QStringList lines = MemoLines(text);
        // The call stands before "&& ok" so that the later lines are still stored after a failure,
        // while the result remains false. Parts without a line in the text keep their old value.
        bool ok = true;
        if (lines.size() >= 1)
            ok = SetInfoMemo(Info::author, lines.at(0)) && ok;
        if (lines.size() >= 2)
            ok = SetInfoMemo(Info::email, lines.at(1)) && ok;
        if (lines.size() >= 3)
            ok = SetInfoMemo(Info::institution, lines.at(2)) && ok;
        return ok;
    }
    // An unknown name gets its own text column first, whereas SetInfoMemo called directly fails
    // for it.
    if (!fFragenDB.hasField(TblInfo, name) && !AddStringField(TblInfo, name, 50))
        return false;
    return SetInfoMemo(name, text);
}

// Without a questionnaire file the status is 0, the same as for an empty status field.
int TTableForm::GetFormularStatus() {
    return QFileInfo::exists(fFragebogenDateiName) ? GetInfoInt(Info::status) : 0;
}

bool TTableForm::WebZeitStempelExists() {
    const QString edq = SurveyFile(ExtEdq);
    // No edq file means no time stamp, just like an empty entry in it.
    if (edq.isEmpty() || !QFileInfo::exists(edq))
        return false;
    return !TIniFile(edq).readString(QStringLiteral("DSPInfo"), QStringLiteral("lastData")).isEmpty();
}

// ------------------------------------------------------------------------------------------ groups

bool TTableForm::GetGruppierungsFeld() { return isField(TblQuestions, Q::groups); }

// Only adds the column if it is missing. With false nothing happens, an existing column is not
// removed.
void TTableForm::SetGruppierungsFeld(bool flag) {
    if (flag && fFragenDB.isOpen() && !GetGruppierungsFeld())
        AddStringField(TblQuestions, Q::groups, 0);
}

// The description has parts separated by "|": group texts, the choices belonging to them, then the
// state. Texts and choices are lists with one entry per line and must have the same length. If
// they differ, both are cut to the complete pairs at the start, and the further parts are kept.
QString TTableForm::GruppenPaare(const QString& text) {
    QStringList items = text.split(QLatin1Char('|'));
    auto entries = [](QString item) {
        // The two-character line break has to be replaced first, otherwise a carriage return would
        // stay at the end of each entry.
        item.replace(QLatin1String("\r\n"), QLatin1String("|"));
        item.replace(QLatin1Char('\n'), QLatin1Char('|'));
        return item.isEmpty() ? QStringList() : item.split(QLatin1Char('|'));
    };
    const QStringList texte = entries(items.value(0));
    const QStringList wahl = entries(items.value(1));
    // Lists of equal length are returned unchanged, even with empty entries in them.
    if (texte.size() == wahl.size())
        return text;
    QStringList t, w;
    // Stops at the end of the shorter list or at the first gap. Texts A, B, C with choices 1, 2
    // become A, B with 1, 2.
    for (int k = 0; k < texte.size() && k < wahl.size(); ++k) {
        if (texte.at(k).isEmpty() || wahl.at(k).isEmpty())
            break;
        t << texte.at(k);
        w << wahl.at(k);
    }
    // A text without "|" has only one part, so the second is added before both are written back.
    while (items.size() < 2)
        items << QString();
    items[0] = t.join(QStringLiteral("\r\n"));
    items[1] = w.join(QStringLiteral("\r\n"));
    return items.join(QLatin1Char('|'));
}

QString TTableForm::GetGruppenBeschreibung() {
    // "||0" is the description without groups: no texts, no choices, state 0. An empty result
    // instead means there is no current question.
    if (!GetGruppierungsFeld())
        return QStringLiteral("||0");
    if (!TableF.isOpen() || TableF.eof())
        return {};
    return GruppenPaare(TableF.value(Q::groups).toString());
}

void TTableForm::SetGruppenBeschreibung(const QString& text) {
    SetGruppierungsFeld(true);
    if (!TableF.isOpen() || TableF.eof())
        return;
    // If the record is already being edited, the value joins that edit and the caller posts it.
    // Only an edit begun here is also posted here.
    const bool editing = TableF.state() == SqlTable::State::Edit || TableF.state() == SqlTable::State::Insert;
    if (!editing)
        TableF.edit();
    TableF.setValue(Q::groups, text);
    if (!editing)
        TableF.post();
}

QString TTableForm::GruppenTextLesen(int nr) {
    if (!fFragenDB.isOpen())
        return {};
    // Without the groups column the question itself is looked up, so that an existing question
    // gives "||0" and a missing one an empty text. GruppenStateChange relies on this difference.
    if (!GetGruppierungsFeld())
        return fFragenDB.scalar(QStringLiteral("SELECT 1 FROM questions WHERE Nr = ?"), {nr}).isValid()
                   ? QStringLiteral("||0")
                   : QString();
    const QVariant text = fFragenDB.scalar(QStringLiteral("SELECT groups FROM questions WHERE Nr = ? LIMIT 1"), {nr});
    return text.isValid() ? GruppenPaare(text.toString()) : QString();
}

// Writes straight to the table by question number, without moving the cursor of TableF to that
// question. The column is created first if needed.
void TTableForm::GruppenTextSpeichern(int nr, const QString& text) {
    if (!fFragenDB.isOpen())
        return;
    SetGruppierungsFeld(true);
    if (!fFragenDB.exec(QStringLiteral("UPDATE questions SET groups = ? WHERE Nr = ?"), {text, nr}))
        fail(fFragenDB.lastError());
    // Only in the Browse state, so that an edit in progress in TableF is not disturbed.
    if (TableF.isOpen() && TableF.state() == SqlTable::State::Browse) {
        const qint64 row = TableF.rowId();
        TableF.gotoRowId(row); // show the stored text
    }
}

// Replaces the state in the description of a question of type a, s or w and leaves texts and
// choices alone. Other types are ignored.
void TTableForm::GruppenStateChange(int nr, QChar typ, const QString& state) {
    if (typ != QLatin1Char('a') && typ != QLatin1Char('s') && typ != QLatin1Char('w'))
        return;
    const QString text = GruppenTextLesen(nr);
    // An empty text comes from a missing question or an empty field, and there is no description
    // to change in either case.
    if (text.size() <= 1)
        return;
    QStringList parts = text.split(QLatin1Char('|'));
    // The state is the third part. "A|1" has none yet and becomes "A|1|2" for state 2, while "||0"
    // becomes "||2".
    if (parts.size() < 3)
        parts << state;
    else
        parts[2] = state;
    GruppenTextSpeichern(nr, parts.join(QLatin1Char('|')));
}
