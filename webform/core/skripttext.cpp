// Escapers and placeholder filling of the web form writer.
#include "webform/core/skripttext.h"

#include <cmath>

namespace Webform {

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
        case u'%':
            out += unterUnescape ? QLatin1String("%25") : QLatin1String("%");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString HtmlAttribut(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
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
