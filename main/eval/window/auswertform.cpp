// The evaluation window: building, preparation, placement, pages and tabs, window messages and
// closing.
#include "main/eval/window/auswertform.h"

#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/base/htmlurl.h"
#include "common/base/textutils.h"
#include "common/controls/colorscheme.h"
#include "common/controls/rotatepanel.h"
#include "common/controls/tabsetx.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/tabellen.h"
#include "main/eval/core/zeilenmodell.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/doku/dokuseite.h"
#include "main/eval/window/auswertform_intern.h"
#include "main/eval/window/koppeldelegate.h"
#include "main/eval/window/tabellendelegate.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/windowmessage.h"
#include "platform/ui/windowplacement.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDoubleValidator>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace AuswertIntern {

// Fills the widget with the colour through its palette. The Window role alone is not enough: a
// child widget paints no background of its own until autoFillBackground is on, so the parent's
// colour would show through.
void faerben(QWidget* w, const QColor& farbe) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, farbe);
    w->setPalette(pal);
}

// Sets the Base role, the colour that line edits and item views fill their content area with.
// Unlike faerben it needs no autofill, because these widgets paint Base themselves.
void grundFarbe(QWidget* w, const QColor& farbe) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, farbe);
    w->setPalette(pal);
}

// Builds a view without headers, so heading rows and columns are ordinary cells of the model that
// the delegate colours. A view takes neither its model nor its delegate into ownership; the
// callers parent both to the window. Column widths are applied only by the two signals connected
// below, so a model filled before this call keeps the default widths until its next reset or width
// change.
QTableView* gridView(QWidget* parent, TGridModel* modell, QAbstractItemDelegate* delegate) {
    auto* v = new QTableView(parent);
    v->setModel(modell);
    v->setItemDelegate(delegate);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->setShowGrid(false);
    v->verticalHeader()->setDefaultSectionSize(20);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing is off by default. The grids for groups and classes switch on their own triggers
    // after this call, so a new editable grid must do that too.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
    // The view is the context object of both connections, so they end with it and the lambda
    // cannot reach a deleted view.
    QObject::connect(modell, &QAbstractItemModel::modelReset, v, [v, modell] { BreitenAnwenden(v, modell); });
    QObject::connect(modell, &TGridModel::WidthsChanged, v, [v, modell] { BreitenAnwenden(v, modell); });
    return v;
}

// Applies the model's width list to the view: 0 hides a column, a positive number is its width in
// pixels, and a column without an entry counts as -1 and is shown at the width it has. With the
// entries 200 and 0 for three columns, column 0 becomes 200 wide, column 1 disappears and column 2
// keeps its width.
void BreitenAnwenden(QTableView* v, const TGridModel* m) {
    for (int c = 0; c < m->ColCount(); ++c) {
        const int b = m->ColWidths.value(c, -1);
        if (b == 0)
            v->setColumnHidden(c, true);
        else {
            // The same view shows tables of different shape one after the other, so a column
            // hidden for an earlier table has to be brought back first.
            v->setColumnHidden(c, false);
            if (b > 0)
                v->setColumnWidth(c, b);
        }
    }
}

// Bold heading on a coloured ground. The label belongs to `parent`; the caller puts it into a
// layout.
QLabel* kopfLabel(const QString& text, const QColor& farbe, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setContentsMargins(6, 3, 6, 3);
    faerben(l, farbe);
    return l;
}

QFrame* leiste(QWidget* parent) {
    auto* f = new QFrame(parent);
    faerben(f, ColorScheme[csControlBar]);
    return f;
}

} // namespace AuswertIntern

using namespace AuswertIntern;

namespace {

// The position in this list is the page number used all through the window: it has to agree with
// the order in which FormCreate adds the pages to Notebook1, with the page constants and with the
// digits in StufenSeiten. The titles also become the pages' object names, "&" included.
const QStringList& seitenTitel() {
    static const QStringList t = {
        QStringLiteral("&Merkmal"),  QStringLiteral("Gr&uppen/Klassen"), QStringLiteral("Skalen"),
        QStringLiteral("K&reuztabelle"), QStringLiteral("F&ilter"),     QStringLiteral("&Grafik"),
        QStringLiteral("&Druck"),    QStringLiteral("Klassenbildung"),   QStringLiteral("K&opplung"),
        QStringLiteral("Dok&u"),     QStringLiteral("Referenz"),         QStringLiteral("Text&listen"),
    };
    return t;
}

} // namespace

// ------------------------------------------------------------------------------------ building

TAuswertform::TAuswertform(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Auswertung"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setSizeGripEnabled(true);
    // The program's counting form is shared when there is one. Otherwise the window makes its own,
    // which eigeneZaehlForm_ owns while zaehl_ only points to it, so zaehl_ must never be deleted.
    zaehl_ = ZaehlForm;
    if (!zaehl_) {
        eigeneZaehlForm_ = std::make_unique<TZaehlForm>();
        zaehl_ = eigeneZaehlForm_.get();
    }
    FormCreate();
    aufgebaut_ = true;
}

TAuswertform::~TAuswertform() {
    // Marks still being written reach the file before the window goes.
    if (zaehl_)
        zaehl_->MarkenWarten();
    // Comes after the wait above, so that no marks are still being written when the filter state
    // is released.
    FilterFreigeben(filterState_);
    delete koppelZeilen_;
}

// Builds the whole window once, from the constructor. The order matters: the builders store their
// controls in members that later steps use, and the tab bar's signal is connected only when its
// tabs are complete. The survey itself plays no part here; InitAuswertung fills the controls
// afterwards.
void TAuswertform::FormCreate() {
    faerben(this, GetFormColor());
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(6, 6, 6, 6);
    haupt->setSpacing(4);
    haupt->addWidget(merkmalLeisteBauen());

    TabSet1 = new TTabSetX(this);
    TabSet1->setExpanding(false);
    TabSet1->setDrawBase(true);
    haupt->addWidget(TabSet1);
    Notebook1 = new QStackedWidget(this);
    // The order of these calls gives each page its number. The pages made by leereSeite hold the
    // places 2, 7, 10 and 11, so that for example the chart stays page 5 and the coupling page 8.
    // Leaving one out would shift every page behind it.
    Notebook1->addWidget(seiteMerkmalBauen());
    Notebook1->addWidget(seiteGruppenBauen());
    Notebook1->addWidget(leereSeite(QStringLiteral("Skalen")));
    Notebook1->addWidget(seiteKreuzBauen());
    Notebook1->addWidget(seiteFilterBauen());
    Notebook1->addWidget(seiteGrafikBauen());
    Notebook1->addWidget(seiteDruckBauen());
    Notebook1->addWidget(leereSeite(QStringLiteral("Klassenbildung")));
    Notebook1->addWidget(seiteKopplungBauen());
    Notebook1->addWidget(dokuSeiteBauen());
    Notebook1->addWidget(leereSeite(QStringLiteral("Referenz")));
    Notebook1->addWidget(leereSeite(QStringLiteral("Textlisten")));
    // The chart button bar stands at the window's right edge beside every page.
    auto* unten = new QHBoxLayout;
    unten->setSpacing(4);
    unten->addWidget(Notebook1, 1);
    unten->addWidget(grafikLeisteBauen());
    haupt->addLayout(unten, 1);
    rasterEinrichten(); // needs every page's grids
    aktuellerKnopf_ = BarBtn;
    // PolProfBtn is created by seiteKopplungBauen, so this connection has to wait until that page
    // exists.
    connect(PolProfBtn, &QPushButton::clicked, this, &TAuswertform::PolProfBtnClick);
    kopplungSeiteErgaenzen();
    // at() needs a valid index, so a page added to the stack needs a title in seitenTitel as well.
    for (int i = 0; i < Notebook1->count(); ++i)
        Notebook1->widget(i)->setObjectName(seitenTitel().at(i));

    // All pages but the last ("Text&listen"), page references "0" to "10".
    QStringList refs;
    // Here tab index and page number are still the same. Once the window is shown, TabsNachStufe
    // replaces these tabs by those of the user's level, and from then on only the page reference
    // tells which page a tab stands for.
    for (int i = 0; i < seitenTitel().size() - 1; ++i) {
        TabSet1->addTab(seitenTitel().at(i));
        refs << QString::number(i);
    }
    TabSet1->SetTabPageRef(refs);
    TabSet1->setCurrentIndex(0);
    // Connected after the tabs are in place, because adding the first tab already emits
    // currentChanged and would start a page change in a half-built window.
    connect(TabSet1, &QTabBar::currentChanged, this, &TAuswertform::TabSet1Click);
    // Only when another program takes the focus (this program's own dialogs do not count) the
    // survey's tables close, so that it can use them; the held columns stay.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState z) {
        if (z == Qt::ApplicationActive)
            FormActivate();
        else
            FormDeactivate();
    });

    // The question list is parked until a feature edit opens it.
    FragenLbx = new QListWidget(this);
    FragenLbx->hide();
    FragenLbx->installEventFilter(this);
    // Keys arrive at the list itself but mouse events at its viewport, so the event filter has to
    // sit on both.
    FragenLbx->viewport()->installEventFilter(this);
    // The choice redraws the chart on show (MerkmalAusListe).
    connect(FragenLbx, &QListWidget::itemDoubleClicked, this, [this] { fragenListeGewaehlt(); });

    // One timer serves every press that is held for 600 ms. Its "tag" property tells who started
    // it: "farbe" is the colour button, anything else counts as a long press on a feature edit.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(600);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        if (Timer1->property("tag").toString() == QLatin1String("farbe")) {
            // the colour button held: the colour options instead of the colour strip
            farbKurz_ = false;
            // Posted instead of called, so that the options open from the event loop after this
            // timer handler has returned. The event queue owns the event and deletes it.
            QCoreApplication::postEvent(this, new QEvent(WindowMessage(NachrichtFarbOptionen)));
            return;
        }
        QCoreApplication::postEvent(this, new QEvent(WindowMessage(NachrichtLangerDruck)));
    });

    // The chart's value labels and the label-source mark start on; the no-answer option off.
    beschriften_ = true;
    beschriftungsQuelle_ = true;
    ohneAntwort_ = false;
    // Whisker percentages of the statistics panels.
    const double antenne = Settings().boxplotantenna >= 0 && Settings().boxplotantenna <= 0.2
                               ? Settings().boxplotantenna
                               : 0.1;
    // The setting is a share from 0 to 0.2; a value outside that range gives 0.1. The rounding
    // keeps a binary fraction from being cut to the next lower percent. A share of 0.05 gives p =
    // 5, so the captions become "5%: " and "95%: ", replacing the 10% and 90% that
    // tabellenPanelBauen put there.
    const int p = int(std::nearbyint(antenne * 100));
    for (QLabel* l : {q10CapA, q10CapB})
        l->setText(QStringLiteral("%1%: ").arg(p));
    for (QLabel* l : {q90CapA, q90CapB})
        l->setText(QStringLiteral("%1%: ").arg(100 - p));
    // The choice of a percentage base starts disabled, in line with the percent boxes, which start
    // unchecked. The casts are needed because the braced list must have a single element type.
    for (QWidget* w : {static_cast<QWidget*>(ZeilenProzentBtn), static_cast<QWidget*>(SpaltenProzentBtn),
                       static_cast<QWidget*>(GesamtprozentBtn), static_cast<QWidget*>(istStichprobeCbx)})
        w->setEnabled(false);
    resize(1180, 780);
}

// Placeholder that shows only its title. It keeps the page numbers behind it in place.
QWidget* TAuswertform::leereSeite(const QString& text) {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    auto* lbl = new QLabel(text, w);
    lbl->setAlignment(Qt::AlignCenter);
    lbl->setStyleSheet(QStringLiteral("color: #909090; font-size: 14pt;"));
    l->addWidget(lbl);
    return w;
}

// Builds the bar with both features' number and name fields, the button for the second feature and
// "fertig". Its parts start without a survey, so the ranges and texts set here are provisional.
QWidget* TAuswertform::merkmalLeisteBauen() {
    auto* f = new QFrame(this);
    f->setFrameShape(QFrame::StyledPanel);
    faerben(f, ColorScheme[csControlBar]);
    auto* g = new QGridLayout(f);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // The builder takes references to the member pointers and so fills the controls of either
    // feature. It captures by reference, as it is used only inside this function; the slots
    // connected within it outlive the call and therefore copy `merkmal`.
    auto baueMerkmal = [&](int zeile, int merkmal, QSpinBox*& spin, QLineEdit*& num, QLineEdit*& ed) {
        spin = new QSpinBox(f);
        // Provisional range: InitAuswertung sets 1 to the number of questions for A and 0 to that
        // number for B, where 0 means no second feature.
        spin->setRange(0, 1);
        spin->setMinimumWidth(64);
        spin->setProperty("tag", merkmal);
        spin->setToolTip(merkmal == 1 ? QStringLiteral("Nummer des auszuwertenden Merkmals")
                                      : QStringLiteral("Nummer des zweiten Merkmals (0: keines)"));
        spin->installEventFilter(this);
        num = new QLineEdit(f);
        num->hide();
        ed = new QLineEdit(f);
        ed->setProperty("tag", 0);
        ed->setToolTip(merkmal == 1 ? QStringLiteral("auszuwertendes Merkmal ")
                                    : QStringLiteral("zweites Merkmal für Kreuzauswertungen"));
        ed->installEventFilter(this);
        ed->setContextMenuPolicy(Qt::NoContextMenu);
        grundFarbe(ed, ColorScheme[merkmal == 1 ? csAccentA : csAccentB]);
        QFont ef = ed->font();
        ef.setBold(true);
        ed->setFont(ef);
        g->addWidget(spin, zeile, 1);
        g->addWidget(ed, zeile, 2);
        // valueChanged fires for setValue from the program as well as for the user's input, but
        // only when the number really changes. InitAuswertung and TabSet1Change rely on the first
        // and have to allow for the second.
        connect(spin, &QSpinBox::valueChanged, this, [this, merkmal] { spinEdChanged(merkmal); });
        // textChanged also comes when the program sets the text, so merkmalEdAendern runs for both
        // kinds of change.
        connect(ed, &QLineEdit::textChanged, this, [this, merkmal] { merkmalEdAendern(merkmal); });
    };
    auto* aLbl = new QLabel(QStringLiteral("Merkmal A:"), f);
    QFont bf = aLbl->font();
    bf.setBold(true);
    aLbl->setFont(bf);
    g->addWidget(aLbl, 0, 0);
    baueMerkmal(0, 1, MM1SpinEd, MM1NumEd, mm1Ed);
    merkmal2Btn = new QPushButton(QStringLiteral("&2. Merkmal"), f);
    merkmal2Btn->setCheckable(true);
    merkmal2Btn->setToolTip(QStringLiteral("ein zweites Merkmal für Kreuzauswertungen wählen"));
    g->addWidget(merkmal2Btn, 1, 0);
    baueMerkmal(1, 2, MM2SpinEd, MM2NumEd, mm2Ed);
    connect(merkmal2Btn, &QPushButton::clicked, this, &TAuswertform::merkmal2BtnClick);
    fertigBtn = new QPushButton(QStringLiteral("fertig"), f);
    fertigBtn->setToolTip(QStringLiteral("Auswertung beenden"));
    fertigBtn->setMinimumWidth(90);
    g->addWidget(fertigBtn, 0, 3, 2, 1, Qt::AlignVCenter);
    g->setColumnStretch(2, 1);
    connect(fertigBtn, &QPushButton::clicked, this, &TAuswertform::fertigBtnClick);
    return f;
}

// Builds the table panel of feature A (1) or B (2): name, table, statistics and free answers, the
// last two hidden at first. Everything is made in local variables and handed to the members of A
// or B in one go at the end, so the lambdas in between may use only locals and members that are
// read later, when the signal comes.
QFrame* TAuswertform::tabellenPanelBauen(int merkmal) {
    const bool a = merkmal == 1;
    auto* p = new QFrame(this);
    p->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    QLabel* kopf = kopfLabel(QString(), ColorScheme[a ? csAccentA : csAccentB], p);
    kopf->setWordWrap(true);
    l->addWidget(kopf);
    auto* modell = new TGridModel(this);
    auto* del = new TTabellenDelegate(2, this);
    del->KopfSpalte = ColorScheme[a ? csLightAccentA : csLightAccentB];
    del->KopfZeile = ColorScheme[a ? csAccentA : csAccentB];
    QTableView* tab = gridView(p, modell, del);
    grundFarbe(tab, GetFormColor());
    tab->horizontalHeader()->setStretchLastSection(false);
    // Fixed stops the user from dragging the columns; setColumnWidth still works, so
    // BreitenAnwenden can go on setting the widths.
    tab->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tab->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the signal reports the position in viewport coordinates, so it is mapped
    // through the viewport and not through the table itself. TabellenMenue is read only when the
    // signal comes.
    connect(tab, &QWidget::customContextMenuRequested, this,
            [this, tab](const QPoint& pos) { TabellenMenue->popup(tab->viewport()->mapToGlobal(pos)); });
    l->addWidget(tab, 1);

    // statistics
    auto* stat = new QFrame(p);
    faerben(stat, ColorScheme[a ? csLightAccentA : csLightAccentB]);
    auto* sg = new QGridLayout(stat);
    sg->setContentsMargins(8, 4, 8, 4);
    sg->setVerticalSpacing(1);
    QLabel* werte[8];
    QLabel* capQ10 = nullptr;
    QLabel* capQ90 = nullptr;
    // The order here fixes the meaning of werte[0] to werte[7], and the tie of the value labels
    // further down must follow it. The last two captions are provisional; FormCreate writes the
    // percentages from the settings into them.
    const char* namen[8] = {"Mittelwert:", "mittl. Abweichung:", "Standardabweichung:", "Median:",
                            "1. Quartil:", "3. Quartil:", "10%: ", "90%: "};
    for (int i = 0; i < 8; ++i) {
        auto* cap = new QLabel(QString::fromUtf8(namen[i]), stat);
        werte[i] = new QLabel(stat);
        QFont mono(QStringLiteral("Monospace"));
        mono.setStyleHint(QFont::TypeWriter);
        werte[i]->setFont(mono);
        werte[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Two blocks of four rows, each block a caption column and a value column. Entry 5 ("3.
        // Quartil:") lands in row 5 % 4 = 1 with its caption in column (5 / 4) * 2 = 2 and its
        // value in column 3.
        sg->addWidget(cap, i % 4, (i / 4) * 2);
        sg->addWidget(werte[i], i % 4, (i / 4) * 2 + 1);
        if (i == 6)
            capQ10 = cap;
        if (i == 7)
            capQ90 = cap;
    }
    sg->setColumnStretch(1, 1);
    sg->setColumnStretch(3, 1);
    l->addWidget(stat);
    stat->hide();

    // free answers
    auto* frei = new QFrame(p);
    auto* fl = new QVBoxLayout(frei);
    fl->setContentsMargins(4, 4, 4, 4);
    auto* freiKopf = new QHBoxLayout;
    auto* freiLbl = new QLabel(QStringLiteral("freie Antworten"), frei);
    freiKopf->addWidget(freiLbl, 1);
    auto* speichern = new QPushButton(QStringLiteral("speichern"), frei);
    speichern->setToolTip(QStringLiteral("die freien Antworten als Textdatei speichern"));
    freiKopf->addWidget(speichern);
    fl->addLayout(freiKopf);
    auto* freiModell = new TZeilenModell(this);
    auto* freiView = new QTableView(frei);
    freiView->setModel(freiModell);
    freiView->horizontalHeader()->hide();
    freiView->verticalHeader()->hide();
    freiView->horizontalHeader()->setStretchLastSection(true);
    freiView->verticalHeader()->setDefaultSectionSize(18);
    freiView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    freiView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    freiView->setAlternatingRowColors(true);
    grundFarbe(freiView, ColorScheme[csFreeTextGrid]);
    fl->addWidget(freiView, 1);
    l->addWidget(frei, 1);
    frei->hide();
    connect(speichern, &QPushButton::clicked, this, [this, merkmal] { SpeedButton2Click(merkmal); });

    // The controls become those of feature A or B.
    auto teile = a ? std::tie(mm1TablePnl, mmATextPnl, TabelleA, AustabelleA, StatistikPnlA, FreiAntPnlA, FreiGrid1,
                              FreiTexteA, q10CapA, q90CapA)
                   : std::tie(mm2TablePnl, mmBTextPnl, TabelleB, AustabelleB, StatistikPnlB, FreiAntPnlB, FreiGrid2,
                              FreiTexteB, q10CapB, q90CapB);
    // `teile` is a tuple of references, so this assignment writes the new pointers into the
    // members of A or B. The positions must match in all three lists. The compiler notices a
    // mix-up only where the types differ: stat and frei, or capQ10 and capQ90, could be swapped
    // without any message.
    teile = std::tie(p, kopf, modell, tab, stat, frei, freiView, freiModell, capQ10, capQ90);
    auto labels = a ? std::tie(MittelWertLblA, AbweichungsLblA, StandardabwLblA, MedianLblA, Q1LblA, Q3LblA, q10lblA, q90lblA)
                    : std::tie(MittelWertLblB, AbweichungsLblB, StandardabwLblB, MedianLblB, Q1LblB, Q3LblB, q10lblB, q90lblB);
    // All eight are plain labels, so nothing but the order ties a value to its member. A swap here
    // would show one statistic beside the caption of another.
    labels = std::tie(werte[0], werte[1], werte[2], werte[3], werte[4], werte[5], werte[6], werte[7]);
    // Only A's panel hands out its heading of the free answers; B's stays reachable through its
    // parent alone.
    if (a)
        SonstigeLbl = freiLbl;
    return p;
}

// Creates a page with its vertical layout and an empty control bar and returns all three through
// the reference parameters. The bar is not yet in the layout: the caller fills it and then adds it
// to `l`, otherwise it would lie unplaced over the page.
QWidget* TAuswertform::seiteMitLeiste(QVBoxLayout*& l, QFrame*& bar, QHBoxLayout*& bl) {
    auto* seite = new QWidget(this);
    l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 4, 0, 0);
    bar = leiste(seite);
    bl = new QHBoxLayout(bar);
    bl->setContentsMargins(6, 3, 6, 3);
    return seite;
}

// Builds the page of the feature tables together with the popup menu that both tables share. The
// menu must exist before the sort button takes over its three sorting actions.
QWidget* TAuswertform::seiteMerkmalBauen() {
    QVBoxLayout* l;
    QFrame* bar;
    QHBoxLayout* bl;
    QWidget* seite = seiteMitLeiste(l, bar, bl);
    ProzentChk = new QCheckBox(QStringLiteral("in &%"), bar);
    GWCheck = new QCheckBox(QStringLiteral("GW=[&N]"), bar);
    GWCheck->setToolTip(QStringLiteral("Stichprobengröße ist Grundwert"));
    GWCheck->setEnabled(false);
    mitLeerChk = new QCheckBox(QStringLiteral("ohne Ant&wort"), bar);
    WerteCbx = new QCheckBox(QStringLiteral("alle Werte"), bar);
    WerteCbx->setToolTip(QStringLiteral("die statistischen Werte immer berechnen"));
    StatistikBtn = new QPushButton(QStringLiteral("St&atistik"), bar);
    StatistikBtn->setCheckable(true);
    StatistikBtn->setEnabled(false);
    SonstigeBtn = new QPushButton(QStringLiteral("Sonstige"), bar);
    SonstigeBtn->setCheckable(true);
    SonstigeBtn->setEnabled(false);
    SonstigeBtn->setToolTip(QStringLiteral("die Texte der sonstigen Antworten zeigen"));
    OhneNummerierungChk = new QCheckBox(QStringLiteral("ohne Nummerierung"), bar);
    SortierBtn = new QToolButton(bar);
    SortierBtn->setText(QStringLiteral("Sortierung"));
    SortierBtn->setPopupMode(QToolButton::InstantPopup);
    CountBtn = new QPushButton(QStringLiteral("ausz&ählen"), bar);
    CountBtn->hide();
    // The box stays hidden and serves as the switch for immediate counting: the message
    // NachrichtVorbereitet checks it after the preparation, and TabSet1Change asks it when the
    // feature or cross page comes to the front.
    soCount = new QCheckBox(QStringLiteral("s&ofort"), bar);
    soCount->setToolTip(QStringLiteral("immer sofort auszählen"));
    soCount->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ProzentChk, GWCheck, mitLeerChk, WerteCbx, StatistikBtn,
                                                     SonstigeBtn, OhneNummerierungChk, SortierBtn})
        bl->addWidget(w);
    bl->addStretch();
    bl->addWidget(CountBtn);
    bl->addWidget(soCount);
    l->addWidget(bar);

    // the tables' popup menu
    TabellenMenue = new QMenu(this);
    // The group is exclusive, so exactly one of the three sorting actions is checked at a time.
    auto* sortGruppe = new QActionGroup(this);
    nichtsortieren1 = TabellenMenue->addAction(QStringLiteral("nicht sortieren"));
    aufsteigend1 = TabellenMenue->addAction(QStringLiteral("aufsteigend"));
    absteigend1 = TabellenMenue->addAction(QStringLiteral("absteigend"));
    for (QAction* a : {nichtsortieren1, aufsteigend1, absteigend1}) {
        a->setCheckable(true);
        sortGruppe->addAction(a);
    }
    // setChecked does not emit triggered, so the start value is shown without SetSortierung being
    // run.
    nichtsortieren1->setChecked(true);
    TabellenMenue->addSeparator();
    Gruppiereneinaus1 = TabellenMenue->addAction(QStringLiteral("Gruppieren ein/aus"));
    LetzteGruppierunguebernehmen1 = TabellenMenue->addAction(QStringLiteral("Letzte &Gruppierung übernehmen"));
    Merkmaletauschen1 = TabellenMenue->addAction(QStringLiteral("Merkmale &tauschen"));
    Merkmaletauschen1->setEnabled(false);
    auto* sortMenue = new QMenu(SortierBtn);
    // These are the same action objects as in the tables' menu, so the check mark agrees in both
    // places without further code.
    sortMenue->addActions({nichtsortieren1, aufsteigend1, absteigend1});
    SortierBtn->setMenu(sortMenue);
    connect(nichtsortieren1, &QAction::triggered, this, [this] { SetSortierung(0); });
    connect(aufsteigend1, &QAction::triggered, this, [this] { SetSortierung(1); });
    connect(absteigend1, &QAction::triggered, this, [this] { SetSortierung(-1); });
    connect(Gruppiereneinaus1, &QAction::triggered, this, [this] {
        // With a second feature on, the menu acts on B, otherwise on A; the same rule holds for
        // taking over the last grouping below.
        const int m = zweiMerkmale_ ? 2 : 1;
        QCheckBox* cbx = gruppenCbx(m);
        if (cbx->isEnabled()) {
            // Changing the box from the program emits no clicked signal, so GruppenCbxClick has to
            // be called by hand. A disabled box is left as it is, and only the chart is drawn
            // again.
            cbx->setChecked(!cbx->isChecked());
            GruppenCbxClick(m);
        }
        GrafikZeichnen();
    });
    connect(LetzteGruppierunguebernehmen1, &QAction::triggered, this, [this] {
        LetzteGruppierungUebernehmen(zweiMerkmale_ ? 2 : 1);
        GrafikZeichnen();
    });
    connect(Merkmaletauschen1, &QAction::triggered, this, &TAuswertform::MM1SpinEdDblClick);

    auto* tabellen = new QHBoxLayout;
    tabellen->setSpacing(6);
    tabellen->addWidget(tabellenPanelBauen(1), 1);
    tabellen->addWidget(tabellenPanelBauen(2), 1);
    tabellen->addStretch(0);
    mm2TablePnl->hide();
    l->addLayout(tabellen, 1);

    // The boxes are connected by clicked, which comes only from the user. Code that calls
    // setChecked on them does not run these slots and has to trigger the effect itself.
    connect(ProzentChk, &QCheckBox::clicked, this, &TAuswertform::ProzentChkClick);
    connect(GWCheck, &QCheckBox::clicked, this, [this] { SpaltenProzentBtnClick(); });
    connect(mitLeerChk, &QCheckBox::clicked, this, &TAuswertform::SetOhneAntwort);
    connect(WerteCbx, &QCheckBox::clicked, this, &TAuswertform::WerteCbxClick);
    connect(StatistikBtn, &QPushButton::clicked, this, &TAuswertform::StatistikBtnClick);
    connect(SonstigeBtn, &QPushButton::clicked, this, &TAuswertform::SonstigeSetzen);
    // Renumbers the lists of free answers that are on show. B's list is renewed only while the
    // second feature is switched on, since mmB_ exists even without it.
    connect(OhneNummerierungChk, &QCheckBox::clicked, this, [this] {
        if (mmA_ && !mmA_->fauswertbar)
            FreieAntwortenZeigen(FreiTexteA, mmA_->fNr);
        if (mmB_ && zweiMerkmale_ && !mmB_->fauswertbar)
            FreieAntwortenZeigen(FreiTexteB, mmB_->fNr);
        // feature A is counted again with the changed numbering
        if (mmA_) {
            mmA_->SetAusgezaehlt(false);
            CountBtnClick();
        }
    });
    connect(CountBtn, &QPushButton::clicked, this, &TAuswertform::CountBtnClick);
    connect(soCount, &QCheckBox::clicked, this, &TAuswertform::soCountClick);
    return seite;
}

// Common frame of the group and class panels: a coloured name label on top. The layout and the
// label go back through the reference parameters, and the caller adds the rest below.
QFrame* TAuswertform::merkmalPanel(int merkmal, QVBoxLayout*& l, QLabel*& name) {
    auto* p = new QFrame(this);
    p->setFrameShape(QFrame::StyledPanel);
    l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 4);
    name = kopfLabel(QString(), ColorScheme[merkmal == 1 ? csAccentA : csAccentB], p);
    l->addWidget(name);
    return p;
}

// Builds one feature's grouping panel: the original items on the left, the user's own groups on
// the right, and below them the switch and the button that takes over the last grouping. As in
// tabellenPanelBauen, the finished controls are handed to the members at the end.
QFrame* TAuswertform::gruppenPanelBauen(int merkmal) {
    const bool a = merkmal == 1;
    QVBoxLayout* l;
    QLabel* name;
    QFrame* p = merkmalPanel(merkmal, l, name);
    auto* grids = new QHBoxLayout;
    grids->setContentsMargins(4, 0, 4, 0);
    auto spalte = [&](const QString& titel, TGridModel*& modell, QTableView*& view, bool fett) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(titel, p));
        modell = new TGridModel(this);
        auto* del = new TStreifenDelegate(this);
        del->Zeile1 = ColorScheme[a ? csCellA : csCellB];
        del->Zeile2 = ColorScheme[a ? csLightAccentA : csLightAccentB];
        del->Text = ColorScheme[a ? csCellA2 : csCellB2];
        del->Fett = fett;
        view = gridView(p, modell, del);
        view->horizontalHeader()->setStretchLastSection(true);
        box->addWidget(view, 1);
        grids->addLayout(box, 1);
    };
    TGridModel *items, *neu;
    QTableView *itemsView, *neuView;
    spalte(QStringLiteral("die originalen Einträge auf dem Fragebogen"), items, itemsView, false);
    spalte(QStringLiteral("eigene Gruppe eingeben: Zeile anklicken"), neu, neuView, true);
    // Only column 1, the group name, can be typed into; column 2 cannot be selected but still
    // reacts to a click, which is handled below.
    neu->SetEditableColumns({1});
    neu->SetUnselectableColumns({2});
    // The name column takes the width the panel leaves.
    neuView->horizontalHeader()->setStretchLastSection(false);
    // A resize mode can be set only for a column that exists, and the model is still empty here,
    // so it is set after each reset. gridView connected BreitenAnwenden to the same signal
    // earlier, and slots run in the order of connection, so the widths are applied first and the
    // stretching last.
    connect(neu, &QAbstractItemModel::modelReset, neuView, [neuView, neu] {
        if (neu->ColCount() > 1)
            neuView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    });
    // Double click is left out on purpose of the triggers: a click in this grid assigns a row to a
    // group, and typing or the edit key starts the name.
    neuView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    l->addLayout(grids, 1);
    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(4, 0, 4, 0);
    auto* cbx = new QCheckBox(QStringLiteral("neue Gruppen verwenden"), p);
    cbx->setEnabled(false);
    auto* btn = new QPushButton(QStringLiteral("letzte übernehmen"), p);
    btn->setToolTip(QStringLiteral("die Gruppierung der letzten gleichartigen Frage übernehmen"));
    unten->addWidget(cbx);
    unten->addStretch();
    unten->addWidget(btn);
    l->addLayout(unten);

    connect(cbx, &QCheckBox::clicked, this, [this, merkmal] { GruppenCbxClick(merkmal); });
    connect(btn, &QPushButton::clicked, this, [this, merkmal] { LetzteGruppierungUebernehmen(merkmal); });
    // Row 0 is the heading and column 0 takes no clicks. A click with Shift, Ctrl or another
    // modifier held is ignored too. A plain click in row 3, column 1 or 2, calls
    // NeuGruppenGridMouseUp with row 3.
    connect(neuView, &QTableView::clicked, this, [this, merkmal](const QModelIndex& i) {
        if (i.row() > 0 && (i.column() == 1 || i.column() == 2) && !QApplication::keyboardModifiers())
            NeuGruppenGridMouseUp(merkmal, i.row());
    });
    // Index 0 stands for feature A and 1 for B. InitAuswertung clears both marks.
    connect(neu, &TGridModel::CellEdited, this, [this, merkmal] { gruppenEditiert_[merkmal == 2 ? 1 : 0] = true; });
    auto teile = a ? std::tie(GruppenAPnl, GruppenNamePnlA, ItemsA, ItemsGridA, NeuGruppenA, neuGruppenGridA, GruppenCbxA,
                              GruppeUebernehmABtn)
                   : std::tie(GruppenBPnl, GruppennamePnlB, ItemsB, ItemsGridB, NeuGruppenB, NeuGruppenGridB, GruppenCbxB,
                              GruppeUebernehmBBtn);
    // The positions must match those of both ties above. items and neu have the same type, as have
    // their views, so a swap would compile and exchange the two grids.
    teile = std::tie(p, name, items, itemsView, neu, neuView, cbx, btn);
    return p;
}

// Builds one feature's class panel: number of classes, manual limits and the class table. Each
// change made here ends in ZaehlungVerwerfen, because results counted with the old classes no
// longer hold.
QFrame* TAuswertform::klassenPanelBauen(int merkmal) {
    const bool a = merkmal == 1;
    QVBoxLayout* l;
    QLabel* name;
    QFrame* p = merkmalPanel(merkmal, l, name);
    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(6, 2, 6, 2);
    zeile->addWidget(new QLabel(QStringLiteral("Klassen:"), p));
    auto* spin = new QSpinBox(p);
    spin->setRange(1, 20);
    // Set before valueChanged is connected below, so the start value of two classes triggers
    // nothing.
    spin->setValue(2);
    zeile->addWidget(spin);
    auto* chk = new QCheckBox(QStringLiteral("manuell"), p);
    zeile->addWidget(chk);
    auto* grenzPnl = new QFrame(p);
    auto* gl = new QHBoxLayout(grenzPnl);
    gl->setContentsMargins(12, 0, 0, 0);
    gl->addWidget(new QLabel(QStringLiteral("Untergrenze der ersten Klasse"), grenzPnl));
    auto* grenz = new QLineEdit(grenzPnl);
    grenz->setMaximumWidth(110);
    // Digits, signs and the user's decimal separator.
    grenz->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9+\\-") + QRegularExpression::escape(QLocale().decimalPoint()) +
                           QStringLiteral("]*")),
        grenz));
    gl->addWidget(grenz);
    zeile->addWidget(grenzPnl);
    grenzPnl->hide();
    zeile->addStretch();
    l->addLayout(zeile);
    auto* modell = new TGridModel(this);
    auto* del = new TStreifenDelegate(this);
    del->Zeile1 = ColorScheme[a ? csCellA : csCellB];
    del->Zeile2 = ColorScheme[a ? csLightAccentA : csLightAccentB];
    QTableView* view = gridView(p, modell, del);
    view->horizontalHeader()->setStretchLastSection(true);
    // The upper and lower limits are not equally open: only column 2 accepts typing.
    modell->SetEditableColumns({2});
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    auto* vl = new QHBoxLayout;
    vl->setContentsMargins(6, 0, 6, 0);
    vl->addWidget(view, 1);
    l->addLayout(vl, 1);

    // Before InitAuswertung has created the features there is nothing to divide into classes, so a
    // change is then ignored. Otherwise the classes are formed anew first and the old count is
    // dropped afterwards.
    connect(spin, &QSpinBox::valueChanged, this, [this, merkmal] {
        if (!mm(merkmal))
            return;
        KlassenAendern(merkmal);
        ZaehlungVerwerfen(false);
    });
    // The mode goes into the feature before KlassenAendern runs, so that the classes are formed
    // with the new setting. The field for the lower limit of the first class is visible only in
    // manual mode.
    connect(chk, &QCheckBox::clicked, this, [this, merkmal](bool an) {
        if (TMM* m = mm(merkmal))
            m->SetUserKlassen(an);
        (merkmal == 2 ? GrenzBPnl : GrenzAPnl)->setVisible(an);
        KlassenAendern(merkmal);
        ZaehlungVerwerfen(false);
    });
    connect(modell, &TGridModel::CellEdited, this, [this] { ZaehlungVerwerfen(false); });
    // editingFinished comes on Enter or when the field loses the focus, so the limit is not read
    // after every key and half-typed numbers have no effect.
    connect(grenz, &QLineEdit::editingFinished, this, [this, merkmal] {
        if (TMM* m = mm(merkmal))
            m->SetKlUntergrenze(KlassenGrenzeLesen((merkmal == 2 ? GrenzBEd : GrenzAEd)->text()));
        ZaehlungVerwerfen(false);
    });
    auto teile = a ? std::tie(KlassenAPnl, KlassenNamePnlA, KlassenSpinEdA, KlassenChkA, GrenzAPnl, GrenzAEd, KlassenA,
                              KlassenGridA)
                   : std::tie(KlassenBPnl, KlassenNamePnlB, KlassenSpinEdB, KlassenChkB, GrenzBPnl, GrenzBEd, KlassenB,
                              KlassenGridB);
    teile = std::tie(p, name, spin, chk, grenzPnl, grenz, modell, view);
    return p;
}

// Stacks two halves, A above B, each with the group panel and the class panel of its feature. The
// class panels start hidden, so the group panels are what a half shows first.
QWidget* TAuswertform::seiteGruppenBauen() {
    auto* seite = new QWidget(this);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 4, 0, 0);
    l->setSpacing(6);
    for (int m : {1, 2}) {
        auto* haelfte = new QWidget(seite);
        auto* hl = new QVBoxLayout(haelfte);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(gruppenPanelBauen(m), 1);
        hl->addWidget(klassenPanelBauen(m), 1);
        (m == 1 ? KlassenAPnl : KlassenBPnl)->hide();
        l->addWidget(haelfte, 1);
        if (m == 2)
            haelfte->setObjectName(QStringLiteral("HaelfteB"));
    }
    // Adding the panel to the half's layout has made the half its parent, so this hides all of B's
    // half at once. InitAuswertung reaches the half in the same way; a further container in
    // between would break both places.
    GruppenBPnl->parentWidget()->hide();
    return seite;
}

// Builds the cross table page. Feature A runs across the columns and B down the rows, which the
// colours of the two name panels and of the table's headings repeat.
QWidget* TAuswertform::seiteKreuzBauen() {
    QVBoxLayout* l;
    QFrame* bar;
    QHBoxLayout* bl;
    QWidget* seite = seiteMitLeiste(l, bar, bl);
    KreuzProzentChk = new QCheckBox(QStringLiteral("in %"), bar);
    istStichprobeCbx = new QCheckBox(QStringLiteral("[N]"), bar);
    istStichprobeCbx->setToolTip(QStringLiteral("Stichprobengröße ist Grundwert"));
    // The three radio buttons exclude each other because they share the bar as parent; one placed
    // elsewhere would no longer take part. "[N]" is a check box and stays independent of them.
    ZeilenProzentBtn = new QRadioButton(QStringLiteral("Zeilen"), bar);
    ZeilenProzentBtn->setToolTip(QStringLiteral("die Zeilensumme ist Grundwert"));
    SpaltenProzentBtn = new QRadioButton(QStringLiteral("Spalten"), bar);
    SpaltenProzentBtn->setToolTip(QStringLiteral("die Spaltensumme ist Grundwert"));
    GesamtprozentBtn = new QRadioButton(QStringLiteral("Gesamt"), bar);
    GesamtprozentBtn->setToolTip(QStringLiteral("die Gesamtsumme ist Grundwert"));
    GesamtprozentBtn->setChecked(true);
    KreuzBtn = new QPushButton(QStringLiteral("auszählen"), bar);
    KreuzBtn->hide();
    soKreuzCount = new QCheckBox(QStringLiteral("sofort"), bar);
    soKreuzCount->setToolTip(QStringLiteral("immer sofort auszählen"));
    soKreuzCount->hide();
    bl->addWidget(KreuzProzentChk);
    bl->addWidget(istStichprobeCbx);
    bl->addSpacing(12);
    bl->addWidget(new QLabel(QStringLiteral("Grundwert:"), bar));
    bl->addWidget(ZeilenProzentBtn);
    bl->addWidget(SpaltenProzentBtn);
    bl->addWidget(GesamtprozentBtn);
    bl->addStretch();
    bl->addWidget(KreuzBtn);
    bl->addWidget(soKreuzCount);
    l->addWidget(bar);

    Spaltenpanel = kopfLabel(QString(), ColorScheme[csAccentA], seite);
    Spaltenpanel->setAlignment(Qt::AlignCenter);
    l->addWidget(Spaltenpanel);
    auto* mitte = new QHBoxLayout;
    mitte->setSpacing(0);
    ZeilenPanel = new TRotatePanel(seite);
    ZeilenPanel->Settextangle(900);
    ZeilenPanel->setFixedWidth(26);
    faerben(ZeilenPanel, ColorScheme[csAccentB]);
    QFont zf = ZeilenPanel->font();
    zf.setBold(true);
    ZeilenPanel->setFont(zf);
    mitte->addWidget(ZeilenPanel);
    Kreuz = new TGridModel(this);
    auto* del = new TTabellenDelegate(1, this);
    del->KopfSpalte = ColorScheme[csAccentB];
    del->KopfZeile = ColorScheme[csAccentA];
    KreuzGrid = gridView(seite, Kreuz, del);
    grundFarbe(KreuzGrid, GetFormColor());
    KreuzGrid->horizontalHeader()->setDefaultSectionSize(90);
    mitte->addWidget(KreuzGrid, 1);
    l->addLayout(mitte, 1);

    connect(KreuzProzentChk, &QCheckBox::clicked, this, &TAuswertform::ProzentChkClick);
    // All four choices of the base lead to the same slot, which also serves "GW=[N]" on the
    // feature page, so the slot has to read the state of the buttons itself.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{ZeilenProzentBtn, SpaltenProzentBtn,
                                                                      GesamtprozentBtn, istStichprobeCbx})
        connect(b, &QAbstractButton::clicked, this, [this] { SpaltenProzentBtnClick(); });
    connect(KreuzBtn, &QPushButton::clicked, this, &TAuswertform::KreuzAuszaehlen);
    connect(soKreuzCount, &QCheckBox::clicked, this, &TAuswertform::soCountClick);
    return seite;
}

// Builds the coupling page: above, the list in which the coupling is chosen, below it the bar with
// the profile button and the panel with the coupled data.
QWidget* TAuswertform::seiteKopplungBauen() {
    auto* seite = new QWidget(this);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 4, 0, 0);
    l->addWidget(kopfLabel(QStringLiteral("Kopplung festlegen: In 3. Spalte klicken"), ColorScheme[csHeaderBody], seite));
    KoppelListeModell = new TGridModel(this);
    KoppelGrid = gridView(seite, KoppelListeModell, new TKoppelDelegate(this));
    // The highlighted row follows the selection: the whole grid is painted again.
    connect(KoppelGrid->selectionModel(), &QItemSelectionModel::selectionChanged, KoppelGrid->viewport(),
            qOverload<>(&QWidget::update));
    // The current cell can move without the selection changing, so both signals are needed to
    // repaint the highlighted row.
    connect(KoppelGrid->selectionModel(), &QItemSelectionModel::currentChanged, KoppelGrid->viewport(),
            qOverload<>(&QWidget::update));
    KoppelGrid->horizontalHeader()->setStretchLastSection(true);
    // Room for eleven rows of the 20 pixels that gridView sets, plus 4 pixels: 224 in all.
    KoppelGrid->setFixedHeight(11 * 20 + 4);
    l->addWidget(KoppelGrid);
    QFrame* bar = leiste(seite);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(6, 3, 6, 3);
    PolProfBtn = new QPushButton(QStringLiteral("Profil"), bar);
    PolProfBtn->setToolTip(QStringLiteral("Polaritätsprofil der Kopplung"));
    PolProfBtn->setProperty("tag", 8);
    bl->addWidget(PolProfBtn);
    bl->addStretch();
    l->addWidget(bar);
    Kopplungspnl = new QFrame(seite);
    auto* kl = new QVBoxLayout(Kopplungspnl);
    kl->setContentsMargins(0, 0, 0, 0);
    auto* titel = new QHBoxLayout;
    titel->setContentsMargins(6, 2, 6, 2);
    KopLbl = new QLabel(Kopplungspnl);
    KopLbl->setObjectName(QStringLiteral("KopLbl"));
    QFont fett = KopLbl->font();
    fett.setBold(true);
    KopLbl->setFont(fett);
    KopplungNameLbl = new QLabel(QStringLiteral("Kopplung"), Kopplungspnl);
    titel->addWidget(KopLbl);
    titel->addWidget(KopplungNameLbl, 1);
    kl->addLayout(titel);
    KoppelDaten = new TGridModel(this);
    auto* namenDelegate = new TKoppelDelegate(this);
    namenDelegate->NurMitEnter = true;
    KoppelDatenGrid = gridView(Kopplungspnl, KoppelDaten, namenDelegate);
    grundFarbe(KoppelDatenGrid, GetFormColor());
    kl->addWidget(KoppelDatenGrid);
    l->addWidget(Kopplungspnl, 1);
    // The slot takes the column first and the row second, the reverse of the usual order in Qt.
    connect(KoppelGrid, &QTableView::clicked, this, [this](const QModelIndex& i) { KoppelGridMouseUp(i.column(), i.row()); });
    return seite;
}

// ------------------------------------------------------------------------------ preparation

TFrage* TAuswertform::frage(int nr) const {
    // Null when no survey is open or there is no question with this number, so callers have to
    // test the result. Question numbers start at 1.
    return TableForm ? TableForm->Fragenliste().value(nr) : nullptr;
}

int TAuswertform::frageAnzahl() const { return TableForm ? TableForm->FrageAnzahl() : 0; }

// Prepares the window for the open survey: database first, then filters, question list, features
// and controls, and last the saved evaluations. Without a survey it does nothing. The order is
// needed, since each step works on what the earlier ones have loaded. It may run again for another
// survey; lists, features and switches are therefore set back instead of being taken as new.
void TAuswertform::InitAuswertung() {
    if (!TableForm)
        return;
    Sanduhr sanduhr;
    TTableForm& tf = *TableForm;
    // 1. answers database, tables and scale offsets
    tf.AntwortenDBConnect();
    tf.UpdateFrageanzahl();
    tf.SetAllActive(true);
    tf.CreateSkalenStartTable();
    // The chart label file, made empty when there is none yet, and the decimals of value labels.
    const QString qau = ChartBeschriftungsDatei();
    // Cleared before the file is looked for, so that labels of an earlier survey do not remain
    // when there is no file or an empty one.
    ChartBeschriftungen.clear();
    if (!qau.isEmpty()) {
        if (QFileInfo::exists(qau))
            ReadTextLines(qau, ChartBeschriftungen);
        else
            WriteTextFile(qau, QString());
    }
    MarkenStellen = Settings().GetMarksDecimals(1);
    // 2.
    setWindowTitle(QStringLiteral("Auswertung der Befragung   ") + tf.GetFragebogenName().section(QLatin1Char('.'), 0, 0).toUpper());
    // 3. questions and filters (the filter list file is read and applied)
    filterState_.MarkenImHintergrund = true;
    if (!FilterInit(filterState_, nullptr))
        filterAnwenden(); // says why the stored filters cannot be applied
    tf.SprungpfeileEntfernen();
    // 4. the question list box
    FragenLbx->clear();
    const int n = frageAnzahl();
    // A number without a question is skipped, so a list row need not be the question number minus
    // one. The number at the front of the text is the question's own: if 3 does not exist, the
    // third row begins with "4.".
    for (int i = 1; i <= n; ++i)
        if (const TFrage* f = frage(i))
            FragenLbx->addItem(QStringLiteral("%1. %2").arg(i).arg(StripTextMarks(f->FrageText)));
    // 5.
    tf.UpdateFrageanzahl();
    tf.MakeAntFeldListe();
    // Each table starts as a single row of empty cells, three for the feature tables and one for
    // the cross table, so that the grids are never without a row.
    TabelleA->SetRows({QStringList(3)});
    TabelleB->SetRows({QStringList(3)});
    Kreuz->SetRows({QStringList(1)});
    Kreuz->SetColWidth(0, 200);
    merkmalName_[0].clear();
    merkmalName_[1].clear();
    // 6. the counting settings of both features
    mmA_ = std::make_unique<TMM>();
    mmB_ = std::make_unique<TMM>();
    mmA_->Tag = 1;
    mmB_->Tag = 2;
    mmA_->fOwner = this;
    mmB_->fOwner = this;
    // New features start with their own defaults, so the window's current switches for percent,
    // labels and no answer are copied into both.
    for (TMM* m : {mmA_.get(), mmB_.get()}) {
        m->fProzentual = prozent_;
        m->fBeschriftung = beschriften_;
        m->fInclNos = ohneAntwort_;
    }
    // The counting form outlives the window: its options start cleared, as this window's controls.
    if (zaehl_)
        zaehl_->FormCreate();
    mm1Ed->setProperty("tag", 0);
    mm2Ed->setProperty("tag", 0);
    // The lower bound keeps the range valid for a survey without questions: it is then 1 to 1 for
    // A and 0 to 0 for B.
    MM1SpinEd->setRange(1, std::max(1, n));
    MM2SpinEd->setRange(0, std::max(0, n));
    // 7.
    GruppenBPnl->parentWidget()->hide();
    gruppenEditiert_[0] = gruppenEditiert_[1] = false;
    GruppenCbxA->setEnabled(false);
    GruppenCbxB->setEnabled(false);
    // Moves A off question 1 so that setting it to 1 below is a real change and emits
    // valueChanged. With five questions the value goes to 2 and then to 1. With a single question
    // it stays 1 and no signal comes, which the direct call of MerkmalWaehlen covers.
    MM1SpinEd->setValue(std::min(2, std::max(1, n)));
    MM2SpinEd->setValue(0);
    GrenzAPnl->hide();
    GrenzBPnl->hide();
    MM1SpinEd->setValue(1);
    MerkmalWaehlen(MM1SpinEd, true);
    FilterGridInit(filterGridDaten_, false);
    filterGridFuellen();
    neuZaehlen_ = true;
    StatistikPnlA->hide();
    StatistikPnlB->hide();
    // 8.
    zweiMerkmale_ = false;
    // Runs the switching once in each direction, so that the controls of both states are set up,
    // and ends with a single feature.
    SetZweiMerkmale(true);
    SetZweiMerkmale(false);
    StatistikBtn->setChecked(false);
    merkmal2Btn->setChecked(false);
    // The second feature is offered from level 3 on, the first level whose pages in StufenSeiten
    // include the cross table. Negative levels count like positive ones.
    const bool zweites = std::abs(Stufe()) > 2;
    merkmal2Btn->setVisible(zweites);
    MM2SpinEd->setVisible(zweites);
    mm2Ed->setVisible(zweites);
    // 9. from now on results follow every change at once
    QCoreApplication::postEvent(this, new QEvent(WindowMessage(NachrichtVorbereitet)));
    KoppelGridInit();
    koppelListe_.clear();
    koppelGrafik_ = false;
    gruppenKopplung_ = false;
    dokuVorbereiten();
    // The user's default chart style, then the saved evaluations of the survey.
    StilVorgaben();
    StandardStilLaden();
    AuswertNamenLaden();
    SetAuswertNr(0);
    vorbereitet_ = true;
}

// Path of the chart label file beside the question file. Only the last suffix is exchanged:
// "/daten/test.neu.dat" gives "/daten/test.neu.qau". Without a question file the result is empty,
// and InitAuswertung then neither reads nor creates anything.
QString TAuswertform::ChartBeschriftungsDatei() const {
    const QString fragen = TableForm ? TableForm->GetFrageDateiName() : QString();
    if (fragen.isEmpty())
        return {};
    const QFileInfo fi(fragen);
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".qau");
}

// ------------------------------------------------------------------------------ placement

void TAuswertform::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for instance when the window is restored
    // from the task bar. Running FormShow then would move the window and jump back to the first
    // tab.
    if (!e->spontaneous())
        FormShow();
}

void TAuswertform::FormShow() {
    platzieren();
    ensureTabellen();
    TabsNachStufe();
    grafikLeisteSkalieren();
}

void TAuswertform::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    KlassenpnlResize();
}

// Places the window as the settings say. userwindow 0 means maximised on the first monitor; other
// values restore the stored size and work out the left edge from the number.
void TAuswertform::platzieren() {
    const TSettings& s = Settings();
    if (s.userwindow == 0) {
        const QRect m = MonitorRect(0);
        // The move before maximising decides which monitor the window fills, and it sets the place
        // it returns to. On a monitor 1920 wide starting at 0, a window 1180 wide gets x = (1920 -
        // 1180) / 2 = 370.
        move(m.left() + (m.width() - width()) / 2, m.top() + 5);
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // Has to come before the size is set, since a maximised window would not take on the stored
    // width and height.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    ResizeOnScreen(this, QSize(s.userwidth, s.userheight));
    int links = x();
    // 1 and -1 take the stored left edge as it is; for 2 it is an offset from the centred
    // position. If the second monitor starts at 1920 and is 1920 wide, a width of 1200 and an
    // offset of 0 give 1920 + 360 = 2280. An unknown number keeps the current x.
    switch (s.userwindow) {
    case 1:
    case -1: links = s.userleft; break;
    case 2:
        // Centred within the second monitor's width (the first when there is only one).
        links = MonitorRect(1).left() + (MonitorWidth(1) - s.userwidth) / 2 + s.userleft;
        break;
    // For a second monitor to the left of the first: the stored edge is moved by that monitor's
    // width, so 100 with a width of 1920 becomes -1820.
    case -2: links = s.userleft - MonitorWidth(1); break;
    default: break;
    }
    PlaceWindow(this, QPoint(links, s.usertop));
}

// A level set for this window takes precedence over the one in the settings. It may be negative,
// so users of the value take its absolute amount.
int TAuswertform::Stufe() const { return stufeGesetzt_ ? stufe_ : Settings().level; }

// Each character is a page number, and their sequence is the order of the tabs. Level 4,
// "0134859", thus shows coupling (8) between filter (4) and chart (5), so a tab's index must not
// be taken for its page. Level 0 and unknown levels give an empty string, which hides the tab bar.
QString TAuswertform::StufenSeiten(int stufe) {
    switch (std::abs(stufe)) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("01");
    case 3: return QStringLiteral("013");
    case 4: return QStringLiteral("0134859");
    case 5: return QStringLiteral("01345");
    default: return QString();
    }
}

void TAuswertform::TabsNachStufe() {
    // Removing and adding tabs changes the current index and would start page changes through
    // TabSet1Click. With the signals blocked nothing switches the page by itself, so seiteZeigen
    // is called by hand at the end.
    const QSignalBlocker block(TabSet1);
    while (TabSet1->count() > 0)
        TabSet1->removeTab(0);
    QStringList refs;
    const QString seiten = StufenSeiten(Stufe());
    for (QChar c : seiten) {
        // Digits stand for pages 0 to 9 and letters from "A" for the pages from 10 on: "8" gives
        // 8, "A" gives 10.
        const int seite = c.isDigit() ? c.digitValue() : 10 + (c.unicode() - 'A');
        TabSet1->addTab(seitenTitel().value(seite));
        refs << QString::number(seite);
    }
    // The references must have the same order and number as the tabs, since TabSet1Click
    // translates a tab index through them.
    TabSet1->SetTabPageRef(refs);
    TabSet1->setVisible(!refs.isEmpty());
    if (!refs.isEmpty()) {
        TabSet1->setCurrentIndex(0);
        seiteZeigen(refs.first().toInt());
    }
}

// Adds the chart and documentation pages to a level that has no chart page and goes to the first
// tab. Level 3 with the pages 0, 1, 3 becomes 0, 1, 3, 5, 9. When page 5 is already there, as in
// levels 4 and 5 or after an earlier call, nothing changes, so the call may be repeated.
void TAuswertform::DiagrammSeitenErgaenzen() {
    if (TabSet1->TabPageRef().contains(QStringLiteral("5")))
        return;
    const QSignalBlocker block(TabSet1);
    TabSet1->addTab(seitenTitel().at(SeiteGrafik));
    // TabPageRef hands out the tab bar's own list, so this extends it directly. Every addTab needs
    // its entry here, or the tabs behind it would open the wrong pages.
    TabSet1->TabPageRef() << QString::number(SeiteGrafik);
    TabSet1->addTab(seitenTitel().at(SeiteDoku));
    TabSet1->TabPageRef() << QString::number(SeiteDoku);
    TabSet1->setVisible(true);
    TabSet1->setCurrentIndex(0);
    seiteZeigen(TabSet1->TabPageRef().first().toInt());
}

// ------------------------------------------------------------------------------------ pages

int TAuswertform::aktuelleSeite() const { return Notebook1->currentIndex(); }

// The one place where the page is switched. It keeps letzteSeite_ in step, which TabSet1Click uses
// as the page being left; the help topic comes last because it is read from the page now current.
void TAuswertform::seiteZeigen(int seite) {
    Notebook1->setCurrentIndex(seite);
    letzteSeite_ = seite;
    HilfeKontextSetzen();
}

// Feature B counts only while the second feature is switched on; its object exists all the time
// and may still hold an earlier question.
bool TAuswertform::FreiesMerkmal() const {
    return (mmA_ && FrageTyp::IstFrei(mmA_->ftyp)) || (zweiMerkmale_ && mmB_ && FrageTyp::IstFrei(mmB_->ftyp));
}

// Translates the tab index into a page number before anything is done. An index without a
// reference, such as -1 for no tab, and a click on the page already shown both end here.
void TAuswertform::TabSet1Click(int index) {
    const int neu = TabSet1->TabPageRef().value(index, QStringLiteral("-1")).toInt();
    const int alt = letzteSeite_;
    if (neu < 0 || neu == alt)
        return;
    // A free feature cannot be charted: pages above 4 are refused.
    if (FreiesMerkmal())
        keineGrafik_ = true;
    // Besides chart and documentation this also refuses the coupling page, number 8. The tab bar
    // has already moved, so the tab of the old page is found through its reference and selected
    // again, with signals blocked so that this slot is not run a second time.
    if (keineGrafik_ && neu > 4) {
        const QSignalBlocker block(TabSet1);
        TabSet1->setCurrentIndex(int(TabSet1->TabPageRef().indexOf(QString::number(alt))));
        return;
    }
    TabSet1Change(alt, neu);
}

// Carries out a page change. The numbered steps do not stand in numerical order: step 4 clears the
// counted mark before step 2 asks for it, so that going from the cross table to the groups counts
// anew. `alt` is passed in because seiteZeigen overwrites letzteSeite_ at the beginning.
void TAuswertform::TabSet1Change(int alt, int neu) {
    // 1.
    if (alt == SeiteMerkmal)
        fragenListeParken();
    seiteZeigen(neu);
    ensureTabellen();
    // 4. leaving the pages that change classes or crosses
    if ((alt == SeiteGruppen || alt == SeiteKreuz) && mmA_)
        mmA_->SetAusgezaehlt(false);
    // 2.
    if (neu == SeiteGruppen) {
        // Classes need the range of a number feature: count first when not counted.
        if (!IstAusgezaehlt()) {
            if (zweiMerkmale_)
                KreuzAuszaehlen();
            else
                Auszaehlen(true, mmA_.get());
        }
        KlassenAendern(1);
        if (zweiMerkmale_)
            KlassenAendern(2);
    }
    // 3.
    if (neu == SeiteKopplung) {
        KoppelGridInit();
        // Remembers which question A had on entering, as it may be another one by the time the
        // page is left.
        koppelVorherA_ = MM1SpinEd->value();
    }
    // 5.
    if (neu == SeiteMerkmal || neu == SeiteKreuz) {
        // Puts A back only on the direct way from the coupling page to the feature or cross page.
        // Entered with question 4 and left with 7, the field returns to 4, and its valueChanged
        // selects the question again. On the way through a chart page the number stays as it is.
        if (alt == SeiteKopplung && koppelVorherA_ > 0 && MM1SpinEd->value() != koppelVorherA_)
            MM1SpinEd->setValue(koppelVorherA_);
        if (soCount->isChecked() && mmA_) {
            mmA_->SetAusgezaehlt(false);
            CountBtnClick();
        }
    }
    // 6. the print page shows the chart with the remembered print margins
    KommentarGezeigt = neu == SeiteDruck && KommentarChk->isChecked();
    if (neu == SeiteDruck)
        KommentarChkClick();
    // 7. the coupling chart stays on only between the coupling page and the chart pages
    if (neu == SeiteGrafik || neu == SeiteDruck || neu == SeiteDoku) {
        // Tells whether the chart belongs to the coupling: directly from page 8, or moving among
        // chart, print and documentation while the coupling chart is on. Going 8, 5, 6 keeps it;
        // going 8, 5, 0, 5 does not, and the coupling list is then emptied. With an empty list the
        // ordinary chart is drawn in either case.
        const bool vonKopplung = alt == SeiteKopplung ||
                                 (koppelGrafik_ && (alt == SeiteGrafik || alt == SeiteDruck || alt == SeiteDoku));
        if (!vonKopplung || koppelListe_.isEmpty()) {
            koppelGrafik_ = false;
            if (!vonKopplung)
                koppelListe_.clear();
        } else {
            koppelGrafik_ = true;
        }
        // Drawn only now, after koppelGrafik_ and the list are settled. The documentation step
        // below takes up this picture, so it must not come earlier.
        GrafikZeichnen();
    }
    // 8. the documentation steps start with the picture of the chart just drawn
    if (neu == SeiteDoku)
        DokuSeite->SeiteBetreten();
    // 9. "St&atistik" stands on the coupling page's bar there
    GrafikAktionenFreigeben(neu);
}

void TAuswertform::HilfeKontextSetzen() {
    // General topic for pages without one of their own, which are 2, 7, 9, 10 and 11.
    int kontext = HilfeThema(32);
    switch (aktuelleSeite()) {
    case 0: kontext = HilfeThema(35); break;
    case 1: kontext = HilfeThema(36); break;
    case 3: kontext = HilfeThema(38); break;
    case 4: kontext = HilfeThema(39); break;
    case 5: kontext = HilfeThema(41); break;
    case 6: kontext = HilfeThema(42); break;
    case 8: kontext = HilfeThema(40); break;
    default: break;
    }
    HilfeThemaSetzen(this, kontext);
}

// -------------------------------------------------------------------------- messages, closing

bool TAuswertform::event(QEvent* e) {
    if (e->type() == WindowMessage(NachrichtVorbereitet)) {
        // Results follow every change at once from now on.
        if (!soCount->isChecked()) {
            // setChecked emits no clicked signal, so soCountClick does not run and the count is
            // started by hand. When the box is already checked, as after a second preparation,
            // nothing is counted here.
            soCount->setChecked(true);
            soKreuzCount->setChecked(true);
            CountBtnClick();
        }
        return true;
    }
    if (e->type() == TMMNoticeEvent::eventType()) {
        const auto* n = static_cast<TMMNoticeEvent*>(e);
        // 2 means feature B, any other number A; a wParam other than 0 shows the free answers and
        // 0 hides them.
        freiSeite_ = n->lParam == 2 ? 2 : 1;
        freiSeiteZeigen(freiSeite_, n->wParam != 0);
        return true;
    }
    if (e->type() == WindowMessage(NachrichtLangerDruck))
        return true; // a long press on a feature edit does nothing more
    if (e->type() == WindowMessage(NachrichtFarbOptionen)) {
        FarbOptionenZeigen();
        return true;
    }
    if (e->type() == WindowMessage(NachrichtDruckAbgebrochen)) {
        DruckAbgebrochen();
        return true;
    }
    // Keys are offered to FormKeyDown before the base class sees them, because QDialog would
    // otherwise act on Escape and Enter first. A key that FormKeyDown uses goes no further.
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (FormKeyDown(k->key(), k->modifiers()))
            return true;
    }
    return QDialog::event(e);
}

// QDialog calls this on Escape, so Escape asks the same question as "fertig" instead of closing at
// once.
void TAuswertform::reject() { fertigBtnClick(); }

void TAuswertform::fertigBtnClick() {
    // With the documentation steps in front closing leads back to the evaluation: nothing to ask.
    if (DokuSchritteVorn()) {
        close();
        return;
    }
    // In steered mode there is no question, because closeEvent then leaves the decision to the
    // host.
    if (!steuermodus_ &&
        AskUser(QStringLiteral("Die aktuellen Einstellungen werden gelöscht.\r\n\r\nWollen Sie die Auswertung jetzt beenden?"),
                mtWarning, mbYesNo) != mrYes)
        return;
    close();
}

// Decides every way of closing, in this order: the host when steered, then the documentation
// steps, then unsaved documentation, and only then the real close. It does not call the base
// class, whose closeEvent goes through reject() and would ask about the settings again.
void TAuswertform::closeEvent(QCloseEvent* e) {
    if (steuermodus_) {
        // Steered: the host decides.
        e->ignore();
        steuerSchliessWunsch();
        return;
    }
    if (DokuSchritteVorn()) {
        // The documentation steps in front: back to the evaluation, the window stays.
        e->ignore();
        // Leads back in two stages: from any other step the first close goes to step 3, and a
        // close there returns to the evaluation.
        if (DokuSeite->TabSet2->currentIndex() == 3)
            DokuSeite->ZurAuswertung();
        else
            DokuSeite->TabSet2->setCurrentIndex(3);
        return;
    }
    // The close itself (the window's close box, or after "fertig") asks only for what would be lost
    // unsaved, the documentation; the question about the settings is "fertig"'s (and Escape's),
    // asked once before it closes.
    if (!DokuSichernVorSchliessen()) {
        e->ignore();
        return;
    }
    // Must be set before done() below: done() hides the window, and hideEvent releases the
    // features only when this mark is set. It also keeps FormDeactivate from closing the tables
    // during the close.
    schliessen_ = true;
    // The marks being written reach the file before another program can take the survey.
    MarkenWarten();
    // Delivers what is still queued for this window while the features exist; afterwards such a
    // message would meet released data.
    QCoreApplication::sendPostedEvents(this);
    PostWindowMessage(host_.data(), NachrichtZeigeDich);
    QDialog::done(QDialog::Accepted);
    e->accept();
}

// The documentation steps count as in front when page 9 is shown with the tab bar hidden. isHidden
// asks for the bar's own state, so the answer does not depend on whether the window itself is
// visible.
bool TAuswertform::DokuSchritteVorn() const {
    return DokuSeite && TabSet1->isHidden() && aktuelleSeite() == SeiteDoku;
}

// True means that the window may close. "Ja" returns the result of saving, so a cancelled file
// choice keeps the window open; any other answer closes without the documentation being saved.
bool TAuswertform::DokuSichernVorSchliessen() {
    if (!DokuSeite || !DokuSeite->Doku.Geaendert)
        return true;
    if (AskUser(QStringLiteral("Die Dokumentation wurde noch nicht gesichert!\r\nJetzt sichern?"), mtConfirmation,
                mbYesNo) != mrYes)
        return true;
    // Saved as the page's "speichern" does; a failed or cancelled save keeps the window and the
    // documentation (a failure has told its reason).
    return DokuSeite->DokuSpeichernBtnClick();
}

// Hiding alone, as when the window is minimised, keeps the counts; they are released only when
// closeEvent has decided to close.
void TAuswertform::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (schliessen_)
        DatenFreigeben();
}

// Releases the counting data. It may be called repeatedly, since without features it returns at
// once. The counting form can belong to the program and live on, so it lets go of its list before
// the features are deleted.
void TAuswertform::DatenFreigeben() {
    if (!mmA_ && !mmB_)
        return;
    if (zaehl_)
        zaehl_->ListeFreigeben();
    mmA_.reset();
    mmB_.reset();
}

void TAuswertform::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Reopens the tables when this window becomes active again, in addition to the
    // application-wide signal connected in FormCreate.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        ensureTabellen();
}

// Closes the survey's tables so that another program can use them. Nothing happens while the
// window is invisible or closing, or when the tables are closed already. Marks being written are
// waited for first, since they need the tables open.
void TAuswertform::FormDeactivate() {
    if (!TableForm || !isVisible() || schliessen_ || tabellenGeschlossen_)
        return;
    MarkenWarten();
    TableForm->SetAllActive(false);
    tabellenGeschlossen_ = true;
}

void TAuswertform::FormActivate() { ensureTabellen(); }

// Reopens only what FormDeactivate has closed, so it may be called at any time; showing,
// activating and changing pages all do. If the question table has no name at that moment, the mark
// stays set and the next call tries again.
void TAuswertform::ensureTabellen() {
    if (tabellenGeschlossen_ && TableForm && TableForm->GetFragenTableBenannt()) {
        TableForm->SetAllActive(true);
        tabellenGeschlossen_ = false;
    }
}

// Reports why the saved evaluations could not be used. Codes other than the three listed show
// nothing, so a new code needs its own case to be noticed by the user.
void TAuswertform::AuswertFehler(int code) {
    QString text;
    switch (code) {
    case 1001: text = QStringLiteral("Keine Auswertungen gefunden!"); break;
    case 1002: text = QStringLiteral("Versionsnummer der Auswertungen passt nicht!"); break;
    case 1003:
        // The list is not deleted: it was kept as a copy, and the message says where.
        text = QStringLiteral("Die Auswertungen passen nicht zur aktuellen Befragung!\r\nUnterschiedliche Struktur\r\n");
        text += AufbewahrteListe.isEmpty()
                    ? QStringLiteral("Eine neue, leere Liste der Auswertungen wurde begonnen.")
                    : QStringLiteral("Die bisherigen Auswertungen wurden aufbewahrt in:\r\n") + AufbewahrteListe +
                          QStringLiteral("\r\nEine neue, leere Liste der Auswertungen wurde begonnen.");
        break;
    default: return;
    }
    AskUser(text, mtWarning, mbOK);
}
