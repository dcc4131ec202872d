// The base of the tests that load a web form in headless Chromium from the loopback collection
// point double: skipped where the browser or python3 is missing, the double started and emptied
// of the last test's requests, a survey module for the test's survey.
#pragma once
#include "common/surveydb/tableform.h"
#include "tempdir.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "webformfixture.h"

#include <gtest/gtest.h>

class FormBrowserTest : public TempDirTest {
protected:
    // A derived SetUp calls this first and stops when it skipped or failed.
    void SetUp() override {
        if (QString fehlt; !FormBrowserDa(&fehlt))
            GTEST_SKIP() << fehlt.toStdString() << " fehlt";
        ASSERT_TRUE(dsp.started()) << dsp.error().toStdString();
        dsp.control({{"cmd", "reset"}});
    }
    bool abgebrochen() const { return IsSkipped() || HasFatalFailure(); }

    TDspDouble& dsp = SharedDspDouble();
    TTableForm tf;
};
