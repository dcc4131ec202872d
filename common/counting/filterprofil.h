// The rules by which a program's filters test the answer records. The evaluation window and the
// raw-data list use the one filter engine; they differ only in the rules named here, and each hands
// its profile to the engine's record building and record test.
#pragma once

struct TFilterProfil {
    // Single-choice and scale filters with a group code 1 to 3 form one test per group, which passes
    // when any of them matches. Without groups the code is ignored and every filter tests on its own.
    bool Gruppen = true;
    // The shortest part of a text filter that can match; shorter parts never do.
    int MindestTextLaenge = 1;
    // Free-text questions (f) without a date range are tested by their texts (a text filter, or any
    // filter text longer than two characters); otherwise only a date range tests them.
    bool FreitextMitText = false;
    // The upper bound of a number filter: x <= upper, or x < upper + 0.00001.
    bool ObergrenzeMitToleranz = false;
    // Description lines "<nr> - <short text> [...]"; otherwise "<nr> - [...]", and a number filter's
    // line " [...] " without the question number.
    bool BeschreibungMitKurztext = true;

    // The evaluation window's rules.
    static const TFilterProfil& Auswertung();
    // The raw-data list's rules.
    static const TFilterProfil& Urliste();
};
