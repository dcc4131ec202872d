// TLoeschDlg, "Daten löschen": asks which parts of a survey's data are to be deleted (answers,
// saved evaluations, computed variables) and, for the answers, from which sources. It only asks;
// the management dispatcher confirms and deletes.
#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;
class QWidget;
class THeaderPanel;

class TLoeschDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLoeschDlg(QWidget* parent = nullptr);

    // Disables each part box whose bit is missing (1 answers, 2 saved evaluations, 4 variables).
    void SetVorhandeneBereiche(int bits);
    // Remembers the sources present in the answers and disables each source box whose bit is missing
    // (1 Internet, 2 Scanner, 4 Bildschirm-Interview, 8 Listeneingabe).
    void SetVorhandeneQuellen(int bits);
    // Whether the answers hold records without a source; ticking every source then does not mean "all".
    void SetOhneQuelle(bool ohneQuelle) { ohneQuelle_ = ohneQuelle; }
    // Sum of the bits of the ticked part boxes.
    int GetBereiche() const;
    // The sources chosen: 15 when "alle" is ticked, or when every present source is ticked and no
    // record lacks a source; otherwise the sum of the ticked source boxes.
    int GetQuellen() const;

    THeaderPanel* KopfPnl;
    QCheckBox *DelDatenCbx, *AuswertCbx, *VariablenCbx;
    THeaderPanel* QuellPnl;
    QCheckBox *InternetCbx, *ScannerCbx, *InterviewCbx, *ListeCbx, *AlleCbx;
    QWidget* ControlPnl;
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;

    void DelDatenCbxClick();
    void AlleCbxClick();
    void InternetCbxClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int quellen_ = 0;
    bool ohneQuelle_ = false;
};
