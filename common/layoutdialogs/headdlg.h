// THeaderForm "Überschrift für den Fragebogen ": edits the main heading of a questionnaire. Its
// picture bar ("Einfügen", "Markieren", "Entfernen") puts picture elements into the heading for the
// web form; the paper layout hides that bar (Setgrafiken(false)).
#pragma once
#include <QDialog>
#include <QPoint>

class QFrame;
class QLineEdit;
class QPushButton;

class THeaderForm : public QDialog {
    Q_OBJECT
public:
    explicit THeaderForm(QWidget* parent = nullptr);

    QFrame* GrafikPnl;
    QPushButton* EinfuegenBtn;
    QPushButton* MarkierenBtn;
    QPushButton* EntfernenBtn;
    QLineEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void Setgrafiken(bool wert);
    QString TempGPfad;
    void SetPosition(const QPoint& linksOben);

    void EinfuegenBtnClick();
    void MarkierenBtnClick();
    void EntfernenBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPoint position_;
    bool positionGesetzt_ = false;
};
