// The child of the crash test: opens the survey given, stores three respondents (each with a free
// text) and dies while storing the fourth. "waehrend": it announces the fourth store through the
// file given and waits to be killed from outside; "zwischen": it kills itself between writing the
// answers record and its open-answers record.
#include "common/surveydb/tableform.h"
#include "interview/core/interview.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString qdf = QString::fromLocal8Bit(argv[1]);
    const QString modus = QString::fromLocal8Bit(argv[2]);
    const QString signal = QString::fromLocal8Bit(argv[3]);
    TTableForm tf;
    TableForm = &tf;
    if (!tf.BefragungZurArbeitOeffnen(qdf)) {
        std::fprintf(stderr, "%s\n", qPrintable(tf.LastError()));
        return 3;
    }
    tf.FragenEinlesen(false);
    TInterview iv(tf);
    QString fehler;
    if (!iv.Vorbereiten(&fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 4;
    }
    for (int befragter = 1; befragter <= 4; ++befragter) {
        for (int nr = 1; nr <= iv.FrageAnzahl(); ++nr) {
            const TInterviewFrage* f = iv.Fragen().Frage(nr);
            if (f->typ == QLatin1Char('f'))
                iv.FreitextUebernehmen(nr, {QStringLiteral("Text von %1").arg(befragter)});
            else if (f->typ == QLatin1Char('a'))
                iv.EinfachwahlUebernehmen(nr, 0, f->itemCount, {});
        }
        if (befragter == 4) {
            iv.ZwischenSchritt = [&] {
                if (modus == QLatin1String("zwischen"))
                    std::raise(SIGKILL);
                QFile f(signal);
                if (f.open(QIODevice::WriteOnly))
                    f.write("vierter\n");
                f.close();
                for (;;)
                    QThread::msleep(50);
            };
        }
        if (!iv.AntwortenSpeichern(&fehler)) {
            std::fprintf(stderr, "%s\n", qPrintable(fehler));
            return 5;
        }
    }
    return 0;
}
