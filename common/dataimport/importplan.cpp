// Columns of the answer import and the conversion of their cells.
#include "common/dataimport/importplan.h"

#include "common/base/textutils.h"


#include <QLocale>

#include <charconv>
#include <cmath>

namespace {

// A number as the user writes it.
QString zahlText(double v) {
    // Fifteen significant digits show even the largest sum of a multiple choice, 4294967295, in
    // full and without an exponent.
    return QLocale().toString(v, 'g', 15);
}

TZellWert fehler(const QString& grund) {
    return {TZellWert::Fehler, 0, grund};
}

// A number of the plain form [sign] digits [separator digits], as the one reader of numbers reads
// it, without building a text; false for any other form, which then goes to the reader itself.
bool schnelleZahl(QStringView t, double* v) {
    // Holds at most 39 characters; a longer number is left to LiesZahl.
    char puffer[40];
    qsizetype n = 0;
    bool minus = false;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        minus = t[i++] == u'-';
    bool ziffern = false, trenner = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ziffern = true;
        } else if ((c == u',' || c == u'.') && !trenner) {
            // Only the first comma or point is accepted. A cell such as "1.234,5" leaves this path
            // at the comma, and LiesZahl decides about it.
            trenner = true;
        } else {
            return false;
        }
        if (n >= static_cast<qsizetype>(sizeof puffer) - 1)
            return false;
        // std::from_chars knows only the point as decimal separator, whatever the locale, so a
        // comma is replaced.
        puffer[n++] = c == u',' ? '.' : static_cast<char>(c);
    }
    // Refuses a lone sign or separator, such as "-" or ",".
    if (!ziffern)
        return false;
    double d = 0;
    const auto r = std::from_chars(puffer, puffer + n, d);
    if (r.ec != std::errc() || r.ptr != puffer + n)
        return false;
    *v = minus ? -d : d;
    return true;
}

// Tries the quick path first and falls back to LiesZahl. Infinity and NaN are refused, so the
// range checks and the database only meet finite numbers.
bool zahlLesen(QStringView zelle, double* v) {
    const QStringView t = zelle.trimmed();
    if (schnelleZahl(t, v))
        return true;
    return LiesZahl(t.toString(), *v) && std::isfinite(*v);
}

TZellWert wert(double v) {
    return {TZellWert::Wert, v, {}};
}

QString zitat(QStringView zelle) {
    return QStringLiteral("„%1“").arg(zelle.trimmed());
}

} // namespace

// Replaces the whole plan. The order of the columns is the order of the fields in the file, so a
// question with an other text moves all later questions one column to the right.
void TImportPlan::Aufbauen(const TFragenliste& fragen, int frageAnzahl, const QStringList& antFelder,
                           const QStringList& textFelder) {
    spalten_.clear();
    auto hatTextFeld = [&](const QString& feld) { return textFelder.contains(feld, Qt::CaseInsensitive); };
    // Questions count from 1, so entry 0 of the list is passed over. The second condition protects
    // the access when the list is shorter than the stated number of questions.
    for (int nr = 1; nr <= frageAnzahl && nr < fragen.count(); ++nr) {
        const TFrage* f = fragen[nr];
        TImportSpalte s;
        s.frageNr = nr;
        s.typ = f->Typ;
        // Gives an empty name instead of failing when the list has no entry for this question.
        s.antFeld = antFelder.value(nr);
        const int items = qMax(0, f->items);
        bool sonstiges = false;
        switch (f->Typ.unicode()) {
        case 'a':
            s.art = TImportArt::Einfachwahl;
            s.hoechster = items;
            sonstiges = f->Sonstiges;
            break;
        case 'w':
            s.art = TImportArt::Mehrfachwahl;
            // The sum of all item bits: 5 items give 2^5 - 1 = 31. From 32 items on the limit
            // stays at 4294967295.
            s.hoechster = std::ldexp(1.0, qMin(items, 32)) - 1;
            sonstiges = f->Sonstiges;
            break;
        case 's':
            s.art = TImportArt::Skala;
            s.hoechster = items;
            s.minSkala = f->MinSkala;
            break;
        case 'm':
        case 'M':
            s.art = TImportArt::Zahl;
            break;
        case 'A':
            s.art = TImportArt::Liste;
            // The entries follow the prompt line of the list.
            s.hoechster = f->DropDownText.size() > 1 ? f->DropDownText.size() - 1 : items;
            break;
        case 'f':
        case 'F':
            if (f->Typ == QLatin1Char('F') || f->Dropdown) {
                s.art = TImportArt::ListenText;
                // Starts at 1 to pass over the prompt line, and keeps only the part before the
                // first semicolon: "rot;1" becomes "rot". Entry 1 of the list thus lands at index
                // 0 of eintraege.
                for (int i = 1; i < f->DropDownText.size(); ++i)
                    s.eintraege << f->DropDownText.at(i).section(QLatin1Char(';'), 0, 0);
            } else {
                s.art = TImportArt::Freitext;
            }
            // Without a matching field textFeld stays empty, and Importieren refuses the file for
            // this question.
            if (hatTextFeld(s.antFeld))
                s.textFeld = s.antFeld;
            break;
        default:
            s.art = TImportArt::Ganzzahl;
            s.hoechster = items;
            break;
        }
        spalten_ << s;
        if (sonstiges) {
            TImportSpalte t;
            // antFeld stays empty because the choice column already fills the field in answers.
            // The other text goes to the openanswers field that has the same name as that answer
            // field.
            t.frageNr = nr;
            t.typ = f->Typ;
            t.art = TImportArt::Sonstiges;
            if (hatTextFeld(s.antFeld))
                t.textFeld = s.antFeld;
            spalten_ << t;
        }
    }
}

QString TImportPlan::Ueberschrift(int spalte) const {
    const TImportSpalte& s = spalten_.at(spalte);
    return s.art == TImportArt::Sonstiges ? QStringLiteral("Frage %1 Sonstiges").arg(s.frageNr)
                                          : QStringLiteral("Frage %1").arg(s.frageNr);
}

// The order of the checks matters: blank cells first, then texts, then numbers, and within the
// numbers the range before the special case of zero.
TZellWert TImportPlan::Umwandeln(int spalte, QStringView zelle) const {
    const TImportSpalte& s = spalten_.at(spalte);
    if (zelle.trimmed().isEmpty())
        return {};
    switch (s.art) {
    case TImportArt::Freitext:
        return {TZellWert::Text, 1, {}};
    case TImportArt::Sonstiges:
        return {TZellWert::Text, 0, {}};
    case TImportArt::ListenText: {
        // The trimmed cell must equal an entry exactly, including upper and lower case. The index
        // counts from 0, the stored position from 1.
        const qsizetype pos = s.eintraege.indexOf(zelle.trimmed().toString());
        if (pos < 0)
            return fehler(QStringLiteral("%1 steht nicht in der Auswahlliste der Frage.").arg(zitat(zelle)));
        return {TZellWert::Text, static_cast<double>(pos + 1), {}};
    }
    default:
        break;
    }
    double zahl = 0;
    if (!zahlLesen(zelle, &zahl))
        return fehler(QStringLiteral("%1 ist keine Zahl.").arg(zitat(zelle)));
    // Leaves before the whole number, range and zero checks, so 2.5, -3 and 0 are stored as they
    // are.
    if (s.art == TImportArt::Zahl)
        return wert(zahl);
    if (zahl != std::floor(zahl))
        return fehler(QStringLiteral("%1 ist keine ganze Zahl.").arg(zitat(zelle)));
    double v = zahl;
    double von = 1, bis = s.hoechster;
    if (s.art == TImportArt::Einfachwahl) {
        // Item 3 becomes 2^2 = 4. The range check below uses the typed number, not this bit value.
        v = zahl >= 1 && zahl <= 32 ? std::ldexp(1.0, static_cast<int>(zahl) - 1) : 0;
        bis = s.hoechster;
        if (zahl >= 1 && zahl <= s.hoechster)
            return wert(v);
    } else if (s.art == TImportArt::Skala) {
        // With MinSkala 0 and 5 items, a typed 0 is stored as 1 and a typed 4 as 5. The bounds von
        // and bis stay in typed values, because the error message shows them to the user.
        v = zahl - s.minSkala + 1;
        von = s.minSkala;
        bis = s.minSkala + s.hoechster - 1;
        if (v >= 1 && v <= s.hoechster)
            return wert(v);
    } else if (v >= 1 && v <= s.hoechster) {
        return wert(v);
    }
    // Comes after the range checks because 0 can be a real scale value, for instance when MinSkala
    // is 0.
    if (zahl == 0)
        return {};
    return fehler(QStringLiteral("%1 liegt außerhalb des erlaubten Bereichs %2 bis %3.")
                      .arg(zitat(zelle), zahlText(von), zahlText(bis)));
}

// Goes through the same conversion as the import, so a single choice shows its bit value: a typed
// 3 appears as 4.
QString TImportPlan::Anzeige(int spalte, QStringView zelle) const {
    const TZellWert w = Umwandeln(spalte, zelle);
    switch (w.art) {
    case TZellWert::Leer:
        return {};
    case TZellWert::Wert:
        return zahlText(w.zahl);
    case TZellWert::Text:
        return zelle.toString();
    case TZellWert::Fehler:
        break;
    }
    return QStringLiteral("°") + zelle.toString();
}
