// A list answer sent from a web form in the browser, and what the web data wizard makes of it: the fields a
// form posted to the collection point double written as the point's data line into the survey's web data
// file, read, checked and taken over by the wizard's core; then what the survey holds for one question: the
// stored value (read with sqlite3), the raw-data list's cell text with item texts, and the categories of the
// evaluation's frequency table that count something.
#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

struct TWebUebernahme {
    QString fehler;          // why the chain stopped; empty when it ran through
    QString meldung;         // the wizard's report of the take-over
    QString zelle;           // the question's cell in the wizard's grid
    bool fehlerhaft = false; // the row was marked as holding a value that cannot be read
    QString gespeichert;     // the question's stored value as sqlite3 shows it
    QString zellText;        // the raw-data list's cell text (item texts shown)
    QString zaehlung;        // those categories as "<code> <label>: <count>", joined by " | "
};

// Takes the posted `felder` over into the survey `qdf` (questions and an empty answers database,
// no survey module holding it) and reports on question `frage`.
TWebUebernahme FormularDatenUebernehmen(const QString& qdf, const QList<QPair<QString, QString>>& felder,
                                        int frage);

// The browser's answers to the steps of a list answer's test: the drop-down's options (each "value
// text") equal `optionen`, the check refuses the form before an entry is chosen and passes it
// after, with the one alert `meldung`.
void ListenSchritteGesehen(const QJsonObject& browser, const QJsonArray& optionen, const QString& meldung);

// The fields of the last form the collection point double's form scripts received.
QList<QPair<QString, QString>> GesendeteFelder(const QJsonArray& anfragen);
