// Small helpers shared by the data operations of the survey database module: quoting of the
// program's own column names, SQL tests over many columns, number texts and the read-only check of
// a questions record's fields. Internal to the survey database library.
#pragma once
#include "platform/sql/sqldatabase.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace DataOps {

inline QString qi(const QString& name) { return SqlDatabase::quoteIdentifier(name); }

// An SQL expression that is true when every listed column is empty (NULL, or an empty text when
// `textToo`). Built from nested coalesce() calls so that hundreds of columns stay within SQLite's
// limits on function arguments and expression depth. True for an empty list.
QString AllEmptyExpr(const QStringList& columns, const QString& prefix = {}, bool textToo = false);

// The answer field names ("R" followed by a number) among the columns of a table, in field order.
QStringList RFields(SqlDatabase& db, const QString& table);

// Makes sure openanswers has its index on AntRef (look-ups of a record's free texts use it).
void AntRefIndex(SqlDatabase& db);

// A stored number as text in the program's number format (local decimal separator, up to 15
// significant digits, no group separators: 1234,5 rather than 1.234,5).
inline QString ZahlText(double v) {
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', 15);
}

// For the time of one operation over many records, lets SQLite keep up to 512 MB of pages in
// memory (fewer pages spilled to disk in the middle of a transaction); puts the previous setting
// back afterwards.
class GrosserCache {
public:
    explicit GrosserCache(SqlDatabase& db);
    ~GrosserCache();
    GrosserCache(const GrosserCache&) = delete;
    GrosserCache& operator=(const GrosserCache&) = delete;

private:
    SqlDatabase& db_;
    QVariant alt_;
};

} // namespace DataOps
