// TAbschlussDlg "Abschlusstext": edits the closing text printed after the questions.
#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TAbschlussDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAbschlussDlg(QWidget* parent = nullptr);

    QPlainTextEdit* Abschlussmemo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The text with CR LF line breaks (an empty text gives an empty memo).
    void SetText(const QString& text);
    QString Text() const;

protected:
    void showEvent(QShowEvent* event) override;
};
