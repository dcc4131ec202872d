// Cell texts of the raw-data list.
#include "rawlist/zelltext.h"

#include "common/counting/generalnumber.h"
#include "common/surveydb/frage.h"

#include <bit>
#include <cmath>

namespace {

// The item text of bit index b for the item-text displays: ";" as ",", a jump mark cut together
// with the character before it.
QString bitItemText(const TFrage* frage, int b, bool* fehlt) {
    // Both limits count, as itemText may be shorter than items. `fehlt` is only ever set to true
    // here; the caller has to start it at false.
    if (!frage || b >= frage->items || b >= frage->itemText.size()) {
        if (fehlt)
            *fehlt = true;
        return {};
    }
    QString t = frage->itemText.at(b);
    t.replace(QLatin1Char(';'), QLatin1Char(','));
    const qsizetype p = t.indexOf(QStringLiteral("->"));
    // "Ja ->5" has the mark at 3 and becomes "Ja". The lower limit of 0 is needed for a mark at
    // the very start, because left() with a negative length returns the whole text.
    if (p >= 0)
        t = t.left(std::max<qsizetype>(p - 1, 0));
    return t;
}

// Bits 5 (binary 101) give the texts of items 1 and 3 joined by "|". A set bit without a text is
// left out and reported, and the remaining items still appear.
QString itemTexteDerBits(quint32 bits, const TFrage* frage, bool mitBuchstaben, bool* fehlt) {
    QStringList teile;
    for (int b = 0; b < 32; ++b) {
        if (!(bits >> b & 1u))
            continue;
        // A flag per item, because the caller's may be null and, once set, would make every later
        // item look missing.
        bool diesesFehlt = false;
        const QString text = bitItemText(frage, b, &diesesFehlt);
        if (diesesFehlt) {
            if (fehlt)
                *fehlt = true;
            continue;
        }
        teile << (mitBuchstaben ? QString(GrossBuchstaben.at(b)) + QStringLiteral(" - ") + text : text);
    }
    return teile.join(QLatin1Char('|'));
}

// The alphabet needs a character for every bit that can be set, up to 32. Bits 5 give its first
// and third.
QString buchstaben(quint32 bits, const QString& alphabet) {
    QString s;
    for (int b = 0; b < 32; ++b)
        if (bits >> b & 1u)
            s += alphabet.at(b);
    return s;
}

quint32 bitsVon(qint64 n) {
    // Keeps the low 32 bits; a negative number such as -1 therefore sets all of them.
    return quint32(quint64(n) & 0xFFFFFFFFu);
}

// Deliberate: line breaks (CR LF, a lone LF too) go into the exports as <br>, as the raw list shows them.
QString freierText(const QString& text) {
    QString t = text;
    // The pair must go first, otherwise its CR would be left in front of the <br>. A lone CR stays
    // as it is.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    t.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return t;
}

} // namespace

QLocale ZahlenLocale(const TUrlistAnzeige& anzeige) {
    return anzeige.Dezimalpunkt ? QLocale::c() : QLocale();
}

bool IstKeinWert(double v) {
    // The limit lies near the lowest double, so negative infinity counts as no value too, positive
    // infinity does not.
    return std::isnan(v) || v <= -1.6e308;
}

qint64 GerundeterWert(double v) {
    if (std::isnan(v) || std::isinf(v))
        return 0;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    const double r = std::nearbyint(v);
    // Converting a double outside the qint64 range is undefined, so the limits sit just inside it.
    // 0 thus stands for a real zero as well as for a value that cannot be converted.
    if (r >= 9.2e18 || r <= -9.2e18)
        return 0;
    return qint64(r);
}

// Counts from 1, unlike the bit index in bitItemText, and leaves a jump mark in the text.
QString ItemTextNr(const TFrage* frage, int k) {
    if (!frage || k < 1 || k > frage->itemText.size())
        return {};
    QString t = frage->itemText.at(k - 1);
    t.replace(QLatin1Char(';'), QLatin1Char(','));
    return t;
}

QString SkalenWert(const TUrlistSpalte& spalte, double v, const TUrlistAnzeige& anzeige) {
    // The data export gets the stored position without the shift: position 3 on a scale from 0 is
    // exported as 3 but shown as 2.
    if (anzeige.NurDatenexport)
        return QString::number(GerundeterWert(v));
    // Deliberate: every scale start is shown the same way, the stored position moved by the start:
    // a scale from 2 shows its first position as 2, where passing the position through for every
    // start above 0 showed it as 1.
    return GeneralNumber(v + spalte.MinSkala - 1, ZahlenLocale(anzeige));
}

// The text of the drop-down line whose code is n.
static QString dropDownEintrag(const TFrage* frage, qint64 n, bool* gefunden) {
    if (gefunden)
        *gefunden = false;
    if (!frage)
        return {};
    const QString code = QString::number(n);
    for (const QString& zeile : frage->DropDownText) {
        // A line is code;text, with anything after a second ";" ignored. The two quotes around the
        // code are removed independently, so "4";Berlin matches 4.
        const qsizetype p = zeile.indexOf(QLatin1Char(';'));
        QString c = p < 0 ? zeile : zeile.left(p);
        if (c.startsWith(QLatin1Char('"')))
            c.remove(0, 1);
        if (c.endsWith(QLatin1Char('"')))
            c.chop(1);
        // Compared as text: a code written 04 does not match 4.
        if (c != code)
            continue;
        QString text = p < 0 ? QString() : zeile.mid(p + 1);
        const qsizetype q = text.indexOf(QLatin1Char(';'));
        if (q >= 0)
            text.truncate(q);
        // A line without ";" is found with an empty text; only this flag tells that from no match.
        if (gefunden)
            *gefunden = true;
        return text;
    }
    return {};
}

QString ListenText(const TFrage* frage, qint64 n, bool* gefunden) {
    if (gefunden)
        *gefunden = false;
    if (!frage || !frage->Dropdown)
        return {};
    return dropDownEintrag(frage, n, gefunden);
}

// Foretells without building the text whether ZellText would report a missing item, so both must
// test the same cases.
bool ItemTextFehlt(const TUrlistSpalte& spalte, double wert, const TFrage* frage,
                   const TUrlistAnzeige& anzeige) {
    const QChar art = spalte.Art;
    if (IstKeinWert(wert) || !anzeige.MitItems() || (art != QLatin1Char('a') && art != QLatin1Char('w')))
        return false;
    // ZellText writes the bare number for this combination before it looks at items.
    if (art == QLatin1Char('a') && anzeige.NurDatenexport)
        return false;
    const quint32 bits = bitsVon(GerundeterWert(wert));
    const int vorhanden = frage ? std::min<int>(frage->items, frage->itemText.size()) : 0;
    // With 4 texts, answer 16 has bit 4 set, and 16 >> 4 = 1 means missing. The test for 32 comes
    // first because shifting by the full width is undefined.
    return vorhanden < 32 && (bits >> std::max(vorhanden, 0)) != 0;
}

// The order of the tests within a kind is its precedence: for 'a' data export comes before item
// texts, these before letters, and the number is last.
QString ZellText(const TUrlistSpalte& spalte, double wert, const QString& freitext, const TFrage* frage,
                 const TUrlistAnzeige& anz, bool* itemFehlt) {
    const QChar art = spalte.Art;
    const bool frei = art == QLatin1Char('f') || art == QLatin1Char('F');
    // For f and F the text counts, whatever the value. Kind z is not exempt: without a value its
    // cell stays empty.
    if (!frei && IstKeinWert(wert))
        return {};
    const double v = wert;
    const qint64 n = GerundeterWert(v);
    switch (art.unicode()) {
    case 'a':
        if (anz.NurDatenexport)
            return QString::number(n);
        if (anz.MitItems())
            return itemTexteDerBits(bitsVon(n), frage, anz.xItems(), itemFehlt);
        if (anz.Buchstaben)
            return buchstaben(bitsVon(n), KleinBuchstaben);
        {
            // Deliberate: a single choice ticked twice exports its lowest tick (the evaluation counts each).
            const quint32 bits = bitsVon(n);
            // Bits 12 (binary 1100) have two trailing zeros and give 3; no tick at all gives 0.
            return QString::number(bits ? std::countr_zero(bits) + 1 : 0);
        }
    case 'A': {
        if (anz.NurDatenexport || !anz.MitItems())
            return QString::number(n);
        // The answer is the number of the list's entry; only a list pasted in as more than 32
        // answers keeps its entries in the items.
        QString text;
        if (frage && frage->DropDownText.size() > 1)
            text = ListenEintragText(*frage, n);
        else if (n >= 1 && n <= 0x7FFFFFFF)
            text = ItemTextNr(frage, int(n));
        // An entry without text falls back to its number, so the answer does not vanish from the
        // list.
        if (text.isEmpty())
            return QString::number(n);
        return anz.xItems() ? QString::number(n) + QStringLiteral(" - ") + text : text;
    }
    case 'w':
        if (anz.MitItems())
            return itemTexteDerBits(bitsVon(n), frage, anz.xItems(), itemFehlt);
        if (anz.Buchstaben)
            return buchstaben(bitsVon(n), GrossBuchstaben);
        // The stored bit sum itself: items 1 and 3 ticked give 5.
        return QString::number(n);
    case 'i':
        // The range check keeps the shift below 32. For answer 5, item 3 tests 5 >> 2 & 1 and
        // gives 1, item 2 gives 0.
        return spalte.ItemNr >= 1 && spalte.ItemNr <= 32 && (bitsVon(n) >> (spalte.ItemNr - 1) & 1u)
                   ? QStringLiteral("1")
                   : QStringLiteral("0");
    case 'm':
    case 'M':
        if (anz.Listentexte) {
            bool gefunden = false;
            const QString text = ListenText(frage, n, &gefunden);
            if (gefunden)
                return anz.xItems() ? QString::number(n) + QStringLiteral(" - ") + text : text;
        }
        // Uses the unrounded v, so decimals survive, while the list lookup above works with the
        // rounded n.
        return GeneralNumber(v, ZahlenLocale(anz));
    case 's': {
        if (anz.SkalentexteAktiv() && !anz.NurDatenexport) {
            // The text is picked by stored position, not by the shifted value: position 1 on a
            // scale from 2 shows "2 - " and the first item's text under xItems. The cap keeps the
            // cast to int in range.
            const QString text = n >= 1 ? ItemTextNr(frage, int(std::min<qint64>(n, 1 << 20))) : QString();
            if (!text.isEmpty())
                return anz.xItems() ? SkalenWert(spalte, v, anz) + QStringLiteral(" - ") + text : text;
        }
        return SkalenWert(spalte, v, anz);
    }
    case 'f':
    case 'F':
    case 'z':
        return anz.FreiEinbetten ? freierText(freitext) : QString();
    default:
        return {};
    }
}
