// Window messages as event types.
#include "platform/ui/windowmessage.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QObject>

// Gives a message number its Qt event type on first use and returns the same one afterwards, from
// a table under a mutex.
QEvent::Type WindowMessage(int number) {
    static QMutex mutex;
    static QHash<int, QEvent::Type> types;
    QMutexLocker lock(&mutex);
    auto it = types.constFind(number);
    if (it != types.constEnd())
        return *it;
    // The sum is only a hint: 5 asks for 1005, and Qt picks another free type if that is taken.
    const auto type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + number));
    types.insert(number, type);
    return type;
}

void PostWindowMessage(QObject* target, int number, qintptr wParam, qintptr lParam) {
    // The event queue owns the event and deletes it after delivery.
    if (target)
        QCoreApplication::postEvent(target, new TWindowMessageEvent(number, wParam, lParam));
}

qintptr WindowMessageWParam(const QEvent* e) {
    const auto* m = dynamic_cast<const TWindowMessageEvent*>(e);
    return m ? m->WParam : 0;
}
