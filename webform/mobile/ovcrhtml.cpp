// The mobile form designer's window.
#include "webform/mobile/ovcrhtml.h"
#include "platform/file/atomicfiledevice.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/rollbereich.h"
#include "common/settings/dspinfo.h"
#include "common/settings/settings.h"
#include "platform/browser/browserview.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/helptopic.h"
#include "common/dsp/dspconnect.h"
#include "webform/core/stildatei.h"
#include "webform/designer/designerablaeufe.h"
#include "webform/mobile/mobildsp.h"
#include "webform/mobile/mobilstil.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using namespace Webform;

// Runs the designer window in which a survey is opened, its mobile form adjusted and the result
// previewed. Opening loads the settings into the form's options and from there into the controls.
// After that the controls lead: a change ends in setNeuerBogen, seiteErzeugen copies the controls
// back into the options, has the form write a preview file and shows it in the browser or as
// source text. fNoUpdate holds builds back while the controls are being filled. Closing a survey
// stores its style and undoes the conversions made on opening, so it has to run before another
// survey is opened or the window goes.
TOVCRhtml::TOVCRhtml(const QString& programmOrdner, QWidget* parent)
    : QMainWindow(parent), fProgrammOrdner(AddBackslash(programmOrdner)),
      fForm(std::make_unique<TMobilFormular>(fTf, fProgrammOrdner)) {
    setWindowTitle(QStringLiteral("Orvanto HTML   V.%1 (mobile)").arg(MobilVersion));
    aufbauen();
    resize(1166, 907);
}

// The survey must be closed here, while the child widgets still exist: BefragungSchliessen writes
// to FbgEd, and QMainWindow deletes its children only after this body. Without an open survey the
// call returns at once.
TOVCRhtml::~TOVCRhtml() {
    BefragungSchliessen();
}

// Creates all widgets first and connects them last, so that filling tab bars and setting start
// values does not run handlers that rely on widgets created further down.
void TOVCRhtml::aufbauen() {
    auto* mitte = new QWidget(this);
    auto* haupt = new QHBoxLayout(mitte);
    // Left: address bar, page area, survey path.
    auto* links = new QVBoxLayout;
    auto* leiste = new QHBoxLayout;
    UrlLbl = new QLabel(QStringLiteral("URL"));
    FBGUrlEd = new QLineEdit;
    FBGUrlEd->setObjectName(QStringLiteral("FBGUrlEd"));
    QRBtn = new QPushButton(QStringLiteral("QR"));
    QRBtn->setToolTip(QStringLiteral("URL als QRCode"));
    CopyClipBtn = new QPushButton(QStringLiteral("Kopieren"));
    CopyClipBtn->setToolTip(QStringLiteral("URL ins Clipboard kopieren"));
    leiste->addWidget(UrlLbl);
    leiste->addWidget(FBGUrlEd, 1);
    leiste->addWidget(QRBtn);
    leiste->addWidget(CopyClipBtn);
    links->addLayout(leiste);
    TabSetX1 = new QTabBar;
    TabSetX1->addTab(QStringLiteral("Chromium Browser"));
    TabSetX1->addTab(QStringLiteral("Quelltext"));
    links->addWidget(TabSetX1);
    Seiten = new QStackedWidget;
    crm = new TBrowserView;
    RichEdit1 = new QPlainTextEdit;
    RichEdit1->setReadOnly(true);
    // The order of the two pages must match the tabs of TabSetX1, because TabSetX1Change uses the
    // tab index as page index: 0 browser, 1 source text.
    Seiten->addWidget(crm);
    Seiten->addWidget(RichEdit1);
    links->addWidget(Seiten, 1);
    FbgEd = new QLineEdit(QStringLiteral("--"));
    FbgEd->setReadOnly(true);
    links->addWidget(FbgEd);
    haupt->addLayout(links, 1);

    // Right: the option column.
    auto* rechtsW = new QWidget;
    // As wide as its pages and their scroll bar need, at least 228 pixels.
    rechtsW->setMinimumWidth(228);
    // Fixed in width, so extra window width goes to the page area on the left, which has the
    // stretch factor.
    rechtsW->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* rechts = new QVBoxLayout(rechtsW);
    FertigBtn = new QPushButton(QStringLiteral("Zurück"));
    HelpBtn = new QPushButton(QStringLiteral("Hilfe"));
    OeffnenBtn = new QPushButton(QStringLiteral("Öffnen"));
    rechts->addWidget(FertigBtn);
    rechts->addWidget(HelpBtn);
    rechts->addWidget(OeffnenBtn);
    TabSetX2 = new QTabBar;
    TabSetX2->addTab(QStringLiteral("Texte"));
    TabSetX2->addTab(QStringLiteral("Seite"));
    TabSetX2->addTab(QStringLiteral("Formular"));
    rechts->addWidget(TabSetX2);
    Spalte = new QStackedWidget;
    // Adds a titled box with its own vertical layout to a page. The page needs its layout
    // beforehand, since seite->layout() would otherwise be null.
    const auto gruppe = [](const QString& titel, QWidget* seite) {
        auto* g = new QGroupBox(titel);
        new QVBoxLayout(g);
        seite->layout()->addWidget(g);
        return g;
    };
    // "Texte"
    auto* texte = new QWidget;
    new QVBoxLayout(texte);
    auto* hinweis = gruppe(QStringLiteral("Hinweis:"), texte);
    auto* hinweisText = new QLabel(QStringLiteral("Der erste Seitenaufbau kann einige Sekunden dauern!"));
    hinweisText->setWordWrap(true);
    hinweis->layout()->addWidget(hinweisText);
    // The hint on the first page build goes after its first seconds.
    QTimer::singleShot(10500, hinweis, &QWidget::hide);
    auto* bereiche = gruppe(QStringLiteral("Textbereiche"), texte);
    AbschlussBtn = new QPushButton(QStringLiteral("Abschlusstext"));
    AnredeBtn = new QPushButton(QStringLiteral("Anredetext"));
    AutorBtn = new QPushButton(QStringLiteral("Autor"));
    KommentarBtn = new QPushButton(QStringLiteral("Zwischentexte"));
    SonstigeBtn = new QPushButton(QStringLiteral("Sonstige Texte"));
    TitelBtn = new QPushButton(QStringLiteral("Hauptüberschrift"));
    for (QPushButton* b : {AbschlussBtn, AnredeBtn, AutorBtn, KommentarBtn, SonstigeBtn, TitelBtn})
        bereiche->layout()->addWidget(b);
    auto* sammelpunkt = gruppe(QStringLiteral("Datensammelpunkt"), texte);
    DSPBtn = new QPushButton(QStringLiteral("Datensammelpunkt"));
    FTPBtn = new QPushButton(QStringLiteral("Formular hochladen"));
    FTPBtn->setEnabled(false);
    RueckmeldeTextBtn = new QPushButton(QStringLiteral("DSP-Rückmeldeseite"));
    RueckmeldeTextBtn->setVisible(false);
    TANbtn = new QPushButton(QStringLiteral("TANs erweitern"));
    TANbtn->setVisible(false);
    for (QPushButton* b : {DSPBtn, FTPBtn, RueckmeldeTextBtn, TANbtn})
        sammelpunkt->layout()->addWidget(b);
    texte->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // "Seite"
    auto* seite = new QWidget;
    new QVBoxLayout(seite);
    auto* skalen = gruppe(QStringLiteral("Skalen"), seite);
    KeineAngabeCbx = new QCheckBox(QStringLiteral("keine Angabe"));
    KaEd = new QLineEdit(QStringLiteral("k.A."));
    KaEd->setEnabled(false);
    skalen->layout()->addWidget(KeineAngabeCbx);
    skalen->layout()->addWidget(KaEd);
    auto* trennungen = gruppe(QStringLiteral("Trennungen"), seite);
    TrennlinieChk = new QCheckBox(QStringLiteral("Trennlinie"));
    trennungen->layout()->addWidget(TrennlinieChk);
    auto* farben = gruppe(QStringLiteral("Farben"), seite);
    csscolorcombo = new QComboBox;
    csscolorcombo->addItems(Farbkompositionen());
    farben->layout()->addWidget(csscolorcombo);
    auto* sonstiges = gruppe(QStringLiteral("Sonstiges"), seite);
    numeriertcbx = new QCheckBox(QStringLiteral("numeriert"));
    sonstiges->layout()->addWidget(numeriertcbx);
    seite->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // "Formular"
    auto* formular = new QWidget;
    new QVBoxLayout(formular);
    auto* pruefungen = gruppe(QStringLiteral("Formularprüfungen"), formular);
    noFormChk = new QRadioButton(QStringLiteral("keine"));
    // The start value matters: opening a survey does not set these four radio buttons, so this
    // choice stands until the user changes it.
    noFormChk->setChecked(true);
    massFormChk = new QRadioButton(QStringLiteral("nur Maßzahlen"));
    allFormChk = new QRadioButton(QStringLiteral("alle Felder"));
    specialFormChk = new QRadioButton(QStringLiteral("bestimmte Felder"));
    FelderWahlbtn = new QPushButton(QStringLiteral("Felder wählen"));
    FelderWahlbtn->setEnabled(false);
    // The layout makes the group box the parent of all four radio buttons, and Qt lets buttons
    // with a common parent exclude one another. The list type is spelled out because a braced list
    // of radio and push buttons has no common type to deduce.
    for (QWidget* r : std::initializer_list<QWidget*>{noFormChk, massFormChk, allFormChk, specialFormChk, FelderWahlbtn})
        pruefungen->layout()->addWidget(r);
    auto* aufteilung = gruppe(QStringLiteral("Formular Aufteilung"), formular);
    AbschnittWahlBtn = new QPushButton(QStringLiteral("Fragen wählen"));
    AbschnittWahlBtn->setEnabled(false);
    SpeedButton2 = new QPushButton(QStringLiteral("Fragebogen: Texte bearbeiten"));
    AbschnittProFrageBtn = new QPushButton(QStringLiteral("Abschnitt pro Frage"));
    AbschnittProFrageBtn->setCheckable(true);
    FrageSteuerungsCbx = new QCheckBox(QStringLiteral("Fragesteuerung"));
    FrageSteuerungsCbx->setEnabled(false);
    AbschnitteCbx = new QCheckBox(QStringLiteral("Abschnitte"));
    SprunghinweiseCbx = new QCheckBox(QStringLiteral("Sprunghinweise zeigen"));
    SegmentBtn = new QPushButton(QStringLiteral("Segmente"));
    SegmentBtn->setToolTip(QStringLiteral("Fragebogen in Abschnitte aufteilen"));
    for (QWidget* w : std::initializer_list<QWidget*>{AbschnittWahlBtn, SpeedButton2, AbschnittProFrageBtn,
                                                      FrageSteuerungsCbx, AbschnitteCbx, SprunghinweiseCbx, SegmentBtn})
        aufteilung->layout()->addWidget(w);
    auto* optionen = gruppe(QStringLiteral("Formularoptionen"), formular);
    // This button and ReadOnlyWahlBtn carry the same caption as FelderWahlbtn. Each is enabled
    // only together with its own option, here the drop-down lists, below the protected fields.
    DropDownWahlBtn = new QPushButton(QStringLiteral("Felder wählen"));
    DropDownWahlBtn->setEnabled(false);
    ReadOnlyWahlBtn = new QPushButton(QStringLiteral("Felder wählen"));
    ReadOnlyWahlBtn->setEnabled(false);
    optionen->layout()->addWidget(DropDownWahlBtn);
    optionen->layout()->addWidget(ReadOnlyWahlBtn);
    dropdownchk = new QCheckBox(QStringLiteral("Drop-Down-Listen"));
    franzoesischCbx = new QCheckBox(QStringLiteral("Französisches Formular"));
    EnglischCbx = new QCheckBox(QStringLiteral("Englisches Formular"));
    readonlyCbx = new QCheckBox(QStringLiteral("Geschützte Felder"));
    BeideRichtungenCBX = new QCheckBox(QStringLiteral("[zurück] - Button"));
    AnfangEndeCBX = new QCheckBox(QStringLiteral("[Anfang] [Ende] - Buttons"));
    for (QCheckBox* c : {dropdownchk, franzoesischCbx, EnglischCbx, readonlyCbx, BeideRichtungenCBX, AnfangEndeCBX})
        optionen->layout()->addWidget(c);
    formular->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Pages taller than a small screen leaves them scroll.
    for (QWidget* w : {texte, seite, formular})
        Spalte->addWidget(InRollbereich(w));
    rechts->addWidget(Spalte, 1);
    haupt->addWidget(rechtsW);
    setCentralWidget(mitte);

    // Handlers: every option change builds the page again.
    connect(TabSetX1, &QTabBar::currentChanged, this, &TOVCRhtml::TabSetX1Change);
    connect(TabSetX2, &QTabBar::currentChanged, Spalte, &QStackedWidget::setCurrentIndex);
    connect(FertigBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(17); });
    // Gives the window the same help topic as the help button, so both numbers change together.
    HilfeThemaSetzen(this, 17);
    connect(OeffnenBtn, &QPushButton::clicked, this, &TOVCRhtml::OeffnenBtnClick);
    connect(CopyClipBtn, &QPushButton::clicked, this, &TOVCRhtml::CopyClipBtnClick);
    connect(QRBtn, &QPushButton::clicked, this, &TOVCRhtml::QRBtnClick);
    // Shared ending of the option handlers. They capture it by value because it is a local
    // variable and the connections outlive this method.
    const auto neu = [this] { setNeuerBogen(true); };
    // Uses toggled, unlike the other check boxes, so it also fires when fensterAusOptionen sets
    // the box. fNoUpdate stops the build in that case.
    connect(KeineAngabeCbx, &QCheckBox::toggled, this, [this, neu](bool an) {
        KaEd->setEnabled(an);
        neu();
    });
    // Typing alone does not build the page; Enter does. A build started by another control picks
    // up the changed text as well.
    connect(KaEd, &QLineEdit::returnPressed, this, neu);
    connect(csscolorcombo, &QComboBox::activated, this, neu);
    // English and French exclude each other, though both may be off. setChecked does not emit
    // clicked, so unchecking the other box causes no second build.
    connect(EnglischCbx, &QCheckBox::clicked, this, [this, neu](bool an) {
        if (an)
            franzoesischCbx->setChecked(false);
        neu();
    });
    connect(franzoesischCbx, &QCheckBox::clicked, this, [this, neu](bool an) {
        if (an)
            EnglischCbx->setChecked(false);
        neu();
    });
    for (QCheckBox* c : {TrennlinieChk, numeriertcbx, SprunghinweiseCbx, BeideRichtungenCBX, AnfangEndeCBX})
        connect(c, &QCheckBox::clicked, this, neu);
    for (QRadioButton* r : {noFormChk, massFormChk, allFormChk})
        connect(r, &QRadioButton::clicked, this, [this, neu] {
            FelderWahlbtn->setEnabled(false);
            neu();
        });
    // Choosing this mode opens the field selection at once; FelderWahlbtn reopens it later. The
    // build comes after the dialog so that the page shows the new selection.
    connect(specialFormChk, &QRadioButton::clicked, this, [this, neu] {
        FelderWahlbtn->setEnabled(true);
        if (befragungOffen())
            FeldpruefungenWaehlen(this, fTf);
        neu();
    });
    connect(FelderWahlbtn, &QPushButton::clicked, this, [this, neu] {
        if (befragungOffen())
            FeldpruefungenWaehlen(this, fTf);
        neu();
    });
    connect(dropdownchk, &QCheckBox::clicked, this, [this, neu](bool an) {
        DropDownWahlBtn->setEnabled(an);
        neu();
    });
    connect(DropDownWahlBtn, &QPushButton::clicked, this, [this, neu] {
        if (befragungOffen())
            DropDownsWaehlen(this, fTf);
        neu();
    });
    // Only switching the protection on opens the selection; switching it off just disables the
    // button and builds the page.
    connect(readonlyCbx, &QCheckBox::clicked, this, [this, neu](bool an) {
        if (an && befragungOffen())
            SchreibschutzWaehlen(this, fTf);
        ReadOnlyWahlBtn->setEnabled(an);
        neu();
    });
    connect(ReadOnlyWahlBtn, &QPushButton::clicked, this, [this, neu] {
        if (befragungOffen())
            SchreibschutzWaehlen(this, fTf);
        neu();
    });
    connect(AbschnitteCbx, &QCheckBox::clicked, this, &TOVCRhtml::abschnitteCbxGeklickt);
    connect(AbschnittProFrageBtn, &QPushButton::clicked, this, &TOVCRhtml::abschnittProFrageGeklickt);
    // The jump control is set up before the section options are matched and the page is built, so
    // both steps work with the new state. Switching off skips the setup.
    connect(FrageSteuerungsCbx, &QCheckBox::clicked, this, [this, neu](bool an) {
        if (an)
            SprungsteuerungFestlegen(true);
        AbschnittOptionenAbgleichen();
        neu();
    });
    connect(SegmentBtn, &QPushButton::clicked, this, &TOVCRhtml::SegmenteWaehlen);
    connect(AbschnittWahlBtn, &QPushButton::clicked, this, [this, neu] {
        SprungsteuerungFestlegen(true);
        neu();
    });
    connect(SpeedButton2, &QPushButton::clicked, this, [this, neu] {
        if (!befragungOffen())
            return;
        TexterOeffnen(this, fTf, befragung());
        neu();
    });
    // Connects a text button to textDialog with a fixed number from 0 to 5; the number decides
    // which text is edited, so it must fit the cases there.
    const auto text = [this](QPushButton* b, int welcher) {
        connect(b, &QPushButton::clicked, this, [this, welcher] { textDialog(welcher); });
    };
    text(TitelBtn, 0);
    text(AnredeBtn, 1);
    text(AbschlussBtn, 2);
    text(AutorBtn, 3);
    text(KommentarBtn, 4);
    text(SonstigeBtn, 5);
    connect(DSPBtn, &QPushButton::clicked, this, &TOVCRhtml::DSPBtnClick);
    // Builds before the upload so that the generated form has the current state of the controls,
    // and once more afterwards.
    connect(FTPBtn, &QPushButton::clicked, this, [this, neu] {
        neu();
        HochladenStarten();
        neu();
    });
    connect(TANbtn, &QPushButton::clicked, this, &TOVCRhtml::TansErweitern);
    connect(RueckmeldeTextBtn, &QPushButton::clicked, this, &TOVCRhtml::RueckmeldeTextBtnClick);
}

// The window is the source here: whatever was set in these options directly is overwritten at the
// next build. The section options and the field lists are not copied, so they have to be kept up
// to date by their own handlers.
void TOVCRhtml::optionenAusFenster() {
    TFormularOptionen& o = fForm->Optionen;
    o.KeineAngabe = KeineAngabeCbx->isChecked();
    o.KeineAngabeText = KaEd->text();
    o.Trennlinie = TrennlinieChk->isChecked();
    fForm->Farbe = csscolorcombo->currentText();
    o.NummernUnsichtbar = !numeriertcbx->isChecked();
    // The first checked button decides; with none of the three checked the mode falls back to
    // PruefKeine.
    o.Pruefmodus = massFormChk->isChecked()      ? PruefMasszahlen
                   : allFormChk->isChecked()     ? PruefAlle
                   : specialFormChk->isChecked() ? PruefBestimmte
                                                 : PruefKeine;
    o.SprunghinweiseZeigen = SprunghinweiseCbx->isChecked();
    o.DropDowns = dropdownchk->isChecked();
    o.Englisch = EnglischCbx->isChecked();
    o.Franzoesisch = franzoesischCbx->isChecked();
    o.NurLesenSteuerung = readonlyCbx->isChecked();
    o.ZurueckKnopf = BeideRichtungenCBX->isChecked();
    o.ErsteLetzteKnoepfe = AnfangEndeCBX->isChecked();
}

// Counterpart of optionenAusFenster for a survey just loaded. Call it with fNoUpdate set: setting
// KeineAngabeCbx can fire its handler, and a build at that point would copy the controls not yet
// filled back over the loaded options.
void TOVCRhtml::fensterAusOptionen() {
    const TFormularOptionen& o = fForm->Optionen;
    KeineAngabeCbx->setChecked(o.KeineAngabe);
    KaEd->setText(o.KeineAngabeText);
    KaEd->setEnabled(o.KeineAngabe);
    TrennlinieChk->setChecked(o.Trennlinie);
    // A colour sheet that is not in the list gives index -1, which becomes 0 and selects the first
    // entry. The next build then takes that entry's name over into Farbe.
    csscolorcombo->setCurrentIndex(std::max(0, static_cast<int>(Farbkompositionen().indexOf(fForm->Farbe))));
    numeriertcbx->setChecked(!o.NummernUnsichtbar);
    dropdownchk->setChecked(o.DropDowns);
    EnglischCbx->setChecked(o.Englisch);
    franzoesischCbx->setChecked(o.Franzoesisch);
    readonlyCbx->setChecked(o.NurLesenSteuerung);
    BeideRichtungenCBX->setChecked(o.ZurueckKnopf);
    AnfangEndeCBX->setChecked(o.ErsteLetzteKnoepfe);
    DropDownWahlBtn->setEnabled(o.DropDowns);
    ReadOnlyWahlBtn->setEnabled(o.NurLesenSteuerung);
    AbschnitteCbx->setChecked(o.AbschnitteBilden);
    FrageSteuerungsCbx->setChecked(o.AbschnittSteuerung);
    AbschnittOptionenAbgleichen();
}

// Closes the current survey before checking the new path, so after a false result no survey is
// open. The reason is then in fFehler for the caller to show.
bool TOVCRhtml::BefragungOeffnen(const QString& pfad) {
    BefragungSchliessen();
    if (!QFileInfo(pfad).isFile()) {
        fFehler =
            QStringLiteral("Die Befragung %1 wurde nicht gefunden!").arg(QDir::toNativeSeparators(pfad));
        return false;
    }
    if (!fTf.BefragungZurArbeitOeffnen(pfad)) {
        // Why it cannot be opened: held by another program ("Diese Befragung ist bereits
        // geöffnet!"), damaged, write-protected, ...
        fFehler = fTf.LastError().isEmpty() ? QStringLiteral("Die Befragung %1 kann nicht geöffnet werden.")
                                                  .arg(QDir::toNativeSeparators(pfad))
                                            : fTf.LastError();
        return false;
    }
    FbgEd->setText(pfad);
    HeaderEd = fTf.GetInfo(QStringLiteral("header"));
    // These two steps convert the survey's data for editing. BefragungSchliessen reverses them in
    // the opposite order, so a further step here needs its counterpart there.
    fTf.ExtractPropsLists();
    fTf.SpruengeInAntwortenUebertragen();
    {
        // Blocks the button's signals only while its stored state is shown; the end of the block
        // releases them.
        const QSignalBlocker sperre(AbschnittProFrageBtn);
        AbschnittProFrageBtn->setChecked(fTf.isAbschnittprofrage());
    }
    fNoUpdate = true;
    QString fehler;
    // The settings file lies beside the survey under the same name: "umfrage.qdf" gives
    // "umfrage.cfg".
    const QString cfg = ChangeExtension(pfad, QStringLiteral("cfg"));
    // A failure is noted but does not end the opening; the window goes on with what the options
    // hold at this point.
    if (!MobilStilLaden(cfg, fProgrammOrdner + QStringLiteral("orvanto4.stw"), *fForm, &fehler))
        fFehler = fehler;
    fensterAusOptionen();
    fNoUpdate = false;
    // Has to follow the reset of fNoUpdate. It is the first build for this survey and calls
    // seiteErzeugen directly.
    Rerender();
    if (DspInfo1().FbgRegistered) {
        TDspInfo d = DspInfo1();
        dsp().SetDSPInfo4(d);
        const QString url = dsp().getediturl(d.DspFbgName);
        // Only a reply containing "http", in upper or lower case, counts as an address. Anything
        // else leaves the stored data unchanged.
        if (url.toLower().contains(QLatin1String("http"))) {
            d.DSPEditUrl = url.trimmed();
            SetDspInfo1(d);
            AdresseZeigen();
        }
    }
    return true;
}

// The order matters: style, jumps and property lists are written back while the database is still
// connected, then the survey is closed. Without a connected database there is nothing to save, so
// calling it twice does no harm.
void TOVCRhtml::BefragungSchliessen() {
    if (!fTf.FragenDBConnected())
        return;
    stilSichern();
    fTf.SpruengeAusAntwortenUebertragen();
    fTf.ImportPropsLists(false);
    fTf.BefragungSchliessen();
    // Resets the path field last. "--" stands for no survey, and other methods take the survey's
    // path from this field.
    FbgEd->setText(QStringLiteral("--"));
}

// Reads the collection point's data into the options first, because AdresseZeigen and the page
// build take them from there.
void TOVCRhtml::Rerender() {
    MobilDspInfoLesen(FbgEd->text(), fProgrammOrdner, fForm->Optionen.Dsp);
    DspSchalterAnpassen();
    AdresseZeigen();
    seiteErzeugen();
}

// Gate for builds requested by the controls: it builds only with `neu` true and fNoUpdate off.
// Rerender does not pass through it.
void TOVCRhtml::setNeuerBogen(bool neu) {
    if (neu && !fNoUpdate)
        seiteErzeugen();
}

// Does nothing without an open survey, so option handlers may call it at any time. On failure the
// error is shown and the browser keeps the page it had.
void TOVCRhtml::seiteErzeugen() {
    if (!fTf.FragenDBConnected())
        return;
    optionenAusFenster();
    // Counts the builds started, failed ones included.
    ++fLaeufe;
    const TErzeugung e = fForm->SeiteErzeugen();
    if (!e.ok) {
        fFehler = e.fehler;
        AskUser(e.fehler, mtError, mbOK);
        return;
    }
    crm->Navigate(QUrl::fromLocalFile(e.vorschauPfad).toString());
    // The source view is refreshed only while it is visible; otherwise the text is read when the
    // user switches to its tab.
    if (TabSetX1->currentIndex() == 1)
        TabSetX1Change(1);
}

// Reads the preview file anew at each switch to the source text, so the view follows the last
// build. Switching to the browser needs no reading, as seiteErzeugen has already navigated there.
void TOVCRhtml::TabSetX1Change(int index) {
    if (index == 1) {
        QString text;
        ReadTextFile(fForm->VorschauPfad(), text);
        RichEdit1->setPlainText(text);
    }
    Seiten->setCurrentIndex(index);
}

void TOVCRhtml::OeffnenBtnClick() {
    // Must be taken before closing, which sets FbgEd to "--" and would lose the folder. Without an
    // open survey the dialog starts in the general data folder.
    const QString start = befragungOffen() ? QFileInfo(FbgEd->text()).absolutePath() : Settings().DataFolder;
    BefragungSchliessen();
    const QString datei = PromptOpenFileName(this, QStringLiteral("Fragebogen öffnen"), start,
                                             QStringLiteral("Orvanto Fragebogen (*.qdf)"));
    // Cancelling gives an empty name and leaves the window without a survey, since the previous
    // one is already closed.
    if (!datei.isEmpty() && !BefragungOeffnen(datei))
        AskUser(fFehler, mtError, mbOK);
}

// Shows the address held in the form's options, not the text last typed into the field, so a
// manual entry is replaced.
void TOVCRhtml::AdresseZeigen() {
    const TDspInfo& d = fForm->Optionen.Dsp;
    UrlLbl->setText(d.ServerName.isEmpty() ? QStringLiteral("URL") : QStringLiteral("DSP: %1     URL:").arg(d.ServerName));
    FBGUrlEd->setText(d.DSPEditUrl);
}

void TOVCRhtml::CopyClipBtnClick() {
    QClipboard* clip = QApplication::clipboard();
    // The image must be fetched and saved before setText below replaces the clipboard's content.
    // It goes to qr.bmp in the survey's folder, and only if a survey is open.
    const QImage bild = clip->image();
    if (!bild.isNull() && fTf.FragenDBConnected()) {
        TAtomicFileDevice aus(AddBackslash(fTf.GetFragebogenOrdner()) + QStringLiteral("qr.bmp"));
        // The file is committed only after both opening and encoding have worked.
        if (aus.open(QIODevice::WriteOnly) && bild.save(&aus, "BMP"))
            aus.commit();
    }
    FBGUrlEd->selectAll();
    clip->setText(FBGUrlEd->text());
}

// Passes the address as it stands in the field, edited by hand or not. Without an open survey the
// folder argument is an empty string.
void TOVCRhtml::QRBtnClick() {
    QrCodeMacherStarten(fProgrammOrdner, FBGUrlEd->text(), this, befragungOffen() ? fTf.GetFragebogenOrdner() : QString());
}

// Closing the window also closes the survey and stores its style, without asking. The destructor's
// call then finds no connected database and returns.
void TOVCRhtml::closeEvent(QCloseEvent* event) {
    BefragungSchliessen();
    event->accept();
}
