// Shows the question builder on a survey on the display it is started on, waits until it is
// painted, saves a picture of the screen and prints what the window shows:
//   builder_bild <survey.qdf> <picture.png> [<picture while editing.png>]
// The survey is opened in place; use a copy.
#include "common/controls/colorscheme.h"
#include "common/controls/guiprompt.h"
#include "common/controls/textfolie.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/ov_form1.h"
#include "tests/support/bildschirmprogramm.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "builder_bild <survey.qdf> <picture.png>\n");
        return 2;
    }
    InitColorScheme();
    TTableForm tf;
    TableForm = &tf;
    if (!tf.BefragungGeoeffnet() && !tf.BefragungOeffnen(QString::fromLocal8Bit(argv[1])) && !tf.BefragungGeoeffnet()) {
        std::fprintf(stderr, "survey not opened: %s\n", qPrintable(tf.LastError()));
        return 1;
    }
    TAufbauformneu builder;
    builder.SetRestrictions(0);
    builder.show();
    const bool gespeichert =
        FensterGezeichnet(builder) && app.primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
    std::printf("Titel=%s\nFrageNr=%s\nFrage=%s\nBild=%s\n", qPrintable(builder.windowTitle()),
                qPrintable(builder.FrageNr->text()), qPrintable(builder.TextFolie1->Lines()->Strings(0)),
                gespeichert ? "ja" : "nein");
    std::fflush(stdout);
    // A second picture with the answers opened for editing.
    if (argc > 3) {
        builder.TextFolie2Click();
        if (FensterGezeichnet(builder))
            app.primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[3]));
        builder.CancelBtnClick();
    }
    AufFensterlisteWarten();
    builder.accept();
    TableForm = nullptr;
    return 0;
}
