// Compact in-memory answer column: storage widening and value access.
#include "common/counting/answercolumn.h"

namespace {

template <class T>
bool fits(double v) {
    // The type's smallest value is the missing-answer sentinel, so it is not available for data.
    return v > double(std::numeric_limits<T>::min()) && v <= double(std::numeric_limits<T>::max()) &&
           v == std::trunc(v);
}

template <class To, class From>
void convert(const std::vector<From>& from, std::vector<To>& to) {
    to.clear();
    to.reserve(std::max(from.capacity(), from.size()));
    for (From v : from)
        to.push_back(AnswerColumn::isNull(v) ? AnswerColumn::nullOf<To>() : To(v));
}

} // namespace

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

void AnswerColumn::shrink() {
    i8_.shrink_to_fit();
    i16_.shrink_to_fit();
    i32_.shrink_to_fit();
    real_.shrink_to_fit();
}

void AnswerColumn::clear() {
    kind_ = Kind::Int8;
    i8_ = {};
    i16_ = {};
    i32_ = {};
    real_ = {};
}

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
    if (to <= kind_)
        return;
    switch (to) {
    case Kind::Int8: break;
    case Kind::Int16: convert(i8_, i16_); i8_ = {}; break;
    case Kind::Int32:
        if (kind_ == Kind::Int8)
            convert(i8_, i32_);
        else
            convert(i16_, i32_);
        i8_ = {};
        i16_ = {};
        break;
    case Kind::Real:
        if (kind_ == Kind::Int8)
            convert(i8_, real_);
        else if (kind_ == Kind::Int16)
            convert(i16_, real_);
        else
            convert(i32_, real_);
        i8_ = {};
        i16_ = {};
        i32_ = {};
        break;
    }
    kind_ = to;
}

void AnswerColumn::appendMissing() {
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
    to.resize(old + (n - from));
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
    std::size_t i = 0;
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

void AnswerColumn::appendSlow(double v) {
    if (v <= kMissingLimit || std::isnan(v)) {
        appendMissing();
        return;
    }
    widen(kindFor(v));
    append(v);
}

void AnswerColumn::set(std::size_t i, double v) {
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

std::size_t AnswerColumn::memoryBytes() const {
    return i8_.capacity() + i16_.capacity() * 2 + i32_.capacity() * 4 + real_.capacity() * 8;
}
