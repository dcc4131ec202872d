// Main window: construction, tile state machine, opening and closing of surveys, the recent
// list, the launcher of satellites and the closing of the program.
#include "main/hub/hauptdlg.h"

#include "common/base/begleitdateien.h"
#include "common/base/fileutils.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/starterrors.h"
#include "common/base/textfile.h"
#include "common/controls/bilder.h"
#include "common/controls/headerpanel.h"
#include "common/launch/programstarter.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/design/variablen/variablenform.h"
#include "main/eval/window/auswertform.h"
#include "main/hub/autordlg.h"
#include "main/hub/dateinamen.h"
#include "main/hub/fensterplatz.h"
#include "main/hub/hrsgdlg.h"
#include "main/hub/htmlwahlform.h"
#include "main/hub/hubstil.h"
#include "main/hub/kommandozeile.h"
#include "main/hub/meldungsform.h"
#include "main/hub/openseldlg.h"
#include "main/hub/splashform.h"
#include "main/hub/version.h"
#include "platform/file/atomicfile.h"
#include "platform/file/gruppenordner.h"
#include "platform/ui/aussersicht.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"
#include "platform/ui/windowmessage.h"
#include "platform/ui/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QNetworkInterface>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// Runs the main window: it builds tiles and menus, opens and closes surveys, switches the tiles to
// suit the open survey and starts the other programs. An open survey lives in the global
// TableForm, which is replaced by a fresh object at each opening or closing, so no pointer into it
// may be kept across these calls. A path goes through name cleaning and BefragungOeffnen, after
// which the callers bring tiles, menus and recent list up to date. Starting another program hands
// over the survey's path and ends this one. The pointer below is set by the constructor and
// cleared by the destructor.
THauptDlg* HauptDlg = nullptr;

namespace {

const QColor KachelGrau(0x82, 0x82, 0x82);

// Handles pending events on the spot. Slots of this window may run inside this call, so members
// must be in a consistent state before it.
void Nachrichten() {
    QCoreApplication::processEvents();
}

// Only the last suffix goes: "Test.2.qdf" gives "Test.2".
QString ohneEndung(const QString& fileName) {
    return QFileInfo(fileName).completeBaseName();
}

// A suffix that is already qdf in either case keeps its spelling, since the path must name the
// existing file on file systems that tell "QDF" from "qdf". With another suffix, the qdf beside
// the chosen file is meant.
QString mitQdf(const QString& path) {
    const QFileInfo fi(path);
    if (fi.suffix().compare(QStringLiteral("qdf"), Qt::CaseInsensitive) == 0)
        return path;
    return ChangeExtension(path, QStringLiteral("qdf"));
}

// Copies the survey `qdf` and every other file of its folder (not its subfolders, not a lock,
// which belongs to the program holding the original) into `ziel`, made when missing. Every file
// is copied into a hidden folder beside first and takes its name only once all are complete, the
// questions database last; a file it replaces gives up its journal, which would be replayed into
// the copy (the source's own come along as files of the folder). False with what failed, naming
// the file and why; the target's files are then as they were.
bool BefragungsordnerKopieren(const QString& qdf, const QString& ziel, QString* fehler) {
    // Sets the message and yields false in one expression, so each failing step can leave with a
    // single return. The errno in the arguments is read before the cleanup guard runs and could
    // change it.
    auto scheitern = [fehler](const QString& text) {
        *fehler = text;
        return false;
    };
    if (!OrdnerAnlegen(ziel))
        return scheitern(QStringLiteral("Der Ordner %1 kann nicht angelegt werden: %2")
                             .arg(QDir::toNativeSeparators(RemoveBackslash(ziel)), SystemFehlerText(errno)));
    // mkdtemp writes the real name over the six X in this buffer, so it has to be a modifiable
    // byte array, and the name is read back from it below. The folder lies inside the target
    // because rename cannot move a file from one file system to another.
    QByteArray muster = QFile::encodeName(AddBackslash(ziel) + QStringLiteral(".kopie-XXXXXX"));
    if (!::mkdtemp(muster.data()))
        return scheitern(QStringLiteral("Im Ordner %1 kann nicht geschrieben werden: %2")
                             .arg(QDir::toNativeSeparators(RemoveBackslash(ziel)), SystemFehlerText(errno)));
    const QString stufe = QFile::decodeName(muster);
    // Runs on every return from here on. After a success the folder is already empty, as its files
    // have been renamed away; after a failure it takes the partial copies with it.
    const auto aufraeumen = qScopeGuard([&stufe] { QDir(stufe).removeRecursively(); });
    GruppenrechteGeben(stufe);

    const QFileInfo quelle(qdf);
    QStringList namen;
    // Without QDir::Hidden the listing leaves out names beginning with a dot. The survey file
    // itself is skipped here because it is appended afterwards, which fixes its place at the end
    // of the list.
    for (const QString& eintrag : QDir(quelle.absolutePath()).entryList(QDir::Files))
        if (eintrag != quelle.fileName() && !eintrag.endsWith(QStringLiteral(".lock")))
            namen << eintrag;
    namen << quelle.fileName(); // last: the survey appears when its files are there
    for (const QString& n : std::as_const(namen)) {
        QString grund;
        if (!CopyFileBlockwise(quelle.dir().filePath(n), stufe + QLatin1Char('/') + n, &grund))
            return scheitern(grund);
    }
    // Held by pointer so that the growing vector does not move the objects. They must live until
    // the renaming is over: Verwerfen is called on them only after the last rename has succeeded.
    std::vector<std::unique_ptr<TBegleiterBeiseite>> alte;
    for (const QString& n : std::as_const(namen)) {
        // A name for which BegleiteteDatenbank finds a database is itself a companion file, so
        // nothing has to be put aside on its behalf.
        if (!BegleiteteDatenbank(n).isEmpty())
            continue;
        alte.push_back(std::make_unique<TBegleiterBeiseite>(AddBackslash(ziel) + n));
        if (!alte.back()->ok())
            return scheitern(alte.back()->Fehler());
    }
    // Each rename replaces a file of the same name in one step, so a reader of the target meets
    // either the old or the new file, not half of one.
    for (const QString& n : std::as_const(namen)) {
        const QString nach = AddBackslash(ziel) + n;
        if (::rename(QFile::encodeName(stufe + QLatin1Char('/') + n).constData(),
                     QFile::encodeName(nach).constData()) != 0)
            return scheitern(WriteErrorText(nach, errno));
    }
    for (const auto& a : alte)
        a->Verwerfen();
    return true;
}

// The folder must be writable as well as the file, because SQLite creates its journal beside the
// database. A file that does not exist yet counts as writable when its folder is.
bool ordnerSchreibbar(const QString& path) {
    const QFileInfo dir(QFileInfo(path).absolutePath());
    const QFileInfo file(path);
    return dir.isWritable() && (!file.exists() || file.isWritable());
}

} // namespace

// The order matters: menuBauen connects ServiceBtn, which bauen creates, and FormCreate sets texts
// and states on widgets and menu entries of both.
THauptDlg::THauptDlg(QWidget* parent) : QMainWindow(parent) {
    HauptDlg = this;
    setWindowTitle(QStringLiteral("Das Fragebogenprogramm"));
    bauen();
    menuBauen();
    verwaltungBauen();
    FormCreate();
}

THauptDlg::~THauptDlg() {
    // A later window may have taken over the global pointer; only the window it names may clear
    // it.
    if (HauptDlg == this)
        HauptDlg = nullptr;
}

// ------------------------------------------------------------------------------ construction

void THauptDlg::bauen() {
    auto* central = new QWidget(this);
    central->setFixedSize(1004, 630);
    setCentralWidget(central);
    // The contents have a fixed size of 1004 by 630, so a maximized window would gain nothing but
    // empty space.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    // bild is the address of the member that is to receive the label, or null when nobody needs to
    // reach the picture again. That is so for the fifth section, whose picture therefore stays
    // visible whatever KachelnAktualisieren does.
    struct Sektion {
        const char* titel;
        QLabel** bild;
        const char* name;
    };
    const Sektion sektionen[5] = {
        {"Fragebogen ", &ImageFormular, "sektion_fragebogen"},
        {"Fragebogen gestalten", &ImageGestalt, "sektion_gestalten"},
        {"Daten erfassen", &ImageDaten, "sektion_erfassen"},
        {"Daten auswerten und präsentieren", &ImageAuswert, "sektion_auswerten"},
        {"Befragungen verwalten", nullptr, "sektion_verwalten"}};
    // Sections and tiles share this height, which keeps each row of tiles beside its heading. Band
    // 2, for instance, begins at 8 + 2 * 104 = 216.
    const int bandHoehe = 104;
    for (int i = 0; i < 5; ++i) {
        const int top = 8 + i * bandHoehe;
        auto* heading = new QLabel(QString::fromUtf8(sektionen[i].titel), central);
        QFont hf = heading->font();
        hf.setBold(true);
        hf.setPointSize(hf.pointSize() + 2);
        heading->setFont(hf);
        heading->setGeometry(20, top, 320, 22);
        auto* bild = new QLabel(central);
        bild->setPixmap(OrvBild(QString::fromLatin1(sektionen[i].name)).pixmap(48, 48));
        bild->setGeometry(40, top + 28, 56, 56);
        if (sektionen[i].bild)
            *sektionen[i].bild = bild;
    }

    // Frames the fourth band, from y = 316 down to 420. KachelnAktualisieren decides when it is
    // seen.
    StufenShape = new QFrame(central);
    StufenShape->setFrameShape(QFrame::Box);
    StufenShape->setLineWidth(2);
    StufenShape->setGeometry(12, 8 + 3 * bandHoehe - 4, 880, bandHoehe);
    StufenShape->setProperty("tag", 4);
    StufenShape->hide();

    // button is the address of the member to fill. band and spalte give the place on the window
    // and have nothing to do with the place in the array.
    struct Kachel {
        QToolButton** button;
        const char* hint;
        const char* label;
        int band;
        int spalte;
        const char* bild;
    };
    // The position in this array is the tile's index in Kacheln and KachelLabels, and KachelMenues
    // follows the same order. KachelSchalten reaches all three lists with one index, so an entry
    // put in or moved here needs the same change there and in what KachelIndex returns.
    const Kachel kacheln[18] = {
        {&NeuBtn, "Einen neuen Fragebogen anlegen", "Neu", 0, 0, "neu"},
        {&OpenBtn, "Fragebogen öffnen", "Öffnen", 0, 1, "oeffnen"},
        {&FormularAendernBtn, "Den geöffneten Fragebogen verändern", "Bearbeiten", 0, 2,
         "bearbeiten"},
        {&GestaltBtn, "Das Formular des Fragebogens gestalten und drucken", "Druck-Formular", 1, 0,
         "druckformular"},
        {&ErfassenBtn, "Den Fragebogen in der Form eines Bildschirminterviews ausfüllen",
         "Bildschirm-Interview", 2, 0, "interview"},
        {&AendernBtn, "Daten eingeben oder korrigieren", "Listeneingabe", 2, 1,
         "listeneingabe"},
        {&AuswertBtn, "Die Befragung auswerten (erst ab 2 Datensätze)", "Grafische Auswertung", 3, 0,
         "auswertung"},
        {&WebBtn, "Den Fragebogen als Web-Formular gestalten", "Internet-Formular", 1, 1,
         "internetformular"},
        {&UrlistBtn, "Urliste der Befragung zeigen oder exportieren", "Urliste/Export", 3, 1,
         "urliste"},
        {&KopierenBtn, "Befragungen kopieren", "Befragung kopieren", 4, 0, "kopieren"},
        {&ZusammenfuegBtn, "Daten hinzfügen", "Daten zusammenfügen", 4, 1, "zusammenfuegen"},
        {&BehandlungsBtn, "Befragungsdaten verwalten", "Datenbehandlung", 4, 2, "datenbehandlung"},
        {&ZusatzBtn, "Zusatzprogramme", "Orvanto- Zusatzmodule", 4, 3, "zusatzmodule"},
        {&GrundauswertBtn, "Die Befragung auswerten (erst ab 2 Datensätze)", "Grundauswertung", 3, 2,
         "grundauswertung"},
        {&BildschirmBtn, "Das Bildschirminterview gestalten.", "Bildschirm", 1, 2,
         "bildschirm"},
        {&ReportBtn, "Auswertungsreport mit Minigrafiken", "Report", 3, 3, "report"},
        {&ScanBtn, "Verarbeitung von Scan-Dateien starten", "Scanverarbeitung", 2, 2, "scan"},
        {&ChartBtn, "Grafische Auswertung", "Charts", 3, 4, "charts"},
    };
    for (const Kachel& k : kacheln) {
        // Columns are 118 pixels apart. WebBtn in band 1, column 1 gets left = 418 and top = 118,
        // so its button stands at 445, 118 and its label at 414, 178, as wide as a column.
        const int left = 300 + k.spalte * 118;
        const int top = 8 + k.band * bandHoehe + 6;
        auto* b = new QToolButton(central);
        b->setAutoRaise(true);
        b->setIcon(OrvBild(QString::fromLatin1(k.bild)));
        b->setIconSize(QSize(44, 44));
        b->setToolTip(QString::fromUtf8(k.hint));
        b->setGeometry(left + 27, top, 56, 56);
        // Lets eventFilter move the red marker to the tile under the mouse.
        b->installEventFilter(this);
        auto* l = new QLabel(QString::fromUtf8(k.label), central);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setGeometry(left - 4, top + 60, 118, 32);
        l->setWordWrap(true);
        *k.button = b;
        Kacheln.append(b);
        KachelLabels.append(l);
    }

    // Stands in the fourth column of the first band like a tile, but is not entered in Kacheln, so
    // KachelSchalten leaves it alone and it stays enabled without a survey.
    BrowserBtn = new QToolButton(central);
    BrowserBtn->setAutoRaise(true);
    BrowserBtn->setIcon(OrvBild(QStringLiteral("browser")));
    BrowserBtn->setIconSize(QSize(44, 44));
    BrowserBtn->setToolTip(QStringLiteral("Fragebögen und Eigenschaften untersuchen"));
    BrowserBtn->setGeometry(300 + 3 * 118 + 27, 14, 56, 56);
    BrowserBtn->installEventFilter(this);
    MeineFbgsBtn = new QToolButton(central);
    MeineFbgsBtn->setText(QStringLiteral("meine Befragungen"));
    MeineFbgsBtn->hide();
    ServiceBtn = new QToolButton(central);
    ServiceBtn->setAutoRaise(true);
    ServiceBtn->setIcon(OrvBild(QStringLiteral("service")));
    ServiceBtn->setIconSize(QSize(32, 32));
    ServiceBtn->setToolTip(QStringLiteral("Service-Anfrage"));
    ServiceBtn->setGeometry(950, 8, 40, 40);

    // A single marker serves all watched buttons. It has the same parent as they do, which lets
    // eventFilter use their coordinates directly.
    ActionShape = new QFrame(central);
    ActionShape->setFrameShape(QFrame::Box);
    ActionShape->setStyleSheet(QStringLiteral("QFrame { border: 2px solid #c00000; }"));
    ActionShape->setGeometry(0, 0, 10, 10);
    ActionShape->hide();

    auto* fbgLabel = new QLabel(QStringLiteral("Fragebogen: "), central);
    QFont bold = fbgLabel->font();
    bold.setBold(true);
    fbgLabel->setFont(bold);
    fbgLabel->setGeometry(20, 540, 90, 22);
    FBGname = new QLabel(QStringLiteral("-"), central);
    FBGname->setToolTip(QStringLiteral("Der Name des Fragebogens"));
    FBGname->setFont(bold);
    FBGname->setGeometry(110, 540, 520, 22);
    // A QLabel has no clicked signal; a click on the name is recognised by eventFilter.
    FBGname->installEventFilter(this);
    AusgabeLbl = new QLabel(central);
    AusgabeLbl->setGeometry(20, 600, 300, 20);
    MyIPLbl = new QLabel(central);
    MyIPLbl->setToolTip(QStringLiteral("Die IP Adresse dieses Computers   C=Client  M=Master "));
    MyIPLbl->setGeometry(330, 600, 300, 20);
    PathLbl = new QLabel(central);
    PathLbl->hide();
    AdvImage1 = new QLabel(central);
    AdvImage1->setGeometry(894, 56, 100, 420);
    AdvImage1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Places every button at the same height, so only the left edge is given. The event filter
    // makes them take part in the red marker.
    auto knopf = [&](const QString& text, const QString& hint, int left) {
        auto* b = new QPushButton(text, central);
        b->setToolTip(hint);
        b->setGeometry(left, 580, 96, 30);
        b->installEventFilter(this);
        return b;
    };
    ImpressumBtn = knopf(QStringLiteral("Impressum"), QStringLiteral("Informationen über das Programm"), 656);
    HilfeBtn = knopf(QStringLiteral("Hilfe"), QStringLiteral("Die Hilfe aufrufen"), 756);
    Anleitbtn =
        knopf(QStringLiteral("Anleitungen"), QStringLiteral("Auswahlliste mit Anleitungen anzeigen"), 656);
    // knopf has put it on the spot of ImpressumBtn, which has the same left edge; 36 pixels up it
    // stands above that button.
    Anleitbtn->move(656, 544);
    QuitBtn = knopf(QStringLiteral("Ende"), QStringLiteral("Das Programm beenden"), 888);

    // Closes the start window. The interval is only a default, as FormCreate sets it again before
    // starting the timer.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);

    connect(NeuBtn, &QToolButton::clicked, this, &THauptDlg::NeuBtnClick);
    connect(OpenBtn, &QToolButton::clicked, this, &THauptDlg::OpenBtnClick);
    connect(FormularAendernBtn, &QToolButton::clicked, this, &THauptDlg::FormularAendernBtnClick);
    connect(GestaltBtn, &QToolButton::clicked, this, &THauptDlg::GestaltBtnClick);
    connect(ErfassenBtn, &QToolButton::clicked, this, &THauptDlg::ErfassenBtnClick);
    connect(AendernBtn, &QToolButton::clicked, this, &THauptDlg::AendernBtnClick);
    connect(AuswertBtn, &QToolButton::clicked, this, &THauptDlg::AuswertBtnClick);
    connect(WebBtn, &QToolButton::clicked, this, &THauptDlg::WebBtnClick);
    connect(UrlistBtn, &QToolButton::clicked, this, &THauptDlg::UrlistBtnClick);
    connect(GrundauswertBtn, &QToolButton::clicked, this, &THauptDlg::GrundauswertBtnClick);
    connect(BildschirmBtn, &QToolButton::clicked, this, &THauptDlg::BildschirmBtnClick);
    connect(ReportBtn, &QToolButton::clicked, this, &THauptDlg::ReportBtnClick);
    connect(ScanBtn, &QToolButton::clicked, this, &THauptDlg::ScanBtnClick);
    connect(ChartBtn, &QToolButton::clicked, this, &THauptDlg::ChartBtnClick);
    connect(BrowserBtn, &QToolButton::clicked, this, &THauptDlg::BrowserBtnClick);
    connect(MeineFbgsBtn, &QToolButton::clicked, this, &THauptDlg::MeineFbgsBtnClick);
    connect(ImpressumBtn, &QPushButton::clicked, this, &THauptDlg::ProgrammInfo);
    connect(QuitBtn, &QPushButton::clicked, this, &THauptDlg::QuitBtnClick);
    connect(Timer1, &QTimer::timeout, this, &THauptDlg::Timer1Timer);
}

void THauptDlg::menuBauen() {
    QMenuBar* bar = menuBar();
    // The menu owns the actions it makes, so the members are plain pointers that stay valid as
    // long as the window has its menus.
    auto item = [](QMenu* menu, const QString& text) { return menu->addAction(text); };

    Datei1 = bar->addMenu(QStringLiteral("&Datei"));
    neu1 = item(Datei1, QStringLiteral("&Neu .."));
    ndern1 = item(Datei1, QStringLiteral("Ö&ffnen .."));
    Speichernunter1 = item(Datei1, QStringLiteral("Speichern unter ..."));
    Speichernunter1->setEnabled(false);
    Exportieren1 = item(Datei1, QStringLiteral("Speichern als RTF ..."));
    Exportieren1->setEnabled(false);
    FragebogenDownload1 = item(Datei1, QStringLiteral("Fragebogen Download"));
    Ende1 = item(Datei1, QStringLiteral("&Beenden"));

    Bearbeiten1 = bar->addMenu(QStringLiteral("&Bearbeiten"));
    Fragen1 = item(Bearbeiten1, QStringLiteral("&Fragen"));
    Druckformular1 = item(Bearbeiten1, QStringLiteral("&Druck-Formular"));
    HTMLFormular1 = item(Bearbeiten1, QStringLiteral("&Internet-Formular"));
    BildschirmFormular1 = item(Bearbeiten1, QStringLiteral("&Bildschirm-Formular"));

    Daten1 = bar->addMenu(QStringLiteral("D&aten"));
    Interview1 = item(Daten1, QStringLiteral("Bildschirm&interview"));
    Liste1 = item(Daten1, QStringLiteral("&Listeneingabe"));
    UrlisteExport1 = item(Daten1, QStringLiteral("&Urliste/Export"));
    CSVImport1 = item(Daten1, QStringLiteral("CSV Import"));
    OrvScan1 = item(Daten1, QStringLiteral("OrvScan"));

    Auswertung1 = bar->addMenu(QStringLiteral("&Auswertung"));
    Grundauswertung1 = item(Auswertung1, QStringLiteral("&Grundauswertung"));
    einfach1 = item(Auswertung1, QStringLiteral("&Einfach"));
    komplett1 = item(Auswertung1, QStringLiteral("&Komplett"));
    OrvReport1 = item(Auswertung1, QStringLiteral("OrvReport"));
    OrvCharts1 = item(Auswertung1, QStringLiteral("OrvCharts"));

    Verwaltung1 = bar->addMenu(QStringLiteral("&Verwaltung"));
    KopierenaufDiskette1 = item(Verwaltung1, QStringLiteral("&Kopieren"));
    KopierenimNetzwerk1 = item(Verwaltung1, QStringLiteral("Kopieren im &Netzwerk"));
    KopierenimNetzwerk1->setVisible(false);
    ZusammenfuehrenvonDiskette1 = item(Verwaltung1, QStringLiteral("Zusammenführen von &Diskette"));
    ZusammenfuehrenvonDiskette1->setVisible(false);
    ZusammenfuehrenausOrdnern1 = item(Verwaltung1, QStringLiteral("Zusammenführen aus Ordnern"));
    ZusammenfhrenimNetzwerk1 = item(Verwaltung1, QStringLiteral("&Zusammenführen im Netzwerk"));
    HinzufuegenvonInternetdaten1 = item(Verwaltung1, QStringLiteral("Hinzufügen von &Internetdaten"));
    Gewichten1 = item(Verwaltung1, QStringLiteral("&Gewichten"));
    Datenlschen1 = item(Verwaltung1, QStringLiteral("Alle Daten &löschen"));
    BerechneteVariablen1 = item(Verwaltung1, QStringLiteral("&Berechnete Variablen"));
    KopiereninServersammlung1 = item(Verwaltung1, QStringLiteral("Kopieren in Serversammlung"));
    KopiereninServersammlung1->setVisible(false);
    ZusammenfuegenausServersammlung1 = item(Verwaltung1, QStringLiteral("Zusammenführen aus Serversammlung"));
    ZusatzModule1 = item(Verwaltung1, QStringLiteral("Zusatzmodule"));
    Datenbankbereinigen1 = item(Verwaltung1, QStringLiteral("Datenbanken bereinigen"));
    VomDatensammelpunktloeschen1 = item(Verwaltung1, QStringLiteral("Vom Datensammelpunkt löschen"));
    DSPchecken = item(Verwaltung1, QStringLiteral("Datensammelpunkt checken"));
    DSPchecken->setEnabled(false);
    BefragungsKWaendern1 = item(Verwaltung1, QStringLiteral("Befragungskennwort ändern"));
    ZusatzDSP = item(Verwaltung1, QStringLiteral("Zusatz-DSP"));
    ZusatzDSP->setVisible(false);
    FragebogenBrowser1 = item(Verwaltung1, QStringLiteral("Fragebogen Browser"));

    Info1 = bar->addMenu(QStringLiteral("&Info"));
    Autor1 = item(Info1, QStringLiteral("&Autor"));
    Herausgeber1 = item(Info1, QStringLiteral("Herausgeber"));
    Programm1 = item(Info1, QStringLiteral("Programm"));
    Updatessuchen1 = item(Info1, QStringLiteral("Updates suchen ..."));
    DSPListeaktualisieren1 = item(Info1, QStringLiteral("DSPs ergänzen"));

    Hilfe1 = bar->addMenu(QStringLiteral("&Hilfe"));
    G1 = item(Hilfe1, QStringLiteral("&Orvanto Hilfe"));
    Tipps1 = item(Hilfe1, QStringLiteral("&Tipps"));
    TechnischeHinweise1 = item(Hilfe1, QStringLiteral("Technische &Hinweise"));
    Anleitungenaktualisieren1 = item(Hilfe1, QStringLiteral("Anleitungen aktualisieren"));
    EMailanDSPAdmin1 = item(Hilfe1, QStringLiteral("Meldung an Datensammelpunkt-Admin"));

    // Entry i belongs to tile i of the array in bauen. The last two, BerechneteVariablen1 and
    // CSVImport1, have indexes 18 and 19 and no tile; the bounds checks in KachelSchalten let
    // their codes switch the menu entry alone.
    KachelMenues = {neu1,
                    ndern1,
                    Fragen1,
                    Druckformular1,
                    Interview1,
                    Liste1,
                    einfach1,
                    HTMLFormular1,
                    UrlisteExport1,
                    KopierenaufDiskette1,
                    ZusammenfhrenimNetzwerk1,
                    Datenlschen1,
                    ZusatzModule1,
                    Grundauswertung1,
                    BildschirmFormular1,
                    OrvReport1,
                    OrvScan1,
                    OrvCharts1,
                    BerechneteVariablen1,
                    CSVImport1};

    // Menu entries and tiles lead to the same slots, so both ways into a function behave alike and
    // a change to a slot reaches both.
    connect(neu1, &QAction::triggered, this, &THauptDlg::NeuBtnClick);
    connect(ndern1, &QAction::triggered, this, &THauptDlg::OpenBtnClick);
    connect(Ende1, &QAction::triggered, this, &THauptDlg::QuitBtnClick);
    connect(Fragen1, &QAction::triggered, this, &THauptDlg::FormularAendernBtnClick);
    connect(Druckformular1, &QAction::triggered, this, &THauptDlg::GestaltBtnClick);
    connect(HTMLFormular1, &QAction::triggered, this, &THauptDlg::WebBtnClick);
    connect(BildschirmFormular1, &QAction::triggered, this, &THauptDlg::BildschirmBtnClick);
    connect(Interview1, &QAction::triggered, this, &THauptDlg::ErfassenBtnClick);
    connect(Liste1, &QAction::triggered, this, &THauptDlg::AendernBtnClick);
    connect(CSVImport1, &QAction::triggered, this, &THauptDlg::CsvImportStarten);
    connect(UrlisteExport1, &QAction::triggered, this, &THauptDlg::UrlistBtnClick);
    connect(OrvScan1, &QAction::triggered, this, &THauptDlg::ScanBtnClick);
    connect(Grundauswertung1, &QAction::triggered, this, &THauptDlg::GrundauswertBtnClick);
    // The window is given as context object, so the connection ends with it and the lambda cannot
    // run on a destroyed window.
    connect(einfach1, &QAction::triggered, this, [this] { AuswertungMitStufe(1); });
    connect(komplett1, &QAction::triggered, this, [this] { AuswertungMitStufe(4); });
    connect(OrvReport1, &QAction::triggered, this, &THauptDlg::ReportBtnClick);
    connect(OrvCharts1, &QAction::triggered, this, &THauptDlg::ChartBtnClick);
    connect(FragebogenBrowser1, &QAction::triggered, this, &THauptDlg::FragebogenBrowser1Click);
    connect(Autor1, &QAction::triggered, this, &THauptDlg::AutorZeigen);
    connect(Herausgeber1, &QAction::triggered, this, &THauptDlg::ImpressumZeigen);
    connect(Programm1, &QAction::triggered, this, &THauptDlg::ProgrammInfo);
    connect(DSPchecken, &QAction::triggered, this, &THauptDlg::DspVerbindungPruefen);
    connect(VomDatensammelpunktloeschen1, &QAction::triggered, this, &THauptDlg::VomDatensammelpunktloeschen1Click);
    connect(BefragungsKWaendern1, &QAction::triggered, this, &THauptDlg::KennwortAendern);
    connect(EMailanDSPAdmin1, &QAction::triggered, this, &THauptDlg::MeldungAnAdmin);
    connect(DSPListeaktualisieren1, &QAction::triggered, this, &THauptDlg::DspListeAktualisieren);
    connect(FragebogenDownload1, &QAction::triggered, this, &THauptDlg::FragebogenServiceZeigen);
    connect(ZusatzDSP, &QAction::triggered, this, &THauptDlg::ZusatzDSPClick);
    connect(ServiceBtn, &QToolButton::clicked, this, &THauptDlg::ServiceBtnClick);
}

// Sets up everything that depends on the settings but needs no survey. IniEinlesen must come
// before the folders, the role, the switched-off codes and the window place are read. The command
// line is only stored here; FormShow acts on it once the window is visible.
void THauptDlg::FormCreate() {
    InitColorScheme();
    Hintergrund(this, FormFarbe());
    // Deliberate: without a survey the name shows "-" alone; "-.qdf" read as a file of that name.
    FBGname->setText(QStringLiteral("-"));
    // The picture is optional: when the file is missing or cannot be decoded, the label stays
    // empty. It is scaled to fit 100 by 420 with its proportions kept.
    const QString bild = ProgramFolder() + QStringLiteral("orvanto4.jpg");
    if (QFileInfo::exists(bild)) {
        const QPixmap pixmap(bild);
        if (!pixmap.isNull())
            AdvImage1->setPixmap(
                pixmap.scaled(AdvImage1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    AusgabeLbl->setText(QStringLiteral("V. ") + ProgrammVersion + QLatin1Char(' ') + ProgrammAusgabe);
    QFont af = AusgabeLbl->font();
    af.setPointSize(8);
    af.setBold(true);
    AusgabeLbl->setFont(af);

    const QString ip = EigeneIPAdresse();
    MyIPLbl->setText(QStringLiteral("IP: ") + ip);
    TSettings& s = Settings();
    s.OwnAddress = ip;
    QString einstellungsFehler;
    // A failed read is reported but does not stop the start; the program goes on with the values
    // the settings object then holds.
    if (!s.IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder(), &einstellungsFehler))
        AskUser(einstellungsFehler, mtError, mbOK);
    PathLbl->setText(s.UserFolder);

    VomDatensammelpunktloeschen1->setEnabled(false);
    DSPchecken->setEnabled(!DspInfo.DspEmail.isEmpty());
    EMailanDSPAdmin1->setVisible(DSPchecken->isEnabled());

    const int role = s.WorkingMode;
    // For these three roles the data folder is made at the first start, before the recent list
    // inside it is looked for.
    if ((role == nmServer || role == nmClient || role == nmMaster) && !QFileInfo::exists(s.DataFolder))
        OrdnerAnlegen(s.DataFolder);
    // Stays empty for a role without a case of its own, such as nmFolderMaster, whose label then
    // shows blanks only.
    QString letter;
    switch (role) {
    case nmNone:
        letter = QStringLiteral("_");
        break;
    case nmServer:
        letter = QStringLiteral("S");
        break;
    case nmClient:
        letter = QStringLiteral("C");
        break;
    case nmMaster:
        letter = QStringLiteral("M");
        break;
    case nmFolder:
        letter = QStringLiteral("F");
        break;
    default:
        break;
    }
    // A client neither copies into nor merges from the collections of others, so these entries are
    // taken out of its menu.
    if (role == nmClient) {
        KopiereninServersammlung1->setVisible(false);
        ZusammenfuegenausServersammlung1->setVisible(false);
        KopierenimNetzwerk1->setVisible(false);
        ZusammenfhrenimNetzwerk1->setVisible(false);
    }
    // The folder roles show no address: the IP text set above is replaced. The other roles put
    // their letter in front of it, as in "S    IP: ...".
    if (role == nmFolder || role == nmFolderMaster)
        MyIPLbl->setText(letter + QStringLiteral("   "));
    else
        MyIPLbl->setText(letter + QStringLiteral("    ") + MyIPLbl->text());

    AbgeschalteteCodes = s.off;
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);

    // The file is fixed now, while DataFolder still comes from the settings. Opening a survey
    // later points DataFolder at that survey's folder, and the recent list must not move with it.
    Zuletzt.setFileName(s.DataFolder + QStringLiteral("orvanto4.lru"));
    if (QFileInfo::exists(Zuletzt.fileName()))
        ZuletztListeLaden();

    // FormShow does its one-time work while this is set, so it must be set before the window is
    // shown.
    ersteAnzeige_ = true;
    const QStringList args = QCoreApplication::arguments();
    // Only the first argument is used; the program name at index 0 does not count.
    kommandozeile_ = args.size() > 1 ? args.at(1) : QString();
    // With an argument the start window gives way after 20 ms instead of three seconds, as the
    // user wants to get to a particular survey or task.
    Timer1->setInterval(kommandozeile_.isEmpty() ? 3000 : 20);
    Timer1->start();
    Startmodus.clear();
    Startaktion.clear();
    adjustSize(); // the real size of the window, not Qt's default, decides its place
    platzieren();
}

// Computes the place from the saved settings and the monitors. It runs once from FormCreate and
// again after the first show, because the frame width is known only when the window manager has
// added it.
void THauptDlg::platzieren() {
    const TSettings& s = Settings();
    const QRect first = MonitorRect(0);
    TFensterPlatzEingabe in;
    in.userwindow = s.userwindow;
    in.userwidth = s.userwidth;
    in.userleft = s.userleft;
    in.usertop = s.usertop;
    in.windowWidth = frameGeometry().width() > 0 ? frameGeometry().width() : width();
    in.firstMonitorWidth = first.width();
    in.secondMonitorWidth = MonitorCount() > 1 ? MonitorWidth(1) : 0;
    // A window 1004 pixels wide on a monitor of 1920 gets 458. This is only handed in as one of
    // the inputs; FensterLinks chooses the final left edge.
    in.centredLeft = (first.width() - in.windowWidth) / 2;
    setWindowState(Qt::WindowNoState);
    PlaceWindow(this, QPoint(FensterLinks(in), FensterOben(in)));
}

// Takes the first IPv4 address that is not the loopback one. With several network adapters the
// order of the system's list decides; without a network the result is empty and the label shows
// "IP: " alone.
QString THauptDlg::EigeneIPAdresse() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return {};
}

void THauptDlg::Timer1Timer() {
    Timer1->stop();
    // The start window may be gone already. The global pointer is cleared after the deletion, so a
    // later check of it does not reach a dead object.
    if (SplashForm) {
        SplashForm->close();
        delete SplashForm;
        SplashForm = nullptr;
    }
}

void THauptDlg::ZeigeDich() {
    show();
    raise();
    activateWindow();
}

// The event type is worked out in this one place, so whoever posts the event and the comparison in
// event() cannot drift apart.
QEvent::Type THauptDlg::ZeigeDichNachricht() {
    return WindowMessage(2295);
}

// Brings the window to the front when the program's own message arrives. Every other event has to
// reach the base class, which hands out painting, showing and closing; without that call showEvent
// and closeEvent would not run.
bool THauptDlg::event(QEvent* event) {
    if (event->type() == ZeigeDichNachricht()) {
        ZeigeDich();
        return true;
    }
    return QMainWindow::event(event);
}

// ------------------------------------------------------------------------------ first show

void THauptDlg::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Placed again once the window manager has put its frame around the window; only when it is
    // first shown: a window shown again after a working window stands where it was.
    if (!platziert_) {
        platziert_ = true;
        // One pass as soon as the event loop is free again and one a quarter of a second later,
        // for a frame that is not there yet at the first.
        for (int ms : {0, 250})
            QTimer::singleShot(ms, this, &THauptDlg::platzieren);
    }
    // Runs at each show, so also when the window comes back after having been hidden; FormShow
    // tells the first time from the others.
    FormShow();
}

// At the first show it carries out the command line: open the survey, switch the tiles, then start
// the requested action. At later ones it only refreshes tiles and the download entry, whose state
// may have changed meanwhile.
void THauptDlg::FormShow() {
    Kursmanager = false;
    if (ersteAnzeige_) {
        // Cleared before anything else, because the dialogs and windows opened below may cause
        // another show, which must not work through the command line again.
        ersteAnzeige_ = false;
        Startmodus.clear();
        Startaktion.clear();
        const TKommandozeile k = KommandozeileAuswerten(kommandozeile_);
        Startmodus = k.startModus;
        Startaktion = k.startAktion;
        Druckanzahl = k.druckAnzahl;
        if (k.surveyPath.contains(QChar::ReplacementCharacter)) {
            // Bytes that are no UTF-8 cannot name a file here; say so rather than ignore it.
            AskUser(QStringLiteral("Die Befragung %1 kann nicht geöffnet werden: ihr Name ist nicht in UTF-8 "
                                   "geschrieben.\r\nBitte benennen Sie die Dateien der Befragung um.")
                        .arg(QDir::toNativeSeparators(k.surveyPath)),
                    mtError, mbOK);
        } else if (!k.surveyPath.isEmpty()) {
            // Cleaning may rename the files, so from here on only the returned path is right. A
            // path that is no file is passed over without a message, and the program starts with
            // no survey.
            const QString path = DateinamenBereinigen(k.surveyPath);
            if (QFileInfo(path).isFile() && BefragungOeffnen(path, false))
                FBGname->setText(QFileInfo(path).fileName());
        }
        // Has to follow the opening, as the tile states come from the open survey, and precede the
        // actions, which may leave this window for a long time or end the program.
        KachelnAktualisieren();
        FragebogenDownload1->setEnabled(Settings().fbgdownload);
        if (Settings().interview_launch)
            ErfassenBtnClick();
        // Startaktion comes from the command line. With "auswerten" and start mode "ovx10",
        // AuswertBtnClick also closes this window when the evaluation is over.
        if (Startaktion == QStringLiteral("druck"))
            GestaltBtnClick();
        else if (Startaktion == QStringLiteral("auswerten"))
            AuswertBtnClick();
        return;
    }
    KachelnAktualisieren();
    FragebogenDownload1->setEnabled(Settings().fbgdownload);
}

// ------------------------------------------------------------------------------ tile state machine

bool THauptDlg::surveyOffen() const {
    // The object alone proves nothing: after BefragungSchliessen a fresh TableForm exists without
    // a survey. Both tests are needed, in this order.
    return TableForm && TableForm->GetFragenTableBenannt();
}

// Gathers what the tile rules depend on into one value, so that the rules themselves need neither
// window nor database. Without a survey the answers, scan positions and form status keep the
// defaults of the structure.
TKachelEingabe THauptDlg::KachelEingabe() const {
    TKachelEingabe in;
    in.surveyOpen = surveyOffen();
    if (in.surveyOpen) {
        in.hasAnswers = TableForm->GetAntwortAnzahl() > 0;
        const QDir positions(TableForm->GetFragebogenOrdner() + QStringLiteral("positions"));
        // One file such as "positions-1.txt" is enough. A folder that does not exist gives an
        // empty list and so counts as no positions.
        in.scanPositions = !positions.entryList({QStringLiteral("positions-*.txt")}, QDir::Files).isEmpty();
        in.formStatus = TableForm->GetFormularStatus();
    }
    in.userRights = Settings().userrights;
    in.netRole = Settings().WorkingMode;
    in.offCodes = AbgeschalteteCodes;
    return in;
}

// Switches everything that belongs to one code: tile, menu entry and label colour. Codes unknown
// to KachelIndex are ignored, and each list is checked for its own length because the menu list is
// longer than the other two.
void THauptDlg::KachelSchalten(QChar code, bool enabled) {
    const int index = KachelIndex(code);
    if (index < 0)
        return;
    if (index < Kacheln.size() && !Kacheln.at(index)->isHidden())
        Kacheln.at(index)->setEnabled(enabled);
    if (index < KachelMenues.size()) {
        KachelMenues.at(index)->setEnabled(enabled);
        // komplett1 has no index of its own and follows einfach1. OrvReport1 follows too but also
        // stands in the list itself, so when both codes are switched the later call decides about
        // it.
        if (KachelMenues.at(index) == einfach1) {
            OrvReport1->setEnabled(enabled);
            komplett1->setEnabled(enabled);
        }
    }
    if (index < KachelLabels.size()) {
        QLabel* label = KachelLabels.at(index);
        // The label is only recoloured, not disabled: a disabled label would be drawn from another
        // colour group and the colour set here would not show.
        if (label->isEnabled()) {
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, enabled ? QColor(Qt::black) : KachelGrau);
            label->setPalette(pal);
        }
    }
}

// Disabling comes second, so a code found in both texts ends up off. The user rights come last and
// can only take away: with rights 5 (bits 1 and 4) code 3 goes off for want of bit 2, while 5 and
// 6 stay as the texts left them.
void THauptDlg::KachelnSetzen(const QString& enable, const QString& disable) {
    for (const QChar c : enable)
        KachelSchalten(c, true);
    for (const QChar c : disable)
        KachelSchalten(c, false);
    GestaltBtn->setProperty("tag", 1);
    const int rights = Settings().userrights;
    if (!(rights & 2)) {
        KachelSchalten(QLatin1Char('3'), false);
        GestaltBtn->setProperty("tag", 0);
    }
    if (!(rights & 4)) {
        KachelSchalten(QLatin1Char('5'), false);
        KachelSchalten(QLatin1Char('6'), false);
    }
}

void THauptDlg::KachelnAktualisieren() {
    // Taken once and used for both the tiles and the section pictures, so the two cannot show
    // different states of the survey.
    const TKachelEingabe in = KachelEingabe();
    bool designPanel = true;
    // The pairs are applied in the order given; when a code comes more than once, the last one
    // counts. designPanel is an output of the same call and is read only after it.
    for (const auto& [code, enabled] : KachelSchaltfolge(in, &designPanel))
        KachelSchalten(code, enabled);
    GestaltBtn->setProperty("tag", designPanel ? 1 : 0);
    const TKachelZustand z = KachelnBerechnen(in);
    ImageFormular->setVisible(z.sections[0]);
    ImageGestalt->setVisible(z.sections[1]);
    ImageDaten->setVisible(z.sections[2]);
    ImageAuswert->setVisible(z.sections[3]);
    StufenShape->setVisible(z.levelFrame);
    Speichernunter1->setEnabled(z.surveyMenus);
    Exportieren1->setEnabled(z.surveyMenus);
}

// ------------------------------------------------------------------------------ opening and closing

void THauptDlg::DatenbankModulErneuern() {
    // Swaps the database object for an empty one, which is how a survey is closed. The jumps are
    // transferred first, while the question database is still connected; then the tables are
    // closed, and only after them the connections they use.
    if (TableForm) {
        if (TableForm->FragenDBConnected())
            TableForm->SpruengeAusAntwortenUebertragen();
        for (SqlTable* t : {&TableForm->TableA, &TableForm->TableOA, &TableForm->TableF, &TableForm->tblInfo,
                            &TableForm->tblProps})
            t->close();
        TableForm->FragenDBDisconnect();
        TableForm->AntwortenDBDisconnect();
        // Lets events already waiting for the old object run while it still exists.
        Nachrichten();
        delete TableForm;
        // Must be null before events are handled again: a slot running then finds no survey
        // instead of a deleted object.
        TableForm = nullptr;
        Nachrichten();
    }
    TableForm = new TTableForm;
}

void THauptDlg::DatenordnerDerBefragung(const QString& qdf) {
    // Both places are kept equal. BefragungWaehlen also starts its file dialog in DataFolder, so
    // the next choice begins in the folder of the last survey.
    Settings().DataFolder = AddBackslash(QFileInfo(qdf).absolutePath());
    SetDataFolder(Settings().DataFolder);
}

// Adds the message to the renaming. The result may differ from the path passed in, so callers must
// go on with the returned one.
QString THauptDlg::DateinamenBereinigen(const QString& path) {
    bool umbenannt = false;
    const QString result = DateinamenBereinigenDateien(path, &umbenannt);
    if (umbenannt)
        AskUser(QStringLiteral("Unzulässige Zeichen im Dateinamen!\r\n\r\nDie Dateinamen wurden angepasst!"),
                mtInformation, mbOK);
    return result;
}

// Opens a survey in place of the current one. The old survey is closed first and is not brought
// back if the new one fails; the name is then empty and the reason is shown. The tiles are left to
// the callers, each of which calls KachelnAktualisieren afterwards. With meldung set, a notice is
// shown and waits to be closed.
bool THauptDlg::BefragungOeffnen(const QString& path, bool meldung) {
    Sanduhr sanduhr;
    TMeldungsForm notice(this);
    DatenbankModulErneuern();

    // The name is taken from the path with the qdf suffix, while the opening itself gets the path
    // as passed.
    const QString name = QFileInfo(mitQdf(path)).fileName();
    DatenordnerDerBefragung(path);

    // The core does every step and says why it failed; the window shows it.
    const bool opened = TableForm->BefragungZurArbeitOeffnen(path);
    if (opened) {
        FBGname->setText(name);
    } else {
        const QString fehler = TableForm->LastError();
        AskUser(fehler.isEmpty() ? QStringLiteral("Diese Befragung ist bereits geöffnet!") : fehler, mtError,
                mbOK);
        FBGname->setText(QString());
    }

    bool result = opened;
    if (opened) {
        int status = TableForm->GetFormularStatus();
        // A status of 0 stands for no restriction here: 15 has all four lower bits set, so the
        // mask below lets those stored rights through. A status of 6 with stored rights 3 leaves
        // 2.
        if (status == 0)
            status = 15;
        // Starts from storedUserrights, not from userrights, so a limit set by the survey opened
        // before does not carry over to this one.
        Settings().userrights = status & Settings().storedUserrights;
        EdqPfad = ChangeExtension(TableForm->GetFragebogenDateiName(), QStringLiteral("edq"));
        // Must follow the setting of FBGname above, because DspInfoLaden takes the survey's name
        // from that label.
        DspInfoLaden(TableForm->GetFragebogenDateiName());
        if (meldung) {
            notice.NamenPnl->SetCaption(ohneEndung(name));
            const QRect g = frameGeometry();
            notice.move(g.left() + (g.width() - notice.width()) / 2, g.top() + 100);
            RunModal(&notice);
        }
    }
    Nachrichten();
    menuZustaende();
    return result;
}

void THauptDlg::menuZustaende() {
    // DspInfo outlives the closing of a survey, so its registered flag means something only
    // together with an open one.
    const bool offen = surveyOffen();
    VomDatensammelpunktloeschen1->setEnabled(offen && DspInfo.FbgRegistered);
    DSPchecken->setEnabled(!DspInfo.DspEmail.isEmpty());
    EMailanDSPAdmin1->setVisible(DSPchecken->isEnabled());
}

// Leaves an empty TableForm, not a null one, and is therefore harmless when no survey is open.
void THauptDlg::BefragungSchliessen() {
    DatenbankModulErneuern();
    FBGname->setText(QString());
    KachelnAktualisieren();
}

// Fills DspInfo from the survey's own side file when there is one, otherwise with defaults from
// the first line of the server list. The reset at the start keeps values of the previous survey
// out of fields that neither source sets.
void THauptDlg::DspInfoLaden(const QString& path) {
    DspInfo = TDspInfo{};
    if (QFileInfo::exists(EdqDateiName(path))) {
        ReadDspInfo(path, DspInfo);
        DspInfo.FbgName = ohneEndung(FBGname->text());
        return;
    }
    QStringList lines;
    ReadTextLines(ServerListFile(), lines);
    const QString line = lines.value(0).trimmed();
    if (!line.isEmpty()) {
        // Fields that are missing come out empty through value(). A line "A;b;;k" gives name "A",
        // address "b", type "7" as the default, class "k" and no URL.
        const QStringList f = line.split(QLatin1Char(';'));
        DspInfo.ServerName = f.value(0);
        DspInfo.ServerAdresse = f.value(1);
        DspInfo.ServerTyp = f.value(2).isEmpty() ? QStringLiteral("7") : f.value(2);
        DspInfo.ServerClass = f.value(3);
        DspInfo.DSPUrl = f.value(4);
    }
    if (DspInfo.ServerClass.isEmpty())
        DspInfo.ServerClass = QStringLiteral("x");
    const QString base = ohneEndung(path);
    DspInfo.FbgName = base;
    DspInfo.DspFbgName = base;
    DspInfo.neuDsp = 20;
    DspInfo.selserverclass = QStringLiteral("p");
}

// ------------------------------------------------------------------------------ choosing a survey

void THauptDlg::OpenBtnClick() {
    // BefragungWaehlen sets the tag only when it opens a survey in the shared folder for data
    // entry, so a leftover from an earlier choice has to go first.
    ZuletztTag.clear();
    if (BefragungWaehlen() && !gewaehlterPfad_.isEmpty())
        ZuletztEintragen(gewaehlterPfad_, ZuletztTag);
    ZuletztTag.clear();
}

// Lets the user choose a survey by the ways the role allows and opens it. wahl 0 means the
// ordinary file dialog, which is also what roles without the selection window get; a positive
// value picks a way in the shared folder or on the server, and a negative one opens nothing.
bool THauptDlg::BefragungWaehlen() {
    TSettings& s = Settings();
    AbgeschalteteCodes = s.off;
    const int role = s.WorkingMode;
    int wahl = 0;
    bool opened = false;
    gewaehlterPfad_.clear();
    if (role == nmClient || role == nmMaster || role == nmFolder) {
        TOpenSelDlg dlg(this);
        dlg.SetServerModus(role != nmFolder);
        RunModal(&dlg);
        wahl = dlg.GetWahl();
    }
    const QString filter = QStringLiteral("Orvanto Befragungen (*.qdf)");
    // Takes the path by value because it is changed here. An empty path comes from a copy that was
    // refused or failed and has been dealt with already, so nothing is opened and the current
    // survey stays.
    auto oeffnen = [&](QString path) {
        if (path.isEmpty())
            return;
        path = DateinamenBereinigen(path);
        if (BefragungOeffnen(path, true))
            opened = true;
    };

    if (wahl == 0) {
        const QString start = role == nmCd ? s.cdpath : s.DataFolder;
        const QString chosen = PromptOpenFileName(this, QStringLiteral("Befragung öffnen"), start, filter);
        if (!chosen.isEmpty()) {
            QString path = mitQdf(chosen);
            // Work on a survey writes to its files, so one from a read-only place is copied first
            // and the copy is opened.
            if (!ordnerSchreibbar(path))
                path = KopieInEigenenBereich(path);
            oeffnen(path);
            KachelnAktualisieren();
            Erfassungsmodus = 0;
        }
    } else if (wahl > 0 && role == nmFolder) {
        const QString chosen =
            PromptOpenFileName(this, QStringLiteral("Befragung öffnen"), s.sharedpath, filter);
        if (!chosen.isEmpty()) {
            QString path = mitQdf(chosen);
            Erfassungsmodus = 0;
            // Choice 1 always works on a copy. Any other choice works on the shared files
            // themselves when they can be written, with mode 3 and the data tag; if not, it falls
            // back to a copy and says so.
            if (wahl == 1) {
                path = KopieInEigenenBereich(path);
            } else if (ordnerSchreibbar(path)) {
                Erfassungsmodus = 3;
                ZuletztTag = TZuletztListe::DatenTag();
            } else {
                const QString folder = QFileInfo(path).absolutePath();
                path = KopieInEigenenBereich(path);
                // Only after a successful copy; otherwise the text would announce a copy that does
                // not exist.
                if (!path.isEmpty())
                    AskUser(folder + QStringLiteral(
                                         "\r\nIm Netzwerkpfad keine Schreibrechte!\r\nDie Befragung wurde in "
                                         "den eigenen Bereich kopiert."),
                            mtInformation, mbOK);
            }
            oeffnen(path);
            KachelnAktualisieren();
        }
    } else if (wahl > 0 && (role == nmClient || role == nmMaster)) {
        opened = BefragungVomServer(wahl);
    }

    if (opened && TableForm) {
        // The screen interview of a central data entry closes the survey (or ends the program),
        // so the opened path is kept for the recent list now.
        gewaehlterPfad_ = TableForm->GetFragebogenDateiName();
        // Has to be done before the interview may start, in the same order as in ZuletztOeffnen.
        TableForm->MakeAntFeldListe();
        if (wahl == 2)
            ErfassenBtnClick();
    }
    menuZustaende();
    // Asked again because the interview may have closed the survey. If it has, nothing is renamed
    // and the path kept above stays; if not, the renaming may change the path, so it is read once
    // more.
    if (TableForm && !TableForm->GetFragebogenDateiName().isEmpty()) {
        LeerzeichenErsetzen(TableForm->GetFragebogenDateiName());
        gewaehlterPfad_ = TableForm->GetFragebogenDateiName();
    }
    return opened;
}

// Copies the survey's folder below CdFolder and returns the path of the copy, or an empty text
// when the user declines or the copying fails. The message has then been shown already, so callers
// only need to test for empty.
QString THauptDlg::KopieInEigenenBereich(const QString& path) {
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    const QString folderPath = RemoveBackslash(fi.absolutePath());
    // The copy keeps the name of its last folder: a survey in "/daten/2/Test" goes to "Test/"
    // below CdFolder. A folder path of five characters or fewer, such as "/mnt", adds no folder of
    // its own.
    QString lastFolder =
        folderPath.size() <= 5 ? QString() : QFileInfo(folderPath).fileName() + QLatin1Char('/');
    QString target = AddBackslash(Settings().CdFolder) + lastFolder;

    // Asks only when a survey of the same name is there. Yes replaces it, No leads to the choice
    // of another folder, and any other answer gives up.
    if (QFileInfo::exists(target + name)) {
        const int answer = AskUser(
            QStringLiteral(
                "Die Befragung muss kopiert werden.\r\n%1+\r\nDort liegt bereits eine Befragung gleichen "
                "Namens.\r\n\r\nÜberschreiben?")
                .arg(QDir::toNativeSeparators(target)),
            mtWarning, mbYesNo);
        if (answer == mrNo) {
            const QString chosen =
                PromptSaveFileName(this, QStringLiteral("Zielordner wählen"), target + name,
                                   QStringLiteral("Orvanto Befragung (*.qdf)"));
            if (chosen.isEmpty())
                return {};
            // Of the chosen path only the folder counts; the survey keeps its name even if another
            // was typed.
            target = AddBackslash(QFileInfo(chosen).absolutePath());
        } else if (answer != mrYes) {
            return {};
        }
    }
    QString fehler;
    if (!BefragungsordnerKopieren(path, target, &fehler)) {
        AskUser(QStringLiteral("Die Befragung konnte nicht kopiert werden:\r\n\r\n%1").arg(fehler), mtError,
                mbOK);
        return {};
    }
    Nachrichten();
    AskUser(QStringLiteral("Die Befragung wurde kopiert nach:\r\n\r\n%1%2")
                .arg(QDir::toNativeSeparators(target), name),
            mtInformation, mbOK);
    return target + name;
}

// Renames a survey with spaces in its name, together with its side files: "Meine Umfrage.qdf"
// becomes "Meine_Umfrage.qdf". It expects the survey at path to be the open one, since it
// disconnects and reconnects TableForm around the renaming.
void THauptDlg::LeerzeichenErsetzen(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.fileName().contains(QLatin1Char(' ')) || !TableForm)
        return;
    const QString base = fi.completeBaseName();
    const QString newBase = QString(base).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QDir dir = fi.absoluteDir();
    QStringList files;
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.startsWith(base + QLatin1Char('.')))
            files << entry;
    // Files of another survey under the new name are never taken over: the survey keeps its name.
    for (const QString& entry : std::as_const(files))
        if (QFileInfo::exists(dir.filePath(newBase + entry.mid(base.size()))))
            return;
    // The databases must be closed before their files change names, as SQLite finds its journal by
    // the name used at opening.
    TableForm->FragenDBDisconnect();
    TableForm->AntwortenDBDisconnect();
    for (const QString& entry : std::as_const(files))
        QFile::rename(dir.filePath(entry), dir.filePath(newBase + entry.mid(base.size())));
    const QString newPath = dir.filePath(newBase + QLatin1Char('.') + fi.suffix());
    FBGname->setText(QFileInfo(newPath).fileName());
    // Both names have to be set before the connections are made again, because connecting takes no
    // path of its own.
    TableForm->SetFragebogenDateiName(newPath);
    TableForm->SetAntDateiName(ChangeExtension(newPath, QStringLiteral("qda")));
    TableForm->FragenDBConnect(true);
    TableForm->AntwortenDBConnect();
}

// Builds the recent entries at the end of the file menu anew. The old actions and the separator
// are removed and deleted first, so repeated calls do not pile up entries; a pointer to such an
// action is invalid after this call.
void THauptDlg::ZuletztListeLaden() {
    for (QAction* a : std::as_const(zuletztActions_)) {
        Datei1->removeAction(a);
        delete a;
    }
    zuletztActions_.clear();
    if (zuletztTrenner_) {
        Datei1->removeAction(zuletztTrenner_);
        delete zuletztTrenner_;
        zuletztTrenner_ = nullptr;
    }
    if (!QFileInfo::exists(Zuletzt.fileName()))
        return;
    zuletztTrenner_ = Datei1->addSeparator();
    for (const TZuletztEintrag& e : Zuletzt.Laden()) {
        QAction* a = Datei1->addAction(e.caption);
        a->setData(e.tag);
        // More than a hint: ZuletztOeffnen reads the path back from the tooltip, so it must hold
        // the full path and nothing else.
        a->setToolTip(e.path);
        a->setStatusTip(e.path);
        connect(a, &QAction::triggered, this, [this, a] { ZuletztOeffnen(a); });
        zuletztActions_.append(a);
    }
}

void THauptDlg::ZuletztEintragen(const QString& path, const QString& tag) {
    Zuletzt.Eintragen(path, tag);
    ZuletztListeLaden();
    FBGname->setToolTip(path);
}

// Opens a survey from the recent list. Path and tag are copied out at the start, since
// ZuletztEintragen rebuilds the list and entry must not be used after it.
void THauptDlg::ZuletztOeffnen(QAction* entry) {
    QString path = entry->toolTip();
    // Looked up with the path as the list holds it, before cleaning can change it.
    const QString tag = Zuletzt.TagVon(path);
    path = DateinamenBereinigen(mitQdf(path));
    const bool opened = BefragungOeffnen(path, true);
    if (opened)
        FBGname->setText(QFileInfo(path).fileName());
    KachelnAktualisieren();
    if (opened)
        ZuletztEintragen(path, QString());
    menuZustaende();
    // An entry with this tag was opened for data entry in the shared folder, so it goes straight
    // to the interview again. Mode 3 makes ErfassenBtnClick close the survey afterwards.
    if (tag == QStringLiteral("[Daten]") && opened) {
        Erfassungsmodus = 3;
        TableForm->MakeAntFeldListe();
        ErfassenBtnClick();
    }
}

// ------------------------------------------------------------------------------ launching

void THauptDlg::ProgrammStarten(int nummer) {
    // Tells closeEvent that program 31 need not be started when the window closes in this mode.
    // FormShow resets it when the window is shown again.
    if (nummer == 46 && Startmodus == QStringLiteral("sman"))
        Kursmanager = true;
    const TSettings& s = Settings();
    TStartUmgebung env;
    env.programFolder = InstallFolder();
    env.handOverFolder = s.HandOverFolder;
    env.computerName = GetComputerNameText();
    env.tempFolder = GetTempFolder();
    env.paramFile = s.paramfile;
    TProgrammStarter starter(env);
    // Handed over as a function so that the starter can release the survey itself. The connections
    // go first, then BefragungSchliessen replaces the database object and refreshes the window.
    starter.setSurveySchliessen([this] {
        if (TableForm) {
            TableForm->FragenDBDisconnect();
            TableForm->AntwortenDBDisconnect();
        }
        BefragungSchliessen();
    });
    // Read into a copy before the start, because the function above may empty TableForm while the
    // starter runs. Without a survey the path is empty.
    const QString survey = surveyOffen() ? TableForm->GetFragebogenDateiName() : QString();
    const TStartErgebnis r = starter.ProgrammStarten(nummer, survey);
    switch (r.ausgang) {
    case TStartErgebnis::Gestartet:
        // Makes closeEvent accept without asking. exit() only tells the event loop to end, so the
        // caller's code after ProgrammStarten still runs and must cope with a closed survey.
        ende_ = true;
        QCoreApplication::exit(0);
        break;
    case TStartErgebnis::ProgrammFehlt:
        // When the starter knows no program name, the number is shown instead, for example "Nr.
        // 43".
        AskUser(QStringLiteral("Das Programm ^f%1^f ist nicht installiert!")
                    .arg(r.programm.isEmpty() ? QStringLiteral("Nr. %1").arg(nummer) : r.programm),
                mtWarning, mbOK);
        break;
    case TStartErgebnis::ParameterDateiFehler:
        AskUser(QStringLiteral("Die Übergabedatei für ^f%1^f konnte nicht geschrieben werden!\r\n%2")
                    .arg(r.programm, r.fehler),
                mtError, mbOK);
        break;
    case TStartErgebnis::StartFehler:
        AskUser(ShellExecuteErrorText(quint32(r.shellCode)), mtWarning, mbOK);
        break;
    }
}

// Gives the kind of web form the survey is registered with: 1 when neither flag is set, 2 for
// mobilehtml, 3 for classicandmobile, which is tested first and so wins over the other. 0 means no
// survey, no side file or no registration. DspInfo is read again from the file on the way.
int THauptDlg::RegistrierteFormart() {
    if (!surveyOffen())
        return 0;
    const QString path = TableForm->GetFragebogenDateiName();
    if (!QFileInfo::exists(EdqDateiName(path)))
        return 0;
    ReadDspInfo(path, DspInfo);
    if (!DspInfo.FbgRegistered)
        return 0;
    if (DspInfo.classicandmobile)
        return 3;
    if (DspInfo.mobilehtml)
        return 2;
    return 1;
}

bool THauptDlg::surveyGueltig() const {
    // CheckValid returns 0 for a valid survey. It is reached only when TableForm exists and holds
    // a survey.
    return surveyOffen() && TableForm->CheckValid() == 0;
}

void THauptDlg::AuswertBtnClick() {
    if (surveyOffen() && TableForm->AntwortenDa()) {
        // The saved-evaluation lists go to their side files for the window and come back into the
        // survey afterwards, also when the window ends with an error.
        TableForm->ExtractEvaLists();
        // The destructor brings the lists back on every way out of this block, exceptions
        // included. It is declared before fenster and so runs after the window has been destroyed
        // and no longer uses the lists.
        struct Zurueck {
            ~Zurueck() {
                if (TableForm)
                    TableForm->ImportEvaLists(true);
            }
        } zurueck;
        TAuswertform fenster(this);
        {
            // The block ends the hourglass before the window is run; otherwise it would stay for
            // the whole evaluation.
            Sanduhr sanduhr;
            TableForm->SetFragenActive(true);
            TableForm->OpenAntDatei(TableForm->GetFragebogenDateiName(), TableForm->fFrageAnzahl);
            fenster.SetStufe(Auswertungsstufe);
            fenster.InitAuswertung();
            fenster.SetHostHandle(this);
        }
        // Lives until the block is left, so it covers the whole modal run, and ends before fenster
        // is destroyed.
        const TAusserSicht weg(this);
        RunModal(&fenster);
    }
    // Reached also when there was nothing to evaluate, so a start meant only for the evaluation
    // does not leave the window open. closeEvent does not ask in this mode.
    if (Startaktion == QStringLiteral("auswerten") && Startmodus == QStringLiteral("ovx10"))
        close();
}

// Starts the screen interview for a valid survey. DspInfo is loaded afresh so that the TAN option
// is judged by the current side file; with that option set only the warning appears.
void THauptDlg::ErfassenBtnClick() {
    if (surveyOffen())
        DspInfoLaden(TableForm->GetFragebogenDateiName());
    if (surveyGueltig()) {
        Sanduhr sanduhr;
        if (DspInfo.repTan)
            AskUser(QStringLiteral(
                        "TANs sind im Bildschirminterview nicht erlaubt!\r\n\r\nLöschen Sie die TAN-Option "
                        "bei: Internet-Formular - Datensammelpunkt!"),
                    mtWarning, mbOK);
        else
            ProgrammStarten(43);
    }
    // In mode 3 the survey is open for data entry only and is given up afterwards, even if the
    // interview did not start. The starter may have closed it already, hence the second test.
    if (Erfassungsmodus == 3 && surveyOffen())
        BefragungSchliessen();
}

void THauptDlg::BildschirmBtnClick() {
    Sanduhr sanduhr;
    if (surveyGueltig())
        ProgrammStarten(42);
}

void THauptDlg::WebBtnClick() {
    // A registered survey keeps the kind of form it was registered with; the user is asked only
    // when there is none. A choice below 1 means that the window was left without one.
    int art = RegistrierteFormart();
    if (art == 0) {
        THtmlWahlForm wahl(this);
        RunModal(&wahl);
        art = wahl.Wahl();
        if (art < 1)
            return;
    }
    switch (art) {
    case 1:
        ProgrammStarten(41);
        break;
    case 2:
        ProgrammStarten(30);
        break;
    case 3:
        ProgrammStarten(47);
        break;
    default:
        break;
    }
}

void THauptDlg::BrowserBtnClick() {
    if (AskUser(QStringLiteral("Jetzt den Fragebogen-Browser starten\r\nund Orvanto beenden?"),
                mtConfirmation, mbYesNo) == mrYes)
        ProgrammStarten(50);
}

void THauptDlg::AntwortenVorbereitenUndStarten(int nummer) {
    // The satellite finds the computed variables up to date for every record.
    if (surveyOffen()) {
        // The form is not shown; it is created only for its calculation and is gone before the
        // answers are opened.
        TVariablenForm variablen(this);
        variablen.VariablenBerechnen();
    }
    if (surveyOffen())
        TableForm->OpenAntDatei(TableForm->GetFragebogenDateiName(), TableForm->fFrageAnzahl);
    ProgrammStarten(nummer);
}

// ------------------------------------------------------------------------------ information windows

void THauptDlg::AutorZeigen() {
    TAutorDlg dlg(this);
    RunModal(&dlg);
}

void THauptDlg::ImpressumZeigen() {
    // At most one such window stays open. The old one is freed by the event loop, not at once, in
    // case one of its own handlers is still running. The new one is modeless, so the main window
    // can be used beside it.
    if (hrsg_) {
        hrsg_->close();
        hrsg_->deleteLater();
    }
    hrsg_ = new THrsgDlg(this);
    hrsg_->show();
}

void THauptDlg::ProgrammInfo() {
    {
        // In a block of its own so that the information window is destroyed before the next one
        // opens.
        TSplashForm info(this, TSplashZweck::Programminformation);
        info.SetBevelTag(1);
        RunModal(&info);
    }
    ImpressumZeigen();
}

// ------------------------------------------------------------------------------ closing

void THauptDlg::closeEvent(QCloseEvent* event) {
    // Set when another program has taken over; the user has then already decided and is not asked
    // again.
    if (ende_) {
        event->accept();
        return;
    }
    // An ordinary start asks before ending. "ovx10" closes without a question, and "sman" starts
    // program 31 on the way out unless Kursmanager shows that 46 was started instead.
    if (Startmodus != QStringLiteral("sman") && Startmodus != QStringLiteral("ovx10")) {
        if (AskUser(QStringLiteral("Das Programm wirklich beenden?"), mtConfirmation, mbYesNo) != mrYes) {
            event->ignore();
            return;
        }
    } else if (Startmodus == QStringLiteral("sman") && !Kursmanager) {
        ProgrammStarten(31);
    }
    event->accept();
}

bool THauptDlg::eventFilter(QObject* watched, QEvent* event) {
    // Moves the marker to the watched widget under the mouse. With NeuBtn at 327, 14 it goes to
    // 331, 25. The name label is left out, as it is watched for clicks only.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != FBGname) {
            ActionShape->move(w->x() + 4, w->y() + 11);
            ActionShape->show();
            ActionShape->raise();
        }
    } else if (event->type() == QEvent::Leave && watched != FBGname) {
        // The marker goes with the mouse: no square is left on a tile the mouse has left.
        ActionShape->hide();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == FBGname) {
        // The release is consumed here. The other events go on to the base class, so the buttons
        // still react to the mouse.
        FBGnameMouseUp();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
