// The colours of the colour choice "Farbwahl": the 35 swatches (seven columns of five rows) in the
// light pastel, dark pastel or saturated set, the seven own colours and their file htmlcolors.pal
// (one line of "$00BBGGRR" entries separated by ";"). Colour values are 00BBGGRR.
#pragma once
#include <QString>
#include <QVector>
#include <array>

using TPastellWert = quint32; // 00BBGGRR

// The swatch sets of the dialog.
enum class TPastellSatz { Hell, Dunkel, Satt };

// The swatch of column `spalte` (0 yel, 1 grn, 2 blu, 3 vio, 4 red, 5 ora, 6 gra) and row `zeile`
// (1 to 5) in the light or the dark pastel state.
TPastellWert PastellFarbe(int spalte, int zeile, bool dunkel);
// The swatch of a column and row in one of the three sets.
TPastellWert SatzFarbe(TPastellSatz satz, int spalte, int zeile);
// The seven own colours at the start (the light row-5 colours of the columns).
std::array<TPastellWert, 7> StandardEigeneFarben();
// The seven own colours the saturated set starts with.
std::array<TPastellWert, 7> SattEigeneFarben();
// The file's first line, entry by entry (at most seven): an empty entry is black (0), an entry that
// is no hexadecimal number ("$" in front allowed) is -1 and leaves its colour as it is.
QVector<qint64> LiesPastellZeile(const QString& zeile);
// The line written for the seven colours.
QString PastellZeile(const std::array<TPastellWert, 7>& farben);
// Reads htmlcolors.pal: the entries of its first line replace the first colours of `farben`.
// False when the file is missing or unreadable (the colours stay).
bool LiesPastellDatei(const QString& datei, std::array<TPastellWert, 7>& farben);
// Writes the seven colours as the file's one line, replacing it whole; false with an error text.
bool SchreibPastellDatei(const QString& datei, const std::array<TPastellWert, 7>& farben, QString* error = nullptr);
