// Column-wise loading of answer records into compact arrays, on several connections at once.
#include "common/counting/answercolumns.h"

#include "common/counting/paralleltasks.h"
#include "platform/sql/sqlcolumnreader.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

std::atomic<std::int64_t> gelesenSpalten{0};
std::atomic<std::uint64_t> letzteAuswahl{0};

// A selection version no selection of the process had before.
std::uint64_t neueAuswahl() { return letzteAuswahl.fetch_add(1, std::memory_order_relaxed) + 1; }

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// What one range of records gave: the columns in the order asked for, the rowids.
struct Part {
    std::vector<AnswerColumn> columns;
    std::vector<std::int64_t> rowIds;
    std::uint64_t rowIdSum = 0;
    QString error;
    bool ok = false;
};

// Reads every row of `sql` (rowid first, then the value columns) into `part`.
bool readRows(SqlDatabase& db, const QString& sql, const QVariantList& params, std::size_t columns,
              std::size_t reserve, bool keepIds, Part& part) {
    SqlColumnReader reader(db);
    if (!reader.start(sql, params, true)) {
        part.error = reader.lastError();
        return false;
    }
    part.columns.assign(columns, AnswerColumn());
    for (AnswerColumn& c : part.columns)
        c.reserve(reserve);
    if (keepIds)
        part.rowIds.reserve(reserve);
    constexpr qint64 block = 256;
    std::vector<double> buffer(std::max<std::size_t>(columns, 1) * std::size_t(block));
    std::vector<double*> cols(columns);
    for (std::size_t c = 0; c < columns; ++c)
        cols[c] = buffer.data() + c * std::size_t(block);
    std::vector<qint64> keys(static_cast<std::size_t>(block));
    for (;;) {
        const qint64 got = reader.read(cols.data(), block, AnswerColumn::kMissing, keys.data());
        if (got < 0) {
            part.error = reader.lastError();
            return false;
        }
        const std::size_t m = std::size_t(got);
        for (std::size_t i = 0; i < m; ++i)
            part.rowIdSum += std::uint64_t(keys[i]);
        if (keepIds)
            part.rowIds.insert(part.rowIds.end(), keys.begin(), keys.begin() + std::ptrdiff_t(m));
        for (std::size_t c = 0; c < columns; ++c)
            part.columns[c].append(cols[c], m);
        if (got < block)
            break;
    }
    part.ok = true;
    return true;
}

} // namespace

struct AnswerColumns::Read {
    std::vector<AnswerColumn> columns; // the mark first when one was asked for
    std::vector<std::int64_t> rowIds;
    std::uint64_t rowIdSum = 0;
    std::size_t rows = 0;
};

bool AnswerColumns::read(SqlDatabase& db, const QString& table, const QString& markField, const QStringList& fields,
                         bool withRowIds, Read& out, QString* error) {
    if (!db.isOpen())
        return fail(error, QStringLiteral("Antworten-Datenbank ist nicht geöffnet"));
    if (!db.tableExists(table))
        return fail(error, QStringLiteral("Tabelle %1 fehlt").arg(table));
    // Field names must name real columns; they are quoted as identifiers, never taken as SQL.
    const QList<SqlField> present = db.fields(table);
    auto exists = [&](const QString& name) {
        for (const SqlField& f : present)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QStringList names;
    if (!markField.isEmpty())
        names << markField;
    names << fields;
    for (const QString& f : std::as_const(names))
        if (!exists(f))
            return fail(error, QStringLiteral("Feld %1 fehlt in %2").arg(f, table));

    const QString from = QStringLiteral(" FROM ") + SqlDatabase::quoteIdentifier(table);
    QString select = QStringLiteral("SELECT rowid");
    for (const QString& f : std::as_const(names))
        select += QStringLiteral(", ") + SqlDatabase::quoteIdentifier(f);
    select += from;
    const QString order = QStringLiteral(" ORDER BY rowid");

    // The rowid range bounds the record count. Each end in a query of its own: SQLite finds a lone
    // min() or max() at the end of the table, but scans every record for both in one query.
    const QString quotedTable = SqlDatabase::quoteIdentifier(table);
    SqlQuery range(db,
                   QStringLiteral("SELECT (SELECT min(rowid) FROM %1), (SELECT max(rowid) FROM %1)").arg(quotedTable));
    qint64 low = 0, high = -1;
    if (range.exec() && range.next() && !range.isNull(0)) {
        low = range.intValue(0);
        high = range.intValue(1);
    }
    // The span of rowids bounds the record count (held within the integer range).
    const qint64 span =
        high >= low ? qint64(std::min<std::uint64_t>(std::uint64_t(high) - std::uint64_t(low),
                                                     std::uint64_t(std::numeric_limits<qint64>::max() - 1))) + 1
                    : 0;
    const std::size_t columns = std::size_t(names.size());

    // Several connections read the file itself: only when there is one, and when this connection
    // holds no change of its own that they would not see.
    const QString file = db.path();
    const bool shared = !file.isEmpty() && file != QLatin1String(":memory:") && !file.startsWith(QLatin1String("file:")) &&
                        !db.inTransaction();
    const int tasks = shared && span > 0 ? CountCore::taskCount(std::size_t(span), CountCore::parallelism().readMinRecords) : 1;
    std::vector<Part> parts;
    if (tasks > 1) {
        parts.resize(std::size_t(tasks));
        const qint64 version = db.dataVersion();
        CountCore::runTasks(tasks, [&](int t) {
            const auto [a, b] = CountCore::taskRange(std::size_t(span), tasks, t);
            SqlDatabase reader;
            if (!reader.open(file, SqlDatabase::OpenMode::ReadOnly)) {
                parts[std::size_t(t)].error = reader.lastError();
                return;
            }
            reader.exec(QStringLiteral("PRAGMA cache_size = -256"));
            // Rowids may leave gaps: a range reserves no more than its share of a full table.
            const std::size_t reserve = std::min<std::size_t>(b - a, 16'000'000 / std::size_t(tasks));
            const qint64 last = t == tasks - 1 ? high : low + qint64(b) - 1;
            readRows(reader, select + QStringLiteral(" WHERE rowid >= ? AND rowid <= ?") + order,
                     {low + qint64(a), last}, columns, reserve, withRowIds, parts[std::size_t(t)]);
        });
        // Read again on this connection when a part failed or someone wrote in the meantime.
        const bool allRead = std::all_of(parts.begin(), parts.end(), [](const Part& p) { return p.ok; });
        if (!allRead || db.dataVersion() != version)
            parts.clear();
    }
    if (parts.empty()) {
        parts.resize(1);
        const std::size_t reserve = std::size_t(std::clamp<qint64>(span, 0, 16'000'000));
        if (!readRows(db, select + order, {}, columns, reserve, withRowIds, parts[0]))
            return fail(error, parts[0].error);
    }

    // Join the parts column by column, giving each part's memory back as soon as it is copied.
    std::size_t rows = 0;
    for (const Part& p : parts)
        rows += p.columns.empty() ? 0 : p.columns[0].size();
    out.rows = rows;
    out.columns.assign(columns, AnswerColumn());
    for (std::size_t c = 0; c < columns; ++c) {
        AnswerColumn& to = out.columns[c];
        to.setName(names.at(qsizetype(c)));
        if (parts.size() == 1) {
            to = std::move(parts[0].columns[c]);
            to.setName(names.at(qsizetype(c)));
        } else {
            AnswerColumn::Kind kind = AnswerColumn::Kind::Int8;
            for (const Part& p : parts)
                kind = std::max(kind, p.columns[c].kind());
            to.reserveAs(kind, rows);
            for (Part& p : parts) {
                to.append(p.columns[c]);
                p.columns[c].clear();
            }
            CountCore::releaseFreedMemory();
        }
        // Give back what a sparse rowid range reserved in vain.
        if (to.size() < std::size_t(std::max<qint64>(span, 0)) / 2)
            to.shrink();
    }
    if (withRowIds) {
        out.rowIds.reserve(rows);
        for (Part& p : parts) {
            out.rowIds.insert(out.rowIds.end(), p.rowIds.begin(), p.rowIds.end());
            std::vector<std::int64_t>().swap(p.rowIds);
        }
    }
    for (const Part& p : parts)
        out.rowIdSum += p.rowIdSum;
    gelesenSpalten += std::int64_t(fields.size());
    return true;
}

bool AnswerColumns::load(SqlDatabase& db, const QString& table, const QString& markField, const QStringList& fields,
                         QString* error, bool withRowIds) {
    clear();
    if (markField.isEmpty())
        return fail(error, QStringLiteral("Kein Markierungsfeld"));
    Read r;
    if (!read(db, table, markField, fields, withRowIds, r, error))
        return false;
    marks_ = std::move(r.columns[0]);
    selected_.resize(r.rows);
    marks_.visit([&](const auto* m, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            selected_[i] = counted(AnswerColumn::isNull(m[i]) ? AnswerColumn::kMissing : double(m[i])) ? 1 : 0;
    });
    selectionVersion_ = neueAuswahl();
    for (std::size_t c = 1; c < r.columns.size(); ++c)
        columns_.push_back(std::move(r.columns[c]));
    rowIds_ = std::move(r.rowIds);
    rowIdSum_ = r.rowIdSum;
    return true;
}

bool AnswerColumns::loadMore(SqlDatabase& db, const QString& table, const QStringList& fields, QString* error) {
    Read r;
    if (!read(db, table, QString(), fields, false, r, error))
        return false;
    if (r.rows != rowCount() || r.rowIdSum != rowIdSum_)
        return fail(error, QStringLiteral("Die Antworten haben sich geändert"));
    for (AnswerColumn& c : r.columns) {
        // A slot a dropped column left takes the new one; the others keep their address.
        auto frei = std::find_if(columns_.begin(), columns_.end(), [](const AnswerColumn& a) { return a.name().isEmpty(); });
        if (frei != columns_.end())
            *frei = std::move(c);
        else
            columns_.push_back(std::move(c));
    }
    return true;
}

bool AnswerColumns::dropColumn(const QString& field) {
    const int i = indexOf(field);
    if (i < 0)
        return false;
    AnswerColumn& c = columns_[std::size_t(i)];
    c.clear();
    c.setName(QString());
    return true;
}

std::int64_t AnswerColumns::columnsRead() { return gelesenSpalten.load(); }

void AnswerColumns::assign(const std::vector<double>& marks, std::vector<AnswerColumn> columns) {
    clear();
    marks_.reserve(marks.size());
    selected_.reserve(marks.size());
    for (double m : marks) {
        marks_.append(m);
        selected_.push_back(counted(m) ? 1 : 0);
    }
    selectionVersion_ = neueAuswahl();
    for (AnswerColumn& c : columns)
        columns_.push_back(std::move(c));
}

bool AnswerColumns::addColumn(AnswerColumn column) {
    if (column.size() != rowCount())
        return false;
    columns_.push_back(std::move(column));
    return true;
}

int AnswerColumns::indexOf(const QString& field) const {
    if (field.isEmpty())
        return -1;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name().compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const AnswerColumn* AnswerColumns::column(const QString& field) const {
    const int i = indexOf(field);
    return i < 0 ? nullptr : &columns_[std::size_t(i)];
}

QStringList AnswerColumns::fieldNames() const {
    QStringList out;
    for (const AnswerColumn& c : columns_)
        if (!c.name().isEmpty())
            out << c.name();
    return out;
}

std::size_t AnswerColumns::selectedCount() const {
    std::size_t n = 0;
    for (std::uint8_t s : selected_)
        n += s;
    return n;
}

void AnswerColumns::setMark(std::size_t i, double mark) {
    marks_.set(i, mark);
    const std::uint8_t s = counted(mark) ? 1 : 0;
    if (selected_[i] != s) {
        selected_[i] = s;
        selectionVersion_ = neueAuswahl();
    }
}

std::size_t AnswerColumns::memoryBytes() const {
    std::size_t n = marks_.memoryBytes() + selected_.capacity() + rowIds_.capacity() * 8;
    for (const AnswerColumn& c : columns_)
        n += c.memoryBytes();
    return n;
}

void AnswerColumns::clear() {
    marks_.clear();
    std::vector<std::uint8_t>().swap(selected_);
    selectionVersion_ = neueAuswahl();
    std::vector<std::int64_t>().swap(rowIds_);
    rowIdSum_ = 0;
    columns_.clear();
}
