// TBSIStarter, the start of screen_designer: never seen itself. Once the message loop runs it reads
// the settings, takes the survey from its argument (or the hand-over file), or asks for one, opens
// it for work and, when the questionnaire is valid, shows the design window with the answer form
// as its preview. Afterwards the survey settings file goes back into the survey, the survey is
// released and, when the survey came from the caller, the main program is started with it again.
#pragma once
#include "interview/startablauf.h"

class TBSIStarter : public TStartAblauf {
    Q_OBJECT
public:
    TBSIStarter(TTableForm* tf, const QString& programmOrdner, QObject* parent = nullptr);
    ~TBSIStarter() override;

    void Starten() override;

    bool OrvantoStarten = false;
    QString Fragebogenname;

private:
    void gestalten();
};
