// Table cursor keyed by rowid.
#include "platform/sql/sqltable.h"

#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

// Walks a table by running a fresh single-row SELECT for each move, so no statement stays open
// between calls. fetch() is the one place that loads a record: it joins the filter with the move's
// own condition and fills rowId_, values_ and eof_. edit() and append() begin a pending change,
// setValue() marks the fields it sets, and post() writes just those and reads the row back. A
// fetch while a change is pending cancels that change first.
SqlTable::SqlTable(SqlDatabase& db, const QString& tableName) : db_(db), table_(tableName) {}

// Ignored while open, since fields_ and index_ describe the table that was opened.
void SqlTable::setTableName(const QString& name) {
    if (state_ == State::Closed)
        table_ = name;
}

void SqlTable::setFilter(const QString& whereExpression, const QVariantList& params) {
    filter_ = whereExpression;
    filterParams_ = params;
}

bool SqlTable::fail(const QString& message) {
    lastError_ = message;
    db_.setError(message);
    return false;
}

bool SqlTable::refreshFields() {
    fields_ = db_.fields(table_);
    index_.clear();
    for (int i = 0; i < fields_.size(); ++i)
        index_.insert(fields_.at(i).name.toLower(), i);
    if (fields_.isEmpty())
        return fail(QStringLiteral("table %1 not found").arg(table_));
    // During open() the state is still Closed, so this is skipped and first() does the reading. In
    // Browse the old values_ may no longer line up with fields_. The filter applies to this fetch
    // too.
    if (state_ == State::Browse && !eof_ && rowId_ >= 0) {
        // The current record is read again in the new layout.
        const qint64 id = rowId_;
        fetch(QStringLiteral("rowid = ?"), {id}, QStringLiteral("ASC"));
    } else {
        // A record being edited keeps its values; fields added meanwhile read as empty.
        if (!values_.isEmpty())
            values_.resize(fields_.size());
        if (!touched_.isEmpty())
            touched_.resize(fields_.size(), false);
    }
    return true;
}

bool SqlTable::open() {
    close();
    if (!db_.isOpen())
        return fail(QStringLiteral("database not open"));
    if (!refreshFields())
        return false;
    // Must be set before first(), because fetch() refuses a closed table. An empty table still
    // opens: first() finds nothing and sets eof_, but lastError_ stays empty.
    state_ = State::Browse;
    first();
    return lastError_.isEmpty();
}

// The filter and its parameters are kept for the next open().
void SqlTable::close() {
    state_ = State::Closed;
    values_.clear();
    touched_.clear();
    rowId_ = -1;
    eof_ = true;
    lastError_.clear();
}

int SqlTable::fieldIndex(const QString& name) const { return index_.value(name.toLower(), -1); }

QString SqlTable::filterClause(const QString& extra) const {
    QStringList parts;
    // The parentheses hold an OR together. The filter a = 1 OR b = 2 becomes (a = 1 OR b = 2) AND
    // rowid > ?; without them, rows with a = 1 would match at any rowid.
    if (!filter_.isEmpty())
        parts << QLatin1Char('(') + filter_ + QLatin1Char(')');
    if (!extra.isEmpty())
        parts << extra;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// Loads the first matching row in the given rowid order. On false, lastError_ tells an error from
// a mere miss; a miss sets eof_ but leaves rowId_ and values_ as they were.
bool SqlTable::fetch(const QString& where, const QVariantList& params, const QString& order) {
    if (state_ == State::Closed)
        return fail(QStringLiteral("table not open"));
    // cancel() returns to Browse before it fetches, so the two functions call each other only one
    // level deep.
    if (state_ != State::Browse)
        cancel();
    lastError_.clear();
    // arg() with three arguments fills the places in one pass, so a percent sign with a digit
    // inside the filter is left alone.
    const QString sql = QStringLiteral("SELECT rowid, * FROM %1%2 ORDER BY rowid %3 LIMIT 1")
                            .arg(SqlDatabase::quoteIdentifier(table_), filterClause(where), order);
    SqlQuery q(db_);
    // The filter stands first in the WHERE clause, so its parameters must come first too.
    if (!q.prepare(sql) || !q.exec(filterParams_ + params))
        return fail(q.lastError());
    if (!q.next()) {
        if (q.hasError())
            return fail(q.lastError());
        eof_ = true;
        return false;
    }
    rowId_ = q.intValue(0);
    values_.resize(fields_.size());
    // Column 0 is the rowid, so field i sits in column i + 1. This relies on fields_ having the
    // column order of the table.
    for (int i = 0; i < fields_.size(); ++i)
        values_[i] = q.value(i + 1);
    eof_ = false;
    return true;
}

// Forgets the old position first, so that an empty result leaves no current record. The other
// moves keep the old one when they find nothing.
bool SqlTable::first() {
    rowId_ = -1;
    values_.clear();
    return fetch({}, {}, QStringLiteral("ASC"));
}

bool SqlTable::next() {
    if (eof_)
        return false;
    // Seeks the next higher rowid instead of counting steps, so gaps do no harm: at rowid 7, with
    // 8 to 11 deleted, the next record is 12.
    const qint64 from = rowId_;
    if (!fetch(QStringLiteral("rowid > ?"), {from}, QStringLiteral("ASC"))) {
        rowId_ = from;
        return false;
    }
    return true;
}

bool SqlTable::last() { return fetch({}, {}, QStringLiteral("DESC")); }

bool SqlTable::isEmpty() { return recordCount() == 0; }

bool SqlTable::locate(const QString& field, const QVariant& value) {
    if (fieldIndex(field) < 0)
        return fail(QStringLiteral("field %1 not found").arg(field));
    const QString col = SqlDatabase::quoteIdentifier(field);
    // In SQL a comparison with = NULL is never true, so empty fields need IS NULL.
    if (value.isNull() || !value.isValid())
        return fetch(col + QStringLiteral(" IS NULL"), {}, QStringLiteral("ASC"));
    return fetch(col + QStringLiteral(" = ?"), {value}, QStringLiteral("ASC"));
}

// The filter applies here as well: a row outside it counts as not found.
bool SqlTable::gotoRowId(qint64 rowId) { return fetch(QStringLiteral("rowid = ?"), {rowId}, QStringLiteral("ASC")); }

// Counts under the filter. -1 marks a failed query, as opposed to 0 for no rows.
qint64 SqlTable::recordCount() {
    SqlQuery q(db_);
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM %1%2").arg(SqlDatabase::quoteIdentifier(table_), filterClause({}))) ||
        !q.exec(filterParams_) || !q.next())
        return -1;
    return q.intValue(0);
}

QVariant SqlTable::value(int index) const { return index >= 0 && index < values_.size() ? values_.at(index) : QVariant(); }

QVariant SqlTable::value(const QString& field) const { return value(fieldIndex(field)); }

bool SqlTable::setValue(const QString& field, const QVariant& v) {
    if (state_ != State::Edit && state_ != State::Insert)
        return fail(QStringLiteral("table not in edit mode"));
    const int i = fieldIndex(field);
    if (i < 0)
        return fail(QStringLiteral("field %1 not found").arg(field));
    values_[i] = v;
    touched_[i] = true;
    return true;
}

bool SqlTable::edit() {
    if (state_ == State::Closed)
        return fail(QStringLiteral("table not open"));
    // When next() has run off the end, rowId_ and values_ still hold the last record, so it can be
    // edited.
    if (eof_ && rowId_ < 0)
        return fail(QStringLiteral("no current record"));
    state_ = State::Edit;
    touched_ = QList<bool>(fields_.size(), false);
    return true;
}

// rowId_ is left alone so that cancel() can return to the record shown before.
bool SqlTable::append() {
    if (state_ == State::Closed)
        return fail(QStringLiteral("table not open"));
    state_ = State::Insert;
    values_ = QVariantList(fields_.size());
    touched_ = QList<bool>(fields_.size(), false);
    return true;
}

// When the write fails, the state, the values and the touched marks stay, so the caller can
// correct the record and post again.
bool SqlTable::post() {
    if (state_ == State::Browse)
        return true;
    if (state_ == State::Closed)
        return fail(QStringLiteral("table not open"));
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < fields_.size(); ++i) {
        if (touched_.value(i)) {
            cols << SqlDatabase::quoteIdentifier(fields_.at(i).name);
            vals << values_.at(i);
        }
    }
    const QString table = SqlDatabase::quoteIdentifier(table_);
    SqlQuery q(db_);
    qint64 target = rowId_;
    if (state_ == State::Insert) {
        // With no field set, DEFAULT VALUES is needed because sqlite does not accept an empty
        // column list.
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, cols.join(QLatin1Char(',')),
                                           QStringList(QList<QString>(cols.size(), QStringLiteral("?"))).join(QLatin1Char(',')));
        if (!q.prepare(sql) || !q.exec(vals))
            return fail(q.lastError());
        target = db_.lastInsertRowId();
    } else if (!cols.isEmpty()) {
        // The separator carries the placeholders: fields a and b give SET a = ?, b = ? WHERE rowid
        // = ?. The rowid is therefore bound last.
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                .arg(table, cols.join(QStringLiteral(" = ?, ")));
        vals << rowId_;
        if (!q.prepare(sql) || !q.exec(vals))
            return fail(q.lastError());
    }
    // Has to come before the re-read; otherwise fetch() would take the change as still pending and
    // call cancel().
    state_ = State::Browse;
    touched_.clear();
    // Re-read so that defaults and conversions show as stored, keeping the filter out of it.
    const QString savedFilter = filter_;
    const QVariantList savedParams = filterParams_;
    // With the filter on, a record edited so that it no longer matches would seem to be missing.
    filter_.clear();
    filterParams_.clear();
    const bool ok = gotoRowId(target);
    filter_ = savedFilter;
    filterParams_ = savedParams;
    return ok || lastError_.isEmpty();
}

void SqlTable::cancel() {
    if (state_ == State::Edit || state_ == State::Insert) {
        state_ = State::Browse;
        touched_.clear();
        if (rowId_ >= 0) {
            const qint64 id = rowId_;
            fetch(QStringLiteral("rowid = ?"), {id}, QStringLiteral("ASC"));
        }
    }
}

bool SqlTable::deleteRecord() {
    if (state_ != State::Browse)
        cancel();
    if (eof_ || rowId_ < 0)
        return fail(QStringLiteral("no current record"));
    SqlQuery q(db_);
    if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(SqlDatabase::quoteIdentifier(table_))) ||
        !q.exec({rowId_}))
        return fail(q.lastError());
    const qint64 from = rowId_;
    // Deleting 5 out of 3, 5 and 9 moves to 9. With no later row eof_ is set and the result is
    // still true, as it speaks of the delete.
    if (!fetch(QStringLiteral("rowid > ?"), {from}, QStringLiteral("ASC")))
        rowId_ = from;
    return true;
}
