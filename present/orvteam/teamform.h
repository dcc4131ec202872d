// OrvTeam: computers of a local network pool the saved evaluations of one survey. The main window
// lists the opened list with a chart preview; the palette switches between sending ticked entries
// and receiving; received new lines are merged and the list can be saved.
#pragma once
#include "present/core/teamliste.h"
#include "present/core/teamprotokoll.h"
#include "present/host/auswerthost.h"

#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace OrvTeam {

class TForm1;

// The team key in the per-user settings (scrambled); empty: none.
QString TeamSchluesselLesen();
bool TeamSchluesselSchreiben(const QString& schluessel);
// This computer's IPv4 address (the first one that is not loopback, else 127.0.0.1).
QString EigeneIpAdresse();

// The receiver: never visible; listens in a thread of its own, its merges run in the main
// window's thread one transfer at a time.
class TServerForm : public QObject {
    Q_OBJECT
public:
    explicit TServerForm(TForm1* haupt);
    ~TServerForm() override;
    bool Starten(const QString& typen, const QString& anzahlen, const QByteArray& schluessel, quint16 port,
                 QString* fehler = nullptr);
    void Anhalten();
    quint16 Port() const { return port_; }
    // What the hidden form's labels and memo show.
    QString AdresseLbl, TypenLbl, AnzahlenLbl;
    QStringList Memo{QStringLiteral("Es ist noch kein Text angekommen.")};

private:
    TForm1* haupt_;
    QThread thread_;
    TTeamEmpfaenger* empfaenger_ = nullptr;
    quint16 port_ = 0;
};

class TSendeDatenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSendeDatenDlg(const QString& eigeneAdresse, const QString& rechnerName, QWidget* parent = nullptr);
    ~TSendeDatenDlg() override;
    // The suggestions for a computer with that address.
    static QStringList Vorschlaege(const QString& adresse);
    // A valid IPv4 address moves (or goes) to the top of the list and is chosen.
    void AdresseMerken(const QString& text);
    // The address list from the file (when it exists); the file is written back on closing.
    void AdressenLaden(const QString& pfad);
    QStringList Adressen() const;
    void Senden();
    TTeamSendung Sendung;
    quint16 Port = kTeamPort;
    QComboBox* AdressBox;
    QListWidget* Meldungen;
    QPushButton* SendenBtn;
    QPushButton* AbbrechenBtn;
    TTeamSender Sender;
    bool Erfolg = false;

protected:
    void done(int r) override;

private:
    QString lruPfad_;
};

class TBedienDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBedienDlg(TForm1* haupt);
    void Platzieren();
    QPushButton *OeffnenBtn, *SenderBtn, *EmpfaengerBtn, *SendenBtn, *KennwortBtn, *BeendenBtn;
    QLabel* IpLbl;
    QLabel* Animation;
    QStackedWidget* Seiten;
    QTimer AnimTimer;
    int Bild = 0;
    void BildZeichnen(int nr);

private:
    TForm1* haupt_;
};

class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    bool BefragungOeffnen(const QString& qdf = QString());
    void ListeFuellen();
    void Vorschau(int eintrag);
    QImage VorschauBild() const { return vorschau_; }
    void Loeschen();
    int AuswertungenZusammenfuegen(const QStringList& zeilen);
    bool Speichern(const QString& pfad = QString());
    void SenderModus();
    bool EmpfaengerModus();
    void Senden();
    void KennwortAendern();
    void Status(const QString& text, bool fehler);
    void Empfangen(const TTeamEmpfang& e);
    QList<int> Angekreuzt() const;
    // Lets go of the open list: unsaved merged lines are saved, or dropped with the list file put back
    // as it was opened, as the user answers; false when the user keeps them. Closes the survey.
    bool ListeAbgeben();

    TTeamListe Liste;
    TAuswertHost Host;
    QString EigeneAdresse, RechnerName;
    quint16 EmpfangsPort = kTeamPort;
    quint16 SendePort = kTeamPort;
    TServerForm* Server = nullptr;
    TBedienDlg* Palette = nullptr;
    QListWidget* AuswertungenLbx;
    QPushButton *OeffnenBtn, *SpeichernBtn, *LoeschenBtn;
    QLabel* VorschauLbl;
    QLabel* StatusLbl;
    // The send dialog while it is open (tests answer it).
    QPointer<TSendeDatenDlg> SendeDlg;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void knoepfe();
    QImage vorschau_;
    bool geschlossen_ = false;
};

} // namespace OrvTeam
