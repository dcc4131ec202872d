// The choice of the web form type before a web form designer is started: "klassisch" (1),
// "mobil" (2), "klassisch + mobil" (3); "&Abbrechen" and every other way of closing give -1.
#pragma once
#include <QDialog>

class QPushButton;
class QToolButton;

class THtmlWahlForm : public QDialog {
    Q_OBJECT
public:
    explicit THtmlWahlForm(QWidget* parent = nullptr);

    // The choice: 1, 2, 3, or -1 when the dialog was closed without one.
    int Wahl() const { return wahl_; }

    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    void SpeedButton1Click() { waehlen(1); }
    void SpeedButton2Click() { waehlen(2); }
    void SpeedButton3Click() { waehlen(3); }
    void CancelBtnClick() { waehlen(-1); }
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void waehlen(int wahl);
    int wahl_ = -1;
};
