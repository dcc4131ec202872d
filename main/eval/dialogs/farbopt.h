// TFarbOptform: the colour-options popup of the chart page's colour button: five small buttons
// whose result is their tag: 1 the normal palette, 2 a grey palette, 3 no fillings, 4 black
// fillings, -1 cancel. It is a popup that holds the mouse while it is open; Escape or a click
// outside it cancels.
#pragma once
#include <QDialog>
#include <QList>

class QToolButton;

class TFarbOptform : public QDialog {
    Q_OBJECT
public:
    explicit TFarbOptform(QWidget* parent = nullptr);

    // Places the popup at `pos` (screen coordinates): moved up so that its bottom lies one button
    // height below that point when it would leave the screen, and left by its width when its left
    // edge lies further right than its width.
    void SetPosition(const QPoint& pos);
    // Shows the popup modally; the tag of the pressed button, -1 when cancelled.
    int Ausfuehren();
    // The result of a modal run that closed with `modalResult`.
    static int Ergebnis(int modalResult);

    QList<QToolButton*> Knoepfe;

protected:
    void paintEvent(QPaintEvent* e) override;
};
