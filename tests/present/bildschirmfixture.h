// The presentation programs' survey on a real X display with a window manager (a virtual screen of
// its own, mit_fenstermanager.sh): "umfrage.qdf" with the saved evaluations Jahrgang, Zufriedenheit
// and Schulweg. Skipped without an X display.
#pragma once
#include "praesentfixture.h"

#include <QGuiApplication>

class PraesentBildschirm : public PraesentTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
        AuswertTest::SetUp();
        auswertungenAnlegen({{"Jahrgang", 1}, {"Zufriedenheit", 2}, {"Schulweg", 3}});
    }
};
