// What the automat and the show player need without a window: picture file names, control lists
// (.qsz), the display times, the picture sizes and the transition list (effekte.txt).
#pragma once
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// A saved evaluation's name as a file name: ASCII capitals lower-cased; digits, lower-case letters
// and "-_." kept; "/" becomes "-", "ß" "ss", "ä" "ae", "ö" "oe", "ü" "ue"; every other character "_".
QString DateinameBereinigen(const QString& name);
// "001-<cleaned name><extension>" for the 0-based run position (at least three digits).
QString AutomatDateiname(int position, const QString& name, const QString& endung);

// The first line of a control list: 1-based indices into the saved-evaluation list, joined by ";".
// False with a German message (and indizes untouched) when an entry is no number or lies outside
// 1..quellAnzahl.
bool SteuerlisteLesen(const QString& ersteZeile, int quellAnzahl, QList<int>& indizes, QString* fehler = nullptr);
QString SteuerlisteText(const QList<int>& indizes);
// The control lists of a survey folder: <base name>*.qsz, sorted by name.
QStringList SteuerlistenImOrdner(const QString& ordner, const QString& basisName);

// The entries of "Anzeigedauer" and the interval a typed text means: "N s" or "N min" (N whole);
// 0 seconds step every 300 ms; anything else 5 s.
QStringList AnzeigedauerEintraege();
int AnzeigedauerMs(const QString& text);

// The eight picture sizes of "Abmessungen" (1 = 320 × 240 … 8 = 1600 × 1200); 640 × 480 otherwise.
QSize AutomatGroesse(int wahl);
QStringList AutomatGroessenTexte();

// One transition of effekte.txt ("number;anything;name").
struct TEffekt {
    QString nummer;
    QString name;
};
// The transitions of the file; false when it cannot be read.
bool EffekteLesen(const QString& pfad, QList<TEffekt>& effekte);
// The transition style of a page's Effekt text; no number plays as a cut (0).
int EffektStil(const QString& effekt);
