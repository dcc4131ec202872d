// The raw-data list window.
#include "rawlist/urlistdlg.h"

#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "common/controls/headerpanel.h"
#include "common/controls/satellitenplatz.h"
#include "common/controls/textfolie.h"
#include "common/settings/inifile.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"
#include "rawlist/datensatzloeschen.h"
#include "rawlist/filter/gesamtfilterform.h"
#include "rawlist/gridtext/gridtext.h"
#include "rawlist/urlisteinstellungen.h"
#include "rawlist/urlistgrid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A panel of the right column: its buttons one below the other.
QWidget* knopfPanel(QWidget* parent, const QList<QWidget*>& inhalt) {
    auto* p = new QWidget(parent);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 6);
    l->setSpacing(4);
    for (QWidget* w : inhalt) {
        w->setParent(p);
        l->addWidget(w);
    }
    return p;
}

QPushButton* knopf(const QString& text, const QString& hinweis = {}, const QString& bild = {}) {
    auto* b = new QPushButton(text);
    b->setMinimumHeight(30);
    if (!hinweis.isEmpty())
        b->setToolTip(hinweis);
    if (!bild.isEmpty()) {
        b->setIcon(OrvBild(bild));
        b->setIconSize(QSize(20, 20));
    }
    return b;
}

} // namespace

TUrlistDlg::TUrlistDlg(TTableForm* tf, QWidget* parent)
    : QDialog(parent), tf_(tf), dubletten_(&modell_), filter_(tf) {
    setWindowTitle(QStringLiteral("Urliste der Befragung"));
    setWindowIcon(OrvBild(QStringLiteral("urliste")));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSize(font().pointSize());
    setFont(schrift);
    FillBackground(this, GetFormColor());
    resize(900, 672);
    setMinimumSize(652, 492);
    oberflaecheAufbauen();
    SatellitenFensterPlatzieren(this, true);

    filter_.SetFilterLogik(1);
    // The filters are applied once the grid is shown.
    FilterText = filter_.FilterInitialisieren(false);
    FilterTextAnzeigen(FilterText);
}

TUrlistDlg::~TUrlistDlg() {
    filter_.FilterListenFreigeben();
}

// ------------------------------------------------------------------------------------ the layout

void TUrlistDlg::oberflaecheAufbauen() {
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(6, 6, 6, 6);
    haupt->setSpacing(6);
    auto* oben = new QHBoxLayout;
    oben->setSpacing(6);
    haupt->addLayout(oben, 1);

    Notebook = new QStackedWidget(this);
    oben->addWidget(Notebook, 1);

    // Page "erste": question panel, filter text, grid; the count text covers it in counting mode.
    auto* erste = new QWidget(Notebook);
    auto* el = new QVBoxLayout(erste);
    el->setContentsMargins(0, 0, 0, 0);
    el->setSpacing(4);
    FragePnl = new QWidget(erste);
    FillBackground(FragePnl, ColorScheme[csReadOnlyField]);
    auto* fl = new QHBoxLayout(FragePnl);
    fl->setContentsMargins(8, 4, 8, 4);
    FrageLbl = new QLabel(FragePnl);
    FrageLbl->setTextFormat(Qt::PlainText);
    FrageLbl->setMinimumHeight(FrageLbl->fontMetrics().height() + 4);
    fl->addWidget(FrageLbl, 1);
    el->addWidget(FragePnl);

    FilterTextPnl = new THeaderPanel(erste);
    FilterTextPnl->SetCaption(QStringLiteral("Filter eingeschaltet:"));
    auto* ftl = new QVBoxLayout(FilterTextPnl);
    ftl->setContentsMargins(6, FilterTextPnl->HeaderHeight() + 2, 6, 4);
    FilterTextFolie = new TTextFolie(FilterTextPnl);
    FilterTextFolie->SetLineHeight(14);
    ftl->addWidget(FilterTextFolie);
    FilterTextPnl->setFixedHeight(0);
    FilterTextPnl->hide();
    el->addWidget(FilterTextPnl);

    AntGrid = new TUrlistGrid(erste);
    AntGrid->setModel(&modell_);
    AntGrid->setItemDelegate(new TUrlistDelegate(
        [this](const QModelIndex& i) {
            if (modell_.HandMarkiert(i.row()))
                return TZeilenMarke::Loeschen;
            return modell_.Gefiltert(i.row()) ? TZeilenMarke::Gefiltert : TZeilenMarke::Keine;
        },
        AntGrid));
    AntGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    FillBackground(AntGrid, ColorScheme[csGrid]);
    el->addWidget(AntGrid, 1);
    AuswertPnl = auswertSeiteAufbauen();
    AuswertPnl->setParent(erste);
    AuswertPnl->hide();
    el->addWidget(AuswertPnl, 1);
    Notebook->addWidget(erste);

    // Page "zweite" holds the export grid.
    Notebook->addWidget(new QWidget(Notebook));
    Notebook->addWidget(dublettenSeiteAufbauen());
    Notebook->addWidget(freiSeiteAufbauen());

    oben->addWidget(rechteSpalteAufbauen());
    Panel1 = untenAufbauen();
    haupt->addWidget(Panel1);

    GridMenu = new QMenu(this);
    connect(GridMenu->addAction(QStringLiteral("Kopieren")), &QAction::triggered, this,
            &TUrlistDlg::Kopieren1Click);
    connect(GridMenu->addAction(QStringLiteral("reparieren")), &QAction::triggered, this,
            &TUrlistDlg::reparieren1Click);
    connect(AntGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { GridMenu->popup(AntGrid->viewport()->mapToGlobal(p)); });
    connect(AntGrid, &TUrlistGrid::mausLos, this,
            [this](int row, int, Qt::MouseButton b, Qt::KeyboardModifiers m) {
                if (b == Qt::LeftButton)
                    AntGridMausLos(row + 1, m & Qt::ShiftModifier);
            });
    connect(AntGrid, &TUrlistGrid::mausUeber, this,
            [this](int, int col, const QPoint&) { AntGridMausUeber(col); });
}

QWidget* TUrlistDlg::auswertSeiteAufbauen() {
    auto* p = new QWidget;
    FillBackground(p, ColorScheme[csControlBar]);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(12, 12, 12, 12);
    AuswertEd = new QTextEdit(p);
    AuswertEd->setReadOnly(true);
    l->addWidget(AuswertEd, 1, Qt::AlignHCenter);
    AuswertEd->setMinimumWidth(480);
    return p;
}

QWidget* TUrlistDlg::rechteSpalteAufbauen() {
    Panel7 = new QWidget(this);
    Panel7->setFixedWidth(150);
    FillBackground(Panel7, ColorScheme[csControlBar]);
    auto* l = new QVBoxLayout(Panel7);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(4);

    ExportBtn =
        knopf(QStringLiteral("Export"), QStringLiteral("Daten exportieren"), QStringLiteral("export"));
    ExportBtn->setEnabled(false);
    KopierenBtn =
        knopf(QStringLiteral("Kopieren"), QStringLiteral("Die Urliste in die Zwischenablage kopieren"),
              QStringLiteral("kopieren"));
    ExportPnl = knopfPanel(Panel7, {ExportBtn, KopierenBtn});

    KurztextCbx = new QCheckBox(QStringLiteral("Kurztexte"));
    KurztextCbx->setChecked(true);
    AuswertBtn = knopf(QStringLiteral("Auszählung"));
    SpeichernBtn = knopf(QStringLiteral("Speichern"));
    SpeichernBtn->hide();
    KopierenBtn2 = knopf(QStringLiteral("Kopieren"));
    AuszaehlPnl = knopfPanel(Panel7, {KurztextCbx, AuswertBtn, SpeichernBtn, KopierenBtn2});
    DruckPnl = knopfPanel(Panel7, {});

    FilterBtn = knopf(QStringLiteral("Filter"), QStringLiteral("Daten filtern"), QStringLiteral("filter"));
    FilterPnl = knopfPanel(Panel7, {FilterBtn});
    DublettenBtn =
        knopf(QStringLiteral("Dubletten"), QStringLiteral("Dubletten erkennen, markieren und löschen"),
              QStringLiteral("dubletten"));
    DublettenBtn->setCheckable(true);
    DublettenPnl = knopfPanel(Panel7, {DublettenBtn});
    LoeschenBtn = knopf(QStringLiteral("Löschen"), QStringLiteral("Löscht markierte Datensätze"),
                        QStringLiteral("loeschen"));
    LoeschPnl = knopfPanel(Panel7, {LoeschenBtn});
    DSbtn = knopf(QStringLiteral("Formulare"), QStringLiteral("Vorschau und Gestaltung des Formulardrucks"),
                  QStringLiteral("druckformular"));
    LaengsPnl = knopfPanel(Panel7, {DSbtn});
    FreieAntBtn = knopf(QStringLiteral("Freie Antworten"), {}, QStringLiteral("antworten"));
    FreieAntBtn->setCheckable(true);
    FreiPnl = knopfPanel(Panel7, {FreieAntBtn});
    // "Dubletten" and "Freie Antworten" share a group: at most one of them is down.
    connect(DublettenBtn, &QPushButton::clicked, this, [this] {
        if (DublettenBtn->isChecked() && FreieAntBtn->isChecked()) {
            FreieAntBtn->setChecked(false);
            FreieAntBtnClick();
        }
        DublettenBtnClick();
    });
    connect(FreieAntBtn, &QPushButton::clicked, this, [this] {
        if (FreieAntBtn->isChecked() && DublettenBtn->isChecked()) {
            DublettenBtn->setChecked(false);
            DublettenBtnClick();
        }
        FreieAntBtnClick();
    });

    for (QWidget* w :
         {ExportPnl, AuszaehlPnl, DruckPnl, FilterPnl, DublettenPnl, LoeschPnl, LaengsPnl, FreiPnl})
        l->addWidget(w);
    DruckPnl->hide();
    l->addStretch(1);
    zurueckbtn = knopf(QStringLiteral("Zurück"));
    l->addWidget(zurueckbtn);
    l->addSpacing(24);
    auto* fuss = new QHBoxLayout;
    HelpBtn = new QPushButton(Panel7);
    HelpBtn->setIcon(OrvBild(QStringLiteral("hilfe")));
    HelpBtn->setIconSize(QSize(20, 20));
    HelpBtn->setFixedSize(30, 30);
    HelpBtn->setToolTip(QStringLiteral("Hilfe"));
    FertigBtn = knopf(QStringLiteral("Fertig"), {}, QStringLiteral("ende"));
    FertigBtn->setParent(Panel7);
    fuss->addWidget(HelpBtn);
    fuss->addWidget(FertigBtn, 1);
    l->addLayout(fuss);
    zurueckbtn->hide();

    connect(KopierenBtn, &QPushButton::clicked, this, &TUrlistDlg::KopierenBtnClick);
    connect(KopierenBtn2, &QPushButton::clicked, this, &TUrlistDlg::KopierenBtn2Click);
    connect(FilterBtn, &QPushButton::clicked, this, &TUrlistDlg::FilterBtnClick);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TUrlistDlg::LoeschenBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TUrlistDlg::HelpBtnClick);
    connect(DSbtn, &QPushButton::clicked, this, &TUrlistDlg::DSbtnClick);
    connect(zurueckbtn, &QPushButton::clicked, this, &TUrlistDlg::zurueckbtnClick);
    connect(FertigBtn, &QPushButton::clicked, this, &TUrlistDlg::zurueckbtnClick);
    return Panel7;
}

QWidget* TUrlistDlg::untenAufbauen() {
    auto* p = new QWidget(this);
    FillBackground(p, ColorScheme[csControlBar]);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(10, 6, 10, 6);
    l->setSpacing(4);

    auto* zeile1 = new QHBoxLayout;
    zeile1->setSpacing(14);
    auto* darstellung = new QLabel(QStringLiteral("Antworten:"), p);
    ZahlenBtn = new QRadioButton(QStringLiteral("als Zahl"), p);
    BuchstabenBtn = new QRadioButton(QStringLiteral("als Buchstaben"), p);
    ItemsBtn = new QRadioButton(QStringLiteral("Items"), p);
    xItemsBtn = new QRadioButton(QStringLiteral("x - Items"), p);
    BuchstabenBtn->setChecked(true);
    auto* gruppe = new QButtonGroup(p);
    for (QRadioButton* b : {ZahlenBtn, BuchstabenBtn, ItemsBtn, xItemsBtn})
        gruppe->addButton(b);
    SkalentextCbx = new QCheckBox(QStringLiteral("Skalentexte"), p);
    SkalentextCbx->setEnabled(false);
    ListenTextCbx = new QCheckBox(QStringLiteral("Listentexte"), p);
    ListenTextCbx->hide();
    zeile1->addWidget(darstellung);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ZahlenBtn, BuchstabenBtn, ItemsBtn, xItemsBtn, SkalentextCbx})
        zeile1->addWidget(w);
    zeile1->addStretch(1);
    l->addLayout(zeile1);

    auto* zeile2 = new QHBoxLayout;
    zeile2->setSpacing(14);
    OhneNrCbx2 = new QCheckBox(QStringLiteral("ohne Nummern"), p);
    ExtraPnl = new QWidget(p);
    auto* el = new QHBoxLayout(ExtraPnl);
    el->setContentsMargins(0, 0, 0, 0);
    el->setSpacing(14);
    FreiCbx = new QCheckBox(QStringLiteral("Freie Antworten einbetten"), ExtraPnl);
    DatenSatzCbx = new QCheckBox(QStringLiteral("Datensatznummern"), ExtraPnl);
    ZeitCbx = new QCheckBox(QStringLiteral("Datum/Zeit"), ExtraPnl);
    el->addWidget(FreiCbx);
    el->addWidget(DatenSatzCbx);
    el->addWidget(ZeitCbx);
    zeile2->addSpacing(darstellung->sizeHint().width());
    zeile2->addWidget(OhneNrCbx2);
    zeile2->addWidget(ExtraPnl);
    zeile2->addStretch(1);
    l->addLayout(zeile2);

    connect(ZahlenBtn, &QRadioButton::clicked, this, [this] {
        SkalentextCbx->setEnabled(false);
        fBuchstaben = BuchstabenBtn->isChecked();
        anzeigeGeaendert();
    });
    connect(ItemsBtn, &QRadioButton::clicked, this, [this] {
        SkalentextCbx->setEnabled(true);
        fBuchstaben = true;
        anzeigeGeaendert();
    });
    connect(BuchstabenBtn, &QRadioButton::clicked, this, [this] {
        fBuchstaben = true;
        SkalentextCbx->setEnabled(false);
        anzeigeGeaendert();
    });
    connect(xItemsBtn, &QRadioButton::clicked, this, [this] {
        SkalentextCbx->setEnabled(true);
        anzeigeGeaendert();
    });
    connect(SkalentextCbx, &QCheckBox::clicked, this, [this] { anzeigeGeaendert(); });
    connect(ListenTextCbx, &QCheckBox::clicked, this, [this] { anzeigeGeaendert(); });
    connect(FreiCbx, &QCheckBox::clicked, this, [this] {
        if (isVisible() && FreiCbx->isEnabled() && fupdatenow)
            TabelleFuellen();
    });
    connect(DatenSatzCbx, &QCheckBox::clicked, this, &TUrlistDlg::satzSpalteGeaendert);
    connect(ZeitCbx, &QCheckBox::clicked, this, &TUrlistDlg::satzSpalteGeaendert);
    connect(OhneNrCbx2, &QCheckBox::clicked, this, &TUrlistDlg::ohneNummernGeklickt);
    return p;
}

QWidget* TUrlistDlg::dublettenSeiteAufbauen() {
    auto* seite = new QWidget(Notebook);
    auto* l = new QHBoxLayout(seite);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);

    Dublettengrid = new TUrlistGrid(seite);
    Dublettengrid->setModel(&dubletten_);
    Dublettengrid->setItemDelegate(new TUrlistDelegate(
        [this](const QModelIndex& i) {
            switch (dubletten_.Marke(i.row())) {
            case 'x':
                return TZeilenMarke::Loeschen;
            case '>':
                return TZeilenMarke::Behalten;
            default:
                return TZeilenMarke::Keine;
            }
        },
        Dublettengrid));
    Dublettengrid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menue = new QMenu(this);
    connect(menue->addAction(QStringLiteral("nur Dubletten zeigen")), &QAction::triggered, this,
            [this] { dubletten_.NurDublettenZeigen(); });
    connect(menue->addAction(QStringLiteral("alle zeigen")), &QAction::triggered, this,
            [this] { dubletten_.AlleZeigen(); });
    menue->addSeparator();
    PopUpbeilangenTexten1 = menue->addAction(QStringLiteral("PopUp bei langen Texten"));
    PopUpbeilangenTexten1->setCheckable(true);
    connect(PopUpbeilangenTexten1, &QAction::toggled, this, [this](bool an) { inhaltspopup = an; });
    connect(Dublettengrid, &QWidget::customContextMenuRequested, this,
            [this, menue](const QPoint& p) { menue->popup(Dublettengrid->viewport()->mapToGlobal(p)); });
    connect(Dublettengrid, &TUrlistGrid::mausLos, this,
            [this](int row, int col, Qt::MouseButton b, Qt::KeyboardModifiers m) {
                if (col == 0 && b != Qt::RightButton)
                    DublettengridMausLos(row + 1, m & Qt::ShiftModifier);
            });
    connect(Dublettengrid, &TUrlistGrid::mausUeber, this, &TUrlistDlg::dublettenMausUeber);
    l->addWidget(Dublettengrid, 1);

    langText = new QPlainTextEdit(Dublettengrid->viewport());
    langText->setReadOnly(true);
    langText->resize(260, 120);
    langText->hide();

    auto* rechts = new QWidget(seite);
    rechts->setFixedWidth(200);
    FillBackground(rechts, ColorScheme[csControlBar]);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(6, 6, 6, 6);
    auto* dpanel = new THeaderPanel(rechts);
    dpanel->SetCaption(QStringLiteral("Dubletten:"));
    auto* dl = new QVBoxLayout(dpanel);
    dl->setContentsMargins(6, dpanel->HeaderHeight() + 4, 6, 6);
    DublettenMarkBtn = knopf(QStringLiteral("Mark. (erste nehmen)"));
    DublettenMarkLetzteBtn = knopf(QStringLiteral("Mark. (letzte nehmen)"));
    DublettenLoeschBtn = knopf(QStringLiteral("Löschen"));
    for (QPushButton* b : {DublettenMarkBtn, DublettenMarkLetzteBtn, DublettenLoeschBtn}) {
        b->setParent(dpanel);
        dl->addWidget(b);
    }
    rl->addWidget(dpanel);
    auto* apanel = new THeaderPanel(rechts);
    apanel->SetCaption(QStringLiteral("Auswählen"));
    auto* al = new QHBoxLayout(apanel);
    al->setContentsMargins(6, apanel->HeaderHeight() + 4, 6, 6);
    AlleBtn = knopf(QStringLiteral("Alle"));
    KeineBtn = knopf(QStringLiteral("Keine"));
    AlleBtn->setParent(apanel);
    KeineBtn->setParent(apanel);
    al->addWidget(AlleBtn);
    al->addWidget(KeineBtn);
    rl->addWidget(apanel);
    DublettenLbx = new QListWidget(rechts);
    FillBackground(DublettenLbx, ColorScheme[csGrid]);
    rl->addWidget(DublettenLbx, 1);
    DublettenInfoLbl = new QLabel(rechts);
    DublettenInfoLbl->hide();
    l->addWidget(rechts);

    connect(DublettenMarkBtn, &QPushButton::clicked, this, [this] { DublettenMarkBtnClick(true); });
    connect(DublettenMarkLetzteBtn, &QPushButton::clicked, this, [this] { DublettenMarkBtnClick(false); });
    connect(DublettenLoeschBtn, &QPushButton::clicked, this, &TUrlistDlg::DublettenLoeschBtnClick);
    connect(AlleBtn, &QPushButton::clicked, this, [this] { SelAllBtnClick(true); });
    connect(KeineBtn, &QPushButton::clicked, this, [this] { SelAllBtnClick(false); });
    return seite;
}

QWidget* TUrlistDlg::freiSeiteAufbauen() {
    auto* seite = new QWidget(Notebook);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    freiModell = new QStringListModel(this);
    FreiGrid = new QListView(seite);
    FreiGrid->setModel(freiModell);
    FreiGrid->setUniformItemSizes(true);
    FreiGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    FreiGrid->setFont(f);
    l->addWidget(FreiGrid, 1);

    FreiLeiste = new QWidget(seite);
    FillBackground(FreiLeiste, ColorScheme[csControlBar]);
    auto* bl = new QHBoxLayout(FreiLeiste);
    bl->setContentsMargins(8, 4, 8, 4);
    bl->setSpacing(10);
    bl->addWidget(new QLabel(QStringLiteral("Geordnet nach:"), FreiLeiste));
    ungeordnetBtn = new QRadioButton(QStringLiteral("Datensatznummer"), FreiLeiste);
    geordnetBtn = new QRadioButton(QStringLiteral("Fragenummer"), FreiLeiste);
    ungeordnetBtn->setChecked(true);
    bl->addWidget(ungeordnetBtn);
    bl->addWidget(geordnetBtn);
    bl->addStretch(1);
    SaveFreieBtn = new QPushButton(QStringLiteral("Speichern"), FreiLeiste);
    CopyFrei2Clip = new QPushButton(QStringLiteral("Kopieren"), FreiLeiste);
    bl->addWidget(SaveFreieBtn);
    bl->addWidget(CopyFrei2Clip);
    l->addWidget(FreiLeiste);

    connect(ungeordnetBtn, &QRadioButton::clicked, this, &TUrlistDlg::FreieAntwortenZeigen);
    connect(geordnetBtn, &QRadioButton::clicked, this, &TUrlistDlg::FreieAntwortenZeigen);
    connect(SaveFreieBtn, &QPushButton::clicked, this, &TUrlistDlg::SaveFreieBtnClick);
    connect(CopyFrei2Clip, &QPushButton::clicked, this, &TUrlistDlg::CopyFrei2ClipClick);
    return seite;
}

// ------------------------------------------------------------------------------------ life cycle

void TUrlistDlg::SetRohauswerten(bool value) {
    fRohauswerten = value;
    if (value) {
        for (QWidget* w : {ExportPnl, DruckPnl, LoeschPnl, DublettenPnl, Panel1})
            w->hide();
        ExportBtn->hide();
        AuszaehlPnl->show();
    } else {
        AuszaehlPnl->hide();
        DruckPnl->hide();
        for (QWidget* w : {ExportPnl, LoeschPnl, DublettenPnl, Panel1})
            w->show();
        ExportBtn->show();
    }
}

void TUrlistDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (fupdatenow)
        return;
    SatellitenFensterPlatzieren(this, false);
    setWindowTitle(fRohauswerten ? QStringLiteral("Grundauswertung") : QStringLiteral("Urliste/Export"));
    Sanduhr sanduhr;
    firstmarked = lastmarked = 0;
    OhneNrCbx2->setChecked(OhneNummernEinstellung());
    fNurDatenexport = false;
    if (fRohauswerten) {
        FreiCbx->setChecked(true);
        AntGrid->hide();
    } else {
        UrlistEinstellungenLaden();
    }
    fupdatenow = true;

    // The stored filters mark the records before the grid reads them.
    filter_.FilterlisteLaden(tf_ ? tf_->GetFilterListName() : QString());
    filter_.FragenNeuEinlesen();
    filter_.FilterlisteUebernehmen();
    filter_.SetFilterAuswerten(true);
    QString fehler;
    if (filter_.FilterAnwenden(&FilterText, &fehler))
        FilterTextAnzeigen(FilterText);
    else if (tf_ && tf_->GetFragenTableBenannt())
        AskUser(QStringLiteral("Die Filter konnten nicht angewendet werden:\r\n") + fehler, mtWarning, mbOK);
    TabelleFuellen();
    Notebook->setCurrentIndex(SeiteErste);
}

void TUrlistDlg::done(int result) {
    schliessen();
    QDialog::done(result);
}

void TUrlistDlg::schliessen() {
    if (geschlossen_)
        return;
    geschlossen_ = true;
    if (fRohauswerten) {
        AntGrid->show();
    } else if (fupdatenow) {
        UrlistEinstellungenSpeichern();
        if (tf_)
            tf_->ImportPropsLists(false);
    }
    if (tf_) {
        // The side files go back into their tables before the databases close.
        tf_->SetAllActive(false);
        tf_->AntwortenDBSchliessen();
        tf_->FragenDBSchliessen();
    }
}

void TUrlistDlg::zurueckbtnClick() {
    if (DublettenBtn->isChecked()) {
        DublettenBtn->setChecked(false);
        DublettenBtnClick();
        return;
    }
    close();
}

void TUrlistDlg::HelpBtnClick() {
    ShowHelpTopic(fRohauswerten ? 10 : 20);
}

void TUrlistDlg::KopierenBtn2Click() {
    AuswertEd->selectAll();
    AuswertEd->copy();
    AskUser(QStringLiteral("Die Grundauswertung wurde in das Clipboard übertragen!\r\nSie kann jetzt in ein "
                           "Textdokument eingefügt und bearbeitet werden."),
            mtInformation, mbOK);
}

// ------------------------------------------------------------------------------------ the grid

TUrlistAnzeige TUrlistDlg::Anzeige() const {
    TUrlistAnzeige a;
    if (ZahlenBtn->isChecked())
        a.Darstellung = TAntwortDarstellung::Zahl;
    else if (ItemsBtn->isChecked())
        a.Darstellung = TAntwortDarstellung::Items;
    else if (xItemsBtn->isChecked())
        a.Darstellung = TAntwortDarstellung::xItems;
    else
        a.Darstellung = TAntwortDarstellung::Buchstaben;
    a.Buchstaben = fBuchstaben;
    a.Skalentexte = SkalentextCbx->isChecked() && SkalentextCbx->isEnabled();
    a.Listentexte = ListenTextCbx->isChecked();
    a.FreiEinbetten = FreiCbx->isChecked();
    a.DatensatzNr = DatenSatzCbx->isChecked();
    a.Zeit = ZeitCbx->isChecked();
    a.OhneNummern = OhneNrCbx2->isChecked();
    a.Kurztexte = KurztextCbx->isChecked();
    a.separate = fseparate;
    a.NurDatenexport = fNurDatenexport;
    return a;
}

void TUrlistDlg::TabelleFuellen() {
    Sanduhr sanduhr;
    AntGrid->setUpdatesEnabled(false);
    QString fehler;
    if (!modell_.Fuellen(tf_, Anzeige(), &fehler) && !fehler.isEmpty())
        AskUser(QStringLiteral("Die Antworten konnten nicht gelesen werden:\r\n") + fehler, mtWarning, mbOK);
    spaltenbreitenSetzen();
    AntGrid->setUpdatesEnabled(true);
    // Until the mouse points at a column the panel names the first question's.
    lastcol = 0;
    FrageLbl->clear();
    AntGridMausUeber(modell_.SpaltenVorDaten());
}

void TUrlistDlg::spaltenbreitenSetzen() {
    AutoColWidths(AntGrid, 20);
    // A header stays readable up to a moderate width; the question panel shows it whole.
    const QFontMetrics fm(AntGrid->horizontalHeader()->font());
    for (int c = 1; c < modell_.columnCount(); ++c)
        AntGrid->setColumnWidth(
            c, std::max(AntGrid->columnWidth(c), std::min(fm.horizontalAdvance(modell_.Kopf(c)) + 14, 110)));
    AntGrid->setColumnWidth(0, std::max(AntGrid->columnWidth(0), 44));
    if (modell_.RefSpalte())
        AntGrid->setColumnWidth(1, std::max(AntGrid->columnWidth(1), 50));
    const int satz = modell_.SpaltenVorDaten() - 1;
    if (DatenSatzCbx->isChecked())
        AntGrid->setColumnWidth(satz, 40);
    if (ZeitCbx->isChecked())
        AntGrid->setColumnWidth(satz, DatenSatzCbx->isChecked() ? 190 : 150);
}

void TUrlistDlg::SetUpdateNow(bool value) {
    fupdatenow = value;
    if (value)
        TabelleFuellen();
}

void TUrlistDlg::Setseparate(bool value) {
    fseparate = value;
    if (fupdatenow)
        TabelleFuellen();
}

void TUrlistDlg::anzeigeGeaendert(bool nurWennSichtbar) {
    if (nurWennSichtbar && !isVisible())
        return;
    if (fupdatenow)
        TabelleFuellen();
    if (DublettenBtn->isChecked())
        DublettenAnsichtKopieren();
}

void TUrlistDlg::satzSpalteGeaendert() {
    if (!isVisible())
        return;
    if (fupdatenow)
        TabelleFuellen();
    if (DublettenBtn->isChecked()) {
        DublettenAnsichtKopieren();
        SpaltenAuswahlFuellen();
    }
}

void TUrlistDlg::ohneNummernGeklickt() {
    SetOhneNummernEinstellung(OhneNrCbx2->isChecked());
    if (!isVisible())
        return;
    if (FreieAntBtn->isChecked()) {
        FreieAntwortenZeigen();
        return;
    }
    anzeigeGeaendert();
}

void TUrlistDlg::UrlistEinstellungenLaden() {
    if (!tf_)
        return;
    TUrlistAnzeige a = Anzeige();
    bool ohne = OhneNrCbx2->isChecked();
    ::UrlistEinstellungenLaden(tf_->GetConfigName(), a, ohne);
    ZahlenBtn->setChecked(a.Darstellung == TAntwortDarstellung::Zahl);
    BuchstabenBtn->setChecked(a.Darstellung == TAntwortDarstellung::Buchstaben);
    ItemsBtn->setChecked(a.Darstellung == TAntwortDarstellung::Items);
    xItemsBtn->setChecked(a.Darstellung == TAntwortDarstellung::xItems);
    SkalentextCbx->setChecked(a.Skalentexte);
    SkalentextCbx->setEnabled(a.MitItems());
    FreiCbx->setChecked(a.FreiEinbetten);
    ListenTextCbx->setChecked(a.Listentexte);
    OhneNrCbx2->setChecked(ohne);
    SetOhneNummernEinstellung(ohne);
    fBuchstaben = a.Buchstaben;
}

void TUrlistDlg::UrlistEinstellungenSpeichern() {
    if (!tf_ || tf_->GetConfigName().isEmpty())
        return;
    QString fehler;
    TUrlistAnzeige a = Anzeige();
    a.Skalentexte = SkalentextCbx->isChecked();
    if (!::UrlistEinstellungenSpeichern(tf_->GetConfigName(), a, OhneNrCbx2->isChecked(), &fehler))
        AskUser(QStringLiteral("Die Einstellungen der Urliste konnten nicht gespeichert werden:\r\n") +
                    fehler,
                mtWarning, mbOK);
}

void TUrlistDlg::AntGridMausLos(int row, bool shift) {
    const int zeile = row - 1;
    if (zeile < 0 || zeile >= modell_.rowCount())
        return;
    if (shift) {
        // A range needs a start: without one only the clicked row is marked.
        if (firstmarked == 0)
            firstmarked = row;
        lastmarked = row;
        modell_.SetHandMarken(firstmarked - 1, lastmarked - 1, !modell_.HandMarkiert(zeile));
    } else {
        const bool an = !modell_.HandMarkiert(zeile);
        modell_.SetHandMarken(zeile, zeile, an);
        firstmarked = an ? row : 0;
        lastmarked = 0;
    }
    AntGrid->viewport()->update();
}

void TUrlistDlg::AntGridMausUeber(int col) {
    if (col <= 0 || col == lastcol)
        return;
    lastcol = col;
    const QString kopf = modell_.Kopf(col);
    FrageLbl->setText(OhneNrCbx2->isChecked() ? kopf : QStringLiteral("%1) ").arg(col) + kopf);
}

// ------------------------------------------------------------------------------------ commands

QString TUrlistDlg::Datumsdaten() {
    if (!datumsdatenGelesen_ && tf_) {
        datumsdaten_ = tf_->DatumsLesen();
        datumsdatenGelesen_ = true;
    }
    return datumsdaten_;
}

void TUrlistDlg::FilterBtnClick() {
    TGesamtFilterForm form(filter_, this);
    filter_.FragenNeuEinlesen();
    filter_.FilterlisteUebernehmen();
    form.SetFilterChanged(filter_.FilterAuswerten());
    form.fltListe = filter_.FilterListe();
    form.Setlogik(filter_.FilterLogik());
    form.SetDatumsdaten(Datumsdaten());
    RunModal(&form);
    if (form.FilterChanged()) {
        Sanduhr sanduhr;
        filter_.SetFilterLogik(form.logik());
        filter_.FilterlisteAusFragen(true);
        filter_.SetFilterAuswerten(true);
        QString fehler;
        if (!filter_.FilterAnwenden(&FilterText, &fehler))
            AskUser(QStringLiteral("Die Filter konnten nicht angewendet werden:\r\n") + fehler, mtWarning,
                    mbOK);
        modell_.MarkenNeuLesen();
        if (DublettenBtn->isChecked())
            Dublettengrid->viewport()->update();
    }
    FilterTextAnzeigen(FilterText);
}

void TUrlistDlg::FilterTextAnzeigen(const QString& text) {
    QStringList zeilen;
    int c = 0;
    if (filter_.DatumsFilterAn) {
        zeilen << QStringLiteral("Datumsfilter:  ") + filter_.DatumsFilterText;
        c = 1;
    }
    QStringList teile;
    for (const QString& z : SplitLines(text))
        if (!z.isEmpty() && z != QLatin1String("   "))
            teile << z;
    // A text of its logic line alone shows no filter.
    if (teile.size() >= 2) {
        c += int(teile.size());
        zeilen << teile;
    }
    FilterTextFolie->SetLines(zeilen);
    if (c == 0) {
        FilterTextPnl->setFixedHeight(0);
        FilterTextPnl->hide();
    } else {
        FilterTextPnl->setFixedHeight(36 + (FilterTextFolie->LineHeight() + 1) * std::min(c, 5));
        FilterTextPnl->show();
    }
}

void TUrlistDlg::LoeschenBtnClick() {
    modell_.SetRefSpalte(true);
    spaltenbreitenSetzen();
    if (AskUser(QStringLiteral("Sollen die markierten Datensätze wirklich gelöscht werden?"), mtConfirmation,
                mbYesNo) != mrYes)
        return;
    // Only the records the user marked are deleted, never those the filter hides.
    MarkierteLoeschen(modell_.HandMarkierteRefs());
}

bool TUrlistDlg::MarkierteLoeschen(const QList<qint64>& refs) {
    bool ok = true;
    {
        Sanduhr sanduhr;
        QString fehler;
        ok = tf_ && DatensaetzeLoeschen(*tf_, refs, &fehler);
        if (!ok || !fehler.isEmpty())
            AskUser(QStringLiteral("Die Datensätze konnten nicht gelöscht werden:\r\n") + fehler, mtError,
                    mbOK);
    }
    TabelleFuellen();
    return ok;
}

void TUrlistDlg::KopierenBtnClick() {
    if (CopyGridToClipboard(&modell_, QLatin1Char('\t')))
        AskUser(QStringLiteral("Die Urliste wurde in das Clipboard übertragen!\r\nSie kann jetzt in ein "
                               "Tabellenblatt in Excel oder Calc eingefügt werden."),
                mtInformation, mbOK);
}

void TUrlistDlg::Kopieren1Click() {
    CopyGridToClipboard(&modell_, QLatin1Char('\t'));
}

void TUrlistDlg::reparieren1Click() {
    AskUser(QStringLiteral("Die Funktion \"reparieren\" steht nur für spezielle Fragebögen zur Verfügung!"),
            mtInformation, mbOK);
}

// ------------------------------------------------------------------------------------ duplicates

void TUrlistDlg::DublettenBtnClick() {
    if (DublettenBtn->isChecked()) {
        Notebook->setCurrentIndex(SeiteDubletten);
        DublettenAnsichtKopieren();
        SpaltenAuswahlFuellen();
    } else {
        langText->hide();
        Notebook->setCurrentIndex(SeiteErste);
    }
}

void TUrlistDlg::DublettenAnsichtKopieren() {
    Sanduhr sanduhr;
    dubletten_.Kopieren();
    for (int c = 0; c < dubletten_.columnCount(); ++c)
        Dublettengrid->setColumnWidth(c, AntGrid->columnWidth(c));
    dubFirstmarked = dubLastmarked = 0;
}

void TUrlistDlg::SpaltenAuswahlFuellen() {
    // The columns the web data collection stores for its duplicate check, in the survey's own file.
    dublettenFelderStr = tf_ ? TIniFile(tf_->SurveyFile(QStringLiteral("edq")))
                                   .readString(QStringLiteral("Extra"), QStringLiteral("Dubletten"))
                             : QString();
    DublettenLbx->clear();
    for (int c = 1; c < modell_.columnCount(); ++c) {
        auto* item = new QListWidgetItem(QStringLiteral("%1) %2").arg(c).arg(modell_.Kopf(c)), DublettenLbx);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    for (const QString& t : dublettenFelderStr.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int k = t.trimmed().toInt(&ok);
        if (ok && k >= 1 && k <= DublettenLbx->count())
            DublettenLbx->item(k - 1)->setCheckState(Qt::Checked);
    }
}

void TUrlistDlg::SelAllBtnClick(bool alle) {
    for (int i = 0; i < DublettenLbx->count(); ++i)
        DublettenLbx->item(i)->setCheckState(alle ? Qt::Checked : Qt::Unchecked);
}

void TUrlistDlg::DublettenMarkBtnClick(bool ersteBehalten) {
    QList<int> spalten;
    QStringList nummern;
    for (int i = 0; i < DublettenLbx->count(); ++i)
        if (DublettenLbx->item(i)->checkState() == Qt::Checked) {
            spalten << i + 1;
            nummern << QString::number(i + 1);
        }
    dblString = nummern.join(QLatin1Char(';'));
    dublettenFelderStr = dblString;
    Sanduhr sanduhr;
    QString fehler;
    if (!dubletten_.Suchen(spalten, ersteBehalten, &fehler) && !fehler.isEmpty())
        AskUser(QStringLiteral("Die Dubletten konnten nicht gesucht werden:\r\n") + fehler, mtWarning, mbOK);
    Dublettengrid->viewport()->update();
}

void TUrlistDlg::DublettenLoeschBtnClick() {
    if (AskUser(QStringLiteral("Sollen die markierten Datensätze wirklich gelöscht werden?"), mtConfirmation,
                mbYesNo) != mrYes)
        return;
    MarkierteLoeschen(dubletten_.ZuLoeschen());
    if (DublettenBtn->isChecked())
        DublettenAnsichtKopieren();
}

void TUrlistDlg::DublettengridMausLos(int row, bool shift) {
    const int zeile = row - 1;
    if (zeile < 0 || zeile >= dubletten_.rowCount())
        return;
    if (shift) {
        if (dubFirstmarked == 0)
            dubFirstmarked = row;
        dubLastmarked = row;
        dubletten_.SetLoeschMarken(dubFirstmarked - 1, dubLastmarked - 1, dubletten_.Marke(zeile) != 'x');
    } else {
        const bool an = dubletten_.Marke(zeile) != 'x';
        dubletten_.SetLoeschMarken(zeile, zeile, an);
        dubFirstmarked = an ? row : 0;
        dubLastmarked = 0;
    }
    Dublettengrid->viewport()->update();
}

void TUrlistDlg::dublettenMausUeber(int row, int col, const QPoint& pos) {
    if (row < 0 || col <= 1 || !inhaltspopup) {
        langText->hide();
        return;
    }
    const QString text = dubletten_.Zelle(col, row + 1);
    if (text.size() <= 10) {
        langText->hide();
        return;
    }
    langText->setPlainText(QString(text).replace(QLatin1Char('|'), QLatin1Char('\n')));
    const int zeilenHoehe = Dublettengrid->verticalHeader()->defaultSectionSize();
    int oben = pos.y() + (zeilenHoehe - pos.y() % zeilenHoehe) + 15;
    if (oben + langText->height() > Dublettengrid->viewport()->height())
        oben -= langText->height() + 30;
    oben = std::max(oben, 0);
    int links = pos.x();
    if (links > Dublettengrid->viewport()->width() - langText->width() - 10)
        links -= langText->width();
    langText->move(std::max(links, 0), oben);
    langText->show();
    langText->moveCursor(QTextCursor::Start);
}

// ------------------------------------------------------------------------------------ free answers

void TUrlistDlg::FreieAntBtnClick() {
    const bool an = FreieAntBtn->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(AuswertBtn), static_cast<QWidget*>(ExportBtn),
                       static_cast<QWidget*>(FilterBtn), static_cast<QWidget*>(DublettenBtn),
                       static_cast<QWidget*>(LoeschenBtn)})
        w->setEnabled(!an);
    ExportBtn->setEnabled(false);
    if (an) {
        // "ohne Nummern" moves into the page's bar.
        FreiLeiste->layout()->removeWidget(OhneNrCbx2);
        static_cast<QHBoxLayout*>(FreiLeiste->layout())->insertWidget(3, OhneNrCbx2);
        Notebook->setCurrentIndex(SeiteFrei);
        Panel1->hide();
        FreieAntwortenZeigen();
    } else {
        auto* zeile2 =
            static_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(Panel1->layout())->itemAt(1)->layout());
        zeile2->insertWidget(1, OhneNrCbx2);
        Panel1->show();
        Notebook->setCurrentIndex(SeiteErste);
    }
}

void TUrlistDlg::FreieAntwortenZeigen() {
    Sanduhr sanduhr;
    freiModell->setStringList({QStringLiteral("-- bitte warten --")});
    if (!tf_)
        return;
    const bool gefiltert = modell_.GefilterteVorhanden();
    const QString text = ungeordnetBtn->isChecked()
                             ? tf_->SaveFreie2Fre(false, false, gefiltert)
                             : tf_->SaveFreie2FreSorted(false, gefiltert, !OhneNrCbx2->isChecked());
    QStringList zeilen = SplitLines(text);
    if (zeilen.isEmpty())
        zeilen << QStringLiteral("- keine -");
    freiModell->setStringList(zeilen);
}

QStringList TUrlistDlg::FreiZeilen() const {
    return freiModell->stringList();
}

void TUrlistDlg::SaveFreieBtnClick() {
    if (!tf_)
        return;
    const QString endung = ungeordnetBtn->isChecked() ? QStringLiteral("fre") : QStringLiteral("ans");
    const QString datei = PromptSaveFileName(
        this, QStringLiteral("Die freien Antworten in einer Textdatei speichern"), tf_->SurveyFile(endung),
        QStringLiteral(
            "Freie Antworten (*.fre *.ans);;Freie Antworten (*.ans);;Textdateien (*.txt);;Alle Dateien (*)"));
    if (datei.isEmpty())
        return;
    QStringList zeilen;
    for (QString z : FreiZeilen()) {
        z.replace(QStringLiteral("\r\n"), QStringLiteral("[CR][LF]"));
        z.replace(QLatin1Char(';'), QLatin1Char('|'));
        zeilen << z;
    }
    TextFileOptions optionen;
    optionen.bom = true;
    QString fehler;
    if (!WriteTextLines(datei, zeilen, optionen, &fehler))
        AskUser(QStringLiteral("Die Datei konnte nicht gespeichert werden:\r\n") + fehler, mtError, mbOK);
}

void TUrlistDlg::CopyFrei2ClipClick() {
    QString text;
    for (const QString& z : FreiZeilen())
        text += QString(z).replace(QLatin1Char('\t'), QLatin1Char('|')) + QStringLiteral("\r\n");
    QApplication::clipboard()->setText(text);
}
