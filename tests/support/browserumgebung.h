// For test programs that show web pages: before the application object is made, the browser
// engine gets its flags for a machine without GPU and sandbox and the shared drawing contexts it
// asks for. Include it in one source of the test program (the program links platform_browser).
#pragma once
#include "platform/browser/browserview.h"

#include <QtGlobal>

namespace {

struct BrowserUmgebung {
    BrowserUmgebung() {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        BrowserVorbereiten();
    }
} browserUmgebung;

} // namespace
