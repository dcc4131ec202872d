// Layout benchmark: a generated survey of 499 questions of every type, with scale blocks, comments,
// salutation and closing text, laid out into all pages with the position list, beside the time
// QTextDocument takes to lay out the same texts at the same column width in the same run.
// Prints both times and their ratio; the layout is meant to stay under 1 s and within 2x.
#include "common/layout/seitenbau.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString qdf = dir.filePath(QStringLiteral("bench.qdf"));
    TSurveyGenerator g;
    g.typen = QStringLiteral("awsmfAFMss");
    g.fragen = 499;
    QString err;
    if (!g.Generate(qdf, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    TTableForm tf;
    if (!tf.FragenDBOeffnen(qdf)) {
        std::fprintf(stderr, "%s\n", qPrintable(tf.LastError()));
        return 1;
    }
    tf.CheckNeueFelder();
    tf.UpdateFrageanzahl(false);
    QStringList texte;
    for (int nr = 1; nr <= 499; ++nr) {
        const QString frage = QStringLiteral("Frage %1: Wie zufrieden sind Sie mit dem Angebot und der Beratung in "
                                             "unserem Haus, gemessen an Ihren Erwartungen?").arg(nr);
        tf.updateFrage(nr, QStringLiteral("Frage"), frage);
        texte << frage;
        if (nr % 10 == 9 || nr % 10 == 0) {
            tf.updateFrage(nr, QStringLiteral("Gruppe"), nr % 10 == 9 ? nr : nr - 1); // blocks of two scales
            tf.updateFrage(nr, QStringLiteral("Items"), QStringLiteral("gar nicht\r\n\r\n\r\n\r\nsehr\r\n"));
            tf.updateFrage(nr, QStringLiteral("Itemcount"), 5);
        }
        if (nr % 7 == 0) {
            const QString k = QStringLiteral("Bitte beachten Sie: dieser Abschnitt betrifft nur Kundinnen und Kunden, "
                                             "die das Angebot schon länger nutzen.");
            tf.updateFrage(nr, QStringLiteral("Kommentar"), k);
            texte << k;
        }
        for (int i = 1; i <= TSurveyGenerator::ItemsFor(g.typen.at((nr - 1) % g.typen.size()), nr); ++i)
            texte << QStringLiteral("Antwort %1").arg(i);
    }
    tf.SetInfo(QStringLiteral("response"), QStringLiteral("Liebe Teilnehmerin, lieber Teilnehmer,\r\nvielen Dank, dass Sie sich Zeit nehmen."));
    tf.SetInfo(QStringLiteral("appendix"), QStringLiteral("Vielen Dank für Ihre Teilnahme!"));

    TLayoutStil stil = TLayoutStil::Standard(TLayoutProfil::Rohdatenliste());
    stil.HeaderText = QStringLiteral("Kundenbefragung");
    stil.ScanPrep = true;
    TLayoutErgebnis e;
    TSeitenBau bau(stil, tf);
    bau.SeitenAufbauen(e); // warms the font database and the survey's tables
    QElapsedTimer t;
    t.start();
    const bool ok = bau.SeitenAufbauen(e);
    const qint64 layoutMs = t.elapsed();

    // The anchor: the same texts in one document at the column width, laid out in full.
    const int spalte = bau.Spaltenbreite();
    t.restart();
    {
        QTextDocument warm;
        warm.setPlainText(texte.first());
        warm.documentLayout()->documentSize();
    }
    t.restart();
    QTextDocument doc;
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(35);
    doc.setDefaultFont(f);
    doc.setTextWidth(spalte);
    doc.setPlainText(texte.join(QLatin1Char('\n')));
    const double hoehe = doc.documentLayout()->documentSize().height();
    const qint64 ankerMs = t.elapsed();

    std::printf("layout: %d pages, %lld position records, %lld ms%s\n", static_cast<int>(e.seiten.size()),
                static_cast<long long>(e.Positionsliste.Count()), static_cast<long long>(layoutMs),
                ok ? "" : qPrintable(QStringLiteral(" (%1)").arg(e.fehler)));
    std::printf("QTextDocument: %lld ms for the same texts (height %.0f)\n", static_cast<long long>(ankerMs), hoehe);
    std::printf("ratio: %.2f (target <= 2, layout < 1000 ms)\n", ankerMs > 0 ? double(layoutMs) / ankerMs : 0.0);
    return ok ? 0 : 1;
}
