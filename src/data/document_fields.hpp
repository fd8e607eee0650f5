// Reading numbers out of save and settings files. Whatever a file holds, a whole-number field comes back
// inside its range: a finite number is clamped and truncated toward zero, anything else (missing, text,
// bool, list, record) reads as the range's minimum. Reals go through a finite-number test.
#pragma once

#include "engine/json_io.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace wendleby::document_fields {

using Json = nlohmann::ordered_json;

// The member of a record, nullptr when value is no record or has no such member.
inline const Json* member(const Json& value, std::string_view key) { return engine::json_member(value, key); }

// The field clamped to [minimum, maximum] and truncated toward zero; minimum for anything that is no finite
// number, and for a missing field (nullptr).
inline int64_t bounded(const Json* value, int64_t minimum, int64_t maximum) {
    if (value == nullptr || !value->is_number() || maximum < minimum) return minimum;
    if (value->is_number_unsigned()) {
        const uint64_t v = value->get<uint64_t>();
        if (maximum < 0) return maximum;
        return v > uint64_t(maximum) ? maximum : std::max(minimum, int64_t(v));
    }
    if (value->is_number_integer()) {
        const int64_t v = value->get<int64_t>();
        return v < minimum ? minimum : v > maximum ? maximum : v;
    }
    const double d = value->get<double>();
    if (!std::isfinite(d)) return minimum;
    // Clamped in doubles first, so the cast below is always defined.
    if (d <= double(minimum)) return minimum;
    if (d >= double(maximum)) return maximum;
    return int64_t(std::trunc(d));
}

inline int64_t bounded(const Json& record, std::string_view key, int64_t minimum, int64_t maximum) {
    return bounded(member(record, key), minimum, maximum);
}

// A finite number (integer or real; bools do not count), or nothing.
inline std::optional<double> finite(const Json* value) {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    const double d = value->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// True only for the boolean true; false only for the boolean false.
inline bool is_true(const Json* value) {
    return value != nullptr && value->is_boolean() && value->get<bool>();
}
inline bool is_false(const Json* value) {
    return value != nullptr && value->is_boolean() && !value->get<bool>();
}

// x snapped to the nearest multiple of 0.1. The step is k = floor(x / 0.1 + 0.5) in doubles (rounding x * 10
// instead would take 1.15 to 1.2, while 1.15 / 0.1 lies just below 11.5), and the value is k / 10, the
// double nearest to k tenths: the 0.3 a player reads in the file, where k * 0.1 would give
// 0.30000000000000004. Snapping a snapped value changes nothing.
inline double snap_tenth(double x) {
    return std::floor(x / 0.1 + 0.5) / 10.0;
}

}  // namespace wendleby::document_fields
