// A small always-on-top progress window ("Fortschritt") with a label, a progress bar and a button
// "Abbrechen" that the caller may connect. It is placed at `userposition` when one is set.
#pragma once
#include <QDialog>
#include <QPoint>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

class TProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit TProgressDlg(QWidget* parent = nullptr);

    void Setmax(int n);
    int BarPosition() const;
    void SetBarPosition(int n);
    void SetBeschriftung(const QString& text);
    // Where the window goes when shown; a vertical value of -1 keeps its own place.
    QPoint userposition = QPoint(-1, -1);

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QWidget* Panel1;
    QPushButton* AbbrechenBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int position_ = 0;
};
