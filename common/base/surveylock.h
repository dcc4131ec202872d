// The lock that keeps a survey to one program at a time: a small file beside the questions
// database (<name>.qdf.lock) that names the process, computer and user holding it. The file
// appears under its name with its whole content or not at all (written beside it first, then
// linked into place without replacing anything), so no program ever sees a lock half made. The
// holder keeps the file open with an exclusive flock() and refreshes it while it holds the survey.
// A lock is stale when it was not refreshed for StaleAfter(), when its process has ended on this
// computer, or when it cannot be read (garbage, not a plain file) and is older than a few seconds
// (younger, it may still be in the making by a program without links in that folder). A stale
// lock is taken over by one program only: it must win the flock() of the stale file before it
// removes it, and only removes the file it won. A live lock tells who holds it.
#pragma once
#include <QByteArray>
#include <QString>

#include <memory>

class QTimer;

class TSurveyLock {
public:
    enum class Result {
        Locked,      // this lock holds the survey now
        HeldByOther, // a live lock of another process or computer (see Holder())
        NotPossible, // no lock can be made in the folder (no write access, a full disk)
    };

    explicit TSurveyLock(const QString& lockPath);
    ~TSurveyLock(); // unlocks
    TSurveyLock(const TSurveyLock&) = delete;
    TSurveyLock& operator=(const TSurveyLock&) = delete;

    Result tryLock();
    void unlock();
    bool isLocked() const { return locked_; }
    // Marks the held lock as alive; a timer does it every StaleAfter()/5 while the program runs
    // its event loop. False when the file is no longer this lock's.
    bool refresh();

    // After HeldByOther: "Benutzer <user> am Computer <computer>"; empty when unknown.
    QString Holder() const { return holder_; }
    // After NotPossible: why.
    QString errorString() const { return error_; }

    // How long a lock of another computer stays valid without being refreshed (5 minutes).
    static qint64 StaleAfterMs();
    static void SetStaleAfterMs(qint64 ms);

private:
    enum class Anlage { Angelegt, Vorhanden, Fehler };
    enum class Befund { Lebt, Weg, Umkaempft, Fehler };
    Anlage create();
    Anlage createExclusive();
    Befund inspect();
    bool ownsPath() const;
    QByteArray ownContent() const;

    QString path_;
    QByteArray nativePath_;
    int fd_ = -1; // the held lock file, flock()ed
    bool locked_ = false;
    QString holder_;
    QString error_;
    std::unique_ptr<QTimer> refreshTimer_;
};

// The message for a survey that another program holds: "Diese Befragung ist bereits geöffnet!",
// followed by the holder (TSurveyLock::Holder()) in brackets on a line of its own when known.
QString SurveyHeldMessage(const QString& holder);

// True when a live lock of another program holds the survey whose questions database is `qdf`
// (its lock is `qdf` + ".lock"). Asking takes the lock for a moment when it is free.
bool SurveyHeldByOther(const QString& qdf);
