// The basic count of the questions.
#include "rawlist/export/grundzaehlung.h"

#include "common/base/progress.h"
#include "common/counting/answercolumns.h"
#include "common/counting/countcore.h"
#include "common/counting/generalnumber.h"
#include "common/surveydb/frage.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/locale/programmlocale.h"
#include "platform/sql/sqldatabase.h"
#include "rawlist/urlistspalte.h"

#include <QLocale>

#include <bit>
#include <cmath>
#include <functional>

namespace {

// Counts the answers of the selected records for each column and formats the results.
// GrundauszaehlungRechnen loads the needed answer columns once, prepares a TFrageZaehlung per list
// column and has zaehlen fill it; types not accepted here keep zero counts. zaehlen gets the
// distinct values with their frequencies from jederWert and sorts them into counters by type.
// Counter 0 holds the records without answer, the counters from 1 the items; n is the number of
// records without the faulty ones, N the sum of the item counters. ErgebnisText later turns one
// such count into the ";"-joined fields the report reads.
bool gezaehlteArt(QChar art) {
    switch (art.unicode()) {
    case 'a':
    case 'A':
    case 'w':
    case 's':
    case 'm':
    case 'M':
        return true;
    default:
        return false;
    }
}

QLocale zahlLocale() {
    QLocale l = ProgrammLocale();
    // Digit groups are left out, so numbers of a thousand and more stay one unbroken run of
    // digits.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// Calls `f(value, count)` for every distinct answered value of the summary.
void jederWert(const CountCore::SelectedValues& werte, const std::function<void(double, qint64)>& f) {
    // In a histogram the bin index plus histLow is the value. Empty bins are passed over, so `f`
    // never gets a count of 0.
    if (werte.isHistogram()) {
        const auto& bins = werte.bins();
        for (std::size_t b = 0; b < bins.size(); ++b)
            if (bins[b])
                f(double(werte.histLow() + std::int64_t(b)), qint64(bins[b]));
        return;
    }
    std::size_t n = 0;
    const double* v = werte.ascending(n);
    // The values are sorted, so equal ones form a run: 1, 1, 3 gives f(1, 2) and f(3, 1). j starts
    // behind i, so each round moves on by at least one value.
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && v[j] == v[i])
            ++j;
        f(v[i], qint64(j - i));
        i = j;
    }
}

void zaehlen(TFrageZaehlung& z, const AnswerColumn& spalte, const std::vector<std::uint8_t>& gewaehlt) {
    const CountCore::SelectedValues werte(spalte, gewaehlt);
    // Records without any answer.
    z.zaehler[0] += werte.missing();
    z.n += werte.missing();
    const int items = z.itemAnzahl;
    // Items are numbered from 1. A number outside 1 to `items` raises only the fault count, not n,
    // which keeps faulty records out of the percentages.
    auto kategorie = [&](std::int64_t k, qint64 c) {
        if (k < 1 || k > items) {
            z.fehler += c;
            return;
        }
        z.zaehler[std::size_t(k)] += c;
        z.n += c;
    };
    switch (z.typ.unicode()) {
    case 'a':
    case 'w':
        jederWert(werte, [&](double v, qint64 c) {
            std::int64_t ganz = 0;
            // The answer is a bit field of 32 bits; fractions, negative and larger values are
            // faulty. The range is checked before the conversion to quint32, which would otherwise
            // drop the upper bits unnoticed.
            if (!CountCore::toWhole(v, ganz) || v != std::floor(v) || ganz < 0 || ganz > 0xFFFFFFFFll) {
                z.fehler += c;
                return;
            }
            const auto bits = quint32(ganz);
            if (bits == 0) {
                // Nothing chosen: an empty cell, no answer.
                z.zaehler[0] += c;
                z.n += c;
                return;
            }
            if (z.typ == QLatin1Char('a')) {
                // The lowest set bit names the item: value 4 has bit 2 set and counts for item 3.
                kategorie(std::countr_zero(bits) + 1, c);
                return;
            }
            // A bit beyond the last item makes the whole record faulty. The test for 32 comes
            // first because shifting a 32-bit value by 32 is undefined.
            if (items < 32 && (bits >> items) != 0) {
                z.fehler += c;
                return;
            }
            // Value 5 sets bits 0 and 2: with 10 such records items 1 and 3 each gain 10, but n
            // grows by 10 only. N therefore gets 20 choices from them.
            for (int b = 0; b < 32; ++b)
                if (bits >> b & 1u)
                    z.zaehler[std::size_t(b + 1)] += c;
            z.n += c;
        });
        break;
    case 'A':
        jederWert(werte, [&](double v, qint64 c) {
            std::int64_t k = 0;
            // The stored value is the position in the list. Whatever is not a whole number becomes
            // -1, which kategorie counts as faulty.
            if (!CountCore::toWhole(v, k) || v != std::floor(v))
                k = -1;
            kategorie(k, c);
        });
        break;
    case 's':
        jederWert(werte, [&](double v, qint64 c) {
            std::int64_t p = 0;
            if (!CountCore::toWhole(v, p) || v != std::floor(v))
                p = -1;
            // kategorie reports a fault only by raising z.fehler. As c is at least 1, an unchanged
            // value means the position was accepted and may enter the sum. With minSkala -2,
            // position 3 adds the value 0.
            const qint64 vorher = z.fehler;
            kategorie(p, c);
            if (z.fehler == vorher)
                z.summe += double(c) * double(p + z.minSkala - 1);
        });
        break;
    case 'm':
    case 'M': {
        const qint64 anzahl = werte.answered();
        // A number has just one item, so N becomes the number of answers and serves as the divisor
        // of the mean.
        z.zaehler[1] += anzahl;
        z.n += anzahl;
        if (anzahl > 0) {
            z.hatWerte = true;
            z.minimum = werte.min();
            z.maximum = werte.max();
            z.summe = werte.sum();
            CountCore::OrderedValues geordnet;
            geordnet.build(werte);
            z.median = geordnet.at(CountCore::OrderedValues::quantilePosition(0.5, anzahl));
        }
        break;
    }
    default:
        break;
    }
    for (int k = 1; k <= items; ++k)
        z.N += z.zaehler[std::size_t(k)];
    // The scale's median: the step at which the running count reaches half of the answers, the
    // value at OrderedValues::quantilePosition(0.5, N) as for a number.
    if (z.typ == QLatin1Char('s')) {
        // Half is rounded up, and for an even N the lower middle decides: counts 2, 2 give halb 2
        // and step 1. The last step needs no test, since it is the one left when no earlier step
        // reaches half: counts 1, 1, 3 give halb 3 and step 3.
        const qint64 halb = (z.N + 1) / 2;
        qint64 summe = 0;
        int schritt = 1;
        for (; schritt < items && z.N > 0; ++schritt) {
            summe += z.zaehler[std::size_t(schritt)];
            if (summe >= halb)
                break;
        }
        z.median = schritt + z.minSkala - 1;
    }
}

} // namespace

QString ProzentText(qint64 anzahl, qint64 basis, TZaehlLayout layout) {
    // An empty basis gives 0 percent instead of a division by zero.
    const double p = basis == 0 ? 0.0 : double(anzahl) / double(basis) * 100.0;
    const QString t = zahlLocale().toString(p, 'f', 2);
    switch (layout) {
    case TZaehlLayout::CSV:
        return QLatin1Char('|') + t + QLatin1Char('%');
    case TZaehlLayout::TAB:
        return QStringLiteral("\t(") + t + QStringLiteral("%)");
    case TZaehlLayout::Leerzeichen:
    default:
        return QLatin1Char('(') + t.rightJustified(8, QLatin1Char(' ')) + QStringLiteral("%)");
    }
}

// The order of the fields is what Bericht::block relies on: items, records without answer when
// they count as a category, totals, otherwise records without answer here, faulty records, then
// the statistics. Joining with ";" leaves a decimal comma intact.
QString ErgebnisText(const TFrageZaehlung& z, const TZaehlOptionen& opt) {
    const QChar ch = z.typ;
    const bool auswahl = ch == QLatin1Char('A') || ch == QLatin1Char('a') || ch == QLatin1Char('s') ||
                         ch == QLatin1Char('w');
    const bool stichprobeAlle = auswahl && opt.StichprobeAlle;
    const bool ohneAntwort = auswahl && opt.OhneAntwort;
    const qint64 z0 = z.zaehler.empty() ? 0 : z.zaehler[0];
    // For multiple choice the basis is normally records, so the percentages can add up to more
    // than 100. Take 10 records with 20 choices and 3 without answer: an item chosen 10 times has
    // 10 of 10, with StichprobeAlle 10 of 20, with OhneAntwort 10 of 13, with both 10 of 23.
    qint64 basis = ohneAntwort ? z.n : z.n - z0;
    if (stichprobeAlle && ch == QLatin1Char('w'))
        basis = z.N + (ohneAntwort ? z0 : 0);
    QStringList f;
    if (auswahl)
        for (int p = 1; p <= z.itemAnzahl; ++p) {
            // A descending scale is written from its last counter to its first: of 5 items the
            // first field shows counter 5.
            const int k = ch == QLatin1Char('s') && z.absteigend ? z.itemAnzahl - p + 1 : p;
            const qint64 c = z.zaehler[std::size_t(k)];
            f << QString::number(c) + ProzentText(c, basis, opt.layout);
        }
    if (ohneAntwort)
        f << QString::number(z0) + ProzentText(z0, basis, opt.layout);
    if (ch == QLatin1Char('w'))
        f << QString::number(z.N) << QString::number(z.n - z0);
    else
        f << QString::number(basis);
    if (!ohneAntwort)
        f << QString::number(z0);
    f << QString::number(z.fehler);
    if (ch == QLatin1Char('s')) {
        f << (z.N == 0 ? QStringLiteral("0") : ZahlHoechstens(z.summe / double(z.N), 2, zahlLocale()));
        f << QString::number(qint64(z.median));
    }
    if (ch == QLatin1Char('m') || ch == QLatin1Char('M')) {
        // "-" tells a question without any number from one whose smallest value is 0.
        f << (z.hatWerte ? QString::number(qRound64(z.minimum)) : QStringLiteral("-"));
        f << (z.hatWerte ? QString::number(qRound64(z.maximum)) : QStringLiteral("-"));
        f << (z.N == 0 ? QStringLiteral("0") : ZahlHoechstens(z.summe / double(z.N), 3, zahlLocale()));
        f << (z.N == 0 ? QStringLiteral("0") : GeneralNumber(z.median));
    }
    return f.join(QLatin1Char(';'));
}

bool GrundauszaehlungRechnen(TTableForm& tf, const QList<TUrlistSpalte>& spalten, QList<TFrageZaehlung>& ergebnis,
                             QString* fehler) {
    ergebnis.clear();
    SqlDatabase& db = tf.AntwortenDB();
    QStringList felder;
    for (const TUrlistSpalte& s : spalten)
        if (gezaehlteArt(s.Art) && !felder.contains(s.Feld) && db.hasField(SurveySchema::TblAnswers, s.Feld))
            felder << s.Feld;
    AnswerColumns daten;
    if (!daten.load(db, SurveySchema::TblAnswers, tf.markFeld(), felder, fehler))
        return false;
    const std::vector<std::uint8_t>& gewaehlt = daten.selected();
    const qint64 ausgewaehlt = qint64(daten.selectedCount());

    TProgressScope fortschritt(QStringLiteral("Grundauswertung"), spalten.size());
    for (int i = 0; i < spalten.size(); ++i) {
        const TUrlistSpalte& s = spalten.at(i);
        const TFrage* f = tf.Fragenliste().value(s.FrageNr);
        TFrageZaehlung z;
        z.typ = s.Art;
        // One item, the answers themselves, so that N is formed for numbers too.
        if (s.Art == QLatin1Char('m') || s.Art == QLatin1Char('M'))
            z.itemAnzahl = 1;
        else if (s.Art == QLatin1Char('A'))
            // A list answer counts the entries of its list; the builder keeps its items count at 1.
            z.itemAnzahl = f ? int(ListenAuswahl(*f).size()) : 0;
        else
            z.itemAnzahl = f ? std::max(f->items, 0) : 0;
        // Counter 0, the items, and room for all 32 bits of a multiple choice (index 32), whatever
        // the item count. Counter 1 exists even without items.
        z.zaehler.assign(std::size_t(std::max(z.itemAnzahl, 1) + 33), 0);
        // Deliberate: the mean and the median of a scale are its stored positions moved by its start,
        // for every start, as the raw list shows the scale's values (SkalenWert): a scale from 2 has
        // the mean and median of the values 2 to n + 1, where a shift only for starts of 0 and below
        // gave those of the positions 1 to n.
        z.minSkala = f && s.Art == QLatin1Char('s') ? f->MinSkala : 0;
        z.absteigend = f && f->absteigend;
        if (gezaehlteArt(s.Art)) {
            const AnswerColumn* c = daten.column(s.Feld);
            if (c) {
                zaehlen(z, *c, gewaehlt);
            } else {
                // The column was not loaded, so every selected record counts as having no answer.
                z.zaehler[0] = ausgewaehlt;
                z.n = ausgewaehlt;
            }
        }
        // Uncounted types get an entry as well, because the report matches counts and columns by
        // position.
        ergebnis << z;
        if (!fortschritt.step(i + 1)) {
            if (fehler)
                *fehler = QStringLiteral("Die Grundauswertung wurde abgebrochen.");
            return false;
        }
    }
    return true;
}
