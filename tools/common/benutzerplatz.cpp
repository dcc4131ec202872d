// Window placement by the user's settings on the placement of the platform layer.
#include "tools/common/benutzerplatz.h"

#include "common/settings/settings.h"
#include "platform/ui/windowplacement.h"
#include "tools/common/fensterlage.h"

#include <QWidget>

// Gathers the window settings and monitor widths into plain structs, has the edges computed from
// them and moves the window. With one monitor the second width stays 0, on which FensterLinks
// centres on the primary one. A null form is ignored.
void PlaceWindowByUserSettings(QWidget* form, bool mitOben) {
    if (!form)
        return;
    const TSettings& s = Settings();
    const TFensterEinstellung e{s.userwindow, s.userwidth, s.userleft, s.usertop};
    TMonitorBreiten m;
    m.erster = MonitorWidth(0);
    if (MonitorCount() > 1) {
        m.zweiter = MonitorWidth(1);
        m.zweiterLinks = MonitorRect(1).left();
    }
    const int links = FensterLinks(e, form->frameGeometry().width(), form->x(), m);
    PlaceWindow(form, QPoint(links, mitOben ? FensterOben(e) : form->y()));
}
