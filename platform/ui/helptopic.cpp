// Help topic hook.
#include "platform/ui/helptopic.h"

#include <utility>

namespace {
HelpHandler& handler() {
    static HelpHandler h;
    return h;
}
} // namespace

HelpHandler SetHelpHandler(HelpHandler h) {
    return std::exchange(handler(), std::move(h));
}

void ShowHelpTopic(int topic) {
    if (handler())
        handler()(topic);
}
