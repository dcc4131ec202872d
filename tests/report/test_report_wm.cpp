// The report window and the preview of a column report on a virtual screen with a real window
// manager (run on a virtual screen with openbox), the program set up as its main() sets it up: both
// stand framed and whole on the screen, and the preview shows the columns' light blue. With ORV_SCREENSHOT_DIR set both are saved as pictures.
#include "bildschirmfoto.h"
#include "berichtsumfrage.h"
#include "common/controls/satellitenstart.h"
#include "common/counting/frabosform.h"
#include "fensterwarten.h"
#include "platform/ui/modalresponder.h"
#include "report/core/minigraph.h"
#include "report/windows/berichtsvorschau.h"
#include "report/windows/ovreportform.h"
#include "tempdir.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

class ReportFensterWm : public TempDirTest {};

TEST_F(ReportFensterWm, WindowAndPreviewOfAColumnReport) {
    const QString qdf = path(QStringLiteral("Umfrage.qdf"));
    BerichtsUmfrageAnlegen(qdf);
    SatellitEinrichten(*qApp, QStringLiteral("OrvReport"));
    TfrabosForm frabos;
    TOVReportForm f(frabos, path());
    f.show();
    f.FormShow({QStringLiteral("OrvReport"), qdf});
    f.AlleBtn->click();
    ASSERT_TRUE(WarteAufRahmenAmSchirm(f)) << "window not framed on the screen";
    BildschirmfotoSpeichern(&f, QStringLiteral("orvreport_fenster"));

    int hellblau = -1;
    ScopedModalResponder antwort([&](QDialog* d) {
        EXPECT_TRUE(WarteAufRahmenAmSchirm(*d)) << "preview not framed on the screen";
        BildschirmfotoSpeichern(d, QStringLiteral("orvreport_vorschau"));
        const QImage bild = d->grab().toImage();
        const QColor blau = BgrFarbe(0x00FABB96);
        hellblau = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                hellblau += bild.pixelColor(x, y) == blau;
        return 1;
    });
    ASSERT_TRUE(f.BerichtBtnClick(1));
    EXPECT_GT(hellblau, 100);
    f.close();
}
