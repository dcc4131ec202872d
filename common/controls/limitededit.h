// A numeric edit that keeps a number between `min` and `max`: leaving it reads the text in the
// user's number format and moves the number into the range. With `min` and `max` both 0 it does
// not check at all.
#pragma once
#include "common/controls/numedit.h"

class TLimitedEdit : public TNumEdit {
    Q_OBJECT
public:
    explicit TLimitedEdit(QWidget* parent = nullptr);

    double min() const { return min_; }
    void Setmin(double value) { min_ = value; }
    double max() const { return max_; }
    void Setmax(double value) { max_ = value; }
    double value() const { return value_; }
    // A different number is stored and shown in the user's number format.
    void SetValue(double value);
    // The check that runs when the edit loses the focus. A text that is no number shows the
    // stored number again.
    void CheckValue();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    double min_ = 0;
    double max_ = 1000;
    double value_ = 0;
};
