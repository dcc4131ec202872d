// Pastel swatches and the own-colour file.
#include "main/eval/charts/pastellfarben.h"

#include "common/base/textfile.h"

#include <QStringList>

// Computes pastel colours as 00BBGGRR values from a column (hue) and a row (depth), and keeps
// seven own colours as one line of text in a file. Column and row are clamped to 0 to 6 and 1 to
// 5. Column 0, row 5, light gives $D0FFFF, a pale yellow. Reading and writing go through the same
// line format, so the two line functions must stay in step.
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

// One colour per column, from the deepest row of the light set.
std::array<TPastellWert, 7> StandardEigeneFarben() {
    std::array<TPastellWert, 7> a{};
    for (int i = 0; i < 7; ++i)
        a[size_t(i)] = PastellFarbe(i, 5, false);
    return a;
}

// Unreadable items are skipped without leaving a gap, so later colours move up; anything after
// seven colours is ignored.
QVector<TPastellWert> LiesPastellZeile(const QString& zeile) {
    QVector<TPastellWert> out;
    for (const QString& item : zeile.split(QLatin1Char(';'))) {
        if (out.size() >= 7)
            break;
        QString t = item.trimmed();
        if (t.isEmpty())
            continue;
        if (t.startsWith(QLatin1Char('$')))
            t.remove(0, 1);
        bool ok = false;
        const uint v = t.toUInt(&ok, 16);
        if (ok)
            out.append(v & 0xFFFFFF);
    }
    return out;
}

QString PastellZeile(const std::array<TPastellWert, 7>& farben) {
    QStringList items;
    for (TPastellWert f : farben)
        items << QStringLiteral("$00%1").arg(f & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    return items.join(QLatin1Char(';'));
}

// Only the first line counts. With fewer than seven colours the remaining entries keep their
// values, so the caller should fill the array beforehand.
bool LiesPastellDatei(const QString& datei, std::array<TPastellWert, 7>& farben) {
    QStringList lines;
    if (!ReadTextLines(datei, lines) || lines.isEmpty())
        return false;
    const QVector<TPastellWert> gelesen = LiesPastellZeile(lines.first());
    for (int i = 0; i < gelesen.size(); ++i)
        farben[size_t(i)] = gelesen[i];
    return true;
}

bool SchreibPastellDatei(const QString& datei, const std::array<TPastellWert, 7>& farben, QString* error) {
    return WriteTextLines(datei, {PastellZeile(farben)}, {}, error);
}
