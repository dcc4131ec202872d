// Network checks shared by the programs: a TCP connect test with a time limit, the check whether
// the internet can be reached, and the proxy the system names in its environment.
#pragma once
#include <QString>
#include <QStringList>

// Tries a TCP connect to `host` (a dotted IPv4 address) on `port` and waits at most `timeoutMs`.
// True when the network answered: the connect completed and the peer can be named, or it was
// refused, or it timed out or ran past the time limit. False for any other failure (no route,
// unreachable network, a host text that is no IPv4 address). With `addressMode` 1 to 4 the first
// (addressMode - 1) octets of `host` are kept and the others drawn at random from 1 to 254.
// When `errorText` is given it is emptied, and a failed step leaves "<step> - Error no.<errno>"
// in it (also when the result is true), at most 255 characters.
bool VerbindungTesten(const QString& host, int port, int timeoutMs, QString* errorText = nullptr,
                      int addressMode = 0);

// The address whose neighbourhood the reachability check connects to (port 80).
QString ReachabilityAddress();
void SetReachabilityAddress(const QString& address);

// True at once when `skip` is set (callers pass the setting intranet); otherwise true when a
// connect test towards the reachability address gets any answer within 750 ms.
bool InternetErreichbar(bool skip);

// Reads the proxy the system names: https_proxy, then http_proxy (either spelling of the case).
// `proxy` receives "host:port" without scheme and without any user part; `bypass` the entries of
// no_proxy. True when a proxy is named.
bool QuerySystemProxy(QString& proxy, QStringList& bypass);
