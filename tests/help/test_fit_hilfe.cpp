// The help viewer's window fits the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox),
// started as OrvHilfe's main() starts it: alone at its start page, and beside a window of the main
// program's size, as F1 in the main window opens it.
#include "fensterpasst.h"
#include "platform/help/hilfefenster.h"
#include "platform/ui/programstart.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kSammlung = QStringLiteral(ORV_BIN_DIR "/hilfe/orvanto.qhc");

TEST(HilfeFenster, TheViewerAlone) {
    ProgrammStartEinrichten(*qApp);
    THilfeFenster fenster(kSammlung);
    ASSERT_TRUE(fenster.ThemaZeigen(1));
    FensterPruefen(fenster, QStringLiteral("hilfe_start"));
}

TEST(HilfeFenster, TheViewerBesideTheMainWindow) {
    ProgrammStartEinrichten(*qApp);
    // A window where the main window stands, with the main window's size.
    QWidget haupt;
    haupt.setWindowTitle(QStringLiteral("Das Fragebogenprogramm"));
    ResizeOnScreen(&haupt, QSize(1004, 649));
    haupt.show();
    PlaceWindow(&haupt, QPoint(10, 5));
    FensterPruefen(haupt, QStringLiteral("hilfe_hauptfenster"));
    THilfeFenster fenster(kSammlung);
    ASSERT_TRUE(fenster.ThemaZeigen(19));
    FensterPruefen(fenster, QStringLiteral("hilfe_neben_hauptfenster"));
}

} // namespace
