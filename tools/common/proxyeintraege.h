// The proxy keys of section "Proxy" of the main settings file as the set-up wizard and the proxy
// entry tool show and write them: use, host, port, authentication with user name and password
// (stored scrambled when asked, with "crypt" telling how it is stored).
#pragma once
#include <QString>

class TIniEintraege;

struct TProxyEintraege {
    bool ja = false;    // "Ja" of "Proxy-Nutzung"
    QString name;       // proxy host
    QString port;       // digits only
    bool auth = false;  // "Authentifizierung erforderlich"
    QString authname;
    QString passwort;   // plain
    bool crypt = true;  // store the password scrambled

    // Fills the entries from the file: "Ja" only for useproxy "1"; with authorization "1" the user
    // name and the password (unscrambled when crypt is "1"), else both empty.
    void Laden(const TIniEintraege& ini);
    // The user name and password as the file holds them (ticking "Authentifizierung").
    void AnmeldungLaden(const TIniEintraege& ini);
    // Writes the keys in memory: "Ja": useproxy 1, proxyname, proxyport and with authentication
    // authorization 1, authname, password, crypt, without only authorization 0; "Nein": only
    // useproxy 0. Keys not written keep their values.
    void Schreiben(TIniEintraege& ini) const;
};

// Keeps the characters of a port edit: digits only, at most six.
QString PortZeichen(const QString& text);
