// A panel framed on a chosen set of sides (BorderPos bits: 1 top, 2 right, 4 bottom, 8 left).
#pragma once
#include "common/controls/colorvalue.h"

#include <QColor>
#include <QWidget>

// Keeps the look of a filled, framed panel as plain values; the setters store them and paintEvent
// reads them at the next repaint.
class TFramePanel : public QWidget {
    Q_OBJECT
public:
    explicit TFramePanel(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& value);
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& value);
    bool BorderLine() const { return borderLine_; }
    void SetBorderLine(bool value);
    int BorderLineWidth() const { return borderLineWidth_; }
    void SetBorderLineWidth(int value);
    int BorderPos() const { return borderPos_; }
    void SetBorderPos(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Taken from the palette in the constructor; later palette changes do not reach it.
    QColor color_;
    QColor borderColor_ = StandardGrey();
    bool borderLine_ = true;
    int borderLineWidth_ = 1;
    // 1 + 2 + 4 + 8, all four sides.
    int borderPos_ = 15;
};
