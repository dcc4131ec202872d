// Link and picture marks in questionnaire texts.
#include "common/layoutdialogs/linkmarken.h"

#include "common/base/textutils.h"

#include <QRegularExpression>

namespace {

// The character at position p (from 1); a null character outside the text.
QChar an(const QString& t, int p) {
    // Callers look ahead to s + 1 and s + 2 without a length check and rely on the null character
    // matching no part of a mark.
    return p >= 1 && p <= t.size() ? t.at(p - 1) : QChar();
}

// The first end mark from position p up to `bis` (both from 1), without running round.
int endeSuchen(const QString& t, int p, int bis) {
    // Position 2 is the first that can have a ">" before it. The result is the position of the bar
    // itself, so it belongs to the mark.
    for (int q = std::max(p, 2); q <= bis; ++q)
        if (an(t, q) == QLatin1Char('|') && an(t, q - 1) == QLatin1Char('>'))
            return q;
    return -1;
}

// Undoes htmlKodieren and also resolves other decimal references. Each replacement shortens the
// text, so the loop ends.
QString htmlDekodieren(QString s) {
    static const QRegularExpression zahl(QStringLiteral("&#(\\d{1,6});"));
    QRegularExpressionMatch m;
    while ((m = zahl.match(s)).hasMatch())
        s.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt()));
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // "&amp;" has to come last: "&amp;lt;" stands for the plain text "&lt;" and would turn into
    // "<" if the ampersand were decoded first.
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// Works character by character, so the "&" of an entity just written is not encoded again.
QString htmlKodieren(const QString& s) {
    QString out;
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        // A bar after a ">" in the caption would be taken for the end of the mark, so "a>|b" is
        // stored as "a&gt;&#124;b".
        case '|': out += QLatin1String("&#124;"); break;
        default: out += c;
        }
    }
    return out;
}

// "%" is left as it is, because an edited link brings its address back already encoded: "a b"
// becomes "a%20b" and stays so on the next pass.
QString adresseKodieren(const QString& s) {
    QString out;
    for (QChar c : s.trimmed()) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("%22"); break;
        case '<': out += QLatin1String("%3C"); break;
        case '>': out += QLatin1String("%3E"); break;
        case '|': out += QLatin1String("%7C"); break;
        case ' ': out += QLatin1String("%20"); break;
        case '\r':
        case '\n':
        case '\t': break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

// The caret ends up behind the new text. An empty selection makes this an insertion, an empty
// `neu` a deletion.
void TMemoZustand::auswahlErsetzen(const QString& neu) {
    text.replace(selStart, selLength, neu);
    selStart += int(neu.size());
    selLength = 0;
}

// A mark that begins exactly at n counts, since the test looks forward from s. An n beyond the
// text is cut to its length, and an n below 1 finds nothing.
int FindStartMark(const QString& text, int n, QChar typ) {
    for (int s = std::min(n, int(text.size())); s >= 1; --s)
        if (an(text, s) == QLatin1Char('|') && an(text, s + 1) == QLatin1Char('<') &&
            (typ.isNull() || an(text, s + 2) == typ))
            return s;
    return -1;
}

int findnextEndMark(const QString& text, int p) {
    const int len = int(text.size());
    int q = endeSuchen(text, p, len);
    if (q >= 0)
        return q;
    // `erster` counts from 0, so + 3 is the position (from 1) just behind "|<". The second run can
    // only find an end before p, which callers must expect.
    const int erster = int(text.indexOf(QLatin1String("|<")));
    return endeSuchen(text, erster >= 0 ? erster + 3 : 1, len);
}

bool findHtmMark(TMemoZustand& z, int p, bool nurWennInnerhalb) {
    const QString& t = z.text;
    if (t.size() < 6)
        return false;
    // Starting at p + 2 skips an opening bar at p: in "<b>x</b>|<a" that bar follows a ">" and
    // would pass for an end mark.
    const int q = findnextEndMark(t, p + 2);
    if (q < 0) {
        z.selStart = 0;
        z.selLength = 0;
        return false;
    }
    // The nearest start of a link or picture before the end, so that a link further up never
    // widens the selection over the text between it and a picture.
    const int s = std::max(FindStartMark(t, q - 2, QLatin1Char('a')), FindStartMark(t, q - 2, QLatin1Char('i')));
    if (s < 0)
        return false;
    // The mark found may start behind p or, after the search has wrapped round, end before it;
    // neither holds p.
    if (nurWennInnerhalb && (p < s || p > q))
        return false;
    // Back to counting from 0, with both bars included: s = 5 and q = 12 give start 4 and length
    // 8.
    z.selStart = s - 1;
    z.selLength = q - s + 1;
    return true;
}

bool findPicMark(TMemoZustand& z) {
    const QString& t = z.text;
    if (t.size() < 6)
        return false;
    // The caret's value is used unchanged as a position from 1, which is the character to its
    // left. A caret directly before the opening bar is therefore outside the picture.
    const int c = z.selStart;
    // Only asks whether the text has an end mark at all; the position found is not used.
    if (findnextEndMark(t, c) < 0) {
        z.selStart = 0;
        z.selLength = 0;
        return false;
    }
    // Only the picture that holds the caret: its own end, not the end of a later mark.
    const int s = FindStartMark(t, c, QLatin1Char('i'));
    if (s < 0)
        return false;
    const int e = endeSuchen(t, s + 2, int(t.size()));
    // For a picture on positions 3 to 40 the carets 3 to 39 are inside; at 40 the caret already
    // stands behind the closing bar.
    if (e < 0 || e <= c)
        return false;
    z.selStart = s - 1;
    z.selLength = e - s + 1;
    return true;
}

bool LinkTeile(const QString& marke, QString* adresse, QString* beschriftung) {
    const int h = int(marke.indexOf(QLatin1String("<a href="), 0, Qt::CaseInsensitive));
    if (h < 0)
        return false;
    // 8 is the length of "<a href=". A quoted address runs to the next quote, or to the end of the
    // text if there is none; an unquoted one runs to a blank or ">".
    int a = h + 8;
    QString adr;
    if (a < marke.size() && marke.at(a) == QLatin1Char('"')) {
        const int ende = int(marke.indexOf(QLatin1Char('"'), a + 1));
        adr = marke.mid(a + 1, ende < 0 ? -1 : ende - a - 1);
    } else {
        int ende = a;
        while (ende < marke.size() && !marke.at(ende).isSpace() && marke.at(ende) != QLatin1Char('>'))
            ++ende;
        adr = marke.mid(a, ende - a);
    }
    // LinkMarke encodes ">" in the address and "<" in the caption, so for its marks the first ">"
    // ends the tag and the next "<" ends the caption.
    const int g = int(marke.indexOf(QLatin1Char('>'), h));
    QString cap;
    if (g >= 0) {
        const int l = int(marke.indexOf(QLatin1Char('<'), g + 1));
        cap = marke.mid(g + 1, l < 0 ? -1 : l - g - 1);
    }
    if (adresse)
        *adresse = adr;
    if (beschriftung)
        *beschriftung = htmlDekodieren(cap);
    return true;
}

// Reads from the back: the last "<" opens "</a>" and the ">" before it closes the opening tag.
// Text without "href=", such as a usual picture mark, gives an empty string, so LinkLoeschen
// removes it whole.
QString ExtractBezeichnung(const QString& marke) {
    if (!marke.contains(QLatin1String("href=")))
        return {};
    const int l = int(marke.lastIndexOf(QLatin1Char('<')));
    if (l < 0)
        return {};
    // The guard is needed because lastIndexOf takes a start of -1 as the last character.
    const int g = l > 0 ? int(marke.lastIndexOf(QLatin1Char('>'), l - 1)) : -1;
    return htmlDekodieren(marke.mid(g + 1, l - g - 1));
}

QString LinkMarke(const QString& adresse, const QString& beschriftung) {
    // Both values go into one arg() call, which fills them in a single pass. With chained calls an
    // address holding "%2F" would have its "%2" replaced by the caption.
    return QStringLiteral("|<a href=\"%1\" target=\"_blank\">%2</a>|")
        .arg(adresseKodieren(adresse), htmlKodieren(beschriftung));
}

// The name goes into the element unencoded, so it has to pass BildNameErlaubt first. insertPicture
// adds the bars.
QString BildTag(const QString& dateiname, int breite, int hoehe) {
    return QStringLiteral("<img src=\"%1\" alt=\"Bild: %1\" width=\"%2\" height=\"%3\">")
        .arg(dateiname)
        .arg(breite)
        .arg(hoehe);
}

bool BildNameErlaubt(const QString& dateiname) {
    for (QChar c : dateiname)
        if (c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|'))
            return false;
    return !dateiname.isEmpty();
}

QString WebDateiname(const QString& dateiname) {
    QString s = ReplaceUmlauts(dateiname);
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    return s;
}

bool LinkEinfuegen(TMemoZustand& z, const QString& vorgabeAdresse, const LinkDialog& dialog) {
    const int c = z.selStart;
    const int l = z.selLength;
    const QString auswahl = z.auswahl();
    // A mark is edited only when the caret (the selection start) lies inside it; a word selected
    // elsewhere becomes a new link even when a mark follows later in the text.
    TMemoZustand suche = z;
    // The search runs on the copy because findHtmMark may move the caret even when it finds
    // nothing. c + 1 is the position of the character right of the caret.
    const bool bearbeiten = findHtmMark(suche, c + 1, true);
    QString adresse = vorgabeAdresse;
    QString beschriftung = auswahl;
    // LinkTeile leaves both presets alone when the mark found is a picture.
    if (bearbeiten)
        LinkTeile(suche.auswahl(), &adresse, &beschriftung);
    if (!dialog || !dialog(adresse, beschriftung))
        return false;
    if (bearbeiten) {
        z.selStart = suche.selStart;
        z.selLength = suche.selLength;
    } else {
        z.selStart = c;
        z.selLength = l;
    }
    z.auswahlErsetzen(LinkMarke(adresse, beschriftung));
    return true;
}

bool LinkLoeschen(TMemoZustand& z) {
    if (z.text.size() <= 5)
        return false;
    const QString a = z.auswahl();
    // The length test keeps a single selected "|" from counting as both first and last bar.
    if (a.size() >= 2 && a.startsWith(QLatin1Char('|')) && a.endsWith(QLatin1Char('|'))) {
        z.auswahlErsetzen(ExtractBezeichnung(a));
        return true;
    }
    const TMemoZustand vorher = z;
    findHtmMark(z, z.selStart, false);
    // Compares the selection instead of using the search result, because a caret sent to the start
    // counts as a change too.
    return z.selStart != vorher.selStart || z.selLength != vorher.selLength;
}

bool insertPicture(TMemoZustand& z, const BildDialog& dialog) {
    // Without a picture at the caret the new one goes to the caret (the search must not move it to
    // the start of the text).
    const TMemoZustand vorher = z;
    if (!findPicMark(z))
        z = vorher;
    const QString tag = dialog ? dialog() : QString();
    // After a cancel the text is unchanged, but a picture that was found stays selected.
    if (tag.isEmpty())
        return false;
    z.auswahlErsetzen(QLatin1Char('|') + tag + QLatin1Char('|'));
    return true;
}
