// The start of rawdata_view (and of basic_eval, which shows the same window in counting mode): a
// start object that is never seen. Once the message loop runs it reads the settings, takes the
// survey from the command line or the hand-over file (or asks for one), opens it, shows the
// raw-data list window, closes the survey's databases and ends the program. When the survey came
// from the command line or the hand-over file the main program is started again with it at the
// end.
#pragma once
#include <QObject>
#include <QString>

class QTimer;
class TTableForm;

class Trawdata_viewForm : public QObject {
    Q_OBJECT
public:
    // `tf` is the program's survey module; `programmOrdner` the folder of the programs and of the
    // main settings file; `rohauswerten` shows the window in counting mode (the basic count).
    Trawdata_viewForm(TTableForm* tf, const QString& programmOrdner, QObject* parent = nullptr,
                      bool rohauswerten = false);
    ~Trawdata_viewForm() override;

    // Arms the start-up (the first tick of the timer after 100 ms).
    void FormShow();
    // The start-up work; the window runs inside it.
    void BefragungStarten();
    // Opens the survey for work and reads the questions; false (the user told why) when it cannot.
    bool FragebogenOeffnen(const QString& pfad);
    void DatenbankenSchliessen();
    // Starts orvanto4 with the survey when it came from the caller.
    void HauptprogrammStarten();

    bool OrvantoStarten = false;
    bool opened = false;
    QString Fragebogenname;

private:
    void tick();
    void bericht(const QString& zeile) const;

    TTableForm* tf_;
    QString programmOrdner_;
    bool rohauswerten_;
    QTimer* Timer1;
    int tag_ = 0;
};
