// Printing benchmark of the layout window: the 499-question survey of the layout benchmark laid out
// by the window in the main program's form, printed as one PDF and as 10 numbered copies into one
// PDF, beside one build of the same pages by the layout engine in the same run (targets: the PDF
// within 3x the build, the 10 copies within 11x the single PDF). Also the window's own figures: a
// rebuild after a style change (target 1 s), a page change and a zoom step with their repaint
// painted (50 ms) and painting 60 thumbnails (100 ms). Each figure is the median of several runs.
#include "bench/benchgoal.h"
#include "common/controls/slider.h"
#include "common/layout/drucklauf.h"
#include "common/layoutview/formulargestaltung.h"
#include "common/layoutview/miniaturbild.h"
#include "layoutumfrage.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double Median(const std::function<void()>& lauf, int n = 5) {
    std::vector<qint64> zeiten;
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        t.start();
        lauf();
        zeiten.push_back(t.nsecsElapsed());
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2] / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TTableForm tf;
    if (!LayoutUmfrage(dir.filePath(QStringLiteral("bench.qdf")), tf))
        return 1;
    // Big print and wide spacing, so that the questionnaire runs to more than 60 pages.
    {
        QFile cfg(dir.filePath(QStringLiteral("bench.cfg")));
        if (!cfg.open(QIODevice::WriteOnly))
            return 1;
        cfg.write("[Print]\r\nSize=125\r\nLinespacing=150\r\nItemspacing=150\r\nBlankline=1\r\nBlankheight=100\r\n");
    }
    TFormularGestaltungsForm fenster(tf, TGestaltungsProgramm::Hauptprogramm);
    fenster.HeaderEd = QStringLiteral("Kundenbefragung");
    fenster.show();
    const int seiten = fenster.SeitenAnzahl();

    // The anchor: one build of the same pages by the engine.
    const TLayoutErgebnis& e = fenster.Ergebnis();
    const double bau = Median([&] { fenster.SetRendered(false); });

    // One PDF, then 10 numbered copies into one PDF, through the window's print command.
    int kopien = 1;
    ScopedModalResponder antwort([&](QDialog* d) {
        auto* pd = qobject_cast<QPrintDialog*>(d);
        if (!pd)
            return 2;
        pd->printer()->setPrintRange(QPrinter::AllPages);
        pd->printer()->setCopyCount(kopien);
        return 1;
    });
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    fenster.DruckzielFuer = [&](int breite, int hoehe) {
        return std::unique_ptr<TDruckZiel>(new TPdfZiel(pdf, breite, hoehe));
    };
    const double einmal = Median([&] { fenster.Drucken(); });
    const qint64 groesse1 = QFileInfo(pdf).size();
    kopien = 10;
    const double zehn = Median([&] { fenster.Drucken(); }, 3);
    const qint64 groesse10 = QFileInfo(pdf).size();

    // The window: a style change, a page change, a zoom step, the thumbnails.
    const double stil = Median([&] { fenster.TrennlinieCbx->click(); });
    int s = 1;
    const double seite = Median([&] {
        fenster.SeiteZeigen(s = s % seiten + 1);
        fenster.PaintBox1->grab();
    });
    int z = 0;
    const double zoom = Median([&] {
        fenster.ZoomSchritt((z++ % 2) ? 1 : -1);
        fenster.PaintBox1->grab();
    });
    const int anzahl = qMin(60, seiten);
    const double miniaturen = Median([&] {
        QPixmap p(89, 127);
        QPainter maler(&p);
        for (QObject* o : fenster.MiniPnl->children())
            if (auto* m = qobject_cast<TMiniaturBild*>(o); m && m->Tag() <= anzahl)
                m->render(&maler);
    });

    std::printf("layout: %d pages (%zu), build %.1f ms (median)\n", seiten, e.seiten.size(), bau);
    std::printf("PDF of the layout: %.1f ms, %lld bytes; 10 numbered copies: %.1f ms, %lld bytes\n", einmal,
                static_cast<long long>(groesse1), zehn, static_cast<long long>(groesse10));
    BenchGoal("PDF of the layout / build", einmal / bau, "x", 3);
    BenchGoal("10 numbered copies / single PDF", zehn / einmal, "x", 11);
    BenchGoal("window: rebuild after a style change", stil, "ms", 1000);
    BenchGoal("window: page change with its repaint", seite, "ms", 50);
    BenchGoal("window: zoom step with its repaint", zoom, "ms", 50);
    std::printf("%d thumbnails painted\n", anzahl);
    BenchGoal("window: painting 60 thumbnails", miniaturen, "ms", 100);
    return 0;
}
