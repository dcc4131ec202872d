// Turned text.
#include "common/controls/rotatepanel.h"

#include "common/layout/scancodes.h"

#include <QPainter>

// Holds a text with its angle and offset and draws it on a plain background. Each setter asks for
// a repaint only when its value changes.
TRotatePanel::TRotatePanel(QWidget* parent) : QWidget(parent) {}

void TRotatePanel::Settext(const QString& value) {
    if (value == text_)
        return;
    text_ = value;
    update();
}

void TRotatePanel::Settextangle(int value) {
    // Narrowed before the comparison, so that it is compared as it is stored. Values beyond 16
    // bits wrap: 70000 becomes 4464.
    const auto angle = static_cast<qint16>(value);
    if (angle == textangle_)
        return;
    textangle_ = angle;
    update();
}

void TRotatePanel::SettextLeft(int value) {
    if (value == textLeft_)
        return;
    textLeft_ = value;
    update();
}

void TRotatePanel::SettextTop(int value) {
    if (value == textTop_)
        return;
    textTop_ = value;
    update();
}

void TRotatePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    TextGedrehtAusgeben(painter, textLeft_, textTop_, text_, textangle_);
}
