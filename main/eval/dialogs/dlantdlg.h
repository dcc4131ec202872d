// TDelAntDlg, the safety prompt "Sicherheitsabfrage" shown before the structure of a survey is
// changed: answers exist (case 1), saved evaluations exist (case 2) or the survey is registered on a
// data collection point (case 3). "Struktur ändern" ends with 50 (behind the structure password
// when one is set), "Umformulieren" with 51, "Abbrechen" with cancel (2).
#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TTextFolie;

class TDelAntDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int StrukturAendern = 50;
    static constexpr int Umformulieren = 51;

    explicit TDelAntDlg(QWidget* parent = nullptr);

    // Fills the three texts for case 1, 2 or 3.
    void SetFall(int fall);
    int Fall() const { return fall_; }
    // The structure password; empty when none is set.
    QString Kennwort;

    TTextFolie* KopfFolie;
    TTextFolie* StrukturFolie;
    TTextFolie* UmformFolie;
    QPushButton* DelBtn;
    QPushButton* EditBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QFrame* KennwortPnl;
    QLineEdit* KWEd;
    QPushButton* KWOKBtn;
    QLabel* KWFehlerLbl;

    void DelBtnClick();
    void EditBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void KWOKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static void textSetzen(TTextFolie* folie, const QStringList& vorlage, const QString& text);

    int fall_ = 0;
    QString eingegeben_;
    bool pfeil_ = false;
};
