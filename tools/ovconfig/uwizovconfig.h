// The set-up wizard "Orvanto Konfigurationsassistent": five pages (working folders, examples,
// network and screen interview, proxy, log) over the set-up logic of ovconfig_core. "Fertig"
// writes every key at once and turns into "Beenden"; "Abbrechen" writes nothing.
#pragma once
#include "tools/common/toolassistent.h"
#include "tools/ovconfig/core/ovconfiglogik.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QWidget;

class TWizOvConfig : public TToolAssistent {
    Q_OBJECT
public:
    explicit TWizOvConfig(const QString& programmOrdner, QWidget* parent = nullptr);

    TOvConfig cfg;

    // page 1
    QLineEdit* PfadEd;
    QLineEdit* docPfadEd;
    QLineEdit* ScanPfadEd;
    QWidget* ScanPnl;
    QToolButton* SpeedButton1; // the data folder in the home folder (DatenOrdnerVorschlag)
    QToolButton* SpeedButton2; // "[user]orvanto4/"
    QToolButton* SpeedButton5; // scan: "[user]orvanto4/scan/"
    QToolButton* SpeedButton6; // manuals: "[shared]orvanto4/doc/"
    QToolButton* PfadSuchBtn;
    QToolButton* SpeedButton7;
    QToolButton* SpeedButton4;
    // page 2
    QRadioButton* KeineBeispieleRb;
    QRadioButton* AlleBeispieleRb;
    QLabel* ZielLbl;
    // page 3
    QRadioButton* EinzelRb;
    QRadioButton* FreigabenRb;
    QRadioButton* ServerRb;
    QStackedWidget* NetzNotebook;
    QLineEdit* SharedFolderEd;
    QToolButton* SpeedButton8;
    QRadioButton* ClientRb;
    QRadioButton* MasterRb;
    QRadioButton* ServerRolleRb;
    QRadioButton* AutomatikRb;
    QLineEdit* myIpEd;
    QLineEdit* MasterIP;
    QLineEdit* ServerIP;
    QCheckBox* IntranetCbx;
    QCheckBox* TouchScreenCbx;
    QCheckBox* InterviewCbx;
    QLineEdit* InterviewKWed;
    QCheckBox* asShellCbx; // hidden, set only from the ini file
    // page 4
    QRadioButton* ProxyNeinRb;
    QRadioButton* ProxyJaRb;
    QWidget* ProxyPnl;
    QLineEdit* ProxyNameEd;
    QLineEdit* ProxyPortEd;
    QCheckBox* AuthCbx;
    QLineEdit* NameEd;
    QLineEdit* PwEd;
    QCheckBox* CryptCbx; // hidden, ticked
    // page 5
    QPlainTextEdit* ProtokollMemo;

    // Index of the page shown, 0..4.
    int Seite() const;
    void cancelbtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SeiteZeigen(int seite);
    // Weiter on the data folder: page 1 for a valid folder, page 2 without the examples when the
    // user goes on without one, -1 to stay.
    int nachDemPfad();
    // Fertig: the IP addresses checked, the configuration written and its log shown.
    void konfigurieren();
    void ZuWerten();     // controls -> cfg.w
    void AusWerten();    // cfg.w -> controls (pages 1 and 3)
    void ProxyZeigen();  // cfg.w.proxy -> page 4
    void NetzModusGewaehlt();
    void AuthCbxClick();
    bool CheckIpAddressesZeigen();
    void OrdnerSuchen(QLineEdit* edit, bool pruefen);
    void FolderEdit(QLineEdit* edit);
};
