// Line panel.
#include "common/controls/linepanel.h"

#include <QPainter>

namespace {
// Every alignment except left and right counts as horizontal, alNone included.
bool vertical(TAlign a) {
    return a == alLeft || a == alRight;
}
} // namespace

TLinePanel::TLinePanel(QWidget* parent) : QWidget(parent) {
    applyThickness(3);
}

int TLinePanel::Thickness() const {
    return vertical(align_) ? width() : height();
}

void TLinePanel::applyThickness(int thickness) {
    if (vertical(align_)) {
        // Lifts the length limits that setFixedHeight left behind while the line was horizontal;
        // otherwise a turned line would stay fixed in both directions.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setFixedWidth(thickness);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(thickness);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

void TLinePanel::SetAlign(TAlign value) {
    if (value == alClient) {
        // alClient itself is not stored, so Align() reports alTop afterwards.
        align_ = alTop;
        applyThickness(2);
        update();
        return;
    }
    if (value == align_)
        return;
    const int thickness = Thickness();
    const bool turns = vertical(value) != vertical(align_);
    align_ = value;
    if (turns)
        applyThickness(thickness);
    update();
}

void TLinePanel::SetColor(const QColor& value) {
    if (color_ == value)
        return;
    color_ = value;
    update();
}

void TLinePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
}
