// TUpDownLoadForm ("Download"): the window of a transfer. It carries the transfer (TUpDownLoad)
// and its progress panel (`progressPnl`: the label, the progress bar and "Abbrechen"), which a
// caller may borrow and show in a window of its own while a download runs.
#pragma once
#include "common/updown/updownload.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class TUpDownLoadForm : public QDialog {
    Q_OBJECT
public:
    explicit TUpDownLoadForm(QWidget* parent = nullptr);

    TUpDownLoad Transfer;
    QWidget* progressPnl;
    QLabel* FortschrittLbl;
    QProgressBar* ProgressBar1;
    QPushButton* SpeedButton1; // "Abbrechen": hides the form, the transfer goes on

    // DownLoadHTTP of the transfer with the progress shown on the panel while it runs.
    bool DownLoadHTTP(const QString& url, const QString& target, int serverKind, qint64 expectedSize);
    // The progress event: bar and label from the bytes received so far.
    void HTTPWork();
    // Puts the panel back into this form (after a caller borrowed it).
    void PanelZurueck();

private:
    QTimer* timer_;
};
