// The window of the mobile form designer: a column of options at the right (texts, page, form),
// the form regenerated after every change and shown in the embedded browser or as source text,
// the options kept in the survey's settings file.
#pragma once
#include "common/surveydb/tableform.h"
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

class TOVCRhtml : public QMainWindow {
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

    QString fProgrammOrdner;
    TTableForm fTf;
    std::unique_ptr<Webform::TMobilFormular> fForm;
    bool fNoUpdate = false;
    int fLaeufe = 0;
    QString fFehler;
};
