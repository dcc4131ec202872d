// TOrvMixForm, "OrvMix - Assistent zum Mischen von Befragungen": the wizard that joins two surveys
// A and B into a new survey in A's folder. Page 1 takes A, B and the new name, page 3 the way
// records belong together (same order, or up to three key questions chosen for A and B), page 4
// runs the join (common/merge/zusammenfuehrung.h) on a worker thread with its status box, label
// and bar. The choices are kept in "orvmix.cfg" in A's folder; the last survey A in the user's
// settings file.
#pragma once
#include "common/controls/assistentrahmen.h"
#include "common/merge/zusammenfuehrung.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTextEdit;
class QThread;
class QWidget;

class TOrvMixForm : public QDialog {
    Q_OBJECT
public:
    explicit TOrvMixForm(QWidget* parent = nullptr);
    ~TOrvMixForm() override;

    QString Projektname() const { return fProjektname; }

    // The page shown: 0 choice of surveys, 2 key page, 3 the run.
    int Seite() const;
    void nextBtnClick();
    void backbtnClick();
    void fertigbtnClick();
    // What the "..." buttons do once a file was chosen.
    void SurveyAGewaehlt(const QString& pfad);
    void SurveyBGewaehlt(const QString& pfad);
    // The key chooser for A or B (the row last clicked in its grid gets the pick). Replaceable
    // for tests: gets the survey and returns the number and text picked, or false.
    std::function<bool(const QString& qdf, QString& nr, QString& text)> MerkmalWaehlen;
    void PlusBtnClick(bool a);
    void MinusBtnClick(bool a);
    void SetSchluesselModus(bool an);
    // Whether the run is going; the run's end is signalled.
    bool Laeuft() const { return thread_ != nullptr; }

    QLineEdit* FbgNameA;
    QLineEdit* FbgNameB;
    QLineEdit* FbgnameNew;
    QRadioButton* reihenfolgenBtn;
    QRadioButton* KeyRbtn;
    QWidget* SchluesselPnl;
    QTableWidget* FbgGridA;
    QTableWidget* FbgGridB;
    QLabel* Seite3Text;
    QTextEdit* StatusEd;
    QLabel* ProgressLbl;
    QProgressBar* ProgressBar2;
    QLabel* HeaderPnl;
    QLabel* SeitenPnl;
    QStackedWidget* Notebook1;
    QPushButton* backBtn;
    QPushButton* nextBtn;
    QPushButton* FertigBtn;
    QPushButton* cancelBtn;

signals:
    void laufBeendet(bool ok);

protected:
    void done(int ergebnis) override;

private:
    void UpdatePage(int seite);
    void SaveMixConfig(int seite);
    void LoadMixConfig();
    void CheckFinishState();
    void FbgNameAChange();
    // The three names given, the new one short enough (Weiter on the choice).
    bool namenGueltig() const;
    // Leaving the choice: the names checked, a refusal told; the choice kept.
    bool namenPruefen();
    // Fertig on the key page: in the key mode at least one row filled in both grids and none on
    // one side only; always in the order mode.
    bool schluesselGueltig() const;
    // The join on the run's page, on a thread of its own.
    void zusammenfuehren();
    void status(const QString& html);
    // The status line and progress label of a stage of the run.
    // `ziel`: the new survey's questionnaire.
    void schrittZeigen(TJoinSchritt s, const QString& ziel);
    void laufEnde(const TJoinResult& r);
    QString cfgPfad() const;

    QString fProjektname;
    QString initialProjektName;
    int selrowA = 0;
    int selrowB = 0;
    QThread* thread_ = nullptr;
    std::unique_ptr<TAssistentSchritte> schritte_; // the one stepping of the wizards
    std::shared_ptr<std::atomic<bool>> abbruch_;
};

// The last survey A from the user's settings file, and storing it there.
QString LoadRecentSurvey();
void SaveRecentSurvey(const QString& pfad);
