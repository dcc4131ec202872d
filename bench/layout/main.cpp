// Layout benchmark: a generated survey of 499 questions of every type, with scale blocks, comments,
// salutation and closing text, laid out into all pages with the position list, beside the time
// QTextDocument takes to lay out the same texts at the same column width in the same run.
// Prints both times (medians of several runs) and their ratio; the layout is meant to stay under
// 1 s and within 2x. A rebuild that changes nothing leaves the position files alone, so the layout
// is also timed with the files removed before each run, which makes every build write them.
#include "bench/benchgoal.h"
#include "common/layout/seitenbau.h"
#include "layoutumfrage.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString qdf = dir.filePath(QStringLiteral("bench.qdf"));
    TTableForm tf;
    QStringList texte;
    if (!LayoutUmfrage(qdf, tf, &texte))
        return 1;

    TLayoutStil stil = TLayoutStil::Standard(TLayoutProfil::Rohdatenliste());
    stil.HeaderText = QStringLiteral("Kundenbefragung");
    stil.ScanPrep = true;
    TLayoutErgebnis e;
    TSeitenBau bau(stil, tf);
    bau.SeitenAufbauen(e); // warms the font database and the survey's tables

    // Each figure is the median of several runs, so that other work on the machine weighs less.
    constexpr int kLaeufe = 7;
    auto median = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    bool ok = true;
    std::vector<qint64> layout, geschrieben, anker;
    QElapsedTimer t;
    for (int i = 0; i < kLaeufe; ++i) {
        t.start();
        ok = bau.SeitenAufbauen(e) && ok;
        layout.push_back(t.nsecsElapsed());
    }
    // The same with the position files gone, so that each build writes them (and waits for the disk).
    for (int i = 0; i < kLaeufe; ++i) {
        QFile::remove(dir.filePath(QStringLiteral("kaesten.txt")));
        QFile::remove(dir.filePath(QStringLiteral("positions.txt")));
        t.start();
        ok = bau.SeitenAufbauen(e) && ok;
        geschrieben.push_back(t.nsecsElapsed());
    }

    // The anchor: the same texts in one document at the column width, laid out in full.
    const int spalte = bau.Spaltenbreite();
    {
        QTextDocument warm;
        warm.setPlainText(texte.first());
        warm.documentLayout()->documentSize();
    }
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(35);
    const QString alles = texte.join(QLatin1Char('\n'));
    double hoehe = 0;
    for (int i = 0; i < kLaeufe; ++i) {
        t.start();
        QTextDocument doc;
        doc.setDefaultFont(f);
        doc.setTextWidth(spalte);
        doc.setPlainText(alles);
        hoehe = doc.documentLayout()->documentSize().height();
        anker.push_back(t.nsecsElapsed());
    }
    const double layoutMs = median(layout) / 1e6, schreibMs = median(geschrieben) / 1e6,
                 ankerMs = median(anker) / 1e6;

    std::printf("layout: %d pages, %lld position records, %.1f ms (median of %d)%s\n", static_cast<int>(e.seiten.size()),
                static_cast<long long>(e.Positionsliste.Count()), layoutMs, kLaeufe,
                ok ? "" : qPrintable(QStringLiteral(" (%1)").arg(e.fehler)));
    std::printf("layout writing kaesten.txt and positions.txt anew: %.1f ms (median of %d)\n", schreibMs, kLaeufe);
    std::printf("QTextDocument: %.1f ms for the same texts (height %.0f, median of %d)\n", ankerMs, hoehe, kLaeufe);
    std::printf("writing the files: %.2f x QTextDocument\n", ankerMs > 0 ? schreibMs / ankerMs : 0.0);
    const bool verhaeltnis = BenchGoal("layout / QTextDocument", ankerMs > 0 ? layoutMs / ankerMs : 0.0, "x", 2.0);
    const bool zeit = BenchGoal("layout of every page", layoutMs, "ms", 1000);
    return ok && verhaeltnis && zeit ? 0 : 1;
}
