// The counting core's fast paths (histograms split over threads, codes clipped to the map, masks
// counted by their halves, classes and positions from the sorted copy) against a plain count of
// each value, for every storage shape of a column, with all and with some records selected.
#include "common/counting/countcore.h"
#include "common/counting/paralleltasks.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <bit>
#include <functional>

using namespace CountCore;

namespace {

// The rule applied to each selected answered value, as the counting describes it.
CategoryCount plainCount(const AnswerColumn& col, const std::vector<std::uint8_t>& sel, const CategoryRule& rule,
                         std::size_t counters) {
    // The slow reference: one pass over the records, with no histogram, threads or sorted copy, so
    // that a mistake in a fast path cannot hide in both results.
    CategoryCount out;
    out.counters.assign(counters, 0);
    // Categories outside the counters are dropped silently. Rules rely on this to say "count
    // nowhere", for example with -1.
    auto bump = [&](int c) {
        if (c >= 0 && std::size_t(c) < counters)
            ++out.counters[std::size_t(c)];
    };
    for (std::size_t i = 0; i < col.size(); ++i) {
        if (!sel[i])
            continue;
        const double v = col.value(i);
        if (AnswerColumn::missing(v)) {
            // Missing answers are tallied just for selected records and touch neither the answered
            // count nor the sum.
            ++out.missing;
            continue;
        }
        ++out.answered;
        out.sum += v;
        std::int64_t w = 0;
        toWhole(v, w);
        // Keeps the low 32 bits, so a negative value becomes its two's complement pattern: -5 has
        // bits 1, 2 and 4 to 32 set, with bit 3 clear.
        const std::uint32_t mask = std::uint32_t(std::uint64_t(w));
        switch (rule.kind) {
        case CategoryRule::Kind::EveryBit:
            // One answer can raise several counters: a mask of 5 counts items 1 and 3. The limit
            // of 32 also keeps the shift below the width of the type, beyond which it would be
            // undefined.
            for (int item = 1; item <= std::min(rule.bits, 32); ++item)
                if (mask >> (item - 1) & 1u)
                    bump(rule.category(item));
            break;
        // A mask of 12 has two zero bits at its low end and gives item 3. The top bit is left out
        // of the test, so a mask holding nothing but bit 32 counts as having no bit.
        case CategoryRule::Kind::LowestBit: bump((mask & 0x7FFFFFFFu) ? std::countr_zero(mask) + 1 : rule.noBit); break;
        case CategoryRule::Kind::Code: bump(rule.category(w)); break;
        case CategoryRule::Kind::Classes:
            if (rule.bounds.size() < 2)
                bump(1);
            else if (v >= rule.bounds.front() && v < rule.bounds.back())
                bump(int(std::upper_bound(rule.bounds.begin(), rule.bounds.end(), v) - rule.bounds.begin()));
            break;
        // A code without an entry yields -1, which bump ignores.
        case CategoryRule::Kind::ItemCode: bump(rule.itemCodes.value(w, -1)); break;
        }
    }
    return out;
}

// One kind of test data: value draws a single answer, and name labels failures in the trace.
struct Shape {
    const char* name;
    std::function<double(QRandomGenerator&)> value;
};

} // namespace

TEST(CountCore, FastPathsCountLikeEachValueByItself) {
    // parallelism() returns a reference to shared settings, so the old ones are kept and written
    // back after the loops.
    const Parallelism vorher = parallelism();
    parallelism() = {4, 1000, 1000};
    // The ranges pick the storage: -5 to 20, 0 to 999, 100000 to 100499, any 32-bit pattern, and
    // quarter steps from -20 to 79.75. Quarters are exact in binary, so comparing positions with
    // equality is fine. The cast to int in the first shape keeps 0 - 5 from wrapping around as
    // unsigned.
    const std::vector<Shape> shapes = {
        {"8 bit", [](QRandomGenerator& r) { return double(int(r.bounded(26)) - 5); }},
        {"16 bit", [](QRandomGenerator& r) { return double(r.bounded(1000)); }},
        {"32 bit, small range", [](QRandomGenerator& r) { return 100000.0 + r.bounded(500); }},
        {"32 bit masks", [](QRandomGenerator& r) { return double(std::int32_t(r.generate())); }},
        {"decimals", [](QRandomGenerator& r) { return r.bounded(400) / 4.0 - 20; }},
    };
    CategoryRule bits32, bits5, lowest, codes, codesPlain, classes, unsorted, oneClass, items;
    bits32.kind = CategoryRule::Kind::EveryBit;
    bits32.bits = 32;
    bits5 = bits32;
    bits5.bits = 5;
    lowest.kind = CategoryRule::Kind::LowestBit;
    codes.kind = CategoryRule::Kind::Code;
    codes.useMap = true;
    codes.mapLow = -9;
    // 509 entries cover the codes -9 to 499, with code k at index k + 9. Multiples of 7 map to 0
    // and the others to 1 to 40, for instance 10 to 20. Most shapes also produce codes beyond the
    // map.
    codes.map.assign(509, 0);
    for (int k = -9; k < 500; ++k)
        codes.map[std::size_t(k + 9)] = std::uint16_t(k % 7 == 0 ? 0 : 1 + (k + 9) % 40);
    codesPlain.kind = CategoryRule::Kind::Code;
    classes.kind = CategoryRule::Kind::Classes;
    // Eight bounds make seven classes. 2.5 occurs exactly among the decimals, and 100200 lies
    // inside the 100000 shape, so values fall on and to both sides of a bound.
    classes.bounds = {-3, 0, 2.5, 10, 50, 100, 1000, 100200};
    unsorted = classes;
    unsorted.bounds = {0, 50, 10, 200};
    oneClass = classes;
    oneClass.bounds = {5};
    items.kind = CategoryRule::Kind::ItemCode;
    // 100250 and -2 are there so that large and negative values can meet an entry as well.
    items.itemCodes = {{1, 1}, {3, 2}, {100250, 3}, {-2, 4}};
    const std::vector<std::pair<const char*, const CategoryRule*>> rules = {
        {"every bit of 32", &bits32}, {"every bit of 5", &bits5}, {"lowest bit", &lowest},
        {"codes by map", &codes},     {"codes", &codesPlain},     {"classes", &classes},
        {"unsorted bounds", &unsorted}, {"one bound", &oneClass}, {"item codes", &items}};

    for (const Shape& shape : shapes) {
        // The fixed seed makes a failure repeatable, and a new generator per shape keeps the
        // shapes independent of each other.
        QRandomGenerator rng(77);
        AnswerColumn col;
        std::vector<std::uint8_t> alle, manche;
        // Column and both selections grow together, so index i means the same record in each.
        // About one answer in ten is missing, and manche takes about two records in three.
        for (int i = 0; i < 6000; ++i) {
            if (rng.bounded(10) == 0)
                col.appendMissing();
            else
                col.append(shape.value(rng));
            alle.push_back(1);
            manche.push_back(rng.bounded(3) ? 1 : 0);
        }
        for (const auto* sel : {&alle, &manche}) {
            // Built once per selection and then used by all the rules, so one count must not
            // disturb the next.
            const SelectedValues values(col, *sel);
            for (const auto& [ruleName, rule] : rules) {
                SCOPED_TRACE(std::string(shape.name) + ", " + ruleName + (sel == &alle ? ", all" : ", some"));
                const CategoryCount want = plainCount(col, *sel, *rule, 64);
                CategoryCount got;
                // The caller sets the number of counters; 64 leaves room for 32 bits, 40 mapped
                // codes and seven classes.
                got.counters.assign(64, 0);
                values.count(*rule, got);
                EXPECT_EQ(got.counters, want.counters);
                EXPECT_EQ(got.answered, want.answered);
                EXPECT_EQ(got.missing, want.missing);
                // Adding in another order rounds differently, so the sum gets a tolerance that
                // grows with its size, while the counts must agree exactly.
                EXPECT_NEAR(got.sum, want.sum, 1e-6 * (1 + std::fabs(want.sum)));
            }

            // Positions and deviations, with and without extra values among them.
            std::vector<double> answered;
            for (std::size_t i = 0; i < col.size(); ++i)
                if ((*sel)[i] && !col.isMissing(i))
                    answered.push_back(col.value(i));
            // The extra values stand for records that are added without being in the column: none,
            // a large block of zeros, a value between others, and one above most shapes.
            for (const auto& [extra, extraValue] : {std::pair<std::int64_t, double>{0, 0}, {900, 0}, {50, 2.5}, {7, 1e6}}) {
                SCOPED_TRACE(std::string(shape.name) + ", extra " + std::to_string(extra));
                std::vector<double> all = answered;
                all.insert(all.end(), std::size_t(extra), extraValue);
                std::sort(all.begin(), all.end());
                OrderedValues ov;
                ov.build(values, extra, extraValue);
                ASSERT_EQ(ov.size(), std::int64_t(all.size()));
                const std::int64_t n = ov.size();
                // The positions are out of order and include n + 5 and -3. Results must come back
                // in the order asked, and positions outside are moved to the last or first value.
                std::vector<std::int64_t> pos = {0, n - 1, n / 2, OrderedValues::quantilePosition(0.25, n),
                                                 OrderedValues::quantilePosition(0.75, n), n + 5, -3};
                const std::vector<double> at = ov.valuesAt(pos);
                for (std::size_t k = 0; k < pos.size(); ++k) {
                    const std::int64_t p = std::clamp<std::int64_t>(pos[k], 0, n - 1);
                    EXPECT_EQ(at[k], all[std::size_t(p)]) << "position " << pos[k];
                    EXPECT_EQ(ov.at(pos[k]), all[std::size_t(p)]);
                }
                double abs = 0, sq = 0;
                for (double v : all) {
                    abs += std::fabs(v - 3.5);
                    sq += (v - 3.5) * (v - 3.5);
                }
                EXPECT_NEAR(ov.sumAbsDeviation(3.5), abs, 1e-9 * (1 + abs));
                EXPECT_NEAR(ov.sumSquaredDeviation(3.5), sq, 1e-9 * (1 + sq));
                EXPECT_EQ(ov.ascending(), all);
            }
        }
    }
    parallelism() = vorher;
}

// Walks one column through 8 bits, 16 bits and decimals, then clears it, watching that each step
// releases what it no longer needs.
TEST(AnswerColumn, WideningAndClearingGiveTheNarrowStorageBack) {
    AnswerColumn c;
    c.reserve(4001);
    for (int i = 0; i < 4001; ++i)
        c.append(1.0);
    EXPECT_GE(c.memoryBytes(), 4001u);
    c.append(300.0); // 16 bits now
    EXPECT_EQ(c.kind(), AnswerColumn::Kind::Int16);
    // 4002 values at 2 bytes each, doubled to allow for spare capacity.
    EXPECT_LE(c.memoryBytes(), 2u * 4002u * 2u); // no 8-bit storage left beside it
    // 0.5 forces the decimal form in the middle of a block append. The block follows 4001 ones and
    // the 300, so its values sit at 4002 to 4004.
    const double block[] = {0.5, AnswerColumn::kMissing, 7};
    c.append(block, 3);
    EXPECT_EQ(c.kind(), AnswerColumn::Kind::Real);
    EXPECT_EQ(c.value(4002), 0.5);
    EXPECT_TRUE(c.isMissing(4003));
    EXPECT_EQ(c.value(4004), 7);
    EXPECT_LE(c.memoryBytes(), 2u * 4005u * 8u);
    c.clear();
    // Clearing has to release the capacity too, not merely set the size to 0.
    EXPECT_EQ(c.memoryBytes(), 0u);
    EXPECT_EQ(c.size(), 0u);
}
