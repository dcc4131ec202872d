// TPasswordDlg, "Passwort-Dialog": asks for a password, for instance to let only the interviewer
// end a locked interview. The caller sets the caption, shows it and reads `passwort()` whatever the
// result: OK ("&OK" or Enter) or cancel ("&Abbrechen"). It opens centred on the screen with its
// top at a third of the free height, with an empty entry each time.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);

    QString passwort() const;

    QLineEdit* Password;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
};
