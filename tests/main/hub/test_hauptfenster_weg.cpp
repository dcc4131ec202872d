// While list entry is open the main window is out of sight, its frame included, under a real window
// manager (run on a virtual 1024x768 screen with openbox by mit_fenstermanager.sh): no pixel of it
// is on the screen while list entry shows a message box, and afterwards it stands where it was.
#include "common/controls/zrmessagedlg.h"
#include "common/controls/zrmsgdlg.h"
#include "fensterwarten.h"
#include "hubfixture.h"
#include "main/hub/antwortformneu.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/programstart.h"
#include "tooltest.h"

#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

// The part of the screen that the window's frame covers as the X server has it (its window and the
// window manager's frame around it); empty when the window is not mapped.
QRect AmSchirm(QWidget& w) {
    const QString id = QString::number(w.winId());
    const QString info = QString::fromUtf8(runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).out);
    if (!info.contains(QLatin1String("IsViewable")))
        return {};
    auto wert = [&](const char* name) {
        const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    QRect r(wert("Absolute upper-left X"), wert("Absolute upper-left Y"), wert("Width"), wert("Height"));
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QString rand = QString::fromUtf8(
        runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}).out);
    const QStringList teile = rand.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (teile.size() == 4)
        r.adjust(-teile[0].trimmed().toInt(), -teile[2].trimmed().toInt(), teile[1].trimmed().toInt(),
                 teile[3].trimmed().toInt());
    return r.intersected(w.screen()->geometry());
}

} // namespace

class HauptfensterWeg : public HubFixture {
protected:
    void SetUp() override {
        ProgrammStartEinrichten(*qApp);
        HubFixture::SetUp();
        ASSERT_EQ(qApp->primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    }
};

TEST_F(HauptfensterWeg, NoPixelOfTheMainWindowShowsWhileListEntryShowsAMessageBox) {
    ASSERT_TRUE(WarteAufRahmenAmSchirm(*dlg));
    hubSurvey(QStringLiteral("umfrage.qdf"), 4, 3);
    ASSERT_TRUE(WarteAufRahmenAmSchirm(*dlg));
    const QRect vorher = dlg->frameGeometry();
    ASSERT_FALSE(AmSchirm(*dlg).isEmpty());

    int eingaben = 0, meldungen = 0;
    ScopedModalResponder r([&](QDialog* d) {
        if (qobject_cast<TZRMsgDlg*>(d)) {
            ++meldungen;
            EXPECT_TRUE(WarteAufRahmenAmSchirm(*d));
            // The message box stands; the main window stays out of sight, also a moment later.
            QRect gesehen;
            const bool weg = WarteBisStabil(
                [&] {
                    gesehen = AmSchirm(*dlg);
                    return gesehen.isEmpty();
                },
                500, 10000);
            EXPECT_TRUE(weg) << "the main window shows at " << gesehen.x() << "," << gesehen.y() << " "
                             << gesehen.width() << "x" << gesehen.height();
            return 1;
        }
        if (!qobject_cast<TAntwortFormNeu*>(d))
            return 2;
        ++eingaben;
        EXPECT_TRUE(WarteAufRahmenAmSchirm(*d));
        EXPECT_TRUE(AmSchirm(*dlg).isEmpty()) << "the main window shows beside list entry";
        // Two message boxes over list entry, as its checks show them.
        for (int i = 0; i < 2; ++i)
            ZRMessageDlg(QStringLiteral("Kein gültiger Wert"), mtWarning, mbOK, 0);
        return 2;
    });
    dlg->AendernBtnClick();
    EXPECT_EQ(eingaben, 1);
    EXPECT_EQ(meldungen, 2);
    // Back where it was, whole on the screen.
    EXPECT_TRUE(WarteAufRahmenAmSchirm(*dlg));
    EXPECT_EQ(dlg->frameGeometry().topLeft(), vorher.topLeft());
    EXPECT_EQ(AmSchirm(*dlg), vorher);
}
