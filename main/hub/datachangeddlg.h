// TDataChangedDlg, "Datensicherung": asks whether the changed record is to be saved before the entry
// leaves it. "&Ja" (or Enter, or J) gives yes, "&Nein" (or Escape, or N) gives no; keys act when
// they are released, and the dialog cannot be closed while a key is held. No title-bar buttons;
// it stays on top, centred on its owner.
#pragma once
#include <QDialog>

class QPushButton;
class TTextFolie;

class TDataChangedDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDataChangedDlg(QWidget* parent = nullptr);

    TTextFolie* TextFolie1;
    QPushButton* BitBtn1; // "&Ja"
    QPushButton* BitBtn2; // "&Nein"

    void BitBtn1Click();
    void BitBtn2Click();
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool tasteGedrueckt_ = false;
    int jaTaste_ = 0;
    int neinTaste_ = 0;
};
