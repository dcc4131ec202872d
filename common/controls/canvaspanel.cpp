// Canvas panel.
#include "common/controls/canvaspanel.h"

#include <QPainter>

// Holds an image that outside code draws on; Canvas() fits it to the widget on demand, and
// painting copies it to the screen.
TCanvasPanel::TCanvasPanel(QWidget* parent) : QWidget(parent) {}

QImage& TCanvasPanel::Canvas() {
    if (canvas_.size() != size()) {
        QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        grown.fill(palette().color(QPalette::Window));
        if (!canvas_.isNull()) {
            QPainter p(&grown);
            // Shrinking crops the drawing at the right and bottom; growing again does not bring it
            // back.
            p.drawImage(0, 0, canvas_);
        }
        canvas_ = grown;
    }
    return canvas_;
}

void TCanvasPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    (void)Canvas();
}

void TCanvasPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Canvas());
}
