// Where the main program's windows go by the settings userwindow, userwidth, userleft and usertop:
// 0 centres a window on the first monitor; 1 and -1 centre it within userwidth and move it right
// by userleft; 2 and -2 do the same and then move it right (2) or left (-2) by the width of the
// second monitor; other values keep the centred place. The top edge is usertop, or 5 for 0.
// Without a second monitor its width counts as 0, so the window stays on the first one.
#pragma once

struct TFensterPlatzEingabe {
    int userwindow = 1;
    int userwidth = 1024;
    int userleft = 0;
    int usertop = 5;
    int windowWidth = 0;
    int firstMonitorWidth = 0;
    int secondMonitorWidth = 0; // 0 when there is no second monitor
    int centredLeft = 0;        // the place for the other values
};

int FensterLinks(const TFensterPlatzEingabe& in);
// Left edge of the splash: as FensterLinks, except that 2 centres it within the width of the
// second monitor and moves it right by userleft (without a second monitor: as for 1).
int SplashLinks(const TFensterPlatzEingabe& in);
int FensterOben(const TFensterPlatzEingabe& in);
