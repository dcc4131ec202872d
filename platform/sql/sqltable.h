// A table bound to a table name, used as a cursor the way survey code walks its tables:
// open/close, field definitions, first/next/eof, locate, append/edit/post/cancel, delete, record
// count. The cursor is keyed by rowid, so it stays valid while the table changes under it.
// For work over many records use set-based SQL (SqlQuery) instead of walking the cursor.
#pragma once
#include "platform/sql/sqlfield.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class SqlDatabase;

class SqlTable {
public:
    enum class State { Closed, Browse, Edit, Insert };

    SqlTable(SqlDatabase& db, const QString& tableName = {});

    void setTableName(const QString& name);  // only while closed
    QString tableName() const { return table_; }
    // Optional row restriction: a WHERE expression written by the program with "?" placeholders
    // for `params`. Takes effect at the next open() or first().
    void setFilter(const QString& whereExpression, const QVariantList& params = {});

    bool open();   // reads the field definitions and moves to the first record
    void close();  // a pending edit is cancelled
    bool isOpen() const { return state_ != State::Closed; }
    State state() const { return state_; }

    const QList<SqlField>& fieldDefs() const { return fields_; }
    int fieldIndex(const QString& name) const;  // -1 when absent (case-insensitive)
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // Re-reads the field definitions after columns were added or dropped.
    bool refreshFields();

    bool first();
    bool next();
    bool last();
    bool eof() const { return eof_; }
    bool isEmpty();
    // Moves to the first record (by rowid) whose `field` equals `value`.
    bool locate(const QString& field, const QVariant& value);
    // Moves to the record with this rowid.
    bool gotoRowId(qint64 rowId);
    qint64 rowId() const { return rowId_; }
    qint64 recordCount();

    QVariant value(const QString& field) const;
    QVariant value(int index) const;
    bool setValue(const QString& field, const QVariant& value);  // only in Edit or Insert

    bool edit();
    bool append();  // new empty record (defaults apply for fields left unset)
    bool post();    // writes the pending edit or insert
    void cancel();
    bool deleteRecord();  // deletes the current record and moves to the next one

    QString lastError() const { return lastError_; }

private:
    bool fail(const QString& message);
    bool fetch(const QString& where, const QVariantList& params, const QString& order);
    QString filterClause(const QString& extra) const;

    SqlDatabase& db_;
    QString table_;
    QString filter_;
    QVariantList filterParams_;
    State state_ = State::Closed;
    QList<SqlField> fields_;
    QHash<QString, int> index_;  // lower-case name -> column
    QVariantList values_;        // current record
    QList<bool> touched_;        // fields set during Edit/Insert
    qint64 rowId_ = -1;
    bool eof_ = true;
    QString lastError_;
};
