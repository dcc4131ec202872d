// Tchangepw ("Kennwort einer Orvanto-Befragung ändern"): changes the survey password of a survey
// on its data collection point. The DSP must be version 6.4 or newer; an older one closes the
// dialog after a message.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class Tchangepw : public QDialog {
    Q_OBJECT
public:
    explicit Tchangepw(QWidget* parent = nullptr);

    QLineEdit* FbgNameEd;
    QPushButton* OpenBtn;
    QLineEdit* ServerPWed;
    QLineEdit* PWed;
    QLineEdit* NeuPWEd1;
    QLineEdit* NeuPWEd2;
    QLabel* DSPtypLbl;
    QPlainTextEdit* Memo1;
    QPushButton* AendernBtn;
    QTimer* Timer1;

    QString SurveyPath; // handed in by the caller
    QString BaseUrl() const { return baseUrl_; }
    QString Version() const { return version_; }

    // Reads the survey's .edq, asks the DSP's version and closes (by timer) when it is too old.
    void EdqLesen(const QString& surveyPath);
    void OpenBtnClick();
    void EingabeGeaendert();
    void AendernBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void labelZeigen();
    QString baseUrl_;
    QString serverName_;
    QString dspName_;
    QString version_ = QStringLiteral("DSPtyp unbekannt");
    bool ssl_ = false;
    int result_ = 0;
};
