// The start window and tray icon of the file server.
#include "fileserver/ovservstart.h"

#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "fileserver/ov_server.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

// Shows a short start window, then goes into the background and leaves a tray icon whose menu
// opens the server window or ends the program. A timer started by the constructor leads to the
// tray set-up, which also decides whether closing the server window hides it or quits. Every way
// out goes through this dialog's closeEvent, which removes the icon and ends the event loop. The
// server window is used but not owned, so it must outlive this object.
TServerStartForm::TServerStartForm(TOVServerForm* server, QWidget* parent)
    : QDialog(parent), server_(server) {
    setWindowTitle(QStringLiteral("Orvanto Server Start"));
    setWindowIcon(OrvBild(QStringLiteral("netzwerk")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, GetFormColor());
    setPalette(p);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(14);
    auto* bild = new QLabel(this);
    bild->setPixmap(OrvBild(QStringLiteral("netzwerk")).pixmap(48, 48));
    auto* rechts = new QVBoxLayout;
    auto* text = new QLabel(QStringLiteral("Der Orvanto Dateiserver wird gestartet ..."), this);
    auto* balken = new QProgressBar(this);
    // An empty range turns the bar into a busy indicator without a percentage.
    balken->setRange(0, 0);
    balken->setTextVisible(false);
    balken->setFixedHeight(10);
    rechts->addWidget(text);
    rechts->addWidget(balken);
    layout->addWidget(bild);
    layout->addLayout(rechts, 1);
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));

    PopupMenu1 = new QMenu(this);
    QAction* anzeigen =
        PopupMenu1->addAction(OrvBild(QStringLiteral("oeffnen")), QStringLiteral("Dateiserver anzeigen"));
    PopupMenu1->addSeparator();
    QAction* beenden = PopupMenu1->addAction(OrvBild(QStringLiteral("ende")), QStringLiteral("Beenden"));
    connect(anzeigen, &QAction::triggered, this, &TServerStartForm::Merkzettelanzeigen1Click);
    connect(beenden, &QAction::triggered, this, &TServerStartForm::Beenden1Click);

    Timer1 = new QTimer(this);
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, &TServerStartForm::Timer1Timer);
    Timer1->start();
}

TServerStartForm::~TServerStartForm() {
    TrayIconEntfernen();
}

void TServerStartForm::Timer1Timer() {
    // The third tick ends the display: 3 times 250 ms, about 750 ms after the event loop has begun
    // to deliver ticks.
    if (++ticks_ < 3)
        return;
    Timer1->stop();
    hide();
    TrayIconAnlegen();
}

void TServerStartForm::TrayIconAnlegen() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // No tray to hide in: the server window stands for the program, shown (a minimised window
        // is lost on a desktop without a task bar), and closing it ends the program.
        server_->SetNurVerbergen(false);
        // UniqueConnection keeps a repeated call from connecting the slot twice.
        connect(server_, &TOVServerForm::geschlossen, this, &TServerStartForm::Beenden1Click, Qt::UniqueConnection);
        Merkzettelanzeigen1Click();
        return;
    }
    TrayIcon = new QSystemTrayIcon(OrvBild(QStringLiteral("netzwerk")), this);
    TrayIcon->setToolTip(QStringLiteral("Orvanto Dateiserver 1.8"));
    // The icon does not take ownership of the menu; it stays a child of this dialog and survives
    // the icon's removal.
    TrayIcon->setContextMenu(PopupMenu1);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason grund) {
        if (grund == QSystemTrayIcon::DoubleClick)
            Merkzettelanzeigen1Click();
    });
    server_->SetNurVerbergen(true);
    TrayIcon->show();
}

// Runs from closeEvent and again from the destructor; the pointer is cleared so that the second
// call does nothing.
void TServerStartForm::TrayIconEntfernen() {
    if (TrayIcon) {
        TrayIcon->hide();
        delete TrayIcon;
        TrayIcon = nullptr;
    }
}

void TServerStartForm::Merkzettelanzeigen1Click() {
    // showNormal also restores a minimised window; raising and activating bring one that is
    // already open to the front.
    server_->showNormal();
    server_->raise();
    server_->activateWindow();
}

void TServerStartForm::Beenden1Click() {
    // Qt delivers the close event to a hidden dialog too, so this works from the tray menu long
    // after the start window has gone.
    close();
}

void TServerStartForm::closeEvent(QCloseEvent* e) {
    TrayIconEntfernen();
    e->accept();
    // Needed because main switches off quitting with the last window; closing alone would leave
    // the event loop running.
    QApplication::quit();
}
