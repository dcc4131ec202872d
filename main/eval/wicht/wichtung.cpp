/*
 * Weights a survey by taking records out until the shares of one or two features match chosen
 * targets. A feature is set first, then counted; the counted shares seed the targets, the grid
 * model edits them, and from them follows how many records each cell must lose. The run draws
 * those records at random, deletes them and brings counts and shares up to date. All steps share
 * the cell tables and the record keys gathered by the count. The rest copies a survey's files
 * under locks and keeps a temporary folder whose leftovers a later start can clear away.
 */
#include "main/eval/wicht/wichtung.h"

#include "common/base/arbeitsordner.h"
#include "common/base/surveylock.h"
#include "common/counting/answercolumns.h"
#include "common/surveydb/pruefstand.h"
#include "common/surveydb/tableform.h"
#include "platform/file/atomicfile.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The files that make up one survey, told apart only by extension. Copying, listing and replacing
// all walk this list, so an extension added here takes part in each of them.
const QStringList kEndungen = {QStringLiteral("qdf"), QStringLiteral("qda"), QStringLiteral("stv"),
                               QStringLiteral("fre")};

// An empty folder stays empty: with a slash added, a relative name would turn into one at the root
// of the file system.
QString Ordner(QString o) {
    if (!o.isEmpty() && !o.endsWith(QLatin1Char('/')))
        o += QLatin1Char('/');
    return o;
}

// The item (from 0) a stored value stands for, -1 for none: a table over the small values.
class TWertItems {
public:
    // Builds the inverse of TWichtung::Wert. Three items of type 'a' have the values 1, 2 and 4,
    // so the table becomes -1, 0, 1, -1, 2: gaps hold -1 and mean "no item".
    explicit TWertItems(const TWichtMerkmal& m) {
        for (int i = 1; i <= m.items; ++i) {
            const qint64 w = TWichtung::Wert(m.typ, i);
            if (w < 0 || w >= kGrenze)
                grosse_.insert(w, i - 1);
            else {
                if (size_t(w) >= tabelle_.size())
                    tabelle_.resize(size_t(w) + 1, -1);
                tabelle_[size_t(w)] = i - 1;
            }
        }
    }
    int Item(double x) const {
        // Fractions belong to no item. NaN ends here too, since it compares unequal to itself, and
        // so never reaches the conversions to an integer below.
        if (x != std::floor(x))
            return -1;
        if (x >= 0 && x < double(tabelle_.size()))
            return tabelle_[size_t(x)];
        // The bound keeps the conversion to qint64 defined and stays below 2^53, up to which a
        // double holds every whole number exactly.
        return grosse_.isEmpty() || std::fabs(x) > 9e15 ? -1 : grosse_.value(qint64(x), -1);
    }

private:
    // Caps the table at 65536 entries. With one bit per item, item 17 has the value 65536 and is
    // the first to go into the hash.
    static constexpr qint64 kGrenze = 1 << 16;
    std::vector<int> tabelle_;
    QHash<qint64, int> grosse_;
};

// Rounded to two decimals as the grid shows it.
double Gezeigt(double x) {
    return std::round(x * 100.0) / 100.0;
}

} // namespace

// ------------------------------------------------------------------ weighting

bool TWichtung::Gewichtbar(QChar typA, QChar typB, int nrA, int nrB) {
    // A feature number of 0 or less means "not chosen": the first feature is required, the second
    // may be absent. The same feature twice is refused.
    auto ok = [](QChar t) { return t == QLatin1Char('a') || t == QLatin1Char('A') || t == QLatin1Char('s'); };
    if (nrA <= 0 || !ok(typA))
        return false;
    return nrB <= 0 || (ok(typB) && nrB != nrA);
}

// The stored value of an item, counted from 1. Types 'a' and 'w' use one bit per item, so item 3
// is stored as 4; the other types store the item number itself.
int TWichtung::Wert(QChar typ, int item) {
    return typ == QLatin1Char('a') || typ == QLatin1Char('w') ? 1 << (item - 1) : item;
}

// Sets feature B for 2 and feature A for any other `welches`. A number that is not positive or not
// in the question list leaves that feature at its defaults.
void TWichtung::MerkmalSetzen(TTableForm& tf, int welches, int nr) {
    TWichtMerkmal m;
    if (const TFrage* f = nr > 0 ? tf.Fragenliste().value(nr) : nullptr) {
        m.nr = nr;
        m.typ = f->Typ;
        m.items = f->items;
        for (int i = 0; i < f->items; ++i)
            m.texte << f->itemText.value(i);
    }
    (welches == 2 ? B : A) = m;
    // The tables are sized by the items of both features, so a change of either makes them all
    // stale. Until the next count N is 0, which also keeps the grid from being edited.
    Anzahl.clear();
    Ist.clear();
    Soll.clear();
    Schluessel.clear();
    N = 0;
}

bool TWichtung::Zaehlen(TTableForm& tf, TZaehlForm&, QString* fehler) {
    // Counts and keys start from zero, sized for the present features, so that nothing of an
    // earlier count is added to this one.
    Anzahl = QList<QList<qint64>>(Zeilen(), QList<qint64>(Spalten(), 0));
    Schluessel.assign(size_t(Zeilen()), std::vector<std::vector<qint64>>(size_t(Spalten())));
    N = 0;
    const QStringList& felder = tf.AntFelder();
    if (A.nr <= 0 || A.nr >= felder.size() || (ZweiMerkmale() && B.nr >= felder.size())) {
        if (fehler)
            *fehler = QStringLiteral("Das Merkmal fehlt in der Antworttabelle.");
        return false;
    }
    // One pass over the answers, read column by column (on several threads for a large table) with
    // the records' keys; only records with the mark 0 (or none) take part.
    QStringList spalten{felder.at(A.nr)};
    if (ZweiMerkmale())
        spalten << felder.at(B.nr);
    AnswerColumns daten;
    QString lesefehler;
    if (!daten.load(tf.AntwortenDB(), QStringLiteral("answers"), tf.markFeld(), spalten, &lesefehler, true)) {
        if (fehler)
            *fehler = lesefehler;
        return false;
    }
    const TWertItems itemA(A), itemB(B);
    std::vector<qint64> anzahl(size_t(Zeilen() * Spalten()), 0);
    const AnswerColumn& spalteA = daten.column(0);
    const AnswerColumn* spalteB = ZweiMerkmale() ? &daten.column(1) : nullptr;
    const std::vector<std::uint8_t>& gezaehlt = daten.selected();
    const std::vector<std::int64_t>& schluessel = daten.rowIds();
    for (std::size_t i = 0; i < daten.rowCount(); ++i) {
        // A record needs an answer to every chosen feature. One that answers only A is left out of
        // N when B is chosen as well.
        if (!gezaehlt[i] || spalteA.isMissing(i) || (spalteB && spalteB->isMissing(i)))
            continue;
        const int r = itemA.Item(spalteA.value(i));
        const int c = spalteB ? itemB.Item(spalteB->value(i)) : 0;
        if (r < 0 || c < 0)
            continue;
        // The cells lie row by row in one flat array: with 3 columns, row 1 and column 2 (both
        // from 0) are at 1 * 3 + 2 = 5.
        ++anzahl[size_t(r * Spalten() + c)];
        // The key is stored in the same step as the count, so each cell has as many keys as
        // counted records. AusSchluesselnZiehen checks for exactly this before it draws.
        Schluessel[size_t(r)][size_t(c)].push_back(schluessel[i]);
    }
    for (int r = 0; r < Zeilen(); ++r)
        for (int c = 0; c < Spalten(); ++c) {
            Anzahl[r][c] = anzahl[size_t(r * Spalten() + c)];
            N += Anzahl[r][c];
        }
    AnteileBerechnen();
    return true;
}

// Derives the percentages from Anzahl and N and puts every target back to the counted share, so
// targets typed before are lost. With N at 0 all shares are 0 and nothing is divided.
void TWichtung::AnteileBerechnen() {
    Ist = QList<QList<double>>(Zeilen(), QList<double>(Spalten(), 0.0));
    for (int r = 0; r < Zeilen(); ++r)
        for (int c = 0; c < Spalten(); ++c)
            Ist[r][c] = N > 0 ? double(Anzahl[r][c]) * 100.0 / double(N) : 0.0;
    // Targets start at the two decimals the user sees: 1 record of 3 gives a counted share of
    // 33.333... and a target of 33.33. The counted share keeps its full precision.
    Soll = Ist;
    for (auto& z : Soll)
        for (double& s : z)
            s = Gezeigt(s);
}

double TWichtung::SollZeile(int r) const {
    double s = 0;
    for (double x : Soll.value(r))
        s += x;
    return s;
}

double TWichtung::SollSpalte(int c) const {
    double s = 0;
    for (const auto& z : Soll)
        s += z.value(c);
    return s;
}

double TWichtung::SollSumme() const {
    double s = 0;
    for (int r = 0; r < Soll.size(); ++r)
        s += SollZeile(r);
    return s;
}

// Leaves room for rounding: three targets of 33.33 add up to 99.99 and must pass. Since halves go
// to the even number, sums from 99.50 to 100.50 are accepted, while 99.49 and 100.51 are not.
bool TWichtung::SummeGueltig(double summe) {
    return std::nearbyint(Gezeigt(summe)) == 100.0; // the default rounding: halves to even
}

// Compares both sides at two decimals. Otherwise the rounding in AnteileBerechnen alone would
// count as a change.
bool TWichtung::Veraendert() const {
    for (int r = 0; r < Soll.size(); ++r)
        for (int c = 0; c < Soll.at(r).size(); ++c)
            if (Gezeigt(Soll[r][c]) != Gezeigt(Ist.value(r).value(c)))
                return true;
    return false;
}

// Reports the first cell, row by row, whose target cannot be reached; an empty text means none was
// found. Entnahmen relies on this, because it passes over a cell with a target but no records when
// it looks for the smallest ratio.
QString TWichtung::ZielFehler() const {
    for (int r = 0; r < Soll.size(); ++r)
        for (int c = 0; c < Soll.at(r).size(); ++c) {
            const QString zelle =
                ZweiMerkmale() ? QStringLiteral("„%1“ / „%2“").arg(A.texte.value(r), B.texte.value(c))
                               : QStringLiteral("„%1“").arg(A.texte.value(r));
            if (Soll[r][c] < 0)
                return QStringLiteral("Der Anteil der Zelle %1 ist negativ.").arg(zelle);
            if (Soll[r][c] > 0 && Anzahl.value(r).value(c) == 0)
                return QStringLiteral("Die Zelle %1 hat keine Datensätze: ein Anteil über 0 ist durch "
                                      "Entnehmen nicht zu erreichen.")
                    .arg(zelle);
        }
    return {};
}

// Example: 100 records split 60 to 40, with targets of 50 and 50. The ratios are 1.2 and 0.8, so
// 80 records can remain, 40 in each cell, and the result is 20 and 0 to remove.
QList<QList<qint64>> TWichtung::Entnahmen() const {
    // The smallest ratio counted / target decides how many records can remain.
    double m = 1.0;
    for (int r = 0; r < Soll.size(); ++r)
        for (int c = 0; c < Soll.at(r).size(); ++c) {
            const double q = Soll[r][c];
            // A target of 0 sets no limit on the remainder and would divide by zero. Its ratio of
            // 0 is skipped below, and the cell then loses all its records.
            const double verhaeltnis = q != 0 ? Ist[r][c] / q : 0;
            if (verhaeltnis > 0 && verhaeltnis < m)
                m = verhaeltnis;
        }
    const qint64 rest = qint64(double(N) * m);
    QList<QList<qint64>> weg(Zeilen(), QList<qint64>(Spalten(), 0));
    for (int r = 0; r < Soll.size(); ++r)
        for (int c = 0; c < Soll.at(r).size(); ++c) {
            const double n = double(Anzahl[r][c]) - Soll[r][c] / 100.0 * double(rest);
            // Whole records only, and never a negative number: a cell that rounding leaves
            // slightly short of its target gives up nothing, as records cannot be added.
            weg[r][c] = std::max<qint64>(0, qint64(std::nearbyint(n)));
        }
    return weg;
}

// Fit only for a copy that can be thrown away: without synchronous writes and with the journal in
// memory, a crash in the middle of a write can ruin the database.
void TWichtung::ArbeitskopieEinrichten(TTableForm& tf) {
    SqlDatabase& db = tf.AntwortenDB();
    // A negative cache size is counted in KiB, so this is 128 MiB.
    db.exec(QStringLiteral("PRAGMA cache_size = -131072"));
    db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    db.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    // The working copy is compacted after its records are deleted, so freed pages need not be
    // overwritten first (this SQLite overwrites them by default).
    db.exec(QStringLiteral("PRAGMA secure_delete = OFF"));
}

// Draws from the keys the last count left behind, without reading the answers again. False means
// that keys and counts do not match and nothing was drawn; true means this way was taken, and the
// outcome, a cancel included, is in `ergebnis`.
bool TWichtung::AusSchluesselnZiehen(TTableForm& tf, const QList<QList<qint64>>& entnahmen,
                                     const std::function<void(int, int)>& zelle, int& ergebnis,
                                     std::vector<qint64>& gezogen) {
    if (Schluessel.size() != size_t(Zeilen()))
        return false;
    for (int r = 0; r < Zeilen(); ++r)
        for (int c = 0; c < Spalten(); ++c)
            if (Schluessel[size_t(r)].size() != size_t(Spalten()) ||
                qint64(Schluessel[size_t(r)][size_t(c)].size()) != Anzahl.value(r).value(c))
                return false;
    // The cells in the order the user sees them drawn; each cell's draws move to the front of its
    // keys.
    ergebnis = 0;
    for (int c = 0; c < Spalten() && ergebnis == 0; ++c)
        for (int r = 0; r < Zeilen() && ergebnis == 0; ++r) {
            if (zelle)
                zelle(c + 1, r + 1);
            const qint64 weg = std::clamp<qint64>(entnahmen.value(r).value(c), 0, INT_MAX);
            if (weg == 0)
                continue;
            // The cancel flag is looked at before each cell and also handed to the draw, so a
            // large cell can be interrupted too.
            if (tf.wichtAbbruch) {
                ergebnis = 1;
                break;
            }
            std::vector<qint64>& zelleSchluessel = Schluessel[size_t(r)][size_t(c)];
            size_t n = 0;
            ergebnis = TAnswerMarks::Zufallsauswahl(zelleSchluessel, size_t(weg), tf.wichtAbbruch, &n);
            // Only the first n keys are the drawn ones; those behind them stay in the survey.
            gezogen.insert(gezogen.end(), zelleSchluessel.begin(), zelleSchluessel.begin() + qint64(n));
        }
    std::sort(gezogen.begin(), gezogen.end());
    return true;
}

// Returns 0 when done, 1 when cancelled during the draw from the keys and 2 when the deletion
// fails. Deletion comes after all cells are drawn and only if the draw gave 0, so a cancel before
// it deletes nothing from the key lists' records.
int TWichtung::Ausfuehren(TTableForm& tf, TZaehlForm& zaehl, const QList<QList<qint64>>& entnahmen,
                          const std::function<void(int, int)>& zelle) {
    // A cancel left over from an earlier run would otherwise end this one at its first cell.
    tf.wichtAbbruch = false;
    std::vector<qint64> gezogen;
    int ergebnis = 0;
    const bool ausSchluesseln = AusSchluesselnZiehen(tf, entnahmen, zelle, ergebnis, gezogen);
    if (!ausSchluesseln) {
        // Without the keys of a count: the cells in the order the user sees them drawn, all from
        // one pass over the answers.
        std::vector<TAnswerMarks::TZiehZelle> zellen;
        // Runs parallel to `zellen` and turns the index reported by the draw back into column and
        // row, both from 1 as in the grid.
        std::vector<std::pair<int, int>> wo;
        for (int c = 0; c < Spalten(); ++c)
            for (int r = 0; r < Zeilen(); ++r) {
                const qint64 n = entnahmen.value(r).value(c);
                zellen.push_back({Wert(A.typ, r + 1), ZweiMerkmale() ? Wert(B.typ, c + 1) : 0,
                                  int(std::clamp<qint64>(n, 0, INT_MAX))});
                wo.emplace_back(c + 1, r + 1);
            }
        ergebnis = tf.randomrausZellen(
            A.nr, ZweiMerkmale() ? B.nr : 0, zellen,
            [&](size_t i) {
                if (zelle)
                    zelle(wo[i].first, wo[i].second);
            },
            &gezogen);
    }
    // The drawn records go together with those that do not answer a chosen feature.
    if (ergebnis == 0 && !tf.DeleteMarkierteDaten(A.nr, ZweiMerkmale() ? B.nr : 0, &gezogen))
        ergebnis = 2;
    tf.wichtAbbruch = false;
    if (ergebnis != 0)
        return ergebnis;
    if (!ausSchluesseln) {
        Zaehlen(tf, zaehl);
        return ergebnis;
    }
    // The count after the run: every cell lost its draws, the records deleted besides them were
    // never counted.
    for (int r = 0; r < Zeilen(); ++r)
        for (int c = 0; c < Spalten(); ++c) {
            const qint64 weg = std::clamp<qint64>(entnahmen.value(r).value(c), 0, INT_MAX);
            auto& k = Schluessel[size_t(r)][size_t(c)];
            // The draw moved its keys to the front, so cutting off the first `weg` leaves the
            // surviving records. Key lists and counts stay equal in length, and a further run can
            // draw without a new count. `weg` must not exceed the cell's size, which holds for
            // Entnahmen as long as no target is negative.
            k.erase(k.begin(), k.begin() + weg);
            Anzahl[r][c] -= weg;
            N -= weg;
        }
    AnteileBerechnen();
    return ergebnis;
}

// ------------------------------------------------------------------ files

QStringList BefragungsDateien(const QString& ordner, const QString& name) {
    QStringList d;
    for (const QString& e : kEndungen) {
        const QString p = Ordner(ordner) + name + QLatin1Char('.') + e;
        if (QFileInfo::exists(p))
            d << p;
    }
    return d;
}

namespace {

// Copies `von` into the new file `ziel`, finished but not yet under its name. False when a byte
// could not be read or written.
bool inNeueDateiKopieren(const QString& von, TAtomicFile& ziel) {
    QFile quelle(von);
    if (!quelle.open(QIODevice::ReadOnly) || !ziel.open())
        return false;
    QByteArray block;
    while (!(block = quelle.read(1 << 20)).isEmpty())
        if (!ziel.write(block))
            return false;
    // An empty block ends the loop at the end of the file as well as on a read error; only the
    // error state tells a whole copy from a cut-off one.
    return quelle.error() == QFileDevice::NoError && ziel.finish();
}

} // namespace

bool BefragungKopieren(const QString& quellOrdner, const QString& quellName, const QString& zielOrdner,
                       const QString& zielName, QString* fehler,
                       const std::function<void(const QString&)>& vormerken) {
    const QString q = Ordner(quellOrdner), z = Ordner(zielOrdner);
    // Neither survey may be in another program's hands: the source would be copied in the middle
    // of a change, the target replaced under a program that writes into it. Both locks are held
    // until the files are in place.
    TSurveyLock quellSperre(q + quellName + QStringLiteral(".qdf.lock"));
    TSurveyLock zielSperre(z + zielName + QStringLiteral(".qdf.lock"));
    // Only a lock held by another program stops the copy; any other result lets it go on.
    for (auto [sperre, qdf] : {std::pair{&quellSperre, q + quellName}, std::pair{&zielSperre, z + zielName}}) {
        if (sperre->tryLock() == TSurveyLock::Result::HeldByOther) {
            if (fehler)
                *fehler = SurveyHeldMessage(sperre->Holder()) + QStringLiteral("\r\n") +
                          QDir::toNativeSeparators(qdf + QStringLiteral(".qdf"));
            return false;
        }
    }
    // Every file is copied whole before any takes its name; a failure leaves the target as it was.
    std::vector<std::unique_ptr<TAtomicFile>> kopien;
    // Entry i names the target of kopien[i]; the renaming loop below depends on both lists growing
    // together.
    QStringList endgueltig;
    for (const QString& e : kEndungen) {
        const QString von = q + quellName + QLatin1Char('.') + e;
        if (!QFileInfo::exists(von))
            continue;
        const QString nach = z + zielName + QLatin1Char('.') + e;
        // The target is announced before its temporary file is opened, so that a caller who
        // records it can find the leftover even if the program is killed during the copy.
        if (vormerken)
            vormerken(nach);
        auto kopie = std::make_unique<TAtomicFile>(nach);
        if (!inNeueDateiKopieren(von, *kopie)) {
            if (fehler)
                *fehler = QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden.")
                              .arg(QDir::toNativeSeparators(von), QDir::toNativeSeparators(nach));
            return false;
        }
        kopien.push_back(std::move(kopie));
        endgueltig << nach;
    }
    if (endgueltig.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Die Befragung %1 wurde nicht gefunden.").arg(QDir::toNativeSeparators(q + quellName));
        return false;
    }
    // All copied: the new files take the names, the target's files the source lacks go.
    for (const QString& alt : BefragungsDateien(z, zielName))
        if (!endgueltig.contains(alt))
            QFile::remove(alt);
    for (int i = 0; i < endgueltig.size(); ++i) {
        if (!kopien.at(i)->commit()) {
            if (fehler)
                *fehler = QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(endgueltig.at(i)));
            return false;
        }
    }
    return true;
}

bool ArbeitskopieAnlegen(TTableForm& tf, const QString& quellOrdner, const QString& quellName,
                         const QString& zielOrdner, const QString& zielName, QString* fehler) {
    const QString von = Ordner(quellOrdner) + quellName + QStringLiteral(".qda");
    const QString nach = Ordner(zielOrdner) + zielName + QStringLiteral(".qda");
    // Asked before the copy and again after it: the copy is marked as checked only if the source
    // counted as checked at both moments.
    const bool geprueft = tf.Files().AntwortenGeprueft(von);
    if (!BefragungKopieren(quellOrdner, quellName, zielOrdner, zielName, fehler))
        return false;
    if (geprueft && tf.Files().AntwortenGeprueft(von) && QFileInfo::exists(nach))
        tf.Files().AntwortenAlsGeprueftMerken(nach);
    return true;
}

// ------------------------------------------------------------------ the weighting's folder

namespace {

const QString kOrdnerMuster = QStringLiteral("orvgewichtung-");
const QString kSperre = QStringLiteral("gewichtung.lock");
// Holds one absolute target path per line, written by Vormerken and read again by ResteEntfernen.
const QString kZiele = QStringLiteral("ziele.txt");

// The temporary copies TAtomicFile makes for `ziel`: ".<name>.<random>.tmp" beside it.
void TemporaereKopienEntfernen(const QString& ziel) {
    const QFileInfo fi(ziel);
    QDir ordner(fi.absolutePath());
    const QString anfang = QLatin1Char('.') + fi.fileName() + QLatin1Char('.');
    // Names that begin with a dot are hidden on Unix and would be missing from the list without
    // the Hidden filter.
    for (const QFileInfo& d : ordner.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString n = d.fileName();
        if (n.startsWith(anfang) && n.endsWith(QLatin1String(".tmp")) && !d.isSymLink())
            QFile::remove(d.absoluteFilePath());
    }
}

} // namespace

TWichtOrdner::TWichtOrdner(const QString& basis)
    : ordner_(std::make_unique<TArbeitsOrdner>(basis, kOrdnerMuster, kSperre)) {}

// This body runs before the member ordner_ is destroyed, so the folder can still be listed here.
TWichtOrdner::~TWichtOrdner() {
    // The working copy goes with the folder: nothing need be remembered of its answers file.
    if (ordner_->isValid())
        for (const QString& qda : QDir(ordner_->path()).entryList({QStringLiteral("*.qda")}, QDir::Files))
            TPruefstand::Vergessen(ordner_->filePath(qda));
}

bool TWichtOrdner::isValid() const { return ordner_->isValid(); }

QString TWichtOrdner::path() const { return ordner_->path(); }

void TWichtOrdner::Vormerken(const QString& ziel) {
    QFile f(ordner_->filePath(kZiele));
    // Appended and closed at each call, so the line is handed to the system before the copy goes
    // on. The path is absolute because a later start may run in another current folder.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(QFileInfo(ziel).absoluteFilePath().toUtf8() + '\n');
}

int TWichtOrdner::ResteEntfernen(const QString& basis) {
    // The temporary folder is shared by every weighting: a folder without its lock yet may belong
    // to one that is just starting.
    return TArbeitsOrdner::ResteEntfernen(basis, kOrdnerMuster, kSperre, 600, [](const QString& ordner) {
        QFile ziele(QDir(ordner).filePath(kZiele));
        QSet<QString> sperren;
        if (ziele.open(QIODevice::ReadOnly))
            for (const QByteArray& z : ziele.readAll().split('\n'))
                if (!z.isEmpty()) {
                    const QFileInfo ziel(QString::fromUtf8(z));
                    TemporaereKopienEntfernen(ziel.filePath());
                    // The files of one survey share one lock: x.qdf and x.qda both lead to
                    // x.qdf.lock, and the set keeps it once.
                    sperren.insert(ziel.dir().filePath(ziel.completeBaseName() + QStringLiteral(".qdf.lock")));
                }
        // The lock the killed save held on its target goes too, unless a program holds it now.
        for (const QString& s : std::as_const(sperren)) {
            TSurveyLock sperre(s);
            if (sperre.tryLock() == TSurveyLock::Result::Locked)
                sperre.unlock();
        }
    });
}

// ------------------------------------------------------------------ grid model

TWichtModell::TWichtModell(TWichtung* w, QObject* parent) : QAbstractTableModel(parent), w_(w) {}

// A full reset, because rows and columns depend on the chosen features and not only the cell
// contents change.
void TWichtModell::Neuladen() {
    beginResetModel();
    endResetModel();
}

int TWichtModell::rowCount(const QModelIndex& p) const {
    // One heading row, the items of A and one sum row: 3 items give 5 rows. A valid parent has no
    // children, as this is a table.
    return p.isValid() || w_->A.nr <= 0 ? 0 : w_->Zeilen() + 2;
}

int TWichtModell::columnCount(const QModelIndex& p) const {
    return p.isValid() || w_->A.nr <= 0 ? 0 : (w_->ZweiMerkmale() ? w_->Spalten() + 2 : 2);
}

// The one place that knows the grid's layout; data, setData and flags all go by its answer. With a
// single feature there is no sum column, and -1 matches no column.
TWichtModell::Art TWichtModell::ZellArt(int row, int col) const {
    const int letzteZeile = w_->Zeilen() + 1;
    const int letzteSpalte = w_->ZweiMerkmale() ? w_->Spalten() + 1 : -1;
    if (row == 0 && col == 0)
        return w_->ZweiMerkmale() ? Legende : Leer;
    if (row == 0)
        return !w_->ZweiMerkmale() ? Legende : col == letzteSpalte ? KopfSumme : KopfB;
    if (col == 0)
        return row == letzteZeile ? KopfSumme : KopfA;
    const bool sz = row == letzteZeile, ss = col == letzteSpalte;
    // With one feature the last row holds a single value, the total, so it counts as the corner.
    // Summe therefore occurs only with two features.
    if (sz && (ss || !w_->ZweiMerkmale()))
        return Ecke;
    return sz || ss ? Summe : Wert;
}

QString TWichtModell::IstText(double wert) {
    return QStringLiteral("%1").arg(QLocale(QLocale::German).toString(wert, 'f', 2), 6);
}

QString TWichtModell::SollText(double wert) {
    // The general form with 15 significant digits: a sum of targets with two decimals reads as they
    // add up (100,01), not with the binary remainder of the addition (100,00999999999999).
    QLocale l(QLocale::German);
    // Lesen must be able to read this text back. With a group separator 1234.5 would read 1.234,5;
    // Lesen would turn the point into a second comma, fail and return 0.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(wert, 'g', 15);
}

// Takes point or comma as the decimal sign: "12.5" and "12,5" both give 12.5. Only the first point
// is replaced, and text that is not a number, empty text included, gives 0.
double TWichtModell::Lesen(const QString& text) {
    QString t = text.trimmed();
    const qsizetype p = t.indexOf(QLatin1Char('.'));
    if (p >= 0)
        t[p] = QLatin1Char(',');
    bool ok = false;
    const double v = QLocale(QLocale::German).toDouble(t, &ok);
    return ok ? v : 0.0;
}

QVariant TWichtModell::data(const QModelIndex& i, int role) const {
    if (!i.isValid())
        return {};
    const int r = i.row(), c = i.column();
    const Art art = ZellArt(r, c);
    if (role == ArtRolle)
        return int(art);
    double ist = 0, soll = 0;
    bool wert = true;
    const bool zwei = w_->ZweiMerkmale();
    switch (art) {
    case Wert:
        // Row 0 and column 0 are headings, hence the shift by one. With one feature the values
        // stand in grid column 1 but in column 0 of the tables.
        ist = w_->Ist.value(r - 1).value(zwei ? c - 1 : 0);
        soll = w_->Soll.value(r - 1).value(zwei ? c - 1 : 0);
        break;
    case Summe:
        if (r == w_->Zeilen() + 1) {
            for (const auto& z : w_->Ist)
                ist += z.value(c - 1);
            soll = w_->SollSpalte(c - 1);
        } else {
            for (double x : w_->Ist.value(r - 1))
                ist += x;
            soll = w_->SollZeile(r - 1);
        }
        break;
    case Ecke:
        // The counted shares make up 100 by definition, so the corner shows that directly and not
        // a sum with a binary remainder.
        ist = w_->N > 0 ? 100.0 : 0.0;
        soll = w_->SollSumme();
        break;
    default: wert = false;
    }
    if (role == IstRolle)
        return wert ? QVariant(IstText(ist)) : QVariant();
    // The editor gets the target alone, not the "counted\target" pair of the display, so an
    // unchanged entry can be read back.
    if (role == SollRolle || role == Qt::EditRole)
        return wert ? QVariant(SollText(soll)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (art) {
    case KopfA: return w_->A.texte.value(r - 1);
    case KopfB: return w_->B.texte.value(c - 1);
    case KopfSumme: return QStringLiteral("Summe");
    case Legende: return QStringLiteral("ausgezählt\\Eingabe");
    case Leer: return QString();
    default: return IstText(ist) + QLatin1Char('\\') + SollText(soll);
    }
}

bool TWichtModell::setData(const QModelIndex& i, const QVariant& value, int role) {
    // The editable flag is given only to value cells, so the subtraction of the headings below
    // cannot lead to a negative index.
    if (role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
        return false;
    const int c = w_->ZweiMerkmale() ? i.column() - 1 : 0;
    w_->Soll[i.row() - 1][c] = Lesen(value.toString());
    // The sums change with the cell.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return true;
}

Qt::ItemFlags TWichtModell::flags(const QModelIndex& i) const {
    if (!i.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // N above 0 means that a count has filled Soll for the present features, which setData needs
    // because it indexes the table directly.
    if (Bearbeitbar && ZellArt(i.row(), i.column()) == Wert && w_->N > 0)
        f |= Qt::ItemIsEditable;
    return f;
}
