// The folder walk of the questionnaire browser, on the file system's own calls: one directory
// read per folder and a status call only where the entry type is unknown or a date is asked for.
#include "browse/core/fragebogensuche.h"
#include "platform/file/atomicfile.h"

#include "common/base/pathutils.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The closing "/" in the patterns keeps a folder such as "/development/" from matching. The walk
// asks only about subfolders, so a search started in "/proc/" reads that folder itself but none
// below it.
bool istSystemordner(const QByteArray& ordner) {
    for (const char* s : {"/proc/", "/sys/", "/dev/"})
        if (ordner.startsWith(s))
            return true;
    return false;
}

// The length test comes first because name + laenge - endung.size() would otherwise point before
// the name. Case is ignored, so ".QDF" matches ".qdf".
bool endetMit(const char* name, size_t laenge, const QByteArray& endung) {
    if (laenge < size_t(endung.size()))
        return false;
    return strncasecmp(name + laenge - endung.size(), endung.constData(), endung.size()) == 0;
}

// Not every file system records a creation time. The mask tells whether stx_btime was filled in;
// if not, the time of the last change is used.
QDateTime zeitVon(const struct statx& st) {
    if (st.stx_mask & STATX_BTIME)
        return QDateTime::fromSecsSinceEpoch(st.stx_btime.tv_sec);
    return QDateTime::fromSecsSinceEpoch(st.stx_mtime.tv_sec);
}

QString fehlerText(int fehler, const QByteArray& ordner) {
    const QString pfad = QFile::decodeName(ordner);
    switch (fehler) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert: %1").arg(pfad);
    case ENOENT:
        return QStringLiteral("Ordner nicht gefunden: %1").arg(pfad);
    default:
        // Both values go into one arg call, so a "%2" inside the path is not taken for the second
        // placeholder.
        return QStringLiteral("Ordner kann nicht gelesen werden: %1 (%2)").arg(pfad, SystemFehlerText(fehler));
    }
}

// The state of one walk, shared by the recursive calls. It holds references to the caller's
// options, reporter and result list, so it must not outlive them; `fehler` may be null.
struct Lauf {
    QByteArray endung;
    const TSuchOptionen& optionen;
    const TSuchMelder& melder;
    QStringList& ergebnis;
    QStringList* fehler;

    bool imZeitraum(int dirfd, const char* name) const {
        struct statx st {};
        // For a link this dates the link itself, not its target. A file whose status cannot be
        // read is left out.
        if (statx(dirfd, name, AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &st) != 0)
            return false;
        const QDate tag = zeitVon(st).toLocalTime().date();
        // Both end days are included, and the day is taken in local time.
        return tag >= optionen.von && tag <= optionen.bis;
    }

    // False when stopped.
    bool gehen(const QByteArray& ordner, int tiefe) {
        // A stop is noticed only on entering a folder; the entries of a folder already begun are
        // read to the end.
        if (melder.abgebrochen())
            return false;
        if (melder.melden)
            melder.melden(QFile::decodeName(ordner));
        DIR* d = opendir(ordner.constData());
        if (!d) {
            if (fehler)
                fehler->append(fehlerText(errno, ordner));
            // An unreadable folder is recorded but does not end the search, since false is
            // reserved for a stop.
            return true;
        }
        const int fd = dirfd(d);
        // Subfolders are collected and entered only after closedir, so one directory is open at a
        // time however deep the walk goes.
        QList<QByteArray> unterordner;
        while (dirent* e = readdir(d)) {
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            unsigned char typ = e->d_type;
            // Some file systems do not report the entry type, so the status call supplies it,
            // without following links.
            if (typ == DT_UNKNOWN) {
                struct stat st {};
                if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                typ = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : S_ISLNK(st.st_mode) ? DT_LNK : DT_UNKNOWN;
            }
            if (typ == DT_DIR) {
                // Folders starting with "." are not entered, but files starting with "." are still
                // tested. Links to folders have a type of their own and never get here, so the
                // walk cannot run in circles.
                if (tiefe > 0 && name[0] != '.')
                    unterordner.append(ordner + name + '/');
                continue;
            }
            const size_t laenge = strlen(name);
            if (!endetMit(name, laenge, endung))
                continue;
            if (typ == DT_LNK) {
                struct stat st {};
                if (fstatat(fd, name, &st, 0) != 0 || !S_ISREG(st.st_mode))
                    continue; // a link to a folder or to nothing is no questionnaire
            } else if (typ != DT_REG) {
                continue;
            }
            // Tested last because it costs a status call per file; the name and type tests have
            // already removed most entries' need for it.
            if (optionen.zeitraum && !imZeitraum(fd, name))
                continue;
            const QString pfad = QFile::decodeName(ordner + name);
            ergebnis.append(pfad);
            if (melder.melden)
                melder.melden(pfad);
        }
        closedir(d);
        for (const QByteArray& sub : unterordner) {
            if (istSystemordner(sub))
                continue;
            if (!gehen(sub, tiefe - 1))
                return false;
        }
        return true;
    }
};

// The second comparison makes only identical texts equal. Without it "A" and "a" would tie, and
// equal paths might not end up side by side, which std::unique needs.
bool kleiner(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

} // namespace

// Unlike imZeitraum this follows a link and gives the time of its target.
QDateTime ErstellZeit(const QString& pfad) {
    struct statx st {};
    if (statx(AT_FDCWD, QFile::encodeName(pfad).constData(), 0, STATX_BTIME | STATX_MTIME, &st) != 0)
        return QFileInfo(pfad).lastModified();
    return zeitVon(st).toLocalTime();
}

bool FindFilesInDateRange(const QString& ordner, const QString& endung, QStringList& ergebnis, int tiefe,
                          const TSuchOptionen& optionen, const TSuchMelder& melder, QStringList* fehler) {
    Lauf lauf{QFile::encodeName(endung), optionen, melder, ergebnis, fehler};
    // `tiefe` counts the start folder: 1 searches only that folder, 2 its direct subfolders as
    // well.
    const bool fertig = lauf.gehen(QFile::encodeName(AddBackslash(ordner)), tiefe - 1);
    // Sorting and removing duplicates covers the whole list, including paths it held before the
    // call, and is also done after a stop.
    std::sort(ergebnis.begin(), ergebnis.end(), kleiner);
    ergebnis.erase(std::unique(ergebnis.begin(), ergebnis.end()), ergebnis.end());
    return fertig;
}

// The tab "--alle--" stores full folders; the other tabs store them without their root, which is
// the title. `i` must be a valid index.
QString TSuchReiter::pfad(qsizetype i) const {
    const TFund& f = funde.at(i);
    return titel == QLatin1String("--alle--") ? f.ordner + f.datei : titel + f.ordner + f.datei;
}

TSuchErgebnis SearchQuestionnaires(const QStringList& wurzeln, const TSuchOptionen& optionen,
                                   const TSuchMelder& melder) {
    TSuchErgebnis e;
    // Must be the first tab, because the hits below are added to reiter[0].
    e.reiter.append({QStringLiteral("--alle--"), {}});
    const QString nadel = optionen.name.toLower();
    for (const QString& wurzel : wurzeln) {
        e.protokoll.append(QStringLiteral("Suche in: ") + wurzel);
        QStringList dateien;
        if (!FindFilesInDateRange(wurzel, QStringLiteral(".qdf"), dateien, optionen.tiefe, optionen, melder,
                                  &e.fehler)) {
            e.abgebrochen = true;
            // The files found so far under the current root are dropped; the tabs of the roots
            // already finished stay.
            return e;
        }
        auto passt = [&](const QString& pfad) {
            return !optionen.namenssuche || pfad.contains(nadel, Qt::CaseInsensitive);
        };
        // In a name search a root without a hit gets no tab; without a name search it gets one
        // even if it is empty. The name is looked for in the whole path, folders included.
        if (optionen.namenssuche && std::none_of(dateien.cbegin(), dateien.cend(), passt))
            continue;
        TSuchReiter reiter{wurzel, {}};
        for (const QString& pfad : dateien) {
            if (!passt(pfad))
                continue;
            const qsizetype schnitt = pfad.lastIndexOf(QLatin1Char('/')) + 1;
            const QString ordner = pfad.left(schnitt);
            const QString datei = pfad.mid(schnitt);
            // With the root "/a/" the file "/a/b/c.qdf" is stored as "b/" and "c.qdf" here and as
            // "/a/b/" and "c.qdf" in the first tab; TSuchReiter::pfad puts both back together.
            reiter.funde.append({ordner.mid(wurzel.size()), datei});
            e.reiter[0].funde.append({ordner, datei});
        }
        e.reiter.append(reiter);
    }
    return e;
}
