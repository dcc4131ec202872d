// Window placement by the user's window settings.
#include "main/hub/fensterplatz.h"

int FensterLinks(const TFensterPlatzEingabe& in) {
    // With userwidth 1024, windowWidth 800 and userleft 10 this gives 112 + 10 = 122. A second
    // monitor 1280 wide turns that into 1402 for userwindow 2 and -1158 for -2.
    const int centredInUserWidth = (in.userwidth - in.windowWidth) / 2 + in.userleft;
    switch (in.userwindow) {
    case 0:
        return (in.firstMonitorWidth - in.windowWidth) / 2;
    case 1:
    case -1:
        return centredInUserWidth;
    case 2:
        return in.secondMonitorWidth + centredInUserWidth;
    case -2:
        return centredInUserWidth - in.secondMonitorWidth;
    default:
        return in.centredLeft;
    }
}

int FensterOben(const TFensterPlatzEingabe& in) {
    return in.userwindow != 0 ? in.usertop : 5;
}

int SplashLinks(const TFensterPlatzEingabe& in) {
    // A width of 0 must not enter this formula: an 800 wide window would land at (0 - 800) / 2 =
    // -400.
    if (in.userwindow == 2 && in.secondMonitorWidth > 0)
        return (in.secondMonitorWidth - in.windowWidth) / 2 + in.userleft;
    if (in.userwindow == 2)
        return (in.userwidth - in.windowWidth) / 2 + in.userleft;
    return FensterLinks(in);
}
