// The value edit of list data entry: a one-line edit that accepts only certain characters and keeps
// a number beside its text, read by the kind of question (whole number, letters as bits, decimal
// number, item of a list, free-text marker). -1.7e308 stands for "no value".
#pragma once
#include <QLineEdit>

enum TIntelliInput { iiNoChange, iiUpCase, iiDownCase, iiSignFirst };
enum TValueType { vtNoValue, vtInteger, vtCharBit, vtFloat, vtListe, vtText };

constexpr double kNoValue = -1.7e308;

class TSpclEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TSpclEdit(QWidget* parent = nullptr);

    QString allowedChars() const { return allowedChars_; }
    void SetallowedChars(const QString& chars) { allowedChars_ = chars; }
    TIntelliInput IntelliInput() const { return intelliInput_; }
    void SetIntelliInput(TIntelliInput value) { intelliInput_ = value; }
    TValueType ValueType() const { return valueType_; }
    void SetValueType(TValueType value) { valueType_ = value; }
    // The value read from the text by ValueType.
    double Value() const;
    // Stores and shows a different value above MinValue; other values change nothing.
    void SetValue(double value);
    double MinValue() const { return minValue_; }
    void SetMinValue(double value);
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double value);
    // Fixed width of the text in characters (0: none); with iiSignFirst the first place is kept for
    // a sign.
    int Stellen() const { return stellen_; }
    void SetStellen(int value) { stellen_ = value; }
    // Items of a list question joined by ";".
    QString aktListenText() const { return aktListenText_; }
    void SetaktListenText(const QString& value) { aktListenText_ = value; }
    // Most digits after the decimal separator (0: no limit).
    int DecimalsLimit() const { return decimalsLimit_; }
    void SetDecimalsLimit(int value) { decimalsLimit_ = value; }

    void SetStartValue(double value);
    bool Changed() const { return Value() != startValue_; }

    // The sum of the bit values of the characters of `text` (A = 1, B = 2, C = 4, ...).
    static double CharBitValue(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void textChangedHandler();
    QString textForValue(double value) const;

    QString allowedChars_ = QStringLiteral("ABCD");
    TIntelliInput intelliInput_ = iiNoChange;
    TValueType valueType_ = vtNoValue;
    double value_ = kNoValue;
    double startValue_ = kNoValue;
    double minValue_ = 0;
    double maxValue_ = 100;
    int stellen_ = 0;
    QString aktListenText_;
    int decimalsLimit_ = 0;
    bool inChange_ = false;
};
