// The evaluation window's chart page: the chart-kind buttons and their rules, the chart data grid
// built from the window's tables, titles and axis captions, the frequency, statistics, mean-value,
// box-plot, scatter and coupling-profile charts, the option buttons and the colour button.
#include "main/eval/window/auswertform.h"

#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/controls/bilder.h"
#include "common/controls/colorpanel.h"
#include "common/controls/colorscheme.h"
#include "common/controls/tabsetx.h"
#include "common/counting/auswertfeld.h"
#include "common/counting/generalnumber.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "common/base/htmlurl.h"
#include "main/eval/charts/kommentarcolorpanel.h"
#include "main/eval/charts/orvpanel.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/tabellen.h"
#include "main/eval/dialogs/farbopt.h"
#include "main/eval/window/auswertform_intern.h"
#include "platform/ui/windowmessage.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace AuswertIntern;

namespace {

// Both tests accept null and answer false, so callers can pass a missing second feature unchecked.
bool istTyp(const TMM* m, char typ) { return m && m->ftyp == QLatin1Char(typ); }
// The string is a set of type letters: "ams" matches a feature of type a, m or s.
bool istEinerVon(const TMM* m, const char* typen) {
    if (!m)
        return false;
    for (const char* t = typen; *t; ++t)
        if (m->ftyp == QLatin1Char(*t))
            return true;
    return false;
}

// The option letters of each kind: 3 3D, T behind, S stacked, H area-true, F colour bar, M grey.
QString optionBuchstaben(int art) {
    switch (art) {
    case 1: case 2: case 5: case 10: case 12: case 18: return QStringLiteral("3TSHFM");
    case 3: return QStringLiteral("3HFM");
    case 4: return QStringLiteral("3HTF");
    case 6: case 8: case 9: case 15: case 19: return QStringLiteral("3FM");
    case 7: case 13: return QStringLiteral("F");
    default: return QString(); // 11, 14, 16, 17, 20: the option buttons keep their state
    }
}

// Round with halves to the even neighbour.
int rundeGerade(double v) { return int(std::nearbyint(v)); }

// Design grid of the button bar: two columns of 20-pixel buttons in a bar 45 pixels wide.
QRect entwurf(int zeile, int spalte, int versatz = 0) {
    // The step of 21 leaves one pixel between buttons. Row 1, column 1 starts at x 23 and y 25 and
    // ends at x 43, inside the 45-pixel bar.
    return QRect(2 + spalte * 21, 4 + zeile * 21 + versatz, 20, 20);
}

} // namespace

// --------------------------------------------------------------------------------- building

QToolButton* TAuswertform::grafikKnopf(QWidget* bar, const QString& bild, const QString& hinweis, int tag, int zeile,
                                       int spalte) {
    auto* b = new QToolButton(bar);
    b->setIcon(OrvBild(bild));
    b->setToolTip(hinweis);
    b->setAutoRaise(true);
    b->setCheckable(true);
    // The tag is the chart kind that GrafikBtnClick and AktuelleArt read back. Buttons that are
    // not kinds carry 0.
    b->setProperty("tag", tag);
    b->setFocusPolicy(Qt::NoFocus);
    // Rows from 4 on are moved down 8 pixels and rows from 8 on another 8, which separates kinds,
    // options and output buttons: row 4 starts at y 96, row 8 at y 188. The unscaled rectangle is
    // kept because grafikLeisteSkalieren always starts from it.
    knopfEntwurf_.insert(b, entwurf(zeile, spalte, zeile >= 4 ? 8 : 0) .translated(0, zeile >= 8 ? 8 : 0));
    b->setGeometry(knopfEntwurf_.value(b));
    return b;
}

// Creates every button of the bar once. Several kinds share a grid cell, such as BarBtn and
// BarMWBtn in row 0, column 0; which of them is seen is decided later by GrafikButtonsAnpassen.
QFrame* TAuswertform::grafikLeisteBauen() {
    GrafikBtnPnl = new QFrame(this);
    GrafikBtnPnl->setObjectName(QStringLiteral("GrafikBtnPnl"));
    GrafikBtnPnl->setFrameShape(QFrame::StyledPanel);
    faerben(GrafikBtnPnl, ColorScheme[csControlBar]);
    QFrame* bar = GrafikBtnPnl;
    // The kinds; a button that replaces another stands in its place.
    BarBtn = grafikKnopf(bar, QStringLiteral("grafik_saeulen"), QStringLiteral("Säulendiagramm"), 1, 0, 0);
    BarMWBtn = grafikKnopf(bar, QStringLiteral("grafik_saeulen_mw"), QStringLiteral("Säulendiagramm (Mittelwerte)"), 12, 0, 0);
    HorBarBtn = grafikKnopf(bar, QStringLiteral("grafik_balken"), QStringLiteral("Balkendiagramm"), 2, 0, 1);
    HorbarNullBtn = grafikKnopf(bar, QStringLiteral("grafik_balken_mw"), QStringLiteral("Balkendiagramm (Mittelwerte)"), 10, 0, 1);
    BarLinebtn = grafikKnopf(bar, QStringLiteral("grafik_saeulen_linie"), QStringLiteral("Säulen- und Liniendiagramm"), 18, 0, 1);
    PointBtn = grafikKnopf(bar, QStringLiteral("grafik_punkte"), QStringLiteral("Punktdiagramm"), 3, 1, 0);
    LineBtn = grafikKnopf(bar, QStringLiteral("grafik_linie"), QStringLiteral("Liniendiagramm"), 4, 1, 1);
    LineMwBtn = grafikKnopf(bar, QStringLiteral("grafik_linie_mw"), QStringLiteral("Liniendiagramm (Mittelwerte)"), 9, 1, 1);
    AreaBtn = grafikKnopf(bar, QStringLiteral("grafik_flaeche"), QStringLiteral("Flächendiagramm"), 5, 2, 0);
    BoxPlotBtn = grafikKnopf(bar, QStringLiteral("grafik_boxplot"), QStringLiteral("Boxplotdiagramm"), 15, 2, 0);
    PieBtn = grafikKnopf(bar, QStringLiteral("grafik_kreis"), QStringLiteral("Kreisdiagramm"), 6, 2, 1);
    StreuBtn = grafikKnopf(bar, QStringLiteral("grafik_streu"), QStringLiteral("Streudiagramm"), 19, 2, 1);
    TabellenBtn = grafikKnopf(bar, QStringLiteral("grafik_tabelle"), QStringLiteral("Tabellendiagramm"), 7, 3, 0);
    TabellenMwBtn = grafikKnopf(bar, QStringLiteral("grafik_tabelle_mw"), QStringLiteral("Tabellendiagramm (Mittelwerte)"), 13, 3, 0);
    ProfilHorBtn = grafikKnopf(bar, QStringLiteral("grafik_profil"), QStringLiteral("Profildiagramm (Mittelwerte)"), 9, 3, 1);
    // The options.
    dreiDBtn = grafikKnopf(bar, QStringLiteral("grafik_3d"), QStringLiteral("3D-Darstellung"), 0, 4, 0);
    tiefBtn = grafikKnopf(bar, QStringLiteral("grafik_hintereinander"), QStringLiteral("hintereinander"), 0, 4, 1);
    Stackedbtn = grafikKnopf(bar, QStringLiteral("grafik_gestapelt"), QStringLiteral("gestapelt"), 0, 5, 0);
    HistoBtn = grafikKnopf(bar, QStringLiteral("grafik_flaechentreu"), QStringLiteral("flächentreue Darstellung"), 0, 5, 1);
    schraffiertBtn = grafikKnopf(bar, QStringLiteral("grafik_schraffiert"), QStringLiteral("schraffiert"), 0, 6, 0);
    LeerBtn = grafikKnopf(bar, QStringLiteral("grafik_leer"), QStringLiteral("ohne Füllung"), 0, 6, 1);
    GrauBtn = grafikKnopf(bar, QStringLiteral("grafik_grau"), QStringLiteral("Graustufenleiste"), 0, 7, 0);
    FarbBtn = grafikKnopf(bar, QStringLiteral("grafik_farbleiste"), QStringLiteral("Farbwahlleiste"), 0, 7, 1);
    // The colour button holds no state: a short press shows or hides the colour strip.
    FarbBtn->setCheckable(false);
    // Saving, printing, four charts.
    SaveOrvBtn = grafikKnopf(bar, QStringLiteral("grafik_sichern"), QStringLiteral("Grafik sichern"), 0, 8, 0);
    SaveJpgBtn = grafikKnopf(bar, QStringLiteral("grafik_bild"), QStringLiteral("Grafik sichern"), 0, 8, 1);
    PrintBtn = grafikKnopf(bar, QStringLiteral("grafik_drucken"), QStringLiteral("Grafik drucken"), 0, 9, 0);
    TileBtn = grafikKnopf(bar, QStringLiteral("grafik_vier"), QStringLiteral("4 Grafiken ein/aus"), 0, 9, 1);
    for (QToolButton* b : {SaveOrvBtn, SaveJpgBtn, PrintBtn})
        b->setCheckable(false);
    // Stays off until GrafikAktionenFreigeben finds the chart page on show.
    TileBtn->setEnabled(false);

    auto* gruppe = new QButtonGroup(this);
    gruppe->setExclusive(true);
    // The list copies the pointers, so PolProfBtn must already exist here; GrafikButtonsAnpassen
    // later calls methods on each entry. The loop below leaves it out of the exclusive group and
    // of GrafikBtnClick, because it has its own handler.
    GrafikKnoepfe = {BarBtn,       BarMWBtn,  BoxPlotBtn,  HorBarBtn, HorbarNullBtn, LineBtn,
                     LineMwBtn,    PieBtn,    PointBtn,    PolProfBtn, ProfilHorBtn, StreuBtn,
                     TabellenBtn,  TabellenMwBtn, AreaBtn, BarLinebtn};
    for (QAbstractButton* b : std::as_const(GrafikKnoepfe)) {
        if (b == PolProfBtn)
            continue;
        gruppe->addButton(b);
        connect(b, &QAbstractButton::clicked, this, [this, b] { GrafikBtnClick(b); });
    }
    for (QToolButton* b : {BarMWBtn, HorbarNullBtn, LineMwBtn, TabellenMwBtn, BoxPlotBtn, BarLinebtn, StreuBtn, ProfilHorBtn})
        b->hide();
    BarBtn->setChecked(true);

    connect(dreiDBtn, &QToolButton::clicked, this, &TAuswertform::dreiDbtnClick);
    connect(tiefBtn, &QToolButton::clicked, this, &TAuswertform::tiefBtnClick);
    connect(Stackedbtn, &QToolButton::clicked, this, &TAuswertform::StackedbtnClick);
    connect(HistoBtn, &QToolButton::clicked, this, &TAuswertform::HistoBtnClick);
    connect(schraffiertBtn, &QToolButton::clicked, this, &TAuswertform::schraffiertBtnMouseUp);
    connect(LeerBtn, &QToolButton::clicked, this, &TAuswertform::LeerBtnMouseUp);
    connect(GrauBtn, &QToolButton::clicked, this, &TAuswertform::GrauBtnMouseUp);
    // Press and release are connected separately because the time between them tells a short click
    // from a long one.
    connect(FarbBtn, &QToolButton::pressed, this, &TAuswertform::FarbBtnMouseDown);
    connect(FarbBtn, &QToolButton::released, this, &TAuswertform::FarbBtnMouseUp);
    connect(PrintBtn, &QToolButton::clicked, this, &TAuswertform::PrintBtnClick);
    connect(SaveOrvBtn, &QToolButton::clicked, this, [this] { GrafikSichern(false, 1); });
    connect(SaveJpgBtn, &QToolButton::clicked, this, [this] { GrafikSichern(true, 2); });
    connect(TileBtn, &QToolButton::clicked, this, &TAuswertform::TileBtnClick);
    GrafikBtnPnl->setFixedWidth(45);
    return GrafikBtnPnl;
}

// Gives a chart its starting look, the same for the main, export and tile charts. ColorPanel1 must
// already exist and have its colours loaded, since two of them are read here.
void TAuswertform::grafikEinrichten(TOvTChart* c) {
    TChart& ch = c->chart();
    ch.title.font.setFamily(QStringLiteral("Times New Roman"));
    for (QFont* f : {&ch.title.font, &ch.subTitle.font, &ch.foot.font})
        f->setBold(false);
    ch.title.color = ch.subTitle.color = ch.foot.color = Qt::black;
    ch.legend.topPercent = 30;
    ch.subTitle.visible = false;
    c->MarksDecimals = MarkenStellen;
    // Chart and back wall in the strip's colours 29 and 25, the back wall opaque.
    ch.backColor = TColorToQColor(ColorPanel1->GetColor(29));
    ch.walls.backColor = TColorToQColor(ColorPanel1->GetColor(25));
    ch.walls.backSolid = true;
    ch.walls.visible = true;
    c->GetKommentar1()->SetStyle(chsxBubble1 + 3);
    c->GetKommentar1()->SetPositionProzent(1250, 1670, 3500, 2330);
    c->GetKommentar1()->Visible = false;
    c->GetKommentar2()->SetStyle(chsxBubble1 + 3);
    c->GetKommentar2()->SetPositionProzent(2500, 2500, 3500, 2330);
    c->GetKommentar2()->SetFarbe(QColor(0xE6, 0xE6, 0xE6));
    c->GetKommentar2()->Visible = false;
    c->Farbleiste()->hide();
}

// Builds the chart page in a fixed order: the colour strip comes before the charts that read it,
// and aktiverChart_ is set before the menu and font panel are built. PaletteLaden comes last so
// that the palette file overrides the colours taken from the strip.
QWidget* TAuswertform::seiteGrafikBauen() {
    auto* seite = new QWidget(this);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 4, 0, 0);
    l->setSpacing(2);
    FontPnl = leiste(seite);
    FontPnl->setObjectName(QStringLiteral("FontPnl"));
    l->addWidget(FontPnl);
    // The saved evaluations: their names, the number of the one on show, stepping through them.
    AuswertSteuerung = leiste(seite);
    AuswertSteuerung->setObjectName(QStringLiteral("AuswertSteuerung"));
    {
        auto* al = new QHBoxLayout(AuswertSteuerung);
        al->setContentsMargins(4, 1, 4, 1);
        // The name box takes the room the number and the buttons leave in the panel.
        AuswertungenCombo = new QComboBox(AuswertSteuerung);
        AuswertungenCombo->setToolTip(QStringLiteral("Name der aktuellen Auswertung"));
        AuswertungenCombo->setMinimumWidth(60);
        AuswertungenCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        AuswertungenCombo->setMinimumContentsLength(4);
        AuswertNrLbl = new QLabel(QStringLiteral("000"), AuswertSteuerung);
        AuswertNrLbl->setToolTip(QStringLiteral("Auswertungsnummer"));
        AuswertNrLbl->setMinimumWidth(AuswertNrLbl->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        AuswertNrLbl->setAlignment(Qt::AlignCenter);
        SpinButtonAuf = new QToolButton(AuswertSteuerung);
        SpinButtonAuf->setArrowType(Qt::UpArrow);
        SpinButtonAb = new QToolButton(AuswertSteuerung);
        SpinButtonAb->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {SpinButtonAuf, SpinButtonAb})
            b->setToolTip(QStringLiteral("Durch die gespeicherten Auswertungen blättern"));
        al->setSpacing(2);
        al->addWidget(AuswertungenCombo, 1);
        al->addWidget(AuswertNrLbl);
        al->addWidget(SpinButtonAuf);
        al->addWidget(SpinButtonAb);
        connect(AuswertungenCombo, &QComboBox::activated, this, [this] { AuswertungenComboChange(); });
        connect(SpinButtonAuf, &QToolButton::clicked, this, &TAuswertform::SpinButton1UpClick);
        connect(SpinButtonAb, &QToolButton::clicked, this, &TAuswertform::SpinButton1DownClick);
        AuswertNrLbl->installEventFilter(this);
    }
    l->addWidget(AuswertSteuerung);
    ColorPanel1 = new TColorPanel(seite);
    ColorPanel1->setFixedHeight(20);
    // Without a data folder the strip keeps the colours it was created with.
    if (!Settings().DataFolder.isEmpty())
        ColorPanel1->LoadFromFile(QDir(Settings().DataFolder).filePath(QString::fromLatin1(kUserColorsFile)), 88);
    ColorPanel1->hide();
    l->addWidget(ColorPanel1);
    // The chart panel keeps the page format 30 : 21 in the area below the bars, centred.
    chartFlaeche_ = new QWidget(seite);
    chartFlaeche_->setObjectName(QStringLiteral("chartFlaeche"));
    l->addWidget(chartFlaeche_, 1);
    chartPnl = new QWidget(chartFlaeche_);
    chartPnl->setObjectName(QStringLiteral("chartPnl"));
    chartPnl->installEventFilter(this);
    chartFlaeche_->installEventFilter(this);
    // 800 by 600 is the design size of each chart; DiagrammSkalieren derives the zoom from the
    // 800.
    Chart1 = new TOvTChart(chartPnl, QSize(800, 600));
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->installEventFilter(this);
    grafikEinrichten(Chart1);
    ExportChart = new TOvTChart(this, QSize(800, 600));
    ExportChart->setObjectName(QStringLiteral("ExportChart"));
    grafikEinrichten(ExportChart);
    ExportChart->hide();
    // The loop runs over addresses of the members, so each new panel is stored in its own member.
    for (TOrvPanel** p : {&OrvPanel1, &OrvPanel2, &OrvPanel3, &OrvPanel4}) {
        *p = new TOrvPanel(chartPnl);
        (*p)->hide();
    }
    OrvPanel1->SetAktiv(true);
    for (int i = 1; i <= 4; ++i)
        connect(Kachel(i), &TOrvPanel::clicked, this, [this, i] { KachelWechseln(i); });
    for (TOvTChart*& k : KachelCharts) {
        k = new TOvTChart(this, QSize(800, 600));
        grafikEinrichten(k);
        k->hide();
    }
    // GrafikBtnClick uses this pointer without a check, so it has to be set before a button can be
    // pressed.
    aktiverChart_ = Chart1;
    grafikMenueBauen();
    fontPanelBauen();
    farbeEinrichten();
    ElementAnzeigen(); // the title is selected at the start
    PaletteLaden();
    return seite;
}

// Scales the bar with the window, whose design size is 720 by 540; the smaller ratio wins. At 1080
// by 1080 the factor is 1.5: the bar becomes 68 wide and a 20-pixel button 30. Starting from the
// design rectangles each time keeps rounding errors from adding up.
void TAuswertform::grafikLeisteSkalieren() {
    const double c = std::min(height() / 540.0, width() / 720.0);
    if (c <= 0)
        return;
    GrafikBtnPnl->setFixedWidth(rundeGerade(45 * c));
    for (auto it = knopfEntwurf_.cbegin(); it != knopfEntwurf_.cend(); ++it) {
        const QRect r = it.value();
        it.key()->setGeometry(rundeGerade(r.x() * c), rundeGerade(r.y() * c), rundeGerade(r.width() * c),
                              rundeGerade(r.height() * c));
        if (auto* b = qobject_cast<QToolButton*>(it.key())) {
            // The icon leaves 6 pixels of its button free but never goes below 8: a button 30 high
            // gets an icon of 24.
            const int s = std::max(8, b->height() - 6);
            b->setIconSize(QSize(s, s));
        }
    }
}

// Reads chart colours from the first line of a file beside the program, as hexadecimal fields
// separated by semicolons. If the file is missing, unreadable or empty, the colours stay as they
// are.
void TAuswertform::PaletteLaden() {
    const QString datei = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ovwin.upa"));
    if (!QFileInfo::exists(datei))
        return;
    QStringList zeilen;
    if (!ReadTextLines(datei, zeilen) || zeilen.isEmpty())
        return;
    const QStringList f = zeilen.first().split(QLatin1Char(';'));
    auto farbe = [&](int i) { return TColorToQColor(TColorValue(HexWert(f.value(i).trimmed()))); };
    for (TOvTChart* c : {Chart1, ExportChart}) {
        TChart& ch = c->chart();
        if (f.size() > 0 && !f.value(0).trimmed().isEmpty())
            ch.backColor = farbe(0);
        // Both wall colours are taken together and only when a third field exists.
        if (f.size() > 2) {
            ch.walls.backColor = farbe(1);
            ch.walls.sideColor = farbe(2);
        }
        // The number of fields tells the layout. Up to 16 fields hold no floor colour, so a fixed
        // one is used; longer lines carry it in field 4.
        if (f.size() <= 16) {
            ch.walls.floorColor = TColorToQColor(0xBFFFFF);
        } else {
            ch.walls.floorColor = farbe(4);
        }
    }
    // Series colours start at field 3 in the short layout and at field 5 in the long one, and at
    // most 16 are read. A line of 21 fields fills series 0 to 15 from fields 5 to 20. An empty
    // field leaves its series unchanged but still uses up its number, so the following ones keep
    // their places.
    const int erste = f.size() <= 16 ? 3 : 5;
    for (int i = erste, k = 0; i < f.size() && k < 16; ++i, ++k)
        if (!f.at(i).trimmed().isEmpty())
            TOvTChart::SetFarbe(k, TColorValue(HexWert(f.at(i).trimmed())));
}

// ------------------------------------------------------------------------------ kind buttons

int TAuswertform::AktuelleArt() const {
    // Before a kind has been chosen there is no button, and the column chart is assumed.
    return aktuellerKnopf_ ? aktuellerKnopf_->property("tag").toInt() : ArtSaeulen;
}

// Chooses a chart kind and draws it. It is also called from code with the current button, to
// return from the print page to the chart page. Without a button nothing happens.
void TAuswertform::GrafikBtnClick(QAbstractButton* knopf) {
    if (!knopf)
        return;
    // 1. the bubbles leave their editing
    for (TZrShape* k : {aktiverChart_->GetKommentar1(), aktiverChart_->GetKommentar2()})
        k->SetBearbeiten(false);
    // 2.
    aktuellerKnopf_ = knopf;
    // A call from code has not checked the button yet. setChecked sends no clicked signal, so this
    // does not call the method again.
    if (knopf->isCheckable())
        knopf->setChecked(true);
    // Any ordinary kind ends the coupling profile; otherwise GrafikZeichnen would go on drawing
    // the profile whatever kind was chosen.
    koppelProfil_ = false;
    // 3.
    if (aktuelleSeite() != SeiteGrafik) {
        // The tab is looked up by its page number written as text. If no tab stands for the page,
        // it is shown directly.
        const int tab = int(TabSet1->TabPageRef().indexOf(QString::number(SeiteGrafik)));
        if (tab >= 0)
            TabSet1->setCurrentIndex(tab);
        else
            seiteZeigen(SeiteGrafik);
    }
    // The legend's look follows the transparent-legend option.
    TChartLegend& lg = aktiverChart_->chart().legend;
    lg.transparent = LegendeTransparentAn;
    lg.frameVisible = !LegendeTransparentAn;
    // 4.
    GrafikZeichnen(knopf->property("tag").toInt());
}

// Brings the user's display switches into the chart before each drawing. Frame, axis lines and
// value labels are not removed but painted in the background colour, so they have to be set again
// whenever that colour changes.
void TAuswertform::grafikSchalterAnwenden(TOvTChart* c) {
    TChart& ch = c->chart();
    // Only StatistikGrafik turns this on. Clearing it first keeps the next kind from being drawn
    // in that mode.
    c->XYModus = false;
    ch.legend.customPosition = LegendeFreiAn;
    ch.leftAxis.gridVisible = !RasterAus;
    ch.bottomAxis.gridVisible = !RasterAus;
    const QColor hinten = ch.backColor;
    ch.walls.frameColor = RahmenAus ? hinten : QColor(Qt::black);
    ch.leftAxis.axisColor = YAchseAus ? hinten : QColor(Qt::black);
    ch.bottomAxis.axisColor = XAchseAus ? hinten : QColor(Qt::black);
    ch.leftAxis.labelColor = WerteSkalaAus ? hinten : QColor(Qt::black);
}

// Single entry for drawing: adjusts the buttons, applies the switches, then passes on to the
// method for the kind. The buttons come first because that step sets keineGrafik_ and enables or
// disables WerteCbx, both of which are read right after.
void TAuswertform::GrafikZeichnen(int art) {
    ueberAlt_ = true;
    GrafikButtonsAnpassen(art);
    if (!keineGrafik_ && aktiverChart_) {
        grafikSchalterAnwenden(aktiverChart_);
        // Nothing is drawn during a running count, without a feature A or when A cannot be
        // evaluated; the chart then keeps its last picture.
        if (!beschaeftigt_ && mmA_ && mmA_->fauswertbar) {
            // The order of the tests matters. The profile flag beats the kind number, then come
            // the mean-value kinds 9 to 15 and the scatter chart. WerteCbx must be enabled as well
            // as checked, because it can stay checked while disabled.
            if (koppelProfil_)
                KoppelProfilGrafik();
            else if ((art >= 9 && art <= 15) || art == ArtStreu)
                MittelwertGrafik(art);
            else if (WerteCbx->isEnabled() && WerteCbx->isChecked())
                StatistikGrafik(art);
            else
                HaeufigkeitsGrafik(art);
        }
    }
    HilfeKontextSetzen();
}

void TAuswertform::optionKnopfSetzen(QAbstractButton* b, bool frei) { b->setEnabled(frei); }

// Fits the bar to the chosen features and the kind. The steps build on one another: first all
// shown kinds are enabled, then later steps disable, hide or swap single ones. It also changes
// other settings: percentages may be switched off and the sort order reset.
void TAuswertform::GrafikButtonsAnpassen(int art) {
    const TMM* a = mmA_.get();
    // With one feature b is null, and the type tests then simply fail.
    const TMM* b = zweiMerkmale_ ? mmB_.get() : nullptr;
    const bool zwei = zweiMerkmale_ && mmB_ && mmB_->fNr > 0;
    const bool statistik = StatistikBtn->isChecked();
    const bool m2 = merkmal2Btn->isChecked();
    // Mean-value mode: B is of type m or s, A of type a, m or s, the second feature is selected
    // and statistics are on. The kinds then show the means of B for each category of A.
    const bool mwModus = m2 && istEinerVon(b, "ms") && istEinerVon(a, "ams") && statistik;
    QList<QAbstractButton*> alleArten = GrafikKnoepfe;
    // 1. a free feature cannot be charted
    if (FreiesMerkmal()) {
        for (QAbstractButton* k : std::as_const(alleArten))
            if (!k->isHidden())
                k->setEnabled(false);
        PrintBtn->setEnabled(false);
        // The chart and print pages would have nothing to show, so the window goes back to the
        // feature page.
        if (aktuelleSeite() == SeiteGrafik || aktuelleSeite() == SeiteDruck) {
            const int tab = int(TabSet1->TabPageRef().indexOf(QString::number(SeiteMerkmal)));
            if (tab >= 0)
                TabSet1->setCurrentIndex(tab);
            else
                seiteZeigen(SeiteMerkmal);
        }
        // Tells GrafikZeichnen to skip the drawing. The remaining steps are not needed, as each
        // shown kind is disabled.
        keineGrafik_ = true;
        return;
    }
    // 2.
    keineGrafik_ = false;
    BarBtn->setEnabled(true);
    LineBtn->setEnabled(true);
    PrintBtn->setEnabled(true);
    PieBtn->show();
    // 3. the option buttons the kind offers
    const QString buchstaben = optionBuchstaben(art);
    // An empty string means that the kind makes no statement about the options, so the loop must
    // not run; it would disable them all.
    if (!buchstaben.isEmpty()) {
        const std::pair<QChar, QAbstractButton*> optionen[] = {
            {QLatin1Char('3'), dreiDBtn}, {QLatin1Char('T'), tiefBtn}, {QLatin1Char('S'), Stackedbtn},
            {QLatin1Char('H'), HistoBtn}, {QLatin1Char('F'), FarbBtn}, {QLatin1Char('M'), GrauBtn}};
        for (const auto& [c, k] : optionen) {
            bool frei = buchstaben.contains(c);
            // The letter alone is not enough here: stacking needs a second feature to stack.
            if (k == Stackedbtn)
                frei = frei && zwei;
            // Placing series behind one another needs more than one series, from a second feature
            // or a coupling, and the 3D view.
            if (k == tiefBtn)
                frei = frei && (zwei || koppelGrafik_) && dreiDBtn->isChecked();
            optionKnopfSetzen(k, frei);
        }
    }
    // 4.
    for (QAbstractButton* k : std::as_const(alleArten))
        if (!k->isHidden())
            k->setEnabled(true);
    // 5.
    if (zwei || koppelGrafik_)
        PieBtn->setEnabled(false);
    // 6.
    PointBtn->setVisible(!(m2 && istTyp(b, 's') && istEinerVon(a, "ams") && statistik));
    // 7.
    for (QToolButton* k : {LineMwBtn, HorbarNullBtn, BarMWBtn, TabellenMwBtn})
        k->setVisible(mwModus);
    // The mean-value buttons and these four lie in the same cells of the bar, so exactly one of
    // each pair may be visible.
    for (QToolButton* k : {LineBtn, HorBarBtn, BarBtn, TabellenBtn})
        k->setVisible(!mwModus);
    if (mwModus) {
        for (QToolButton* k : {PieBtn, AreaBtn, PointBtn})
            k->setEnabled(false);
        // Needed on its own: these buttons may have been hidden when the shown kinds were enabled
        // above.
        for (QToolButton* k : {LineMwBtn, HorbarNullBtn, BarMWBtn, TabellenMwBtn})
            k->setEnabled(true);
    }
    // 8. the box plot
    const bool box = mwModus || (istEinerVon(a, "ms") && statistik && !m2);
    // A box plot is offered in mean-value mode, or for a single feature of type m or s with
    // statistics on.
    BoxPlotBtn->setVisible(box);
    BoxPlotBtn->setEnabled(true);
    // The box-plot button has no fixed place. With two features it takes over the cell of the area
    // button, with one that of the point button, and the button it covers is hidden. Only the
    // design rectangle changes here; the scaling near the end moves the button.
    if (zwei) {
        knopfEntwurf_[BoxPlotBtn] = knopfEntwurf_.value(AreaBtn);
        AreaBtn->setVisible(!box);
        BarLinebtn->hide();
    } else {
        AreaBtn->show();
        // The combined column and line chart belongs to the area-true display of one feature. It
        // lies in the cell of the horizontal bars, which is why that button is hidden when this
        // one shows.
        BarLinebtn->setVisible(HistoBtn->isChecked());
        BarLinebtn->setEnabled(true);
        if (!BarLinebtn->isHidden())
            HorBarBtn->hide();
        knopfEntwurf_[BoxPlotBtn] = knopfEntwurf_.value(PointBtn);
        if (box)
            PointBtn->hide();
    }
    // 9. the scatter chart
    const bool streu = zwei && istTyp(a, 'm') && istTyp(b, 'm');
    StreuBtn->setVisible(streu);
    StreuBtn->setEnabled(true);
    if (streu)
        PieBtn->hide();
    // 10.
    if (statistik && zwei && ProzentChk->isChecked()) {
        // Statistics on two features are not combined with percentages. setChecked sends no
        // clicked signal, so the handler is called directly to carry out the change.
        ProzentChk->setChecked(false);
        ProzentChkClick(false);
    }
    // 11.
    WerteCbx->setEnabled(istEinerVon(a, "ms") && !m2);
    // The chart of single values is not offered as a table, horizontal bars or a pie.
    if (WerteCbx->isEnabled() && WerteCbx->isChecked())
        for (QToolButton* k : {TabellenBtn, HorBarBtn, PieBtn})
            k->setEnabled(false);
    // 12. the sort order belongs to one feature
    if (zwei) {
        SetSortierung(0);
        SortierBtn->setEnabled(false);
        for (QAction* x : {nichtsortieren1, aufsteigend1, absteigend1})
            x->setEnabled(false);
    } else {
        SortierBtn->setEnabled(true);
        for (QAction* x : {nichtsortieren1, aufsteigend1, absteigend1})
            x->setEnabled(true);
    }
    // Has to follow the box-plot step, since this is what applies the changed design rectangle.
    grafikLeisteSkalieren();
    // 13.
    GrafikAktionenFreigeben(aktuelleSeite());
}

// The output buttons work only on the chart page. GrafikButtonsAnpassen calls this last, so it
// overrides the earlier enabling of PrintBtn.
void TAuswertform::GrafikAktionenFreigeben(int seite) {
    const bool grafik = seite == SeiteGrafik;
    for (QToolButton* k : {TileBtn, PrintBtn, SaveOrvBtn, SaveJpgBtn})
        k->setEnabled(grafik);
}

// --------------------------------------------------------------------------------- preparing

QStringList TAuswertform::merkmalTexte(int merkmal, const QStringList& vorgabe) const {
    // Picks the category texts in order of rank: the group names of a grouped feature, then the
    // user's texts, then the given default. Text 0 belongs to category 1.
    const TMM* m = mm(merkmal);
    const TFrage* f = m ? frage(m->fNr) : nullptr;
    if (!f)
        return vorgabe;
    if (m->fGruppieren && !f->GruppenText.isEmpty())
        return f->GruppenText;
    // A list whose entries are all blank counts as no user texts; otherwise the labels would be
    // replaced by nothing.
    if (!f->userText.isEmpty() && HatInhalt(f->userText.join(QLatin1Char('\n'))))
        return f->userText;
    return vorgabe;
}

// Brings a counted table into the shape the chart draws, in grafikGrid_: row labels in column 0,
// headings in row 0. Mode 1 turns the coupling data. Otherwise a table of three columns is cut to
// two, the table chart gets its data turned, and everything else is copied as it stands.
void TAuswertform::GrafikTabelleFuellen(const TGridModel& q, int modus) {
    TResultGrid& g = grafikGrid_;
    auto beschriften = [](TResultGrid& grid, bool spalte0, const QStringList& texte) {
        // the category cells (not the totals) take the texts the feature has
        const int n = spalte0 ? grid.RowCount() - 2 : grid.ColCount() - 2;
        // The last row or column is the total and keeps its heading: of 7 rows only rows 1 to 5
        // are labelled. Empty texts leave the existing label.
        for (int i = 1; i <= n && i <= texte.size(); ++i)
            if (!texte.at(i - 1).isEmpty()) {
                if (spalte0)
                    grid.SetCell(0, i, texte.at(i - 1));
                else
                    grid.SetCell(i, 0, texte.at(i - 1));
            }
    };
    if (modus == 1) {
        // the coupling data grid turned: its columns become rows
        g = TResultGrid(q.RowCount() + 1, std::max(0, q.ColCount() - 1));
        // One column more is made than the source has rows. It keeps these zeros unless the table
        // chart fills it with sums.
        for (int c = 0; c < g.ColCount(); ++c)
            for (int r = 0; r < g.RowCount(); ++r)
                g.SetCell(c, r, QStringLiteral("0"));
        // The source's column 0, the question number, is dropped: cell (c, r) comes from source
        // column r + 1, row c. A source of 4 rows and 8 columns becomes 5 columns and 7 rows.
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < q.RowCount(); ++c)
                g.SetCell(c, r, q.Cell(r + 1, c));
        if (AktuelleArt() == ArtTabelle) {
            const int letzte = g.ColCount() - 1;
            g.SetCell(letzte, 0, QStringLiteral("Summe"));
            // The sums are taken from the displayed texts, so anything from the percent sign on is
            // cut off first: "12 %" adds 12. The percent sign is put back when percentages are on.
            for (int r = 1; r < g.RowCount(); ++r) {
                double summe = 0;
                for (int c = 1; c < letzte; ++c) {
                    QString t = g.Cell(c, r);
                    const qsizetype p = t.indexOf(QLatin1Char('%'));
                    if (p >= 0)
                        t = t.left(p);
                    summe += ZahlAmEnde(t.trimmed());
                }
                g.SetCell(letzte, r, GeneralNumber(summe) + (prozent_ ? QStringLiteral(" %") : QString()));
            }
        }
        return;
    }
    // Only labels and one value column are kept. A single feature uses source columns 1 and 2; a
    // cross table with one category of A uses columns 0 and 1 and so loses its total column.
    if (q.ColCount() == 3) {
        const int von = zweiMerkmale_ ? 0 : 1;
        g = TResultGrid(2, q.RowCount());
        for (int r = 0; r < q.RowCount(); ++r) {
            g.SetCell(0, r, q.Cell(von, r));
            g.SetCell(1, r, q.Cell(von + 1, r));
        }
        // The categories the rows show are those of A (of B in a cross table of one column).
        beschriften(g, true, merkmalTexte(zweiMerkmale_ ? 2 : 1, {}));
        return;
    }
    // The table chart gets rows and columns exchanged. Trailing blanks are removed from the row
    // labels, and the category texts are not put in on this path.
    if (aktuellerKnopf_ == TabellenBtn) {
        g = TResultGrid(q.RowCount(), q.ColCount());
        for (int c = 0; c < q.ColCount(); ++c)
            for (int r = 0; r < q.RowCount(); ++r)
                g.SetCell(r, c, q.Cell(c, r));
        for (int r = 1; r < g.RowCount(); ++r) {
            QString t = g.Cell(0, r);
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            g.SetCell(0, r, t);
        }
        return;
    }
    // In a cross table the top row belongs to A and the left column to B, hence the different
    // features in the two labelling calls.
    g = TResultGrid(q.ColCount(), q.RowCount());
    for (int c = 0; c < q.ColCount(); ++c)
        for (int r = 0; r < q.RowCount(); ++r)
            g.SetCell(c, r, q.Cell(c, r));
    beschriften(g, false, merkmalTexte(1, {}));
    beschriften(g, true, merkmalTexte(2, {}));
}

// Common first step of the frequency, statistics and mean-value charts: resets legend and walls,
// counts where needed, fills grafikGrid_ and sets the foot. It clears the title, so titles have to
// be set after it. Feature A must exist.
void TAuswertform::GrafikVorbereiten(int art) {
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    // 1.
    DiagrammSeitenErgaenzen();
    // 2.
    ch.legend.inverted = false;
    ch.legend.visible = LegendeAn;
    ch.walls.visible = true;
    ch.walls.backSolid = true;
    c->SetProzentZeichen(prozent_);
    c->SetWerteZeigen(beschriften_);
    c->MarksDecimals = MarkenStellen;
    ch.legend.transparent = LegendeTransparentAn;
    ch.legend.frameVisible = !LegendeTransparentAn;
    // 3. the data
    const bool zwei = zweiMerkmale_ && mmB_ && mmB_->fNr > 0;
    if (koppelGrafik_) {
        // One row is just the heading, so the coupling has not been counted yet. A requested
        // recount has the same effect.
        if (KoppelDaten->RowCount() < 2 || neuZaehlen_)
            KopplungAuszaehlen();
        // A copy is used because the column dropped next must stay in KoppelDaten, where the
        // profile chart reads it.
        TGridModel quelle;
        quelle.SetRows(KoppelDaten->Rows());
        // The mean is not a category; left in, it would be drawn as one more series value beside
        // the counts.
        if (!koppelProfil_ && quelle.ColCount() > 0 &&
            quelle.Cell(quelle.ColCount() - 1, 0) == QLatin1String("Mittelwert"))
            quelle.SetColCount(quelle.ColCount() - 1);
        GrafikTabelleFuellen(quelle, 1);
    } else if (zwei) {
        const bool gestapelt = c->MultiModus == 3 || c->MultiModus == 4;
        // The legend order is reversed for stacked series and for kinds 2 to 5, except horizontal
        // bars placed behind one another.
        ch.legend.inverted = gestapelt || (art >= 2 && art <= 5 && !(art == 2 && c->Hintereinander));
        if (!IstAusgezaehlt() || neuZaehlen_)
            KreuzAuszaehlen();
        GrafikTabelleFuellen(*Kreuz, 0);
    } else {
        if (!mmA_->fausgezaehlt || neuZaehlen_)
            Auszaehlen(true, mmA_.get());
        GrafikTabelleFuellen(*TabelleA, 0);
        // Only for one feature in the area-true display. With a heading, 3 categories and a total,
        // n is 5 and the new grid has 7 rows: the categories move to rows 2 to 4, zeros go into
        // rows 1 and 5, and the total into row 6.
        if (art >= 3 && art <= 5 && c->Flaechentreu && grafikGrid_.RowCount() >= 2) {
            // the polygon starts and ends on the zero line
            TResultGrid& g = grafikGrid_;
            const int n = g.RowCount();
            TResultGrid neu(g.ColCount(), n + 2);
            for (int col = 0; col < g.ColCount(); ++col) {
                neu.SetCell(col, 0, g.Cell(col, 0));
                for (int r = 1; r < n - 1; ++r)
                    neu.SetCell(col, r + 1, g.Cell(col, r));
                neu.SetCell(col, n + 1, g.Cell(col, n - 1));
            }
            for (int col = 1; col < g.ColCount(); ++col) {
                neu.SetCell(col, 1, QStringLiteral("0"));
                neu.SetCell(col, n, QStringLiteral("0"));
            }
            neu.SetCell(0, 1, QStringLiteral(" "));
            neu.SetCell(0, n, QStringLiteral(" "));
            g = neu;
        }
    }
    // 4.
    if (!UntenTitel.isEmpty())
        ch.bottomAxis.title = UntenTitel;
    // 5. the foot
    ch.foot.alignment = Qt::AlignRight;
    // The foot shows the active filters unless question A has a foot text of its own.
    QString fuss = FilterZeile();
    if (const TFrage* f = frage(mmA_->fNr); f && !f->userfoottext.trimmed().isEmpty())
        fuss = f->userfoottext;
    ch.foot.lines = fuss.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // 6.
    ch.bottomAxis.labelsVisible = AchsenbeschriftungAn;
    ch.leftAxis.titleVisible = ch.bottomAxis.titleVisible = AchsentitelAn;
    ch.title.lines.clear();
    c->LinksKopf.clear();
}

// Sets title, subtitle and axis captions. The saved evaluation line comes first, then the user's
// texts for this feature pair, then the texts passed in. UntenTitel and LinksTitel are set here
// too; the chart methods read them afterwards to decide on their own default captions.
void TAuswertform::GrafikTitelSetzen(const QString& titel, const QString& untertitel) {
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    // 1.
    ch.leftAxis.title.clear();
    ch.bottomAxis.title.clear();
    // 2. the chart texts of the feature pair
    QString zeilen, unten, links;
    bool gefunden = false;
    const bool ausZeile = !beschriftungsQuelle_ && !AktuelleZeile.isEmpty();
    if (ausZeile) {
        const QString& z = AktuelleZeile;
        zeilen = AuswertFeldLesen(z, 27);
        const bool ref = AuswertFeldLesen(z, 2).startsWith(QLatin1Char('R'));
        // A start of 0 or less means that the line has no such section, and the title then stays
        // without a subtitle.
        const int u = AuswertAbschnittStart(z, 16, frageAnzahl() + 1, ref);
        if (u > 0) {
            const QString unter = AuswertFeldLesen(z, u);
            if (!unter.isEmpty())
                zeilen += QChar(0xFE) + unter;
        }
        links = AuswertFeldLesen(z, 40);
        unten = AuswertFeldLesen(z, 42);
        gefunden = true;
    } else if (mmA_) {
        const TFrage* fa = frage(mmA_->fNr);
        const TFrage* fb = zweiMerkmale_ && mmB_ ? frage(mmB_->fNr) : nullptr;
        // The key of a feature is "R" and its RefNrQ, and "-" stands for a missing second one. An
        // entry for feature 3 alone therefore begins "R3|-|", followed by title, lower and left
        // caption.
        const QString a = fa ? QStringLiteral("R%1").arg(fa->RefNrQ) : QString();
        const QString b = fb ? QStringLiteral("R%1").arg(fb->RefNrQ) : QStringLiteral("-");
        for (const QString& l : std::as_const(ChartBeschriftungen)) {
            // The first matching entry wins. Missing fields come back as empty strings, so a short
            // entry does no harm.
            const QStringList f = l.split(QLatin1Char('|'));
            if (f.value(0) == a && f.value(1) == b) {
                zeilen = UserTitelLesen(f.value(2));
                unten = UserTitelLesen(f.value(3));
                links = UserTitelLesen(f.value(4));
                gefunden = true;
                break;
            }
        }
    }
    // 3.
    QString unter = untertitel;
    if (gefunden && !zeilen.isEmpty()) {
        // Character 0xFE separates title and subtitle. If it is absent the subtitle becomes empty,
        // even when the caller passed one, because the user's text replaces both.
        const qsizetype p = zeilen.indexOf(QChar(0xFE));
        unter = p >= 0 ? zeilen.mid(p + 1) : QString();
        TextZuListe(p >= 0 ? zeilen.left(p) : zeilen, ch.title.lines);
    } else {
        TextZuListe(titel, ch.title.lines);
    }
    // 4.
    TextZuListe(unter, ch.subTitle.lines);
    // Deliberate: the subtitle starts hidden, which left B's text off the chart of two features and
    // the groups on its axis without their question. It shows with two features unless the user
    // switched it off; a saved evaluation just applied shows it as it was saved.
    if (!ausZeile && !koppelGrafik_)
        ch.subTitle.visible = untertitelGewaehlt_.value_or(zweiMerkmale_ && mmB_ && mmB_->fNr > 0);
    ch.bottomAxis.title = unten;
    UntenTitel = unten;
    // A single blank or line break counts as no caption. LinksTitel then stays empty, so that
    // mean-value and box-plot charts can put in their own text instead of the default for counts
    // or percentages.
    const bool leer = links.isEmpty() || links == QLatin1String(" ") || links == QLatin1String("\r\n") ||
                      links == QLatin1String("\n");
    LinksTitel = leer ? QString() : links;
    ch.leftAxis.title = leer ? (prozent_ ? QStringLiteral("Anteil in %") : QStringLiteral("Anzahl")) : links;
}

// -------------------------------------------------------------------------------------- kinds

void TAuswertform::HaeufigkeitsGrafik(int art) {
    TOvTChart* c = aktiverChart_;
    // 1.
    GrafikVorbereiten(art);
    // 2.
    const bool zwei = zweiMerkmale_ && mmB_ && mmB_->fNr > 0;
    // Must follow GrafikVorbereiten, which clears the title lines.
    GrafikTitelSetzen(mm1Ed->text(), zwei ? mm2Ed->text() : QString());
    if (koppelGrafik_)
        TextZuListe(KoppelListeModell->Cell(1, koppelZeile_), c->chart().title.lines);
    // 3. the value axis from the scale page's values
    if (const TFrage* f = frage(zwei ? mmB_->fNr : mmA_->fNr)) {
        // The limits are set in an order that keeps the minimum from passing the maximum in
        // between. With an axis from 50 to 100 and new limits 0 and 10, the minimum goes first;
        // with new limits 200 and 300, the maximum does.
        const double maxWert = f->SkalenMax, minWert = f->SkalenMin;
        if (maxWert >= c->AchsenMin) {
            c->SetAchsenMax(maxWert);
            c->SetAchsenMin(minWert);
        } else {
            c->SetAchsenMin(minWert);
            c->SetAchsenMax(maxWert);
        }
        c->Schrittweite = rundeGerade(f->SkalenAbstand);
    }
    // 4.
    c->Art = art;
    // With two features or a coupling the table chart is given the turned grid. It is kept in a
    // member of its own, and grafikGrid_ stays as it was built.
    if (art == ArtTabelle && (zwei || koppelGrafik_)) {
        grafikGridT_ = grafikGrid_.Transposed();
        c->GridDarstellen(grafikGridT_);
    } else {
        c->GridDarstellen(grafikGrid_);
    }
    // 5.
    if (aktuelleSeite() == SeiteDruck)
        VorschauAktualisieren();
}

// Sets limits and step of the value axis for types s and m after ZaehlTyp has mapped the type;
// others leave the axis alone. A scale value of 0 in the question means "not set", so the limits
// then come from the data.
void TAuswertform::WerteAchseSetzen(const TFrage* f, QChar typ) {
    if (!f)
        return;
    typ = FrageTyp::ZaehlTyp(typ);
    TOvTChart* c = aktiverChart_;
    // The smallest and largest values come from whichever feature was counted for this question,
    // otherwise from the counting form.
    const TMM* m = mmA_ && mmA_->fNr == f->Nummer ? mmA_.get() : (mmB_ && mmB_->fNr == f->Nummer ? mmB_.get() : nullptr);
    bool fest = false;
    if (typ == QLatin1Char('s')) {
        double minimum = f->SkalenMin;
        // Without a limit of its own a scale gets a quarter step of room, and the axis starts no
        // higher than 0. A scale from 1 to 5 runs from 0 to 5.25, one starting at -3 from -3.25.
        if (minimum == 0) {
            minimum = f->min - 0.25;
            if (minimum > 0)
                minimum = 0;
        }
        const double maximum = f->SkalenMax != 0 ? f->SkalenMax : f->max + 0.25;
        c->SetAchsenMin(minimum);
        c->SetAchsenMax(maximum);
        fest = true;
    } else if (typ == QLatin1Char('m')) {
        const double klein = m ? m->fMin : zaehl_->Minimum;
        const double gross = m ? m->fMax : zaehl_->Maximum;
        // One limit is enough to take this path. A missing maximum is filled from the data, while
        // a missing minimum leaves the axis minimum as it is.
        if (f->SkalenMin != 0 || f->SkalenMax != 0) {
            c->SetAchsenMax(f->SkalenMax != 0 ? f->SkalenMax : gross);
            if (f->SkalenMin != 0)
                c->SetAchsenMin(f->SkalenMin);
            fest = true;
        } else {
            // About a twentieth is left as a margin, rounded to whole numbers: values from 100 to
            // 200 give 95 and 210. Without a step of its own the axis starts at 0 rather than 95.
            double minimum = klein - rundeGerade(std::fabs(klein) / 20);
            if (f->SkalenAbstand != 0) {
                c->Schrittweite = f->SkalenAbstand;
            } else if (minimum > 0) {
                minimum = 0;
                fest = true;
            }
            c->SetAchsenMin(minimum);
            c->SetAchsenMax(gross + rundeGerade(gross / 20));
        }
    }
    // Where limits were fixed, the question's step applies, or 0.5 if it has none.
    if (fest)
        c->Schrittweite = f->SkalenAbstand != 0 ? f->SkalenAbstand : 0.5;
}

// Draws every single value of A against its running number and puts the statistical figures into
// the legend. Reached only for one feature of type m or s with WerteCbx checked.
void TAuswertform::StatistikGrafik(int art) {
    TOvTChart* c = aktiverChart_;
    // 1. every value of A against its running number
    GrafikVorbereiten(art);
    const std::vector<double> werte = WerteHolen(false, mmA_.get());
    TResultGrid g(2, int(werte.size()) + 1);
    for (int i = 0; i < int(werte.size()); ++i) {
        g.SetNumber(0, i + 1, i + 1);
        // A value that is not a number is drawn as 0 instead of being left out, so the numbering
        // still counts every entry.
        g.SetNumber(1, i + 1, std::isnan(werte[size_t(i)]) ? 0 : werte[size_t(i)]);
    }
    c->Art = art;
    // 2.
    const TFrage* f = frage(mmA_->fNr);
    GrafikTitelSetzen(f ? StripTextMarks(f->FrageText) : QString(), QString());
    // The heading cells repeat title and left caption, so GrafikTitelSetzen has to run before
    // them.
    g.SetCell(0, 0, c->chart().title.lines.join(QStringLiteral("\r\n")));
    g.SetCell(1, 0, LinksTitel);
    grafikGrid_ = g;
    // 3. the figures of the statistics panel
    const TZaehlForm& z = *zaehl_;
    // The figures are read from the counting form and not calculated from the plotted values.
    c->LegendenTexte = {QStringLiteral("Mittelwert:  ") + StatistikText(z.Mittelwert),
                        QStringLiteral("Median:      ") + StatistikText(z.Median),
                        QStringLiteral("Abweichung:  ") + StatistikText(z.Abweichung),
                        QStringLiteral("Standardabw: ") + StatistikText(z.Standardabw),
                        QStringLiteral("1. Quartil:  ") + StatistikText(z.Q1),
                        QStringLiteral("3. Quartil:  ") + StatistikText(z.Q3)};
    // 4.
    if (f)
        WerteAchseSetzen(f, f->Typ);
    // GrafikZeichnen cleared this mode before calling here, so it has to be set for each drawing,
    // before the grid is passed on.
    c->XYModus = true;
    c->GridDarstellen(grafikGrid_);
}

// Draws the scatter chart, the box plot and the mean-value kinds. Each branch replaces the counts
// in grafikGrid_ with a grid of its own. Empty answers are switched off before GrafikVorbereiten,
// so that they are not in the count it may start.
void TAuswertform::MittelwertGrafik(int art) {
    TOvTChart* c = aktiverChart_;
    // 1. answers left empty never enter means
    if (mitLeerChk->isChecked())
        SetOhneAntwort(false);
    GrafikVorbereiten(art);
    const bool zwei = zweiMerkmale_ && mmB_ && mmB_->fNr > 0;
    const TFrage* fa = frage(mmA_->fNr);
    const TFrage* fb = zwei ? frage(mmB_->fNr) : nullptr;
    const QString textA = fa ? StripTextMarks(fa->FrageText) : QString();
    const QString textB = fb ? StripTextMarks(fb->FrageText) : QString();
    // The value axis belongs to B with two features and to A with one.
    const TFrage* gezeigt = fb ? fb : fa;
    // 2.
    if (art == ArtStreu && zwei) {
        // Each pair is one point, A's value in column 0 and B's in column 1. Row 0 is the heading,
        // so the grid has one row more than there are pairs.
        const auto paare = WertePaareHolen(false, mmA_.get(), mmB_.get());
        TResultGrid g(2, int(paare.size()) + 1);
        for (int i = 0; i < int(paare.size()); ++i) {
            g.SetNumber(0, i + 1, paare[size_t(i)].first);
            g.SetNumber(1, i + 1, paare[size_t(i)].second);
        }
        g.SetCell(0, 0, fa && !fa->Ueberschrift.isEmpty() && letzteStreuA_ == mmA_->fNr ? fa->Ueberschrift : textB);
        letzteStreuA_ = mmA_->fNr;
        TChart& ch = c->chart();
        ch.title.lines.clear();
        // Six dashes stand for "no subtitle chosen"; the text of question A is then used.
        TextZuListe(Untertiteltext == QLatin1String("------") ? textA : Untertiteltext, ch.subTitle.lines);
        ch.bottomAxis.title = !LinksTitel.isEmpty() ? LinksTitel : textA;
        ch.leftAxis.title = !UntenTitel.isEmpty() ? UntenTitel : textB;
        grafikGrid_ = g;
        c->Art = art;
        c->GridDarstellen(grafikGrid_);
        return;
    }
    if (art == ArtBoxplot) {
        TResultGrid g(6, 2);
        QString titel, linksVorgabe;
        const TFrage* wertFrage = gezeigt;
        if (koppelGrafik_) {
            koppelBoxplot();
            return;
        }
        if (zwei && istEinerVon(mmB_.get(), "ms")) {
            QList<TZaehlForm::TBoxWerte> boxen;
            // If the values cannot be formed, the message gives the reason and the method ends
            // before a new grid is passed on.
            if (!zaehl_->Boxplotwerte(*mmA_, *mmB_, boxen)) {
                AskUser(QStringLiteral("Der Boxplot kann nicht gebildet werden:\r\n") + zaehl_->LastError(), mtWarning, mbOK);
                return;
            }
            // The labels are in the top row of the cross table, so it is kept before grafikGrid_
            // is replaced: box i takes the heading of column i + 1.
            const TResultGrid kreuz = grafikGrid_;
            // Heading, one row for each box and an empty last row where other grids have their
            // total: 3 boxes give 5 rows.
            g = TResultGrid(6, int(boxen.size()) + 2);
            for (int i = 0; i < boxen.size(); ++i) {
                const auto& b = boxen.at(i);
                g.SetCell(0, i + 1, kreuz.Cell(i + 1, 0));
                // A category without answers keeps its row and label but gets no figures.
                if (b.n > 0) {
                    // Columns 1 to 5 are median, QOben, QUnten, Q3 and Q1. The box for one feature
                    // and koppelBoxplot use the same order, so all three have to change together.
                    const double w[5] = {b.Median, b.QOben, b.QUnten, b.Q3, b.Q1};
                    for (int k = 0; k < 5; ++k)
                        g.SetNumber(k + 1, i + 1, w[k]);
                }
            }
            titel = textB;
            linksVorgabe = istTyp(mmB_.get(), 's') ? QStringLiteral("Skalenwert") : (fb ? fb->Masseinheit : QString());
            GrafikTitelSetzen(titel, QString());
            c->chart().bottomAxis.title = !UntenTitel.isEmpty() ? UntenTitel : textA;
        } else {
            const TZaehlForm& z = *zaehl_;
            g = TResultGrid(6, 3);
            // For a single feature the figures are the ones the counting form holds; no further
            // count is made here.
            const double w[5] = {z.Median, z.QOben, z.QUnten, z.Q3, z.Q1};
            for (int k = 0; k < 5; ++k)
                g.SetNumber(k + 1, 1, w[k]);
            linksVorgabe = istTyp(mmA_.get(), 's') ? QStringLiteral("Skalenwert") : (fa ? fa->Masseinheit : QString());
            GrafikTitelSetzen(FilterZeile(), QString());
        }
        // LinksTitel is valid only after GrafikTitelSetzen, which both branches have called by
        // now.
        c->chart().leftAxis.title = !LinksTitel.isEmpty() ? LinksTitel : linksVorgabe;
        grafikGrid_ = g;
        if (wertFrage)
            WerteAchseSetzen(wertFrage, wertFrage->Typ);
        c->Art = art;
        c->GridDarstellen(grafikGrid_);
        return;
    }
    // The remaining kinds show means of B, so they need a second feature.
    if (!zwei || !fb)
        return;
    // 3. / 4. the means of B per category of A
    const TResultGrid kreuz = grafikGrid_;
    // Label column and total column do not count: a cross table of 6 columns has 4 categories. The
    // new grid adds a heading row and a last row for the overall mean.
    const int kategorien = std::max(0, kreuz.ColCount() - 2);
    TResultGrid g(2, kategorien + 2);
    g.SetCell(1, 0, QStringLiteral("Mittelwert"));
    const QLocale de = c->chart().locale;
    if (fb->Typ == QLatin1Char('s')) {
        // Row r of the cross table stands for the scale value s + r - 1, so the mean is the
        // weighted sum divided by the column total. With a minimum of 1 and counts 2, 3 and 5 that
        // is (2 + 6 + 15) / 10 = 2.30.
        const int s = fb->min;
        for (int col = 1; col <= kategorien; ++col) {
            double summe = 0;
            for (int r = 1; r < kreuz.RowCount() - 1; ++r) {
                double n = 0;
                c->ZellWert(kreuz.Cell(col, r), &n);
                // Cell values of 1e300 or more are treated as "no number" and left out of the sum.
                if (n < 1e300)
                    summe += n * (s + r - 1);
            }
            double gesamt = 0;
            c->ZellWert(kreuz.Cell(col, kreuz.RowCount() - 1), &gesamt);
            // A category without answers, or with an unusable total, gets the mean 0 instead of a
            // division by zero.
            const double mittel = gesamt > 0 && gesamt < 1e300 ? summe / gesamt : 0;
            g.SetCell(0, col, kreuz.Cell(col, 0));
            g.SetCell(1, col, de.toString(mittel, 'f', 2));
        }
    } else {
        // For other types the means were formed during the count and are stored with A, counted
        // from 0. A missing one is shown as 0.
        for (int col = 1; col <= kategorien; ++col) {
            g.SetCell(0, col, kreuz.Cell(col, 0));
            g.SetCell(1, col, mmA_->fMittelwerte.value(col - 1, QStringLiteral("0")));
        }
    }
    // The last row holds the mean over all categories, from the counting form.
    g.SetCell(0, kategorien + 1, QStringLiteral("Mittelwert"));
    g.SetCell(1, kategorien + 1, GeneralNumber(zaehl_->Mittelwert, de));
    GrafikTitelSetzen(textB, QStringLiteral("(Mittelwerte)"));
    TChart& ch = c->chart();
    ch.bottomAxis.title = !UntenTitel.isEmpty() ? UntenTitel : textA;
    ch.leftAxis.title = !LinksTitel.isEmpty() ? LinksTitel
                        : fb->Typ == QLatin1Char('s') ? QStringLiteral("Skala")
                                                      : fb->Masseinheit;
    grafikGrid_ = g;
    // 5.
    WerteAchseSetzen(fb, fb->Typ);
    c->Art = art;
    c->GridDarstellen(grafikGrid_);
}

// Counts every question of the coupling again, one by one, to get its quartiles. Afterwards the
// figures in zaehl_ are those of the last question counted, no longer those of feature A.
void TAuswertform::koppelBoxplot() {
    TOvTChart* c = aktiverChart_;
    QList<int> fragen;
    // Entries that are not numbers of existing questions are dropped. If none is left, nothing is
    // drawn.
    for (const QString& t : koppelListe_.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const int nr = t.trimmed().toInt(); frage(nr))
            fragen << nr;
    if (fragen.isEmpty())
        return;
    // This copy supplies the row labels after grafikGrid_ has been replaced.
    const TResultGrid zeilen = grafikGrid_; // the coupling data, turned: row 0 the names
    TResultGrid g(6, int(fragen.size()) + 2);
    // While the flag is set GrafikZeichnen draws nothing, so a drawing requested during the counts
    // cannot start in the middle. The loop must not be left with a return, or this flag,
    // koppelLauf_ and MitStatistik would keep their temporary values.
    beschaeftigt_ = true;
    const bool vorher = koppelLauf_;
    koppelLauf_ = true;
    TZaehlForm& z = *zaehl_;
    const bool mitStatistik = z.MitStatistik;
    // The box figures need the statistics, whatever the current setting; the earlier value is
    // restored after the loop.
    z.MitStatistik = true;
    for (int i = 0; i < fragen.size(); ++i) {
        const TFrage* f = frage(fragen.at(i));
        TMM m;
        m.Tag = 1;
        m.SetNr(fragen.at(i));
        m.SetTyp(f->Typ);
        m.fInclNos = false;
        // A question that cannot be evaluated or counted leaves its row empty, so the others keep
        // their places.
        if (!m.fauswertbar || !z.Auszaehlen(m))
            continue;
        // The question's KoppelText stands in when the coupling table has no name for the row.
        g.SetCell(0, i + 1, zeilen.Cell(i + 1, 0).isEmpty() ? f->KoppelText : zeilen.Cell(i + 1, 0));
        const double w[5] = {z.Median, z.QOben, z.QUnten, z.Q3, z.Q1};
        for (int k = 0; k < 5; ++k)
            g.SetNumber(k + 1, i + 1, w[k]);
    }
    z.MitStatistik = mitStatistik;
    koppelLauf_ = vorher;
    beschaeftigt_ = false;
    TextZuListe(KoppelListeModell->Cell(1, koppelZeile_), c->chart().title.lines);
    grafikGrid_ = g;
    // One axis serves all boxes; its limits come from the first question.
    if (const TFrage* f = frage(fragen.first()))
        WerteAchseSetzen(f, f->Typ);
    c->Art = ArtBoxplot;
    c->GridDarstellen(grafikGrid_);
}

// Draws the means of the coupled questions as a profile. It makes its own preparations instead of
// calling GrafikVorbereiten, and reads KoppelDaten directly with one question in each row.
void TAuswertform::KoppelProfilGrafik() {
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    DiagrammSeitenErgaenzen();
    ch.legend.visible = false;
    ch.legend.inverted = false;
    // The values are means, so a percent sign would be wrong even if percentages are on elsewhere.
    c->SetProzentZeichen(false);
    if (KoppelDaten->RowCount() < 2 || neuZaehlen_)
        KopplungAuszaehlen();
    const TGridModel& q = *KoppelDaten;
    // The means of the coupled questions: the data grid's "Mittelwert" column, else from the counts.
    const bool mitSpalte = q.ColCount() > 0 && q.Cell(q.ColCount() - 1, 0) == QLatin1String("Mittelwert");
    TResultGrid g(2, q.RowCount() + 1);
    g.SetCell(1, 0, QStringLiteral("Mittelwert"));
    for (int r = 1; r < q.RowCount(); ++r) {
        g.SetCell(0, r, q.Cell(1, r));
        // A mean already in the table is taken over as text; calculating it from the counts is the
        // fallback.
        if (mitSpalte) {
            g.SetCell(1, r, q.Cell(q.ColCount() - 1, r));
            continue;
        }
        const int nr = q.Cell(0, r).toInt();
        const TFrage* f = frage(nr);
        // A scale starts counting at its own minimum, other types at 1.
        const int s = f && f->Typ == QLatin1Char('s') ? f->min : 1;
        double summe = 0;
        const int letzte = q.ColCount() - 1; // "Summe"
        // Columns 0 and 1 are number and name, the counts start in column 2 and the last column is
        // the sum. With a start value of 1 and counts 4 and 6 the mean is (1 * 4 + 2 * 6) / 10 =
        // 1.6.
        for (int col = 2; col < letzte; ++col)
            summe += (s + col - 2) * ZahlAmEnde(q.Cell(col, r));
        // Without answers the cell stays empty; no mean of 0 is put in.
        const double n = ZahlAmEnde(q.Cell(letzte, r));
        if (n > 0)
            g.SetCell(1, r, ch.locale.toString(summe / n, 'f', 2));
    }
    grafikGrid_ = g;
    TextZuListe(KoppelListeModell->Cell(1, koppelZeile_), ch.title.lines);
    ch.subTitle.lines.clear();
    ch.bottomAxis.title = !UntenTitel.isEmpty() ? UntenTitel : QStringLiteral("Merkmal");
    ch.leftAxis.title = !LinksTitel.isEmpty() ? LinksTitel : QStringLiteral("Mittelwert");
    // The first coupled question is feature A; its items bound the value axis.
    const int erste = q.RowCount() > 1 ? q.Cell(0, 1).toInt() : 0;
    if (const TFrage* f = frage(erste)) {
        // Starting limits from the number of items: 5 items with a minimum of 1 give 0 to 5. For a
        // scale WerteAchseSetzen then replaces both.
        c->SetAchsenMin(0);
        c->SetAchsenMax(f->items + rundeGerade(f->min - 0.5));
        WerteAchseSetzen(f, f->Typ);
    }
    c->Art = ArtKoppelLinie;
    c->GridDarstellen(grafikGrid_);
}

// Starts the coupling profile. The flag is set first, so that a drawing started by the steps below
// already takes the profile path. GrafikBtnClick is avoided because it would clear the flag.
void TAuswertform::PolProfBtnClick() {
    koppelProfil_ = true;
    // Means cannot be formed as percentages, so the option is switched off and its handler called
    // directly.
    if (prozent_) {
        ProzentChk->setChecked(false);
        ProzentChkClick(false);
    }
    aktuellerKnopf_ = PolProfBtn;
    // The chosen coupling again, as a click on its letter chooses it.
    if (koppelZeile_ >= 1 && koppelZeile_ <= 9)
        KoppelGridMouseUp(0, koppelZeile_);
    else if (koppelZeile_ >= 1)
        KopplungWaehlen(koppelZeile_);
    // Coming from the coupling page the chart page keeps the coupling chart and draws it.
    const int tab = int(TabSet1->TabPageRef().indexOf(QString::number(SeiteGrafik)));
    if (tab >= 0 && aktuelleSeite() != SeiteGrafik) {
        TabSet1->setCurrentIndex(tab);
    } else {
        // Already on the chart page, or without a tab for it, no tab change starts the drawing.
        // The coupling flag is therefore set here and the chart drawn directly.
        seiteZeigen(SeiteGrafik);
        koppelGrafik_ = !koppelListe_.isEmpty();
        GrafikZeichnen(ArtKoppelProfil);
    }
}

// Lays out the four tiles in two rows of two: index 2 goes to the lower left. Chart1 is placed on
// the picture area of the active tile. Outside the four-chart view nothing happens.
void TAuswertform::KachelnAnordnen() {
    if (!VierGrafiken)
        return;
    const int w = chartPnl->width() / 2, h = chartPnl->height() / 2;
    TOrvPanel* kacheln[4] = {OrvPanel1, OrvPanel2, OrvPanel3, OrvPanel4};
    for (int i = 0; i < 4; ++i) {
        TOrvPanel* k = kacheln[i];
        k->setGeometry((i % 2) * w, (i / 2) * h, w, h);
        k->show();
    }
    Chart1->setGeometry(Kachel(aktuelleKachel_)->BildRect());
}

// Scales the chart by its width against the design width of 800: 1200 pixels give a zoom of 1.5. A
// width of 0 counts as 1.0.
void TAuswertform::DiagrammSkalieren() {
    TOvTChart* c = aktiverChart_;
    if (!c)
        return;
    c->GetKommentar1()->SetZoom(1);
    c->GetKommentar2()->SetZoom(1);
    c->SetZoom(c->width() > 0 ? c->width() / 800.0 : 1.0);
}

// ------------------------------------------------------------------------ legend and axes

void TAuswertform::LegendePlatzieren(int x, int y, int xProzent, int yProzent) {
    TOvTChart* c = aktiverChart_;
    TChartLegend& lg = c->chart().legend;
    // A position beyond the right edge means that the legend has been moved off the chart and is
    // to be hidden. LegendeZeigen(false) does not call back here, so the two methods cannot call
    // each other endlessly.
    if (xProzent > 100) {
        LegendeXProzent = std::min(xProzent, 100);
        LegendeYProzent = lg.topPercent;
        LegendeZeigen(false);
        return;
    }
    lg.visible = true;
    LegendeAn = true;
    if (LegendeFreiAn) {
        lg.customPosition = true;
        // The free position is stored in percent of the chart, so it survives resizing: x 200 in a
        // width of 800 is 25. The minimum of 1 avoids a division by zero.
        const double w = std::max(1, c->width()), h = std::max(1, c->height());
        lg.positionPercent = QPointF(x * 100.0 / w, y * 100.0 / h);
    } else {
        lg.customPosition = false;
        // Without a free position the legend snaps to a side. Below 26 percent it goes left and
        // above 50 right; between them it goes to the bottom if y is over 40, otherwise to the
        // top. The point (40, 70) gives the bottom, (60, 70) the right.
        TLegendAlignment seite = TLegendAlignment::Right;
        if (xProzent < 26)
            seite = TLegendAlignment::Left;
        else if (xProzent <= 50)
            seite = yProzent > 40 ? TLegendAlignment::Bottom : TLegendAlignment::Top;
        // Only a legend at the side has a height of its own, kept between 10 and 80 percent.
        lg.topPercent = seite == TLegendAlignment::Left || seite == TLegendAlignment::Right ? std::clamp(yProzent, 10, 80) : 0;
        lg.alignment = seite;
    }
    LegendeXProzent = xProzent;
    LegendeYProzent = yProzent;
}

// Shows or hides the legend and redraws. When hiding, a position is derived from the current side,
// chosen so that LegendePlatzieren finds the same side when the legend is shown again.
void TAuswertform::LegendeZeigen(bool an) {
    TOvTChart* c = aktiverChart_;
    TChartLegend& lg = c->chart().legend;
    LegendeAn = an;
    if (an) {
        // The stored percentages are turned back into pixels, which the free position needs; the
        // fixed sides use the percentages.
        LegendePlatzieren(LegendeXProzent * c->width() / 100, LegendeYProzent * c->height() / 100, LegendeXProzent,
                          LegendeYProzent);
    } else {
        switch (lg.alignment) {
        case TLegendAlignment::Left: LegendeXProzent = 0; LegendeYProzent = lg.topPercent; break;
        case TLegendAlignment::Right: LegendeXProzent = 100; LegendeYProzent = lg.topPercent; break;
        case TLegendAlignment::Top: LegendeXProzent = 50; LegendeYProzent = 0; break;
        case TLegendAlignment::Bottom: LegendeXProzent = 50; LegendeYProzent = 100; break;
        }
    }
    lg.visible = LegendeAn;
    GrafikZeichnen();
}

void TAuswertform::AchsentitelZeigen(bool an) {
    AchsentitelAn = an;
    GrafikZeichnen();
}

void TAuswertform::AchsenbeschriftungZeigen(bool an) {
    AchsenbeschriftungAn = an;
    GrafikZeichnen();
}

void TAuswertform::VorschauAktualisieren() {
    if (aktuelleSeite() == SeiteDruck)
        DruckVorschauSetzen(-1, -1, -1, -1);
}

// ------------------------------------------------------------------------------ option buttons

void TAuswertform::dreiDbtnClick() {
    aktiverChart_->SetDreiD(dreiDBtn->isChecked());
    // Placing series behind one another works only in 3D. Without this step the setting would stay
    // on while GrafikButtonsAnpassen disables the button that could turn it off.
    if (!dreiDBtn->isChecked() && tiefBtn->isChecked()) {
        tiefBtn->setChecked(false);
        aktiverChart_->SetHintereinander(false);
    }
    GrafikZeichnen();
}

void TAuswertform::tiefBtnClick() {
    aktiverChart_->SetHintereinander(tiefBtn->isChecked());
    GrafikZeichnen();
}

void TAuswertform::StackedbtnClick() {
    // Stacking and placing behind one another exclude each other, so stacking clears the other
    // setting. The value 3 stacks, 1 returns to series side by side.
    if (Stackedbtn->isChecked()) {
        aktiverChart_->SetHintereinander(false);
        tiefBtn->setChecked(false);
        aktiverChart_->SetGestapelt(3);
    } else {
        aktiverChart_->SetGestapelt(1);
    }
    GrafikZeichnen();
}

// The redraw also adjusts the buttons: for one feature the combined column and line kind appears
// or disappears with this option.
void TAuswertform::HistoBtnClick() {
    aktiverChart_->Flaechentreu = HistoBtn->isChecked();
    GrafikZeichnen();
}

void TAuswertform::schraffiertBtnMouseUp() {
    aktiverChart_->Schraffiert = schraffiertBtn->isChecked();
    GrafikZeichnen();
    VorschauAktualisieren();
}

void TAuswertform::LeerBtnMouseUp() {
    // No fill and grey scale are both colour modes of the chart, so only one of the two buttons
    // may stay pressed.
    if (LeerBtn->isChecked()) {
        GrauBtn->setChecked(false);
        aktiverChart_->SetFarbModus(2);
    }
    GrafikZeichnen();
    VorschauAktualisieren();
}

void TAuswertform::GrauBtnMouseUp() {
    if (GrauBtn->isChecked()) {
        LeerBtn->setChecked(false);
        aktiverChart_->SetFarbModus(3);
    }
    // On the print page the current kind is chosen again first, which brings the chart page back.
    if (aktuelleSeite() == SeiteDruck)
        GrafikBtnClick(aktuellerKnopf_);
    GrafikZeichnen();
    VorschauAktualisieren();
}

// Starts the long-press timer and marks it as belonging to the colour button. farbKurz_ starts as
// true; a release that still finds it so counts as a short click.
void TAuswertform::FarbBtnMouseDown() {
    Timer1->setProperty("tag", QStringLiteral("farbe"));
    farbKurz_ = true;
    Timer1->start();
    if (aktuelleSeite() == SeiteDruck)
        GrafikBtnClick(aktuellerKnopf_);
}

// The timer is stopped first, so a tick can no longer turn the click into a long press. A short
// click switches to colour mode 4, releases the two competing buttons and shows or hides the
// colour strip.
void TAuswertform::FarbBtnMouseUp() {
    Timer1->stop();
    Timer1->setProperty("tag", QVariant());
    if (farbKurz_) {
        aktiverChart_->SetFarbModus(4);
        LeerBtn->setChecked(false);
        GrauBtn->setChecked(false);
        ColorPanel1->setVisible(ColorPanel1->isHidden());
        // The strip takes its height from the chart area, so the tiles are laid out again.
        KachelnAnordnen();
    }
    farbKurz_ = false;
    GrafikZeichnen();
}

// Opens the colour options beside the button. Any result other than 1, 2 or 3 changes no colours
// and only redraws.
void TAuswertform::FarbOptionenZeigen() {
    TFarbOptform popup(this);
    popup.SetPosition(FarbBtn->mapToGlobal(QPoint(-20, 10)));
    const int ergebnis = popup.Ausfuehren();
    switch (ergebnis) {
    case 1:
        // The order matters: the built-in colours come back first, then the palette file is laid
        // over them, as when the page was built.
        TOvTChart::FarbenZuruecksetzen();
        PaletteLaden();
        break;
    case 2: aktiverChart_->SetFarbModus(3); break;
    case 3: aktiverChart_->SetFarbModus(2); break;
    default: break;
    }
    GrafikZeichnen();
}
