// Pastel swatches and the own-colour file.
#include "common/controls/pastellfarben.h"

#include "common/base/textfile.h"

#include <QStringList>
#include <QtGlobal>

// Builds a colour with blue in the high byte, then green, then red. Rows count from 1 and columns
// from 0, and values outside are moved to the nearest valid one. Column 0, row 1, light: v is F0,
// only blue takes it, so the result is 0xF0FFFF.
TPastellWert PastellFarbe(int spalte, int zeile, bool dunkel) {
    static const int hell[] = {0xF0, 0xE8, 0xE0, 0xD8, 0xD0};
    static const int dunkelWerte[] = {0xF0, 0xE0, 0xD0, 0xC0, 0xB0};
    const int reihe = zeile < 1 ? 1 : zeile > 5 ? 5 : zeile;
    const int v = (dunkel ? dunkelWerte : hell)[reihe - 1];
    // Which of blue, green, red stay at FF: yel $vvFFFF, grn $vvFFvv, blu $FFFFvv, vio $FFvvvv,
    // red $FFvvFF, ora $vvvvFF, gra $vvvvvv.
    static const bool voll[7][3] = {{false, true, true},  {false, true, false}, {true, true, false},
                                    {true, false, false}, {true, false, true},  {false, false, true},
                                    {false, false, false}};
    const bool* f = voll[spalte < 0 ? 0 : spalte > 6 ? 6 : spalte];
    const quint32 b = f[0] ? 0xFF : v, g = f[1] ? 0xFF : v, r = f[2] ? 0xFF : v;
    return (b << 16) | (g << 8) | r;
}

TPastellWert SatzFarbe(TPastellSatz satz, int spalte, int zeile) {
    // The light and dark sets are computed; only Satt has a table of its own.
    if (satz != TPastellSatz::Satt)
        return PastellFarbe(spalte, zeile, satz == TPastellSatz::Dunkel);
    // Rows 1 to 5 of the columns yel, grn, blu, vio, red, ora, gra.
    static const TPastellWert satt[5][7] = {
        {0xCCFFFF, 0xCCFFCC, 0xFFD9CC, 0xFFCCE0, 0xCCCCFF, 0xCCEBFF, 0xF0FBFF},
        {0x80FFFF, 0x80FF80, 0xFF9F80, 0xFF80B3, 0x8080FF, 0x80CCFF, 0xD9D9D9},
        {0x33FFFF, 0x33FF33, 0xFF6633, 0xFF3385, 0x3333FF, 0x33ADFF, 0x999999},
        {0x00CCCC, 0x00CC00, 0xCC6600, 0xCC0052, 0x0000CC, 0x007ACC, 0x404040},
        {0x006666, 0x006600, 0x802000, 0x800033, 0x000080, 0x003D66, 0x000000},
    };
    // The table is indexed by row first, the reverse of the parameter order, and clamped to the
    // same ranges as in PastellFarbe.
    return satt[qBound(1, zeile, 5) - 1][qBound(0, spalte, 6)];
}

std::array<TPastellWert, 7> SattEigeneFarben() {
    return {0xC0C0A0, 0xC0A0C0, 0x80A0C0, 0x80E0C0, 0x80E0E0, 0x40C0E0, 0x40A0C0};
}

// The defaults are the last row of the light set, where v is D0: they begin with 0xD0FFFF and end
// with the grey 0xD0D0D0.
std::array<TPastellWert, 7> StandardEigeneFarben() {
    std::array<TPastellWert, 7> a{};
    for (int i = 0; i < 7; ++i)
        a[size_t(i)] = PastellFarbe(i, 5, false);
    return a;
}

// Each item keeps its position: an empty one gives 0 and an unreadable one -1, so "$00FF80C0;;xyz"
// yields 0xFF80C0, 0, -1. An empty line yields a single 0.
QVector<qint64> LiesPastellZeile(const QString& zeile) {
    QVector<qint64> out;
    for (const QString& item : zeile.split(QLatin1Char(';'))) {
        // LiesPastellDatei uses the positions as indexes into an array of seven, so no more than
        // seven may be returned.
        if (out.size() >= 7)
            break;
        QString t = item.trimmed();
        if (t.startsWith(QLatin1Char('$')))
            t.remove(0, 1);
        if (t.isEmpty()) {
            out.append(0);
            continue;
        }
        bool ok = false;
        const uint v = t.toUInt(&ok, 16);
        // The mask drops the top byte. The result is signed 64-bit so that -1 stays distinct from
        // every colour.
        out.append(ok ? qint64(v & 0xFFFFFF) : -1);
    }
    return out;
}

// Pads each colour to six hex digits, so 0x00CC00 becomes "$0000CC00", a form LiesPastellZeile
// reads back.
QString PastellZeile(const std::array<TPastellWert, 7>& farben) {
    QStringList items;
    for (TPastellWert f : farben)
        items << QStringLiteral("$00%1").arg(f & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    return items.join(QLatin1Char(';'));
}

// Only the first line counts. Colours whose item is missing or unreadable keep the value the
// caller passed in, so the array must be filled beforehand; on false it is unchanged.
bool LiesPastellDatei(const QString& datei, std::array<TPastellWert, 7>& farben) {
    QStringList lines;
    if (!ReadTextLines(datei, lines) || lines.isEmpty())
        return false;
    const QVector<qint64> gelesen = LiesPastellZeile(lines.first());
    for (int i = 0; i < gelesen.size(); ++i)
        if (gelesen[i] >= 0)
            farben[size_t(i)] = TPastellWert(gelesen[i]);
    return true;
}

// All seven colours go into one line, matching what LiesPastellDatei reads; success and error text
// come from WriteTextLines.
bool SchreibPastellDatei(const QString& datei, const std::array<TPastellWert, 7>& farben, QString* error) {
    return WriteTextLines(datei, {PastellZeile(farben)}, {}, error);
}
