// OrvMat, the automat: a wizard picks a survey, saved evaluations and their order (kept as a
// control list .qsz), the picture format, size and folder, the display time and whether to loop;
// then a timer shows one evaluation after another in the hosted evaluation window and writes each
// chart as a picture file.
#pragma once
#include "common/controls/assistentrahmen.h"
#include "present/host/auswerthost.h"

#include <QDialog>
#include <QList>
#include <QTimer>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeView;
class QFileSystemModel;

namespace OrvMat {

class TOvmatWizForm;

// The text store: named sections, each headed by its name in square brackets.
class TTexteForm {
public:
    // The text of the section (name with or without brackets, any case), at most 10 000 characters.
    static QString TexteLesen(const QString& abschnitt);
};

// "Namen festlegen": one line of text.
class TZeilenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZeilenDlg(QWidget* parent = nullptr);
    QLineEdit* Edit;
};

// "Ordner auswählen / anlegen": a folder tree and a button that makes a new folder in the shown one.
class TOrdnerDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOrdnerDlg(const QString& start, QWidget* parent = nullptr);
    QString Ordner() const;
    void SetOrdner(const QString& ordner);
    // Asks for a name and makes that folder inside the chosen one; false with a message when the
    // name is no plain folder name or the folder cannot be made.
    bool NeuerOrdner();
    QTreeView* Baum;
    QFileSystemModel* Modell;
    QPushButton* NeuBtn;
};

// The hidden main form "Orvanto Automat".
class TForm1 : public QDialog {
    Q_OBJECT
public:
    static constexpr int NachrichtZeige = 2295;
    static constexpr int NachrichtAuswertEnde = 2296;
    static constexpr int NachrichtWizEnde = 2305;
    explicit TForm1(const QStringList& argumente, QWidget* parent = nullptr);
    ~TForm1() override;
    // Creates and shows the wizard; with a survey argument it is chosen and the selection page shown.
    void Starten();
    TOvmatWizForm* Wizard() const { return wizard_; }
    TAuswertHost Host;
    bool MitBefragung = false;
    QString BefragungsPfad;
    QString ProgrammOrdner;
    QPushButton* EndeBtn;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QStringList argumente_;
    TOvmatWizForm* wizard_ = nullptr;
    bool beendet_ = false;
};

class TOvmatWizForm : public QDialog {
    Q_OBJECT
public:
    explicit TOvmatWizForm(TForm1* haupt);
    ~TOvmatWizForm() override;
    static constexpr int NachrichtAuswertSchliessen = 2297;

    // Pages and the buttons.
    void SeiteZeigen(int seite);
    int Seite() const;
    void WeiterClick();
    void ZurueckClick();
    // The survey: the open dialog, or a path given.
    void AuswertOeffnenBtnClick();
    bool BefragungWaehlen(const QString& qdf);
    // The selection page.
    void AuswertListeLesen();
    bool SteuerlisteLaden(const QString& datei);
    bool SteuerlisteSchreiben(const QString& pfad);
    void SteuerlisteSpeichern();
    void Uebernehmen();
    void AlleUebernehmen();
    void Loeschen();
    void NachOben();
    void NachUnten();
    void QuelleAnzeigen(int zeile);
    // Target folder (made when missing).
    bool OrdnerSetzen(const QString& ordner);
    // The run.
    void FertigClick();
    void NaechsteAuswertung();
    void AuswertFensterPlatzieren();
    int Intervall() const;
    bool Laeuft() const { return timer_.isActive() || laeuft_; }
    // Brings the wizard in front of the evaluation window it shows (both visible).
    void VorDasAuswertFenster();
    // Before the run: the wizard at the screen's right edge, the evaluation window of the chosen
    // size `g` beside it, as far as the room there holds it.
    void VorschauPlatzieren(TAuswertform* w, const QSize& g);
    int Position() const { return position_; }
    bool Stop = false;

    // Controls (the form's names).
    QStackedWidget* Notebook;
    QLabel* KopfLbl;
    QLabel* SeitenLbl;
    QPushButton *ZurueckBtn, *WeiterBtn, *FertigBtn, *AbbrechenBtn;
    QLabel* DirLbl1;
    QLineEdit* fileEd1;
    QLabel* HinweisLbl;
    QPushButton* AuswertOeffnenBtn;
    QListWidget* QuellLbx;
    QListWidget* ZielLbx;
    QComboBox* AutoFileCombo;
    QWidget* SteuerdatenPnl;
    QButtonGroup* FormatGruppe;  // tags 1 monitor, 2 bitmap, 3 EMF, 4 PCX, 5 JPEG, 6 SVG, 7 PNG
    QCheckBox* TempJpgChk;
    QButtonGroup* MonitorGruppe; // 1 Vorgabe, 2 Vollbild, 3 kein Bild
    QButtonGroup* GroesseGruppe; // 1..8
    QComboBox* AnzeigedauerCombo;
    QButtonGroup* AblaufGruppe;  // 1 Endlos, 2 Einfach
    QLineEdit* OrdnerEd;
    QTimer& Timer() { return timer_; }

    QStringList QuellZeilen; // all lines of the list file
    QStringList Indizes;     // of the chosen entries, 1-based, as text
    bool SteuerlisteGeaendert = false;
    QString BefragungsOrdner;
    QString BasisName;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The chosen survey's evaluations and control list, shown in the evaluation window, once its
    // page is left.
    void auswertungenLesen();
    void geaendert();
    TForm1* haupt_;
    QTimer timer_;
    int position_ = -1;
    bool laeuft_ = false;
    std::unique_ptr<TAssistentSchritte> schritte_; // the one stepping of the wizards
};

} // namespace OrvMat
