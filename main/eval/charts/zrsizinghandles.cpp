// Moving and sizing a bubble with the mouse.
#include "main/eval/charts/zrsizinghandles.h"

#include "main/eval/charts/zrshape.h"

#include <QMouseEvent>
#include <QPainter>

// Lays a translucent widget over the attached bubble, a margin larger than its bounds, and draws a
// dotted frame with eight handles. A press records the handle, the point and the bounds; every
// move applies the whole distance since the press to those starting bounds, passes the result to
// SetBounds and places the widget anew. Points are kept in chart coordinates, since the widget
// itself shifts during the drag. `griff_` is 0 to 7 for a handle, -1 for moving the bubble and -2
// for no drag.
TZrSizingHandles::TZrSizingHandles(QWidget* chart) : QWidget(chart) {
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void TZrSizingHandles::Attach(TZrShape* shape) {
    shape_ = shape;
    griff_ = -2;
    if (!shape_) {
        hide();
        return;
    }
    Platzieren();
    show();
    raise();
}

// The handles count clockwise from the top left corner, so 3 is the middle of the right side;
// Gezogen relies on this order.
QRect TZrSizingHandles::GriffRect(const QRect& b, int i) {
    const int h = kGriff;
    const int xs[3] = {b.left() - h / 2, b.center().x() - h / 2, b.right() - h / 2 + 1};
    const int ys[3] = {b.top() - h / 2, b.center().y() - h / 2, b.bottom() - h / 2 + 1};
    static const int pos[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    return QRect(xs[pos[i][0]], ys[pos[i][1]], h, h);
}

QRect TZrSizingHandles::Gezogen(const QRect& b, int griff, const QPoint& d) {
    if (griff < 0)
        return b.translated(d);
    int l = b.left(), t = b.top(), r = b.right(), u = b.bottom();
    if (griff == 0 || griff == 6 || griff == 7)
        l += d.x();
    if (griff == 2 || griff == 3 || griff == 4)
        r += d.x();
    if (griff == 0 || griff == 1 || griff == 2)
        t += d.y();
    if (griff == 4 || griff == 5 || griff == 6)
        u += d.y();
    // An edge dragged past its opposite swaps with it: left 100 moved by 80 with right 150 gives
    // 150 to 180.
    return QRect(QPoint(qMin(l, r), qMin(t, u)), QPoint(qMax(l, r), qMax(t, u)));
}

void TZrSizingHandles::Platzieren() {
    if (!shape_)
        return;
    setGeometry(shape_->Bounds().adjusted(-kGriff, -kGriff, kGriff, kGriff));
    update();
}

int TZrSizingHandles::GriffBei(const QPoint& p) const {
    // Handles are tested before the interior because they overlap it.
    for (int i = 0; i < 8; ++i)
        if (GriffRect(shape_->Bounds(), i).adjusted(-1, -1, 1, 1).contains(p))
            return i;
    return shape_->Bounds().contains(p) ? -1 : -2;
}

void TZrSizingHandles::paintEvent(QPaintEvent*) {
    if (!shape_)
        return;
    QPainter p(this);
    p.translate(-geometry().topLeft());
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(shape_->Bounds());
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    for (int i = 0; i < 8; ++i)
        p.drawRect(GriffRect(shape_->Bounds(), i));
}

void TZrSizingHandles::mousePressEvent(QMouseEvent* e) {
    if (!shape_)
        return;
    const QPoint p = e->position().toPoint() + geometry().topLeft();
    griff_ = GriffBei(p);
    start_ = p;
    startBounds_ = shape_->Bounds();
}

void TZrSizingHandles::mouseMoveEvent(QMouseEvent* e) {
    if (!shape_ || griff_ == -2)
        return;
    const QPoint p = e->position().toPoint() + geometry().topLeft();
    const QRect b = Gezogen(startBounds_, griff_, p - start_);
    shape_->SetBounds(b.left(), b.top(), b.width(), b.height());
    Platzieren();
}

void TZrSizingHandles::mouseReleaseEvent(QMouseEvent*) {
    griff_ = -2;
}
