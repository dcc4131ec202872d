// TAutorenDlg "Impressum der Befragung": the imprint of a web form in one memo. Made for one use;
// the caller puts the imprint into the memo and reads it back after OK.
#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TAutorenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAutorenDlg(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);

    QPlainTextEdit* Memo1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
