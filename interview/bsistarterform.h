// TBSIstarterForm, the start of screen_runner: never seen itself. Once the message loop runs it
// reads the settings, takes the survey from its argument ("IM*" and a path from the interview
// starter, a plain path from the main program, or the hand-over file), or asks for one, opens it
// for work, shows the background and the answer form for as many respondents as come, releases the
// survey and ends. Started by the interview starter it starts the starter again; started with a
// survey by the main program it starts the main program with it; else nothing.
#pragma once
#include "interview/startablauf.h"

class TBSIstarterForm : public TStartAblauf {
    Q_OBJECT
public:
    TBSIstarterForm(TTableForm* tf, const QString& programmOrdner, QObject* parent = nullptr);
    ~TBSIstarterForm() override;

    // The start routine; the interview runs inside it.
    void Starten() override;

    bool OrvantoStarten = false;
    bool Interviewmanager = false;
    QString Fragebogenname;

private:
    bool oeffnen(const QString& pfad);
    void interviewen();
};
