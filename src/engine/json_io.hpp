// Guarded JSON reading and writing on nlohmann's ordered_json (saves keep their key order), plus small typed
// getters for loaders. Nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wendleby::engine {

inline constexpr size_t kDefaultMaxJsonBytes = 4u * 1024u * 1024u;
inline constexpr int kDefaultMaxJsonDepth = 64;

// Parses text into a value. nullopt when the text is longer than max_bytes, nests arrays/objects deeper than
// max_depth (checked before parsing, so hostile input cannot exhaust the stack), or is not valid JSON.
std::optional<nlohmann::ordered_json> parse_json(std::string_view text,
                                                 size_t max_bytes = kDefaultMaxJsonBytes,
                                                 int max_depth = kDefaultMaxJsonDepth);

// read_text + parse_json with the same limits; nullopt when the file is missing or unreadable too.
std::optional<nlohmann::ordered_json> read_json_file(const std::string& path,
                                                     size_t max_bytes = kDefaultMaxJsonBytes,
                                                     int max_depth = kDefaultMaxJsonDepth);

// Serialises the value; indent < 0 is compact, otherwise pretty-printed with that many spaces. Non-ASCII text
// stays UTF-8, and invalid UTF-8 in strings is replaced by U+FFFD instead of failing. "" only if memory runs
// out.
std::string dump_json(const nlohmann::ordered_json& value, int indent = -1);

// The member `key` of an object, or nullptr when obj is not an object or has no such member.
const nlohmann::ordered_json* json_member(const nlohmann::ordered_json& obj, std::string_view key);

// A finite number member (integer or floating point; booleans do not count).
std::optional<double> json_number(const nlohmann::ordered_json& obj, std::string_view key);

// An integer member that fits int64_t; a floating-point member counts when it holds an exact integer (3.0).
std::optional<int64_t> json_int(const nlohmann::ordered_json& obj, std::string_view key);

std::optional<std::string> json_string(const nlohmann::ordered_json& obj, std::string_view key);

std::optional<bool> json_bool(const nlohmann::ordered_json& obj, std::string_view key);

}  // namespace wendleby::engine
