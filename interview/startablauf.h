// The start-up the interview programs share, by an object that is never seen: the first tick of
// its timer (100 ms after the message loop runs) runs the program's start routine, in which its
// window runs; the second tick releases the survey's databases and ends the program.
#pragma once
#include <QObject>
#include <QString>

class QTimer;
class TTableForm;

class TStartAblauf : public QObject {
    Q_OBJECT
public:
    TStartAblauf(TTableForm* tf, const QString& programmOrdner, QObject* parent = nullptr);

    // Arms the start-up.
    void FormShow();
    // The program's start routine.
    virtual void Starten() = 0;
    // Closes the survey's tables and databases.
    void DatenbankenSchliessen();

protected:
    // Asks "Soll jetzt eine Befragung geöffnet werden?" and, on Yes, for a questionnaire in the data
    // folder of the settings read; the path chosen, else empty. `bericht` names the test report
    // variable.
    QString BefragungErfragen(const char* bericht);
    QString iniDatei() const;

    TTableForm* tf_;
    QString programmOrdner_;

private:
    void tick();

    QTimer* Timer1;
    int tag_ = 0;
};
