// Messages between windows: the message numbers of the suite (2295 "show yourself", ...) as Qt
// event types, one per number for the whole program, so a window can post a message to another
// whose class it does not know.
#pragma once
#include <QEvent>

class QObject;

// The event type of message `number`.
QEvent::Type WindowMessage(int number);
// A message with its two parameters.
class TWindowMessageEvent : public QEvent {
public:
    TWindowMessageEvent(int number, qintptr wParam, qintptr lParam)
        : QEvent(WindowMessage(number)), Nummer(number), WParam(wParam), LParam(lParam) {}
    const int Nummer;
    const qintptr WParam, LParam;
};
// The first parameter of a message event (0 for an event without parameters).
qintptr WindowMessageWParam(const QEvent* e);

// Posts message `number` to `target` (nothing for a null target).
void PostWindowMessage(QObject* target, int number, qintptr wParam = 0, qintptr lParam = 0);
