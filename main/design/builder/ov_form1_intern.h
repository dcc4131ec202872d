// What the source files of the question builder share.
#pragma once
#include "main/design/builder/ov_form1.h"

// Marks the window's own changes of its controls: they start no reactions meant for the user's input.
class ProgrammSetzt {
public:
    explicit ProgrammSetzt(TAufbauformneu* f) : f_(f) { ++f_->programm_; }
    ~ProgrammSetzt() { --f_->programm_; }
    ProgrammSetzt(const ProgrammSetzt&) = delete;
    ProgrammSetzt& operator=(const ProgrammSetzt&) = delete;

private:
    TAufbauformneu* f_;
};
