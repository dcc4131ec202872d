// Taking a window out of sight and putting it back.
#include "platform/ui/aussersicht.h"

#include "platform/ui/windowplacement.h"

#include <QGuiApplication>
#include <QWidget>

TAusserSicht::TAusserSicht(QWidget* fenster) {
    if (!fenster || !fenster->isVisible())
        return;
    fenster_ = fenster;
    aktiv_ = true;
    ecke_ = fenster->frameGeometry().topLeft();
    // The working window may be the only one shown: its closing must not end the program.
    quitVorher_ = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    fenster->hide();
}

TAusserSicht::~TAusserSicht() {
    if (!aktiv_)
        return;
    if (fenster_) {
        fenster_->show();
        PlaceWindow(fenster_, ecke_);
    }
    QGuiApplication::setQuitOnLastWindowClosed(quitVorher_);
}
