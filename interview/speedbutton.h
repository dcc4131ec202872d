// TSpeedbutton, the answer button of the interview pages: a caption of one to three characters is
// drawn as a shape on the answer area's colour in the check colour: a circle ("°", "-", digits and
// small letters), a square ("#" and capital letters) or an arrow (">"); a button that is down shows
// a cross in its shape. A caption other than "#", "°" and ">" is written beside the shape. Any
// other caption is drawn as a plain button. The two colours are shared by all answer buttons.
#pragma once
#include <QAbstractButton>
#include <QColor>

class TSpeedbutton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSpeedbutton(QWidget* parent = nullptr);

    // The question the button belongs to: a button of a group goes up when another of its group
    // goes down (single choice, scale); 0 for a button of its own (multiple choice).
    int Gruppe = 0;
    // The value the button stands for (the stored value of a scale point).
    int Tag = 0;
    // Position of the button on its page (0-based).
    int Position = 0;

    static QColor Fuellfarbe;  // the answer area's colour
    static QColor Linienfarbe; // the check colour

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
