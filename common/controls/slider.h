// The suite's own track bar: a horizontal or vertical track with a drawn thumb whose place shows a
// whole number between Minimum and Maximum. The user drags the thumb or clicks the step zones at
// both ends; every change of the value raises OnValueChange.
#pragma once
#include <QColor>
#include <QRect>
#include <QWidget>
#include <functional>

class QPainter;

enum TSliderOrientation { slHoriz, slVertical };
enum TThumbStyle { tsRectangle, tsArrow, tsDiamond, tsTriangle };

class TSlider : public QWidget {
    Q_OBJECT
public:
    explicit TSlider(QWidget* parent = nullptr);

    int TrackWidth() const { return trackWidth_; }
    void SetTrackWidth(int value);
    QColor TrackColor() const { return trackColor_; }
    void SetTrackColor(const QColor& value);
    // The thumb's extent along the track.
    int ThumbHeight() const { return thumbHeight_; }
    void SetThumbHeight(int value);
    QColor ThumbColor() const { return thumbColor_; }
    void SetThumbColor(const QColor& value);
    TSliderOrientation Orientation() const { return orientation_; }
    void SetOrientation(TSliderOrientation value);
    int Minimum() const { return min_; }
    void SetMinimum(int value);
    int Maximum() const { return max_; }
    void SetMaximum(int value);
    int Value() const { return value_; }
    // Clamps to Minimum..Maximum; a changed value raises OnValueChange and repaints.
    void SetValue(int value);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool value);
    TThumbStyle ThumbStyle() const { return thumbStyle_; }
    void SetThumbStyle(TThumbStyle value);

    // Raised after every change of Value, whoever made it.
    std::function<void(TSlider* sender)> OnValueChange;

    // Where the thumb and the step zones are for the current value and size. With Minimum equal to
    // Maximum the thumb stands at the low end.
    QRect ThumbRect() const;
    QRect LowerRect() const;
    QRect HigherRect() const;

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the thumb for the current value.
    virtual void DrawThumb(QPainter& painter);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <typename T> void setAndRepaint(T& field, const T& value);

    int trackWidth_ = 4;
    QColor trackColor_ = Qt::red;
    int thumbHeight_ = 22;
    QColor thumbColor_ = Qt::yellow;
    TSliderOrientation orientation_ = slHoriz;
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    bool ctl3D_ = true;
    TThumbStyle thumbStyle_ = tsDiamond;
    bool firstPaint_ = true;
    bool capture_ = false;
    QPoint capturePoint_;
    int captureValue_ = 0;
};
