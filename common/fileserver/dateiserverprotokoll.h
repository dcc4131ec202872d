// What the survey file server and its clients agree on. One connection carries one request: the
// server sends a challenge line; the client answers with one line holding the HMAC-SHA256 (shared
// key, challenge and request line) in hex, then the request line (command, ":", argument); lines
// are UTF-8 ending in CR LF. File data follows raw and ends with the connection. The key itself
// never travels; the data are not encrypted.
//
// Confirmation, asked for by the suite's client: its answer line carries a request id behind a
// blank ("<answer> <id>", the id 32 hex digits, the same for every try of one request, and covered
// by the answer). Such a request always ends with a reply line of the server: "OK" once UPL, DEL,
// DAT or CUT is carried out and on the disk (a request whose id was done before is confirmed
// without being done again), an "ERR ..." line when it was not done; DBT sends "LEN <n>" before
// its n bytes. A connection that ends without "OK" was not confirmed. A request without an id is
// served as before: nothing is sent back, the server just closes.
//
// CUT:<path>,<n>,<sha256> (the suite's own) takes the first n bytes off a file whose first n bytes
// have that SHA-256 (hex), under the same lock as DAT's appends: what a collection's reader took
// over leaves the file, lines appended since stay. A file that would be empty is deleted.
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
// Reply lines of a request with an id.
inline const QByteArray Bestaetigt = "OK";
inline const QByteArray Laenge = "LEN ";
inline const QByteArray FehlerNichtGetan = "ERR : Not done - "; // followed by the reason
inline const QByteArray FehlerBelegt = "ERR : Survey in use - "; // followed by its holder
// The listing when no file matches: one row of seven empty cells.
inline const QByteArray LeereListe = ";;;;;;";

// A fresh challenge (32 random bytes in hex).
QByteArray NeueHerausforderung();
// The answer to a challenge for a request line (and the request id, when one is given).
QByteArray Antwort(const QByteArray& schluessel, const QByteArray& herausforderung,
                   const QByteArray& anfrage, const QByteArray& kennung = {});
// True when `antwort` is the right answer (compared in constant time).
bool AntwortPasst(const QByteArray& schluessel, const QByteArray& herausforderung, const QByteArray& anfrage,
                  const QByteArray& antwort, const QByteArray& kennung = {});
// True when the text has the form of an answer (64 hex digits).
bool SiehtWieAntwortAus(const QByteArray& zeile);
// Splits an answer line into the answer and the request id (empty when none). False when the line
// is neither "<answer>" nor "<answer> <id>".
bool AntwortZeileZerlegen(const QByteArray& zeile, QByteArray& antwort, QByteArray& kennung);
// The longest answer line (without its line end).
constexpr int MaxAntwortBytes = 64 + 1 + 32;
// A new request id (16 random bytes in hex).
QByteArray NeueKennung();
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
