// A prepared statement on an open SqlDatabase. Values are bound, never spliced into the text.
// Typical use:
//   SqlQuery q(db, "SELECT a, b FROM t WHERE c = ?");
//   q.bind(1, 42);
//   if (!q.exec()) return error(q.lastError());
//   while (q.next()) use(q.value(0), q.doubleValue(1));
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class SqlDatabase;
struct sqlite3_stmt;

class SqlQuery {
public:
    explicit SqlQuery(SqlDatabase& db);
    SqlQuery(SqlDatabase& db, const QString& sql);
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;
    SqlQuery(SqlQuery&& other) noexcept;

    bool prepare(const QString& sql);
    bool isPrepared() const { return stmt_ != nullptr; }

    // 1-based positional binding, or by name (":name", "@name", "$name"). Binding to a statement
    // that already ran resets it first, so bind-then-exec works in a loop.
    bool bind(int index, const QVariant& value);
    bool bind(const QString& name, const QVariant& value);
    bool bindAll(const QVariantList& values);
    void clearBindings();
    // Typed binding for a statement run many times over (bulk inserts in one transaction): no
    // QVariant per value. Like bind(), a statement that already ran is made ready to run again.
    bool bindDouble(int index, double value);
    bool bindInt64(int index, qint64 value);
    bool bindNull(int index);
    bool bindText(int index, const QByteArray& utf8); // the bytes are copied

    // Runs the statement. A statement that returns rows stands before its first row; call next().
    // A statement without rows runs to completion here.
    bool exec();
    // Shorthand: bindAll(values) and exec().
    bool exec(const QVariantList& values);
    // Steps to the next row; false at the end or on error (see hasError()).
    bool next();
    // Makes the statement ready to run again with new bindings (bindings are kept).
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString& name) const;  // -1 when absent (case-insensitive)

    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    bool isNull(int column) const;
    double doubleValue(int column) const;  // NULL reads as 0
    qint64 intValue(int column) const;     // NULL reads as 0
    QString stringValue(int column) const; // NULL reads as ""

    QString lastError() const { return lastError_; }
    bool hasError() const { return !lastError_.isEmpty(); }
    sqlite3_stmt* handle() const { return stmt_; }

private:
    bool fail(const QString& what);
    bool readyToBind();
    bool bound(int rc, int index);
    void finalize();

    SqlDatabase* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString lastError_;
    bool pendingRow_ = false;   // exec() stepped onto the first row, next() returns it
    bool done_ = false;
};
