// The raw-data list's filter on a number offered as a list ("M"): a range keeps the records an
// equivalent SQL WHERE selects, as it does for a number question ("m").
#include "urlistfiltertest.h"

class UrlistZahllisteTest : public UrlistFilterTest {};

TEST_F(UrlistZahllisteTest, ARangeOnANumberOfferedAsAListKeepsWhatSqlSelects) {
    ASSERT_NO_FATAL_FAILURE(generieren(QStringLiteral("mM"), 2, 1500));
    for (int nr : {1, 2}) {
        SCOPED_TRACE(nr);
        alleAus();
        setFilter(nr, QStringLiteral("100 .. 500"));
        QString err;
        ASSERT_TRUE(laufen(1, &err)) << err.toStdString();
        const QString sql = QStringLiteral("SELECT count(*) FROM answers WHERE ") +
                            c(R(nr) + QStringLiteral(" >= 100 AND ") + R(nr) + QStringLiteral(" < 500.00001"));
        const std::string behalten =
            sqlite(qda(), QStringLiteral("SELECT count(*) FROM answers WHERE MX = 0")).toStdString();
        EXPECT_EQ(behalten, sqlite(qda(), sql).toStdString());
        EXPECT_NE(behalten, sqlite(qda(), QStringLiteral("SELECT count(*) FROM answers")).toStdString());
    }
}
