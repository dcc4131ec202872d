// Transactions as savepoints that roll back unless committed.
#include "platform/sql/sqltransaction.h"

#include "platform/sql/sqldatabase.h"

SqlTransaction::SqlTransaction(SqlDatabase& db) : db_(db) {
    name_ = QStringLiteral("sp%1").arg(db_.nextSavepointId());
    outermost_ = !db_.inTransaction();
    active_ = db_.exec(QStringLiteral("SAVEPOINT ") + name_);
}

SqlTransaction::~SqlTransaction() { rollback(); }

bool SqlTransaction::commit() {
    if (!active_)
        return false;
    if (!db_.exec(QStringLiteral("RELEASE ") + name_))
        return false;
    active_ = false;
    return true;
}

void SqlTransaction::rollback() {
    if (!active_)
        return;
    const QString err = db_.lastError();
    const bool full = db_.lastErrorDiskFull();
    if (outermost_) {
        // the whole transaction goes: the file keeps every byte it had (also its change counter)
        db_.exec(QStringLiteral("ROLLBACK"));
    } else {
        db_.exec(QStringLiteral("ROLLBACK TO ") + name_);
        db_.exec(QStringLiteral("RELEASE ") + name_);
    }
    db_.restoreError(err, full); // keep the failure that led here
    active_ = false;
}
