// Percent coding of request URLs and query strings.
#include "platform/net/urlcoding.h"

#include <QUrl>

namespace {

// Percent-codes request URLs in two ways and takes URLs apart for messages. EncodeQueryValue codes
// one raw value, and BuildQuery joins such values; ParamsEncode works on a whole URL and therefore
// leaves "&", "=" and existing escapes alone. Both coders work on UTF-8 bytes, so "ä" becomes
// "%C3%A4".
const char kHex[] = "0123456789ABCDEF";

void appendEscaped(QByteArray& out, unsigned char c) {
    out.append('%');
    out.append(kHex[c >> 4]);
    out.append(kHex[c & 15]);
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

QByteArray EncodeQueryValue(const QString& value) {
    static const QByteArray kept = QByteArrayLiteral("!$'(),-./:?@_~");
    QByteArray out;
    const QByteArray utf8 = value.toUtf8();
    // Three characters per byte is the worst case.
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        // char may be signed; bytes from 128 up must be positive for the shift in appendEscaped.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || kept.contains(ch))
            out.append(ch);
        else
            appendEscaped(out, c);
    }
    return out;
}

QByteArray BuildQuery(const TQueryFields& fields) {
    QByteArray out;
    for (const TQueryField& f : fields) {
        // A field without a name leaves its separator behind: an unnamed field followed by a=1
        // gives "?&a=1".
        out.append(out.isEmpty() ? '?' : '&');
        if (f.name.isEmpty())
            continue;
        out.append(EncodeQueryValue(f.name));
        out.append('=');
        out.append(f.encoded ? f.value.toLatin1() : EncodeQueryValue(f.value));
    }
    return out;
}

QByteArray ParamsEncode(const QString& url) {
    static const QByteArray unsafe = QByteArrayLiteral("*<>#%\"{}|\\^[]`");
    const QByteArray utf8 = url.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // "%20" is copied, while the "%" of "5%" or "%zz" becomes "%25".
        if (c == '%' && i + 2 < utf8.size() && isHex(utf8[i + 1]) && isHex(utf8[i + 2])) {
            out.append(utf8.mid(i, 3));
            i += 2;
        } else if (c <= 32 || c >= 127 || unsafe.contains(static_cast<char>(c))) {
            appendEscaped(out, c);
        } else {
            out.append(static_cast<char>(c));
        }
    }
    return out;
}

QString UrlWithoutQuery(const QByteArray& url) {
    const QUrl u = QUrl::fromEncoded(url);
    return u.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString UrlHost(const QByteArray& url) {
    return QUrl::fromEncoded(url).host();
}
