// Where the windows of the satellite programs go by the settings userwindow, userwidth, userheight,
// userleft and usertop. The top is usertop, or 5 when userwindow is 0. The left edge: 0 centred on
// the first monitor; 1 userleft; 2 centred on the second monitor and moved right by userleft; -1
// (userwidth - window width) / 2 + userleft; -2 the same less the second monitor's width; other
// values keep the window's left edge. Divisions truncate toward zero. Without a second monitor its
// width counts as 0.
#pragma once

class QWidget;

struct TSatellitenPlatz {
    int userwindow = 1;
    int userwidth = 1024;
    int userheight = 768;
    int userleft = 0;
    int usertop = 5;
};

struct TSatellitenLage {
    int links = 0;
    int oben = 0;
};

// The top-left corner of a window `breite` wide whose left edge is now `linksJetzt`.
TSatellitenLage SatellitenFensterLage(const TSatellitenPlatz& platz, int breite, int linksJetzt,
                                      int ersterMonitorBreite, int zweiterMonitorBreite,
                                      int zweiterMonitorLinks);

// The settings of the running program.
TSatellitenPlatz SatellitenPlatzEinstellung();
// Places the window by the rule; with `mitGroesse` a window of a mode other than 0 first takes
// userwidth x userheight; with `nullMaximiert` a window of mode 0 is then maximised.
void SatellitenFensterPlatzieren(QWidget* fenster, bool mitGroesse, bool nullMaximiert = false);
