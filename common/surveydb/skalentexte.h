// A scale's texts (its items and short texts) and the values they belong to. A scale stores one
// line per step in the order the paper form prints its steps: an ascending scale from its lowest
// value up, a descending one from its highest value down. Lines missing at the end are steps
// without a text, so every reader takes exactly as many lines as the scale has steps before it
// turns them round: turned unpadded, a text given only at one end lands on another value.
#pragma once
#include <QString>
#include <QStringList>

// The stored lines of a scale of `anzahl` steps, exactly that many (missing lines empty, lines
// beyond the last step dropped); without a step count the lines as they are.
QStringList SkalenZeilen(const QStringList& gespeichert, int anzahl);
QStringList SkalenZeilen(const QString& gespeichert, int anzahl);

// The texts by value, lowest value first: entry k is the text of the value start + k.
QStringList SkalenTexteNachWert(const QStringList& gespeichert, int anzahl, bool absteigend);
QStringList SkalenTexteNachWert(const QString& gespeichert, int anzahl, bool absteigend);

// The lines to store for the texts of a scale of `anzahl` steps given by value (entry k the text
// of the value start + k).
QStringList SkalenTexteZumSpeichern(const QStringList& nachWert, int anzahl, bool absteigend);

// The stored lines of a scale whose direction is switched: each text stays at its value.
QStringList SkalenZeilenUmgekehrt(const QString& gespeichert, int anzahl);

// The value of the step at stored (and printed) position `stelle`, counted from 0.
int SkalenWertAnStelle(int start, int anzahl, bool absteigend, int stelle);
