// What the survey file server and its clients agree on. One connection carries one request: the
// server sends a challenge line; the client answers with one line holding the HMAC-SHA256 (shared
// key, challenge and request line) in hex, then the request line (command, ":", argument); lines
// are UTF-8 ending in CR LF. File data follows raw and ends with the connection. The key itself
// never travels; the data are not encrypted.
#pragma once
#include <QByteArray>
#include <QString>

namespace Dateiserver {

constexpr quint16 Port = 8092;
// The longest request line in characters.
constexpr int MaxZeichen = 16384;
// ... and in bytes (UTF-8 takes up to four for one character).
constexpr int MaxBytes = 4 * MaxZeichen;

inline const QByteArray FehlerUnbekannt = "ERR : Unknown command / action";
inline const QByteArray FehlerFehlt = "ERR - Requested file does not exist";
inline const QByteArray FehlerAnmeldung = "ERR : Access denied";
// The listing when no file matches: one row of seven empty cells.
inline const QByteArray LeereListe = ";;;;;;";

// A fresh challenge (32 random bytes in hex).
QByteArray NeueHerausforderung();
// The answer line to a challenge for a request line.
QByteArray Antwort(const QByteArray& schluessel, const QByteArray& herausforderung,
                   const QByteArray& anfrage);
// True when `antwort` is the right answer (compared in constant time).
bool AntwortPasst(const QByteArray& schluessel, const QByteArray& herausforderung, const QByteArray& anfrage,
                  const QByteArray& antwort);
// True when the line has the form of an answer (64 hex digits).
bool SiehtWieAntwortAus(const QByteArray& zeile);
// A new random key for a server that has none (32 hex digits).
QString NeuerSchluessel();

// The cells of the rows of a listing reply (rows separated by ",", cells by ";").
QList<QStringList> ListeZerlegen(const QString& antwort);

// Path confinement of both sides. A relative path as a request or a listing names it ("\" and "/"
// both separate folders) is valid when it is not empty, does not begin with a separator, holds no
// ":" and no component "..", "." or empty. Returns the path with "/" separators, empty when invalid.
QString RelativerPfad(const QString& pfad);
// The absolute path of `relativ` below `wurzel` when it stays there: valid as above, and no
// existing part of it is a link leading out of the root or nowhere. Empty (with a German reason in
// *grund) when refused. Missing folders on the way are allowed (they may be created).
QString PfadUnterWurzel(const QString& wurzel, const QString& relativ, QString* grund = nullptr);

} // namespace Dateiserver
