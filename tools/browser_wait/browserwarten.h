// The countdown of the browser delay notice: 40 ticks of 500 ms, ended early by the browser-start
// marker that a web form designer writes when its browser is ready, or when the designer the
// notice waits for no longer runs (it ended with a start message, or the browser engine ended it).
#pragma once
#include <QString>

#include <functional>

// True when a process on this machine runs the program file `programmDatei` (its executable as
// the system names it); false for a file that does not exist.
bool ProgrammLaeuft(const QString& programmDatei);

class TBrowserWarten {
public:
    // `markerFolder`: the temporary folder that holds the marker. `designerLaeuft`, when given,
    // tells whether the designer still runs.
    explicit TBrowserWarten(const QString& markerFolder, std::function<bool()> designerLaeuft = {});

    QString DelayFile() const { return delayfile_; }
    int Durchlauf() const { return durchlauf_; }

    // One tick: one tick less; a marker found is deleted and ends the countdown (also when it
    // cannot be deleted), and so does a designer that no longer runs. True when the notice is to
    // close now.
    bool Tick();

private:
    QString delayfile_;
    std::function<bool()> designerLaeuft_;
    int durchlauf_ = 40;
};
