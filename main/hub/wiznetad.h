// TNetAddWizard, "Befragungen aus dem Netzwerk zusammenführen": adds the answers of the copies of
// the open survey found in one folder, or in every folder of a list (optionally in a subfolder of
// each, under a given name), to the open survey through the merge engine. In its folder variants
// it merges copies from folders of the own computer: with the choice of one or several folders,
// or of one folder only.
#pragma once
#include "main/hub/netzassistent.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TNetAddWizard : public TNetzListenAssistent {
    Q_OBJECT
public:
    explicit TNetAddWizard(QWidget* parent = nullptr);

    void SetBefragungsName(const QString& name);
    void SetOrdner(const QString& ordner);
    void SetUnterordner(const QString& name);
    // -1 network folders, 0 folders with the choice of one or several, 1 one folder only.
    void SetNurOrdner(int nurOrdner);

    QLabel* EinleitungLbl;
    QRadioButton* MehrereRb;
    QRadioButton* EinzelnRb;
    QLabel* OrdnerLbl;
    QPushButton* WaehlenBtn;
    QLabel* DateiOrdnerLbl;
    QListWidget* DateiLst;
    QCheckBox* OrdnerChk;
    QLineEdit* UnterordnerEd;
    QLineEdit* NameEd;
    QLabel* AktuellLbl;
    QLabel* HinzuLbl;
    QLabel* NeueDateienLbl;
    QLabel* StatusLbl;
    QPlainTextEdit* Memo;

    void WaehlenBtnClick();
    // The merge run: the file chosen on page 3, or the copies of every folder of the list.
    void Zusammenfuehren(bool mitListe);
    int Gesamt() const { return gesamt_; }

protected:
    bool einzelnGewaehlt() const override;
    bool einzelFertigMoeglich() const override;
    int nachDerAufgabe() const override;
    void laufen(bool mitListe) override { Zusammenfuehren(mitListe); }

private:
    void ordnerZeigen(const QString& ordner);

    QString befragung_;
    QString startOrdner_;
    QString dateiOrdner_;
    int nurOrdner_ = -1;
    int gesamt_ = 0;
};
