// The browser delay notice.
#include "tools/browser_wait/ubrowser_wait.h"

#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "platform/ui/windowplacement.h"
#include "tools/common/benutzerplatz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Shows the notice and drives the countdown in Warten from a 500 ms timer. The constructor leaves
// the timer stopped, so the countdown begins with FormShow, which has to be called after the
// window is shown. An empty designerDatei gives Warten an empty function, which Tick skips;
// otherwise the lambda keeps its own copy of the path, since it outlives the constructor's
// argument.
TBrowserWaitForm::TBrowserWaitForm(const QString& markerFolder, const QString& designerDatei, QWidget* parent)
    : QDialog(parent),
      Warten(markerFolder, designerDatei.isEmpty() ? std::function<bool()>()
                                                   : [designerDatei] { return ProgrammLaeuft(designerDatei); }) {
    setWindowTitle(QStringLiteral("Hinweis"));
    // Without the default title bar buttons, SpeedButton1 is the window's own means of closing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    FillBackground(this, GetFormColor());
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral("Etwas Geduld bitte!"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titel->setFont(f);
    kopf->addWidget(titel, 1);
    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setIcon(OrvBild(QStringLiteral("ende")));
    SpeedButton1->setToolTip(QStringLiteral("Schließen"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setAutoDefault(false);
    kopf->addWidget(SpeedButton1, 0, Qt::AlignTop);
    l->addLayout(kopf);
    l->addWidget(new QLabel(QStringLiteral("Die Vorschau der Internetseite wird aufgerufen,\n"
                                           "das wird einige Sekunden dauern.\n\n"
                                           "Dieser Hinweis verschwindet nach 20 Sekunden."),
                            this));
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TBrowserWaitForm::Timer1Timer);
    connect(SpeedButton1, &QPushButton::clicked, this, &TBrowserWaitForm::BitBtn1Click);
    adjustSize();
}

void TBrowserWaitForm::FormShow() {
    const int breite = frameGeometry().width();
    // Centres first, for example at left 760 for a 400 wide frame on a 1920 wide monitor. The next
    // call keeps the top edge, and keeps this left edge too in modes that set none.
    PlaceWindow(this, QPoint((MonitorWidth(0) - breite) / 2, 250));
    PlaceWindowByUserSettings(this, false);
    Timer1->start();
}

void TBrowserWaitForm::Timer1Timer() {
    if (Warten.Tick()) {
        // Closing a dialog only hides it, so a running timer would go on ticking.
        Timer1->stop();
        close();
    }
}

void TBrowserWaitForm::BitBtn1Click() {
    Timer1->stop();
    close();
}
