// Single hits and their gold: pricing with every factor, the partners' side, income and its breakdown,
// the nearest animal of a chain and the short gold format.
#include <gtest/gtest.h>

#include "data/direction.hpp"
#include "harvest/combat.hpp"
#include "harvest/scripted_draws.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::Vec2;

// Every test gets a fresh rig, and the hits run against the game it owns, with the rolls scripted.
// Tests either call take, which works from animal progress, or go straight to
// _credit_collected_products when only the gold is in question.
class CombatHits : public ::testing::Test {
  protected:
    // The day is reset and the field emptied first, so counters start from a known state and only
    // animals a test spawns can be hit. With empty queues, randf answers 0.999 and randi_range its
    // lower bound, so a test queues only the rolls it cares about.
    void SetUp() override {
        g()._reset_workday();
        g().spawner->clear_animals();
        g().combat->draws = &draws;
    }
    Game& g() { return rig.game(); }
    Animal& spawn(int kind, Vec2 at = {240, 150}, int tier = 0) {
        Animal* a = g().spawner->spawn(kind, at, 1.0, tier, engine::Vec2::inf(), 0);
        // EXPECT rather than ASSERT, because gtest's fatal checks compile only in functions that
        // return void.
        EXPECT_NE(a, nullptr);
        return *a;
    }
    // Brings the codex page of kind to a tier (1.08 at tier 2, the perk at tier 4).
    void codex_tier(int kind, int tier) {
        auto& done = g().profile->codex.completed;
        // Only grows the list, so counts already stored for other kinds stay as they are.
        if (done.size() < 8) done.resize(8, 0);
        // The thresholds are indexed from tier 1, hence tier - 1; tier 0 has no entry and is
        // written as a count of 0.
        done[size_t(kind)] = tier == 0 ? 0 : Catalog::CODEX_TIERS[size_t(kind)][size_t(tier - 1)];
        ASSERT_EQ(g().profile->codex_tier(kind), tier);
    }

    testing::GameRig rig;
    testing::ScriptedDraws draws;
    std::vector<Animal*> finished;
};

// The hits of 4 and 5 use up all nine progress and bring 1 + 2 = 3 products. The second hit also
// finishes the animal, which is the moment its pointer enters the list; a further hit returns 0
// and must not add it again.
TEST_F(CombatHits, AChickenHitForFourGivesOneProductAndOneGold) {
    Animal& c = spawn(SpriteArt::CHICKEN);
    ASSERT_EQ(c.total_progress, 9);
    EXPECT_EQ(g().combat->take(c, 4, {200, 150}, finished), 1);
    EXPECT_EQ(c.remaining, 5);
    EXPECT_EQ(g().stock[SpriteArt::CHICKEN], 1);
    EXPECT_EQ(g().raw_value, 1);
    EXPECT_EQ(g().harvest_raw_value, 1);
    EXPECT_EQ(c.earned_gold, 1);
    EXPECT_TRUE(finished.empty());
    // Nothing happens to a finished animal or with no progress.
    EXPECT_EQ(g().combat->take(c, 0, {200, 150}, finished), 0);
    EXPECT_EQ(g().combat->take(c, 5, {200, 150}, finished), 2);
    EXPECT_EQ(finished, std::vector<Animal*>{&c});
    EXPECT_EQ(g().combat->take(c, 5, {200, 150}, finished), 0);
    EXPECT_EQ(finished.size(), 1u);
}

// The first hit runs at multiplier 1 and books nothing. With the codex at tier 2 the same empty
// hit books 1 gold, so the minimum depends on a multiplier above 1 and not on the hit itself.
TEST_F(CombatHits, AHitWithoutAProductBooksOneGoldOnlyUnderAMultiplier) {
    Animal& a = spawn(SpriteArt::CHICKEN);
    EXPECT_EQ(g().combat->take(a, 1, {200, 150}, finished), 0);
    EXPECT_EQ(g().raw_value, 0);
    codex_tier(SpriteArt::CHICKEN, 2);
    EXPECT_EQ(g().combat->take(a, 1, {200, 150}, finished), 0);
    EXPECT_EQ(g().raw_value, 1);
    EXPECT_EQ(a.earned_gold, 1);
    // The value multiplier passed here is 1.0, so the gold comes from the codex factor still in
    // force. The last argument names the partner: its own tally rises by 1 and the day's raw value
    // rises with it, from 1 to 2.
    g().combat->_credit_collected_products(a, 0, 1.0, 1);
    EXPECT_EQ(g().partner_gold_by_id, (std::array<int64_t, 3>{0, 1, 0}));
    EXPECT_EQ(g().raw_value, 2);
}

TEST_F(CombatHits, PriceOfOneHitAcrossTheFactors) {
    EXPECT_EQ(Combat::product_price_of(SpriteArt::COW, 0, true, 1), 6300);
    EXPECT_EQ(Combat::product_price_of(SpriteArt::LEADER, 3, false, 2), 5600);
    struct Case {
        const char* what;
        int kind;
        bool fever;
        double value_mult;
        int64_t gold, fever_bonus;
    };
    // The last two rows pin rounding down: 13 × 1.06 = 13.78 pays 13, and 56 × 1.06 = 59.36 pays
    // 59. Rounding to nearest would pass the sheep row but give 14 for the goose.
    const Case cases[] = {
        {"a goose product", SpriteArt::GOOSE, false, 1.0, 13, 0},
        {"a goose product in a fever", SpriteArt::GOOSE, true, 1.0, 16, 3},
        {"a multiplier below 1 changes nothing", SpriteArt::GOOSE, false, 0.9, 13, 0},
        {"1.06 floors 13.78", SpriteArt::GOOSE, false, 1.06, 13, 0},
        {"1.06 floors 59.36", SpriteArt::SHEEP, false, 1.06, 59, 0},
    };
    for (const Case& c : cases) {
        // Without the reset, raw_value and fever_bonus_raw would add up over the cases, and each
        // row expects the gold of a single hit.
        g()._reset_workday();
        g().fever_until = c.fever ? g().elapsed + 5.0 : 0.0;
        Animal& a = spawn(c.kind);
        g().combat->_credit_collected_products(a, 1, c.value_mult);
        EXPECT_EQ(g().raw_value, c.gold) << c.what;
        // The fever bonus is a part of the raw value, not an addition to it: the 16 gold already
        // holds the 3 that the fever brought over the plain 13.
        EXPECT_EQ(g().fever_bonus_raw, c.fever_bonus) << c.what;
    }
}

// The call with no product must leave both the roll queue and the forage untouched. The call with
// one product makes exactly one integer draw, adds the 75 on top of the multiplied price, and
// clears the forage so that a later hit cannot pay it again.
TEST_F(CombatHits, APigAddsItsForageOncePerHitThatTakesAProduct) {
    Animal& pig = spawn(SpriteArt::PIG);
    pig.forage_bonus = 2.0;
    g().combat->_credit_collected_products(pig, 0, 1.0);
    EXPECT_EQ(draws.int_draws, 0);
    EXPECT_EQ(pig.forage_bonus, 2.0);
    draws.ints = {75};
    g().combat->_credit_collected_products(pig, 1, 1.0);
    EXPECT_EQ(draws.int_draws, 1);
    EXPECT_EQ(g().raw_value, 1462 + 75);  // round(860 × 1.7) + 75
    EXPECT_EQ(pig.forage_bonus, 0.0);
}

// The hit asks for 5000 but only 880 lands, 11 percent of the leader's 8000. The partner's damage
// tally records what landed, so it agrees with the progress lost.
TEST_F(CombatHits, APartnerHitOnAGreatLeaderIsCappedAndTheBirdNeverPushes) {
    Animal& boss = spawn(SpriteArt::LEADER, {240, 150}, 3);
    ASSERT_EQ(boss.total_progress, 8000);
    g().combat->take_partner_hit(boss, 5000, {200, 150}, 0);
    EXPECT_EQ(boss.remaining, 8000 - 880);
    EXPECT_EQ(g().partner_damage_by_id[0], 880);
    EXPECT_EQ(rig.log.count("vfx.add_number"), 1u);

    Animal& sheep = spawn(SpriteArt::SHEEP, {300, 150});
    std::vector<Animal*> done;
    g().combat->_apply_partner_damage(sheep, 1, {290, 150}, 2, done, false);
    EXPECT_EQ(sheep.hit_push, Vec2{});
    // The dog and the cat push along the same line, in the ratio of their push scales.
    g().combat->_apply_partner_damage(sheep, 1, {290, 150}, 0, done, false);
    // Saved before the cat strikes, because each hit replaces hit_push rather than adding to it.
    // With adding, the final x would be larger than the dog's, not 0.18 / 0.22 of it.
    const double dog = sheep.hit_push.x;
    g().combat->_apply_partner_damage(sheep, 1, {290, 150}, 1, done, false);
    EXPECT_GT(dog, 0.0);
    EXPECT_NEAR(sheep.hit_push.x, dog * 0.18 / 0.22, 1e-9);
}

// Striker and animal share one point, so their difference has no direction and normalizing it
// could not give a usable push. The direction comes from the animal's serial instead; a dot
// product of 1 between two unit vectors means they point the same way.
TEST_F(CombatHits, AnAnimalOnTheStrikersPointIsPushedAlongItsSerialAngle) {
    Animal& a = spawn(SpriteArt::CHICKEN, {240, 150});
    g().combat->take(a, 1, {240, 150}, finished);
    EXPECT_TRUE(a.hit_push.is_finite());
    EXPECT_GT(a.hit_push.length(), 0.0);
    const Vec2 u = serial_direction(a.serial);
    EXPECT_NEAR(a.hit_push.normalized().dot(u), 1.0, 1e-9);
}

// The percentage applies to the raw value and the group bonus is added after it: 100 × 1.3 + 5 =
// 135. One leader at X2 level 2 then multiplies the whole sum by 2.2, giving 297, and the
// breakdown shows the difference of 162 as the leader's share.
TEST_F(CombatHits, IncomeAndTheLeaderShare) {
    g().profile->set_stat_level("W1", 2);  // value 30
    g().raw_value = 100;
    g().group_bonus = 5;
    EXPECT_EQ(g().combat->estimated_income(), 135);
    g().leader_count = 1;
    g().profile->set_stat_level("X2", 2);
    EXPECT_EQ(g().combat->estimated_income(), 297);
    const Breakdown b = g().combat->income_breakdown();
    EXPECT_EQ(b.base, 130);
    EXPECT_EQ(b.group, 5);
    EXPECT_EQ(b.leader, 162);
    EXPECT_EQ(b.total, 297);
}

// The partners' 90 + 60 exceeds the total of 100, so both are scaled by 100 / 150 to 60 and 40.
// The best partner is chosen by gold, then by damage, then by the lower index; damage alone is
// enough when no partner earned gold.
TEST_F(CombatHits, PartnerGoldIsScaledToTheTotalAndTheMvpChosen) {
    g().raw_value = 100;
    g().partner_gold_by_id = {90, 60, 0};
    Breakdown b = g().combat->income_breakdown();
    EXPECT_EQ(b.partner_gold, (std::array<int64_t, 3>{60, 40, 0}));
    EXPECT_EQ(b.partner_pct, (std::array<int, 3>{60, 40, 0}));
    EXPECT_EQ(b.partner_mvp, 0);

    g().partner_gold_by_id = {10, 10, 0};
    g().partner_damage_by_id = {5, 9, 0};
    EXPECT_EQ(g().combat->income_breakdown().partner_mvp, 1);
    g().partner_damage_by_id = {5, 5, 0};
    EXPECT_EQ(g().combat->income_breakdown().partner_mvp, 0);
    g().partner_gold_by_id = {0, 0, 0};
    g().partner_damage_by_id = {0, 0, 3};
    EXPECT_EQ(g().combat->income_breakdown().partner_mvp, 2);
}

// The value that starts each unit already uses it, and the single decimal is rounded rather than
// cut: 1.68 becomes 1.7.
TEST(CombatShortGold, PlainTenThousandsAndHundredMillions) {
    EXPECT_EQ(Combat::_short_gold(9999), "9999");
    EXPECT_EQ(Combat::_short_gold(10000), "1.0万");
    EXPECT_EQ(Combat::_short_gold(16800), "1.7万");
    EXPECT_EQ(Combat::_short_gold(100000000), "1.0亿");
}

TEST_F(CombatHits, NearestPrefersTheLowerSerialOnATie) {
    Animal& a = spawn(SpriteArt::CHICKEN, {250, 150});
    Animal& b = spawn(SpriteArt::CHICKEN, {230, 150});
    Animal& c = spawn(SpriteArt::CHICKEN, {245, 150});
    // Both animals stand 10 px from the point. Listing b first shows that the serial settles the
    // tie, not the place in the list.
    const std::vector<Animal*> ab = {&b, &a};
    EXPECT_EQ(Combat::nearest({240, 150}, ab), a.serial < b.serial ? &a : &b);
    const std::vector<Animal*> abc = {&a, &b, &c};
    EXPECT_EQ(Combat::nearest({240, 150}, abc), &c);
    EXPECT_EQ(Combat::nearest({240, 150}, {}), nullptr);
}

}  // namespace
}  // namespace wendleby
