// The frame the web form designer's wizards share (registration and form upload): the data
// collection point wizards' frame with a text on the strip where the program folder has no
// picture, the page set, and below it the button row "Hilfe", "Abbrechen", "Zurück", "Weiter",
// "Fertig stellen", whose Zurück, Weiter and Fertig go through the wizard frame's stepping.
#pragma once
#include "common/controls/assistentrahmen.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace Webform {

class TDesignerAssistent : public QDialog {
    Q_OBJECT
public:
    // `bildText`: rich text on the strip in place of a missing picture.
    TDesignerAssistent(const QString& titel, const QString& bildText, QWidget* parent);
    ~TDesignerAssistent() override;

    QLabel* Bild;
    QLabel* HeaderPnl;
    QLabel* SeitenPnl;
    QStackedWidget* Notebook1;
    QPushButton *cancelbtn = nullptr, *backbtn = nullptr, *nextBtn = nullptr, *fertigbtn = nullptr,
                *HelpBtn = nullptr;

    void nextBtnClick();
    void backbtnClick();
    void fertigbtnClick();

protected:
    // Once the wizard has added its pages: the page set and the button row go into the frame, the
    // wizard gets its size (scaled to the screen's resolution), and its stepping is set up.
    TAssistentSchritte& knoepfeAnlegen(int breite, int hoehe);
    TAssistentSchritte& schritte() { return *schritte_; }

private:
    QVBoxLayout* rahmen_;
    std::unique_ptr<TAssistentSchritte> schritte_;
};

} // namespace Webform
