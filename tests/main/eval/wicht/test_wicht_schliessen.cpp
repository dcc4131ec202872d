// The weighting wizard closed with its grid shown: the grid's model, which reads the wizard's
// weighting, goes while the wizard is still whole, before the weighting does.
#include "modellende.h"
#include "wichtumfrage.h"

#include <QCoreApplication>
#include <QSpinBox>
#include <QTableView>

TEST_F(WichtUmfrageTest, TheGridsModelGoesBeforeTheWeightingItReads) {
    TWichtWizard& w = starten();
    w.MM1SpinEd->setValue(1);
    w.MM2SpinEd->setValue(2);
    w.SeiteEinstellen(1);
    w.SeiteEinstellen(2);
    QCoreApplication::processEvents(); // the page's layout shows the grid it took over
    ASSERT_TRUE(w.WichtGrid->isVisible());
    ASSERT_GT(w.Modell->rowCount(), 0);
    const TModellEnde<TWichtWizard> ende(wiz.get(), w.Modell);
    wiz.reset();
    EXPECT_TRUE(ende.vorDenGliedern());
}
