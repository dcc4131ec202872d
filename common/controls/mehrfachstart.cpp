// The start-up check of the main program and the team presenter.
#include "common/controls/mehrfachstart.h"

#include "common/base/prompt.h"
#include "common/launch/hauptprogrammsperre.h"

#include <QApplication>
#include <QLockFile>

#include <memory>

namespace {
std::unique_ptr<QLockFile>& startSperre() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

void warnen() {
    // The message may be the only window, so closing it would count as closing the last one and
    // could end the program during its start.
    const bool quit = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    AskUser(HauptprogrammTitel() +
                QStringLiteral(" läuft bereits!\r\nEs wird jetzt ein weiteres Mal gestartet!\r\n\r\n"
                               "Einwandfreie Funktion ist nur garantiert,\r\nwenn unterschiedliche "
                               "Befragungen geöffnet werden!"),
            mtInformation, mbOK);
    QApplication::setQuitOnLastWindowClosed(quit);
}
} // namespace

void MehrfachstartWarnung(bool sperreHalten) {
    if (!sperreHalten) {
        if (HauptprogrammLaeuft())
            warnen();
        return;
    }
    auto lock = std::make_unique<QLockFile>(HauptprogrammSperrDatei());
    // Zero means that the lock does not expire by age, however long the program runs.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        // Moved into the static pointer because the QLockFile destructor releases the lock; a
        // local one would give it up on return.
        startSperre() = std::move(lock);
        return;
    }
    // Only LockFailedError means that somebody else holds the lock. Other errors, such as a
    // missing write permission, prove no second start and stay silent.
    if (lock->error() != QLockFile::LockFailedError)
        return;
    warnen();
}
