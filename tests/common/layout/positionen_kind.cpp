// Helper program of the layout tests: builds a fixed survey in the folder given as its argument
// and lays it out with scanner preparation, which writes positions.txt there; prints the device
// pixel ratio of its screen. The tests start it under different screen scales and
// compare the files.
#include "common/layout/seitenbau.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString qdf = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("bogen.qdf"));
    TSurveyGenerator g;
    g.typen = QStringLiteral("awsmfAFMs");
    g.fragen = 60;
    QString err;
    if (!g.Generate(qdf, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    TTableForm tf;
    if (!tf.FragenDBOeffnen(qdf))
        return 1;
    tf.CheckNeueFelder();
    tf.UpdateFrageanzahl(false);
    for (int nr = 1; nr <= 60; ++nr) {
        tf.updateFrage(nr, QStringLiteral("Frage"),
                       QStringLiteral("Frage %1: Wie ^fzufrieden^f sind Sie mit „Öffnungszeiten“ und Beratung – "
                                      "gemessen an Ihren ^kErwartungen^k? Schifffahrtsgesellschaft")
                           .arg(nr));
        if (nr % 5 == 0)
            tf.updateFrage(nr, QStringLiteral("Kommentar"), QStringLiteral("Bitte beachten Sie den Hinweis."));
    }
    tf.SetInfo(QStringLiteral("response"), QStringLiteral("Liebe Teilnehmerin, lieber Teilnehmer,"));
    TLayoutStil stil = TLayoutStil::Standard(TLayoutProfil::Hauptprogramm());
    stil.HeaderText = QStringLiteral("Umfrage");
    stil.ScanPrep = true;
    stil.Spalten = 2;
    stil.Zeitpunkt = QDateTime(QDate(2024, 5, 1), QTime(12, 0));
    TLayoutErgebnis e;
    TSeitenBau bau(stil, tf);
    if (!bau.SeitenAufbauen(e)) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fehler));
        return 1;
    }
    // The screen it ran on, so that the tests see the scale took effect.
    const QScreen* screen = QGuiApplication::primaryScreen();
    std::printf("%.2f\n", screen ? screen->devicePixelRatio() : 0.0);
    return 0;
}
