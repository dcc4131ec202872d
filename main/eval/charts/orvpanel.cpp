// A tile of the four-charts view.
#include "main/eval/charts/orvpanel.h"

#include <QMouseEvent>
#include <QPainter>

// Draws a framed tile with a title strip whose colour shows whether it is active, and reports a
// left click through clicked. SetAktiv switches both the strip's colour and whether paintEvent
// draws Bild.
TOrvPanel::TOrvPanel(QWidget* parent) : QWidget(parent) {
    resize(320, 240);
    Titelstreifen = new QWidget(this);
    Titelstreifen->setAutoFillBackground(true);
    Titelstreifen->setGeometry(1, 1, width() - 2, kStreifen);
    SetAktiv(false);
}

void TOrvPanel::SetAktiv(bool ein) {
    aktiv_ = ein;
    QPalette pal = Titelstreifen->palette();
    pal.setColor(QPalette::Window, palette().color(ein ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
    if (!ein)
        pal.setColor(QPalette::Window, palette().color(QPalette::Mid));
    Titelstreifen->setPalette(pal);
    update();
}

QRect TOrvPanel::BildRect() const {
    // Both corners belong to the rectangle: at 320 by 240 it runs from (1, 11) to (318, 238), just
    // below the strip and inside the frame.
    return QRect(QPoint(1, kStreifen + 1), QPoint(width() - 2, height() - 2));
}

void TOrvPanel::paintEvent(QPaintEvent*) {
    // Fits the strip to the current width on every paint.
    Titelstreifen->setGeometry(1, 1, width() - 2, kStreifen);
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!aktiv_ && !Bild.isNull())
        p.drawImage(BildRect(), Bild);
}

void TOrvPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
