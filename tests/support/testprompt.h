// The prompt double of the tests: records every message with its type and buttons and answers a
// question (any buttons beyond OK) with `answer`, a plain message with OK. Installed for its
// lifetime when made with install = true.
#pragma once
#include "common/base/prompt.h"

#include <QStringList>

#include <vector>

class TestPrompt : public TPrompt {
public:
    struct Shown {
        QString text;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
    };

    explicit TestPrompt(bool install = false) : installed_(install) {
        if (install)
            SetPrompt(this);
    }
    ~TestPrompt() override {
        if (installed_ && CurrentPrompt() == this)
            SetPrompt(nullptr);
    }
    TestPrompt(const TestPrompt&) = delete;
    TestPrompt& operator=(const TestPrompt&) = delete;

    int message(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
        asked << text;
        shown.push_back({text, type, buttons});
        return buttons == mbOK ? mrOk : answer;
    }

    int answer = mrYes;        // the answer to every question
    QStringList asked;         // the texts, in order
    std::vector<Shown> shown;  // the texts with type and buttons

private:
    bool installed_;
};
