// The suite's one locale choice.
#include "platform/locale/programmlocale.h"

QLocale ProgrammLocaleFuer(const QLocale& nutzer) {
    // A German user keeps the country's conventions; the locale is built from the language data
    // itself, so that a differing LC_NUMERIC does not mix two conventions into one.
    if (nutzer.language() == QLocale::German)
        return QLocale(QLocale::German, nutzer.territory());
    return QLocale(QLocale::German, QLocale::Germany);
}

QLocale ProgrammLocale() {
    return ProgrammLocaleFuer(QLocale());
}

void ProgrammLocaleEinrichten() {
    QLocale::setDefault(ProgrammLocaleFuer(QLocale::system()));
}
