// The counting core shared by the main program's counting form and the satellites' questionnaire
// files module: it turns one answer column into counters per category, and the answered values of a
// column into the figures of descriptive statistics (sum, deviations, values at positions of the
// ascending order). Both callers describe the same counting; they differ only in how a stored value
// becomes a category, which the CategoryRule names.
//
// A count first summarises the selected records of the column (SelectedValues): whole numbers of a
// small range as a histogram of their values (built on several threads for large columns), other
// columns through the column's sorted copy, read in place with the selection beside it as bits
// when some records are not selected. Categories, smallest and largest value and every order
// statistic then come from that summary, so a recount costs one pass over the column at most.
#pragma once
#include "common/counting/answercolumn.h"

#include <QHash>

#include <cstdint>
#include <memory>
#include <vector>

namespace CountCore {

// Histograms of whole numbers are used up to this many distinct values between smallest and largest.
inline constexpr std::int64_t kHistogramSpan = 1 << 18;

// Rounds to the nearest integer, halves to the even neighbour.
inline double roundHalfEven(double v) { return std::nearbyint(v); }
// The rounded value as a 64-bit integer; false when it lies outside that range.
bool toWhole(double v, std::int64_t& out);
// A share a of b in hundredths of a percent (10000 = 100 %), halves to even; 0 when b is 0.
std::int32_t percentHundredths(std::int64_t a, std::int64_t b);

// How one stored value becomes counter increments.
struct CategoryRule {
    enum class Kind {
        EveryBit,  // bit mask: one increment per chosen item 1..bits, at counter category(item)
        LowestBit, // bit mask: the number of the lowest set bit of bits 0..30, else `noBit`
        Code,      // the rounded value itself is the item: counter category(code)
        Classes,   // class k+1 for bounds[k] <= v < bounds[k+1]; fewer than two bounds: counter 1
        ItemCode   // the rounded value looked up in itemCodes (code -> item number; absent: none)
    };
    Kind kind = Kind::Code;
    int bits = 0;
    int noBit = 32;
    // Category of an item number or code; entries from mapLow to mapLow + map.size() - 1. A map entry
    // 0 and a number outside the map count nowhere. Without a map the number is its own counter.
    std::vector<std::uint16_t> map;
    int mapLow = 0;
    bool useMap = false;
    std::vector<double> bounds;
    QHash<std::int64_t, int> itemCodes;

    // The counter of item/code k under the map (-1 = nowhere).
    int category(std::int64_t k) const {
        if (!useMap)
            return k >= 0 && k <= INT32_MAX ? int(k) : -1;
        const std::int64_t idx = k - mapLow;
        if (idx < 0 || idx >= std::int64_t(map.size()))
            return -1;
        return map[std::size_t(idx)] ? map[std::size_t(idx)] : -1;
    }
};

struct CategoryCount {
    // Counter per category; increments of a category at or beyond the size are dropped.
    std::vector<std::int64_t> counters;
    std::int64_t answered = 0; // selected records with a value
    std::int64_t missing = 0;  // selected records without an answer
    double sum = 0;            // sum of the values of `answered`
};

// The answered values of the selected records (selected[i] != 0) of one column, summarised once
// for every figure of a count. Keeps references to the column and the selection: both must outlive
// it and stay unchanged. `selectionStamp` names the selection (AnswerColumns::selectionVersion), so
// that the column keeps its selection bits for the next count; 0 for a selection of no stamp.
class SelectedValues {
public:
    SelectedValues(const AnswerColumn& column, const std::vector<std::uint8_t>& selected,
                   std::uint64_t selectionStamp = 0);
    ~SelectedValues();
    SelectedValues(const SelectedValues&) = delete;
    SelectedValues& operator=(const SelectedValues&) = delete;

    const AnswerColumn& column() const { return column_; }
    std::int64_t answered() const;
    std::int64_t missing() const;
    // Sum of the answered values (in record order; exact for whole numbers).
    double sum() const;
    // Smallest and largest answered value; 0 when there is none.
    double min() const;
    double max() const;

    // Counts into `out`, whose counters the caller sized; counters and totals are added.
    void count(const CategoryRule& rule, CategoryCount& out) const;

    // --- for the order statistics
    // True when the values are held as a histogram (value histLow() + b occurs bins()[b] times).
    bool isHistogram() const { return histogram_; }
    std::int64_t histLow() const { return histLow_; }
    const std::vector<std::uint32_t>& bins() const { return bins_; }
    // The answered values in ascending order (not for a histogram; makes the column's sorted copy
    // on first use).
    const double* ascending(std::size_t& n) const;
    // The answered values of every record in ascending order (the column's sorted copy) and which
    // of them belong to selected records: `selection` is null when all do (not for a histogram).
    const double* sortedValues(std::size_t& n, const SortedSelection*& selection) const;

private:
    void totals() const;
    void countCodes(const CategoryRule& rule, CategoryCount& out) const;
    void countBits(const CategoryRule& rule, CategoryCount& out) const;
    void countEach(const CategoryRule& rule, CategoryCount& out) const;

    const AnswerColumn& column_;
    const std::vector<std::uint8_t>& selected_;
    std::uint64_t stamp_ = 0;
    std::size_t n_ = 0;
    bool allSelected_ = false;
    bool histogram_ = false;
    std::int64_t histLow_ = 0;
    std::vector<std::uint32_t> bins_;
    // Totals of the answered values (made on first use when there is no histogram).
    mutable bool totals_ = false;
    mutable std::int64_t answered_ = 0, missing_ = 0;
    mutable double sum_ = 0, min_ = 0, max_ = 0;
    // The selection over the sorted copy, and the ascending values of the selected records copied
    // out, when not all records are selected (each made on first use).
    mutable std::shared_ptr<const SortedSelection> selection_;
    mutable std::unique_ptr<std::vector<double>> ascending_;
};

// Counts the selected records of `column` into `out` (see SelectedValues::count).
void countCategories(const AnswerColumn& column, const std::vector<std::uint8_t>& selected,
                     const CategoryRule& rule, CategoryCount& out);

// The answered values of the selected records of one column (plus, optionally, a number of extra
// copies of one value, for records without answer that count as a value), ready for statistics and
// for reads by position in ascending order.
class OrderedValues {
public:
    void build(const AnswerColumn& column, const std::vector<std::uint8_t>& selected,
               std::int64_t extraCount = 0, double extraValue = 0);
    // The same from a summary already made (which must outlive this object).
    void build(const SelectedValues& values, std::int64_t extraCount = 0, double extraValue = 0);

    std::int64_t size() const { return size_; }
    double sum() const { return sum_; }
    double min() const { return at(0); }
    double max() const { return at(size_ - 1); }
    // Value at 0-based position pos of the ascending order; pos is clamped into the values; 0 when
    // there are none.
    double at(std::int64_t pos) const;
    // The values at several positions at once (each clamped like at()).
    std::vector<double> valuesAt(std::vector<std::int64_t> positions) const;
    // Sum of |v - center| and of (v - center)^2 over all values.
    double sumAbsDeviation(double center) const;
    double sumSquaredDeviation(double center) const;
    // The position of the p-quantile among n values: the smallest position whose share of values
    // at or below it reaches p (ceil(p n) - 1), kept within 0 to n - 1.
    static std::int64_t quantilePosition(double p, std::int64_t n);
    // All values in ascending order.
    std::vector<double> ascending() const;

private:
    void reset();
    // Value k of the values taken (0 to count_ - 1, the extra values not among them).
    double taken(std::int64_t k) const {
        return values_[selection_ ? selection_->select(std::size_t(k)) : std::size_t(k)];
    }
    // Calls f(v) for every value taken, in ascending order.
    template <class F>
    void eachTaken(F&& f) const {
        if (selection_)
            selection_->forEach([&](std::size_t k) { f(values_[k]); });
        else
            for (std::int64_t i = 0; i < count_; ++i)
                f(values_[i]);
    }
    std::vector<double> ownValues_; // the ascending values when built from a column
    std::int64_t size_ = 0;
    double sum_ = 0;
    // Whole values as a histogram (a copy, with the extra values added) ...
    bool histogram_ = false;
    std::int64_t histLow_ = 0;
    std::vector<std::int64_t> hist_;
    // ... or the ascending values (borrowed from the summary, or ownValues_) with the extra values
    // standing virtually among them; of a borrowed sorted copy only the entries of `selection_`
    // (borrowed too) are taken, when it is set.
    const double* values_ = nullptr;
    std::size_t entries_ = 0;      // entries of values_
    const SortedSelection* selection_ = nullptr;
    std::int64_t count_ = 0;       // values taken
    std::int64_t extraCount_ = 0;
    double extraValue_ = 0;
    std::int64_t extraAt_ = 0;     // position of the first extra value
};

} // namespace CountCore
