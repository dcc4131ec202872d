// OrvTeam on a real X display with a window manager (run by mit_fenstermanager.sh on a virtual screen):
// the window with a received entry previewed and the palette in receiving mode, placed above the
// right end of the status panel, taken from the screen into ORV_SCREENSHOT_DIR (default:
// screenshots/ in the build folder).
#include "orvteamfixture.h"

#include "fensteraufnahme.h"

#include <QGuiApplication>
#include <QTest>

namespace {
class OrvTeamBildschirm : public OrvTeamTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
        OrvTeamTest::SetUp();
    }
    QString bild(const QString& name) const {
        return QDir(FensterBilderOrdner(QStringLiteral(ORV_BUILD_DIR))).filePath(name);
    }
};
} // namespace

TEST_F(OrvTeamBildschirm, WindowWithAReceivedEntryAndThePalette) {
    TForm1& t = oeffnen();
    ASSERT_TRUE(t.EmpfaengerModus());
    ASSERT_EQ(senden({"10.0.0.7;" + fremd}), "Übertragung war erfolgreich");
    QListWidgetItem* item = t.AuswertungenLbx->item(3);
    ASSERT_EQ(item->text(), "pc07|Frage 1");
    item->setCheckState(Qt::Checked);
    QTest::mouseClick(t.AuswertungenLbx->viewport(), Qt::LeftButton, {}, t.AuswertungenLbx->visualItemRect(item).center());
    ASSERT_FALSE(t.VorschauLbl->pixmap().isNull());

    // The palette's frame ends 20 pixels left of the point the window's width right of the status
    // panel's corner, its bottom at that point's height (waited for: the frames come when they come).
    const auto amPlatz = [&] {
        const QPoint ecke = t.StatusLbl->mapToGlobal(QPoint(t.width(), 0));
        const QRect r = t.Palette->frameGeometry();
        return r.right() + 1 == ecke.x() - 20 && r.bottom() + 1 == ecke.y();
    };
    QElapsedTimer uhr;
    uhr.start();
    while (!amPlatz() && uhr.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(amPlatz());
    FensterAufnehmen(t, bild("orvteam.png"));
    FensterAufnehmen(*t.Palette, bild("orvteam_steuerung.png"));
    // Closing drops the merged line (on a real display an unanswered save dialog would wait).
    prompt.answer = mrNo;
}
