// The short notice "Die Befragung wurde geöffnet." shown after a survey was opened from the open
// dialog or the recent list; it closes itself after 5 seconds.
#pragma once
#include <QDialog>

class QPushButton;
class QTimer;
class QWidget;
class THeaderPanel;
class TTextFolie;

class TMeldungsForm : public QDialog {
    Q_OBJECT
public:
    explicit TMeldungsForm(QWidget* parent = nullptr);

    THeaderPanel* NamenPnl;
    TTextFolie* Textfolie1;
    QWidget* ControlPnl;
    QPushButton* OKBtn;
    QTimer* Timer1;

    void Timer1Timer();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
};
