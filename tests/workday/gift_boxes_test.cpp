// The gift boxes with the real controller: drops and their countdown, hits and breaks, the roll and the
// callouts, the one-time effects, the coins and the beast, meteors, the mirror ring, honey, and the layers'
// recorded drawing.
#include "workday/gift_boxes.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "harvest/scripted_draws.hpp"
#include "workday/fakes.hpp"
#include "workday/spawner.hpp"

namespace wendleby {
namespace {

using engine::Vec2;
using testing::GameRig;
using testing::ScriptedDraws;

// A day running with an empty field, the circle at rest at its start.
struct GiftDay {
    GameRig rig;
    Game& g = rig.game();
    GiftBoxes& gb = *rig.game().gift_boxes;

    explicit GiftDay(bool empty_field = true) {
        rig.start_day();
        g.state = Game::State::DAY;
        if (empty_field) g.spawner->clear_animals();
        rig.log.clear();
    }
    size_t calls(std::string_view prefix) const { return rig.log.count(prefix); }
};

TEST(GiftBoxDrops, FirstBoxAfterTheDelayThenOneCooldownAfterTheRoll) {
    GiftDay d;
    Gifts& gifts = *d.g.gifts;
    EXPECT_NEAR(d.gb.next_spawn_in, 6.72, 1e-9);
    EXPECT_DOUBLE_EQ(gifts.scale, 1.0);
    // 6.7 s of sub-steps: nothing yet; then the box drops.
    for (int i = 0; i < 402; ++i) d.gb.step(1.0 / 60.0);
    EXPECT_TRUE(d.gb.active_boxes.empty());
    for (int i = 0; i < 2; ++i) d.gb.step(1.0 / 60.0);
    ASSERT_EQ(d.gb.active_boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(d.gb.next_spawn_in, 16.0);
    // With one box allowed the countdown stands while it lies there and while its roll runs.
    d.gb.step(5.0);
    EXPECT_DOUBLE_EQ(d.gb.next_spawn_in, 16.0);
    d.gb.active_boxes[0].pos = d.g.tool;
    d.gb.active_boxes[0].hits_left = 1;
    ASSERT_TRUE(d.gb.try_hit_box(d.g.tool, 10.0, 1).broken);
    d.gb.step(0.5);
    EXPECT_DOUBLE_EQ(d.gb.next_spawn_in, 16.0);
    d.gb.step(0.1);  // the roll ends in this step, before the countdown's turn, which then runs
    EXPECT_FALSE(d.gb.roll_state);
    EXPECT_EQ(d.gb.opened_count, 1);
    EXPECT_NEAR(d.gb.next_spawn_in, 15.9, 1e-12);
    d.gb.step(4.0);
    EXPECT_NEAR(d.gb.next_spawn_in, 11.9, 1e-12);

    // Rank 4 drops sooner; every day of the run starts the gift draws from the same state.
    d.g.profile->set_stat_level("L1", 4);
    d.gb.reset_day();
    EXPECT_DOUBLE_EQ(d.gb.next_spawn_in, 3.5);
    const uint32_t a = d.gb.gift_rng.randi();
    d.gb.reset_day();
    EXPECT_EQ(d.gb.gift_rng.randi(), a);
    EXPECT_EQ(d.gb.opened_count, 0);
}

TEST(GiftBoxDrops, BadInputAndTheCursedFlagOfTheQualityRoll) {
    GiftDay d;
    ScriptedDraws draws;
    d.gb.draws = &draws;
    EXPECT_TRUE(d.gb.spawn_box({100, 100}, 7, false, 0));  // a quality out of range rolls; hits ≤ 0 default
    EXPECT_EQ(draws.real_draws, 1);                        // pool tier 0: one draw for the golden chance
    EXPECT_EQ(d.gb.active_boxes[0].hits_max, 2);
    EXPECT_FALSE(d.gb.spawn_box({200, 100}));  // one box allowed: the field is full
    EXPECT_EQ(d.gb.active_boxes.size(), 1u);
    EXPECT_EQ(draws.real_draws, 1);

    // At L2 3 the quality roll draws a second number unless a cursed box lies on the field.
    d.g.profile->set_stat_level("L2", 3);
    d.g.profile->set_stat_level("L3", 4);
    d.gb.active_boxes.clear();
    d.gb.active_boxes.push_back({{100, 100}, 0, 1, 1, 0, int(BoxQuality::CURSED), false});
    draws.real_draws = 0;
    ASSERT_TRUE(d.gb.spawn_box({300, 100}));
    EXPECT_EQ(draws.real_draws, 1);
    d.gb.active_boxes.erase(d.gb.active_boxes.begin());
    d.gb.active_boxes.front().quality = 0;
    draws.real_draws = 0;
    ASSERT_TRUE(d.gb.spawn_box({300, 200}));
    EXPECT_EQ(draws.real_draws, 2);
}

TEST(GiftBoxHits, ReachHitsNeededAndOneHitPerBeat) {
    struct Case {
        int l3;
        bool mini;
        int hits;
    };
    for (const Case c : {Case{0, false, 2}, Case{3, false, 1}, Case{0, true, 1}}) {
        GiftDay d;
        d.g.profile->set_stat_level("L3", c.l3);
        ASSERT_TRUE(d.gb.spawn_box({200, 150}, 0, c.mini, c.mini ? 1 : -1));
        EXPECT_EQ(d.gb.active_boxes[0].hits_max, c.hits) << c.l3;
        const BoxHit hit = d.gb.try_hit_box({200, 128}, 10.0, 3);  // 22 px: just within 18 + 4
        EXPECT_TRUE(hit.hit);
        EXPECT_EQ(hit.broken, c.hits == 1);
        EXPECT_EQ(d.calls("vfx.add_number(200,136,再拍1下!,ffe39a,normal)"), c.hits == 2 ? 1u : 0u);
    }
    GiftDay d;
    d.g.profile->set_stat_level("L1", 5);
    d.g.profile->set_stat_level("L3", 0);
    ASSERT_GE(Gifts::max_concurrent_boxes(GiftUpgrades::of(*d.g.profile)), 1);
    d.gb.active_boxes.push_back({{200, 172.5}, 0, 2, 2, 0, 0, false});
    EXPECT_FALSE(d.gb.try_hit_box({200, 150}, 10.0, 1).hit);  // 22.5 px: out of reach
    d.gb.active_boxes.push_back({{200, 165}, 0, 2, 2, 0, 0, false});
    d.gb.active_boxes.push_back({{200, 135}, 0, 2, 2, 0, 0, false});
    EXPECT_TRUE(d.gb.try_hit_box({200, 150}, 30.0, 2).hit);
    EXPECT_EQ(d.gb.active_boxes[1].hits_left, 1);  // the nearer two tie: the earlier is hit
    EXPECT_EQ(d.gb.active_boxes[2].hits_left, 2);
    EXPECT_FALSE(d.gb.try_hit_box({200, 150}, 30.0, 2).hit);  // the same beat again
    EXPECT_EQ(d.gb._hit_pulse_mark, 2);
    EXPECT_TRUE(d.gb.try_hit_box({200, 150}, 30.0, -1).hit);  // -1 is never blocked
}

TEST(GiftBoxRolls, TheBuffActivatesAfterTheRollOrWhenTheNextBoxBreaks) {
    GiftDay d;
    d.g.profile->set_stat_level("L3", 3);
    d.g.profile->set_stat_level("L1", 5);
    d.gb.active_boxes.push_back({{100, 100}, 0, 1, 1, 0, 0, false});
    d.gb.active_boxes.push_back({{300, 200}, 0, 1, 1, 0, 0, false});
    ASSERT_TRUE(d.gb.try_hit_box({100, 100}, 10, 1).broken);
    d.gb.roll_state->buff_id = "power_surge";
    d.gb.step(0.3);
    EXPECT_EQ(d.calls("vfx.add_callout"), 0u);
    // A second break completes the first roll at once: its callout at the first box + (0, -18).
    const BoxHit second = d.gb.try_hit_box({300, 200}, 10, 2);
    ASSERT_TRUE(second.broken);
    EXPECT_EQ(d.calls("vfx.add_callout(幸运礼盒 · 掌风倍增)"), 1u);
    EXPECT_TRUE(d.g.gifts->has_active("power_surge"));
    d.gb.roll_state->buff_id = "cursed_berserk";
    d.gb.step(0.6);
    EXPECT_EQ(d.calls("vfx.add_callout(【双刃】狂战赌约)"), 1u);
    EXPECT_EQ(d.gb.opened_count, 2);
    EXPECT_EQ(d.gb.double_edge_count, 1);
    // Unknown ids activate and count nothing.
    EXPECT_EQ(d.gb._activate_buff_internal("no_such_buff", {}, true), nullptr);
    EXPECT_EQ(d.gb.opened_count, 2);
    // A fourth timed buff pushes out the oldest; instant buffs take no slot.
    d.gb._activate_buff_internal("giant_ring", {}, false);
    d.gb._activate_buff_internal("crit_frenzy", {}, false);
    d.gb._activate_buff_internal("coin_fountain", {240, 150}, false);
    ASSERT_EQ(d.g.gifts->active_buffs.size(), 3u);
    EXPECT_EQ(d.g.gifts->active_buffs[0].id, "cursed_berserk");
}

TEST(GiftEffects, FountainShowerAndTheGoldCap) {
    GiftDay d;
    const double day = d.g.profile->workday_seconds();
    d.gb._activate_buff_internal("coin_fountain", {240, 150}, false);
    ASSERT_EQ(d.gb.dropped_coins.size(), 14u);
    EXPECT_EQ(d.gb.dropped_coins[0].val, Gifts::fountain_coin_value(day, 0, 1.0));
    for (int i = 0; i < 3; ++i) d.gb._activate_buff_internal("coin_shower", {200.0 + i, 150}, false);
    ASSERT_EQ(d.gb.coin_rain.size(), 2u);
    EXPECT_EQ(d.gb.coin_rain[0].origin.x, 201.0);  // the third dropped the oldest
    const int64_t shower = Gifts::shower_gold(day, 0, 1.0);
    EXPECT_EQ(d.calls("vfx.add_number(200,134,+" + std::to_string(shower) + "金,ffe37d,gold)"), 1u);
    // Gift gold joins the day's gold, never the harvest gold.
    EXPECT_EQ(d.g.harvest_raw_value, 0);
    EXPECT_EQ(d.g.raw_value, d.g.gift_direct_gold);
    d.g.gift_direct_gold = 100;
    d.g.day_seconds = 30;
    EXPECT_EQ(d.gb._grant_gift_gold(50), 23);
}

TEST(GiftEffects, FeverBoostAndTheFallbackGold) {
    GiftDay d;
    d.gb._activate_buff_internal("fever_charge", {100, 100}, false);
    EXPECT_EQ(d.calls("vfx.add_number(100,84,+35金,ffa64d,gold)"), 1u);  // fever locked: gold instead
    d.g.profile->set_stat_level("S4", 1);
    d.g.fever_until = d.g.elapsed + 3.0;
    d.gb._activate_buff_internal("fever_charge", {100, 100}, false);
    EXPECT_EQ(d.g.fever_charge, 0);
    d.g.fever_until = 0.0;
    d.g.fever_cooldown_until = d.g.elapsed + 5.0;
    d.gb._activate_buff_internal("fever_charge", {100, 100}, false);
    EXPECT_EQ(d.g.fever_charge, 0);
    EXPECT_EQ(d.calls("vfx.add_number"), 1u);  // nothing paid during a fever or a cooldown
    d.gb._activate_buff_internal("overdrive_gamble", {100, 100}, false);
    EXPECT_TRUE(d.g._fever());
    EXPECT_EQ(d.g.fever_count, 1);
    EXPECT_EQ(d.g.fever_charge, 0);
    EXPECT_DOUBLE_EQ(d.g.fever_until, d.g.elapsed + d.g.fever_duration());
    d.g.fever_until = 0.0;
    d.g.fever_charge = 0;
    d.gb._activate_buff_internal("fever_charge", {100, 100}, false);
    EXPECT_EQ(d.g.fever_charge, 22);  // unscaled
}

TEST(GiftEffects, SummonsStampedeBeastAndLure) {
    GiftDay d;
    ScriptedDraws draws;
    d.gb.draws = &draws;
    d.g.next_leader = engine::INF;
    d.gb.summon_queue.assign(7, SpriteArt::CHICKEN);
    // Fill the room so that nothing drains.
    d.g.profile->params.hit_cap = 0;
    d.gb._activate_buff_internal("random_herd", {}, false);
    EXPECT_EQ(d.gb.summon_queue.size(), 8u);
    EXPECT_EQ(draws.int_draws, 1);
    d.gb._activate_buff_internal("random_herd", {}, false);
    EXPECT_EQ(draws.int_draws, 1);
    // A beast at the hard cap does not appear; its entry runs.
    d.gb._activate_buff_internal("treasure_beast", {240, 150}, false);
    EXPECT_EQ(d.g.combat->treasure_beast.animal, nullptr);
    EXPECT_TRUE(d.g.gifts->has_active("treasure_beast"));

    d.gb.summon_queue.clear();
    d.g.profile->params.hit_cap = 58;
    d.g.active_species = {SpriteArt::CHICKEN, SpriteArt::SHEEP};
    draws.real_draws = 0;
    d.gb._activate_buff_internal("golden_stampede", {}, false);
    EXPECT_EQ(draws.real_draws, 12);
    ASSERT_EQ(d.g.animals.size(), 6u);
    EXPECT_EQ(d.g.animals[0]->position(), (Vec2{216, 77}));
    EXPECT_EQ(d.g.animals[1]->position(), (Vec2{224, 77}));
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(d.g.animals[i]->kind, i < 4 ? SpriteArt::SHEEP : SpriteArt::CHICKEN);
        EXPECT_EQ(d.g.animals[i]->golden, i < 2);
        EXPECT_DOUBLE_EQ(d.g.animals[i]->entry_glow_timer, 2.6);
    }

    d.gb._activate_buff_internal("scarecrow_lure", {60, 220}, false);
    EXPECT_EQ(d.gb.lure_target(), (Vec2{75, 208}));
    d.gb.step(d.gb.lure_timer + 0.01);
    EXPECT_FALSE(std::isfinite(d.gb.lure_target().x));

    // partner_clones without a partner: a fountain as well as its entry.
    d.gb._activate_buff_internal("partner_clones", {240, 150}, false);
    EXPECT_EQ(d.gb.dropped_coins.size(), 14u);
    EXPECT_TRUE(d.g.gifts->has_active("partner_clones"));
}

TEST(GiftField, CoinsArePaidWhenReachedOrOld) {
    GiftDay d;
    d.gb.dropped_coins.push_back({{400, 200}, {}, 0.0, 7, false});
    d.gb.dropped_coins.push_back({{d.g.tool.x + 10, d.g.tool.y}, {50, 0}, 0.0, 5, false});
    d.gb.step(1.0 / 60.0);
    ASSERT_EQ(d.gb.dropped_coins.size(), 1u);  // the near one is paid at once, in flight
    EXPECT_EQ(d.g.gift_direct_gold, 5);
    d.g.tool = {60, 75};
    d.gb.dropped_coins[0].age = 3.195;
    d.gb.step(0.01);
    EXPECT_TRUE(d.gb.dropped_coins.empty());
    EXPECT_EQ(d.g.gift_direct_gold, 12);
    // Past the cap each coin pays a tenth, at least 1.
    d.g.gift_direct_gold = 10000;
    d.gb.dropped_coins.push_back({d.g.tool, {}, 0.0, 7, false});
    d.gb.step(0.01);
    EXPECT_EQ(d.g.gift_direct_gold, 10001);
}

TEST(GiftField, TheBeastBurstsOncePerBeatAndLeavesUnpaid) {
    GiftDay d;
    d.gb._activate_buff_internal("treasure_beast", {240, 150}, false);
    ASSERT_NE(d.g.combat->treasure_beast.animal, nullptr);
    Animal& beast = *d.g.combat->treasure_beast.animal;
    EXPECT_TRUE(beast.golden);
    EXPECT_EQ(beast.position(), (Vec2{240, 132}));
    d.g.pulse_count = 1;
    EXPECT_EQ(d.gb.on_treasure_beast_hit(beast, false), 3);
    EXPECT_EQ(d.gb.on_treasure_beast_hit(beast, true), 0);  // a chain in the same beat
    d.g.pulse_count = 2;
    EXPECT_EQ(d.gb.on_treasure_beast_hit(beast, true), 5);
    EXPECT_EQ(d.gb.dropped_coins.size(), 8u);
    // At 48 coins a hit pays at once.
    d.gb.dropped_coins.resize(48, d.gb.dropped_coins[0]);
    const int64_t value = Gifts::beast_coin_value(d.g.profile->workday_seconds(), 0, 1.0);
    const int64_t before = d.g.gift_direct_gold;
    d.g.pulse_count = 3;
    EXPECT_EQ(d.gb.on_treasure_beast_hit(beast, false), 3);
    EXPECT_EQ(d.gb.dropped_coins.size(), 48u);
    EXPECT_EQ(d.g.gift_direct_gold - before, 3 * value);
    // A meteor adds no coins then; the fountain still does.
    d.gb.meteors.push_back({{400, 200}, 0.44, 0.45});
    d.gb.dropped_coins.resize(48, {{60, 210}, {}, 0.0, 1, false});
    d.gb.step(0.02);
    EXPECT_LE(d.gb.dropped_coins.size(), 48u);
    d.gb._spawn_coin_fountain({400, 200}, 60, 1.0);
    EXPECT_GT(d.gb.dropped_coins.size(), 48u);

    // Time runs out: the beast walks off the field unpaid.
    const int64_t stars = d.g.star_income;
    d.gb.treasure_beast_expire = d.g.elapsed;
    d.gb.step(0.0);
    EXPECT_EQ(d.g.combat->treasure_beast.animal, nullptr);
    EXPECT_EQ(std::count(d.g.animals.begin(), d.g.animals.end(), &beast), 0);
    EXPECT_EQ(std::count(d.g.departing.begin(), d.g.departing.end(), &beast), 1);
    EXPECT_EQ(d.g.star_income, stars);
}

TEST(GiftField, MeteorsMirrorAndHoney) {
    GiftDay d;
    // A meteor over an empty field strikes where the circle stood at its announcement.
    d.gb._activate_buff_internal("meteor_shower", {}, false);
    d.gb.step(0.25);
    ASSERT_EQ(d.gb.meteors.size(), 1u);
    EXPECT_EQ(d.gb.meteors[0].pos, d.g.tool);
    const Vec2 at = d.g.tool;
    d.g.tool = {100, 100};
    d.gb.step(0.45);
    EXPECT_TRUE(d.gb.meteors.empty());
    ASSERT_FALSE(d.gb.wave_effects.empty());
    EXPECT_EQ(d.gb.wave_effects.back().pos, at);
    EXPECT_EQ(d.gb.wave_effects.back().clip, Fx::METEOR_IMPACT);

    // The mirror ring trails by 0.35 s; in the day's first 0.35 s it stands at the first sample.
    GiftDay m;
    m.gb._activate_buff_internal("mirror_ring", {}, false);
    for (int i = 0; i < 60; ++i) {
        m.g.tool = {100.0 + i, 100.0};
        m.gb.step(1.0 / 60.0);
        m.g.elapsed += 1.0 / 60.0;
        if (i == 10) {
            EXPECT_EQ(m.gb.mirror_ring_pos(), (Vec2{100, 100}));
        }
    }
    const Vec2 mirror = m.gb.mirror_ring_pos();
    EXPECT_NEAR(mirror.x, 100.0 + 60 - 1 - 21, 1.0);

    // Honey: the reopened trail lays its first patch at once, 16 at most.
    m.gb._activate_buff_internal("honey_trail", {}, false);
    m.gb.step(0.01);
    EXPECT_EQ(m.gb.honey_patches.size(), 1u);
    EXPECT_DOUBLE_EQ(m.gb.honey_speed_mult(m.g.tool + Vec2{13, 0}), 0.48);
    for (int i = 0; i < 30; ++i) {
        m.g.tool.x += 10;
        m.gb.step(0.01);
    }
    EXPECT_EQ(m.gb.honey_patches.size(), 16u);
    m.g.gifts->active_buffs.clear();
    m.gb.step(0.01);
    m.gb._activate_buff_internal("honey_trail", {}, false);
    const size_t before = m.gb.honey_patches.size();
    m.gb.step(0.01);
    EXPECT_EQ(m.gb.honey_patches.size(), std::min<size_t>(16, before + 1));
}

TEST(GiftBeat, ABeatThatHitsOnlyABoxConnects) {
    GiftDay d;
    d.g.profile->set_stat_level("L3", 0);
    d.gb.spawn_box(d.g.tool, 0);
    d.g.pulse_count = 3;  // the next beat is heavy
    d.g.wrist_combo = 2;
    d.g.combat->harvest();
    EXPECT_TRUE(d.g.sweep_connected);
    EXPECT_EQ(d.gb.active_boxes[0].hits_left, 1);
    EXPECT_GT(d.g.shake_remaining, 0.0);
    EXPECT_EQ(d.g.wrist_combo, 2);
}

TEST(GiftEffects, StampedeAndSummonsFitTheRoom) {
    GiftDay d;
    ScriptedDraws draws;
    d.gb.draws = &draws;
    Progression& p = *d.g.profile;
    p.params.hit_cap = 58;
    while (d.g.animals.size() < 56) d.g.spawner->spawn(SpriteArt::CHICKEN, {100, 150}, 0.0);
    const size_t before = d.g.animals.size();
    ASSERT_EQ(before, 56u);
    d.gb._activate_buff_internal("golden_stampede", {}, false);
    EXPECT_EQ(draws.real_draws, 12);  // both numbers of every slot, refused or not
    ASSERT_EQ(d.g.animals.size(), 58u);
    EXPECT_EQ(d.g.animals[56]->position(), (Vec2{216, 77}));
    EXPECT_EQ(d.g.animals[57]->position(), (Vec2{224, 77}));
    EXPECT_TRUE(d.g.animals[57]->golden);
    EXPECT_EQ(d.g.animals[57]->kind, SpriteArt::CHICKEN);  // no species joined: chickens

    // Summons: the room is one less while a herd leader is scheduled; entrants glow 1.1 s.
    GiftDay s;
    ScriptedDraws sd;
    s.gb.draws = &sd;
    const int cap =
        std::min(s.g.spawner->current_capacity() + Gifts::SUMMON_COUNT, s.g.profile->params.hit_cap);
    while (int(s.g.animals.size()) < cap - 2) s.g.spawner->spawn(SpriteArt::CHICKEN, {100, 150}, 0.0);
    s.g.next_leader = 20.0;
    s.gb._activate_buff_internal("random_herd", {}, false);
    EXPECT_EQ(int(s.g.animals.size()), cap - 1);
    EXPECT_EQ(s.gb.summon_queue.size(), 3u);
    EXPECT_DOUBLE_EQ(s.g.animals.back()->entry_glow_timer, 1.1);
    s.g.next_leader = engine::INF;
    s.gb.step(0.0);  // the queue drains first thing in every step
    EXPECT_EQ(int(s.g.animals.size()), cap);
    EXPECT_EQ(s.gb.summon_queue.size(), 2u);
}

// ---- drawing ----------------------------------------------------------------------------------------------

std::vector<engine::DrawCommand> record(GiftBoxes& gb) {
    engine::Canvas canvas;
    gb.draw_on(canvas);
    return canvas.commands();
}

TEST(GiftDrawing, BoxPipsArcAndRollIcons) {
    GiftDay d;
    d.gb.layer_node->pulse = 0.0;
    d.gb.active_boxes.push_back({{200, 150}, 0.0, 1, 2, 0.0, 0, false});
    std::vector<engine::DrawCommand> cmds = record(d.gb);
    std::vector<engine::DrawCommand> pips;
    for (const auto& c : cmds)
        if (c.kind == engine::DrawKind::RECT) pips.push_back(c);
    ASSERT_EQ(pips.size(), 2u);
    EXPECT_DOUBLE_EQ(pips[0].rect.position.x, 195.0);
    EXPECT_DOUBLE_EQ(pips[1].rect.position.x, 201.0);
    EXPECT_NEAR(pips[0].rect.position.y, 134.0 + 1.8 * std::sin(10.0), 1e-9);
    EXPECT_EQ(pips[0].color, engine::Color::hex("#ffe58a"));
    EXPECT_EQ(pips[1].color, engine::Color(0.2f, 0.24f, 0.22f, 0.75f));

    // At age 6 the life arc runs from straight up to straight down.
    d.gb.active_boxes[0].age = 6.0;
    cmds = record(d.gb);
    const auto arc = std::find_if(cmds.begin(), cmds.end(), [](const engine::DrawCommand& c) {
        return c.kind == engine::DrawKind::POLYLINE && c.points.size() == 22;
    });
    ASSERT_NE(arc, cmds.end());
    EXPECT_NEAR(arc->points.front().x, 200.0, 1e-9);
    EXPECT_NEAR(arc->points.front().y, 153.0 - 11.5, 1e-9);
    EXPECT_NEAR(arc->points.back().x, 200.0, 1e-9);
    EXPECT_NEAR(arc->points.back().y, 153.0 + 11.5, 1e-9);

    // The roll's icon: box, wand, dice at e 0.05, 0.25, 0.45.
    d.gb.active_boxes.clear();
    const std::array<std::string_view, 3> icons = {GiftBoxes::BOX_TEXTURES[0], GiftBoxes::WAND_TEX,
                                                   GiftBoxes::DICE_TEX};
    const double es[] = {0.05, 0.25, 0.45};
    for (size_t i = 0; i < 3; ++i) {
        d.gb.roll_state = GiftBoxes::Roll{{200, 150}, es[i], "power_surge", 0, false};
        cmds = record(d.gb);
        ASSERT_FALSE(cmds.empty());
        EXPECT_EQ(cmds.back().texture, engine::load_texture(icons[i])) << es[i];
    }
}

}  // namespace
}  // namespace wendleby
