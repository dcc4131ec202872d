// Text operations of the text dialogs.
#include "common/layoutdialogs/textdialoge.h"

// Edits the header, footer and heading texts purely on a text with its selection, so the dialogs
// only copy the state in and out. Placeholders are switched on and off by searching for their
// literal text. Picture elements go in two steps: the first call of HeaderEntfernen marks the
// element, the second finds it selected and deletes it.
const QList<TPlatzhalter>& KopfFussPlatzhalter() {
    static const QList<TPlatzhalter> liste = {
        {QStringLiteral("Seite"), QStringLiteral("&[page]")},    {QStringLiteral("Datei"), QStringLiteral("&[file]")},
        {QStringLiteral("Ordner"), QStringLiteral("&[folder]")}, {QStringLiteral("Datum"), QStringLiteral("&[date]")},
        {QStringLiteral("Zeit"), QStringLiteral("&[time]")},     {QStringLiteral("Linie"), QStringLiteral("&[line]")},
    };
    return liste;
}

void MakroUmschalten(TMemoZustand& z, const QString& platzhalter) {
    const int p = int(z.text.indexOf(platzhalter));
    if (p >= 0) {
        z.text.remove(p, platzhalter.size());
        z.selStart = p;
        z.selLength = 0;
        return;
    }
    z.auswahlErsetzen(platzhalter);
}

bool HeaderMarkieren(TMemoZustand& z) {
    if (z.text.size() <= 5)
        return false;
    const int ende = int(z.text.indexOf(QLatin1Char('>'), z.selStart + z.selLength));
    if (ende < 0)
        return false;
    // Searching back from the ">" gives the nearest "<": in "Titel <img>" with the caret at 8, ">"
    // is at 10 and "<" at 6, so 5 characters from 6 are selected.
    const int anfang = int(z.text.lastIndexOf(QLatin1Char('<'), ende));
    if (anfang < 0)
        return false;
    z.selStart = anfang;
    z.selLength = ende - anfang + 1;
    return true;
}

bool HeaderEntfernen(TMemoZustand& z) {
    const QString a = z.auswahl();
    if (a.startsWith(QLatin1Char('<')) && a.endsWith(QLatin1Char('>'))) {
        z.auswahlErsetzen(QString());
        return true;
    }
    HeaderMarkieren(z);
    return false;
}

int SeitenRegel(const QString& gespeichert) {
    bool ok = false;
    const int n = gespeichert.trimmed().toInt(&ok);
    return ok ? n : 0;
}
