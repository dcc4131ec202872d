// The launcher of the suite's satellite programs: it turns a program number into the executable of
// the program folder, hands the open survey over (launch argument and, when the settings ask for
// it, the hand-over file), lets the caller close the survey and starts the program with an
// argument list. A successful start means the calling main program ends now.
#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// What a start needs to know of its surroundings.
struct TStartUmgebung {
    QString programFolder;  // folder of the running executable, where the programs lie
    QString handOverFolder; // folder of the hand-over file (the data folder of the settings)
    QString computerName;   // part of the hand-over file's name
    QString tempFolder;     // folder of the browser-start marker
    bool paramFile = false; // write the hand-over file
};

struct TStartErgebnis {
    enum Ausgang {
        Gestartet,            // started: the caller ends its program now
        ProgrammFehlt,        // no executable for the number; nothing changed
        ParameterDateiFehler, // the hand-over file could not be written; nothing started, survey open
        StartFehler,          // the executable did not start; the survey is already closed
    };
    Ausgang ausgang = ProgrammFehlt;
    QString programm;  // program name of the table (may be empty)
    QString argument;  // the launch argument used
    QString fehler;    // detail of ParameterDateiFehler
    int shellCode = 0; // code for the start error text of StartFehler (2 missing, 5 not allowed, 0 other)

    bool gestartet() const { return ausgang == Gestartet; }
};

class TProgrammStarter {
public:
    // Starts `program` with `args` detached; false when it did not start.
    using ProzessStarter = std::function<bool(const QString& program, const QStringList& args)>;

    explicit TProgrammStarter(TStartUmgebung umgebung);

    // Called once the survey has been handed over and before the program starts: frees the
    // survey's databases and closes the survey. Also called when no survey is open.
    void setSurveySchliessen(std::function<void()> schliessen) { schliessen_ = std::move(schliessen); }
    // Replaces the way processes are started (default: StarteLosgeloest).
    void setProzessStarter(ProzessStarter starter) { starter_ = std::move(starter); }

    // Starts program `nummer` for the survey `surveyPath` (the path of its questions database;
    // empty or a missing file: no survey is handed over).
    TStartErgebnis ProgrammStarten(int nummer, const QString& surveyPath);

    const TStartUmgebung& umgebung() const { return umgebung_; }

    // Default process start: detached with the argument list, no shell, inheriting only standard
    // input, output and error.
    static bool StarteLosgeloest(const QString& program, const QStringList& args);

private:
    TStartUmgebung umgebung_;
    std::function<void()> schliessen_;
    ProzessStarter starter_;
};
