// Proposals and entries of saved-evaluation names.
#include "main/eval/charts/auswertnamen.h"

// Keeps evaluation names fit to be the first field of a ";"-separated line, and finds, proposes
// and replaces them in parallel lists of names and lines. New proposals pass through cleaning,
// then shortening, then numbering; stored entries are cleaned before they are compared.
QString CleanEvaluationName(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(';'), QLatin1Char(','));
    for (QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(u'\t')})
        t.replace(c, QLatin1Char(' '));
    return t.simplified();
}

QString ShortenEvaluationName(const QString& text) {
    if (text.size() <= 50)
        return text.trimmed();
    const QStringList words = text.split(QLatin1Char(' '));
    QString out;
    for (const QString& w : words) {
        const QString next = out.isEmpty() ? w : out + QLatin1Char(' ') + w;
        // Stops at 50, so a cut name has at most 49 characters, while a text of exactly 50 was
        // returned above.
        if (next.size() >= 50)
            break;
        out = next;
    }
    if (out.isEmpty())
        out = text.left(50);
    return out.trimmed();
}

int FindEvaluationName(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ProposeEvaluationName(const QString& text, const QStringList& names) {
    const QString base = ShortenEvaluationName(CleanEvaluationName(text));
    for (int n = 1;; ++n) {
        // Padded to two digits: "Alter" gives "Alter01", or "Alter02" if that is taken.
        const QString name = base + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (FindEvaluationName(names, name) < 0)
            return name;
    }
}

QString LineWithName(const QString& line, const QString& name) {
    const qsizetype sep = line.indexOf(QLatin1Char(';'));
    // mid(sep) keeps the separator: "Alt;1;2" under "Neu" becomes "Neu;1;2".
    return sep < 0 ? name : name + line.mid(sep);
}

int AddOrReplaceEvaluation(QStringList& names, QStringList& lines, const QString& name, const QString& line) {
    const QString clean = CleanEvaluationName(name);
    const QString named = LineWithName(line, clean);
    const int i = FindEvaluationName(names, clean);
    if (i >= 0 && i < lines.size()) {
        // The match ignores case, so the new spelling replaces the old one.
        names[i] = clean;
        lines[i] = named;
        return i;
    }
    names.append(clean);
    lines.append(named);
    return int(names.size()) - 1;
}
