// The designer window: its creation and layout, the first show with the preview, the opening of the
// survey from the command line or the file dialog, and the closing sequence (preview gone first,
// style and survey saved, the main program started again for a survey from the command line).
#include "webform/designer/ovhtmlform.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "common/controls/formfarben.h"
#include "common/controls/highdpi.h"
#include "common/controls/rollbereich.h"
#include "common/controls/satellitenplatz.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/launch/launchargument.h"
#include "common/launch/startargument.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/browser/browserview.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"
#include "webform/core/designerstart.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Webform {

// Carries the designer window through its life in stages driven by events. FormCreate builds the
// widgets, the first show event runs FormShow, and the timer started there opens a survey once a
// preview exists. BefragungOeffnen and BefragungSchliessen form a pair around the table form fTf:
// what reading moves into the answers, closing moves back before the database goes. Closing takes
// two close events, and only the second reaches FormClose. The path in the hidden FbgEd links the
// stages, from reading the survey to the restart in FormDestroy.
bool TOVHtmlForm::OhneBrowser = false;

// PrgPfad must be set and fFormular created before FormCreate, which appends file names to the one
// and sets the default style of the other.
TOVHtmlForm::TOVHtmlForm(TTableForm& tf, TDSPConnect& dsp, const QString& programmOrdner, QWidget* parent)
    : QMainWindow(parent), fTf(tf), fDsp(dsp),
      fFormular(std::make_unique<TWebFormular>(tf, programmOrdner)) {
    PrgPfad = AddBackslash(programmOrdner);
    FormCreate();
}

TOVHtmlForm::~TOVHtmlForm() {
    FormDestroy();
}

bool TOVHtmlForm::BefragungOffen() const {
    // Both are needed: opened tells that the last reading succeeded, the connection that the
    // database has not been closed since.
    return opened && fTf.FragenDBConnected();
}

QString TOVHtmlForm::Befragung() const {
    return FbgEd->text();
}

// ------------------------------------------------------------------------------------ creation

void TOVHtmlForm::FormCreate() {
    setObjectName(QStringLiteral("OVHtmlForm"));
    setWindowTitle(QStringLiteral("Orvanto HTML V.6.60 (classic)"));
    setWindowIcon(OrvBild(QStringLiteral("internetformular")));
    Hintergrund(this, FormFarbe());
    scripteOrdner = PrgPfad + QStringLiteral("scripte/");
    // The ini file is read first, because the next lines take the suite's ini path and the default
    // style from Settings().
    Settings().IniEinlesen(PrgPfad + QStringLiteral("orvanto4.ini"), PrgPfad);
    ReadDspSettings(Settings().SuiteIniPath);
    // A style named in the settings takes precedence; without one the orvanto4.stw of the program
    // folder is the default.
    fFormular->StandardStil = Settings().htmlstyle.isEmpty() ? PrgPfad + QStringLiteral("orvanto4.stw")
                                                             : Settings().htmlstyle;

    auto* zentral = new QWidget(this);
    auto* haupt = new QVBoxLayout(zentral);
    haupt->setContentsMargins(6, 4, 6, 0);
    haupt->setSpacing(4);
    haupt->addWidget(urlLeiste());

    auto* teiler = new QSplitter(Qt::Horizontal, zentral);
    teiler->setChildrenCollapsible(false);

    // Left: start panel, style template, the four option pages, closing buttons.
    auto* links = new QFrame(teiler);
    links->setObjectName(QStringLiteral("OptionenPnl"));
    links->setFrameShape(QFrame::StyledPanel);
    Hintergrund(links, PanelFarbe());
    auto* ll = new QVBoxLayout(links);
    ll->setContentsMargins(6, 6, 6, 6);
    StartPnl = new QFrame(links);
    auto* sl = new QHBoxLayout(StartPnl);
    sl->setContentsMargins(0, 0, 0, 0);
    StartBtn = new QPushButton(OrvBild(QStringLiteral("start")), QStringLiteral("Start"), StartPnl);
    OeffnenBtn = new QPushButton(OrvBild(QStringLiteral("oeffnen")), QStringLiteral("Öffnen"), StartPnl);
    sl->addWidget(StartBtn);
    sl->addWidget(OeffnenBtn);
    ll->addWidget(StartPnl);

    auto* stil = new QGroupBox(QStringLiteral("Stilvorlage"), links);
    auto* stl = new QHBoxLayout(stil);
    StilNameEd = new QLineEdit(stil);
    StilNameEd->setReadOnly(true);
    StilSpeichernBtn = new QToolButton(stil);
    StilSpeichernBtn->setText(QStringLiteral("..."));
    StilSpeichernBtn->setToolTip(QStringLiteral("Stil speichern"));
    StilSpeichernBtn->setIcon(OrvBild(QStringLiteral("export")));
    StilOeffnenBtn = new QToolButton(stil);
    StilOeffnenBtn->setText(QStringLiteral("..."));
    StilOeffnenBtn->setToolTip(QStringLiteral("Stil laden"));
    StilOeffnenBtn->setIcon(OrvBild(QStringLiteral("oeffnen")));
    stl->addWidget(StilNameEd, 1);
    stl->addWidget(StilSpeichernBtn);
    stl->addWidget(StilOeffnenBtn);
    ll->addWidget(stil);

    OptionenTabs = new QTabBar(links);
    OptionenTabs->setExpanding(true);
    for (const char* t : {"Texte", "Seite", "Schrift", "Formular"})
        OptionenTabs->addTab(QString::fromUtf8(t));
    ll->addWidget(OptionenTabs);
    // A QTabBar has no pages of its own. The pages are therefore added in the order of the tab
    // labels, so that one index fits both.
    OptionenSeiten = new QStackedWidget(links);
    // Pages taller than a small screen leaves them scroll (the font page scrolls by itself).
    OptionenSeiten->addWidget(InRollbereich(seiteTexte()));
    OptionenSeiten->addWidget(InRollbereich(seiteSeite()));
    OptionenSeiten->addWidget(seiteSchrift());
    OptionenSeiten->addWidget(InRollbereich(seiteErweitert()));
    ll->addWidget(OptionenSeiten, 1);

    auto* unten = new QHBoxLayout;
    endeBtn = new QPushButton(OrvBild(QStringLiteral("ende")), QStringLiteral("Zurück"), links);
    HilfeBtn = new QPushButton(OrvBild(QStringLiteral("hilfe")), QStringLiteral("Hilfe"), links);
    unten->addWidget(endeBtn);
    unten->addStretch();
    unten->addWidget(HilfeBtn);
    ll->addLayout(unten);
    links->setMinimumWidth(330);
    links->setMaximumWidth(420);

    // Right: the preview (browser and source text) with the message panel.
    auto* rechts = new QWidget(teiler);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    MeldungPnl = new QFrame(rechts);
    MeldungPnl->setObjectName(QStringLiteral("MeldungPnl"));
    MeldungPnl->setFrameShape(QFrame::StyledPanel);
    (new QVBoxLayout(MeldungPnl))->addWidget(new QLabel(QStringLiteral("Meldungstext ersetzt Formular"), MeldungPnl));
    MeldungPnl->hide();
    rl->addWidget(MeldungPnl);
    VorschauTabs = new QTabWidget(rechts);
    VorschauTabs->setDocumentMode(true);
    // The page gets only its layout here; browserErzeugen puts the browser or its substitute in at
    // the first show.
    auto* browserSeite = new QWidget(VorschauTabs);
    browserSeite->setObjectName(QStringLiteral("BrowserSeite"));
    (new QVBoxLayout(browserSeite))->setContentsMargins(0, 0, 0, 0);
    VorschauTabs->addTab(browserSeite, OrvBild(QStringLiteral("browser")), QStringLiteral("Chrome Browser"));
    QuelltextMemo = new QPlainTextEdit(VorschauTabs);
    QuelltextMemo->setReadOnly(true);
    QuelltextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    QuelltextMemo->setFont(mono);
    VorschauTabs->addTab(QuelltextMemo, QStringLiteral("Quelltext"));
    rl->addWidget(VorschauTabs, 1);
    teiler->addWidget(links);
    teiler->addWidget(rechts);
    // Only the preview has a stretch factor, so extra width goes to it, while the options stay
    // between 330 and 420 pixels.
    teiler->setStretchFactor(1, 1);
    haupt->addWidget(teiler, 1);
    setCentralWidget(zentral);

    StatusPnl = new QLabel(this);
    StatusPnl->setObjectName(QStringLiteral("StatusPnl"));
    StatusPnl->setMinimumHeight(22);
    StatusPnl->setContentsMargins(6, 0, 6, 0);
    statusBar()->addWidget(StatusPnl, 1);
    statusBar()->setSizeGripEnabled(true);

    // Never shown: the field only holds the path of the current survey, which Befragung,
    // BefragungEinlesen and FormDestroy read.
    FbgEd = new QLineEdit(this);
    FbgEd->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(300);

    // FormCreate's settings.
    Optionen().FrageSpalte = true;
    KommentarBtn->setText(QStringLiteral("Zwischentexte"));
    OrvantoInfoCbx->show();
    resize(1200, 860);
    SatellitenFensterPlatzieren(this, true);
    ScaleButtonGlyphs(this);
    verbinden();
}

QWidget* TOVHtmlForm::urlLeiste() {
    auto* leiste = new QFrame(this);
    leiste->setObjectName(QStringLiteral("UrlLeiste"));
    leiste->setFrameShape(QFrame::StyledPanel);
    leiste->setFixedHeight(34 + 4);
    Hintergrund(leiste, PanelFarbe());
    auto* l = new QHBoxLayout(leiste);
    l->setContentsMargins(6, 2, 6, 2);
    AdressLbl = new QLabel(QStringLiteral("DSP:      URL:"), leiste);
    FbgUrlEd = new QLineEdit(QStringLiteral("--"), leiste);
    FbgUrlEd->setReadOnly(true);
    UrlKopierenBtn = new QToolButton(leiste);
    UrlKopierenBtn->setIcon(OrvBild(QStringLiteral("kopieren")));
    UrlKopierenBtn->setToolTip(QStringLiteral("URL ins Clipboard kopieren"));
    QrCodeBtn = new QToolButton(leiste);
    QrCodeBtn->setIcon(OrvBild(QStringLiteral("qrcode")));
    QrCodeBtn->setToolTip(QStringLiteral("URL als QRCode"));
    // Both stay off at first, as the address field holds only "--".
    UrlKopierenBtn->setEnabled(false);
    QrCodeBtn->setEnabled(false);
    l->addWidget(AdressLbl);
    l->addWidget(FbgUrlEd, 1);
    l->addSpacing(4);
    l->addWidget(UrlKopierenBtn);
    l->addSpacing(3);
    l->addWidget(QrCodeBtn);
    return leiste;
}

// ------------------------------------------------------------------------------- first show

void TOVHtmlForm::fensterPlatzieren(bool ersteAnzeige) {
    SatellitenFensterPlatzieren(this, true);
    // The computed position below is meant for the first show without a user placement; otherwise
    // the placement just applied stands.
    if (!ersteAnzeige || SatellitenPlatzEinstellung().userwindow != 0)
        return;
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect verfuegbar = s->availableGeometry();
    // The scale is the logical resolution over 96, but at least 1: 144 dpi gives 1.5, while 72 dpi
    // would give 0.75 and is raised to 1.0.
    const QRect lage = ErsteFensterLage(verfuegbar.size(), logicalDpiX() / 96.0 > 1.0 ? logicalDpiX() / 96.0 : 1.0);
    resize(lage.size());
    // The computed position counts from the corner of the available area, so that corner is added:
    // with 40 pixels taken at the top, a position of 20 becomes 60 on the screen.
    move(verfuegbar.left() + lage.left(), verfuegbar.top() + lage.top());
}

// Qt sends a show event each time the window appears, but FormShow may run only once. The flag is
// cleared before the call, so a show event raised during FormShow does not start it again.
void TOVHtmlForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (fErsteAnzeige) {
        fErsteAnzeige = false;
        FormShow();
    }
}

// Creates either the browser or the label, and a second call changes nothing. Timer1Timer waits
// until one of the two exists.
void TOVHtmlForm::browserErzeugen() {
    if (Crm || VorschauErsatz)
        return;
    QWidget* seite = VorschauTabs->widget(0);
    if (OhneBrowser) {
        VorschauErsatz = new QLabel(seite);
        VorschauErsatz->setAlignment(Qt::AlignCenter);
        seite->layout()->addWidget(VorschauErsatz);
        return;
    }
    Crm = new TBrowserView(seite);
    Crm->NurVorschau();
    seite->layout()->addWidget(Crm);
}

void TOVHtmlForm::FormShow() {
    // A minimized or maximized window would not take the size and position set further down.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    browserErzeugen();
    // The survey is opened from the timer and not here, so the window can appear before the
    // reading begins.
    Timer1->start();
    fensterPlatzieren(true);
    setWindowTitle(QStringLiteral("Orvanto HTML V.6.60 (classic)"));
    fFormular->JavaTemplates().SetJavaSprache(Optionen().JavaSprache());
    temphtmpfad = fTf.GetFragebogenDateiName().isEmpty() ? QString() : AddBackslash(fTf.GetFragebogenOrdner());
    OptionenTabs->setCurrentIndex(0);
    OptionenSeiten->setCurrentIndex(0);
    VorschauTabs->setCurrentIndex(0);
    AdresseZeigen();
    juststarted = true;
    OptionenZeigen();
    DspSchalterAnpassen();
    Fremdsteuerung = false;
}

// ------------------------------------------------------------------------- opening a survey

void TOVHtmlForm::Timer1Timer() {
    // Stopping makes the repeating timer fire once; it is started again only while there is no
    // preview.
    Timer1->stop();
    if (Crm || VorschauErsatz) {
        // A survey already open in the table form comes first, then the encoded path from the
        // command line. Index 1 is read only if there are at least two arguments.
        QString pfad = fTf.GetFragebogenDateiName();
        if (pfad.isEmpty() && Argumente.size() > 1)
            pfad = StartArgumentEntschluesseln(Argumente.at(1));
        if (!pfad.isEmpty() && QFileInfo(pfad).isFile()) {
            BefragungOeffnen(pfad);
            // Makes FormDestroy start the main program again. The start panel goes, as the survey
            // has been given from outside.
            orvantostarten = true;
            StartPnl->hide();
        }
    } else {
        Timer1->start();
    }
    juststarted = false;
}

// Makes pfad the current survey and reads it with juststarted and fNoUpdate raised. juststarted
// gets its former value back, not false, because Timer1Timer calls this while the flag is still
// set.
void TOVHtmlForm::BefragungOeffnen(const QString& pfad) {
    FbgEd->setText(QFileInfo(pfad).absoluteFilePath());
    temphtmpfad = AddBackslash(QFileInfo(pfad).absolutePath());
    const bool vorher = juststarted;
    juststarted = true;
    fNoUpdate = true;
    BefragungEinlesen();
    fNoUpdate = false;
    if (BefragungOffen() && Optionen().Dsp.FbgRegistered) {
        // The client gets the settings of this survey before it is asked for the address.
        fDsp.SetDSPInfo4(Optionen().Dsp);
        const QString url = fDsp.getediturl(Optionen().Dsp.DspFbgName);
        // Only a reply containing "http" is taken as an address; with any other the stored one
        // stays.
        if (url.toLower().contains(QLatin1String("http"))) {
            Optionen().Dsp.DSPEditUrl = url.trimmed();
            AdresseZeigen();
            DspSchalterAnpassen();
        }
    }
    SetneuerBogen(true);
    juststarted = vorher;
}

// Expects the path in FbgEd. An empty path or a missing file changes nothing, while a failed
// opening is reported and clears opened.
void TOVHtmlForm::BefragungEinlesen() {
    const QString pfad = FbgEd->text();
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return;
    if (!fTf.BefragungZurArbeitOeffnen(pfad)) {
        AskUser(QStringLiteral("Die Befragung konnte nicht geöffnet werden:\r\n") + fTf.LastError(), mtError, mbOK);
        opened = false;
        return;
    }
    opened = true;
    fTf.FragenEinlesen(false);
    HeaderEd = fTf.GetInfo(QStringLiteral("header"));
    fTf.ExtractPropsLists();
    const QString edq = EdqDateiName(pfad);
    DspInfoLesen(edq);
    StilLaden(fTf.GetConfigName());
    // Read a second time because the style is loaded in between; afterwards the collection point
    // settings are again those of the survey file.
    DspInfoLesen(edq);
    AdresseZeigen();
    DspSchalterAnpassen();
    // Undone by SpruengeAusAntwortenUebertragen, which both ways of closing call before the
    // database is closed.
    fTf.SpruengeInAntwortenUebertragen();
    AbschnittProFrageBtn->setChecked(fTf.isAbschnittprofrage());
}

// The settings come from the .qdf file beside the given path: "umfrage.edq" leads to
// "umfrage.qdf".
void TOVHtmlForm::DspInfoLesen(const QString& edqPfad) {
    Webform::DspInfoLesen(ChangeExtension(edqPfad, QStringLiteral("qdf")), Optionen().Dsp);
}

// Writes everything back and closes the survey; without a connection it does nothing, so it may be
// called repeatedly. The jumps, the style and the property lists have to be written before fTf
// closes the database.
void TOVHtmlForm::BefragungSchliessen() {
    if (!fTf.FragenDBConnected())
        return;
    fTf.SpruengeAusAntwortenUebertragen();
    StilSpeichern(fTf.GetConfigName());
    fTf.ImportPropsLists(false);
    fTf.BefragungSchliessen();
    fFormular->ArbeitsdateienEntfernen();
    opened = false;
}

void TOVHtmlForm::OeffnenBtnClick() {
    // The open survey is saved and closed before the file dialog comes up, so after a cancelled
    // dialog no survey is open.
    BefragungSchliessen();
    const QString start = FbgEd->text().isEmpty() ? Settings().DataFolder : QFileInfo(FbgEd->text()).absolutePath();
    const QString datei = PromptOpenFileName(this, QStringLiteral("Fragebogen öffnen"), start,
                                             QStringLiteral("Orvanto Fragebogen (*.qdf)"));
    if (!datei.isEmpty())
        BefragungOeffnen(datei);
}

// ----------------------------------------------------------------------------------- closing

void TOVHtmlForm::closeEvent(QCloseEvent* event) {
    if (!FCanClose) {
        event->ignore();
        // The first event has already scheduled the final close; further ones are only ignored.
        if (FClosing)
            return;
        // The preview goes first; the window closes once it is gone.
        FClosing = true;
        hide();
        delete Crm;
        // Cleared because browserErzeugen and Timer1Timer test this pointer. Without a browser it
        // is null already, and deleting null does nothing.
        Crm = nullptr;
        // The zero timer runs from the event loop, so the second close begins only after this
        // event has been handled.
        QTimer::singleShot(0, this, [this] {
            FCanClose = true;
            close();
        });
        return;
    }
    FormClose();
    event->accept();
    // The window was hidden before it closed, so the program is told to end here.
    if (MainWindow() == this)
        QCoreApplication::quit();
}

// Saves and closes the survey. The question comes only if the style has changed and a survey is
// open; otherwise sichern stays true and BefragungSchliessen does the work.
void TOVHtmlForm::FormClose() {
    bool sichern = true;
    if (StilChanged() && BefragungOffen())
        sichern = AskUser(QStringLiteral("Die Stilvorgaben wurden geändert.\r\n\r\nSollen sie gesichert werden?"),
                          mtConfirmation, mbYesNo) == mrYes;
    if (sichern) {
        BefragungSchliessen();
    } else if (fTf.FragenDBConnected()) {
        // The user keeps the stored style: the survey is closed without writing it. The collection
        // point settings are no part of the style and are kept all the same.
        QString fehler;
        // A failure is reported but does not stop the closing.
        if (!fFormular->DspInfoSpeichern(&fehler))
            AskUser(QStringLiteral(
                        "Die Einstellungen des Datensammelpunkts konnten nicht gespeichert werden:\r\n") +
                        fehler,
                    mtError, mbOK);
        // The same steps as in BefragungSchliessen except for StilSpeichern; a step added there is
        // needed here too.
        fTf.SpruengeAusAntwortenUebertragen();
        fTf.ImportPropsLists(false);
        fTf.BefragungSchliessen();
        fFormular->ArbeitsdateienEntfernen();
        opened = false;
    }
}

// Called from the destructor, where FbgEd still exists, since Qt deletes the child widgets only in
// the base class destructors. The main program gets the path FbgEd holds now, which is a different
// one if the user has opened another survey since the start.
void TOVHtmlForm::FormDestroy() {
    if (orvantostarten && !FbgEd->text().isEmpty())
        HauptprogrammStarten(PrgPfad, FbgEd->text());
}

} // namespace Webform
