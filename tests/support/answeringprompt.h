// A prompt for tests: answers every question with `answer` and records the texts it was asked.
#pragma once
#include "common/base/prompt.h"

#include <QStringList>

class AnsweringPrompt : public TPrompt {
public:
    int answer = mrYes;
    QStringList asked;
    int message(const QString& text, TMsgDlgType, TMsgDlgButtons) override {
        asked << text;
        return answer;
    }
};
