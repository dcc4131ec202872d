/*
 * Converts colour values to text and back through one table, searched in both directions. What
 * FarbeAlsText writes, FarbeAusText reads back to the same value.
 */
#include "present/core/farbtext.h"

#include <array>
#include <utility>

namespace {
struct Benannt {
    const char* name;
    TFarbe wert;
};
// The bytes run blue, green, red from the left: clNavy is 0x800000, clMaroon 0x000080. The last
// two entries use bits above the three colour bytes, so no plain colour equals them.
constexpr std::array<Benannt, 22> kFarben{{
    {"clBlack", 0x000000},     {"clMaroon", 0x000080},  {"clGreen", 0x008000},    {"clOlive", 0x008080},
    {"clNavy", 0x800000},      {"clPurple", 0x800080},  {"clTeal", 0x808000},     {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},    {"clRed", 0x0000FF},     {"clLime", 0x00FF00},     {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},     {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},   {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},    {"clDefault", 0x20000000},
}};
} // namespace

QString FarbeAlsText(TFarbe farbe) {
    for (const auto& f : kFarben)
        if (f.wert == farbe)
            return QString::fromLatin1(f.name);
    return QStringLiteral("$%1").arg(farbe, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TFarbe> FarbeAusText(const QString& text) {
    const QString t = text.trimmed();
    for (const auto& f : kFarben)
        if (t.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f.wert;
    // At most eight digits are let through, which always fit 32 bits. Fewer are allowed: "$FF" is
    // full red.
    if (t.startsWith(QLatin1Char('$')) && t.size() > 1 && t.size() <= 9) {
        bool ok = false;
        const uint wert = t.mid(1).toUInt(&ok, 16);
        if (ok)
            return TFarbe(wert);
    }
    return std::nullopt;
}
