// The drawing pass on the recording canvas: the state gate, dusk and fever, the beat's sweep, chain arcs,
// sparks, product icons and dust, the fly-to mapping, and the circle with its marks and prompts.
#include <cmath>

#include "harvest/combat.hpp"
#include "scenery/vfx_test_rig.hpp"
#include "workday/input_ctrl.hpp"

namespace wendleby {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;
using testing::clip_paints;
using testing::of_color;
using testing::texts;

constexpr Color hexc(uint32_t rgb, float a = 1.0f) {
    return color_rgb(rgb, a);
}

class VfxDraw : public testing::VfxRig {
  protected:
    VfxDraw() {
        g().state = Game::State::DAY;
        g().drawn_tool = {240, 150};
        g().next_pulse = g().elapsed + 1.0;  // no warning rim unless a test wants it
    }
    std::vector<const DrawCommand*> dusk() {
        std::vector<const DrawCommand*> out;
        for (const DrawCommand& c : canvas.commands())
            if (c.kind == DrawKind::RECT && c.rect == Rect2(-120, -80, 720, 440) && c.color.a > 0.0f) out.push_back(&c);
        return out;
    }
    std::vector<const DrawCommand*> rings(int points) {
        std::vector<const DrawCommand*> out;
        for (const DrawCommand& c : canvas.commands())
            if (c.tag == "ring" && int(c.points.size()) == points) out.push_back(&c);
        return out;
    }
};

TEST_F(VfxDraw, DuskOnlyInARunningDayAndTheFeverFrameAlsoUnderThePause) {
    g().day_seconds = 30;
    g().elapsed = 25.0;
    pass();
    ASSERT_EQ(dusk().size(), 1u);
    EXPECT_NEAR(dusk()[0]->color.a, 0.055, 1e-6);
    EXPECT_EQ(dusk()[0]->color, hexc(0xff943d, dusk()[0]->color.a));
    g().elapsed = 20.0;
    pass();
    EXPECT_TRUE(dusk().empty());
    // Paused in the last seconds with a fever: the dusk goes, the fever frame stays; resuming brings it back.
    g().elapsed = 25.0;
    g().fever_until = 28.0;
    g().state = Game::State::PAUSED;
    pass();
    EXPECT_TRUE(dusk().empty());
    const Rect2 frame{51, 69, 378, 163};
    bool found = false;
    for (const DrawCommand& c : canvas.commands())
        found = found || (c.kind == DrawKind::RECT && c.rect == frame && !c.filled && c.width == 2.0);
    EXPECT_TRUE(found);
    g().state = Game::State::DAY;
    pass();
    EXPECT_EQ(dusk().size(), 1u);
}

TEST_F(VfxDraw, NothingIsDrawnBetweenDaysAlthoughTheListsAreFull) {
    Animal& a = animal(SpriteArt::COW, {200, 150});
    for (int i = 0; i < 130; ++i) v().add_hit_effect(a, {1, 0}, true, true, Fx::CRIT);
    v().burst_confetti({200, 150}, 90);
    for (int i = 0; i < 40; ++i) v().add_number({200, 150}, "9", Color::white(), "gold");
    for (Game::State s : {Game::State::MENU, Game::State::RESULTS, Game::State::SHOP, Game::State::RESET_CONFIRM}) {
        g().state = s;
        EXPECT_TRUE(pass().commands().empty()) << int(s);
    }
    for (Game::State s : {Game::State::ARMED, Game::State::DAY, Game::State::PAUSED, Game::State::EXIT_CONFIRM}) {
        g().state = s;
        EXPECT_FALSE(pass().commands().empty()) << int(s);
    }
}

TEST_F(VfxDraw, BeatSweepRingsAndTheHeavyClip) {
    g().impact_center = {200, 140};
    g().is_heavy_beat = true;
    g().sweep_connected = true;
    struct Case {
        double radius;
        double side;
    };
    for (const Case c : {Case{10.0, 44.0}, Case{20.0, 52.0}, Case{40.0, 104.0}, Case{60.0, 104.0}}) {
        g().impact_radius = c.radius;
        g().sweep_remaining = Vfx::SWEEP_TIME;
        pass();
        const auto clips = clip_paints(canvas, Fx::HAND);
        ASSERT_EQ(clips.size(), 1u) << c.radius;
        EXPECT_EQ(clips[0]->rect.size, (Vec2{c.side, c.side})) << c.radius;
        EXPECT_NEAR(clips[0]->color.a, 0.96, 1e-6);
    }
    // At half sweep: the ring and the connected ring, each at half their alpha.
    g().impact_radius = 30.0;
    g().sweep_remaining = Vfx::SWEEP_TIME / 2;
    pass();
    ASSERT_EQ(rings(52).size(), 2u);  // the circle's own rim and the beat ring
    const DrawCommand* beat = rings(52)[0]->position == Vec2{200, 140} ? rings(52)[0] : rings(52)[1];
    EXPECT_NEAR(beat->radius, 30.0 * engine::lerp(0.64, 1.05, 0.5), 1e-9);
    EXPECT_NEAR(beat->color.a, 0.47, 1e-6);
    EXPECT_EQ(beat->width, 2.0);
    ASSERT_EQ(rings(40).size(), 1u);
    EXPECT_NEAR(rings(40)[0]->radius, 0.58 * 30.0 * engine::lerp(1.05, 1.4, 0.5), 1e-9);
    EXPECT_NEAR(rings(40)[0]->color.a, 0.75 * 0.47, 1e-6);
    // A heavy miss: the weaker ring, no connected ring, the clip at 0.57.
    g().sweep_connected = false;
    pass();
    EXPECT_TRUE(rings(40).empty());
    EXPECT_NEAR(clip_paints(canvas, Fx::HAND)[0]->color.a, 0.57, 1e-6);
    // A light miss: ring alpha (1 - wave) x 0.58, 1 px, and the hand's mark instead of a clip.
    g().is_heavy_beat = false;
    pass();
    EXPECT_TRUE(clip_paints(canvas, Fx::HAND).empty());
    beat = rings(52)[0]->position == Vec2{200, 140} ? rings(52)[0] : rings(52)[1];
    EXPECT_NEAR(beat->color.a, 0.29, 1e-6);
    EXPECT_EQ(beat->width, 1.0);
    // The lasso's beat: a shrinking hook ring and a ring around the inner radius.
    g().profile->tool_index = 1;
    g().impact_inner = 12.0;
    pass();
    ASSERT_EQ(rings(44).size(), 1u);
    EXPECT_NEAR(rings(44)[0]->radius, 12.0 * engine::lerp(0.82, 1.32, 0.5), 1e-9);
}

TEST_F(VfxDraw, ChainArcsAreElectricWithTheShearsOrTheChainGift) {
    g().sweep_remaining = 0.11;
    g().impact_radius = 20.0;
    g().arc_paths = {{Vec2{100, 100}, Vec2{140, 130}}, {Vec2{140, 130}, Vec2{180, 100}}};
    const Color plain = hexc(0xf6e6a4);
    struct Case {
        int tool;
        bool gift;
        bool electric;
    };
    for (const Case c : {Case{0, false, false}, Case{2, false, true}, Case{3, false, false}, Case{0, true, true}}) {
        g().profile->tool_index = c.tool;
        g().gifts.reset();
        if (c.gift) {
            g().gifts = std::make_unique<Gifts>();
            g().gifts->active_buffs.push_back({"chain_lightning", 5.0, 5.0});
        }
        pass();
        EXPECT_EQ(clip_paints(canvas, Fx::ARC).size(), c.electric ? 2u : 0u) << c.tool << c.gift;
        EXPECT_EQ(of_color(canvas, DrawKind::LINE, plain).size(), c.electric ? 0u : 2u) << c.tool << c.gift;
    }
    g().gifts.reset();
}

TEST_F(VfxDraw, SparksIconsAndDust) {
    Animal& a = animal(SpriteArt::SHEEP, {200, 150});
    g().bursts_left = 0;
    v().add_hit_effect(a, {1, 0}, false, false, Fx::HIT);   // past the bursts: no spark
    v().add_hit_effect(a, {1, 0}, false, false, Fx::CRIT);  // crits still spark
    g().bursts_left = 1;
    v().add_hit_effect(a, {0, 1}, false, false, Fx::HIT);  // a burst hit sparks small
    pass();
    const auto hits = clip_paints(canvas, Fx::HIT);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->rect, Fx::dest_rect({200, 147}, {13, 13}));
    const auto crits = clip_paints(canvas, Fx::CRIT);
    ASSERT_EQ(crits.size(), 1u);
    EXPECT_EQ(crits[0]->rect, Fx::dest_rect({202, 145}, {24, 24}));
    // Sparks last 0.26 s.
    v().step(0.26);
    pass();
    EXPECT_TRUE(clip_paints(canvas, Fx::CRIT).empty());

    // An icon only when collected, dust only when finished.
    v().clear();
    g().hud->set_position({});
    v().add_hit_effect(a, {1, 0}, false, false);
    pass();
    const engine::TextureRef icon = SpriteArt::drop_icon(SpriteArt::SHEEP);
    auto icons = [&] {
        std::vector<const DrawCommand*> out;
        for (const DrawCommand& c : canvas.commands())
            if (c.kind == DrawKind::TEXTURE && c.texture == icon) out.push_back(&c);
        return out;
    };
    auto dusts = [&] {
        std::vector<const DrawCommand*> out;
        const engine::TextureRef sheet = engine::load_texture(Vfx::DUST_SHEET);
        for (const DrawCommand& c : canvas.commands())
            if (c.kind == DrawKind::TEXTURE && c.texture == sheet) out.push_back(&c);
        return out;
    };
    EXPECT_TRUE(icons().empty());
    EXPECT_TRUE(dusts().empty());
    v().add_hit_effect(a, {1, 0}, true, true);
    pass();
    ASSERT_EQ(icons().size(), 1u);
    EXPECT_EQ(icons()[0]->rect, Rect2(195, 137, 10, 10));  // hanging over the animal at first
    ASSERT_EQ(dusts().size(), 1u);
    EXPECT_EQ(dusts()[0]->src, (engine::Rect2i{0, 0, 112, 92}));
    v().step(0.2);
    pass();
    ASSERT_EQ(dusts().size(), 1u);
    EXPECT_EQ(dusts()[0]->src, (engine::Rect2i{4 * 112, 92, 112, 92}));  // cell 11: column 4, row 1
    EXPECT_EQ(dusts()[0]->rect, Rect2(186, 135, 28, 23));
    EXPECT_NEAR(dusts()[0]->color.a, std::clamp(1.1 * (1.0 - 0.8), 0.0, 0.92), 1e-6);
    v().step(0.05);
    pass();
    EXPECT_TRUE(dusts().empty());
    EXPECT_EQ(icons().size(), 1u);
}

TEST_F(VfxDraw, FlyToTargetsGoThroughTheScreenAndFollowTheShake) {
    // The HUD at identity: its point (166, 20) lies on field (148.64, -42.98).
    Vec2 t = v().hud_to_field({166, 20});
    EXPECT_NEAR(t.x, 148.64, 0.005);
    EXPECT_NEAR(t.y, -42.98, 0.005);
    // The HUD's overlay layer moved and scaled: the point on the screen moves with it.
    auto* layer = g().hud->canvas_layer();
    ASSERT_NE(layer, nullptr);
    layer->set_offset({10, 5});
    layer->set_scale({2, 2});
    t = v().hud_to_field({166, 20});
    EXPECT_NEAR(t.x, 240.0 + (342.0 - 240.0) / 0.81, 0.005);
    EXPECT_NEAR(t.y, 99.0 + (45.0 - 135.0) / 0.81, 0.005);
    layer->set_offset({});
    layer->set_scale({1, 1});
    // The shake moves the camera, and the target with it.
    g().workday_camera->set_offset({4, -3});
    t = v().hud_to_field({166, 20});
    EXPECT_NEAR(t.x, 148.64 + 4.0, 0.005);
    EXPECT_NEAR(t.y, -42.98 - 3.0, 0.005);
    g().workday_camera->set_offset({});

    // Time orbs fly to the clock point, arcing up on the way.
    rig.hud->clock_point = {126, 14};
    v().add_time_orb({200, 156});
    v().step(0.24);
    pass();
    const auto orbs = clip_paints(canvas, Fx::TIME_ORB);
    ASSERT_EQ(orbs.size(), 1u);
    const Vec2 clock = v().hud_to_field({126, 14});
    const Vec2 expected = Vec2{200, 150} + (clock - Vec2{200, 150}) * 0.75 + Vec2(0, -16);
    EXPECT_EQ(orbs[0]->rect, Fx::dest_rect(expected, {12, 12}));
}

class VfxNoClock : public testing::VfxRig {
  protected:
    static testing::RigConfig config() {
        testing::RigConfig c;
        c.real_vfx = true;
        c.hud_ops.erase("clock_target_pos");  // the HUD does not offer the clock target
        return c;
    }
    VfxNoClock() : VfxRig(config()) { g().state = Game::State::DAY; }
};

TEST_F(VfxNoClock, OrbsAreNotDrawnWithoutTheClockTarget) {
    v().add_time_orb({200, 156});
    v().step(0.1);
    pass();
    EXPECT_TRUE(clip_paints(canvas, Fx::TIME_ORB).empty());
    EXPECT_EQ(v().time_orbs.size(), 1u);
}

TEST_F(VfxDraw, TextsFromABaselineOutlineFirst) {
    v().add_callout({100, 100}, "暴击", hexc(0xffd166));
    v().add_number({100, 100}, "88", hexc(0xffffff), "crit");
    pass();
    const auto callout = texts(canvas, "暴击");
    ASSERT_EQ(callout.size(), 2u);
    EXPECT_EQ(callout[0]->outline, 2);
    EXPECT_EQ(callout[1]->outline, 0);
    EXPECT_EQ(callout[0]->position, (Vec2{88, 100}));
    EXPECT_EQ(callout[1]->font_size, 10);
    const auto number = texts(canvas, "88");
    ASSERT_EQ(number.size(), 2u);
    EXPECT_EQ(number[1]->font_size, 12);
    EXPECT_NEAR(number[0]->color.a, 0.95, 1e-6);
    EXPECT_EQ(number[1]->position.x, std::round(v().numbers[0].at.x - engine::Canvas::text_width("88", 12) / 2));
}

// --- the circle ---

TEST_F(VfxDraw, RimWarnsBeforeTheBeatUnlessAFormationColoursIt) {
    g().next_pulse = g().elapsed + 0.17;
    pass();
    ASSERT_EQ(rings(52).size(), 1u);
    EXPECT_EQ(rings(52)[0]->color, hexc(0xf6df9b));
    g().next_pulse = g().elapsed + 0.18;
    pass();
    EXPECT_EQ(rings(52)[0]->color, hexc(0xe8f0cf, 0.65f));
    Formation lone;
    lone.lone = true;
    canvas.clear();
    v()._draw_aim(canvas, {240, 150}, 30.0, hexc(0xf6df9b), lone);
    EXPECT_EQ(rings(52)[0]->color, hexc(0xffa559, 0.94f));
}

TEST_F(VfxDraw, OneChickenWithTheLoneUpgradeShowsTicksArcsAndItsBadge) {
    rig.start_day();
    g().profile->set_stat_level("C1", 1);
    for (Animal* a : g().animals) a->set_position({60, 80});
    ASSERT_FALSE(g().animals.empty());
    g().animals[0]->set_position(g().drawn_tool + Vec2(3, 2));
    g().next_pulse = g().elapsed + 1.0;
    pass();
    EXPECT_EQ(of_color(canvas, DrawKind::LINE, hexc(0xffb16b, 0.95f)).size(), 4u);
    EXPECT_EQ(of_color(canvas, DrawKind::POLYLINE, hexc(0xffd199, 0.78f)).size(), 4u);
    ASSERT_EQ(texts(canvas, "少怪").size(), 2u);
    // Without the upgrade the circle stays plain.
    g().profile->set_stat_level("C1", 0);
    pass();
    EXPECT_TRUE(texts(canvas, "少怪").empty());
    EXPECT_TRUE(of_color(canvas, DrawKind::LINE, hexc(0xffb16b, 0.95f)).empty());
}

TEST_F(VfxDraw, FormationMarks) {
    const Vec2 c{240, 150};
    const double rad = 30.0;
    // With the lasso the lone ticks sit on the inner circle.
    g().profile->tool_index = 1;
    Formation lone;
    lone.lone = true;
    lone.count = 1;
    lone.species = 1;
    canvas.clear();
    v()._draw_aim(canvas, c, rad, hexc(0xe8f0cf, 0.65f), lone);
    const double inner = g().combat->staff_inner_radius();
    const auto ticks = of_color(canvas, DrawKind::LINE, hexc(0xffb16b, 0.95f));
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_NEAR(ticks[0]->points[0].x, c.x + inner - 3.5, 1e-9);
    EXPECT_EQ(of_color(canvas, DrawKind::POLYLINE, hexc(0xffa559, 0.72f)).size(), 16u);  // the hook ring
    g().profile->tool_index = 0;

    // Diverse: species clamped to 3..7 dots, and the badge with the count.
    struct Dots {
        int species;
        size_t dots;
    };
    for (const Dots d : {Dots{2, 3}, Dots{4, 4}, Dots{9, 7}}) {
        Formation f;
        f.diverse = true;
        f.species = d.species;
        canvas.clear();
        v()._draw_aim(canvas, c, rad, hexc(0xe8f0cf, 0.65f), f);
        size_t dots = 0;
        for (const DrawCommand& cmd : canvas.commands())
            if (cmd.kind == DrawKind::RECT && cmd.rect.size == Vec2(2.4, 2.4)) ++dots;
        EXPECT_EQ(dots, d.dots) << d.species;
        const std::string badge = "混群×" + std::to_string(d.species);
        EXPECT_EQ(texts(canvas, badge).size(), 2u) << badge;
    }
    // Swarm alone keeps the plain colours and adds its dashed ring and badge.
    Formation swarm;
    swarm.swarm = true;
    canvas.clear();
    v()._draw_aim(canvas, c, rad, hexc(0xe8f0cf, 0.65f), swarm);
    EXPECT_EQ(of_color(canvas, DrawKind::CIRCLE, hexc(0xf0e399, 0.12f)).size(), 1u);
    EXPECT_EQ(of_color(canvas, DrawKind::POLYLINE, hexc(0xe8f0cf, 0.65f)).size(), 1u);
    EXPECT_EQ(of_color(canvas, DrawKind::POLYLINE, hexc(0xffe89e, 0.78f)).size(), 16u);
    EXPECT_EQ(texts(canvas, "群收").size(), 2u);
    // The badge starts three pixels left of centre per character: "少怪 纯群" is five.
    Formation both;
    both.lone = true;
    both.pure = true;
    canvas.clear();
    v()._draw_aim(canvas, {240.4, 150}, rad, hexc(0xe8f0cf, 0.65f), both);
    const auto badge = texts(canvas, "少怪 纯群");
    ASSERT_EQ(badge.size(), 2u);
    EXPECT_EQ(badge[0]->position, (Vec2{225, 115}));
    EXPECT_EQ(badge[1]->color, hexc(0x8ef2a8, 0.92f));  // the pure rim: pure comes before lone
}

TEST_F(VfxDraw, TouchHintByMode) {
    InputCtrl& in = *g().input_ctrl;
    pass();
    EXPECT_TRUE(rings(14).empty());
    in.active_touch_id = 0;
    in.touch_mode = InputCtrl::TRACKPAD;
    in.touch_current_world = {200, 160};
    pass();
    ASSERT_EQ(rings(16).size(), 1u);
    EXPECT_EQ(rings(16)[0]->position, (Vec2{200, 160}));
    EXPECT_EQ(of_color(canvas, DrawKind::CIRCLE, hexc(0xfaf0b8, 0.45f)).size(), 1u);
    // Direct mode: dots from the finger towards the centre, then the small ring.
    in.touch_mode = InputCtrl::DIRECT_OFFSET;
    in.touch_current_world = {240, 180};  // 30 px below the centre: six dots
    pass();
    const auto dots = of_color(canvas, DrawKind::RECT, hexc(0xfff2bd, 0.48f));
    ASSERT_EQ(dots.size(), 6u);
    EXPECT_EQ(dots[0]->rect, Rect2(239.5, 179.5, 1.5, 1.5));
    EXPECT_EQ(dots[5]->rect, Rect2(239.5, 154.5, 1.5, 1.5));
    EXPECT_EQ(rings(14).size(), 1u);
    // A finger within 4 px of the centre: only the ring.
    in.touch_current_world = {242, 153};
    pass();
    EXPECT_TRUE(of_color(canvas, DrawKind::RECT, hexc(0xfff2bd, 0.48f)).empty());
    EXPECT_EQ(rings(14).size(), 1u);
    in.active_touch_id = -1;
}

TEST_F(VfxDraw, ArmedPromptStaysOnTheStartingPoint) {
    g().state = Game::State::ARMED;
    g().drawn_tool = Game::TOOL_START;
    const double rad = g()._radius();
    for (double t : {0.0, 0.4}) {
        v().anim_time = t;
        pass();
        const auto label = texts(canvas, Vfx::ARMED_LABEL_MOUSE);
        ASSERT_EQ(label.size(), 2u);
        EXPECT_EQ(label[0]->outline, 3);
        const double w = engine::Canvas::text_width(std::string(Vfx::ARMED_LABEL_MOUSE), 10);
        EXPECT_EQ(label[1]->position, (Vec2{std::round(240.0 - w / 2), std::round(150.0 - rad - 12.0 + 1.8 * std::sin(t * 3.8))}));
        ASSERT_EQ(rings(40).size(), 1u);
        EXPECT_EQ(rings(40)[0]->position, Game::TOOL_START);
        EXPECT_NEAR(rings(40)[0]->radius, engine::lerp(0.92 * rad, rad + 14.0, t * 1.15 - std::floor(t * 1.15)), 1e-9);
        const auto chevrons = of_color(canvas, DrawKind::POLYLINE, hexc(0xfff2b8, 0.78f));
        ASSERT_EQ(chevrons.size(), 2u);
        EXPECT_NEAR(chevrons[0]->points[1].x, 240.0 - rad - 9.0 - 0.4 * 4.5 * std::sin(t * 4.6), 1e-9);
    }
    g().input_ctrl->using_touch = true;
    pass();
    EXPECT_EQ(texts(canvas, Vfx::ARMED_LABEL_TOUCH).size(), 2u);
    // Not in a running day.
    g().state = Game::State::DAY;
    pass();
    EXPECT_TRUE(texts(canvas, Vfx::ARMED_LABEL_TOUCH).empty());
}

}  // namespace
}  // namespace wendleby
