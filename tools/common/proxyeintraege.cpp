// Reading and writing the proxy keys.
#include "tools/common/proxyeintraege.h"

#include "common/base/scramble.h"
#include "tools/common/inieintraege.h"

namespace {
// Moves the proxy settings between the section of the ini file and the struct, in which the
// password is plain text. Schreiben changes only the memory of the TIniEintraege, so the caller
// has to store it with Speichern afterwards.
const QString kProxy = QStringLiteral("Proxy");
}

void TProxyEintraege::Laden(const TIniEintraege& ini) {
    ja = ini.ReadIniEntry(kProxy, QStringLiteral("useproxy")) == QLatin1String("1");
    name = ini.ReadIniEntry(kProxy, QStringLiteral("ProxyName"));
    port = ini.ReadIniEntry(kProxy, QStringLiteral("ProxyPort"));
    auth = ini.ReadIniEntry(kProxy, QStringLiteral("Authorization")) == QLatin1String("1");
    if (auth) {
        AnmeldungLaden(ini);
    } else {
        // Drops a login left from an earlier Laden on the same object.
        authname.clear();
        passwort.clear();
    }
}

void TProxyEintraege::AnmeldungLaden(const TIniEintraege& ini) {
    authname = ini.ReadIniEntry(kProxy, QStringLiteral("authname"));
    const QString stored = ini.ReadIniEntry(kProxy, QStringLiteral("Password"));
    // The file's crypt entry decides how the text is read, while the member crypt stays as it was
    // and decides how Schreiben stores it.
    passwort = ini.ReadIniEntry(kProxy, QStringLiteral("crypt")) == QLatin1String("1") ? UnscrambleText(stored) : stored;
}

void TProxyEintraege::Schreiben(TIniEintraege& ini) const {
    if (!ja) {
        ini.WriteIniEntry(kProxy, QStringLiteral("useproxy"), QStringLiteral("0"));
        return;
    }
    ini.WriteIniEntry(kProxy, QStringLiteral("useproxy"), QStringLiteral("1"));
    ini.WriteIniEntry(kProxy, QStringLiteral("proxyname"), name);
    ini.WriteIniEntry(kProxy, QStringLiteral("proxyport"), port);
    if (!auth) {
        ini.WriteIniEntry(kProxy, QStringLiteral("authorization"), QStringLiteral("0"));
        return;
    }
    ini.WriteIniEntry(kProxy, QStringLiteral("authorization"), QStringLiteral("1"));
    ini.WriteIniEntry(kProxy, QStringLiteral("authname"), authname);
    ini.WriteIniEntry(kProxy, QStringLiteral("password"), crypt ? ScrambleText(passwort) : passwort);
    // Has to follow the same member as the password above, since AnmeldungLaden relies on this key
    // to tell whether to unscramble.
    ini.WriteIniEntry(kProxy, QStringLiteral("crypt"), crypt ? QStringLiteral("1") : QStringLiteral("0"));
}

QString PortZeichen(const QString& text) {
    QString out;
    // "80a80-1234" gives "808012": other characters are skipped, and digits after the sixth are
    // dropped.
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && out.size() < 6)
            out += c;
    return out;
}
