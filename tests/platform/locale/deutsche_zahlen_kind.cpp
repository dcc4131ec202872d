// Prints the numbers the programs show in their evaluation statistics, frequency tables, basic
// count, report and chart axis, after the start every program makes. Run by test_deutsche_zahlen
// under several language settings of the environment.
#include "main/eval/charts/ovtchart.h"
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/tabellen.h"
#include "platform/ui/programstart.h"
#include "rawlist/export/grundzaehlung.h"
#include "report/core/berichtskern.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgrammStartEinrichten(app);
    QTextStream aus(stdout);
    aus << "Statistik=" << StatistikText(2.2) << "|\n";
    aus << "Tabelle=" << ProzentText(1250, 1) << "|\n";
    TFrageZaehlung z;
    z.typ = QLatin1Char('s');
    z.itemAnzahl = 2;
    z.zaehler = {0, 3, 2};
    z.n = 5;
    z.N = 5;
    z.summe = 7;
    z.median = 1;
    aus << "Grundauswertung=" << ErgebnisText(z, TZaehlOptionen()) << "|\n";
    aus << "Bericht=" << BerichtsZahl(2.35) << "|\n";
    TOvTChart chart(nullptr, QSize(800, 600));
    aus << "Achse=" << chart.chart().valueLabel(2.5, 0.5) << "|\n";
    return 0;
}
