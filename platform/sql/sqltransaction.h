// A transaction as an object: rolls back when destroyed without commit(). Nested transactions
// become savepoints, so an operation that opens its own transaction can run inside a caller's.
#pragma once
#include <QString>

class SqlDatabase;

class SqlTransaction {
public:
    explicit SqlTransaction(SqlDatabase& db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool isActive() const { return active_; }
    bool commit();
    void rollback();

private:
    SqlDatabase& db_;
    QString name_;
    bool active_ = false;
    bool outermost_ = false; // this savepoint began the transaction
};
