// Compact in-memory answer column: storage widening, value access and the derived range and sorted copy.
#include "common/counting/answercolumn.h"

#include <algorithm>

namespace {

// Keeps a column of answers in the narrowest of four vectors that can hold them, with kind_ naming
// the one in use. Appending writes into that vector until a value does not fit; widen then moves
// the whole column to a wider type and appending goes on. Writing values never narrows the
// storage; clear() sets it back to Int8. A missing answer is stored as a sentinel of the current
// type and read back as kMissing. Range, sorted copy and selection are built on first request and
// kept, so methods that write values call changed() first.
template <class T>
bool fits(double v) {
    // The type's smallest value is the missing-answer sentinel, so it is not available for data.
    return v > double(std::numeric_limits<T>::min()) && v <= double(std::numeric_limits<T>::max()) &&
           v == std::trunc(v);
}

// Appends behind what the target already holds. The sentinel has to be translated, not cast: -128
// marks a missing answer in Int8 but would be an ordinary answer in Int16.
template <class To, class From>
void convertInto(const From* from, std::size_t n, std::vector<To>& to) {
    const std::size_t old = to.size();
    to.resize(old + n);
    To* out = to.data() + old;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = AnswerColumn::isNull(from[i]) ? AnswerColumn::nullOf<To>() : To(from[i]);
}

// Empties a vector and gives its memory back (assigning {} would keep the capacity).
template <class T>
void release(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

} // namespace

// The derived data is left out; the copy builds its own when asked.
AnswerColumn::AnswerColumn(const AnswerColumn& other)
    : name_(other.name_), kind_(other.kind_), i8_(other.i8_), i16_(other.i16_), i32_(other.i32_), real_(other.real_) {}

AnswerColumn& AnswerColumn::operator=(const AnswerColumn& other) {
    if (this != &other) {
        name_ = other.name_;
        kind_ = other.kind_;
        i8_ = other.i8_;
        i16_ = other.i16_;
        i32_ = other.i32_;
        real_ = other.real_;
        // Range, sorted copy and selection still describe the values just replaced.
        dropDerived();
    }
    return *this;
}

std::size_t AnswerColumn::size() const {
    return visit([](const auto*, std::size_t n) { return n; });
}

void AnswerColumn::reserve(std::size_t n) {
    switch (kind_) {
    case Kind::Int8: i8_.reserve(n); break;
    case Kind::Int16: i16_.reserve(n); break;
    case Kind::Int32: i32_.reserve(n); break;
    case Kind::Real: real_.reserve(n); break;
    }
}

// The wanted type is taken only while the column is empty; otherwise the stored values keep their
// type and just the capacity grows. clear() comes first because an empty column may still hold
// capacity in another vector.
void AnswerColumn::reserveAs(Kind kind, std::size_t n) {
    if (size() == 0) {
        clear();
        kind_ = kind;
    }
    reserve(n);
}

void AnswerColumn::shrink() {
    i8_.shrink_to_fit();
    i16_.shrink_to_fit();
    i32_.shrink_to_fit();
    real_.shrink_to_fit();
}

void AnswerColumn::clear() {
    kind_ = Kind::Int8;
    release(i8_);
    release(i16_);
    release(i32_);
    release(real_);
    dropDerived();
}

void AnswerColumn::dropDerived() {
    range_.reset();
    sorted_.reset();
    selection_.reset();
    selectionStamp_ = 0;
    derived_ = false;
}

// 127 gives Int8, 128 gives Int16, and so does -128, because Int8 reserves it for missing answers.
// 40000 gives Int32 and 2.5 gives Real.
AnswerColumn::Kind AnswerColumn::kindFor(double v) {
    if (fits<std::int8_t>(v))
        return Kind::Int8;
    if (fits<std::int16_t>(v))
        return Kind::Int16;
    if (fits<std::int32_t>(v))
        return Kind::Int32;
    return Kind::Real;
}

void AnswerColumn::widen(Kind to) {
    // Relies on the enumerators running from narrow to wide. A request for a narrower type does
    // nothing, so callers may pass kindFor(v) without comparing first.
    if (to <= kind_)
        return;
    // The wider storage takes the capacity of the narrow one, so that appending goes on without
    // growing again; the narrow storage is given back at once.
    const std::size_t cap = std::max(size(), visit([&](const auto*, std::size_t) {
                                         switch (kind_) {
                                         case Kind::Int8: return i8_.capacity();
                                         case Kind::Int16: return i16_.capacity();
                                         case Kind::Int32: return i32_.capacity();
                                         case Kind::Real: break;
                                         }
                                         return real_.capacity();
                                     }));
    visit([&](const auto* data, std::size_t n) {
        switch (to) {
        case Kind::Int8: break;
        case Kind::Int16: i16_.reserve(cap); convertInto(data, n, i16_); break;
        case Kind::Int32: i32_.reserve(cap); convertInto(data, n, i32_); break;
        case Kind::Real: real_.reserve(cap); convertInto(data, n, real_); break;
        }
    });
    // kind_ still names the old storage here, so it may change only after that vector has been
    // released.
    switch (kind_) {
    case Kind::Int8: release(i8_); break;
    case Kind::Int16: release(i16_); break;
    case Kind::Int32: release(i32_); break;
    case Kind::Real: break;
    }
    kind_ = to;
}

void AnswerColumn::appendMissing() {
    changed();
    switch (kind_) {
    case Kind::Int8: i8_.push_back(nullOf<std::int8_t>()); break;
    case Kind::Int16: i16_.push_back(nullOf<std::int16_t>()); break;
    case Kind::Int32: i32_.push_back(nullOf<std::int32_t>()); break;
    case Kind::Real: real_.push_back(kMissing); break;
    }
}

template <class T>
std::size_t AnswerColumn::appendRun(std::vector<T>& to, const double* values, std::size_t from, std::size_t n) {
    // Appends values[from..n) while they fit T; returns where it stopped.
    const std::size_t old = to.size();
    // Makes room for the whole rest at once, so the loop can write by index; the resize at the end
    // cuts off what was not written.
    to.resize(old + (n - from));
    // Shifted so that out[k] belongs to values[k]. With 10 elements stored and from = 3, out[3] is
    // element 10. In append every value before from has already added an element, so old is never
    // smaller than from.
    T* out = to.data() + old - from;
    std::size_t k = from;
    for (; k < n; ++k) {
        const double v = values[k];
        if constexpr (std::is_floating_point_v<T>) {
            if (!(v > kMissingLimit)) {
                if (v <= kMissingLimit) {
                    out[k] = kMissing;
                    continue;
                }
                break; // NaN
            }
            out[k] = v;
        } else {
            // The range is tested before the cast, because casting a double that does not fit the
            // integer type is undefined. A fraction shows up afterwards: 3.5 becomes 3, which
            // differs, and the run stops.
            if (v > double(std::numeric_limits<T>::min()) && v <= double(std::numeric_limits<T>::max())) {
                const T i = static_cast<T>(v);
                if (double(i) != v)
                    break;
                out[k] = i;
            } else if (v <= kMissingLimit) {
                out[k] = nullOf<T>();
            } else {
                break;
            }
        }
    }
    to.resize(old + (k - from));
    return k;
}

void AnswerColumn::append(const double* values, std::size_t n) {
    changed();
    std::size_t i = 0;
    // Each round writes a run and then hands the value that stopped it to appendSlow, so i always
    // advances. For 1, 2, 300, 4 in an Int8 column the first run stops at 300, appendSlow widens
    // to Int16 and stores it, and the next round picks the new vector for 4.
    while (i < n) {
        switch (kind_) {
        case Kind::Int8: i = appendRun(i8_, values, i, n); break;
        case Kind::Int16: i = appendRun(i16_, values, i, n); break;
        case Kind::Int32: i = appendRun(i32_, values, i, n); break;
        case Kind::Real: i = appendRun(real_, values, i, n); break;
        }
        if (i < n)
            appendSlow(values[i++]);
    }
}

void AnswerColumn::append(const AnswerColumn& other) {
    changed();
    // Afterwards this column is at least as wide as the other, so the conversion never narrows. A
    // column that is already wider keeps its type and converts the other's values upwards.
    widen(other.kind_);
    other.visit([&](const auto* data, std::size_t n) {
        switch (kind_) {
        case Kind::Int8: convertInto(data, n, i8_); break;
        case Kind::Int16: convertInto(data, n, i16_); break;
        case Kind::Int32: convertInto(data, n, i32_); break;
        case Kind::Real: convertInto(data, n, real_); break;
        }
    });
}

// Takes the values a run cannot store. NaN counts as missing and does not widen the column; for
// other values the type is widened first, so that the append that follows finds room for v.
void AnswerColumn::appendSlow(double v) {
    if (v <= kMissingLimit || std::isnan(v)) {
        appendMissing();
        return;
    }
    widen(kindFor(v));
    append(v);
}

// Widening comes before the switch so that the switch sees the new type. A missing answer fits
// every type and never widens. The index is not checked and must be below size().
void AnswerColumn::set(std::size_t i, double v) {
    changed();
    const bool miss = v <= kMissingLimit || std::isnan(v);
    if (!miss)
        widen(kindFor(v));
    switch (kind_) {
    case Kind::Int8: i8_[i] = miss ? nullOf<std::int8_t>() : std::int8_t(v); break;
    case Kind::Int16: i16_[i] = miss ? nullOf<std::int16_t>() : std::int16_t(v); break;
    case Kind::Int32: i32_[i] = miss ? nullOf<std::int32_t>() : std::int32_t(v); break;
    case Kind::Real: real_[i] = miss ? kMissing : v; break;
    }
}

double AnswerColumn::value(std::size_t i) const {
    switch (kind_) {
    case Kind::Int8: return isNull(i8_[i]) ? kMissing : double(i8_[i]);
    case Kind::Int16: return isNull(i16_[i]) ? kMissing : double(i16_[i]);
    case Kind::Int32: return isNull(i32_[i]) ? kMissing : double(i32_[i]);
    case Kind::Real: break;
    }
    return isNull(real_[i]) ? kMissing : real_[i];
}

// Counts reserved capacity, not just used elements, and leaves out the derived data.
std::size_t AnswerColumn::memoryBytes() const {
    return i8_.capacity() + i16_.capacity() * 2 + i32_.capacity() * 4 + real_.capacity() * 8;
}

const AnswerColumn::Range& AnswerColumn::range() const {
    if (!range_) {
        auto r = std::make_unique<Range>();
        visit([&](const auto* data, std::size_t n) {
            using T = std::remove_cv_t<std::remove_pointer_t<decltype(data)>>;
            // The limits start at opposite ends so that the first answer replaces both. lowest()
            // is needed for Real, where min() would be the smallest positive number.
            T lo = std::numeric_limits<T>::max(), hi = std::numeric_limits<T>::lowest();
            std::size_t answered = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const T v = data[i];
                if (isNull(v))
                    continue;
                ++answered;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            r->answered = answered;
            // Without any answer, lo and hi still hold their starting values, so min and max of
            // the Range are left untouched.
            if (answered > 0) {
                r->min = double(lo);
                r->max = double(hi);
            }
        });
        range_ = std::move(r);
        derived_ = true;
    }
    return *range_;
}

// values and rows run in parallel and leave out missing answers: the column 3, missing, 1, 3 gives
// values 1, 3, 3 and rows 2, 0, 3. Rows are stored in 32 bits, which limits the record numbers.
const AnswerColumn::Sorted& AnswerColumn::sorted() const {
    if (!sorted_) {
        auto s = std::make_unique<Sorted>();
        visit([&](const auto* data, std::size_t n) {
            struct Entry {
                double v;
                std::uint32_t row;
            };
            std::vector<Entry> e;
            e.reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                if (!isNull(data[i]))
                    e.push_back({double(data[i]), std::uint32_t(i)});
            // Ties in record order, so the copy is the same however it is made.
            std::sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) {
                return a.v < b.v || (a.v == b.v && a.row < b.row);
            });
            s->values.resize(e.size());
            s->rows.resize(e.size());
            for (std::size_t k = 0; k < e.size(); ++k) {
                s->values[k] = e[k].v;
                s->rows[k] = e[k].row;
            }
        });
        sorted_ = std::move(s);
        derived_ = true;
    }
    return *sorted_;
}

std::shared_ptr<const SortedSelection> AnswerColumn::sortedSelection(const std::uint8_t* selected, std::size_t n,
                                                                     std::uint64_t stamp) const {
    // A matching stamp returns the kept selection without looking at the flags, so the caller
    // needs a new stamp whenever the flags change. Stamp 0 means the result is neither looked up
    // nor kept.
    if (stamp != 0 && selection_ && selectionStamp_ == stamp)
        return selection_;
    const Sorted& s = sorted();
    auto made = std::make_shared<const SortedSelection>(s.rows.data(), s.rows.size(), selected, n);
    if (stamp != 0) {
        // Only the latest selection is kept. Callers share ownership, so one handed out earlier
        // stays valid after it is replaced here.
        selection_ = made;
        selectionStamp_ = stamp;
        derived_ = true;
    }
    return made;
}
