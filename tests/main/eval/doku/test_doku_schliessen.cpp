// The evaluation window closed with its documentation page shown: the page's section tree model,
// which reads the page's documentation, goes while the page is still whole, before the
// documentation does.
#include "auswertfixture.h"
#include "browserumgebung.h"
#include "main/eval/doku/dokuseite.h"
#include "modellende.h"

#include <QTreeView>

TEST_F(AuswertTest, TheSectionTreeModelGoesBeforeTheDocumentationItReads) {
    datenOrdnerImTest();
    umfrage(QStringLiteral("as"), 4);
    for (int i = 0; i < 12; ++i)
        sb->addRecord({i % 4 + 1, i % 3 + 1});
    TDokuSeite& d = dokuSeite();
    ASSERT_TRUE(d.isVisible());
    const TModellEnde<TDokuSeite> ende(&d, d.Modell);
    w.reset();
    EXPECT_TRUE(ende.vorDenGliedern());
}
