// Value edit: key handling, sign placement and reading and writing the value.
#include "common/controls/spcledit.h"

#include "common/controls/localnumber.h"

#include <QKeyEvent>
#include <QLocale>
#include <QStringList>

namespace {

// A character's index is its bit number: A is 0, Z is 25, 1 is 26 and 6 is 31.
const QString kCharBitAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");

bool isSign(QChar c) {
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

bool startsWithSign(const QString& s) {
    return !s.isEmpty() && isSign(s.at(0));
}

// Text that is no whole number, or one too large for 64 bits, gives kNoValue. The C locale keeps
// the reading independent of the user's settings.
double readInteger(const QString& text) {
    bool ok = false;
    const qlonglong v = QLocale::c().toLongLong(text.trimmed(), &ok);
    return ok ? static_cast<double>(v) : kNoValue;
}

} // namespace

TSpclEdit::TSpclEdit(QWidget* parent) : QLineEdit(parent) {
    // textChanged fires for typing and for setText alike, so both pass through the same handler.
    connect(this, &QLineEdit::textChanged, this, &TSpclEdit::textChangedHandler);
}

// Letter case is ignored and each occurrence adds: "AC" gives 1 + 4 = 5 and "AA" gives 2.
double TSpclEdit::CharBitValue(const QString& text) {
    qint64 sum = 0;
    for (QChar c : text) {
        auto n = kCharBitAlphabet.indexOf(c.toUpper()); // 0-based: the (n + 1)-th character
        if (n < 0)
            n = 31;
        // Bit 31 is added as a negative number, -2147483648; textForValue turns it back into the
        // same bit.
        sum += static_cast<qint32>(quint32(1) << (n % 32));
    }
    return static_cast<double>(sum);
}

// Parses the current text at each call; the stored value_ is returned just for vtNoValue. A list
// item gives its 1-based place, so "b" in "a;b;c" is 2, and a text not in the list gives 0.
double TSpclEdit::Value() const {
    const QString t = text();
    switch (valueType_) {
    case vtInteger:
        return t.isEmpty() ? kNoValue : readInteger(t);
    case vtCharBit:
        return t.isEmpty() ? kNoValue : CharBitValue(t);
    case vtFloat: {
        double v = 0;
        return !t.isEmpty() && StrToFloatLocal(t, &v) ? v : kNoValue;
    }
    case vtListe: {
        if (t.isEmpty() || t == QLatin1String("--"))
            return kNoValue;
        const QStringList items = aktListenText_.split(QLatin1Char(';'));
        return static_cast<double>(items.indexOf(t) + 1);
    }
    case vtText:
        return -1;
    case vtNoValue:
        break;
    }
    return value_;
}

// The reverse of Value for SetValue. Types without a number form return the present text, so
// setting a value leaves their text alone.
QString TSpclEdit::textForValue(double value) const {
    switch (valueType_) {
    case vtInteger:
    case vtFloat:
        // A threshold slightly above kNoValue recognises "no value" without an exact comparison
        // and shows it as empty text.
        return value <= -1.6e308 ? QString() : FloatToStrLocal(value);
    case vtListe: {
        const QStringList items = aktListenText_.split(QLatin1Char(';'));
        const long long n = static_cast<long long>(value);
        return n >= 1 && n <= items.size() ? items.at(static_cast<int>(n - 1)) : QString();
    }
    case vtCharBit: {
        if (value <= -1.6e308)
            return {};
        // Goes through a signed 64-bit number because converting a negative double straight to
        // unsigned is undefined. The value 5 has bits 0 and 2 set and becomes "AC".
        const auto bits = static_cast<quint32>(static_cast<qint64>(value));
        QString letters;
        for (int n = 0; n < 32; ++n) {
            if (bits & (quint32(1) << n))
                letters += kCharBitAlphabet.at(n);
        }
        return intelliInput_ == iiDownCase ? letters.toLower() : letters;
    }
    default:
        return text();
    }
}

void TSpclEdit::SetValue(double value) {
    // The minimum itself is refused too, as is NaN, for which the comparison is false.
    if (value == value_ || !(value > minValue_))
        return;
    value_ = value;
    // Triggers textChangedHandler, which, unless the mode is iiNoChange, may read value_ again
    // from the new text.
    setText(textForValue(value));
}

void TSpclEdit::SetMinValue(double value) {
    if (value == minValue_)
        return;
    minValue_ = value;
    if (value_ < minValue_)
        SetValue(minValue_);
}

void TSpclEdit::SetMaxValue(double value) {
    if (value == maxValue_)
        return;
    maxValue_ = value;
    if (value_ > maxValue_)
        SetValue(maxValue_);
}

// Sets the baseline for Changed without touching the text, which the caller fills separately.
void TSpclEdit::SetStartValue(double value) {
    startValue_ = value;
    value_ = value;
}

void TSpclEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Control characters, and the delete character some keyboards send for the Delete key, pass.
    if (typed.size() != 1 || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = typed.at(0);
    // Case is converted before the test against allowedChars_, so with iiUpCase a typed "b" passes
    // if "B" is allowed.
    if (intelliInput_ == iiUpCase)
        key = key.toUpper();
    else if (intelliInput_ == iiDownCase && key >= QLatin1Char('A') && key <= QLatin1Char('Z'))
        key = key.toLower();

    const QString t = text();
    bool dropped = !allowedChars_.contains(key);
    // With a selection the repeated letter may be the one being replaced, so it is let through.
    if (!dropped && valueType_ == vtCharBit && t.contains(key, Qt::CaseInsensitive) && !hasSelectedText())
        dropped = true; // each letter once
    if (dropped) {
        event->accept();
        return;
    }
    if (!t.isEmpty()) {
        if (decimalsLimit_ > 0 && !hasSelectedText()) {
            const auto p = t.indexOf(QLocale().decimalPoint());
            // With a limit of 2, "1.25" already has 4 - 2 = 2 decimals and the key is swallowed. A
            // selection is exempt because typing replaces it.
            if (p >= 0 && t.size() - (p + 1) >= decimalsLimit_) {
                event->accept();
                return;
            }
        }
        if (stellen_ > 0) {
            int width = stellen_;
            if (intelliInput_ == iiSignFirst && !isSign(key) && !startsWithSign(t))
                width = stellen_ - 1; // the sign's place stays free
            // A full field gives up its last character to the new one: at width 3, typing 4 after
            // "123" gives "124".
            if (t.size() == width) {
                const bool selection = hasSelectedText();
                if (intelliInput_ == iiSignFirst && startsWithSign(t) && isSign(key)) {
                    // A new sign replaces the old one: at width 3, "+" typed on "-12" first leaves
                    // "12", then makes "12+", which textChangedHandler reorders to "+12".
                    setText(t.mid(1, stellen_));
                    if (!selection)
                        setCursorPosition(stellen_ - 1);
                } else {
                    setText(t.left(t.size() - 1));
                    if (!selection)
                        setCursorPosition(static_cast<int>(text().size()));
                }
            }
        }
    }
    // The base class inserts the event's text, so a converted character needs a new event; key
    // code and modifiers are carried over.
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), QString(key), event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&filtered);
}

// Under iiNoChange value_ is left alone, while Value still reads the text. inChange_ stops the
// handler's own setText from running it again.
void TSpclEdit::textChangedHandler() {
    if (inChange_ || intelliInput_ == iiNoChange)
        return;
    QString t = text();
    if (intelliInput_ == iiSignFirst) {
        QChar last;
        QString digits;
        // The last sign wins and moves to the front: "1-2+3" becomes "+123".
        for (QChar c : t) {
            if (isSign(c))
                last = c;
            else
                digits += c;
        }
        t = last.isNull() ? digits : QString(last) + digits;
    }
    QString forValue = t;
    // The C locale used below expects a point, so "3,5" is read as 3.5; the visible text keeps its
    // comma.
    const auto comma = forValue.indexOf(QLatin1Char(','));
    if (comma >= 0)
        forValue[comma] = QLatin1Char('.');
    switch (valueType_) {
    case vtInteger:
        value_ = forValue.isEmpty() ? kNoValue : readInteger(forValue);
        break;
    case vtCharBit:
        value_ = CharBitValue(forValue);
        break;
    case vtFloat: {
        bool ok = false;
        const double v = QLocale::c().toDouble(forValue.trimmed(), &ok);
        value_ = ok ? v : kNoValue;
        break;
    }
    default:
        break;
    }
    // setText moves the cursor to the end, so text that is already in order is not written again.
    // value_ was computed above, so the guarded nested call has nothing left to do.
    if (t != text()) {
        inChange_ = true;
        setText(t);
        inChange_ = false;
    }
}
