// The raw-data list window.
#include "rawlist/urlistdlg.h"
#include "platform/file/gruppenordner.h"

#include "common/base/pathutils.h"
#include "common/base/progress.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "common/controls/gridspalten.h"
#include "common/controls/headerpanel.h"
#include "common/controls/satellitenplatz.h"
#include "common/controls/textfolie.h"
#include "common/settings/inifile.h"
#include "common/xlsx/excelwarten.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"
#include "platform/rtf/rtfleser.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"
#include "rawlist/datainfodlg2.h"
#include "rawlist/datensatzloeschen.h"
#include "rawlist/export/datensichern.h"
#include "rawlist/export/grundauswertungrtf.h"
#include "rawlist/export/spssexport.h"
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
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A panel of the right column: its buttons one below the other.
QWidget* knopfPanel(QWidget* parent, const QList<QWidget*>& inhalt) {
    auto* p = new QWidget(parent);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 6);
    l->setSpacing(4);
    for (QWidget* w : inhalt) {
        // The buttons arrive without a parent; this makes the panel their owner.
        w->setParent(p);
        l->addWidget(w);
    }
    return p;
}

QPushButton* knopf(const QString& text, const QString& hinweis = {}, const QString& bild = {}) {
    // Made without a parent, so the caller has to put it into a panel or set one, which also
    // settles who deletes it.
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

// The count panel's bar follows the outermost piece of a count run; the program's progress goes on
// as before.
class TBalkenProgress : public TProgress {
public:
    // Takes the place of the current progress for its lifetime and puts the former one back at the
    // end. It belongs in a local variable, so that nested replacements are undone in reverse
    // order, and the bar must outlive it.
    explicit TBalkenProgress(QProgressBar* balken) : vorher_(CurrentProgress()), balken_(balken) {
        SetProgress(this);
    }
    ~TBalkenProgress() override {
        SetProgress(vorher_);
        balken_->setValue(0);
    }
    void begin(const QString& caption, qint64 total) override {
        // Nested pieces raise tiefe_ without touching the bar's range; the outermost one sets it.
        // The cap brings a 64-bit total into the int range of the bar, and step cuts its value at
        // the same maximum.
        if (tiefe_++ == 0)
            balken_->setRange(0, int(std::min<qint64>(total, 1000000)));
        if (vorher_)
            vorher_->begin(caption, total);
    }
    void step(qint64 done, const QString& caption) override {
        // At depth 2 or more the numbers belong to an inner piece with a total of its own, so the
        // bar stays where the outer piece left it.
        if (tiefe_ == 1)
            balken_->setValue(int(std::min<qint64>(done, balken_->maximum())));
        if (vorher_)
            vorher_->step(done, caption);
    }
    void end() override {
        --tiefe_;
        if (vorher_)
            vorher_->end();
    }
    // The bar has no cancel of its own: a count can be stopped through the former progress, and
    // without one it runs to its end.
    bool cancelled() const override { return vorher_ && vorher_->cancelled(); }

private:
    TProgress* vorher_;
    QProgressBar* balken_;
    int tiefe_ = 0;
};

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
    // The widgets have to exist before the rest of the constructor runs: the filter text shown at
    // its end writes into FilterTextFolie, and the timer's slot reads the option buttons.
    oberflaecheAufbauen();
    SatellitenFensterPlatzieren(this, true);

    rohTimer = new QTimer(this);
    // Starting it again puts the count off by another 600 ms, so several changes in quick
    // succession lead to one count.
    rohTimer->setSingleShot(true);
    rohTimer->setInterval(600);
    connect(rohTimer, &QTimer::timeout, this, &TUrlistDlg::AuszaehlungStarten);
    DataInfoDlg = new TDataInfoDlg2(this);
    DataInfoDlg->PageControl1->setCurrentIndex(TDataInfoDlg2::SeiteEinstellungen);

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
    // The header panel keeps its heading out of its contents; the sheet sits right below it.
    auto* ftl = new QVBoxLayout(FilterTextPnl);
    ftl->setContentsMargins(6, 2, 6, 4);
    FilterTextFolie = new TTextFolie(FilterTextPnl);
    // Lines of 14 pixels, or more where the font needs it.
    FilterTextFolie->SetLineHeight(qMax(14, FilterTextFolie->fontMetrics().height()));
    ftl->addWidget(FilterTextFolie);
    FilterTextPnl->setFixedHeight(0);
    FilterTextPnl->hide();
    el->addWidget(FilterTextPnl);

    AntGrid = new TUrlistGrid(erste);
    AntGrid->setModel(&modell_);
    AntGrid->setItemDelegate(new TUrlistDelegate(
        [this](const QModelIndex& i) {
            // The mark set by hand is asked first, so a record that is both marked and filtered
            // shows the deletion mark, which is the one that LoeschenBtnClick acts on.
            if (modell_.HandMarkiert(i.row()))
                return TZeilenMarke::Loeschen;
            return modell_.Gefiltert(i.row()) ? TZeilenMarke::Gefiltert : TZeilenMarke::Keine;
        },
        AntGrid));
    AntGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    FillBackground(AntGrid, ColorScheme[csGrid]);
    el->addWidget(AntGrid, 1);
    AuswertPnl = auswertSeiteAufbauen();
    // Built without a parent and placed below the grid with the same stretch. In counting mode the
    // grid is hidden, so the panel gets the height of both; in list mode ExportBtnClick hides the
    // panel again.
    AuswertPnl->setParent(erste);
    AuswertPnl->hide();
    el->addWidget(AuswertPnl, 1);
    Notebook->addWidget(erste);

    // Page "zweite" holds the export grid.
    Notebook->addWidget(new QWidget(Notebook));
    // The order of the addWidget calls fixes the page indexes, which setCurrentIndex uses through
    // the Seite constants. A new page belongs at the end, or the constants must move with it.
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
                // The grid counts rows from 0, AntGridMausLos from 1, because 0 stands for no
                // start in firstmarked. The right button is left to the context menu.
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
    l->setContentsMargins(8, 6, 8, 6);
    l->setSpacing(6);

    // The count's options above the text.
    AuswertOptionen = new QWidget(p);
    auto* ol = new QHBoxLayout(AuswertOptionen);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->setSpacing(12);
    ol->addWidget(new QLabel(QStringLiteral("Ausgabe:"), AuswertOptionen));
    SpaceBtn = new QRadioButton(QStringLiteral("Leerzeichen"), AuswertOptionen);
    TabBtn = new QRadioButton(QStringLiteral("TAB"), AuswertOptionen);
    CSVBtn = new QRadioButton(QStringLiteral("CSV"), AuswertOptionen);
    SpaceBtn->setChecked(true);
    auto* layoutGruppe = new QButtonGroup(AuswertOptionen);
    for (QRadioButton* b : {SpaceBtn, TabBtn, CSVBtn}) {
        layoutGruppe->addButton(b);
        ol->addWidget(b);
    }
    ol->addSpacing(8);
    FreieTexteCbx = new QCheckBox(QStringLiteral("Freie Antworten "), AuswertOptionen);
    ohneNrChk = new QCheckBox(QStringLiteral("ohne Nummern"), AuswertOptionen);
    StichprobenCbx = new QCheckBox(QStringLiteral("[N] = Alle"), AuswertOptionen);
    StichprobenCbx->setToolTip(QStringLiteral("Mehrfachwahlen: Prozente von allen Nennungen"));
    OhneAntCbx = new QCheckBox(QStringLiteral("ohne Antwort"), AuswertOptionen);
    OhneAntCbx->setToolTip(QStringLiteral("Datensätze ohne Antwort zählen zur Basis der Prozente"));
    for (QCheckBox* b : {FreieTexteCbx, ohneNrChk, StichprobenCbx, OhneAntCbx})
        ol->addWidget(b);
    ol->addStretch(1);
    l->addWidget(AuswertOptionen);

    AuswertEd = new QTextEdit(p);
    AuswertEd->setReadOnly(true);
    AuswertEd->setLineWrapMode(QTextEdit::NoWrap);
    AuswertEd->setMinimumWidth(480);
    l->addWidget(AuswertEd, 1);

    auto* unten = new QHBoxLayout;
    Zaehlprogress = new QProgressBar(p);
    Zaehlprogress->setTextVisible(false);
    Zaehlprogress->setMaximumHeight(14);
    Zaehlprogress->setValue(0);
    unten->addWidget(Zaehlprogress, 1);
    unten->addSpacing(12);
    unten->addWidget(new QLabel(QStringLiteral("Teil:"), p));
    PageNrEd = new QSpinBox(p);
    PageNrEd->setRange(1, 1);
    PageNrEd->setToolTip(QStringLiteral("Teil der Grundauswertung, der angezeigt wird"));
    unten->addWidget(PageNrEd);
    l->addLayout(unten);

    // clicked comes from the user's action and not from setChecked, so setting these boxes in code
    // starts no count. For PageNrEd valueChanged also fires when code changes the value, which is
    // why AuszaehlungStarten blocks its signals while it sets the range.
    for (QRadioButton* b : {SpaceBtn, TabBtn, CSVBtn})
        connect(b, &QRadioButton::clicked, this, &TUrlistDlg::AuswertBtnClick);
    for (QCheckBox* b : {FreieTexteCbx, ohneNrChk, StichprobenCbx, OhneAntCbx})
        connect(b, &QCheckBox::clicked, this, &TUrlistDlg::AuswertBtnClick);
    connect(PageNrEd, &QSpinBox::valueChanged, this, &TUrlistDlg::PageNrEdChange);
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
        knopf(QStringLiteral("Export"), QStringLiteral("Export der Daten der Befragung"), QStringLiteral("export"));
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
            // setChecked sends no clicked signal, so the handler is called by hand. It has to run
            // before the duplicates page opens, because it brings back Panel1 and the first page
            // and moves the checkbox home.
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
    // "Zurück" at the foot of the column, right above help and "Fertig".
    zurueckbtn = knopf(QStringLiteral("Zurück"));
    l->addWidget(zurueckbtn);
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

    connect(ExportBtn, &QPushButton::clicked, this, &TUrlistDlg::ExportBtnClick);
    connect(AuswertBtn, &QPushButton::clicked, this, &TUrlistDlg::AuswertBtnClick);
    connect(SpeichernBtn, &QPushButton::clicked, this, &TUrlistDlg::SpeichernBtnClick);
    connect(KurztextCbx, &QCheckBox::clicked, this, &TUrlistDlg::AuswertBtnClick);
    connect(KopierenBtn, &QPushButton::clicked, this, &TUrlistDlg::KopierenBtnClick);
    connect(KopierenBtn2, &QPushButton::clicked, this, &TUrlistDlg::KopierenBtn2Click);
    connect(FilterBtn, &QPushButton::clicked, this, &TUrlistDlg::FilterBtnClick);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TUrlistDlg::LoeschenBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TUrlistDlg::HelpBtnClick);
    HilfeThemaSetzen(this, 20);
    connect(DSbtn, &QPushButton::clicked, this, &TUrlistDlg::DSbtnClick);
    // Both buttons share one slot, so Fertig on the duplicates page also goes back to the list
    // first and closes at the next click.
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
    // Matches the letters chosen above: scale texts need one of the two item choices.
    SkalentextCbx->setEnabled(false);
    ListenTextCbx = new QCheckBox(QStringLiteral("Listentexte"), p);
    // Left out of the row and hidden, it still carries the Listentexte choice from the stored
    // settings through Anzeige() and back into them.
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
    // Indents the second row by the label's width so that it starts near the first button. The
    // spacer is item 0 of the row, which FreieAntBtnClick counts on when it puts OhneNrCbx2 back
    // at index 1.
    zeile2->addSpacing(darstellung->sizeHint().width());
    zeile2->addWidget(OhneNrCbx2);
    zeile2->addWidget(ExtraPnl);
    zeile2->addStretch(1);
    l->addLayout(zeile2);

    // The handlers set fBuchstaben and the scale text box before anzeigeGeaendert, because the
    // refill reads both through Anzeige(). Here BuchstabenBtn is no longer down, so fBuchstaben
    // becomes false.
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
    // Leaves fBuchstaben as it was, so the earlier choice of numbers or letters still reaches
    // Anzeige() along with the item texts.
    connect(xItemsBtn, &QRadioButton::clicked, this, [this] {
        SkalentextCbx->setEnabled(true);
        anzeigeGeaendert();
    });
    connect(SkalentextCbx, &QCheckBox::clicked, this, [this] { anzeigeGeaendert(); });
    connect(ListenTextCbx, &QCheckBox::clicked, this, [this] { anzeigeGeaendert(); });
    // Embedding decides which free-text fields are read from the database, so a repaint is not
    // enough and the table is filled anew.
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
            // An x row is up for deletion and a > row is the one kept; other values leave the row
            // plain.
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
                // A click has to hit column 0 to change a mark; elsewhere in the row it has no
                // effect here. Rows are passed from 1, as with the main grid.
                if (col == 0 && b != Qt::RightButton)
                    DublettengridMausLos(row + 1, m & Qt::ShiftModifier);
            });
    connect(Dublettengrid, &TUrlistGrid::mausUeber, this, &TUrlistDlg::dublettenMausUeber);
    l->addWidget(Dublettengrid, 1);

    // A child of the viewport rather than part of a layout, so dublettenMausUeber can place it
    // with the mouse position it gets from the grid.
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

    // true keeps the first record of a group of duplicates, false the last.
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
    // Lets the view measure one row and reuse the size, which matters for surveys with many
    // thousand free answers.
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
    // The positions count: label, two buttons, then the stretch. FreieAntBtnClick inserts
    // OhneNrCbx2 at index 3, between the second button and the stretch.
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
    // Has to be called before the window is shown, because the first showEvent picks the title,
    // the settings and the automatic count from this flag.
    fRohauswerten = value;
    HilfeThemaSetzen(this, value ? 10 : 20);
    if (value) {
        for (QWidget* w : {ExportPnl, DruckPnl, LoeschPnl, DublettenPnl, Panel1})
            w->hide();
        ExportBtn->hide();
        AuszaehlPnl->show();
        // The count's text covers the list and its question panel.
        FragePnl->hide();
        ohneNrChk->setChecked(OhneNummernEinstellung());
    } else {
        AuszaehlPnl->hide();
        DruckPnl->hide();
        for (QWidget* w : {ExportPnl, LoeschPnl, DublettenPnl, Panel1, FragePnl})
            w->show();
        ExportBtn->show();
    }
}

void TUrlistDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // fupdatenow is set further down during the first show, so a later show event, for instance
    // after the window was minimised, does not reload the settings and filters and reset the
    // marks.
    if (fupdatenow)
        return;
    SatellitenFensterPlatzieren(this, false);
    setWindowTitle(fRohauswerten ? QStringLiteral("Grundauswertung") : QStringLiteral("Urliste/Export"));
    Sanduhr sanduhr;
    firstmarked = lastmarked = 0;
    OhneNrCbx2->setChecked(OhneNummernEinstellung());
    fNurDatenexport = false;
    if (fRohauswerten) {
        // A count takes its columns from the model, and with this box set the free-text fields are
        // read as well. The stored list settings are not loaded in this mode, so the display
        // buttons keep the letters they were built with.
        FreiCbx->setChecked(true);
        AntGrid->hide();
    } else {
        UrlistEinstellungenLaden();
    }
    // From here on display changes refill the grid. The settings are in place before that, so the
    // first fill reads the table with the stored choices.
    fupdatenow = true;

    // The stored filters mark the records before the grid reads them.
    // Deliberate: opening resets the user's marks, so the counts follow the stored filters alone.
    filter_.FilterlisteLaden(tf_ ? tf_->GetFilterListName() : QString());
    // The steps build on each other: the stored list is loaded, the questions are read anew, the
    // list is laid onto them, evaluation is switched on and the result is applied to the records.
    filter_.FragenNeuEinlesen();
    filter_.FilterlisteUebernehmen();
    filter_.SetFilterAuswerten(true);
    QString fehler;
    if (filter_.FilterAnwenden(&FilterText, &fehler))
        FilterTextAnzeigen(FilterText);
    else if (tf_ && tf_->GetFragenTableBenannt())
        AskUser(QStringLiteral("Die Filter konnten nicht angewendet werden:\r\n") + fehler, mtWarning, mbOK);
    // Comes after the filters, also when they failed, so the grid shows the marks as they now
    // stand in the answers.
    TabelleFuellen();
    Notebook->setCurrentIndex(SeiteErste);
    FehlerhafteDatensaetze = 0;
    // The delay lets the window paint before the count takes over.
    if (fRohauswerten)
        rohTimer->start();
}

void TUrlistDlg::done(int result) {
    // accept, reject and the window's close button end up here, so the databases are closed
    // whichever way the dialog ends, and before finished is sent.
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
        // Reached if the window was shown in list mode. Without that test a dialog that was
        // created and not shown would overwrite the stored settings with its built-in defaults.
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
    // On the duplicates page the button means one step back: the page is left and the window stays
    // open.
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
    // copy() takes the selection, so the whole text of the part on show is selected first. Other
    // parts of the count are not included.
    AuswertEd->selectAll();
    AuswertEd->copy();
    AskUser(QStringLiteral("Die Grundauswertung wurde in das Clipboard übertragen!\r\nSie kann jetzt in ein "
                           "Textdokument eingefügt und bearbeitet werden."),
            mtInformation, mbOK);
}

// ------------------------------------------------------------------------------------ the grid

TUrlistAnzeige TUrlistDlg::Anzeige() const {
    // Collects the state of the controls and a few fields into one value. TabelleFuellen and the
    // saving of the settings both go through it, so a new display choice has to be added here to
    // take effect.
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
    // A ticked but disabled box counts as off. Ticking it under Items and then choosing numbers
    // gives false here, while the tick stays for the next change back.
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
    // Marks are remembered by record number and not by row, since a refill may renumber the rows.
    // During an export handMarkenHalten_ is true; otherwise no marks are carried over here.
    const QList<qint64> hand = handMarkenHalten_ ? modell_.HandMarkierteRefs() : QList<qint64>();
    QString fehler;
    if (!modell_.Fuellen(tf_, Anzeige(), &fehler) && !fehler.isEmpty())
        AskUser(QStringLiteral("Die Antworten konnten nicht gelesen werden:\r\n") + fehler, mtWarning, mbOK);
    if (!hand.isEmpty())
        modell_.HandMarkenSetzen(hand);
    spaltenbreitenSetzen();
    AntGrid->setUpdatesEnabled(true);
    // Until the mouse points at a column the panel names the first question's.
    lastcol = 0;
    FrageLbl->clear();
    // Works because lastcol was reset: otherwise the same column as before would be skipped and
    // the cleared label would stay empty.
    AntGridMausUeber(modell_.SpaltenVorDaten());
}

void TUrlistDlg::spaltenbreitenSetzen() {
    FitGridColWidths(AntGrid, 20);
    // A header stays readable up to a moderate width; the question panel shows it whole.
    const QFontMetrics fm(AntGrid->horizontalHeader()->font());
    // Widens to the header, up to 110 pixels, and does not narrow what the contents need. A header
    // of 50 pixels asks for 64, one of 200 for 214 and gets 110; a column already 130 wide stays
    // at 130.
    for (int c = 1; c < modell_.columnCount(); ++c)
        AntGrid->setColumnWidth(
            c, std::max(AntGrid->columnWidth(c), std::min(fm.horizontalAdvance(modell_.Kopf(c)) + 14, 110)));
    AntGrid->setColumnWidth(0, std::max(AntGrid->columnWidth(0), 44));
    if (modell_.RefSpalte())
        AntGrid->setColumnWidth(1, std::max(AntGrid->columnWidth(1), 50));
    // The record column stands directly before the data. With the row number, the reference column
    // and the record column in front, SpaltenVorDaten() is 3 and this gives 2. With neither box
    // ticked the value is not used.
    const int satz = modell_.SpaltenVorDaten() - 1;
    if (DatenSatzCbx->isChecked())
        AntGrid->setColumnWidth(satz, 40);
    // With both boxes ticked this overrides the 40 set above, because number and time share one
    // column.
    if (ZeitCbx->isChecked())
        AntGrid->setColumnWidth(satz, DatenSatzCbx->isChecked() ? 190 : 150);
}

void TUrlistDlg::SetUpdateNow(bool value) {
    // Switching back on fills the grid at once, which catches up on changes made while refills
    // were off.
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
    // The main grid goes first, since the duplicates page shows a copy of it.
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
    // Number and time can add or remove a column, which shifts the column numbers, so the list of
    // columns to compare is built again as well.
    if (DublettenBtn->isChecked()) {
        DublettenAnsichtKopieren();
        SpaltenAuswahlFuellen();
    }
}

void TUrlistDlg::ohneNummernGeklickt() {
    // The shared switch is set even while the window is hidden. After that just the page on show
    // is rebuilt: the free answers if they are open, otherwise the grid.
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
    // Both variables go in with the present state of the window, so whatever the load leaves
    // untouched stays as it is.
    TUrlistAnzeige a = Anzeige();
    bool ohne = OhneNrCbx2->isChecked();
    ::UrlistEinstellungenLaden(tf_->GetConfigName(), a, ohne);
    // In an exclusive group setChecked(false) on the button that is down has no effect, and
    // setChecked(true) releases the others, so the order of these four calls does not matter.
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
    // Anzeige() reports false while the box is disabled. The tick itself is stored, so choosing
    // numbers and closing the window does not lose it.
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
        // The whole range gets the opposite of the clicked row's present state. With a start at 3
        // and a click on 7, rows 2 to 6 counted from 0 are set; a click above the start passes the
        // larger index first.
        modell_.SetHandMarken(firstmarked - 1, lastmarked - 1, !modell_.HandMarkiert(zeile));
    } else {
        const bool an = !modell_.HandMarkiert(zeile);
        modell_.SetHandMarken(zeile, zeile, an);
        // A row just marked becomes the start of the next range; taking a mark away leaves no
        // start, so the following shift click begins its own.
        firstmarked = an ? row : 0;
        lastmarked = 0;
    }
    AntGrid->viewport()->update();
}

void TUrlistDlg::AntGridMausUeber(int col) {
    // Leaves the row number column alone and avoids setting the same text again while the mouse
    // moves within a column.
    if (col <= 0 || col == lastcol)
        return;
    lastcol = col;
    const QString kopf = modell_.Kopf(col);
    FrageLbl->setText(OhneNrCbx2->isChecked() ? kopf : QStringLiteral("%1) ").arg(col) + kopf);
}

// ------------------------------------------------------------------------------------ commands

QString TUrlistDlg::Datumsdaten() {
    // Read when first asked for and then kept, since the filter form is built anew at each
    // opening.
    if (!datumsdatenGelesen_ && tf_) {
        datumsdaten_ = tf_->DatumsLesen();
        datumsdatenGelesen_ = true;
    }
    return datumsdaten_;
}

void TUrlistDlg::FilterBtnClick() {
    TGesamtFilterForm form(filter_, this);
    // The form works on filter_ itself, so questions and list are brought up to date before its
    // fields are set from there.
    filter_.FragenNeuEinlesen();
    filter_.FilterlisteUebernehmen();
    form.SetFilterChanged(filter_.FilterAuswerten());
    form.fltListe = filter_.FilterListe();
    form.Setlogik(filter_.FilterLogik());
    form.SetDatumsdaten(Datumsdaten());
    RunModal(&form);
    if (form.FilterChanged()) {
        // Started rather than called directly: the timer needs the event loop, so the filters
        // below can be applied before the count begins.
        if (fRohauswerten)
            rohTimer->start();
        Sanduhr sanduhr;
        filter_.SetFilterLogik(form.logik());
        filter_.FilterlisteAusFragen(true);
        filter_.SetFilterAuswerten(true);
        QString fehler;
        if (!filter_.FilterAnwenden(&FilterText, &fehler))
            AskUser(QStringLiteral("Die Filter konnten nicht angewendet werden:\r\n") + fehler, mtWarning,
                    mbOK);
        // Filters change marks, not records or columns, so re-reading the marks is enough and the
        // grid is not refilled.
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
        // c is the number of lines on show: a date filter and three filter lines give 4. It also
        // decides below whether the panel appears.
        c += int(teile.size());
        zeilen << teile;
    }
    FilterTextFolie->SetLines(zeilen);
    if (c == 0) {
        FilterTextPnl->setFixedHeight(0);
        FilterTextPnl->hide();
    } else {
        // Up to five whole lines below the panel's heading.
        const QMargins rand = FilterTextPnl->contentsMargins() + FilterTextPnl->layout()->contentsMargins();
        FilterTextPnl->setFixedHeight(rand.top() + rand.bottom() + FilterTextFolie->LineHeight() * std::min(c, 5));
        FilterTextPnl->show();
    }
}

void TUrlistDlg::LoeschenBtnClick() {
    // Brings up the record numbers before the question is asked, so the user can see which records
    // are meant. The column stays after a No and is taken out by ExportBtnClick.
    modell_.SetRefSpalte(true);
    spaltenbreitenSetzen();
    if (AskUser(QStringLiteral("Sollen die markierten Datensätze wirklich gelöscht werden?"), mtConfirmation,
                mbYesNo) != mrYes)
        return;
    // Deliberate: only the records the user marked are deleted, never those the filter hides: a
    // filter that marks records for a count does not choose them for deletion.
    MarkierteLoeschen(modell_.HandMarkierteRefs());
}

bool TUrlistDlg::MarkierteLoeschen(const QList<qint64>& refs) {
    bool ok = true;
    {
        Sanduhr sanduhr;
        QString fehler;
        ok = tf_ && DatensaetzeLoeschen(*tf_, refs, &fehler);
        // A text can come back even with success, and is shown then too.
        if (!ok || !fehler.isEmpty())
            AskUser(QStringLiteral("Die Datensätze konnten nicht gelöscht werden:\r\n") + fehler, mtError,
                    mbOK);
    }
    // Refills also after a failure, since some records may have gone by then; the rows on show
    // must match the table.
    TabelleFuellen();
    return ok;
}

// The grid's rows with tabs put on the clipboard; false when the copy was cancelled.
static bool tabelleInsClipboard(const QAbstractItemModel* grid) {
    bool abgebrochen = false;
    const QString text = GridToClipboardText(grid, QLatin1Char('\t'), &abgebrochen);
    // A cancelled copy leaves the clipboard as it was, and KopierenBtnClick then shows no message
    // of success.
    if (abgebrochen)
        return false;
    QApplication::clipboard()->setText(text);
    return true;
}

void TUrlistDlg::KopierenBtnClick() {
    if (tabelleInsClipboard(&modell_))
        AskUser(QStringLiteral("Die Urliste wurde in das Clipboard übertragen!\r\nSie kann jetzt in ein "
                               "Tabellenblatt in Excel oder Calc eingefügt werden."),
                mtInformation, mbOK);
}

void TUrlistDlg::Kopieren1Click() {
    tabelleInsClipboard(&modell_);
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
    // The duplicates model takes over the main list as it now stands; later changes there need
    // another call. The widths are copied by column index, so both grids must have the same
    // columns in the same order.
    dubletten_.Kopieren();
    for (int c = 0; c < dubletten_.columnCount(); ++c)
        Dublettengrid->setColumnWidth(c, AntGrid->columnWidth(c));
    // The rows are new, so a range start from before could point at another record.
    dubFirstmarked = dubLastmarked = 0;
}

void TUrlistDlg::SpaltenAuswahlFuellen() {
    // The columns the web data collection stores for its duplicate check, in the survey's own file.
    dublettenFelderStr = tf_ ? TIniFile(tf_->SurveyFile(QStringLiteral("edq")))
                                   .readString(QStringLiteral("Extra"), QStringLiteral("Dubletten"))
                             : QString();
    DublettenLbx->clear();
    // Starts after the row number column, so list entry i stands for grid column i + 1.
    // DublettenMarkBtnClick turns it back with the same offset.
    for (int c = 1; c < modell_.columnCount(); ++c) {
        auto* item = new QListWidgetItem(QStringLiteral("%1) %2").arg(c).arg(modell_.Kopf(c)), DublettenLbx);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    for (const QString& t : dublettenFelderStr.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        // Stored numbers count from 1. With 6 entries, 2; 5;x;9 ticks the second and the fifth:
        // trimming takes the blank, x is no number and 9 lies past the end.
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
            // Ticks on the first and third entry give the columns 1 and 3 and the text 1;3, the
            // form in which SpaltenAuswahlFuellen reads the stored choice.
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
    // Deletes what the marks on this page say, not the hand marks of the main list. The main grid
    // has been refilled when this returns, and the copy on this page is then renewed from it.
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
        // A row with the keep mark counts as not marked, so the click turns it into one to delete.
        // The range rule is that of the main grid, with its own start and end fields.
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
    // Zelle takes the column first and counts rows from 1, unlike the arguments of this function.
    const QString text = dubletten_.Zelle(col, row + 1);
    // Ten characters or fewer need no box; this also hides the one left from the previous cell.
    if (text.size() <= 10) {
        langText->hide();
        return;
    }
    langText->setPlainText(QString(text).replace(QLatin1Char('|'), QLatin1Char('\n')));
    const int zeilenHoehe = Dublettengrid->verticalHeader()->defaultSectionSize();
    // Places the box 15 pixels below the next multiple of the row height: at y 230 with rows of 20
    // pixels, 230 + 10 + 15 = 255. In a viewport of 300 the height of 120 does not fit, so 150 is
    // taken off and the box starts at 105.
    int oben = pos.y() + (zeilenHoehe - pos.y() % zeilenHoehe) + 15;
    if (oben + langText->height() > Dublettengrid->viewport()->height())
        oben -= langText->height() + 30;
    oben = std::max(oben, 0);
    int links = pos.x();
    // Near the right edge the box opens to the left of the pointer; the bound of 0 below keeps its
    // left side inside a narrow grid.
    if (links > Dublettengrid->viewport()->width() - langText->width() - 10)
        links -= langText->width();
    langText->move(std::max(links, 0), oben);
    langText->show();
    langText->moveCursor(QTextCursor::Start);
}

// ------------------------------------------------------------------------------------ free answers

void TUrlistDlg::FreieAntBtnClick() {
    const bool an = FreieAntBtn->isChecked();
    // These commands work on the grid, which is out of sight while the free answers are shown.
    // FreieAntBtn itself stays enabled as the way back.
    for (QWidget* w : {static_cast<QWidget*>(AuswertBtn), static_cast<QWidget*>(ExportBtn),
                       static_cast<QWidget*>(FilterBtn), static_cast<QWidget*>(DublettenBtn),
                       static_cast<QWidget*>(LoeschenBtn)})
        w->setEnabled(!an);
    if (an) {
        // "ohne Nummern" moves into the page's bar.
        FreiLeiste->layout()->removeWidget(OhneNrCbx2);
        // Panel1 is hidden on this page, so the box would vanish with it. Index 3 is the place
        // between the Fragenummer button and the stretch.
        static_cast<QHBoxLayout*>(FreiLeiste->layout())->insertWidget(3, OhneNrCbx2);
        Notebook->setCurrentIndex(SeiteFrei);
        Panel1->hide();
        FreieAntwortenZeigen();
    } else {
        // Item 1 of Panel1's layout is its second row, and index 1 there is the place behind the
        // spacer, where untenAufbauen had put the box. A change to the order of those rows must be
        // followed here, because the static casts do not check it.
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
    // One text goes by record, the other by question; the box for leaving out numbers has a say in
    // the second one.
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
    // The two orders have different file endings: fre by record, ans by question.
    const QString endung = ungeordnetBtn->isChecked() ? QStringLiteral("fre") : QStringLiteral("ans");
    const QString datei = PromptSaveFileName(
        this, QStringLiteral("Die freien Antworten in einer Textdatei speichern"), tf_->SurveyFile(endung),
        QStringLiteral(
            "Freie Antworten (*.fre *.ans);;Freie Antworten (*.ans);;Textdateien (*.txt);;Alle Dateien (*)"));
    if (datei.isEmpty())
        return;
    QStringList zeilen;
    for (QString z : FreiZeilen()) {
        // Line breaks and semicolons inside an answer are rewritten, so an answer keeps to one
        // line and a semicolon cannot be taken for a separator: a;b becomes a|b.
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
    // A tab would split the answer over two cells when pasted into a spreadsheet.
    for (const QString& z : FreiZeilen())
        text += QString(z).replace(QLatin1Char('\t'), QLatin1Char('|')) + QStringLiteral("\r\n");
    QApplication::clipboard()->setText(text);
}

// ------------------------------------------------------------------------------------ export

QString TUrlistDlg::GetFragenStr() const {
    QStringList eintraege;
    // Entries are joined with semicolons, so one inside a header is written as ,. instead: column
    // 1 headed Alter; Jahre becomes 1) Alter,. Jahre. Splitting the result at the semicolons
    // therefore gives one entry per column.
    for (int c = 1; c < modell_.columnCount(); ++c)
        eintraege << QStringLiteral("%1) ").arg(c) + QString(modell_.Kopf(c)).replace(QLatin1Char(';'), QStringLiteral(",."));
    return eintraege.join(QLatin1Char(';'));
}

int TUrlistDlg::Kodierung() const {
    // Folds the four buttons into three codes: 1 for numbers, 2 for letters, 3 for either kind of
    // item text. KodierungSetzen is the way back and picks Items for 3, so x - Items comes back as
    // Items.
    if (ItemsBtn->isChecked() || xItemsBtn->isChecked())
        return 3;
    return BuchstabenBtn->isChecked() ? 2 : 1;
}

void TUrlistDlg::KodierungSetzen(int codierung) {
    switch (codierung) {
    case 1:
        ZahlenBtn->setChecked(true);
        fBuchstaben = false;
        SkalentextCbx->setEnabled(false);
        break;
    case 2:
        BuchstabenBtn->setChecked(true);
        fBuchstaben = true;
        SkalentextCbx->setEnabled(false);
        break;
    case 3:
        fBuchstaben = true;
        ItemsBtn->setChecked(true);
        SkalentextCbx->setEnabled(true);
        break;
    default:
        return;
    }
    // setChecked sends no clicked signal, so the button handlers do not run and the refill is done
    // here.
    if (fupdatenow)
        TabelleFuellen();
}

void TUrlistDlg::ExportBtnClick() {
    AuswertPnl->hide();
    SpeichernBtn->hide();
    if (!ItemsBtn->isChecked() && !xItemsBtn->isChecked() && fBuchstaben != BuchstabenBtn->isChecked())
        fBuchstaben = false;
    // The reference column of a deletion is no column of the data.
    if (modell_.RefSpalte()) {
        // Removing it shifts the columns behind, so the widths are set anew. It has to go before
        // GetFragenStr below, which numbers the columns that are there.
        modell_.SetRefSpalte(false);
        spaltenbreitenSetzen();
    }
    // The export options refill the grid as they change; the rows marked by hand stay marked, so
    // that a filtered export leaves them out.
    const QScopedValueRollback<bool> halten(handMarkenHalten_, true);
    // The dialog gets the present state before it opens; exportieren then asks the dialog itself
    // for the options. halten is still in force at that time, so the hand marks last until the
    // file is written.
    DataInfoDlg->SetAntwortcodierung(Kodierung());
    DataInfoDlg->SetFragenStr(GetFragenStr());
    DataInfoDlg->SetFragenAuswahl(fFragenAuswahl);
    if (RunModal(DataInfoDlg) == mrOk)
        exportieren();
    // The free answers that the file does not hold go beside the questionnaire.
    if (!FreiCbx->isChecked() && tf_)
        tf_->SaveFreie2Fre(true, false, true);
}

void TUrlistDlg::exportieren() {
    if (!tf_)
        return;
    TDataInfoDlg2* d = DataInfoDlg;
    const int format = d->Zielformat();
    const QFileInfo antworten(tf_->GetAntwortenDateiName());
    const QString ordner = antworten.absolutePath() + QStringLiteral("/export/");
    if (!OrdnerAnlegen(ordner)) {
        AskUser(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ordner), mtError, mbOK);
        return;
    }
    const bool spss = format == TDataInfoDlg2::fmtSPSS;
    const bool direkt = format == TDataInfoDlg2::fmtExceldirekt;
    // asc for the statistics package and the second CSV format, csx for the direct workbook, csv
    // for the rest. The direct case asks for no name, so vorschlag is then the final file.
    const QString endung = spss || format == TDataInfoDlg2::fmtCSV2 ? QStringLiteral("asc")
                           : direkt                                 ? QStringLiteral("csx")
                                                                    : QStringLiteral("csv");
    const QString vorschlag = ordner + antworten.completeBaseName() + QLatin1Char('.') + endung;
    QString datei = vorschlag;
    if (!direkt) {
        // Deliberate: the dialog shows the filter of the proposed name's extension, and a name typed
        // without one gets that extension (a fixed "asc" named a general CSV file ".asc").
        const QString filter = endung == QLatin1String("asc") ? QStringLiteral("Exportdatei (*.asc)")
                                                              : QStringLiteral("CSV-Datei (*.csv)");
        datei = PromptSaveFileName(this, QStringLiteral("Export der Befragungsdaten"), vorschlag,
                                   QStringLiteral("CSV-Datei (*.csv);;Exportdatei (*.asc);;Textdatei (*.txt)"), filter);
        if (datei.isEmpty())
            return;
        if (QFileInfo(datei).suffix().isEmpty())
            datei += QLatin1Char('.') + endung;
    }
    // Kept in the window so that the dialog opens with it the next time.
    fFragenAuswahl = d->FragenAuswahl();

    TDatenSichernOptionen opt;
    opt.fname = datei;
    opt.Zieltrenner = d->Zieltrenner();
    opt.mitFilter = d->mitFilter();
    if (opt.mitFilter) {
        // The rows marked "-" by hand stay out of a filtered export as the filtered ones do.
        const QList<qint64> hand = modell_.HandMarkierteRefs();
        opt.handMarken = QSet<qint64>(hand.begin(), hand.end());
    }
    opt.mitFragebogen = d->mitFragebogen();
    opt.mitTypInfo = d->mitTypInfo();
    opt.FrageTrenner = d->FrageTrenner();
    opt.ohneUeberschrift = d->ohneUeberschrift();
    opt.TextSeparator = d->TextSeparator();
    // The statistics package reads its data file without byte-order mark, numbers with a point.
    opt.bom = !spss;
    // A copy, so that the decimal point chosen for the statistics package does not reach the grid.
    // It carries the columns and record numbers along, and the syntax file below is made from the
    // same copy.
    TUrlistDaten daten = modell_.Daten();
    if (spss) {
        TUrlistAnzeige anz = daten.Anzeige();
        anz.Dezimalpunkt = true;
        daten.SetAnzeige(anz);
    }
    if (direkt) {
        // The workbook is made from this file: ";" and quotes, whatever the dialog holds.
        opt.Zieltrenner = QLatin1Char(';');
        opt.TextSeparator = QStringLiteral("\"");
    }
    TDatenSichernErgebnis e;
    {
        Sanduhr sanduhr;
        e = DatenSichern(daten, fFragenAuswahl, opt, tf_, modell_.rowCount());
    }
    // Asked before ok, so a cancel is told as such and not as an error.
    if (e.abgebrochen) {
        AskUser(QStringLiteral("Der Export wurde abgebrochen; es wurde keine Datei geschrieben."), mtInformation, mbOK);
        return;
    }
    if (!e.ok) {
        AskUser(QStringLiteral("Die Daten konnten nicht exportiert werden:\r\n") + e.fehler, mtError, mbOK);
        return;
    }
    const QString name = QFileInfo(datei).fileName();
    if (spss) {
        QString fehler;
        // Works from e, the result of the data export, so it has to run after that has succeeded.
        if (!SPSSExport(daten, fFragenAuswahl, opt, e, !d->mitFreiantworten(), *tf_, &fehler)) {
            AskUser(QStringLiteral("Die SPSS-Syntax konnte nicht geschrieben werden:\r\n") + fehler, mtError, mbOK);
            return;
        }
        AskUser(QStringLiteral("Der SPSS-Export war erfolgreich!\r\nFolgende Dateien wurden erstellt: \r\n\r\n") + name +
                    QStringLiteral("\r\n") + QFileInfo(TExport2SPSSForm::SPSSfilename(datei)).fileName(),
                mtInformation, mbOK);
        return;
    }
    if (direkt) {
        // The csx file is the source and the workbook gets the same name: umfrage.csx gives
        // umfrage.xlsx.
        const QString xlsx = ChangeExtension(datei, QStringLiteral("xlsx"));
        ExcelExportZeigen([&] { return FileToExcel(datei, xlsx); }, xlsx, this);
        return;
    }
    QString text = QStringLiteral("Der Export war erfolgreich!\r\nFolgende Dateien wurden erstellt:\r\n\r\n") + name;
    if (!e.fragebogenDatei.isEmpty())
        text += QStringLiteral("\r\n") + QFileInfo(e.fragebogenDatei).fileName();
    // The free answers the file does not hold are written beside the questionnaire.
    if (!FreiCbx->isChecked())
        text += QStringLiteral("\r\n") + tf_->FreieName();
    AskUser(text, mtInformation, mbOK);
}

bool TUrlistDlg::komplettExportieren(const QString& fName) {
    // The choices are put into the controls without a refill, since setChecked sends no clicked
    // signal; KomplettExportieren is given the survey and not the grid's data.
    fBuchstaben = false;
    ZahlenBtn->setChecked(true);
    FreiCbx->setChecked(true);
    fNurDatenexport = true;
    if (!tf_)
        return false;
    // One plus sign per column after the row number: 6 columns give +++++.
    fFragenAuswahl = QString(modell_.columnCount() - 1, QLatin1Char('+'));
    const TDatenSichernErgebnis e = KomplettExportieren(*tf_, fName, KurztextCbx->isChecked());
    if (!e.ok && !e.abgebrochen)
        AskUser(QStringLiteral("Die Daten konnten nicht exportiert werden:\r\n") + e.fehler, mtError, mbOK);
    return e.ok;
}

// ------------------------------------------------------------------------------------ basic count

TGrundauswertungOptionen TUrlistDlg::zaehlOptionen() const {
    TGrundauswertungOptionen o;
    // CSV and TAB are asked for by name; blanks are the fallback, which is also the button set at
    // the start.
    o.zaehlen.layout = CSVBtn->isChecked()   ? TZaehlLayout::CSV
                       : TabBtn->isChecked() ? TZaehlLayout::TAB
                                             : TZaehlLayout::Leerzeichen;
    o.zaehlen.StichprobeAlle = StichprobenCbx->isChecked();
    o.zaehlen.OhneAntwort = OhneAntCbx->isChecked();
    o.FreieTexte = FreieTexteCbx->isChecked();
    o.ohneNummern = ohneNrChk->isChecked();
    o.TeilGrenze = TeilGrenze;
    if (tf_) {
        o.fbgName = tf_->GetfbgName();
        o.FreieName = tf_->FreieName();
    }
    return o;
}

void TUrlistDlg::AuswertBtnClick() {
    if (isVisible())
        AuszaehlungStarten();
}

void TUrlistDlg::AuszaehlungStarten() {
    if (!tf_)
        return;
    // A click during the 600 ms wait would otherwise be followed by a second count.
    rohTimer->stop();
    Sanduhr sanduhr;
    // The buttons wait while the count runs, also when it fails.
    struct Sperre {
        QList<QWidget*> w;
        ~Sperre() {
            for (QWidget* x : w)
                x->setEnabled(true);
        }
    } sperre{{Panel7, ZahlenBtn, BuchstabenBtn, AuswertOptionen}};
    for (QWidget* x : sperre.w)
        x->setEnabled(false);
    if (!ZahlenBtn->isChecked()) {
        fBuchstaben = true;
        // Has to come before spalten is taken below: a refill rebuilds the column list that the
        // reference points to.
        TabelleFuellen();
    }
    AuswertPnl->show();
    SpeichernBtn->show();

    TBalkenProgress balken(Zaehlprogress);
    const QList<TUrlistSpalte>& spalten = modell_.Daten().Spalten();
    QList<TFrageZaehlung> zaehlungen;
    QString fehler;
    if (!GrundauszaehlungRechnen(*tf_, spalten, zaehlungen, &fehler)) {
        AskUser(QStringLiteral("Die Grundauswertung konnte nicht erstellt werden:\r\n") + fehler, mtError, mbOK);
        return;
    }
    // Adds one for each question count that reports faults; showEvent sets the sum to 0.
    for (const TFrageZaehlung& z : std::as_const(zaehlungen))
        if (z.fehler > 0)
            ++FehlerhafteDatensaetze;
    TBerichtFilter bf;
    bf.DatumsFilterAn = filter_.DatumsFilterAn;
    bf.DatumsFilterText = filter_.DatumsFilterText;
    bf.FilterlisteHatZeilen = !filter_.FilterListe().isEmpty();
    bf.FilterLogik = filter_.FilterLogik();
    bf.FilterBeschreibung = filter_.st.FilterBeschreibung;
    QList<TBerichtTeil> teile;
    // A false here does not end the run: the parts built so far are saved and shown, and the
    // reason is told at the end.
    const bool fertig = GrundauswertungAufbauen(*tf_, spalten, zaehlungen, bf, zaehlOptionen(), teile, &fehler);
    // What was built is saved, also after a cancel.
    QString schreibfehler;
    if (!GrundauswertungSpeichern(teile, modell_.columnCount(), tf_->GetFragebogenOrdner(), tf_->GetfbgName(),
                                  GetTempFolder(), &schreibfehler))
        AskUser(QStringLiteral("Die Grundauswertung konnte nicht gespeichert werden:\r\n") + schreibfehler, mtError,
                mbOK);
    // The last part is shown first, and its number is also the upper limit of PageNrEd. With no
    // part built it is 1.
    lastseite = teile.isEmpty() ? 1 : teile.last().nummer;
    aktSeite = lastseite;
    {
        // Without the blocker setRange or setValue could call PageNrEdChange, which would read the
        // part from its file although it is written into the view just below.
        const QSignalBlocker sperreSeite(PageNrEd);
        PageNrEd->setRange(1, lastseite);
        PageNrEd->setValue(aktSeite);
    }
    if (!teile.isEmpty())
        BerichtDokument(teile.last(), modell_.columnCount()).InTextDokument(AuswertEd->document());
    tf_->SaveFreie2Fre(true, false, true);
    if (!fertig)
        AskUser(fehler, mtInformation, mbOK);
}

QString TUrlistDlg::teilDatei(int n) const {
    return tf_ ? TeilDateiName(tf_->GetFragebogenOrdner(), tf_->GetfbgName(), n) : QString();
}

void TUrlistDlg::PageNrEdChange() {
    // Reads the chosen part back from the file kept for it under the survey's folder and name, so
    // the window needs to hold the part on show and not the whole count.
    aktSeite = PageNrEd->value();
    QFile f(teilDatei(aktSeite));
    if (!f.open(QIODevice::ReadOnly)) {
        AskUser(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(f.fileName()), mtWarning, mbOK);
        return;
    }
    RtfLesen(f.readAll(), AuswertEd->document());
}

void TUrlistDlg::SpeichernBtnClick() {
    if (!tf_)
        return;
    // The layout button decides what is written as well as the proposed name: the text of the view
    // for CSV, otherwise the RTF file of the part.
    const bool csv = CSVBtn->isChecked();
    const QString vorschlag = QDir(tf_->GetFragebogenOrdner())
                                  .filePath(tf_->GetfbgName() + (csv ? QStringLiteral("-grundauswertung.csv")
                                                                     : QStringLiteral("-grundauswertung.rtf")));
    QString datei = PromptSaveFileName(this, QStringLiteral("Rohauswertung speichern"), vorschlag,
                                       csv ? QStringLiteral("CSV (*.csv);;Rich Text (*.rtf)")
                                           : QStringLiteral("Rich Text (*.rtf);;CSV (*.csv)"));
    if (datei.isEmpty())
        return;
    if (QFileInfo(datei).suffix().isEmpty())
        datei += csv ? QStringLiteral(".csv") : QStringLiteral(".rtf");
    QString fehler;
    bool ok = false;
    if (csv) {
        QString text = AuswertEd->toPlainText();
        TextFileOptions optionen;
        optionen.bom = true;
        ok = WriteTextFile(datei, text, optionen, &fehler);
    } else {
        // The part shown, as its file holds it.
        QFile teil(teilDatei(aktSeite));
        ok = teil.open(QIODevice::ReadOnly);
        if (!ok)
            fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(teil.fileName());
        else
            ok = WriteFileAtomically(datei, teil.readAll(), &fehler);
    }
    if (!ok)
        AskUser(QStringLiteral("Die Grundauswertung konnte nicht gespeichert werden:\r\n") + fehler, mtError, mbOK);
}
