// TStructLockForm ("Orvanto Fragebogen gegen Strukturänderung schützen"): the wizard that sets,
// changes or removes the structure password of a survey.
#pragma once
#include "tools/common/toolassistent.h"

class QLineEdit;
class QLabel;
class QToolButton;

class TStructLockForm : public TToolAssistent {
    Q_OBJECT
public:
    // `datenPfad`: where the file dialog starts; `vorgabe`: the default password.
    TStructLockForm(const QString& datenPfad, const QString& vorgabe, QWidget* parent = nullptr);

    QLineEdit* fbgNameEd;
    QToolButton* SpeedButton2;
    QLineEdit* KennwortEd;
    QLabel* StatusLbl;

    void SpeedButton2Click();
    // Takes a chosen file: shown; a survey that exists is loaded and page 1 follows.
    void BefragungWaehlen(const QString& datei);
    void LoadStructurePassword();
    void SaveStructurePassword();
    void SeiteZeigen(int seite);

private:
    QString datenPfad_;
    QString vorgabe_;
};
