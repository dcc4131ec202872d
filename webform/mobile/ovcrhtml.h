// The window of the mobile form designer: a column of options at the right (texts, page, form),
// the form regenerated after every change and shown in the embedded browser or as source text,
// the options kept in the survey's settings file. The page "Texte" also links the form to the
// survey's data collection point: the answer destination dialog in its mobile profile (registering
// and unregistering), the upload wizard, the TAN extension and the reply page.
#pragma once
#include "common/surveydb/tableform.h"
#include "webform/designer/datenadressaufrufer.h"
#include "webform/mobile/mobildsp.h"
#include "webform/mobile/mobilformular.h"

#include <QMainWindow>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class TBrowserView;
class TDSPConnect;

class TOVCRhtml : public QMainWindow, public Webform::TDatenAdressAufrufer {
    Q_OBJECT
public:
    // `programmOrdner`: the installation (templates, scripts, default style file).
    explicit TOVCRhtml(const QString& programmOrdner, QWidget* parent = nullptr);
    ~TOVCRhtml() override;

    // Opens the survey (closing the one open before); false when it cannot be opened.
    bool BefragungOeffnen(const QString& pfad);
    void BefragungSchliessen();
    // Reads the survey's collection point settings and builds the page again.
    void Rerender();
    // Sets whether a change builds the page again (runs only when updates are not suppressed).
    void setNeuerBogen(bool neu);
    bool OrvantoStarten = false;

    // --- The data collection point ---
    // The survey's settings (fDspInfo1); writing them refreshes the collection point buttons.
    const TDspInfo& DspInfo1() const { return fForm->Optionen.Dsp; }
    void SetDspInfo1(const TDspInfo& info);
    void DspSchalterAnpassen();
    void DSPBtnClick();
    bool HochladenStarten();
    void TansErweitern();
    void RueckmeldeTextBtnClick();
    Webform::TMobilSchalter Schalter;

    // --- Texts, question options, sections ---
    // 0 main heading, 1 salutation, 2 closing text, 3 imprint, 4 interim texts, 5 other texts.
    void textDialog(int welcher);
    void AbschnittOptionenAbgleichen();
    bool AbschnitteWaehlen(bool zeigen);
    void SprungsteuerungFestlegen(bool zeigen);
    bool AbschnitteAbgleichen();
    // "Segmente": the segment dialog with the questions, their types and coupled blocks; on OK the
    // segment list (first question of every segment) is kept and saved with the settings.
    bool SegmenteWaehlen();
    QString HeaderEd;

    Webform::TMobilFormular* Formular() { return fForm.get(); }
    TTableForm& Tabelle() { return fTf; }
    QString LetzterFehler() const { return fFehler; }
    int Seitenlaeufe() const { return fLaeufe; }

    // Controls
    QLabel* UrlLbl;
    QLineEdit* FBGUrlEd;
    QPushButton* QRBtn;
    QPushButton* CopyClipBtn;
    QTabBar* TabSetX1;
    QStackedWidget* Seiten;
    TBrowserView* crm;
    QPlainTextEdit* RichEdit1;
    QLineEdit* FbgEd;
    QPushButton *TitelBtn, *AnredeBtn, *AbschlussBtn, *AutorBtn, *KommentarBtn, *SonstigeBtn;
    QPushButton *DSPBtn, *FTPBtn, *RueckmeldeTextBtn, *TANbtn;
    QPushButton* FelderWahlbtn;
    QPushButton* AbschnittWahlBtn;
    QPushButton* SpeedButton2;
    QPushButton* AbschnittProFrageBtn;
    QPushButton* SegmentBtn;
    QCheckBox* FrageSteuerungsCbx;
    QCheckBox* AbschnitteCbx;
    QPushButton* DropDownWahlBtn;
    QPushButton* ReadOnlyWahlBtn;
    QPushButton* FertigBtn;
    QPushButton* HelpBtn;
    QPushButton* OeffnenBtn;
    QTabBar* TabSetX2;
    QStackedWidget* Spalte;
    QCheckBox* KeineAngabeCbx;
    QLineEdit* KaEd;
    QCheckBox* TrennlinieChk;
    QComboBox* csscolorcombo;
    QCheckBox* numeriertcbx;
    QRadioButton* noFormChk;
    QRadioButton* massFormChk;
    QRadioButton* allFormChk;
    QRadioButton* specialFormChk;
    QCheckBox* SprunghinweiseCbx;
    QCheckBox* dropdownchk;
    QCheckBox* franzoesischCbx;
    QCheckBox* EnglischCbx;
    QCheckBox* readonlyCbx;
    QCheckBox* BeideRichtungenCBX;
    QCheckBox* AnfangEndeCBX;

    // What the answer destination dialog uses.
    QWidget* AufruferFenster() override { return this; }
    TDspInfo AufruferDspInfo() override;
    void SetAufruferDspInfo(const TDspInfo& info) override { SetDspInfo1(info); }
    void AufruferNeuerBogen() override { setNeuerBogen(true); }
    void AufruferRerender() override { Rerender(); }
    void SetAufruferFremdsteuerung(bool) override {}
    QString AufruferBefragung() override;
    int AufruferFrageAnzahl() override { return fTf.FrageAnzahl(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void aufbauen();
    void optionenAusFenster();
    void fensterAusOptionen();
    void seiteErzeugen();
    void TabSetX1Change(int index);
    void OeffnenBtnClick();
    void CopyClipBtnClick();
    void QRBtnClick();
    void AdresseZeigen();
    bool befragungOffen() const;
    QString befragung() const;
    void stilSichern();
    void abschnitteCbxGeklickt();
    void abschnittProFrageGeklickt(bool gedrueckt);
    // The collection point client of the program (made here when the program has none).
    TDSPConnect& dsp();
    std::unique_ptr<TDSPConnect> fEigenerDsp;

    QString fProgrammOrdner;
    TTableForm fTf;
    std::unique_ptr<Webform::TMobilFormular> fForm;
    bool fNoUpdate = false;
    int fLaeufe = 0;
    QString fFehler;
};
