// A panel that is only a line: aligned to the top or bottom it is a horizontal line of its height,
// aligned left or right a vertical line of its width.
#pragma once
#include "common/controls/colorvalue.h"

#include <QColor>
#include <QWidget>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TLinePanel : public QWidget {
    Q_OBJECT
public:
    explicit TLinePanel(QWidget* parent = nullptr);

    TAlign Align() const { return align_; }
    // Client alignment makes a top line 2 pixels high. Turning between horizontal and vertical
    // keeps the line's thickness.
    void SetAlign(TAlign value);
    QColor Color() const { return color_; }
    void SetColor(const QColor& value);
    // Thickness of the line in pixels.
    int Thickness() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyThickness(int thickness);

    TAlign align_ = alTop;
    QColor color_ = StandardGrey();
};
