// The splash of the main program: shown at start while the windows are created, closed by the
// main window's start timer. The same form serves as the program information window; then a
// click, Escape or Enter closes it.
#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QWidget;

// What the form is shown for: the splash of the program start reads the settings; the program
// information leaves the settings of the run as they are.
enum class TSplashZweck { Programmstart, Programminformation };

class TSplashForm : public QDialog {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr, TSplashZweck zweck = TSplashZweck::Programmstart);

    QLabel* Image1;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* Label3; // release name
    QLabel* Label4; // release date
    QLabel* Label5; // "Version: ..."
    QFrame* EventBevel1;
    QWidget* ControlPnl;
    QWidget* Panel1;

    // Tag of EventBevel1: 1 lets a click, Escape or Enter close the splash.
    int BevelTag() const { return bevelTag_; }
    void SetBevelTag(int tag) { bevelTag_ = tag; }

    void EventBevel1MouseUp();

protected:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int bevelTag_ = 1;
};

// The splash of the program start; cleared when it is freed.
extern TSplashForm* SplashForm;
