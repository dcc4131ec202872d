// Encoding and decoding of the survey argument passed between the suite's programs.
#include "common/launch/launchargument.h"

#include <QFileInfo>

// Writes a survey path as one launch argument and reads it back. A "+" may stand for a blank or
// for itself, so the reader settles it by looking at which file exists.
QString StartArgumentBilden(const QString& surveyPath) {
    if (surveyPath.isEmpty())
        return QString::fromLatin1(KeinFragebogenArgument);
    if (surveyPath.contains(QLatin1Char('+')))
        return surveyPath;
    QString arg = surveyPath;
    arg.replace(QLatin1Char(' '), QLatin1Char('+'));
    return arg;
}

QString StartArgumentEntschluesseln(const QString& argument) {
    QString arg = argument;
    if (arg.size() >= 2 && arg.startsWith(QLatin1Char('"')) && arg.endsWith(QLatin1Char('"')))
        arg = arg.mid(1, arg.size() - 2);
    QString blanks = arg;
    blanks.replace(QLatin1Char('+'), QLatin1Char(' '));
    if (blanks == arg || QFileInfo(blanks).isFile())
        return blanks;
    // Reached by a path such as "a b+c.qdf", which was handed over unchanged, when no "a b c.qdf"
    // exists.
    if (QFileInfo(arg).isFile())
        return arg;
    return blanks;
}
