// TServerConnect: a long-lived carrier of an HTTP client (accept "text/plain, text/html; q=0.5,
// */*", charset ISO-8859-1) and an empty line list. The main program sends nothing through it.
#pragma once
#include "platform/net/httpclient.h"

#include <QObject>
#include <QStringList>

class TServerConnect : public QObject {
    Q_OBJECT
public:
    explicit TServerConnect(QObject* parent = nullptr);
    THttpClient HTTP;
    QStringList Liste;
};

extern TServerConnect* ServerConnect;
