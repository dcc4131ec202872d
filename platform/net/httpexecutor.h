// Runs one HTTP request on a worker thread and waits for it through the installed waiter
// (netwait.h). TLS is 1.2 or newer with the peer's certificate always verified against the
// system's certificate authorities (and those a test adds).
#pragma once
#include "platform/net/httptypes.h"

#include <QList>
#include <QSslCertificate>

// Sends the request (repeating it `retries` times after a failure to connect) and returns the
// result. Blocks the calling thread as the installed waiter decides.
THttpResult HttpExecute(const THttpRequest& request);

// Certificate authorities trusted in addition to the system's. Only tests add any.
void AddTrustedCaCertificates(const QList<QSslCertificate>& certificates);
