// The idle HTTP carrier of the main program.
#include "main/hub/serverconnect.h"

TServerConnect* ServerConnect = nullptr;

TServerConnect::TServerConnect(QObject* parent) : QObject(parent) {
    HTTP.Accept = "text/plain, text/html; q=0.5, */*";
    HTTP.AcceptCharset = "ISO-8859-1";
}
