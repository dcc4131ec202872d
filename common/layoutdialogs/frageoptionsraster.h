// The rules of the question option dialogs of the web form designers without windows: option
// columns exchanged as strings, the click rules of the answer checks and their count panel, the
// slider table's groups and end texts.
#pragma once
#include <QString>
#include <QStringList>

// An option string as a column of `n` cells: item k goes to cell k; a missing or empty item gives
// `vorgabe`; surplus items are ignored.
QStringList OptionsSpalte(const QString& optionen, int n, const QString& vorgabe, QChar trenner = u';');
// A column as an option string: the cells joined by `trenner` without a trailing one; an empty cell
// reads as `leer`.
QString OptionsString(const QStringList& zellen, const QString& leer, QChar trenner = u';');

// One row of the answer-check dialog.
struct TPruefZeile {
    QString Min, Max, Zwang;
};

// What a click into "min" or "max" opens: nothing, or the count panel with its title, its upper
// limit and the width of its edits.
struct TZaehlPanel {
    bool Oeffnen = false;
    QString Titel;
    int Hoechstens = 0;
    int Breite = 0;
};

// A click into "min" or "max" of a row of type letter `typ` with `items` items (from its type
// entry): single choice and scale switch the row between optional ("0", "0", "-") and mandatory
// ("1", "1", "x"); multiple choice, number and free text open the count panel.
TZaehlPanel PruefMinMaxKlick(QChar typ, int items, TPruefZeile& zeile);
// A click into "Zwang": single choice and scale as above; multiple choice only loses a mandatory
// mark (its minimum count makes it mandatory); every other type switches it, and a free-text
// question then gets min "1" and max "40" for limits of "0", or min "0" when it is no longer
// mandatory.
void PruefZwangKlick(QChar typ, TPruefZeile& zeile);
// The count panel's values into the row. Both are read as numbers with decimals ("," or ".");
// when max is smaller, min takes its value. False (row unchanged) when a text is no number.
bool ZaehlPanelUebernehmen(const QString& minText, const QString& maxText, TPruefZeile& zeile);

// The item count of a type entry ("w12" -> 12; characters 2 to 4).
int TypItems(const QString& typEintrag);

// The slider table's end texts as one string: per row "<number>;<minimum text>><maximum text>",
// the rows joined by "´"; an empty text stays empty.
QString SchieberBeschriftungstext(const QStringList& nummern, const QStringList& minTexte,
                                  const QStringList& maxTexte);
// The characters an end text must not hold, since they separate the strings the slider dialog
// exchanges: empty for a usable text, else the German hint.
QString SchieberEndtextFehler(const QString& text);
// Whether rows with this type entry form a group that shares its slider settings ("s5-2").
inline bool SchieberGruppe(const QString& typEintrag) {
    return typEintrag.contains(u'-');
}
