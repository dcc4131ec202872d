// Messages between windows: the message numbers of the suite (2295 "show yourself", ...) as Qt
// event types, one per number for the whole program, so a window can post a message to another
// whose class it does not know.
#pragma once
#include <QEvent>

class QObject;

// The event type of message `number`.
QEvent::Type WindowMessage(int number);
// Posts message `number` to `target` (nothing for a null target).
void PostWindowMessage(QObject* target, int number);
