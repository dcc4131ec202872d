// Numeric edit: key filter and length rule.
#include "common/controls/numedit.h"

#include <QKeyEvent>

TNumEdit::TNumEdit(QWidget* parent)
    : QLineEdit(parent), allowedChars_(QStringLiteral("1234567890,+-")),
      capsLockKeys_(QStringLiteral("!\"§$%&/()=")) {
    // Runs after each change of the text, so texts set by the program are cut as well.
    connect(this, &QLineEdit::textChanged, this, &TNumEdit::shorten);
}

void TNumEdit::SetallowedChars(const QString& chars) {
    allowedChars_ = chars;
}

void TNumEdit::SetMaxLength(int length) {
    // A negative length becomes 0, which means no limit; the text already present is cut at once.
    maxLength_ = std::max(0, length);
    shorten();
}

void TNumEdit::shorten() {
    const QString t = text();
    // With a limit of 3, "1234" stays and "12345" becomes "234". setText triggers shorten() again
    // through textChanged, but the result is within the limit, so the second call ends there.
    if (maxLength_ > 0 && t.size() > maxLength_ + 1)
        setText(t.mid(1, maxLength_));
}

// A character that is not allowed is looked up in capsLockKeys_ and replaced by the allowed
// character at the same position: with the default sets "!" at 0 gives "1" and "=" at 9 gives "0".
// The order of allowedChars_ therefore matters, not just its content.
QChar TNumEdit::FilterKey(QChar key) const {
    if (key.unicode() < 32)
        return key;
    if (upperCase_ && key.isLetter())
        key = key.toUpper();
    if (!allowedChars_.contains(key)) {
        const auto k = capsLockKeys_.indexOf(key);
        if (k >= 0 && k < allowedChars_.size())
            key = allowedChars_.at(k);
    }
    return allowedChars_.contains(key) ? key : QChar();
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Keys without a character, and the delete character some keyboards send for the Delete key, pass.
    if (typed.isEmpty() || typed.at(0).unicode() == 127) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Control characters (Return, Backspace, ...) pass unfiltered, but the own key event sees them
    // first and may drop or replace them.
    if (typed.at(0).unicode() < 32) {
        QChar key = typed.at(0);
        if (onKeyPress)
            onKeyPress(this, key);
        if (key == typed.at(0)) {
            QLineEdit::keyPressEvent(event);
        } else if (key.isNull()) {
            event->accept();
        } else {
            // A printable replacement gets key code 0, because with the old code QLineEdit would
            // still act on the original key, such as Backspace.
            QKeyEvent replaced(event->type(), key.unicode() < 32 ? event->key() : 0, event->modifiers(),
                               QString(key), event->isAutoRepeat(), static_cast<quint16>(event->count()));
            QLineEdit::keyPressEvent(&replaced);
        }
        return;
    }
    QString kept;
    for (QChar c : typed) {
        QChar key = FilterKey(c);
        // The hook is also called for characters the filter dropped, and what it puts in is not
        // filtered again.
        if (onKeyPress)
            onKeyPress(this, key);
        if (!key.isNull())
            kept += key;
    }
    // Typing over a selection replaces it, so the free space is not computed then. Otherwise only
    // what fits is kept: with a limit of 10 and 9 characters present, "12" is reduced to "1".
    if (maxLength_ > 0 && !hasSelectedText())
        kept = kept.left(std::max<qsizetype>(0, maxLength_ - text().size()));
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&filtered);
}
