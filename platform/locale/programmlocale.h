// The one locale in which the suite's programs show and read numbers and dates: the user's locale
// when it is a German one, German (Germany) otherwise, so that a C or English setting does not turn
// the German programs' numbers into English ones. Files whose format asks for a decimal point do
// not use it.
#pragma once
#include <QLocale>

// The programs' locale for a user whose own locale is `nutzer`.
QLocale ProgrammLocaleFuer(const QLocale& nutzer);
// The programs' locale for the process's default locale (after ProgrammLocaleEinrichten the two
// are the same).
QLocale ProgrammLocale();
// Makes the programs' locale, chosen from the user's settings, the process's default locale, so
// that every QLocale() of the program follows it. Called once at program start.
void ProgrammLocaleEinrichten();
