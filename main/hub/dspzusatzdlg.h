// TDSPZusatzDlg ("Zusätzliche DSP-Einträge herunterladen"): fetches the extra list of data
// collection points "ovwinwww-x.txt" into the hand-over folder.
#pragma once
#include <QDialog>

class QPushButton;

class TDSPZusatzDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDSPZusatzDlg(QWidget* parent = nullptr);
    QPushButton* HerunterladenBtn;
    QPushButton* OKBtn;
    QPushButton* HilfeBtn;
    // The last download's outcome (for the caller and tests); the dialog shows no message.
    bool Heruntergeladen = false;
    int ConnectTimeoutMs = 15000;
    int InactivityTimeoutMs = 60000;

    void HerunterladenBtnClick();
};
