// The main window's menu commands beyond opening, launching and the data collection point: the
// management tiles and items, "Speichern unter ...", "Datenbanken bereinigen", the RTF export, the
// updater, the document viewer and the document service, help topics, the
// evaluation levels with their buttons and keys, the hint pause and the window's placement on
// every size change.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/starterrors.h"
#include "common/controls/bilder.h"
#include "common/controls/desktopzeigen.h"
#include "common/launch/launchargument.h"
#include "common/launch/programstarter.h"
#include "common/launch/programtable.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/verwaltanschluesse.h"
#include "main/hub/version.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/programstart.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The document viewer's first field: the version of its document list format.
constexpr int kDokumentListenVersion = 1;

// Yields the path of the open survey, or an empty string when there is no TableForm, no question
// table is named or the file is not on disk. Its callers read an empty result as "no survey": the
// RTF export stops there, while the updater is started all the same with an argument formed from
// the empty path.
QString offeneBefragung() {
    if (!TableForm || !TableForm->GetFragenTableBenannt())
        return {};
    const QString path = TableForm->GetFragebogenDateiName();
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

// Builds the level buttons and the hint panel and wires the tiles, menu items and help buttons.
// The level frame, the tiles, the actions and the remaining buttons must exist before the call,
// since their pointers are used at once. It is meant for a single call: a second one would connect
// every command twice, so one click would run it two times.
void THauptDlg::verwaltungBauen() {
    // Level buttons in the level frame: only their down state matters. They stand at the frame's
    // bottom left, right of the section picture, where no tile or tile label is.
    auto* stufen = new QHBoxLayout(StufenShape);
    stufen->setContentsMargins(100, 0, 0, 4);
    // A button group is exclusive by default, so checking one level releases the one before.
    // stufeWaehlen relies on this and never unchecks a button itself.
    auto* gruppe = new QButtonGroup(this);
    // Holds the addresses of the member pointers, so the loop can store each new button in its
    // member. With i = 0 the button gets the text "&1" and the group id 1 and ends up in
    // StufenBtn1; with i = 3 it is Stufenbtn4 with the id 4.
    QToolButton** knoepfe[4] = {&StufenBtn1, &StufenBtn2, &StufenBtn3, &Stufenbtn4};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(StufenShape);
        b->setText(QStringLiteral("&%1").arg(i + 1));
        b->setCheckable(true);
        b->setToolTip(QStringLiteral("Auswertungsstufe %1").arg(i + 1));
        b->setFixedSize(24, 22);
        gruppe->addButton(b, i + 1);
        stufen->addWidget(b, 0, Qt::AlignBottom);
        *knoepfe[i] = b;
    }
    stufen->addStretch();
    // Marks level 4 as the starting choice. This touches the button alone; Auswertungsstufe is set
    // in AuswertungMitStufe.
    Stufenbtn4->setChecked(true);

    // The hint panel stays hidden; its buttons set the hint pause.
    HintPnl = new QWidget(centralWidget());
    auto* hints = new QHBoxLayout(HintPnl);
    hints->setContentsMargins(0, 0, 0, 0);
    hints->addWidget(new QLabel(QStringLiteral("   Hinweise:"), HintPnl));
    // Each row ties a member pointer to its label and to the tag that HintBtnClick switches on, so
    // a tag changed here must be changed there as well.
    const std::tuple<QPushButton**, const char*, int> hintKnoepfe[] = {
        {&HintOffBtn, "a&us", 1}, {&HintSofortBtn, "&sofort", 2}, {&Hint1SecBtn, "1 Se&kunde", 3}};
    for (const auto& [ziel, text, tag] : hintKnoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(text), HintPnl);
        b->setProperty("tag", tag);
        // The init capture copies the tag into the lambda. The click comes long after the loop
        // variable is gone, so a capture by reference would dangle.
        connect(b, &QPushButton::clicked, this, [this, t = tag] { HintBtnClick(t); });
        hints->addWidget(b);
        *ziel = b;
    }
    HintPnl->setGeometry(20, 570, 330, 26);
    HintPnl->hide();
    // The pause starts with the same 1000 that the button with tag 3 sets.
    SetHinweisPause(1000);

    // The four management tiles open the management window on the page of their tag.
    const std::pair<QToolButton*, int> kacheln[] = {{KopierenBtn, 0}, {ZusammenfuegBtn, 1}, {BehandlungsBtn, 2}, {ZusatzBtn, 3}};
    // The page is kept twice, as the property "tag" and inside the lambda; the click uses the
    // captured copy. Changing the property later would therefore not change the page that opens.
    for (const auto& [kachel, seite] : kacheln) {
        kachel->setProperty("tag", seite);
        connect(kachel, &QToolButton::clicked, this, [this, s = seite] { ZusatzBtnClick(s); });
    }

    // The numbered items of "&Verwaltung".
    const std::pair<QAction*, int> posten[] = {
        {KopierenaufDiskette1, 1},       {KopierenimNetzwerk1, 8},          {ZusammenfuehrenvonDiskette1, 2},
        {ZusammenfuehrenausOrdnern1, 13}, {ZusammenfhrenimNetzwerk1, 9},    {HinzufuegenvonInternetdaten1, 5},
        {Gewichten1, 3},                 {Datenlschen1, 7},                 {BerechneteVariablen1, 6}};
    // Despite its name, KopierenaufDiskette1Click serves all the items of this table and tells
    // them apart by the number alone. "Zusammenführen aus Ordnern", for instance, arrives there as
    // 13. The two server collection items are not in the table and have handlers of their own.
    for (const auto& [item, nummer] : posten) {
        item->setData(nummer);
        connect(item, &QAction::triggered, this, [this, n = nummer] { KopierenaufDiskette1Click(n); });
    }
    connect(KopiereninServersammlung1, &QAction::triggered, this, &THauptDlg::KopiereninServersammlung1Click);
    connect(ZusammenfuegenausServersammlung1, &QAction::triggered, this,
            &THauptDlg::ZusammenfuegenausServersammlung1Click);
    // Opens the same page 3 as the tile ZusatzBtn.
    connect(ZusatzModule1, &QAction::triggered, this, [this] { ZusatzBtnClick(3); });
    connect(Datenbankbereinigen1, &QAction::triggered, this, &THauptDlg::Datenbankbereinigen1Click);
    connect(Speichernunter1, &QAction::triggered, this, &THauptDlg::Speichernunter1Click);
    connect(Exportieren1, &QAction::triggered, this, &THauptDlg::RtfExportStarten);
    connect(Updatessuchen1, &QAction::triggered, this, &THauptDlg::Updatessuchen1Click);
    connect(Anleitungenaktualisieren1, &QAction::triggered, this, &THauptDlg::DokumentServiceStarten);
    // The help lambdas capture nothing, yet `this` is passed as context so that the connection
    // ends with the window.
    connect(G1, &QAction::triggered, this, [] { ShowHelpTopic(1); });
    connect(Tipps1, &QAction::triggered, this, [] { ShowHelpTopic(49); });
    connect(TechnischeHinweise1, &QAction::triggered, this, [] { ShowHelpTopic(67); });
    connect(HilfeBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(1); });
    HilfeThemaSetzen(this, 1);
    connect(Anleitbtn, &QPushButton::clicked, this, &THauptDlg::AnleitbtnClick);
    HilfeBtn->setIcon(OrvBild(QStringLiteral("hilfe")));
    ImpressumBtn->setIcon(OrvBild(QStringLiteral("info")));
    QuitBtn->setIcon(OrvBild(QStringLiteral("ende")));
    Anleitbtn->setIcon(OrvBild(QStringLiteral("anleitungen")));
}

// ------------------------------------------------------------------------------ save as, clean-up

void THauptDlg::Speichernunter1Click() {
    // The open survey's file name is read before DatenbankModulErneuern runs. Without a TableForm
    // the copy step is still called, with an empty path, and the check for an empty path follows
    // after it.
    QString path = TableForm ? TableForm->GetFrageDateiName() : QString();
    DatenbankModulErneuern();
    const bool kopiert = KopierenFuerSpeichernUnter(path);
    if (path.isEmpty())
        return;
    // Whatever extension the path carries, the survey file to open is the one ending in "qdf".
    path = ChangeExtension(path, QStringLiteral("qdf"));
    // The file test comes first, so BefragungOeffnen is not tried on a file that does not exist.
    // Tiles, answer field list and recent list are brought up to date after a successful opening;
    // otherwise they stay as they were.
    if (QFileInfo(path).isFile() && BefragungOeffnen(path, kopiert)) {
        KachelnAktualisieren();
        TableForm->MakeAntFeldListe();
        ZuletztEintragen(path, QString());
    }
}

// The tiles are refreshed even when there is no TableForm and nothing was cleaned up.
void THauptDlg::Datenbankbereinigen1Click() {
    if (TableForm)
        TableForm->DatenbankenBereinigen(false);
    KachelnAktualisieren();
}

void THauptDlg::RtfExportStarten() {
    const QString path = offeneBefragung();
    if (path.isEmpty())
        return;
    // The export is a hook that may be unset, and calling an empty one would fail, so it is tested
    // first. Without an open survey the command has already ended silently, and this message does
    // not appear.
    if (!VerwaltAnschluesse().rtfExport) {
        AskUser(QStringLiteral("Der Export als RTF ist in diesem Programm nicht enthalten."), mtInformation, mbOK);
        return;
    }
    VerwaltAnschluesse().rtfExport(this, path);
}

// ------------------------------------------------------------------------------ updater, documents

void THauptDlg::Updatessuchen1Click() {
    const QString programm = ProgrammDatei(InstallFolder(), QStringLiteral("orvupdate"));
    if (!IstStartbar(programm)) {
        AskUser(QStringLiteral("Das Programm  orvupdate  ist nicht installiert!"), mtInformation, mbOK);
        return;
    }
    // The argument is formed from the open survey before DatenbankModulErneuern is called; keep
    // this order, because offeneBefragung asks TableForm for the path.
    const QString argument = StartArgumentBilden(offeneBefragung());
    DatenbankModulErneuern();
    if (TProgrammStarter::StarteLosgeloest(programm, {argument})) {
        ende_ = true; // the updater replaces the programs: this one ends without asking
        // exit() merely tells the event loop to stop and then returns here. The return after it
        // keeps the error message below from appearing after a successful start.
        QCoreApplication::exit(0);
        return;
    }
    AskUser(QStringLiteral("Es ist ein Fehler aufgetreten"), mtWarning, mbOK);
}

namespace {

// The document viewer's argument: list version, online flag and the information item.
QString dokumentArgument() {
    // The online flag is the reverse of the intranet setting: intranet on gives "0", off gives
    // "1".
    const QString online = Settings().intranet ? QStringLiteral("0") : QStringLiteral("1");
    const QString info = ProgrammVersion + QLatin1Char('|') + GetWindowsUserName() + QLatin1Char('|') +
                         GetRegistryComputerName();
    // With intranet off the result reads "1;1;version|user|computer". The first arg() fills %1;
    // the second call fills %2 and %3 in one pass, so a percent sign followed by a digit in the
    // user or computer name is not taken for a placeholder.
    return QStringLiteral("%1;%2;%3").arg(kDokumentListenVersion).arg(online, info);
}

} // namespace

// Starts the viewer with the list argument alone. When the program cannot be started the click has
// no effect and no message appears, unlike in DokumentServiceStarten.
void THauptDlg::AnleitbtnClick() {
    const QString programm = ProgrammDatei(InstallFolder(), QStringLiteral("orvdocs"));
    if (!IstStartbar(programm))
        return;
    TProgrammStarter::StarteLosgeloest(programm, {dokumentArgument()});
}

void THauptDlg::DokumentServiceStarten() {
    // The intranet setting is tested before the program is looked for, so an installation without
    // internet access gets this explanation even if the viewer is absent.
    if (Settings().intranet) {
        AskUser(QStringLiteral("Orvanto hat keinen Zugang zum öffentlichen Internet!\r\nDie Anleitungen können "
                               "deshalb nicht aktualisiert werden."),
                mtWarning, mbOK);
        return;
    }
    // The document viewer's own document service: it asks for new documents and fetches them.
    const QString programm = ProgrammDatei(InstallFolder(), QStringLiteral("orvdocs"));
    if (!IstStartbar(programm)) {
        AskUser(ShellExecuteErrorText(2), mtWarning, mbOK); // the file was not found
        return;
    }
    // The switch is a list element of its own and so reaches the viewer as a second argument,
    // apart from the semicolon-separated first one.
    if (!TProgrammStarter::StarteLosgeloest(programm, {dokumentArgument(), QStringLiteral("--aktualisieren")}))
        AskUser(ShellExecuteErrorText(0), mtWarning, mbOK);
}

// ------------------------------------------------------------------------------ levels, hints, keys

void THauptDlg::stufeWaehlen(int stufe) {
    // Level 1 sits at index 0, so level 3 checks knoepfe[2]. A number outside 1 to 4 leaves the
    // current choice standing instead of reading past the array.
    QToolButton* knoepfe[4] = {StufenBtn1, StufenBtn2, StufenBtn3, Stufenbtn4};
    if (stufe >= 1 && stufe <= 4)
        knoepfe[stufe - 1]->setChecked(true);
}

// Runs the evaluation at a given level. Button, Auswertungsstufe and the frame's tag are all set
// before AuswertBtnClick, so the evaluation starts with the new level already in place.
void THauptDlg::AuswertungMitStufe(int stufe) {
    stufeWaehlen(stufe);
    Auswertungsstufe = stufe;
    StufenShape->setProperty("tag", stufe);
    AuswertBtnClick();
}

// Turns the tag of a hint button into a pause: 1 gives 32000, 2 gives 0 and 3 gives 1000. Another
// tag leaves the pause unchanged.
void THauptDlg::HintBtnClick(int tag) {
    switch (tag) {
    case 1:
        SetHinweisPause(32000);
        break;
    case 2:
        SetHinweisPause(0);
        break;
    case 3:
        SetHinweisPause(1000);
        break;
    default:
        break;
    }
}

void THauptDlg::FBGnameMouseUp() {
    DesktopZeigen(Settings().DataFolder, QStringLiteral("Der Datenordner"));
}

void THauptDlg::keyPressEvent(QKeyEvent* event) {
    // & binds tighter than &&, so the Alt test stands as one condition. The digit keys have
    // consecutive codes, hence Key_3 - Key_0 is 3, the level itself. The key merely marks the
    // level; it does not start an evaluation.
    if (event->modifiers() & Qt::AltModifier && event->key() >= Qt::Key_1 && event->key() <= Qt::Key_4) {
        stufeWaehlen(event->key() - Qt::Key_0);
        return;
    }
    // Every other key must go on to the base class, or its default handling would be lost.
    QMainWindow::keyPressEvent(event);
}

void THauptDlg::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first; the window already has its new size when platzieren
    // arranges the contents.
    QMainWindow::resizeEvent(event);
    platzieren();
}
