// The composer's window.
#include "catalogue/windows/composerform.h"
#include "platform/file/gruppenordner.h"

#include "catalogue/core/fragebogenerzeugen.h"
#include "catalogue/core/fragebogenlesen.h"
#include "catalogue/core/katalogstart.h"
#include "catalogue/core/kategoriedatei.h"
#include "catalogue/windows/fragegitteransicht.h"
#include "catalogue/windows/kategorienameform.h"
#include "catalogue/windows/savekatalogdlg.h"
#include "common/base/prompt.h"
#include "common/controls/desktopzeigen.h"
#include "common/controls/formfarben.h"
#include "common/controls/gridspalten.h"
#include "common/controls/pfadlabel.h"
#include "common/controls/satellitenplatz.h"
#include "common/launch/startargument.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/neudlg2.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Builds the composer's window and moves questions between the catalogue's pages and the one
// questionnaire grid. The catalogue view is given the model of the page shown, while the
// questionnaire view keeps fbg_ throughout. Every page change runs through seiteAnzeigen, which
// brings view and tab bar in line with the catalogue; the button states depend on that, as they
// look up the page by the tab index. Making a survey goes from the marked rows through a check of
// all rows to the wizard, which calls back into Erzeugen.
const QColor FbgFarbe(0xAF, 0xCF, 0xF3);
const QColor KatalogFarbe(0xC5, 0xF1, 0xBC);
const QColor Grau(0xD0, 0xD0, 0xD0);

QLabel* kopf(const QString& text, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("<b>") + text + QStringLiteral("</b>"), parent);
    l->setContentsMargins(6, 4, 6, 4);
    Hintergrund(l, Grau);
    return l;
}

} // namespace

// The catalogue and the questionnaire model come first, because the views, connections and button
// states below use them. The closing calls need every button and both views to exist. The two
// models are children of the window and go with it.
TComposerForm::TComposerForm(TTableForm* tf, const QString& programmOrdner, QWidget* parent)
    : QWidget(parent), tf_(tf), programmOrdner_(programmOrdner) {
    setWindowTitle(QStringLiteral("Orvanto Composer - Fragen katalogisieren - Fragebogen komponieren  V: ") + Version());
    Hintergrund(this, QColor(0xEA, 0xE8, 0xE8));
    resize(1100, 760);
    katalog_ = new TKatalog(this);
    fbg_ = new TFrageGitter(this);
    fbg_->KopfzeileSetzen();

    auto* haupt = new QHBoxLayout(this);
    // Left column: the catalogue's and the questionnaire's buttons.
    auto* links = new QWidget(this);
    links->setFixedWidth(150);
    auto* ll = new QVBoxLayout(links);
    KatalogKopf = kopf(QStringLiteral("Katalog"), links);
    ll->addWidget(KatalogKopf);
    OpenKatalogBtn = new QPushButton(QStringLiteral("Öffnen"), links);
    SaveKatalogBtn = new QPushButton(QStringLiteral("Speichern"), links);
    NeueKategorieBtn = new QPushButton(QStringLiteral("Neue Kategorie"), links);
    for (QPushButton* b : {OpenKatalogBtn, SaveKatalogBtn, NeueKategorieBtn})
        ll->addWidget(b);
    ll->addSpacing(24);
    FbgKopf = kopf(QStringLiteral("Fragebogen"), links);
    ll->addWidget(FbgKopf);
    NeuBtn = new QPushButton(QStringLiteral("Neu"), links);
    FragebogenOpenBtn = new QPushButton(QStringLiteral("Öffnen"), links);
    SaveBtn = new QPushButton(QStringLiteral("Speichern"), links);
    MakeBtn = new QPushButton(QStringLiteral("Erzeugen"), links);
    for (QPushButton* b : {NeuBtn, FragebogenOpenBtn, SaveBtn, MakeBtn})
        ll->addWidget(b);
    ll->addStretch();
    HelpBtn = new QPushButton(QStringLiteral("Anleitung"), links);
    ll->addWidget(HelpBtn);
    haupt->addWidget(links);

    // Right: the catalogue area above, the questionnaire area below a splitter.
    auto* teiler = new QSplitter(Qt::Vertical, this);
    Panel7 = new QWidget(teiler);
    Panel7->setMinimumHeight(160);
    auto* kl = new QVBoxLayout(Panel7);
    kl->setContentsMargins(0, 0, 0, 0);
    KatalogNamePnl = new QLabel(Panel7);
    Hintergrund(KatalogNamePnl, KatalogFarbe);
    kl->addWidget(KatalogNamePnl);
    TabControl1 = new QTabBar(Panel7);
    TabControl1->setShape(QTabBar::RoundedNorth);
    TabControl1->setExpanding(false);
    // This tab stands for the page the new catalogue already holds. It is added before
    // currentChanged is connected, so it starts no page change.
    TabControl1->addTab(TKatalog::LeerName());
    kl->addWidget(TabControl1);
    KatalogGrid = new TFrageGitterAnsicht(QColor(0xEB, 0xFD, 0xE8), Panel7);
    KatalogGrid->setObjectName(QStringLiteral("KatalogGrid"));
    kl->addWidget(KatalogGrid, 1);
    Panel7->setContextMenuPolicy(Qt::CustomContextMenu);
    // Resize events of this panel reach eventFilter, which sets the column widths anew.
    Panel7->installEventFilter(this);

    auto* unten = new QWidget(teiler);
    unten->setMinimumHeight(100);
    auto* ul = new QVBoxLayout(unten);
    ul->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new QWidget(unten);
    Hintergrund(leiste, FbgFarbe);
    // Two rows, so that the window fits a screen 1024 pixels wide: taking questions over, and marking.
    auto* zeilen = new QVBoxLayout(leiste);
    zeilen->setSpacing(4);
    auto* lb = new QHBoxLayout;
    auto* lm = new QHBoxLayout;
    zeilen->addLayout(lb);
    zeilen->addLayout(lm);
    transferBtn = new QPushButton(QStringLiteral("↓ Übernehmen"), leiste);
    transferBtn->setToolTip(QStringLiteral("Markierte Fragen des Katalogs in den Fragebogen übernehmen"));
    SpeedButton2 = new QPushButton(QStringLiteral("↑ Übernehmen"), leiste);
    SpeedButton2->setToolTip(QStringLiteral("Markierte Fragen des Fragebogens in den Katalog übernehmen"));
    DelBtn = new QPushButton(QStringLiteral("Löschen"), leiste);
    allescbx = new QCheckBox(QStringLiteral("Alles sichtbar"), leiste);
    auto* alle = new QPushButton(QStringLiteral("Alle"), leiste);
    auto* umgekehrt = new QPushButton(QStringLiteral("Umgekehrt"), leiste);
    auto* keine = new QPushButton(QStringLiteral("Keine"), leiste);
    AlleUebernehmenBtn = new QPushButton(QStringLiteral("Alle übernehmen"), leiste);
    lb->addWidget(transferBtn);
    lb->addWidget(SpeedButton2);
    lb->addWidget(DelBtn);
    lb->addStretch();
    lb->addWidget(AlleUebernehmenBtn);
    lm->addWidget(allescbx);
    lm->addSpacing(12);
    lm->addWidget(new QLabel(QStringLiteral("Markieren"), leiste));
    lm->addWidget(alle);
    lm->addWidget(umgekehrt);
    lm->addWidget(keine);
    lm->addStretch();
    ul->addWidget(leiste);
    FbgNamePnl = new QLabel(unten);
    Hintergrund(FbgNamePnl, FbgFarbe);
    ul->addWidget(FbgNamePnl);
    FbgGrid = new TFrageGitterAnsicht(QColor(0xF3, 0xF3, 0xF3), unten);
    FbgGrid->setObjectName(QStringLiteral("FbgGrid"));
    FbgGrid->setModel(fbg_);
    ul->addWidget(FbgGrid, 1);
    haupt->addWidget(teiler, 1);

    KatalogGrid->setModel(katalog_->Gitter(0));
    // aktGrid is the view whose marked rows DelBtn deletes; after this line it changes only when a
    // grid is pressed. factiveGrid is kept apart from it and also follows actions such as opening
    // files.
    aktGrid = FbgGrid;

    connect(OpenKatalogBtn, &QPushButton::clicked, this, [this] {
        // The catalogue folder is made when it is missing, as for saving: a dialog given a folder
        // that does not exist starts in the working folder.
        if (!fKatalogpfad.isEmpty())
            QDir().mkpath(fKatalogpfad);
        QFileDialog d(this, QStringLiteral("Fragenkatalog öffnen"), fKatalogpfad,
                      QStringLiteral("Orvanto Fragenkatalog (*.qfk);;alle Dateien (*)"));
        d.setFileMode(QFileDialog::ExistingFiles);
        if (RunModal(&d) == mrOk && !d.selectedFiles().isEmpty())
            KategorienOeffnen(d.selectedFiles());
        ButtonsAnpassen();
        SetAktivesGitter(KatalogGrid);
    });
    connect(SaveKatalogBtn, &QPushButton::clicked, this, &TComposerForm::KatalogSpeichern);
    connect(NeueKategorieBtn, &QPushButton::clicked, this, &TComposerForm::KategorieNeu);
    connect(NeuBtn, &QPushButton::clicked, this, &TComposerForm::NeuBtnClick);
    connect(FragebogenOpenBtn, &QPushButton::clicked, this, [this] {
        // The folder of the last questionnaire chosen wins; the data folder serves only until
        // there is one.
        const QString start = aktdir.isEmpty() ? QDir::cleanPath(fDatenpfad) : aktdir;
        const QString datei = PromptOpenFileName(this, QStringLiteral("Fragebogen öffnen"), start,
                                                 QStringLiteral("Fragebogen (*.qdf)"));
        if (!datei.isEmpty() && QFileInfo::exists(datei))
            FragebogenOeffnen(datei);
        // The folder is remembered for the next dialog even if the chosen file does not exist.
        if (!datei.isEmpty())
            aktdir = QFileInfo(datei).absolutePath();
        ButtonsAnpassen();
        SetAktivesGitter(FbgGrid);
    });
    connect(SaveBtn, &QPushButton::clicked, this, [this] {
        const QString start = aktdir.isEmpty() ? fDatenpfad : aktdir;
        QString datei = PromptSaveFileName(this, QStringLiteral("Orvanto Fragebogentext speichern"), start,
                                           QStringLiteral("Orvanto Fragebogentext (*.qft);;alle Dateien (*)"));
        if (datei.isEmpty())
            return;
        // Only a name without an extension is completed: "umfrage" becomes "umfrage.qft",
        // "umfrage.txt" stays as it is.
        if (QFileInfo(datei).suffix().isEmpty())
            datei += QStringLiteral(".qft");
        FragebogentextSpeichern(datei);
    });
    connect(MakeBtn, &QPushButton::clicked, this, &TComposerForm::MakeBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TComposerForm::HelpBtnClick);
    connect(transferBtn, &QPushButton::clicked, this, [this] { Uebertragen(1); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { Uebertragen(2); });
    connect(AlleUebernehmenBtn, &QPushButton::clicked, this, [this] { Uebertragen(3); });
    connect(DelBtn, &QPushButton::clicked, this, &TComposerForm::DelBtnClick);
    connect(alle, &QPushButton::clicked, this, &TComposerForm::CheckAllBtnClick);
    connect(keine, &QPushButton::clicked, this, &TComposerForm::ChecknoneBtnClick);
    connect(umgekehrt, &QPushButton::clicked, this, &TComposerForm::CheckInvertBtnClick);
    connect(allescbx, &QCheckBox::toggled, this, &TComposerForm::SpaltenBreiten);
    // seiteAnzeigen rebuilds the tabs with wechselt_ set, so only tab changes from elsewhere, such
    // as a click, switch the page here.
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int n) {
        if (!wechselt_)
            SeiteWechseln(n);
    });
    for (TFrageGitterAnsicht* g : {KatalogGrid, FbgGrid}) {
        connect(g, &TFrageGitterAnsicht::gedrueckt, this, [this, g] {
            aktGrid = g;
            SetAktivesGitter(g);
        });
        connect(g, &TFrageGitterAnsicht::markiert, this, &TComposerForm::loeschenFreigeben);
    }
    // Both signals are needed to follow fbg_: one reports a changed number of rows, the other a
    // model that was reset as a whole.
    connect(fbg_, &TFrageGitter::zeilenzahlGeaendert, this, &TComposerForm::ButtonsAnpassen);
    connect(fbg_, &QAbstractItemModel::modelReset, this, &TComposerForm::ButtonsAnpassen);
    connect(Panel7, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Kategorie neu"), this, &TComposerForm::KategorieNeu);
        m.addAction(QStringLiteral("Kategorie umbenennen"), this, &TComposerForm::KategorieUmbenennen);
        m.addAction(QStringLiteral("Kategorie löschen"), this, &TComposerForm::KategorieLoeschen);
        m.addAction(QStringLiteral("Kategorie speichern"), this, &TComposerForm::KategorieSpeichern);
        m.addAction(QStringLiteral("Alle Speichern"), this, &TComposerForm::KatalogSpeichern);
        m.exec(Panel7->mapToGlobal(p));
    });

    // Folders from the suite's settings file.
    iniDatei_ = QDir(programmOrdner_).filePath(QStringLiteral("orvanto4.ini"));
    const TKatalogOrdner ordner = KatalogOrdnerLesen(iniDatei_);
    fDatenpfad = ordner.daten;
    fKatalogpfad = ordner.katalog;

    // This also runs loeschenFreigeben, which reads aktGrid, the shown page and fbg_, so it has to
    // stay behind their setup.
    SetAktivesGitter(FbgGrid);
    loeschenFreigeben();
    ButtonsAnpassen();
    SpaltenBreiten();
}

TComposerForm::~TComposerForm() = default;

int TComposerForm::AktuelleSeite() const {
    // An empty tab bar reports -1, which is taken as page 0; the catalogue always has that page.
    return std::max(0, TabControl1->currentIndex());
}

// Takes over the start argument once the window is shown. The wish to start the main program again
// is noted before the question, so it holds even when the user declines to open the survey.
// Everything after the question applies only to an opened survey.
void TComposerForm::FormShow(const QStringList& args) {
    SatellitenFensterPlatzieren(this, true, true);
    const TKatalogStart start = KatalogStartLesen(args);
    OrvantoStarten = start.orvantoStarten;
    if (!FragebogenAnbieten(start))
        return;
    FragebogenOeffnen(start.pfad);
    aktdir = QFileInfo(start.pfad).absolutePath();
    QDir::setCurrent(aktdir);
    // closeEvent hands this path to the main program, so that it gets the survey opened here.
    NeustartArgument = start.pfad;
    // A survey path is stored on purpose of its folder: katalogOrdnerFuerSeite uses only that, so
    // single categories are saved beside the survey until category files are opened.
    letzteKategorieDatei_ = start.pfad;
    ButtonsAnpassen();
    SetAktivesGitter(FbgGrid);
}

// Shows page n, which must be a valid index, and matches the tab bar to the catalogue: surplus
// tabs are removed from the end, existing ones renamed and missing ones added. Going from pages A,
// B, C to A, C removes the third tab and renames the second to C.
void TComposerForm::seiteAnzeigen(int n) {
    KatalogGrid->setModel(katalog_->Gitter(n));
    // A page can be shown many times; without the unique connection each showing would add another
    // call of ButtonsAnpassen per change.
    connect(katalog_->Gitter(n), &TFrageGitter::zeilenzahlGeaendert, this, &TComposerForm::ButtonsAnpassen,
            Qt::UniqueConnection);
    // Removing, adding and selecting tabs can emit currentChanged. The flag keeps the handler from
    // calling SeiteWechseln while the tabs are only half matched.
    wechselt_ = true;
    while (TabControl1->count() > katalog_->Anzahl())
        TabControl1->removeTab(TabControl1->count() - 1);
    for (int i = 0; i < katalog_->Anzahl(); ++i) {
        if (i < TabControl1->count())
            TabControl1->setTabText(i, katalog_->Name(i));
        else
            TabControl1->addTab(katalog_->Name(i));
    }
    TabControl1->setCurrentIndex(n);
    wechselt_ = false;
    // The column settings are applied again because the view has just been given another model.
    SpaltenBreiten();
}

// Switches to a page and makes the catalogue the active grid. The index is clamped, so the -1 of a
// tab bar without a current tab leads to page 0.
void TComposerForm::SeiteWechseln(int n) {
    // Each page is its own grid model: nothing is copied back before another page is shown.
    seiteAnzeigen(std::clamp(n, 0, katalog_->Anzahl() - 1));
    SetAktivesGitter(KatalogGrid);
    ButtonsAnpassen();
}

// Loads the chosen files and shows the first page, also after a failure, since pages loaded before
// the faulty file remain. The error is reported last, when the window already matches the
// catalogue.
void TComposerForm::KategorienOeffnen(const QStringList& dateien) {
    QString fehler;
    const bool ok = katalog_->KategorienOeffnen(dateien, &fehler);
    if (!dateien.isEmpty()) {
        // The last file decides the folder for saving a single category, while the label shows the
        // folder of the first one.
        letzteKategorieDatei_ = dateien.last();
        PfadLabel(KatalogNamePnl, QDir::toNativeSeparators(QFileInfo(dateien.first()).absolutePath()) +
                                      QStringLiteral("..."));
    }
    // Loading may have deleted the grid that was shown or shifted the pages, so the view must be
    // given a current model.
    SeiteWechseln(0);
    if (fDatenpfad.isEmpty())
        fDatenpfad = fKatalogpfad;
    if (!ok)
        AskUser(QStringLiteral("Die Kategorie konnte nicht gelesen werden!\r\n") + fehler, mtError, mbOK);
}

namespace {

// Joins the page names with a "|" on both sides of each, for example "|leer|neu2|". A search for
// "|neu|" then does not hit "neu2". This works because a valid category name contains no "|".
QString seitenNamen(const TKatalog& k) {
    QString s = QStringLiteral("|");
    for (const QString& n : k.Namen())
        s += n + QLatin1Char('|');
    return s;
}

} // namespace

void TComposerForm::KategorieNeu() {
    TKategorieNameForm d(this);
    d.SeitenNamen = seitenNamen(*katalog_);
    // The suggestion counts the new page in: with one page present it is "neu2".
    d.SetKategorieName(QStringLiteral("neu") + QString::number(katalog_->Anzahl() + 1));
    // The catalogue gets the page first; its tab appears only when SeiteWechseln matches the tab
    // bar.
    if (RunModal(&d) == mrOk && d.okClicked)
        SeiteWechseln(katalog_->SeiteHinzufuegen(d.KategorieName()));
    ButtonsAnpassen();
}

void TComposerForm::KategorieUmbenennen() {
    TKategorieNameForm d(this);
    d.setWindowTitle(QStringLiteral("Kategorie umbenennen"));
    d.SeitenNamen = seitenNamen(*katalog_);
    d.SetKategorieName(katalog_->Name(AktuelleSeite()));
    if (RunModal(&d) == mrOk && d.okClicked) {
        // Only the page's name changes. A file saved under the old name stays on disk, and the
        // next save writes to the new name.
        katalog_->Umbenennen(AktuelleSeite(), d.KategorieName());
        seiteAnzeigen(AktuelleSeite());
    }
}

void TComposerForm::KategorieLoeschen() {
    const int n = AktuelleSeite();
    if (AskUser(QStringLiteral("Soll die Kategorie \"%1\" wirklich gelöscht werden?").arg(katalog_->Name(n)),
                mtConfirmation, mbYesNo) != mrYes)
        return;
    // The view lets go of the model before SeiteLoeschen deletes or empties the grid behind it.
    // SeiteWechseln then attaches the page whose index SeiteLoeschen returns. The category's file
    // is not touched.
    KatalogGrid->setModel(nullptr);
    SeiteWechseln(katalog_->SeiteLoeschen(n));
}

// The folder of the file opened last comes before the catalogue folder, so a single category goes
// back to where the user is working.
QString TComposerForm::katalogOrdnerFuerSeite() const {
    return letzteKategorieDatei_.isEmpty() ? fKatalogpfad : QFileInfo(letzteKategorieDatei_).absolutePath();
}

void TComposerForm::KategorieSpeichern() {
    const int n = AktuelleSeite();
    if (AskUser(QStringLiteral("Soll die Kategorie \"%1\" gespeichert werden?").arg(katalog_->Name(n)), mtConfirmation,
                mbYesNo) != mrYes)
        return;
    QString fehler;
    // With false for overwriting, the catalogue asks a second question when the file exists. A
    // refusal there returns Abgelehnt and is no error, so nothing is reported.
    if (katalog_->KategorieSpeichern(n, katalogOrdnerFuerSeite(), false, &fehler) == TKatalog::Speichern::Fehler)
        AskUser(QStringLiteral("Die Kategorie konnte nicht gespeichert werden!\r\n") + fehler, mtError, mbOK);
}

// Saves the pages picked in the dialog into the folder picked there. The folder is created
// beforehand so that the dialog can start in it.
void TComposerForm::KatalogSpeichern() {
    QString ordner = fKatalogpfad.isEmpty() ? katalogOrdnerFuerSeite() : fKatalogpfad;
    OrdnerAnlegen(ordner);
    TSaveKatalogDlg d(this);
    d.SetDateiliste(katalog_->Namen());
    d.SetInitialdir(ordner);
    if (RunModal(&d) != mrOk)
        return;
    for (const QString& name : d.Dateiliste()) {
        QString fehler;
        // The dialog deals in names, so each is turned back into an index; among equal names
        // SeitenIndex finds the last page. A refused overwrite moves on to the next name, while an
        // error ends the loop and leaves the files already written.
        if (katalog_->KategorieSpeichern(katalog_->SeitenIndex(name), d.neuPfad(), d.ueberschreiben(), &fehler) ==
            TKatalog::Speichern::Fehler) {
            AskUser(QStringLiteral("Die Kategorie konnte nicht gespeichert werden!\r\n") + fehler, mtError, mbOK);
            break;
        }
    }
    // The chosen folder becomes the catalogue folder for later dialogs in this run; the settings
    // file is not written here.
    fKatalogpfad = d.neuPfad();
}

// Replaces the whole questionnaire grid with the questions of a survey. The rows are set even when
// reading fails, so the former content is gone and the grid shows what the reader delivered. The
// message follows after that.
void TComposerForm::FragebogenOeffnen(const QString& qdf) {
    QList<TFrageGitter::Zeile> zeilen;
    QString fehler;
    const bool ok = FragebogenZeilenLesen(*tf_, qdf, zeilen, &fehler);
    fbg_->KopfzeileSetzen();
    fbg_->SetZeilen(zeilen);
    PfadLabel(FbgNamePnl, QDir::toNativeSeparators(qdf));
    if (!ok)
        AskUser(QStringLiteral("Der Fragebogen konnte nicht gelesen werden!\r\n") + fehler, mtError, mbOK);
    ButtonsAnpassen();
}

void TComposerForm::NeuBtnClick() {
    // An empty grid is cleared without a question, as nothing can be lost.
    if (fbg_->rowCount() >= 1 &&
        AskUser(QStringLiteral("Soll die Zusammenstellung wirklich gelöscht werden?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    fbg_->Leeren();
    FbgNamePnl->clear();
    ButtonsAnpassen();
}

// Writes the grid in the same line form and encoding as a category file. False means that there
// were no rows, which gives no message, or that writing failed, which does.
bool TComposerForm::FragebogentextSpeichern(const QString& datei) {
    if (fbg_->rowCount() < 1)
        return false;
    QString fehler;
    if (!KategorieSchreiben(datei, fbg_->GridToList(), &fehler)) {
        AskUser(QStringLiteral("Der Fragebogentext konnte nicht gespeichert werden!\r\n") + fehler, mtError, mbOK);
        return false;
    }
    return true;
}

// Gives the number of marked questions and offers to mark them all when there are none. The result
// is 0 only for an empty grid or when the user declines, and MakeBtnClick stops on it. After
// agreement, a grid of 12 rows gives 12.
int TComposerForm::markierteZaehlen() {
    int n = fbg_->Markierte();
    if (n == 0 && fbg_->rowCount() > 0 &&
        AskUser(QStringLiteral("Es sind keine Fragen markiert!\r\nJetzt alle markieren?"), mtConfirmation, mbYesNo) ==
            mrYes) {
        fbg_->AlleMarkieren();
        n = fbg_->rowCount();
    }
    return n;
}

// Runs the wizard and returns the path of the new survey, or an empty string when the user
// cancelled or the wizard reports no success. The callback refers to this window, which is sound
// because the dialog lives only within this call.
QString TComposerForm::neuerFragebogen() {
    TNeuDlgB d(this);
    QString start = aktdir;
    // The start folder is the first one known: that of the last questionnaire, the catalogue
    // folder, then the user's documents.
    if (start.isEmpty())
        start = fKatalogpfad;
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    d.SetPfad(start);
    // The survey is made from the rows within the wizard's last step, so that the wizard says it
    // is ready only once its files exist.
    d.befragungAnlegen = [this](const QString& qdf, QString* fehler) {
        if (QFileInfo::exists(qdf) &&
            AskUser(QStringLiteral("Den Fragebogen ") + QFileInfo(qdf).fileName() +
                        QStringLiteral(" gibt es bereits. Soll er überschrieben werden?"),
                    mtConfirmation, mbYesNo) != mrYes)
            return false;
        return Erzeugen(qdf, fehler);
    };
    // Closing the dialog without cancelling is not enough; Erfolg must confirm it as well.
    if (RunModal(&d) == mrCancel || !d.Erfolg())
        return {};
    return d.GetFragebogenDateiName();
}

void TComposerForm::MakeBtnClick() {
    // Marks act on the active grid, so the questionnaire is made active and the marking buttons
    // refer to the grid the next question is about.
    SetAktivesGitter(FbgGrid);
    if (markierteZaehlen() == 0)
        return;
    // Every row is checked before the wizard asks for a place: a row that cannot become a question
    // stops the run before anything is made.
    const QString pruefung = ZeilenPruefen(fbg_->Zeilen());
    if (!pruefung.isEmpty()) {
        AskUser(QStringLiteral("Der Fragebogen kann nicht erzeugt werden!\r\n") + pruefung, mtError, mbOK);
        return;
    }
    neuerFragebogen();
}

// Makes the survey files from a copy of the rows, so a failed run leaves the grid unchanged. The
// error text goes to meldung if the caller gave one, otherwise into a message box, so that the
// user does not see it twice.
bool TComposerForm::Erzeugen(const QString& qdf, QString* meldung) {
    QList<TFrageGitter::Zeile> zeilen = fbg_->Zeilen();
    QString fehler;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = FragebogenErzeugen(*tf_, qdf, zeilen, &fehler);
    // The wait cursor is taken back before any message can open.
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        // An empty text or "abgebrochen" counts as a stop without a message; the caller still gets
        // false.
        if (!fehler.isEmpty() && fehler != QLatin1String("abgebrochen")) {
            if (meldung)
                *meldung = fehler;
            else
                AskUser(fehler, mtError, mbOK);
        }
        return false;
    }
    // The grid keeps the values the row rules wrote.
    for (int r = 0; r < zeilen.size(); ++r)
        for (int c : {int(TFrageGitter::colMaxskala), int(TFrageGitter::colSonstiges), int(TFrageGitter::colOhneMitte),
                      int(TFrageGitter::colAbsteigend)})
            fbg_->SetZelle(r, c, zeilen.at(r).at(c));
    // By now the four columns have been copied back by row number, which relies on the rows still
    // being in grid order.
    return true;
}

void TComposerForm::HelpBtnClick() {
    // The guide lies on the suite's document service, the one OrvDocs asks for its documents.
    const QString dienst = GetDokumentDienst(iniDatei_);
    // Without an entry for the service no address can be formed, so the message names the key to
    // set.
    if (dienst.isEmpty()) {
        AskUser(QStringLiteral("Für die Anleitung des Composers ist kein Dokumentenservice eingerichtet.\r\n"
                               "(orvanto4.ini, Abschnitt [data], Schlüssel docservice)"),
                mtInformation, mbOK);
        return;
    }
    DesktopZeigen(DokumentDienstAdresse(dienst, QStringLiteral("/_docs/all/OrvComposer-Anleitung.pdf")),
                  QStringLiteral("Die Anleitung des Composers"));
}

// Moves questions between the shown page and the questionnaire. Tag 1 takes the marked catalogue
// rows down, tag 2 the marked questionnaire rows up, and tag 3 marks the whole page first and then
// acts like tag 1.
void TComposerForm::Uebertragen(int tag) {
    TFrageGitter* katalog = katalog_->Gitter(AktuelleSeite());
    if (tag == 3)
        katalog->AlleMarkieren();
    if (tag == 2)
        fbg_->ZeilenUebertragen(*katalog);
    else
        katalog->ZeilenUebertragen(*fbg_);
    loeschenFreigeben();
    ButtonsAnpassen();
}

void TComposerForm::DelBtnClick() {
    // Gitter gives null for a view without a model; in that case only the buttons are refreshed.
    if (TFrageGitter* g = aktGrid ? aktGrid->Gitter() : nullptr)
        g->MarkierteLoeschen();
    loeschenFreigeben();
    ButtonsAnpassen();
}

void TComposerForm::CheckAllBtnClick() {
    // The three marking buttons work on factiveGrid, the one whose heading is coloured. Changing
    // marks in code has to be followed by loeschenFreigeben, which updates the buttons that depend
    // on them.
    if (TFrageGitter* g = factiveGrid->Gitter())
        g->AlleMarkieren();
    loeschenFreigeben();
}

void TComposerForm::ChecknoneBtnClick() {
    if (TFrageGitter* g = factiveGrid->Gitter())
        g->KeineMarkieren();
    loeschenFreigeben();
}

void TComposerForm::CheckInvertBtnClick() {
    if (TFrageGitter* g = factiveGrid->Gitter())
        g->Umkehren();
    loeschenFreigeben();
}

// Enables the buttons that need marked rows, each by its own source: deleting looks at aktGrid,
// taking down at the shown page and taking up at the questionnaire. Call it after every change of
// marks or of the active grid.
void TComposerForm::loeschenFreigeben() {
    TFrageGitter* g = aktGrid ? aktGrid->Gitter() : nullptr;
    const bool markiert = g && g->Markierte() > 0;
    DelBtn->setEnabled(markiert);
    // The tab index must name an existing page here, as Gitter returns null outside the range.
    // After pages were removed, the tab bar therefore has to be matched first.
    transferBtn->setEnabled(katalog_->Gitter(AktuelleSeite())->Markierte() > 0);
    SpeedButton2->setEnabled(fbg_->Markierte() > 0);
}

// Sets the buttons that depend on the number of rows and ends with those that depend on marks, so
// one call after a change of content covers both.
void TComposerForm::ButtonsAnpassen() {
    // A grid holds only real questions here (no empty placeholder row), so one question is enough.
    const bool fragebogen = fbg_->rowCount() >= 1;
    SaveBtn->setEnabled(fragebogen);
    MakeBtn->setEnabled(fragebogen);
    // Both catalogue buttons follow the page shown, so they are refreshed on each page change too.
    SaveKatalogBtn->setEnabled(katalog_->Gitter(AktuelleSeite())->rowCount() >= 1);
    AlleUebernehmenBtn->setEnabled(katalog_->Gitter(AktuelleSeite())->rowCount() >= 1);
    loeschenFreigeben();
}

// Records the active grid and shows it by colour: its heading gets the colour of its area and the
// other turns grey.
void TComposerForm::SetAktivesGitter(TFrageGitterAnsicht* grid) {
    factiveGrid = grid;
    Hintergrund(FbgKopf, grid == FbgGrid ? FbgFarbe : Grau);
    Hintergrund(KatalogKopf, grid == KatalogGrid ? KatalogFarbe : Grau);
    loeschenFreigeben();
}

// Sets widths and visibility in both views from the width of the catalogue panel, so their columns
// stay aligned. At a width of 900, a narrow column gets 20, a medium one 113 and each of the two
// wide ones (912 - 60 - 226) / 2 - 15 = 298. The wide columns never fall below 60, so on a very
// narrow panel the grid may be wider than its view.
void TComposerForm::SpaltenBreiten() {
    const int w = Panel7->width();
    const int n = int(std::lround(w / 45.0));
    const int acht = int(std::lround(w / 8.0));
    const int halb = std::max(60, (w + 12 - 3 * n - 2 * acht) / 2 - 15);
    const bool alles = allescbx->isChecked();
    for (TFrageGitterAnsicht* g : {KatalogGrid, FbgGrid}) {
        // Hiding and sizing act on the columns of a model, so a view that has none is left out.
        if (!g->model())
            continue;
        for (int c = 0; c < TFrageGitter::Spalten; ++c) {
            int breite = n;
            bool sichtbar = true;
            // The question and item columns share the remaining room. Heading and dropdown text,
            // like the columns after colAnzahl, show only with "Alles sichtbar". That last test
            // compares positions, so a column added behind colAnzahl is hidden by default.
            if (c == TFrageGitter::colFrage || c == TFrageGitter::colItems)
                breite = halb;
            else if (c == TFrageGitter::colKurz || c == TFrageGitter::colHinweise)
                breite = acht;
            else if (c == TFrageGitter::colUeberschrift || c == TFrageGitter::colDropdowntext)
                sichtbar = alles, breite = acht;
            else if (c > TFrageGitter::colAnzahl)
                sichtbar = alles;
            g->setColumnHidden(c, !sichtbar);
            // A narrow column is never narrower than its heading ("Anzahl" whole, not "nzal").
            g->setColumnWidth(c, std::max({breite, 20, KopfBreite(g, c)}));
        }
    }
}

bool TComposerForm::eventFilter(QObject* watched, QEvent* event) {
    // The column widths follow the catalogue area's width.
    if (watched == Panel7 && event->type() == QEvent::Resize)
        SpaltenBreiten();
    // The event is passed on, so the panel still handles its own resizing.
    return QWidget::eventFilter(watched, event);
}

// Starts the main program again if the start argument asked for it, with the survey opened in
// FormShow.
void TComposerForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (OrvantoStarten)
        HauptprogrammStarten(programmOrdner_, NeustartArgument);
    // Clearing the flag keeps a second close event from starting the main program twice.
    OrvantoStarten = false;
}
