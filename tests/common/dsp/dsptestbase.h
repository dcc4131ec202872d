// Shared set-up of the client tests: one loopback double for the test program, a survey in a
// temporary data folder, a prompt that answers, short time-outs.
#pragma once
#include "testprompt.h"
#include "common/base/pathutils.h"
#include "common/dsp/dspconnect.h"
#include "common/settings/dspinfo.h"
#include "platform/net/httpexecutor.h"
#include "tempdir.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tests/fixtures/dsp/dspsurveyfiles.h"

#include <gtest/gtest.h>

inline const QString kName = QString::fromUtf8("Umfrage ä&1");
inline const QString kPw = QString::fromUtf8("pw&=+%;# ä€");
inline const QString kSpw = QString::fromUtf8("s€rver;pw#1");

class DspTestBase : public TempDirTest {
protected:
    static void SetUpTestSuite() { dsp_ = &SharedDspDouble(); }
    void SetUp() override {
        ASSERT_TRUE(dsp_->started()) << dsp_->error().toStdString();
        dsp_->control({{"cmd", "reset"}});
        dsp_->survey(kName, kPw, kSpw, {"1;2;3", "4;5;6"}, {"TAN1", "TAN2"});
        SetPrompt(&prompt_);
        Settings().proxy = TProxyInfo{};
        SetDataFolder(path() + "/");
        files_.folder = path() + "/";
        base_ = dsp_->url("https", "/dsp/");
        files_.write(base_, kName, kSpw, kPw);
    }
    void TearDown() override { SetPrompt(nullptr); }

    // A client of the program kind with the survey's settings and its own time-outs.
    TDSPConnect client(TSettingsProgram program = TSettingsProgram::MainProgram) const {
        TDSPConnect c(program);
        TDspInfo info;
        ReadDspInfo(files_.qdf(), info, program);
        c.SetDSPInfo4(info);
        return c;
    }
    QJsonObject lastRequest() const {
        const QJsonArray r = dsp_->requests();
        return r.isEmpty() ? QJsonObject() : r.last().toObject();
    }

    static inline TDspDouble* dsp_ = nullptr;
    TestPrompt prompt_;
    TDspSurveyFiles files_;
    QString base_;
};
