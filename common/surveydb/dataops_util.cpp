// Helpers shared by the data operations of the survey database module.
#include "common/surveydb/dataops_util.h"

#include <algorithm>

namespace DataOps {

// coalesce() yields its first argument that is not null, so its result is null only when all
// columns are. NULLIF turns an empty text into null first, so that it counts as empty too.
QString AllEmptyExpr(const QStringList& columns, const QString& prefix, bool textToo) {
    if (columns.isEmpty())
        return QStringLiteral("1");
    QStringList terms;
    for (const QString& c : columns) {
        const QString col = prefix + qi(c);
        terms << (textToo ? QStringLiteral("NULLIF(%1, '')").arg(col) : col);
    }
    // coalesce() takes at most 100 arguments here: larger lists are nested in groups.
    constexpr int chunk = 100;
    // Each round wraps groups of up to 100 terms until one is left: 250 columns become 3 terms,
    // then 1. A group of one, as with 101 columns, passes unwrapped because coalesce() needs at
    // least two arguments.
    while (terms.size() > 1) {
        QStringList next;
        for (int i = 0; i < terms.size(); i += chunk) {
            const QStringList part = terms.mid(i, chunk);
            next << (part.size() == 1 ? part.first() : QStringLiteral("coalesce(%1)").arg(part.join(QStringLiteral(", "))));
        }
        terms = next;
    }
    // A single column never enters the loop and gets NULL as its second argument here.
    QString single = terms.first();
    if (!single.startsWith(QLatin1String("coalesce(")))
        single = QStringLiteral("coalesce(%1, NULL)").arg(single);
    return single + QStringLiteral(" IS NULL");
}

QStringList RFields(SqlDatabase& db, const QString& table) {
    QStringList out;
    // "R12" passes, "R1a" does not. A bare "R" needs the length test, since all_of is true for an
    // empty range.
    for (const SqlField& f : db.fields(table))
        if (f.name.size() > 1 && f.name.at(0) == QLatin1Char('R') &&
            std::all_of(f.name.begin() + 1, f.name.end(), [](QChar c) { return c.isDigit(); }))
            out << f.name;
    return out;
}

void AntRefIndex(SqlDatabase& db) {
    if (db.isOpen() && !db.isReadOnly() && db.tableExists(QStringLiteral("openanswers")))
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS Antrefidx ON openanswers (AntRef)"));
}

GrosserCache::GrosserCache(SqlDatabase& db) : db_(db) {
    // Must be read before the next statement overwrites it.
    alt_ = db_.scalar(QStringLiteral("PRAGMA cache_size"));
    db_.exec(QStringLiteral("PRAGMA cache_size = -524288"));
}

GrosserCache::~GrosserCache() {
    if (alt_.isValid() && db_.isOpen())
        db_.exec(QStringLiteral("PRAGMA cache_size = %1").arg(alt_.toLongLong()));
}

} // namespace DataOps
