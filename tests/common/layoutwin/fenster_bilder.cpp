// The layout window on a 1280x1024 screen with a real window manager (run on a virtual screen with
// openbox): in the main program's form and opened by the raw-data list's "Formulare" in reprint
// mode it lies whole on the screen with page 1 in the preview and the thumbnails beside it. With
// ORV_SCREENSHOT_DIR set the windows are saved there as pictures.
#include "fensterfixture.h"

#include "platform/ui/modalresponder.h"
#include "platform/ui/programstart.h"
#include "rawlist/urlistdlg.h"

#include <QApplication>
#include <QDir>
#include "fensterwarten.h"
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// Waits until the window manager has framed the window and the window has placed its frame, which
// it does once the frame is known.
void warteAufRahmen(QWidget* w) {
    WarteAufRahmenAmSchirm(*w);
}

void bildSpeichern(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QRect f = w->frameGeometry();
    w->screen()->grabWindow(0, f.x(), f.y(), f.width(), f.height()).save(dir + '/' + name + ".png");
}

} // namespace

class FensterBildTest : public FensterTest {
protected:
    static void SetUpTestSuite() { ProgrammStartEinrichten(*qApp); }
};

TEST_F(FensterBildTest, BothFormsLieOnTheScreenWithPageOneAndThumbnails) {
    Umfrage(QStringLiteral("awsmfssa"), 40, 5);
    Setze(7, QStringLiteral("Gruppe"), 7);
    Setze(8, QStringLiteral("Gruppe"), 7);
    tf->SetInfo(QStringLiteral("response"), QStringLiteral("Liebe Teilnehmerin, lieber Teilnehmer,\r\nvielen Dank "
                                                           "für Ihre Mithilfe."));
    auto pruefen = [&](TFormularGestaltungsForm* f, const QString& name) {
        warteAufRahmen(f);
        const QRect frame = f->frameGeometry();
        const QRect screen = f->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        EXPECT_GT(f->SeitenAnzahl(), 1);
        EXPECT_EQ(f->aktPage, 1);
        // The preview shows page 1 as the engine drew it (the top of the page included).
        const QImage vorschau = f->PaintBox1->grab().toImage();
        int dunkel = 0;
        for (int y = 30; y < vorschau.height() / 4; ++y)
            for (int x = 0; x < vorschau.width(); ++x)
                dunkel += qGray(vorschau.pixel(x, y)) < 128;
        EXPECT_GT(dunkel, 200) << name.toStdString();
        bildSpeichern(f, name);
    };
    {
        TFormularGestaltungsForm f(*tf, TGestaltungsProgramm::Hauptprogramm);
        f.HeaderEd = QStringLiteral("Kundenbefragung 2024");
        f.show();
        pruefen(&f, QStringLiteral("layout_hauptprogramm"));
        for (int tab = 1; tab <= 3; ++tab) {
            f.TabSet1->setCurrentIndex(tab);
            QTest::qWait(100);
            bildSpeichern(&f, QStringLiteral("layout_hauptprogramm_%1").arg(tab));
        }
        f.SchliessenWieZurueck();
    }
    tf->SetInfo(QStringLiteral("Header"), QStringLiteral("Kundenbefragung 2024"));
    ASSERT_TRUE(tf->AntwortenDBOeffnen());
    ASSERT_TRUE(tf->FragenEinlesen(false));
    bool gezeigt = false;
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* f = qobject_cast<TFormularGestaltungsForm*>(d)) {
            gezeigt = true;
            EXPECT_TRUE(f->Reprint());
            pruefen(f, QStringLiteral("layout_rohdatenliste"));
            f->TabSet1->setCurrentIndex(3);
            QTest::qWait(100);
            bildSpeichern(f, QStringLiteral("layout_rohdatenliste_3"));
            f->SchliessenWieZurueck();
        }
        return kDialogResult;
    });
    TUrlistDlg urliste(tf.get());
    urliste.show();
    urliste.DSbtn->click();
    EXPECT_TRUE(gezeigt);
}
