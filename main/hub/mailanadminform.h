// TMailanadminform ("Nachricht an Admin des DSP"): a message from the survey's owner to the
// administrator of its data collection point.
#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TMailanadminform : public QDialog {
    Q_OBJECT
public:
    explicit TMailanadminform(QWidget* parent = nullptr);

    QComboBox* AnredeCmb;
    QLineEdit* VornameEd;
    QLineEdit* NameEd;
    QLineEdit* EmailEd;
    QPlainTextEdit* MitteilungMemo;
    QPushButton* AbschickenBtn;
    QPushButton* AbbrechenBtn;

    // Handed in by the caller.
    QString ServerName;
    QString ServerAdresse;
    QString DspFbgName;

    void AbschickenBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};
