// TOVBSIForm, "Bildschirm-Interview gestalten": the design window of a screen interview. Its left
// part hosts the answer form's page area as a live preview (the answer form in simulation); its
// right part holds three pages: "Texte" (title, greeting, closing text, texts between questions),
// "Seite" (page width class, blocks, scale order, "keine Angabe", numbers, codes) and "Schrift"
// (fonts, size steps and colours of the page), and the style buttons. Every change shows in the
// preview at once; texts and per-question settings go straight into the survey, the style into the
// survey settings file when the window closes.
#pragma once
#include "interview/core/bildschirmstil.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class TAntwortForm_s;
class TPastellForm;
class TTableForm;

class TOVBSIForm : public QDialog {
    Q_OBJECT
public:
    TOVBSIForm(TTableForm* tf, TAntwortForm_s* vorschau, QWidget* parent = nullptr);
    ~TOVBSIForm() override;

    // Starts the preview (once, on the first showing).
    void VorschauStarten();
    // Refreshes the preview from the controls.
    void SetneuerBogen();
    // The style of the controls and into the controls.
    TBildschirmStil StilAusFenster() const;
    void StilInsFenster(const TBildschirmStil& stil);
    void LoadStil(const QString& datei);
    // Writes the style; false after the message "Beim Sichern der Stildatei trat ein Fehler auf!".
    bool SaveStil(const QString& datei);
    // Shows a question's font factor in its spin box without storing anything.
    void SetSizeSpin(int tag, double faktor);
    // Picks a font for a text kind (tags of the font buttons) and keeps it among the recent ones.
    void SchriftWaehlen(int tag, const QString& name);

    void TitelBtnClick();
    void AnredeBtnClick();
    void AbschlussBtnClick();
    void KommentarBtnClick(int startFrage = 1);
    void KopplungsBtnClick();
    void SkalenDarstellBtnClick();
    void SaveStilBtnClick();
    void OpenStileBtnClick();
    void FarbeWaehlen(QPushButton* panel);
    // Closes: the preview's page area goes back, the style into the survey settings file.
    void done(int result) override;

    QStringList lrufonts;
    bool juststarted = true;
    int FrageSpaltenbreite = 0;
    bool FrageSpalte = true;
    QString HeaderEd;

    QWidget* VorschauPnl;
    QTabBar* TabSet1;
    QStackedWidget* Seiten;
    QPushButton *TitelBtn, *AnredeBtn, *AbschlussBtn, *KommentarBtn;
    QList<QPushButton*> BreitenBtns;
    QPushButton *KopplungsBtn, *SkalenDarstellBtn;
    QCheckBox *KeineAngabeCbx, *NummernCbx, *CodeHinzuCbx;
    QLineEdit* KaEd;
    QGroupBox* KoppelItemsPnl;
    QLineEdit *ItemsHeadFontEd, *ItemsFontEd, *HeadFontEd, *AnleitFontEd, *FrageFontEd, *HinterFrageFontEd,
        *VorFrageFontEd;
    QSpinBox *ItemHeadSpin, *ItemSpin, *AnredeSpin, *FrageSpin, *HinterFrageSpin, *VorFrageSpin;
    QPushButton *ItemsHeadFontColorPnl, *ItemsColorPnl, *ItemsFontColorPnl, *ChkColorPnl, *FrageColorPnl,
        *FrageFontColorPnl, *HinterFrageColorPnl, *HinterFrageFontColorPnl, *VorFrageColorPnl, *VorFrageFontColorPnl;
    QListWidget* FontListe;
    QPushButton *SaveStilBtn, *OpenStileBtn, *EndeBtn, *HelpBtn;
    QLineEdit* StileEd;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* fontEd(int tag) const;
    void farbeSetzen(QPushButton* panel, quint32 rgb);
    quint32 farbeVon(const QPushButton* panel) const;
    void fontListeZeigen(QPushButton* knopf, int tag);
    void spinGeaendert(int tag, int stufe);
    void vorschauZurueck();

    TTableForm* tf_;
    TAntwortForm_s* vorschau_;
    int headingsize_ = 0;
    bool spinsSetzen_ = false;
    bool laden_ = false;
    int fontTag_ = 0;
    bool gesichert_ = false;
};
