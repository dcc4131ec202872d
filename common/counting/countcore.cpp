// Counting kernels over compact answer columns and order statistics of answered values.
#include "common/counting/countcore.h"

#include "common/counting/paralleltasks.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace CountCore {

// Leaves `out` untouched on failure, so a caller may read it only after true.
bool toWhole(double v, std::int64_t& out) {
    const double r = roundHalfEven(v);
    // The limits sit just inside the 64-bit range (about 9.223e18), which keeps the cast below
    // defined. NaN fails both comparisons, so the negated form rejects it as well.
    if (!(r >= -9.2e18 && r <= 9.2e18))
        return false;
    out = std::int64_t(r);
    return true;
}

std::int32_t percentHundredths(std::int64_t a, std::int64_t b) {
    if (b == 0)
        return 0;
    // 1 of 3 gives 3333. An exact half goes to the even neighbour: 1 of 32 is 312.5 and gives 312,
    // 3 of 32 is 937.5 and gives 938.
    return std::int32_t(roundHalfEven(double(a) / double(b) * 10000.0));
}

namespace {

// Callers pass category numbers unchecked: the -1 of CategoryRule::category and numbers past the
// counters are dropped here. Such a value still counts as answered, because SelectedValues::count
// adds the totals separately.
inline void bump(CategoryCount& out, int c, std::int64_t by) {
    if (c >= 0 && std::size_t(c) < out.counters.size())
        out.counters[std::size_t(c)] += by;
}

// `weight` occurrences of the whole value v under the rule.
void apply(const CategoryRule& rule, std::int64_t v, std::int64_t weight, CategoryCount& out) {
    switch (rule.kind) {
    case CategoryRule::Kind::EveryBit: {
        const int bits = std::clamp(rule.bits, 0, 32);
        // A shift of a 32-bit number by 32 is undefined, so the full mask is a case of its own.
        // With bits = 3 the limit is 7, which lets items 1 to 3 through.
        const std::uint32_t limit = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u);
        std::uint32_t mask = std::uint32_t(std::uint64_t(v)) & limit;
        while (mask) {
            const int bit = std::countr_zero(mask);
            // Clears the lowest set bit, so the loop runs once per chosen item. Mask 10 (binary
            // 1010) gives items 2 and 4.
            mask &= mask - 1;
            bump(out, rule.category(bit + 1), weight);
        }
        break;
    }
    case CategoryRule::Kind::LowestBit: {
        // Bit 31 is cut off, so a value with only that bit set counts under noBit. 12 (binary
        // 1100) has its lowest set bit at index 2 and goes to counter 3. The rule's map is not
        // consulted for this kind.
        const std::uint32_t mask = std::uint32_t(std::uint64_t(v)) & 0x7FFFFFFFu;
        bump(out, mask ? std::countr_zero(mask) + 1 : rule.noBit, weight);
        break;
    }
    case CategoryRule::Kind::Code: bump(out, rule.category(v), weight); break;
    case CategoryRule::Kind::Classes: {
        // The number of bounds at or below x is the class number. With bounds 0, 10, 20 the value
        // 10 has two of them and falls in class 2, while 20 equals the last bound and counts
        // nowhere.
        const std::vector<double>& b = rule.bounds;
        const double x = double(v);
        if (b.size() < 2)
            bump(out, 1, weight);
        else if (x >= b.front() && x < b.back())
            bump(out, int(std::upper_bound(b.begin(), b.end(), x) - b.begin()), weight);
        break;
    }
    case CategoryRule::Kind::ItemCode: {
        const auto it = rule.itemCodes.constFind(v);
        if (it != rule.itemCodes.cend())
            bump(out, it.value(), weight);
        break;
    }
    }
}

// One answered value that need not be whole: classes take it as it is, every other rule rounds it.
void applyValue(const CategoryRule& rule, double v, CategoryCount& out) {
    // Rounding first would move values across a bound: with a bound at 10, the value 9.6 belongs
    // below it but would round to 10.
    if (rule.kind == CategoryRule::Kind::Classes) {
        const std::vector<double>& b = rule.bounds;
        if (b.size() < 2)
            bump(out, 1, 1);
        else if (v >= b.front() && v < b.back())
            bump(out, int(std::upper_bound(b.begin(), b.end(), v) - b.begin()), 1);
        return;
    }
    std::int64_t w;
    // A value that toWhole refuses reaches no counter.
    if (toWhole(v, w))
        apply(rule, w, 1, out);
}

// Counts of the selected records by bin: index(v) gives the bin of an answered value in
// [0, nbins), or nbins + 1 for none; bin nbins counts the selected records without an answer.
// Split over tasks for large columns; the counts are exact whatever the split.
template <class T, class Index>
std::vector<std::uint32_t> histogram(const T* data, const std::uint8_t* sel, std::size_t n, std::size_t nbins,
                                     const Index& index) {
    // One slot per bin, one for missing answers and one for records that are not selected or fit
    // no bin. With the last slot the loop can increment without testing whether the record counts.
    const std::size_t width = nbins + 2;
    // Each task fills a whole histogram of its own, so the number of tasks is held to about one
    // per 4 * width records. With 1,000,000 records and 65,536 bins that allows 3 tasks; small
    // inputs still get one.
    const int byMemory = int(std::clamp<std::size_t>(n / (4 * width), 1, 64));
    const int tasks = std::min(taskCount(n, parallelism().countMinRecords), byMemory);
    std::vector<std::vector<std::uint32_t>> local(static_cast<std::size_t>(tasks));
    runTasks(tasks, [&](int t) {
        const auto [b, e] = taskRange(n, tasks, t);
        std::vector<std::uint32_t> h(width, 0);
        std::uint32_t* hp = h.data();
        const std::size_t none = nbins + 1;
        for (std::size_t i = b; i < e; ++i) {
            const T v = data[i];
            // index(v) runs for unselected records too and its result is then replaced, so the
            // callable must cope with every answered value of the column, not just the selected
            // ones.
            std::size_t idx = AnswerColumn::isNull(v) ? nbins : index(v);
            idx = sel[i] ? idx : none;
            ++hp[idx];
        }
        // Each task writes only its own element of `local`, so the tasks need no lock.
        local[std::size_t(t)] = std::move(h);
    });
    // The first task's histogram becomes the total and the others are added to it, which relies on
    // there being at least one task.
    std::vector<std::uint32_t> out = std::move(local[0]);
    for (std::size_t t = 1; t < local.size(); ++t)
        for (std::size_t b = 0; b < width; ++b)
            out[b] += local[t][b];
    return out;
}

} // namespace

// ------------------------------------------------------------------------------ SelectedValues

SelectedValues::SelectedValues(const AnswerColumn& column, const std::vector<std::uint8_t>& selected,
                               std::uint64_t selectionStamp)
    : column_(column), selected_(selected), stamp_(selectionStamp) {
    // Records beyond the shorter of column and selection are left out of the histogram and the
    // record loops.
    n_ = std::min(column.size(), selected.size());
    // A selection shorter than the column cannot cover it, even when all its bytes are set. The
    // test for n_ == 0 comes first because an empty vector may hand memchr a null pointer.
    allSelected_ = selected.size() >= column.size() && (n_ == 0 || std::memchr(selected.data(), 0, n_) == nullptr);
    if (column.kind() == AnswerColumn::Kind::Real)
        return;
    const AnswerColumn::Range& r = column.range();
    const std::int64_t low = std::int64_t(r.min), high = std::int64_t(r.max);
    // The range covers the whole column, not just the selected records. Values from 3 to 7 give 5
    // bins; a column without answers gives none, and the histogram then holds only the missing
    // count.
    const std::int64_t span = r.answered > 0 ? high - low + 1 : 0;
    // Too many bins: histogram_ stays false, totals() fills the figures on first use, and count()
    // picks another way.
    if (span > kHistogramSpan)
        return;
    histogram_ = true;
    histLow_ = low;
    const std::size_t nbins = std::size_t(span);
    column.visit([&](const auto* data, std::size_t) {
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(data)>>;
        // visit instantiates this lambda for each element type; the integer test keeps the
        // indexing by value out of the floating point instance.
        if constexpr (std::is_integral_v<T>) {
            // Every answered value lies in the range of the column.
            bins_ = histogram(data, selected.data(), n_, nbins, [low](T v) { return std::size_t(std::int64_t(v) - low); });
        }
    });
    // Has to be read before the resize, which cuts off this slot and the one for uncounted
    // records.
    missing_ = bins_[nbins];
    bins_.resize(nbins);
    std::int64_t answered = 0, sum = 0;
    for (std::size_t b = 0; b < nbins; ++b) {
        answered += bins_[b];
        // Summed in integers and converted once at the end, so no rounding builds up along the
        // way.
        sum += (low + std::int64_t(b)) * std::int64_t(bins_[b]);
    }
    answered_ = answered;
    sum_ = double(sum);
    // The outer bins can be empty, since the column's smallest and largest value may belong to
    // unselected records. Both searches therefore look for the first filled bin from their end;
    // with no answered value min_ and max_ stay 0.
    for (std::size_t b = 0; b < nbins; ++b)
        if (bins_[b]) {
            min_ = double(low + std::int64_t(b));
            break;
        }
    // The test comes before the decrement, so the body sees nbins - 1 down to 0 and the unsigned
    // index does not wrap inside it.
    for (std::size_t b = nbins; b-- > 0;)
        if (bins_[b]) {
            max_ = double(low + std::int64_t(b));
            break;
        }
    // Keeps totals() from reading the column again.
    totals_ = true;
}

SelectedValues::~SelectedValues() = default;

void SelectedValues::totals() const {
    if (totals_)
        return;
    // One pass in record order, so the sum is the same however the column was read.
    std::int64_t answered = 0, missing = 0;
    double sum = 0, lo = 0, hi = 0;
    column_.visit([&](const auto* data, std::size_t) {
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(data)>>;
        // Starting from the opposite extremes lets the first answered value replace both. lowest()
        // is needed because min() of a floating point type is its smallest positive number.
        T mn = std::numeric_limits<T>::max(), mx = std::numeric_limits<T>::lowest();
        const std::uint8_t* sel = selected_.data();
        for (std::size_t i = 0; i < n_; ++i) {
            if (!sel[i])
                continue;
            const T v = data[i];
            if (AnswerColumn::isNull(v)) {
                ++missing;
                continue;
            }
            ++answered;
            sum += double(v);
            mn = std::min(mn, v);
            mx = std::max(mx, v);
        }
        // Without an answered value mn and mx still hold their starting extremes; lo and hi stay 0
        // then.
        if (answered > 0) {
            lo = double(mn);
            hi = double(mx);
        }
    });
    answered_ = answered;
    missing_ = missing;
    sum_ = sum;
    min_ = lo;
    max_ = hi;
    totals_ = true;
}

std::int64_t SelectedValues::answered() const {
    totals();
    return answered_;
}

std::int64_t SelectedValues::missing() const {
    totals();
    return missing_;
}

double SelectedValues::sum() const {
    totals();
    return sum_;
}

double SelectedValues::min() const {
    totals();
    return min_;
}

double SelectedValues::max() const {
    totals();
    return max_;
}

const double* SelectedValues::sortedValues(std::size_t& n, const SortedSelection*& selection) const {
    const AnswerColumn::Sorted& s = column_.sorted();
    // The number of entries of the whole sorted copy, even when `selection` takes only some of
    // them. A caller that ignores `selection` would read values of unselected records.
    n = s.values.size();
    selection = nullptr;
    if (!allSelected_) {
        if (!selection_)
            selection_ = column_.sortedSelection(selected_.data(), n_, stamp_);
        // Borrowed: selection_ keeps the object alive, so the pointer holds as long as this
        // summary does.
        selection = selection_.get();
    }
    return s.values.data();
}

const double* SelectedValues::ascending(std::size_t& n) const {
    const SortedSelection* selection = nullptr;
    const double* values = sortedValues(n, selection);
    if (!selection)
        return values;
    if (!ascending_) {
        auto v = std::make_unique<std::vector<double>>();
        v->reserve(selection->count());
        // Walking the selection over the sorted copy keeps the order, so no second sort is needed.
        // From 2, 5, 5, 9 with the first and last entry selected, 2 and 9 are copied.
        selection->forEach([&](std::size_t k) { v->push_back(values[k]); });
        ascending_ = std::move(v);
    }
    // Replaces the entry count of the whole sorted copy that sortedValues stored in `n`.
    n = ascending_->size();
    return ascending_->data();
}

void SelectedValues::count(const CategoryRule& rule, CategoryCount& out) const {
    out.answered += answered();
    out.missing += missing();
    out.sum += sum();
    if (histogram_) {
        // Every rule can work from the histogram: each distinct value is applied once, weighted by
        // how often it occurs, so the column is not read again.
        for (std::size_t b = 0; b < bins_.size(); ++b)
            if (bins_[b])
                apply(rule, histLow_ + std::int64_t(b), bins_[b], out);
        return;
    }
    // The quick ways for codes and bit masks read integers directly; real values have to be
    // rounded first and go through countEach.
    const bool whole = column_.kind() != AnswerColumn::Kind::Real;
    switch (rule.kind) {
    case CategoryRule::Kind::Classes: {
        const std::vector<double>& b = rule.bounds;
        if (b.size() < 2) {
            bump(out, 1, answered());
            return;
        }
        // The sorted copy of every record, the selected ones counted by their bits.
        std::size_t n = 0;
        const SortedSelection* sel = nullptr;
        const double* v = sortedValues(n, sel);
        // The search bound by bound below needs ascending bounds. Otherwise each value is placed
        // separately by applyValue.
        if (!std::is_sorted(b.begin(), b.end())) {
            if (sel)
                sel->forEach([&](std::size_t k) { applyValue(rule, v[k], out); });
            else
                for (std::size_t i = 0; i < n; ++i)
                    applyValue(rule, v[i], out);
            return;
        }
        // Class k + 1 holds the values from bound k up to (not including) bound k + 1.
        for (std::size_t k = 0; k + 1 < b.size(); ++k) {
            // Values 1, 3, 3, 7 with bounds 1, 3, 8: class 1 spans entries 0 to 1 and counts one
            // value, class 2 spans entries 1 to 4 and counts three. lower_bound at both ends puts
            // a value equal to a bound into the class that starts there.
            const std::size_t from = std::size_t(std::lower_bound(v, v + n, b[k]) - v);
            const std::size_t to = std::size_t(std::lower_bound(v + from, v + n, b[k + 1]) - v);
            // With a selection, the difference of the ranks counts only the selected entries
            // between the two positions.
            bump(out, int(k + 1), std::int64_t(sel ? sel->rank(to) - sel->rank(from) : to - from));
        }
        return;
    }
    case CategoryRule::Kind::Code:
        if (whole) {
            countCodes(rule, out);
            return;
        }
        break;
    case CategoryRule::Kind::EveryBit:
        if (whole) {
            countBits(rule, out);
            return;
        }
        break;
    // LowestBit and ItemCode have no quick way here and are counted record by record.
    default: break;
    }
    countEach(rule, out);
}

void SelectedValues::countCodes(const CategoryRule& rule, CategoryCount& out) const {
    // Only codes that reach a counter matter: a histogram over them, the rest in no bin.
    const std::int64_t low = rule.useMap ? rule.mapLow : 0;
    // The map's size limits the codes that can count; without a map a code is its own counter, so
    // the counters do. A map of 3 entries from 10 gives bins for the codes 10 to 12.
    const std::size_t nbins = rule.useMap ? rule.map.size() : out.counters.size();
    column_.visit([&](const auto* data, std::size_t) {
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(data)>>;
        if constexpr (std::is_integral_v<T>) {
            const std::vector<std::uint32_t> h =
                histogram(data, selected_.data(), n_, nbins, [low, nbins](T v) {
                    // As an unsigned number a code below `low` becomes huge, so the one comparison
                    // rejects both sides: code 8 with low 10 turns into 2^64 - 2.
                    const std::uint64_t x = std::uint64_t(std::int64_t(v) - low);
                    return x < nbins ? std::size_t(x) : nbins + 1;
                });
            // apply() looks the code up in the map again, so entries of 0 still count nowhere. The
            // slot for missing answers is not read, as count() has already added them.
            for (std::size_t b = 0; b < nbins; ++b)
                if (h[b])
                    apply(rule, low + std::int64_t(b), h[b], out);
        }
    });
}

void SelectedValues::countBits(const CategoryRule& rule, CategoryCount& out) const {
    // The chosen items of a mask: the low and the high 16 bits counted apart, each in a histogram.
    column_.visit([&](const auto* data, std::size_t) {
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(data)>>;
        if constexpr (std::is_integral_v<T>) {
            const std::uint8_t* sel = selected_.data();
            // 65537 is 0x10001: it lands in bin 1 of the low half and in bin 1 of the high half,
            // and so counts for items 1 and 17. Two histograms of 65,536 bins stand in for one
            // over all 32-bit masks.
            const auto lo = histogram(data, sel, n_, 65536, [](T v) { return std::size_t(std::uint32_t(v) & 0xFFFFu); });
            const auto hi = histogram(data, sel, n_, 65536, [](T v) { return std::size_t(std::uint32_t(v) >> 16); });
            std::int64_t perBit[32] = {};
            // Bin 0 has no bit set and adds nothing. In the others the whole count of the bin goes
            // to each of its set bits, so the work here does not grow with the records.
            for (std::size_t b = 1; b < 65536; ++b) {
                for (std::uint32_t m = std::uint32_t(b); m; m &= m - 1) {
                    perBit[std::countr_zero(m)] += lo[b];
                    perBit[16 + std::countr_zero(m)] += hi[b];
                }
            }
            // Applies the same limit as apply() does: bits beyond rule.bits are counted above but
            // reach no counter.
            const int bits = std::clamp(rule.bits, 0, 32);
            for (int i = 0; i < bits; ++i)
                if (perBit[i])
                    bump(out, rule.category(i + 1), perBit[i]);
        }
    });
}

void SelectedValues::countEach(const CategoryRule& rule, CategoryCount& out) const {
    column_.visit([&](const auto* data, std::size_t) {
        const std::uint8_t* sel = selected_.data();
        // The null test belongs here, because applyValue would take the marker of a missing answer
        // for a value.
        for (std::size_t i = 0; i < n_; ++i)
            if (sel[i] && !AnswerColumn::isNull(data[i]))
                applyValue(rule, double(data[i]), out);
    });
}

void countCategories(const AnswerColumn& column, const std::vector<std::uint8_t>& selected, const CategoryRule& rule,
                     CategoryCount& out) {
    // The summary lasts for this statement only. Several rules over the same column are cheaper
    // with one SelectedValues kept by the caller.
    SelectedValues(column, selected).count(rule, out);
}

// ------------------------------------------------------------------------------- OrderedValues

void OrderedValues::reset() {
    // ownValues_ is not touched here; build() from a summary clears it itself, right after this
    // call.
    size_ = 0;
    sum_ = 0;
    histogram_ = false;
    histLow_ = 0;
    hist_.clear();
    values_ = nullptr;
    entries_ = 0;
    selection_ = nullptr;
    count_ = 0;
    extraCount_ = 0;
    extraValue_ = 0;
    extraAt_ = 0;
}

void OrderedValues::build(const AnswerColumn& column, const std::vector<std::uint8_t>& selected,
                          std::int64_t extraCount, double extraValue) {
    SelectedValues v(column, selected);
    build(v, extraCount, extraValue);
    // Keep the values: the summary goes with this call.
    if (!histogram_ && (selection_ || values_ != ownValues_.data())) {
        // The values are collected before any member changes, since eachTaken still reads through
        // values_ and selection_. extraAt_ stays valid because it is a position among the values
        // taken, not among the entries of the sorted copy.
        std::vector<double> own;
        own.reserve(std::size_t(count_));
        eachTaken([&](double x) { own.push_back(x); });
        ownValues_ = std::move(own);
        values_ = ownValues_.data();
        entries_ = ownValues_.size();
        selection_ = nullptr;
    }
}

void OrderedValues::build(const SelectedValues& v, std::int64_t extraCount, double extraValue) {
    reset();
    ownValues_.clear();
    // A negative number of extra values counts as none.
    extraCount = std::max<std::int64_t>(0, extraCount);
    // The extra value joins a histogram when it is whole and near the values.
    const bool extraJoins =
        extraCount == 0 ||
        (extraValue == std::trunc(extraValue) && std::fabs(extraValue) < 1e15 &&
         (v.bins().empty() || (std::int64_t(extraValue) >= v.histLow() - kHistogramSpan &&
                               std::int64_t(extraValue) < v.histLow() + std::int64_t(v.bins().size()) + kHistogramSpan)));
    // With values 1 to 5, an extra value of 99 joins and widens the histogram to 99 bins, while
    // 2.5 or 1e9 is kept apart in the branches below. The size test above comes before the
    // conversions to an integer, so those stay in range.
    if (v.isHistogram() && extraJoins) {
        histogram_ = true;
        const std::vector<std::uint32_t>& bins = v.bins();
        histLow_ = v.histLow();
        // Copied into 64-bit bins, which can take extraCount as well; in this form nothing is
        // borrowed from the summary.
        hist_.assign(bins.begin(), bins.end());
        if (extraCount > 0) {
            // The extra value may lie outside the values' range; widen the histogram then.
            const std::int64_t e = std::int64_t(extraValue);
            if (hist_.empty()) {
                histLow_ = e;
                hist_.assign(1, 0);
            } else if (e < histLow_) {
                // The number of new bins depends on the old histLow_, so that changes afterwards.
                // From 5 down to 2 inserts three empty bins and the old first bin becomes bin 3.
                hist_.insert(hist_.begin(), std::size_t(histLow_ - e), 0);
                histLow_ = e;
            } else if (e - histLow_ >= std::int64_t(hist_.size())) {
                hist_.resize(std::size_t(e - histLow_) + 1, 0);
            }
            hist_[std::size_t(e - histLow_)] += extraCount;
        }
        size_ = v.answered() + extraCount;
        sum_ = v.sum() + double(extraCount) * extraValue;
        return;
    }
    if (v.isHistogram()) {
        // A histogram with an extra value far off or not whole: spell the values out.
        for (std::size_t b = 0; b < v.bins().size(); ++b)
            ownValues_.insert(ownValues_.end(), v.bins()[b], double(v.histLow() + std::int64_t(b)));
        // Taken only once all values are inserted, as growing the vector may move its storage.
        values_ = ownValues_.data();
        entries_ = ownValues_.size();
        count_ = std::int64_t(entries_);
    } else {
        values_ = v.sortedValues(entries_, selection_);
        count_ = std::int64_t(selection_ ? selection_->count() : entries_);
    }
    extraCount_ = extraCount;
    extraValue_ = extraValue;
    // Extra values stand before equal ones. With entries 1, 4, 6, 8, of which 4 and 8 are
    // selected, and the extra value 5, two entries lie below it; the rank turns that into position
    // 1, and the order reads 4, 5, 8.
    const std::size_t below = std::size_t(std::lower_bound(values_, values_ + entries_, extraValue) - values_);
    extraAt_ = std::int64_t(selection_ ? selection_->rank(below) : below);
    size_ = count_ + extraCount;
    sum_ = v.sum() + double(extraCount) * extraValue;
}

double OrderedValues::at(std::int64_t pos) const {
    if (size_ <= 0)
        return 0;
    // Keeps pos below the total count, so the histogram walk finds a bin that passes it.
    pos = std::clamp<std::int64_t>(pos, 0, size_ - 1);
    // With 2 and 7 taken and three extra values of 4, extraAt_ is 1: position 0 gives 2, positions
    // 1 to 3 give 4, and position 4 becomes taken(1), which is 7.
    if (!histogram_) {
        if (pos < extraAt_)
            return taken(pos);
        if (pos < extraAt_ + extraCount_)
            return extraValue_;
        return taken(pos - extraCount_);
    }
    std::int64_t seen = 0;
    for (std::size_t b = 0; b < hist_.size(); ++b) {
        seen += hist_[b];
        // The first bin whose running count exceeds pos holds the value. Bins 2, 0, 3 from 10 on
        // give 10 at position 1 and 12 at position 2; an empty bin is never the answer.
        if (seen > pos)
            return double(histLow_ + std::int64_t(b));
    }
    return 0;
}

std::vector<double> OrderedValues::valuesAt(std::vector<std::int64_t> positions) const {
    std::vector<double> out(positions.size(), 0.0);
    if (size_ <= 0)
        return out;
    if (!histogram_) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            out[i] = at(positions[i]);
        return out;
    }
    // One walk over the histogram for all positions, taken in ascending order.
    std::vector<std::size_t> order(positions.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Sorting indices instead of the positions lets each result return to the place of its
        // request.
        order[i] = i;
        positions[i] = std::clamp<std::int64_t>(positions[i], 0, size_ - 1);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
    std::int64_t seen = 0;
    std::size_t b = 0;
    for (std::size_t i : order) {
        // `seen` counts the values before bin b. Neither is reset between positions, so a repeated
        // position finds its bin at once, and the walk is right only in ascending order.
        while (b < hist_.size() && seen + hist_[b] <= positions[i])
            seen += hist_[b++];
        out[i] = double(histLow_ + std::int64_t(std::min(b, hist_.size() - 1)));
    }
    return out;
}

double OrderedValues::sumAbsDeviation(double center) const {
    double s = 0;
    if (histogram_) {
        for (std::size_t b = 0; b < hist_.size(); ++b)
            if (hist_[b])
                s += double(hist_[b]) * std::fabs(double(histLow_ + std::int64_t(b)) - center);
    } else {
        eachTaken([&](double x) { s += std::fabs(x - center); });
        // eachTaken leaves the extra values out, so they are added here with their weight; with
        // none the term is 0 for finite values.
        s += double(extraCount_) * std::fabs(extraValue_ - center);
    }
    return s;
}

double OrderedValues::sumSquaredDeviation(double center) const {
    double s = 0;
    if (histogram_) {
        for (std::size_t b = 0; b < hist_.size(); ++b)
            if (hist_[b]) {
                const double d = double(histLow_ + std::int64_t(b)) - center;
                // A bin stands for hist_[b] equal values, so its squared deviation is weighted by
                // that count.
                s += double(hist_[b]) * d * d;
            }
    } else {
        eachTaken([&](double x) {
            const double d = x - center;
            s += d * d;
        });
        const double d = extraValue_ - center;
        s += double(extraCount_) * d * d;
    }
    return s;
}

std::vector<double> OrderedValues::ascending() const {
    std::vector<double> out;
    out.reserve(std::size_t(std::max<std::int64_t>(size_, 0)));
    if (histogram_) {
        for (std::size_t b = 0; b < hist_.size(); ++b)
            out.insert(out.end(), std::size_t(hist_[b]), double(histLow_ + std::int64_t(b)));
        return out;
    }
    eachTaken([&](double x) { out.push_back(x); });
    // Inserted only after the taken values are in place, since extraAt_ counts positions among
    // them.
    out.insert(out.begin() + std::ptrdiff_t(extraAt_), std::size_t(extraCount_), extraValue_);
    return out;
}

// Deliberate: one rule for every position the suite reads from ordered answers (median, quartiles
// and whisker values of the evaluation, its box plots per category, the satellites' quartiles and
// the basic count's median of a number). A rounded N / 2 read half the odd counts one value too
// high (the fifth of seven), and a median at (n + 1) div 2 or at N div 2 gave even counts their
// upper middle beside scales that took the lower one.
std::int64_t OrderedValues::quantilePosition(double p, std::int64_t n) {
    if (n <= 0)
        return 0;
    // A small tolerance keeps p n that is a whole number in exact arithmetic from rounding up.
    const double k = std::ceil(p * double(n) - 1e-9);
    // For the median, n = 7 gives ceil(3.5) - 1 = 3, the fourth value, and n = 6 gives position 2,
    // the lower of the two middle ones. For p = 0 the result would be -1, which the clamp lifts to
    // 0.
    return std::clamp<std::int64_t>(std::int64_t(k) - 1, 0, n - 1);
}

} // namespace CountCore
