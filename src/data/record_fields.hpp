// Inside the profile: reading fields of the lifetime records. The records come back from save files, so a
// field may be missing or hold something other than a number; such a field reads as the given fallback and
// is replaced by a proper value the next time it is written.
#pragma once

#include "engine/json_io.hpp"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace wendleby::record_fields {

using Json = nlohmann::ordered_json;

// The field, if the records hold it.
inline const Json* find(const Json& records, std::string_view key) { return engine::json_member(records, key); }

// A whole number; reals are truncated, and anything else (or a missing field) is the fallback.
inline int64_t whole(const Json* field, int64_t fallback) {
    if (field == nullptr || !field->is_number()) return fallback;
    if (field->is_number_unsigned()) {
        const uint64_t v = field->get<uint64_t>();
        return v > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                 : int64_t(v);
    }
    if (field->is_number_integer()) return field->get<int64_t>();
    const double d = field->get<double>();
    if (!std::isfinite(d)) return fallback;
    if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return int64_t(d);
}

inline int64_t whole(const Json& records, std::string_view key, int64_t fallback) {
    return whole(find(records, key), fallback);
}

// A real number, or the fallback.
inline double real(const Json& records, std::string_view key, double fallback) {
    const Json* field = find(records, key);
    return field != nullptr && field->is_number() ? field->get<double>() : fallback;
}

// A list of whole numbers padded with zeros to at least min_size entries; an entry that is no number reads
// as 0, a field that is no list as the empty list.
inline std::vector<int64_t> list(const Json& records, std::string_view key, size_t min_size) {
    std::vector<int64_t> out;
    const Json* field = find(records, key);
    if (field != nullptr && field->is_array()) {
        for (const Json& entry : *field) out.push_back(whole(&entry, 0));
    }
    if (out.size() < min_size) out.resize(min_size, 0);
    return out;
}

// The same into a span of fixed length, without allocating: entries past the list's end read as 0, entries
// past the span's end are left out.
inline void read_list(const Json& records, std::string_view key, std::span<int64_t> out) {
    std::fill(out.begin(), out.end(), 0);
    const Json* field = find(records, key);
    if (field == nullptr || !field->is_array()) return;
    size_t i = 0;
    for (const Json& entry : *field) {
        if (i == out.size()) break;
        out[i++] = whole(&entry, 0);
    }
}

// Entry i of a list, 0 past its end.
inline int64_t entry(const std::vector<int64_t>& list, size_t i) {
    return i < list.size() ? list[i] : 0;
}

}  // namespace wendleby::record_fields
