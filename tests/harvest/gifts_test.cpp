// The gift rules: the buff table, pools per tier and quality, the two rolls and their draws, the buff
// queries with their caps, the upgrade lookups and the pool popover.
#include "harvest/gifts.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/progression.hpp"
#include "harvest/scripted_draws.hpp"

namespace wendleby {
namespace {

// Puts the buffs straight into the active list with 5 of 10 seconds left, so a query sees them
// running without any box, roll or merge. The scale goes to the constructor and strengthens the
// effects that depend on it.
Gifts running(std::initializer_list<std::string_view> ids, double scale = 1.0) {
    Gifts g(scale);
    for (std::string_view id : ids) g.active_buffs.push_back({id, 5.0, 10.0});
    return g;
}

// The counts 7 + 9 + 12 + 5 make the 33 rows. A row added to the table must be matched here and in
// the pool sizes and popover counts below. Double-edged rows are exactly those of tier 3, and an
// unknown id answers null rather than a default row.
TEST(GiftTable, ThirtyThreeRowsInFourTiers) {
    std::array<int, 4> per_tier{};
    int instant = 0;
    for (const BuffDef& b : Gifts::buffs()) {
        ++per_tier[size_t(b.tier)];
        instant += b.instant;
        EXPECT_EQ(b.double_edge, b.tier == 3) << b.id;
    }
    EXPECT_EQ(per_tier, (std::array<int, 4>{7, 9, 12, 5}));
    EXPECT_EQ(instant, 4);
    ASSERT_NE(Gifts::buff_def("meteor_shower"), nullptr);
    EXPECT_EQ(Gifts::buff_def("meteor_shower")->name, "牧场星陨");
    EXPECT_EQ(Gifts::buff_def("nothing"), nullptr);
}

TEST(GiftPools, SizesPerTierAndQuality) {
    struct Case {
        int tier;
        size_t normal, golden, cursed;
    };
    // Normal pools build up over the tiers: 7, then 7 + 9 = 16, then 16 + 12 = 28. Tier 3 adds
    // nothing to them, because its five rows can come only from a cursed box. The cursed pool is
    // empty below tier 3.
    const Case cases[] = {{0, 7, 1, 0}, {1, 16, 4, 0}, {2, 28, 11, 0}, {3, 28, 11, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(Gifts::pool_for(c.tier, int(BoxQuality::NORMAL), false).size(), c.normal) << c.tier;
        EXPECT_EQ(Gifts::pool_for(c.tier, int(BoxQuality::GOLDEN), false).size(), c.golden) << c.tier;
        EXPECT_EQ(Gifts::pool_for(c.tier, int(BoxQuality::CURSED), false).size(), c.cursed) << c.tier;
    }
    EXPECT_EQ(Gifts::pool_for(0, int(BoxQuality::GOLDEN), false).front(), "coin_fountain");
    // The pool for mini boxes leaves out matryoshka_boxes and nothing else, so 28 rows become 27.
    const auto mini = Gifts::pool_for(2, int(BoxQuality::NORMAL), true);
    EXPECT_EQ(std::count(mini.begin(), mini.end(), "matryoshka_boxes"), 0);
    EXPECT_EQ(mini.size(), 27u);
}

// At tier 3 with no cursed box on the field, the first draw decides on a cursed box and only a
// miss leads to a second draw for gold. In the other cases the single draw is compared with the
// golden chance of 0.10. The number of draws is part of the rule, since an extra one would shift
// every later roll of the same source.
TEST(GiftRolls, TheQualityRollDrawsTwiceOnlyAtTierThreeWithoutACursedBox) {
    struct Case {
        int tier;
        bool cursed_on_field;
        std::deque<double> rolls;
        BoxQuality quality;
        int draws;
    };
    // The third row shows the skipped roll: with a cursed box already out, 0.05 is read as the
    // golden roll. The last two rows miss the cursed chance with 0.5, then hit or miss the golden
    // one.
    const Case cases[] = {
        {0, false, {0.05}, BoxQuality::GOLDEN, 1},      {2, false, {0.5}, BoxQuality::NORMAL, 1},
        {3, true, {0.05}, BoxQuality::GOLDEN, 1},       {3, false, {0.13}, BoxQuality::CURSED, 1},
        {3, false, {0.5, 0.05}, BoxQuality::GOLDEN, 2}, {3, false, {0.5, 0.5}, BoxQuality::NORMAL, 2},
    };
    for (const Case& c : cases) {
        testing::ScriptedDraws d;
        d.reals = c.rolls;
        EXPECT_EQ(Gifts::roll_box_quality(c.tier, 0.10, c.cursed_on_field, d), c.quality) << c.tier;
        EXPECT_EQ(d.real_draws, c.draws) << c.tier;
    }
}

TEST(GiftRolls, TheBuffRollPicksUniformlyAndFallsBack) {
    testing::ScriptedDraws d;
    // Indices 0 and 4 reach the first and last of the five cursed rows. The third draw serves the
    // fallback, which still costs exactly one draw.
    d.ints = {0, 4, 0};
    EXPECT_EQ(Gifts::roll_random_buff_id(3, int(BoxQuality::CURSED), false, d), "cursed_berserk");
    EXPECT_EQ(Gifts::roll_random_buff_id(3, int(BoxQuality::CURSED), false, d), "treasure_beast");
    // No cursed row below tier 3: a cursed box falls back to every row of the tier.
    EXPECT_EQ(Gifts::roll_random_buff_id(0, int(BoxQuality::CURSED), false, d), "power_surge");
    EXPECT_EQ(d.int_draws, 3);
}

// The scale stretches only the part above 1: power_surge gives 1 + 0.25 × 1.28 = 1.32. Damage
// stops at 1.9 and the star chance at 0.45 however large the scale is. The value limit is 1.65, or
// 2.05 while glass_harvest runs.
TEST(GiftQueries, CapsAndScales) {
    EXPECT_DOUBLE_EQ(running({"power_surge", "cursed_berserk"}).damage_mult(), 1.9);
    EXPECT_NEAR(running({"power_surge"}, 1.28).damage_mult(), 1.32, 1e-12);
    EXPECT_DOUBLE_EQ(running({"coin_shower", "golden_stampede"}, 1.28).value_mult(), 1.65);
    EXPECT_DOUBLE_EQ(running({"coin_shower", "golden_stampede", "glass_harvest"}, 1.28).value_mult(), 2.05);
    // The widening of giant_ring exactly makes up for the shrinking of glass_harvest, which alone
    // leaves 0.82 of the radius.
    EXPECT_NEAR(running({"giant_ring", "glass_harvest"}).radius_mult(), 1.0, 1e-12);
    EXPECT_NEAR(running({"glass_harvest"}).radius_mult(), 0.82, 1e-12);
    EXPECT_NEAR(running({"swift_beat", "overdrive_gamble"}).beat_mult(), 0.663, 1e-12);
    EXPECT_DOUBLE_EQ(running({"star_compass"}, 3.0).bonus_star_chance(), 0.45);
    // This ratio depends on the scale alone and needs no running buff.
    EXPECT_DOUBLE_EQ(running({}, 1.28).chain_arc_ratio(), 0.35 * 1.28);

    // A buff at exactly 0 remaining is not running.
    Gifts g;
    g.active_buffs.push_back({"crit_frenzy", 0.0, 10.0});
    EXPECT_FALSE(g.has_active("crit_frenzy"));
    EXPECT_EQ(g.crit_bonus(), 0.0);

    // Neutral answers with nothing running.
    const Gifts none;
    // Factors answer 1 and deltas 0, so callers can apply them without first asking whether a buff
    // is running.
    EXPECT_EQ(none.damage_mult(), 1.0);
    EXPECT_EQ(none.value_mult(), 1.0);
    EXPECT_EQ(none.radius_mult(), 1.0);
    EXPECT_EQ(none.beat_mult(), 1.0);
    EXPECT_EQ(none.group_threshold_delta(), 0);
    EXPECT_FALSE(none.heavy_every_two());

    const std::vector<engine::Vec2> honey = {{100, 100}};
    // A distance of exactly 13 px still counts as in the honey; a hundredth of a pixel more gives
    // full speed.
    EXPECT_EQ(Gifts::honey_speed_mult({113, 100}, honey), 0.48);
    EXPECT_EQ(Gifts::honey_speed_mult({113.01, 100}, honey), 1.0);
}

// The strip takes its order from the active list and its label, colour and edge mark from the
// table, while the times come from the running entry. An entry with no time left is skipped even
// if it has not yet been removed from the list.
TEST(GiftHud, OneChipPerRunningBuffInListOrder) {
    Gifts g;
    g.active_buffs.push_back({"crit_frenzy", 0.0, 10.0});  // ran out: no chip
    g.active_buffs.push_back({"cursed_berserk", 3.5, 8.0});
    g.active_buffs.push_back({"power_surge", 6.0, 9.0});
    const std::vector<GiftHudEntry> chips = g.active_hud_list();
    ASSERT_EQ(chips.size(), 2u);
    const BuffDef* cursed = Gifts::buff_def("cursed_berserk");
    ASSERT_NE(cursed, nullptr);
    EXPECT_EQ(chips[0].id, "cursed_berserk");
    EXPECT_EQ(chips[0].short_label, cursed->short_label);
    EXPECT_EQ(chips[0].double_edge, cursed->double_edge);
    EXPECT_EQ(chips[0].color, engine::Color::hex(cursed->color));
    EXPECT_DOUBLE_EQ(chips[0].remaining, 3.5);
    EXPECT_DOUBLE_EQ(chips[0].duration, 8.0);
    EXPECT_EQ(chips[1].id, "power_surge");
    // Refilling a longer list shrinks it to what runs.
    std::vector<GiftHudEntry> reused(5);
    // The overload that fills a given vector must also cut it down, or three stale chips out of
    // the five would stay behind the two that run.
    g.active_hud_list(reused);
    EXPECT_EQ(reused.size(), 2u);
    EXPECT_TRUE(Gifts().active_hud_list().empty());
    // A buff the table does not know chips in the strip's default gold.
    Gifts unknown;
    unknown.active_buffs.push_back({"no_such_buff", 2.0, 5.0});
    EXPECT_EQ(unknown.active_hud_list().at(0).color, engine::Color::hex("ffe59c"));
}

// Rank 4 and the extra cap together still allow only two boxes. The cooldown is shortened by the
// core's share, 7.0 × 0.7 = 4.9, and never falls below 4 seconds: 4.5 × 0.7 = 3.15 becomes 4.0.
TEST(GiftLookups, AtMostTwoBoxesAtOnce) {
    GiftUpgrades u;
    EXPECT_EQ(Gifts::max_concurrent_boxes(u), 1);
    u.l3_rank = 4;
    u.core_extra_cap = 1;
    EXPECT_EQ(Gifts::max_concurrent_boxes(u), 2);
    u.cooldown_value = 7.0;
    u.core_cd_reduction = 0.3;
    EXPECT_NEAR(Gifts::spawn_cooldown(u), 4.9, 1e-12);
    u.cooldown_value = 4.5;
    EXPECT_EQ(Gifts::spawn_cooldown(u), 4.0);
}

// A new profile opens only the seven rows of the first tier, and L2 at 3 opens all 33. The title
// carries the count and the body the state of each pool, so both must change together.
TEST(GiftPopover, CountsAndLocks) {
    Progression p;
    PopoverInfo info = Gifts::pool_popover_info(p);
    EXPECT_NE(info.title.find("7/33"), std::string::npos) << info.title;
    EXPECT_NE(info.body.find("池Ⅲ锁"), std::string::npos);
    p.set_stat_level("L2", 3);
    // Confirms that the level was really stored; otherwise a refused level would look like a wrong
    // popover.
    ASSERT_EQ(p.level("L2"), 3);
    info = Gifts::pool_popover_info(p);
    EXPECT_NE(info.title.find("33/33"), std::string::npos) << info.title;
    size_t n = 0;
    for (size_t at = info.body.find("已解"); at != std::string::npos; at = info.body.find("已解", at + 1))
        ++n;
    EXPECT_EQ(n, 3u);
}

TEST(GiftValues, TimedEntriesStretchAndEvict) {
    struct Case {
        double left, remaining, duration;
    };
    // d = 10: min(15, max(left + 3.5, 10)); the duration never falls below the new remaining.
    for (const Case c : {Case{2.0, 10.0, 10.0}, Case{9.0, 12.5, 12.5}, Case{14.0, 15.0, 15.0}}) {
        // Another buff stands in front, so the test can tell a refill in place from a removal
        // followed by an append. With 14 s left, 14 + 3.5 = 17.5 is cut to 15.
        std::vector<ActiveBuff> list = {{"giant_ring", 1.0, 4.0}, {"power_surge", c.left, 10.0}};
        Gifts::merge_timed_entry(list, "power_surge", 10.0);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[1].id, "power_surge");  // keeps its place
        EXPECT_DOUBLE_EQ(list[1].remaining, c.remaining) << c.left;
        EXPECT_DOUBLE_EQ(list[1].duration, c.duration) << c.left;
    }
    // Three timed buffs are the most that run at once. The list order is the order of arrival, so
    // a new id pushes out the front entry. The ids here are not in the table, which the merge does
    // not need.
    std::vector<ActiveBuff> full = {{"a", 30.0, 30.0}, {"b", 1.0, 9.0}, {"c", 2.0, 9.0}};
    Gifts::merge_timed_entry(full, "d", 8.0);
    ASSERT_EQ(full.size(), 3u);
    EXPECT_EQ(full[0].id, "b");  // the oldest went, though it had the most time left
    EXPECT_EQ(full[2].id, "d");
}

// The last argument is the gift gold already paid today. With 100 of the 120 used, 20 of the 50
// are paid in full and the remaining 30 give a tenth, 3, for 23 in all. The minimum of 1 applies
// only to a positive amount, so 0 and -5 pay nothing.
TEST(GiftValues, GoldCapAndCoinValues) {
    // cap = max(120, round(harvest × 0.35 + day × 2.5)); past the head a tenth, at least 1.
    EXPECT_EQ(Gifts::gift_gold_payment(50, 0, 30, 100), 23);
    EXPECT_EQ(Gifts::gift_gold_payment(0, 0, 30, 0), 0);
    EXPECT_EQ(Gifts::gift_gold_payment(-5, 0, 30, 0), 0);
    EXPECT_EQ(Gifts::gift_gold_payment(4, 0, 30, 500), 1);
    // 90 × 2.5 = 225 beats the 120, and the 75 beyond it give 7.5, rounded to 8.
    EXPECT_EQ(Gifts::gift_gold_payment(300, 0, 90, 0), 225 + 8);  // festival day: cap 225
    // 60 s workday, no harvest gold, s = 1.
    EXPECT_EQ(Gifts::fountain_coin_value(60.0, 0, 1.0), 7);
    EXPECT_EQ(Gifts::shower_gold(60.0, 0, 1.0), 66);
    EXPECT_EQ(Gifts::meteor_coin_value(60.0, 0, 1.0), 8);
    EXPECT_EQ(Gifts::beast_coin_value(60.0, 0, 1.0), 48);
    // Short days would make the gifts nearly worthless, so each value has a minimum that holds
    // even for a day of 0 seconds and a scale of 0.1.
    EXPECT_EQ(Gifts::fountain_coin_value(5.0, 0, 1.0), 2);  // floors
    EXPECT_EQ(Gifts::shower_gold(5.0, 0, 1.0), 20);
    EXPECT_EQ(Gifts::beast_coin_value(0.0, 0, 0.1), 12);
}

TEST(GiftValues, FirstDropDelayByRank) {
    const std::pair<int, double> cases[] = {{0, 6.72}, {1, 5.46}, {2, 4.41}, {3, 3.57}, {4, 3.5}};
    for (const auto& [rank, delay] : cases) {
        // A new profile for each rank, so no level carries over from the row before.
        Progression p;
        p.set_stat_level("L1", rank);
        EXPECT_NEAR(Gifts::first_drop_delay(GiftUpgrades::of(p)), delay, 1e-9) << rank;
    }
}

// Each try takes two draws, x then y, mapped onto the field from (79, 97) to (401, 204). The
// search stops at the first try clear of the circle and the other boxes, so the draw count tells
// how many tries were made.
TEST(GiftPositions, FirstClearTryWinsElseTheFarthest) {
    using testing::ScriptedDraws;
    const engine::Vec2 circle{240.0, 150.0};
    {
        ScriptedDraws d;
        d.reals = {0.5, 0.5, 0.0, 0.0};  // (240, 150.5) is on the circle; (79, 97) is clear
        const engine::Vec2 p = Gifts::pick_spawn_position(d, circle, {});
        EXPECT_EQ(p, (engine::Vec2{79.0, 97.0}));
        EXPECT_EQ(d.real_draws, 4);
    }
    {
        // A box beside the first clear try pushes it out; the next clear one wins.
        ScriptedDraws d;
        // The zeros give (79, 97), about 17 px from the box and so too close. The ones give the
        // opposite corner, (401, 204), which is clear.
        d.reals = {0.0, 0.0, 1.0, 1.0};
        const std::vector<engine::Vec2> boxes = {{90.0, 110.0}};
        EXPECT_EQ(Gifts::pick_spawn_position(d, circle, boxes), (engine::Vec2{401.0, 204.0}));
    }
    {
        // Every try blocked: the farthest of the tries, then of the corners, strictly farther only.
        ScriptedDraws d;
        // Forty values make twenty tries, all landing at (240, 150.5), half a pixel from the
        // circle's centre. The corners then win: the lower ones are 54 px away in y against 53 for
        // the upper, and left and right tie at 161 in x, so the first one checked stays.
        for (int i = 0; i < 40; ++i) d.reals.push_back(0.5);
        const engine::Vec2 near{240.0, 150.0};
        const engine::Vec2 p = Gifts::pick_spawn_position(d, near, {});
        EXPECT_EQ(d.real_draws, 40);
        EXPECT_EQ(p, (engine::Vec2{79.0, 204.0}));  // the lower corners are farther; of those the first
    }
}

// The mirror looks 0.35 s back in the cursor's history. At 1.005 s it wants 0.655 s: sample 39 was
// taken at 0.650 and sample 40 at 0.667, so 39 is used. With no history it answers the position it
// was given.
TEST(GiftField, MirrorLooksBackAndCoinRainCoins) {
    CursorHistory h;
    EXPECT_EQ(Gifts::mirror_lookup(h, 1.0, {5.0, 6.0}), (engine::Vec2{5.0, 6.0}));
    for (int i = 0; i <= 60; ++i) h.push({i / 60.0, {double(i), 0.0}});
    EXPECT_EQ(Gifts::mirror_lookup(h, 1.005, {}).x, 39.0);  // the newest sample at or before 0.655 s
    EXPECT_EQ(Gifts::mirror_lookup(h, 0.2, {}).x, 0.0);     // none that old: the oldest
    // Pushing past the capacity must drop old samples instead of growing the history, which is
    // filled for as long as the cursor is tracked.
    for (size_t i = 0; i < CursorHistory::CAPACITY + 5; ++i) h.push({0.0, {}});
    EXPECT_EQ(h.size(), CursorHistory::CAPACITY);

    // A coin's place follows from the centre, the time and its index alone, so the same call gives
    // the same coin and nothing is stored between frames. The checks compare the rounded left and
    // top edges, since those decide the pixels drawn.
    const RainCoin c0 = Gifts::coin_rain_coin(240.0, 0.3, 0);
    ASSERT_TRUE(c0.visible);
    EXPECT_EQ(std::round(c0.x - c0.width / 2.0), 159.0);
    EXPECT_EQ(std::round(c0.y - 5.0), 68.0);
    EXPECT_EQ(c0.width, 7);
    const RainCoin c7 = Gifts::coin_rain_coin(240.0, 0.7, 7);
    ASSERT_TRUE(c7.visible);
    EXPECT_EQ(std::round(c7.x - c7.width / 2.0), 215.0);
    EXPECT_EQ(std::round(c7.y - 5.0), 157.0);
    EXPECT_EQ(c7.width, 8);
    EXPECT_NEAR(c7.alpha, 0.695, 5e-4);
    EXPECT_FALSE(Gifts::coin_rain_coin(240.0, 0.05, 1).visible);  // its wave has not started
}

// An animal's count includes itself and its close neighbours. The walk-in at (210, 100) raises the
// count of (200, 100) to 2 although it cannot be the target itself, which makes the tie with (100,
// 100).
TEST(GiftField, MeteorAimsAtTheDensestSettledAnimal) {
    const std::vector<MeteorCandidate> field = {{{100.0, 100.0}, true, false},
                                                {{200.0, 100.0}, true, false},
                                                {{210.0, 100.0}, true, true},
                                                {{100.0, 120.0}, true, false},
                                                {{300.0, 100.0}, false, false}};
    // (100, 100) and (200, 100) both count 2; the first in field order wins; the walk-in is never aimed at.
    EXPECT_EQ(Gifts::meteor_target(field), (engine::Vec2{100.0, 100.0}));
    // With nobody to aim at, the answer is a point that is not finite, so a caller has to test it
    // before using it as a position.
    const std::vector<MeteorCandidate> none = {{{1.0, 1.0}, true, true}, {{2.0, 2.0}, false, false}};
    EXPECT_FALSE(std::isfinite(Gifts::meteor_target(none).x));
}

}  // namespace
}  // namespace wendleby
