// Where a tool's window goes by the user's window settings of the main settings file (userwindow,
// userwidth, userleft, usertop), as plain arithmetic on monitor widths.
#pragma once

struct TFensterEinstellung {
    int userwindow = 0; // -4..4
    int userwidth = 1024;
    int userleft = 0;
    int usertop = 5;
};

struct TMonitorBreiten {
    int erster = 0;        // width of the primary monitor
    int zweiter = 0;       // width of the second monitor; 0 when there is none
    int zweiterLinks = 0;  // left edge of the second monitor
};

// The left edge of a window `breite` wide whose left edge is now `linksJetzt`: 0 centred on the
// primary monitor; 1 userleft; 2 centred on the second monitor plus userleft; -1 and -2
// (userwidth - width) / 2 + userleft - the second monitor's width (a monitor left of the primary
// one); other modes keep the edge. Without a second monitor modes 2, -1 and -2 centre on the
// primary monitor. Divisions truncate toward zero.
int FensterLinks(const TFensterEinstellung& e, int breite, int linksJetzt, const TMonitorBreiten& m);
// The top edge the updater takes: usertop when userwindow is not 0, else 5.
int FensterOben(const TFensterEinstellung& e);
