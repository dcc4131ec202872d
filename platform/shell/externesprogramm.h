// An outside program the suite starts and ends again, such as the desktop's on-screen keyboard: it
// is found on the search path (or given with its path), started detached with an argument list and
// ended by the id of the process started here, never by its name.
#pragma once
#include <QString>
#include <QStringList>

class TExternesProgramm {
public:
    TExternesProgramm() = default;
    ~TExternesProgramm() = default;
    TExternesProgramm(const TExternesProgramm&) = delete;
    TExternesProgramm& operator=(const TExternesProgramm&) = delete;

    // Starts `programm` unless the one started before still runs. False when the program is not
    // installed or does not start (nothing else happens).
    bool Starten(const QString& programm, const QStringList& argumente = {});
    // Ends the process started here (when it still runs).
    void Beenden();
    bool Laeuft() const;
    qint64 Prozess() const { return pid_; }

private:
    qint64 pid_ = 0;
};
