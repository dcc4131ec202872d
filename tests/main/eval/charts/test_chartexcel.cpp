// A chart's data in a workbook through the suite's spreadsheet writer, read back by LibreOffice:
// the header and every point's label and value as the chart's data table holds them.
#include "main/eval/charts/chartexcel.h"
#include "platform/chart/barseries.h"
#include "platform/chart/chart.h"
#include "tempdir.h"
#include "tooltest.h"

#include <gtest/gtest.h>

class ChartExcelTest : public TempDirTest {};

TEST_F(ChartExcelTest, TheChartsDataTableReadsBack) {
    if (!toolAvailable(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice missing";
    TChart chart;
    chart.locale = QLocale(QLocale::German, QLocale::Germany);
    auto* bars = chart.add<TBarSeries>();
    bars->title = QStringLiteral("Filiale; Süd");
    bars->add(12.5, QStringLiteral("Äpfel, rot"), Qt::red);
    bars->add(7, QStringLiteral("Birnen \"grün\""), Qt::blue);
    const QString datei = path(QStringLiteral("diagramm.xlsx"));
    const TExcelErgebnis e = ChartDataToExcel(chart, {}, datei);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    const TChartDataTable t = ChartDataTable(chart, {});
    QList<QStringList> erwartet{t.header};
    erwartet << t.rows;
    EXPECT_EQ(officeTabelle(datei, path()), erwartet);
    EXPECT_EQ(erwartet.size(), 3);
}
