// The show editor on the presentation programs' survey: made on the survey, shown, and closed
// without the question about changes when the test ends.
#pragma once
#include "praesentfixture.h"
#include "present/orvshow/showform.h"

#include <memory>

class ShowFensterTest : public PraesentTest {
protected:
    void TearDown() override {
        if (show) {
            show->Geaendert = false;
            show->close();
            show.reset();
        }
        AuswertTest::TearDown();
    }
    // The editor on the survey, at its own size unless one is given. A given size is set once the
    // window is shown: placing it shrinks it to the offscreen screen.
    TShowForm& oeffnen(const QSize& groesse = QSize()) {
        show = std::make_unique<TShowForm>(QStringList{"OrvShow", qdf});
        show->ProgrammOrdner = path("bin");
        show->MitBefragung = false;
        show->show();
        ereignisse();
        if (groesse.isValid()) {
            show->resize(groesse);
            ereignisse();
        }
        show->PanelAnpassen();
        return *show;
    }
    std::unique_ptr<TShowForm> show;
};
