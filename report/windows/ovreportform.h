// TOVReportForm, the window of the report program: the survey's path and file button, the report
// buttons and options, the choice grid with its choice buttons, and heading, foreword and summary.
// It opens the survey named on the command line (or the hand-over file), builds the report rows
// through the report core and shows them in the preview; closing it stores the texts and, when it
// was started with a survey, starts the main program again.
#pragma once
#include "report/core/berichtsargument.h"
#include "report/core/berichtsdb.h"
#include "report/core/berichtskern.h"
#include "report/core/minigraph.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;
class TAuswahlModell;
class TBerichtsVorschau;
class TfrabosForm;

class TOVReportForm : public QWidget {
    Q_OBJECT
public:
    TOVReportForm(TfrabosForm& frabos, const QString& programmOrdner, QWidget* parent = nullptr);
    ~TOVReportForm() override;

    // The start: reads the argument (or the hand-over file), opens the survey, applies the filter
    // and runs the start code's report.
    void FormShow(const QStringList& args);
    // Opens a survey (the texts of the one open before are stored first).
    bool FragebogenLaden(const QString& pfad);
    // The command-line filter set: its filter list file and marks written, the heading and
    // foreword adjusted, the pre-assignments applied again.
    void FilterAktualisieren();
    // A pre-assignment file beside the survey: its questions unchosen, the foreword cleared, and
    // foreword and heading set to the pre-assignment's text.
    void VorbelegungenAuswerten();
    // Builds the report of that kind and shows it. False when nothing could be built.
    bool BerichtBtnClick(int art);
    // The preview of the last report (open only while it is shown).
    TBerichtsVorschau* Vorschau() const { return vorschau_; }
    // Called with the preview just before it is shown (tests export from it).
    std::function<void(TBerichtsVorschau&)> VorschauGezeigt;

    bool OrvantoStarten() const { return orvantoStarten_; }
    QString StartCode() const { return startauswertung_; }
    TBerichtsKern& Kern() { return kern_; }
    void HeaderEdExit();

    QLineEdit* FbgEd;
    QToolButton* OpenFbgBtn;
    QPushButton *BerichtBtn1, *BerichtBtn2, *BerichtBtn3, *BerichtBtn4;
    QCheckBox *ProzentCbx, *LangTextcbx, *KurzlegendeCbx, *PfadCbx, *StartModusCbx;
    QLabel* AuswertungenHeaderPnl;
    QTableView* AuswahlGrid;
    QPushButton *AlleBtn, *KeineBtn, *InversBtn, *EinfachWahlBtn, *MehrfachWahlBtn, *SkalaBtn, *MasszahlBtn;
    QLineEdit* HeaderEd;
    QPlainTextEdit *VorwortMemo, *conclusionMemo;
    QPushButton* HelpBtn;
    QTimer* Timer1;

    // Entering a memo gives it the text area's height and the other memo one line; entering the
    // heading or moving the splitter shares the height between both (null).
    void TextflaecheTeilen(QPlainTextEdit* aktiv);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void MiniGraphAnlegen();
    void BerichtKnoepfeFreigeben(bool an);
    void OpenFbgBtnClick();
    void AlleBtnClick(int tag);
    void fehler(const QString& text);
    void fehltMelden(const QString& pfad);

    TfrabosForm& frabos_;
    QString programmOrdner_;
    TBerichtsKern kern_;
    TBerichtsDB db_;
    std::unique_ptr<TMiniGraph> graph_;
    TAuswahlModell* modell_;
    TBerichtsVorschau* vorschau_ = nullptr;
    bool orvantoStarten_ = false;
    QString startauswertung_;
    bool geschlossen_ = false;
};
