// Stored-password scrambling and the six-character check code.
#include "common/base/scramble.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QtGlobal>

namespace {

// The seed every program of the suite shares; values scrambled with it can only be read with it.
constexpr quint32 kScrambleSeed = 0x4F52564Eu;

// Linear congruential sequence with its own state: state := state * 134775813 + 1, and each draw
// is the upper half of state * 224, a whole number from 0 to 223.
class ScrambleSequence {
public:
    explicit ScrambleSequence(quint32 seed) : state_(seed) {}
    quint32 next() {
        state_ = state_ * 134775813u + 1u;
        return quint32((quint64(state_) * 224u) >> 32);
    }

private:
    quint32 state_;
};

QByteArray toStoredBytes(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return text.toUtf8();
    return text.toLatin1();
}

QString fromStoredBytes(const QByteArray& bytes) {
    bool high = false;
    for (char b : bytes)
        if (uchar(b) >= 0x80) {
            high = true;
            break;
        }
    if (high) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(bytes);
        if (!utf8.hasError())
            for (QChar c : decoded)
                if (c.unicode() > 0xFF)
                    return decoded;
    }
    return QString::fromLatin1(bytes);
}

void applySequence(QByteArray& bytes) {
    ScrambleSequence seq(kScrambleSeed);
    for (char& b : bytes)
        b = char(uchar(b) ^ uchar(seq.next() + 32u));
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString ScrambleText(const QString& text) {
    QByteArray bytes = toStoredBytes(text);
    applySequence(bytes);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString UnscrambleText(const QString& stored) {
    QByteArray bytes;
    bytes.reserve(stored.size() / 2);
    for (qsizetype i = 0; i + 1 < stored.size(); i += 2)
        bytes.append(char(((hexValue(stored[i]) * 16 + hexValue(stored[i + 1])) & 0xFF)));
    applySequence(bytes);
    return fromStoredBytes(bytes);
}

QString CheckCode6(const QString& text) {
    static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Any odd multiplier keeps every code unit's change in the low 30 bits that the code reads.
    constexpr quint32 kMultiplikator = 0x9E3779B1u;
    quint32 h = 0;
    for (const QChar c : text)
        h = h * kMultiplikator + c.unicode();
    QString code;
    code.reserve(6);
    for (int i = 0; i < 6; ++i) {
        code.append(QLatin1Char(kAlphabet[h % 32]));
        h >>= 5;
    }
    return code;
}
