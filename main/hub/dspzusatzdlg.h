// TDSPZusatzDlg ("Zusätzliche DSP-Einträge herunterladen"): fetches the extra list of data
// collection points "ovwinwww-x.txt" into the hand-over folder; a failed download is reported and
// leaves an earlier list as it was.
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
    // The last download's outcome (for the caller and tests); a failure is also told to the user.
    bool Heruntergeladen = false;
    // The help topic of the "Hilfe" button.
    static constexpr int HilfeThema = 0;
    int ConnectTimeoutMs = 15000;
    int InactivityTimeoutMs = 60000;

    void HerunterladenBtnClick();
};
