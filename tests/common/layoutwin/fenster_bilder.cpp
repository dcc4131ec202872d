// The layout window on a 1280x1024 screen with a real window manager (run under xvfb-run with
// openbox): in the main program's form and in the raw-data list's reprint form it lies whole on the
// screen with page 1 in the preview and the thumbnails beside it. With ORV_SCREENSHOT_DIR set the
// windows are saved there as pictures.
#include "fensterfixture.h"

#include "platform/ui/programstart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace {

void warteAufRahmen(QWidget* w) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500 && w->frameGeometry() == w->geometry())
        QTest::qWait(20);
    QTest::qWait(600);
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
    for (auto programm : {TGestaltungsProgramm::Hauptprogramm, TGestaltungsProgramm::Rohdatenliste}) {
        const bool haupt = programm == TGestaltungsProgramm::Hauptprogramm;
        auto f = std::make_unique<TFormularGestaltungsForm>(*tf, programm);
        f->HeaderEd = QStringLiteral("Kundenbefragung 2024");
        f->SetReprint(!haupt);
        f->show();
        warteAufRahmen(f.get());
        const QRect frame = f->frameGeometry();
        const QRect screen = f->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        EXPECT_GT(f->SeitenAnzahl(), 1);
        EXPECT_EQ(f->aktPage, 1);
        bildSpeichern(f.get(), haupt ? QStringLiteral("layout_hauptprogramm") : QStringLiteral("layout_rohdatenliste"));
        f->SchliessenWieZurueck();
    }
}
