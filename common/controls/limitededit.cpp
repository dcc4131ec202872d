// Range check of the limited edit.
#include "common/controls/limitededit.h"

#include "common/controls/localnumber.h"

TLimitedEdit::TLimitedEdit(QWidget* parent) : TNumEdit(parent) {
    // Has to match the initial value_ of 0, because SetValue(0) on a new edit sees no change and
    // writes no text.
    setText(QStringLiteral("0"));
}

void TLimitedEdit::SetValue(double value) {
    if (value == value_)
        return;
    value_ = value;
    setText(FloatToStrLocal(value));
}

void TLimitedEdit::CheckValue() {
    if (text().isEmpty() || (min_ == 0 && max_ == 0))
        return;
    double v = 0;
    if (!StrToFloatLocal(text(), &v)) {
        setText(FloatToStrLocal(value_));
        return;
    }
    SetValue(v);
    // The upper bound is tested last, so it wins over a larger min_. The negated comparison also
    // moves a NaN to max_.
    if (min_ > value_)
        SetValue(min_);
    if (!(max_ >= value_))
        SetValue(max_);
}

void TLimitedEdit::focusOutEvent(QFocusEvent* event) {
    // Checked before the base handler, which emits editingFinished, so its receivers read the
    // corrected text.
    CheckValue();
    TNumEdit::focusOutEvent(event);
}
