// Gives a test process its own empty home folder, so tests never read or write the real user's
// documents, settings, runtime or temporary files, and parallel tests never share them.
#pragma once
#include <QTemporaryDir>
#include <memory>

// Creates the folder and points HOME, the XDG folders (runtime folder included) and TMPDIR at it;
// keep the result for the whole run: its end removes everything the run left there.
std::unique_ptr<QTemporaryDir> IsolateHome();
