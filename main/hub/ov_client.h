// TOV_TCPClient, "Orvanto Dateiliste": the window in which the user chooses a survey (or another
// file) on the survey file server, and the requests the callers make through it. Its grid lists
// the rows of the server's listing (Nr, Datei, Ordner); "Öffnen" or a double click fetches the
// chosen row's files into the target folder (or, in temp mode, below the base folder's "temp/")
// and closes the window. The folded server panel holds host and port. The shared key comes from
// the settings ("serverkey"). Created for one use.
#pragma once
#include "common/fileserver/dateiserverclient.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QWidget;

class TOV_TCPClient : public QDialog {
    Q_OBJECT
public:
    explicit TOV_TCPClient(QWidget* parent = nullptr);
    // The preset of the port field (the file server's port; tests reach a server elsewhere).
    static quint16 VorgabePort;

    QLineEdit* ZielEd;
    QToolButton* SpezialBtn; // "Speziellen Ordner verwenden"
    QToolButton* PfeilBtn;   // folds the server panel
    QWidget* ServerPnl;
    QLineEdit* HostEd;
    QLineEdit* PortEd;
    QPushButton* ListeBtn; // "Liste holen"
    QTableView* Grid;
    QStandardItemModel* Modell;
    QPushButton* OeffnenBtn;
    QPushButton* AbbrechenBtn;

    // Settings and results of the callers.
    void SetHost(const QString& host);
    void SetZielOrdner(const QString& ordner);
    QString GetZielOrdner() const;
    void SetTitel(const QString& titel) { setWindowTitle(titel); }
    QString GetErsteDatei() const { return ersteDatei_; }
    QString Datenordner; // the button "Speziellen Ordner verwenden" pressed: this folder
    QString Basisordner; // released: this one; in temp mode downloads go below its "temp/"
    bool TempModus = false;
    QString LetzterPfad; // server-relative path of the last file fetched
    QString LetzteListe; // the raw reply of the last listing
    QStringList Zeilen;  // its rows

    // Requests; each shows its error (the listing of collection files stays quiet).
    bool ListeHolen(const QString& maske);
    void ListeAnzeigen();
    bool DateiHolen(const QString& entfernt, const QString& lokal);
    bool DateiHolenNach(const QString& entfernt, const QString& lokal);
    bool DateiSenden(const QString& lokal, const QString& entfernt);
    bool DateiLoeschen(const QString& entfernt);
    // Fetches the files of the chosen grid row; true when the first file arrived.
    bool AuswahlHolen();
    void OeffnenBtnClick();
    void PfeilBtnClick();
    void SpezialBtnClick();
    void ListeBtnClick();

    // The client with the window's host, port and the key of the settings.
    TDateiserverClient client() const;

private:
    QString ersteDatei_;
};
