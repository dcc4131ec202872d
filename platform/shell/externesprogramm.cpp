// Outside programs started and ended by process id.
#include "platform/shell/externesprogramm.h"

#include "platform/shell/prozessstart.h"

#include <QStandardPaths>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

// Holds the id of one detached process: a start returns true at once while that process exists and
// otherwise stores the id LosgeloestStarten reports, and ending sends SIGTERM to that id and
// forgets it.
bool TExternesProgramm::Starten(const QString& programm, const QStringList& argumente) {
    if (Laeuft())
        return true;
    pid_ = 0;
    if (programm.trimmed().isEmpty())
        return false;
    const QString pfad = programm.contains(QLatin1Char('/')) ? programm : QStandardPaths::findExecutable(programm);
    if (pfad.isEmpty())
        return false;
    qint64 pid = 0;
    if (!LosgeloestStarten(pfad, argumente, &pid) || pid <= 0)
        return false;
    pid_ = pid;
    return true;
}

bool TExternesProgramm::Laeuft() const {
    // Signal 0 delivers nothing; kill only checks that the process can be signalled.
    return pid_ > 0 && ::kill(pid_t(pid_), 0) == 0;
}

void TExternesProgramm::Beenden() {
    if (pid_ > 0 && ::kill(pid_t(pid_), 0) == 0)
        ::kill(pid_t(pid_), SIGTERM);
    pid_ = 0;
}
