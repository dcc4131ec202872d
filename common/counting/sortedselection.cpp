// The selection of a count over the entries of a sorted copy, as bits with running counts.
#include "common/counting/sortedselection.h"

#include <algorithm>

SortedSelection::SortedSelection(const std::uint32_t* rows, std::size_t entries, const std::uint8_t* selected,
                                 std::size_t n)
    : entries_(entries) {
    const std::size_t words = (entries + 63) / 64;
    bits_.assign(words, 0);
    before_.assign(words + 1, 0);
    for (std::size_t w = 0; w < words; ++w) {
        const std::size_t from = w * 64, to = std::min(entries, from + 64);
        std::uint64_t m = 0;
        for (std::size_t k = from; k < to; ++k) {
            const std::uint32_t r = rows[k];
            m |= std::uint64_t(r < n && selected[r] != 0) << (k - from);
        }
        bits_[w] = m;
        before_[w + 1] = before_[w] + std::uint32_t(std::popcount(m));
    }
}

std::size_t SortedSelection::rank(std::size_t k) const {
    const std::size_t w = k >> 6, b = k & 63;
    std::size_t r = before_[w];
    if (b)
        r += std::size_t(std::popcount(bits_[w] & ((std::uint64_t(1) << b) - 1)));
    return r;
}

std::size_t SortedSelection::select(std::size_t j) const {
    // The last word with at most j selected entries before it holds the entry.
    const auto it = std::upper_bound(before_.begin(), before_.end() - 1, std::uint32_t(j));
    const std::size_t w = std::size_t(it - before_.begin()) - 1;
    std::uint64_t m = bits_[w];
    for (std::size_t skip = j - before_[w]; skip > 0; --skip)
        m &= m - 1;
    return (w << 6) + std::size_t(std::countr_zero(m));
}
