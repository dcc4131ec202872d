// The presentation programs' windows on a real X display with a window manager (run by
// mit_fenstermanager.sh on a virtual screen): the page editor after "Alle Auswertungen" and the
// automat's selection page, saved to ORV_SCREENSHOT_DIR (else the build's screenshots folder); the
// automat's wizard in front of the evaluation window it opens.
#include "beispielumfrage.h"
#include "bildschirmfixture.h"
#include "farbanzahl.h"
#include "fensterwarten.h"
#include "present/orvmat/ovmatwiz.h"
#include "present/orvshow/showform.h"
#include "tooltest.h"

#include <QButtonGroup>
#include <QAbstractButton>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QTest>

namespace {
// The client windows as the window manager stacks them, bottom first.
QList<WId> Stapel() {
    const ToolResult r = runTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> ids;
    const QString text = QString::fromLatin1(r.out);
    for (const QString& t : text.mid(text.indexOf(QLatin1Char('#')) + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const WId id = t.trimmed().toULongLong(&ok, 16);
        if (ok)
            ids << id;
    }
    return ids;
}
} // namespace

TEST_F(PraesentBildschirm, SeiteneditorUndAutomat) {
    {
        TShowForm s(QStringList{"OrvShow", qdf});
        s.MitBefragung = false;
        s.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s, 60000));
        s.PanelAnpassen();
        s.AlleBtnClick();
        s.SeiteZeigen(1);
        s.Auswaehlen(1);
        EXPECT_GT(Farbanzahl(bild(s, "orvshow_seiteneditor.png")), 40);
        s.Geaendert = false;
        s.close();
    }
    {
        OrvMat::TForm1 haupt(QStringList{"OrvMat", qdf});
        haupt.ProgrammOrdner = path("bin");
        haupt.Starten();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(haupt.Wizard(), 60000));
        haupt.Wizard()->AlleUebernehmen();
        EXPECT_EQ(haupt.Wizard()->Seite(), 2);
        EXPECT_GT(Farbanzahl(bild(*haupt.Wizard(), "orvmat_auswahl.png")), 10);
        haupt.MitBefragung = false;
        haupt.Wizard()->SteuerlisteGeaendert = false;
        haupt.close();
    }
}

TEST_F(PraesentBildschirm, AutomatWizardInFrontOfTheEvaluationWindow) {
    OrvMat::TForm1 haupt(QStringList{"OrvMat", qdf});
    ASSERT_NO_FATAL_FAILURE(automatStarten(haupt));
    OrvMat::TOvmatWizForm* wiz = haupt.Wizard();
    TAuswertform* fenster = haupt.Host.Fenster();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster, 60000));
    // Both windows mapped and stacked: the wizard above the evaluation window.
    QList<WId> stapel;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        stapel = Stapel();
        if (stapel.contains(wiz->winId()) && stapel.contains(fenster->winId()) &&
            stapel.indexOf(wiz->winId()) > stapel.indexOf(fenster->winId()))
            break;
    }
    EXPECT_GT(stapel.indexOf(wiz->winId()), stapel.indexOf(fenster->winId()));
    EXPECT_GE(stapel.indexOf(fenster->winId()), 0);
    // Another size shows the evaluation window anew; once both windows have placed themselves on
    // their frames, the wizard stays in front.
    wiz->GroesseGruppe->button(3)->click();
    EXPECT_TRUE(WarteBisStabil([&] { return !WaitingForFrame(wiz) && !WaitingForFrame(fenster); }, 0, 60000));
    EXPECT_TRUE(WarteBisStabil(
        [&] {
            stapel = Stapel();
            return stapel.indexOf(wiz->winId()) > stapel.indexOf(fenster->winId());
        },
        400, 60000));
    EXPECT_GT(stapel.indexOf(wiz->winId()), stapel.indexOf(fenster->winId()));
    wiz->SteuerlisteGeaendert = false;
    haupt.close();
}
