// The main program's counting form on the shared counting core.
#include "common/counting/zaehlform.h"

#include "common/base/textutils.h"
#include "common/counting/countcore.h"
#include "common/counting/generalnumber.h"
#include "common/counting/paralleltasks.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"

#include <QLocale>
#include <QSet>

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>

// Counts the answers of one question, or of two questions crossed, with statistics and boxplot
// values. Answer columns are read from the answers database on demand, held in memory and reused
// while a stamp of the database stays the same; beyond a memory budget the least recently used
// ones are dropped. Auszaehlen turns a column into counters through a category map and leaves
// item, group and class settings in the TMM. Kreuztabelle and Boxplotwerte build on those
// settings, so the questions must have been counted before. Filter marks can be written in the
// background, and loading waits for that write.
TZaehlForm* ZaehlForm = nullptr;

namespace {

// The stamp that tells whether the answers changed since the columns were read: the connection
// (a connection opened again is another one), its own changes to the answers table, and the
// commits of other connections. Other tables of the answers database (saved evaluations, filter
// lists) may change without the held columns going stale.
std::array<qint64, 3> stempelVon(SqlDatabase& db) {
    db.watchTable(SurveySchema::TblAnswers);
    return {db.serial(), db.changesTo(SurveySchema::TblAnswers), db.dataVersion()};
}

constexpr double kMissing = AnswerColumn::kMissing;
// The category map covers the codes -9 to 499, which makes 509 entries. Code k sits at index k +
// 9, so code 1 is entry 10.
constexpr int kMapLow = -9;
constexpr int kMapHigh = 499;

// Type 'A' is left out on purpose of the grouping: KategorieMap gives it a plain one-to-one map
// but no groups.
bool isChoiceLike(QChar t) {
    return t == QLatin1Char('a') || t == QLatin1Char('s') || t == QLatin1Char('w');
}

} // namespace

TZaehlForm::TZaehlForm(TTableForm* tableForm) : fTableForm(tableForm) {
    FormCreate();
    // sysconf gives -1 for an unknown value, and SpaltenBudget then keeps its preset. Otherwise a
    // quarter of the physical memory may be held; dividing before multiplying keeps the product
    // small.
    const long seiten = sysconf(_SC_PHYS_PAGES);
    const long groesse = sysconf(_SC_PAGE_SIZE);
    if (seiten > 0 && groesse > 0)
        SpaltenBudget = std::size_t(seiten) / 4 * std::size_t(groesse);
}

void TZaehlForm::FormCreate() {
    GrundwertN = false;
    KreuzGrundwertN = false;
    MitStatistik = false;
    MitLeer = false;
    KreuzProzentModus = 0;
}

// The constant result lets a caller store the text and leave with false in one statement.
bool TZaehlForm::fail(const QString& text) {
    fLastError = text;
    return false;
}

const TFragenliste* TZaehlForm::liste() const {
    // A list held directly goes before the list of a form, and the form given to the constructor
    // goes before the global TableForm.
    if (fListe)
        return fListe;
    TTableForm* tf = fTableForm ? fTableForm : TableForm;
    return tf ? &tf->Fragenliste() : nullptr;
}

const TFrage* TZaehlForm::frage(int nr) const {
    const TFragenliste* l = liste();
    return l && nr > 0 ? l->value(nr) : nullptr;
}

QString TZaehlForm::feldName(int nr) const {
    const TFrage* f = frage(nr);
    return f ? SurveySchema::AntFeldName(f->RefNrQ) : QString();
}

qint32 TZaehlForm::ProzentHundertstel(qint64 a, qint64 b) {
    // An empty base gives 0 %, so the percentages of empty rows and columns need no check by the
    // callers.
    if (b == 0)
        return 0;
    if (a < 0 || b < 0)
        return CountCore::percentHundredths(a, b);
    // Exact a * 10000 / b, halves to the even neighbour.
    const qint64 n = a * 10000;
    qint64 q = n / b;
    // The doubled remainder is compared with b, which finds halves without floating point. 1 of 32
    // is 312.5 hundredths: q = 312 is even and stays. 3 of 32 is 937.5: q = 937 is odd and becomes
    // 938.
    const qint64 r2 = (n - q * b) * 2;
    if (r2 > b || (r2 == b && (q & 1)))
        ++q;
    return qint32(q);
}

double TZaehlForm::ZahlAusText(const QString& text) {
    static const QString allowed = QStringLiteral("0123456789+-.,");
    // Searches backwards for the last run of digits, signs and separators, so "18 bis 25 Jahre"
    // passes "25" on to LiesZahl. For a line of a class grid this is the upper bound.
    qsizetype end = text.size();
    while (end > 0 && !allowed.contains(text.at(end - 1)))
        --end;
    qsizetype start = end;
    while (start > 0 && allowed.contains(text.at(start - 1)))
        --start;
    double v = 0;
    LiesZahl(text.mid(start, end - start), v);
    return v;
}

std::vector<std::uint16_t> TZaehlForm::KategorieMap(const TMM& mm, QChar typ, int* gruppen) {
    // 0 means "no category" and is the preset, so a code without an entry falls out of the
    // categories.
    std::vector<std::uint16_t> map(std::size_t(kMapHigh - kMapLow + 1), 0);
    if (mm.fGruppieren && isChoiceLike(typ)) {
        // Line j (0-based, empty lines included) is group j + 1; its characters name the member
        // items (item i as the character 64 + i). The group count reaches the last non-empty line,
        // so every member lands in a category of its own line.
        int last = 0;
        const QStringList& lines = mm.fZweiteListe;
        for (int j = 0; j < lines.size() && j < kMapHigh; ++j) {
            const QString& line = lines.at(j);
            if (line.isEmpty())
                continue;
            last = j + 1;
            // The lines "AB", "" and "C" put items 1 and 2 into group 1 and item 3 into group 3,
            // and the group count becomes 3. An item named in two lines ends up in the later one.
            for (QChar c : line) {
                const int item = int(c.unicode()) - 64;
                if (item >= kMapLow && item <= kMapHigh)
                    map[std::size_t(item - kMapLow)] = std::uint16_t(j + 1);
            }
        }
        if (gruppen)
            *gruppen = last;
        return map;
    }
    if (typ == QLatin1Char('A') || isChoiceLike(typ)) {
        const int n = std::min(mm.fItemCount, kMapHigh);
        for (int i = 1; i <= n; ++i)
            map[std::size_t(i - kMapLow)] = std::uint16_t(i);
    }
    if (gruppen)
        *gruppen = mm.fItemCount;
    return map;
}

// ------------------------------------------------------------------------------------------ data

void TZaehlForm::SetDaten(std::shared_ptr<const AnswerColumns> daten) {
    // The cached values hold a share of the data they were built from. Without this reset the old
    // columns would stay in memory after the pointers below are cleared.
    fWerte = {};
    fEigeneDaten.reset();
    fDaten = std::move(daten);
    fDatenAusDb = false;
    fDb = nullptr;
}

void TZaehlForm::DatenVerwerfen() {
    fWerte = {};
    fEigeneDaten.reset();
    fDaten.reset();
    fDatenAusDb = false;
    fDb = nullptr;
    CountCore::releaseFreedMemory();
}

bool TZaehlForm::SpaltenLaden(const QString& nummern) {
    QList<int> n;
    // Pieces that are no whole number are skipped without an error: "1; x;3" loads the questions 1
    // and 3.
    for (const QString& s : nummern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = s.trimmed().toInt(&ok);
        if (ok)
            n << v;
    }
    return SpaltenLaden(n);
}

bool TZaehlForm::SpaltenLaden(const QList<int>& nummern) {
    QStringList felder;
    for (int nr : nummern) {
        // The questions are resolved before laden drops anything, so an unknown number leaves the
        // held columns as they are. Questions that share a field lead to one reading of it.
        const QString f = feldName(nr);
        if (f.isEmpty())
            return fail(QStringLiteral("Frage %1 nicht gefunden").arg(nr));
        if (!felder.contains(f, Qt::CaseInsensitive))
            felder << f;
    }
    return laden(felder);
}

bool TZaehlForm::laden(const QStringList& felder) {
    TTableForm* tf = fTableForm ? fTableForm : TableForm;
    if (!tf)
        return fail(QStringLiteral("Keine Befragung geöffnet"));
    if (!tf->AntwortenDBConnected() && !tf->AntwortenDBConnect())
        return fail(QStringLiteral("Antworten-Datenbank kann nicht geöffnet werden"));
    SqlDatabase& db = tf->AntwortenDB();
    // The marks of a background write are read only once they are in the file.
    if (fSchreiber.Offen()) {
        // A failed write only leaves its message here. The loading goes on and takes the marks
        // that the file has.
        QString e;
        if (!fSchreiber.Warten(&e))
            fLastError = e;
    }
    // What was held goes first, so that old and new columns are never held at once.
    fWerte = {};
    fEigeneDaten.reset();
    fDaten.reset();
    fDatenAusDb = false;
    CountCore::releaseFreedMemory();
    auto d = std::make_shared<AnswerColumns>();
    QString err;
    // Nothing is held at this point. After a failed load fDaten stays null, so datenAktuell
    // answers false and the next request reads again.
    if (!d->load(db, SurveySchema::TblAnswers, tf->markFeld(), felder, &err, true))
        return fail(err);
    // Both pointers share one object: changes go through fEigeneDaten, counting reads through
    // fDaten. Their equality later tells that the held data were read by this form and may be
    // extended or marked.
    fEigeneDaten = d;
    fDaten = std::move(d);
    fDatenAusDb = true;
    fDb = &db;
    fDbPfad = db.path();
    stempeln();
    // Later fields in the list get higher ticks, so budgetHalten drops the earlier ones first.
    // spalte appends a newly wanted field at the end.
    for (const QString& f : felder)
        benutzt(f);
    budgetHalten();
    return true;
}

void TZaehlForm::stempeln() {
    if (fDb && fDb->isOpen())
        fStempel = stempelVon(*fDb);
}

bool TZaehlForm::stempelGleich() {
    const std::array<qint64, 3> s = stempelVon(*fDb);
    // A failed reading never counts as unchanged.
    return s[0] > 0 && s[1] >= 0 && s[2] >= 0 && fStempel == s;
}

bool TZaehlForm::DatenAktuell(const SqlDatabase& db) { return fDb == &db && datenAktuell(); }

void TZaehlForm::MarkenUebernehmen(const SqlDatabase& db, const std::vector<std::uint8_t>& accepted) {
    // Takes over marks without reading the file, 0 for an accepted record and 1 for a rejected
    // one. They are assigned by position, hence the check of the row count. The new stamp at the
    // end keeps changes made to the table up to now from turning the columns stale.
    if (fDb != &db || !fEigeneDaten || fDaten != fEigeneDaten || fEigeneDaten->rowCount() != accepted.size())
        return;
    for (std::size_t i = 0; i < accepted.size(); ++i)
        fEigeneDaten->setMark(i, accepted[i] ? 0.0 : 1.0);
    stempeln();
}

// More than a test: a finished background write is collected here through MarkenWarten, which
// renews the stamp or, on failure, drops the held data.
bool TZaehlForm::datenAktuell() {
    if (!fDaten)
        return false;
    // Data handed in through SetDaten have no database to be compared with and count as current.
    if (!fDatenAusDb)
        return true;
    // While the held marks are being written they are the current ones; once written, the file
    // holds them too.
    if (fSchreiber.Offen()) {
        if (fSchreiber.Laeuft())
            return true;
        if (!MarkenWarten())
            return false;
    }
    TTableForm* tf = fTableForm ? fTableForm : TableForm;
    // The columns belong to one database object. If the form now has another one, or this one is
    // closed, the stamp says nothing about them.
    if (!tf || fDb != &tf->AntwortenDB() || !fDb->isOpen())
        return false;
    return stempelGleich();
}

// Tries three ways in turn: the held column, reading just this field into the held data, and a
// full reading together with the other held fields. The returned pointer holds only until the data
// are replaced or the column is dropped, so the counting methods open a Vorgang before they call
// this.
const AnswerColumn* TZaehlForm::spalte(const QString& feld) {
    if (feld.isEmpty()) {
        fail(QStringLiteral("Kein Antwortfeld"));
        return nullptr;
    }
    // Must come before the lookup, because the check itself can drop the held data.
    const bool aktuell = datenAktuell();
    if (aktuell) {
        if (const AnswerColumn* c = fDaten->column(feld)) {
            benutzt(feld);
            return c;
        }
    }
    // Columns from SetDaten cannot be completed from a database, so a missing field is an error
    // here.
    if (fDaten && !fDatenAusDb) {
        fail(QStringLiteral("Feld %1 fehlt").arg(feld));
        return nullptr;
    }
    // Held columns that are still current stay as they are: only the new field is read.
    if (aktuell && fEigeneDaten && fEigeneDaten == fDaten && MarkenWarten()) {
        QString err;
        // The stamp is compared again after the reading. If the answers changed meanwhile, the new
        // column may not match the held ones row by row, and everything is read afresh below.
        if (fEigeneDaten->loadMore(*fDb, SurveySchema::TblAnswers, {feld}, &err) && stempelGleich()) {
            benutzt(feld);
            budgetHalten();
            return fDaten->column(feld);
        }
    }
    // Otherwise read the field again together with the fields held so far that the answers still
    // have: columns of another survey's answers, or of a question deleted since, are not read.
    QStringList felder = weiterGehalteneFelder();
    if (!felder.contains(feld, Qt::CaseInsensitive))
        felder << feld;
    fWerte = {};
    fEigeneDaten.reset();
    fDaten.reset();
    if (!laden(felder))
        return nullptr;
    return fDaten->column(feld);
}

QStringList TZaehlForm::weiterGehalteneFelder() const {
    TTableForm* tf = fTableForm ? fTableForm : TableForm;
    if (!fDaten || !fDatenAusDb || !tf || !tf->AntwortenDBConnected())
        return {};
    const SqlDatabase& db = tf->AntwortenDB();
    // Field names of another database file say nothing about this one, so nothing is carried over
    // when the path differs.
    if (db.path() != fDbPfad)
        return {};
    const QSet<QString> vorhanden = db.fieldNames(SurveySchema::TblAnswers);
    QStringList felder;
    for (const QString& f : fDaten->fieldNames())
        if (vorhanden.contains(f.toLower()))
            felder << f;
    return felder;
}

// fTakt is a running number, not a time: a higher value means a later use. The lower-case key
// makes different spellings of a field share one entry.
void TZaehlForm::benutzt(const QString& feld) { fBenutzt.insert(feld.toLower(), ++fTakt); }

void TZaehlForm::budgetHalten() {
    // A budget of 0 means no limit.
    if (!fEigeneDaten || SpaltenBudget == 0)
        return;
    // Each round drops the column with the lowest tick until the rest fits. A column without an
    // entry counts as tick 0 and goes first.
    while (fEigeneDaten->memoryBytes() > SpaltenBudget) {
        QString opfer;
        std::uint64_t aeltester = UINT64_MAX;
        for (const QString& name : fEigeneDaten->fieldNames()) {
            const std::uint64_t t = fBenutzt.value(name.toLower(), 0);
            if (fTiefe > 0 && t >= fVorgangStart)
                continue; // used by the running count
            if (t < aeltester) {
                aeltester = t;
                opfer = name;
            }
        }
        // Everything left is in use by the running count, so the budget may be exceeded for its
        // duration.
        if (opfer.isEmpty())
            return;
        // The cached values were built on this very column and must go before it does.
        if (fWerte.spalte == fEigeneDaten->column(opfer))
            fWerte = {};
        fEigeneDaten->dropColumn(opfer);
        fBenutzt.remove(opfer.toLower());
    }
}

bool TZaehlForm::SpaltenHalten(const QStringList& felder) {
    // One Vorgang spans the whole loop. Otherwise loading a later field could push out an earlier
    // one of the same list.
    Vorgang vorgang(*this);
    for (const QString& f : felder)
        if (!spalte(f))
            return false;
    return true;
}

bool TZaehlForm::MarkenImHintergrund(const std::vector<std::uint8_t>& accepted) {
    // Marks can go to the file in the background only if the held columns were read by this form
    // and are still current. The row ids must match one to one, because they tell the writer which
    // record gets which mark.
    if (!fDatenAusDb || !fEigeneDaten || fDaten != fEigeneDaten || !fDb || !datenAktuell())
        return false;
    AnswerColumns& d = *fEigeneDaten;
    if (d.rowCount() != accepted.size() || d.rowIds().size() != accepted.size())
        return false;
    TTableForm* tf = fTableForm ? fTableForm : TableForm;
    if (!tf)
        return false;
    // The last write first: its marks are the old ones of this one.
    if (!MarkenWarten())
        return false;
    // The old marks are copied before the loop overwrites them in place. Counting sees the new
    // marks at once, while the file follows later.
    AnswerColumn alt = d.marks();
    std::vector<double> neu(accepted.size());
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        neu[i] = accepted[i] ? 0.0 : 1.0;
        d.setMark(i, neu[i]);
    }
    fSchreiber.Starten(fDb->path(), tf->markFeld(), d.rowIds(), std::move(alt), std::move(neu));
    return true;
}

bool TZaehlForm::MarkenWarten(QString* error) {
    if (!fSchreiber.Offen())
        return true;
    QString e;
    // Collecting the result also renews the stamp; otherwise the form's own write could look like
    // a change of the answers and cause a new reading.
    if (fSchreiber.Warten(&e)) {
        stempeln();
        return true;
    }
    // The file keeps its old marks: count from the file again.
    DatenVerwerfen();
    fail(QStringLiteral("Die Filtermarkierungen konnten nicht gespeichert werden: ") + e);
    if (error)
        *error = fLastError;
    return false;
}

const CountCore::SelectedValues& TZaehlForm::werte(const AnswerColumn& col) {
    // The selected values are reused as long as data, column and selection version are the same. A
    // changed filter raises no other sign than the version, so it must be part of the comparison.
    if (!fWerte.werte || fWerte.daten != fDaten || fWerte.spalte != &col ||
        fWerte.auswahl != fDaten->selectionVersion()) {
        // Released before the new values are built, so that two sets are not held at once.
        fWerte.werte.reset();
        fWerte.daten = fDaten;
        fWerte.spalte = &col;
        fWerte.auswahl = fDaten->selectionVersion();
        fWerte.werte = std::make_unique<CountCore::SelectedValues>(col, fDaten->selected(), fWerte.auswahl);
    }
    return *fWerte.werte;
}

// ------------------------------------------------------------------------------------- counting

bool TZaehlForm::Vorzaehlen(TMM& mm) {
    Vorgang vorgang(*this);
    const AnswerColumn* col = spalte(feldName(mm.fNr));
    double mn = 0, mx = 0;
    if (col) {
        const CountCore::SelectedValues& w = werte(*col);
        if (w.answered() > 0) {
            mn = w.min();
            mx = w.max();
        }
    }
    // The placeholders make sure that the real limits differ from the stored ones; SetMin and
    // SetMax ignore an equal value and would leave the span as it was.
    mm.SetMin(1.7e308);
    mm.SetMax(-1.7e308);
    mm.SetMin(mn);
    // After SetMin the span still contains the placeholder maximum. This call forms the real one,
    // for limits 2 and 9 the span 7, and recomputes the classes if the range was already known.
    mm.SetMax(mx);
    if (mm.fUserKlassen) {
        const QStringList& grid = mm.Tag == 1 ? KlGridA : KlGridB;
        mm.SetUserMax(grid.isEmpty() ? 0 : ZahlAusText(grid.last()));
    }
    // On the first pass this change of the flag is what forms the classes of a number question. On
    // later passes the flag is already set and SetMax has done it.
    mm.SetVorgezaehlt(true);
    return col != nullptr;
}

bool TZaehlForm::Auszaehlen(TMM& mm) {
    Vorgang vorgang(*this);
    fLastError.clear();
    // A question that cannot be evaluated is no error: the figures become 0 and the result is
    // true.
    if (!mm.fauswertbar) {
        Anzahl = 0;
        AnzahlN = 0;
        Summe = 0;
        Mittelwert = Abweichung = Standardabw = 0;
        if (MitStatistik)
            Statistik(mm, feldName(mm.fNr));
        return true;
    }
    const TFrage* f = frage(mm.fNr);
    if (!f)
        return fail(QStringLiteral("Frage %1 nicht gefunden").arg(mm.fNr));
    const QChar typ = FrageTyp::ZaehlTyp(f->Typ);
    const QString feld = SurveySchema::AntFeldName(f->RefNrQ);

    // 1.-2. settings from the question and the slot's class grid
    mm.fMinMass = f->MinMass;
    mm.fMaxMass = f->MaxMass;
    mm.fStellen = f->Stellen;
    mm.fMinSkala = f->SkalenMin;
    mm.fMaxSkala = f->SkalenMax;
    mm.fAbstand = f->SkalenAbstand;
    const bool slotA = mm.Tag == 1;
    const QStringList& grid = slotA ? KlGridA : KlGridB;
    mm.SetKlassenZahl(slotA ? KlassenZahlA : KlassenZahlB);

    const AnswerColumn* col = spalte(feld);
    if (!col)
        return false;

    // 3. number question: range and classes
    if (typ == QLatin1Char('m')) {
        Vorzaehlen(mm);
        if (mm.fUserKlassen) {
            while (mm.fKlassenGrenzen.size() < mm.fKlassenZahl + 1)
                mm.fKlassenGrenzen.append(TDouble{});
            for (int k = 1; k <= mm.fKlassenZahl; ++k)
                mm.fKlassenGrenzen[k].Wert = k < grid.size() ? ZahlAusText(grid.at(k)) : 0;
            mm.fKlassenGrenzen[0].Wert = mm.fKlUntergrenze;
        }
    }
    // 4. scale question: its ends
    if (typ == QLatin1Char('s')) {
        // Replaces the scale limits copied above by the question's own ends. Statistik and
        // Boxplotwerte take their shift from fMinSkala.
        mm.fMinSkala = f->min;
        mm.fMaxSkala = f->max;
    }
    // 5. counters
    if (typ == QLatin1Char('A'))
        mm.SetItemCount(int(f->DropDownText.size()));
    else if (isChoiceLike(typ))
        mm.SetItemCount(f->items);
    else if (typ == QLatin1Char('m'))
        mm.SetItemCount(std::max<int>(0, int(mm.fKlassenGrenzen.size()) - 1));
    mm.fGruppencount = mm.fItemCount;

    // 6. category map
    int gruppen = mm.fItemCount;
    CountCore::CategoryRule rule;
    // KategorieMap changes `gruppen` only through the pointer: with grouping it becomes the number
    // of the last used line, otherwise the item count. All later sizes depend on it.
    rule.map = KategorieMap(mm, typ, &gruppen);
    rule.mapLow = kMapLow;
    rule.useMap = true;
    mm.fGruppencount = gruppen;
    const int n = mm.fGruppencount;

    if (typ == QLatin1Char('a') || typ == QLatin1Char('w')) {
        // Deliberate: a single choice ticked twice counts every tick here; the exports take the lowest.
        rule.kind = CountCore::CategoryRule::Kind::EveryBit;
        rule.bits = f->items;
    } else if (typ == QLatin1Char('s') || typ == QLatin1Char('A')) {
        rule.kind = CountCore::CategoryRule::Kind::Code;
    } else if (typ == QLatin1Char('m')) {
        rule.kind = CountCore::CategoryRule::Kind::Classes;
        rule.useMap = false;
        for (const TDouble& b : mm.fKlassenGrenzen)
            rule.bounds.push_back(b.Wert);
    } else {
        // A type without countable categories still runs through the pass, so that answered and
        // missing records are known.
        rule.kind = CountCore::CategoryRule::Kind::Classes;
        rule.useMap = false;
        rule.bounds = {0, 0}; // nothing lies in an empty class: no counter
    }

    // 7. one pass over the held column
    CountCore::CategoryCount cc;
    // Layout for n = 3, seven counters: 0 for no answer, 1 to 3 for the categories, 4 for the
    // total, 5 and 6 stay 0. Readers of Zaehlliste rely on these positions.
    cc.counters.assign(std::size_t(std::max(n, 0)) + 4, 0);
    // Category increments only reach the categories 1..n; counter 0 is the no-answer counter.
    werte(*col).count(rule, cc);
    cc.counters[0] = cc.missing;
    cc.counters[std::size_t(n) + 1] = 0;
    cc.counters[std::size_t(n) + 2] = 0;
    cc.counters[std::size_t(n) + 3] = 0;

    Anzahl = qint32(cc.answered);
    Summe = MitStatistik ? cc.sum : 0;
    Mittelwert = Abweichung = Standardabw = 0;

    // 8.-11. no answers, base, percentages
    mm.SetOhneAntwort(qint32(cc.counters[0]));
    // Start of the summing: with fInclNos the no-answer counter belongs to the total. Counters 5,
    // 3, 2 and 2 missing give 10 without it and 12 with it.
    const int v = mm.fInclNos ? 0 : 1;
    qint64 t = 0;
    for (int i = v; i <= n + 1; ++i)
        t += cc.counters[std::size_t(i)];
    // The base by respondents matters for multiple choice. If 10 people give 15 ticks, an item
    // with 6 ticks is 60 % of the people but 40 % of the ticks.
    AnzahlN = Anzahl + (MitLeer ? mm.fOhneAntwort : 0);
    if (GrundwertN)
        t = AnzahlN;
    cc.counters[std::size_t(n) + 1] = t;
    if (mm.fProzentual && t > 0) {
        qint64 p = 0;
        // Percentages replace the counts in place, in hundredths. Counter 0 stays a plain number
        // unless fInclNos is set, because the loop then starts at 1.
        for (int i = v; i <= n + 1; ++i) {
            auto& c = cc.counters[std::size_t(i)];
            if (c != 0)
                c = ProzentHundertstel(c, t);
            if (i <= n)
                p += c;
        }
        // Three equal thirds add up to 9999, so the total is set to 10000 directly. With
        // respondents as base the real sum is kept, since it may lie above 100 %.
        cc.counters[std::size_t(n) + 1] = GrundwertN ? p : 10000;
    }
    Zaehlliste.clear();
    Zaehlliste.reserve(qsizetype(cc.counters.size()));
    for (qint64 c : cc.counters)
        Zaehlliste.append(TLong{qint32(c)});

    // 12.
    mm.SetAusgezaehlt(true);
    if (MitStatistik)
        return Statistik(mm, feld);
    return true;
}

bool TZaehlForm::Statistik(TMM& mm, const QString& feldName) {
    Vorgang vorgang(*this);
    // Builds on Anzahl, Summe and the no-answer count left by Auszaehlen, so it must follow the
    // counting of the same question.
    const qint32 k = mm.fOhneAntwort;
    const qint64 N = MitLeer ? qint64(Anzahl) + k : Anzahl;
    AnzahlN = qint32(N);
    const TFrage* f = frage(mm.fNr);
    const QChar typ = f ? FrageTyp::ZaehlTyp(f->Typ) : mm.ftyp;
    const bool skala = typ == QLatin1Char('s');
    // A record without answer counts, with MitLeer, as the value 0 (for a scale whose user minimum
    // lies below 1: the stored position of the shown value 0). Deliberate: "MitLeer" asks for exactly that.
    const double leerWert = MitLeer && skala && mm.fSkalenMin < 1 ? double(1 - mm.fSkalenMin) : 0.0;
    const double a = MitLeer ? leerWert * k : 0.0;
    // Answers 4, 5 and 6 have the mean 5. With two empty records and MitLeer they give 15 / 5 = 3,
    // as long as leerWert is 0.
    Mittelwert = N > 0 ? (a + Summe) / double(N) : 0;
    // The order statistics below make sense only for numbers and scales; other types end with the
    // mean.
    if (typ != QLatin1Char('m') && !skala) {
        Abweichung = 0;
        return true;
    }
    Abweichung = 0;
    Standardabw = 0;
    const AnswerColumn* col = spalte(feldName);
    if (!col)
        return false;
    CountCore::OrderedValues ov;
    // The empty records join as k extra values of leerWert, so that quantiles and deviations rest
    // on the same N as the mean.
    ov.build(werte(*col), MitLeer ? k : 0, leerWert);
    const qint64 n = ov.size();
    if (n > 0) {
        // Mean absolute deviation over n, standard deviation over n - 1. The values 2, 4, 6 give 4
        // / 3 and the root of 8 / 2, which is 2. A single value has standard deviation 0.
        Abweichung = ov.sumAbsDeviation(Mittelwert) / double(n);
        Standardabw = n > 1 ? std::sqrt(ov.sumSquaredDeviation(Mittelwert) / double(n - 1)) : 0.0;
    }
    // A negative BoxplotAntenne means "take the setting". A share outside 0 to 0.2 is replaced by
    // 0.1, which puts the whisker ends at the 10 % and 90 % quantiles.
    const double antenne = BoxplotAntenne < 0 ? Settings().boxplotantenna : BoxplotAntenne;
    const double w = antenne >= 0 && antenne <= 0.2 ? antenne : 0.1;
    auto pos = [&](double p) { return CountCore::OrderedValues::quantilePosition(p, n); };
    const std::vector<double> v = ov.valuesAt({pos(0.25), pos(0.5), pos(0.75), pos(w), pos(1 - w), 0, n - 1});
    Q1 = v[0];
    Median = v[1];
    Q3 = v[2];
    QUnten = v[3];
    QOben = v[4];
    Minimum = v[5];
    Maximum = v[6];
    // Stored scale positions start at 1. With a scale minimum of 0 the shift is -1, so position 1
    // is shown as 0. It comes after the deviations, which need mean and values on the same footing
    // and do not change by a shift.
    if (skala && mm.fMinSkala < 1 && n > 0) {
        const double d = mm.fMinSkala - 1;
        Mittelwert += d;
        Median += d;
        Q1 += d;
        Q3 += d;
        QUnten += d;
        QOben += d;
    }
    return true;
}

// ---------------------------------------------------------------------------------- cross table

namespace {

// Assigns a single value to the categories of one feature, for the cross table and the boxplots,
// where two columns have to be taken record by record.
struct Einteilung {
    QChar typ;
    int n = 0; // categories
    std::vector<std::uint16_t> map;
    std::vector<double> bounds;
    int items = 0;
    bool zahl = false;

    int kategorie(std::int64_t k) const {
        // Codes outside the map, and entries above the category count, become 0 and never index
        // beyond the counters.
        const std::int64_t idx = k - kMapLow;
        if (idx < 0 || idx >= std::int64_t(map.size()))
            return 0;
        const int c = map[std::size_t(idx)];
        return c <= n ? c : 0;
    }
    // Single category (0 = none / no answer); fills `list` for multiple choice.
    int einteilen(double v, int* list, int& listLen) const {
        // Reset on each call, since the callers test the length for single-valued types too and
        // would otherwise see the list of the record before.
        listLen = 0;
        if (AnswerColumn::missing(v))
            return 0;
        std::int64_t w = 0;
        switch (typ.unicode()) {
        case 'a': {
            if (!CountCore::toWhole(v, w))
                return 0;
            const int bits = std::clamp(items, 0, 32);
            // Shifting a 32-bit value by 32 is undefined in C++, hence the separate case. For 3
            // items the limit is 7, and higher bits are ignored.
            const std::uint32_t limit = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u);
            const std::uint32_t m = std::uint32_t(std::uint64_t(w)) & limit;
            // The highest set bit names the item: 4 (binary 100) gives 32 - 29 = 3. With 5 (binary
            // 101) the result is item 3 as well, so a record has one category here.
            return m ? kategorie(32 - std::countl_zero(m)) : 0;
        }
        case 'w': {
            if (!CountCore::toWhole(v, w))
                return 0;
            const int bits = std::clamp(items, 0, 32);
            const std::uint32_t limit = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u);
            std::uint32_t m = std::uint32_t(std::uint64_t(w)) & limit;
            // Takes the lowest set bit and clears it, so 5 (binary 101) yields the items 1 and 3.
            // At most 32 entries arise, which is the size of the callers' arrays. The result is 0,
            // and callers must look at the list.
            while (m) {
                const int c = kategorie(std::countr_zero(m) + 1);
                m &= m - 1;
                if (c > 0)
                    list[listLen++] = c;
            }
            return 0;
        }
        case 's':
        case 'A': return CountCore::toWhole(v, w) ? kategorie(w) : 0;
        case 'm': {
            if (bounds.size() < 2)
                return 1;
            if (v < bounds.front() || v >= bounds.back())
                return 0;
            // Classes include their lower bound and exclude the upper one. With bounds 0, 10, 20
            // the value 9.9 is class 1, 10 is class 2 and 20 has been rejected above. The bounds
            // must ascend for the search to work.
            const int c = int(std::upper_bound(bounds.begin(), bounds.end(), v) - bounds.begin());
            return c <= n ? c : 0;
        }
        default: return 0;
        }
    }
};

// Reads group count, groups and class bounds from the TMM instead of computing them, which is why
// the question must have been counted with these settings first.
Einteilung einteilungVon(const TMM& mm, QChar typ, int items) {
    Einteilung e;
    e.typ = FrageTyp::ZaehlTyp(typ);
    e.items = items;
    e.zahl = e.typ == FrageTyp::Masszahl;
    e.map = TZaehlForm::KategorieMap(mm, e.typ);
    e.n = mm.fGruppencount;
    for (const TDouble& b : mm.fKlassenGrenzen)
        e.bounds.push_back(b.Wert);
    return e;
}

} // namespace

bool TZaehlForm::spaltenPaar(const TMM& A, const TMM& B, const TFrage*& fa, const TFrage*& fb,
                             const AnswerColumn*& ca, const AnswerColumn*& cb) {
    fa = frage(A.fNr);
    fb = frage(B.fNr);
    if (!fa || !fb)
        return fail(QStringLiteral("Frage nicht gefunden"));
    const QString feldA = SurveySchema::AntFeldName(fa->RefNrQ);
    const QString feldB = SurveySchema::AntFeldName(fb->RefNrQ);
    // Both columns must come from one reading.
    if (!spalte(feldA) || !spalte(feldB))
        return false;
    // The pointers are fetched only after both fields are present: reading the second field can
    // replace all held data and leave a pointer to the first one dangling.
    ca = fDaten->column(feldA);
    cb = fDaten->column(feldB);
    if (!ca || !cb)
        return fail(QStringLiteral("Antwortfeld fehlt"));
    return true;
}

bool TZaehlForm::Boxplotwerte(TMM& A, TMM& B, QList<TBoxWerte>& werte) {
    Vorgang vorgang(*this);
    fLastError.clear();
    werte.clear();
    const TFrage *fa = nullptr, *fb = nullptr;
    const AnswerColumn *ca = nullptr, *cb = nullptr;
    if (!spaltenPaar(A, B, fa, fb, ca, cb))
        return false;
    const Einteilung eA = einteilungVon(A, fa->Typ, A.fItemCount);
    const int nA = std::max(0, A.fGruppencount);
    // One list of B's values per category of A. Index 0 stays unused, so categories serve as
    // indexes directly.
    std::vector<std::vector<double>> je(std::size_t(nA) + 1);
    const auto& sel = fDaten->selected();
    // The shortest length limits the loop, so neither the selection nor a column is read past its
    // end.
    const std::size_t rows = std::min({sel.size(), ca->size(), cb->size()});
    int liste[32];
    int n = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        if (!sel[i])
            continue;
        const double y = cb->value(i);
        if (AnswerColumn::missing(y))
            continue;
        const int k = eA.einteilen(ca->value(i), liste, n);
        // For a multiple choice feature k is 0 and the list is filled, so the value goes to the
        // box of each ticked category. For other types the list is empty and only k applies.
        if (k > 0 && k <= nA)
            je[std::size_t(k)].push_back(y);
        for (int j = 0; j < n; ++j)
            if (liste[j] > 0 && liste[j] <= nA)
                je[std::size_t(liste[j])].push_back(y);
    }
    const double antenne = BoxplotAntenne < 0 ? Settings().boxplotantenna : BoxplotAntenne;
    const double w = antenne >= 0 && antenne <= 0.2 ? antenne : 0.1;
    // A scale's stored positions shown as the statistics show them.
    const double d = fb->Typ == QLatin1Char('s') && B.fMinSkala < 1 ? B.fMinSkala - 1 : 0.0;
    for (int k = 1; k <= nA; ++k) {
        std::vector<double>& v = je[std::size_t(k)];
        TBoxWerte b;
        b.n = qint64(v.size());
        if (b.n > 0) {
            // quantilePosition gives an index into ascending values, so sorting has to come first.
            std::sort(v.begin(), v.end());
            auto bei = [&](double p) { return v[std::size_t(CountCore::OrderedValues::quantilePosition(p, b.n))] + d; };
            b.Median = bei(0.5);
            b.Q1 = bei(0.25);
            b.Q3 = bei(0.75);
            b.QUnten = bei(w);
            b.QOben = bei(1 - w);
        }
        // An empty category is appended as well, with n = 0, so that entry k - 1 belongs to
        // category k.
        werte << b;
    }
    return true;
}

bool TZaehlForm::Kreuztabelle(TMM& A, TMM& B) {
    Vorgang vorgang(*this);
    fLastError.clear();
    for (auto& row : KreuzFeld)
        row.fill(0);
    Anzahl = 0;
    // Setting S to 1 adds a no-answer row and column. Only A's switch decides, for both features.
    const int S = A.fInclNos ? 1 : 0;
    const int nA = A.fGruppencount, nB = B.fGruppencount;
    // The highest index used is the total at n + S + 1, and it must stay below KreuzGroesse. This
    // check protects the fixed arrays further down.
    if (nA < 0 || nB < 0 || nA + S + 1 >= KreuzGroesse || nB + S + 1 >= KreuzGroesse)
        return fail(QStringLiteral("Die Kreuztabelle fasst höchstens %1 Kategorien je Merkmal.")
                        .arg(KreuzGroesse - 2 - S));
    const TFrage *fa = nullptr, *fb = nullptr;
    const AnswerColumn *ca = nullptr, *cb = nullptr;
    if (!spaltenPaar(A, B, fa, fb, ca, cb))
        return false;

    const Einteilung eA = einteilungVon(A, fa->Typ, A.fItemCount);
    const Einteilung eB = einteilungVon(B, fb->Typ, B.fItemCount);
    // RA and RB count respondents per row and column, K the cells. They differ for multiple
    // choice, where one respondent can fill several cells. Index 0 collects records without a
    // category.
    std::array<qint64, KreuzGroesse> RA{}, RB{};
    std::array<double, KreuzGroesse> sumA{}, sumB{};
    std::array<qint64, KreuzGroesse> cntA{}, cntB{};
    std::array<std::array<qint64, KreuzGroesse>, KreuzGroesse> K{};
    qint64 anzahl = 0;

    const auto& sel = fDaten->selected();
    const std::size_t rows = std::min({sel.size(), ca->size(), cb->size()});
    int LA[32], LB[32];
    int nLA = 0, nLB = 0;
    // One record (or `n` records with the same pair of values) into the counters.
    auto zaehle = [&](double x, double y, qint64 n) {
        const int cA = eA.einteilen(x, LA, nLA);
        const int cB = eB.einteilen(y, LB, nLB);
        // means of each number feature by the other's category
        if (eB.zahl && !AnswerColumn::missing(y)) {
            // The sum of B's values is kept by A's category and the other way round, weighted by n
            // because one call may stand for many equal records.
            sumB[std::size_t(cA)] += y * double(n);
            cntB[std::size_t(cA)] += n;
        }
        if (eA.zahl && !AnswerColumn::missing(x)) {
            sumA[std::size_t(cB)] += x * double(n);
            cntA[std::size_t(cB)] += n;
        }
        // respondents; with the no-answer category shown every record counts, a multiple-choice
        // feature by each category of its list
        if (S == 1) {
            anzahl += n;
            if (nLA > 0)
                for (int j = 0; j < nLA; ++j)
                    RA[std::size_t(LA[j])] += n;
            else
                RA[std::size_t(cA)] += n;
            if (nLB > 0)
                for (int j = 0; j < nLB; ++j)
                    RB[std::size_t(LB[j])] += n;
            else
                RB[std::size_t(cB)] += n;
        } else if (cA > 0 && cB > 0) {
            // Without the no-answer category only records with a category in both features count
            // as respondents.
            anzahl += n;
            RA[std::size_t(cA)] += n;
            RB[std::size_t(cB)] += n;
        } else if ((nLB > 0 && cA > 0) || (nLA > 0 && cB > 0) || (nLA > 0 && nLB > 0)) {
            // At least one feature is multiple choice here. The record adds n to anzahl once, but
            // to RA or RB for each of its ticks.
            anzahl += n;
            if (cA > 0)
                RA[std::size_t(cA)] += n;
            if (cB > 0)
                RB[std::size_t(cB)] += n;
            for (int j = 0; j < nLA; ++j)
                RA[std::size_t(LA[j])] += n;
            for (int j = 0; j < nLB; ++j)
                RB[std::size_t(LB[j])] += n;
        }
        // cells
        if (nLA > 0 && nLB > 0) {
            // Two ticks in A and three in B fill 2 x 3 = 6 cells.
            for (int p = 0; p < nLA; ++p)
                for (int q = 0; q < nLB; ++q)
                    K[std::size_t(LA[p])][std::size_t(LB[q])] += n;
        } else if (nLB > 0) {
            for (int q = 0; q < nLB; ++q)
                K[std::size_t(cA)][std::size_t(LB[q])] += n;
        } else if (nLA > 0) {
            for (int p = 0; p < nLA; ++p)
                K[std::size_t(LA[p])][std::size_t(cB)] += n;
        } else {
            // Either category can be 0 here. Row and column 0 lie outside the sums below and are
            // shown only if S is 1.
            K[std::size_t(cA)][std::size_t(cB)] += n;
        }
    };
    // Two whole-number columns of small ranges are counted by pairs of values in one pass first;
    // each pair that occurs is then taken once, with its number of records.
    bool gepaart = false;
    if (ca->kind() != AnswerColumn::Kind::Real && cb->kind() != AnswerColumn::Kind::Real) {
        const AnswerColumn::Range& ra = ca->range();
        const AnswerColumn::Range& rb = cb->range();
        const double breiteA = ra.answered ? ra.max - ra.min + 2 : 1; // one more for "no answer"
        const double breiteB = rb.answered ? rb.max - rb.min + 2 : 1;
        // The limit of 65536 pairs keeps the table small. Answers from 1 to 5 give a width of 5 -
        // 1 + 2 = 6, five values and one place for "no answer"; a column without answers has width
        // 1.
        if (breiteA * breiteB <= double(1 << 16)) {
            const std::int64_t sA = std::int64_t(breiteA), sB = std::int64_t(breiteB);
            const std::int64_t lowA = std::int64_t(ra.min), lowB = std::int64_t(rb.min);
            std::vector<std::uint32_t> paare(std::size_t(sA * sB), 0);
            ca->visit([&](const auto* da, std::size_t) {
                cb->visit([&](const auto* db, std::size_t) {
                    for (std::size_t i = 0; i < rows; ++i) {
                        if (!sel[i])
                            continue;
                        // The last place of each axis stands for "no answer", the others for the
                        // value minus the minimum. With sB = 4, ia = 2 and ib = 3 the pair is
                        // counted at 2 * 4 + 3 = 11.
                        const std::int64_t ia = AnswerColumn::isNull(da[i]) ? sA - 1 : std::int64_t(da[i]) - lowA;
                        const std::int64_t ib = AnswerColumn::isNull(db[i]) ? sB - 1 : std::int64_t(db[i]) - lowB;
                        ++paare[std::size_t(ia * sB + ib)];
                    }
                });
            });
            // Turns the places back into values and calls zaehle once per pair that occurs. Two
            // columns of width 6 need at most 36 calls, however many records there are.
            for (std::int64_t ia = 0; ia < sA; ++ia)
                for (std::int64_t ib = 0; ib < sB; ++ib)
                    if (const std::uint32_t n = paare[std::size_t(ia * sB + ib)])
                        zaehle(ia == sA - 1 ? AnswerColumn::kMissing : double(lowA + ia),
                               ib == sB - 1 ? AnswerColumn::kMissing : double(lowB + ib), n);
            gepaart = true;
        }
    }
    if (!gepaart)
        for (std::size_t i = 0; i < rows; ++i)
            if (sel[i])
                zaehle(ca->value(i), cb->value(i), 1);
    // no-answer row and column behind the categories
    if (S == 1) {
        // The loops below run from 1 to n + S, so index 0 is copied behind the last category. The
        // originals stay at 0 and are not counted twice, since no sum starts there.
        for (int a = 1; a <= nA; ++a)
            K[std::size_t(a)][std::size_t(nB + 1)] = K[std::size_t(a)][0];
        for (int b = 1; b <= nB; ++b)
            K[std::size_t(nA + 1)][std::size_t(b)] = K[0][std::size_t(b)];
        K[std::size_t(nA + 1)][std::size_t(nB + 1)] = K[0][0];
        // the respondents without an answer move with their row and column
        RA[std::size_t(nA + 1)] = RA[0];
        RB[std::size_t(nB + 1)] = RB[0];
    }
    // Index of the total row and column: with 2 categories and S = 1 it is 4, behind the no-answer
    // row at 3.
    const int TA = nA + S + 1, TB = nB + S + 1;
    for (int a = 1; a <= nA + S; ++a)
        for (int b = 1; b <= nB + S; ++b) {
            const qint64 v = K[std::size_t(a)][std::size_t(b)];
            // Every cell goes into its row total, its column total and the grand total, which
            // therefore counts ticks and not respondents.
            K[std::size_t(a)][std::size_t(TB)] += v;
            K[std::size_t(TA)][std::size_t(b)] += v;
            K[std::size_t(TA)][std::size_t(TB)] += v;
        }
    // means lists
    A.fMittelwerte.clear();
    // A's list holds the mean of B's numbers for each row, at position a - 1. A row without such
    // values gets "0", so the positions stay aligned.
    for (int a = 1; a <= nA + S; ++a)
        A.fMittelwerte << (cntB[std::size_t(a)] ? GeneralNumber(sumB[std::size_t(a)] / double(cntB[std::size_t(a)]))
                                                 : QStringLiteral("0"));
    B.fMittelwerte.clear();
    for (int b = 1; b <= nB + S; ++b)
        B.fMittelwerte << (cntA[std::size_t(b)] ? GeneralNumber(sumA[std::size_t(b)] / double(cntA[std::size_t(b)]))
                                                 : QStringLiteral("0"));
    Anzahl = qint32(anzahl);

    // percentages
    if (A.fProzentual) {
        auto cell = [&](int a, int b) -> qint64& { return K[std::size_t(a)][std::size_t(b)]; };
        const qint64 gesamt = cell(TA, TB);
        std::array<qint64, KreuzGroesse> zeilenSumme{}, spaltenSumme{};
        for (int b = 0; b < KreuzGroesse; ++b)
            spaltenSumme[std::size_t(b)] = cell(TA, b);
        for (int a = 0; a < KreuzGroesse; ++a)
            zeilenSumme[std::size_t(a)] = cell(a, TB);
        for (int a = 1; a <= nA + S; ++a)
            for (int b = 1; b <= nB + S; ++b) {
                qint64 base;
                // Mode 1 relates a cell to its column, mode 2 to its row, any other mode to the
                // whole table. KreuzGrundwertN takes respondents as base instead of the cell sums,
                // so multiple choice columns can add up to more than 100 %.
                if (KreuzGrundwertN)
                    base = KreuzProzentModus == 1 ? RB[std::size_t(b)]
                           : KreuzProzentModus == 2 ? RA[std::size_t(a)]
                                                    : anzahl;
                else
                    base = KreuzProzentModus == 1 ? spaltenSumme[std::size_t(b)]
                           : KreuzProzentModus == 2 ? zeilenSumme[std::size_t(a)]
                                                    : gesamt;
                cell(a, b) = ProzentHundertstel(cell(a, b), base);
            }
        auto sumCol = [&](int b) {
            qint64 s = 0;
            for (int a = 1; a <= nA + S; ++a)
                s += cell(a, b);
            return s;
        };
        auto sumRow = [&](int a) {
            qint64 s = 0;
            for (int b = 1; b <= nB + S; ++b)
                s += cell(a, b);
            return s;
        };
        if (KreuzProzentModus == 1 && KreuzGrundwertN) {
            // Column percentages by respondents: the right margin shows each row's share of all
            // respondents, while the bottom row keeps the respondents as plain numbers. Both kinds
            // meet in the corner, which is set to 0.
            for (int a = 1; a <= nA + S; ++a)
                cell(a, TB) = ProzentHundertstel(RA[std::size_t(a)], anzahl);
            for (int b = 1; b <= nB + S; ++b)
                cell(TA, b) = RB[std::size_t(b)];
            cell(TA, TB) = 0;
        } else if (KreuzProzentModus == 2 && KreuzGrundwertN) {
            // The mirrored case: shares in the bottom row, respondents in the right margin. RA has
            // no count at index TA, so the corner remains 0 after the second loop.
            for (int b = 1; b <= nB + S; ++b)
                cell(TA, b) = ProzentHundertstel(RB[std::size_t(b)], anzahl);
            cell(TA, TB) = 0;
            for (int a = 1; a <= TA; ++a)
                cell(a, TB) = RA[std::size_t(a)];
        } else if (KreuzProzentModus == 1) {
            // The right margin is converted first, because sumCol at TB then adds up those shares
            // for the corner. The bottom row is the sum of rounded cells, so three thirds show
            // 9999.
            for (int a = 1; a <= TA; ++a)
                cell(a, TB) = ProzentHundertstel(cell(a, TB), gesamt);
            for (int b = 1; b <= TB; ++b)
                cell(TA, b) = sumCol(b);
        } else if (KreuzProzentModus == 2) {
            // The same in the other direction: the bottom row must hold shares before sumRow at TA
            // adds them up.
            for (int b = 1; b <= nB + S; ++b)
                cell(TA, b) = ProzentHundertstel(cell(TA, b), gesamt);
            for (int a = 1; a <= TA; ++a)
                cell(a, TB) = sumRow(a);
        } else {
            // Bottom row before right margin, since the corner is formed as the sum of the
            // finished bottom row.
            for (int b = 1; b <= nB + S; ++b)
                cell(TA, b) = sumCol(b);
            for (int a = 1; a <= TA; ++a)
                cell(a, TB) = sumRow(a);
        }
    }
    // Counting runs in 64 bits and the published table holds 32-bit values. Row and column 0 are
    // copied too.
    for (int a = 0; a < KreuzGroesse; ++a)
        for (int b = 0; b < KreuzGroesse; ++b)
            KreuzFeld[std::size_t(a)][std::size_t(b)] = qint32(K[std::size_t(a)][std::size_t(b)]);
    return true;
}
