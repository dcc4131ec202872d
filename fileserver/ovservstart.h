// TServerStartForm, the file server program's main window: a small window that says the server is
// starting, hides itself after about 750 ms and leaves a tray icon behind ("Dateiserver anzeigen",
// "Beenden"; a double click shows the server window). Where the desktop has no tray, the server
// window is shown instead and stands for the program: closing it ends the program. Closing this
// window ends the program and the server with it.
#pragma once
#include <QDialog>

class QMenu;
class QSystemTrayIcon;
class QTimer;
class TOVServerForm;

class TServerStartForm : public QDialog {
    Q_OBJECT
public:
    TServerStartForm(TOVServerForm* server, QWidget* parent = nullptr);
    ~TServerStartForm() override;

    QTimer* Timer1;
    QMenu* PopupMenu1;
    QSystemTrayIcon* TrayIcon = nullptr;

    void Timer1Timer();
    void Merkzettelanzeigen1Click();
    void Beenden1Click();
    void TrayIconAnlegen();
    void TrayIconEntfernen();
    int Ticks() const { return ticks_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override {}

private:
    TOVServerForm* server_;
    int ticks_ = 0;
};
