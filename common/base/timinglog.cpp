// Diagnostic timing log appended to a plain-text file.
#include "common/base/timinglog.h"
#include "platform/file/gruppenordner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTime>

namespace {

struct LogState {
    // The clock runs from construction and doesn't depend on enabled, so switching the log on
    // later still gives times since the start.
    LogState() { started.start(); }
    QElapsedTimer started;
    bool enabled = false;
    QString fileName;
};

// Built at the first call, so other static initialisers can use the log whatever order they run
// in.
LogState& state() {
    static LogState s;
    return s;
}

// Starts the clock when the program is loaded, not at the first log call.
const bool kClockStarted = (state(), true);

} // namespace

void SetTimingLogEnabled(bool enabled) {
    state().enabled = enabled;
}
bool TimingLogEnabled() {
    return state().enabled;
}
void SetTimingLogFileName(const QString& fileName) {
    state().fileName = fileName;
}
QString TimingLogFileName() {
    return state().fileName;
}
qint64 TimingLogElapsed() {
    return state().started.elapsed();
}

void TimingLog(const QString& text, bool clear) {
    (void)kClockStarted;
    const LogState& s = state();
    if (!s.enabled || s.fileName.isEmpty())
        return;
    // Opened and closed for each entry, so an entry has left the program's buffer when the call
    // returns. If opening fails, the entry is dropped silently.
    QFile file(s.fileName);
    const QIODevice::OpenMode mode =
        clear ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append;
    if (!file.open(mode))
        return;
    GruppenrechteGeben(s.fileName);
    // Gives lines such as "14:03:27 [1520 msec] - text".
    const QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" [") +
                         QString::number(TimingLogElapsed()) + QStringLiteral(" msec] - ") + text +
                         QStringLiteral("\r\n");
    file.write(line.toUtf8());
}
