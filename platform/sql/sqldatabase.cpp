// SQLite connection.
#include "platform/sql/sqldatabase.h"

#include "platform/file/atomicfile.h"
#include "platform/file/gruppenordner.h"
#include "platform/sql/sqlquery.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {
// Wraps one SQLite connection: open() sets it up and proves it readable, close() drops what
// belongs to it, and the calls between build SQL and run it mostly through exec() and scalar().
// Failures leave their text in lastError_; noteDiskFull() also sorts out full disks and damaged
// files from SQLite's codes. Column lists are cached per table and checked against the schema
// version, and changes to watched tables are counted by SQLite's update hook. The callbacks hold
// this object's address, so it must outlive their use by the connection.
std::atomic<qint64> lastSerial{0};
}

SqlDatabase::~SqlDatabase() { close(); }

bool SqlDatabase::open(const QString& path, OpenMode mode) {
    close();
    // URI names are understood so that attach() can open a file read-only; a plain path that
    // happens to begin with "file:" is turned into a URI first and means the same file.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    switch (mode) {
    case OpenMode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    }
    sqlite3* db = nullptr;
    const QByteArray name = path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
                                ? QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded()
                                : path.toUtf8();
    // A database file this call makes gets the rights of a folder its group shares; its journals
    // take the database's rights from it.
    struct stat st {};
    // lstat() does not follow a symbolic link, so a link whose target is missing counts as present
    // and leaves neu false. Errors other than ENOENT also leave it false.
    const bool neu = mode == OpenMode::ReadWriteCreate && !path.isEmpty() &&
                     path != QLatin1String(":memory:") &&
                     ::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // must still be closed. The handle is null when memory ran out, and closing null does
        // nothing.
        lastError_ = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    if (neu && QFileInfo::exists(path) && !GruppenrechteGeben(path)) {
        lastError_ = SystemFehlerText(errno);
        sqlite3_close(db);
        return false;
    }
    // The members are set only from here on, so the failures above leave the object closed with
    // just lastError_ filled.
    db_ = db;
    // One atomic counter serves all connections of the process, so two threads opening at once
    // still get different numbers. The first is 1, which keeps 0 free for "closed".
    serial_ = ++lastSerial;
    path_ = path;
    lastError_.clear();
    damageSeen_ = false;
    sqlite3_extended_result_codes(db_, 1);
    // A statement that meets another connection's lock retries for up to 5000 ms before it fails
    // as busy.
    sqlite3_busy_timeout(db_, 5000);
    // A file that is not a database only shows itself on the first read.
    bool ok = false;
    scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &ok);
    if (!ok) {
        const QString err = lastError_;
        close();
        lastError_ = err;
        return false;
    }
    return true;
}

void SqlDatabase::setError(const QString& message) {
    lastError_ = message;
    noteDiskFull();
}

void SqlDatabase::noteDiskFull() {
    lastDiskFull_ = false;
    if (!db_)
        return;
    // Called right after a failed call, while SQLite still holds its codes.
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    const int sys = sqlite3_system_errno(db_);
    // This flag stays set until the next successful open(), while lastDiskFull_ is worked out
    // afresh for each failure.
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        damageSeen_ = true;
    // code is the primary result: SQLITE_IOERR_WRITE (778) masked with 0xff gives 10,
    // SQLITE_IOERR. An I/O error alone does not mean a full disk, so the system's own error has to
    // name space, file size or quota.
    lastDiskFull_ = code == SQLITE_FULL || (code == SQLITE_IOERR && (sys == ENOSPC || sys == EFBIG || sys == EDQUOT));
}

// Must be called after open(): without a connection the handler is only stored, and open() drops
// it again through close().
void SqlDatabase::setProgressHandler(int steps, std::function<bool()> handler) {
    progress_ = std::move(handler);
    if (db_)
        sqlite3_progress_handler(db_, progress_ ? steps : 0, progress_ ? &SqlDatabase::onProgress : nullptr, this);
}

int SqlDatabase::onProgress(void* self) {
    auto* db = static_cast<SqlDatabase*>(self);
    // SQLite interrupts the statement on a non-zero result, so the handler's true (go on) becomes
    // 0.
    return db->progress_ && !db->progress_() ? 1 : 0;
}

void SqlDatabase::close() {
    progress_ = nullptr;
    if (db_) {
        // Unlike sqlite3_close(), this does not refuse while statements are unfinalized; SQLite
        // then frees the connection after the last of them is finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    serial_ = 0;
    // A database opened later may have the same schema version, so column lists of this one must
    // not survive.
    fieldCache_.clear();
    watches_.clear();
    path_.clear();
}

bool SqlDatabase::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

bool SqlDatabase::exec(const QString& sql) {
    if (!db_) {
        lastError_ = QStringLiteral("database not open");
        return false;
    }
    // A rollback takes the schema back to a version number that may be handed out again.
    if (sql.contains(QLatin1String("ROLLBACK"), Qt::CaseInsensitive))
        fieldCache_.clear();
    char* err = nullptr;
    // Statements run in order up to the first error; outside a transaction, those before it keep
    // their effect.
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        lastError_ = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(db_));
        // The message was allocated by SQLite and must go back through its own free, which accepts
        // null.
        sqlite3_free(err);
        noteDiskFull();
        return false;
    }
    return true;
}

bool SqlDatabase::exec(const QString& sql, const QVariantList& params) {
    SqlQuery q(*this);
    if (!q.prepare(sql) || !q.exec(params)) {
        lastError_ = q.lastError();
        return false;
    }
    return true;
}

QVariant SqlDatabase::scalar(const QString& sql, const QVariantList& params, bool* ok) {
    SqlQuery q(*this);
    if (!q.prepare(sql) || !q.exec(params)) {
        lastError_ = q.lastError();
        if (ok) *ok = false;
        return {};
    }
    QVariant v;
    if (q.next())
        v = q.value(0);
    // An empty result counts as success with an invalid value; only an error while reading the row
    // makes ok false.
    if (ok) *ok = !q.hasError();
    if (q.hasError())
        lastError_ = q.lastError();
    return v;
}

bool SqlDatabase::attach(const QString& path, const QString& schema, bool readOnly) {
    // Encoding keeps special characters in a file name from being read as URI syntax: "a?b.db"
    // becomes "a%3Fb.db", so the only real query part is the one added below.
    QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    if (readOnly)
        uri += "?mode=ro";
    return exec(QStringLiteral("ATTACH DATABASE ? AS ") + quoteIdentifier(schema), {QString::fromUtf8(uri)});
}

bool SqlDatabase::detach(const QString& schema) {
    return exec(QStringLiteral("DETACH DATABASE ") + quoteIdentifier(schema));
}

QStringList SqlDatabase::attachedFields(const QString& schema, const QString& table) {
    QStringList names;
    SqlQuery q(*this, QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"));
    if (q.exec({table, schema}))
        while (q.next())
            names << q.stringValue(0);
    return names;
}

namespace {

// A key set as the SQL function sees it: the keys and where the last test ended, since most
// statements test the keys of a table in ascending order.
struct TSchluesselSatz {
    // Points at the caller's vector without copying it, so the vector must outlive the function's
    // definition.
    const std::vector<qint64>* keys;
    size_t pos = 0;
};

void imSchluesselSatz(sqlite3_context* ctx, int, sqlite3_value** args) {
    auto* satz = static_cast<TSchluesselSatz*>(sqlite3_user_data(ctx));
    const std::vector<qint64>& keys = *satz->keys;
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const qint64 x = sqlite3_value_int64(args[0]);
    // Only whole numbers can match: 2.5 reads as the integer 2, and 2.0 differs from 2.5, so the
    // result is 0. A stored 2.0 passes and is looked up as 2.
    if (sqlite3_value_double(args[0]) != double(x)) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    size_t& p = satz->pos;
    // Going forward, p just advances; a binary search is needed only when x is not above the key
    // before p. With keys 10, 20, 30, testing 20 moves p to 1, hits and leaves it at 2. Testing 25
    // stops at 30 and misses; testing 15 then finds keys[1] = 20 too large and searches again. The
    // size check comes first so that keys[p - 1] stays within the vector.
    if (p > 0 && (p > keys.size() || keys[p - 1] >= x))
        p = size_t(std::lower_bound(keys.begin(), keys.end(), x) - keys.begin());
    else
        while (p < keys.size() && keys[p] < x)
            ++p;
    sqlite3_result_int(ctx, p < keys.size() && keys[p] == x);
    if (p < keys.size() && keys[p] == x)
        ++p;
}

} // namespace

bool SqlDatabase::defineKeySet(const QString& name, const std::vector<qint64>& keys) {
    if (!db_)
        return false;
    // SQLite owns this object once it is passed on: it calls the deleter when the function is
    // replaced or removed, when the connection closes, and also when the registration fails. The
    // error path below must therefore not delete it.
    auto* satz = new TSchluesselSatz{&keys};
    const int rc = sqlite3_create_function_v2(db_, name.toUtf8().constData(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                              satz, &imSchluesselSatz, nullptr, nullptr,
                                              [](void* p) { delete static_cast<TSchluesselSatz*>(p); });
    if (rc != SQLITE_OK) {
        lastError_ = QString::fromUtf8(sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

// Passing null callbacks deletes the function, but only if name, argument count and encoding match
// those used in defineKeySet().
bool SqlDatabase::removeKeySet(const QString& name) {
    return db_ && sqlite3_create_function_v2(db_, name.toUtf8().constData(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                             nullptr, nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlDatabase::tableExists(const QString& table) const {
    auto* self = const_cast<SqlDatabase*>(this);
    return self->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                        {table})
               .toLongLong() > 0;
}

QStringList SqlDatabase::tables() const {
    QStringList out;
    auto* self = const_cast<SqlDatabase*>(this);
    SqlQuery q(*self, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    if (q.exec())
        while (q.next())
            out << q.stringValue(0);
    return out;
}

// The reference points into fieldCache_, and looking up another table may insert there and
// invalidate it. Callers should copy what they need or use it at once, as the three methods below
// do.
const SqlDatabase::TableFields& SqlDatabase::tableFields(const QString& table) const {
    auto* self = const_cast<SqlDatabase*>(this);
    const qint64 schema = self->scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    TableFields& t = fieldCache_[table.toLower()];
    if (t.schema == schema && schema > 0)
        return t;
    t = TableFields{};
    SqlQuery q(*self, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"));
    q.bind(1, table);
    if (!q.exec())
        return t;
    while (q.next()) {
        SqlField f;
        f.name = q.stringValue(0);
        f.type = q.stringValue(1);
        f.notNull = q.intValue(2) != 0;
        if (!q.isNull(3))
            f.defaultValue = q.value(3);
        // pk is the column's place in the primary key counted from 1, and 0 outside it, so each
        // column of a composite key is marked.
        f.primaryKey = q.intValue(4) != 0;
        t.lower.insert(f.name.toLower());
        t.fields << f;
    }
    // Stamped only after a complete read: a list cut short by an error keeps -1 and is read again
    // on the next call. A missing table is kept as an empty list until the schema changes.
    if (!q.hasError())
        t.schema = schema;
    return t;
}

QList<SqlField> SqlDatabase::fields(const QString& table) const { return tableFields(table).fields; }

QSet<QString> SqlDatabase::fieldNames(const QString& table) const { return tableFields(table).lower; }

bool SqlDatabase::hasField(const QString& table, const QString& field) const {
    return tableFields(table).lower.contains(field.toLower());
}

// Doubling keeps a quote inside the name from ending it: a"b becomes "a""b".
QString SqlDatabase::quoteIdentifier(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString SqlDatabase::quoteIdentifiers(const QStringList& names) {
    QStringList q;
    for (const QString& n : names)
        q << quoteIdentifier(n);
    return q.join(QLatin1Char(','));
}

static QString literalFor(const QVariant& v) {
    // Defaults in column definitions cannot be bound; only numbers and program-given texts occur.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return QString::number(v.toLongLong());
    // 17 significant digits bring back exactly the same double; 0.1 is written as
    // 0.10000000000000001.
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 17);
    default: {
        QString s = v.toString();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

QString SqlDatabase::columnDefinition(const SqlField& f) {
    QString def = quoteIdentifier(f.name);
    if (!f.type.isEmpty())
        def += QLatin1Char(' ') + f.type;
    if (f.primaryKey)
        def += QStringLiteral(" PRIMARY KEY");
    if (f.notNull)
        def += QStringLiteral(" NOT NULL");
    if (f.defaultValue.isValid() && !f.defaultValue.isNull())
        def += QStringLiteral(" DEFAULT ") + literalFor(f.defaultValue);
    return def;
}

// At most one field may have primaryKey set, since each such field gets its own PRIMARY KEY clause
// and SQLite accepts only one per table.
bool SqlDatabase::createTable(const QString& table, const QList<SqlField>& fieldList) {
    QStringList defs;
    for (const SqlField& f : fieldList)
        defs << columnDefinition(f);
    return exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(table), defs.join(QStringLiteral(", "))));
}

// SQLite refuses to add a PRIMARY KEY column, and refuses a NOT NULL column without a default when
// the table holds rows.
bool SqlDatabase::addColumn(const QString& table, const SqlField& field) {
    return exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdentifier(table), columnDefinition(field)));
}

bool SqlDatabase::dropColumn(const QString& table, const QString& column) {
    return exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteIdentifier(table), quoteIdentifier(column)));
}

qint64 SqlDatabase::recordCount(const QString& table) {
    bool ok = false;
    const QVariant v = scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(table)), {}, &ok);
    return ok ? v.toLongLong() : -1;
}

bool SqlDatabase::vacuum() { return exec(QStringLiteral("VACUUM")); }

// A damaged database yields descriptions of the problems instead of "ok", and a failed query
// yields an empty text, so both give false.
bool SqlDatabase::integrityOk() {
    return scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
}

qint64 SqlDatabase::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : -1; }

int SqlDatabase::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

// Asks SQLite instead of keeping a flag, because some errors, a full disk among them, can roll a
// transaction back by themselves.
bool SqlDatabase::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

// SQLite calls this while a statement is running, so it must not use the connection. Tables of the
// same name in temp or attached databases are not counted. A rollback does not take counts back,
// so a raised count means the data may have changed.
void SqlDatabase::onUpdate(void* self, int, const char* database, const char* table, long long) {
    auto* d = static_cast<SqlDatabase*>(self);
    if (!table || !database || std::strcmp(database, "main") != 0)
        return;
    for (Watch& w : d->watches_)
        if (sqlite3_stricmp(table, w.table.constData()) == 0)
            ++w.changes;
}

int SqlDatabase::onAuthorize(void* self, int action, const char* a3, const char*, const char* database, const char*) {
    // A DELETE of a watched table runs record by record, so that the update hook sees every record
    // (SQLite otherwise empties a table without WHERE in one step, past the hook).
    if (action != SQLITE_DELETE || !a3 || !database || std::strcmp(database, "main") != 0)
        return SQLITE_OK;
    // For a DELETE, SQLITE_IGNORE does not block the deletion; it only turns off the shortcut that
    // empties the table in one step.
    for (const Watch& w : static_cast<SqlDatabase*>(self)->watches_)
        if (sqlite3_stricmp(a3, w.table.constData()) == 0)
            return SQLITE_IGNORE;
    return SQLITE_OK;
}

void SqlDatabase::watchTable(const QString& table) {
    // A table already watched keeps its running count, so a second caller does not reset what the
    // first one compares against.
    if (!db_ || changesTo(table) >= 0)
        return;
    watches_.push_back({table.toUtf8(), 0});
    // A connection has one update hook and one authorizer, so both are installed with the first
    // table only, and the callbacks go through watches_ on each call.
    if (watches_.size() == 1) {
        sqlite3_update_hook(db_, &SqlDatabase::onUpdate, this);
        // Setting an authorizer expires the statements prepared so far; they take it up when they
        // are prepared again.
        sqlite3_set_authorizer(db_, &SqlDatabase::onAuthorize, this);
    }
}

qint64 SqlDatabase::changesTo(const QString& table) const {
    const QByteArray t = table.toUtf8();
    for (const Watch& w : watches_)
        if (sqlite3_stricmp(t.constData(), w.table.constData()) == 0)
            return w.changes;
    return -1;
}

qint64 SqlDatabase::dataVersion() {
    bool ok = false;
    const QVariant v = scalar(QStringLiteral("PRAGMA data_version"), {}, &ok);
    return ok && v.isValid() ? v.toLongLong() : -1;
}
