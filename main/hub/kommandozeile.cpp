// Parsing of the main program's command line.
#include "main/hub/kommandozeile.h"

#include "common/launch/launchargument.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Position of the "&" that ends the survey part, or -1.
qsizetype trennstelle(const QString& arg) {
    // Looking for the extension first keeps "A&B/x.qdf&sman" whole up to ".qdf", where the first
    // "&" would cut the folder name.
    static const QRegularExpression afterExt(QStringLiteral("\\.qd[fa]&"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = afterExt.match(arg);
    // The match includes the "&" and capturedEnd() lies one past it, hence the - 1.
    if (m.hasMatch())
        return m.capturedEnd() - 1;
    return arg.indexOf(QLatin1Char('&'));
}

// Exchanges just the extension and follows its case: "X.QDA" becomes "X.QDF", and a mixed "x.Qda"
// becomes "x.qdf".
QString alsQdf(const QString& path) {
    const QString ext = QFileInfo(path).suffix();
    if (ext.compare(QStringLiteral("qdf"), Qt::CaseInsensitive) == 0)
        return path;
    if (ext.compare(QStringLiteral("qda"), Qt::CaseInsensitive) == 0)
        return path.left(path.size() - 3) +
               (ext == QStringLiteral("QDA") ? QStringLiteral("QDF") : QStringLiteral("qdf"));
    return path.left(path.size() - ext.size()) + QStringLiteral("qdf");
}

} // namespace

TKommandozeile KommandozeileAuswerten(const QString& argument) {
    TKommandozeile k;
    QString s = argument;
    // The length test keeps a single quote from counting as both the opening and the closing one.
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        s = s.mid(1, s.size() - 2);

    // An argument that names an existing file as a whole is not split; an "&" in it then belongs
    // to the path, and mode and action stay empty.
    if (!QFileInfo(StartArgumentEntschluesseln(s)).isFile()) {
        const qsizetype amp = trennstelle(s);
        if (amp >= 0) {
            // From "x.qdf&sman&druck=3" this takes "sman&druck=3", which splits into mode "sman"
            // and action "druck=3". The limit of 100 characters applies to both together.
            QString modus = s.mid(amp + 1, 100).toLower();
            s = s.left(amp);
            const qsizetype amp2 = modus.indexOf(QLatin1Char('&'));
            if (amp2 >= 0) {
                k.startAktion = modus.mid(amp2 + 1, 100);
                modus = modus.left(amp2);
            }
            k.startModus = modus;
        }
    }
    k.startModus.replace(QLatin1Char('+'), QLatin1Char(' '));
    k.startAktion.replace(QLatin1Char('+'), QLatin1Char(' '));

    // A bare "druck=" does not pass and stays as it is. At most three characters are read, so
    // "druck=1234" gives 123, and "druck=abc" gives 1. A count of 0 is kept here; GestaltBtnClick
    // raises it to 1.
    if (k.startAktion.startsWith(QStringLiteral("druck=")) && k.startAktion.size() > 6) {
        bool ok = false;
        const int n = k.startAktion.mid(6, 3).toInt(&ok);
        k.druckAnzahl = ok ? n : 1;
        k.startAktion = QStringLiteral("druck");
    }

    // An argument without a survey extension leaves the path empty, but mode and action are still
    // returned.
    const QString path = StartArgumentEntschluesseln(s);
    if (path.contains(QStringLiteral(".qdf"), Qt::CaseInsensitive) ||
        path.contains(QStringLiteral(".qda"), Qt::CaseInsensitive))
        k.surveyPath = alsQdf(path);
    return k;
}
