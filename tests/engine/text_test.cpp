/*
 * Checks UTF-8 decoding and encoding, string formatting, and an engine that measures, shapes,
 * wraps, shortens and draws text. Shaping turns a line into quads, each with an atlas page, a
 * source rectangle and an offset from the pen, and the pixel and texture tests start from those
 * quads. The fixture skips its tests when a required system font is absent, since many expected
 * widths rest on real font metrics. Two tests compare the fixture's engine with a second one, so
 * that a restart or a full line cache cannot change a result unnoticed. The last test runs with
 * missing and mislisted font files.
 */
#include "engine/text.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/utf8.hpp"

namespace wendleby::engine {
namespace {

// ---- UTF-8 ----

TEST(Utf8, DecodesAndReplacesMalformedInput) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // One U+FFFD stands for the longest run of bytes that could still begin a valid sequence. F0
    // 9F 8E is a good start cut short, so it gives one. ED may not be followed by A0, so ED is
    // replaced alone and A0 and 80 then count as strays: three in all. After E4 B8 the "(" is no
    // continuation byte, so it ends the sequence but is kept as itself.
    const Case cases[] = {
        {"ascii", "Ab1", U"Ab1"},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xB0\xF0\x9F\x8E\x89", U"é丰🎉"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"overlong lead bytes", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated at the end", "x\xF0\x9F\x8E", U"x\uFFFD"},
        {"bad byte inside a sequence", "\xE4\xB8(", U"\uFFFD("},
        {"never-used bytes", "\xFE\xFF", U"\uFFFD\uFFFD"},
    };
    // Whole-string conversion, counting and iteration must agree on the same bytes. A caller that
    // sizes a buffer or a loop by utf8_length would otherwise drift from what the iterator yields.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8_to_u32(c.bytes), c.expected);
        EXPECT_EQ(utf8_length(c.bytes), c.expected.size());
        std::u32string iterated;
        for (char32_t cp : Utf8Chars(c.bytes)) iterated.push_back(cp);
        EXPECT_EQ(iterated, c.expected);
        // Whatever came in, what goes out is well-formed and stable.
        const std::string encoded = u32_to_utf8(c.expected);
        // Replacement characters survive the round trip as well: U+FFFD is encoded as its own
        // three bytes and decodes back to itself.
        EXPECT_EQ(utf8_to_u32(encoded), c.expected);
    }
}

TEST(Utf8, NeverReadsPastTheEnd) {
    // A heap block of exactly two bytes: the sanitizer catches any read of a third.
    std::unique_ptr<char[]> two(new char[2]{'\xE4', '\xB8'});
    // The block has no terminating zero, so the view needs its explicit length.
    const std::string_view view(two.get(), 2);
    size_t pos = 0;
    // E4 announces three bytes and B8 is a valid second one, so a single replacement covers both
    // and pos moves from 0 to 2.
    EXPECT_EQ(utf8_decode(view, pos), kReplacementChar);
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(utf8_decode(view, pos), kReplacementChar);  // at the end: stays there
    EXPECT_EQ(pos, 2u);
}

// A surrogate (0xD800) and a value past the Unicode limit (0x110000) both come out as EF BF BD,
// the encoding of U+FFFD. 0x10FFFF is the last valid code point and must still encode normally, in
// four bytes.
TEST(Utf8, EncodesInvalidCodePointsAsReplacement) {
    EXPECT_EQ(utf8_encode(U'中'), "\xE4\xB8\xAD");
    EXPECT_EQ(utf8_encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8_encode(0x110000), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8_encode(0x10FFFF), "\xF4\x8F\xBF\xBF");
}

// Being breakable is a property of the character class alone. The fullwidth "！" counts as
// breakable here although wrapping must not put it first on a line; that ban is tested separately
// below.
TEST(Utf8, CjkBreakableClasses) {
    const std::pair<char32_t, bool> cases[] = {
        {U'丰', true}, {U'あ', true}, {U'カ', true}, {U'한', true},   {U'，', true},   {U'。', true},
        {U'！', true}, {U'「', true}, {U'ｶ', true},  {0x20000, true}, {0x2A6DF, true}, {U'A', false},
        {U' ', false}, {U'4', false}, {U'!', false}, {U'✨', false},   {U'é', false},   {0x1F389, false},
    };
    for (const auto& [cp, breakable] : cases) EXPECT_EQ(is_cjk_breakable(cp), breakable) << utf8_encode(cp);
}

TEST(Format, FormatsAnyLength) {
    EXPECT_EQ(format("%d/%d 金币", 3, 10), "3/10 金币");
    EXPECT_EQ(format("%s", ""), "");
    // The result must grow with its content: 5000 characters plus the brackets and the number have
    // to come back uncut.
    const std::string long_text(5000, 'x');
    // 2.25 is exact in binary, so rounding to one decimal is a tie that goes to the even digit,
    // 2.2. The width of 5 then pads it with zeros to 002.2.
    const std::string out = format("[%s|%05.1f]", long_text.c_str(), 2.25);
    EXPECT_EQ(out, "[" + long_text + "|002.2]");
}

// ---- Text engine ----

FontFiles system_fonts() {
    FontFiles files = FontFiles::game_defaults();
    files.designed.clear();  // results must not depend on whether the designed font is installed
    return files;
}

// GoogleTest builds a new fixture object for each test, so each one starts with an engine of its
// own and none inherits glyphs or cached lines from another.
class TextEngineTest : public ::testing::Test {
  protected:
    // The files are looked for before init(). A skip or a failed ASSERT in SetUp keeps the test
    // body from running, so the bodies can rely on an initialised engine.
    void SetUp() override {
        const FontFiles files = system_fonts();
        for (const std::string& path :
             {files.strikes.front().path, files.outline, files.unifont, files.unifont_upper})
            if (!file_exists(path)) GTEST_SKIP() << "system font missing: " << path;
        ASSERT_TRUE(engine.init());
    }

    // Every line fits unless it is one character.
    void expect_lines_fit(const std::vector<std::string>& lines, int size, double max_width) {
        for (const std::string& line : lines) {
            // One character cannot be split further, so wrapping has to emit it even when it is
            // too wide. With a limit of 3 and ideographs 12 wide, each ideograph becomes such a
            // line.
            if (utf8_length(line) == 1) continue;
            EXPECT_LE(engine.text_width(line, size), max_width) << line;
        }
    }

    TextEngine engine{system_fonts()};
};

TEST_F(TextEngineTest, WrapsChineseBetweenCharacters) {
    const std::string text = "每第 4 拍触发暖金重拍！伤害更高、击退更强";
    // At size 12 an ideograph advances 12 pixels, so a line of 120 holds ten of them at most.
    const auto lines = engine.wrap_text(text, 12, 120);
    ASSERT_GT(lines.size(), 1u);
    expect_lines_fit(lines, 12, 120);

    // Joined back, only the spaces at breaks are missing.
    std::string joined;
    size_t space_breaks = 0;
    bool cjk_break = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        if (i + 1 == lines.size()) break;
        // A space here was dropped at the break. Putting it back keeps joined an exact prefix of
        // text, so joined.size() stays the right byte offset for the next line.
        if (text.compare(joined.size(), 1, " ") == 0) {
            joined += ' ';
            ++space_breaks;
        }
        const std::u32string a = utf8_to_u32(lines[i]), b = utf8_to_u32(lines[i + 1]);
        // back() and front() are undefined on an empty string, so these two checks have to stop
        // the test first.
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        // Both spaces in the text touch the digit 4, never two CJK characters. This can therefore
        // turn true only at a break made where there was no space.
        cjk_break = cjk_break || (is_cjk_breakable(a.back()) && is_cjk_breakable(b.front()));
        EXPECT_NE(b.front(), U'！');
        EXPECT_NE(b.front(), U'、');
    }
    EXPECT_EQ(joined, text);
    EXPECT_TRUE(cjk_break);
    // The text contains just two spaces, so no more than two can go missing.
    EXPECT_LE(space_breaks, 2u);
}

TEST_F(TextEngineTest, OutlineFontReadAheadSurvivesARestartBeforeAnyText) {
    // init() starts reading the outline font; shutting down before a text has used it drops that read.
    engine.shutdown();
    ASSERT_TRUE(engine.init());
    // This engine gets no init() call, so it serves as the path without the read-ahead.
    TextEngine reference{system_fonts()};
    for (const char* text : {"丰收 Harvest", "牧场设置"}) {
        // Sizes 11 and 17 take the ideograph from the outline font and 12 from a strike, so both
        // routes are compared.
        for (int size : {11, 12, 17}) {
            EXPECT_EQ(engine.font_source_for(U'丰', size), reference.font_source_for(U'丰', size)) << size;
            EXPECT_EQ(engine.text_width(text, size), reference.text_width(text, size)) << text << " " << size;
        }
    }
    // Two engines that failed alike would still be equal, so the expected source is also pinned
    // outright.
    EXPECT_EQ(engine.font_source_for(U'丰', 17), FontSource::OUTLINE);
}

TEST_F(TextEngineTest, WidthIsTheShapedAdvance) {
    const std::string label = "牧场设置";
    const ShapedLine line = engine.shape(label, 12);
    ASSERT_EQ(line.quads.size(), 4u);
    // The 12 px strike advances every ideograph by exactly 12 pixels.
    EXPECT_EQ(engine.text_width(label, 12), 48.0);
    EXPECT_EQ(line.advance, 48.0);
    // The last glyph's ink has to end within the advance, or text placed directly after the line
    // would overlap it.
    EXPECT_LE(line.quads.back().x + line.quads.back().src.w, line.advance);
    EXPECT_EQ(engine.ascent(12), 12);
    EXPECT_EQ(engine.descent(12), 3);
    // The line height is ascent plus descent: 12 + 3 = 15.
    EXPECT_EQ(engine.line_height(12), 15);
    // Ink sits above the baseline: quads start at negative y.
    for (const GlyphQuad& q : line.quads) EXPECT_LT(q.y, 0.0);
    // Mixed text with controls and a fallback symbol measures what shaping advances.
    const std::string mixed = "金币 x3\t✨\n🎉";
    EXPECT_EQ(engine.text_width(mixed, 13), engine.shape(mixed, 13).advance);
}

TEST_F(TextEngineTest, ShapedLinesStayRightThroughCacheEvictions) {
    // More distinct lines than the cache keeps, shaped in an order that evicts and re-enters entries from
    // the middle of probe runs; every answer matches its line shaped alone.
    const std::string syllables[] = {"金", "币", "牧", "场", "羊", "驼", "丰", "收", "a", "7"};
    // Spells the decimal digits of i as syllables, lowest digit first, so different numbers give
    // different lines. 37 becomes 收 (7) followed by 场 (3). The text.empty() test lets 0 through
    // the loop once, giving 金 rather than an empty line.
    auto line_of = [&](int i) {
        std::string text;
        for (int k = i; k > 0 || text.empty(); k /= 10) text += syllables[k % 10];
        return text;
    };
    auto expect_same = [](const ShapedLine& got, const ShapedLine& want, const std::string& text) {
        // The sizes must match before the loop indexes got by want's count. A failed ASSERT
        // returns from this lambda alone, so the outer loops carry on.
        ASSERT_EQ(got.quads.size(), want.quads.size()) << text;
        EXPECT_EQ(got.advance, want.advance) << text;
        for (size_t q = 0; q < want.quads.size(); ++q) {
            // Page and source rectangle can be compared between two engines because both receive
            // the same requests in the same order and so fill their atlases alike.
            EXPECT_EQ(got.quads[q].page, want.quads[q].page) << text;
            EXPECT_EQ(got.quads[q].src, want.quads[q].src) << text;
            EXPECT_EQ(got.quads[q].x, want.quads[q].x) << text;
        }
    };
    TextEngine reference{system_fonts()};
    ASSERT_TRUE(reference.init());
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 700; ++i) {
            // 37 shares no factor with 900, so the 700 steps of a round give 700 different values
            // of n: 0, 37, 74 and so on, wrapping at 900. The other rounds start at 101 and 202
            // and revisit many of the same lines in a different order.
            const int n = (i * 37 + round * 101) % 900;
            const std::string text = line_of(n);
            // Size and outline depend on n alone, so a number that returns in a later round asks
            // for exactly the same line again.
            const int size = 12 + n % 3, outline = n % 2;
            const ShapedLine want = reference.shape(text, size, outline);
            expect_same(engine.shape(text, size, outline), want, text);
        }
    }
    // The same text at another size or outline is another line.
    EXPECT_NE(engine.shape("丰收", 12).advance, engine.shape("丰收", 24).advance);
    EXPECT_EQ(engine.shape("丰收", 12, 1).advance, engine.shape("丰收", 12).advance);
}

TEST_F(TextEngineTest, SizesPickTheirFont) {
    struct Case {
        int size;
        FontSource source;
        double ideograph_advance;
    };
    // Sizes 12 to 16 are served by a strike directly. 24, 26 and 48 are whole multiples of one (24
    // = 2 x 12, 26 = 2 x 13). 8, 11 and 17 are neither, so they go to the outline font. Either way
    // an ideograph is as wide as the size.
    const Case cases[] = {
        {12, FontSource::STRIKE, 12},  {13, FontSource::STRIKE, 13},  {14, FontSource::STRIKE, 14},
        {15, FontSource::STRIKE, 15},  {16, FontSource::STRIKE, 16},  {24, FontSource::STRIKE, 24},
        {26, FontSource::STRIKE, 26},  {48, FontSource::STRIKE, 48},  {8, FontSource::OUTLINE, 8},
        {11, FontSource::OUTLINE, 11}, {17, FontSource::OUTLINE, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(engine.font_source_for(U'丰', c.size), c.source);
        EXPECT_EQ(engine.text_width("丰", c.size), c.ideograph_advance);
    }
    // A control character is not a missing glyph: it has no font and gets no box.
    EXPECT_EQ(engine.font_source_for(U'\n', 12), FontSource::NONE);
}

TEST_F(TextEngineTest, MissingGlyphsComeFromUnifont) {
    EXPECT_EQ(engine.font_source_for(U'✨', 12), FontSource::UNIFONT);
    // The enum tells which slot was chosen; the name shows that the font loaded there calls itself
    // Unifont.
    EXPECT_NE(engine.font_name_for(U'✨', 12).find("Unifont"), std::string::npos)
        << engine.font_name_for(U'✨', 12);
    EXPECT_EQ(engine.font_source_for(0x1F389, 12), FontSource::UNIFONT_UPPER);
    // Unassigned in every font: a box rather than nothing.
    EXPECT_EQ(engine.font_source_for(0xE000, 12), FontSource::BOX);
    for (const char* text : {"✨", "🎉", "\uE000"}) {
        SCOPED_TRACE(text);
        const auto quads = engine.shape_line(text, 12);
        // Each string is a single code point, so it must give one quad, and the box for U+E000
        // takes up ink and width like a real glyph.
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_FALSE(quads[0].src.empty());
        EXPECT_GT(engine.text_width(text, 12), 0.0);
    }
}

TEST_F(TextEngineTest, EverySizeDrawsAndMultiplesScaleTheStrike) {
    for (int size : {8, 12, 16, 24, 36}) {
        SCOPED_TRACE(size);
        const auto quads = engine.shape_line("丰收", size);
        ASSERT_EQ(quads.size(), 2u);
        for (const GlyphQuad& q : quads) EXPECT_FALSE(q.src.empty());
    }
    const auto small = engine.shape_line("丰收", 12), big = engine.shape_line("丰收", 24);
    for (size_t i = 0; i < small.size(); ++i) {
        const GlyphQuad &s = small[i], &b = big[i];
        // Later lines halve the big glyph's coordinates to index the small one, so the sizes must
        // be exactly double before any pixel is read.
        ASSERT_EQ(b.src.w, 2 * s.src.w);
        ASSERT_EQ(b.src.h, 2 * s.src.h);
        EXPECT_EQ(b.x, 2 * s.x);
        EXPECT_EQ(b.y, 2 * s.y);
        // Doubling is plain pixel repetition: big pixels (0,0), (1,0), (0,1) and (1,1) must all
        // equal small pixel (0,0), because x / 2 and y / 2 round down.
        int mismatches = 0;
        for (int y = 0; y < b.src.h; ++y)
            for (int x = 0; x < b.src.w; ++x)
                mismatches += engine.atlas_alpha(b.page, b.src.x + x, b.src.y + y) !=
                              engine.atlas_alpha(s.page, s.src.x + x / 2, s.src.y + y / 2);
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(TextEngineTest, OutlineGlyphsSurroundTheFill) {
    const GlyphQuad fill = engine.shape_line("丰", 12).at(0);
    for (int w = 1; w <= TextEngine::kMaxOutline; ++w) {
        SCOPED_TRACE(w);
        const GlyphQuad outline = engine.shape_line("丰", 12, w).at(0);
        // The outline quad grows by w on each side and starts w further up and left. For w = 2 it
        // is 4 pixels wider and higher, and its offset is 2 less on both axes.
        EXPECT_EQ(outline.src.w, fill.src.w + 2 * w);
        EXPECT_EQ(outline.src.h, fill.src.h + 2 * w);
        EXPECT_EQ(outline.x, fill.x - w);
        EXPECT_EQ(outline.y, fill.y - w);
        int uncovered = 0, fill_pixels = 0;
        for (int y = 0; y < fill.src.h; ++y)
            for (int x = 0; x < fill.src.w; ++x) {
                if (engine.atlas_alpha(fill.page, fill.src.x + x, fill.src.y + y) != 255) continue;
                ++fill_pixels;
                // Fill pixel (x, y) lies at (x + w, y + w) in the larger outline quad. The outline
                // must be solid there too, so that the fill drawn over it leaves no gap at its
                // edge.
                uncovered +=
                    engine.atlas_alpha(outline.page, outline.src.x + x + w, outline.src.y + y + w) != 255;
            }
        // Without a minimum of solid pixels, a blank glyph would pass with nothing uncovered.
        EXPECT_GT(fill_pixels, 10);
        EXPECT_EQ(uncovered, 0);
    }
    EXPECT_EQ(engine.shape("丰收", 12, 2).advance, engine.shape("丰收", 12).advance);
}

// Reads one 4-byte pixel in native order, so an ARGB8888 surface yields 0xAARRGGBB. Rows are pitch
// bytes apart, which may exceed the width times 4, and memcpy avoids alignment and aliasing
// trouble. The caller must keep x and y inside the surface.
uint32_t pixel_at(const SDL_Surface* s, int x, int y) {
    uint32_t px;
    std::memcpy(&px, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    return px;
}

TEST_F(TextEngineTest, RendersOutlineUnderFillOnSurfaces) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0);
    ASSERT_TRUE(engine.render_line_to_surface(s, 4, 16, "丰", 12, 0xFFFFFFFFu, 1, 0xFF000000u));
    const GlyphQuad fill = engine.shape_line("丰", 12).at(0);
    int white = 0, black = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Takes away the pen position (4, 16) and the quad's offset, leaving coordinates
            // inside the glyph. fill.y is negative, so the glyph's top row lies above row 16.
            const int gx = x - 4 - static_cast<int>(fill.x), gy = y - 16 - static_cast<int>(fill.y);
            // The bounds come first so that atlas_alpha reads this glyph's own rectangle and not
            // whatever lies beside it on the page.
            const bool in_fill = gx >= 0 && gy >= 0 && gx < fill.src.w && gy < fill.src.h &&
                                 engine.atlas_alpha(fill.page, fill.src.x + gx, fill.src.y + gy) == 255;
            const uint32_t px = pixel_at(s, x, y);
            if (in_fill) {
                // Pure white wherever the fill is solid shows that the outline went down first and
                // the fill over it.
                EXPECT_EQ(px, 0xFFFFFFFFu) << x << "," << y;
            }
            white += px == 0xFFFFFFFFu;
            black += px == 0xFF000000u;
        }
    EXPECT_GT(white, 10);
    EXPECT_GT(black, white);  // a ring around every stroke
    SDL_FreeSurface(s);

    // A surface that is not ARGB8888 is refused with false, and so is a null one.
    SDL_Surface* wrong = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_FALSE(engine.render_line_to_surface(wrong, 0, 6, "丰", 12, 0xFFFFFFFFu));
    EXPECT_FALSE(engine.render_line_to_surface(nullptr, 0, 6, "丰", 12, 0xFFFFFFFFu));
    SDL_FreeSurface(wrong);
}

// Draws a label through the renderer the way the game does: quads of the page textures at the pen.
void draw_label(TextEngine& engine, SDL_Renderer* r, const std::string& text, int x, int y) {
    // Shaping comes before the texture is asked for, because it is what puts new glyphs on their
    // atlas pages.
    for (const GlyphQuad& q : engine.shape_line(text, 12)) {
        SDL_Texture* tex = engine.page_texture(r, q.page);
        ASSERT_NE(tex, nullptr);
        const SDL_Rect src{q.src.x, q.src.y, q.src.w, q.src.h};
        const SDL_Rect dst{x + static_cast<int>(q.x), y + static_cast<int>(q.y), q.src.w, q.src.h};
        SDL_RenderCopy(r, tex, &src, &dst);
    }
}

TEST_F(TextEngineTest, PageTexturesAreCreatedOnceAndUpdatedInPlace) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 120, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    const std::vector<std::string> labels = {"牧场设置", "丰收", "金币 x3"};
    for (const std::string& l : labels) draw_label(engine, r, l, 2, 14);
    const size_t created = engine.texture_uploads_created();
    // The first round makes one texture for each atlas page, however many labels share that page.
    EXPECT_EQ(created, static_cast<size_t>(engine.page_count()));
    for (const std::string& l : labels) draw_label(engine, r, l, 2, 14);
    EXPECT_EQ(engine.texture_uploads_created(), created);

    // New glyphs on an existing page reach the texture without a new one being made.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    draw_label(engine, r, "暖金重拍", 2, 14);
    // SDL queues draw commands; presenting runs them, so the surface can be read afterwards.
    SDL_RenderPresent(r);
    EXPECT_EQ(engine.texture_uploads_created(), created);
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 120, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(expected, nullptr, 0);
    engine.render_line_to_surface(expected, 2, 14, "暖金重拍", 12, 0xFFFFFFFFu);
    int differing = 0, lit = 0;
    for (int y = 0; y < target->h; ++y)
        for (int x = 0; x < target->w; ++x) {
            // Alpha is masked off on the renderer's side, so the colour alone decides whether a
            // pixel counts as lit.
            const bool on_target = (pixel_at(target, x, y) & 0x00FFFFFFu) == 0x00FFFFFFu;
            const bool on_expected = pixel_at(expected, x, y) == 0xFFFFFFFFu;
            differing += on_target != on_expected;
            lit += on_expected;
        }
    // Two blank pictures would also show no differences, so some pixels must be lit.
    EXPECT_GT(lit, 20);
    EXPECT_EQ(differing, 0);

    // Another renderer gets its own textures.
    SDL_Renderer* other = SDL_CreateSoftwareRenderer(expected);
    draw_label(engine, other, "丰收", 2, 14);
    EXPECT_GT(engine.texture_uploads_created(), created);
    // Textures belong to the renderer that made them and are freed with it, so the engine has to
    // let go of them first. The surfaces go last because the renderers draw into them.
    engine.drop_textures();
    SDL_DestroyRenderer(other);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(target);
}

TEST_F(TextEngineTest, WrapAndEllipsizeEdgeCases) {
    struct Case {
        const char* name;
        std::string text;
        std::string fit;  // max width = width of this text + extra
        double extra;
        std::vector<std::string> wrapped;
        std::string ellipsized;
    };
    // At 12 pixels an ideograph, "one pixel short" allows 47: three fit (36) and a fourth needs
    // 48. "no closing mark first" allows 24, enough for 重拍, but then ！ would open the next line,
    // so 拍 moves down with it. "no opening mark last" allows 36: breaking after 好 would put 」
    // first and breaking after 「 would leave it last, so the break falls after 说. Newlines add no
    // width, so ellipsize leaves that text whole.
    const Case cases[] = {
        {"empty text", "", "", 0, {}, ""},
        {"fits exactly", "牧场设置", "牧场设置", 0, {"牧场设置"}, "牧场设置"},
        {"one pixel short", "牧场设置", "牧场设置", -1, {"牧场设", "置"}, "牧场…"},
        {"breaks at the space", "hello world", "world", 0, {"hello", "world"}, "hel…"},
        {"spaces before … are trimmed", "ab cdef", "ab …", 0, {"ab", "cdef"}, "ab…"},
        {"explicit newlines", "丰\n\n收", "丰收", 0, {"丰", "", "收"}, "丰\n\n收"},
        {"no closing mark first", "重拍！伤害", "丰收", 0, {"重", "拍！", "伤害"}, "重…"},
        {"no opening mark last", "说「好」", "丰收丰", 0, {"说", "「好」"}, "说「…"},
        {"ellipsis alone too wide", "丰收", "", 3, {"丰", "收"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double max_width = engine.text_width(c.fit, 12) + c.extra;
        const auto lines = engine.wrap_text(c.text, 12, max_width);
        EXPECT_EQ(lines, c.wrapped);
        expect_lines_fit(lines, 12, max_width);
        const std::string short_text = engine.ellipsize(c.text, 12, max_width);
        EXPECT_EQ(short_text, c.ellipsized);
        EXPECT_LE(engine.text_width(short_text, 12), max_width);
    }

    // A Latin word longer than the line is split between letters, losing nothing.
    const std::string word = "Supercalifragilisticexpialidocious";
    const auto pieces = engine.wrap_text(word, 12, 40);
    ASSERT_GT(pieces.size(), 2u);
    expect_lines_fit(pieces, 12, 40);
    std::string joined;
    for (const std::string& p : pieces) joined += p;
    EXPECT_EQ(joined, word);
    const std::string cut = engine.ellipsize(word, 12, 40);
    // strlen counts the ellipsis in bytes, like rfind and size(), so this says that it is the very
    // end of the string.
    EXPECT_EQ(cut.rfind("…"), cut.size() - std::strlen("…"));
    EXPECT_LE(engine.text_width(cut, 12), 40);
    // The slack must be less than a W, so a result cut much too short fails even though it fits.
    EXPECT_GT(engine.text_width(cut, 12), 40 - engine.text_width("W", 12));
}

TEST(TextEngineFonts, MissingOrWrongFilesFallBack) {
    // Nothing at all: nothing drawn, nothing measured, nothing crashes.
    FontFiles none;
    none.designed = "/nonexistent/designed.otf.woff2";
    none.strikes = {{12, "/nonexistent/strike.pcf"}};
    none.outline = "/nonexistent/outline.ttc";  // read ahead at init, and missing all the same
    TextEngine empty(none);
    // Missing font files are not an initialisation error; the engine merely has nothing to draw
    // with.
    EXPECT_TRUE(empty.init());
    EXPECT_EQ(empty.text_width("牧场设置 ✨", 12), 0.0);
    EXPECT_TRUE(empty.shape_line("牧场设置 ✨", 12, 2).empty());
    EXPECT_EQ(empty.ascent(12), 0);
    EXPECT_EQ(empty.line_height(12), 0);
    EXPECT_EQ(empty.font_source_for(U'丰', 12), FontSource::NONE);
    // With no font each character measures 0, so even a limit of 10 never forces a break.
    EXPECT_EQ(empty.wrap_text("丰收", 12, 10).size(), 1u);

    // A strike listed for the wrong size, or missing, is skipped for the outline font.
    FontFiles files = system_fonts();
    if (!file_exists(files.outline) || !file_exists(files.strikes.front().path))
        GTEST_SKIP() << "system fonts missing";
    // The new list is built in full before it replaces the old one, so the path can still be read
    // from the old list here.
    files.strikes = {{13, files.strikes.front().path}, {14, "/nonexistent/strike.pcf"}};
    TextEngine fallback(files);
    EXPECT_EQ(fallback.font_source_for(U'丰', 13), FontSource::OUTLINE);
    EXPECT_EQ(fallback.font_source_for(U'丰', 14), FontSource::OUTLINE);
    EXPECT_EQ(fallback.text_width("丰", 13), 13.0);
    EXPECT_FALSE(fallback.shape_line("丰", 14).empty());
}

}  // namespace
}  // namespace wendleby::engine
