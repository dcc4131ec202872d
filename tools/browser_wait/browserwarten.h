// The countdown of the browser delay notice: 40 ticks of 500 ms, ended early by the browser-start
// marker that a web form designer writes when its browser is ready.
#pragma once
#include <QString>

class TBrowserWarten {
public:
    // `markerFolder`: the temporary folder that holds the marker.
    explicit TBrowserWarten(const QString& markerFolder);

    QString DelayFile() const { return delayfile_; }
    int Durchlauf() const { return durchlauf_; }

    // One tick: one tick less; a marker found is deleted and ends the countdown (also when it
    // cannot be deleted). True when the notice is to close now.
    bool Tick();

private:
    QString delayfile_;
    int durchlauf_ = 40;
};
