// The evaluation chart: defaults, palettes, options, font scaling, marks, hit test and bubbles.
#include "main/eval/charts/ovtchart.h"

#include "main/eval/charts/kommentarcolorpanel.h"
#include "main/eval/charts/markentext.h"
#include "main/eval/charts/tableseries.h"
#include "platform/locale/programmlocale.h"

#include <QPainter>
#include <QPaintEvent>

namespace {

// Extends a general chart view with shared colour palettes, scalable fonts, value marks and two
// comment bubbles. The percent setters store their number and derive a pixel size from a base
// height and Zoom; SetZoom runs them again with the stored numbers. Several setters depend on Art,
// the chart kind, so it has to be right before they are called. The bubbles are drawn by
// NachZeichnen after the chart and are asked first in the hit test.
const std::array<quint32, 16> kGrau{{0xF8F8F8, 0xC0C0C0, 0x888888, 0x606060, 0xE0E0E0, 0xA8A8A8, 0x707070, 0x484848,
                                     0xD0D0D0, 0x989898, 0x686868, 0x303030, 0xE8E8E8, 0xB0B0B0, 0x787878, 0x585858}};
const std::array<quint32, 16> kFarbenStart{{0x0000FF, 0xFF0000, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF00FF, 0xFFFFFF,
                                            0x800000, 0x800080, 0x808000, 0x008000, 0xC0C0C0, 0x808080, 0x000000,
                                            0x008080, 0x000080}};

// One palette for the whole program, so a colour changed through SetFarbe applies to all charts.
// It starts as a copy, which leaves kFarbenStart intact for the reset.
std::array<quint32, 16>& Palette() {
    static std::array<quint32, 16> palette = kFarbenStart;
    return palette;
}

// Chart kinds whose categories stand on the bottom axis, with the values on the left;
// KategorieLinks lists the kinds where it is the other way round. Kinds in neither list have no
// label axis to scale.
bool KategorieUnten(int art) {
    switch (art) {
    case 1: case 3: case 4: case 5: case 9: case 12: case 15: case 19: case 20: return true;
    default: return false;
    }
}

bool KategorieLinks(int art) {
    return art == 2 || art == 8 || art == 10;
}

} // namespace

TOvTChart::TOvTChart(QWidget* parent, const QSize& groesse) : TChartView(parent) {
    resize(groesse);
    TChart& c = chart();
    c.locale = ProgrammLocale();
    c.frameVisible = false;
    c.title.frameColor = QColor(0xF0, 0xF0, 0xFF); // $FFF0F0
    c.title.frameVisible = false;
    c.foot.alignment = Qt::AlignRight;
    c.printMargins = TChartPrintMargins{};
    for (QFont* f : {&c.title.font, &c.subTitle.font, &c.foot.font, &c.legend.font, &c.leftAxis.labelFont,
                     &c.bottomAxis.labelFont, &c.leftAxis.titleFont, &c.bottomAxis.titleFont})
        f->setFamily(QStringLiteral("Arial"));
    c.title.font.setBold(false);
    // Base heights unscaled.
    c.title.font.setPixelSize(-BasisHoehen[ceTitel]);
    c.subTitle.font.setPixelSize(-BasisHoehen[ceUntertitel]);
    c.foot.font.setPixelSize(-BasisHoehen[ceFuss]);
    c.legend.font.setPixelSize(-BasisHoehen[ceLegende]);
    c.bottomAxis.labelFont.setPixelSize(-BasisHoehen[ceKategorien]);
    c.leftAxis.labelFont.setPixelSize(-BasisHoehen[ceWerte]);
    c.bottomAxis.titleFont.setPixelSize(-BasisHoehen[ceXTitel]);
    c.leftAxis.titleFont.setPixelSize(-BasisHoehen[ceYTitel]);
    // Creating the strip clears AktuellerKommentar, so a new chart also deselects a bubble of any
    // other chart.
    farbleiste_ = new TKommentarColorPanel(this);
    farbleiste_->move(0, 0);
    farbleiste_->show();
    kommentar1_ = std::make_unique<TZrShape>(this);
    kommentar1_->Lines = {QStringLiteral("Ein Kommentar muss noch eingesetzt werden!")};
    kommentar1_->Tag = 1;
    kommentar2_ = std::make_unique<TZrShape>(this);
    kommentar2_->Lines = {QStringLiteral("Der Kommentartext muss noch eingesetzt werden!")};
    kommentar2_->Tag = 2;
    c.onAfterDraw = [this](TChart&, QPainter& p) { NachZeichnen(p); };
    // A width of 800 counts as factor 1, so 400 gives 0.5. The fonts set above keep their base
    // size until a percent setter or SetZoom runs.
    Zoom = width() > 0 ? width() / 800.0 : 1.0;
}

// The bubbles die with this chart, so the global pointer must not go on pointing at one of them; a
// bubble of another chart stays selected.
TOvTChart::~TOvTChart() {
    if (AktuellerKommentar == kommentar1_.get() || AktuellerKommentar == kommentar2_.get())
        AktuellerKommentar = nullptr;
}

// An index outside 0 to 15 is ignored here, whereas Farbe and Grau wrap around: 17 reads entry 1
// and -3 reads entry 3. Only the lower 24 bits are kept.
void TOvTChart::SetFarbe(int index, quint32 farbe) {
    if (index >= 0 && index < 16)
        Palette()[size_t(index)] = farbe & 0xFFFFFF;
}

void TOvTChart::GetFarben(std::array<quint32, 16>& farben) {
    farben = Palette();
}

quint32 TOvTChart::Farbe(int index) {
    return Palette()[size_t(qAbs(index) % 16)];
}

quint32 TOvTChart::Grau(int index) {
    return kGrau[size_t(qAbs(index) % 16)];
}

void TOvTChart::FarbenZuruecksetzen() {
    Palette() = kFarbenStart;
}

void TOvTChart::SetDreiD(bool ein) {
    if (ein == DreiD)
        return;
    DreiD = ein;
    chart().view3D.enabled = ein;
}

// Writes MultiModus just as SetGestapelt does, so whichever of the two is called last decides it.
void TOvTChart::SetHintereinander(bool ein) {
    Hintereinander = ein;
    MultiModus = ein ? 2 : 1;
}

void TOvTChart::SetGestapelt(int modus) {
    Gestapelt = modus;
    MultiModus = modus;
}

void TOvTChart::SetFarbModus(int modus) {
    if (modus >= 1 && modus <= 4)
        FarbModus = modus;
}

int TOvTChart::FontHoehe(int element, int prozent) const {
    return qRound(prozent * BasisHoehen[size_t(element)] / 100.0 * Zoom);
}

void TOvTChart::SchriftSetzen(QFont& font, int element, int prozent) const {
    // Qt does not accept a pixel size of zero or less, so tiny percentages end at 1.
    font.setPixelSize(qMax(1, -FontHoehe(element, prozent)));
}

void TOvTChart::SetTitelProzent(int p) {
    GroessenProzent[0] = p;
    SchriftSetzen(chart().title.font, ceTitel, p);
}

void TOvTChart::SetUntertitelProzent(int p) {
    GroessenProzent[1] = p;
    SchriftSetzen(chart().subTitle.font, ceUntertitel, p);
}

void TOvTChart::SetFussProzent(int p) {
    GroessenProzent[2] = p;
    SchriftSetzen(chart().foot.font, ceFuss, p);
}

void TOvTChart::SetLegendeProzent(int p) {
    GroessenProzent[3] = p;
    SchriftSetzen(chart().legend.font, ceLegende, p);
}

// Scales the category labels, which sit on the left axis for kinds with horizontal categories. The
// percentage is stored even if the kind has no such axis, so SetZoom can apply it after Art has
// changed.
void TOvTChart::SetXBeschriftungProzent(int p) {
    GroessenProzent[4] = p;
    if (KategorieUnten(Art))
        SchriftSetzen(chart().bottomAxis.labelFont, ceKategorien, p);
    else if (KategorieLinks(Art))
        SchriftSetzen(chart().leftAxis.labelFont, ceKategorien, p);
}

// The counterpart for the value labels, which take whichever axis the categories leave free.
void TOvTChart::SetYBeschriftungProzent(int p) {
    GroessenProzent[5] = p;
    if (KategorieUnten(Art))
        SchriftSetzen(chart().leftAxis.labelFont, ceWerte, p);
    else if (KategorieLinks(Art))
        SchriftSetzen(chart().bottomAxis.labelFont, ceWerte, p);
}

// Reaches just the series present now; for series added later it has to be called again.
void TOvTChart::SetWerteProzent(int p) {
    GroessenProzent[6] = p;
    for (int i = 0; i < chart().seriesCount(); ++i)
        SchriftSetzen(chart().series(i)->marks.font, ceMarken, p);
}

void TOvTChart::SetXTitelProzent(int p) {
    XTitelProzent = p;
    SchriftSetzen(chart().bottomAxis.titleFont, ceXTitel, p);
}

void TOvTChart::SetYTitelProzent(int p) {
    YTitelProzent = p;
    SchriftSetzen(chart().leftAxis.titleFont, ceYTitel, p);
}

void TOvTChart::SetTabInnenProzent(int p) {
    TabInnenProzent = p;
    // The factor belongs to the table class, not to one table, so other chart kinds must leave it
    // alone; 80 percent is passed as 0.8.
    if (Art == 7 || Art == 13)
        TTableSeries::SetInnerFP(p / 100.0);
}

void TOvTChart::SetTabLinksProzent(int p) {
    TabLinksProzent = p;
    if (Art == 7 || Art == 13)
        TTableSeries::SetLeftFP(p / 100.0);
}

void TOvTChart::SetTabObenProzent(int p) {
    TabObenProzent = p;
    if (Art == 7 || Art == 13)
        TTableSeries::SetTopFP(p / 100.0);
}

namespace {

// Looks at the first series only and gives null if there is none or it is no table, which the font
// setters check.
TTableSeries* ErsteTabelle(TChart& c) {
    return c.seriesCount() > 0 ? dynamic_cast<TTableSeries*>(c.series(0)) : nullptr;
}

} // namespace

// The name is kept for every chart kind but reaches a font only when a table is present.
void TOvTChart::SetZellSchrift(const QString& name) {
    ZellSchrift = name;
    if (auto* t = ErsteTabelle(chart()); t && (Art == 7 || Art == 13))
        t->CellFont.setFamily(name);
}

void TOvTChart::SetLinksSchrift(const QString& name) {
    LinksSchrift = name;
    if (auto* t = ErsteTabelle(chart()); t && (Art == 7 || Art == 13))
        t->LeftFont.setFamily(name);
}

void TOvTChart::SetObenSchrift(const QString& name) {
    ObenSchrift = name;
    if (auto* t = ErsteTabelle(chart()); t && (Art == 7 || Art == 13))
        t->TopFont.setFamily(name);
}

void TOvTChart::SetUntenSchrift(const QString& name) {
    UntenSchrift = name;
    if (auto* t = ErsteTabelle(chart()); t && (Art == 7 || Art == 13))
        t->BottomFont.setFamily(name);
}

void TOvTChart::SetZoom(double faktor) {
    // Has to be set before the calls below, since each font size is computed from it; zero or a
    // negative factor becomes 1.
    Zoom = faktor > 0 ? faktor : 1;
    SetTitelProzent(GroessenProzent[0]);
    SetUntertitelProzent(GroessenProzent[1]);
    SetFussProzent(GroessenProzent[2]);
    SetLegendeProzent(GroessenProzent[3]);
    SetXBeschriftungProzent(GroessenProzent[4]);
    SetYBeschriftungProzent(GroessenProzent[5]);
    SetXTitelProzent(XTitelProzent);
    SetYTitelProzent(YTitelProzent);
    SetTabInnenProzent(TabInnenProzent);
    SetTabLinksProzent(TabLinksProzent);
    SetTabObenProzent(TabObenProzent);
    SetWerteProzent(GroessenProzent[6]);
    // Lines grow with the zoom but do not get thinner than normal when it falls below 1.
    chart().lineScale = qMax(1.0, Zoom);
    kommentar1_->SetZoom(Zoom);
    kommentar2_->SetZoom(Zoom);
}

QString TOvTChart::MarkenText(const TChartSeries& serie, int index) const {
    return MarkText(serie.markValue(index), MarksDecimals, ProzentZeichen, chart().locale);
}

void TOvTChart::ClickedPart(const QPoint& punkt, int& teil) const {
    // Bubble 2 is drawn after bubble 1 and lies on top where they overlap, so it is tested first.
    // Enthaelt returns 0 for a hit.
    if (kommentar2_->Visible && kommentar2_->Enthaelt(punkt.x(), punkt.y()) == 0) {
        teil = kTeilKommentar2;
        return;
    }
    if (kommentar1_->Visible && kommentar1_->Enthaelt(punkt.x(), punkt.y()) == 0) {
        teil = kTeilKommentar1;
        return;
    }
    teil = int(chart().clickedPart(punkt));
}

void TOvTChart::NachZeichnen(QPainter& p) {
    // The handler runs before the bubbles are drawn, so its changes to them still show in the same
    // pass.
    if (NachZeichnenEreignis)
        NachZeichnenEreignis(this);
    const TChartLayout& l = chart().layout();
    for (TZrShape* k : {kommentar1_.get(), kommentar2_.get()}) {
        if (!k->Visible)
            continue;
        k->Stift.setWidth(2);
        k->Zeichnen(p, l.plot, l.bounds, eigeneZeichnung_);
    }
}

void TOvTChart::paintEvent(QPaintEvent* event) {
    // Set only while the widget paints itself, so the bubbles can tell this from the chart being
    // drawn elsewhere.
    eigeneZeichnung_ = true;
    TChartView::paintEvent(event);
    eigeneZeichnung_ = false;
}
