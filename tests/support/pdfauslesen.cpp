// PDF read-back through poppler's tools and zbarimg.
#include "pdfauslesen.h"

#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

int PdfSeiten(const QString& pdf) {
    // Multiline matching lets ^ find the Pages line anywhere in the output, since pdfinfo prints
    // other fields before it.
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}).out);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"),
                                                         QRegularExpression::MultilineOption)
                                          .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF PdfSeitenGroesse(const QString& pdf, int seite) {
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(seite),
                                                                              QStringLiteral("-l"), QString::number(seite), pdf})
                                               .out);
    // Given a page range, pdfinfo puts the page number in the line, so the number is optional
    // here: "Page    2 size: 595.28 x 841.89 pts" gives 595.28 by 841.89.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Page\\s+(?:\\d+\\s+)?size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                           QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QString PdfText(const QString& pdf, int von, int bis) {
    QStringList args{QStringLiteral("-f"), QString::number(von)};
    if (bis > 0)
        args << QStringLiteral("-l") << QString::number(bis);
    // The closing "-" sends the text to standard output instead of a file beside the PDF.
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), args + QStringList{pdf, QStringLiteral("-")}).out);
}

QList<QStringList> Code39JeSeite(const QString& pdf, int dpi, const QString& ordner) {
    QList<QStringList> seiten;
    const QString praefix = QDir(ordner).filePath(QStringLiteral("s%1").arg(dpi));
    if (!runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), pdf, praefix})
             .ok())
        return seiten;
    // pdftoppm pads page numbers to equal width (s300-01 before s300-10), so name order is page
    // order.
    const QStringList bilder = QDir(ordner).entryList({QStringLiteral("s%1-*.pgm").arg(dpi)}, QDir::Files, QDir::Name);
    for (const QString& b : bilder) {
        // Order matters: all symbologies go off before Code 39 comes on. The exit status is not
        // checked, as zbarimg also reports an error when it finds no symbol; such a page keeps its
        // place as an empty list.
        const ToolResult r = runTool(QStringLiteral("zbarimg"),
                                     {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                      QStringLiteral("-Scode39.enable"), QDir(ordner).filePath(b)});
        QStringList codes = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        codes.sort();
        seiten << codes;
        // A picture left behind would match the pattern of a later call with the same folder and
        // dpi and count as a page.
        QFile::remove(QDir(ordner).filePath(b));
    }
    return seiten;
}
