// The basic count report as rich text.
#include "rawlist/export/grundauswertungrtf.h"
#include "platform/file/gruppenordner.h"

#include "common/base/textfile.h"

#include <QDir>
#include <QRegularExpression>

// Puts the finished report parts into rich text and files. GrundauswertungSpeichern turns each
// part into a document through BerichtDokument, which asks BerichtSchrift for the font of every
// line, and writes it under the name from TeilDateiName. After all parts are written it removes
// surplus numbered files, then stores the last part once more in the temporary folder.
TRtfSchrift BerichtSchrift(TBerichtStil stil) {
    TRtfSchrift s;
    switch (stil) {
    case TBerichtStil::TeilTitel:
        s.name = QStringLiteral("Verdana");
        s.punkte = 14;
        s.fett = true;
        break;
    case TBerichtStil::Name:
        s.name = QStringLiteral("Verdana");
        s.punkte = 18;
        s.fett = true;
        break;
    case TBerichtStil::Filter:
        s.name = QStringLiteral("Verdana");
        s.punkte = 8;
        s.farbe = QColor(0, 128, 0);
        break;
    // No size is set here, nor in the cases below; they keep the one a new TRtfSchrift has.
    case TBerichtStil::Frage:
        s.name = QStringLiteral("Verdana");
        s.fett = true;
        break;
    case TBerichtStil::Zeile:
        s.name = QStringLiteral("Courier New");
        s.farbe = Qt::blue;
        break;
    case TBerichtStil::Statistik:
        s.name = QStringLiteral("Courier New");
        s.farbe = Qt::red;
        break;
    case TBerichtStil::Verweis:
        s.name = QStringLiteral("Courier New");
        break;
    case TBerichtStil::FreiText:
    case TBerichtStil::TeilVerweis:
        break;
    }
    return s;
}

TRtfDokument BerichtDokument(const TBerichtTeil& teil, int spaltenAnzahl) {
    // In the TAB layout the label starts at the first stop, the count at 375 and the percentage at
    // 420. The first stop moves from 25 to 31 at 100 columns, leaving more room for the number in
    // front of a heading.
    const QList<double> tabs{spaltenAnzahl < 100 ? 25.0 : 31.0, 375.0, 420.0};
    TRtfDokument d;
    for (const TBerichtZeile& z : teil.zeilen)
        d.Absatz(z.text, BerichtSchrift(z.stil), tabs);
    return d;
}

// The line teilSpeichern writes into the next part and the pattern in GrundauswertungSpeichern
// follow the same form, so all three must change together.
QString TeilDateiName(const QString& ordner, const QString& fbgName, int n) {
    return QDir(ordner).filePath(QStringLiteral("%1-%2.rtf").arg(fbgName).arg(n));
}

bool GrundauswertungSpeichern(const QList<TBerichtTeil>& teile, int spaltenAnzahl, const QString& ordner,
                              const QString& fbgName, const QString& tempOrdner, QString* fehler) {
    QByteArray letzter;
    for (const TBerichtTeil& t : teile) {
        // Kept beyond the loop, so the copy of the last part need not be built again.
        letzter = BerichtDokument(t, spaltenAnzahl).Rtf();
        if (!WriteFileAtomically(TeilDateiName(ordner, fbgName, t.nummer), letzter, fehler))
            return false;
    }
    // Only this run's parts are offered: parts of an earlier, longer run go.
    const QRegularExpression teilMuster(QLatin1Char('^') + QRegularExpression::escape(fbgName) +
                                        QStringLiteral("-(\\d+)\\.rtf$"));
    const int anzahl = teile.isEmpty() ? 0 : teile.last().nummer;
    // The wildcard also finds names such as "X-alt.rtf"; only the pattern makes sure that digits
    // alone follow the name. After a run of 3 parts "X-5.rtf" goes, while "X-3.rtf" and
    // "X-alt.rtf" stay.
    for (const QString& name : QDir(ordner).entryList({fbgName + QStringLiteral("-*.rtf")}, QDir::Files)) {
        const QRegularExpressionMatch m = teilMuster.match(name);
        if (m.hasMatch() && m.captured(1).toInt() > anzahl)
            QFile::remove(QDir(ordner).filePath(name));
    }
    if (tempOrdner.isEmpty() || teile.isEmpty())
        return true;
    if (!OrdnerAnlegen(tempOrdner)) {
        if (fehler)
            *fehler = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(tempOrdner);
        return false;
    }
    return WriteFileAtomically(QDir(tempOrdner).filePath(QStringLiteral("tempaw.rtf")), letzter, fehler);
}
