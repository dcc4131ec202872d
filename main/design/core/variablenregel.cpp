// Computed variables: rules and values.
#include "main/design/core/variablenregel.h"

#include <bit>
#include <cmath>
#include <cstdint>

// Turns a computed variable's rule text into two list positions and back, and computes the
// variable's value for one answer record. The two name lists serve both directions: their order
// must match the enums in the header, because a name's position plus one is its enum value.
// VariablenWert passes the stored values to rohwert, which works on scale values or bit masks
// depending on the computation, and then rounds the result for Skala-R and Skala-K. A missing
// result is carried as VariableFehlt and recognised by lying below -1e300.
const QStringList& ErgebnisTypNamen() {
    static const QStringList namen = {QStringLiteral("Masszahl"),     QStringLiteral("Skala-R"),
                                      QStringLiteral("Skala-K"),      QStringLiteral("Mehrfachwahl"),
                                      QStringLiteral("Skala"),        QStringLiteral("Einfachwahl")};
    return namen;
}

const QStringList& BerechnungsArtNamen() {
    static const QStringList namen = {QStringLiteral("mitte"), QStringLiteral("min"),   QStringLiteral("max"),
                                      QStringLiteral("sum"),   QStringLiteral("diff"),  QStringLiteral("or"),
                                      QStringLiteral("and"),   QStringLiteral("xor"),   QStringLiteral("not"),
                                      QStringLiteral("combi"), QStringLiteral("setbits")};
    return namen;
}

TVariablenRegel TVariablenRegel::Lesen(const QString& text) {
    const int semi = text.indexOf(QLatin1Char(';'));
    const QString typ = semi >= 0 ? text.left(semi) : text;
    const QString art = semi >= 0 ? text.mid(semi + 1) : QString();
    TVariablenRegel r;
    // An unknown name gives index -1, so 0 after the addition, which qMax lifts to the first
    // entry. "Masszahl;sum" gives 1 and 4; a text without a semicolon has an empty computation
    // name and so becomes mitte.
    r.ergebnis = qMax(1, int(ErgebnisTypNamen().indexOf(typ)) + 1);
    r.berechnung = qMax(1, int(BerechnungsArtNamen().indexOf(art)) + 1);
    return r;
}

QString TVariablenRegel::Text() const {
    return ErgebnisTypNamen().value(ergebnis - 1, ErgebnisTypNamen().first()) + QLatin1Char(';') +
           BerechnungsArtNamen().value(berechnung - 1, BerechnungsArtNamen().first());
}

QChar TVariablenRegel::TypBuchstabe() const {
    switch (ergebnis) {
    case etMasszahl:
        return QLatin1Char('m');
    case etMehrfachwahl:
        return QLatin1Char('w');
    case etEinfachwahl:
        return QLatin1Char('a');
    default:
        return QLatin1Char('s');
    }
}

namespace {

// Bit values are the integer parts of the stored values, as 32-bit patterns.
std::uint32_t bits(double v) {
    // The step through a 64-bit integer keeps masks with bit 31 set intact and lets a negative
    // value wrap instead of being an undefined conversion.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(v)));
}

double rohwert(const TVariablenRegel& regel, const QList<TMerkmalInfo>& m, const double* w, const bool* g,
               double eigenerOffset) {
    const int n = m.size();
    bool irgendeins = false;
    for (int i = 0; i < n; ++i)
        irgendeins = irgendeins || g[i];
    // Sums of scale answers are sums of scale values, as the mean is a mean of scale values; a
    // result stored as a scale position gets its offset back.
    auto zurPosition = [&](double v) { return eigenerOffset < 1 ? v + std::abs(eigenerOffset) : v; };

    switch (regel.berechnung) {
    case baMitte: {
        if (n == 0)
            return VariableFehlt;
        double s = 0;
        for (int i = 0; i < n; ++i) {
            // The mean needs an answer to every feature, whereas min, max, sum and diff work with
            // the answers present.
            if (!g[i])
                return VariableFehlt;
            s += w[i] + m[i].offset;
        }
        // With an own offset of -1 and two features of offset -1, positions 1 and 3 are the values
        // 0 and 2; their mean 1 is stored as position 2.
        return zurPosition(s / n);
    }
    case baMin: {
        double v = 1e301;
        for (int i = 0; i < n; ++i)
            if (g[i])
                v = std::min(v, w[i]);
        return !irgendeins || v > 1e300 ? VariableFehlt : v;
    }
    case baMax: {
        double v = -1e301;
        for (int i = 0; i < n; ++i)
            if (g[i])
                v = std::max(v, w[i]);
        return irgendeins ? v : VariableFehlt;
    }
    case baSum: {
        if (!irgendeins)
            return VariableFehlt;
        double s = 0;
        for (int i = 0; i < n; ++i)
            if (g[i])
                s += w[i] + m[i].offset;
        return zurPosition(s);
    }
    case baDiff: {
        if (!irgendeins)
            return VariableFehlt;
        // irgendeins guarantees at least one feature, so index 0 exists here. An unanswered first
        // feature counts as 0 and the others are still subtracted.
        double s = g[0] ? w[0] + m[0].offset : 0;
        for (int i = 1; i < n; ++i)
            if (g[i])
                s -= w[i] + m[i].offset;
        return zurPosition(s);
    }
    case baOder: {
        std::uint32_t b = 0;
        for (int i = 0; i < n; ++i)
            if (g[i])
                b |= bits(w[i]);
        return irgendeins ? double(b) : VariableFehlt;
    }
    case baUnd: {
        if (!irgendeins)
            return VariableFehlt;
        std::uint32_t b = g[0] ? bits(w[0]) : 0;
        for (int i = 1; i < n; ++i)
            if (g[i])
                b &= bits(w[i]);
        // An empty intersection is stored as no answer, not as a mask without items.
        return b == 0 ? VariableFehlt : double(b);
    }
    case baXoder: {
        if (n == 0)
            return VariableFehlt;
        std::uint32_t b = 0;
        for (int i = 0; i < n; ++i) {
            if (!g[i])
                return VariableFehlt;
            b ^= bits(w[i]);
        }
        return double(b);
    }
    case baNicht: {
        if (!irgendeins)
            return VariableFehlt;
        std::uint32_t b = g[0] ? ~bits(w[0]) : ~std::uint32_t(0);
        for (int i = 1; i < n; ++i)
            if (g[i])
                b &= ~bits(w[i]);
        // Only the variable's own items are answers: the bits above them are not kept.
        const int items = n > 0 ? m[0].itemcount : 0;
        // A shift by 32 would be undefined, and a full 32-bit mask needs no cut. With 4 items the
        // answer 0101 becomes 1010, stored as 10.
        if (items > 0 && items < 32)
            b &= (std::uint32_t(1) << items) - 1;
        return double(b);
    }
    case baKombi: {
        if (!irgendeins)
            return VariableFehlt;
        std::uint64_t b = 0;
        int shift = 0;
        for (int i = 0; i < n; ++i) {
            if (g[i])
                b |= std::uint64_t(bits(w[i])) << shift;
            // An unanswered feature still takes up its bits, so each item keeps its place. With 3
            // and 4 items, the masks 101 and 0010 give 5 + (2 << 3) = 21.
            shift += m[i].itemcount;
            if (shift > KombiGrenze)
                return VariableFehlt;
        }
        return double(b);
    }
    case baSetbits: {
        if (n == 0 || !g[0])
            return 1;
        // The number of mentions becomes a single set bit: mask 1011 has three, giving 8, the item
        // labelled "3". No answer gives 1, the item "0".
        return std::ldexp(1.0, std::popcount(bits(w[0])));
    }
    default:
        return VariableFehlt;
    }
}

} // namespace

double VariablenWert(const TVariablenRegel& regel, const QList<TMerkmalInfo>& merkmale, const double* werte,
                     const bool* gesetzt, double eigenerOffset) {
    double v = rohwert(regel, merkmale, werte, gesetzt, eigenerOffset);
    // Only a present value is rounded. The small addition lifts exact halves, which nearbyint
    // would otherwise take to the even neighbour by default: 2.5 becomes 3, not 2. Skala-K cuts
    // 2.9 to 2.
    if (v > -1e300) {
        if (regel.ergebnis == etSkalaR)
            v = std::nearbyint(v + 0.000001);
        else if (regel.ergebnis == etSkalaK)
            v = std::trunc(v);
    }
    return v < -1e300 ? VariableFehlt : v;
}
