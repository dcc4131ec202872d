// One series of a chart: its points (x, y, label, colour), title and colour, its value marks with
// the text hook, and what every kind of series answers: whether it uses the axes, the range of its
// values, how it draws itself and its marks, and the entries it gives the legend.
#pragma once
#include "platform/chart/chartcanvas.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>

// How several bar or area series of one chart share a category.
enum class TMultiMode { None, SideBySide, Stacked, Stacked100 };

struct TSeriesMarks {
    bool visible = false;
    QFont font;
    QColor color = Qt::black;
    QColor backColor = QColor(255, 255, 225);
    bool frameVisible = true;
    bool clip = false;  // marks outside the plot area are not drawn
    bool percent = false; // marks show the point's share of the series (pie)
};

// One point, kept small because a series may hold a million of them: its label lives in the
// series' label list (only points with a label take an entry), its own colour as an RGB value.
struct TSeriesPoint {
    enum ColorState : quint8 { SeriesColor, OwnColor, NoColor };
    double x = 0;
    double y = 0;
    QRgb rgb = 0;
    qint32 label : 30 = -1; // index into the series' labels, -1: none
    ColorState colorState : 2 = SeriesColor;
    // Its own colour; an invalid one leaves it the series' colour, a transparent one hides it.
    void setColor(const QColor& color) {
        if (color.isValid()) {
            colorState = color.alpha() == 0 ? NoColor : OwnColor;
            rgb = color.rgba();
        }
    }
};

static_assert(sizeof(TSeriesPoint) == 24, "a point takes 24 bytes");

struct TLegendEntry {
    QString text;
    QColor color;
    const TChartSeries* series = nullptr;
    int index = -1; // the point, or -1 for an entry that stands for the whole series
};

struct TValueRange {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool empty = true;
    void include(double x, double y) {
        if (empty) {
            minX = maxX = x;
            minY = maxY = y;
            empty = false;
            return;
        }
        minX = qMin(minX, x);
        maxX = qMax(maxX, x);
        minY = qMin(minY, y);
        maxY = qMax(maxY, y);
    }
};

class TChartSeries {
public:
    // A value at or above this marks a point without value: it is not drawn and has no mark.
    static constexpr double kNoValue = 1e301;
    static bool IsNoValue(double v) { return v >= 1e300; }
    // A colour that stands for "no colour": a point of this colour is not drawn.
    static QColor NoColor() { return QColor(0, 0, 0, 0); }

    // Turns a point's formatted mark text into the text shown (the chart's owner installs it).
    using MarkTextHook = std::function<QString(const TChartSeries& series, int index, const QString& text)>;

    TChartSeries() = default;
    virtual ~TChartSeries() = default;
    TChartSeries(const TChartSeries&) = delete;
    TChartSeries& operator=(const TChartSeries&) = delete;

    QString title;
    QColor color = Qt::red;
    bool colorEachPoint = false;
    bool active = true;
    bool showInLegend = true;
    bool labelsOnAxis = true; // the point labels stand on the category axis when it has them
    TSeriesMarks marks;
    MarkTextHook markText;
    int tag = 0;

    // Adds a point at the next position (the number of points so far); the value goes to y, or to x
    // for a series whose values run along the bottom axis. Returns the point's index.
    int add(double y, const QString& label = QString(), const QColor& color = QColor());
    int addXY(double x, double y, const QString& label = QString(), const QColor& color = QColor());
    // Adds `n` points without labels in one pass: fill(i, point) sets the values (and the colour)
    // of the i-th; the value range is taken on the way.
    template <class Fill> void addPoints(int n, Fill&& fill) {
        if (n <= 0)
            return;
        const bool leer = points_.isEmpty();
        points_.reserve(points_.size() + n);
        TValueRange r;
        for (int i = 0; i < n; ++i) {
            TSeriesPoint p;
            fill(i, p);
            if (!IsNoValue(p.y) && !IsNoValue(p.x))
                r.include(p.x, p.y);
            points_.append(p);
        }
        range_ = r;
        rangeValid_ = leer;
    }
    void clear();
    void reserve(int n) { points_.reserve(n); }
    int count() const { return int(points_.size()); }
    double x(int i) const { return points_.at(i).x; }
    double y(int i) const { return points_.at(i).y; }
    QString label(int i) const {
        const qint32 k = points_.at(i).label;
        return k < 0 ? QString() : labels_.at(k);
    }
    // True when the point is not drawn (its colour is "none").
    bool hidden(int i) const { return points_.at(i).colorState == TSeriesPoint::NoColor; }
    // The value of a point (y, or x for a series whose values run along the bottom axis) and its
    // category position (the other one).
    double value(int i) const { return horizontal() ? x(i) : y(i); }
    double position(int i) const { return horizontal() ? y(i) : x(i); }
    // The colour the point is drawn in (the series' colour when it has none of its own or the
    // series does not colour each point); NoColor() when it is not drawn.
    QColor pointColor(int i) const;
    bool hasLabels() const;

    // The value a point's mark shows (its y, or its x when the series runs along the bottom axis).
    virtual double markValue(int i) const { return value(i); }
    // The text of a point's mark: the value with up to three decimals and grouped thousands in the
    // chart's number format, passed through the text hook.
    QString markTextOf(int i, const QLocale& locale) const;

    // False for series that draw into the plot area without axes (pie, tables).
    virtual bool usesAxes() const { return true; }
    // True when the values run along the bottom axis (horizontal bars).
    virtual bool horizontal() const { return false; }
    // Category positions keep their labels on the category axis (bars, lines, areas).
    virtual bool categoryLabels() const { return true; }
    // Called before every drawing with all active series of the chart, so that bars and areas can
    // find their neighbours for side-by-side and stacked layouts.
    virtual void prepare(const QList<TChartSeries*>& all);
    // The range of the drawn values (stacks included) over the points with a value.
    virtual TValueRange valueRange() const;
    // Draws the series; records each point's shape on the canvas for the hit test.
    virtual void draw(TChartCanvas& canvas) = 0;
    // Draws the marks of the points with a value (when marks are visible).
    virtual void drawMarks(TChartCanvas& canvas);
    // The point's mark anchor and the side its mark stands on (0 above, 1 right, 2 centred).
    virtual QPointF markAnchor(const TChartCanvas& canvas, int i, int* side) const;
    // Entries this series gives the legend when the legend lists points, from point `from` on.
    virtual QList<TLegendEntry> pointEntries(int from = 0) const;
    // True when the legend of a chart with only this series lists its points.
    virtual bool legendListsPoints() const { return true; }
    // How far the automatic category axis reaches past the first and the last position.
    virtual double categoryPadding() const { return 0; }

    // Depth slice in 3D (set by prepare when series stand behind one another): slot of slots,
    // slot 0 in front.
    int depthSlot = 0;
    int depthSlots = 1;

protected:
    // The sums of the values of the series before `slot` in the group (the base of each point's
    // stack) and of all of them (the 100 % of each point), over `count` points.
    static void StackSums(const QList<TChartSeries*>& group, int slot, int count, QVector<double>& base,
                          QVector<double>& total);

    QVector<TSeriesPoint> points_;
    QStringList labels_;

private:
    // The plain range of the points, kept until the points change.
    mutable TValueRange range_;
    mutable bool rangeValid_ = false;
};

// Draws a mark box with its text centred on `anchor` (side 0: standing above it, 1: right of it).
QRect DrawMark(TChartCanvas& canvas, const TSeriesMarks& marks, const QString& text, QPointF anchor, int side);
