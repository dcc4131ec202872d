// The waiter hook of the network layer.
#include "platform/net/netwait.h"

#include <QMetaObject>

namespace {
TNetWait* g_wait = nullptr;
}

void TNetPending::markFinished() {
    finished_.store(true);
    QMetaObject::invokeMethod(this, [this] { emit done(); }, Qt::QueuedConnection);
}

void SetNetWait(TNetWait* wait) {
    g_wait = wait;
}

TNetWait* CurrentNetWait() {
    return g_wait;
}
