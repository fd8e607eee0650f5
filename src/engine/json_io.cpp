// Guarded JSON: size and nesting are checked before nlohmann sees the text, and parsing runs with exceptions
// switched off.
#include "engine/json_io.hpp"

#include <cmath>
#include <limits>

#include "engine/files.hpp"

namespace wendleby::engine {

namespace {

using Json = nlohmann::ordered_json;

// True when no array/object in the text nests deeper than max_depth. Brackets inside string literals
// (including after escaped quotes) do not count. Stops at the first bracket that goes too deep.
bool nesting_within(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;  // The escaped character can never end the string.
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                break;
            case '[':
            case '{':
                if (++depth > max_depth) return false;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

std::optional<Json> parse_json(std::string_view text, size_t max_bytes, int max_depth) {
    if (text.size() > max_bytes || !nesting_within(text, max_depth)) return std::nullopt;
    try {
        Json value = Json::parse(text.data(), text.data() + text.size(), nullptr, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (...) {
        // With exceptions switched off only an allocation failure can get here.
        return std::nullopt;
    }
}

std::optional<Json> read_json_file(const std::string& path, size_t max_bytes, int max_depth) {
    std::optional<std::string> text = read_text(path, max_bytes);
    if (!text) return std::nullopt;
    return parse_json(*text, max_bytes, max_depth);
}

std::string dump_json(const Json& value, int indent) {
    try {
        return value.dump(indent, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}

const Json* json_member(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<double> json_number(const Json& obj, std::string_view key) {
    const Json* member = json_member(obj, key);
    if (member == nullptr || !member->is_number()) return std::nullopt;
    double value = member->get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int64_t> json_int(const Json& obj, std::string_view key) {
    const Json* member = json_member(obj, key);
    if (member == nullptr) return std::nullopt;
    if (member->is_number_unsigned()) {
        auto value = member->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(value);
    }
    if (member->is_number_integer()) return member->get<int64_t>();
    if (member->is_number_float()) {
        double value = member->get<double>();
        // 2^63 itself is out of range, so the upper bound is exclusive.
        if (!std::isfinite(value) || std::trunc(value) != value || value < -9223372036854775808.0 ||
            value >= 9223372036854775808.0) {
            return std::nullopt;
        }
        return static_cast<int64_t>(value);
    }
    return std::nullopt;
}

std::optional<std::string> json_string(const Json& obj, std::string_view key) {
    const Json* member = json_member(obj, key);
    if (member == nullptr || !member->is_string()) return std::nullopt;
    return member->get_ref<const std::string&>();
}

std::optional<bool> json_bool(const Json& obj, std::string_view key) {
    const Json* member = json_member(obj, key);
    if (member == nullptr || !member->is_boolean()) return std::nullopt;
    return member->get<bool>();
}

}  // namespace wendleby::engine
