// The question builder's window over the design tests' survey: opened as its opener shows it, and
// gone with the test.
#pragma once
#include "designfixture.h"
#include "main/design/builder/ov_form1.h"

#include <QRadioButton>

#include <memory>

class AufbauFensterTest : public DesignTest {
protected:
    void TearDown() override {
        form.reset();
        DesignTest::TearDown();
    }
    TAufbauformneu& oeffnen() {
        form = std::make_unique<TAufbauformneu>();
        form->show();
        return *form;
    }
    // A click on a type entry: the box shows the entry before its handler runs.
    void typWaehlen(int box) {
        form->TypButtons.at(box)->setChecked(true);
        form->TypenBoxClick(box);
    }
    std::unique_ptr<TAufbauformneu> form;
};
