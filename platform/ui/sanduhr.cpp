// The hourglass over the application's override cursor.
#include "platform/ui/sanduhr.h"

#include <QApplication>

Sanduhr::Sanduhr() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Sanduhr::~Sanduhr() {
    aus();
}

void Sanduhr::aus() {
    if (aktiv_)
        QApplication::restoreOverrideCursor();
    aktiv_ = false;
}
