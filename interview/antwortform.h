// TAntwortForm_s, "Interview - Antworten eingeben": the screen on which a respondent fills in a
// questionnaire. A start page with the title and greeting, one page per question (a block of
// coupled scale questions shares one page) and a closing page that asks whether the answers are to
// be saved. It walks forward and back with the buttons and the keys, takes each page's answers
// over into the respondent's interview (interview/core) and stores the respondent when the closing
// page is confirmed; then the start page waits for the next respondent; "Nein" on the save panel
// stores nothing and ends the run. On every page the keys go to the page's input, or else to the
// form: letters pick answer buttons, Enter and the arrows step.
//
// The same form is the live preview of the designer (simulation): nothing is stored, clicks on the
// texts open the editors through the hooks below, and the size factors are shown in the design
// window's spin boxes.
//
// In the runner the form is a kiosk: no frame, on top, placed on the monitor the settings name.
// With the interview lock, ending the form needs the password, the end of the questionnaire saves
// without asking, and a cancelled interview is saved as far as it went. The tables stay open for
// the whole run; a modal dialog over the form keeps its page and its answers.
#pragma once
#include "interview/core/bildschirmstil.h"
#include "interview/core/interview.h"
#include "interview/core/seitenlogik.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TExternesProgramm;
class TNumEdit;
class TSpeedbutton;
class TTableForm;
class TTextFolie;

class TAntwortForm_s : public QDialog {
    Q_OBJECT
public:
    explicit TAntwortForm_s(TTableForm* tf, QWidget* parent = nullptr);
    ~TAntwortForm_s() override;

    // ------------------------------------------------------------------ properties
    void SetBildBreite(int breite);
    int BildBreite() const { return fBildbreite; }
    void SetSimulation(bool ein);
    bool simulation() const { return fsimulation; }
    void SetCodeZeigen(bool ein);
    bool CodeZeigen() const { return fCodeZeigen; }
    void SetKeineAngabe(bool ein) { fKeineAngabe = ein; }
    bool keineAngabe() const { return fKeineAngabe; }
    void SetKaText(const QString& text) { fKaText = text; }
    QString KaText() const { return fKaText; }
    QString fragebogenName;
    // The questions' numbers are left out of the question texts.
    bool NummernVerbergen = false;

    // ------------------------------------------------------------------ operations
    // Prepares the form for the open survey: style, questions, colours, the start page. False (the
    // user told why) when the survey cannot be interviewed. Runs once; again only after the
    // questions changed (the designer's builder).
    bool vorbereiten();
    // Builds page `seite` (0 start, 1..n questions, above n the closing page); a block leaves the
    // number at its last question, the closing page may set it to -1.
    void ZeigeSeite(int& seite);
    void RefreshAktSeite();
    void GetBsiSizes();
    // Sets one size factor (1 question, 2 items, 3 greeting, 4 heading, 5 text before, 6 text after,
    // 7 title, 8 item headings) and stores it with the page's question.
    void changeFontSize(int tag, double wert);
    void LoadStil(const QString& datei);
    // The style values the design window hands over.
    void StilSetzen(const TBildschirmStil& stil);
    const TBildschirmStil& Stil() const { return stil_; }
    void setMusterbuttoncaption(bool codes) { SetCodeZeigen(codes); }

    // ------------------------------------------------------------------ handlers
    void VorwaertsBtnClick();
    void WeiterBtnClick();
    void zurueckbtnClick();
    // The closing page's buttons: 1 save, -1 back, anything else "Nein".
    void SichernClick(int tag);
    // "Nein" of the save panel: nothing stored, and the run ends (outside the preview).
    void NeinBtn2Click();
    void AbbruchBtnClick();
    void QuitBtnClick();
    void KeyBoardBtnClick();
    void NextLineClick(TSpeedbutton* knopf);
    void OhneNrCbxClick();
    void HilfeBtnClick();

    // ------------------------------------------------------------------ page state
    int Seite = 0;
    QChar AktTyp = QLatin1Char('0');
    int KoppelStart = 0;
    int KoppelEnde = 0;
    int AktKoppel = 0;
    bool EinzelKoppel = false;
    int KopfFolien = 0;
    int fKoppelZellenBreite = 0;
    TZeilenMass iMass;
    double fontfac = 1.0;
    bool uebernehmen = false;
    int moveAction = 0;
    bool MinusZeichen = false;
    bool SichernModus = false; // the save panel is up

    TInterview& Interview() { return *interview_; }
    // The size factors of the page.
    double fFrageFontSize = 1, fItemFontSize = 1, fItemHeadFontSize = 1, fHeadFontSize = 1, fVorFrageFontSize = 1,
           fHinterFrageFontSize = 1, fUeberschriftFontSize = 1, fAnredeFontSize = 1;

    // ------------------------------------------------------------------ controls
    QWidget* Panel1;           // everything the form shows; the designer hosts it in its preview
    QWidget* VorFragePanel;
    TTextFolie* VorFrageFolie;
    QWidget* HeaderPanel;
    TTextFolie* HeaderFolie;
    QWidget* HinterFragePanel;
    TTextFolie* HinterFrageFolie;
    QWidget* Antwortpanel;
    TTextFolie* InfoFolie;     // the greeting
    TNumEdit* MassEdit;
    QLabel* MassLabel;
    QComboBox* AuswahlCbx;
    QPlainTextEdit* FreiAntMemo;
    QWidget* VerdeckPnl;
    TTextFolie* Itemfolie;
    TSpeedbutton* aktPfeilBtn;
    QWidget* SichernPanel;
    QPushButton* WeiterBtn2;
    QPushButton* NeinBtn2;
    QWidget* PlatzhalterPnl;
    QWidget* ControlPnl;
    QLabel* NrLbl;
    QLabel* NrLabel;
    QPushButton* ZurueckBtn;
    QPushButton* VorwaertsBtn;
    QPushButton* NeinBtn;
    QPushButton* WeiterBtn;
    QPushButton* QuitBtn;
    QPushButton* AbbruchBtn;
    QPushButton* KeyBoardBtn;
    QPushButton* HilfeBtn;
    QCheckBox* OhneNrCbx;
    QList<TTextFolie*> ItemList;
    QList<TSpeedbutton*> ButtonList;

    // ------------------------------------------------------------------ preview hooks
    std::function<void(int tag, double faktor)> SetSpins;
    std::function<void()> TitelKlick;
    std::function<void()> AnredeKlick;
    // The question builder on a question; the texts dialog from a question.
    std::function<void(int nr)> FrageBearbeiten;
    std::function<void(int nr)> KommentarBearbeiten;
    // The design window's block panel: 56 while a block row is highlighted, else 0.
    std::function<void(int hoehe)> KoppelPanelHoehe;

    // The touch keyboard is open.
    bool TastaturOffen() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // Asks for the password when the lock is on; true when the form may close.
    bool FormCloseQuery();
    void seiteLeeren();
    // Gives the keys to the page's input, or to the form on a page without one.
    void fokusSetzen();
    void panelsSetzen(int vor, int kopf, int hinter);
    int folieHoehe(TTextFolie* folie, const QString& text, const QFont& font, int zeilenProzent, int breite);
    void startseite();
    // The heading panels of a question or block page: texts before and after, the question (or
    // block comment) fitted, the buttons of a question page.
    void seitenkopf(const TInterviewFrage& f, const QString& text, bool mitVortext);
    void frageseite(int nr);
    void blockseite(int nr);
    void schlussseite();
    void itemsAufbauen(const TInterviewFrage& f, int zeilen);
    void massEingabe(const TInterviewFrage& f);
    void freitextAufbauen(const TInterviewFrage& f);
    void dropdownAufbauen(const TInterviewFrage& f);
    void sonstigesMemo(const TInterviewFrage& f);
    TTextFolie* neueFolie(QWidget* parent, int frageNr);
    TSpeedbutton* neuerKnopf(int gruppe, int tag, const QString& caption, int h);
    void knopfGeklickt(TSpeedbutton* knopf);
    // Takes over the answers of questions von..bis of the page; false when a number was no number
    // (the page stays).
    bool AntwortenUebernehmen(int bis, int von);
    bool zahlPruefen(int nr, double* wert, bool* leer);
    void zeileMarkieren(int nr);
    void zeileWeiter(int schritt);
    void speichernUndWeiter();
    void formularSpeichern(bool danken);
    void nachSichern();
    void tasteAuswahl(const QString& taste);
    void knopfleisteAnordnen();
    void platzieren();
    void ShowKeyboard();
    void HideKeyboard();
    void ShowSonstigesKeyboard();
    void textKlick(int nr);
    const TInterviewFrage* frage(int nr) const;
    QFont itemFont(int pixel) const;

    TTableForm* tf_;
    std::unique_ptr<TInterview> interview_;
    std::unique_ptr<TExternesProgramm> tastatur_;
    TBildschirmStil stil_;
    int fBildbreite = 800;
    bool fsimulation = false;
    bool fCodeZeigen = false;
    bool fKeineAngabe = false;
    QString fKaText = QStringLiteral("k.A.");
    bool vorbereitet_ = false;
    bool sperre_ = false;
    bool touch_ = false;
    bool einzeiligesTextfeld = false;
    int itemFontHoehe_ = 20;
    int FreiPos = 0;
    QWidget* fokusZiel_ = nullptr; // the input of the page that takes the keys
    QTimer* Timer2;
    int klickFrage_ = 0;
    bool klickKommentar_ = false;
    QString TitelZeile;
};
