// The browser delay notice "Hinweis": a small window on top of the others that asks for patience
// while a web page preview opens; it closes after 20 seconds, when the browser-start marker
// appears, when the designer it waits for no longer runs, or by its button.
#pragma once
#include "tools/browser_wait/browserwarten.h"

#include <QDialog>

class QPushButton;
class QTimer;

class TBrowserWaitForm : public QDialog {
    Q_OBJECT
public:
    // `markerFolder`: where the marker is looked for (the temporary folder); `designerDatei`: the
    // program file of the designer it waits for (empty: it waits for the marker or the time only).
    explicit TBrowserWaitForm(const QString& markerFolder, const QString& designerDatei = {},
                              QWidget* parent = nullptr);

    QPushButton* SpeedButton1;
    QTimer* Timer1;
    TBrowserWarten Warten;

    // Position (centred, top 250, then the user's horizontal placement) and the timer's start.
    void FormShow();
    // One tick of the timer; closes the window when the countdown ends.
    void Timer1Timer();
    void BitBtn1Click();
};
