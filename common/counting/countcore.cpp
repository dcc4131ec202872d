// Counting kernels over compact answer columns and order statistics of answered values.
#include "common/counting/countcore.h"

#include <algorithm>
#include <bit>

namespace CountCore {

bool toWhole(double v, std::int64_t& out) {
    const double r = roundHalfEven(v);
    if (!(r >= -9.2e18 && r <= 9.2e18))
        return false;
    out = std::int64_t(r);
    return true;
}

std::int32_t percentHundredths(std::int64_t a, std::int64_t b) {
    if (b == 0)
        return 0;
    return std::int32_t(roundHalfEven(double(a) / double(b) * 10000.0));
}

namespace {

template <class T>
bool whole(T v, std::int64_t& out) {
    if constexpr (std::is_floating_point_v<T>)
        return toWhole(v, out);
    else {
        out = v;
        return true;
    }
}

inline void bump(CategoryCount& out, int c) {
    if (c >= 0 && std::size_t(c) < out.counters.size())
        ++out.counters[std::size_t(c)];
}

template <class T, class Classify>
void run(const T* data, std::size_t n, const std::vector<std::uint8_t>& selected, CategoryCount& out,
         Classify&& classify) {
    const std::size_t m = std::min(n, selected.size());
    const std::uint8_t* sel = selected.data();
    std::int64_t answered = 0, missing = 0;
    double sum = 0;
    for (std::size_t i = 0; i < m; ++i) {
        if (!sel[i])
            continue;
        const T v = data[i];
        if (AnswerColumn::isNull(v)) {
            ++missing;
            continue;
        }
        ++answered;
        sum += double(v);
        classify(v);
    }
    out.answered += answered;
    out.missing += missing;
    out.sum += sum;
}

} // namespace

void countCategories(const AnswerColumn& column, const std::vector<std::uint8_t>& selected,
                     const CategoryRule& rule, CategoryCount& out) {
    column.visit([&](const auto* data, std::size_t n) {
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(data)>>;
        switch (rule.kind) {
        case CategoryRule::Kind::EveryBit: {
            const int bits = std::clamp(rule.bits, 0, 32);
            const std::uint32_t limit = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u);
            run(data, n, selected, out, [&](T v) {
                std::int64_t w;
                if (!whole(v, w))
                    return;
                std::uint32_t mask = std::uint32_t(std::uint64_t(w)) & limit;
                while (mask) {
                    const int bit = std::countr_zero(mask);
                    mask &= mask - 1;
                    bump(out, rule.category(bit + 1));
                }
            });
            break;
        }
        case CategoryRule::Kind::LowestBit:
            run(data, n, selected, out, [&](T v) {
                std::int64_t w;
                if (!whole(v, w))
                    return;
                const std::uint32_t mask = std::uint32_t(std::uint64_t(w)) & 0x7FFFFFFFu;
                bump(out, mask ? std::countr_zero(mask) + 1 : rule.noBit);
            });
            break;
        case CategoryRule::Kind::Code:
            run(data, n, selected, out, [&](T v) {
                std::int64_t w;
                if (whole(v, w))
                    bump(out, rule.category(w));
            });
            break;
        case CategoryRule::Kind::Classes: {
            const std::vector<double>& b = rule.bounds;
            if (b.size() < 2) {
                run(data, n, selected, out, [&](T) { bump(out, 1); });
                break;
            }
            run(data, n, selected, out, [&](T v) {
                const double x = double(v);
                if (x < b.front() || x >= b.back())
                    return;
                // First bound above x; the class is its index (bounds ascend).
                const auto it = std::upper_bound(b.begin(), b.end(), x);
                bump(out, int(it - b.begin()));
            });
            break;
        }
        case CategoryRule::Kind::ItemCode:
            run(data, n, selected, out, [&](T v) {
                std::int64_t w;
                if (!whole(v, w))
                    return;
                const auto it = rule.itemCodes.constFind(w);
                if (it != rule.itemCodes.cend())
                    bump(out, it.value());
            });
            break;
        }
    });
}

void OrderedValues::build(const AnswerColumn& column, const std::vector<std::uint8_t>& selected,
                          std::int64_t extraCount, double extraValue) {
    size_ = 0;
    sum_ = 0;
    histogram_ = false;
    sorted_ = true;
    hist_.clear();
    values_.clear();
    extraCount = std::max<std::int64_t>(0, extraCount);

    column.visit([&](const auto* data, std::size_t n) {
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(data)>>;
        const std::size_t m = std::min(n, selected.size());
        if constexpr (std::is_integral_v<T> && sizeof(T) <= 2) {
            const bool extraFits = extraCount == 0 ||
                                   (extraValue == std::trunc(extraValue) && extraValue >= -32768.0 &&
                                    extraValue <= 32767.0);
            if (extraFits) {
                histogram_ = true;
                histLow_ = int(std::numeric_limits<T>::min());
                hist_.assign(std::size_t(std::numeric_limits<T>::max()) - std::size_t(histLow_) + 1, 0);
                // The extra value may lie outside T's range; widen the histogram then.
                if (extraCount > 0) {
                    const int ev = int(extraValue);
                    if (ev < histLow_) {
                        hist_.insert(hist_.begin(), std::size_t(histLow_ - ev), 0);
                        histLow_ = ev;
                    } else if (ev - histLow_ >= int(hist_.size())) {
                        hist_.resize(std::size_t(ev - histLow_) + 1, 0);
                    }
                }
                std::int64_t* h = hist_.data() - histLow_;
                std::int64_t cnt = 0;
                std::int64_t s = 0;
                for (std::size_t i = 0; i < m; ++i) {
                    if (!selected[i] || AnswerColumn::isNull(data[i]))
                        continue;
                    ++h[data[i]];
                    ++cnt;
                    s += data[i];
                }
                if (extraCount > 0)
                    h[int(extraValue)] += extraCount;
                size_ = cnt + extraCount;
                sum_ = double(s) + double(extraCount) * extraValue;
                return;
            }
        }
        values_.reserve(m / 2 + std::size_t(extraCount));
        double s = 0;
        for (std::size_t i = 0; i < m; ++i) {
            if (!selected[i] || AnswerColumn::isNull(data[i]))
                continue;
            values_.push_back(double(data[i]));
            s += double(data[i]);
        }
        values_.insert(values_.end(), std::size_t(extraCount), extraValue);
        s += double(extraCount) * extraValue;
        sorted_ = false;
        size_ = std::int64_t(values_.size());
        sum_ = s;
    });
}

double OrderedValues::at(std::int64_t pos) const {
    if (size_ <= 0)
        return 0;
    pos = std::clamp<std::int64_t>(pos, 0, size_ - 1);
    if (!histogram_) {
        sortieren();
        return values_[std::size_t(pos)];
    }
    std::int64_t seen = 0;
    for (std::size_t b = 0; b < hist_.size(); ++b) {
        seen += hist_[b];
        if (seen > pos)
            return double(int(b) + histLow_);
    }
    return 0;
}

double OrderedValues::sumAbsDeviation(double center) const {
    double s = 0;
    if (histogram_) {
        for (std::size_t b = 0; b < hist_.size(); ++b)
            if (hist_[b])
                s += double(hist_[b]) * std::fabs(double(int(b) + histLow_) - center);
    } else {
        for (double v : values_)
            s += std::fabs(v - center);
    }
    return s;
}

double OrderedValues::sumSquaredDeviation(double center) const {
    double s = 0;
    if (histogram_) {
        for (std::size_t b = 0; b < hist_.size(); ++b)
            if (hist_[b]) {
                const double d = double(int(b) + histLow_) - center;
                s += double(hist_[b]) * d * d;
            }
    } else {
        for (double v : values_) {
            const double d = v - center;
            s += d * d;
        }
    }
    return s;
}

void OrderedValues::sortieren() const {
    if (!sorted_) {
        std::sort(values_.begin(), values_.end());
        sorted_ = true;
    }
}

std::vector<double> OrderedValues::valuesAt(std::vector<std::int64_t> positions) const {
    std::vector<double> out(positions.size(), 0.0);
    if (size_ <= 0)
        return out;
    for (auto& p : positions)
        p = std::clamp<std::int64_t>(p, 0, size_ - 1);
    if (histogram_ || sorted_) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            out[i] = at(positions[i]);
        return out;
    }
    // Select the positions in ascending order; each selection leaves the later positions behind it.
    std::vector<std::size_t> order(positions.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
    auto lo = values_.begin();
    std::int64_t last = -1;
    for (std::size_t i : order) {
        const std::int64_t p = positions[i];
        if (p != last) {
            std::nth_element(lo, values_.begin() + p, values_.end());
            lo = values_.begin() + p + 1;
            last = p;
        }
        out[i] = values_[std::size_t(p)];
    }
    return out;
}

std::vector<double> OrderedValues::ascending() const {
    if (!histogram_) {
        sortieren();
        return values_;
    }
    std::vector<double> out;
    out.reserve(std::size_t(size_));
    for (std::size_t b = 0; b < hist_.size(); ++b)
        out.insert(out.end(), std::size_t(hist_[b]), double(int(b) + histLow_));
    return out;
}

std::int64_t OrderedValues::quantilePosition(double p, std::int64_t n) {
    if (n <= 0)
        return 0;
    // A small tolerance keeps p n that is a whole number in exact arithmetic from rounding up.
    const double k = std::ceil(p * double(n) - 1e-9);
    return std::clamp<std::int64_t>(std::int64_t(k) - 1, 0, n - 1);
}

} // namespace CountCore
