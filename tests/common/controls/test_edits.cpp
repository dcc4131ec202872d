// Key handling of the numeric edits and the value edit, range checks and value reading.
#include "common/controls/limitededit.h"
#include "common/controls/numedit.h"
#include "common/controls/spcledit.h"

#include <QApplication>
#include <QKeyEvent>

#include "controlstest.h"

namespace {

// Feeds the edits synthetic key and focus events and compares the text and value that result.
// Events are sent straight to the widget and handled before the call returns, so no window or real
// focus is needed. Tables hold the rules, with a fresh edit for each row, so no row depends on the
// one before. The German locale from the base fixture makes the comma the decimal sign.
class Edits : public ControlsTest {};

// Types one character the way the keyboard delivers it.
void type(QWidget* w, const QString& ch) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
    QApplication::sendEvent(w, &press);
}

// The text "\b" matters as well as the key code, since the edits' own key event receives the
// character.
void backspace(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
    QApplication::sendEvent(w, &press);
}

// Delete carries character 127 as its text, which is in no list of allowed characters and must
// still get through.
void deleteKey(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QApplication::sendEvent(w, &press);
}

TEST_F(Edits, DeleteKeyReachesEveryEdit) {
    TNumEdit num;
    TSpclEdit spcl;
    spcl.SetallowedChars("123");
    for (QLineEdit* edit : {static_cast<QLineEdit*>(&num), static_cast<QLineEdit*>(&spcl)}) {
        edit->setText("123");
        // Delete removes the character after the cursor, so it has to stand at the front.
        edit->setCursorPosition(0);
        deleteKey(edit);
        EXPECT_EQ(edit->text(), "23");
    }
}

// Characters above the digits on a German keyboard count as those digits: % gives 5, / gives 7, §
// gives 3 and = gives 0. Other characters that are not in the allowed list are dropped, and the
// text stays as it was.
TEST_F(Edits, NumEditKeyTable) {
    struct Case {
        QString allowed;
        QString start;
        QString key;
        QString expected;
    } cases[] = {
        {"1234567890,+-", "", "a", ""},     {"1234567890,+-", "", "5", "5"},
        {"1234567890,+-", "", "%", "5"},    {"1234567890,+-", "", "/", "7"},
        {"1234567890", "", "§", "3"},       {"1234567890", "", "a", ""},
        {"1234567890", "1", ",", "1"},      {"1234567890", "1", "=", "10"},
        {"1234567890,.+-", "1", ".", "1."}, {"1234567890,+-", "12", "-", "12-"},
    };
    for (const Case& c : cases) {
        TNumEdit edit;
        edit.SetallowedChars(c.allowed);
        // setText leaves the cursor at the end, so the typed character is appended.
        edit.setText(c.start);
        type(&edit, c.key);
        EXPECT_EQ(edit.text(), c.expected) << qPrintable(c.allowed + " / " + c.key);
    }
    TNumEdit edit;
    edit.setText("12");
    backspace(&edit);
    EXPECT_EQ(edit.text(), "1");
}

TEST_F(Edits, NumEditOwnKeyEventSeesTheFilteredKey) {
    TNumEdit edit;
    QString seen;
    edit.onKeyPress = [&](TNumEdit*, QChar& key) {
        // A key refused by the filter arrives as a null character and is recorded as '0'.
        seen += key.isNull() ? QChar('0') : key;
        if (key == QChar('9'))
            key = QChar(); // the form drops it
    };
    type(&edit, "&");
    type(&edit, "x");
    type(&edit, "9");
    // & arrives already turned into 6, x as null and 9 as itself. The handler then clears the 9,
    // so only the 6 reaches the text.
    EXPECT_EQ(seen, "6" + QString(QChar('0')) + "9");
    EXPECT_EQ(edit.text(), "6");

    // Control keys reach the own key event too: forms act on Return and may swallow a key.
    TNumEdit form;
    form.setText("12");
    QString controls;
    form.onKeyPress = [&](TNumEdit*, QChar& key) {
        controls += key;
        if (key == QChar('\b'))
            key = QChar();
    };
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(&form, &enter);
    backspace(&form);
    EXPECT_EQ(controls, "\r\b");
    // Clearing the key in the handler also cancels Backspace, so the text is unchanged.
    EXPECT_EQ(form.text(), "12");
}

TEST_F(Edits, NumEditLengthRule) {
    TNumEdit edit;
    edit.SetMaxLength(3);
    int changes = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++changes; });
    edit.setText("12345");
    // A text that is set and too long loses characters at both ends: of 12345 the middle three
    // remain. Typing behaves differently, as a further key is simply ignored.
    EXPECT_EQ(edit.text(), "234");
    EXPECT_GE(changes, 1);
    edit.setText("12");
    type(&edit, "3");
    type(&edit, "4"); // typing stops at the limit
    EXPECT_EQ(edit.text(), "123");

    // Without SetMaxLength there is no limit.
    TNumEdit unlimited;
    unlimited.setText("1234567");
    type(&unlimited, "8");
    EXPECT_EQ(unlimited.text(), "12345678");
}

// Bounds apply when the focus leaves. With 0 and 0 as bounds the text 5000 stays but the value is
// 0, and an empty text stays empty with value 0 even though the minimum is 1.
TEST_F(Edits, LimitedEditClampsOnLeaving) {
    struct Case {
        double min, max;
        QString text;
        QString expectedText;
        double expectedValue;
    } cases[] = {
        {1, 999, "0", "1", 1},      {1, 999, "5000", "999", 999},
        {80, 2000, "50", "80", 80}, {80, 2000, "3000", "2000", 2000},
        {0, 0, "5000", "5000", 0},  {1, 999, "12,5", "12,5", 12.5},
        {1, 999, "", "", 0},
    };
    for (const Case& c : cases) {
        TLimitedEdit edit;
        EXPECT_EQ(edit.text(), "0");
        edit.Setmin(c.min);
        edit.Setmax(c.max);
        edit.setText(c.text);
        // Sent directly, this stands for the user leaving the field and sets off the range check.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&edit, &out);
        EXPECT_EQ(edit.text(), c.expectedText) << qPrintable(c.text);
        EXPECT_EQ(edit.value(), c.expectedValue) << qPrintable(c.text);
    }
}

TEST_F(Edits, LimitedEditKeepsItsNumberForAnUnreadableText) {
    TLimitedEdit edit;
    edit.SetValue(42);
    EXPECT_EQ(edit.text(), "42");
    // Both characters can occur in a number, but together they do not form one, so the check goes
    // back to the last number.
    edit.setText("+-");
    edit.CheckValue();
    EXPECT_EQ(edit.value(), 42);
    EXPECT_EQ(edit.text(), "42");
    // Writing the number it holds leaves the text alone.
    edit.setText("42,0");
    edit.SetValue(42);
    EXPECT_EQ(edit.text(), "42,0");
}

// Letters of a bit field may occur once, so b after AB is refused unless the selection is being
// replaced. A decimals limit of 0 means no limit. In a full integer field a new digit overwrites
// the last one: with 2 places, 12 and 3 give 13. With iiSignFirst, 12 already counts as full at 3
// places, and a typed sign moves to the front or replaces the one there.
TEST_F(Edits, SpclEditKeyTable) {
    struct Case {
        QString allowed;
        TIntelliInput intelli;
        TValueType type;
        int stellen;
        int decimals;
        QString start;
        bool selectAll;
        QString key;
        QString expected;
    } cases[] = {
        {"ABCD", iiUpCase, vtCharBit, 0, 0, "AB", false, "b", "AB"},
        {"ABCD", iiUpCase, vtCharBit, 0, 0, "AB", true, "b", "B"},
        {"ABCD", iiUpCase, vtCharBit, 0, 0, "AB", false, "c", "ABC"},
        {"ABCD", iiUpCase, vtCharBit, 0, 0, "", false, "e", ""},
        {"abc", iiDownCase, vtNoValue, 0, 0, "", false, "B", "b"},
        {"abc", iiDownCase, vtNoValue, 0, 0, "", false, "d", ""},
        {"0123456789,", iiNoChange, vtFloat, 0, 2, "3,14", false, "5", "3,14"},
        {"0123456789,", iiNoChange, vtFloat, 0, 2, "3,14", true, "5", "5"},
        {"0123456789,", iiNoChange, vtFloat, 0, 2, "3,1", false, "5", "3,15"},
        {"0123456789,", iiNoChange, vtFloat, 0, 0, "3,14", false, "5", "3,145"},
        {"0123456789,", iiNoChange, vtFloat, 4, 2, "3,14", false, "5", "3,14"},
        {"0123456789+-", iiSignFirst, vtInteger, 3, 0, "12", false, "5", "15"},
        {"0123456789+-", iiSignFirst, vtInteger, 3, 0, "-12", false, "+", "+12"},
        {"0123456789+-", iiSignFirst, vtInteger, 3, 0, "1", false, "-", "-1"},
        {"0123456789", iiNoChange, vtInteger, 2, 0, "12", false, "3", "13"},
    };
    for (const Case& c : cases) {
        TSpclEdit edit;
        // The rules are set before the text because setText applies them too, as the next test
        // shows for the sign.
        edit.SetallowedChars(c.allowed);
        edit.SetIntelliInput(c.intelli);
        edit.SetValueType(c.type);
        edit.SetStellen(c.stellen);
        edit.SetDecimalsLimit(c.decimals);
        edit.setText(c.start);
        if (c.selectAll)
            edit.selectAll();
        type(&edit, c.key);
        EXPECT_EQ(edit.text(), c.expected) << qPrintable(c.start + " + " + c.key);
    }
}

TEST_F(Edits, SpclEditMovesTheSignToTheFront) {
    TSpclEdit edit;
    edit.SetIntelliInput(iiSignFirst);
    edit.SetValueType(vtInteger);
    edit.setText("12-");
    EXPECT_EQ(edit.text(), "-12");
    EXPECT_EQ(edit.Value(), -12);
    edit.setText("+1-2+");
    // However many signs the text contains, a single one is left at the front.
    EXPECT_EQ(edit.text(), "+12");
}

// A bit field adds up one bit per letter, whatever its case: A is 1 and C is 4, so AC is 5. Digits
// map to bits as well, and 6 hits bit 31, which is negative as a signed 32-bit number. List values
// are positions counted from 1, and an entry that is not in the list gives 0, while an empty text
// or -- gives kNoValue.
TEST_F(Edits, SpclEditReadsValues) {
    struct Case {
        TValueType type;
        QString text;
        double expected;
    } cases[] = {
        {vtFloat, "", kNoValue},
        {vtFloat, "3,5", 3.5},
        {vtFloat, "x", kNoValue},
        {vtInteger, "", kNoValue},
        {vtInteger, "42", 42},
        {vtInteger, "4x", kNoValue},
        {vtCharBit, "A", 1},
        {vtCharBit, "AC", 5},
        {vtCharBit, "ac", 5},
        {vtCharBit, "", kNoValue},
        {vtCharBit, "6", -2147483648.0},
        {vtCharBit, "7", 1},
        {vtCharBit, "0", 8},
        {vtListe, "grün", 2},
        {vtListe, "--", kNoValue},
        {vtListe, "gelb", 0},
        {vtListe, "", kNoValue},
        {vtText, "frei", -1},
    };
    for (const Case& c : cases) {
        TSpclEdit edit;
        edit.SetValueType(c.type);
        edit.SetaktListenText("rot;grün;blau");
        edit.setText(c.text);
        EXPECT_EQ(edit.Value(), c.expected) << c.type << " " << qPrintable(c.text);
    }
}

TEST_F(Edits, SpclEditWritesValues) {
    TSpclEdit edit;
    edit.SetValueType(vtFloat);
    edit.SetValue(kNoValue); // not above MinValue 0
    EXPECT_EQ(edit.text(), "");
    edit.SetValue(12.5);
    EXPECT_EQ(edit.text(), "12,5");
    edit.SetMaxValue(10);
    // Lowering the maximum pulls the current 12.5 down to it at once.
    EXPECT_EQ(edit.text(), "10");
    edit.SetMinValue(20); // the bound itself is refused: the value stays
    EXPECT_EQ(edit.text(), "10");

    TSpclEdit bits;
    bits.SetValueType(vtCharBit);
    bits.SetValue(5);
    // The reverse of reading: 5 is 1 + 4, so the letters are A and C.
    EXPECT_EQ(bits.text(), "AC");
    TSpclEdit list;
    list.SetValueType(vtListe);
    list.SetaktListenText("rot;grün;blau");
    list.SetValue(3);
    EXPECT_EQ(list.text(), "blau");

    TSpclEdit start;
    start.SetValueType(vtInteger);
    start.setText("7");
    start.SetStartValue(7);
    // Changed compares with the start value, so a text equal to it does not count as a change.
    EXPECT_FALSE(start.Changed());
    start.setText("8");
    EXPECT_TRUE(start.Changed());
}

} // namespace
