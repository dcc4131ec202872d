// A window taken out of sight while another window does the work in its place (the main window
// while list entry or the evaluation is open), and put back where it was afterwards.
#pragma once
#include <QPoint>
#include <QPointer>

class QWidget;

// While it lives the window is hidden; afterwards it is shown again with its frame's corner where
// it was, also when the work ends by an error. Hidden, not moved away: a window manager keeps a
// strip of a window moved off the screen in sight (and brings it back up over the working window).
// While the window is hidden, closing the working window does not end the program.
class TAusserSicht {
public:
    explicit TAusserSicht(QWidget* fenster);
    ~TAusserSicht();
    TAusserSicht(const TAusserSicht&) = delete;
    TAusserSicht& operator=(const TAusserSicht&) = delete;

private:
    QPointer<QWidget> fenster_;
    QPoint ecke_;
    bool aktiv_ = false;
    bool quitVorher_ = true;
};
