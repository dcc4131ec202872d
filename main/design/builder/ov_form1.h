// TAufbauformneu, the question builder "Fragebogen zusammenstellen und bearbeiten": edits the
// questions of the open survey one at a time, right in the questions table of the survey database
// module (TableForm). Question text, short text, type and answers; new, deleted, duplicated and
// re-sorted questions; question blocks. Restriction level 1 allows text corrections only. With a
// preselected question (single-question mode) the window closes after the first save or cancel.
//
// The opener sets the level, onChange and mainHandle, shows the window modally and reads
// Restrictions() and FragenChanged() afterwards. When input ends the builder calls onChange and
// posts message 2295 to mainHandle.
#pragma once
#include <QDialog>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TLimitedEdit;
class TTextFolie;

class TAufbauformneu : public QDialog {
    Q_OBJECT
public:
    explicit TAufbauformneu(QWidget* parent = nullptr);
    ~TAufbauformneu() override;

    // ------------------------------------------------------------------ the opener's interface
    void SetRestrictions(int level);
    int Restrictions() const { return fRestrictions; }
    void AnfangsDatensatz(int nr);
    void HoleInfosatz();
    void updateInfosatz();
    bool DatensatzeinfuegenHinter(int nr);
    bool DatensatzLoeschen(int nr);
    void SetEditmodus(int mode) { fEditModus = mode; }
    int Editmodus() const { return fEditModus; }
    void SetFrageVorwahl(int nr) { fFrageVorwahl = nr; }
    int FrageVorwahl() const { return fFrageVorwahl; }
    // The numbers of the questions saved since the window was shown, each followed by ";".
    QString FragenChanged() const { return fFragenChanged; }
    // Called with the builder when input ends.
    std::function<void(TAufbauformneu*)> onChange;
    // Gets message 2295 when input ends.
    QObject* mainHandle = nullptr;

    int AktSatzNr = 0;
    int AktAnzahl = 0;
    QChar AktTyp = QLatin1Char('0');
    bool Typ_von_a_nach_F = false;
    bool changed = false;
    bool justloaded = true;
    bool mitNachfrage = false;
    int nrGruppe = 0;
    int fMaxAntworten = 32;
    int fNumStart = 1;

    // ------------------------------------------------------------------ controls
    QGroupBox* FrageGroupBox;
    QLineEdit* FrageNr;
    QToolButton* SpinUp;
    QToolButton* SpinDown;
    TLimitedEdit* NrEd;
    QPushButton* deleteBtn;
    QPushButton* PlusBtn;
    QPushButton* UmsortBtn;
    QPushButton* DuplizierenBtn;
    QGroupBox* EingabeGroupbox;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QFrame* AnleitungPnl;
    QGroupBox* UebersichtBox;
    QPushButton* TexteZeigenBtn;
    QPushButton* QuitBtn;
    QPushButton* HilfeBtn;

    QLabel* FrageNrB;
    TTextFolie* TextFolie1;  // question text
    TTextFolie* KurzFolie;   // short text
    QLabel* KurzKopf;        // the heading "Kurzform" of the short-text preview
    QFrame* FragetextPanel;
    QPlainTextEdit* Frage;
    QLineEdit* FrageKurzEd;
    QLabel* ZeichenZahlLbl;

    QGroupBox* TypBox;
    QList<QRadioButton*> TypButtons;
    QButtonGroup* TypGruppe;

    QFrame* BlockPnl;
    QPushButton* blockaufloesenBtn;
    QPushButton* BlockUebernehmenBtn;
    QPushButton* EinzelnBtn;

    QGroupBox* AntwortBox;
    TTextFolie* TextFolie2;  // answer display
    QStackedWidget* Editoren;
    QWidget* ItemEditor;
    QTableWidget* StringGrid1;
    QLineEdit* GridEd;
    QPushButton* DelAntwortenBtn;
    QPushButton* DelKurzitemsBtn;
    QPushButton* PasteAnsBtn;
    QCheckBox* SonstigesCbx;
    QFrame* SkalenPnl;
    QSpinBox* MinEdit;
    QPushButton* symmetrischBtn;
    QPushButton* EinsBtn;
    QCheckBox* noCenterCbx;
    QCheckBox* descendCbx;

    QWidget* MassPanel;
    QLineEdit* MassEdit;
    QLineEdit* MassMinEd;
    QLineEdit* MassMaxEd;
    QButtonGroup* MassStellenRG;

    QWidget* FreiPanel;
    QGroupBox* LinienBox;
    QSpinBox* LinienSpined;
    QFrame* ZeichenPnl;
    QSpinBox* ZeichenSpinEd;
    QLabel* ZeichenLimitLbl;
    QGroupBox* ListenBox;
    QPushButton* DropDownBtn1;
    QPushButton* DropListenOpenBtn1;
    QPlainTextEdit* dropdownmemo1;
    QGroupBox* DatumBox;
    QCheckBox* JavaScriptCbx;
    QCheckBox* Html5Cbx;

    QFrame* UmsortPnl;
    QTableWidget* FragenGrid;
    QPushButton* hoeherBtn;
    QPushButton* tieferBtn;
    QPushButton* UmsortUebernehmenBtn;
    QPushButton* UmsortCancel;

    // ------------------------------------------------------------------ commands (the form's handlers)
    void OKBtnClick();
    void CancelBtnClick();
    void PlusBtnClick();
    void deleteBtnClick();
    void QuitBtnClick();
    void HilfeBtnClick();
    void TexteZeigenBtnClick();
    void SpinButton1UpClick() { FrageBlaettern(1); }
    void SpinButton1DownClick() { FrageBlaettern(-1); }
    void FrageNrClick();
    void NrEdExit();
    void TypenBoxClick(int index);
    void TextFolie1Click(bool kurztext);
    void TextFolie2Click();
    // Answer editors, blocks, re-sorting, duplicating.
    void DelAntwortenBtnClick();
    void DelKurzitemsBtnClick();
    void PasteAnsBtnClick();
    void symmetrischBtnClick(bool symmetrisch);
    void descendCbxClick();
    void noCenterCbxClick();
    void MinEditChange(int value);
    bool MassMinEdExit();
    bool MassMaxEdExit();
    void LinienSpinedChange(int value);
    void DropDownBtn1Click(bool gedrueckt);
    void DropListenOpenBtn1Click();
    void DatumsFeldCbxClick(QCheckBox* box);
    void blockaufloesenBtnClick();
    void UmsortBtnClick();
    void hoeherbtnClick(bool aufwaerts);
    void UmsortUebernehmenBtnClick();
    void UmsortCancelClick();
    void DuplizierenBtnClick();

    // Steps through the questions; goes to question n (browse mode) and returns the number shown.
    void FrageBlaettern(int delta);
    int GeheZuFrage(int nr);
    // Saves the question being edited; false when the save failed.
    bool FrageSpeichern();
    // The cell editor of the item grid on (row, col), rows from 0.
    void ZelleWaehlen(int row, int col);
    void ZelleSchliessen();
    bool ZelleOffen() const;
    // Enter in the cell editor.
    void ItemZeileNeu();
    // Pastes answers from a text (the paste button takes the clipboard).
    void AntwortenEinfuegen(const QString& text);
    void BlockAufloesen();
    void BlockUebernehmen();
    // The activation step: the questions table opened, the preselected question (or 1) shown.
    void FormActivate();

    // The rows of the item grid: answer texts and short texts.
    QStringList GridAntworten() const;
    QStringList GridKurztexte() const;
    void SetGridAntworten(const QStringList& antworten, const QStringList& kurz = {});
    QStringList GridCodes() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bauen();
    QWidget* bauenSteuerung();
    QWidget* bauenTexte();
    QWidget* bauenAntworten();
    QWidget* bauenItemEditor();
    QWidget* bauenMassEditor();
    QWidget* bauenFreiEditor();
    QWidget* bauenUmsortierung();
    void verbinden();
    void platzieren();

    void frageLaden();
    void itemsLaden();
    void texteInFolien();
    void antwortVorschau();
    void itemCodesSetzen();
    void blockZustandZeigen();
    void eingabeModusZeigen(bool bearbeiten);
    void editorenSchliessen();
    void textEditorOeffnen(bool kurztext);
    void antwortEditorOeffnen();
    void typWechseln(QChar typ);
    void freiListeAus();
    void linienSetzen(int linien, bool schreiben);
    void datumFarben();
    void listeFormatierenImMemo();
    bool nurFragen() const;
    bool eingabeBeenden();
    bool loeschenErlaubt(QString* grund);
    void frageSchreiben(const QString& feld, const QVariant& wert);
    bool zahlLesen(const QString& text, double* wert) const;
    void umsortGridFuellen();
    int gridZeilen() const;
    void gridZeilenSetzen(int n);
    QString zelle(int row, int col) const;
    void setZelle(int row, int col, const QString& text);
    void zeilenVerbinden(int row, bool mitNaechster);
    bool gridTaste(class QKeyEvent* k);
    void spaltenBreiten(int col);

    int fEditModus = 0;
    int fRestrictions = 0;
    int fFrageVorwahl = 0;
    QString fFragenChanged;
    int faktCol = 0;
    int faktRow = 0;
    int selPos = -1;
    bool zelleGewaehlt_ = false;
    bool beendet_ = false;
    bool erstesZeigen_ = true;
    int programm_ = 0;          // >0 while the window sets its own controls
    bool grenzPruefung_ = false;
    bool grenzFehler_ = false;  // the bound-error mark of the number editor
    QString massMin_ = QStringLiteral("0"), massMax_ = QStringLiteral("100");
    int massStellen_ = 0;
    QStringList listeAlt_;      // the stored list of a single-choice list question
    bool listeFrage_ = false;   // the question shown is a single-choice list
    QString itemsAlt_;          // the stored answer list (kept as it is at level 1)
    class TUmsortierung* umsort_ = nullptr;
    QList<QPair<int, int>> umsortAlt_; // number and block of each row when the re-sort list was filled

    friend class ProgrammSetzt;
};
