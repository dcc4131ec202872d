// The main program's collection point windows under test: the loopback double (reset for each
// test), the main program's settings pointing at it from a temporary folder ("bin", "daten"), the
// program's client with short time-outs, and a prompt that records what it was asked.
#pragma once
#include "common/base/pathutils.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/settings.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tests/fixtures/dsp/dspdouble.h"

#include <QDir>

class DspHubTest : public TempDirTest {
protected:
    static void SetUpTestSuite() { dsp_ = &SharedDspDouble(); }
    void SetUp() override {
        ASSERT_TRUE(dsp_->started()) << dsp_->error().toStdString();
        dsp_->control({{"cmd", "reset"}});
        SetSettingsProgram(TSettingsProgram::MainProgram);
        SetPrompt(&prompt_);
        QDir().mkpath(path("bin"));
        QDir().mkpath(path("daten"));
        SetProgramFolder(path("bin") + "/");
        SetDataFolder(path("daten") + "/");
        Settings().DataFolder = path("daten") + "/";
        Settings().HandOverFolder = path("daten") + "/";
        Settings().proxy = TProxyInfo{};
        DspSettings() = TDspSettings{};
        DspSettings().ServiceServer = dsp_->url("https", "");
        DspSettings().ListServer = dsp_->url("https", "");
        DSPConnect = new TDSPConnect(TSettingsProgram::MainProgram);
    }
    void TearDown() override {
        delete DSPConnect;
        DSPConnect = nullptr;
        SetPrompt(nullptr);
    }

    static inline TDspDouble* dsp_ = nullptr;
    TestPrompt prompt_;
};
