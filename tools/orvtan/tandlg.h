// TTanDlg, "TAN-Generator     TAN-Listen erzeugen": the wizard of orvtan. The user picks a survey,
// sets how the TANs are formed, makes them (or loads a list), edits them where needed and saves
// them as the survey's working and issued TAN lists, written as a pair.
#pragma once
#include "common/controls/assistentrahmen.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableView;
class QToolButton;
class TTanListenModell;

class TTanDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTanDlg(QWidget* parent = nullptr);
    ~TTanDlg() override;

    QLabel* Bild;
    QLabel* HeaderPnl;
    QLabel* SeitenPnl;
    QStackedWidget* Notebook1;
    QLineEdit* FbgNameEd;
    QToolButton* OpenFgbnBtn;
    QSpinBox* AnzahlSpinEd;
    QSpinBox* LaengenEd;
    QCheckBox* ZiffernChk;
    QCheckBox* BuchstabenChk;
    QCheckBox* KleinbuchstabenChk;
    QRadioButton* tanskomplettBtn;
    QRadioButton* tansErgaenzenBtn;
    QPushButton* SpeedButton3;
    QPushButton* TansOpenBtn;
    QProgressBar* ProgressBar1;
    QTableView* TanGrid;
    QPlainTextEdit* logMemo;
    QPushButton* HelpBtn;
    QPushButton* backbtn;
    QPushButton* nextBtn;
    QPushButton* fertigbtn;
    QPushButton* cancelbtn;

    QString fSurveyPath() const { return surveyPath_; }
    TTanListenModell* Modell() const { return modell_; }
    int Seite() const;

    void ShowPage(int seite);
    void nextBtnClick();
    void backbtnClick();
    void OpenFgbnBtnClick();
    void SpeedButton3Click();
    void TansOpenBtnClick();
    void fertigbtnClick();
    void HelpBtnClick();
    void TanGridClick(int zeile);
    // The grid's TANs changed: once saved, Fertig saves again unless they are as saved.
    void ListeGeaendert();

    // The steps behind the buttons.
    bool ConfirmReplaceTans();
    bool GenerateTans();
    void LoadTanList(const QString& datei);
    bool SaveTanFiles();
    // The suite's data folder: [daten] datenpfad of an older ovwin.ini beside the program where no
    // orvanto4.ini lies there, folder macros resolved; else the data folder by orvanto4.ini
    // (GetDatenPfad: the default data folder when it names none).
    static QString GetDataFolder();
    // Sets the survey as the open dialog would.
    void SetSurveyPath(const QString& pfad);

private:
    TTanListenModell* modell_;
    QString surveyPath_;
    QStringList gesichert_; // the grid's TANs as last saved
    std::unique_ptr<TAssistentSchritte> schritte_; // the one stepping of the wizards
};
