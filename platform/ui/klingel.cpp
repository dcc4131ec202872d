// The bell through one replaceable hook.
#include "platform/ui/klingel.h"

#include <QApplication>

namespace {
// Ringing and hook changes meet in one function-local static, built on first use.
std::function<void()>& hookSlot() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

void Klingeln() {
    // Called through a copy, so a hook may replace itself while it runs.
    if (const std::function<void()> hook = hookSlot())
        hook();
    else
        QApplication::beep();
}

std::function<void()> SetKlingelHook(std::function<void()> hook) {
    std::function<void()> previous = std::move(hookSlot());
    hookSlot() = std::move(hook);
    return previous;
}
