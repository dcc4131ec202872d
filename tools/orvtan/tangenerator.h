// Making TAN lists: the alphabet of the chosen character classes and random TANs, each unique in
// the list they join. TANs are drawn from the system's secure random source, so that no TAN can be
// guessed from another or from the time it was made. The first character is never "0", "o" or
// "O"; capitals leave out "O".
#pragma once
#include <QString>
#include <QStringList>

// The alphabet: "123456789" in front of the letters when digits are ticked with letters, else
// "0123456789" alone; then the capitals A to Z without O, then the lower-case letters a to z.
QString TanAlphabet(bool ziffern, bool grossbuchstaben, bool kleinbuchstaben);

// How many different TANs of `laenge` characters the alphabet allows (saturating, never negative).
qint64 MoeglicheTans(const QString& alphabet, int laenge);

// One random TAN of `laenge` characters from the alphabet (which must hold a character allowed in
// front).
QString NeueZufallsTan(const QString& alphabet, int laenge);

// Appends `anzahl` new TANs to `tans`, none equal to a TAN held there (letter case counts). False,
// with the German reason and `tans` unchanged, when the alphabet is empty or cannot give that many
// new TANs of this length. Reports its progress; a cancel leaves `tans` unchanged.
bool TansErzeugen(QStringList& tans, int anzahl, int laenge, const QString& alphabet, QString* fehler = nullptr);
