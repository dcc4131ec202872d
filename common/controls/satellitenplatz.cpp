// Placement of the satellites' windows.
#include "common/controls/satellitenplatz.h"

#include "common/settings/settings.h"
#include "platform/ui/windowplacement.h"

#include <QWidget>

// Turns the placement settings into a window position and applies it. SatellitenFensterLage only
// calculates; SatellitenFensterPlatzieren feeds it the settings, the window's measures and the
// monitors' sizes, then moves the window.
TSatellitenLage SatellitenFensterLage(const TSatellitenPlatz& p, int breite, int linksJetzt,
                                      int ersterMonitorBreite, int zweiterMonitorBreite,
                                      int zweiterMonitorLinks) {
    TSatellitenLage l;
    l.oben = p.userwindow != 0 ? p.usertop : 5;
    switch (p.userwindow) {
    case 0:
        l.links = (ersterMonitorBreite - breite) / 2;
        break;
    case 1:
        l.links = p.userleft;
        break;
    case 2:
        // For a second monitor starting at 1920 and 1280 wide, a window 1000 wide and userleft 20:
        // 1920 + 140 + 20 = 2080.
        l.links = zweiterMonitorLinks + (zweiterMonitorBreite - breite) / 2 + p.userleft;
        break;
    case -1:
        l.links = (p.userwidth - breite) / 2 + p.userleft;
        break;
    case -2:
        l.links = (p.userwidth - breite) / 2 + p.userleft - zweiterMonitorBreite;
        break;
    default:
        l.links = linksJetzt;
        break;
    }
    return l;
}

TSatellitenPlatz SatellitenPlatzEinstellung() {
    const TSettings& s = Settings();
    // Filled by position, so the order must match the fields of TSatellitenPlatz.
    return {s.userwindow, s.userwidth, s.userheight, s.userleft, s.usertop};
}

void SatellitenFensterPlatzieren(QWidget* fenster, bool mitGroesse, bool nullMaximiert) {
    if (!fenster)
        return;
    const TSatellitenPlatz p = SatellitenPlatzEinstellung();
    // Resizing comes first because the centred modes calculate with the window's width, measured
    // below.
    if (mitGroesse && p.userwindow != 0)
        ResizeOnScreen(fenster, QSize(p.userwidth, p.userheight));
    const bool zweiter = MonitorCount() > 1;
    const TSatellitenLage l =
        SatellitenFensterLage(p, fenster->frameGeometry().width(), fenster->x(), MonitorWidth(0),
                              zweiter ? MonitorWidth(1) : 0, zweiter ? MonitorRect(1).left() : 0);
    PlaceWindow(fenster, QPoint(l.links, l.oben));
    // Maximised only after the placing, and the other state flags are kept.
    if (nullMaximiert && p.userwindow == 0)
        fenster->setWindowState(fenster->windowState() | Qt::WindowMaximized);
}
