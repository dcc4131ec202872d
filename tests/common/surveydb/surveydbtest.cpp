// Survey fixtures for the survey database tests.
#include "surveydbtest.h"

#include "platform/sql/sqlquery.h"

// Creates a survey file and writes its questions straight into the questions table with one
// prepared INSERT, numbering them from 1 in list order. The module stays connected, so the caller
// can go on using it; sqlite looks into a file from outside through the command line tool.
QString SurveyTest::makeSurvey(TTableForm& tf, const QString& name, const QList<TestFrage>& fragen) {
    const QString qdf = path(name);
    EXPECT_TRUE(tf.FragebogenNeu(qdf, false)) << tf.LastError().toStdString();
    SqlDatabase& db = tf.FragenDB();
    SqlQuery ins(db);
    EXPECT_TRUE(ins.prepare(QStringLiteral(
        "INSERT INTO questions (Nr, Frage, Kurztext, Typ, Itemcount, Items, Shortitems, Minskala, Maxskala, "
        "MinWert, MaxWert, Stellen, Status, Gruppe, Sonstiges, descending, noCenter, Variable, Dropdown, Mandatory, "
        "nurlesen, hidden, Slider, SliderWertanzeige, SliderLabelanzeige) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, '0', ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0)")));
    int nr = 0;
    for (const TestFrage& f : fragen) {
        ++nr;
        // The top of the scale follows from its start and the item count: start 1 with 5 items
        // gives 5.
        EXPECT_TRUE(ins.exec({nr, f.frage, f.kurztext, QString(f.typ), f.items, f.itemsText, f.shortItems, f.minskala,
                              f.minskala + f.items - 1, f.status, f.sonstiges ? 1 : 0, f.descending ? 1 : 0}))
            << ins.lastError().toStdString();
    }
    // The rows went in by plain SQL, so the module has to refresh its own information afterwards.
    tf.UpdateInfos();
    return qdf;
}

QString SurveyTest::sqlite(const QString& file, const QString& command) {
    const ToolResult r = runTool(QStringLiteral("sqlite3"), {file, command});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    return QString::fromUtf8(r.out).trimmed();
}
