// TNetDupWizard, "Befragung im Netzwerk duplizieren": copies the open survey's files into one folder
// or into every folder of a list of network folders (optionally into a subfolder of each), file by
// file, each file complete or not at all (the databases as one committed state), asking before it
// replaces a file unless told to, and copying nothing while another program holds the survey or a
// target's survey open. One result line per target.
#pragma once
#include "main/hub/netzassistent.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TNetDupWizard : public TNetzListenAssistent {
    Q_OBJECT
public:
    explicit TNetDupWizard(QWidget* parent = nullptr);

    void SetZiel(const QString& ordner);
    void SetUnterordner(const QString& name);

    QRadioButton* MehrereRb;
    QRadioButton* EinzelnRb;
    QLabel* ZielLbl;
    QPushButton* WaehlenBtn;
    QCheckBox* OrdnerChk;
    QLineEdit* UnterordnerEd;
    QCheckBox* UeberschreibenChk;
    QLabel* DateienLbl;
    QPlainTextEdit* Memo;

    void WaehlenBtnClick();
    // The copy run: into the single target, or into every folder of the list.
    void Duplizieren(bool mitListe);
    // Copies the survey into one folder; returns the result line.
    QString InOrdnerKopieren(const QString& ziel, bool* abgebrochen);

protected:
    bool einzelnGewaehlt() const override;
    bool einzelFertigMoeglich() const override;
    void laufen(bool mitListe) override { Duplizieren(mitListe); }
    void done(int r) override;
    void reject() override;

private:
    QString ziel_;
    bool gewaehlt_ = false;
    bool beschaeftigt_ = false;
};
