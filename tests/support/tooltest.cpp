// Outside-tool runner for tests.
#include "tooltest.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs outside programs for the tests and brings back what they print, write or show. laufen() is
// the common core: runTool() calls it with a fixed UTF-8 locale, and the database, office, CSV and
// window title helpers build on runTool(). AlsKontoAusfuehren() copies a program with its
// libraries, runs it through setpriv as another user and turns its sanitizer reports into test
// failures. The screen helpers start a QProcess through ORV_EIGENER_BILDSCHIRM, and
// ProgrammBeenden() finds leftover processes by an entry in their environment.
bool toolAvailable(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QProcessEnvironment WerkzeugUmgebung() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // gettext looks at LANGUAGE as well as the locale, so an inherited value could still translate
    // the messages a test reads.
    env.remove(QStringLiteral("LANGUAGE"));
    return env;
}

namespace {

// A program that does not start or runs out of time gives an untouched ToolResult, without its
// output. The time limit applies to the start and to the run separately.
ToolResult laufen(const QString& program, const QStringList& args, const QByteArray& input, int timeoutMs,
                  const QProcessEnvironment& env) {
    ToolResult r;
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(timeoutMs))
        return r;
    if (!input.isEmpty())
        p.write(input);
    // Closed even without input: a program that reads its standard input to the end would
    // otherwise wait until the time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // Waits for the killed process, so that the QProcess is not destroyed while it still runs.
        p.waitForFinished();
        return r;
    }
    // exitCode() means nothing after a crash, so a program ended by a signal gives -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

ToolResult runTool(const QString& program, const QStringList& args, const QByteArray& input, int timeoutMs) {
    return laufen(program, args, input, timeoutMs, WerkzeugUmgebung());
}

bool ProgrammKopieren(const QString& programm, const QString& ziel) {
    // QFile::copy does not overwrite, so an existing target makes this fail.
    if (!QFile::copy(programm, ziel) || !QFile::setPermissions(ziel, QFile::permissions(programm)))
        return false;
    const QString bibliotheken = QFileInfo(programm).dir().filePath(QStringLiteral("lib"));
    const QString daneben = QFileInfo(ziel).dir().filePath(QStringLiteral("lib"));
    // Without a lib folder beside the original there is nothing to link, and a lib already beside
    // the copy is kept. exists() follows links and is false for a dangling one, hence the separate
    // isSymLink().
    if (!QFileInfo(bibliotheken).isDir() || QFileInfo(daneben).exists() || QFileInfo(daneben).isSymLink())
        return true;
    // The link needs an absolute target, since a relative one would be resolved from the copy's
    // folder.
    return QFile::link(QFileInfo(bibliotheken).absoluteFilePath(), daneben);
}

namespace {

// The sanitizers' options of this process (ASAN_OPTIONS, UBSAN_OPTIONS) with their log_path moved
// into `ordner`, as "NAME=value" entries for a program another user runs: the run's own report
// folder is closed to that user. Empty when no option names a log_path.
QStringList BerichtspfadeVerlegen(const QString& ordner) {
    QStringList eintraege;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        QStringList optionen = qEnvironmentVariable(name).split(QLatin1Char(':'));
        bool verlegt = false;
        for (QString& o : optionen) {
            if (o.startsWith(QLatin1String("log_path="))) {
                // mid(9) skips "log_path=", and only the last part of the path is kept:
                // "log_path=/r/asan" becomes "log_path=/t/b/asan" for the folder /t/b. The other
                // options keep their place.
                o = QStringLiteral("log_path=") + QDir(ordner).filePath(QFileInfo(o.mid(9)).fileName());
                verlegt = true;
            }
        }
        // A variable without a log_path is not listed, so the program inherits it unchanged.
        if (verlegt)
            eintraege << QLatin1String(name) + QLatin1Char('=') + optionen.join(QLatin1Char(':'));
    }
    return eintraege;
}

// Fails the running test with every sanitizer report that a program of the user `uid` left in
// `ordner`. An entry that is not a regular file of that user (a link, a named pipe) is named and
// not read.
void BerichteMelden(const QString& ordner, uid_t uid) {
    // Opened once and without following a link; the entries are then opened relative to this
    // descriptor, not through the path again.
    const int ofd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (ofd < 0) {
        ADD_FAILURE() << "the sanitizer reports' folder " << ordner.toStdString() << " cannot be read";
        return;
    }
    const QStringList namen =
        QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : namen) {
        // O_NOFOLLOW makes opening a link fail, and O_NONBLOCK keeps a named pipe without a writer
        // from hanging the test.
        const int fd = ::openat(ofd, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        // Checked on the open descriptor, so the file examined is the file read. The owner matters
        // because a hard link to someone else's file is a regular file too.
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != uid) {
            if (fd >= 0)
                ::close(fd);
            ADD_FAILURE() << "a program run as another user left " << name.toStdString()
                          << " among its sanitizer reports, not a report file of that user (not read)";
            continue;
        }
        QFile bericht;
        // From here the QFile owns the descriptor and closes it at the end of each pass, so this
        // path has no close of its own.
        bericht.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        // Reads at most 1 MiB (1 << 20 bytes) of each report into the message.
        ADD_FAILURE() << "sanitizer report of a program run as another user (" << name.toStdString() << "):\n"
                      << bericht.read(1 << 20).toStdString();
    }
    ::close(ofd);
}

} // namespace

ToolResult OhneRootRechteAusfuehren(const QString& programm, const QStringList& args, const QString& ordner) {
    return AlsKontoAusfuehren(programm, args, ordner, TTestKonto{});
}

// Setup errors come back in the result's err, not as test failures. Only root can change the user:
// otherwise the copy runs as the current user and `konto` has no effect.
ToolResult AlsKontoAusfuehren(const QString& programm, const QStringList& args, const QString& ordner,
                              const TTestKonto& konto) {
    ToolResult r;
    QDir().mkpath(ordner);
    const QString kopie = QDir(ordner).filePath(QFileInfo(programm).fileName());
    // A copy from an earlier call must go first, because QFile::copy does not overwrite.
    QFile::remove(kopie);
    if (!QFile::copy(programm, kopie)) {
        r.err = "cannot copy " + QFile::encodeName(programm);
        return r;
    }
    ::chmod(QFile::encodeName(ordner).constData(), 0755);
    ::chmod(QFile::encodeName(kopie).constData(), 0755);
    // The copy finds the suite's shared libraries in lib/ beside it (RUNPATH $ORIGIN/lib): the ones
    // the program loads where it was built go there, as copies, since the build folder may be closed
    // to the user who runs it (a clone in a private folder).
    const QString bibliotheken = QDir(ordner).filePath(QStringLiteral("lib"));
    QDir().mkpath(bibliotheken);
    ::chmod(QFile::encodeName(bibliotheken).constData(), 0755);
    // Asks about the original, not the copy, whose lib folder may still be empty.
    const ToolResult ldd = runTool(QStringLiteral("ldd"), {programm});
    // Takes the path out of a line like "libx.so => /b/lib/libx.so (0x7f00)"; lines without such a
    // path capture nothing and are skipped below.
    static const QRegularExpression geladen(QStringLiteral("=> (/\\S+) \\("));
    for (const QString& zeile : QString::fromLocal8Bit(ldd.out).split(QLatin1Char('\n'))) {
        const QString bibliothek = geladen.match(zeile).captured(1);
        // System libraries stay where they are; the prefix "/lib" covers /lib64 too.
        if (bibliothek.isEmpty() || bibliothek.startsWith(QLatin1String("/usr/")) || bibliothek.startsWith(QLatin1String("/lib")))
            continue;
        const QString ziel = QDir(bibliotheken).filePath(QFileInfo(bibliothek).fileName());
        // A library already there is kept, so repeated runs into one folder do not copy it again.
        if (!QFileInfo::exists(ziel) && QFile::copy(bibliothek, ziel))
            ::chmod(QFile::encodeName(ziel).constData(), 0755);
    }
    // The program itself runs in the test's own locale, as the user's programs do.
    const QProcessEnvironment eigene = QProcessEnvironment::systemEnvironment();
    if (::geteuid() != 0)
        return laufen(kopie, args, {}, 60000, eigene);
    if (!toolAvailable(QStringLiteral("setpriv"))) {
        r.err = "setpriv is needed to run this case as another user";
        return r;
    }
    // The test's own runtime and temporary folders are closed to that user: it gets its own.
    const QString eigenes = QDir(ordner).filePath(
        konto.uid == 65534 ? QStringLiteral("tmp-nobody") : QStringLiteral("tmp-%1").arg(konto.uid));
    QDir().mkpath(eigenes);
    if (::chown(QFile::encodeName(eigenes).constData(), konto.uid, konto.gid) != 0) {
        r.err = "cannot hand the temporary folder to the account";
        return r;
    }
    ::chmod(QFile::encodeName(eigenes).constData(), 0700);
    // Its sanitizer reports go to a folder of its own, read back once it has ended.
    const QString berichte = QDir(ordner).filePath(
        konto.uid == 65534 ? QStringLiteral("berichte-nobody") : QStringLiteral("berichte-%1").arg(konto.uid));
    const QStringList berichtsoptionen = BerichtspfadeVerlegen(berichte);
    if (!berichtsoptionen.isEmpty()) {
        // Reports of an earlier run in the same folder would otherwise fail this test too.
        QDir(berichte).removeRecursively();
        QDir().mkpath(berichte);
        if (::chown(QFile::encodeName(berichte).constData(), konto.uid, konto.gid) != 0) {
            r.err = "cannot hand the sanitizer reports' folder to the account";
            return r;
        }
        ::chmod(QFile::encodeName(berichte).constData(), 0700);
    }
    QStringList gruppen;
    for (unsigned g : konto.gruppen)
        gruppen << QString::number(g);
    // Handed over through env behind setpriv, so LD_LIBRARY_PATH reaches only env and the program,
    // not setpriv.
    QStringList umgebung{QStringLiteral("TMPDIR=") + eigenes, QStringLiteral("XDG_RUNTIME_DIR=") + eigenes,
                         QStringLiteral("LD_LIBRARY_PATH=") + bibliotheken};
    if (!konto.name.isEmpty())
        umgebung << QStringLiteral("USER=") + konto.name << QStringLiteral("LOGNAME=") + konto.name;
    // For uid and gid 1001 without groups this runs "setpriv --reuid=1001 --regid=1001
    // --clear-groups -- env TMPDIR=... copy args". Clearing the groups keeps root's supplementary
    // groups from staying with the program.
    r = laufen(QStringLiteral("setpriv"),
               QStringList{QStringLiteral("--reuid=%1").arg(konto.uid), QStringLiteral("--regid=%1").arg(konto.gid),
                           gruppen.isEmpty() ? QStringLiteral("--clear-groups")
                                             : QStringLiteral("--groups=") + gruppen.join(QLatin1Char(',')),
                           QStringLiteral("--"), QStringLiteral("env")} +
                   umgebung + berichtsoptionen + QStringList{kopie} + args,
               {}, 60000, eigene);
    // Read after a timeout or a failed exit as well, since a sanitizer report often comes with
    // one.
    if (!berichtsoptionen.isEmpty())
        BerichteMelden(berichte, konto.uid);
    return r;
}

unsigned FreieBenutzerKennung(unsigned hoechstens) {
    unsigned uid = hoechstens;
    // Counts down to the first uid without an account: with 60000 and 59999 taken, 60000 gives
    // 59998.
    while (::getpwuid(uid))
        --uid;
    return uid;
}

unsigned FreieGruppenKennung(unsigned hoechstens) {
    for (unsigned gid = hoechstens;; --gid) {
        if (::getgrgid(gid))
            continue;
        // Nor the primary group of an account.
        bool genutzt = false;
        ::setpwent();
        // Goes through the whole account list anew for each candidate, as a primary gid need not
        // have an entry in the group database.
        while (const passwd* pw = ::getpwent())
            genutzt = genutzt || pw->pw_gid == gid;
        ::endpwent();
        if (!genutzt)
            return gid;
    }
}

QString sqlite(const QString& file, const QString& command) {
    const ToolResult r = runTool(QStringLiteral("sqlite3"), {file, command});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    // trimmed() removes the line end sqlite3 prints, and also white space at either end of the
    // value itself.
    return QString::fromUtf8(r.out).trimmed();
}

QString BeispielumfrageKopieren(const QString& beispiele, const QString& ordner) {
    for (const char* ext : {".qdf", ".qda", ".edq"}) {
        const QString name = QStringLiteral("Schuelerbefragung_2026") + QLatin1String(ext);
        // A missing source or an existing target gives an empty path; files copied before that
        // stay in `ordner`.
        if (!QFile::copy(beispiele + QLatin1Char('/') + name, ordner + QLatin1Char('/') + name))
            return {};
    }
    return ordner + QStringLiteral("/Schuelerbefragung_2026.qdf");
}

bool virtuellerBildschirmVorhanden() {
    return toolAvailable(QStringLiteral("Xvfb"));
}

void AufEigenemBildschirmStarten(QProcess& p, const QString& groesse, const QString& programm, const QStringList& args,
                                 int dpi) {
    // The size and the optional "-dpi" pair come before the program, whose own arguments follow
    // it: "1280x1024 -dpi 120 prog args". A dpi of 0 or less leaves the option out.
    QStringList vorne{groesse};
    if (dpi > 0)
        vorne << QStringLiteral("-dpi") << QString::number(dpi);
    p.start(QStringLiteral(ORV_EIGENER_BILDSCHIRM), vorne + QStringList{programm} + args);
}

QString AufVirtuellemBildschirm(const QString& programm, const QStringList& args, const QString& bildschirm,
                                const QString& fenster, const QString& aus, const QString& fensterliste) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A platform inherited from the test, such as "offscreen", would keep the program's windows
    // off the X server.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("ORV_AUS"), aus);
    env.insert(QStringLiteral("ORV_FENSTERLISTE"), fensterliste);
    env.insert(QStringLiteral("ORV_FENSTER"), fenster);
    env.insert(QStringLiteral("ORV_ENDE"), fensterliste + QStringLiteral(".gelesen"));
    p.setProcessEnvironment(env);
    // The program reports its picture ("Bild=") once its window is drawn and then waits for ORV_ENDE;
    // the window list is read then, again while the window's name has not come (at most 30 s).
    AufEigenemBildschirmStarten(p, bildschirm, QStringLiteral("sh"),
            QStringList{QStringLiteral("-c"),
                        QStringLiteral("\"$0\" \"$@\" > \"$ORV_AUS\" & p=$!; "
                                       "while kill -0 $p 2>/dev/null && ! grep -q '^Bild=' \"$ORV_AUS\"; do sleep 0.1; done; "
                                       "i=0; until LC_ALL=C.UTF-8 xwininfo -root -tree > \"$ORV_FENSTERLISTE\"; "
                                       "grep -qF \"$ORV_FENSTER\" \"$ORV_FENSTERLISTE\" || [ $i -ge 300 ] || "
                                       "! kill -0 $p 2>/dev/null; do sleep 0.1; i=$((i+1)); done; "
                                       ": > \"$ORV_ENDE\"; wait $p"),
                        programm} +
                args);
    // The wait for "Bild=" has no limit of its own and ends only with the line or the program, so
    // these 90 s bound the whole run.
    EXPECT_TRUE(p.waitForFinished(90000));
    return QString::fromLocal8Bit(p.readAllStandardError());
}

// Killing the started process does not reach its children, so afterwards every other process whose
// environment holds exactly `eintrag` ("NAME=value") is killed too. The entry must therefore be
// unique to this start.
void ProgrammBeenden(QProcess& p, const QString& eintrag) {
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(10000);
    }
    const QByteArray gesucht = eintrag.toUtf8();
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        bool zahl = false;
        // Only folders named by a number are processes. The test itself is skipped, as it may
        // carry the entry too.
        const qint64 pid = it.next().section(QLatin1Char('/'), -1).toLongLong(&zahl);
        if (!zahl || pid == ::getpid())
            continue;
        QFile umgebung(it.filePath() + QStringLiteral("/environ"));
        // Entries are separated by null bytes, so whole ones are compared: "A=1" does not match
        // "A=12". Processes that have ended or may not be read are passed over.
        if (umgebung.open(QIODevice::ReadOnly) && umgebung.readAll().split('\0').contains(gesucht))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
}

QStringList SichtbareFensterTitel(qint64 prozess) {
    QStringList titel;
    // The window manager keeps this list on the root window; without one no window is found.
    const QString liste =
        QString::fromUtf8(runTool(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST"}).out);
    static const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    for (auto m = id.globalMatch(liste); m.hasNext();) {
        const QString w = m.next().captured();
        const QString pid =
            QString::fromUtf8(runTool(QStringLiteral("xprop"), {"-id", w, "_NET_WM_PID"}).out);
        // From "_NET_WM_PID(CARDINAL) = 4711" this leaves "4711"; a window without the property
        // yields an empty text and is skipped.
        if (pid.section(QLatin1Char('='), 1).trimmed() != QString::number(prozess))
            continue;
        if (!runTool(QStringLiteral("xwininfo"), {"-id", w}).out.contains("IsViewable"))
            continue;
        const QString name =
            QString::fromUtf8(runTool(QStringLiteral("xprop"), {"-id", w, "_NET_WM_NAME"}).out);
        // Cuts from the first quote to the last, so a quote within the title does not end it
        // early.
        titel << name.section(QLatin1Char('"'), 1, -2);
    }
    return titel;
}

QByteArray waitForRecord(const QString& path, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            // The final line break marks a finished record; a file still being written is read
            // again 20 ms later until the time is up.
            if (b.endsWith('\n'))
                return b;
        }
        QThread::msleep(20);
    }
    return {};
}

namespace {

// Converts `datei` headless with LibreOffice in a profile of its own under `arbeitsOrdner`; the
// path of the converted file (extension `endung`), empty when the conversion fails.
QString officeKonvertieren(const QString& datei, const QString& arbeitsOrdner, const QString& filter,
                           const QString& endung) {
    // LibreOffice locks its profile, so a private one keeps an instance already running from
    // interfering. The option takes a URL, not a path.
    const QString profil = QUrl::fromLocalFile(arbeitsOrdner + QStringLiteral("/lo-profil")).toString();
    const ToolResult r = runTool(QStringLiteral("soffice"),
                                 {QStringLiteral("-env:UserInstallation=") + profil, QStringLiteral("--headless"),
                                  QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), arbeitsOrdner,
                                  datei},
                                 {}, 180000);
    const QString aus = arbeitsOrdner + QLatin1Char('/') + QFileInfo(datei).completeBaseName() + endung;
    // The file is looked for as well, since a normal exit alone does not show that one was
    // written. "a.b.ods" becomes "a.b" plus `endung`.
    return r.ok() && QFileInfo::exists(aus) ? aus : QString();
}

} // namespace

QString officeText(const QString& datei, const QString& arbeitsOrdner) {
    QFile txt(officeKonvertieren(datei, arbeitsOrdner, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral(".txt")));
    // A failed conversion gives an empty file name, which cannot be opened, so it ends here with
    // an empty text.
    if (!txt.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(txt.readAll());
    // Removes a byte order mark and then evens out the line ends, so tests can compare with plain
    // "\n" text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

QList<QStringList> officeTabelle(const QString& datei, const QString& arbeitsOrdner) {
    // 59 and 34 are the character codes of ";" and the double quote, and must match what
    // csvZeilen() is given below.
    const QString csv = officeKonvertieren(datei, arbeitsOrdner,
                                           QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"), QStringLiteral(".csv"));
    if (csv.isEmpty())
        return {};
    return csvZeilen(csv, QLatin1Char(';'), QStringLiteral("\""), QStringLiteral("utf-8"));
}

QList<QStringList> csvZeilen(const QString& datei, QChar trenner, const QString& quote, const QString& encoding) {
    // newline='' leaves line breaks inside quoted fields to the csv module, and strict=True turns
    // malformed input into an error. An empty quote switches quoting off.
    static const char* skript = R"(import csv, json, sys
path, delim, quote, enc = sys.argv[1:5]
with open(path, newline='', encoding=enc) as f:
    if quote:
        r = csv.reader(f, delimiter=delim, quotechar=quote, doublequote=True, strict=True)
    else:
        r = csv.reader(f, delimiter=delim, quoting=csv.QUOTE_NONE, strict=True)
    print(json.dumps([row for row in r]))
)";
    const ToolResult r = runTool(QStringLiteral("python3"),
                                 {QStringLiteral("-c"), QString::fromUtf8(skript), datei, QString(trenner), quote, encoding});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    QList<QStringList> zeilen;
    // JSON keeps separators and line breaks inside fields apart from those between them. If the
    // script fails there is no array to read, and the list stays empty.
    for (const QJsonValue& z : QJsonDocument::fromJson(r.out).array()) {
        QStringList felder;
        for (const QJsonValue& f : z.toArray())
            felder << f.toString();
        zeilen << felder;
    }
    return zeilen;
}
