// TWizService ("Assistent für Service-Anfrage"): orders a service ticket from the maker's service
// server, checks it, and uploads the program's settings files (without their secrets), a system
// information file and the files of the open survey under that ticket.
#pragma once
#include "common/controls/assistentrahmen.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TTextFolie;

class TWizService : public QDialog {
    Q_OBJECT
public:
    explicit TWizService(QWidget* parent = nullptr);

    QStackedWidget* Notebook;
    QLabel *HeaderLbl, *PageLbl, *Bild;
    TTextFolie* IntroFolie;
    QComboBox* AnredeCmb;
    QLineEdit *VornameEd, *NameEd, *EmailEd;
    QPlainTextEdit* MitteilungMemo;
    QPushButton* TicketBtn;
    QCheckBox* HabeTicketChk;
    QLineEdit* TicketEd;
    QPlainTextEdit* AntwortMemo;
    QCheckBox* KonfigChk;
    QGroupBox* BefragungBox;
    QRadioButton *AlleRbn, *InternetRbn, *ScannerRbn;
    QPlainTextEdit* MeldungenMemo;
    QPushButton *ZurueckBtn, *WeiterBtn, *FertigBtn, *AbbrechenBtn;

    // Handed in by the caller.
    QString Versionstext;
    QString UserIniPfad;
    QString SurveyPath;

    void EingabeGeaendert();
    void HabeTicketChkClick();
    void TicketBtnClick();
    void TicketGeaendert();
    void WeiterBtnClick();
    void ZurueckBtnClick();
    // The ticket checked with the server; the server's answer stands on the request page when it
    // is refused.
    bool TicketPruefen();
    // The upload run of page 3.
    void Hochladen();
    // The system information file (replaced on each run); false when it cannot be written.
    bool InfosSchreiben(const QString& file, QString* error = nullptr) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString nameFuerServer() const;
    bool hochladenEins(const QString& file, const QString& zielname);
    QString ohneGeheimnisse(const QString& file, bool edq);
    QString tempFolder_;
    std::unique_ptr<TAssistentSchritte> schritte_; // the one stepping of the wizards
};
