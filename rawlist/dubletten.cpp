// Duplicate search over hashed keys.
#include "rawlist/dubletten.h"

#include "common/base/progress.h"
#include "common/counting/answercolumns.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "rawlist/urlistmodell.h"
#include "rawlist/zelltext.h"

#include <QHash>

#include <bit>
#include <cstring>
#include <type_traits>
#include <unordered_map>

namespace {

// Finds rows that agree in the chosen columns by turning cell texts into small numbers and
// comparing the numbers. DublettenSchluessel reads the needed fields and writes k numbers per
// searched row into one flat vector. DublettenGruppieren takes that vector, gives each distinct
// key a group number, lays the rows out by group and marks them. Row indices in the grouping are
// places in the searched list, not model rows, so the caller has to translate them back.
bool fehler(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// A view of k numbers inside the flat key vector. It owns nothing, so the vector must not be
// changed or reallocated while a table holds such keys. Equality uses the left side's k and
// therefore needs both sides to have the same length.
struct Schluessel {
    const int* p;
    int k;
    bool operator==(const Schluessel& o) const {
        return std::memcmp(p, o.p, sizeof(int) * std::size_t(k)) == 0;
    }
};

struct SchluesselHash {
    std::size_t operator()(const Schluessel& s) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (int i = 0; i < s.k; ++i) {
            // Going through uint32 keeps a -1 from being sign-extended over the upper half. The
            // hash merely picks the bucket; operator== decides whether two keys agree.
            h ^= std::uint64_t(std::uint32_t(s.p[i])) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h *= 0xFF51AFD7ED558CCDull;
        }
        return std::size_t(h ^ (h >> 33));
    }
};

// Numbers for texts: equal texts of one column get equal numbers.
class TextNummern {
public:
    // Numbers count up from 0 in the order of first sight: "a", "b", "a" give 0, 1, 0. Each column
    // needs its own instance, and numbers of different columns cannot be compared.
    int nummer(const QString& text) {
        const auto it = texte_.constFind(text);
        if (it != texte_.constEnd())
            return it.value();
        const int n = int(texte_.size());
        texte_.insert(text, n);
        return n;
    }

private:
    QHash<QString, int> texte_;
};

} // namespace

TDublettenErgebnis DublettenGruppieren(const std::vector<int>& schluessel, int k, int zeilen,
                                       bool ersteBehalten) {
    TDublettenErgebnis e;
    // Sized before the early return, so the caller can index the marks by row even when there is
    // nothing to group.
    e.marken.assign(std::size_t(std::max(zeilen, 0)), 0);
    if (k <= 0 || zeilen <= 0)
        return e;
    // The group of every row, numbered in the order the rows are taken.
    std::vector<int> gruppeVon(static_cast<std::size_t>(zeilen));
    int gruppen = 0;
    // When the numbers of a row fit into 64 bits together, a row's key is one number.
    std::vector<int> bits(static_cast<std::size_t>(k), 1);
    // Bits needed per column, from the widest number plus 1. The plus 1 turns -1 (no record found)
    // into 0, so the packed value is never negative. A column holding -1 to 6 has a largest value
    // of 7 and takes 3 bits; one holding just -1 keeps the minimum of 1.
    for (std::size_t i = 0; i < schluessel.size(); ++i)
        bits[i % std::size_t(k)] =
            std::max(bits[i % std::size_t(k)], int(std::bit_width(unsigned(schluessel[i] + 1))));
    int summe = 0;
    for (int b : bits)
        summe += b;
    // Up to 64 bits the columns sit side by side without overlap, so equal packed keys mean equal
    // rows and no second comparison is needed. With widths 3 and 2, the numbers (4, 1) become 5
    // and 2 and pack to 5 * 4 + 2 = 22.
    if (summe <= 64) {
        // Open addressing over packed keys.
        std::size_t groesse = 16;
        // A power of two lets the mask below replace a modulo, and at least twice as many slots as
        // rows guarantees a free slot that ends the probing. 10 rows give 32 slots.
        while (groesse < std::size_t(zeilen) * 2)
            groesse <<= 1;
        std::vector<std::uint64_t> tabelleKey(groesse);
        // A free slot is told by group -1, not by its key, because 0 is a valid key: a row whose
        // numbers are all -1 packs to it.
        std::vector<int> tabelleGruppe(groesse, -1);
        for (int j = 0; j < zeilen; ++j) {
            // The direction decides which row of a group is met first and so is kept. With 5 rows,
            // keeping the last visits 4, 3, 2, 1, 0.
            const int r = ersteBehalten ? j : zeilen - 1 - j;
            std::uint64_t key = 0;
            for (int c = 0; c < k; ++c)
                key =
                    (key << bits[std::size_t(c)]) |
                    std::uint64_t(unsigned(schluessel[std::size_t(r) * std::size_t(k) + std::size_t(c)] + 1));
            std::size_t h = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 17) & (groesse - 1);
            // Linear probing: steps on, wrapping at the end, until the same key or a free slot
            // turns up.
            while (tabelleGruppe[h] >= 0 && tabelleKey[h] != key)
                h = (h + 1) & (groesse - 1);
            if (tabelleGruppe[h] < 0) {
                tabelleKey[h] = key;
                tabelleGruppe[h] = gruppen++;
            }
            gruppeVon[std::size_t(r)] = tabelleGruppe[h];
        }
    } else {
        std::unordered_map<Schluessel, int, SchluesselHash> tabelle;
        tabelle.reserve(std::size_t(zeilen));
        for (int j = 0; j < zeilen; ++j) {
            const int r = ersteBehalten ? j : zeilen - 1 - j;
            const Schluessel key{schluessel.data() + std::size_t(r) * std::size_t(k), k};
            // A new key gets the next group number; a known key keeps its own, and gruppen then
            // stays unchanged.
            const auto [it, neu] = tabelle.try_emplace(key, gruppen);
            if (neu)
                ++gruppen;
            gruppeVon[std::size_t(r)] = it->second;
        }
    }
    // Rows of every group in the order taken: the first is kept.
    std::vector<int> anfang(static_cast<std::size_t>(gruppen) + 1, 0);
    // Counting sort by group. Sizes are counted one place further on, so the running sum turns
    // them into start positions: groups {0, 1, 0} give {0, 2, 1} and then {0, 2, 3}.
    for (int g : gruppeVon)
        ++anfang[std::size_t(g) + 1];
    for (std::size_t g = 1; g < anfang.size(); ++g)
        anfang[g] += anfang[g - 1];
    std::vector<int> reihe(static_cast<std::size_t>(zeilen));
    // A copy that moves forward as rows are placed; anfang itself must stay intact for the bounds
    // below.
    std::vector<int> platz(anfang.begin(), anfang.end() - 1);
    for (int j = 0; j < zeilen; ++j) {
        // Must run in the same direction as the numbering above, or a group's first entry would
        // not be the row to keep. Keys A, B, A keeping the last give the order 2, 0, 1: row 2 gets
        // '>', row 0 gets 'x'.
        const int r = ersteBehalten ? j : zeilen - 1 - j;
        reihe[std::size_t(platz[std::size_t(gruppeVon[std::size_t(r)])]++)] = r;
    }
    for (int g = 0; g < gruppen; ++g) {
        const int von = anfang[std::size_t(g)];
        const int bis = anfang[std::size_t(g) + 1];
        if (bis - von < 2)
            continue;
        const int behalten = reihe[std::size_t(von)];
        e.marken[std::size_t(behalten)] = '>';
        for (int i = von + 1; i < bis; ++i) {
            const int s = reihe[std::size_t(i)];
            e.marken[std::size_t(s)] = 'x';
            e.paare.append({behalten, s});
            ++e.anzahl;
        }
    }
    return e;
}

// Works column by column: a cell whose text follows from its value is numbered per record, other
// cells per searched row, and the last loop joins both into the flat vector. That vector is zeroed
// at the start and filled at the very end, so after false it holds no usable keys.
bool DublettenSchluessel(const TUrlistModell& modell, const std::vector<int>& zeilen,
                         const QList<int>& spalten, std::vector<int>& schluessel, QString* error) {
    const int k = int(spalten.size());
    const std::size_t n = zeilen.size();
    schluessel.assign(n * std::size_t(k), 0);
    if (k == 0 || n == 0)
        return true;
    const TUrlistDaten& daten = modell.Daten();
    TTableForm* tf = daten.tableForm();
    if (!tf)
        return fehler(error, QStringLiteral("Keine Befragung geöffnet!"));
    SqlDatabase& db = tf->AntwortenDB();

    // The fields of the chosen data columns, read once for all records.
    QStringList felder;
    QStringList textFelder;
    bool satzSpalte = false;
    for (int c : spalten) {
        const int d = modell.DatenSpalte(c);
        if (d < 0) {
            // Block texts are gathered further down just when a front column other than the
            // running number and Ref was chosen.
            satzSpalte = satzSpalte || (modell.Kopf(c) != QLatin1String("Ref") && c > 0);
            continue;
        }
        if (daten.FeldIndex(d) >= 0 && !felder.contains(daten.Spalten().at(d).Feld))
            felder << daten.Spalten().at(d).Feld;
        if (daten.TextIndex(d) >= 0 && !textFelder.contains(daten.Spalten().at(d).Feld))
            textFelder << daten.Spalten().at(d).Feld;
    }
    AnswerColumns werte;
    QString err;
    if (!werte.load(db, SurveySchema::TblAnswers, tf->markFeld(), felder, &err, true))
        return fehler(error, err);
    QList<QHash<qint64, QString>> texte;
    for (const QString& f : textFelder) {
        QHash<qint64, QString> m;
        SqlQuery q(db, QStringLiteral("SELECT AntRef, %1 FROM openanswers WHERE %1 IS NOT NULL")
                           .arg(SqlDatabase::quoteIdentifier(f)));
        if (!q.exec())
            return fehler(error, q.lastError());
        while (q.next())
            m.insert(q.intValue(0), q.stringValue(1));
        // Appended in the order of textFelder, so one index addresses the same field in both
        // lists. NULL texts were not read and later come back as an empty string.
        texte << m;
    }
    QHash<qint64, QString> satzTexte;
    if (satzSpalte) {
        // The data set number / time column as the list shows it.
        for (int z : zeilen) {
            const TUrlistBlock* b = modell.BlockVon(z);
            if (b)
                satzTexte.insert(modell.RefNrA(z), b->satzText.value(z - b->ersteZeile));
        }
    }

    const std::vector<std::int64_t>& ids = werte.rowIds();
    // Place of a model row's record in the loaded columns, or -1 when it was not loaded. The quick
    // test hits when list and columns share their order; otherwise the binary search relies on
    // ascending ids.
    auto position = [&](int zeile) -> std::ptrdiff_t {
        const qint64 ref = modell.RefNrA(zeile);
        if (std::size_t(zeile) < ids.size() && ids[std::size_t(zeile)] == ref)
            return zeile;
        const auto it = std::lower_bound(ids.begin(), ids.end(), ref);
        return it != ids.end() && *it == ref ? it - ids.begin() : -1;
    };

    TProgressScope progress(QStringLiteral("Dubletten suchen"), qint64(k) + 1);
    // Per chosen column the text number of every record (in the order of the read columns), or,
    // for the columns in front and the free texts, the number of every searched row.
    std::vector<std::vector<int>> proSatz(static_cast<std::size_t>(k));
    std::vector<std::vector<int>> proZeile(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j) {
        const int c = spalten.at(j);
        const int d = modell.DatenSpalte(c);
        TextNummern nummern;
        if (d < 0) {
            // The running number and RefNrA differ from row to row; the other column in front is
            // the data set number / time column.
            const bool eindeutig = c == 0 || modell.Kopf(c) == QLatin1String("Ref");
            auto& out = proZeile[std::size_t(j)];
            out.reserve(n);
            // For the unique columns RefNrA itself is the text, so choosing one of them leaves no
            // two rows alike.
            for (int z : zeilen)
                out.push_back(nummern.nummer(eindeutig ? QString::number(modell.RefNrA(z))
                                                       : satzTexte.value(modell.RefNrA(z))));
        } else {
            const TUrlistSpalte& sp = daten.Spalten().at(d);
            const AnswerColumn* col = daten.FeldIndex(d) >= 0 ? werte.column(sp.Feld) : nullptr;
            const int ti = daten.TextIndex(d) >= 0 ? int(textFelder.indexOf(sp.Feld)) : -1;
            // Free text belongs to a single record, so there is no value to cache by and the cell
            // text is built for each searched row.
            if (ti >= 0) {
                auto& out = proZeile[std::size_t(j)];
                out.reserve(n);
                for (int z : zeilen) {
                    const std::ptrdiff_t pos = position(z);
                    const double v = col && pos >= 0 ? col->value(std::size_t(pos)) : KeinWert;
                    out.push_back(nummern.nummer(ZellText(sp, v, texte.at(ti).value(modell.RefNrA(z)),
                                                          daten.Frage(d), daten.Anzeige())));
                }
            } else {
                // The text is a function of the value: each value is written once.
                std::unordered_map<quint64, int> wertNr;
                auto nummerVon = [&](double v) {
                    // Missing values share one cache entry, whose bit pattern is a NaN and matches
                    // no ordinary number. Different values with the same text still get equal
                    // numbers, because nummern compares the texts.
                    const quint64 bits = IstKeinWert(v) ? ~0ull : std::bit_cast<quint64>(v);
                    const auto it = wertNr.find(bits);
                    if (it != wertNr.end())
                        return it->second;
                    const int nr =
                        nummern.nummer(ZellText(sp, v, QString(), daten.Frage(d), daten.Anzeige()));
                    wertNr.emplace(bits, nr);
                    return nr;
                };
                auto& out = proSatz[std::size_t(j)];
                if (!col) {
                    out.assign(ids.size(), nummerVon(KeinWert));
                } else {
                    out.resize(col->size());
                    col->visit([&](const auto* werteFeld, std::size_t anzahl) {
                        using T = std::remove_cv_t<std::remove_pointer_t<decltype(werteFeld)>>;
                        if constexpr (std::is_integral_v<T> && sizeof(T) <= 2) {
                            // Small whole numbers: a table by value.
                            std::vector<int> tabelle(std::size_t(1) << (8 * sizeof(T)), -1);
                            for (std::size_t i = 0; i < anzahl; ++i) {
                                const T w = werteFeld[i];
                                int& nr = tabelle[std::size_t(std::make_unsigned_t<T>(w))];
                                if (nr < 0)
                                    nr = nummerVon(AnswerColumn::isNull(w) ? KeinWert : double(w));
                                out[i] = nr;
                            }
                        } else {
                            for (std::size_t i = 0; i < anzahl; ++i)
                                out[i] = nummerVon(AnswerColumn::isNull(werteFeld[i]) ? KeinWert
                                                                                      : double(werteFeld[i]));
                        }
                    });
                }
            }
        }
        if (!progress.step(j + 1))
            return fehler(error, QStringLiteral("Abgebrochen"));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int z = zeilen[i];
        const std::ptrdiff_t pos = proSatz.empty() ? -1 : position(z);
        for (int j = 0; j < k; ++j) {
            const auto& satz = proSatz[std::size_t(j)];
            // proZeile is indexed by the place in the search, proSatz by the record's place. Rows
            // without a loaded record share -1 and so count as equal in that column.
            schluessel[i * std::size_t(k) + std::size_t(j)] =
                satz.empty() ? proZeile[std::size_t(j)][i] : (pos >= 0 ? satz[std::size_t(pos)] : -1);
        }
    }
    return true;
}
