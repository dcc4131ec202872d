// The report window closed with its choice grid shown: the grid's model, which reads the window's
// report core, goes while the window is still whole, before the core does.
#include "modellende.h"
#include "platform/ui/modalresponder.h"
#include "reportfenster.h"

#include <QTableView>

TEST_F(ReportFenster, TheChoiceGridsModelGoesBeforeTheCoreItReads) {
    ScopedModalResponder antwort([](QDialog*) { return 1; });
    TOVReportForm& f = neu();
    f.show();
    f.FormShow({QStringLiteral("OrvReport"), qdf});
    ASSERT_TRUE(f.AuswahlGrid->isVisible());
    ASSERT_GT(f.AuswahlGrid->model()->rowCount(), 0);
    const TModellEnde<TOVReportForm> ende(form.get(), f.AuswahlGrid->model());
    form.reset();
    EXPECT_TRUE(ende.vorDenGliedern());
}
