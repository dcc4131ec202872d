// Reading the version marker out of a program file.
#include "tools/common/dateiversion.h"

#include <QFile>

#include <cstring>
#include <string_view>

namespace {

// The lead-in of the marker. Put together at run time, so that the bytes of the search key do
// not stand in this program's file as one more marker.
QByteArray leadIn() {
    QByteArray key("\x01ORV-VERSIONS");
    key += "MARKE:";
    return key;
}

// The four numbers behind a lead-in, each 0..65535, ended by a zero byte; empty when they are not.
QString versionAt(const char* p, const char* end) {
    QStringList parts;
    QString current;
    for (; p < end && parts.size() < 4; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9' && current.size() < 5) {
            current += QLatin1Char(c);
            continue;
        }
        if (current.isEmpty() || current.toInt() > 65535)
            return {};
        parts << QString::number(current.toInt());
        current.clear();
        if (c == '\0')
            break;
        if (c != '.' || parts.size() == 4)
            return {};
    }
    if (parts.size() != 4)
        return {};
    return parts.join(QLatin1Char('.'));
}

} // namespace

QString GetFileVersionText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() <= 0)
        return QStringLiteral("?");
    uchar* mapped = f.map(0, f.size());
    if (!mapped)
        return QStringLiteral("?");
    const std::string_view data(reinterpret_cast<const char*>(mapped), size_t(f.size()));
    const QByteArray key = leadIn();
    const std::string_view needle(key.constData(), size_t(key.size()));
    QString result = QStringLiteral("?");
    for (size_t at = data.find(needle); at != std::string_view::npos; at = data.find(needle, at + 1)) {
        const QString v = versionAt(data.data() + at + needle.size(), data.data() + data.size());
        if (!v.isEmpty()) {
            result = v;
            break;
        }
    }
    f.unmap(mapped);
    return result;
}
