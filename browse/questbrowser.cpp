// The questionnaire browser's window.
#include "browse/questbrowser.h"
#include "common/controls/pfadlabel.h"

#include "browse/core/suchwurzeln.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/starterrors.h"
#include "common/base/tanliste.h"
#include "common/base/textfile.h"
#include "common/controls/desktopzeigen.h"
#include "common/controls/satellitenplatz.h"
#include "common/launch/programstarter.h"
#include "common/launch/programtable.h"
#include "common/settings/settings.h"
#include "platform/browser/browserview.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Runs the browser window: a search fills the tabs, a click on a find fills its details, and a
// click on a detail row opens a view, a folder or the main program. The search and the check of a
// whole branch share one worker thread, arbeit_; abwarten keeps a second run from starting and
// abbruch_ asks the current one to stop. The worker code here touches no widgets: timers poll a
// text under a mutex and an atomic counter, and results return through queued calls. Starten must
// come first, as it loads the recent list.
const QString kNichtGenutzt = QStringLiteral("Orvanto wurde noch nicht genutzt,\r\nes gibt keine Informationen zu "
                                             "Befragungen!\r\n\r\nquest_browser wird beendet.");

QTableView* tabelle(QWidget* eltern, QAbstractItemModel* modell) {
    auto* t = new QTableView(eltern);
    // The view does not take ownership, so the window's own member models can be passed in.
    t->setModel(modell);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(20);
    return t;
}

// Widths follow the contents within limits: an empty column still gets `minimum`, and a long path
// is cut at `maximum`.
void spaltenAnpassen(QTableView* t, int minimum, int maximum) {
    t->resizeColumnsToContents();
    for (int c = 0; c < t->model()->columnCount(); ++c)
        t->setColumnWidth(c, qBound(minimum, t->columnWidth(c), maximum));
}

// Scale against 96 dpi: 144 dpi gives 1.5. Without a screen the factor is 1.
double dpiFaktor(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() / 96.0 : 1.0;
}

} // namespace

QString DspAdresseUmschreiben(const QString& url) {
    const QString von = ReadIniString(Settings().SuiteIniPath, QStringLiteral("data"), QStringLiteral("dsphostvon"), {});
    const QString nach = ReadIniString(Settings().SuiteIniPath, QStringLiteral("data"), QStringLiteral("dsphostnach"), {});
    // Without a host to replace, the address is returned exactly as written; otherwise it passes
    // through QUrl, even when the host does not match.
    if (von.isEmpty())
        return url;
    QUrl u(url);
    if (u.host().compare(von, Qt::CaseInsensitive) == 0 && !nach.isEmpty())
        u.setHost(nach);
    return u.toString();
}

TForm1::TForm1(const QString& lru, QWidget* parent) : QMainWindow(parent), lruname(lru) {
    setWindowTitle(QStringLiteral("quest_browser"));
    QPalette hinweis = QToolTip::palette();
    hinweis.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xF0, 0xDF));
    // The tooltip palette belongs to the whole application, not just to this window.
    QToolTip::setPalette(hinweis);
    if (lruname.isEmpty())
        lruname = Settings().DataFolder + QStringLiteral("orvanto4.lru");
    auto* zentrum = new QWidget(this);
    setCentralWidget(zentrum);
    auto* haupt = new QVBoxLayout(zentrum);

    // search bar
    auto* leiste = new QHBoxLayout;
    FbgsSuchenBtn = new QPushButton(QStringLiteral("Neue Suche"), zentrum);
    CheckBox1 = new QCheckBox(QStringLiteral("Name enthält:"), zentrum);
    Edit1 = new QLineEdit(QStringLiteral("test"), zentrum);
    Edit1->hide();
    ZeitraumCbx = new QCheckBox(QStringLiteral("Zeitraum:"), zentrum);
    vonPicker = new QDateEdit(QDate::currentDate(), zentrum);
    bisPicker = new QDateEdit(QDate::currentDate(), zentrum);
    vonPicker->setCalendarPopup(true);
    bisPicker->setCalendarPopup(true);
    NetLWchk = new QCheckBox(QStringLiteral("Auch Netzlaufwerke durchsuchen"), zentrum);
    SpeedButton2 = new QPushButton(QStringLiteral("Pfad hinzufügen"), zentrum);
    PfadentfernenBtn = new QPushButton(QStringLiteral("Pfad entfernen"), zentrum);
    for (QWidget* w : std::initializer_list<QWidget*>{FbgsSuchenBtn, CheckBox1, Edit1, ZeitraumCbx, vonPicker,
                                                      bisPicker})
        leiste->addWidget(w);
    leiste->addStretch();
    haupt->addLayout(leiste);
    auto* leiste2 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{NetLWchk, SpeedButton2, PfadentfernenBtn})
        leiste2->addWidget(w);
    leiste2->addStretch();
    haupt->addLayout(leiste2);

    auto* teiler = new QSplitter(Qt::Vertical, zentrum);
    auto* oben = new QSplitter(Qt::Horizontal, teiler);
    auto* links = new QWidget(oben);
    auto* ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(new QLabel(QStringLiteral("Alle Fragebögen"), links));
    TabSet1 = new QTabBar(links);
    TabSet1->setExpanding(false);
    ll->addWidget(TabSet1);
    StringGrid1 = tabelle(links, &Dateiliste);
    ll->addWidget(StringGrid1);
    auto* mitte = new QWidget(oben);
    auto* ml = new QVBoxLayout(mitte);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(new QLabel(QStringLiteral("Details - Ein Fragebogen"), mitte));
    DetailsLbl = new QLabel(mitte);
    ml->addWidget(DetailsLbl);
    StringGrid2 = tabelle(mitte, &Details);
    StringGrid2->setItemDelegate(new TAktionDelegate(StringGrid2));
    StringGrid2->setSelectionMode(QAbstractItemView::NoSelection);
    ml->addWidget(StringGrid2);
    HeaderPanel4 = new QWidget(oben);
    auto* vl = new QVBoxLayout(HeaderPanel4);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addWidget(new QLabel(QStringLiteral("Datei bearbeiten"), HeaderPanel4));
    ViewerLbl = new QLabel(QStringLiteral("- Eine Aktion wählen -"), HeaderPanel4);
    vl->addWidget(ViewerLbl);
    Ansicht = new QStackedWidget(HeaderPanel4);
    Memo4 = new QPlainTextEdit(Ansicht);
    Memo4->setReadOnly(true);
    // Page 1 stays an empty frame until browserZeigen puts the browser view into its layout.
    auto* browserPlatz = new QWidget(Ansicht);
    browserPlatz->setLayout(new QVBoxLayout);
    browserPlatz->layout()->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(Ansicht);
    Image1->setAlignment(Qt::AlignCenter);
    AnsichtModell = new QStandardItemModel(this);
    AnsichtGrid = tabelle(Ansicht, AnsichtModell);
    // The order of adding fixes the page numbers ansichtZeigen is called with: 0 text, 1 browser,
    // 2 picture, 3 grid.
    Ansicht->addWidget(Memo4);
    Ansicht->addWidget(browserPlatz);
    Ansicht->addWidget(Image1);
    Ansicht->addWidget(AnsichtGrid);
    vl->addWidget(Ansicht);
    HeaderPanel4->hide();

    auto* unten = new QWidget(teiler);
    auto* ul = new QVBoxLayout(unten);
    ul->setContentsMargins(0, 0, 0, 0);
    auto* ulz = new QHBoxLayout;
    ulz->addWidget(new QLabel(QStringLiteral("Details - Fragebögen aus einem Ordnerzweig"), unten));
    AlleCheckenBtn = new QPushButton(QStringLiteral("Details zeigen"), unten);
    DetailsStopBtn = new QPushButton(QStringLiteral("Abbrechen"), unten);
    DetailsStopBtn->setEnabled(false);
    Fortschritt = new QProgressBar(unten);
    Fortschritt->setValue(0);
    ulz->addWidget(AlleCheckenBtn);
    ulz->addWidget(DetailsStopBtn);
    ulz->addWidget(Fortschritt, 1);
    auto* gruppe = new QButtonGroup(this);
    FilterFehler = new QRadioButton(QStringLiteral("alle fehlerhaften"), unten);
    FilterAus = new QRadioButton(QStringLiteral("Filter aus"), unten);
    FilterAngemeldet = new QRadioButton(QStringLiteral("angemeldet"), unten);
    FilterScan = new QRadioButton(QStringLiteral("Scan"), unten);
    FilterTans = new QRadioButton(QStringLiteral("TANs"), unten);
    FilterPin = new QRadioButton(QStringLiteral("PIN"), unten);
    auto* filterZeile = new QHBoxLayout;
    for (QRadioButton* r : {FilterFehler, FilterAus, FilterAngemeldet, FilterScan, FilterTans, FilterPin}) {
        gruppe->addButton(r);
        filterZeile->addWidget(r);
    }
    filterZeile->addStretch();
    // The filter is read when a branch check starts, so choosing another one takes effect with the
    // next run.
    FilterAus->setChecked(true);
    ul->addLayout(ulz);
    ul->addLayout(filterZeile);
    TabelleLbl = new QLabel(unten);
    ul->addWidget(TabelleLbl);
    StringGrid3 = tabelle(unten, &Tabelle);
    StringGrid3->setToolTip(QStringLiteral("Sortieren: Mausklick in Überschrift\nlinke Maustaste:    aufsteigend\n"
                                           "rechte Maustaste:  absteigend"));
    StringGrid3->horizontalHeader()->setSectionsClickable(false);
    // The header's own clicking is off; mouse events of a header arrive at its viewport, so the
    // filter has to sit there to see them.
    StringGrid3->horizontalHeader()->viewport()->installEventFilter(this);
    ul->addWidget(StringGrid3);
    haupt->addWidget(teiler, 1);

    // splash over the window's top left corner
    SplashPnl = new QWidget(zentrum);
    SplashPnl->setAutoFillBackground(true);
    auto* sp = new QVBoxLayout(SplashPnl);
    // The panel keeps the size it is given: the text wraps and a long folder name is cut, so that
    // "STOP" stays whole within it.
    auto* einleitung =
        new QLabel(QStringLiteral("quest_browser durchsucht die bekannten Ordner nach Fragebogendateien."), SplashPnl);
    einleitung->setWordWrap(true);
    sp->addWidget(einleitung);
    SplashMemo = new QPlainTextEdit(SplashPnl);
    SplashMemo->setReadOnly(true);
    sp->addWidget(SplashMemo);
    SplashOrdnerLbl = new QLabel(SplashPnl);
    SplashOrdnerLbl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sp->addWidget(SplashOrdnerLbl);
    SplashIndikator = new QProgressBar(SplashPnl);
    // An empty range makes the bar a busy indicator, as the number of folders is not known
    // beforehand.
    SplashIndikator->setRange(0, 0);
    sp->addWidget(SplashIndikator);
    StopBtn = new QPushButton(QStringLiteral("STOP"), SplashPnl);
    sp->addWidget(StopBtn);
    SplashPnl->hide();

    // panel of "Pfad entfernen"
    EntfernenPnl = new QWidget(zentrum);
    EntfernenPnl->setAutoFillBackground(true);
    auto* ep = new QVBoxLayout(EntfernenPnl);
    EntfernenListe = new QListWidget(EntfernenPnl);
    ep->addWidget(EntfernenListe);
    auto* eb = new QHBoxLayout;
    EntfernenOKBtn = new QPushButton(QStringLiteral("OK"), EntfernenPnl);
    EntfernenabbruchBtn = new QPushButton(QStringLiteral("Abbrechen"), EntfernenPnl);
    eb->addWidget(EntfernenOKBtn);
    eb->addWidget(EntfernenabbruchBtn);
    ep->addLayout(eb);
    EntfernenPnl->hide();

    Timer3 = new QTimer(this);
    Timer3->setInterval(250);
    // The walk reports far more often than a label can usefully change, so it only stores its
    // latest text and this timer fetches it four times a second. The mutex is needed because the
    // worker writes the same string.
    connect(Timer3, &QTimer::timeout, this, [this] {
        QMutexLocker l(&meldungSperre_);
        SplashOrdnerLbl->setText(letzteMeldung_);
    });
    DetailTimer = new QTimer(this);
    DetailTimer->setInterval(100);
    connect(DetailTimer, &QTimer::timeout, this, [this] { Fortschritt->setValue(erledigt_.load()); });

    connect(FbgsSuchenBtn, &QPushButton::clicked, this, &TForm1::FbgsSuchenBtnClick);
    connect(CheckBox1, &QCheckBox::toggled, Edit1, &QWidget::setVisible);
    // Changing a date switches the period filter on, so a chosen day is not ignored for want of
    // the tick.
    connect(vonPicker, &QDateEdit::dateChanged, this, [this] { ZeitraumCbx->setChecked(true); });
    connect(bisPicker, &QDateEdit::dateChanged, this, [this] { ZeitraumCbx->setChecked(true); });
    connect(TabSet1, &QTabBar::currentChanged, this, &TForm1::TabSet1Change);
    connect(StringGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { DateiZeigen(i.row()); });
    // Detail rows are counted from 1 in AktionAusfuehren, model rows from 0.
    connect(StringGrid2, &QTableView::clicked, this, [this](const QModelIndex& i) { AktionAusfuehren(i.row() + 1); });
    connect(StringGrid3, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // nrVon gives the number of the file in the list above, counted from 1, so the click finds
        // the right file even after sorting or filtering.
        if (Tabelle.rowCount() > 1)
            DateiZeigen(Tabelle.nrVon(i.row()) - 1);
    });
    connect(SpeedButton2, &QPushButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(PfadentfernenBtn, &QPushButton::clicked, this, &TForm1::PfadentfernenBtnClick);
    connect(EntfernenOKBtn, &QPushButton::clicked, this, &TForm1::EntfernenOKBtnClick);
    connect(EntfernenabbruchBtn, &QPushButton::clicked, EntfernenPnl, &QWidget::hide);
    connect(AlleCheckenBtn, &QPushButton::clicked, this, &TForm1::AlleCheckenBtnClick);
    // Only raises the flag: the worker ends at its next check and reports back as usual, and that
    // report is what makes the window ready again.
    connect(StopBtn, &QPushButton::clicked, this, [this] { abbruch_ = true; });
    connect(DetailsStopBtn, &QPushButton::clicked, this, [this] { abbruch_ = true; });
}

// The worker uses members of this window, so it must have ended before they are destroyed. The
// flag is raised before the wait to keep it short.
TForm1::~TForm1() {
    abbruch_ = true;
    if (arbeit_) {
        arbeit_->wait();
        delete arbeit_;
    }
}

// Sizes are given for 96 dpi and scaled: 600 x 420 at 120 dpi asks for 750 x 525, then is limited
// to what the screen has free.
void TForm1::fenstergroesse(int breite, int hoehe) {
    const double f = dpiFaktor(this);
    // never larger than the screen shows with the window's frame
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect frei = s ? s->availableGeometry() : QRect(0, 0, 1200, 900);
    // The real frame is known only once the window is on the screen; before that 10 x 40 pixels
    // are assumed.
    const QSize rahmen = isVisible() ? frameGeometry().size() - size() : QSize(10, 40);
    const int oben = Settings().userwindow != 0 ? qMax(0, Settings().usertop) : 5;
    resize(qMin(int(breite * f), frei.width() - rahmen.width()),
           qMin(int(hoehe * f), frei.height() - rahmen.height() - oben));
    SatellitenFensterPlatzieren(this, false);
    // The small start size is never maximised; the 1200 wide call after the first search is,
    // unless the settings hold a window of the user's own.
    if (Settings().userwindow == 0 && breite > 600)
        showMaximized();
}

void TForm1::splashZeigen(bool an) {
    if (an) {
        // The panel belongs to no layout, so it has to be sized by hand and raised above the
        // widgets it covers.
        splashEinpassen();
        SplashPnl->raise();
    }
    SplashPnl->setVisible(an);
}

void TForm1::splashEinpassen() {
    SplashPnl->setGeometry(0, 0, qMin(600, centralWidget()->width()), qMin(420, centralWidget()->height()));
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The splash stays within the window when the window is made smaller (to fit its screen).
    if (SplashPnl->isVisible())
        splashEinpassen();
}

void TForm1::ZeigeStartFortschritt(const QString& zeile) {
    if (SplashPnl->isVisible())
        SplashMemo->appendPlainText(zeile);
}

// Returns false when there is no readable recent list; the caller then must not enter the event
// loop. The network mounts are read here once and used by every later search.
bool TForm1::Starten() {
    netzlaufwerke = GetNetworkDriveNames();
    fenstergroesse(600, 420);
    QStringList zeilen;
    // The file check comes first, so that a folder of that name is treated like a missing list.
    if (!QFileInfo(lruname).isFile() || !ReadTextLines(lruname, zeilen)) {
        AskUser(kNichtGenutzt, mtWarning, mbOK);
        close();
        return false;
    }
    for (const QString& z : zeilen)
        if (!z.trimmed().isEmpty())
            lrulist << z;
    splashZeigen(true);
    // Only queued here: the search begins a second later from the event loop, when the window and
    // its splash can be painted.
    QTimer::singleShot(1000, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Connected before the search starts and for one signal only: the first result enlarges
        // the window and takes the wait cursor back, later searches leave both alone.
        connect(this, &TForm1::SucheFertig, this, [this] {
            fenstergroesse(1200, 900);
            splashZeigen(false);
            QApplication::restoreOverrideCursor();
        }, Qt::SingleShotConnection);
        FbgsSuchenBtnClick();
    });
    return true;
}

void TForm1::FbgsSuchenBtnClick() {
    // While a worker runs its result is still to come; a second start would mix the two.
    if (abwarten)
        return;
    if (lrulist.isEmpty()) {
        AskUser(kNichtGenutzt, mtWarning, mbOK);
        close();
        return;
    }
    abwarten = true;
    splashZeigen(true);
    SplashMemo->clear();
    namenssuche = CheckBox1->isChecked();
    dateilisten.clear();
    // Removing tabs can emit currentChanged; TabSet1Change ignores it because abwarten is already
    // set.
    while (TabSet1->count() > 0)
        TabSet1->removeTab(0);
    Dateiliste.leeren();
    Timer3->start();
    SplashMemo->appendPlainText(QStringLiteral("Verzeichnisse suchen ..."));
    const QStringList wurzeln = CollectSearchRoots(lrulist, NetLWchk->isChecked(), netzlaufwerke);
    for (const QString& w : wurzeln)
        SplashMemo->appendPlainText(w);
    // The settings are copied from the widgets before the thread starts, since widgets may only be
    // used on the window's thread.
    TSuchOptionen opt;
    opt.namenssuche = namenssuche;
    opt.name = Edit1->text();
    opt.zeitraum = ZeitraumCbx->isChecked();
    opt.von = vonPicker->date();
    opt.bis = bisPicker->date();
    // A stop from the run before would otherwise end the new one at once.
    abbruch_ = false;
    // abwarten is cleared only by the old worker's result, which it posts as its last step, so
    // this wait merely covers the thread's end.
    if (arbeit_) {
        arbeit_->wait();
        delete arbeit_;
    }
    // Roots and options are captured by value; the worker shares with the window only the guarded
    // text and the stop flag.
    arbeit_ = QThread::create([this, wurzeln, opt] {
        TSuchMelder melder{[this](const QString& s) {
                               QMutexLocker l(&meldungSperre_);
                               letzteMeldung_ = s;
                           },
                           &abbruch_};
        const TSuchErgebnis e = SearchQuestionnaires(wurzeln, opt, melder);
        // Queued to the window's thread, where the widgets may be changed; the result travels as a
        // copy.
        QMetaObject::invokeMethod(this, [this, e] { sucheBeendet(e); }, Qt::QueuedConnection);
    });
    arbeit_->start();
}

// Runs on the window's thread, after a stopped search too; the finds delivered up to then are
// shown.
void TForm1::sucheBeendet(const TSuchErgebnis& e) {
    for (const QString& z : e.protokoll)
        SplashMemo->appendPlainText(z);
    for (const QString& f : e.fehler)
        SplashMemo->appendPlainText(f);
    if (e.abgebrochen)
        SplashMemo->appendPlainText(QStringLiteral("Suche abgebrochen."));
    // Tab and list share their index: tab i shows dateilisten[i], so the tabs are added in the
    // same order.
    dateilisten = e.reiter;
    // The first tab added becomes current and would signal it while the bar is still being filled.
    TabSet1->blockSignals(true);
    for (const TSuchReiter& r : dateilisten)
        TabSet1->addTab(r.titel);
    TabSet1->blockSignals(false);
    Timer3->stop();
    // Must be cleared before the tab is chosen, because TabSet1Change does nothing while it is
    // set.
    abwarten = false;
    // Tab 0 collects all finds; when there is a root with a tab of its own, the first of these is
    // opened instead.
    const int reiter = TabSet1->count() >= 2 ? 1 : 0;
    TabSet1->setCurrentIndex(reiter);
    // setCurrentIndex emits nothing when that tab is already current, as with a single tab, so the
    // grid is filled by a direct call.
    TabSet1Change(reiter);
    splashZeigen(false);
    emit SucheFertig();
}

void TForm1::TabSet1Change(int reiter) {
    // An empty tab bar reports index -1.
    if (abwarten || reiter < 0 || reiter >= dateilisten.size())
        return;
    Dateiliste.setReiter(dateilisten[reiter]);
    StringGrid1->setColumnWidth(0, 30);
    StringGrid1->setColumnWidth(1, 450);
    StringGrid1->setColumnWidth(2, 210);
    // Details and table refer to rows of the tab just left, so they are emptied with the change.
    Details.leeren();
    Tabelle.leeren();
}

// The bounds check covers rows that no longer exist; callers take the empty text as "no such
// file".
QString TForm1::pfadVonZeile(int zeile) const {
    if (zeile < 0 || zeile >= Dateiliste.reiter().funde.size())
        return {};
    return Dateiliste.reiter().pfad(zeile);
}

void TForm1::DateiZeigen(int zeile) {
    const QString pfad = pfadVonZeile(zeile);
    if (pfad.isEmpty())
        return;
    StringGrid1->selectRow(zeile);
    ansichtZeigen(0, QStringLiteral("- Eine Aktion wählen -"));
    Memo4->clear();
    // Has to follow ansichtZeigen, which shows the panel again when it was open.
    HeaderPanel4->hide();
    DetailsLbl->setText(QStringLiteral("Details: ") + QFileInfo(pfad).fileName());
    aFrabo = pfad;
    Details.setDetails(ReadQuestionnaireDetails(pfad));
    spaltenAnpassen(StringGrid2, 30, 200);
    // The table counts files from 1. A file the filter dropped, or a table not filled yet, has no
    // row there, and the old selection is then taken away.
    const int t = Tabelle.zeileVon(zeile + 1);
    if (t >= 0) {
        StringGrid3->selectRow(t);
        StringGrid3->scrollTo(Tabelle.index(t, 0));
    } else {
        StringGrid3->clearSelection();
    }
}

void TForm1::ansichtZeigen(int seite, const QString& titel) {
    Ansicht->setCurrentIndex(seite);
    PfadLabel(ViewerLbl, titel);
    if (seite != 0 || !HeaderPanel4->isHidden()) {
        HeaderPanel4->show();
        if (auto* s = qobject_cast<QSplitter*>(HeaderPanel4->parentWidget())) {
            // The viewer gets about half: of 1205 pixels 600 go to it, and the remaining 605 are
            // split into 302 and 303. The three indexes stand for the three children of the
            // horizontal splitter, in the order they were created.
            const int breite = (s->width() / 12) * 6;
            QList<int> g = s->sizes();
            const int rest = s->width() - breite;
            g[0] = rest / 2;
            g[1] = rest - rest / 2;
            g[2] = breite;
            s->setSizes(g);
        }
    }
}

void TForm1::browserZeigen(const QString& adresse, const QString& titel) {
    // The browser view is created when first needed and then kept for later pages.
    if (!crm) {
        crm = new TBrowserView(Ansicht->widget(1));
        Ansicht->widget(1)->layout()->addWidget(crm);
    }
    ansichtZeigen(1, titel);
    crm->Navigate(adresse);
}

void TForm1::gridZeigen(const QStringList& kopf, const QList<QStringList>& zeilen, const QString& titel) {
    // Clearing drops the headings along with the rows, so the headings are set anew each time.
    AnsichtModell->clear();
    AnsichtModell->setHorizontalHeaderLabels(kopf);
    for (const QStringList& z : zeilen) {
        QList<QStandardItem*> items;
        for (const QString& t : z)
            items << new QStandardItem(t);
        // The model takes ownership of the items of the row.
        AnsichtModell->appendRow(items);
    }
    // Measured after filling, as the widths come from the cell texts.
    spaltenAnpassen(AnsichtGrid, 30, 300);
    ansichtZeigen(3, titel);
}

void TForm1::AktionAusfuehren(int zeile) {
    const TFragebogenDetails& d = Details.details();
    if (zeile < 1 || zeile > d.zeilen.size())
        return;
    const QString wert = d.wert(zeile);
    // The first row works without a value; in the others an empty value means there is nothing to
    // open.
    if (zeile != 1 && wert.isEmpty())
        return;
    const QString qdf = d.pfad;
    // Companion files share folder and base name with the questionnaire: "a.qdf" leads to "a.edq".
    auto begleit = [&](const char* endung) { return ChangeExtension(qdf, QLatin1String(endung)); };
    switch (zeile) {
    case dzFragebogen: {
        const QString pfad = wert.contains(QLatin1String("beschädigt")) ? d.zeilen[0].aktion : qdf;
        DesktopZeigen(QFileInfo(pfad).absolutePath(), QStringLiteral("Der Ordner des Fragebogens"));
        break;
    }
    case dzDatei:
        if (AskUser(QStringLiteral("Orvanto starten?\r\nquest_browser wird beendet."), mtConfirmation, mbYesNo) == mrYes)
            StartMainProgram(d.wert(dzFragebogen));
        break;
    case dzFragen: {
        QList<QStringList> zeilen;
        QString fehler;
        if (!FragenListe(qdf, zeilen, &fehler)) {
            AskUser(fehler, mtWarning, mbOK);
            break;
        }
        gridZeigen({QStringLiteral("Frage"), QStringLiteral("Typ"), QStringLiteral("Werte")}, zeilen, qdf);
        break;
    }
    case dzScans: {
        const QString tif = ErsteScanDatei(qdf);
        if (tif.isEmpty()) {
            AskUser(QStringLiteral("Keine TIF-Datei vorhanden!"), mtInformation, mbOK);
            break;
        }
        const QPixmap bild(tif);
        // A picture that cannot be read clears the view instead of leaving the previous one.
        // Scaling fits the whole page into the view without distorting it.
        Image1->setPixmap(bild.isNull() ? QPixmap()
                                        : bild.scaled(Ansicht->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        ansichtZeigen(2, QStringLiteral("Datei: ") + QFileInfo(tif).fileName());
        break;
    }
    case dzDSP:
    case dzNameAufDSP: {
        QString text;
        if (!QFileInfo(begleit(".edq")).isFile() || !ReadTextFile(begleit(".edq"), text))
            break;
        Memo4->setPlainText(text);
        ansichtZeigen(0, QFileInfo(begleit(".edq")).fileName());
        break;
    }
    case dzURL: {
        // Rewritten before the scheme is tested, so the test applies to the very address that is
        // opened.
        const QString url = DspAdresseUmschreiben(wert);
        const QString schema = QUrl(url).scheme().toLower();
        if (schema != QLatin1String("http") && schema != QLatin1String("https"))
            break; // only web addresses are opened
        browserZeigen(url, url);
        break;
    }
    case dzClassic:
    case dzMobile: {
        const QString datei = begleit(zeile == dzClassic ? ".htm" : ".html");
        if (!QFileInfo(datei).isFile())
            break;
        // Built as a URL rather than by joining text, so that a "#" in a folder name is not taken
        // for the start of a fragment.
        const QString adresse = QUrl::fromLocalFile(datei).toString();
        browserZeigen(adresse, adresse);
        break;
    }
    case dzTAN: {
        if (wert != QLatin1String("ja"))
            break;
        QList<QStringList> zeilen;
        if (!TanAnsicht(qdf, zeilen))
            break;
        gridZeigen({QStringLiteral("TAN"), QStringLiteral("verbraucht")}, zeilen, QFileInfo(TanDateiName(qdf)).fileName());
        break;
    }
    default:
        break;
    }
}

TDetailFilter TForm1::filter() const {
    if (FilterFehler->isChecked())
        return TDetailFilter::AlleFehlerhaften;
    if (FilterAngemeldet->isChecked())
        return TDetailFilter::Angemeldet;
    if (FilterScan->isChecked())
        return TDetailFilter::Scan;
    if (FilterTans->isChecked())
        return TDetailFilter::TANs;
    if (FilterPin->isChecked())
        return TDetailFilter::PIN;
    // No other choice ticked means the filter is off.
    return TDetailFilter::Aus;
}

void TForm1::AlleCheckenBtnClick() {
    if (abwarten)
        return;
    abwarten = true;
    HeaderPanel4->hide();
    PfadLabel(TabelleLbl, QStringLiteral("Details Ordner: ") + TabSet1->tabText(TabSet1->currentIndex()));
    Tabelle.leeren();
    const int anzahl = Dateiliste.rowCount();
    Fortschritt->setRange(0, anzahl);
    Fortschritt->setValue(0);
    erledigt_ = 0;
    abbruch_ = false;
    detailErgebnis_.clear();
    DetailsStopBtn->setEnabled(true);
    // The paths are collected here because the worker must not read the list model while the
    // window may change it.
    QStringList pfade;
    for (int i = 0; i < anzahl; ++i)
        pfade << pfadVonZeile(i);
    const TDetailFilter f = filter();
    if (arbeit_) {
        arbeit_->wait();
        delete arbeit_;
    }
    arbeit_ = QThread::create([this, pfade, f] {
        QList<QPair<int, QStringList>> ergebnis;
        for (int i = 0; i < pfade.size() && !abbruch_.load(); ++i) {
            const QStringList werte = ReadQuestionnaireDetails(pfade[i]).werte();
            // The number kept is the place in the file list: if the second of three files is
            // filtered out, the lines carry 1 and 3.
            if (DetailZeileZulassen(werte, f))
                ergebnis.append({i + 1, werte});
            // Counts files read, not lines kept, so the bar reaches its end even when the filter
            // drops many.
            erledigt_ = i + 1;
        }
        QMetaObject::invokeMethod(this, [this, ergebnis] {
            // Assigned on the window's thread, so detailErgebnis_ needs no lock.
            detailErgebnis_ = ergebnis;
            detailsBeendet();
        }, Qt::QueuedConnection);
    });
    DetailTimer->start();
    arbeit_->start();
}

// Runs after a stop as well; the lines gathered until then go into the table.
void TForm1::detailsBeendet() {
    DetailTimer->stop();
    // The timer may have missed the last steps, so the final count is set once more.
    Fortschritt->setValue(erledigt_.load());
    // The details grid keeps the questionnaire selected (its caption names it), not the last one read.
    for (const auto& [nr, werte] : std::as_const(detailErgebnis_))
        Tabelle.anhaengen(nr, werte);
    DetailsStopBtn->setEnabled(false);
    abwarten = false;
    // With the window as context, the pending reset is dropped if the window is destroyed first.
    QTimer::singleShot(3000, this, [this] { Fortschritt->setValue(0); });
    emit DetailsFertig();
}

void TForm1::TabellenKopfKlick(int x, bool rechts) {
    QHeaderView* kopf = StringGrid3->horizontalHeader();
    // Looks 4 pixels to either side to tell a click on a column border from one inside a heading.
    // With a border at 100, a click at 102 tests 98 and 106, finds two columns and fits the left
    // one instead of sorting.
    const int a = kopf->logicalIndexAt(x - 4);
    const int b = kopf->logicalIndexAt(x + 4);
    // Left of the first column the index is -1, so a click at the very edge still sorts.
    if (a != b && a >= 0) {
        // Starts at 40, so the column gets at least 50 pixels with the margin; the cell texts are
        // measured, the heading is not.
        int breite = 40;
        const QFontMetrics fm(StringGrid3->font());
        for (int r = 0; r < Tabelle.rowCount(); ++r)
            breite = qMax(breite, fm.horizontalAdvance(Tabelle.index(r, a).data().toString()));
        StringGrid3->setColumnWidth(a, breite + 10);
        return;
    }
    const int spalte = kopf->logicalIndexAt(x);
    if (spalte >= 0)
        Tabelle.sort(spalte, rechts ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool TForm1::eventFilter(QObject* o, QEvent* e) {
    if (o == StringGrid3->horizontalHeader()->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The position is relative to the viewport, which is what logicalIndexAt expects, so it
        // needs no conversion.
        TabellenKopfKlick(int(m->position().x()), m->button() == Qt::RightButton);
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

void TForm1::SpeedButton2Click() {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Einen Ordner mit Fragebögen auswählen"), QString(),
                                             QStringLiteral("Orvanto Fragebögen (*.qdf);;alle Dateien (*)"));
    if (!datei.isEmpty())
        PfadHinzufuegen(datei);
}

void TForm1::PfadHinzufuegen(const QString& qdf) {
    // Without this tick the new search would leave the network path out again.
    if (IstNetzpfad(qdf, netzlaufwerke))
        NetLWchk->setChecked(true);
    const QString zeile = PfadHinzufuegenZeile(qdf, lrulist);
    // An empty line means the list already leads to this folder, so no new search is needed.
    if (zeile.isEmpty())
        return;
    lrulist << zeile;
    FbgsSuchenBtnClick();
}

void TForm1::PfadentfernenBtnClick() {
    // Tab 0 is the collection of all finds, so at least two roots must have tabs: removing the
    // only one would leave nothing to choose.
    if (TabSet1->count() < 3) {
        AskUser(QStringLiteral("Es kann kein Pfad entfernt werden."), mtWarning, mbOK);
        return;
    }
    EntfernenListe->clear();
    // Starts behind the collecting tab. The caption is the root itself, and EntfernenOKBtnClick
    // uses the item's text as a path.
    for (int i = 1; i < TabSet1->count(); ++i) {
        auto* item = new QListWidgetItem(TabSet1->tabText(i), EntfernenListe);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    EntfernenPnl->setGeometry(20, 60, 500, 300);
    EntfernenPnl->raise();
    EntfernenPnl->show();
}

void TForm1::EntfernenOKBtnClick() {
    QStringList wurzeln;
    for (int i = 0; i < EntfernenListe->count(); ++i)
        if (EntfernenListe->item(i)->checkState() == Qt::Checked)
            wurzeln << EntfernenListe->item(i)->text();
    EntfernenPnl->hide();
    // Searches again only when a line really went; OK with nothing ticked just closes the panel.
    if (PfadeEntfernen(lrulist, wurzeln) > 0)
        FbgsSuchenBtnClick();
}

bool TForm1::StartMainProgram(const QString& qdf) {
    const QString programm = ProgrammDatei(InstallFolder(), QStringLiteral("orvanto4"));
    // A missing program file is code 2; one that is there but does not start (not executable,
    // refused by the system) is code 0.
    if (!QFileInfo::exists(programm)) {
        AskUser(QStringLiteral("\r\n") + ShellExecuteErrorText(2, programm, TDateiNennung::EigeneZeile), mtWarning, mbOK);
        return false;
    }
    if (!IstStartbar(programm) || !TProgrammStarter::StarteLosgeloest(programm, {qdf})) {
        AskUser(QStringLiteral("\r\n") + ShellExecuteErrorText(0, programm), mtWarning, mbOK);
        return false;
    }
    // Reached only after a successful start; after a failure the browser stays open with its
    // finds.
    close();
    QCoreApplication::exit(0);
    return true;
}
