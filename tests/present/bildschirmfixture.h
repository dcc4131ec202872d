// The presentation programs' survey on a real X display with a window manager (a virtual screen of
// its own, mit_fenstermanager.sh): "umfrage.qdf" with the saved evaluations Jahrgang, Zufriedenheit
// and Schulweg. Skipped without an X display.
#pragma once
#include "praesentfixture.h"
#include "present/orvmat/ovmatwiz.h"

#include <QGuiApplication>

class PraesentBildschirm : public PraesentTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
        AuswertTest::SetUp();
        auswertungenAnlegen({{"Jahrgang", 1}, {"Zufriedenheit", 2}, {"Schulweg", 3}});
    }

    // Starts the automat on the survey without an interview from the test's "bin" folder: its wizard
    // stands on the page of the evaluations, the evaluation window it opened beside it.
    void automatStarten(OrvMat::TForm1& haupt) {
        haupt.ProgrammOrdner = path("bin");
        haupt.MitBefragung = false;
        haupt.Starten();
        ASSERT_EQ(haupt.Wizard()->Seite(), 2);
        ASSERT_NE(haupt.Host.Fenster(), nullptr);
    }
};
