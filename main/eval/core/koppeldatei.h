// The coupling list of the evaluation window as a file (.kpl), the means of a coupling's rows and
// a result table as text for the clipboard.
// A file holds one line per row of the coupling grid, the heading row first; its five cells are
// joined by "|", a "|" inside a cell is written as "°".
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The lines of the file. The grouping column is written "X" for a grouped coupling, else empty.
QStringList KoppelDateiZeilen(const QList<QStringList>& zeilen);

// The rows of a file's lines (five cells each, "°" back to "|", enclosing double quotes removed),
// at most the heading and ten couplings. A file of another shape is refused: false with the
// reason in German, `zeilen` unchanged. Question numbers outside 1..frageAnzahl are dropped from
// the coupled questions.
bool KoppelDateiLesen(const QStringList& datei, int frageAnzahl, QList<QStringList>& zeilen, QString* fehler);

// The mean of one coupled question's counts: the category k (0-based) stands for the value
// `erster` + k. Empty when nothing was counted.
QString KoppelMittelwert(const QList<qint32>& zaehler, int erster);

// A grid's rows (the heading row first) as tab-separated text: lines ended by CR LF, a TAB inside a
// cell written as "|", a cell of one blank written empty.
QString TabellenText(const QList<QStringList>& zeilen);
