// Runs the questionnaire search on one folder and prints what it found ("datei=") and the folders
// it could not read ("fehler="), for a test that must run the walk as a user who is not root.
#include "browse/core/fragebogensuche.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QStringList gefunden;
    QStringList fehler;
    FindFilesInDateRange(QString::fromLocal8Bit(argv[1]), QStringLiteral(".qdf"), gefunden, 4, {}, {}, &fehler);
    for (const QString& d : gefunden)
        std::printf("datei=%s\n", qPrintable(d));
    for (const QString& f : fehler)
        std::printf("fehler=%s\n", qPrintable(f));
    return 0;
}
