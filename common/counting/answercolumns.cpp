// Column-wise loading of answer records into compact arrays.
#include "common/counting/answercolumns.h"

#include "platform/sql/sqlcolumnreader.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <algorithm>

namespace {

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

bool AnswerColumns::load(SqlDatabase& db, const QString& table, const QString& markField,
                         const QStringList& fields, QString* error, bool withRowIds) {
    clear();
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
    if (!exists(markField))
        return fail(error, QStringLiteral("Feld %1 fehlt in %2").arg(markField, table));
    for (const QString& f : fields)
        if (!exists(f))
            return fail(error, QStringLiteral("Feld %1 fehlt in %2").arg(f, table));

    QString sql = QStringLiteral("SELECT rowid, ") + SqlDatabase::quoteIdentifier(markField);
    for (const QString& f : fields)
        sql += QStringLiteral(", ") + SqlDatabase::quoteIdentifier(f);
    sql += QStringLiteral(" FROM ") + SqlDatabase::quoteIdentifier(table) + QStringLiteral(" ORDER BY rowid");

    // The rowid range bounds the record count (both ends are found without a scan).
    SqlQuery range(db, QStringLiteral("SELECT min(rowid), max(rowid) FROM ") + SqlDatabase::quoteIdentifier(table));
    qint64 hint = 0;
    if (range.exec() && range.next() && !range.isNull(0))
        hint = range.intValue(1) - range.intValue(0) + 1;
    const std::size_t reserve = std::size_t(std::clamp<qint64>(hint, 0, 16'000'000));

    SqlColumnReader reader(db);
    if (!reader.start(sql, {}, true))
        return fail(error, reader.lastError());

    columns_.reserve(std::size_t(fields.size()));
    for (const QString& f : fields) {
        columns_.emplace_back(f);
        columns_.back().reserve(reserve);
    }
    marks_.setName(markField);
    marks_.reserve(reserve);
    selected_.reserve(reserve);
    if (withRowIds)
        rowIds_.reserve(reserve);

    // Blocks of rows, column by column: the mark first, then the fields.
    constexpr qint64 block = 1024;
    const std::size_t n = std::size_t(fields.size()) + 1;
    std::vector<double> buffer(n * std::size_t(block));
    std::vector<double*> cols(n);
    for (std::size_t c = 0; c < n; ++c)
        cols[c] = buffer.data() + c * std::size_t(block);
    std::vector<qint64> keys(withRowIds ? std::size_t(block) : 0);
    for (;;) {
        const qint64 got = reader.read(cols.data(), block, AnswerColumn::kMissing, withRowIds ? keys.data() : nullptr);
        if (got < 0) {
            const QString msg = reader.lastError();
            clear();
            return fail(error, msg);
        }
        const std::size_t m = std::size_t(got);
        if (withRowIds)
            rowIds_.insert(rowIds_.end(), keys.begin(), keys.begin() + std::ptrdiff_t(m));
        marks_.append(cols[0], m);
        for (std::size_t i = 0; i < m; ++i)
            selected_.push_back(counted(cols[0][i]) ? 1 : 0);
        for (std::size_t c = 1; c < n; ++c)
            columns_[c - 1].append(cols[c], m);
        if (got < block)
            break;
    }
    // Give back what a sparse rowid range reserved in vain.
    if (selected_.size() < reserve / 2) {
        marks_.shrink();
        selected_.shrink_to_fit();
        rowIds_.shrink_to_fit();
        for (AnswerColumn& c : columns_)
            c.shrink();
    }
    return true;
}

void AnswerColumns::assign(const std::vector<double>& marks, std::vector<AnswerColumn> columns) {
    clear();
    marks_.reserve(marks.size());
    selected_.reserve(marks.size());
    for (double m : marks) {
        marks_.append(m);
        selected_.push_back(counted(m) ? 1 : 0);
    }
    columns_ = std::move(columns);
}

bool AnswerColumns::addColumn(AnswerColumn column) {
    if (column.size() != rowCount())
        return false;
    columns_.push_back(std::move(column));
    return true;
}

int AnswerColumns::indexOf(const QString& field) const {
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
    selected_[i] = counted(mark) ? 1 : 0;
}

std::size_t AnswerColumns::memoryBytes() const {
    std::size_t n = marks_.memoryBytes() + selected_.capacity() + rowIds_.capacity() * 8;
    for (const AnswerColumn& c : columns_)
        n += c.memoryBytes();
    return n;
}

void AnswerColumns::clear() {
    marks_.clear();
    selected_ = {};
    rowIds_ = {};
    columns_ = {};
}
