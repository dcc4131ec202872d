// The scan manager form: created at program start and kept for the whole run; it holds a string
// list. No command of the main program shows it.
#pragma once
#include <QDialog>
#include <QStringList>

class QPushButton;
class QWidget;
class THeaderPanel;

class TScanmanager : public QDialog {
    Q_OBJECT
public:
    explicit TScanmanager(QWidget* parent = nullptr);

    QWidget* ControlPnl;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    THeaderPanel* AuswahlPnl;

    QStringList& Liste() { return liste_; }

private:
    QStringList liste_;
};
