// Building the evaluation chart's series from the result grid, by chart kind.
#include "common/controls/colorvalue.h"
#include "main/eval/charts/boxplotseries.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/tableseries.h"
#include "main/eval/charts/vertlineseries.h"
#include "platform/chart/areaseries.h"
#include "platform/chart/barseries.h"
#include "platform/chart/lineseries.h"
#include "platform/chart/pieseries.h"

#include <cmath>

namespace {

// The pack's own series palette (colour mode 1 with several series).
QColor Standardfarbe(int s) {
    // The entries are 00BBGGRR values like those of Farbe, so the first, 0x0000FF, is red and the
    // fourth, 0xFF0000, is blue.
    static const quint32 farben[16] = {0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFFFFFF, 0x808080, 0xFF00FF, 0x008080,
                                       0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0xC0C0C0, 0xFFFF00, 0x000000};
    // The palette repeats after 16 series: index 16 is red again.
    return TColorToQColor(farben[qAbs(s) % 16]);
}

// Used for the bar kinds 1, 2 and 18 only. The area series has its own mapping in SerieGestalten,
// where anything but 3 and 4 gives None instead of side by side.
TMultiMode Mehrfach(int modus) {
    switch (modus) {
    case 2: return TMultiMode::None;
    case 3: return TMultiMode::Stacked;
    case 4: return TMultiMode::Stacked100;
    default: return TMultiMode::SideBySide; // 1, and 0 before any layout was chosen
    }
}

QString Beschriftung(const QString& zelle) {
    return zelle.isEmpty() ? QStringLiteral("  ") : zelle;
}

} // namespace

// The chart's locale is tried first and the C locale only when that fails. A text that both accept
// is therefore read the chart's way: where the point groups thousands, "1.234" is 1234.
bool TOvTChart::ZellWert(const QString& text, double* wert) const {
    QString t = text;
    const qsizetype prozent = t.indexOf(QLatin1Char('%'));
    if (prozent >= 0)
        t = t.left(prozent);
    t = t.trimmed();
    // The cut at the percent sign has already happened, so a bracket behind it no longer counts:
    // "5 % [x" gives 5, while "[5 %]" gives no value. A lone "%" counts as empty.
    if (t.contains(QLatin1Char('[')) || t.isEmpty()) {
        *wert = TChartSeries::kNoValue;
        return true;
    }
    bool ok = false;
    double v = chart().locale.toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok) {
        *wert = TChartSeries::kNoValue;
        // The marker is stored on failure too, so a caller such as Wert may ignore the result.
        return false;
    }
    *wert = v;
    return true;
}

namespace {

// A plain number (box plot, scatter, XY); an empty cell gives `leer`.
double Zahl(const TOvTChart& c, const TResultGrid& g, int col, int row, double leer) {
    // A number held by the grid is taken directly; only other cells are parsed as text. The test
    // for an empty cell has to precede ZellWert, which would return the no-value marker instead of
    // `leer`.
    double v = 0;
    if (g.Number(col, row, &v))
        return v;
    const QString text = g.Cell(col, row);
    if (text.trimmed().isEmpty())
        return leer;
    if (!c.ZellWert(text, &v))
        return TChartSeries::kNoValue;
    return v;
}

// A value cell (ZellWert), numbers taken as they are.
double Wert(const TOvTChart& c, const TResultGrid& g, int col, int row) {
    double v = 0;
    if (g.Number(col, row, &v))
        return v;
    c.ZellWert(g.Cell(col, row), &v); // a cell that is no number is drawn as no value
    return v;
}

} // namespace

// Greedy wrapping at blanks; a word is never split. With UmbruchBreite 10, "Alter in Jahren"
// becomes "Alter in", CR, "Jahren", because 5 + 2 is below 10 but 8 + 6 is not. At width 0 each
// word gets its own line.
QString TOvTChart::Umbrechen(const QString& text) const {
    const QStringList woerter = text.split(QLatin1Char(' '));
    QString ergebnis, zeile;
    // An empty first word, from a leading blank, must still count as a word. Otherwise the next
    // word would replace it and the blank would be lost.
    bool leer = true; // the line holds no word yet
    for (const QString& w : woerter) {
        // The joining blank is not part of the sum, so 4 + 5 at width 10 is accepted and gives a
        // line of ten characters.
        if (zeile.size() + w.size() < UmbruchBreite) {
            zeile = leer ? w : zeile + QLatin1Char(' ') + w;
        } else {
            ergebnis += zeile + QLatin1Char('\r');
            zeile = w;
        }
        leer = false;
    }
    ergebnis += zeile;
    // A first word as long as the width closes a line that is still empty and so leaves a CR at
    // the front. A trailing blank after a full line leaves one at the end in the same way.
    while (ergebnis.startsWith(QLatin1Char('\r')))
        ergebnis.remove(0, 1);
    while (ergebnis.endsWith(QLatin1Char('\r')))
        ergebnis.chop(1);
    return ergebnis;
}

// `axis` is the axis that carries the values: the left one for upright kinds, the bottom one for
// the horizontal bars (2 and 10).
void TOvTChart::WerteAchseVorbereiten(TChartAxis& axis) {
    TChart& c = chart();
    c.frameVisible = true;
    c.leftAxis.visible = c.bottomAxis.visible = true;
    c.walls.visible = true;
    c.view3D.orthogonal = true;
    c.view3D.depthPercent = 12; // the pack's 50 %
    // The very low minimum goes in first, so that the minimum does not lie above AchsenMax while
    // the maximum is being set. AchsenMin replaces it right after. Without a positive AchsenMax
    // the maximum is left to AchsenBereiche.
    if (AchsenMax > 0) {
        axis.setMinimum(-1000000);
        axis.setMaximum(AchsenMax);
    }
    axis.setMinimum(AchsenMin);
}

// Returns a styled series that is not yet in the chart; the caller owns it and passes it to
// addSeries. An unused kind gives null, after the axes have already been reset.
std::unique_ptr<TChartSeries> TOvTChart::SerieAnlegen(int art, int modus, bool xy, int breite) {
    TChart& c = chart();
    // Ranges left by an earlier kind are dropped before SerieGestalten sets new ones. This runs
    // for each series of a grid, so the final ranges can only be set after the last one, in
    // AchsenBereiche.
    c.leftAxis.setAutomatic();
    c.bottomAxis.setAutomatic();
    c.leftAxis.wholeSteps = c.bottomAxis.wholeSteps = false;
    c.clipPoints = true;
    // Must be stored before SerieGestalten runs, which reads the mode from this member and not
    // from a parameter.
    SerienMultiModus = modus;
    std::unique_ptr<TChartSeries> s;
    switch (art) {
    case 1: case 12: case 18: s = std::make_unique<TBarSeries>(false); break;
    case 2: case 10: s = std::make_unique<THorizBarSeries>(); break;
    case 3: case 19: s = std::make_unique<TPointSeries>(); break;
    case 4: case 20: s = std::make_unique<TLineSeries>(); break;
    case 5: s = std::make_unique<TAreaSeries>(); break;
    case 6: s = std::make_unique<TPieSeries>(); break;
    case 7: case 13: s = std::make_unique<TTableSeries>(); break;
    case 8: s = std::make_unique<TVertLineSeries>(true); break;
    case 9: s = std::make_unique<TVertLineSeries>(false); break;
    case 15: s = std::make_unique<TBoxPlotSeries>(); break;
    default: return nullptr; // kinds 11, 14, 16, 17 are not used
    }
    // SerieGestalten casts by `art` without checking, so the class created for a kind above and
    // the cast used for it there must be changed together.
    SerieGestalten(*s, art, xy, breite);
    // The text is worked out when it is asked for, so it follows the current MarksDecimals. The
    // lambda holds `this`, so the series must not outlive the chart.
    s->markText = [this](const TChartSeries& serie, int index, const QString&) { return MarkenText(serie, index); };
    return s;
}

// Works in two steps: first the axes and the 3D view for the kind, then the series itself, whose
// case may override what the first step set.
void TOvTChart::SerieGestalten(TChartSeries& serie, int art, bool xy, int breite) {
    TChart& c = chart();
    // Upright is the default; the horizontal bars, pies, tables and kind 8 clear it below.
    // AchsenBereiche reads it to decide which axis gets the value range.
    WerteSenkrecht = true;
    switch (art) {
    case 1: case 3: case 4: case 5: case 9: case 12: case 15: case 18: case 19: case 20:
        WerteAchseVorbereiten(c.leftAxis);
        break;
    case 2: case 10:
        WerteAchseVorbereiten(c.bottomAxis);
        break;
    case 6:
        c.view3D.orthogonal = false;
        c.view3D.depthPercent = 7; // the pack's 30 %
        break;
    default: break;
    }
    // The pointer grows with the chart's width but stays at least 2: a width of 1500 gives 6, or 5
    // in XY mode.
    const int groesse = qMax(2, qRound(breite / (xy ? 300.0 : 250.0)));
    const int balken = Flaechentreu ? 100 : BalkenBreite;
    // Null for kinds that are not bars. The cases that use `bar` rely on the horizontal series
    // being a TBarSeries too.
    auto* bar = dynamic_cast<TBarSeries*>(&serie);
    switch (art) {
    case 1: case 18:
        bar->barWidthPercent = balken;
        serie.marks.visible = WerteZeigen;
        bar->hatchByIndex = Schraffiert;
        bar->fillStyle = TFillStyle::Solid;
        bar->multiMode = Mehrfach(SerienMultiModus);
        break;
    case 2:
        bar->barWidthPercent = balken;
        serie.marks.visible = WerteZeigen;
        bar->fillStyle = Schraffiert ? TFillStyle::ForwardDiagonal : TFillStyle::Solid;
        WerteSenkrecht = false;
        bar->multiMode = Mehrfach(SerienMultiModus);
        c.leftAxis.setMinimum(-0.5);
        c.bottomAxis.autoMinimum = false;
        break;
    case 3: {
        auto* p = static_cast<TPointSeries*>(&serie);
        p->pointer.visible = true;
        p->pointer.size = groesse;
        if (xy)
            p->pointer.style = TPointerStyle::Circle;
        break;
    }
    case 4: {
        auto* l = static_cast<TLineSeries*>(&serie);
        l->pointer.visible = true;
        l->pointer.size = Flaechentreu ? 1 : groesse;
        if (xy)
            l->pointer.style = TPointerStyle::Circle;
        l->lineWidth = 2;
        serie.marks.clip = true;
        serie.marks.visible = WerteZeigen;
        break;
    }
    case 5: {
        auto* a = static_cast<TAreaSeries*>(&serie);
        a->fillStyle = Schraffiert ? TFillStyle::ForwardDiagonal : TFillStyle::Solid;
        serie.marks.visible = WerteZeigen;
        // Areas have no side-by-side form, so every mode but the two stacked ones draws them over
        // one another.
        a->multiMode = SerienMultiModus == 3 ? TMultiMode::Stacked
                       : SerienMultiModus == 4 ? TMultiMode::Stacked100
                                               : TMultiMode::None;
        break;
    }
    case 6: {
        auto* p = static_cast<TPieSeries*>(&serie);
        p->hatchByIndex = Schraffiert;
        p->circled = true;
        serie.marks.visible = WerteZeigen;
        WerteSenkrecht = false;
        break;
    }
    case 7: WerteSenkrecht = false; break;
    case 8: {
        WerteSenkrecht = false;
        serie.marks.visible = true;
        // This cast, like the one for kind 9 below, relies on TVertLineSeries being derived from
        // TLineSeries.
        static_cast<TLineSeries*>(&serie)->lineWidth = 2;
        break;
    }
    case 9: case 20: {
        auto* l = static_cast<TLineSeries*>(&serie);
        l->pointer.size = groesse;
        l->pointer.visible = true;
        serie.marks.visible = true;
        l->lineWidth = 2;
        break;
    }
    case 10: case 12:
        bar->barWidthPercent = balken;
        serie.marks.visible = true;
        bar->fillStyle = Schraffiert ? TFillStyle::ForwardDiagonal : TFillStyle::Solid;
        if (art == 10)
            WerteSenkrecht = false;
        break;
    case 13:
        WerteSenkrecht = false;
        static_cast<TTableSeries*>(&serie)->Nachkommastellen = 3;
        break;
    case 19: {
        c.legend.visible = false;
        auto* p = static_cast<TPointSeries*>(&serie);
        p->pointer.style = TPointerStyle::Circle;
        p->pointer.size = qMax(2, qRound(breite / 300.0));
        break;
    }
    default: break;
    }
    serie.marks.font.setFamily(QStringLiteral("Arial"));
    // The base heights are negative, hence the minus sign: -12 at 50 % and Zoom 1.5 gives -9 and
    // so 9 pixels. The lower limit of 1 is needed because setPixelSize accepts only sizes above 0.
    serie.marks.font.setPixelSize(qMax(1, -qRound(BasisHoehen[ceMarken] * GroessenProzent[6] / 100.0 * Zoom)));
    // Lines and areas keep one colour throughout. GridDarstellen switches this off again for grids
    // with several value columns.
    serie.colorEachPoint = art != 4 && art != 5;
}

// Row 0 of the grid holds the headings and, except in scatter and XY charts, column 0 holds the
// labels. Kinds 15 and 19 have their own layouts; otherwise a grid of two columns gives one series
// and a wider one a series per value column. The old series are removed first, so pointers to them
// are invalid afterwards.
void TOvTChart::GridDarstellen(const TResultGrid& grid) {
    TChart& c = chart();
    c.removeAllSeries();
    c.legend.firstShown = 0;
    c.legend.colorBoxWidth = 10;
    // Tables also show the last row and column, which the other kinds leave out. With 6 rows a
    // table takes rows 1 to 5, a bar chart rows 1 to 4.
    const int T = (Art == 7 || Art == 13) ? 1 : 0;
    const int breite = width();
    // `r` is the grid row and starts at 1, the palettes at 0. Mode 1 returns an invalid QColor, so
    // no palette colour is passed on.
    auto punktFarbe = [&](int r, bool eigene) -> QColor {
        switch (FarbModus) {
        case 1: return QColor();
        case 2: return QColor(Qt::white);
        case 3: return TColorToQColor(Grau(r - 1));
        default: return TColorToQColor(eigene ? Farbe(r - 1) : Farbe(0));
        }
    };
    // An empty font name leaves the font of the table series as it is.
    auto tabelleEinrichten = [&](TTableSeries& t) {
        t.inProzent = ProzentZeichen;
        if (!ZellSchrift.isEmpty())
            t.CellFont.setFamily(ZellSchrift);
        if (!LinksSchrift.isEmpty())
            t.LeftFont.setFamily(LinksSchrift);
        if (!ObenSchrift.isEmpty())
            t.TopFont.setFamily(ObenSchrift);
        if (!UntenSchrift.isEmpty())
            t.BottomFont.setFamily(UntenSchrift);
    };

    if (Art == 15) {
        auto s = SerieAnlegen(15, 1, false, breite);
        auto* box = static_cast<TBoxPlotSeries*>(c.addSeries(std::move(s)));
        box->color = Qt::red;
        const int n = grid.RowCount() - 2;
        if (n > 0) {
            // The labels share about 140 characters: 4 rows get 35 each, 10 rows 14. Above 140
            // rows the width is 0 and each word stands on its own line.
            UmbruchBreite = 140 / n;
            for (int r = 1; r <= n; ++r) {
                // A replacement text is used unwrapped here, whereas the single series below wraps
                // it as well.
                QString label = Umbrechen(Beschriftung(grid.Cell(0, r)));
                if (LegendenTexte.size() >= r)
                    label = LegendenTexte[r - 1];
                const double nv = TChartSeries::kNoValue;
                // Empty cells are passed as the no-value marker, so that a missing figure is not
                // mistaken for a 0.
                box->AddLMH(0, Zahl(*this, grid, 1, r, nv), Zahl(*this, grid, 2, r, nv),
                            Zahl(*this, grid, 3, r, nv), Zahl(*this, grid, 4, r, nv),
                            Zahl(*this, grid, 5, r, nv), label, punktFarbe(r, box->colorEachPoint));
            }
        }
    } else if (Art == 19) {
        auto* pts = c.addSeries(SerieAnlegen(19, 1, false, breite));
        pts->labelsOnAxis = false;
        const QColor fest = FarbModus == 1   ? QColor(Qt::red)
                            : FarbModus == 2 ? QColor(Qt::white)
                                             : TColorToQColor(Farbe(0));
        // The fixed colour is converted once here; each point then only copies the two stored
        // fields.
        TSeriesPoint fester;
        fester.setColor(fest);
        // One pass over the pairs (a million of them in a scatter chart of every record).
        pts->addPoints(grid.RowCount() - 1, [&](int i, TSeriesPoint& p) {
            // Point 0 comes from row 1, and the last row is included, unlike in the category
            // charts.
            const int r = i + 1;
            if (!grid.Number(0, r, &p.x))
                p.x = Zahl(*this, grid, 0, r, 0);
            if (!grid.Number(1, r, &p.y))
                p.y = Zahl(*this, grid, 1, r, 0);
            if (FarbModus == 3) {
                p.setColor(TColorToQColor(Grau(i)));
            } else {
                p.colorState = fester.colorState;
                p.rgb = fester.rgb;
            }
        });
        // The title takes the heading lines of both columns; empty parts between line breaks are
        // dropped.
        QStringList titel;
        for (const QString& zeile : grid.Cell(0, 0).split(QStringLiteral("\r\n")))
            if (!zeile.isEmpty())
                titel << zeile;
        if (!grid.Cell(1, 0).isEmpty())
            for (const QString& zeile : grid.Cell(1, 0).split(QStringLiteral("\r\n")))
                if (!zeile.isEmpty())
                    titel << zeile;
        c.title.lines = titel;
    } else if (grid.ColCount() == 2) {
        auto s = SerieAnlegen(Art, 1, XYModus, breite);
        if (!s)
            return;
        TChartSeries* serie = c.addSeries(std::move(s));
        serie->color = Qt::red;
        if (auto* t = dynamic_cast<TTableSeries*>(serie)) {
            t->Spalte = 1;
            t->Spalten = 1;
            t->HeadLine = {grid.Cell(0, 0), grid.Cell(1, 0)};
            tabelleEinrichten(*t);
        }
        if (XYModus) {
            serie->labelsOnAxis = false; // the labels name statistics in the legend, not positions
            serie->reserve(grid.RowCount());
            // Fewer texts than rows belong to the last points. With 11 rows and 3 texts, rows 8, 9
            // and 10 get texts 0, 1 and 2, and the points before them have no label. If there are
            // at least as many texts as rows, no point is labelled.
            const int m = int(LegendenTexte.size());
            const bool A = m >= grid.RowCount();
            int naechste = 0;
            QString label;
            for (int r = 1; r < grid.RowCount(); ++r) {
                if (m > 0 && !A && r > grid.RowCount() - m - 1)
                    label = LegendenTexte.value(naechste++);
                serie->addXY(Zahl(*this, grid, 0, r, 0), Zahl(*this, grid, 1, r, 0), label,
                             punktFarbe(r, serie->colorEachPoint));
            }
            // This is the index of the first labelled point: 11 - 3 - 1 = 7 is row 8. Without any
            // texts it is 10, just past the last point.
            c.legend.firstShown = A ? 0 : grid.RowCount() - m - 1;
            c.legend.colorBoxWidth = 0;
            QStringList titel;
            for (const QString& zeile : grid.Cell(0, 0).split(QStringLiteral("\r\n")))
                if (!zeile.isEmpty())
                    titel << zeile;
            c.title.lines = titel;
            if (!grid.Cell(1, 0).isEmpty())
                c.leftAxis.title = grid.Cell(1, 0);
        } else {
            const int n = grid.RowCount() + T - 2;
            if (n > 0) {
                UmbruchBreite = 140 / n;
                for (int r = 1; r <= n; ++r) {
                    QString label = Beschriftung(grid.Cell(0, r));
                    // With a single series LegendenTexte replaces the labels of the points; with
                    // several series it names the series and AchsenTexte replaces the labels.
                    if (LegendenTexte.size() >= r)
                        label = LegendenTexte[r - 1].isEmpty() ? QStringLiteral("  ") : LegendenTexte[r - 1];
                    if (Art != 7)
                        label = Umbrechen(label);
                    serie->add(Wert(*this, grid, 1, r), label, punktFarbe(r, serie->colorEachPoint));
                }
            }
        }
    } else {
        // Column 0 and, except for tables, the last column give no series: 5 columns make 3
        // series, or 4 in a table.
        const int m = grid.ColCount() - 2 + T;
        // The first table series collects the headings, the last row and the last column for the
        // whole table. The last column is only reached in the final pass, so the pointer is kept
        // until then.
        TTableSeries* erste = nullptr;
        for (int s = 0; s < m; ++s) {
            auto neu = SerieAnlegen(Art, MultiModus, false, breite);
            if (!neu)
                return;
            TChartSeries* serie = c.addSeries(std::move(neu));
            serie->title = Beschriftung(grid.Cell(s + 1, 0));
            if (auto* t = dynamic_cast<TTableSeries*>(serie)) {
                t->Spalte = s + 1;
                t->Spalten = grid.ColCount() - 1;
                t->LeftHeader = LinksKopf.join(QStringLiteral("\r\n"));
                t->BottomTitle = c.bottomAxis.title;
                tabelleEinrichten(*t);
                if (s == 0) {
                    erste = t;
                    for (int k = 0; k < grid.ColCount(); ++k) {
                        t->HeadLine << grid.Cell(k, 0);
                        t->SumRow << grid.Cell(k, grid.RowCount() - 1);
                    }
                }
                if (s == m - 1 && erste)
                    for (int r = 1; r < grid.RowCount(); ++r)
                        erste->SumCol << grid.Cell(s + 1, r);
            }
            // Overrides SerieGestalten: here the colour tells the series apart, not the points.
            serie->colorEachPoint = false;
            switch (FarbModus) {
            case 1: serie->color = Standardfarbe(s); break;
            case 2: serie->color = Qt::white; break;
            case 3: serie->color = TColorToQColor(Grau(s)); break;
            default: serie->color = TColorToQColor(Farbe(s)); break;
            }
            if (LegendenTexte.size() > s)
                serie->title = LegendenTexte[s].isEmpty() ? QStringLiteral("  ") : LegendenTexte[s];
            const int n = grid.RowCount() + T - 2;
            if (n <= 0)
                continue;
            UmbruchBreite = 140 / n;
            for (int r = 1; r <= n; ++r) {
                QString label = Beschriftung(grid.Cell(0, r));
                if (Art != 7)
                    label = Umbrechen(label);
                // Comes after the wrapping, so replacement texts keep their own line breaks.
                if (AchsenTexte.size() >= r)
                    label = AchsenTexte[r - 1].isEmpty() ? QStringLiteral("  ") : AchsenTexte[r - 1];
                serie->add(Wert(*this, grid, s + 1, r), label, punktFarbe(r, false));
            }
        }
    }
    if (T == 1 && c.seriesCount() > 0)
        TCustomTableSeries::SetChartDekor(c, false);
    // Has to follow the last added point, because the ranges are measured from the finished
    // series.
    AchsenBereiche();
    update();
}

void TOvTChart::AchsenBereiche() {
    TChart& c = chart();
    QList<TChartSeries*> alle;
    for (int i = 0; i < c.seriesCount(); ++i)
        if (c.series(i)->active)
            alle.append(c.series(i));
    // All active series are prepared with the complete list before the first range is read.
    for (auto* s : alle)
        s->prepare(alle);
    // Both start at 0, so a chart with only negative values gets the maximum 0 unless AchsenMax is
    // set.
    double maxWert = 0, maxPosition = 0;
    // Counts step in whole numbers: the automatic increment of an axis whose values are all whole
    // (and no shares) is at least 1.
    bool ganz = !ProzentZeichen;
    for (auto* s : alle) {
        const TValueRange r = s->valueRange();
        if (r.empty)
            continue;
        maxWert = qMax(maxWert, WerteSenkrecht ? r.maxY : r.maxX);
        maxPosition = qMax(maxPosition, r.maxX);
        // Stops at the first value with a fraction; no-value points do not count against whole
        // steps.
        for (int i = 0; ganz && i < s->count(); ++i) {
            const double v = s->markValue(i);
            ganz = TChartSeries::IsNoValue(v) || v == std::floor(v);
        }
    }
    c.leftAxis.wholeSteps = WerteSenkrecht && ganz;
    c.bottomAxis.wholeSteps = !WerteSenkrecht && ganz;
    // Leaves a tenth of the largest value as room above it. A largest value of 50 gives the
    // maximum 55 and the step 5; for 3 it is 3.3 and the step rounds to 0.
    const double maximum = AchsenMax != 0 ? AchsenMax : 1.1 * maxWert;
    // An increment that rounds to 0 leaves the axis its automatic increment.
    const double schritt = Schrittweite != 0 ? Schrittweite : std::round(maximum / 11);
    if (WerteSenkrecht) {
        c.leftAxis.setMaximum(maximum);
        c.leftAxis.increment = schritt;
        // Categories get 0.4 of a position as margin on both sides: positions up to 4 give -0.4 to
        // 4.4. Flaechentreu and the scatter chart keep the automatic range.
        const bool saeulen = Art == 1 || Art == 12 || Art == 18;
        if (saeulen && !Flaechentreu) {
            c.bottomAxis.setMinimum(-0.4);
            c.bottomAxis.setMaximum(maxPosition + 0.4);
        } else if (!Flaechentreu && Art != 19) {
            c.bottomAxis.setMaximum(maxPosition + 0.4);
            c.bottomAxis.setMinimum(-0.4);
        }
    } else {
        // Values now run along the bottom, so the two axis titles change places, and the bottom
        // one must be saved before it is overwritten. Each call swaps them again, so the titles
        // must be in their upright places before every build.
        const QString untenTitel = c.bottomAxis.title;
        c.bottomAxis.setMaximum(maximum);
        c.bottomAxis.increment = schritt;
        c.bottomAxis.title = c.leftAxis.title;
        c.leftAxis.setAutomatic();
        c.leftAxis.title = untenTitel;
    }
}
