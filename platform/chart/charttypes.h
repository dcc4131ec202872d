// The plain parts of a chart: texts (title, subtitle, foot), the legend, the two axes, the walls and
// the 3D view, and the part codes of the hit test. The chart (chart.h) owns one of each and lays
// them out at every drawing.
#pragma once
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QStringList>

// What a point of the chart shows, as the hit test reports it.
enum class TChartPart : int {
    None = 0,
    Legend = 1,
    Axis = 2,
    Series = 3,
    Title = 4,
    Foot = 5,
    ChartRect = 6, // inside the axes, with at least one series
    Marks = 7,
    SubTitle = 8,
};

// A block of text lines above or below the chart.
struct TChartText {
    QStringList lines;
    QFont font;
    QColor color = Qt::black;
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool frameVisible = false;
    QColor frameColor = Qt::black;
    QColor backColor; // invalid: no fill

    QString text() const { return lines.join(QLatin1Char('\n')); }
};

enum class TLegendAlignment { Left, Right, Top, Bottom };

struct TChartLegend {
    bool visible = true;
    TLegendAlignment alignment = TLegendAlignment::Right;
    // Placed freely with its top-left corner at `positionPercent` of the chart's width and height,
    // so that it keeps its place at every size; the plot area is then not narrowed for it.
    bool customPosition = false;
    QPointF positionPercent;
    // At the left or right: the top edge in percent of the height left beside the titles.
    int topPercent = 0;
    bool frameVisible = true;
    bool transparent = false; // no frame and no fill
    QColor color = Qt::white;
    QFont font;
    QColor fontColor = Qt::black;
    int firstShown = 0;    // entries before this one are left out
    int colorBoxWidth = 10; // 0: entries without colour box
    bool inverted = false;  // entries in reverse order
};

// One axis. Minimum and maximum are automatic unless switched off one by one; an increment of 0 (or
// one that would draw more labels than the axis can hold) is chosen automatically.
struct TChartAxis {
    bool visible = true;
    bool autoMinimum = true;
    bool autoMaximum = true;
    double minimum = 0;
    double maximum = 0;
    double increment = 0;
    // An automatic increment is a whole number (an axis of counts steps 1, 2, 5, ...).
    bool wholeSteps = false;
    bool labelsVisible = true;
    QFont labelFont;
    QColor labelColor = Qt::black;
    QString title;
    bool titleVisible = true;
    QFont titleFont;
    QColor titleColor = Qt::black;
    bool gridVisible = true;
    QColor gridColor = QColor(192, 192, 192);
    QColor axisColor = Qt::black;

    void setAutomatic() { autoMinimum = autoMaximum = true; }
    void setMinimum(double v) { autoMinimum = false; minimum = v; }
    void setMaximum(double v) { autoMaximum = false; maximum = v; }
};

struct TChartWalls {
    bool visible = true;          // back wall (and in 3D the left wall and the floor)
    QColor backColor = Qt::white;
    bool backSolid = true;        // false: the back wall is not filled
    QColor frameColor = Qt::black;
    QColor sideColor = QColor(224, 224, 224);  // left wall (3D)
    QColor floorColor = QColor(224, 224, 224); // bottom wall (3D)
};

struct TChart3D {
    bool enabled = false;
    int depthPercent = 15; // depth in percent of the smaller side of the plot area
    bool orthogonal = true;
};

// Margins in percent of the page's printable area, used when the chart is printed.
struct TChartPrintMargins {
    int left = 5, top = 5, right = 5, bottom = 5;
};
