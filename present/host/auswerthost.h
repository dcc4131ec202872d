// The evaluation window as the presentation programs host it: the survey opened through the one
// survey module (with its lock), the saved-evaluation side files written out, and one hidden
// evaluation window in steered mode that applies saved-evaluation lines and renders their charts.
#pragma once
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include "main/eval/window/auswertform.h"

class TAuswertHost : public QObject {
    Q_OBJECT
public:
    explicit TAuswertHost(QObject* parent = nullptr);
    ~TAuswertHost() override;

    // Opens the survey of the questions database `qdf` and writes its side files. False with a
    // German message when it cannot be opened.
    bool Oeffnen(const QString& qdf, QString* fehler = nullptr);
    bool Offen() const { return !qdf_.isEmpty(); }
    const QString& Qdf() const { return qdf_; }
    // The survey's name without folder and extension, and its folder.
    QString Name() const;
    QString Ordner() const;
    // The saved-evaluation list file (<survey>.qal) and its lines (without the header).
    QString ListenDatei() const;
    QStringList AuswertZeilen() const;

    // Creates the evaluation window hidden when the survey holds at least `mindestAntworten` answer
    // records; host receives its messages (2295 when it ends, 2296 when a close is asked).
    TAuswertform* FensterErzeugen(QObject* host, int mindestAntworten = 1);
    TAuswertform* Fenster() const { return fenster_; }
    // Applies a saved-evaluation line (false when it cannot be read).
    bool Anwenden(const QString& zeile);
    // The chart of the evaluation on show at that size.
    QImage Bild(const QSize& groesse);
    // Leaves steered mode, closes and frees the window.
    void FensterSchliessen();
    // Closes the survey: the side files go back into the survey (importieren) or are only deleted.
    void Schliessen(bool importieren);

private:
    QString qdf_;
    QPointer<TAuswertform> fenster_;
};
