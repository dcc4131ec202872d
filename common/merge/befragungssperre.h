// The survey lock as the merge and copy routines need it: they take a survey's lock while they
// read or write its files, so that no other program works on it meanwhile, and leave a survey
// alone that another program holds.
#pragma once
#include <QString>

#include <memory>

class TSurveyLockHolder {
public:
    enum class Zustand { Gesperrt, AnderesProgramm, NichtMoeglich };

    // Tries to take the lock of the survey whose questions database is `qdfPath`.
    explicit TSurveyLockHolder(const QString& qdfPath);
    ~TSurveyLockHolder();
    TSurveyLockHolder(const TSurveyLockHolder&) = delete;
    TSurveyLockHolder& operator=(const TSurveyLockHolder&) = delete;

    Zustand zustand() const { return zustand_; }
    // True when another program holds the survey.
    bool belegt() const { return zustand_ == Zustand::AnderesProgramm; }
    // Who holds it, when known ("Benutzer ... am Computer ..."), else empty.
    QString inhaber() const { return inhaber_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Zustand zustand_ = Zustand::NichtMoeglich;
    QString inhaber_;
};

// True when another program holds the survey of `qdfPath` open (its lock is live).
bool BefragungBelegt(const QString& qdfPath, QString* inhaber = nullptr);
