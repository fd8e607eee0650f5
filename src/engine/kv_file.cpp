// Forgiving reader of the legacy sectioned key=value text: every readable line is kept, junk is skipped.
#include "engine/kv_file.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/files.hpp"

namespace wendleby::engine {

namespace {

constexpr std::string_view kSpace = " \t\r\n\v\f";

std::string_view trim(std::string_view s) {
    size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

bool is_comment(std::string_view trimmed_line) {
    return !trimmed_line.empty() && (trimmed_line[0] == ';' || trimmed_line[0] == '#');
}

// Index just past the closing quote of the string literal opening at text[open], or npos when it is not
// closed.
size_t skip_quoted(std::string_view text, size_t open) {
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Net change in bracket depth over one line; brackets inside string literals do not count. A literal that is
// still open at the end of the line ends there.
int bracket_delta(std::string_view line) {
    int delta = 0;
    for (size_t i = 0; i < line.size();) {
        char c = line[i];
        if (c == '"') {
            i = skip_quoted(line, i);
            if (i == std::string_view::npos) break;
            continue;
        }
        if (c == '[') ++delta;
        if (c == ']') --delta;
        ++i;
    }
    return delta;
}

// True when the line has an '=' outside string literals: it is a new key, never part of an array. A quote
// that is never closed does not hide what follows it.
bool has_bare_equals(std::string_view line) {
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '"') {
            size_t after = skip_quoted(line, i);
            i = after == std::string_view::npos ? i + 1 : after;
            continue;
        }
        if (line[i] == '=') return true;
        ++i;
    }
    return false;
}

// Splits the inside of "[...]" into its top-level elements (trimmed). nullopt for an empty element ("[1,,2]",
// "[1,]") or an unclosed string literal. "[]" and "[  ]" give no elements.
std::optional<std::vector<std::string_view>> split_list(std::string_view text) {
    text = trim(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
    std::string_view inner = text.substr(1, text.size() - 2);
    std::vector<std::string_view> items;
    if (trim(inner).empty()) return items;

    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= inner.size();) {
        if (i == inner.size() || (inner[i] == ',' && depth == 0)) {
            std::string_view item = trim(inner.substr(start, i - start));
            if (item.empty()) return std::nullopt;
            items.push_back(item);
            start = ++i;
            continue;
        }
        char c = inner[i];
        if (c == '"') {
            i = skip_quoted(inner, i);
            if (i == std::string_view::npos) return std::nullopt;
            continue;
        }
        if (c == '[') ++depth;
        if (c == ']') --depth;
        ++i;
    }
    return items;
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
    int open_brackets = 0;  // Brackets the value leaves open at the end of its first line.
};

// Splits a trimmed "key = value" line at its first '='; nullopt when there is no '=' or the key is empty.
std::optional<KeyLine> split_key_line(std::string_view line) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    KeyLine result{trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
    if (result.key.empty()) return std::nullopt;
    if (!result.value.empty() && result.value.front() == '[')
        result.open_brackets = bracket_delta(result.value);
    return result;
}

}  // namespace

const std::string* KvSection::find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].value;
}

void KvSection::set(std::string key, std::string value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].value = std::move(value);
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.push_back({std::move(key), std::move(value)});
}

const KvSection* KvFile::section(std::string_view name) const {
    auto it = sections.find(name);
    return it == sections.end() ? nullptr : &it->second;
}

void KvFile::set(std::string_view section_name, std::string key, std::string value) {
    auto it = sections.find(section_name);
    if (it == sections.end()) {
        it = sections.emplace(std::string(section_name), KvSection{}).first;
        section_order.emplace_back(section_name);
    }
    it->second.set(std::move(key), std::move(value));
}

bool KvFile::has(std::string_view section_name, std::string_view key) const {
    const KvSection* s = section(section_name);
    return s != nullptr && s->find(key) != nullptr;
}

std::optional<std::string> KvFile::raw(std::string_view section_name, std::string_view key) const {
    const KvSection* s = section(section_name);
    const std::string* value = s != nullptr ? s->find(key) : nullptr;
    if (value == nullptr) return std::nullopt;
    return *value;
}

namespace {

// Runs a conversion on the raw value when the key exists.
template <typename Parse>
auto convert(const KvFile& file, std::string_view section_name, std::string_view key, Parse parse)
    -> decltype(parse(std::string_view())) {
    const KvSection* s = file.section(section_name);
    const std::string* value = s != nullptr ? s->find(key) : nullptr;
    if (value == nullptr) return std::nullopt;
    return parse(*value);
}

}  // namespace

std::optional<int64_t> KvFile::get_int(std::string_view section_name, std::string_view key) const {
    return convert(*this, section_name, key, kv_parse_int);
}

std::optional<double> KvFile::get_real(std::string_view section_name, std::string_view key) const {
    return convert(*this, section_name, key, kv_parse_real);
}

std::optional<bool> KvFile::get_bool(std::string_view section_name, std::string_view key) const {
    return convert(*this, section_name, key, kv_parse_bool);
}

std::optional<std::string> KvFile::get_string(std::string_view section_name, std::string_view key) const {
    return convert(*this, section_name, key, kv_parse_string);
}

std::optional<std::vector<int64_t>> KvFile::get_int_list(std::string_view section_name,
                                                         std::string_view key) const {
    return convert(*this, section_name, key, kv_parse_int_list);
}

std::optional<std::vector<std::string>> KvFile::get_string_list(std::string_view section_name,
                                                                std::string_view key) const {
    return convert(*this, section_name, key, kv_parse_string_list);
}

std::optional<int64_t> kv_parse_int(std::string_view text) {
    text = trim(text);
    size_t digits_from = 0;
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);  // from_chars takes '-' but not '+'.
    } else if (!text.empty() && text[0] == '-') {
        digits_from = 1;
    }
    if (text.size() == digits_from) return std::nullopt;
    for (size_t i = digits_from; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> kv_parse_real(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return std::nullopt;
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> kv_parse_bool(std::string_view text) {
    text = trim(text);
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<std::string> kv_parse_string(std::string_view text) {
    text = trim(text);
    if (text.empty() || text[0] != '"' || skip_quoted(text, 0) != text.size()) return std::nullopt;
    std::string out;
    out.reserve(text.size() - 2);
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        char next = text[++i];
        switch (next) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case '"':
            case '\\':
                out.push_back(next);
                break;
            default:
                // Unknown escapes are kept as written.
                out.push_back('\\');
                out.push_back(next);
                break;
        }
    }
    return out;
}

std::optional<std::vector<int64_t>> kv_parse_int_list(std::string_view text) {
    auto items = split_list(text);
    if (!items) return std::nullopt;
    std::vector<int64_t> out;
    out.reserve(items->size());
    for (std::string_view item : *items) {
        auto value = kv_parse_int(item);
        if (!value) return std::nullopt;
        out.push_back(*value);
    }
    return out;
}

std::optional<std::vector<std::string>> kv_parse_string_list(std::string_view text) {
    auto items = split_list(text);
    if (!items) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(items->size());
    for (std::string_view item : *items) {
        auto value = kv_parse_string(item);
        if (!value) return std::nullopt;
        out.push_back(std::move(*value));
    }
    return out;
}

std::optional<KvFile> parse_kv(std::string_view text) {
    if (text.size() > kMaxKvFileBytes) return std::nullopt;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    // Hands out one line at a time (without its '\n'); `pos` is where the next line starts.
    size_t pos = 0;
    auto next_line = [&](std::string_view* line) {
        if (pos > text.size()) return false;
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        *line = text.substr(pos, end - pos);
        pos = end + 1;
        return true;
    };

    KvFile file;
    std::string section_name;
    std::string_view raw_line;
    while (next_line(&raw_line)) {
        std::string_view line = trim(raw_line);
        if (line.empty() || is_comment(line)) continue;

        if (line.front() == '[') {
            std::string_view name = line.size() >= 2 && line.back() == ']'
                                        ? trim(line.substr(1, line.size() - 2))
                                        : std::string_view();
            if (name.empty()) continue;  // "[" junk or "[]": not a section header.
            section_name = name;
            if (file.sections.find(section_name) == file.sections.end()) {
                file.sections.emplace(section_name, KvSection{});
                file.section_order.push_back(section_name);
            }
            continue;
        }

        std::optional<KeyLine> entry = split_key_line(line);
        if (!entry) continue;  // Junk: neither a header nor key=value.
        if (entry->open_brackets <= 0) {
            file.set(section_name, std::string(entry->key), std::string(entry->value));
            continue;
        }

        // An array left open continues on the next lines until its brackets balance. A line that is clearly
        // the next key (a bare '=', or an array of its own opening) means it never closed: the array is
        // dropped and reading resumes after its first line, so nothing around it is lost.
        const size_t resume = pos;
        std::string joined(entry->value);
        int depth = entry->open_brackets;
        std::string_view more_line;
        while (depth > 0 && next_line(&more_line)) {
            std::string_view more = trim(more_line);
            if (more.empty() || is_comment(more)) continue;
            if (has_bare_equals(more)) break;
            if (auto next = split_key_line(more); next && next->open_brackets > 0) break;
            joined.push_back('\n');
            joined.append(more);
            depth += bracket_delta(more);
        }
        if (depth <= 0) {
            file.set(section_name, std::string(entry->key), std::move(joined));
        } else {
            pos = resume;
        }
    }
    return file;
}

std::optional<KvFile> read_kv_file(const std::string& path) {
    std::optional<std::string> text = read_text(path, kMaxKvFileBytes);
    if (!text) return std::nullopt;
    return parse_kv(*text);
}

}  // namespace wendleby::engine
