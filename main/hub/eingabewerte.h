// How list data entry turns the answers of one question into what it shows and what it stores, and
// back: the letters of single and multiple choice, the shift of scale values, the entries of list
// questions, the rows of the item list and the window place by the user's window settings. Plain
// functions, no windows.
#pragma once
#include "common/surveydb/frage.h"

#include <QString>
#include <QStringList>

namespace EingabeWerte {

inline const QString kKleinbuchstaben = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");
inline const QString kGrossbuchstaben = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");

// The letter list entry works with: the question's type, "F" for a free text answered from a list
// (type F, or f with its list switched on), "z" for a choice with an other option.
QChar TypSpalte(const TFrage& f);

// The entries of a list question (A, F, M and m with a list): the lines of its list after the
// prompt line, as "stored text" (item 1) and "shown text" (item 2).
QStringList ListenWerte(const TFrage& f);
QStringList ListenTexte(const TFrage& f);

// The answer as shown for a stored or typed value x (rounded where letters are formed): a the letter
// of its highest bit, w the letters of all its bits (highest first), s and m the number, A the
// entry text of number x. Free texts show their text, which is not a value: empty here.
QString AntwortText(const TFrage& f, double x);

// The rows of the item list beside the grid: a code and a text per row. Single and multiple
// choice show their letters; a scale its values, each beside the text of its value, a descending
// one from its highest value down, the zero left out with "ohne Null"; a number one row with its
// unit and no code; other types the item numbers.
struct TItemZeilen {
    QStringList codes, texte;
};
TItemZeilen ItemZeilen(const TFrage& f);

// Scale values: stored as typed value - MinSkala + 1 for every scale start, shown by the reverse.
double SkalaSpeichern(const TFrage& f, double typed);
double SkalaAnzeigen(const TFrage& f, double stored);

// A number as the value column keeps it (general format, decimal point) and read back.
QString WertText(double v);
bool WertLesen(const QString& text, double* v);

// The value a search text stands for in the answer field of the question: a the bit of its
// letter, w the bits of its letters (every one must be chosen), s the stored scale value, other
// types the number. False when the text stands for no value of the question.
bool SuchWert(const TFrage& f, const QString& text, double* wert);

// Left edge of the list entry window by the user's window settings: userwindow 0 centres it on the
// first monitor, 1 puts it at userleft, 2 centres it on the second monitor and moves it by userleft,
// -1 centres it within userwidth and moves it by userleft, -2 does the same less the width of the
// second monitor. Without a second monitor its left and width count as the first one's.
struct TListenPlatz {
    int userwindow = 1;
    int userwidth = 1024;
    int userleft = 0;
    int windowWidth = 0;
    int firstLeft = 0, firstWidth = 0;
    int secondLeft = 0, secondWidth = 0; // 0 width: no second monitor
};
int ListenFensterLinks(const TListenPlatz& p);

} // namespace EingabeWerte
