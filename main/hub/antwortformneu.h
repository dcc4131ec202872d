// TAntwortFormNeu, "Orvanto - Anworten bearbeiten": list data entry. The user types the answers of
// returned paper questionnaires into the open survey, one record at a time, and browses, corrects,
// searches and deletes stored records.
//
// Left the data set number of the shown record (with its search) and the item list of the current
// question; right the question grid (a model, one row per question) with one answer field that
// moves to the current row and, below or above it, the panels for other texts, free texts and
// list choices; at the bottom the control bar. Records are read and written through
// TAntwortSaetze, one SQL statement each; nothing is stored until a record with an answer is saved.
// Every way of leaving a changed record asks whether to save it (TDataChangedDlg).
#pragma once
#include "main/hub/antwortsaetze.h"

#include <QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;
class TFrage;
class TFrageGridModel;
class TItemListeModel;
class TSpclEdit;
class TSuchDialog;

class TAntwortFormNeu : public QDialog {
    Q_OBJECT
public:
    enum class Navigation { Erster, Voriger, Naechster, Letzter };
    // Modes of the answer field by the panel it opens.
    enum Modus { ModusNormal = 0, ModusSonstiges = 1, ModusZahlListe = 2, ModusListe = 3, ModusTextListe = 4 };

    explicit TAntwortFormNeu(QWidget* parent = nullptr);
    ~TAntwortFormNeu() override;

    // --- controls ---
    QTableView* FrageGrid;
    TFrageGridModel* GridModel;
    TSpclEdit* AntEdit; // the answer field
    QTableView* AntwortenGrid;
    TItemListeModel* ItemModel;
    QFrame* SonstigesPnl;
    QLabel* SonstigesLbl;
    QLineEdit* SonstigesMemo;
    QFrame* FreiAntPnl;
    QLabel* FreiAntLbl;
    QPlainTextEdit* FreiAntmemo;
    QLabel* FreiAntHinweis;
    QComboBox* ComboBox1;
    QPushButton* SaveBtn;
    QLineEdit* AntNrEd;
    QToolButton *FirstBtn, *PriorBtn, *NextBtn, *LastBtn;
    QPushButton* DbDeleteBtn;
    QPushButton* AddBtn;
    QCheckBox* OhneNrCbx;
    QCheckBox* KurztextCbx;
    QPushButton* SuchenBtn;
    QPushButton* EndeBtn;
    QPushButton* HilfeBtn;
    QGroupBox* DSPanel; // "Datensatznummer"
    QLineEdit* MaskEdit1;
    QPushButton* FindSatzBtn;
    QPushButton* DSNaendernBtn;
    QFrame* SuchPanel; // "DS-Nr eingeben, dann [Suchen]"
    QLineEdit* MaskEdit2;
    QPushButton* SuchenBtn2;
    QPushButton* SuchenAbbrechenBtn;
    QAction* Suchen1; // grid menu entry "Suchen"
    TSuchDialog* FindDialog1;

    // --- state, for the tests and the main window ---
    int SatzPosition() const { return satzPos_; }
    bool NeuModus() const { return neuModus_; }
    bool Geaendert() const { return geaendert_; }
    int AktFrage() const { return aktFrage_; }
    int SatzAnzahl() const { return saetze_ ? saetze_->Anzahl() : 0; }
    bool MarkierteAktiv() const { return markiertAktiv_; }

    // --- records ---
    void SatzListeAufbauen();
    void DatensatzAnzeigen();
    void DatensatzSpeichern();
    void AenderungPruefen();
    void DatensatzLoeschen();
    void GeaendertSetzen(bool geaendert);
    void NaechsterSatz();
    void VorigerSatz();
    void SaveBtnClick();
    void AddBtnClick();
    void DbDeleteBtnClick();
    void Navigieren(Navigation wohin);
    void AntNrEdEnter();
    void FindSatzBtnClick();
    void SuchenBtn2Click();
    void SuchenAbbrechenBtnClick();
    void DSNaendernBtnClick();
    void Suchen1Click();
    void FindDialog1Find();
    void EndeBtnClick();
    void HilfeBtnClick();

    // --- questions and the answer field ---
    void FragenListeAufbauen();
    int FrageWaehlen(int zeile);
    void NaechsteFrage();
    void VorigeFrage();
    void FrageZeigen(int zeile);
    void EingabeBetreten();
    void EingabePruefen();
    void EingabeAbschliessen();
    // Keys of the answer field: Enter, Up, Down, PgUp, PgDn.
    void EingabeTaste(int key);
    void ItemListeZeigen();
    void ItemGeklickt(int zeile);
    void ComboBox1Exit(int index);
    void FreiAntmemoExit();
    void SonstigesMemoExit();
    void TextGeaendertSetzen(bool geaendert);
    void OhneNrCbxClick();
    void KurztextCbxClick();
    // Closing by the window's frame runs the changed check too.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bauen();
    void FormShow();
    void FormActivate();
    void FormClose();
    bool SatzPositionieren(int& pos, TEingabeSatz& satz);
    bool AlleAntwortenLeer() const;
    bool darfEingeben() const;
    void suchenSchalten();
    void spaltenBreiten();
    void feldPlatzieren();
    void panelPlatzieren(QFrame* panel, int breite, int hoehe);
    void sonstigesPruefen();
    void sonstigesOeffnen();
    void listeFuellen(int modus);
    void dsNummerBearbeiten(bool an);
    void nrFarbe();
    int ersteFreieZeile() const;
    int letzteFreieZeile() const;
    TFrage* frage(int zeile) const;
    QChar typ(int zeile) const;

    std::unique_ptr<TAntwortSaetze> saetze_;
    QSplitter* splitter_ = nullptr;
    QWidget* linksPnl_ = nullptr;
    int frageAnzahl_ = 0;
    int satzPos_ = 1;
    qint64 aktRef_ = -1;
    bool neuModus_ = false;
    bool geaendert_ = false;
    bool textGeaendert_ = false;
    int naechsteDSNr_ = 1;
    bool satzWechsel_ = false;
    bool markiertAktiv_ = false;
    bool geladen_ = false;
    bool beendet_ = false;
    bool dsBearbeiten_ = false;
    int aktFrage_ = 0;
    int modus_ = ModusNormal;
    int laenge_ = 0; // characters that may be typed into the answer field (0: any number)
    double untergrenze_ = 0, obergrenze_ = 0;
    int itemFrage_ = -1;     // the question the item list shows
    int sonstigesZeile_ = 0; // the row the other-text memo belongs to
    bool feldBinden_ = false; // the program, not the user, sets texts
};
