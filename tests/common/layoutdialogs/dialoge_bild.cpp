// Shows a layout dialog on a survey on the display it is started on, waits until it is painted,
// saves a picture of the screen and prints what the dialog shows:
//   dialoge_bild <survey.qdf> <picture.png> [bloecke|skalen|zwischentexte]
// The survey is opened in place; use a copy.
#include "common/controls/colorscheme.h"
#include "common/layoutdialogs/abs_kommentardlg.h"
#include "common/layoutdialogs/koppelraster.h"
#include "common/layoutdialogs/ukoppelfragendlg.h"
#include "common/layoutdialogs/uskalendarstelldlg.h"
#include "common/surveydb/tableform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "dialoge_bild <survey.qdf> <picture.png> [bloecke|skalen|zwischentexte]\n");
        return 2;
    }
    InitColorScheme();
    TTableForm tf;
    TableForm = &tf;
    if (!tf.BefragungOeffnen(QString::fromLocal8Bit(argv[1])) && !tf.BefragungGeoeffnet()) {
        std::fprintf(stderr, "survey not opened: %s\n", qPrintable(tf.LastError()));
        return 1;
    }
    const QString was = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("bloecke");
    std::unique_ptr<QDialog> dlg;
    QString zeilen;
    if (was == QLatin1String("skalen")) {
        auto* s = new TSkalenDarstellDlg(nullptr, &tf);
        zeilen = QString::number(s->Zeilen(0));
        dlg.reset(s);
    } else if (was == QLatin1String("zwischentexte")) {
        auto* z = new TAbsKommentarDlg(nullptr, &tf);
        z->SetStartFrage(2);
        dlg.reset(z);
    } else {
        auto* k = new TKoppelFragenDlg;
        const TKoppelListen l = FragenBlockenListen(tf, HauptprogrammBloecke);
        k->SetKoppelTypen(HauptprogrammBloecke.koppelTypen);
        k->SetFragStr(l.fragen);
        k->SetTypStr(l.typen);
        k->SetKoppelStr(l.bloecke);
        k->Setspbrstr(l.breiten);
        zeilen = QString::number(k->Raster().Zeilen());
        dlg.reset(k);
    }
    dlg->move(40, 40);
    dlg->show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500) {
        app.processEvents();
        QThread::msleep(20);
    }
    const bool gespeichert = app.primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
    std::printf("Titel=%s\nZeilen=%s\nBild=%s\n", qPrintable(dlg->windowTitle()), qPrintable(zeilen),
                gespeichert ? "ja" : "nein");
    std::fflush(stdout);
    dlg.reset();
    TableForm = nullptr;
    return 0;
}
