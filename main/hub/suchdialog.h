// The find dialog of list data entry (modeless, like a word processor's): the search text, "Nur
// ganzes Wort" and "Groß-/Kleinschreibung beachten" (offered for free texts only), the direction
// up or down, "&Weitersuchen" and "Abbrechen". Each "&Weitersuchen" (or Enter) emits Suchen().
#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TSuchDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSuchDialog(QWidget* parent = nullptr);

    QString Suchtext() const;
    bool GanzesWort() const;
    bool GrossKlein() const;
    bool Abwaerts() const;
    // Shows or hides the word and case options.
    void SetTextOptionen(bool sichtbar);

    QLineEdit* SuchEdit;
    QCheckBox* WortCbx;
    QCheckBox* GrossCbx;
    QGroupBox* RichtungBox;
    QRadioButton* AufBtn;
    QRadioButton* AbBtn;
    QPushButton* WeiterBtn;
    QPushButton* AbbrechenBtn;

signals:
    void Suchen();
};
