// TDatenAdressDlgC "Anmeldung auf einem Datensammelpunkt vorbereiten": where the answers of a web
// form go and how the form is provided there. The user picks a data collection point from the
// server lists, the provision mode its class allows, the survey's name there, TAN, access code and
// replay protection, editing and confirmation form, and restrictions. Every change goes to the
// designer window at once (it regenerates the form). From here the survey is registered (the
// registration wizard does the network work; the TAN list dialog makes the TANs it needs).
// The mobile designer uses the same dialog in its mobile profile (TDatenAdressDlgM).
#pragma once
#include "common/settings/dspinfo.h"
#include "webform/core/serverliste.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimeEdit;

namespace Webform {

class TDatenAdressAufrufer;
class TAnmeldWiz;

enum class TDatenAdressProfil { Klassisch, Mobil };

class TDatenAdressDlgC : public QDialog {
    Q_OBJECT
public:
    TDatenAdressDlgC(TDatenAdressAufrufer* aufrufer, QWidget* parent = nullptr,
                     TDatenAdressProfil profil = TDatenAdressProfil::Klassisch);

    TDatenAdressProfil Profil() const { return profil_; }

    // The record being edited: reading collects the controls, writing shows a record.
    TDspInfo DspInfo2();
    void SetDspInfo2(const TDspInfo& info);
    QString PHPUrl() const { return fPHPUrl; }
    void SetPHPUrl(const QString& url) { fPHPUrl = url; }
    QString SammelpunktAdresse() const;
    void SetSammelpunktAdresse(const QString& adresse);
    QString NutzerName();
    void SetNutzerName(const QString& name);
    QString NutzerEmail() const;
    void SetNutzerEmail(const QString& email);
    // The bounds of the calling window (mobile profile).
    QRect ParentRect;
    // Called with the registration wizard before it is shown (tests answer it).
    static std::function<void(TAnmeldWiz&)> WizardVorbereitet;

    // The servers offered (entry i belongs to item i of ComboBox1).
    QVector<TServerEintrag> Server;
    QString serverClass;
    QString selserverclass;

    // --- Operations ---
    void AnzeigeVorbereiten();
    void ModusLayoutSetzen();
    // Takes over the server of that display name (empty: the first); false when it was not taken.
    bool ServerUebernehmen(const QString& name);
    void ModiSetzen(const QString& klasse);
    void OptionenAbgleichen();
    bool BeschraenkungPruefen();
    void AnmeldungStarten();
    bool TanDateiPruefen();
    bool TansErzeugen(int anzahl);

    // --- Handlers ---
    void ComboBox1Change();
    void ComboBox2Change();
    void TANchkMouseUp();
    void TanWdhChkMouseUp();
    void PinChkMouseUp();
    void EditDataCbxMouseUp();
    void confirmformCbxMouseUp();
    void RestrictCbxMouseUp();
    void BeschraenkungMouseUp();
    void fbgNameEdChange();
    void AnmeldenBtnClick();
    void OKBtnClick();
    void CancelBtnClick();

    // --- Controls ---
    QGroupBox* ArtPnl;
    QRadioButton* ServerChk;
    QRadioButton* eMailChk;
    QStackedWidget* Seiten;
    QLineEdit* fbgNameEd;
    QLabel* LaengeLbl;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* AdressEd;
    QGroupBox* SicherheitPnl;
    QCheckBox* TANchk;
    QCheckBox* TanWdhChk;
    QFrame* ZugangPnl;
    QCheckBox* PinChk;
    QLineEdit* PinEd;
    QComboBox* ReplayCbx;
    QGroupBox* ErweitertPnl;
    QCheckBox* EditDataCbx;
    QCheckBox* confirmformCbx;
    QCheckBox* SegmentCbx;
    QPushButton* SegmentBtn;
    QCheckBox* EmailFeldCbx;
    QLineEdit* EmailFeldNameEd;
    QLabel* EmailFeldLbl;
    QGroupBox* BeschraenkungPnl;
    QCheckBox* RestrictCbx;
    QCheckBox* QuoteCbx;
    QLineEdit* QuoteEd;
    QCheckBox* StartZeitCbx;
    QDateEdit* DateTimePicker1;
    QTimeEdit* DateTimePicker2;
    QCheckBox* EndZeitCbx;
    QDateEdit* DateTimePicker3;
    QTimeEdit* DateTimePicker4;
    QPushButton* AnmeldenBtn;
    QLineEdit* eMailEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void BefragungAnmelden();
    void zeitenSetzen();
    void platzieren();
    void sammeln();
    void replaySetzen(int index, bool aktiv);
    QChar modus() const;

    TDatenAdressAufrufer* aufrufer;
    TDatenAdressProfil profil_;
    TDspInfo fDspInfo2;
    TDspInfo fOldDSPInfo;
    QString fPHPUrl;
    QString fVorname, fNachName;
    bool namensWache_ = false;
    bool anmeldungLaeuft_ = false;
};

// The mobile designer's profile of the dialog.
class TDatenAdressDlgM : public TDatenAdressDlgC {
    Q_OBJECT
public:
    explicit TDatenAdressDlgM(TDatenAdressAufrufer* aufrufer, QWidget* parent = nullptr)
        : TDatenAdressDlgC(aufrufer, parent, TDatenAdressProfil::Mobil) {}
};

} // namespace Webform
