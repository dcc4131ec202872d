// Sizing handles around a selected comment bubble: dragging the bubble moves it, dragging one of
// the eight handles sizes it. Every change goes to the bubble through SetBounds, which records the
// new place as percentages of the plot area.
#pragma once
#include <QPoint>
#include <QRect>
#include <QWidget>

class TZrShape;

class TZrSizingHandles : public QWidget {
    Q_OBJECT
public:
    explicit TZrSizingHandles(QWidget* chart);

    // Shows the handles around the bubble (nullptr: releases them and hides).
    void Attach(TZrShape* shape);
    TZrShape* Shape() const { return shape_; }
    // Handle size in pixels.
    static constexpr int kGriff = 6;
    // The rectangle of handle i (0 top-left, clockwise to 7 left) for the bubble's bounds.
    static QRect GriffRect(const QRect& bounds, int i);
    // The bounds after dragging handle `griff` (-1: the body) by `delta`.
    static QRect Gezogen(const QRect& bounds, int griff, const QPoint& delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Platzieren();
    int GriffBei(const QPoint& chartPunkt) const;

    TZrShape* shape_ = nullptr;
    int griff_ = -2; // -2: no drag
    QPoint start_;
    QRect startBounds_;
};
