// The web data wizard closed with its grid of fetched rows shown: the grid's model, which reads the
// wizard's fetch, goes while the wizard is still whole, before the fetch does.
#include "modellende.h"
#include "webfetch/webzeilenmodell.h"
#include "wizwwwaddtest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

TEST_F(WizardTest, TheRowModelGoesBeforeTheFetchItReads) {
    const QString qdf = umfrage('p', dsp_->url("https", "/dsp/"));
    dsp_->survey("WebDaten", "befr pw", "srv",
                 {WebZeile(Stempel(1), {"F1=0", "F2=2", "F3=4", "F4=Gut"}),
                  WebZeile(Stempel(2), {"F1=1", "F2=3", "F3=2", "F4=Na%20ja"})});
    auto w = wizard({qdf});
    ASSERT_TRUE(w->Starten());
    w->show();
    w->nextBtnClick();
    w->nextBtnClick();
    ASSERT_EQ(w->Seite(), 2);
    w->DatenPwEd->setText("befr pw");
    w->ServerPWEd->setText("srv");
    w->nextBtnClick();
    ASSERT_EQ(w->Seite(), 3) << w->StatusPnl->text().toStdString();
    ASSERT_EQ(w->Modell()->rowCount(), 2);
    ASSERT_TRUE(w->webGrid->isVisible());
    const TModellEnde<TWWWaddWizard> ende(w.get(), w->Modell());
    w.reset();
    EXPECT_TRUE(ende.vorDenGliedern());
}
