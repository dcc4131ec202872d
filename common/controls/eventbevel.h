// A bevel (a sunken frame line or box) that reports clicks and mouse events.
#pragma once
#include <QFrame>

class TEventBevel : public QFrame {
    Q_OBJECT
public:
    explicit TEventBevel(QWidget* parent = nullptr);
    int HelpContext = 0;

signals:
    void clicked();
    void mouseDown(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseUp(QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
