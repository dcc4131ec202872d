// TOVServerForm, the window of the survey file server: the root folder with its chooser, the
// computer's address, the shared key (and the line the workstations put into orvanto4.ini), the
// request log and the subfolders of the root. It owns the server, reads and writes the settings
// file, and restarts the server when its listening socket is lost, as often as the settings allow.
// Created at start and hidden until the user asks for it; closing it only hides it while the tray
// icon stands for the program; without a tray icon the window stands for the program itself.
#pragma once
#include "fileserver/core/servereinstellungen.h"

#include <QMainWindow>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class TDateiServer;

class TOVServerForm : public QMainWindow {
    Q_OBJECT
public:
    // `einstellungsDatei`: the settings file; `vorgabeWurzel`: the root folder when the file names
    // none (the data folder); `port`: where the server listens.
    TOVServerForm(const QString& einstellungsDatei, const QString& vorgabeWurzel, quint16 port = 8092,
                  QWidget* parent = nullptr);
    ~TOVServerForm() override;

    TDateiServer* IdTCPServer;
    QLineEdit* edtRootDir;
    QToolButton* btnBrowse;
    QLabel* IPadrPnl;
    QLineEdit* SchluesselEd;
    QLabel* IniZeileLbl;
    QListWidget* lstRequests;
    QListWidget* FileLbx;
    QPushButton* AktualisierenBtn;
    QLabel* ZustandLbl;
    QTimer* Timer1;

    bool ServerStarten();
    bool EinstellungenLaden(QString* fehler);
    void EinstellungenSpeichern();
    void VerzeichnisseAnzeigen();
    void ProtokollKuerzen();
    void Protokoll(const QString& zeile);
    // The failure path: the listening socket was lost.
    void ServerAusfall(const QString& fehler);
    void btnBrowseClick();
    void Timer1Timer();
    void AktualisierenBtnClick();

    int Restarts() const { return restarts_; }
    bool Laeuft() const;
    // While true, closing the window only hides it (a tray icon stands for the program).
    void SetNurVerbergen(bool ja) { nurVerbergen_ = ja; }
    // The port the server listens on (the given one, or the one chosen for port 0).
    quint16 Port() const;

signals:
    // The window was closed while it stands for the program (no tray icon).
    void geschlossen();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void wurzelUebernehmen(const QString& wurzel);
    void zustandZeigen();

    TServerEinstellungen einstellungen_;
    QString geladeneWurzel_;
    quint16 port_;
    int restarts_ = 99;
    bool eingerichtet_ = false;
    bool nurVerbergen_ = true;
    QTimer* anzeigeTimer_;
};
