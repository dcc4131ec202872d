// The web data wizard's tests against the loopback data collection point: one double for the test
// program, reset for each test, and the program's client with short time-outs.
#pragma once
#include "common/dsp/dspconnect.h"
#include "common/settings/settings.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "webfetchtest.h"

#include <QJsonArray>
#include <QJsonObject>

class WebfetchDspTest : public WebfetchTest {
protected:
    static void SetUpTestSuite() { dsp_ = &SharedDspDouble(); }
    void SetUp() override {
        WebfetchTest::SetUp();
        ASSERT_TRUE(dsp_->started()) << dsp_->error().toStdString();
        dsp_->control({{"cmd", "reset"}});
        Settings().proxy = TProxyInfo{};
    }
    // The request the double got last.
    QJsonObject letzte() const {
        const QJsonArray r = dsp_->requests();
        return r.isEmpty() ? QJsonObject() : r.last().toObject();
    }

    static inline TDspDouble* dsp_ = nullptr;
    TDSPConnect client{TSettingsProgram::Satellite};
};
