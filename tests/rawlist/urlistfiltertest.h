// A generated survey for the raw-data list's filter tests, filters set on its question records, the
// run as the overall filter form's caller starts it, and the records kept as sqlite3 reads them.
#pragma once
#include "common/surveydb/surveygenerator.h"
#include "rawlist/filter/urlistfilter.h"
#include "rawlisttest.h"
#include "tooltest.h"

class UrlistFilterTest : public RawlistTest {
protected:
    // rowids of the records whose mark is 0, as sqlite3 reads them from the file.
    static QString behalten(const QString& qda) {
        return sqlite(qda,
                      QStringLiteral("SELECT group_concat(rowid) FROM (SELECT rowid FROM answers WHERE MX = 0 "
                                     "ORDER BY rowid)"));
    }
    static QString auswahl(const QString& qda, const QString& where) {
        return sqlite(qda, QStringLiteral("SELECT group_concat(rowid) FROM (SELECT rowid FROM answers WHERE ") +
                               where + QStringLiteral(" ORDER BY rowid)"));
    }

    void generieren(const QString& typen, int fragen, int antworten) {
        TSurveyGenerator g;
        g.typen = typen;
        g.fragen = fragen;
        g.antworten = antworten;
        g.seed = 11;
        g.leerProzent = 10;
        g.freitextProzent = 50;
        qdf = path(QStringLiteral("flt.qdf"));
        ASSERT_NO_FATAL_FAILURE(SurveyBuilder(tf).generate(qdf, g));
        flt.setTableForm(&tf);
    }
    TFrage& q(int nr) { return *tf.Fragenliste()[nr]; }
    QString R(int nr) { return QStringLiteral("\"R%1\"").arg(q(nr).RefNrQ); }
    QString I(int nr) { return QStringLiteral("CAST(%1 AS INTEGER)").arg(R(nr)); }
    void setFilter(int nr, const QString& filter, QChar typ = QLatin1Char(' '), bool an = true) {
        q(nr).Filter = filter;
        q(nr).FilterTyp = typ;
        q(nr).FilterAn = an;
    }
    void alleAus() {
        for (int i = 1; i < tf.Fragenliste().count(); ++i)
            setFilter(i, QString());
    }
    // As the overall filter form's caller does: the list from the question records, then the run.
    bool laufen(int logik, QString* err) {
        flt.SetFilterLogik(logik);
        flt.FilterlisteAusFragen(true);
        flt.SetFilterAuswerten(true);
        return flt.FilterAnwenden(nullptr, err);
    }
    // The run, and the records it keeps.
    QString anwenden(int logik) {
        QString err;
        EXPECT_TRUE(laufen(logik, &err)) << err.toStdString();
        return behalten(qda());
    }
    static QString c(const QString& bedingung) { return QStringLiteral("coalesce(%1, 0)").arg(bedingung); }

    TUrlistFilter flt;
};
