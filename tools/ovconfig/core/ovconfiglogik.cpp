// The set-up wizard's work without windows.
#include "tools/ovconfig/core/ovconfiglogik.h"
#include "platform/file/gruppenordner.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/streamcopy.h"
#include "platform/file/eigenerordner.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>

namespace {

// Reads the suite's set-up values from orvanto4.ini into `w`, checks them and writes them back,
// then fills the data folder and, if wanted, a kiosk folder. ReadPaths, ReadNetMode and ReadProxy
// load `w`, the wizard changes it, and Fertig saves it. CheckFolder leaves the resolved, existing
// data folder in internerBeispielePfad; while that is empty, no examples or scan list are copied.
// Fertig copies only after the ini file was saved, and the copying steps report file by file in
// the caller's log instead of failing the whole run.
const QString kData = QStringLiteral("Data");
const QString kStart = QStringLiteral("Start");
const QString kSecurity = QStringLiteral("security");

// The counterpart of the reading side, which takes exactly "1" as true.
QString flag(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// A folder text with its closing separator ("\\" when the text uses only that one, else "/").
QString mitTrenner(const QString& text) {
    // An empty text must stay empty: with a separator added it would become "/", the root folder.
    // "C:\daten" becomes "C:\daten\", while "daten" and the mixed "C:\a/b" get "/".
    if (text.isEmpty() || text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('\\')))
        return text;
    return text + (text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                                           : QLatin1Char('/'));
}

// Any text beginning with "[" counts, whether or not the placeholder is a known one.
bool mitMakro(const QString& text) {
    return text.trimmed().startsWith(QLatin1Char('['));
}

// The closing bracket is part of the comparison, so "[user]" does not cover "[userfolder]", which
// needs its own test. Upper and lower case are equal: "[USER]orvanto4/" matches.
bool istUserMakro(const QString& text) {
    const QString t = text.trimmed();
    return t.startsWith(QLatin1String("[user]"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("[userfolder]"), Qt::CaseInsensitive);
}

} // namespace

// Only builds the text, with its closing separator; no folder is created here.
QString DatenOrdnerVorschlag() {
    return QDir::home().filePath(QStringLiteral("daten/orvanto4")) + QLatin1Char('/');
}

// Judges a single character. The brackets are allowed because placeholders such as "[user]" are
// typed into the same paths. Letters outside a to z, the umlauts and ß, such as "é", are refused.
bool PfadZeichenErlaubt(QChar c) {
    static const QString andere = QStringLiteral("-_ :\\/.[]äöüÄÖÜß");
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || andere.contains(c);
}

// Members are initialised in the order of their declaration, not of this list, so iniName must
// stay declared before ini_, which is built from it.
TOvConfig::TOvConfig(const QString& programmOrdner)
    : iniName(QDir(programmOrdner).filePath(QStringLiteral("orvanto4.ini"))), programmOrdner_(programmOrdner),
      ini_(iniName) {}

// Without an ini file the values already in `w` stay as they are.
void TOvConfig::ReadPaths() {
    if (!ini_.Existiert())
        return;
    // The default depends on whether the entry exists, not on its text, so a path left empty on
    // purpose is not replaced.
    auto lesen = [&](const QString& key, const QString& def) {
        return ini_.HatEintrag(kData, key) ? ini_.ReadIniEntry(kData, key) : def;
    };
    w.pfad = lesen(QStringLiteral("Datapath"), QStringLiteral("[user]orvanto4/"));
    w.docPfad = lesen(QStringLiteral("Docpath"), QStringLiteral("[user]orvanto4/doc/"));
    w.scanPfad = lesen(QStringLiteral("Scanpath"), QStringLiteral("[user]orvanto4/scan/"));
    w.sharedFolder = lesen(QStringLiteral("sharedpath"), QStringLiteral("[shared]orvanto4/"));
}

// A missing or unknown mode counts as 0, the single mode. `rolle` is set only for the four network
// words; in the other modes it keeps its earlier value.
void TOvConfig::ReadNetMode() {
    w.runmodus = 0;
    const QString mode = ini_.ReadIniEntry(kStart, QStringLiteral("netmode")).toLower();
    if (mode == QLatin1String("single")) {
        w.runmodus = 0;
    } else if (mode == QLatin1String("folder")) {
        w.runmodus = 1;
    } else if (mode == QLatin1String("client") || mode == QLatin1String("master") || mode == QLatin1String("server") ||
               mode == QLatin1String("automatic")) {
        w.runmodus = 2;
        w.rolle = mode == QLatin1String("client")   ? TNetzRolle::Client
                  : mode == QLatin1String("master") ? TNetzRolle::Master
                  : mode == QLatin1String("server") ? TNetzRolle::Server
                                                    : TNetzRolle::Automatik;
    }
    w.masterIP = ini_.ReadIniEntry(kStart, QStringLiteral("MasterIP"));
    w.serverIP = ini_.ReadIniEntry(kStart, QStringLiteral("ServerIP"));
    // These switches are on only for exactly "1"; a missing entry or a word such as "true" reads
    // as off.
    w.intranet = ini_.ReadIniEntry(kStart, QStringLiteral("intranet")) == QLatin1String("1");
    w.touchscreen = ini_.ReadIniEntry(kStart, QStringLiteral("touchscreen")) == QLatin1String("1");
    w.interviewlock = ini_.ReadIniEntry(kSecurity, QStringLiteral("interviewlock")) == QLatin1String("1");
    w.asShell = ini_.ReadIniEntry(kSecurity, QStringLiteral("asShell")) == QLatin1String("1");
    w.interviewPassword = ini_.ReadIniEntry(kSecurity, QStringLiteral("Interviewpassword"));
}

void TOvConfig::ReadProxy() {
    w.proxy.Laden(ini_);
}

// Returns true only when the folder exists at the end, created here if need be, and then stores
// its resolved path. The stored path is cleared first, so a failed check never leaves an earlier
// folder as the target for copying.
bool TOvConfig::CheckFolder(const QString& folder) {
    internerBeispielePfad.clear();
    const QString real = ResolvePathPlaceholders(folder);
    if (real.isEmpty())
        return false;
    if (!QFileInfo(real).isDir()) {
        // A folder in the user's own area is created without asking; any other missing folder
        // needs a yes.
        if (!istUserMakro(folder) &&
            AskUser(QStringLiteral("Der gewählte Ordner existiert nicht. \r\nSoll er angelegt werden?"), mtConfirmation,
                    mbYesNo) != mrYes)
            return false;
        // A folder named with "[user]" lies in each user's own documents: it is made for the user
        // alone (rights 0700), as the programs make their default data folder.
        const bool angelegt = istUserMakro(folder) ? EigenenOrdnerAnlegen(real) : OrdnerAnlegen(real);
        // For a "[user]" folder a failure brings no message; the test below then returns false
        // silently.
        if (!angelegt && !istUserMakro(folder)) {
            AskUser(QStringLiteral("Der Ordner konnte nicht angelegt werden."), mtWarning, mbOK);
            return false;
        }
    }
    if (!QFileInfo(real).isDir())
        return false;
    internerBeispielePfad = real;
    return true;
}

// Shows the resolved folder once CheckFolder has succeeded, and before that the text as it was
// entered.
QString TOvConfig::ZielText() const {
    return internerBeispielePfad.isEmpty() ? w.pfad : QDir::toNativeSeparators(internerBeispielePfad);
}

bool TOvConfig::CheckIpAddress(const QString& text) {
    if (text.isEmpty())
        return true;
    const QStringList teile = text.split(QLatin1Char('.'));
    if (teile.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int n = teile.at(i).toInt(&ok);
        if (!ok || teile.at(i).isEmpty() || n < 0 || n > 255)
            return false;
    }
    return true;
}

// Gives the number of the first bad field: 1 for the master address, 2 for the server address, 0
// when neither is bad. If both are bad, only the master is reported.
int TOvConfig::CheckIpAddresses() const {
    if (!CheckIpAddress(w.masterIP))
        return 1;
    if (!CheckIpAddress(w.serverIP))
        return 2;
    return 0;
}

// Does more than build a text: for a path without a placeholder it calls CheckFolder, which may
// ask the user, create the folder and set the target for the later copying. The result of that
// check does not matter here, so the path is written even when the user declines. For a path with
// a placeholder, internerBeispielePfad stays as an earlier check left it.
QString TOvConfig::DatenPfadZumSchreiben() {
    const QString text = w.pfad.trimmed();
    if (!mitMakro(text)) {
        // The typed folder is the survey folder, with or without its closing separator.
        const QString folder = mitTrenner(text);
        CheckFolder(folder);
        return folder;
    }
    return internerBeispielePfad.isEmpty() ? mitTrenner(text) : text;
}

void TOvConfig::writeNetModeAndProxy() {
    QString mode;
    switch (w.runmodus) {
    case 0: mode = QStringLiteral("single "); break;
    case 1: mode = QStringLiteral("folder "); break;
    default:
        switch (w.rolle) {
        case TNetzRolle::Client: mode = QStringLiteral("client "); break;
        case TNetzRolle::Master: mode = QStringLiteral("master "); break;
        case TNetzRolle::Server: mode = QStringLiteral("server "); break;
        case TNetzRolle::Automatik: mode = QStringLiteral("automatic "); break;
        }
    }
    ini_.WriteIniEntry(kStart, QStringLiteral("netmode"), mode);
    // The addresses belong to the network mode only. In the other modes their entries in the file
    // are left alone, so values entered earlier are still there after switching back.
    if (w.runmodus == 2) {
        ini_.WriteIniEntry(kStart, QStringLiteral("MasterIP"), w.masterIP);
        ini_.WriteIniEntry(kStart, QStringLiteral("ServerIP"), w.serverIP);
    }
    w.proxy.Schreiben(ini_);
}

// False means the ini file could not be saved and nothing was copied. After a successful save the
// result is true even if single files fail to copy; those show up in `log` only.
bool TOvConfig::Fertig(QStringList& log, QString* fehler) {
    // The file is read again before the entries are set, so that saving builds on its present
    // content and the log holds only this run's changes.
    ini_.NeuLaden();
    ini_.ProtokollLeeren();
    // Must come before the copying below, because this call may set internerBeispielePfad.
    const QString datenPfad = DatenPfadZumSchreiben();
    ini_.WriteIniEntry(kData, QStringLiteral("Datapath"), datenPfad);
    ini_.WriteIniEntry(kData, QStringLiteral("Docpath"), w.docPfad);
    ini_.WriteIniEntry(kData, QStringLiteral("Scanpath"), w.scanPfad);
    ini_.WriteIniEntry(kData, QStringLiteral("sharedpath"), w.sharedFolder);
    writeNetModeAndProxy();
    ini_.WriteIniEntry(kStart, QStringLiteral("intranet"), flag(w.intranet));
    ini_.WriteIniEntry(kStart, QStringLiteral("touchscreen"), flag(w.touchscreen));
    ini_.WriteIniEntry(kSecurity, QStringLiteral("interviewlock"), flag(w.interviewlock));
    ini_.WriteIniEntry(kSecurity, QStringLiteral("asShell"), flag(w.asShell));
    ini_.WriteIniEntry(kSecurity, QStringLiteral("interviewPassword"), w.interviewPassword);
    if (!ini_.Speichern(fehler)) {
        // Drops the entries that were set but not saved, so that later reads, as in AbbruchOrdner,
        // see what is in the file.
        ini_.NeuLaden();
        return false;
    }
    log << ini_.Protokoll();
    if (w.beispieleKopieren && !internerBeispielePfad.isEmpty())
        CopyExamples(internerBeispielePfad, log);
    if (!internerBeispielePfad.isEmpty() && QFileInfo(internerBeispielePfad).isDir()) {
        const QString ziel = QDir(internerBeispielePfad).filePath(QStringLiteral("scanlist.txt"));
        const QString quelle = QDir(programmOrdner_).filePath(QStringLiteral("scanlist.txt"));
        // A scan list already in the data folder is kept, since the user may have changed it.
        if (!QFileInfo::exists(ziel) && QFileInfo::exists(quelle) && StreamCopyFile(quelle, ziel))
            log << QStringLiteral("kopiert: ") + QStringLiteral("scanlist.txt");
        OrdnerAnlegen(QDir(internerBeispielePfad).filePath(QStringLiteral("_scan")));
    }
    if (w.asShell)
        PrepareKiosk(log);
    return true;
}

// Adds the examples to `ziel` without replacing existing files, so it can be run repeatedly. False
// means only that there is no examples folder; files that fail to copy are logged and the rest go
// on.
bool TOvConfig::CopyExamples(const QString& ziel, QStringList& log) {
    const QString quelle = QDir(programmOrdner_).filePath(QStringLiteral("beispiele"));
    if (!QFileInfo(quelle).isDir()) {
        AskUser(QStringLiteral("In \"%1\" wurden keine Beispiele gefunden!\r\nDeshalb wurde nichts kopiert.")
                    .arg(QDir::toNativeSeparators(quelle)),
                mtInformation, mbOK);
        return false;
    }
    const QDir basis(quelle);
    // Hidden files and subfolders are included. The names are collected and sorted first, which
    // gives the copying and the log a fixed order.
    QDirIterator it(quelle, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList dateien;
    while (it.hasNext())
        dateien << it.next();
    dateien.sort();
    for (const QString& datei : dateien) {
        const QString relativ = basis.relativeFilePath(datei);
        // The user's list of recent network addresses is never replaced by the examples' one.
        if (relativ.compare(QLatin1String("iphist.dat"), Qt::CaseInsensitive) == 0)
            continue;
        const QString nach = QDir(ziel).filePath(relativ);
        if (QFileInfo::exists(nach)) {
            log << QStringLiteral("vorhanden: ") + QDir::toNativeSeparators(nach);
            continue;
        }
        OrdnerAnlegen(QFileInfo(nach).absolutePath());
        QString fehler;
        if (StreamCopyFile(datei, nach, {}, &fehler))
            log << QStringLiteral("kopiert: ") + QDir::toNativeSeparators(nach);
        else
            log << fehler;
    }
    return true;
}

// The entry may hold placeholders, which are resolved here; the default already is a full path.
QString TOvConfig::KioskOrdner() const {
    const QString wert = ini_.ReadIniEntry(kStart, QStringLiteral("kioskpath"));
    return wert.isEmpty() ? QDir::home().filePath(QStringLiteral("orvkiosk")) + QLatin1Char('/')
                          : ResolvePathPlaceholders(wert);
}

// Copies the files named in tablet.fls, one relative path per line, into the kiosk folder, keeping
// their subfolders. If the list cannot be opened there is nothing to prepare, and it returns
// without a log line.
void TOvConfig::PrepareKiosk(QStringList& log) {
    const QString liste = QDir(programmOrdner_).filePath(QStringLiteral("tablet.fls"));
    QFile f(liste);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QString kiosk = KioskOrdner();
    OrdnerAnlegen(kiosk);
    // Resolves symbolic links and gives an absolute path, the fixed prefix each listed source is
    // compared with below.
    const QString basis = QDir(programmOrdner_).canonicalPath();
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    bool programmKopiert = false;
    for (QString zeile : zeilen) {
        // Trimming also removes the "\r" left over from CR LF line ends, and "bin\tool" becomes
        // "bin/tool".
        zeile = zeile.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (zeile.isEmpty())
            continue;
        const QString quelle = QDir::cleanPath(QDir(basis).filePath(zeile));
        // Keeps both source and destination inside their folders. "../x" is skipped, while
        // "a/../b" is cleaned to "b" and accepted. The "/" after `basis` matters: without it, a
        // neighbour such as "/opt/suite-old" would pass as lying in "/opt/suite". It also rejects
        // ".", the program folder itself.
        if (QDir::isAbsolutePath(zeile) || QDir::cleanPath(zeile).startsWith(QLatin1String("..")) ||
            !quelle.startsWith(basis + QLatin1Char('/'))) {
            log << QStringLiteral("übersprungen: ") + zeile;
            continue;
        }
        const QString nach = QDir(kiosk).filePath(QDir::cleanPath(zeile));
        OrdnerAnlegen(QFileInfo(nach).absolutePath());
        QString fehler;
        if (QFileInfo(quelle).isFile() && StreamCopyFile(quelle, nach, {}, &fehler)) {
            log << QStringLiteral("kopiert: ") + QDir::toNativeSeparators(nach);
            // Stays true once a single executable file was copied; this decides whether the
            // libraries follow.
            programmKopiert = programmKopiert || QFileInfo(quelle).isExecutable();
        } else {
            // An empty `fehler` here means that the source is not a file, so the line is reported
            // as missing; otherwise the copy's own reason is logged.
            log << (fehler.isEmpty() ? QStringLiteral("fehlt: ") + zeile : fehler);
        }
    }
    // A program of the suite loads the suite's shared libraries from lib/ beside it: they go along.
    const QDir bibliotheken(QDir(basis).filePath(QStringLiteral("lib")));
    if (!programmKopiert || !bibliotheken.exists())
        return;
    const QString ziel = QDir(kiosk).filePath(QStringLiteral("lib"));
    OrdnerAnlegen(ziel);
    // Only files directly in lib are taken, sorted by name; its subfolders are not entered.
    for (const QFileInfo& bibliothek : bibliotheken.entryInfoList(QDir::Files, QDir::Name)) {
        const QString nach = QDir(ziel).filePath(bibliothek.fileName());
        QString fehler;
        if (StreamCopyFile(bibliothek.filePath(), nach, {}, &fehler))
            log << QStringLiteral("kopiert: ") + QDir::toNativeSeparators(nach);
        else
            log << fehler;
    }
}

// Takes the first that is not empty: the saved path, the path in `w` with a closing separator,
// then a folder in the user's documents. The saved text is returned as it stands, so placeholders
// in it are not resolved here.
QString TOvConfig::AbbruchOrdner() const {
    QString ordner = ini_.ReadIniEntry(kData, QStringLiteral("Datapath"));
    if (ordner.isEmpty())
        ordner = mitTrenner(w.pfad.trimmed());
    if (ordner.isEmpty())
        ordner = GetMyDocumentsFolder() + QStringLiteral("/orvanto/");
    return ordner;
}

bool TOvConfig::ScanVorhanden() const {
    return QFileInfo(QDir(programmOrdner_).filePath(QStringLiteral("orvscan"))).isFile();
}

// Takes the first match in the order the system lists its addresses, so on a machine with several
// adapters it need not be the one the other computers use. Without a network it falls back to the
// loopback address.
QString TOvConfig::EigeneIpAdresse() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}
