// Filter marks written in the background.
#include "common/counting/markenschreiber.h"

#include "common/counting/answercolumn.h"
#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

TMarkenSchreiber::~TMarkenSchreiber() { Warten(); }

void TMarkenSchreiber::Starten(const QString& datei, const QString& markFeld, std::vector<std::int64_t> rowIds,
                               std::vector<double> alt, std::vector<double> neu) {
    Warten();
    offen_ = std::async(std::launch::async, [datei, markFeld, rowIds = std::move(rowIds), alt = std::move(alt),
                                             neu = std::move(neu)] { return Schreiben(datei, markFeld, rowIds, alt, neu); });
}

bool TMarkenSchreiber::Laeuft() const {
    return offen_.valid() && offen_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool TMarkenSchreiber::Warten(QString* error) {
    if (!offen_.valid())
        return true;
    const Ergebnis e = offen_.get();
    geschrieben_ = e.geschrieben;
    if (!e.ok && error)
        *error = e.fehler;
    return e.ok;
}

TMarkenSchreiber::Ergebnis TMarkenSchreiber::Schreiben(const QString& datei, const QString& markFeld,
                                                       const std::vector<std::int64_t>& rowIds,
                                                       const std::vector<double>& alt, const std::vector<double>& neu) {
    Ergebnis e;
    auto fehler = [&](const QString& t) {
        e.ok = false;
        e.fehler = t;
        e.geschrieben = 0;
        return e;
    };
    if (rowIds.size() != neu.size() || alt.size() != neu.size())
        return fehler(QStringLiteral("Markierungen passen nicht zu den Datensätzen"));
    SqlDatabase db;
    if (!db.open(datei, SqlDatabase::OpenMode::ReadWrite))
        return fehler(db.lastError());
    // The changed pages stay in memory until the commit.
    db.exec(QStringLiteral("PRAGMA cache_size = -131072"));
    SqlTransaction tr(db);
    SqlQuery upd(db);
    if (!upd.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                         .arg(SurveySchema::TblAnswers, SqlDatabase::quoteIdentifier(markFeld))))
        return fehler(upd.lastError());
    for (std::size_t i = 0; i < neu.size(); ++i) {
        if (!AnswerColumn::missing(alt[i]) && alt[i] == neu[i])
            continue;
        upd.reset();
        if (!upd.bind(1, neu[i]) || !upd.bind(2, qint64(rowIds[i])) || !upd.exec())
            return fehler(upd.lastError());
        ++e.geschrieben;
    }
    if (!tr.commit())
        return fehler(db.lastError());
    return e;
}
