// Tbg2form, the runner's background: a form without frame that covers the monitor the interview
// runs on (the second monitor in the modes 2 and -2 when there is one, else the first) and shows
// nothing but its plain background, so that nothing else of the desktop can be reached around the
// interview window.
#pragma once
#include <QWidget>

class Tbg2form : public QWidget {
    Q_OBJECT
public:
    explicit Tbg2form(QWidget* parent = nullptr);
    // Covers the monitor again.
    void platzieren();

protected:
    void showEvent(QShowEvent* event) override;
};
