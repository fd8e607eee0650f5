// UTF-8 decoding and encoding, the line-breaking character classes, and the game's printf-style formatter.
//
// Decoding never reads past the end of the view. Malformed input becomes U+FFFD, one replacement per maximal
// ill-formed subsequence (a truncated sequence, a stray continuation byte, an overlong form, a surrogate or a
// value above U+10FFFF), so a broken string still measures and draws predictably.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace wendleby::engine {

inline constexpr char32_t kReplacementChar = 0xFFFD;
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Decodes the code point starting at byte `pos` and moves `pos` past it (by at least one byte). At or past
// the end it returns U+FFFD and leaves `pos` at text.size().
char32_t utf8_decode(std::string_view text, size_t& pos);

// Appends the UTF-8 form of `cp`; surrogates and values above U+10FFFF are written as U+FFFD.
void utf8_append(std::string& out, char32_t cp);
std::string utf8_encode(char32_t cp);

std::u32string utf8_to_u32(std::string_view text);
std::string u32_to_utf8(std::u32string_view text);

// Number of code points, counting each replacement the decoder would produce as one.
size_t utf8_length(std::string_view text);

// Forward iteration over the code points of a UTF-8 view: `for (char32_t cp : Utf8Chars(text))`. The
// iterator's offset() is the byte where the current code point starts.
class Utf8Chars {
  public:
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = char32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const char32_t*;
        using reference = char32_t;

        iterator() = default;
        iterator(std::string_view text, size_t pos) : text_(text), pos_(pos) { load(); }

        char32_t operator*() const { return cp_; }
        size_t offset() const { return pos_; }
        size_t byte_length() const { return next_ - pos_; }
        iterator& operator++() {
            pos_ = next_;
            load();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& o) const { return pos_ == o.pos_; }

      private:
        void load() {
            next_ = pos_;
            cp_ = pos_ < text_.size() ? utf8_decode(text_, next_) : kReplacementChar;
        }

        std::string_view text_;
        size_t pos_ = 0;
        size_t next_ = 0;
        char32_t cp_ = kReplacementChar;
    };

    explicit Utf8Chars(std::string_view text) : text_(text) {}
    iterator begin() const { return {text_, 0}; }
    iterator end() const { return {text_, text_.size()}; }

  private:
    std::string_view text_;
};

// True for characters a line may break before or after without a space: CJK ideographs (all extensions and
// compatibility blocks), radicals and strokes, CJK symbols and punctuation, kana, bopomofo, Hangul, enclosed
// CJK, vertical and small forms, and the halfwidth and fullwidth forms.
bool is_cjk_breakable(char32_t cp);

// printf-style formatting into a std::string of any length. An encoding error gives "".
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));
// The same into `out`, reusing its storage: texts rebuilt on every tick allocate nothing once warm.
void assign_format(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace wendleby::engine
