// TOvFtpWiz "Assistent zum Hochladen des HTML-Fragebogens": puts a newly generated form of a
// registered survey on its data collection point. It asks for the survey password and the server
// password, publishes the form through the DSP client (for the modes with a confirmation form also
// the form to fill in) and shows the transfer log. Only a transfer the DSP confirmed hands back the
// new address and the passwords.
#pragma once
#include "webform/designer/designerassistent.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDSPConnect;

namespace Webform {

class TOvFtpWiz : public TDesignerAssistent {
    Q_OBJECT
public:
    explicit TOvFtpWiz(TDSPConnect& dsp, QWidget* parent = nullptr);

    // --- Properties ---
    void SetFormularName(const QString& pfad);
    QString FormularName() const { return fFormularName; }
    void SetServerFBGNameFTPwiz(const QString& name);
    void SetPHPUrl(const QString& url);
    void SetDSPUrl(const QString& url);
    void SetServerClass(const QString& klasse);
    QString httppw() const;
    void Sethttppw(const QString& pw);
    QString DSPFormUrl;
    QString ServerFormularName;
    bool registered = false;
    bool CuM = false;
    QString aktBefragungspw;
    QString aktServerpw;
    // The upload ran and the DSP confirmed every part of it.
    bool Hochgeladen() const { return hochgeladen_; }

    // --- Operations ---
    // Weiter on the access data as their fields allow.
    void WeiterPruefen();
    void FormularHochladen();
    void ServerKennwortLesen();
    bool DirektZumDsp() const;

    // --- Controls ---
    QLineEdit* FilenameEd;
    QRadioButton* DSPbtn;
    QLabel* HinweisLbl;
    QLineEdit *FormUrlEd, *ServerFbgNameEd, *BefragungsKWed, *ServerKwEd, *HTMLNameEd, *EmailEd;
    QLabel *URLlabel, *HTMLNameLbl;
    QCheckBox *sichtbarcbx, *ConnectionCBX2;
    QGroupBox* ProxyBox;
    QPlainTextEdit* LogEd;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The work of a page Weiter brings up: the connection checked for the access data, the upload
    // for the transfer log.
    void seiteBetreten(int seite);
    TDSPConnect& dsp_;
    QString fFormularName, fServerFbgName, fPHPUrl, fServerClass, fDSPUrl;
    bool hochgeladen_ = false;
};

} // namespace Webform
