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
#include <unordered_map>

namespace {

bool fehler(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

struct Schluessel {
    const int* p;
    int k;
    bool operator==(const Schluessel& o) const { return std::memcmp(p, o.p, sizeof(int) * std::size_t(k)) == 0; }
};

struct SchluesselHash {
    std::size_t operator()(const Schluessel& s) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (int i = 0; i < s.k; ++i) {
            h ^= std::uint64_t(std::uint32_t(s.p[i])) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h *= 0xFF51AFD7ED558CCDull;
        }
        return std::size_t(h ^ (h >> 33));
    }
};

// Numbers for texts: equal texts of one column get equal numbers.
class TextNummern {
public:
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

TDublettenErgebnis DublettenGruppieren(const std::vector<int>& schluessel, int k, int zeilen, bool ersteBehalten) {
    TDublettenErgebnis e;
    e.marken.assign(std::size_t(std::max(zeilen, 0)), 0);
    if (k <= 0 || zeilen <= 0)
        return e;
    std::unordered_map<Schluessel, int, SchluesselHash> gruppen; // key -> group
    gruppen.reserve(std::size_t(zeilen));
    std::vector<int> behalten;              // row kept of each group
    std::vector<std::vector<int>> doppelte; // duplicates of each group
    for (int j = 0; j < zeilen; ++j) {
        const int r = ersteBehalten ? j : zeilen - 1 - j;
        const Schluessel key{schluessel.data() + std::size_t(r) * std::size_t(k), k};
        const auto [it, neu] = gruppen.try_emplace(key, int(behalten.size()));
        if (neu) {
            behalten.push_back(r);
            doppelte.emplace_back();
        } else {
            doppelte[std::size_t(it->second)].push_back(r);
        }
    }
    for (std::size_t g = 0; g < behalten.size(); ++g) {
        if (doppelte[g].empty())
            continue;
        e.marken[std::size_t(behalten[g])] = '>';
        for (int s : doppelte[g]) {
            e.marken[std::size_t(s)] = 'x';
            e.paare.append({behalten[g], s});
            ++e.anzahl;
        }
    }
    return e;
}

bool DublettenSchluessel(const TUrlistModell& modell, const std::vector<int>& zeilen, const QList<int>& spalten,
                         std::vector<int>& schluessel, QString* error) {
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
    auto position = [&](int zeile) -> std::ptrdiff_t {
        const qint64 ref = modell.RefNrA(zeile);
        if (std::size_t(zeile) < ids.size() && ids[std::size_t(zeile)] == ref)
            return zeile;
        const auto it = std::lower_bound(ids.begin(), ids.end(), ref);
        return it != ids.end() && *it == ref ? it - ids.begin() : -1;
    };

    TProgressScope progress(QStringLiteral("Dubletten suchen"), qint64(n));
    std::vector<TextNummern> nummern(static_cast<std::size_t>(k));
    std::vector<QHash<quint64, int>> wertNummern(static_cast<std::size_t>(k));
    for (std::size_t i = 0; i < n; ++i) {
        const int z = zeilen[i];
        const std::ptrdiff_t pos = position(z);
        for (int j = 0; j < k; ++j) {
            const int c = spalten.at(j);
            const int d = modell.DatenSpalte(c);
            int nr;
            if (d < 0) {
                // The running number and RefNrA differ from row to row; the other column in
                // front is the data set number / time column.
                const bool eindeutig = c == 0 || modell.Kopf(c) == QLatin1String("Ref");
                nr = nummern[std::size_t(j)].nummer(eindeutig ? QString::number(modell.RefNrA(z))
                                                              : satzTexte.value(modell.RefNrA(z)));
            } else {
                const TUrlistSpalte& sp = daten.Spalten().at(d);
                const AnswerColumn* col = daten.FeldIndex(d) >= 0 ? werte.column(sp.Feld) : nullptr;
                const double v = col && pos >= 0 ? col->value(std::size_t(pos)) : KeinWert;
                const int ti = daten.TextIndex(d) >= 0 ? int(textFelder.indexOf(sp.Feld)) : -1;
                if (ti >= 0) {
                    nr = nummern[std::size_t(j)].nummer(
                        ZellText(sp, v, texte.at(ti).value(modell.RefNrA(z)), daten.Frage(d), daten.Anzeige()));
                } else {
                    // The text is a function of the value: each value is written once.
                    const quint64 bits = IstKeinWert(v) ? ~0ull : std::bit_cast<quint64>(v);
                    auto it = wertNummern[std::size_t(j)].constFind(bits);
                    if (it == wertNummern[std::size_t(j)].constEnd())
                        it = wertNummern[std::size_t(j)].insert(
                            bits, nummern[std::size_t(j)].nummer(
                                      ZellText(sp, v, QString(), daten.Frage(d), daten.Anzeige())));
                    nr = it.value();
                }
            }
            schluessel[i * std::size_t(k) + std::size_t(j)] = nr;
        }
        if ((i & 0xFFF) == 0 && !progress.step(qint64(i)))
            return fehler(error, QStringLiteral("Abgebrochen"));
    }
    return true;
}
