// The layout window: its controls, creation, showing, activation and closing.
#include "common/layoutview/formulargestaltung.h"

#include "common/base/prompt.h"
#include "common/controls/colorscheme.h"
#include "common/controls/slider.h"
#include "common/layout/drucklauf.h"
#include "common/layout/layoutdatensaetze.h"
#include "common/layoutview/datensatzseite.h"
#include "common/layoutview/gestaltungsdialoge.h"
#include "common/layoutview/miniaturbild.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/print/printervars.h"
#include "platform/print/xprintset.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/windowmessage.h"
#include "platform/ui/windowplacement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Buttons in a QDialog are auto-default otherwise, and Enter in one of the number fields would
// then press a button of the window.
QPushButton* Knopf(const QString& text, QWidget* eltern) {
    auto* b = new QPushButton(text, eltern);
    b->setAutoDefault(false);
    return b;
}

QToolButton* Werkzeug(const QString& text, QWidget* eltern, bool umschalter = false) {
    auto* b = new QToolButton(eltern);
    b->setText(text);
    b->setCheckable(umschalter);
    b->setAutoRaise(false);
    return b;
}

// Builds a slider that runs from 0 to max; the callers translate this raw value into their own
// unit, some of them reversed. Only the size across the track is fixed here, and callers may fix
// the length.
TSlider* Schieber(int max, TSliderOrientation o, QWidget* eltern) {
    auto* s = new TSlider(eltern);
    s->SetOrientation(o);
    s->SetMinimum(0);
    s->SetMaximum(max);
    s->SetTrackColor(QColor(0x80, 0x80, 0x80));
    s->SetThumbColor(QColor(0xF0, 0xC8, 0x50));
    s->SetThumbHeight(14);
    if (o == slHoriz)
        s->setFixedHeight(24);
    else
        s->setFixedWidth(24);
    return s;
}

// Builds a framed, centred label for values. Some of these fields also serve as click targets;
// they get their clicks through eventFilter because a QLabel has no clicked signal.
QLabel* Feld(const QString& text, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(22);
    return l;
}

} // namespace

// The order of the last three calls matters: bauen creates the controls, verbinden connects them,
// and FormCreate then sets start values on controls whose handlers are already live. Those
// handlers use fXPrintSet and mbList as well as plain members, so both objects are created before.
TFormularGestaltungsForm::TFormularGestaltungsForm(TTableForm& tf, TGestaltungsProgramm programm,
                                                   QWidget* parent)
    : QDialog(parent), fTf(tf), fProgramm(programm) {
    setWindowTitle(QStringLiteral("Vorschau und Gestaltung des Formulardrucks"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(800, 600);
    fXPrintSet = std::make_unique<TXPrintSet>();
    mbList = std::make_unique<TMiniBildList>();
    bauen();
    verbinden();
    FormCreate();
}

// The body runs before the members are destroyed and before QWidget deletes the child widgets, so
// list and widgets still exist while the items are freed.
TFormularGestaltungsForm::~TFormularGestaltungsForm() {
    mbList->ItemsFree();
}

// ------------------------------------------------------------------------------------ controls

void TFormularGestaltungsForm::bauen() {
    // Creates the widgets and their layout, with the side panel and the bottom bar delegated to
    // their own methods. Except for the two buttons of the break panel, the signals are connected
    // in verbinden.
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(6, 6, 6, 4);
    haupt->setSpacing(4);
    auto* mitte = new QHBoxLayout;
    mitte->setSpacing(6);
    haupt->addLayout(mitte, 1);

    // Thumbnail strip.
    MiniScroll = new QScrollArea(this);
    // There is no horizontal scroll bar, so the fixed width has to include the vertical one;
    // without its size hint the bar would cover part of the thumbnails.
    MiniScroll->setFixedWidth(89 + 8 + MiniScroll->verticalScrollBar()->sizeHint().width() + 6);
    MiniScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MiniScroll->setBackgroundRole(QPalette::Dark);
    MiniPnl = new QWidget;
    MiniPnl->setObjectName(QStringLiteral("MiniPnl"));
    MiniScroll->setWidget(MiniPnl);
    mitte->addWidget(MiniScroll);

    // Preview with its zoom bar.
    auto* vorschauSpalte = new QVBoxLayout;
    vorschauSpalte->setSpacing(3);
    auto* zoomLeiste = new QHBoxLayout;
    zoomLeiste->setSpacing(4);
    ZoomMinusBtn = Werkzeug(QStringLiteral("-"), this);
    ZoomMinusBtn->setToolTip(QStringLiteral("verkleinern"));
    ZoomPlusBtn = Werkzeug(QStringLiteral("+"), this);
    ZoomPlusBtn->setToolTip(QStringLiteral("vergrößern"));
    for (QToolButton* b : {ZoomMinusBtn, ZoomPlusBtn})
        b->setFixedSize(26, 24);
    ZoomPnl = Feld(QStringLiteral("75%"), this);
    ZoomPnl->setFixedWidth(62);
    PageNrPnl = Feld(QString(), this);
    PageNrPnl->setMinimumWidth(110);
    PageNrPnl->setToolTip(QStringLiteral("Fundstelle des letzten Klicks in der Vorschau"));
    zoomLeiste->addWidget(new QLabel(QStringLiteral("Ansicht:"), this));
    zoomLeiste->addWidget(ZoomMinusBtn);
    zoomLeiste->addWidget(ZoomPnl);
    zoomLeiste->addWidget(ZoomPlusBtn);
    zoomLeiste->addSpacing(12);
    zoomLeiste->addWidget(PageNrPnl);
    zoomLeiste->addStretch(1);
    vorschauSpalte->addLayout(zoomLeiste);
    VorschauScroll = new QScrollArea(this);
    VorschauScroll->setBackgroundRole(QPalette::Dark);
    VorschauScroll->setAlignment(Qt::AlignCenter);
    VorschauScroll->verticalScrollBar()->setSingleStep(60);
    VorschauScroll->horizontalScrollBar()->setSingleStep(60);
    PaintBox1 = new QWidget;
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    // Qt does not clear the background of this widget before painting, so VorschauZeichnen has to
    // cover the whole area or old contents remain visible.
    PaintBox1->setAttribute(Qt::WA_OpaquePaintEvent);
    // The preview is a plain QWidget without a class of its own; its painting and its mouse clicks
    // are handled in eventFilter.
    PaintBox1->installEventFilter(this);
    VorschauScroll->setWidget(PaintBox1);
    vorschauSpalte->addWidget(VorschauScroll, 1);
    mitte->addLayout(vorschauSpalte, 1);

    mitte->addWidget(bauenSeitenleiste());
    haupt->addWidget(bauenUnten());

    // Menus of the preview and the panel that deletes breaks.
    FragenMenu = new QMenu(this);
    TextMenu = new QMenu(this);
    // A child of the viewport and in no layout, so it floats over the preview and is moved, shown
    // and hidden by hand.
    UmbruchPnl = new QFrame(VorschauScroll->viewport());
    UmbruchPnl->setFrameShape(QFrame::Panel);
    UmbruchPnl->setFrameShadow(QFrame::Raised);
    UmbruchPnl->setAutoFillBackground(true);
    UmbruchPnl->hide();
    auto* ul = new QVBoxLayout(UmbruchPnl);
    auto* ut = new QLabel(QStringLiteral("Spaltenumbruch löschen"), UmbruchPnl);
    QFont uf = ut->font();
    uf.setBold(true);
    ut->setFont(uf);
    ul->addWidget(ut);
    ul->addWidget(new QLabel(QStringLiteral("       bei Frage ..."), UmbruchPnl));
    UmbruchListe = new QListWidget(UmbruchPnl);
    UmbruchListe->setObjectName(QStringLiteral("UmbruchListe"));
    ul->addWidget(UmbruchListe);
    auto* ub = new QHBoxLayout;
    auto* uok = Knopf(QStringLiteral("OK"), UmbruchPnl);
    uok->setObjectName(QStringLiteral("UmbruchOkBtn"));
    auto* uab = Knopf(QStringLiteral("Abbruch"), UmbruchPnl);
    uab->setObjectName(QStringLiteral("UmbruchAbbruchBtn"));
    ub->addWidget(uok);
    ub->addWidget(uab);
    ul->addLayout(ub);
    UmbruchPnl->resize(190, 260);
    // The text of a list item is the question number and is converted back here, so the items must
    // consist of the bare number. The panel is hidden before the breaks are deleted.
    connect(uok, &QPushButton::clicked, this, [this] {
        QList<int> fragen;
        for (int i = 0; i < UmbruchListe->count(); ++i)
            if (UmbruchListe->item(i)->checkState() == Qt::Checked)
                fragen << UmbruchListe->item(i)->text().toInt();
        UmbruchPnl->hide();
        UmbruchLoeschen(fragen);
    });
    connect(uab, &QPushButton::clicked, UmbruchPnl, &QWidget::hide);

    // Runs once, one second after FormShow has started it, and does the work that shall wait until
    // the window is on the screen.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    resize(1180, 860);
}

QWidget* TFormularGestaltungsForm::bauenSeitenleiste() {
    GestaltPnl = new QFrame(this);
    GestaltPnl->setObjectName(QStringLiteral("GestaltPnl"));
    GestaltPnl->setFixedWidth(318);
    auto* l = new QVBoxLayout(GestaltPnl);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    KopfLbl = new QLabel(QStringLiteral("Ergänzende Texte"), GestaltPnl);
    KopfLbl->setObjectName(QStringLiteral("KopfLbl"));
    KopfLbl->setAlignment(Qt::AlignCenter);
    KopfLbl->setMinimumHeight(26);
    KopfLbl->setAutoFillBackground(true);
    QFont kf = KopfLbl->font();
    kf.setBold(true);
    KopfLbl->setFont(kf);
    QPalette kp = KopfLbl->palette();
    kp.setColor(QPalette::Window, QColor(0x3A, 0x5F, 0x8F));
    kp.setColor(QPalette::WindowText, Qt::white);
    KopfLbl->setPalette(kp);
    l->addWidget(KopfLbl);

    TabSet1 = new QTabBar(GestaltPnl);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->setExpanding(true);
    TabSet1->setDrawBase(false);
    // The tab order must match the page order in Notebook1, because the tab index is passed on
    // directly as the page index.
    for (const char* t : {"&Text", "&Seite", "Schr&ift", "&Extra"})
        TabSet1->addTab(QString::fromUtf8(t));
    l->addWidget(TabSet1);
    Notebook1 = new QStackedWidget(GestaltPnl);
    Notebook1->setFrameShape(QFrame::StyledPanel);
    // The pages scroll where the screen leaves the window less height than they need.
    for (QWidget* seite : {bauenTextSeite(), bauenSeiteSeite(), bauenSchriftSeite(), bauenExtraSeite()}) {
        auto* rolle = new QScrollArea(Notebook1);
        rolle->setFrameShape(QFrame::NoFrame);
        rolle->setWidgetResizable(true);
        rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolle->setWidget(seite);
        Notebook1->addWidget(rolle);
    }
    // Holds index 4 until FormShow puts the record page there. There are only four tabs, so no tab
    // click leads to this page.
    Notebook1->addWidget(new QWidget); // record choice of reprint mode
    l->addWidget(Notebook1, 1);

    auto* stil = new QGroupBox(QStringLiteral("Stilvorlage"), GestaltPnl);
    auto* sl = new QHBoxLayout(stil);
    sl->setContentsMargins(6, 4, 6, 6);
    // Read-only: the field only displays, and loading or saving goes through the two buttons
    // beside it.
    StileEd = new QLineEdit(stil);
    StileEd->setReadOnly(true);
    StileEd->setObjectName(QStringLiteral("StileEd"));
    OpenStileBtn = Werkzeug(QStringLiteral("..."), stil);
    OpenStileBtn->setToolTip(QStringLiteral("eine Stilvorlage laden"));
    SpeedButton1 = Werkzeug(QStringLiteral("..."), stil);
    SpeedButton1->setToolTip(QStringLiteral(
        "die Einstellungen in \"Seite\" und \"Schrift\" als Stilvorlage für diesen Fragebogen sichern"));
    auto* ladenLbl = new QLabel(QStringLiteral("laden"), stil);
    auto* sichernLbl = new QLabel(QStringLiteral("sichern"), stil);
    sl->addWidget(StileEd, 1);
    sl->addWidget(ladenLbl);
    sl->addWidget(OpenStileBtn);
    sl->addWidget(sichernLbl);
    sl->addWidget(SpeedButton1);
    l->addWidget(stil);
    return GestaltPnl;
}

QWidget* TFormularGestaltungsForm::bauenTextSeite() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(10, 10, 10, 10);
    l->setSpacing(6);
    auto* texte = new QGroupBox(QStringLiteral("Texte des Fragebogens"), seite);
    auto* tl = new QVBoxLayout(texte);
    HeaderBtn = Knopf(QStringLiteral("Hauptüberschrift"), texte);
    AnredeBtn = Knopf(QStringLiteral("Anredetext"), texte);
    ZwischenVorBtn = Knopf(QStringLiteral("Zwischentexte (vor Frage)"), texte);
    ZwischenBtn = Knopf(QStringLiteral("Zwischentexte (hinter Frage)"), texte);
    AbschlussBtn = Knopf(QStringLiteral("Abschlusstext"), texte);
    for (QPushButton* b : {HeaderBtn, AnredeBtn, ZwischenVorBtn, ZwischenBtn, AbschlussBtn})
        tl->addWidget(b);
    l->addWidget(texte);
    auto* nummern = new QGroupBox(QStringLiteral("Nummern und Codierung"), seite);
    auto* nl = new QGridLayout(nummern);
    OhneNummernCbx = new QCheckBox(QStringLiteral("Ohne Nummern"), nummern);
    OhneNummernCbx->setToolTip(QStringLiteral("Nummerierung der Fragen abschalten"));
    nl->addWidget(OhneNummernCbx, 0, 0, 1, 4);
    nl->addWidget(new QLabel(QStringLiteral("Codierung:"), nummern), 1, 0);
    CodeLetterRbn = new QRadioButton(QStringLiteral("A"), nummern);
    CodeNoneRbn = new QRadioButton(QStringLiteral("_"), nummern);
    CodeNumberRbn = new QRadioButton(QStringLiteral("1"), nummern);
    // The tag is the value the click handler writes to fVisCoding: 1 for letters, 0 for none, 2
    // for numbers. It differs from the order of the buttons on the screen.
    CodeLetterRbn->setProperty("tag", 1);
    CodeNoneRbn->setProperty("tag", 0);
    CodeNumberRbn->setProperty("tag", 2);
    CodeLetterRbn->setChecked(true);
    nl->addWidget(CodeLetterRbn, 1, 1);
    nl->addWidget(CodeNoneRbn, 1, 2);
    nl->addWidget(CodeNumberRbn, 1, 3);
    KurztextCbx = new QCheckBox(QStringLiteral("Kurztexte zeigen"), nummern);
    KurztextCbx->setToolTip(QStringLiteral("Für Kontrollzwecke die Kurztexte einsetzen"));
    nl->addWidget(KurztextCbx, 2, 0, 1, 4);
    l->addWidget(nummern);
    auto* hinweis =
        new QLabel(QStringLiteral("Ein Doppelklick auf eine Frage oder einen Text in der Vorschau öffnet "
                                  "ihn zum Bearbeiten; die rechte Maustaste bietet Umbrüche und Format."),
                   seite);
    hinweis->setWordWrap(true);
    hinweis->setForegroundRole(QPalette::PlaceholderText);
    l->addWidget(hinweis);
    l->addStretch(1);
    return seite;
}

QWidget* TFormularGestaltungsForm::bauenSeiteSeite() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(5);
    auto* format = new QGroupBox(QStringLiteral("Format"), seite);
    auto* fl = new QGridLayout(format);
    hochBtn = new QRadioButton(QStringLiteral("&hoch"), format);
    querBtn = new QRadioButton(QStringLiteral("&quer"), format);
    HeftBtn = new QRadioButton(QStringLiteral("He&ft"), format);
    // The format buttons and the column buttons share one parent, so Qt would treat all seven as a
    // single exclusive set. The two button groups keep the choices independent of each other.
    auto* formatGruppe = new QButtonGroup(format);
    for (QRadioButton* b : {hochBtn, querBtn, HeftBtn})
        formatGruppe->addButton(b);
    hochBtn->setChecked(true);
    fl->addWidget(hochBtn, 0, 0);
    fl->addWidget(querBtn, 0, 1);
    fl->addWidget(HeftBtn, 0, 2);
    fl->addWidget(new QLabel(QStringLiteral("Spalten:"), format), 1, 0);
    auto* spaltenZeile = new QHBoxLayout;
    auto* spaltenGruppe = new QButtonGroup(format);
    for (int i = 0; i < 4; ++i) {
        // Button i stands for i + 1 columns; the handler in verbinden computes the number in the
        // same way.
        spBtn[i] = new QRadioButton(QString::number(i + 1), format);
        spBtn[i]->setProperty("tag", i + 1);
        spaltenGruppe->addButton(spBtn[i]);
        spaltenZeile->addWidget(spBtn[i]);
    }
    spBtn[0]->setChecked(true);
    fl->addLayout(spaltenZeile, 1, 1, 1, 2);
    fl->addWidget(new QLabel(QStringLiteral("Papier:"), format), 2, 0);
    PapierFormateLbx = new QComboBox(format);
    PapierFormateLbx->setObjectName(QStringLiteral("PapierFormateLbx"));
    // A hidden companion of the paper list; FormCreate sets both to the same index, so their
    // entries have to run parallel.
    FormatSpeicherLbx = new QComboBox(format);
    FormatSpeicherLbx->hide();
    fl->addWidget(PapierFormateLbx, 2, 1, 1, 2);
    l->addWidget(format);

    auto* raender = new QGroupBox(QStringLiteral("Ränder und Platz"), seite);
    auto* rl = new QVBoxLayout(raender);
    HeftrandCbx = new QCheckBox(QStringLiteral("H&eftrand"), raender);
    HeftrandCbx->setToolTip(QStringLiteral("einen Heftrand zum Abheften freihalten"));
    RaenderCbx = new QCheckBox(QStringLiteral("&Ränder"), raender);
    RaenderCbx->setToolTip(
        QStringLiteral("an jeder Seite etwa 20 mm Rand freihalten (empfohlene Einstellung)"));
    OptimierenCbx = new QCheckBox(QStringLiteral("Platz &optimieren"), raender);
    OptimierenCbx->setToolTip(QStringLiteral(
        "den Platz auf der Seite so gut wie möglich nutzen, indem Antworten nebeneinandergesetzt werden"));
    EinzeiligCbx = new QCheckBox(QStringLiteral("Kurze freie Fragen -> einzeilig"), raender);
    TabellenDesignCbx = new QCheckBox(QStringLiteral("Tabellen"), raender);
    TabellenDesignCbx->hide();
    for (QCheckBox* c : {HeftrandCbx, RaenderCbx, OptimierenCbx, EinzeiligCbx, TabellenDesignCbx})
        rl->addWidget(c);
    l->addWidget(raender);

    auto* zwischen = new QGroupBox(QStringLiteral("Zwischen den Fragen"), seite);
    auto* zl = new QGridLayout(zwischen);
    TrennlinieCbx = new QCheckBox(QStringLiteral("Trennlinie"), zwischen);
    LeerZeileCbx = new QCheckBox(QStringLiteral("Leerzeile"), zwischen);
    LeerZeileCbx->setToolTip(QStringLiteral("Leerzeile zwischen Fragen einfügen"));
    zl->addWidget(TrennlinieCbx, 0, 0);
    zl->addWidget(LeerZeileCbx, 0, 1);
    // Slider and label sit in a frame of their own so that the "Leerzeile" box can show and hide
    // them together.
    LeerSizePnl = new QFrame(zwischen);
    auto* ll = new QHBoxLayout(LeerSizePnl);
    ll->setContentsMargins(0, 0, 0, 0);
    // The raw value is the percentage itself, 0 to 150, unlike the two spacing sliders below.
    LeerSizeValSlider = Schieber(150, slHoriz, LeerSizePnl);
    LeerSizeLbl = new QLabel(QStringLiteral("000%"), LeerSizePnl);
    LeerSizeLbl->setFixedWidth(40);
    ll->addWidget(LeerSizeValSlider, 1);
    ll->addWidget(LeerSizeLbl);
    LeerSizePnl->hide();
    zl->addWidget(LeerSizePnl, 1, 0, 1, 2);
    l->addWidget(zwischen);

    auto* abstand = new QGroupBox(QStringLiteral("Abstände"), seite);
    auto* al = new QGridLayout(abstand);
    al->setHorizontalSpacing(18);
    // Vertical sliders: at the top the widest spacing (150 %), at the bottom the narrowest (80 %).
    Slider1 = Schieber(70, slVertical, abstand);
    Slider3 = Schieber(70, slVertical, abstand);
    ZeilenLbl = new QLabel(QStringLiteral("100%"), abstand);
    ItemLbl = new QLabel(QStringLiteral("100%"), abstand);
    int spalte = 0;
    for (auto [titel, schieber, wert] :
         {std::tuple{"Zeilen", Slider1, ZeilenLbl}, std::tuple{"Items", Slider3, ItemLbl}}) {
        schieber->setFixedHeight(84);
        wert->setAlignment(Qt::AlignCenter);
        al->addWidget(new QLabel(QString::fromLatin1(titel), abstand), 0, spalte, Qt::AlignHCenter);
        al->addWidget(schieber, 1, spalte, Qt::AlignHCenter);
        al->addWidget(wert, 2, spalte, Qt::AlignHCenter);
        ++spalte;
    }
    al->setColumnStretch(2, 1);
    l->addWidget(abstand);

    auto* weitere = new QHBoxLayout;
    BlockenBtn = Knopf(QStringLiteral("Fragen blocken"), seite);
    ReihenfolgeBtn = Knopf(QStringLiteral("Reihenfolge"), seite);
    ReihenfolgeBtn->setToolTip(QStringLiteral("Darstellung von Skalen festlegen"));
    weitere->addWidget(BlockenBtn);
    weitere->addWidget(ReihenfolgeBtn);
    l->addLayout(weitere);
    auto* farbe = new QHBoxLayout;
    // Field and label are both click targets for choosing the colour. FormCreate hides them
    // outside the main program, and eventFilter reacts to them only there.
    Panel18 = Feld(QStringLiteral("5"), seite);
    Panel18->setFixedSize(34, 22);
    Panel18->setAutoFillBackground(true);
    Label1 = new QLabel(QStringLiteral("Ankreuzfeldfarbe"), seite);
    farbe->addWidget(Panel18);
    farbe->addWidget(Label1, 1);
    l->addLayout(farbe);
    l->addStretch(1);
    return seite;
}

QWidget* TFormularGestaltungsForm::bauenSchriftSeite() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(3);
    // One row per kind of text. The tag is the position in Gruppen counted from 1, and font points
    // to the window's own member, so a change through the group changes the font used elsewhere.
    struct Art {
        int tag;
        const char* titel;
        QFont* font;
        int max;
    };
    const Art arten[] = {{1, "Hauptüberschrift", &HeaderFont, 36},
                         {2, "Anrede- Abschlusstext", &AnredeFont, 14},
                         {3, "Fragen", &FrageFont, 20},
                         {4, "Zwischentexte 1 (vor Frage)", &KommentarFont, 14},
                         {5, "Items", &ItemsFont, 20},
                         {6, "Zwischentexte 2 (hinter Frage)", &HinweisFont, 14},
                         {7, "Überschriften", &UeberschriftenFont, 14}};
    for (const Art& a : arten) {
        auto* box = new QGroupBox(QString::fromUtf8(a.titel), seite);
        auto* bl = new QHBoxLayout(box);
        bl->setContentsMargins(6, 2, 6, 4);
        bl->setSpacing(3);
        // The reference lets the loop fill the group in place; verbinden and the font handlers
        // later find it by tag - 1.
        TSchriftGruppe& g = Gruppen[a.tag - 1];
        g.tag = a.tag;
        g.font = a.font;
        g.nameEd = new QLineEdit(box);
        g.nameEd->setReadOnly(true);
        if (a.tag != 1 && a.tag != 3)
            g.nameEd->setToolTip(QStringLiteral("!! In der Vorschau ist diese Schriftwahl nicht sichtbar!!"));
        g.nameBtn = Werkzeug(QStringLiteral("..."), box);
        g.nameBtn->setProperty("tag", a.tag);
        g.nameBtn->setToolTip(QStringLiteral("Schriftart wählen"));
        g.spin = new QSpinBox(box);
        // The lower limit is 7 for every kind, while the upper one comes from the table: 36 for
        // the main heading, 20 for questions and items, 14 for the rest.
        g.spin->setRange(7, a.max);
        g.spin->setProperty("tag", a.tag);
        g.spin->setToolTip(QStringLiteral("Schriftart vergrößern/verkleinern"));
        g.spin->setFixedWidth(48);
        g.fettBtn = Werkzeug(QStringLiteral("F"), box, true);
        g.fettBtn->setProperty("tag", a.tag);
        QFont ff = g.fettBtn->font();
        ff.setBold(true);
        g.fettBtn->setFont(ff);
        g.kursivBtn = Werkzeug(QStringLiteral("K"), box, true);
        // The negative sign marks the italic button, so one handler can serve both: tag 5 means
        // bold for the items, -5 italic for the same font.
        g.kursivBtn->setProperty("tag", -a.tag);
        QFont kf = g.kursivBtn->font();
        kf.setItalic(true);
        g.kursivBtn->setFont(kf);
        bl->addWidget(g.nameEd, 1);
        bl->addWidget(g.nameBtn);
        bl->addWidget(g.spin);
        bl->addWidget(g.fettBtn);
        bl->addWidget(g.kursivBtn);
        // Only three groups get a further "H" switch, and that of the main heading stays hidden.
        // The tags of these switches are outside the range of the groups and must not be used as
        // an index into Gruppen.
        if (a.tag == 1) {
            TitHBox = Werkzeug(QStringLiteral("H"), box, true);
            TitHBox->setProperty("tag", 1);
            TitHBox->hide();
            bl->addWidget(TitHBox);
        } else if (a.tag == 5) {
            ItemBgBtn = Werkzeug(QStringLiteral("H"), box, true);
            ItemBgBtn->setProperty("tag", 12);
            ItemBgBtn->setToolTip(QStringLiteral("Blöcke und Items grau hinterlegen"));
            bl->addWidget(ItemBgBtn);
        } else if (a.tag == 7) {
            UeberBGbtn = Werkzeug(QStringLiteral("H"), box, true);
            UeberBGbtn->setProperty("tag", 14);
            UeberBGbtn->setToolTip(QStringLiteral("Überschriften grau hinterlegen"));
            bl->addWidget(UeberBGbtn);
        }
        l->addWidget(box);
    }
    auto* groesse = new QGroupBox(QStringLiteral("Schriftgröße insgesamt"), seite);
    auto* gl = new QHBoxLayout(groesse);
    // The raw range 0..45 stands for a size of 80 to 125 percent.
    Slider2 = Schieber(45, slHoriz, groesse);
    GroesseLbl = new QLabel(QStringLiteral("100%"), groesse);
    GroesseLbl->setFixedWidth(40);
    GroesseMuster = new QLabel(QStringLiteral("Text"), groesse);
    GroesseMuster->setFixedWidth(56);
    gl->addWidget(Slider2, 1);
    gl->addWidget(GroesseLbl);
    gl->addWidget(GroesseMuster);
    l->addWidget(groesse);
    l->addStretch(1);
    // In no layout, so that it can be placed freely over the page. It is hidden again when it
    // loses the focus, which is why it has the event filter.
    fontbox = new QListWidget(seite);
    fontbox->setObjectName(QStringLiteral("fontbox"));
    fontbox->hide();
    fontbox->installEventFilter(this);
    return seite;
}

QWidget* TFormularGestaltungsForm::bauenExtraSeite() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(5);
    KopfFussBtn = Knopf(QStringLiteral("Kopf- und Fußzeile"), seite);
    l->addWidget(KopfFussBtn);

    auto* logo = new QGroupBox(QStringLiteral("Logo"), seite);
    auto* lg = new QGridLayout(logo);
    LogoCbx = new QCheckBox(QStringLiteral("Logo einsetzen"), logo);
    loadlogobtn = Werkzeug(QStringLiteral("..."), logo);
    loadlogobtn->setToolTip(QStringLiteral("eine Logo-Datei wählen"));
    LogoRechtsBtn = new QRadioButton(QStringLiteral("Rechts oben"), logo);
    LogoOnTopBtn = new QRadioButton(QStringLiteral("Oben"), logo);
    LogoRechtsBtn->setChecked(true);
    lg->addWidget(LogoCbx, 0, 0);
    lg->addWidget(loadlogobtn, 0, 1, Qt::AlignRight);
    lg->addWidget(LogoRechtsBtn, 1, 0);
    lg->addWidget(LogoOnTopBtn, 1, 1);
    l->addWidget(logo);
    QRCodeBtn = Knopf(QStringLiteral("QR-Code einsetzen"), seite);
    QRCodeBtn->hide();
    l->addWidget(QRCodeBtn);
    GrauerRahmenCbx = new QCheckBox(QStringLiteral("Graue Rahmenlinie"), seite);
    GrauerRahmenCbx->hide();
    l->addWidget(GrauerRahmenCbx);

    ScannerPnl = new QGroupBox(QStringLiteral("Scanner"), seite);
    auto* sl = new QVBoxLayout(ScannerPnl);
    ScannerCbx = new QCheckBox(QStringLiteral("Scannervorbereitung"), ScannerPnl);
    sl->addWidget(ScannerCbx);
    BarCodePnl = new QGroupBox(QStringLiteral("Codierung"), ScannerPnl);
    auto* bl = new QGridLayout(BarCodePnl);
    FrageBogenCodeCbx = new QCheckBox(QStringLiteral("Fragebogen"), BarCodePnl);
    FrageBogenCodeCbx->setChecked(true);
    // Checked and disabled, so the user cannot switch the numbering off here.
    BogenNrCbx = new QCheckBox(QStringLiteral("Bogennummerierung"), BarCodePnl);
    BogenNrCbx->setChecked(true);
    BogenNrCbx->setEnabled(false);
    StartNrLbl = new QLabel(QStringLiteral("Start:"), BarCodePnl);
    BogenStartNrEd = new QLineEdit(QStringLiteral("1"), BarCodePnl);
    BogenStartNrEd->setMaxLength(5);
    BogenStartNrEd->setValidator(new QIntValidator(0, 99999, BogenStartNrEd));
    BogenStartNrEd->setFixedWidth(70);
    NumCodePosRightCbx = new QCheckBox(QStringLiteral("Nummerncode rechts"), BarCodePnl);
    bl->addWidget(FrageBogenCodeCbx, 0, 0, 1, 2);
    bl->addWidget(BogenNrCbx, 1, 0, 1, 2);
    bl->addWidget(StartNrLbl, 2, 0);
    bl->addWidget(BogenStartNrEd, 2, 1, Qt::AlignLeft);
    bl->addWidget(NumCodePosRightCbx, 3, 0, 1, 2);
    sl->addWidget(BarCodePnl);
    HeftenCbx = new QCheckBox(QStringLiteral("Heften"), ScannerPnl);
    HeftenCbx->hide();
    sl->addWidget(HeftenCbx);
    auto* kreuz = new QHBoxLayout;
    CrossBoxColorPnl = Feld(QStringLiteral("5"), ScannerPnl);
    CrossBoxColorPnl->setFixedSize(34, 22);
    CrossBoxColorPnl->setAutoFillBackground(true);
    CrossBoxColorLbl = new QLabel(QStringLiteral("Ankreuzfeldfarbe"), ScannerPnl);
    kreuz->addWidget(CrossBoxColorPnl);
    kreuz->addWidget(CrossBoxColorLbl, 1);
    sl->addLayout(kreuz);
    TestbogenBtn = Knopf(QStringLiteral("Testbogen"), ScannerPnl);
    TestbogenBtn->setToolTip(
        QStringLiteral("die gezeigte Seite als Scanner-Testbogen (scannertest.bmp) sichern"));
    sl->addWidget(TestbogenBtn);
    l->addWidget(ScannerPnl);

    RaenderPnl = new QGroupBox(QStringLiteral("Ränder"), seite);
    auto* rl = new QGridLayout(RaenderPnl);
    const char* namen[] = {"Links", "Rechts", "Oben", "Unten"};
    // Pointers to the member pointers let the loop create four equal fields and still store each
    // one in its own member. The order must match the names and the tags.
    QLineEdit** edits[] = {&LeftRandEd, &RightRandEd, &TopRandEd, &BottomRandEd};
    for (int i = 0; i < 4; ++i) {
        // Two pairs per row: i = 2 (top) gives row 1 with the label in column 0, i = 3 (bottom)
        // row 1 with the label in column 2 and the field in column 3.
        rl->addWidget(new QLabel(QString::fromLatin1(namen[i]), RaenderPnl), i / 2, (i % 2) * 2);
        auto* e = new QLineEdit(QStringLiteral("0"), RaenderPnl);
        e->setMaxLength(2);
        e->setValidator(new QIntValidator(0, 20, e));
        e->setFixedWidth(40);
        // The tags 1 to 4 let eventFilter find the next field when Enter is pressed.
        e->setProperty("tag", i + 1);
        e->installEventFilter(this);
        *edits[i] = e;
        rl->addWidget(e, i / 2, (i % 2) * 2 + 1);
    }
    l->addWidget(RaenderPnl);
    l->addStretch(1);
    return seite;
}

QWidget* TFormularGestaltungsForm::bauenUnten() {
    auto* unten = new QFrame(this);
    auto* l = new QHBoxLayout(unten);
    l->setContentsMargins(0, 2, 0, 0);
    l->setSpacing(6);
    DruckBtn = Knopf(QStringLiteral("&Drucken"), unten);
    DruckBtn->setMinimumWidth(100);
    QFont df = DruckBtn->font();
    df.setBold(true);
    DruckBtn->setFont(df);
    TypPnl = Feld(QString(), unten);
    TypPnl->setObjectName(QStringLiteral("TypPnl"));
    TypPnl->setToolTip(QStringLiteral("voreingestellter Drucker"));
    TypPnl->setMinimumWidth(170);
    // The printer name is a label; the filter gives it a double click for choosing the printer and
    // a right click for the scaling panel.
    TypPnl->installEventFilter(this);
    PrinterScaleBtn = Werkzeug(QStringLiteral("Skalieren"), unten, true);
    PrinterScaleBtn->setToolTip(QStringLiteral("Drucker skalieren"));
    PrnScalePnl = new QFrame(unten);
    PrnScalePnl->setToolTip(QStringLiteral("Drucker skalieren"));
    auto* pl = new QHBoxLayout(PrnScalePnl);
    pl->setContentsMargins(0, 0, 0, 0);
    // The raw range 0..280 becomes a factor by adding a basis and dividing by 100: 1.20 to 4.00 in
    // the main program, 1.60 to 4.40 otherwise.
    Slider5 = Schieber(280, slHoriz, PrnScalePnl);
    Slider5->setFixedWidth(180);
    PrnScaleLbl = new QLabel(QStringLiteral("3.20"), PrnScalePnl);
    PrnScaleLbl->setFixedWidth(40);
    pl->addWidget(Slider5);
    pl->addWidget(PrnScaleLbl);
    PrnScalePnl->hide();
    StatusPnl = Feld(QStringLiteral("fertig"), unten);
    StatusPnl->setObjectName(QStringLiteral("StatusPnl"));
    StatusPnl->setMinimumWidth(150);
    HilfeBtn = Knopf(QStringLiteral("Hilfe"), unten);
    ZurueckBtn = Knopf(QStringLiteral("&Zurück"), unten);
    ZurueckBtn->setMinimumWidth(90);
    l->addWidget(DruckBtn);
    l->addWidget(TypPnl);
    l->addWidget(PrinterScaleBtn);
    l->addWidget(PrnScalePnl);
    l->addWidget(StatusPnl, 1);
    l->addWidget(HilfeBtn);
    l->addWidget(ZurueckBtn);
    return unten;
}

// Connects the controls to the window's state: a handler typically stores the new value in its
// member and then calls StilGeaendert. The choice of signal matters. Handlers on clicked run only
// for the user's action, while those on toggled and valueChanged also run when the program sets
// the control, as when a style is loaded.
void TFormularGestaltungsForm::verbinden() {
    connect(TabSet1, &QTabBar::currentChanged, Notebook1, &QStackedWidget::setCurrentIndex);
    connect(ZoomMinusBtn, &QToolButton::clicked, this, [this] { ZoomSchritt(-1); });
    connect(ZoomPlusBtn, &QToolButton::clicked, this, [this] { ZoomSchritt(1); });
    // "&Text"
    connect(HeaderBtn, &QPushButton::clicked, this, &TFormularGestaltungsForm::HauptueberschriftClick);
    connect(AnredeBtn, &QPushButton::clicked, this, &TFormularGestaltungsForm::AnredetextClick);
    // Both buttons pass question 1; the context menu passes the question that was clicked in the
    // preview.
    connect(ZwischenBtn, &QPushButton::clicked, this, [this] { ZwischentexteClick(1); });
    connect(ZwischenVorBtn, &QPushButton::clicked, this, [this] { ZwischentexteClick(1); });
    connect(AbschlussBtn, &QPushButton::clicked, this, &TFormularGestaltungsForm::AbschlusstextClick);
    connect(OhneNummernCbx, &QCheckBox::clicked, this, [this](bool an) {
        OhneNummern = an;
        Settings().Numbering = an;
        StilGeaendert();
    });
    for (QRadioButton* b : {CodeLetterRbn, CodeNoneRbn, CodeNumberRbn})
        connect(b, &QRadioButton::clicked, this, [this, b] {
            fVisCoding = b->property("tag").toInt();
            StilGeaendert();
        });
    connect(KurztextCbx, &QCheckBox::clicked, this, &TFormularGestaltungsForm::StilGeaendert);
    // "&Seite"
    connect(hochBtn, &QRadioButton::clicked, this, [this] { querBtnClick(false); });
    connect(querBtn, &QRadioButton::clicked, this, [this] { querBtnClick(true); });
    connect(HeftBtn, &QRadioButton::clicked, this, &TFormularGestaltungsForm::HeftBtnClick);
    for (int i = 0; i < 4; ++i)
        connect(spBtn[i], &QRadioButton::toggled, this, [this, i](bool an) {
            // Choosing another number of columns sends toggled twice, once for the button going
            // off and once for the one going on. Only the second may set Spalten, otherwise the
            // old number could be written last.
            if (!an)
                return;
            Spalten = i + 1;
            StilGeaendert();
        });
    connect(HeftrandCbx, &QCheckBox::toggled, this, [this](bool an) {
        // The margin is either the full vHeftRand or 0. RaenderBerechnen comes before
        // StilGeaendert, so that what follows the style change already finds the new margins.
        HeftRand = an ? vHeftRand : 0;
        RaenderBerechnen();
        StilGeaendert();
    });
    connect(RaenderCbx, &QCheckBox::toggled, this, [this](bool an) {
        Raender = an;
        RaenderBerechnen();
        StilGeaendert();
    });
    connect(OptimierenCbx, &QCheckBox::toggled, this, [this](bool an) {
        PlatzOptimieren = an;
        StilGeaendert();
    });
    for (QCheckBox* c : {TrennlinieCbx, EinzeiligCbx, TabellenDesignCbx})
        connect(c, &QCheckBox::toggled, this, &TFormularGestaltungsForm::StilGeaendert);
    connect(LeerZeileCbx, &QCheckBox::toggled, this, [this](bool an) {
        LeerSizePnl->setVisible(an);
        StilGeaendert();
    });
    // The slider callbacks update the display while the thumb moves; StilGeaendert follows only in
    // eventFilter when the mouse button is released. Calling it here would start it for every step
    // of a drag. A value of 35 is shown as "035%".
    LeerSizeValSlider->OnValueChange = [this](TSlider* s) {
        fLeerSizeVal = s->Value();
        LeerSizeLbl->setText(QStringLiteral("%1%").arg(fLeerSizeVal, 3, 10, QLatin1Char('0')));
    };
    // The scale is reversed: raw 0 shows 150%, raw 50 shows 100% and raw 70 shows 80%.
    // ZeilenAbstand itself changes only on release.
    Slider1->OnValueChange = [this](TSlider* s) {
        ZeilenLbl->setText(QStringLiteral("%1%").arg(150 - s->Value()));
    };
    Slider3->OnValueChange = [this](TSlider* s) {
        ItemLbl->setText(QStringLiteral("%1%").arg(150 - s->Value()));
    };
    Slider2->OnValueChange = [this](TSlider* s) {
        GroesseLbl->setText(QStringLiteral("%1%").arg(s->Value() + 80));
        QFont m = GroesseMuster->font();
        // This is 14 points times the chosen percentage: raw 0 gives 11.2 and so 11 points, raw 20
        // exactly 14, raw 45 gives 17.5 and so 18.
        m.setPointSize(qRound((14.0 * s->Value() + 1120) / 100));
        GroesseMuster->setFont(m);
        // The factor already follows the thumb, but glbGroesse keeps the former size until
        // release, where the comparison with it shows whether anything changed.
        glbFontFaktor = (s->Value() + 80) / 100.0;
    };
    Slider5->OnValueChange = [this](TSlider* s) {
        // The same basis is used again on release in eventFilter and must stay equal there. Raw
        // 200 shows 3.20 in the main program and 3.60 otherwise.
        const int basis = fProgramm == TGestaltungsProgramm::Hauptprogramm ? 120 : 160;
        PrnScaleLbl->setText(QString::number((s->Value() + basis) / 100.0, 'f', 2));
    };
    // The filter sees the release of the mouse button, which is the moment a slider's value is
    // taken over.
    for (TSlider* s : {LeerSizeValSlider, Slider1, Slider3, Slider2, Slider5})
        s->installEventFilter(this);
    connect(PapierFormateLbx, &QComboBox::activated, this, &TFormularGestaltungsForm::PapierGewaehlt);
    connect(BlockenBtn, &QPushButton::clicked, this, &TFormularGestaltungsForm::FragenBlocken);
    connect(ReihenfolgeBtn, &QPushButton::clicked, this, &TFormularGestaltungsForm::ReihenfolgeClick);
    Panel18->installEventFilter(this);
    Label1->installEventFilter(this);
    CrossBoxColorPnl->installEventFilter(this);
    CrossBoxColorLbl->installEventFilter(this);
    // "Schr&ift"
    for (TSchriftGruppe& g : Gruppen) {
        // Copied because the lambdas outlive the loop; they capture the number by value and look
        // the group up again.
        const int tag = g.tag;
        connect(g.nameBtn, &QToolButton::clicked, this, [this, tag] { SchriftNameWaehlen(tag); });
        connect(g.spin, &QSpinBox::valueChanged, this, [this, tag](int wert) {
            // With factor 1.0 a size of 10 becomes 25.4 and so 25 pixels, with 1.25 it becomes
            // 31.75 and so 32. QFont accepts only pixel sizes above 0, hence the lower limit of 1.
            Gruppen[tag - 1].font->setPixelSize(qMax(1, qRound(wert * 2.54 * glbFontFaktor)));
            // The font is updated in either case; noRendering only suppresses StilGeaendert while
            // the program itself sets the controls.
            if (!noRendering)
                StilGeaendert();
        });
        for (QToolButton* b : {g.fettBtn, g.kursivBtn})
            connect(b, &QToolButton::toggled, this, [this, b](bool an) {
                // The sign selects the attribute and the amount the group: 3 switches bold on
                // Gruppen[2], -3 italic on the same font.
                const int t = b->property("tag").toInt();
                QFont* f = Gruppen[qAbs(t) - 1].font;
                if (t > 0)
                    f->setBold(an);
                else
                    f->setItalic(an);
                if (!noRendering)
                    StilGeaendert();
            });
    }
    connect(TitHBox, &QToolButton::toggled, this, [this](bool an) {
        // The state of this switch is kept in the strike-out attribute of HeaderFont instead of a
        // member of its own, so that attribute must not be used for real strike-out text.
        HeaderFont.setStrikeOut(an);
        if (!noRendering)
            StilGeaendert();
    });
    for (QToolButton* b : {ItemBgBtn, UeberBGbtn})
        connect(b, &QToolButton::toggled, this, [this] {
            if (!noRendering)
                StilGeaendert();
        });
    connect(fontbox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SchriftGewaehlt(item->text()); });
    // Activation also covers choosing a font with the keyboard, not only by a click.
    connect(fontbox, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SchriftGewaehlt(item->text()); });
    // "&Extra"
    connect(KopfFussBtn, &QPushButton::clicked, this, &TFormularGestaltungsForm::KopfFussClick);
    connect(LogoCbx, &QCheckBox::clicked, this, &TFormularGestaltungsForm::LogoCbxClick);
    connect(loadlogobtn, &QToolButton::clicked, this, &TFormularGestaltungsForm::LogoLadenClick);
    connect(LogoRechtsBtn, &QRadioButton::clicked, this, [this] {
        LogoOben = false;
        StilGeaendert();
    });
    connect(LogoOnTopBtn, &QRadioButton::clicked, this, [this] {
        LogoOben = true;
        StilGeaendert();
    });
    connect(QRCodeBtn, &QPushButton::clicked, this, &TFormularGestaltungsForm::QRCodeUmschalten);
    connect(GrauerRahmenCbx, &QCheckBox::toggled, this, [this](bool an) {
        GrauerRahmen = an;
        StilGeaendert();
    });
    connect(ScannerCbx, &QCheckBox::clicked, this, &TFormularGestaltungsForm::ScannerCbxClick);
    connect(BogenNrCbx, &QCheckBox::toggled, this, [this](bool an) {
        // The start number has a meaning only with numbered sheets, so label and field appear and
        // disappear with the box.
        StartNrLbl->setVisible(an);
        BogenStartNrEd->setVisible(an);
        StilGeaendert();
    });
    for (QCheckBox* c : {FrageBogenCodeCbx, NumCodePosRightCbx})
        connect(c, &QCheckBox::toggled, this, &TFormularGestaltungsForm::StilGeaendert);
    connect(BogenStartNrEd, &QLineEdit::returnPressed, this, &TFormularGestaltungsForm::StilGeaendert);
    connect(HeftenCbx, &QCheckBox::toggled, this, [this](bool an) {
        // The value enters the margins, so it has to be set before RaenderBerechnen runs.
        scantopextra = an ? 100 : 50;
        RaenderBerechnen();
        StilGeaendert();
    });
    connect(TestbogenBtn, &QPushButton::clicked, this, &TFormularGestaltungsForm::TestbogenSpeichern);
    for (QLineEdit* e : {LeftRandEd, RightRandEd, TopRandEd, BottomRandEd})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            // All four margins are read whichever field was edited, so the members agree with the
            // fields as a whole. The validator limits typed values to 0..20.
            innenlinks = LeftRandEd->text().toInt();
            innenrechts = RightRandEd->text().toInt();
            innenoben = TopRandEd->text().toInt();
            innenunten = BottomRandEd->text().toInt();
            StilGeaendert();
        });
    // style files
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormularGestaltungsForm::SpeichernBtnClick);
    connect(OpenStileBtn, &QToolButton::clicked, this, &TFormularGestaltungsForm::OpenStileBtnClick);
    // bottom bar
    connect(DruckBtn, &QPushButton::clicked, this, &TFormularGestaltungsForm::DruckBtnClick);
    connect(PrinterScaleBtn, &QToolButton::clicked, this,
            &TFormularGestaltungsForm::DruckerSkalierenUmschalten);
    connect(ZurueckBtn, &QPushButton::clicked, this, &TFormularGestaltungsForm::SchliessenWieZurueck);
    // The mode is looked up at the click, because fReprint may be set after the constructor has
    // connected the button.
    connect(HilfeBtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(fReprint ? 16 : 15); });
    HilfeThemaSetzen(this, 15);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // The printer's page values (the automatic calibration is not needed: pages replay at
        // true size); in print-at-once mode the print starts.
        if (autoAdjust) {
            // Cleared first, so the page setup by this timer happens once per window. FormCreate
            // sets the flag.
            autoAdjust = false;
            SeiteEinrichten(true);
        }
        // Checked after the page setup, so that printing at once already works with the printer's
        // values.
        if (fNurDruck)
            DruckBtnClick();
    });
    // menus
    FragenMenu->addAction(QStringLiteral("Hochformat"), this, [this] {
        // setChecked does not send clicked, so the menu entry has to call querBtnClick itself; the
        // button is set first so that it shows the new format.
        hochBtn->setChecked(true);
        querBtnClick(false);
    });
    FragenMenu->addAction(QStringLiteral("Querformat"), this, [this] {
        querBtn->setChecked(true);
        querBtnClick(true);
    });
    FragenMenu->addSeparator();
    // The lambda captures the window and not the number, so it uses the question that was clicked
    // last when the entry is chosen.
    FragenMenu->addAction(QStringLiteral("Spalten-/Seitenumbruch einfügen"), this,
                          [this] { UmbruchEinfuegen(clickedFrageNr); });
    FragenMenu->addAction(QStringLiteral("Spaltenumbruch löschen"), this,
                          &TFormularGestaltungsForm::UmbruchPanelZeigen);
    FragenMenu->addSeparator();
    FragenMenu->addAction(QStringLiteral("Überschriften / Anleitungen"), this,
                          [this] { ZwischentexteClick(clickedFrageNr); });
    FragenMenu->addAction(QStringLiteral("Frage bearbeiten"), this,
                          &TFormularGestaltungsForm::FrageBearbeiten);
    TextMenu->addAction(QStringLiteral("Text bearbeiten"), this, &TFormularGestaltungsForm::TextBearbeiten);
}

// --------------------------------------------------------------------------------- life cycle

QString TFormularGestaltungsForm::SurveyDatei(const QString& endung) const {
    // completeBaseName cuts only the last suffix: "kunden.neu.db" with ".cfg" becomes
    // "kunden.neu.cfg" in the same folder. The side files of a survey are thus found by its name.
    const QFileInfo fi(fTf.GetFragebogenDateiName());
    return fi.dir().filePath(fi.completeBaseName() + endung);
}

// Sets the start state once, from the constructor and before the window is shown: database, paper
// list, printer, fonts, breaks and the controls that depend on the program. The survey's saved
// style is not loaded here but in FormShow, and replaces defaults set here.
void TFormularGestaltungsForm::FormCreate() {
    const bool haupt = fProgramm == TGestaltungsProgramm::Hauptprogramm;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);
    autoAdjust = true;
    KorrekturX = Settings().GetPrintAdjustmentX(3.2);
    KorrekturY = Settings().GetPrintAdjustmentY(1.0);
    // Connects only if a questions table has been named and no connection exists; an open
    // connection is used as it is.
    if (!fTf.FragenDBConnected() && fTf.GetFragenTableBenannt())
        fTf.FragenDBConnect();
    fTf.FragenEinlesen(false);
    fVorbelegung = VorbelegungLesen(SurveyDatei(QStringLiteral(".vblg")));
    PapierListeFuellen();
    // A negative index means that A4 is not in the list; both boxes then keep the entry they have.
    if (A4index >= 0) {
        PapierFormateLbx->setCurrentIndex(A4index);
        FormatSpeicherLbx->setCurrentIndex(A4index);
    }
    PrinterVars().ChangePrinter(fXPrintSet->CurrentPrinterName());
    // Set before the controls get their defaults, so that the font handlers connected in verbinden
    // store the values without reporting a style change.
    noRendering = true;
    aktPage = 1;
    // Nothing has been built yet, which makes geaendertSeitLetztemBau true at the first
    // activation.
    frendered = false;
    fZoomfaktor = Settings().zoom;
    SetZoomStufe(Settings().zoompos);
    HeaderFont = AnredeFont = KommentarFont = UeberschriftenFont = HinweisFont = FrageFont = ItemsFont =
        QFont();
    const QString cfg = SurveyDatei(QStringLiteral(".cfg"));
    KopfZeilenGroesse = KopfFussGroesseLesen(cfg, QStringLiteral("headfont"), 10);
    FussZeilenGroesse = KopfFussGroesseLesen(cfg, QStringLiteral("footfont"), 10);
    StandardwerteSetzen();
    // Four columns cannot be chosen; the button stays visible but disabled.
    spBtn[3]->setEnabled(false);
    TabSet1->setCurrentIndex(0);
    LeerSizeValSlider->SetValue(0);
    LeerSizeLbl->setText(QStringLiteral("0%"));
    // One button serves both kinds of text, so the second is hidden and the remaining one gets the
    // general caption.
    ZwischenVorBtn->hide();
    ZwischenBtn->setText(QStringLiteral("Zwischentexte"));
    LogoZeigen = LogoOben = false;
    // The breaks are kept in two forms, as a list and as text. The text is derived from the list,
    // so the list has to be read first.
    fUmbrueche = SpaltenstartsLesen(SurveyDatei(QStringLiteral(".pfm")), fTf.FrageAnzahl());
    spaltenstarts = SpaltenstartsText(fUmbrueche);
    lrufonts = {QStringLiteral("Arial"), QStringLiteral("Tahoma"), QStringLiteral("Trebuchet MS")};
    KreuzFarbeSetzen(Settings().crossboxcolor);
    // The controls set above have run connected handlers, which must not count as a change by the
    // user; the flag decides whether closing asks about saving.
    StilChanged = false;
    // The main program has no scanner preparation and no inner margins; the other program has
    // these but no choice of the box colour. Each side hides what it does not offer.
    if (haupt) {
        ScannerCbx->setEnabled(false);
        ScannerPnl->hide();
        RaenderPnl->hide();
        TabellenDesignCbx->hide();
    } else {
        Panel18->hide();
        Label1->hide();
        CrossBoxColorPnl->hide();
        CrossBoxColorLbl->hide();
    }
    GrauerRahmenCbx->setChecked(false);
    BarCodePnl->hide();
    StartNrLbl->hide();
    BogenStartNrEd->hide();
    QRCodeButtonAktualisieren();
    // surveyStand later asks for the changes to exactly these two tables, so a table added there
    // has to be watched here too.
    const auto watch = [this](const char* t) { fTf.FragenDB().watchTable(QString::fromLatin1(t)); };
    if (fTf.FragenDBConnected()) {
        watch("questions");
        watch("info");
    }
}

void TFormularGestaltungsForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Qt sends a show event each time the window reappears, but placing it and loading the style
    // must happen only once. The flag is set before FormShow, so a nested show event does not
    // start it again.
    if (!fGezeigt) {
        fGezeigt = true;
        FormShow();
    }
}

// Runs at the first showing: places the window, makes sure a style file exists, loads it, sets up
// the record page in reprint mode and hands paper and orientation to the printer settings. The
// style comes before the record page, because filling that page already shows the first record.
void TFormularGestaltungsForm::FormShow() {
    // Placement by the user's window settings.
    const TSettings& s = Settings();
    if (s.userwindow == 0) {
        const QRect m = MonitorRect(0);
        // Centred on the first monitor: with a width of 1920 and a window of 1180 the left edge is
        // 370 pixels from the monitor's edge.
        PlaceWindow(this, QPoint(m.left() + (m.width() - width()) / 2, m.top() + 5));
    } else {
        // The user's size applies only down to the minimum size, below which the controls would
        // not fit.
        ResizeOnScreen(this, QSize(qMax(minimumWidth(), s.userwidth), qMax(minimumHeight(), s.userheight)));
        // Starts with the present position, which an unlisted value of userwindow therefore keeps.
        // With userwidth 1600, userleft 0, a window of 1200 and a second monitor of 1920 pixels, 1
        // gives 200, 2 gives 360 and -2 gives -1720.
        int links = x();
        switch (s.userwindow) {
        case 1:
        case -1:
            links = (s.userwidth - width()) / 2 + s.userleft;
            break;
        case 2:
            links = (MonitorWidth(1) - width()) / 2 + s.userleft;
            break;
        case -2:
            links = (s.userwidth - width()) / 2 + s.userleft - MonitorWidth(1);
            break;
        default:
            break;
        }
        PlaceWindow(this, QPoint(links, s.usertop));
    }
    const QString cfg = SurveyDatei(QStringLiteral(".cfg"));
    // A survey without a style file gets one made from the user's default style, so that the load
    // below finds a file. If writing it fails, the user is told and the window opens all the same.
    if (!QFileInfo::exists(cfg)) {
        TDruckStil standard;
        QStringList meldungen;
        ::DruckStilLesen(Settings().printstyle, standard, &meldungen);
        QString fehler;
        // The leading colons are needed: the class has a method of the same name that would hide
        // the free function.
        if (!::DruckStilSpeichern(cfg, standard, &fehler))
            AskUser(fehler, mtWarning, mbOK);
    }
    DruckStilLesen(cfg);
    // Loading sets controls and so runs their handlers; cleared again afterwards, or closing would
    // ask about changes the user never made.
    StilChanged = false;
    GrauerRahmenCbx->hide();
    if (fReprint) {
        // The record page is created once and takes the place of the empty page, so that index 4
        // stays valid.
        if (!fDatensatzSeite) {
            QWidget* alt = Notebook1->widget(4);
            Notebook1->removeWidget(alt);
            // removeWidget does not delete the page, so this has to be done here; deleteLater
            // waits for the event loop.
            alt->deleteLater();
            fDatensatzSeite = new TDatensatzSeite(*this);
            Notebook1->insertWidget(4, fDatensatzSeite);
        }
        TabSet1->hide();
        Notebook1->setCurrentIndex(4);
        // Selects row 1, which calls back into DatensatzZeigen of this window.
        fDatensatzSeite->DatensatzListeFuellen();
    }
    // A side panel that was disabled before the window is shown is marked as protected by a red
    // heading.
    if (!GestaltPnl->isEnabled()) {
        KopfLbl->setText(QStringLiteral("- geschützt -"));
        QPalette p = KopfLbl->palette();
        p.setColor(QPalette::Window, Qt::red);
        KopfLbl->setPalette(p);
    }
    QRCodeButtonAktualisieren();
    // Paper and orientation must be in the printer settings before SeiteEinrichten runs.
    // Everything but "hoch" counts as landscape, so the booklet format gets 1 as well.
    fXPrintSet->CurrentSettings().SetPaper(PapierNr);
    fXPrintSet->CurrentSettings().SetOrientation(hochBtn->isChecked() ? 0 : 1);
    SeiteEinrichten(true);
    Timer1->start();
}

void TFormularGestaltungsForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Qt sends this event both on gaining and on losing the focus, so only the active state
    // counts. Before the first showing nothing is done, because the style is not loaded yet.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && fGezeigt)
        FormActivate();
}

// Joins the counters of the questions database into one text that is only compared for equality.
// If only the counter for "questions" rises, "3/12/4/7" becomes "3/13/4/7" and the pages count as
// outdated. Without a connection the text is empty.
QString TFormularGestaltungsForm::surveyStand() {
    if (!fTf.FragenDBConnected())
        return QString();
    SqlDatabase& db = fTf.FragenDB();
    return QStringLiteral("%1/%2/%3/%4")
        .arg(db.serial())
        .arg(db.changesTo(QStringLiteral("questions")))
        .arg(db.changesTo(QStringLiteral("info")))
        .arg(db.dataVersion());
}

// One reason is enough: no pages built yet, a newer style version, or another state of the survey
// than at the last build.
bool TFormularGestaltungsForm::geaendertSeitLetztemBau() {
    return !frendered || fStilVersion != fStilVersionLetzterBau || surveyStand() != fStandLetzterBau;
}

void TFormularGestaltungsForm::FormActivate() {
    // The questions are read straight from the questions database (opening the questions table
    // would write <survey>.cfg anew from the survey and drop what the window saved there).
    if (fTf.GetFragenTableBenannt()) {
        if (!fTf.FragenDBConnected())
            fTf.FragenDBConnect();
        // Determined at each activation, since the questions may have been changed in another
        // window meanwhile.
        KopplungsFall = HatSkalenBloecke();
    }
    TypPnl->setText(PrinterVars().DruckerName());
    // The box is connected through clicked, so setting it here does not run its handler.
    OhneNummernCbx->setChecked(OhneNummern);
    // Pages are built again only when questions, texts or the style changed since the last build.
    if (geaendertSeitLetztemBau())
        SetRendered(false);
}

// The common way out for "&Zurück", Escape and the close box. Depending on the mode it saves the
// style, asks first or does neither, then notifies the main window and ends the dialog.
void TFormularGestaltungsForm::SchliessenWieZurueck() {
    // Guards against a second call while the question is open or the dialog is being ended; the
    // flag also tells closeEvent that it may let the event through.
    if (fSchliesst)
        return;
    fSchliesst = true;
    // In reprint mode the style is saved without a question, whether or not it was changed.
    if (fReprint) {
        QString fehler;
        if (!DruckStilSpeichern(SurveyDatei(QStringLiteral(".cfg"))))
            fehler.clear();
    } else if (!fNurDruck && StilChanged) {
        const int antwort =
            AskUser(QStringLiteral("Die Stilvorgaben wurden geändert.\r\n\r\nSollen sie gesichert werden?"),
                    mtConfirmation, mbYes | mbNo);
        // The breaks go to a file of their own but are saved together with the style; after "No"
        // neither is written here.
        if (antwort == mrYes) {
            DruckStilSpeichern(SurveyDatei(QStringLiteral(".cfg")));
            SpaltenstartsSpeichern();
        }
    }
    // The opener comes back to the screen.
    PostWindowMessage(mainHandle, 2295);
    // Calls done directly, because reject is overridden and leads back into this method. The
    // result is the same for every way of closing.
    done(QDialog::Accepted);
}

void TFormularGestaltungsForm::reject() {
    // Escape and the close box end the window as "&Zurück" does.
    SchliessenWieZurueck();
}

void TFormularGestaltungsForm::closeEvent(QCloseEvent* e) {
    // The first close request is refused and turned into the regular way out, so that the question
    // about saving is not skipped. Once fSchliesst is set, the event passes to QDialog.
    if (!fSchliesst) {
        e->ignore();
        SchliessenWieZurueck();
        return;
    }
    QDialog::closeEvent(e);
}

// Gathers the events of child widgets that have no suitable signal: painting and clicks of the
// preview, release of the sliders, clicks on labels, Enter in the margin fields and loss of focus
// of the font list. Except where it returns true, the widget still gets the event.
bool TFormularGestaltungsForm::eventFilter(QObject* o, QEvent* e) {
    if (o == PaintBox1) {
        if (e->type() == QEvent::Paint) {
            // Qt allows painting on a widget only during its paint event, which is the case here
            // since the filter runs inside its delivery. Returning true then skips the widget's
            // own handling.
            QPainter p(PaintBox1);
            VorschauZeichnen(p);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease)
            VorschauMaus(static_cast<QMouseEvent*>(e), false);
        else if (e->type() == QEvent::MouseButtonDblClick)
            VorschauMaus(static_cast<QMouseEvent*>(e), true);
        return false;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The new spacing is taken over on release and only if it differs, so a mere click on the
        // thumb does not report a style change. Raw 50 stands for 100 percent, as in the label.
        if (o == Slider1 && 150 - Slider1->Value() != ZeilenAbstand) {
            ZeilenAbstand = 150 - Slider1->Value();
            StilGeaendert();
        } else if (o == Slider3 && 150 - Slider3->Value() != ItemAbstand) {
            ItemAbstand = 150 - Slider3->Value();
            StilGeaendert();
        } else if (o == LeerSizeValSlider) {
            // There is no comparison here: the callback has already stored fLeerSizeVal while the
            // thumb moved, so no former value is left to compare with.
            StilGeaendert();
        } else if (o == Slider2 && Slider2->Value() + 80 != glbGroesse) {
            // The order matters: size and factor are new before SchriftFaktorAnwenden runs, while
            // altGroesse is updated only after it and still holds the former size until then. Raw
            // 20 gives 100 and a factor of 1.0.
            glbGroesse = Slider2->Value() + 80;
            glbFontFaktor = glbGroesse / 100.0;
            SchriftFaktorAnwenden();
            altGroesse = glbGroesse;
            StilGeaendert();
        } else if (o == Slider5) {
            const int basis = fProgramm == TGestaltungsProgramm::Hauptprogramm ? 120 : 160;
            SeitenMassSetzen((Slider5->Value() + basis) / 100.0);
            // Shows the factor now held in KorrekturX rather than the raw slider value. The scale
            // belongs to the printer and not to the style, so the pages are marked for a new build
            // without StilGeaendert.
            PrnScaleLbl->setText(QString::number(KorrekturX, 'f', 2));
            SetRendered(false);
        } else if (o == TypPnl && me->button() == Qt::RightButton) {
            DruckerSkalierenUmschalten();
        } else if ((o == Panel18 || o == Label1 || o == CrossBoxColorPnl || o == CrossBoxColorLbl) &&
                   fProgramm == TGestaltungsProgramm::Hauptprogramm) {
            KreuzFarbeClick();
        }
    } else if (e->type() == QEvent::MouseButtonDblClick && o == TypPnl) {
        // Returning true ends the handling of the double click here, so the label does not get it.
        DruckerWaehlen();
        return true;
    } else if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int tag = o->property("tag").toInt();
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && tag >= 1 && tag <= 4 &&
            (o == LeftRandEd || o == RightRandEd || o == TopRandEd || o == BottomRandEd)) {
            // Enter moves on to the next margin and from the last back to the first: tag 2 (right)
            // leads to entry 1, the top field. Leaving a field also finishes its editing, so the
            // values are taken over on the way. Returning true keeps Enter from the dialog.
            QLineEdit* naechstes[] = {RightRandEd, TopRandEd, BottomRandEd, LeftRandEd};
            naechstes[tag - 1]->setFocus();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && o == fontbox) {
        // The floating font list closes as soon as the user goes elsewhere, without changing the
        // font.
        fontbox->hide();
    }
    return QDialog::eventFilter(o, e);
}
