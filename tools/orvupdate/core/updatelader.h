// The updater's download step without a window: it asks the update service for the update file's
// name and size, downloads the file and its signature into the updater's private folder and keeps
// the file only when the signature proves it; nothing is run here.
#pragma once
#include "tools/orvupdate/core/updatelogik.h"

#include <QString>
#include <QStringList>

#include <functional>

class TUpDownLoad;
struct TProxyInfo;

struct TUpdateErgebnis {
    bool ok = false;
    QString datei;        // the verified update file (ok only)
    QString meldung;      // German message for the user when not ok
    QStringList log;      // file name and size, the server's answer after a failed download
};

class TUpdateLader {
public:
    // Downloads into `ordner` (a folder only this user can enter).
    TUpdateLader(TUpDownLoad& transfer, const TUpdateEinstellungen& einstellungen, const QString& ordner);

    // The download of one file (url, target, server kind, expected size); by default the
    // transfer's DownLoadHTTP. A window sets its own to show the progress.
    std::function<bool(const QString&, const QString&, int, qint64)> Laden;

    // The proxy lines handed to the transfer for the suite's proxy settings: none unless the proxy
    // is in use (useproxy and a name of at least 4 characters).
    static QStringList ProxyZeilen(const TProxyInfo& proxy);

    // Asks for the file information, downloads the file and its signature "<name>.sig", checks it.
    // A file that fails any step is deleted.
    TUpdateErgebnis Herunterladen(const TProxyInfo& proxy);

    // The URL of the file `name` of getupdatefile.php.
    QString DateiUrl(const QString& name) const;

private:
    TUpDownLoad& transfer_;
    TUpdateEinstellungen e_;
    QString ordner_;
};

// The German message of a failed download.
inline const QString MsgDownloadFehlgeschlagen = QStringLiteral("Der Download vom Server war nicht erfolgreich!");
