// The pastel colours of the colour choice: the 35 swatches (seven columns of five rows, light or
// dark), the seven own colours and their file htmlcolors.pal (one line of "$00BBGGRR" entries
// separated by ";").
#pragma once
#include <QString>
#include <QVector>
#include <array>

using TPastellWert = quint32; // 00BBGGRR

// The swatch of column `spalte` (0 yel, 1 grn, 2 blu, 3 vio, 4 red, 5 ora, 6 gra) and row `zeile`
// (1 to 5) in the light or the dark state.
TPastellWert PastellFarbe(int spalte, int zeile, bool dunkel);
// The seven own colours at the start (the light row-5 colours of the columns).
std::array<TPastellWert, 7> StandardEigeneFarben();
// The file's first line as colours: the entries up to seven, each "$" and hexadecimal digits.
QVector<TPastellWert> LiesPastellZeile(const QString& zeile);
// The line written for the seven colours.
QString PastellZeile(const std::array<TPastellWert, 7>& farben);
// Reads htmlcolors.pal: the entries of its first line replace the first colours of `farben`.
// False when the file is missing or unreadable (the colours stay).
bool LiesPastellDatei(const QString& datei, std::array<TPastellWert, 7>& farben);
// Writes the seven colours as the file's one line, replacing it whole; false with an error text.
bool SchreibPastellDatei(const QString& datei, const std::array<TPastellWert, 7>& farben, QString* error = nullptr);
