// TUWizDSPdelDLG ("Befragung auf einem DSP löschen"): empties the collected data of the open
// survey on its data collection point or deletes the survey there, in three pages: introduction,
// credentials and options, log.
#pragma once
#include "common/controls/assistentrahmen.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class TUWizDSPdelDLG : public QDialog {
    Q_OBJECT
public:
    explicit TUWizDSPdelDLG(QWidget* parent = nullptr);
    ~TUWizDSPdelDLG() override;

    QStackedWidget* Notebook;
    QLabel* HeaderLbl;
    QLabel* PageLbl;
    QLabel* Bild;
    QLineEdit* ServerPWEd;
    QLineEdit* DatenPwEd;
    QLineEdit* ServerEd;
    QLineEdit* ServerFbgNameEd;
    QCheckBox* ProxyChk;
    QLabel* PortLbl;
    QCheckBox* KlartextChk;
    QRadioButton* nurDatenRbn;
    QRadioButton* allesRbn;
    QPlainTextEdit* LogMemo;
    QPushButton *ZurueckBtn, *WeiterBtn, *FertigBtn, *AbbrechenBtn, *HilfeBtn;

    // Handed in by the caller.
    QString SurveyPath;
    void SetProxy(bool useProxy, int port);
    bool UseProxy() const { return useProxy_; }
    int ProxyPort() const { return port_; }

    bool DatenGeaendert() const { return datenGeaendert_; }
    bool Abgemeldet() const { return abgemeldet_; }
    // 1 (OK) when data changed, 8 when the registration was removed too, 2 (cancel) otherwise.
    int Ergebnis() const;

    void WeiterBtnClick();
    void ZurueckBtnClick();
    void FertigBtnClick();
    void KlartextChkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Fertig on the access data: asked once more, then the request; "Nein" closes the wizard.
    void loeschenBestaetigen();
    void zugangsdatenFuellen();
    void anfrage();
    bool useProxy_ = false;
    int port_ = 1028;
    bool datenGeaendert_ = false;
    bool abgemeldet_ = false;
    std::unique_ptr<TAssistentSchritte> schritte_; // the one stepping of the wizards
};
