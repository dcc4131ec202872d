// On a real X display with a window manager (mit_fenstermanager.sh on a virtual screen of 1024x768):
// while the automat's wizard is filled in, the evaluation window it opens stands beside it as its
// preview, so that neither hides the other, whatever size is chosen.
#include "bildschirmfixture.h"
#include "fensterwarten.h"
#include "present/orvmat/ovmatwiz.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using AutomatBildschirm = PraesentBildschirm;

TEST_F(AutomatBildschirm, TheEvaluationWindowStandsBesideTheWizard) {
    OrvMat::TForm1 haupt(QStringList{"OrvMat", qdf});
    ASSERT_NO_FATAL_FAILURE(automatStarten(haupt));
    OrvMat::TOvmatWizForm* wiz = haupt.Wizard();
    TAuswertform* fenster = haupt.Host.Fenster();
    const QRect frei = wiz->screen()->availableGeometry();
    for (const int groesse : {7, 3, 8}) {
        SCOPED_TRACE(groesse);
        wiz->GroesseGruppe->button(groesse)->click();
        const bool nebeneinander = WarteBisStabil([&] {
            return IstGerahmt(*wiz) && IstGerahmt(*fenster) && !WaitingForFrame(wiz) && !WaitingForFrame(fenster) &&
                   !wiz->frameGeometry().intersects(fenster->frameGeometry());
        });
        EXPECT_TRUE(nebeneinander) << "wizard " << wiz->frameGeometry().x() << "," << wiz->frameGeometry().y() << " "
                                   << wiz->frameGeometry().width() << "x" << wiz->frameGeometry().height()
                                   << ", evaluation window " << fenster->frameGeometry().x() << ","
                                   << fenster->frameGeometry().y() << " " << fenster->frameGeometry().width() << "x"
                                   << fenster->frameGeometry().height();
        EXPECT_TRUE(frei.contains(wiz->frameGeometry()));
        EXPECT_TRUE(frei.contains(fenster->frameGeometry()));
        EXPECT_TRUE(fenster->isVisible());
    }
    wiz->SteuerlisteGeaendert = false;
    haupt.close();
}
