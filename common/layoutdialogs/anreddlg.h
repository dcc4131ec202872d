// TAnrededialog "Anredetext": edits the salutation text of a questionnaire. With its picture and
// link bar ("Link", "Grafik", "Markieren", "Entfernen") the text can carry links and pictures for
// the web and screen forms; the paper layout hides that bar (SetGrafiken(false)).
#pragma once
#include <QDialog>
#include <QPoint>

class QFrame;
class QPlainTextEdit;
class QPushButton;

class TAnrededialog : public QDialog {
    Q_OBJECT
public:
    explicit TAnrededialog(QWidget* parent = nullptr);
    ~TAnrededialog() override;

    QFrame* GrafikPnl;
    QPushButton* LinkBtn;
    QPushButton* GrafikBtn;
    QPushButton* MarkierenBtn;
    QPushButton* EntfernenBtn;
    QPlainTextEdit* AnredMemo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // False hides the picture and link bar.
    void SetGrafiken(bool wert);
    // Folder for temporary pictures, given to the picture tools.
    QString tempGPfad;
    // The text with CR LF line breaks.
    void SetText(const QString& text);
    QString Text() const;
    // Where the window goes when shown (not set: where the window system puts it).
    void SetPosition(const QPoint& linksOben);

    void LinkBtnClick();
    void GrafikBtnClick();
    void MarkierenBtnClick();
    void EntfernenBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPoint position_;
    bool positionGesetzt_ = false;
};
