// The author window of the menu "&Info": a borderless window with a picture, a header with the
// author's name, a short text and the button "Schließen".
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;
class THeaderPanel;
class TTextFolie;

class TAutorDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAutorDlg(QWidget* parent = nullptr);

    QLabel* Bild;
    THeaderPanel* NamePnl;
    TTextFolie* TextFolie;
    QWidget* ControlPnl;
    QPushButton* BitBtn1; // "Schließen"

    void BitBtn1Click() { accept(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int r) override;
};
