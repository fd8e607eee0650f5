// The festival ceremony: its picture, the figures with and without a preview, the season icon by the
// next season's first character, the wrapped summary and the two choices by mouse, touch and keys.
#include <SDL.h>

#include "engine/input.hpp"
#include "engine/text.hpp"
#include "ui/day_end_testing.hpp"

namespace wendleby::testing {
namespace {

using engine::Button;
using engine::Control;
using engine::Label;

// Shows the festival ceremony for a given CeremonyInfo and checks its texts, its season icon and
// the command each choice sends. show() runs a frame before anything is read, and the tests fetch
// the panel again after each show(). Signals written by the HUD gather in sig, which the input
// test compares with one expected entry.
struct Screen : HudApp {
    Signals sig{*hud};
    Control* panel() { return hud->panel.get(); }
    void show(const CeremonyInfo& info) {
        hud->show_festival_ceremony(info);
        frame();
    }
};

CeremonyInfo first_season() {
    CeremonyInfo c;
    c.festival_gold = 16200000;
    c.season_days = 12;
    c.next_season_summary = "炎夏里动物更急躁：狂热更易触发，金星产出提高，但白天更短，需要更快的节奏。";
    // The five gains 8, 4, 3, 2 and 6 add up to 23; times 1.15 that is 26.45, shown as 26. On
    // screen they are clear, coins, stars, plumes and speed.
    c.preview = {8, 4, 3, 2, 6, 1.15, 23, 26};
    return c;
}

TEST(CeremonyScreen, APictureOfTheFirstSeasonsClear) {
    Screen s;
    s.show(first_season());
    Control* p = s.panel();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(has_text(p, "大丰收庆典 · 通关！"));
    EXPECT_TRUE(has_text(p, "第 1 季 · 首季·原野  达成大丰收通关！"));
    // 16,200,000 divided by ten thousand gives 1620.0万.
    EXPECT_TRUE(has_text(p, "庆典产值 1620.0万 金（目标 1500.0万） · 本季用时 12 日"));
    EXPECT_TRUE(has_text(p, "巡礼预计 +26 丰收印记"));
    EXPECT_TRUE(has_text(p, "通关 +8 · 余币 +4 · 速通 +6"));
    EXPECT_TRUE(has_text(p, "余星 +3 · 余羽 +2 · 星核 ×1.15"));
    EXPECT_TRUE(has_text(p, "下季轮转：夏·炽浪"));
    EXPECT_EQ(Hud::_season_icon_index("夏·炽浪"), 1);
    // The summary wraps inside its box, between CJK characters.
    Label* summary = live<Label>(p, "NextSummary");
    ASSERT_NE(summary, nullptr);
    // More than one line proves that the text wrapped; the loop then holds each line to 144 wide
    // at font size 10.
    EXPECT_GT(summary->lines().size(), 1u);
    for (const std::string& line : summary->lines())
        EXPECT_LE(engine::text_engine().text_width(line, 10), 144.0) << line;
    // Staying keeps the season: it takes the focus, the pilgrimage stays the primary look.
    EXPECT_TRUE(button_with(p, "留在当前季")->has_focus());
    EXPECT_EQ(button_with(p, "开启换季巡礼")->theme_type_variation(), "PrimaryButton");
    s.app.set_render_enabled(true);
    s.app.render_now();
    EXPECT_TRUE(s.app.save_stage_png(output_path("ceremony.png")));
}

TEST(CeremonyScreen, FiguresAndSeasonIcons) {
    Screen s;
    // Without a preview the gains read 0, but the multiplier reads 1.00 and the season's length 1
    // day.
    s.show(CeremonyInfo{});
    EXPECT_TRUE(has_text(s.panel(), "巡礼预计 +0 丰收印记"));
    EXPECT_TRUE(has_text(s.panel(), "通关 +0 · 余币 +0 · 速通 +0"));
    EXPECT_TRUE(has_text(s.panel(), "余星 +0 · 余羽 +0 · 星核 ×1.00"));
    EXPECT_TRUE(has_text(s.panel(), "庆典产值 0 金（目标 1500.0万） · 本季用时 1 日"));
    // Index 0 is both the spring icon and the fallback for an empty or unknown name. Only the
    // leading character counts, so "Summer" gets 0 as well.
    const struct {
        const char* name;
        int icon;
    } seasons[] = {{"夏·炽浪", 1}, {"秋·金穗", 2}, {"冬·霜雪", 3}, {"春·萌芽", 0}, {"", 0}, {"Summer", 0},
                   {"\xe5\xa4", 0}};  // a cut-off 夏 is no summer
    for (const auto& c : seasons) {
        EXPECT_EQ(Hud::_season_icon_index(c.name), c.icon) << c.name;
        CeremonyInfo info;
        // The count holds the seasons already finished, so 3 is shown as the fourth and the
        // default as the first.
        info.season_count = 3;
        info.next_season_name = c.name;
        s.show(info);
        EXPECT_TRUE(has_text(s.panel(), "第 4 季 · 首季·原野  达成大丰收通关！"));
        auto* icon = live<engine::TextureRect>(s.panel(), "SeasonIcon");
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->texture(), nullptr);
        // Builds the expected file the way the icon is sized, from the season's base picture. The
        // comparison below relies on load_texture giving an equal handle for the same file.
        const std::string file = Hud::_sized_variant(Hud::SEASON_ICONS[size_t(c.icon)], 16, 14);
        EXPECT_EQ(icon->texture(), engine::load_texture(file)) << c.name;
    }
}

TEST(CeremonyScreen, BothChoicesByMouseTouchAndKeys) {
    const struct {
        const char* caption;
        const char* expect;
    } cases[] = {{"留在当前季", "command:ceremony_stay"}, {"开启换季巡礼", "command:ceremony_pilgrimage"}};
    for (const auto& c : cases) {
        for (const char* how : {"mouse", "touch", "keys"}) {
            // A new screen for each pairing, so the recorded list starts empty and the focus is
            // back on staying.
            Screen s;
            s.show(first_season());
            Button* b = button_with(s.panel(), c.caption);
            ASSERT_NE(b, nullptr);
            if (std::string_view(how) == "mouse") {
                s.click(centre_of(b));
            } else if (std::string_view(how) == "touch") {
                s.tap(centre_of(b));
            } else {
                // The focus starts on staying, so the pilgrimage needs one step to the right and
                // staying needs none.
                if (!b->has_focus()) s.key(SDLK_RIGHT);
                ASSERT_TRUE(b->has_focus()) << c.caption;
                s.key(SDLK_RETURN);
            }
            s.frame();
            // Exactly one entry, so a press that fires twice, for instance once as touch and once
            // as mouse, fails too.
            ASSERT_EQ(s.sig.got.size(), 1u) << c.caption << " by " << how;
            EXPECT_EQ(s.sig.got[0], c.expect) << c.caption << " by " << how;
        }
    }
}

}  // namespace
}  // namespace wendleby::testing
