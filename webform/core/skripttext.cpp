// The escapers of the web form writers, the safe conversion of the questionnaire's texts with their
// marks, and the placeholder filling.
#include "webform/core/skripttext.h"

#include "common/base/htmlurl.h"
#include "common/base/textutils.h"
#include "common/layoutdialogs/abschnittsregeln.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <utility>

namespace Webform {

namespace {

// Where an escaped character goes: HTML text of a converted questionnaire text (caret and hash
// signs and line ends stay for the later steps of the conversion, letters with a named entity get
// it) or an attribute value.
enum class Ziel { Text, Attribut };

void zeichenAnhaengen(QString& out, QChar c, Ziel ziel) {
    const bool attribut = ziel == Ziel::Attribut;
    switch (c.unicode()) {
    case u'&':
        out += QLatin1String("&amp;");
        return;
    case u'<':
        out += QLatin1String("&lt;");
        return;
    case u'>':
        out += QLatin1String("&gt;");
        return;
    case u'"':
        out += QLatin1String("&quot;");
        return;
    case u'\'':
        out += QLatin1String("&#39;");
        return;
    case u'{':
        out += QLatin1String("&#123;");
        return;
    case u'[':
        out += QLatin1String("&#91;");
        return;
    case u'|':
        out += QLatin1String("&#124;");
        return;
    case u'^':
        out += attribut ? QLatin1String("&#94;") : QLatin1String("^");
        return;
    case u'#':
        out += attribut ? QLatin1String("&#35;") : QLatin1String("#");
        return;
    case u'\r':
        out += attribut ? QLatin1String("&#13;") : QLatin1String("\r");
        return;
    case u'\n':
        out += attribut ? QLatin1String("&#10;") : QLatin1String("\n");
        return;
    case u'\t':
        out += attribut ? QLatin1String("&#9;") : QLatin1String("\t");
        return;
    default:
        break;
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return;
    if (!attribut && c.unicode() >= 0x80)
        out += CharToHtmlEntity(c);
    else
        out += c;
}

QString attributWert(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text)
        zeichenAnhaengen(out, c, Ziel::Attribut);
    return out;
}

// The characters of an attribute value or caption as the browser reads them: character references
// (named ones of the HTML entity table, "&apos;", "&nbsp;", decimal and hexadecimal) decoded in one
// pass; an "&" that begins none stays.
QString zeichenLesen(const QString& text) {
    static const QHash<QString, QString> kNamen = [] {
        QHash<QString, QString> namen;
        for (char16_t u = 0x20; u <= 0xFF; ++u) {
            const QString e = CharToHtmlEntity(QChar(u));
            if (e.size() > 1)
                namen.insert(e.mid(1, e.size() - 2), QString(QChar(u)));
        }
        namen.insert(QStringLiteral("euro"), QString(QChar(0x20AC)));
        namen.insert(QStringLiteral("apos"), QStringLiteral("'"));
        namen.insert(QStringLiteral("nbsp"), QString(QChar(0xA0)));
        return namen;
    }();
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype semi = text.at(i) == u'&' ? text.indexOf(u';', i + 1) : -1;
        if (semi > i + 1 && semi - i <= 10) {
            const QString name = text.mid(i + 1, semi - i - 1);
            if (name.startsWith(u'#')) {
                bool ok = false;
                const bool hex = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X');
                uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
                if (ok) {
                    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                        code = 0xFFFD;
                    const char32_t c32 = code;
                    out += QString::fromUcs4(&c32, 1);
                    i = semi;
                    continue;
                }
            } else if (const auto it = kNamen.constFind(name); it != kNamen.constEnd()) {
                out += *it;
                i = semi;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

bool leerzeichen(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// At `i` the text begins the tag `name` ("<a", any case) followed by a blank.
bool elementBeginnt(const QString& t, qsizetype i, QLatin1String name) {
    return i + name.size() < t.size() && QStringView(t).mid(i).startsWith(name, Qt::CaseInsensitive) &&
           leerzeichen(t.at(i + name.size()));
}

bool asciiBuchstabe(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// One attribute of a mark as written: its name in lower case and its value with the character
// references decoded.
struct TAttribut {
    QString name, wert;
    bool zitiert = false;
};

// Reads the attributes of a tag from `i` (behind the tag name) up to its ">"; `i` is then behind
// it. False when the tag does not end or holds something that is no attribute with a value. A bare
// quoted text after an unquoted alt value continues it (the picture mark of older texts writes
// alt=Bild: "name").
bool attributeLesen(const QString& t, qsizetype& i, QList<TAttribut>& attribute) {
    const qsizetype n = t.size();
    for (;;) {
        while (i < n && leerzeichen(t.at(i)))
            ++i;
        if (i >= n)
            return false;
        const QChar c = t.at(i);
        if (c == u'>') {
            ++i;
            return true;
        }
        if (c == u'"' || c == u'\'') {
            const qsizetype zu = t.indexOf(c, i + 1);
            if (zu < 0 || attribute.isEmpty() || attribute.last().name != QLatin1String("alt") ||
                attribute.last().zitiert)
                return false;
            attribute.last().wert += u' ' + zeichenLesen(t.mid(i + 1, zu - i - 1));
            attribute.last().zitiert = true;
            i = zu + 1;
            continue;
        }
        const qsizetype anfang = i;
        while (i < n && (asciiBuchstabe(t.at(i)) || t.at(i) == u'-'))
            ++i;
        if (i == anfang)
            return false;
        TAttribut a;
        a.name = t.mid(anfang, i - anfang).toLower();
        while (i < n && leerzeichen(t.at(i)))
            ++i;
        if (i >= n || t.at(i) != u'=')
            return false;
        ++i;
        while (i < n && leerzeichen(t.at(i)))
            ++i;
        if (i >= n)
            return false;
        if (t.at(i) == u'"' || t.at(i) == u'\'') {
            const qsizetype zu = t.indexOf(t.at(i), i + 1);
            if (zu < 0)
                return false;
            a.wert = zeichenLesen(t.mid(i + 1, zu - i - 1));
            a.zitiert = true;
            i = zu + 1;
        } else {
            const qsizetype w = i;
            while (i < n && !leerzeichen(t.at(i)) && t.at(i) != u'>') {
                const QChar z = t.at(i);
                if (z == u'"' || z == u'\'' || z == u'<' || z == u'=' || z == u'`')
                    return false;
                ++i;
            }
            a.wert = zeichenLesen(t.mid(w, i - w));
        }
        for (const TAttribut& b : attribute)
            if (b.name == a.name)
                return false;
        attribute.append(a);
    }
}

bool nurZiffern(const QString& s, qsizetype hoechstens) {
    if (s.isEmpty() || s.size() > hoechstens)
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool einesVon(const QString& wert, std::initializer_list<const char*> erlaubt) {
    for (const char* e : erlaubt)
        if (wert.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The text of `t` from `i` escaped as HTML text.
void textAnhaengen(QString& out, QStringView t) {
    for (const QChar c : t)
        zeichenAnhaengen(out, c, Ziel::Text);
}

// Behind the opening tag of an element at `i`: after the first ">" that stands outside a quoted
// value, as a browser ends the tag; -1 when the tag does not end.
qsizetype tagEnde(const QString& t, qsizetype i) {
    QChar zitat;
    for (qsizetype k = i + 1; k < t.size(); ++k) {
        const QChar c = t.at(k);
        if (!zitat.isNull()) {
            if (c == zitat)
                zitat = QChar();
        } else if (c == u'"' || c == u'\'') {
            zitat = c;
        } else if (c == u'>') {
            return k + 1;
        }
    }
    return -1;
}

// The caption of the link mark at `i` as text, with `i` behind its "</a>", for a link that is
// refused: the respondent reads its caption, never its markup. False when the mark has no end.
bool linkTextLesen(const QString& t, qsizetype& i, QString& out) {
    const qsizetype p = tagEnde(t, i);
    const qsizetype ende = p < 0 ? -1 : t.indexOf(QLatin1String("</a>"), p, Qt::CaseInsensitive);
    if (ende < 0)
        return false;
    textAnhaengen(out, zeichenLesen(t.mid(p, ende - p)));
    i = ende + 4;
    return true;
}

// A link mark at `i` ("<a " ... ">" caption "</a>"): the link as built here, `i` behind "</a>".
bool linkLesen(const QString& t, qsizetype& i, QString& out) {
    qsizetype p = i + 2;
    QList<TAttribut> attribute;
    if (!attributeLesen(t, p, attribute))
        return linkTextLesen(t, i, out);
    QString href, ziel, titel;
    bool erlaubt = true;
    for (const TAttribut& a : attribute) {
        if (a.name == QLatin1String("href")) {
            href = UrlAttribut(a.wert, TAdressZweck::Link);
            erlaubt = erlaubt && !href.isEmpty();
        } else if (a.name == QLatin1String("target")) {
            ziel = a.wert;
        } else if (a.name == QLatin1String("title")) {
            titel = a.wert;
        } else {
            erlaubt = false;
        }
    }
    for (const QChar c : ziel)
        if (!asciiBuchstabe(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'-')
            erlaubt = false;
    if (!erlaubt || href.isEmpty())
        return linkTextLesen(t, i, out);
    const qsizetype ende = t.indexOf(QLatin1String("</a>"), p, Qt::CaseInsensitive);
    if (ende < 0)
        return false;
    out += QStringLiteral("<a href=\"") + href + u'"';
    if (!ziel.isEmpty())
        out += QStringLiteral(" target=\"") + ziel + QStringLiteral("\" rel=\"noopener\"");
    if (!titel.isEmpty())
        out += QStringLiteral(" title=\"") + attributWert(titel) + u'"';
    out += u'>';
    textAnhaengen(out, zeichenLesen(t.mid(p, ende - p)));
    out += QLatin1String("</a>");
    i = ende + 4;
    return true;
}

// A picture mark at `i` ("<img " ... ">"): the picture as built here, `i` behind its ">".
bool bildLesen(const QString& t, qsizetype& i, QString& out) {
    qsizetype p = i + 4;
    QList<TAttribut> attribute;
    if (!attributeLesen(t, p, attribute))
        return false;
    QString src, rest;
    for (const TAttribut& a : attribute) {
        if (a.name == QLatin1String("src")) {
            src = UrlAttribut(a.wert);
            if (src.isEmpty())
                return false;
        } else if (a.name == QLatin1String("alt") || a.name == QLatin1String("title")) {
            rest += u' ' + a.name + QStringLiteral("=\"") + attributWert(a.wert) + u'"';
        } else if (a.name == QLatin1String("width") || a.name == QLatin1String("height") ||
                   a.name == QLatin1String("border")) {
            if (!nurZiffern(a.wert, 5))
                return false;
            rest += u' ' + a.name + QStringLiteral("=\"") + a.wert + u'"';
        } else if (a.name == QLatin1String("align")) {
            if (!einesVon(a.wert, {"left", "right", "top", "middle", "bottom", "center"}))
                return false;
            rest += QStringLiteral(" align=\"") + a.wert.toLower() + u'"';
        } else {
            return false;
        }
    }
    if (src.isEmpty())
        return false;
    out += QStringLiteral("<img src=\"") + src + u'"' + rest + u'>';
    i = p;
    return true;
}

// A paragraph with an alignment at `i` ("<p align=...>").
bool absatzLesen(const QString& t, qsizetype& i, QString& out) {
    qsizetype p = i + 2;
    QList<TAttribut> attribute;
    if (!attributeLesen(t, p, attribute) || attribute.size() != 1 || attribute.first().name != QLatin1String("align") ||
        !einesVon(attribute.first().wert, {"left", "right", "center", "justify"}))
        return false;
    out += QStringLiteral("<p align=\"") + attribute.first().wert.toLower() + QStringLiteral("\">");
    i = p;
    return true;
}

// The tags of the stored texts that stand as they are.
const char* const kFormatTags[] = {
    "<a>",    "</a>",    "<b>",      "</b>", "<i>",   "</i>", "<u>",   "</u>",  "<hr>",   "<br>",
    "<p>",    "</p>",    "<h1>",     "</h1>", "<h2>", "</h2>", "<h3>", "</h3>", "<h4>",   "</h4>",
    "<h5>",   "</h5>",   "<h6>",     "</h6>", "<em>", "</em>", "<li>", "</li>", "<ul>",   "<lu>",
    "</ul>",  "<ol>",    "<lo>",     "</ol>", "<s>",  "</s>",  "<sub>", "</sub>", "<sup>", "</sup>",
    "<table>", "</table>", "<tr>",   "</tr>", "<td>", "</td>"};

// A mark at `i` (a "<" in the text) written to `out`; `i` then stands behind it. False when the
// text there is no mark.
bool markeLesen(const QString& t, qsizetype& i, QString& out) {
    const QStringView rest = QStringView(t).mid(i);
    for (const char* tag : kFormatTags) {
        const QLatin1String m(tag);
        if (rest.startsWith(m)) {
            out += m;
            i += m.size();
            return true;
        }
    }
    if (rest.startsWith(QLatin1String("<!--"))) {
        const qsizetype ende = t.indexOf(QLatin1String("-->"), i + 4);
        if (ende < 0)
            return false;
        i = ende + 3;
        return true;
    }
    if (elementBeginnt(t, i, QLatin1String("<a")))
        return linkLesen(t, i, out);
    if (elementBeginnt(t, i, QLatin1String("<img")))
        return bildLesen(t, i, out);
    if (elementBeginnt(t, i, QLatin1String("<p")))
        return absatzLesen(t, i, out);
    return false;
}

} // namespace

QString FormularText(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 4 + 16);
    const qsizetype n = text.size();
    // Links and paragraphs whose opening tag was refused: their closing tags show as typed too.
    int offeneLinks = 0, offeneAbsaetze = 0;
    const auto abgelehnt = [&](qsizetype at) {
        if (elementBeginnt(text, at, QLatin1String("<a")))
            ++offeneLinks;
        else if (elementBeginnt(text, at, QLatin1String("<p")))
            ++offeneAbsaetze;
    };
    // The counter of a closing tag at `at` that belongs to a refused opening, else null.
    const auto geschlossen = [&](qsizetype at) -> int* {
        const QStringView rest = QStringView(text).mid(at);
        for (const auto& [name, zaehler] : {std::pair<QLatin1String, int*>{QLatin1String("</a>"), &offeneLinks},
                                            std::pair<QLatin1String, int*>{QLatin1String("</p>"), &offeneAbsaetze}})
            if (*zaehler > 0 && rest.startsWith(name))
                return zaehler;
        return nullptr;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'<') {
            if (int* zaehler = geschlossen(i))
                --*zaehler;
            else if (markeLesen(text, i, out))
                continue;
            else
                abgelehnt(i);
        } else if (c == u'|' && (elementBeginnt(text, i + 1, QLatin1String("<a")) ||
                                 elementBeginnt(text, i + 1, QLatin1String("<img")))) {
            // A link or picture mark framed by bars: the bars go with it.
            qsizetype j = i + 1;
            if (markeLesen(text, j, out)) {
                i = j < n && text.at(j) == u'|' ? j + 1 : j;
                continue;
            }
        } else if (c == u'&' && QStringView(text).mid(i).startsWith(QLatin1String("&nbsp;"))) {
            out += QLatin1String("&nbsp;");
            i += 6;
            continue;
        }
        zeichenAnhaengen(out, c, Ziel::Text);
        ++i;
    }
    return CaretCodesAndBreaksToHtml(out);
}

QString HtmlAttribut(const QString& text) {
    return attributWert(text);
}

QString UrlAttribut(const QString& adresse, TAdressZweck zweck) {
    QString u;
    u.reserve(adresse.size());
    for (const QChar c : adresse)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            u += c;
    while (u.startsWith(u' '))
        u.remove(0, 1);
    while (u.endsWith(u' '))
        u.chop(1);
    if (u.isEmpty())
        return {};
    // A scheme is a letter, then letters, digits, "+", "-" or ".", then ":"; anything else before the
    // first ":" makes the address relative.
    if (asciiBuchstabe(u.at(0))) {
        qsizetype k = 1;
        while (k < u.size() && (asciiBuchstabe(u.at(k)) || (u.at(k) >= u'0' && u.at(k) <= u'9') || u.at(k) == u'+' ||
                                u.at(k) == u'-' || u.at(k) == u'.'))
            ++k;
        if (k < u.size() && u.at(k) == u':') {
            const QString schema = u.left(k).toLower();
            const bool erlaubt = schema == QLatin1String("http") || schema == QLatin1String("https") ||
                                 (zweck != TAdressZweck::Quelle && schema == QLatin1String("mailto")) ||
                                 (zweck == TAdressZweck::Link && schema == QLatin1String("tel"));
            if (!erlaubt)
                return {};
        }
    }
    QString kodiert;
    kodiert.reserve(u.size() + 8);
    for (const QChar c : u) {
        switch (c.unicode()) {
        case u' ':
        case u'"':
        case u'\'':
        case u'<':
        case u'>':
        case u'\\':
        case u'^':
        case u'`':
        case u'{':
        case u'|':
        case u'}':
            kodiert += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
            break;
        default:
            kodiert += c;
        }
    }
    return attributWert(kodiert);
}

QString OhneSprunghinweis(const QString& item) {
    QString s = item;
    if (s.endsWith(QLatin1String("##")))
        s.chop(2);
    return TrimBlanks(NotizTeilen(s).Antwort);
}

QString SkriptString(const QString& text, bool unterUnescape) {
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\'':
            out += QLatin1String("\\'");
            break;
        case u'\r':
            out += QLatin1String("\\n");
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        case u'<':
            out += QLatin1String("\\x3C");
            break;
        case u'{':
            out += QLatin1String("\\x7B");
            break;
        case u'[':
            out += QLatin1String("\\x5B");
            break;
        case u'%':
            out += unterUnescape ? QLatin1String("%25") : QLatin1String("%");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString SkriptZahl(double wert) {
    if (!std::isfinite(wert))
        return QStringLiteral("0");
    QString s = QString::number(wert, 'f', 6);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString PlatzhalterFuellen(const QString& text, const TPlatzhalter& werte) {
    QString firsts;
    for (const auto& [name, wert] : werte)
        if (!name.isEmpty() && !firsts.contains(name.at(0)))
            firsts += name.at(0);
    QString out;
    out.reserve(text.size() + 64);
    qsizetype i = 0;
    while (i < text.size()) {
        if (firsts.contains(text.at(i))) {
            const QPair<QString, QString>* best = nullptr;
            const QStringView rest = QStringView(text).mid(i);
            for (const auto& p : werte)
                if (!p.first.isEmpty() && rest.startsWith(p.first) && (!best || p.first.size() > best->first.size()))
                    best = &p;
            if (best) {
                out += best->second;
                i += best->first.size();
                continue;
            }
        }
        out += text.at(i);
        ++i;
    }
    return out;
}

} // namespace Webform
