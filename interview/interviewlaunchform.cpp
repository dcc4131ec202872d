// The interview starter's window.
#include "interview/interviewlaunchform.h"

#include "common/base/prompt.h"
#include "common/base/starterrors.h"
#include "common/base/textfile.h"
#include "common/controls/pfadlabel.h"
#include "common/launch/programstarter.h"
#include "common/launch/programtable.h"
#include "interview/core/interviewstarter.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

// Offers the questionnaires found below the data folder and starts other programs for them.
// ListeFuellen fills the list on the first show and stores the full path in each item, which
// GewaehlterPfad hands to the button handlers. ListBox1Click ties the start and link buttons to
// the selection. Both program starts go through starten, which closes the window only when the
// start worked. LinkBtnClick writes a start file instead and then closes the window as well.
TInterview_launchForm::TInterview_launchForm(const QString& programmOrdner, QWidget* parent)
    : QWidget(parent), programmOrdner_(programmOrdner) {
    setObjectName(QStringLiteral("Interview_launchForm"));
    setWindowTitle(QStringLiteral("Interview Starter") + QStringLiteral("  Ver: ") + QStringLiteral("1.28"));
    resize(640, 480);
    DesktopOrdner = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    auto* l = new QVBoxLayout(this);
    dirlbl = new QLabel(QStringLiteral("---"), this);
    ListBox1 = new QListWidget(this);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 18px; }"));
    l->addWidget(dirlbl);
    l->addWidget(ListBox1, 1);
    auto* knoepfe = new QHBoxLayout;
    StartBtn = new QPushButton(QStringLiteral("Interview starten"), this);
    LinkBtn = new QPushButton(QStringLiteral("Desktoplink"), this);
    OrvPackBtn = new QPushButton(QStringLiteral("OrvPack starten"), this);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(21);
    for (QPushButton* b : {StartBtn, LinkBtn, OrvPackBtn}) {
        b->setFont(f);
        b->setMinimumHeight(44);
        knoepfe->addWidget(b);
    }
    l->addLayout(knoepfe);
    StartBtn->setEnabled(false);
    LinkBtn->setEnabled(false);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TInterview_launchForm::ListBox1Click);
    // The first click of a double click has already selected the line, so StartBtnClick finds its
    // path through GewaehlterPfad.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { StartBtnClick(); });
    connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtnClick(); });
    connect(LinkBtn, &QPushButton::clicked, this, [this] { LinkBtnClick(); });
    connect(OrvPackBtn, &QPushButton::clicked, this, [this] { OrvPackBtnClick(); });
}

void TInterview_launchForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The search runs only while the list is empty, so showing the window again keeps the entries
    // and the selection.
    if (ListBox1->count() == 0)
        ListeFuellen();
    // Centred across monitor 0 and 20 pixels below its top: on a monitor 1920 wide, a frame of 640
    // starts 640 pixels from the left edge.
    const QRect m = MonitorRect(0);
    move(m.left() + (m.width() - frameGeometry().width()) / 2, m.top() + 20);
}

void TInterview_launchForm::ListeFuellen() {
    ListBox1->clear();
    const QString daten = StarterDatenOrdner(QDir(programmOrdner_).filePath(QStringLiteral("orvanto4.ini")));
    PfadLabel(dirlbl, daten);
    QStringList liste;
    QString fehler;
    // A failed search is reported, but the method goes on: whatever the search put into the list
    // is still shown.
    if (!FrageboegenSuchen(daten, liste, &fehler))
        AskUser(fehler, mtError, mbOK);
    int nr = 0;
    for (const QString& pfad : std::as_const(liste)) {
        // Numbering starts at 1 because nr is raised before use. Passing ListBox1 as the parent
        // inserts the item and gives the list its ownership.
        auto* item = new QListWidgetItem(StarterListenZeile(++nr, daten, pfad), ListBox1);
        // The line keeps its full path; the text only shows it.
        item->setData(Qt::UserRole, pfad);
    }
    // Refilling drops the old selection, so the buttons are brought in line with the new list
    // here.
    ListBox1Click();
}

QString TInterview_launchForm::GewaehlterPfad() const {
    // A list widget can have a current item that is not selected, so both are checked before the
    // path counts as chosen.
    const QListWidgetItem* item = ListBox1->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

void TInterview_launchForm::ListBox1Click() {
    const bool gewaehlt = !GewaehlterPfad().isEmpty();
    StartBtn->setEnabled(gewaehlt);
    LinkBtn->setEnabled(gewaehlt);
}

bool TInterview_launchForm::starten(const QString& name, const QStringList& args) {
    const QString programm = ProgrammDatei(programmOrdner_, name);
    // 0 means started, 2 that the program file is not startable, 1 that the start itself failed;
    // the code picks the message text below.
    int code = 0;
    if (!IstStartbar(programm))
        code = 2;
    else if (!TProgrammStarter::StarteLosgeloest(programm, args))
        code = 1;
    if (code == 0) {
        // The new process is detached and outlives this window. After a failure the window stays
        // open for another try.
        close();
        return true;
    }
    AskUser(QStringLiteral("\r\n") + ShellExecuteErrorText(quint32(code), name), mtWarning, mbOK);
    return false;
}

bool TInterview_launchForm::StartBtnClick() {
    const QString pfad = GewaehlterPfad();
    if (pfad.isEmpty())
        return false;
    return starten(QStringLiteral("screen_runner"), {RunnerStartArgument(pfad)});
}

bool TInterview_launchForm::LinkBtnClick() {
    const QString pfad = GewaehlterPfad();
    if (pfad.isEmpty())
        return false;
    const QString datei = DesktopStartDateiName(DesktopOrdner, pfad);
    // An existing file is replaced only after an explicit yes; any other answer leaves it and the
    // window as they are.
    if (QFileInfo::exists(datei) &&
        AskUser(QStringLiteral("Die Datei \"%1\" gibt es schon.\r\nSoll sie ersetzt werden?").arg(datei), mtConfirmation,
                mbYesNo) != mrYes)
        return false;
    QString fehler;
    // mkpath also succeeds when the folder is already there. The write is tried only once the
    // folder exists.
    if (!QDir().mkpath(DesktopOrdner) ||
        !WriteFileAtomically(datei, DesktopStartDateiText(programmOrdner_, pfad).toUtf8(), &fehler)) {
        AskUser(QStringLiteral("Die Startdatei kann nicht geschrieben werden!\r\n%1").arg(fehler), mtError, mbOK);
        return false;
    }
    // Adds the owner's execute right to the rights the file already has, so that the desktop can
    // run it.
    QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    close();
    return true;
}

bool TInterview_launchForm::OrvPackBtnClick() {
    return starten(QStringLiteral("OrvPack"), {});
}
