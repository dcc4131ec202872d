// A frequency or mean-value table drawn as a chart: a white sheet with a shadow, a header row, a
// label column, right-aligned value cells, optional sums and titles, all scaled to fit the plot
// area. One series is one column of the table; the series of column 1 also draws the sheet, the
// headers, the labels and the sums. The size factors and the layout are shared by all table
// series of a drawing.
#pragma once
#include "platform/chart/chartseries.h"

#include <QFont>
#include <QStringList>

class TChart;

class TCustomTableSeries : public TChartSeries {
public:
    bool usesAxes() const override { return false; }
    bool categoryLabels() const override { return false; }
    bool legendListsPoints() const override { return false; }
    // Switches the chart's decorations that a table does not want: legend and frame shown and the
    // back wall filled when on, hidden and clear when off.
    static void SetChartDekor(TChart& chart, bool wert);
};

// The layout values of the table, recomputed by column 1 at every drawing.
struct TTableLayout {
    double TopFP = 1, LeftFP = 1, InnerFP = 1;
    int Spaltenbreite = 80, Zeilenhoehe = 24, KopfHoehe = 24, LabelBreite = 0;
    int VersatzX = 0, VersatzY = 0;
    double KopfFaktor = 1;
    int KopfWinkel = 0;
    double Skala = 1;
    bool gueltig = false; // false: the area is too small; nothing is drawn
};

class TTableSeries : public TCustomTableSeries {
public:
    TTableSeries();

    QFont CellFont, LeftFont, TopFont, BottomFont;
    int Spalte = 1;
    int Spalten = 1;
    QStringList HeadLine;
    QString BottomTitle;
    QString LeftHeader;
    QStringList SumRow, SumCol;
    bool inProzent = false;
    int Nachkommastellen = 0;
    double FontKorrektur = 1;

    static void SetTopFP(double v) { Layout().TopFP = v; }
    static void SetLeftFP(double v) { Layout().LeftFP = v; }
    static void SetInnerFP(double v) { Layout().InnerFP = v; }
    static TTableLayout& Layout();

    // The text of a value cell: empty for the no-value marker, "12,3%" in percent, else with
    // `Nachkommastellen` decimals (at most 10) in the locale's format.
    QString CellText(double value, const QLocale& locale) const;
    // Recomputes the shared layout for an area of that size (measured with the fonts).
    void Berechnen(int breite, int hoehe) const;

    void draw(TChartCanvas& canvas) override;

private:
    void drawBackground(TChartCanvas& canvas) const;
    QRect Bereich_;
};
