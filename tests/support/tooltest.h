// Runs an outside tool (sqlite3, crudini, pspp, pdftotext, zbarimg, ...) for independent checks.
#pragma once
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

struct ToolResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool ok() const { return exitCode == 0; }
};

// True when `program` is found on PATH.
bool toolAvailable(const QString& program);
// The environment an outside tool runs in: the test's own with the locale C.UTF-8 for every
// category and no LANGUAGE, so that what the tool prints (window titles, texts, messages) reads the
// same for any account, one with no locale set too.
QProcessEnvironment WerkzeugUmgebung();
// Runs the outside tool `program` with `args` (no shell) in WerkzeugUmgebung(), feeding `input` on
// stdin; waits at most `timeoutMs`.
ToolResult runTool(const QString& program, const QStringList& args, const QByteArray& input = {},
                   int timeoutMs = 60000);
// Copies the program `programm` to `ziel` with its rights, so that the copy runs there as the
// original does: a program of the program folder finds the suite's shared libraries in lib/ beside
// it, which becomes a link to the program folder's one where the copy's folder has none.
bool ProgrammKopieren(const QString& programm, const QString& ziel);
// Runs `programm` with `args` as a user who is not root, for cases that root's rights would hide (a
// read-only file or folder): as root as the user "nobody" (uid and gid 65534, no groups) through
// setpriv, otherwise as the test's own user. The program runs from a copy in `ordner` (made and
// opened to every user; the folders above it must let every user through), with the suite's
// shared libraries it loads copied beside it, so that a build folder that user cannot reach does
// not matter. In a sanitized run (a log_path in ASAN_OPTIONS or UBSAN_OPTIONS) "nobody" writes its
// reports into a folder of the case's own in `ordner`, and each one it left fails the test.
ToolResult OhneRootRechteAusfuehren(const QString& programm, const QStringList& args, const QString& ordner);
// An account a test runs a part as: its user and group id, the further groups it belongs to, and
// the name its programs take from USER and LOGNAME (left as they are when empty).
struct TTestKonto {
    unsigned uid = 65534;
    unsigned gid = 65534;
    QList<unsigned> gruppen;
    QString name;
};
// OhneRootRechteAusfuehren as the account `konto` (run as root; otherwise as the test's own user).
ToolResult AlsKontoAusfuehren(const QString& programm, const QStringList& args, const QString& ordner,
                              const TTestKonto& konto);
// The highest user id, and group id, up to `hoechstens` that no account of this computer has (for
// accounts a test makes up); a group id that no account has as its group either.
unsigned FreieBenutzerKennung(unsigned hoechstens = 64000);
unsigned FreieGruppenKennung(unsigned hoechstens = 64000);
// Runs sqlite3 on a database file with one command; its output without the final line break. A
// failure of the tool fails the test.
QString sqlite(const QString& file, const QString& command);
// Waits until `path` exists and holds a whole line (ends with a line feed); returns its content,
// empty after `ms` milliseconds. For files that a started program writes.
QByteArray waitForRecord(const QString& path, int ms = 30000);
// Copies the example survey "Schuelerbefragung_2026" (.qdf, .qda, .edq) from the folder of the
// built examples into `ordner`; the path of its .qdf, empty when a file could not be copied.
QString BeispielumfrageKopieren(const QString& beispiele, const QString& ordner);
// The titles of the windows of process `prozess` that the window manager lists and that are on the
// screen (xprop, xwininfo), in the manager's order.
QStringList SichtbareFensterTitel(qint64 prozess);
// Ends (SIGKILL, so that no closing of a window runs: a satellite that closes starts the main program
// again) the program `p` a test started, and every other process whose environment holds `eintrag`
// ("NAME=value"): what that program started in turn (the browser engine's helpers, a program it
// handed over to), when the test gave it a mark of its own in its environment.
void ProgrammBeenden(QProcess& p, const QString& eintrag);
// True when a virtual X screen can be started (Xvfb on PATH).
bool virtuellerBildschirmVorhanden();
// Starts `programm` with `args` in `p` on a virtual X screen of its own of `groesse` ("1024x768"),
// with `dpi` dots per inch when given: the program's DISPLAY names it, and the screen ends with the
// program. Screens of this kind run side by side.
void AufEigenemBildschirmStarten(QProcess& p, const QString& groesse, const QString& programm,
                                 const QStringList& args, int dpi = 0);
// Runs `programm` with `args` on a virtual screen of its own of `bildschirm` ("1024x768"), its
// standard output into the file `aus`, and waits for its end (at most 90 s). Once the program has
// printed its line "Bild=" (see bildschirmprogramm.h), the window list (xwininfo -root -tree, in the
// locale C.UTF-8) is written to the file `fensterliste`, until a line holds `fenster` (at most 30 s),
// and the program is let go. Returns what the screen's starter wrote to its error output;
// `fensterliste` is missing when no virtual display could be started.
QString AufVirtuellemBildschirm(const QString& programm, const QStringList& args, const QString& bildschirm,
                                const QString& fenster, const QString& aus, const QString& fensterliste);
// The text LibreOffice reads from a document (RTF, DOCX, ...), converted headless in a profile of
// its own under `arbeitsOrdner`; empty when the conversion fails. Needs `soffice` on PATH.
QString officeText(const QString& datei, const QString& arbeitsOrdner);
// The first sheet of a workbook (or any file LibreOffice opens as a table), converted to CSV the
// same way and read back by Python's csv module: one list of cell texts per row.
QList<QStringList> officeTabelle(const QString& datei, const QString& arbeitsOrdner);
// The rows of a separated file as Python's csv module reads them (no quoting when `quote` is
// empty; "utf-8-sig" skips a byte-order mark).
QList<QStringList> csvZeilen(const QString& datei, QChar trenner, const QString& quote,
                             const QString& encoding = QStringLiteral("utf-8-sig"));
