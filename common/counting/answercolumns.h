// The answer records of a survey read once, column by column, into compact arrays: the mark of
// every record (only records whose mark is 0 or empty take part in a count), optionally its rowid,
// and one AnswerColumn per requested answer field. Counting, statistics, cross tables and filters
// all run on these arrays, so each needs one pass over the answers table and no further queries.
//
// A large table is read on several threads at once, each over its own range of rowids on its own
// read-only connection to the same file; the result is the same as that of one pass.
#pragma once
#include "common/counting/answercolumn.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <vector>

class SqlDatabase;

class AnswerColumns {
public:
    // Reads `fields` (and the mark field) of every record of `table` in rowid order. Replaces what
    // the object held. False and `error` when a field or the table is missing or the read fails;
    // the object is then empty.
    bool load(SqlDatabase& db, const QString& table, const QString& markField, const QStringList& fields,
              QString* error = nullptr, bool withRowIds = false);
    // Reads further fields of the same records and adds them; the columns held stay as they are.
    // False with `error` (and nothing added) when a field is missing or the table no longer holds
    // the records read before.
    bool loadMore(SqlDatabase& db, const QString& table, const QStringList& fields, QString* error = nullptr);

    // Builds the set from arrays (tests, computed data): `marks` gives the mark of each record.
    void assign(const std::vector<double>& marks, std::vector<AnswerColumn> columns);
    // Adds a column of the same record count (false when the size differs).
    bool addColumn(AnswerColumn column);

    std::size_t rowCount() const { return marks_.size(); }
    int columnCount() const { return int(columns_.size()); }
    // Index of the field (case-insensitive), -1 when absent.
    int indexOf(const QString& field) const;
    // Columns keep their address while further columns are added.
    const AnswerColumn& column(int i) const { return columns_[std::size_t(i)]; }
    AnswerColumn& column(int i) { return columns_[std::size_t(i)]; }
    const AnswerColumn* column(const QString& field) const;
    QStringList fieldNames() const;

    // True for a mark that takes part in counting: 0, or empty (a record written without a mark
    // counts as one with mark 0).
    static bool counted(double mark) { return mark == 0.0 || AnswerColumn::missing(mark) || std::isnan(mark); }
    // Marks as read (missing = NULL); selected()[i] is 1 when record i takes part in counting.
    const AnswerColumn& marks() const { return marks_; }
    const std::vector<std::uint8_t>& selected() const { return selected_; }
    std::size_t selectedCount() const;
    // Changes whenever the selection changes. No two selections of the process, of this object or
    // of another, ever share a value, so a column keeps what it derives from one selection by it.
    std::uint64_t selectionVersion() const { return selectionVersion_; }
    // Changes the mark of record i in memory (the table is not written).
    void setMark(std::size_t i, double mark);
    const std::vector<std::int64_t>& rowIds() const { return rowIds_; }

    std::size_t memoryBytes() const;
    void clear();

    // Gives the memory of a held column back; the column is no longer found by its name (other
    // columns keep their address). False when the field is not held.
    bool dropColumn(const QString& field);
    // Answer columns read from a database by every object so far (marks and rowids not counted).
    static std::int64_t columnsRead();

private:
    struct Read;
    bool read(SqlDatabase& db, const QString& table, const QString& markField, const QStringList& fields,
              bool withRowIds, Read& out, QString* error);

    AnswerColumn marks_;
    std::vector<std::uint8_t> selected_;
    std::uint64_t selectionVersion_ = 0;
    std::vector<std::int64_t> rowIds_;
    std::uint64_t rowIdSum_ = 0; // tells whether a later read covers the same records
    std::deque<AnswerColumn> columns_;
};
