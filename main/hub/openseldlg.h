// The choice of the source of a survey to open, asked in the network roles client, master and
// folder: "Eigene Datei" (0), the copy (1) and "Zentrale Datenerfassung" (2); -1 when cancelled.
#pragma once
#include <QDialog>

class QPushButton;
class QRadioButton;
class THeaderPanel;

class TOpenSelDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOpenSelDlg(QWidget* parent = nullptr);

    // Server mode: the copy comes from the survey file server ("Kopie vom Server") rather than
    // from a shared folder ("Kopie aus Freigabeordner").
    void SetServerModus(bool server);
    bool ServerModus() const { return server_; }

    // -1 when cancelled (also after closing by the title bar), 2 "Zentrale Datenerfassung",
    // 1 the copy, 0 otherwise ("Eigene Datei" or nothing selected).
    int GetWahl() const;

    THeaderPanel* Header;
    QRadioButton* EigeneBtn;
    QRadioButton* KopieBtn;
    QRadioButton* ZentralBtn;
    QPushButton* SpeedButton3; // "OK"
    QPushButton* SpeedButton1; // "Abbrechen"

    void SpeedButton3Click();
    void SpeedButton1Click();

private:
    bool cancelled_ = true;
    bool server_ = false;
};
