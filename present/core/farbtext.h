// Colours as the show files write them: a 32-bit value with red in the lowest byte, green in the
// second and blue in the third; stored as the name of a standard colour ("clNavy") where it is one,
// else "$" and eight upper-case hexadecimal digits.
#pragma once
#include <QString>

#include <optional>

using TFarbe = quint32;

QString FarbeAlsText(TFarbe farbe);
// The colour of a colour text: a standard name (any case) or "$" + hexadecimal digits; nothing for
// any other text.
std::optional<TFarbe> FarbeAusText(const QString& text);
// The colour as red, green and blue (each 0..255).
inline int FarbeRot(TFarbe f) { return int(f & 0xFF); }
inline int FarbeGruen(TFarbe f) { return int((f >> 8) & 0xFF); }
inline int FarbeBlau(TFarbe f) { return int((f >> 16) & 0xFF); }
inline TFarbe FarbeAusRgb(int r, int g, int b) { return TFarbe(r & 0xFF) | TFarbe(g & 0xFF) << 8 | TFarbe(b & 0xFF) << 16; }
