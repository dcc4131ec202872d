// Prepared statements.
#include "platform/sql/sqlquery.h"

#include "platform/sql/sqldatabase.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

// Carries one sqlite3 statement from compiling through binding and stepping to reading columns,
// and finalizes it on destruction. prepare() comes first; the bind functions pass through
// readyToBind(), exec() takes the first step, next() hands out the rows, and the column readers
// look at the row the statement stands on. pendingRow_ and done_ record how far a run has come, so
// that the first row is not lost and a finished statement is not started again by accident. Errors
// in preparing, binding and running go through fail(), which stores the text here and on the
// database.
SqlQuery::SqlQuery(SqlDatabase& db) : db_(&db) {}

SqlQuery::SqlQuery(SqlDatabase& db, const QString& sql) : db_(&db) { prepare(sql); }

SqlQuery::~SqlQuery() { finalize(); }

SqlQuery::SqlQuery(SqlQuery&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), lastError_(std::move(other.lastError_)), pendingRow_(other.pendingRow_),
      done_(other.done_) {
    // The statement now belongs to this object. If the source kept its pointer, both destructors
    // would finalize the same statement.
    other.stmt_ = nullptr;
}

void SqlQuery::finalize() {
    if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

// Returns false so that callers can write `return fail(...)`. Call it before any further sqlite
// call on this connection, because sqlite3_errmsg() describes the most recent one.
bool SqlQuery::fail(const QString& what) {
    sqlite3* h = db_->handle();
    lastError_ = what;
    if (h) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(h));
        // sqlite gives this text when its last call succeeded, as when the failure was found here
        // and not by sqlite.
        if (!msg.isEmpty() && msg != QLatin1String("not an error"))
            lastError_ += QStringLiteral(": ") + msg;
    }
    db_->setError(lastError_);
    return false;
}

// The previous statement goes first, so one object can serve several SQL texts in turn and a
// failed call leaves isPrepared() false. Only the first statement in the text is compiled; no tail
// pointer is passed to find a second.
bool SqlQuery::prepare(const QString& sql) {
    finalize();
    lastError_.clear();
    pendingRow_ = false;
    done_ = false;
    if (!db_->isOpen())
        return fail(QStringLiteral("database not open"));
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_->handle(), text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK) {
        finalize();
        return fail(QStringLiteral("prepare failed"));
    }
    // Blank text or a lone comment compiles without error but yields no statement.
    if (!stmt_)
        return fail(QStringLiteral("empty statement"));
    return true;
}

bool SqlQuery::readyToBind() {
    if (!stmt_)
        return fail(QStringLiteral("statement not prepared"));
    // After next() has handed out the first row both flags are false, so a loop left early shows
    // only in sqlite3_stmt_busy(). sqlite refuses to bind in the middle of a run. The reset keeps
    // values bound earlier, and later binds of the same round skip this block.
    if (pendingRow_ || done_ || sqlite3_stmt_busy(stmt_)) {
        // New values for a statement that already ran: make it ready to run again first.
        sqlite3_reset(stmt_);
        pendingRow_ = false;
        done_ = false;
    }
    return true;
}

bool SqlQuery::bound(int rc, int index) {
    return rc == SQLITE_OK || fail(QStringLiteral("bind %1 failed").arg(index));
}

bool SqlQuery::bindDouble(int index, double value) {
    return readyToBind() && bound(sqlite3_bind_double(stmt_, index, value), index);
}

bool SqlQuery::bindInt64(int index, qint64 value) {
    return readyToBind() && bound(sqlite3_bind_int64(stmt_, index, value), index);
}

bool SqlQuery::bindNull(int index) { return readyToBind() && bound(sqlite3_bind_null(stmt_, index), index); }

bool SqlQuery::bindText(int index, const QByteArray& utf8) {
    return readyToBind() && bound(sqlite3_bind_text64(stmt_, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                                      SQLITE_TRANSIENT, SQLITE_UTF8),
                                  index);
}

bool SqlQuery::bind(int index, const QVariant& v) {
    if (!readyToBind())
        return false;
    int rc;
    // An invalid variant and a typed null both become SQL NULL.
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar: rc = sqlite3_bind_int64(stmt_, index, v.toLongLong()); break;
        case QMetaType::ULong:
        // sqlite integers are signed, so a value above 9223372036854775807 is stored as the
        // negative number with the same bits: 18446744073709551615 becomes -1.
        case QMetaType::ULongLong: rc = sqlite3_bind_int64(stmt_, index, qint64(v.toULongLong())); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt_, index, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes sqlite copy the bytes during the call; b is gone before the
            // statement runs.
            rc = sqlite3_bind_blob64(stmt_, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        // Fixed-width text with the largest unit first, so that comparing the text gives the order
        // in time. No time zone is written.
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text(stmt_, index,
                                   v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8().constData(),
                                   -1, SQLITE_TRANSIENT);
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_text(stmt_, index, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        default: {
            const QByteArray s = v.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt_, index, s.constData(), sqlite3_uint64(s.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
    }
    return bound(rc, index);
}

bool SqlQuery::bind(const QString& name, const QVariant& value) {
    if (!stmt_)
        return fail(QStringLiteral("statement not prepared"));
    // The name must carry its prefix character as in the SQL. Parameters count from 1, so 0 can
    // only mean that the name is unknown.
    const int idx = sqlite3_bind_parameter_index(stmt_, name.toUtf8().constData());
    if (idx == 0)
        return fail(QStringLiteral("no parameter %1").arg(name));
    return bind(idx, value);
}

// Stops at the first failure with the earlier values already bound. Parameters beyond the end of
// the list keep what they had.
bool SqlQuery::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        if (!bind(i + 1, values.at(i)))
            return false;
    return true;
}

// Sets the parameters back to NULL, which reset() does not do.
void SqlQuery::clearBindings() {
    if (stmt_)
        sqlite3_clear_bindings(stmt_);
}

void SqlQuery::reset() {
    if (stmt_)
        sqlite3_reset(stmt_);
    pendingRow_ = false;
    done_ = false;
    lastError_.clear();
}

// Starts from the beginning even when an earlier run is only half read. The first step is taken
// here so that an error such as a violated constraint shows in the return value.
bool SqlQuery::exec() {
    // After a failed prepare() its stored error is passed on instead of the general message.
    if (!stmt_)
        return fail(lastError_.isEmpty() ? QStringLiteral("statement not prepared") : lastError_);
    sqlite3_reset(stmt_);
    lastError_.clear();
    pendingRow_ = false;
    done_ = false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        pendingRow_ = true;
        return true;
    }
    if (rc == SQLITE_DONE) {
        done_ = true;
        return true;
    }
    // With done_ set, a following next() returns false instead of stepping the failed statement
    // again.
    done_ = true;
    fail(QStringLiteral("statement failed"));
    sqlite3_reset(stmt_);
    return false;
}

bool SqlQuery::exec(const QVariantList& values) {
    if (stmt_)
        sqlite3_reset(stmt_);
    return bindAll(values) && exec();
}

bool SqlQuery::next() {
    // Stepping a finished statement would make sqlite run it again from the start, so done_ blocks
    // that until the next bind, exec() or reset().
    if (!stmt_ || done_)
        return false;
    // With two rows, exec() steps to row 1, the first next() only clears the flag, the second
    // steps to row 2 and the third meets SQLITE_DONE.
    if (pendingRow_) {
        pendingRow_ = false;
        return true;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    done_ = true;
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("step failed"));
    return false;
}

int SqlQuery::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

QString SqlQuery::columnName(int column) const {
    return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, column)) : QString();
}

// When several result columns share a name, the first one is returned.
int SqlQuery::columnIndex(const QString& name) const {
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant SqlQuery::value(int column) const {
    if (!stmt_)
        return {};
    // This is the type of the value stored in this row, not the declared column type, so one
    // column can give different variant types from row to row.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT: return stringValue(column);
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt_, column);
        const int n = sqlite3_column_bytes(stmt_, column);
        return QVariant(QByteArray(static_cast<const char*>(data), n));
    }
    default: return QVariant();
    }
}

QVariant SqlQuery::value(const QString& name) const {
    const int i = columnIndex(name);
    return i < 0 ? QVariant() : value(i);
}

bool SqlQuery::isNull(int column) const { return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

double SqlQuery::doubleValue(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }

qint64 SqlQuery::intValue(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

QString SqlQuery::stringValue(int column) const {
    if (!stmt_)
        return {};
    // The text must be fetched before its length: sqlite may convert the value for
    // sqlite3_column_text(), and the byte count has to be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int n = sqlite3_column_bytes(stmt_, column);
    return text ? QString::fromUtf8(text, n) : QString();
}
