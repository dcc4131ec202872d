// A one-line edit that accepts only the characters of a number. The shifted digit keys of a German
// keyboard (! " § $ % & / ( ) =) give the digit of their key when they are not allowed themselves.
#pragma once
#include <QLineEdit>
#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    QString allowedChars() const { return allowedChars_; }
    void SetallowedChars(const QString& chars);
    // Upper-cases typed letters.
    bool UpperCase() const { return upperCase_; }
    void SetUpperCase(bool on) { upperCase_ = on; }
    // Most characters the user can type (0: no limit). A longer text set by the program is cut:
    // once it is longer than the limit + 1, its first character goes and it keeps the limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);

    // The result of filtering one typed character; a null character drops the key.
    QChar FilterKey(QChar key) const;

    // Called with every typed key after filtering; may change or drop (null) the key.
    std::function<void(TNumEdit* sender, QChar& key)> onKeyPress;
    // A plain number kept for the form.
    double number = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void shorten();

    QString allowedChars_;
    QString capsLockKeys_;
    bool upperCase_ = false;
    int maxLength_ = 0;
};
