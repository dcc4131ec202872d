// TAnmeldWiz "Befragung auf dem Datensammelpunkt anmelden": the registration wizard. It asks for
// the owner's name and e-mail, a survey password and the server password, sends the registration
// request and, on success, provides what the provision mode needs (template, access code, form to
// fill in, form, TAN list); when the DSP already holds data of a survey of that name it offers to
// delete the survey there with the local answers and registers anew. The network work is done by
// TAnmeldung through the one DSP client.
#pragma once
#include "common/settings/dspinfo.h"
#include "webform/designer/designerassistent.h"
#include "webform/core/anmeldung.h"

#include <QDialog>
#include <QRect>

#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class TDSPConnect;
class TTableForm;

namespace Webform {

class TAnmeldWiz : public TDesignerAssistent {
    Q_OBJECT
public:
    // `befragung` is the survey's questions database; `tf` the open survey (may be null).
    TAnmeldWiz(TDSPConnect& dsp, const QString& befragung, TTableForm* tf, QWidget* parent = nullptr);
    ~TAnmeldWiz() override;

    // --- Properties ---
    TDspInfo DspInfo3();
    void SetDspInfo3(const TDspInfo& info);
    QString ServerClass, selServerClass, PHPUrl;
    bool mitTans = false;
    int TanWdhFeldNr = 0;
    QRect ParentRect;
    bool UseProxy() const { return fUseProxy; }
    void SetUseProxy(bool wert);
    void SetProxyPort(const QString& port);
    // Milliseconds the wizard waits after a successful registration before the uploads.
    int PauseNachAnmeldung = 2000;

    bool fertig = false;
    bool anmeldunglaeuft = false;
    bool AnmeldeFehler = false;
    const TAnmeldung& Anmeldung() const { return *anmeldung_; }

    // --- Operations ---
    bool AnmeldungSenden();
    void DatenLoeschen();
    void Statusmeldung(const QString& text, const QColor& farbe);
    void Warten(int ms);
    void SeiteVerzoegert(int seite);
    // Next enabled by the input rules of page 2.
    void EingabePruefen();

    // --- Handlers ---
    void KlarTextCbxClick();

    // --- Controls ---
    QLabel *FbgLbl0, *ServerLbl0;
    QCheckBox* InternetCbx;
    QGroupBox* ProxyBox;
    QLabel* PortLbl;
    QCheckBox* ProxyCbx;
    QPushButton* ProxyEinstellBtn;
    QLineEdit *VornamenEd, *Namened, *EmailEd;
    QCheckBox* BenachrichtigenCbx;
    QLineEdit* BetreffEd;
    QGroupBox* DspPnl;
    QLabel *FbgLbl2, *ServerLbl2;
    QLineEdit *PwEd, *PwEd2, *ServerPwEd;
    QCheckBox *KlarTextCbx, *ErrorLogCbx, *ohnesslCbx;
    QLabel* StatusLbl;
    QPlainTextEdit* LogEd;
    QFrame* WartePnl;
    QLabel *BestandFbgLbl, *BestandAnzahlLbl, *BestandZeitLbl;
    QCheckBox* LoeschDSBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page after `seite` on the way forward: from the description to the online question, or
    // to the data when the internet is reached.
    int naechsteSeite(int seite);
    // Whether Weiter may leave `seite`: the two survey passwords alike, no registration running.
    bool weiterErlaubt(int seite);
    // The work of a page brought up on the way forward: the buttons after a failed registration,
    // the registration sent from its report page, the deletion on the page of the notice.
    void seiteBetreten(int seite);
    void FormCreate();
    void zeigeInfo();
    TAnmeldeDaten daten() const;
    void logZeigen();

    TDSPConnect& dsp_;
    QString befragung_;
    TTableForm* tf_;
    std::unique_ptr<TAnmeldung> anmeldung_;
    TDspInfo fDspInfo3;
    bool fUseProxy = false;
    QTimer* Timer1;
    QTimer* Timer2;
    int verzoegerteSeite_ = 0;
};

} // namespace Webform
