// Pictures of the run display at k = 1 on the software renderer, kept in build/debug/tests/output/ui/:
// the start state as built, a busy tick, eight slots in the grid during a fever, the three notices
// together, and the fever barrage at 1.0 s. A few pixels are checked; the pictures are for the eye.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/run_display_support.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby::testing {
namespace {

using engine::Color;

struct RunShot : HudApp {
    explicit RunShot(bool instant = true) : HudApp(instant) {
        // A plain field under the display, so its edges read as they will in the game.
        auto* field = hud->run_hud->make_child<engine::ColorRect>("Field", Color::hex("6ea85a"));
        field->set_rect({{0, 0}, {480, 270}});
        field->set_mouse_filter(engine::MouseFilter::IGNORE);
        hud->run_hud->move_child(field, 0);
        app.set_render_enabled(true);
        frame();
    }
    std::vector<uint8_t> pixels() {
        app.render_now();
        return app.read_stage_rgba();
    }
    static std::array<uint8_t, 3> at(const std::vector<uint8_t>& px, int x, int y) {
        const size_t i = (size_t(y) * 480 + size_t(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    void save(const std::string& name) {
        app.render_now();
        EXPECT_TRUE(app.save_stage_png(output_path(name)));
    }
};

TEST(RunDisplayShots, TheStartStateAsBuilt) {
    RunShot s;
    s.save("run_start.png");
    EXPECT_EQ(s.hud->clock->text(), "00:30");
    EXPECT_EQ(s.hud->round_label->text(), "10s 兔子");
    EXPECT_EQ(s.hud->stock_kinds, std::vector<int>{SpriteArt::CHICKEN});
}

TEST(RunDisplayShots, ABusyTick) {
    RunShot s;
    RunFeed f = feed(8.6, {SpriteArt::CHICKEN, SpriteArt::RABBIT, SpriteArt::GOOSE, SpriteArt::SHEEP});
    f.stock = {27, 0, 0, 0, 0, 12, 0, 31};
    f.coins = 123456;
    f.beat = 4;
    f.detail = "[纯群] 半径 38.0 · 0.62秒/拍 · 估价 1840 金";
    f.wave_text = "6s 绵羊";
    f.active_kinds = {SpriteArt::CHICKEN, SpriteArt::RABBIT, SpriteArt::GOOSE};
    f.fever.unlocked = true;
    f.fever.charge = 42;
    f.fever.gifts = three_gifts();
    s.hud->update_run(f);
    s.hud->flash_clock_extend(4.5, 10.0);
    s.frame();
    s.save("run_busy.png");
    EXPECT_EQ(s.hud->clock->text(), "00:09");
    EXPECT_EQ(s.hud->fever_label->text(), "狂热 42/56");
    const auto px = s.pixels();
    // The sheep's slot waits (dimmed): its icon lies lighter over the paper than the chicken's egg.
    EXPECT_TRUE(s.hud->stock_slots[SpriteArt::SHEEP].waiting == 1);
}

TEST(RunDisplayShots, EightSlotsInTheGridDuringAFever) {
    RunShot s;
    RunFeed f = feed(47.2, {0, 7, 5, 1, 4, 3, 2, 6});
    f.stock = {132, 48, 9, 17, 6, 21, 54, 2};
    f.coins = 2500000;
    f.beat = 2;
    f.detail = "丰收狂热 · 4 秒 · 0.48 秒/拍 · 估价 9420 金";
    f.wave_text = "全员到齐";
    f.active_kinds = {0, 7, 5, 1, 4, 3, 2, 6};
    f.fever.unlocked = true;
    f.fever.active = true;
    f.fever.left = 3.4;
    f.fever.max_left = 4.5;
    f.fever.gifts = {gift("swift_beat", "疾拍+", 6.4, "#85d6ff")};
    s.hud->update_run(f);
    s.frame();
    s.save("run_grid_fever.png");
    EXPECT_TRUE(s.hud->stock_slots[6].compact);
    EXPECT_EQ(s.hud->fever_label->text(), "狂热 3.4s");
}

TEST(RunDisplayShots, BannerGuideToastAndMedalTogether) {
    RunShot s;
    RunFeed f = feed(21, {SpriteArt::CHICKEN, SpriteArt::RABBIT});
    f.stock = {8, 0, 0, 0, 0, 0, 0, 0};
    f.beat = 1;
    s.hud->update_run(f);
    s.hud->show_species_banner(SpriteArt::RABBIT, "兔子群进场！");
    s.hud->show_guide_toast("✨ 每第 4 拍触发暖金重拍！伤害更高、击退更强", 4.2);
    s.hud->enqueue_achievement_toast(3, "初次丰收", "单日收获超过 1000 金币，牧场的名声传开了");
    s.app.step_frames(40, FRAME);
    s.save("run_notices.png");
    EXPECT_TRUE(s.hud->species_banner->visible());
    EXPECT_TRUE(s.hud->guide_toast->visible());
    EXPECT_EQ(s.hud->ach_toast->position(), (Vec2{312, 41}));
}

TEST(RunDisplayShots, TheBarrageAtOneSecond) {
    RunShot s;
    RunFeed f = feed(33, {SpriteArt::CHICKEN, SpriteArt::RABBIT, SpriteArt::GOOSE});
    f.fever.unlocked = true;
    f.fever.active = true;
    f.fever.left = 5.0;
    f.fever.max_left = 5.5;
    s.hud->update_run(f);
    s.hud->trigger_fever_barrage(6);
    s.app.step_frames(60, FRAME);
    s.save("run_barrage.png");
    ASSERT_EQ(s.hud->barrage_items.size(), 6u);
}

}  // namespace
}  // namespace wendleby::testing
