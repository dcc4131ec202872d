// The standard input of the help viewer started as a program's child: each "thema" line is handed
// on, and the end of the input (the program ended) ends the viewer.
#pragma once
#include <QByteArray>
#include <QObject>

class QSocketNotifier;

class THilfeEingang : public QObject {
    Q_OBJECT
public:
    explicit THilfeEingang(QObject* parent = nullptr);

signals:
    void ThemaVerlangt(int topic);
    void EingabeBeendet();

private:
    void lesen();

    QSocketNotifier* melder_;
    QByteArray puffer_;
};
