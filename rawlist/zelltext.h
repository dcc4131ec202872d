// The text of one cell of the raw-data list: the one place that turns a stored answer into what the
// list shows, the exports write and the basic count reads.
//
// Answer values are the doubles of the record's field "R" + RefNrQ; a missing value (NULL, or a
// value at or below -1.6e308) is no answer. Single choice (a) and multiple choice (w) are bit sets,
// item k setting bit k - 1 (bits 0 to 31 are read); A stores the item number; scale answers (s)
// store the position, shown as position + scale minimum - 1.
#pragma once
#include "rawlist/urlistanzeige.h"
#include "rawlist/urlistspalte.h"

#include <QLocale>
#include <QString>

class TFrage;

// The value of a missing answer, and the limit at or below which a value is none.
inline constexpr double KeinWert = -1.7e308;
bool IstKeinWert(double v);

// Letters of the bits: lower case for single choice, upper case for multiple choice and items.
inline const QString KleinBuchstaben = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");
inline const QString GrossBuchstaben = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");

// The cell text of `spalte` for a record whose answer field holds `wert` and whose free-text field
// holds `freitext` (empty when the record has none). `frage` is the column's question record (its
// item texts and drop-down list; may be null, then no item texts exist). `itemFehlt` is set when
// an item text was asked for that the question does not have; the item is left out of the text.
QString ZellText(const TUrlistSpalte& spalte, double wert, const QString& freitext, const TFrage* frage,
                 const TUrlistAnzeige& anzeige, bool* itemFehlt = nullptr);

// True when the answer `wert` of a choice column would need an item text the question lacks under
// the display choice (only item texts are looked up; letters and numbers never miss anything).
bool ItemTextFehlt(const TUrlistSpalte& spalte, double wert, const TFrage* frage,
                   const TUrlistAnzeige& anzeige);

// Parts of ZellText, for the callers that need one alone.
// The integer nearest to v, halves to even.
qint64 GerundeterWert(double v);
// Item text k (from 1) of the question with ";" written ","; empty when there is none.
QString ItemTextNr(const TFrage* frage, int k);
// The shown scale value of position v for the column's scale minimum.
QString SkalenWert(const TUrlistSpalte& spalte, double v, const TUrlistAnzeige& anzeige);
// The locale numbers are written in under the display choices.
QLocale ZahlenLocale(const TUrlistAnzeige& anzeige);
// The drop-down list text of the code n; `gefunden` tells whether the question's list has the code.
QString ListenText(const TFrage* frage, qint64 n, bool* gefunden = nullptr);
