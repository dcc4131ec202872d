// A panel that lends its drawing surface: other code paints on Canvas() and calls update(); the
// panel shows the surface. The surface follows the panel's size and keeps what was drawn.
#pragma once
#include <QImage>
#include <QWidget>

class TCanvasPanel : public QWidget {
    Q_OBJECT
public:
    explicit TCanvasPanel(QWidget* parent = nullptr);
    QImage& Canvas();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage canvas_;
};
