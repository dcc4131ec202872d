// How the calling thread waits for a request that runs on a worker thread. Callers see a blocking
// call; without an installed waiter the thread simply blocks (programs without windows, tests).
// A windowed program installs a waiter that keeps its windows painting, shows the progress
// window with "Abbrechen" and lets the user start nothing else meanwhile.
#pragma once
#include <QObject>
#include <QString>

#include <atomic>

// One request in flight, seen from the waiting thread.
class TNetPending : public QObject {
    Q_OBJECT
public:
    explicit TNetPending(const QString& caption) : caption_(caption) {}
    QString caption() const { return caption_; }
    bool finished() const { return finished_.load(); }
    // Asks the worker to stop; the request then ends as cancelled.
    void cancel() { cancelled_.store(true); }
    bool cancelRequested() const { return cancelled_.load(); }
    // Called by the worker thread when the request is over.
    void markFinished();

signals:
    // Emitted in the waiting thread once the request is over.
    void done();

private:
    QString caption_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancelled_{false};
};

class TNetWait {
public:
    virtual ~TNetWait() = default;
    // Returns once `pending` finished (the waiter may cancel it).
    virtual void wait(TNetPending& pending) = 0;
};

// Installs the waiter every later request uses (nullptr: block). Not owned.
void SetNetWait(TNetWait* wait);
TNetWait* CurrentNetWait();
