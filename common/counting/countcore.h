// The counting core shared by the main program's counting form and the satellites' questionnaire
// files module: it turns one answer column into counters per category, and the answered values of a
// column into the figures of descriptive statistics (sum, deviations, values at positions of the
// ascending order). Both callers describe the same counting; they differ only in how a stored value
// becomes a category, which the CategoryRule names.
#pragma once
#include "common/counting/answercolumn.h"

#include <QHash>

#include <cstdint>
#include <vector>

namespace CountCore {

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

// Counts the selected records (selected[i] != 0) of `column` into `out`, whose counters must be
// sized by the caller; counters and totals are added to what `out` holds.
void countCategories(const AnswerColumn& column, const std::vector<std::uint8_t>& selected,
                     const CategoryRule& rule, CategoryCount& out);

// The answered values of the selected records of one column (plus, optionally, a number of extra
// copies of one value, for records without answer that count as a value), ready for statistics and
// for reads by position in ascending order.
class OrderedValues {
public:
    void build(const AnswerColumn& column, const std::vector<std::uint8_t>& selected,
               std::int64_t extraCount = 0, double extraValue = 0);

    std::int64_t size() const { return size_; }
    double sum() const { return sum_; }
    double min() const { return at(0); }
    double max() const { return at(size_ - 1); }
    // Value at 0-based position pos of the ascending order; pos is clamped into the values; 0 when
    // there are none.
    double at(std::int64_t pos) const;
    // The values at several positions at once (each clamped like at()), without sorting them all.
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
    std::int64_t size_ = 0;
    double sum_ = 0;
    // Small whole values are held as a histogram, everything else as a sorted vector.
    bool histogram_ = false;
    int histLow_ = 0;
    std::vector<std::int64_t> hist_;
    // Unsorted until a read by position needs the order (valuesAt selects without sorting).
    mutable std::vector<double> values_;
    mutable bool sorted_ = true;
    void sortieren() const;
};

} // namespace CountCore
