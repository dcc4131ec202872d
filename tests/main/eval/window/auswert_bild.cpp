// Shows the evaluation window on a survey on the display it is started on, saves a picture of the
// feature page and one of the cross table of questions 1 and 2, and prints what the window shows:
//   auswert_bild <survey.qdf> <feature page.png> <cross table.png>
// The survey is opened in place; use a copy.
#include "common/controls/colorscheme.h"
#include "common/controls/tabsetx.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/window/auswertform.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QThread>

#include <cstdio>

namespace {

void warten(QApplication& app, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        app.processEvents();
        QThread::msleep(20);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "auswert_bild <survey.qdf> <feature.png> <cross.png>\n");
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    InitColorScheme();
    TTableForm tf;
    TableForm = &tf;
    TZaehlForm zaehl(&tf);
    ZaehlForm = &zaehl;
    if (!tf.BefragungOeffnen(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "survey not opened: %s\n", qPrintable(tf.LastError()));
        return 1;
    }
    Settings().userwindow = 1;
    Settings().userwidth = 1260;
    Settings().userheight = 900;
    Settings().usertop = 20;
    Settings().userleft = 10;
    {
        TAuswertform w;
        w.SetStufe(4);
        w.InitAuswertung();
        w.show();
        warten(app, 1200);
        w.ProzentChk->click();
        warten(app, 300);
        const bool a = app.primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
        std::printf("Titel=%s\nMerkmalA=%s\nZeilenA=%d\n", qPrintable(w.windowTitle()), qPrintable(w.mm1Ed->text()),
                    w.TabelleA->RowCount());
        w.merkmal2Btn->click();
        w.MM2SpinEd->setValue(2);
        warten(app, 200);
        w.TabSet1->setCurrentIndex(int(w.TabSet1->TabPageRef().indexOf(QStringLiteral("3"))));
        warten(app, 800);
        const bool b = app.primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[3]));
        std::printf("MerkmalB=%s\nKreuzZeilen=%d\nKreuzSpalten=%d\nBilder=%s\n", qPrintable(w.mm2Ed->text()),
                    w.Kreuz->RowCount(), w.Kreuz->ColCount(), a && b ? "ja" : "nein");
        std::fflush(stdout);
        w.SetSteuermodus(true);
        w.close();
    }
    ZaehlForm = nullptr;
    TableForm = nullptr;
    return 0;
}
