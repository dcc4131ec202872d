// Event bevel.
#include "common/controls/eventbevel.h"

#include <QMouseEvent>

// Passes mouse presses, moves and releases on as signals before the base class handles them, and
// derives a click from the release.
TEventBevel::TEventBevel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}

void TEventBevel::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event);
    QFrame::mousePressEvent(event);
}

void TEventBevel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(event);
    QFrame::mouseMoveEvent(event);
}

void TEventBevel::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event);
    // Letting go outside the frame gives no click, though mouseUp was still sent.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}
