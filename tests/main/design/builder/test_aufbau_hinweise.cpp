// The hints of the builder's free-text panel, as the user reads them on each control.
#include "designfixture.h"
#include "main/design/builder/ov_form1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

// Constructs the question builder without showing it and compares the tooltips of nine free-text
// controls with the exact wording expected, so a change of a single letter in a hint makes the
// test fail.
TEST_F(DesignTest, TheFreeTextPanelExplainsItsControls) {
    makeSurvey("f");
    TAufbauformneu f;
    const QList<QPair<QWidget*, QString>> hinweise{
        {f.FreiPanel, "Anzahl der Linien auf dem gedrucken Formular festlegen"},
        {f.LinienSpined, "Hier einstellen, wie viele Linien auf dem Formular ausgedruckt werden sollen"},
        {f.ZeichenSpinEd, "hier einstellen, wie viele Linien auf dem Formular ausgedruckt werden sollen"},
        {f.DatumBox, "Darstellung im HTML-Formular als Datumsfeld"},
        {f.JavaScriptCbx, "Textfeld als Datumsfeld per JavaScript"},
        {f.Html5Cbx, "Textfeld als Datumsfeld per HTML5"},
        {f.ListenBox, "Im HTML-Formular werden die Begriffe als Drop-Down-Liste angeboten"},
        {f.DropDownBtn1, "Antwortenliste eingeben"},
        {f.DropListenOpenBtn1, "Antwortenliste öffen"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each hint that differs;
    // the class name narrows down which control it was.
    for (const auto& [w, text] : hinweise)
        EXPECT_EQ(w->toolTip(), text) << w->metaObject()->className();
}
