// Search roots of the questionnaire browser.
#include "browse/core/suchwurzeln.h"

#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "main/hub/zuletztliste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Turns the lines of a recent list into folder branches to search, and adds to or removes from
// that list by path. CollectSearchRoots takes the folder above each survey's folder, keeps the
// folders sorted so that nested ones can be pruned, then widens some by one level. Network mounts
// come from a mount table whose file name is the shared state here: a function-local static that
// SetMountTabellenDatei replaces and GetNetworkDriveNames reads. Folders are compared as plain
// text prefixes, so they need their closing "/" first.
QString& mountTabellenDatei() {
    static QString datei = QStringLiteral("/proc/self/mounts");
    return datei;
}

// "\040" and the other octal escapes of the mount table.
QString mountFeld(const QString& feld) {
    const QByteArray roh = feld.toUtf8();
    QByteArray raus;
    for (qsizetype i = 0; i < roh.size(); ++i) {
        bool ok = false;
        // A backslash counts only with three octal digits behind it: "\040" gives 32, a space, and
        // the four bytes are skipped. Otherwise it is kept as it stands.
        const int code = roh[i] == '\\' && i + 3 < roh.size() ? roh.mid(i + 1, 3).toInt(&ok, 8) : 0;
        if (ok) {
            raus.append(char(code));
            i += 3;
        } else {
            raus.append(roh[i]);
        }
    }
    return QString::fromUtf8(raus);
}

bool istNetzTyp(const QString& typ) {
    static const QStringList typen = {
        QStringLiteral("nfs"),        QStringLiteral("nfs4"),       QStringLiteral("cifs"),
        QStringLiteral("smbfs"),      QStringLiteral("smb3"),       QStringLiteral("ncpfs"),
        QStringLiteral("afs"),        QStringLiteral("9p"),         QStringLiteral("ceph"),
        QStringLiteral("glusterfs"),  QStringLiteral("fuse.sshfs"), QStringLiteral("fuse.gvfsd-fuse"),
        QStringLiteral("fuse.rclone"), QStringLiteral("davfs"),     QStringLiteral("fuse.davfs2"),
    };
    return typen.contains(typ);
}

// The folder that holds the folder of `pfad`'s file, ending in "/"; empty when there is none.
QString ordnerDesOrdners(const QString& pfad) {
    // "/a/b/c.qdf" is cut to "/a/b" and then to "/a/"; "/b/c.qdf" gives "/", and "/c.qdf" gives an
    // empty text.
    QString rest = pfad;
    const qsizetype letzter = rest.lastIndexOf(QLatin1Char('/'));
    if (letzter < 0)
        return {};
    rest.truncate(letzter);
    const qsizetype vorletzter = rest.lastIndexOf(QLatin1Char('/'));
    if (vorletzter < 0)
        return {};
    return rest.left(vorletzter + 1);
}

// `ordner` must end in "/": "/dev/" matches, while "/device/" does not.
bool istSystemordner(const QString& ordner) {
    for (const char* s : {"/proc/", "/sys/", "/dev/"})
        if (ordner.startsWith(QLatin1String(s)))
            return true;
    return false;
}

// True when a subfolder of `ordner` holds a questionnaire directly.
bool unterordnerMitFragebogen(const QString& ordner) {
    QDirIterator it(ordner, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isSymLink() || fi.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString sub = AddBackslash(fi.filePath());
        if (istSystemordner(sub))
            continue;
        QDirIterator dateien(sub, {QStringLiteral("*.qdf")}, QDir::Files | QDir::Hidden);
        while (dateien.hasNext()) {
            dateien.next();
            if (dateien.fileInfo().isFile())
                return true;
        }
    }
    return false;
}

// Relies on the sort order, in which a folder stands before everything inside it; an entry is
// compared only with those ahead of it.
void beschneiden(QStringList& liste) {
    for (qsizetype i = 0; i < liste.size(); ++i)
        for (qsizetype j = liste.size() - 1; j > i; --j)
            if (liste[j].startsWith(liste[i]))
                liste.removeAt(j);
}

void sortiertEinfuegen(QStringList& liste, const QString& eintrag) {
    // The binary search needs a list that is already sorted, so roots may only be added through
    // here.
    const auto it = std::lower_bound(liste.begin(), liste.end(), eintrag);
    if (it == liste.end() || *it != eintrag)
        liste.insert(it, eintrag);
}

} // namespace

QStringList NetzlaufwerkeAusTabelle(const QString& mountTabelle) {
    QStringList orte;
    for (const QString& zeile : SplitLines(mountTabelle)) {
        const QStringList f = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 3 || !istNetzTyp(f[2]))
            continue;
        // Unescaped only after the split; a space inside a mount point would otherwise break the
        // line into wrong fields.
        const QString ort = AddBackslash(mountFeld(f[1]));
        if (!orte.contains(ort))
            orte.append(ort);
    }
    return orte;
}

void SetMountTabellenDatei(const QString& datei) {
    mountTabellenDatei() = datei;
}

QStringList GetNetworkDriveNames() {
    QFile f(mountTabellenDatei());
    // Without a readable table no mounts are known, and IstNetzpfad then recognises only the
    // double-slash forms.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return NetzlaufwerkeAusTabelle(QString::fromUtf8(f.readAll()));
}

bool IstNetzpfad(const QString& pfad, const QStringList& netzlaufwerke) {
    if (pfad.startsWith(QLatin1String("//")) || pfad.startsWith(QLatin1String("\\\\")))
        return true;
    const QString p = AddBackslash(pfad);
    for (const QString& ort : netzlaufwerke)
        if (ort != QLatin1String("/") && p.startsWith(ort))
            return true;
    return false;
}

QString LruPfad(const QString& zeile) {
    const QString pfad = TZuletztListe::PfadVonZeile(zeile).trimmed();
    return pfad.isEmpty() ? QString() : ToLinuxPath(pfad);
}

QStringList CollectSearchRoots(const QStringList& lruZeilen, bool auchNetz, const QStringList& netzlaufwerke) {
    QStringList wurzeln;
    for (const QString& zeile : lruZeilen) {
        const QString pfad = LruPfad(zeile);
        const QString ordner = ordnerDesOrdners(pfad);
        if (ordner.isEmpty())
            continue;
        if (!auchNetz && IstNetzpfad(ordner, netzlaufwerke))
            continue;
        sortiertEinfuegen(wurzeln, ordner);
    }
    beschneiden(wurzeln);
    for (QString& wurzel : wurzeln) {
        if (wurzel == QLatin1String("/"))
            continue;
        // "/a/b/" loses its last slash and is then cut to "/a/".
        QString eltern = wurzel.left(wurzel.size() - 1);
        eltern.truncate(eltern.lastIndexOf(QLatin1Char('/')) + 1);
        if (eltern.isEmpty() || istSystemordner(eltern))
            continue;
        if (unterordnerMitFragebogen(eltern))
            wurzel = eltern;
    }
    // Neighbours widened to the same parent are now equal, and equal text counts as a prefix: of
    // two "/a/" the later goes.
    beschneiden(wurzeln);
    return wurzeln;
}

QString PfadHinzufuegenZeile(const QString& qdfPfad, const QStringList& lruZeilen) {
    const QString pfad = QDir::cleanPath(qdfPfad);
    const QString ordner = ordnerDesOrdners(pfad);
    for (const QString& zeile : lruZeilen) {
        const QString vorhanden = LruPfad(zeile);
        // For "/a/b/x.qdf" an entry "/a/c/y.qdf" is enough, as both lead to "/a/"; "/a/b/c/z.qdf"
        // leads to "/a/b/" and does not count.
        if (vorhanden == pfad || (!ordner.isEmpty() && vorhanden.startsWith(ordner) &&
                                  ordnerDesOrdners(vorhanden) == ordner))
            return {};
    }
    return TZuletztListe::Beschriftung(pfad) + QLatin1Char(';') + pfad;
}

int PfadeEntfernen(QStringList& lruZeilen, const QStringList& wurzeln) {
    int weg = 0;
    for (qsizetype i = lruZeilen.size() - 1; i >= 0; --i) {
        const QString pfad = LruPfad(lruZeilen[i]);
        for (const QString& wurzel : wurzeln) {
            if (!pfad.isEmpty() && pfad.startsWith(AddBackslash(wurzel))) {
                lruZeilen.removeAt(i);
                ++weg;
                // A line inside several roots is removed and counted once.
                break;
            }
        }
    }
    return weg;
}
