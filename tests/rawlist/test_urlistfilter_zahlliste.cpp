// The raw-data list's filter on a number offered as a list ("M"): a range keeps the records an
// equivalent SQL WHERE selects, as it does for a number question ("m").
#include "common/surveydb/surveygenerator.h"
#include "rawlist/filter/urlistfilter.h"
#include "rawlisttest.h"
#include "tooltest.h"

class UrlistZahllisteTest : public RawlistTest {};

TEST_F(UrlistZahllisteTest, ARangeOnANumberOfferedAsAListKeepsWhatSqlSelects) {
    TSurveyGenerator g;
    g.typen = QStringLiteral("mM");
    g.fragen = 2;
    g.antworten = 1500;
    g.seed = 11;
    g.leerProzent = 10;
    qdf = path(QStringLiteral("flt.qdf"));
    ASSERT_NO_FATAL_FAILURE(SurveyBuilder(tf).generate(qdf, g));
    TUrlistFilter flt;
    flt.setTableForm(&tf);
    for (int nr : {1, 2}) {
        SCOPED_TRACE(nr);
        for (int i = 1; i < tf.Fragenliste().count(); ++i) {
            tf.Fragenliste()[i]->Filter.clear();
            tf.Fragenliste()[i]->FilterAn = false;
        }
        TFrage& f = *tf.Fragenliste()[nr];
        f.Filter = QStringLiteral("100 .. 500");
        f.FilterAn = true;
        flt.SetFilterLogik(1);
        flt.FilterlisteAusFragen(true);
        flt.SetFilterAuswerten(true);
        QString err;
        ASSERT_TRUE(flt.FilterAnwenden(nullptr, &err)) << err.toStdString();
        const QString feld = QStringLiteral("\"R%1\"").arg(f.RefNrQ);
        const QString sql =
            QStringLiteral("SELECT count(*) FROM answers WHERE coalesce(%1 >= 100 AND %1 < 500.00001, 0)")
                .arg(feld);
        const std::string behalten =
            sqlite(qda(), QStringLiteral("SELECT count(*) FROM answers WHERE MX = 0")).toStdString();
        EXPECT_EQ(behalten, sqlite(qda(), sql).toStdString());
        EXPECT_NE(behalten, sqlite(qda(), QStringLiteral("SELECT count(*) FROM answers")).toStdString());
    }
}
