// The runner's background form.
#include "interview/bg2form.h"

#include "common/settings/settings.h"
#include "platform/ui/windowplacement.h"

// Fills one monitor with a frameless window in the button colour. The geometry is set at
// construction and again at each show event, so a changed mode or monitor layout takes effect at
// the next show.
Tbg2form::Tbg2form(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("bg2form"));
    setWindowTitle(QStringLiteral("ubg2form"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Button));
    setPalette(p);
    platzieren();
}

void Tbg2form::platzieren() {
    const int modus = Settings().userwindow;
    // A mode outside -2 to 2 leaves the geometry as it was.
    if (modus < -2 || modus > 2)
        return;
    const int monitor = (modus == 2 || modus == -2) && MonitorCount() > 1 ? 1 : 0;
    setGeometry(MonitorRect(monitor));
}

void Tbg2form::showEvent(QShowEvent* event) {
    platzieren();
    QWidget::showEvent(event);
}
