// The file server fixture of the tests.
#include "serverfixture.h"

#include "common/fileserver/dateiserverprotokoll.h"
#include "common/fileserver/leitung.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutexLocker>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

// The server is built and set up on the caller's thread, then moved to `thread_` and started
// there. The blocking call means that `port_` is set when the constructor returns. A failed start
// is only a failed expectation, so construction still goes on.
LaufenderServer::LaufenderServer(const QString& wurzel, const QString& schluessel,
                                 const std::function<void(TDateiServer&)>& einrichten) {
    server_ = new TDateiServer;
    server_->setWurzel(wurzel);
    server_->setSchluessel(schluessel);
    if (einrichten)
        einrichten(*server_);
    // Connected before the start, so lines logged while starting are kept too. The direct
    // connection runs the lambda on the thread that logs, hence the lock around `log_`.
    QObject::connect(
        server_, &TDateiServer::protokoll, server_,
        [this](const QString& z) {
            QMutexLocker lock(&sperre_);
            log_ << z;
        },
        Qt::DirectConnection);
    server_->moveToThread(&thread_);
    thread_.start();
    // The caller sleeps until the lambda has run in the event loop of `thread_`; called from that
    // thread itself, this would deadlock.
    QMetaObject::invokeMethod(
        server_,
        [this] {
            QString fehler;
            EXPECT_TRUE(server_->starten(0, &fehler)) << fehler.toStdString();
            port_ = server_->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

// The server is stopped and deleted on the thread it lives on, as a QObject with event handling
// must be. Only then may the loop end, and the thread has to be finished before `log_`, `sperre_`
// and `thread_` are destroyed.
LaufenderServer::~LaufenderServer() {
    QMetaObject::invokeMethod(
        server_,
        [this] {
            server_->anhalten();
            delete server_;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

// Hands out a copy made under the lock, so a caller can walk through it while the server goes on
// logging.
QStringList LaufenderServer::log() const {
    QMutexLocker lock(&sperre_);
    return log_;
}

// Looks through a fresh copy of the whole log every 5 ms, so a line written before the call counts
// as well.
bool LaufenderServer::warteAufLog(const QString& text, int ms) const {
    QDeadlineTimer frist(ms);
    while (!frist.hasExpired()) {
        for (const QString& z : log())
            if (z.contains(text))
                return true;
        QThread::msleep(5);
    }
    return false;
}

// Takes the challenge, sends answer line, request line and payload in one write, then collects
// bytes until the connection ends. Without a connection or a challenge the test gets a failure and
// all flags stay false.
RohAntwort Roh(quint16 port, const RohAnfrage& a, QByteArray* herausforderung) {
    RohAntwort r;
    TLeitung l;
    if (!l.verbinden(QStringLiteral("127.0.0.1"), port, 5000)) {
        ADD_FAILURE() << "keine Verbindung: " << l.fehlerText().toStdString();
        return r;
    }
    QByteArray h;
    if (l.zeileLesen(h, 256, a.wartenMs) != TLeitung::Status::Ok) {
        ADD_FAILURE() << "keine Herausforderung";
        return r;
    }
    if (herausforderung)
        *herausforderung = h;
    // `antwortStatt` wins over `schluessel`; with both empty the request line comes first. With
    // the id "k1" the answer line is the computed answer, a space and "k1", and the id also goes
    // into the computation.
    QByteArray senden;
    if (!a.antwortStatt.isEmpty())
        senden += a.antwortStatt + "\r\n";
    else if (!a.schluessel.isEmpty())
        senden += Dateiserver::Antwort(a.schluessel, h, a.zeile, a.kennung) +
                  (a.kennung.isEmpty() ? QByteArray() : ' ' + a.kennung) + "\r\n";
    senden += a.zeile;
    if (a.zeilenende)
        senden += "\r\n";
    senden += a.nutzlast;
    // The result is not looked at: a server that refuses early may close while data is still being
    // sent, and the reads below show how it ended.
    l.schreiben(senden, a.wartenMs);
    // Here `reset` reports the client's own reset; nothing is read afterwards.
    if (a.resetNachNutzlast) {
        l.zuruecksetzen();
        r.reset = true;
        return r;
    }
    // Ends only the sending direction: the server sees the end of the data and can still reply.
    if (a.halbSchliessen)
        l.schreibEnde();
    char puffer[65536];
    for (;;) {
        qint64 n = 0;
        // `wartenMs` limits each single read, not the whole reply. Bytes received before a reset
        // or a timeout stay in `daten`.
        const TLeitung::Status s = l.lesen(puffer, sizeof puffer, n, a.wartenMs);
        if (s == TLeitung::Status::Ok) {
            r.daten.append(puffer, n);
            continue;
        }
        r.ende = s == TLeitung::Status::Ende;
        r.reset = s == TLeitung::Status::Reset;
        r.zeitablauf = s == TLeitung::Status::Zeitablauf;
        return r;
    }
}

// Links to folders are not followed. The map is sorted by relative path, so two calls can be
// compared with ==, which shows added, removed and changed files alike.
QMap<QString, QByteArray> Fingerabdruck(const QString& ordner) {
    QMap<QString, QByteArray> m;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        QCryptographicHash h(QCryptographicHash::Sha256);
        // A file that cannot be opened keeps its entry, with the hash of no data.
        if (f.open(QIODevice::ReadOnly))
            h.addData(&f);
        m.insert(QDir(ordner).relativeFilePath(p), h.result());
    }
    return m;
}

qint64 SpeicherKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:   5120 kB" gives 5120; 0 means that the value could not be read.
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith("VmRSS:"))
            return z.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

namespace {

// Starts the test program of its own with the arguments, its standard output into `ausgabe`.
qint64 starten(const QStringList& argumente, const QString& ausgabe) {
    QList<QByteArray> teile{QByteArray(ORV_DATEISERVER_PROZESS)};
    for (const QString& a : argumente)
        teile << QFile::encodeName(a);
    // The pointers lead into the buffers of `teile`, which must stay unchanged until the spawn has
    // returned. The null pointer ends the list.
    std::vector<char*> argv;
    for (QByteArray& t : teile)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // Descriptor 1 is the child's standard output; truncating drops the lines of an earlier run.
    posix_spawn_file_actions_addopen(&aktionen, 1, QFile::encodeName(ausgabe).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    EXPECT_EQ(rc, 0) << "kann " << ORV_DATEISERVER_PROZESS << " nicht starten";
    return rc == 0 ? pid : 0;
}

// Waits until the file holds a line (at most `ms`); empty when none came.
QByteArray ersteZeile(const QString& datei, qint64 pid, int ms) {
    QDeadlineTimer frist(ms);
    while (!frist.hasExpired()) {
        QFile f(datei);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray inhalt = f.readAll();
            // Only a line with its end counts, so a half-written one is read again on the next
            // round.
            if (inhalt.contains('\n'))
                return inhalt.left(inhalt.indexOf('\n'));
        }
        int status = 0;
        if (::waitpid(pid_t(pid), &status, WNOHANG) == pid_t(pid))
            return {};
        QThread::msleep(5);
    }
    return {};
}

} // namespace

// The port file's appearance is the sign that the server listens, so one left by an earlier run
// has to go first. Port file and log lie beside the root: for "/t/wurzel" they are
// "/t/wurzel.port" and "/t/wurzel.log".
ServerProzess::ServerProzess(const QString& wurzel, const QString& schluessel, int grenze) {
    const QString portDatei = wurzel + QStringLiteral(".port");
    logDatei_ = wurzel + QStringLiteral(".log");
    QFile::remove(portDatei);
    pid_ = starten({QStringLiteral("server"), wurzel, schluessel, portDatei, QString::number(grenze)}, logDatei_);
    QDeadlineTimer frist(10000);
    while (pid_ && !frist.hasExpired() && !QFile::exists(portDatei))
        QThread::msleep(5);
    QFile f(portDatei);
    if (f.open(QIODevice::ReadOnly))
        port_ = quint16(f.readAll().toUInt());
    EXPECT_NE(port_, 0) << "der Server läuft nicht";
}

ServerProzess::~ServerProzess() {
    if (pid_)
        toeten();
}

void ServerProzess::warten() {
    int status = 0;
    ::waitpid(pid_t(pid_), &status, 0);
    // Once reaped, the process id may be given to another process; 0 keeps the destructor from
    // signalling it.
    pid_ = 0;
}

// Needs a running process: with `pid_` 0, kill() would signal the test's own process group. The
// wait has no time limit.
void ServerProzess::stoppen() {
    ::kill(pid_t(pid_), SIGTERM);
    warten();
}

void ServerProzess::toeten() {
    ::kill(pid_t(pid_), SIGKILL);
    warten();
}

QString ServerProzess::log() const {
    QFile f(logDatei_);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The writer prints "offen" only once it has the lock and the database is open, so `offen_` stays
// false when another program holds the survey.
SchreiberProzess::SchreiberProzess(const QString& qdf) {
    ausgabe_ = qdf + QStringLiteral(".schreiber");
    pid_ = starten({QStringLiteral("schreiber"), qdf}, ausgabe_);
    offen_ = ersteZeile(ausgabe_, pid_, 10000) == "offen";
}

SchreiberProzess::~SchreiberProzess() {
    if (pid_) {
        ::kill(pid_t(pid_), SIGKILL);
        int status = 0;
        ::waitpid(pid_t(pid_), &status, 0);
    }
}

int SchreiberProzess::stoppen() {
    ::kill(pid_t(pid_), SIGTERM);
    int status = 0;
    ::waitpid(pid_t(pid_), &status, 0);
    pid_ = 0;
    QFile f(ausgabe_);
    // The exit code means something only after a normal exit, so WIFEXITED is asked first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !f.open(QIODevice::ReadOnly))
        return -1;
    // A good run leaves two lines: "offen" and, say, "57", which gives 57. Any other number of
    // lines gives -1.
    const QList<QByteArray> zeilen = f.readAll().trimmed().split('\n');
    return zeilen.size() == 2 ? zeilen.at(1).toInt() : -1;
}
