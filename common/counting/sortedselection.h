// Which entries of a column's sorted copy belong to the selected records of a count: one bit per
// entry, with the number of selected entries before every 64. A filtered count reads its values in
// ascending order straight from the sorted copy with these few bits beside it, and finds the value
// at a position among the selected ones without copying them out.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class SortedSelection {
public:
    SortedSelection() = default;
    // Entry k (of `entries`) is selected when rows[k] < n and selected[rows[k]] != 0.
    SortedSelection(const std::uint32_t* rows, std::size_t entries, const std::uint8_t* selected, std::size_t n);

    std::size_t entries() const { return entries_; }
    // The number of selected entries.
    std::size_t count() const { return before_.back(); }
    // The number of selected entries before entry k (k at most entries()).
    std::size_t rank(std::size_t k) const;
    // The entry that is selected entry j (0-based, j below count()).
    std::size_t select(std::size_t j) const;
    // Calls f(k) for every selected entry k, in ascending order.
    template <class F>
    void forEach(F&& f) const {
        for (std::size_t w = 0; w < bits_.size(); ++w)
            for (std::uint64_t m = bits_[w]; m; m &= m - 1)
                f((w << 6) + std::size_t(std::countr_zero(m)));
    }

private:
    std::size_t entries_ = 0;
    std::vector<std::uint64_t> bits_;
    // Selected entries in the words before word w; the last one holds them all.
    std::vector<std::uint32_t> before_ = std::vector<std::uint32_t>(1, 0);
};
