// Question builder rules.
#include "main/design/core/aufbauregeln.h"

#include "common/base/listutils.h"

#include <QRegularExpression>

// Turns typed, pasted, stored or file-read answers into "value;label" lists and item codes, and
// keeps the order of questions and blocks while they are re-sorted. The list functions are free
// functions without shared state that take and return plain strings. TUmsortierung does hold
// state: Setzen loads the rows, Verschieben finds two neighbouring units through einheit, swaps
// them and renumbers the blocks. AlteNummern then gives the new order as old numbers, the form
// ListeUmsortieren needs to rearrange a ";" list the same way.
int TypBoxIndex(QChar typ) {
    if (typ.isNull())
        return -1;
    return int(TypBuchstaben.indexOf(typ.toLower()));
}

int ZeilenGrenze(QChar typ) {
    if (typ == QLatin1Char('A'))
        return MaxListenAntworten;
    if (typ == QLatin1Char('s'))
        return MaxSkalenStufen;
    return MaxWahlAntworten;
}

// Row 26 of type 'a' gives "z" and row 27 gives "1". A scale with 5 rows and start 1 runs 1 to 5,
// or 5 to 1 when descending (1 + 5 - 1 = 5 for the first row). Letters without codes still get one
// empty string per row, so the result has `rows` entries.
QStringList ItemCodes(QChar typ, int rows, int start, bool absteigend) {
    QStringList codes;
    for (int r = 1; r <= rows; ++r) {
        switch (typ.unicode()) {
        case 'a':
        case 'w':
            if (r <= 26)
                codes << QChar((typ == QLatin1Char('a') ? 'a' : 'A') + r - 1);
            else
                codes << QString::number(r - 26);
            break;
        case 'A':
            codes << QString::number(r);
            break;
        case 's':
            codes << QString::number(absteigend ? start + rows - r : start + r - 1);
            break;
        default:
            codes << QString();
        }
    }
    return codes;
}

QString ItemZuschneiden(const QString& text, int max) {
    int n = int(text.size());
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(std::min(n, max));
}

// Old values are matched by position, not by text: with "1;Ja" as the first stored term, the
// answers "Yes" and "No" give "1;Yes" and "No;No". The second has no stored row, so value()
// returns an empty string and the text serves as its own value.
QStringList ListeAusAntworten(const QStringList& antworten, const QStringList& alt) {
    QStringList liste;
    liste << (alt.isEmpty() ? QStringLiteral("--;- bitte wählen -") : alt.first());
    for (int i = 0; i < antworten.size(); ++i) {
        const QString& t = antworten.at(i);
        const QString altZeile = alt.value(i + 1);
        const int semi = int(altZeile.indexOf(QLatin1Char(';')));
        const QString wert = semi >= 0 ? altZeile.left(semi) : t;
        liste << wert + QLatin1Char(';') + t;
    }
    return liste;
}

QStringList ListenBeschriftungen(const QStringList& liste) {
    QStringList out;
    for (int i = 1; i < liste.size(); ++i) {
        const int semi = int(liste.at(i).indexOf(QLatin1Char(';')));
        out << (semi >= 0 ? liste.at(i).mid(semi + 1) : liste.at(i));
    }
    return out;
}

namespace {

// Exactly one blank counts as empty here; a line of two blanks does not.
bool leer(const QString& s) {
    return s.isEmpty() || s == QLatin1String(" ");
}

} // namespace

QStringList FreitextListe(const QStringList& zeilen) {
    QStringList out;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen.at(i);
        if (i == 0) {
            out << z;
            continue;
        }
        if (leer(z))
            continue;
        out << (z.contains(QLatin1Char(';')) ? z : z + QLatin1Char(';') + z);
    }
    return out;
}

QStringList ListeFormatieren(const QStringList& zeilen) {
    QStringList out;
    bool ergaenzt = false;
    for (QString z : zeilen) {
        // Tabs are replaced before the test for ";", so a tab-separated line counts as already
        // having a value and a label.
        z.replace(QLatin1Char('\t'), QLatin1Char(';'));
        if (z.size() > 1 && !z.contains(QLatin1Char(';'))) {
            z = z + QLatin1Char(';') + z;
            ergaenzt = true;
        }
        out << z;
    }
    // Running the function again on its own result adds nothing, because a completed line now
    // holds a ";" and `ergaenzt` stays false.
    if (ergaenzt && !out.value(0).contains(QLatin1String("- bitte")))
        out.prepend(QStringLiteral("-1;- bitte wählen -"));
    // Going backwards keeps removeAt from shifting rows still to be checked. Row 0 is spared even
    // when empty.
    for (int i = int(out.size()) - 1; i >= 1; --i)
        if (leer(out.at(i)))
            out.removeAt(i);
    return out;
}

QStringList ListeAusDatei(const QString& text) {
    QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    const QChar sep = DetectSeparator(text, QStringLiteral(";=|\t\b"));
    // One non-empty line without the separator is enough to make every line a plain text, so "1=a"
    // would then become "1=a;1=a".
    const bool alleMitTrenner = std::all_of(zeilen.begin(), zeilen.end(),
                                            [&](const QString& z) { return z.isEmpty() || z.contains(sep); });
    QStringList out;
    if (alleMitTrenner) {
        // Starts at 1, so the first line of a separated file is not taken over. Just the first
        // separator of a line is replaced: with "=", "1=a=b" becomes "1;a=b".
        for (int i = 1; i < zeilen.size(); ++i) {
            QString z = zeilen.at(i);
            if (z.isEmpty())
                continue; // a blank line names no term
            const int p = int(z.indexOf(sep));
            if (p >= 0)
                z[p] = QLatin1Char(';');
            out << z;
        }
    } else {
        for (const QString& z : std::as_const(zeilen))
            if (!z.isEmpty())
                out << z + QLatin1Char(';') + z;
    }
    if (!out.value(0).contains(QLatin1String("-- ")))
        out.prepend(QStringLiteral("-------;-- bitte wählen --"));
    return out;
}

QStringList AntwortenAusText(const QString& text) {
    QStringList zeilen;
    for (const QString& z : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!leer(z))
            zeilen << z;
    if (!zeilen.isEmpty() && zeilen.first().contains(QLatin1String("bitte"), Qt::CaseInsensitive))
        zeilen.removeFirst();
    const QChar sep = DetectListSeparator(zeilen.join(QLatin1Char('\n')));
    // The isEmpty test is needed because all_of is true for an empty list.
    const bool zweiFelder = !zeilen.isEmpty() && std::all_of(zeilen.begin(), zeilen.end(), [&](const QString& z) {
        const int p = int(z.indexOf(sep));
        return p >= 0;
    });
    if (!zweiFelder)
        return zeilen;
    QStringList out;
    for (const QString& z : std::as_const(zeilen))
        out << z.section(sep, 1, 1);
    return out;
}

// ------------------------------------------------------------------------------------ re-sorting

void TUmsortierung::Setzen(const QList<TUmsortZeile>& zeilen) {
    zeilen_ = zeilen;
    // kennung_ keeps the block numbers as loaded, since the block field of the rows is rewritten
    // after a move and could no longer tell which rows belong together.
    kennung_.clear();
    for (const TUmsortZeile& z : zeilen_)
        kennung_ << z.block;
}

// Returns a half-open range. With kennung_ 0, 2, 2, 0, row 2 gives {1, 3} and row 3 gives {3, 4}.
// A row outside the list gives an empty range, which Verschieben takes as nothing to move.
std::pair<int, int> TUmsortierung::einheit(int r) const {
    if (r < 0 || r >= zeilen_.size())
        return {r, r};
    const int k = kennung_.at(r);
    if (k == 0)
        return {r, r + 1};
    int a = r;
    while (a > 0 && kennung_.at(a - 1) == k)
        --a;
    int b = r + 1;
    while (b < zeilen_.size() && kennung_.at(b) == k)
        ++b;
    return {a, b};
}

int TUmsortierung::Verschieben(int r, bool aufwaerts) {
    const auto [a, b] = einheit(r);
    if (a >= b)
        return r;
    int na, nb; // the neighbouring unit
    if (aufwaerts) {
        if (a == 0)
            return r;
        std::tie(na, nb) = einheit(a - 1);
    } else {
        if (b >= zeilen_.size())
            return r;
        std::tie(na, nb) = einheit(b);
    }
    // The two units swap places; every column but the position travels with its row.
    const int von = std::min(a, na);
    const int bis = std::max(b, nb);
    QList<TUmsortZeile> z;
    QList<int> k;
    // The unit that ends up on top is copied first. Moving row 2 up with kennung_ 0, 2, 2, 0
    // copies rows 1 and 2, then row 0, and returns 2 - 1 = 1: the row shifts by the neighbour's
    // length, not its own.
    const int ersteVon = aufwaerts ? a : na, ersteBis = aufwaerts ? b : nb;
    const int zweiteVon = aufwaerts ? na : a, zweiteBis = aufwaerts ? nb : b;
    for (int i = ersteVon; i < ersteBis; ++i) {
        z << zeilen_.at(i);
        k << kennung_.at(i);
    }
    for (int i = zweiteVon; i < zweiteBis; ++i) {
        z << zeilen_.at(i);
        k << kennung_.at(i);
    }
    for (int i = von; i < bis; ++i) {
        zeilen_[i] = z.at(i - von);
        kennung_[i] = k.at(i - von);
    }
    blockNummernSetzen();
    return aufwaerts ? r - (nb - na) : r + (nb - na);
}

void TUmsortierung::blockNummernSetzen() {
    // A block's number is the position (number) of its first row.
    for (int i = 0; i < zeilen_.size(); ++i) {
        if (kennung_.at(i) == 0) {
            zeilen_[i].block = 0;
            continue;
        }
        // The search compares kennung_, because the block fields of earlier rows have already been
        // overwritten in this loop.
        int a = i;
        while (a > 0 && kennung_.at(a - 1) == kennung_.at(i))
            --a;
        zeilen_[i].block = a + 1;
    }
}

QList<int> TUmsortierung::AlteNummern() const {
    QList<int> out;
    for (const TUmsortZeile& z : zeilen_)
        out << z.altNr;
    return out;
}

// "1;0;;5" with the old numbers 4, 1, 3, 2 becomes "5;1; ;0". A number beyond the end of the list
// also yields a blank, so the result has one entry per number.
QString ListeUmsortieren(const QString& liste, const QList<int>& alteNummern) {
    const QStringList alt = liste.split(QLatin1Char(';'));
    QStringList neu;
    for (int n : alteNummern) {
        const QString e = alt.value(n - 1);
        neu << (e.isEmpty() ? QStringLiteral(" ") : e);
    }
    return neu.join(QLatin1Char(';'));
}
