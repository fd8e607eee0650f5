// Reader for the sectioned key=value text of legacy save files (read only; the game never writes this
// format).
//
//   [player]
//   ; comment            # comment
//   coins=1234
//   name="Amy \"A\" Lee"
//   levels=[1, 2,
//           3]
//
// Values are kept as raw text and converted on request. Reading is forgiving: junk lines are skipped, keys
// before the first section go under section "", a later duplicate key replaces the earlier value, and an
// array whose brackets never close is dropped while the lines around it are still read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendleby::engine {

inline constexpr size_t kMaxKvFileBytes = 4u * 1024u * 1024u;

struct KvEntry {
    std::string key;
    std::string value;  // Raw value text, trimmed; continuation lines of an array are joined with '\n'.
};

// One section's entries in file order, with lookup by key.
class KvSection {
  public:
    const std::vector<KvEntry>& entries() const { return entries_; }
    const std::string* find(std::string_view key) const;
    // Adds the entry, or replaces the value of an existing key in place.
    void set(std::string key, std::string value);

  private:
    std::vector<KvEntry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
};

struct KvFile {
    std::vector<std::string> section_order;  // Each section once, in order of first appearance.
    std::map<std::string, KvSection, std::less<>> sections;

    const KvSection* section(std::string_view name) const;
    void set(std::string_view section, std::string key, std::string value);

    bool has(std::string_view section, std::string_view key) const;
    std::optional<std::string> raw(std::string_view section, std::string_view key) const;

    // Typed views of a value; nullopt when missing or not exactly of that form.
    std::optional<int64_t> get_int(std::string_view section, std::string_view key) const;  // -12, +7
    std::optional<double> get_real(std::string_view section, std::string_view key) const;  // 1.5, -2, 1e3
    std::optional<bool> get_bool(std::string_view section, std::string_view key) const;    // true, false
    std::optional<std::string> get_string(std::string_view section, std::string_view key) const;  // "a\"b"
    std::optional<std::vector<int64_t>> get_int_list(std::string_view section, std::string_view key) const;
    std::optional<std::vector<std::string>> get_string_list(std::string_view section,
                                                            std::string_view key) const;
};

// Conversions of one raw value text, as used by the KvFile getters. Surrounding whitespace is ignored.
std::optional<int64_t> kv_parse_int(std::string_view text);
std::optional<double> kv_parse_real(std::string_view text);  // Finite values only.
std::optional<bool> kv_parse_bool(std::string_view text);
std::optional<std::string> kv_parse_string(
    std::string_view text);  // A quoted string; \" \\ \n \t \r escapes.
std::optional<std::vector<int64_t>> kv_parse_int_list(std::string_view text);  // [1, 2, 3]; no nesting.
std::optional<std::vector<std::string>> kv_parse_string_list(std::string_view text);  // ["a", "b"]

// nullopt only when the text is larger than kMaxKvFileBytes.
std::optional<KvFile> parse_kv(std::string_view text);

// nullopt when the file is missing, unreadable or larger than kMaxKvFileBytes.
std::optional<KvFile> read_kv_file(const std::string& path);

}  // namespace wendleby::engine
