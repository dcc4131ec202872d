// The dialog "Proxyeinträge in orvanto4.ini ändern": shows and changes the proxy keys of the
// suite's main settings file; "Fertig" stores them in one write.
#pragma once
#include "tools/common/inieintraege.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class TProxyItemsForm : public QDialog {
    Q_OBJECT
public:
    explicit TProxyItemsForm(const QString& ininame, QWidget* parent = nullptr);

    QRadioButton* NeinRb;
    QRadioButton* JaRb;
    QWidget* ProxyPnl;
    QLineEdit* ProxyNameEd;
    QLineEdit* ProxyPortEd;
    QCheckBox* AuthCbx;
    QLineEdit* NameEd;
    QLineEdit* PwEd;
    QCheckBox* CryptCbx; // hidden, ticked
    QPushButton* cancelbtn;
    QPushButton* fertigbtn;

    void LoadProxyItems();
    // Stores the keys; false (with the message shown) when the file cannot be written.
    bool SaveProxyItems();
    void ProxyRGClick();
    void AuthCbxClick();
    void fertigbtnClick();

private:
    TIniEintraege ini_;
};
