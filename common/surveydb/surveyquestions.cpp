// Reading the questions: the question list with its flag lists and neighbour marks, positioning on
// a question, and the conversions between question numbers and answer fields.
#include "common/surveydb/surveyquestions.h"
#include "common/base/timinglog.h"
#include "common/surveydb/skalentexte.h"
#include "common/surveydb/structurestrings.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveytables.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

using namespace SurveySchema;

namespace {

// The columns of one reading of the questions table, found by name without regard to case. Each
// name asked for is looked up once; later rows find the same text (the field name constants share
// their text) by its address. The texts asked for are kept, so no address is reused meanwhile.
class Layout {
public:
    // Names are stored in lower case with their position. Should two differ in case alone, the
    // later position replaces the earlier.
    explicit Layout(const QStringList& names) {
        for (int c = 0; c < names.size(); ++c)
            byLower_.insert(names.at(c).toLower(), c);
    }
    // A name the table lacks is remembered as -1, so it too is searched for once. The same text at
    // another address misses the first lookup but is still found by name. The const method fills
    // the caches without a lock, so rows sharing a layout belong in one thread.
    int index(const QString& f) const {
        const auto hit = asked_.constFind(f.constData());
        if (hit != asked_.cend())
            return hit.value();
        const int c = byLower_.value(f.toLower(), -1);
        kept_.append(f);
        asked_.insert(kept_.last().constData(), c);
        return c;
    }

private:
    QHash<QString, int> byLower_;
    mutable QHash<const QChar*, int> asked_;
    mutable QList<QString> kept_;
};

QStringList columnNames(const SqlQuery& qr) {
    QStringList n;
    for (int c = 0; c < qr.columnCount(); ++c)
        n << qr.columnName(c);
    return n;
}

QStringList columnNames(const SqlTable& t) {
    QStringList n;
    for (const SqlField& f : t.fieldDefs())
        n << f.name;
    return n;
}

// One questions record; missing fields read as null.
class Row {
public:
    // Copies the values, so the row stays usable after the query has moved on. Value c belongs to
    // column c of the layout, so a shared layout must come from the same query.
    Row(const SqlQuery& qr, std::shared_ptr<const Layout> layout) : layout_(std::move(layout)) {
        values_.reserve(std::size_t(qr.columnCount()));
        for (int c = 0; c < qr.columnCount(); ++c)
            values_.push_back(qr.value(c));
    }
    explicit Row(const SqlQuery& qr) : Row(qr, std::make_shared<Layout>(columnNames(qr))) {}
    // Takes the values the table cursor shows, which lets TFrageUpdate read an edit that is not
    // yet in the file.
    explicit Row(const SqlTable& t) : layout_(std::make_shared<Layout>(columnNames(t))) {
        for (int c = 0; c < t.fieldDefs().size(); ++c)
            values_.push_back(t.value(c));
    }
    bool has(const QString& f) const { return layout_->index(f) >= 0; }
    QVariant v(const QString& f) const {
        const int c = layout_->index(f);
        return c >= 0 && std::size_t(c) < values_.size() ? values_[std::size_t(c)] : QVariant();
    }
    QString s(const QString& f) const { return v(f).toString(); }
    int i(const QString& f) const { return v(f).toInt(); }
    double d(const QString& f) const { return v(f).toDouble(); }
    // The value of missing stands in for an absent column as well as for a null: b(Q::different,
    // true) gives true for both, but false for a stored 0.
    bool b(const QString& f, bool missing = false) const {
        const QVariant x = v(f);
        return has(f) && !x.isNull() ? x.toInt() != 0 : missing;
    }
    // An empty type becomes a blank, so callers can compare the letter without testing for an
    // empty text first.
    QChar typ() const {
        const QString t = s(Q::Typ);
        return t.isEmpty() ? QLatin1Char(' ') : t.at(0);
    }

private:
    std::shared_ptr<const Layout> layout_;
    std::vector<QVariant> values_;
};

// Lengthens but does not shorten: a list with more than n lines keeps them.
void padTo(QStringList& l, int n) {
    while (l.size() < n)
        l << QString();
}

QString firstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
            return text.left(i);
    return text;
}

QString trimTrailingBreaks(QString t) {
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t;
}

// Fills the long texts, the short texts and the texts to show, which are the short ones where
// there are any. Typ, items and absteigend of f must be set beforehand, as they decide how the
// lines are placed.
void fillItems(TFrage& f, const Row& r) {
    const QString shortItems = r.s(Q::Shortitems);
    if (f.Typ == QLatin1Char('s')) {
        // Deliberate: a scale's texts and short texts are taken as one line per step before a
        // descending scale's are turned round, and the short texts are turned with the texts, so
        // that entry k is the text of the value min + k in all three lists. Turned as they stood, a
        // scale labelled only at its highest value gave that text to a lower value in the
        // evaluation, the statistics labels, the raw list and list entry.
        f.itemlangtexte = SkalenTexteNachWert(r.s(Q::Items), f.items, f.absteigend);
        f.itemKurzText =
            shortItems.isEmpty() ? QStringList() : SkalenTexteNachWert(shortItems, f.items, f.absteigend);
        f.itemText = shortItems.isEmpty() ? f.itemlangtexte : f.itemKurzText;
        return;
    }
    f.itemlangtexte = MemoLines(r.s(Q::Items));
    if (!shortItems.isEmpty()) {
        f.itemText = MemoLines(shortItems);
        f.itemKurzText = f.itemText;
        // A short text memo may have fewer lines than the question has items: 2 lines for 4 items
        // become 4 entries, the last two empty, so an index below the item count is valid.
        padTo(f.itemText, f.items);
        padTo(f.itemKurzText, f.items);
    } else {
        f.itemText = f.itemlangtexte;
        f.itemKurzText.clear();
    }
}

bool isChoice(QChar t) {
    return t == QLatin1Char('a') || t == QLatin1Char('A') || t == QLatin1Char('s') || t == QLatin1Char('w');
}

} // namespace

TSurveyQuestions::TSurveyQuestions(TSurveyFiles& files, TSurveyTables& tables)
    : files(files), tables(tables) {}

// ------------------------------------------------------------------------------- reading fields

QString TFragenFelder::s(int feld) const {
    // The number is the position in the field list given to FelderLesen, not the column's place in
    // the table. The value belongs to the record the query stands on.
    return q_.stringValue(feld);
}

qint64 TFragenFelder::i(int feld) const {
    return q_.intValue(feld);
}

double TFragenFelder::d(int feld) const {
    return q_.doubleValue(feld);
}

bool TFragenFelder::isNull(int feld) const {
    return q_.isNull(feld);
}

// Hands the records to satz one after the other in order of Nr. The same object is passed for each
// and follows the query, so satz has to copy what it wants to keep. A read error can come after
// some records were delivered, so false does not mean that satz was not called.
bool TSurveyQuestions::FelderLesen(SqlDatabase& db, const QStringList& felder, int bis, const FelderSatz& satz,
                                   QString* fehler) {
    QStringList spalten;
    // A field the table lacks is selected as NULL instead of being left out, so the positions of
    // the fields after it stay the same.
    for (const QString& f : felder)
        spalten << (db.hasField(TblQuestions, f) ? SqlDatabase::quoteIdentifier(f) : QStringLiteral("NULL"));
    // The two modes choose differently: AlleFragen takes the records whose Variable is 0 or null,
    // whatever their number, while a limit takes the numbers 1 to bis without looking at Variable.
    const bool alle = bis == AlleFragen;
    SqlQuery q(db);
    const QString wo = alle ? QStringLiteral("COALESCE(Variable, 0) = 0") : QStringLiteral("Nr BETWEEN 1 AND ?");
    const bool ok = q.prepare(QStringLiteral("SELECT %1 FROM questions WHERE %2 ORDER BY Nr").arg(spalten.join(u','), wo)) &&
                    (alle ? q.exec() : q.exec({bis}));
    const TFragenFelder werte(q);
    while (ok && q.next())
        satz(werte);
    // next() ends the loop at the last record and on an error alike, so the error is asked for
    // separately.
    if (!ok || q.hasError()) {
        if (fehler)
            *fehler = q.lastError();
        return false;
    }
    return true;
}

bool TSurveyQuestions::FelderLesen(const QStringList& felder, int bis, const FelderSatz& satz, QString* fehler) {
    return FelderLesen(files.fFragenDB, felder, bis, satz, fehler);
}

// Builds one placeholder per letter, so "as" gives IN (?,?) with the values a, s and then bis,
// which has to come last to match the BETWEEN. A failing query reads as no block.
bool TSurveyQuestions::HatBloecke(const QString& typen, int bis) {
    QStringList platz;
    QVariantList werte;
    for (const QChar t : typen) {
        platz << QStringLiteral("?");
        werte << QString(t);
    }
    werte << bis;
    SqlQuery q(files.fFragenDB);
    return q.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM questions WHERE Gruppe > 0 AND Typ IN (%1) AND Nr "
                                    "BETWEEN 1 AND ?)")
                         .arg(platz.join(u','))) &&
           q.exec(werte) && q.next() && q.intValue(0) != 0;
}

// ------------------------------------------------------------------------------------------ counts

// ------------------------------------------------------------------------------------- positioning

int TSurveyQuestions::GotoFrage(int nr) {
    // 1 is also the answer when the database or table is not open or the number is not found, so a
    // result of 1 does not prove that the cursor stands on question 1.
    if (!files.fFragenDB.isOpen())
        return 1;
    // An edit in progress is written before the cursor leaves its record.
    if (files.TableF.state() == SqlTable::State::Edit || files.TableF.state() == SqlTable::State::Insert)
        files.TableF.post();
    // A number too high is brought down to the last question, so 12 of 10 becomes 10. This comes
    // before the neighbours are read, as they belong to the question actually shown.
    if (nr > files.fFrageAnzahl)
        nr = files.fFrageAnzahl;
    auto gruppe = [&](int n) {
        return files.fFragenDB
            .scalar(QStringLiteral("SELECT Gruppe FROM questions WHERE Nr = ? LIMIT 1"), {n})
            .toInt();
    };
    // The neighbours' groups are read by query, so the cursor does not move for them. The first
    // question has no predecessor and the last no follower; both count as group 0.
    GroupOfFollower = nr < files.fFrageAnzahl ? gruppe(nr + 1) : 0;
    GroupOfPredecessor = nr >= 2 ? gruppe(nr - 1) : 0;
    if (!files.TableF.isOpen() && !files.TableF.open())
        return 1;
    return files.TableF.locate(Q::Nr, nr) ? nr : 1;
}

// Works like GotoFrage but goes up to fMerkmalAnzahl, and leaves GroupOfFollower and
// GroupOfPredecessor as they were.
int TSurveyQuestions::GotoMerkmal(int nr) {
    if (!files.fFragenDB.isOpen())
        return 1;
    if (files.TableF.state() == SqlTable::State::Edit || files.TableF.state() == SqlTable::State::Insert)
        files.TableF.post();
    if (nr > files.fMerkmalAnzahl)
        nr = files.fMerkmalAnzahl;
    if (!files.TableF.isOpen() && !files.TableF.open())
        return 1;
    return files.TableF.locate(Q::Nr, nr) ? nr : 1;
}

// Moves the table cursor to nr and leaves it there; a caller that needs the old position has to go
// back itself.
int TSurveyQuestions::GetFrageRefNr(int nr) {
    GotoMerkmal(nr);
    return files.TableF.isOpen() && !files.TableF.eof() ? files.TableF.value(Q::RefNrQ).toInt() : 0;
}

// "R17" looks for the question whose RefNrQ is 17. A name without the leading R, a rest that is no
// number and an unknown reference give -1.
int TSurveyQuestions::GetFrageNrFromRef(const QString& antFeld) {
    if (!antFeld.startsWith(QLatin1Char('R')) || !files.fFragenDB.isOpen())
        return -1;
    bool ok = false;
    const int ref = antFeld.mid(1, 40).toInt(&ok);
    if (!ok)
        return -1;
    bool found = false;
    const QVariant nr =
        files.fFragenDB.scalar(QStringLiteral("SELECT Nr FROM questions WHERE RefNrQ = ?"), {ref}, &found);
    return found && nr.isValid() ? nr.toInt() : -1;
}

QString TSurveyQuestions::FrageNrList2RefNrList(const QString& nummern) {
    QStringList out;
    for (const QString& n : nummern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int i = n.trimmed().toInt();
        // A number outside the field list leaves an empty entry, so the result keeps the places of
        // the numbers given.
        if (i >= 0 && i < files.fAntFelder.size())
            out << files.fAntFelder.at(i);
        else
            out << QString();
    }
    return out.join(QLatin1Char(';'));
}

// Unlike the opposite direction, a name that is not in the field list is dropped, so the places of
// the result need not match those of the input.
QString TSurveyQuestions::RefNrList2FrageNrList(const QString& felder) {
    QStringList out;
    for (const QString& name : felder.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        for (int i = 0; i < files.fAntFelder.size(); ++i)
            if (files.fAntFelder.at(i) == name)
                out << QString::number(i);
    return out.join(QLatin1Char(';'));
}

QString TSurveyQuestions::ItemTextBereinigen(const QString& text) {
    QString t = text;
    if (t.endsWith(QLatin1String("##")))
        t.chop(2);
    // The long arrow has to go first, because it contains the short one: "Ja-->5" becomes "Ja",
    // while cutting at "->" first would leave "Ja-".
    int cut = t.indexOf(QLatin1String("-->"));
    if (cut >= 0)
        t = t.left(cut);
    cut = t.indexOf(QLatin1String("->"));
    if (cut >= 0)
        t = t.left(cut);
    return t.trimmed();
}

// Reads the record the table cursor stands on, so the caller positions it first. The index counts
// from 0, and one past the last line gives an empty text.
QString TSurveyQuestions::GetItemShort(int index, bool kurz) {
    if (!files.TableF.isOpen() || files.TableF.eof())
        return {};
    QString t;
    if (kurz) {
        const QStringList s = MemoLines(files.TableF.value(Q::Shortitems).toString());
        t = s.value(index);
    }
    // A short text that is empty or a single blank counts as not given, and the long text of the
    // same item takes its place.
    if (!kurz || t.isEmpty() || t == QLatin1String(" "))
        t = MemoLines(files.TableF.value(Q::Items).toString()).value(index);
    return ItemTextBereinigen(t);
}

QString TSurveyQuestions::GetFrageText(int nr) {
    if (!files.fFragenDB.isOpen())
        return {};
    SqlQuery qr(files.fFragenDB, QStringLiteral("SELECT Kurztext, Frage FROM questions WHERE Nr = ?"));
    if (!qr.exec({nr}) || !qr.next())
        return {};
    const QString k = qr.stringValue(0);
    // A short text of fewer than two characters counts as none, and the full question text is
    // returned.
    return k.size() < 2 ? qr.stringValue(1) : k;
}

QString TSurveyQuestions::GetFrageLangText(int nr) {
    if (!files.fFragenDB.isOpen())
        return {};
    return files.fFragenDB.scalar(QStringLiteral("SELECT Frage FROM questions WHERE Nr = ?"), {nr})
        .toString();
}

QStringList TSurveyQuestions::GetShortItems(int nr) {
    if (!files.fFragenDB.isOpen())
        return {};
    return MemoLines(
        files.fFragenDB.scalar(QStringLiteral("SELECT Shortitems FROM questions WHERE Nr = ?"), {nr})
            .toString());
}

QString TSurveyQuestions::GetAntwortItems(int nr) {
    if (!files.fFragenDB.isOpen())
        return {};
    SqlQuery qr(files.fFragenDB, QStringLiteral("SELECT * FROM questions WHERE Nr = ?"));
    if (!qr.exec({nr}) || !qr.next())
        return {};
    const Row r(qr);
    QString t = r.s(Q::Shortitems);
    // A question of type F takes its items from its list, or from Items when it carries jump
    // information. The prompt on the first list line is dropped, and of "3;Eintrag 3" the part
    // after the last semicolon remains.
    if (r.typ() == QLatin1Char('F')) {
        if (r.b(Q::mitSprunginfo)) {
            t = r.s(Q::Items);
        } else {
            QStringList entries = MemoLines(r.s(Q::Dropdowntext));
            if (!entries.isEmpty())
                entries.removeFirst();
            for (QString& e : entries)
                e = e.section(QLatin1Char(';'), -1);
            t = entries.join(QStringLiteral("\r\n"));
        }
    }
    const QStringList lines = MemoLines(t);
    // Short texts that consist of line breaks alone do not count, and the long items are returned
    // instead.
    const bool useful = t.size() > 1 && std::any_of(lines.begin(), lines.end(),
                                                    [](const QString& l) { return !l.isEmpty(); });
    return (useful ? lines : MemoLines(r.s(Q::Items))).join(QStringLiteral("\r\n"));
}

// --------------------------------------------------------------------------------- answer field list

// ---------------------------------------------------------------------------------- question list

bool TSurveyQuestions::FragenEinlesen(bool kurzTexte) {
    // Brings the table up to date where it can be written, reads the records once into memory,
    // works out the neighbour marks and then fills the question list and the flag lists. The list
    // is emptied first, so after a failure it holds no questions of an earlier reading.
    files.fFragenliste.clear();
    if (!files.fFragenDB.isOpen())
        return files.fail(QStringLiteral("Keine Befragung geöffnet!"));
    const bool writable = !files.fFragenDB.isReadOnly();
    // Fields an older survey may lack are added when the file can be written; otherwise they read
    // as empty or false.
    if (writable) {
        if (!files.isField(TblQuestions, Q::Ueberschrift))
            tables.AddStringField(TblQuestions, Q::Ueberschrift, 0);
        if (!files.isField(TblQuestions, Q::Dropdowntext) || !files.isField(TblQuestions, Q::nurlesen) ||
            !files.isField(TblQuestions, Q::Datumsfeld) || !files.isField(TblQuestions, Q::hidden) ||
            !files.isField(TblQuestions, Q::different))
            tables.CheckNeueFelder();
    }

    files.UpdateFrageanzahl(false);
    // The loop includes 0 and makes one entry more than there are fields, so the number of a
    // question is its index: 12 fields give the entries 0 to 12.
    fFelderZahl = files.fMerkmalAnzahl;
    for (int i = 0; i <= fFelderZahl; ++i)
        files.fFragenliste.append();
    // Bounds an older version left behind on single and multiple choices (80 where none belongs)
    // are cleared before the questions are read. In a block, MinWert holds the column width the
    // web form designer stored, and stays.
    if (writable && files.isField(TblQuestions, Q::Maxskala) && files.isField(TblQuestions, Q::MinWert) &&
        files.isField(TblQuestions, Q::Gruppe)) {
        // Check and updates share these conditions, so the updates touch just the rows that the
        // check looks for.
        const QString wahl = QStringLiteral(" WHERE substr(Typ, 1, 1) IN ('a', 'w') AND ");
        const QString maxAlt = QStringLiteral("Maxskala = 80");
        // MinWert is a floating-point value, so 80 is matched with a margin instead of exactly.
        const QString minAlt = QStringLiteral("MinWert >= 79.5 AND MinWert <= 80.5 AND coalesce(Gruppe, 0) = 0");
        // Asked first, so that a survey without such bounds is not written to each time it is
        // read.
        const bool veraltet =
            files.fFragenDB
                .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM questions") + wahl + QStringLiteral("(") + maxAlt +
                        QStringLiteral(" OR ") + minAlt + QStringLiteral("))"))
                .toBool();
        if (veraltet) {
            SqlTransaction tr(files.fFragenDB);
            // Committed when both updates succeed. A failure here does not stop the reading.
            if (files.fFragenDB.exec(QStringLiteral("UPDATE questions SET Maxskala = 0") + wahl + maxAlt) &&
                files.fFragenDB.exec(QStringLiteral("UPDATE questions SET MinWert = 0") + wahl + minAlt))
                tr.commit();
        }
    }

    // Where a number occurs twice, the lower rowid comes first. The neighbour marks go by that
    // first record, while in the question list the later record overwrites the earlier one. The
    // rowid gets a name of its own because the marks are written back by it.
    SqlQuery qr(files.fFragenDB,
                QStringLiteral("SELECT rowid AS _rowid_, * FROM questions ORDER BY Nr, rowid"));
    if (!qr.exec())
        return files.fail(qr.lastError());
    std::vector<Row> rows;
    const auto layout = std::make_shared<const Layout>(columnNames(qr));
    while (qr.next())
        rows.emplace_back(qr, layout);
    if (qr.hasError())
        return files.fail(qr.lastError());

    // Neighbour marks: two neighbouring choice questions with the same items are "not different".
    QHash<int, bool> different; // by Nr, questions only
    {
        // Holds pointers into rows, so nothing may be added to rows while the map is in use.
        QHash<int, const Row*> byNr;
        for (const Row& r : rows)
            if (r.i(Q::Nr) >= 1 && r.i(Q::Nr) <= files.fFrageAnzahl && !byNr.contains(r.i(Q::Nr)))
                byNr.insert(r.i(Q::Nr), &r);
        // The timing log names each mark as it is set (the lines the log has always had).
        const bool protokoll = TimingLogEnabled();
        auto markeProtokollieren = [protokoll](int n) {
            if (!protokoll)
                return;
            TimingLog(QStringLiteral("ABS_.._X10 Zeile 1707 SetDiff %1 - TableF - vor edit").arg(n));
            TimingLog(QStringLiteral("ABS_.._X10 Zeile 1712 SetDiff - TableF - post"));
        };
        for (int n = 1; n <= files.fFrageAnzahl; ++n) {
            different.insert(n, true);
            markeProtokollieren(n);
        }
        for (int n = 1; n < files.fFrageAnzahl; ++n) {
            const Row* a = byNr.value(n);
            const Row* b = byNr.value(n + 1);
            // A gap in the numbering gives a null pointer, and the pair is passed over.
            if (!a || !b || !isChoice(a->typ()) || a->typ() != b->typ())
                continue;
            const int c = a->i(Q::Itemcount);
            // A single item says too little to call two questions alike, and lists of unequal
            // length cannot match.
            if (c <= 1 || b->i(Q::Itemcount) != c)
                continue;
            const QStringList ia = MemoLines(a->s(Q::Items));
            const QStringList ib = MemoLines(b->s(Q::Items));
            if (ia.value(0) == ib.value(0) && ia.value(c - 1) == ib.value(c - 1)) {
                different[n] = false;
                different[n + 1] = false;
                markeProtokollieren(n);
                markeProtokollieren(n + 1);
            }
        }
        // Only marks that changed are written, all in one transaction.
        const bool hasField =
            std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.has(Q::different); }) ||
            files.isField(TblQuestions, Q::different);
        QList<QPair<qint64, bool>> changes;
        for (const Row& r : rows) {
            const int nr = r.i(Q::Nr);
            if (nr < 1 || nr > files.fFrageAnzahl)
                continue;
            const bool want = different.value(nr, true);
            // A null is written even where the wanted mark is true, so that the field holds a
            // value afterwards.
            if (r.v(Q::different).isNull() || r.b(Q::different) != want)
                changes.append({r.v(QStringLiteral("_rowid_")).toLongLong(), want});
        }
        if (writable && hasField && !changes.isEmpty()) {
            SqlTransaction tr(files.fFragenDB);
            SqlQuery upd(files.fFragenDB);
            bool ok = upd.prepare(QStringLiteral("UPDATE questions SET different = ? WHERE rowid = ?"));
            // After the first failure no further update runs and nothing is committed. The list
            // filled below still gets the new marks, as it takes them from memory.
            for (const auto& c : changes)
                ok = ok && upd.exec({c.second ? 1 : 0, c.first});
            if (ok)
                tr.commit();
        }
    }

    Vorbelegungen.clear();
    QStringList vorbelegt;
    const bool hasGroups = files.isField(TblQuestions, Q::groups);
    for (const Row& r : rows) {
        const int nr = r.i(Q::Nr);
        if (nr < 0 || nr > fFelderZahl)
            continue; // a number outside the list has no place in it
        TFrage& f = *files.fFragenliste[nr];
        f.Kurztext = r.s(Q::Kurztext);
        // The short text is taken when asked for and not empty. In both cases just the first line
        // is kept.
        f.FrageText = kurzTexte && !f.Kurztext.isEmpty() ? f.Kurztext : r.s(Q::Frage);
        f.FrageText = firstLine(f.FrageText);
        f.Nummer = nr;
        f.Typ = r.typ();
        f.items = r.i(Q::Itemcount);
        f.noSkalaCaption = r.s(Q::noSkala);
        f.noCenter = r.b(Q::noCenter);
        f.absteigend = r.b(Q::descending);
        fillItems(f, r);
        f.min = r.i(Q::Minskala);
        // The highest value follows from the lowest and the item count, not from the stored
        // Maxskala: a scale from 0 with 7 items ends at 6.
        f.max = f.min + f.items - 1;
        f.MinSkala = f.Typ == QLatin1Char('s') ? f.min : 0;
        f.MinMass = r.d(Q::MinWert);
        f.MaxMass = r.d(Q::MaxWert);
        // Just the first character counts, and it must be a digit: "2" gives 2, an empty text or a
        // letter 0.
        const QString stellen = r.s(Q::Stellen);
        f.Stellen = !stellen.isEmpty() && stellen.at(0).isDigit() ? stellen.at(0).digitValue() : 0;
        f.FrageStatus = r.i(Q::Status);
        // Both low bits have to be set: a status of 3 or 7 puts the question on the list, 1 or 2
        // does not.
        if ((f.FrageStatus & 3) == 3)
            vorbelegt << QString::number(nr);
        if (f.Typ == QLatin1Char('w'))
            f.FilterTyp = QLatin1Char('o');
        f.GruppenNr = r.i(Q::Gruppe);
        f.Sonstiges = r.b(Q::Sonstiges);
        f.Columns = r.i(Q::columns);
        f.PictureListRef = r.i(Q::picturelistRef);
        f.LinkListRef = r.i(Q::LinkListRef);
        f.RefNrQ = r.i(Q::RefNrQ);
        f.FrageRef = f.RefNrQ;
        f.Variable = r.i(Q::Variable);
        f.slider = r.b(Q::Slider);
        f.sliderShowValue = r.b(Q::SliderWertanzeige);
        f.sliderShowLabel = r.b(Q::SliderLabelanzeige);
        f.sliderLeftText = r.s(Q::SliderLeftText);
        f.sliderRightText = r.s(Q::SliderRightText);
        f.Dropdown = r.b(Q::Dropdown);
        f.DropDownText = MemoLines(r.s(Q::Dropdowntext));
        f.nurlesen = r.b(Q::nurlesen);
        f.versteckt = r.b(Q::hidden);
        f.Mandatory = r.b(Q::Mandatory);
        // Questions get the mark worked out above, which also holds for a file that cannot be
        // written. Fields numbered beyond the questions keep the stored one, or true where there
        // is none.
        f.different =
            nr >= 1 && nr <= files.fFrageAnzahl ? different.value(nr, true) : r.b(Q::different, true);
        f.Masseinheit = FrageTyp::IstZahl(f.Typ) ? trimTrailingBreaks(r.s(Q::Items)) : QString();
        f.Datumsfeld = r.i(Q::Datumsfeld);
        f.DatumsFormat = r.s(Q::Datumsformat);

        // Group description "texts|choices|0/1".
        const QString gruppe =
            hasGroups ? TStructureStrings::GruppenPaare(r.s(Q::groups)) : QStringLiteral("||0");
        const bool gruppenTyp =
            f.Typ == QLatin1Char('a') || f.Typ == QLatin1Char('s') || f.Typ == QLatin1Char('w');
        // The empty description "||0" has three characters, so anything shorter than four means
        // that there are no groups.
        if (gruppe.size() < 4) {
            if (gruppenTyp) {
                f.GruppenText.clear();
                f.GruppenWahl.clear();
            }
            if (gruppenTyp || f.Typ == QLatin1Char('m'))
                f.gruppiert = false;
        } else if (gruppenTyp) {
            // From "x|y|1" come the text x, the choice y and gruppiert as true; another third part
            // gives false.
            const QStringList parts = gruppe.split(QLatin1Char('|'));
            f.GruppenText = MemoLines(parts.value(0));
            f.GruppenWahl = MemoLines(parts.value(1));
            f.gruppiert = parts.value(2) == QLatin1String("1");
        } else if (f.Typ == QLatin1Char('m')) {
            f.gruppiert = false;
        }
    }
    Vorbelegungsnummern = vorbelegt.join(QLatin1Char(';'));

    // Flag lists over entries 1..count-1.
    auto flags = [&](auto get) {
        QString s;
        // Starts at 1 because entry 0 is no question. With questions 1 and 3 of three set, the
        // result is "x;-;x;", so the flag of question n stands at character 2 * (n - 1).
        for (int i = 1; i < files.fFragenliste.count(); ++i)
            s += get(*files.fFragenliste[i]) ? QStringLiteral("x;") : QStringLiteral("-;");
        return s;
    };
    ZwangListe = flags([](const TFrage& f) { return f.Mandatory; });
    DropdownListe = flags([](const TFrage& f) { return f.Dropdown; });
    NurlesenListe = flags([](const TFrage& f) { return f.nurlesen; });
    HiddenListe = flags([](const TFrage& f) { return f.versteckt; });
    SliderListe = flags([](const TFrage& f) { return f.slider; });
    SliderWertListe = flags([](const TFrage& f) { return f.sliderShowValue; });
    SliderLabelListe = flags([](const TFrage& f) { return f.sliderShowLabel; });
    return true;
}

// Renews the item texts of one question and nothing else. They are placed by the Typ, items and
// absteigend already in the list, so a change to one of those needs FragenEinlesen.
void TSurveyQuestions::TFrageUpdate(int nr) {
    TFrage* f = files.fFragenliste.value(nr);
    if (!f || !files.fFragenDB.isOpen())
        return;
    // The cursor's row is only newer than the file while it holds an edit not yet written; otherwise
    // it is the row as read before, and the file holds what was stored since.
    const bool offeneAenderung =
        files.TableF.state() == SqlTable::State::Edit || files.TableF.state() == SqlTable::State::Insert;
    if (offeneAenderung && !files.TableF.eof() && files.TableF.value(Q::Nr).toInt() == nr) {
        const Row r(files.TableF);
        fillItems(*f, r);
        return;
    }
    SqlQuery qr(files.fFragenDB, QStringLiteral("SELECT * FROM questions WHERE Nr = ?"));
    // When the number is not found, the texts in the list stay as they are.
    if (qr.exec({nr}) && qr.next())
        fillItems(*f, Row(qr));
}

// Takes the filters from a text whose first line carries a number after "=" and whose further
// lines read "number;filter". That number is the result, 0 when it is missing. The question list
// has to be filled beforehand, as filters for unknown questions are dropped.
int TSurveyQuestions::filterZuFragenHinzu(const QString& filterliste) {
    QStringList lines = MemoLines(filterliste);
    if (lines.isEmpty())
        return 0;
    const QString first = lines.takeFirst();
    for (const QString& line : lines) {
        // A line with an R anywhere in it is passed over, in the filter part as well as in the
        // number.
        if (line.contains(QLatin1Char('R')))
            continue;
        const int n = line.section(QLatin1Char(';'), 0, 0).toInt();
        // Takes everything behind the first semicolon, so a filter may contain semicolons itself:
        // "3;a;b" gives question 3 the filter "a;b".
        const QString text = line.section(QLatin1Char(';'), 1);
        if (TFrage* f = files.fFragenliste.value(n); f && n > 0) {
            f->Filter = text;
            if (!text.isEmpty())
                f->FilterAn = true;
        }
    }
    return first.section(QLatin1Char('='), 1, 1).trimmed().toInt();
}

// Looks at the list in memory, so it reflects the last FragenEinlesen, and an empty list gives
// false.
bool TSurveyQuestions::GibtsKopplungen() const {
    for (int i = 1; i < files.fFragenliste.count(); ++i)
        if (files.fFragenliste[i]->GruppenNr != 0)
            return true;
    return false;
}
