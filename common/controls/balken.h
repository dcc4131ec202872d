// A bar gauge: a bevelled panel that shows a value between `min` and `max` as a filled bar, with an
// alert zone at the high end, a high-water mark and optionally the value, a percentage or its
// caption written over it.
#pragma once
#include <QColor>
#include <QWidget>

enum tValues { vdNone, vdValue, vdPercent, vdCaption };
enum tOrientation { boHorizontal, boVertical };
enum TBevelCut { bvNone, bvLowered, bvRaised };

class TBalken : public QWidget {
    Q_OBJECT
public:
    explicit TBalken(QWidget* parent = nullptr);

    int min() const { return min_; }
    void Setmin(int value);
    int max() const { return max_; }
    void Setmax(int value);
    int Value() const { return value_; }
    // A changed value raises the high mark (when enabled) and refreshes the caption.
    void SetValue(int value);
    int highValue() const { return highValue_; }
    void SethighValue(int value);
    bool highEnabled() const { return highEnabled_; }
    void SethighEnabled(bool value) { highEnabled_ = value; }
    QColor BarColor() const { return barColor_; }
    void SetBarColor(const QColor& value);
    int AlertValue() const { return alertValue_; }
    void SetAlertValue(int value);
    QColor AlertColor() const { return alertColor_; }
    void SetAlertColor(const QColor& value);
    tOrientation Orientation() const { return orientation_; }
    void SetOrientation(tOrientation value);
    tValues ValueDisplay() const { return valueDisplay_; }
    // Refreshes the caption for the current value at once; the high mark stays.
    void SetValueDisplay(tValues value);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    QColor Color() const { return color_; }
    void SetColor(const QColor& value);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);

    // The inside of the bevels, where the bar is drawn.
    QRect BarArea() const;
    // How far a value reaches into the bar area from its low end, in whole pixels (0 for a range
    // without width; values outside the range stop at the ends).
    int Extent(int value) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshCaption();
    void DrawFrame(QPainter& painter, QRect& r) const;
    void DrawCaption(QPainter& painter) const;

    int min_ = 0;
    int max_ = 100;
    int value_ = 50;
    int highValue_ = 0;
    bool highEnabled_ = false;
    QColor barColor_ = Qt::cyan;
    int alertValue_ = 0;
    QColor alertColor_ = Qt::red;
    tOrientation orientation_ = boHorizontal;
    tValues valueDisplay_ = vdNone;
    QString caption_;
    QColor color_;
    TBevelCut bevelOuter_ = bvLowered;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 2;
};
