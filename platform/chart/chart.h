// A chart drawn with QPainter on any paint device: title, subtitle and foot, a legend at a side or
// freely placed, a left and a bottom axis with automatic or fixed range and increment, labels,
// titles and grid lines, walls and a 3D look, and the series (bars, points, lines, areas, pies
// and the suite's own kinds) with their value marks. Hooks run before the series are drawn and
// after the whole chart is drawn; the hit test names the part of the chart under a point.
#pragma once
#include "platform/chart/chartcanvas.h"
#include "platform/chart/chartseries.h"
#include "platform/chart/charttypes.h"
#include "platform/locale/programmlocale.h"

#include <QImage>
#include <QLocale>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

// Where the parts of the chart lay at the last drawing.
struct TChartLayout {
    QRect bounds;
    QRect title, subTitle, foot, legend;
    // The lines and font the title was drawn with: wrapped, or the font made smaller, to fit.
    QStringList titleLines;
    QFont titleFont;
    QRect plot;            // front plot area (inside the axes)
    QRect leftAxisArea;    // labels and title of the left axis
    QRect bottomAxisArea;  // labels and title of the bottom axis
    bool axes = false;     // axes and walls were drawn
    TAxisScale leftScale, bottomScale;
    QStringList leftLabels, bottomLabels; // the axis label texts drawn, in order
    QVector<TChartHit> hits;
    QVector<QRect> markRects;
    QVector<QRect> legendItems;
    int dx = 0, dy = 0;
};

class TChart {
public:
    TChart();
    virtual ~TChart();
    TChart(const TChart&) = delete;
    TChart& operator=(const TChart&) = delete;

    TChartText title, subTitle, foot;
    TChartLegend legend;
    TChartAxis leftAxis, bottomAxis;
    TChartWalls walls;
    TChart3D view3D;
    QColor backColor = Qt::white;
    QImage backImage; // drawn over the background inside the frame when set
    bool frameVisible = true;
    QColor frameColor = QColor(128, 128, 128);
    TChartPrintMargins printMargins;
    QLocale locale = ProgrammLocale();
    double lineScale = 1;   // pen widths and gaps (set with the font scale)
    bool clipPoints = true; // series are cut at the plot area

    // Series: the chart owns them and draws them in the order added.
    TChartSeries* addSeries(std::unique_ptr<TChartSeries> series);
    template <class S> S* add() { return static_cast<S*>(addSeries(std::make_unique<S>())); }
    int seriesCount() const { return int(series_.size()); }
    TChartSeries* series(int i) const { return series_.at(size_t(i)).get(); }
    void removeAllSeries();

    // Run with the painter just before the series are drawn (walls and axes stand) and after the
    // whole chart is drawn.
    std::function<void(TChart& chart, QPainter& painter)> onBeforeDrawSeries;
    std::function<void(TChart& chart, QPainter& painter)> onAfterDraw;

    // Draws the whole chart into the rectangle and remembers the layout.
    void draw(QPainter& painter, const QRect& rect);
    const TChartLayout& layout() const { return layout_; }

    // The part of the chart at a point of the last drawing; `series` and `index` name the series
    // and point for TChartPart::Series.
    TChartPart clickedPart(const QPoint& point, const TChartSeries** series = nullptr, int* index = nullptr) const;

    // The legend's entries as they would be drawn now (first shown entry and order applied).
    QList<TLegendEntry> legendEntries() const;

    // The scale an axis gets for a data range over a length of `pixels`: fixed ends where the axis
    // has them, else the data's ends widened by `padding`; a range without extent gets one; an
    // increment of 0, or one that would crowd more labels than fit, is chosen automatically (a
    // whole number on an axis with whole steps).
    static TAxisScale ComputeScale(const TChartAxis& axis, double dataMin, double dataMax, bool hasData,
                                   double padding, int pixels, int labelPixels);
    // The label text of a value on a numeric axis with the given increment.
    QString valueLabel(double value, double increment) const;

private:
    QList<TChartSeries*> activeSeries() const;
    // Draws a title, subtitle or foot at the top or bottom of `area`, wrapped at blanks and made
    // smaller where needed so that every line fits the area's width, and takes its room from the
    // area. `lines` and `font` receive what was drawn.
    void drawText(QPainter& p, const TChartText& text, QRect& area, bool atTop, QRect* out,
                  QStringList* lines = nullptr, QFont* font = nullptr);
    // The legend's rectangle; a legend at a side takes its room from the panel.
    QRect placeLegend(const QList<TLegendEntry>& entries, QRect& panel) const;
    void paintLegend(QPainter& p, const QList<TLegendEntry>& entries, const QRect& rect);
    QSize legendSize(const QList<TLegendEntry>& entries) const;

    std::vector<std::unique_ptr<TChartSeries>> series_;
    TChartLayout layout_;
};
