// The TANs the designer's TAN list dialog makes: the alphabet of the ticked character kinds, TANs
// drawn from the system's cryptographic random source, never beginning with "0", "o" or "O", all
// distinct; and the rules by which the dialog's new list is read and extended. No windows.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace Webform {

// The character kinds ticked in the dialog.
struct TTanZeichen {
    bool Ziffern = true;
    bool Gross = false;   // capitals A to Z without O
    bool Klein = false;   // a to z
    bool Sonder = false;  // the characters of SonderText
    QString SonderText;
};

// Capitals, small letters, special characters in that order; digits "123456789" in front when the
// alphabet is not empty yet otherwise "0123456789".
QString TanAlphabet(const TTanZeichen& z);

// How many distinct TANs of `laenge` characters the alphabet allows (the first character never
// "0", "o" or "O"); capped at a large number.
qint64 MoeglicheTans(const QString& alphabet, int laenge);

// Appends `anzahl` new TANs to `tanlist`, each different from every TAN already there. False (and
// nothing added) with a German message in `fehler` when the alphabet is empty or the alphabet and
// length do not allow that many further TANs.
bool NeueTansBilden(const QString& alphabet, int laenge, int anzahl, QStringList& tanlist, QString* fehler);

// One row of the dialog's new list: its mark ("-" struck out) and the TAN.
struct TTanZeile {
    QString Marke;
    QString Tan;
};
// The TANs of the new list, each followed by a line break; struck-out rows and rows of fewer than
// two characters are left out.
QString TansAusZeilen(const QVector<TTanZeile>& zeilen);
// The rows after reading a file's lines: with `komplett` they replace the rows; otherwise they are
// appended when the list has more than two rows, else they replace them.
QVector<TTanZeile> TanDateiZeilen(const QVector<TTanZeile>& bisher, const QStringList& dateiZeilen, bool komplett);
// Toggles the mark of the row holding `tan` (the first such row); false when no row holds it.
bool TanUmschalten(QVector<TTanZeile>& zeilen, const QString& tan);

} // namespace Webform
