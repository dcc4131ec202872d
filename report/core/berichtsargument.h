// The report program's command line: the survey path (blanks written as "+"), optionally followed
// by "&filter=<question>:<value>" and by "|<start code>". A "&" or "|" that belongs to the path
// stays in it: the part behind the last "&" is a filter only when it begins with "filter=" (any
// case), the part behind the last "|" a start code only when the whole argument names no file.
#pragma once
#include <QString>
#include <functional>

struct TBerichtsArgument {
    QString pfad;       // still in the caller's form ("+" for blanks)
    QString filter;     // the text behind "&", empty without one
    QString startcode;  // the text behind "|", empty without one
};

TBerichtsArgument BerichtsArgumentZerlegen(const QString& argument,
                                           const std::function<bool(const QString&)>& dateiExistiert);

// Reads "filter=<question>:<value>" (the key in any case; the value may hold further ":").
// False with a German message when it is no filter or the question is no whole number above 0.
bool AussenfilterLesen(const QString& text, int& frage, QString& wert, QString* error = nullptr);
