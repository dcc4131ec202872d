// Splash and program information.
#include "main/hub/splashform.h"

#include "common/base/pathutils.h"
#include "common/controls/bilder.h"
#include "common/settings/settings.h"
#include "main/hub/fensterplatz.h"
#include "main/hub/hubstil.h"
#include "main/hub/version.h"
#include "platform/ui/windowplacement.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Builds the small window with the program's name and version, places it on the screen and closes
// it on a click or key. The constructor lays out the widgets and registers the form as event
// filter on four of them; the texts and the position follow in showEvent. Since showEvent reads
// the settings for the position, they must have been loaded by then, either by the constructor or
// earlier in the run. The handlers for mouse and key releases both ask bevelTag_ before they close
// the window.
TSplashForm* SplashForm = nullptr;

// The local static is created on the first call, so the text can be asked for at any time; it is
// empty until showEvent has run once. The reference lets showEvent write to it.
QString& AktuelleVersion() {
    static QString version;
    return version;
}

// The default for zweck is Programmstart, so a caller that wants the program information must pass
// Programminformation, or the settings are read again.
TSplashForm::TSplashForm(QWidget* parent, TSplashZweck zweck) : QDialog(parent) {
    // Deliberate: only the splash of the start reads the settings. Read again for the program
    // information they would take back what the run has set since: the open survey's folder as the
    // data folder and the rights its status leaves.
    if (zweck == TSplashZweck::Programmstart)
        Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
    setWindowTitle(ProgrammTitel);
    // A dialog of fixed size: a close box, no minimise and no maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    Hintergrund(this, FormFarbe());
    setFixedSize(362, 152);

    // Without margins the two panels reach the window's edges, so a click close to the border
    // still lands on a watched widget.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ControlPnl = new QWidget(this);
    ControlPnl->setToolTip(
        QStringLiteral("Informationen zum Programm (bitte anklicken, dann geht es weiter)"));
    Hintergrund(ControlPnl, PanelFarbe());
    auto* inner = new QVBoxLayout(ControlPnl);
    inner->setContentsMargins(14, 10, 14, 8);
    inner->setSpacing(6);
    Image1 = new QLabel(ControlPnl);
    Image3 = new QLabel(ControlPnl);
    Image3->setPixmap(OrvBild(QStringLiteral("sektion_fragebogen")).pixmap(56, 56));
    Image3->setFixedSize(60, 60);
    Image4 = new QLabel(ControlPnl);
    auto* title = new QLabel(QStringLiteral("Orvanto4 - Das Fragebogenprogramm"), ControlPnl);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 2);
    title->setFont(tf);
    Label3 = new QLabel(ControlPnl);
    Label4 = new QLabel(ControlPnl);
    Label5 = new QLabel(ControlPnl);
    inner->addWidget(title);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(Image3, 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    texte->addWidget(Label3);
    texte->addWidget(Label4);
    texte->addWidget(Label5);
    texte->addStretch();
    row->addLayout(texte, 1);
    inner->addLayout(row, 1);
    inner->addWidget(Image1);
    inner->addWidget(Image4);
    layout->addWidget(ControlPnl, 1);
    Panel1 = new QWidget(this);
    EventBevel1 = new QFrame(Panel1);
    EventBevel1->setFrameShape(QFrame::NoFrame);
    layout->addWidget(Panel1);
    // The title and the text labels need no filter of their own: a plain label ignores the mouse,
    // and Qt then hands the event to its parent ControlPnl, where the filter sees it.
    for (QObject* o : {static_cast<QObject*>(EventBevel1), static_cast<QObject*>(ControlPnl),
                       static_cast<QObject*>(Image3), static_cast<QObject*>(Panel1)})
        o->installEventFilter(this);
}

// Runs each time the window is shown, so the texts and the position are renewed from the current
// settings.
void TSplashForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Label3->setText(ProgrammAusgabe);
    Label4->setText(ProgrammDatum);
    Label5->setText(QStringLiteral("Version: ") + ProgrammVersion);
    AktuelleVersion() = ProgrammVersion;
    // Both labels stay without content; once hidden they take up no room in the layout.
    Image1->hide();
    Image4->hide();
    setFixedHeight(158);

    const TSettings& s = Settings();
    const QRect screen = MonitorRect(0);
    // Collects everything SplashLinks needs to work out the left edge. A second monitor width of 0
    // stands for a single monitor.
    TFensterPlatzEingabe in;
    in.userwindow = s.userwindow;
    in.userwidth = s.userwidth;
    in.userleft = s.userleft;
    in.windowWidth = width();
    in.firstMonitorWidth = screen.width();
    in.secondMonitorWidth = MonitorCount() > 1 ? MonitorWidth(1) : 0;
    in.centredLeft = x();
    if (s.userwindow != 0)
        setWindowState(Qt::WindowNoState);
    // With userwindow 0 the window is centred on the first monitor: at 1920 x 1080 and a width of
    // 362, left is (1920 - 362) / 2 = 779 and top is 1080 / 7 = 154. Any other value leaves the
    // left edge to SplashLinks.
    const int left = s.userwindow == 0 ? (screen.width() - width()) / 2 : SplashLinks(in);
    PlaceWindow(this, QPoint(left, screen.height() / 7));
}

// Called by eventFilter for a release on any of the watched widgets, not just on EventBevel1. With
// a tag other than 1 it does nothing.
void TSplashForm::EventBevel1MouseUp() {
    if (bevelTag_ == 1)
        close();
}

void TSplashForm::keyReleaseEvent(QKeyEvent* event) {
    // Key_Return is the key of the main block and Key_Enter the one of the number pad, so both are
    // tested.
    if (bevelTag_ == 1 &&
        (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        close();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool TSplashForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        EventBevel1MouseUp();
        // The release is consumed even when the tag kept the window open; other events go on to
        // the base class.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
