// Side files of the print style.
#include "common/layout/stildateien.h"

#include "common/base/scramble.h"
#include "common/base/textfile.h"
#include "common/settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

// Keeps the small files beside a survey. Ini files and a text list are read into plain values, and
// changes go back to disk within the same call. A missing file counts as empty rather than as an
// error, while a failed write, deletion or rename returns false and fills the optional message.
// Pictures are looked up by name in whatever case, and whether the QR picture is on or off is held
// in its file name alone.
QList<int> SpaltenstartsLesen(const QString& pfm, int frageAnzahl) {
    QList<int> starts;
    if (!QFileInfo::exists(pfm))
        return starts;
    const TIniFile ini(pfm);
    // With 10 questions, "3; 1;x;3;99" gives 1 and 3: "x" is no number, the second 3 is a
    // duplicate and 99 is out of range. An empty text yields one empty part, which fails toInt.
    for (const QString& teil : ini.readString(QStringLiteral("Page"), QStringLiteral("Colstarts")).split(QLatin1Char(';'))) {
        bool ok = false;
        const int n = teil.trimmed().toInt(&ok);
        if (ok && n >= 1 && n <= frageAnzahl && !starts.contains(n))
            starts << n;
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

QString SpaltenstartsText(const QList<int>& starts) {
    QStringList t;
    for (int n : starts)
        t << QString::number(n);
    return t.join(QLatin1Char(';'));
}

bool SpaltenstartsSpeichern(const QString& pfm, const QList<int>& starts, QString* fehler) {
    if (starts.isEmpty()) {
        // A file that is already gone is the wanted state, so it counts as success.
        if (!QFileInfo::exists(pfm) || QFile::remove(pfm))
            return true;
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 konnte nicht gelöscht werden.").arg(pfm);
        return false;
    }
    QList<int> sortiert = starts;
    std::sort(sortiert.begin(), sortiert.end());
    TIniFile ini(pfm);
    ini.writeString(QStringLiteral("Page"), QStringLiteral("Colstarts"), SpaltenstartsText(sortiert));
    QString e;
    if (ini.updateFile(&e))
        return true;
    if (fehler)
        *fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.\n%2").arg(pfm, e);
    return false;
}

TVorbelegung VorbelegungLesen(const QString& vblg) {
    TVorbelegung v;
    v.datei = vblg;
    if (QFileInfo::exists(vblg) && ReadTextLines(vblg, v.liste) && !v.liste.isEmpty()) {
        v.vorbelegt = true;
        v.vorbelegung = v.liste.first();
    }
    return v;
}

bool VorbelegungErgaenzen(TVorbelegung& v, const QString& layoutCode, QString* fehler) {
    if (!v.vorbelegt || layoutCode.isEmpty() || v.liste.join(QStringLiteral("\r\n")).contains(layoutCode + QLatin1Char(';')))
        return true;
    QStringList neu = v.liste;
    // replace works in place, so it gets a copy; the template in v must keep its "aktuell" for the
    // next code.
    QString zeile = v.vorbelegung;
    neu << zeile.replace(QStringLiteral("aktuell"), layoutCode);
    QString e;
    if (!WriteTextLines(v.datei, neu, TextFileOptions{false, LineEnding::CrLf}, &e)) {
        if (fehler)
            *fehler = QStringLiteral("Die Vorbelegungsliste %1 konnte nicht geschrieben werden.\n%2").arg(v.datei, e);
        return false;
    }
    // v takes the new line once the file holds it, so after a failed write the code still counts
    // as missing and the call can be repeated.
    v.liste = neu;
    return true;
}

QString LayoutKennung(const QString& qdfPfad) {
    const QFileInfo fi(qdfPfad);
    const QString prv = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".prv"));
    // Without a .prv file the code rests on the file name alone.
    QString text = fi.fileName();
    if (QFileInfo::exists(prv)) {
        const TIniFile ini(prv);
        for (const QString& key : ini.keys(QStringLiteral("Print")))
            text += key + QLatin1Char('=') + ini.readString(QStringLiteral("Print"), key) + QStringLiteral("\r\n");
    }
    return CheckCode6(text.toLower());
}

QString DateiOhneGrossKlein(const QString& ordner, const QString& name) {
    if (ordner.isEmpty())
        return {};
    const QDir dir(ordner);
    // An exact match wins where the file system tells cases apart and holds several spellings.
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList dateien = dir.entryList(QDir::Files);
    for (const QString& d : dateien)
        if (d.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(d);
    return {};
}

QString LogoBildSuchen(const QString& ordner) {
    return DateiOhneGrossKlein(ordner, QStringLiteral("logo.bmp"));
}

TQrBild QrBildSuchen(const QString& ordner) {
    return {DateiOhneGrossKlein(ordner, QStringLiteral("qr.bmp")), DateiOhneGrossKlein(ordner, QStringLiteral("qr.bmph"))};
}

bool QrBildUmschalten(const QString& ordner, QString* fehler) {
    const TQrBild bild = QrBildSuchen(ordner);
    // If qr.bmp and qr.bmph both exist, the switched-off one is chosen, but QFile::rename does not
    // overwrite, so the call fails and both stay.
    const bool einsetzen = !bild.aus.isEmpty();
    QString von = einsetzen ? bild.aus : bild.an;
    if (von.isEmpty())
        von = QDir(ordner).filePath(QStringLiteral("qr.bmp"));
    const QString nach = einsetzen ? von.chopped(1) : von + QLatin1Char('h');
    if (QFile::rename(von, nach))
        return true;
    if (fehler)
        *fehler = QStringLiteral("Die Datei %1 konnte nicht in %2 umbenannt werden.")
                      .arg(QFileInfo(von).fileName(), QFileInfo(nach).fileName());
    return false;
}
