// Window placement arithmetic of the tools.
#include "tools/common/fensterlage.h"

// Computes a window's left and top edge from settings and monitor widths, without touching a
// window.
int FensterLinks(const TFensterEinstellung& e, int breite, int linksJetzt, const TMonitorBreiten& m) {
    const int zentriert = (m.erster - breite) / 2;
    switch (e.userwindow) {
    case 0:
        return zentriert;
    case 1:
        return e.userleft;
    case 2:
        return m.zweiter > 0 ? m.zweiterLinks + (m.zweiter - breite) / 2 + e.userleft : zentriert;
    case -1:
    case -2:
        // With userwidth 1024, a 400 wide window, userleft 0 and a 1920 wide second monitor: 312 -
        // 1920 = -1608.
        return m.zweiter > 0 ? (e.userwidth - breite) / 2 + e.userleft - m.zweiter : zentriert;
    default:
        return linksJetzt;
    }
}

int FensterOben(const TFensterEinstellung& e) {
    return e.userwindow != 0 ? e.usertop : 5;
}
