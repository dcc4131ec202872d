#include "common/layout/scanliste.h"
#include "platform/file/gruppenordner.h"

#include "common/base/textfile.h"
#include "common/layout/scancodes.h"
#include "common/settings/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace Scan {

void TScanmanager::dateiSetzen() {
    const QString ordner = Ordner.isEmpty() ? Settings().DataFolder : Ordner;
    scanfname = QDir(ordner).filePath(QStringLiteral("scanlist.txt"));
}

bool TScanmanager::ScanlisteLaden() {
    LetzterFehler.clear();
    scanlist = QStringList{kScanlisteKopf};
    if (scanfname.isEmpty())
        dateiSetzen();
    QFile f(scanfname);
    if (!f.exists())
        return true;
    // A list that exists but cannot be read must stop the callers: scanlist holds only the header
    // now, and saving it would wipe out the older lines.
    if (!f.open(QIODevice::ReadOnly)) {
        LetzterFehler =
            QStringLiteral("Die Scanliste %1 kann nicht gelesen werden:\n%2").arg(scanfname, f.errorString());
        return false;
    }
    const QStringList zeilen = SplitLines(FromCp1252(f.readAll()));
    if (!zeilen.isEmpty())
        scanlist = zeilen;
    return true;
}

// The text is encoded and checked before the disk is touched, so an entry that Windows-1252 cannot
// hold leaves the old file as it is.
bool TScanmanager::speichern() {
    bool verlustfrei = true;
    const QByteArray bytes =
        ToCp1252(scanlist.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &verlustfrei);
    if (!verlustfrei) {
        LetzterFehler =
            QStringLiteral("Die Scanliste %1 kann nicht geschrieben werden: ein Eintrag enthält Zeichen, "
                           "die der Scanner nicht lesen kann.")
                .arg(scanfname);
        return false;
    }
    QString e;
    if (!OrdnerAnlegen(QFileInfo(scanfname).absolutePath()) || !WriteFileAtomically(scanfname, bytes, &e)) {
        LetzterFehler =
            QStringLiteral("Die Scanliste %1 konnte nicht geschrieben werden.\n%2").arg(scanfname, e);
        return false;
    }
    return true;
}

QString TScanmanager::neuerCode(const QString& fname, const QString& ahash, const QString& breite,
                                const QString& laenge, bool sichern) {
    LetzterFehler.clear();
    const QString kurz = KurzName(fname);
    if (sichern) {
        QString datum = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
        // A semicolon in the system's date format would shift all later fields of the line.
        datum.replace(QLatin1Char(';'), QLatin1Char(','));
        scanlist.append(QStringList{ahash, fname, kurz, datum, QStringLiteral("0"), breite, laenge}.join(
            QLatin1Char(';')));
        if (!speichern()) {
            // Takes the new line out again, so that the list in memory matches the file on disk.
            scanlist.removeLast();
            return QString();
        }
    }
    return ahash + kurz;
}

QString TScanmanager::Seitencode(const QString& pfad, const QString& ahash, const QString& breite,
                                 const QString& laenge) {
    dateiSetzen();
    if (!ScanlisteLaden())
        return QString();
    // Paths are compared exactly: two files whose names differ in case are two questionnaires.
    for (qsizetype i = scanlist.size() - 1; i >= 1; --i) {
        const QStringList f = scanlist[i].split(QLatin1Char(';'));
        if (f.size() < 3 || f[1] != pfad)
            continue;
        if (f[0] == ahash)
            return f[0] + f[2];
        // Only the questionnaire's last line counts. If it was listed with code A and then B,
        // asking for A again adds a third line instead of reusing the first.
        break;
    }
    return neuerCode(pfad, ahash, breite, laenge, true);
}

bool TScanmanager::saveBogenNr(const QString& ahash, const QString& bnr) {
    dateiSetzen();
    if (!ScanlisteLaden())
        return false;
    // The last line of the code is the one of the latest print of that layout.
    for (qsizetype i = scanlist.size() - 1; i >= 1; --i) {
        QStringList f = scanlist[i].split(QLatin1Char(';'));
        if (f[0] != ahash)
            continue;
        // Field 4 is the sheet number; a line with fewer than five fields gets it appended at its
        // end.
        if (f.size() >= 5)
            f[4] = bnr;
        else
            f.append(bnr);
        scanlist[i] = f.join(QLatin1Char(';'));
        return speichern();
    }
    return true;
}

} // namespace Scan
