// TPwDlg ("Kennworteingabe"): asks for the survey password and the server password of a survey on
// its data collection point, both masked unless "Klartext" is ticked, with an optional hint.
#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TTextFolie;

class TPwDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPwDlg(QWidget* parent = nullptr);

    QLabel* fbgLbl2;
    QLineEdit* PwEd;
    QLineEdit* ServerPwEd;
    QCheckBox* KlartextChk;
    QWidget* HinweisPanel;
    TTextFolie* HinweisFolie;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;

    QString Befragungskennwort() const;
    void SetBefragungskennwort(const QString& pw);
    QString Serverkennwort() const;
    void SetServerkennwort(const QString& pw);
    void SetFbgName(const QString& name);
    // A text shows the hint panel; an empty text hides it.
    void SetHinweis(const QString& text);
    bool HatHinweis() const { return hinweis_; }

    void KlartextChkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool hinweis_ = false;
};
