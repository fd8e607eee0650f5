/*
 * Converts Color between float channels and 8-bit forms (hex text, packed integer), so a round
 * trip keeps only 256 levels per channel.
 */
#include "engine/math.hpp"

#include <cstdio>

namespace wendleby::engine {

namespace {
int hex_digit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
// Both characters are read unchecked, so at + 1 must lie inside s; "da" gives 13 * 16 + 10 = 218.
int hex_byte(std::string_view s, size_t at) {
    const int hi = hex_digit(s[at]), lo = hex_digit(s[at + 1]);
    return (hi < 0 || lo < 0) ? -1 : hi * 16 + lo;
}
// Clamping first stops over-bright channels from wrapping: 1.5 gives 255.
uint8_t to_byte(float v) { return static_cast<uint8_t>(std::lround(clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Color Color::hex(std::string_view text, float alpha) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // This fallback is opaque whatever alpha was passed.
    if (text.size() != 6 && text.size() != 8) return white();
    int ch[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        ch[i] = hex_byte(text, i * 2);
        if (ch[i] < 0) return white();
    }
    // Alpha digits in the text win over the argument.
    const float a = text.size() == 8 ? ch[3] / 255.0f : alpha;
    return {ch[0] / 255.0f, ch[1] / 255.0f, ch[2] / 255.0f, a};
}

// Red takes the top byte: opaque red is 0xff0000ff.
uint32_t Color::to_rgba8888() const {
    return (uint32_t(to_byte(r)) << 24) | (uint32_t(to_byte(g)) << 16) | (uint32_t(to_byte(b)) << 8) |
           uint32_t(to_byte(a));
}

std::string Color::to_hex() const {
    // Bytes print as two digits each, so six plus the terminator fit.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", to_byte(r), to_byte(g), to_byte(b));
    return buf;
}

}  // namespace wendleby::engine
