// Start lock of the main program.
#include "main/hub/mehrfachstart.h"

#include "common/base/prompt.h"
#include "common/launch/hauptprogrammsperre.h"
#include "main/hub/version.h"

#include <QApplication>
#include <QLockFile>

#include <memory>

namespace {
// Detects a second running instance through a lock file and warns the user without stopping the
// start. The lock taken moves into this function's static pointer, which keeps it held until the
// program ends.
std::unique_ptr<QLockFile>& startSperre() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
} // namespace

void MehrfachstartWarnung() {
    auto lock = std::make_unique<QLockFile>(HauptprogrammSperrDatei());
    // With 0, a lock never expires through age, however long the other instance runs.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        startSperre() = std::move(lock);
        return;
    }
    // Other errors, such as a missing write permission, don't prove a second instance, so no
    // warning appears.
    if (lock->error() != QLockFile::LockFailedError)
        return;
    // The message box may be the only window; closing it must not end the program.
    const bool quit = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    AskUser(ProgrammTitel +
                QStringLiteral(" läuft bereits!\r\nEs wird jetzt ein weiteres Mal gestartet!\r\n\r\n"
                               "Einwandfreie Funktion ist nur garantiert,\r\nwenn unterschiedliche "
                               "Befragungen geöffnet werden!"),
            mtInformation, mbOK);
    QApplication::setQuitOnLastWindowClosed(quit);
}
