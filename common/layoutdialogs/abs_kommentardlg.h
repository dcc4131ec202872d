// TAbsKommentarDlg "Zwischenüberschriften und zusätzliche Informationstexte": edits, question by
// question, the section heading, the texts before and after a question and the question text
// itself, right in the questions table of the survey. Moving to another question keeps the
// changes of the question left (asking first when "Änderungen direkt übernehmen" is off);
// "&Abbrechen" drops only the pending changes of the question shown. With its "Verlinkungen" bar
// the texts can carry links and pictures; the main program's paper layout hides that bar.
//
// In the main program the box "Änderungen direkt übernehmen" is offered; in the other programs it
// stays on and hidden, and the texts of a question inside a block (not its first) cannot be edited
// ("Geblockte Frage").
#pragma once
#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TTableForm;

class TAbsKommentarDlg : public QDialog {
    Q_OBJECT
public:
    // Works on `tf` (the program's survey module when none is given).
    explicit TAbsKommentarDlg(QWidget* parent = nullptr, TTableForm* tf = nullptr);

    QLabel* Textfolie1;
    QLabel* UeberschriftLbl;
    QLabel* AbschnittLbl;
    QPlainTextEdit* UeberschriftDBMemo;
    QPlainTextEdit* VortextDBMemo;
    QPlainTextEdit* FrageDBMemo;
    QPlainTextEdit* NachtextDBMemo;
    QFrame* BlockHinweisPnl;
    QCheckBox* direktaenderncbx;
    QLineEdit* FrageNr;
    QToolButton* SpinUp;
    QToolButton* SpinDown;
    QFrame* UebersichtPnl; // "Übersichten" (web form designers)
    QList<QPushButton*> UebersichtBtns; // "Überschriften", "davor", "dahinter", "Alle Texte"
    QFrame* GrafikPnl; // "Verlinkungen"
    QPushButton* LinkBtn;
    QPushButton* GrafikBtn;
    QPushButton* MarkierenBtn;
    QPushButton* EntfernenBtn;
    QPushButton* HilfeBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    int StartFrage() const { return fStartFrage; }
    // Limited to 1 .. question count; the question is shown at once.
    void SetStartFrage(int nr);
    // The main program's paper layout: `Grafiken` shows the link bar. The profile of the web form
    // designers and of the raw-data list's layout: the link bar is always there and `Grafiken`
    // shows the overview panel "Übersichten".
    void SetGrafiken(bool wert);
    void SetWebProfil(bool wert);
    // The overview of the texts (1 headings, 2 before, 3 after, 4 all), modal.
    void TexteUebersichtZeigen(int typ);
    void SetUeberschriften(bool wert);
    QString TempGPfad;
    // The main program's form of the dialog (see above); set from the running program at creation.
    void SetHauptprogramm(bool wert);

    bool KommentarChanged = false;
    bool FrageChanged = false;
    QPlainTextEdit* aktMemo = nullptr;

    // Shows question n (limited to the questions there are).
    void FrageZeigen(int n);
    // Steps by -1, +1 or 0 (with `erzwingen`: to the number typed into FrageNr).
    void Blaettern(int schritt, bool erzwingen);
    // Keeps or drops the pending changes of the question shown.
    void Uebernehmen();
    int AngezeigteFrage() const;

    void LinkBtnClick();
    void GrafikBtnClick();
    void MarkierenBtnClick();
    void EntfernenBtnClick();
    void OKBtnClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool aenderungenBestaetigen();
    void bearbeiten();
    void speichern();
    void memoGeaendert(QPlainTextEdit* memo);
    void aktMemoSicherstellen();
    void blockZeigen(bool imBlock);

    TTableForm* tf_;
    int fStartFrage = 1;
    bool fUeberschriften = true;
    bool hauptprogramm_ = true;
    bool grafiken_ = true;
    bool webProfil_ = false;
    bool gezeigt_ = false;
    int laden_ = 0; // > 0 while the dialog fills its memos itself
    QList<QWidget*> ueberschriftZeile_;
};
