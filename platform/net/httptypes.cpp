// German texts of network failures.
#include "platform/net/httptypes.h"

#include <QLocale>

// Turns failure kinds and byte counts into German texts for the user, and tells which failures
// leave room for a repeat. connectFailure answers true for the kinds in which no connection came
// about, so ProxyAuth, where the proxy did answer, is not among them. NetErrorText and
// ByteSizeText depend on their arguments alone.
bool THttpResult::connectFailure() const {
    return error == TNetError::HostNotFound || error == TNetError::ConnectionRefused ||
           error == TNetError::ConnectTimeout || error == TNetError::Proxy;
}

// What `detail` means depends on the kind: a reason put into the sentence (Certificate, Redirect),
// a size (TooLarge) or the complete text (File, Refused). The other kinds ignore it.
QString NetErrorText(TNetError error, const QString& server, int status, const QString& detail) {
    switch (error) {
    case TNetError::None:
        return QString();
    case TNetError::Cancelled:
        return QStringLiteral("Die Übertragung wurde abgebrochen.");
    case TNetError::HostNotFound:
        return QStringLiteral("Keine Verbindung: der Server %1 wurde nicht gefunden.").arg(server);
    case TNetError::ConnectionRefused:
        return QStringLiteral("Keine Verbindung: der Server %1 hat die Verbindung abgelehnt.").arg(server);
    case TNetError::ConnectTimeout:
        return QStringLiteral("Keine Verbindung: Zeitüberschreitung beim Verbindungsaufbau zu %1.").arg(server);
    case TNetError::InactivityTimeout:
        return QStringLiteral("Zeitüberschreitung: der Server %1 antwortet nicht mehr.").arg(server);
    case TNetError::ConnectionClosed:
        return QStringLiteral("Der Server %1 hat die Verbindung ohne Antwort beendet.").arg(server);
    case TNetError::Incomplete:
        return QStringLiteral("Die Antwort des Servers %1 ist unvollständig.").arg(server);
    case TNetError::Certificate:
        // Both values go in with one call of arg, so a "%1" inside the detail is not taken for a
        // placeholder.
        return QStringLiteral("Das Zertifikat des Servers %1 wurde abgelehnt: %2.").arg(server, detail);
    case TNetError::Tls:
        return QStringLiteral("Die gesicherte Verbindung zu %1 ist fehlgeschlagen.").arg(server);
    case TNetError::ProxyAuth:
        return QStringLiteral("Der Proxy %1 hat die Anmeldung abgelehnt.").arg(server);
    case TNetError::Proxy:
        return QStringLiteral("Keine Verbindung: der Proxy %1 ist nicht erreichbar.").arg(server);
    case TNetError::HttpStatus:
        return QStringLiteral("Der Server %1 meldet einen Fehler (HTTP-Status %2).").arg(server).arg(status);
    case TNetError::Redirect:
        return QStringLiteral("Die Weiterleitung des Servers %1 wurde nicht befolgt: %2.").arg(server, detail);
    case TNetError::File:
        return detail;
    case TNetError::Refused:
        return detail;
    case TNetError::TooLarge:
        return QStringLiteral("Die Antwort des Servers %1 ist zu groß (mehr als %2) und wurde verworfen.")
            .arg(server, detail);
    case TNetError::Other:
        break;
    }
    return QStringLiteral("Fehler bei der Verbindung zum Server %1.").arg(server);
}

QString ByteSizeText(qint64 bytes) {
    const QLocale de(QLocale::German, QLocale::Germany);
    const auto text = [&](double value, const char* unit) {
        // No decimal place for a whole value, one otherwise: 16384 bytes are 16 and give "16 KB",
        // 1536 bytes are 1.5 and give "1,5 KB".
        return de.toString(value, 'f', value == double(qint64(value)) ? 0 : 1) + QLatin1Char(' ') +
               QLatin1String(unit);
    };
    // The largest unit is tried first; a bound belongs to its own unit, so 1048576 bytes give "1
    // MB" and not "1024 KB".
    if (bytes >= (qint64(1) << 30))
        return text(double(bytes) / double(qint64(1) << 30), "GB");
    if (bytes >= (qint64(1) << 20))
        return text(double(bytes) / double(qint64(1) << 20), "MB");
    if (bytes >= 1024)
        return text(double(bytes) / 1024.0, "KB");
    return QString::number(bytes) + QStringLiteral(" Bytes");
}
