// The baseline of the benchmarks that store answers: one prepared INSERT of each record into the
// answers table (mark 0, its time, data set number, source and one value per question) and one of
// its free texts into the open answers, all in one transaction on a file of its own.
#pragma once
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>

#include <vector>

// One record of the baseline: values by question number (index 0 unused; NaN stores a value all the
// same, as the plain insert does not look at it) and its free texts in question order.
struct TRohSatz {
    const std::vector<double>* werte = nullptr;
    const QStringList* texte = nullptr;
    QByteArray zeit;
};

// Inserts `zeilen` records given by satz(r) into `qda` (fields named by `antFelder`, 1..fragen; the
// questions whose letter in `typen` is 'f' carry texts) and returns the milliseconds, -1 on a failure.
template <typename SatzVon>
qint64 PlainInsert(const QString& qda, const QStringList& antFelder, const QString& typen, int fragen, int zeilen,
                   int quelle, SatzVon satz) {
    SqlDatabase db;
    if (!db.open(qda))
        return -1;
    QStringList cols{QStringLiteral("MX"), QStringLiteral("Time"), QStringLiteral("DatasetNr"), QStringLiteral("quelle")};
    QStringList textCols{QStringLiteral("AntRef")};
    for (int nr = 1; nr <= fragen; ++nr) {
        cols << SqlDatabase::quoteIdentifier(antFelder.at(nr));
        if (typen.at((nr - 1) % typen.size()) == QLatin1Char('f'))
            textCols << SqlDatabase::quoteIdentifier(antFelder.at(nr));
    }
    QElapsedTimer t;
    t.start();
    SqlTransaction tr(db);
    SqlQuery ins(db);
    SqlQuery insText(db);
    ins.prepare(QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                    .arg(cols.join(','), QStringList(cols.size(), QStringLiteral("?")).join(',')));
    insText.prepare(QStringLiteral("INSERT INTO openanswers (%1) VALUES (%2)")
                        .arg(textCols.join(','), QStringList(textCols.size(), QStringLiteral("?")).join(',')));
    for (int r = 0; r < zeilen; ++r) {
        const TRohSatz s = satz(r);
        int p = 1;
        ins.bindDouble(p++, 0);
        ins.bindText(p++, s.zeit);
        ins.bindInt64(p++, r + 1);
        ins.bindInt64(p++, quelle);
        for (int nr = 1; nr <= fragen; ++nr)
            ins.bindDouble(p++, (*s.werte)[static_cast<size_t>(nr)]);
        if (!ins.exec())
            return -1;
        int q = 1;
        insText.bindInt64(q++, db.lastInsertRowId());
        for (const QString& text : *s.texte)
            insText.bindText(q++, text.toUtf8());
        if (!insText.exec())
            return -1;
    }
    return tr.commit() ? t.elapsed() : -1;
}
