// Gives a test process its own empty home folder, so tests never read or write the real user's
// documents, settings or recent-surveys files, and parallel tests never share them.
#pragma once
#include <QTemporaryDir>
#include <memory>

// Creates the folder and points HOME and the XDG folders at it; keep the result for the whole run.
std::unique_ptr<QTemporaryDir> IsolateHome();
