// How the suite starts a program: with an argument list, never through a shell, and handing it only
// standard input, output and error. Every other descriptor of the starter (its files, pipes, sockets,
// the browser engine's shared memory) stays with the starter, so that nothing the starter held is
// kept open by the programs it started, nor by the ones they start in turn.
#pragma once
#include <QString>
#include <QStringList>

class QProcess;

// The highest descriptor number (exclusive) a process of this program may hold; read before a
// start, since the child may not ask for it.
int DeskriptorGrenze();

// For the child between fork and exec (async-signal-safe): marks every descriptor above standard
// error close-on-exec (below `grenze` where the system cannot mark them all at once), so that the
// program executed next inherits only 0-2. Descriptors stay open until the exec.
void NurStandardkanaeleVererben(int grenze) noexcept;

// Sets `p` up so that the program it starts inherits only standard input, output and error.
void NurStandardkanaeleVererben(QProcess& p);

// Starts `programm` (a path, or a name found on the search path) with `argumente` as a process of
// its own session that is no child of this one, inheriting only standard input, output and error
// and the working folder and environment. False when it could not be executed; its process id
// goes to `pid` when given.
bool LosgeloestStarten(const QString& programm, const QStringList& argumente, qint64* pid = nullptr);
