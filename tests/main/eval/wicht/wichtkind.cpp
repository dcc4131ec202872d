// The child of the leftovers test: starts a weighting's folder in the temporary folder given, makes
// the working copy of the survey there and saves it beside the original under the name
// "gewichtet"; before the second file of the save is copied it announces itself through the file
// given and waits to be killed.
// Usage: wichtkind <survey folder> <survey name> <temporary folder> <announcement file>
#include "main/eval/wicht/wichtung.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 5)
        return 2;
    TWichtOrdner ordner(a.at(3));
    QString fehler;
    if (!ordner.isValid() || !BefragungKopieren(a.at(1), a.at(2), ordner.path(), a.at(2), &fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 3;
    }
    int ziele = 0;
    BefragungKopieren(ordner.path(), a.at(2), a.at(1), QStringLiteral("gewichtet"), &fehler, [&](const QString& ziel) {
        ordner.Vormerken(ziel);
        if (++ziele < 2)
            return;
        QFile f(a.at(4));
        if (f.open(QIODevice::WriteOnly))
            f.write("beim zweiten\n");
        f.close();
        for (;;)
            QThread::msleep(50);
    });
    return 4;
}
