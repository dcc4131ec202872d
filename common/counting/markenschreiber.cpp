// Filter marks written in the background.
#include "common/counting/markenschreiber.h"

#include "common/counting/filterengine.h"
#include "platform/sql/sqldatabase.h"

// Runs one background write of changed marks at a time, holding its result in a future until
// Warten takes it. Starten and the destructor both wait first, so no write outlives the object or
// overlaps its successor.
TMarkenSchreiber::~TMarkenSchreiber() { Warten(); }

void TMarkenSchreiber::Starten(const QString& datei, const QString& markFeld, std::vector<std::int64_t> rowIds,
                               AnswerColumn alt, std::vector<double> neu) {
    Warten();
    // The task owns its copies and captures no member, so the caller may change its marks
    // meanwhile.
    offen_ = std::async(std::launch::async, [datei, markFeld, rowIds = std::move(rowIds), alt = std::move(alt),
                                             neu = std::move(neu)] { return Schreiben(datei, markFeld, rowIds, alt, neu); });
}

bool TMarkenSchreiber::Laeuft() const {
    // Checked first because wait_for on a future without a task is undefined.
    return offen_.valid() && offen_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool TMarkenSchreiber::Warten(QString* error) {
    if (!offen_.valid())
        return true;
    // get() empties the future, so a second call returns true at once.
    const Ergebnis e = offen_.get();
    geschrieben_ = e.geschrieben;
    if (!e.ok && error)
        *error = e.fehler;
    return e.ok;
}

TMarkenSchreiber::Ergebnis TMarkenSchreiber::Schreiben(const QString& datei, const QString& markFeld,
                                                       const std::vector<std::int64_t>& rowIds, const AnswerColumn& alt,
                                                       const std::vector<double>& neu) {
    Ergebnis e;
    SqlDatabase db;
    if (!db.open(datei, SqlDatabase::OpenMode::ReadWrite)) {
        e.ok = false;
        e.fehler = db.lastError();
        return e;
    }
    e.ok = MarkenSchreiben(db, markFeld, rowIds, alt, neu, &e.fehler, &e.geschrieben);
    // A failed write reports no changed records, whatever was counted before.
    if (!e.ok)
        e.geschrieben = 0;
    return e;
}
