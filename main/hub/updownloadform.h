// TUpDownLoadForm ("Download"): the carrier of the extra list download. It works on its own copy
// of the proxy settings, so that switching the proxy off for this download leaves the program's
// proxy settings as they are.
#pragma once
#include "common/dsp/dspconnect.h"
#include "common/settings/settings.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;

class TUpDownLoadForm : public QDialog {
    Q_OBJECT
public:
    explicit TUpDownLoadForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QPushButton* AbbrechenBtn;
    QStringList Log;
    TProxyInfo Proxy; // this form's proxy settings
    int ConnectTimeoutMs = 15000;
    int InactivityTimeoutMs = 60000;

    // Resets the form's proxy settings, then applies key=value lines (useproxy, proxyname,
    // proxyport, authNeeded, authname, authpw; keys without regard to case).
    void ProxyAusZeilen(const QStringList& lines);
    // GET url + fields; a reply that begins with "ERROR:" or is empty leaves `target` as it was,
    // any other reply replaces it whole. True when the reply was saved.
    bool DownloadToFile(const QString& target, const QString& url, const TDspFields& fields);
    QString LastError() const { return lastError_; }

private:
    QString lastError_;
};
