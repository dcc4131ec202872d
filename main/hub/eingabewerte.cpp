// Values of list data entry.
#include "main/hub/eingabewerte.h"

#include "common/base/textutils.h"

#include <QLocale>

#include <cmath>

namespace EingabeWerte {

// Converts between stored answer numbers and the texts, codes and input of list entry, steered by
// the question's type letter. Types 'a' and 'w' are bit masks in which item n, counted from 0, is
// bit n; scale values are stored from 1 upwards. SuchWert applies SkalaSpeichern itself, whereas
// AntwortText prints a scale number just as it is passed. ListenFensterLinks stands apart and only
// computes a window position.
QChar TypSpalte(const TFrage& f) {
    if (f.Typ == QLatin1Char('f') && f.Dropdown)
        return QLatin1Char('F');
    if (f.Sonstiges && (f.Typ == QLatin1Char('a') || f.Typ == QLatin1Char('w')))
        return QLatin1Char('z');
    return f.Typ;
}

// Entry 0 is skipped, here and in ListenTexte, so both lists have the same length and order.
// "3;Bern" gives the value "3" and the text "Bern"; an entry without ";" serves as both.
QStringList ListenWerte(const TFrage& f) {
    QStringList l;
    for (qsizetype i = 1; i < f.DropDownText.size(); ++i)
        l << f.DropDownText.at(i).section(QLatin1Char(';'), 0, 0);
    return l;
}

QStringList ListenTexte(const TFrage& f) {
    QStringList l;
    for (qsizetype i = 1; i < f.DropDownText.size(); ++i) {
        const QString& z = f.DropDownText.at(i);
        l << (z.contains(QLatin1Char(';')) ? z.section(QLatin1Char(';'), 1, 1) : z);
    }
    return l;
}

QString AntwortText(const TFrage& f, double x) {
    if (!std::isfinite(x) || x <= -1.6e308)
        return {};
    const auto bits = static_cast<quint64>(std::llround(std::fabs(x)));
    switch (f.Typ.unicode()) {
    case 'a':
        // Searching from the top makes the highest set bit win: 5 has bits 2 and 0 and yields the
        // letter at index 2. Type 'w' below lists both, index 2 first.
        for (int n = 35; n >= 0; --n)
            if (bits & (quint64(1) << n))
                return kKleinbuchstaben.at(n);
        return {};
    case 'w': {
        QString s;
        for (int n = 35; n >= 0; --n)
            if (bits & (quint64(1) << n))
                s += kGrossbuchstaben.at(n);
        return s;
    }
    case 'A':
        // List answers count from 1, so 1 picks the first text; 0 or a number past the end gives
        // an empty text through value().
        return ListenTexte(f).value(static_cast<qsizetype>(std::llround(x)) - 1);
    case 'f':
    case 'F':
        return {};
    default:
        return QLocale().toString(x, 'g', 15);
    }
}

TItemZeilen ItemZeilen(const TFrage& f) {
    TItemZeilen z;
    const int items = qMax(0, f.items);
    switch (f.Typ.unicode()) {
    case 'a':
    case 'w':
        for (int i = 0; i < items; ++i) {
            z.codes << (f.Typ == QLatin1Char('a') ? kKleinbuchstaben : kGrossbuchstaben).mid(i, 1);
            z.texte << f.itemText.value(i);
        }
        break;
    case 's':
        // Deliberate: a descending scale lists its values from the highest down, each beside the
        // text of its own value. The question list holds a descending scale's texts turned round
        // already, lowest value first (itemText[k] is the text of the value min + k, as on the
        // paper form and in the counting and the exports); turning them round once more showed
        // "sehr schlecht" beside the value of "sehr gut", and a form typed from that list stored
        // the opposite answer.
        for (int i = 0; i < items; ++i) {
            // With min 1 and 5 items a descending scale starts at k = 4, so code 5 stands beside
            // itemText[4].
            const int k = f.absteigend ? items - 1 - i : i;
            const int code = f.min + k;
            // With min -2 and 5 items, k = 2 gives code 0; the row is left out together with its
            // text, and the other codes keep their values.
            if (f.noCenter && code == 0)
                continue;
            z.codes << QString::number(code);
            z.texte << f.itemText.value(k);
        }
        break;
    case 'm':
    case 'M':
        z.codes << QString();
        z.texte << (f.Masseinheit.isEmpty() ? f.itemText.value(0) : f.Masseinheit);
        break;
    default:
        for (int i = 0; i < items; ++i) {
            z.codes << QString::number(i + 1);
            z.texte << f.itemText.value(i);
        }
        break;
    }
    return z;
}

// With min -2, a typed -2 is stored as 1 and a typed 2 as 5; SkalaAnzeigen reverses this.
double SkalaSpeichern(const TFrage& f, double typed) {
    return typed - f.min + 1;
}

double SkalaAnzeigen(const TFrage& f, double stored) {
    return stored + f.min - 1;
}

QString WertText(double v) {
    return QString::number(v, 'g', 15);
}

// Reads with the C locale, so the decimal point written by WertText is understood whatever the
// user's locale. `v` may be null, and it is left untouched on failure.
bool WertLesen(const QString& text, double* v) {
    if (text.trimmed().isEmpty())
        return false;
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok && v)
        *v = d;
    return ok;
}

// `wert` must not be null; it is written only when the result is true.
bool SuchWert(const TFrage& f, const QString& text, double* wert) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    switch (f.Typ.unicode()) {
    case 'a': {
        const qsizetype n = kKleinbuchstaben.indexOf(t.at(0).toLower());
        // Exactly one letter within the question's items is accepted; a question with 0 items
        // still takes the first letter.
        if (t.size() != 1 || n < 0 || n >= qMax(1, f.items))
            return false;
        *wert = std::ldexp(1.0, static_cast<int>(n));
        return true;
    }
    case 'w': {
        double summe = 0;
        for (QChar c : t) {
            const qsizetype n = kGrossbuchstaben.indexOf(c.toUpper());
            if (n < 0 || n >= qMax(1, f.items))
                return false;
            // The letters at index 0 and 2 add 1 and 4 to give 5, the mask that AntwortText reads
            // back.
            summe += std::ldexp(1.0, static_cast<int>(n));
        }
        *wert = summe;
        return true;
    }
    default:
        break;
    }
    double v = 0;
    if (!LiesZahl(t, v))
        return false;
    *wert = f.Typ == QLatin1Char('s') ? SkalaSpeichern(f, v) : v;
    return true;
}

int ListenFensterLinks(const TListenPlatz& p) {
    // Without a second area the first one takes its place.
    const int zweiterLinks = p.secondWidth > 0 ? p.secondLeft : p.firstLeft;
    const int zweiteBreite = p.secondWidth > 0 ? p.secondWidth : p.firstWidth;
    // Centres the window in the user area: width 1000, window 400 and left edge 100 give 300 + 100
    // = 400.
    const int inUserBreite = (p.userwidth - p.windowWidth) / 2 + p.userleft;
    switch (p.userwindow) {
    case 0:
        return p.firstLeft + (p.firstWidth - p.windowWidth) / 2;
    case 1:
        return p.userleft;
    case 2:
        return zweiterLinks + (zweiteBreite - p.windowWidth) / 2 + p.userleft;
    case -1:
        return inUserBreite;
    case -2:
        return inUserBreite - p.secondWidth;
    default:
        return p.firstLeft + (p.firstWidth - p.windowWidth) / 2;
    }
}

} // namespace EingabeWerte
