// Whether a program's windows fit the screen they open on. A test registered with
// orv_add_fit_test (cmake/OrvTesting.cmake) runs once per screen size on a virtual screen with the
// window manager openbox; it starts the program's windows with the default settings (it sets no
// window sizes) and hands every window it opens to FensterPruefen, every dialog shown through
// RunModal to a TModalPruefer. Pictures of the whole screen go to ORV_SCREENSHOT_DIR.
#pragma once

#include "platform/ui/modalresponder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// What does not fit in the shown window `w`, one text a fault; empty when it fits:
// - its frame (title bar and borders included) lies inside the available area of its screen;
// - its minimum size (its own and its layout's) with the frame fits that area;
// - no button is cut off by the window's edge or by a panel that holds it (a button in a scrolled
//   area counts as reachable).
QStringList FitFehler(const QWidget& w);

// Waits until the window manager has framed the shown window and its place and size have settled,
// checks it (gtest failures name `name` and each fault) and saves a picture of the screen as
// <name>.png into ORV_SCREENSHOT_DIR (nothing without it). Shows the window when it is hidden.
void FensterPruefen(QWidget& w, const QString& name);

// Every top-level window of the program that is shown now, except those in `ausser`, checked as
// FensterPruefen does, named `name` and its class; returns how many were checked.
int SichtbareFensterPruefen(const QString& name, const QList<const QWidget*>& ausser = {});

// While it lives, every dialog shown through RunModal is checked (FensterPruefen, named by `vorsilbe`
// and the dialog's class, a number added when a class comes again), then answered by `antwort` (a
// responder of its own; by default cancel). `Gesehen()` lists the names checked.
class TModalPruefer {
public:
    explicit TModalPruefer(const QString& vorsilbe, ModalResponder antwort = {});
    ~TModalPruefer();
    TModalPruefer(const TModalPruefer&) = delete;
    TModalPruefer& operator=(const TModalPruefer&) = delete;
    QStringList Gesehen() const;

private:
    struct Daten;
    std::shared_ptr<Daten> d_;
    std::unique_ptr<ScopedModalResponder> responder_;
};
