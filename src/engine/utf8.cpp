#include "engine/utf8.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace wendleby::engine {

namespace {

bool is_continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

char32_t utf8_decode(std::string_view text, size_t& pos) {
    if (pos >= text.size()) {
        pos = text.size();
        return kReplacementChar;
    }
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // The accepted range of the second byte narrows for E0, ED, F0 and F4 to rule out overlong forms,
    // surrogates and values above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        // A stray continuation byte, an overlong lead (C0, C1) or a byte that never appears (F5..FF).
        ++pos;
        return kReplacementChar;
    }
    size_t p = pos + 1;
    for (int i = 0; i < extra; ++i, ++p) {
        if (p >= text.size()) {
            pos = p;
            return kReplacementChar;
        }
        const auto b = static_cast<unsigned char>(text[p]);
        const bool ok = i == 0 ? (b >= lo && b <= hi) : is_continuation(b);
        if (!ok) {
            // The valid prefix is one replacement; the offending byte starts the next code point.
            pos = p;
            return kReplacementChar;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos = p;
    return cp;
}

void utf8_append(std::string& out, char32_t cp) {
    if (cp > kMaxCodePoint || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string utf8_encode(char32_t cp) {
    std::string out;
    utf8_append(out, cp);
    return out;
}

std::u32string utf8_to_u32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out.push_back(utf8_decode(text, pos));
    return out;
}

std::string u32_to_utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t cp : text) utf8_append(out, cp);
    return out;
}

size_t utf8_length(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) utf8_decode(text, pos);
    return n;
}

bool is_cjk_breakable(char32_t cp) {
    struct Range {
        char32_t first, last;
    };
    // Sorted, non-overlapping.
    static constexpr Range kRanges[] = {
        {0x1100, 0x11FF},    // Hangul Jamo
        {0x2E80, 0x2FDF},    // CJK radicals supplement, Kangxi radicals
        {0x2FF0, 0x303F},    // ideographic description characters, CJK symbols and punctuation
        {0x3040, 0x31FF},    // kana, bopomofo, Hangul compatibility jamo, kanbun, CJK strokes
        {0x3200, 0x4DBF},    // enclosed CJK, CJK compatibility, extension A
        {0x4E00, 0x9FFF},    // CJK unified ideographs
        {0xA960, 0xA97F},    // Hangul Jamo extended A
        {0xAC00, 0xD7FF},    // Hangul syllables, Jamo extended B
        {0xF900, 0xFAFF},    // CJK compatibility ideographs
        {0xFE10, 0xFE1F},    // vertical forms
        {0xFE30, 0xFE6F},    // CJK compatibility forms, small form variants
        {0xFF00, 0xFFEF},    // halfwidth and fullwidth forms
        {0x1AFF0, 0x1B16F},  // kana extended and supplement
        {0x20000, 0x3FFFF},  // ideographs of the supplementary and tertiary planes
    };
    for (const Range& r : kRanges) {
        if (cp < r.first) return false;
        if (cp <= r.last) return true;
    }
    return false;
}

std::string vformat(const char* fmt, va_list args) {
    if (fmt == nullptr) return {};
    char stack_buf[256];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(stack_buf, sizeof stack_buf, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof stack_buf) return std::string(stack_buf, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    va_copy(copy, args);
    const int m = std::vsnprintf(big.data(), big.size(), fmt, copy);
    va_end(copy);
    if (m < 0) return {};
    return std::string(big.data(), std::min(static_cast<size_t>(m), static_cast<size_t>(n)));
}

void assign_format(std::string& out, const char* fmt, ...) {
    char buffer[512];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (n < 0) {
        out.clear();
    } else if (size_t(n) < sizeof buffer) {
        out.assign(buffer, size_t(n));
    } else {
        va_start(args, fmt);
        out = vformat(fmt, args);
        va_end(args);
    }
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

}  // namespace wendleby::engine
