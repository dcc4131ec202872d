// One answer field of many answer records held in memory as a compact array. Values that are whole
// numbers are kept in the smallest integer type that holds all of them (8, 16 or 32 bits); a column
// with any other value is kept as doubles. A missing answer (NULL, or a stored value at or below
// -1.6e308) is kept as a sentinel and reads back as kMissing.
//
// Beside the values a column keeps what counting derives from them alone, made on first use and
// dropped when the column changes: the range of its answered values, and one sorted copy of them
// (for order statistics and number classes of columns that no small histogram covers), with the
// selection of the last filtered count over that copy.
#pragma once
#include "common/counting/sortedselection.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class AnswerColumn {
public:
    enum class Kind : std::uint8_t { Int8, Int16, Int32, Real };

    // The value a missing answer reads as, and the limit at or below which a value is no answer.
    static constexpr double kMissing = -1.7e308;
    static constexpr double kMissingLimit = -1.6e308;

    AnswerColumn() = default;
    explicit AnswerColumn(QString name) : name_(std::move(name)) {}
    AnswerColumn(const AnswerColumn& other);
    AnswerColumn& operator=(const AnswerColumn& other);
    AnswerColumn(AnswerColumn&&) noexcept = default;
    AnswerColumn& operator=(AnswerColumn&&) noexcept = default;

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    Kind kind() const { return kind_; }
    std::size_t size() const;
    void reserve(std::size_t n);
    // Readies an empty column for n values of storage type `kind` (for joining parts read apart).
    void reserveAs(Kind kind, std::size_t n);
    // Frees capacity beyond the values held.
    void shrink();
    // Empties the column and gives its memory back.
    void clear();

    // Appends one value; the column widens its storage when the value does not fit.
    void append(double v) {
        changed();
        switch (kind_) {
        case Kind::Int8:
            if (v > -128.0 && v <= 127.0) {
                const auto i = static_cast<std::int8_t>(v);
                if (double(i) == v) {
                    i8_.push_back(i);
                    return;
                }
            }
            break;
        case Kind::Int16:
            if (v > -32768.0 && v <= 32767.0) {
                const auto i = static_cast<std::int16_t>(v);
                if (double(i) == v) {
                    i16_.push_back(i);
                    return;
                }
            }
            break;
        case Kind::Int32:
            if (v > -2147483648.0 && v <= 2147483647.0) {
                const auto i = static_cast<std::int32_t>(v);
                if (double(i) == v) {
                    i32_.push_back(i);
                    return;
                }
            }
            break;
        case Kind::Real:
            if (v > kMissingLimit) {
                real_.push_back(v);
                return;
            }
            break;
        }
        appendSlow(v);
    }
    // Appends n values at once (a block read column-wise); values at or below kMissingLimit, and
    // NaN, are missing answers.
    void append(const double* values, std::size_t n);
    // Appends every value of `other` (widening this column when needed).
    void append(const AnswerColumn& other);
    void appendMissing();
    // Replaces value i (the storage widens when needed); kMissing or below stores a missing answer.
    void set(std::size_t i, double v);

    bool isMissing(std::size_t i) const { return value(i) <= kMissingLimit; }
    // Value i; kMissing for a missing answer.
    double value(std::size_t i) const;
    // Bytes held by the values (the sorted copy, when made, not included).
    std::size_t memoryBytes() const;

    static bool missing(double v) { return v <= kMissingLimit; }

    // Calls f(const T* data, std::size_t n) with the column's own storage type T
    // (std::int8_t, std::int16_t, std::int32_t or double). Use nullOf<T>() / isNull() inside.
    template <class F>
    decltype(auto) visit(F&& f) const {
        switch (kind_) {
        case Kind::Int8: return f(i8_.data(), i8_.size());
        case Kind::Int16: return f(i16_.data(), i16_.size());
        case Kind::Int32: return f(i32_.data(), i32_.size());
        case Kind::Real: break;
        }
        return f(real_.data(), real_.size());
    }

    template <class T>
    static constexpr T nullOf() {
        if constexpr (std::is_floating_point_v<T>)
            return T(kMissing);
        else
            return std::numeric_limits<T>::min();
    }
    template <class T>
    static bool isNull(T v) {
        if constexpr (std::is_floating_point_v<T>)
            return v <= kMissingLimit || std::isnan(v);
        else
            return v == std::numeric_limits<T>::min();
    }

    // --- what counting derives from the values (made on first use, kept until the column changes;
    // make them on one thread before several threads read the column)

    struct Range {
        std::size_t answered = 0; // values that are not missing
        double min = 0, max = 0;  // of the answered values; 0 when there are none
    };
    const Range& range() const;

    // The answered values in ascending order, each with the index of its record.
    struct Sorted {
        std::vector<double> values;
        std::vector<std::uint32_t> rows;
    };
    const Sorted& sorted() const;
    // True when the sorted copy is held (no work is needed to read it).
    bool hasSorted() const { return sorted_ != nullptr; }
    // Which entries of the sorted copy belong to selected records (selected[r] != 0 for the n
    // records r below n; records from n on are not selected). `stamp` names the selection: one
    // stamp stands for one state of one selection for good (AnswerColumns::selectionVersion), and the
    // selection of the last stamp asked for is kept beside the sorted copy; stamp 0 makes it anew.
    std::shared_ptr<const SortedSelection> sortedSelection(const std::uint8_t* selected, std::size_t n,
                                                           std::uint64_t stamp) const;

private:
    void appendSlow(double v);
    template <class T>
    std::size_t appendRun(std::vector<T>& to, const double* values, std::size_t from, std::size_t n);
    static Kind kindFor(double v);
    void widen(Kind to);
    void changed() {
        if (derived_)
            dropDerived();
    }
    void dropDerived();

    QString name_;
    Kind kind_ = Kind::Int8;
    std::vector<std::int8_t> i8_;
    std::vector<std::int16_t> i16_;
    std::vector<std::int32_t> i32_;
    std::vector<double> real_;
    mutable bool derived_ = false; // range_, sorted_ or selection_ is held
    mutable std::unique_ptr<Range> range_;
    mutable std::unique_ptr<Sorted> sorted_;
    mutable std::shared_ptr<const SortedSelection> selection_;
    mutable std::uint64_t selectionStamp_ = 0;
};
