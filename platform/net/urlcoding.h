// Percent coding of request URLs and query strings. A query is built from name/value pairs and
// each value is encoded exactly once: characters that would change how a script splits the query
// ("&", "=", "+", ";", "#", "%") are always encoded, so they reach the script as typed.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// One field of a query. `encoded` marks a value that is already percent-coded (it goes out
// verbatim, e.g. the result of UrlEncode).
struct TQueryField {
    QString name;
    QString value;
    bool encoded = false;
};
using TQueryFields = QList<TQueryField>;

// The value as it goes into a query: letters, digits and !$'(),-./:?@_~ stay, every other
// character is written as "%" and two upper-case hexadecimal digits for each of its UTF-8 bytes.
QByteArray EncodeQueryValue(const QString& value);
// "?" + name=value pairs joined by "&", in order; an empty list gives an empty text. A field with
// an empty name gives an empty pair.
QByteArray BuildQuery(const TQueryFields& fields);
// The URL with its query percent-coded the way the suite's requests always were: a "%" followed
// by two hexadecimal digits is copied, blanks, control characters, characters from code 128 up
// (as their UTF-8 bytes) and * < > # % " { } | \ ^ [ ] ` are encoded, everything else stays.
QByteArray ParamsEncode(const QString& url);
// scheme://host[:port]/path of a URL, without user, query and fragment; for messages and traces.
QString UrlWithoutQuery(const QByteArray& url);
// The host of a URL ("" when it has none).
QString UrlHost(const QByteArray& url);
