// The partners: which units come out for which nodes, their start and rest points, damage and cadence,
// target choice, strikes with the bird's splash, herding, facing, the strike poses of the sprites, pausing
// and the attack sounds. The step is called directly on a controller whose field holds only the animals a
// test places, so nothing else moves.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "workday/fakes.hpp"
#include "workday/partners.hpp"

namespace wendleby {
namespace {

using engine::Vec2;
using testing::GameRig;
using Ranks = std::initializer_list<std::pair<const char*, int>>;

constexpr double DT = 1.0 / 64.0;  // a binary fraction: cadences add up without rounding

// Each rig starts a real day with the given node ranks. The ranks go in before start_day, so the
// units activated there already match them. The field is cleared only afterwards, so no animal put
// out by the start of the day is left to draw a partner's attention.
struct PartnerRig : GameRig {
    explicit PartnerRig(Ranks ranks = {}) {
        for (const auto& [node, rank] : ranks) game().profile->set_stat_level(node, rank);
        start_day();
        game().spawner->clear_animals();
        game().serial = 0;
    }
    Partners& partners() { return *game().partners; }
    // An animal that never moves on its own here: only the partners are stepped.
    Animal* put(int kind, Vec2 at, int tier = 0) { return game().spawner->spawn(kind, at, 5.0, tier); }
    // Steps the partners alone, so animals keep the positions a test gave them. The default of
    // 1/64 s makes a count easy to read as time: 40 steps are 0.625 s.
    void steps(int n, double dt = DT) {
        for (int i = 0; i < n; ++i) partners().step(dt);
    }
    // Units out of the way with long cooldowns, so a test acts with the units it places.
    void park_all() {
        // Covers every uid, hidden units and clones included. A cooldown of 1000 s outlasts the
        // few seconds any test here steps. Clones get a new position and cooldown when their buff
        // first shows them, so parking them before that has no lasting effect.
        for (int uid = 0; uid < Partners::STATE_SIZE; ++uid) {
            partners().positions[size_t(uid)] = {400, 200};
            partners().cooldowns[size_t(uid)] = 1000.0;
        }
    }
    // With the default cooldown of 0 the unit strikes in the very next step if its target is in
    // reach. Passing 1000 instead leaves it free to move and turn, which is how the targeting
    // tests watch a choice without a strike.
    void place(int uid, Vec2 at, double cooldown = 0.0) {
        partners().positions[size_t(uid)] = at;
        partners().cooldowns[size_t(uid)] = cooldown;
    }
    std::vector<std::string> strikes() const { return log.with_prefix("vfx.add_partner_strike("); }
    // Numbers logged for other sources share the call name, so the trailing tag is what picks out
    // the partners' own.
    std::vector<std::string> partner_numbers() const {
        std::vector<std::string> out;
        for (const std::string& c : log.with_prefix("vfx.add_number("))
            if (c.ends_with(",partner)")) out.push_back(c);
        return out;
    }
    // The damage text of every partner number, in order.
    std::vector<std::string> damages() const {
        std::vector<std::string> out;
        for (const std::string& c : partner_numbers()) {
            // The damage is the third argument from the end. In a call ending ",106,x,partner)"
            // the last comma precedes "partner" and the one before it precedes "x", so end lands
            // just behind 106 and start just behind the comma in front of it.
            const size_t end = c.rfind(',', c.rfind(',') - 1);
            const size_t start = c.rfind(',', end - 1) + 1;
            out.push_back(c.substr(start, end - start));
        }
        return out;
    }
};

// Replaces whatever gifts the game held, so a reference returned earlier dangles after a second
// call. The ids travel as string views; the callers pass literals, which live as long as the
// program.
Gifts& install_gifts(Game& g, double scale, std::initializer_list<std::string_view> buffs) {
    g.gifts = std::make_unique<Gifts>(scale);
    for (std::string_view id : buffs) g.gifts->active_buffs.push_back({id, 10.0, 10.0});
    return *g.gifts;
}

// --- units -------------------------------------------------------------------------------------------------

TEST(PartnerUnits, NodesBoughtDecideTheUnitsAndTheGreeting) {
    struct Case {
        const char* what;
        Ranks ranks;
        std::array<bool, 6> shown;  // uid 0 to 5 after activation
        const char* greeting;       // empty: none
    };
    // A uid encodes its partner as uid % 3: 0 dog, 1 cat, 2 bird. Uids 0 to 2 are the first units,
    // 3 to 5 the second ones and 6 to 8 the clones. So P3 at rank 3 shows a second bird as uid 5,
    // and with cat and bird both bought the cat's greeting is expected.
    const Case cases[] = {
        {"nothing bought", {}, {}, ""},
        {"the dog", {{"S2", 1}}, {true, false, false, false, false, false}, "dog"},
        {"cat and bird", {{"S9", 1}, {"S10", 1}}, {false, true, true, false, false, false}, "cat"},
        {"two birds", {{"S10", 1}, {"P3", 3}}, {false, false, true, false, false, true}, "bird"},
    };
    for (const Case& c : cases) {
        PartnerRig rig(c.ranks);
        Partners& p = rig.partners();
        for (size_t uid = 0; uid < 6; ++uid)
            EXPECT_EQ(p.unit_nodes[uid]->visible(), c.shown[uid]) << c.what << " uid " << uid;
        const std::vector<std::string> sounds = rig.log.with_prefix("audio.play_sfx(");
        if (*c.greeting) {
            EXPECT_EQ(rig.log.count("audio.play_sfx(" + std::string(c.greeting) + ",SFX,-7.5,1.04,0.05,0.5)"),
                      1u)
                << c.what;
        } else {
            for (const char* key : {"dog", "cat", "bird"})
                EXPECT_EQ(rig.log.count("audio.play_sfx(" + std::string(key) + ","), 0u) << c.what;
        }
        // Nothing bought herds nothing and strikes nothing.
        if (c.ranks.size() == 0) {
            // At x 60 the chicken stands in the left edge band, where an owned dog would push it
            // back. An unchanged steer after 30 steps therefore shows that herding depends on the
            // purchase and not on the animal's place.
            Animal* a = rig.put(SpriteArt::CHICKEN, {60, 150});
            rig.steps(30);
            EXPECT_EQ(a->steer, (Vec2{})) << c.what;
            EXPECT_TRUE(rig.strikes().empty());
            for (const PartnerUnit* n : p.unit_nodes) EXPECT_FALSE(n->visible());
        }
    }
    PartnerRig birds({{"S10", 1}, {"P3", 3}});
    EXPECT_EQ(birds.partners().active_unit_count(Partners::BIRD), 2);
    EXPECT_EQ(birds.partners().damage_for(Partners::BIRD), 106);
    // The damage is not tied to the unlock: a dog nobody bought still reports its base of 20, so a
    // caller has to check is_unlocked or the unit count first. Only a missing profile brings the
    // figure to 0.
    EXPECT_EQ(birds.partners().damage_for(Partners::DOG), 20);
    EXPECT_FALSE(birds.partners().is_unlocked(Partners::DOG));
    // Without a profile every partner is locked and deals nothing.
    birds.game().profile.reset();
    // The profile is dropped in the middle of the day, after the birds were activated, so these
    // answers have to come from the profile at the time of the call and not from a copy made at
    // the start.
    EXPECT_FALSE(birds.partners().is_unlocked(Partners::BIRD));
    EXPECT_EQ(birds.partners().active_unit_count(Partners::BIRD), 0);
    EXPECT_EQ(birds.partners().damage_for(Partners::BIRD), 0);
    birds.steps(10);
    EXPECT_TRUE(birds.strikes().empty());
}

TEST(PartnerUnits, ResetPutsEveryUnitAtItsStartHiddenAndTheNodesAreBuiltOnce) {
    // All three partners with their second units, so that together with the clone buff installed
    // below all nine units have been in play before the reset.
    PartnerRig rig({{"S2", 1}, {"S9", 1}, {"S10", 1}, {"P1", 3}, {"P2", 3}, {"P3", 3}});
    Partners& p = rig.partners();
    rig.put(SpriteArt::COW, {150, 120});
    install_gifts(rig.game(), 1.0, {"partner_clones"});
    // Forty steps with a cow to chase change positions, facings, timers and the clock, and the
    // pause after them stops the sprites. Each value checked below has thus had a chance to differ
    // from its starting state.
    rig.steps(40);
    p.set_paused(true);
    p.reset();
    // The second units start beside the first: the dog by (-12, -24), the cat by (12, -24) and the
    // bird by (18, -10). The comparison is exact, so a changed offset shows up here at once.
    const Vec2 starts[6] = {{214, 162.5}, {264, 164.5}, {240, 132.5}, {202, 138.5}, {276, 140.5}, {258, 122.5}};
    // Each second unit's first cooldown is 0.22 s longer than its sibling's, as in 0.45 and 0.67
    // for the dogs, so a pair does not open the day with a simultaneous strike.
    const double cooldowns[6] = {0.45, 0.3, 0.6, 0.67, 0.52, 0.82};
    for (size_t uid = 0; uid < 6; ++uid) {
        EXPECT_EQ(p.positions[uid], starts[uid]) << uid;
        EXPECT_EQ(p.cooldowns[uid], cooldowns[uid]) << uid;
        EXPECT_EQ(p.unit_nodes[uid]->position(), starts[uid]) << uid;
    }
    // The clones are included here but not in the loop above, as their place and cooldown are set
    // when the buff brings them in.
    for (size_t uid = 0; uid < 9; ++uid) {
        const PartnerUnit& n = *p.unit_nodes[uid];
        EXPECT_FALSE(n.visible()) << uid;
        EXPECT_EQ(p.facings[uid], SpriteArt::RIGHT);
        EXPECT_EQ(p.action_timers[uid], 0.0);
        EXPECT_EQ(p.action_dirs[uid], (Vec2{1, 0}));
        EXPECT_EQ(n.sprite->position(), (Vec2{}));
        EXPECT_FALSE(n.sprite->is_playing());
        EXPECT_EQ(n.name(), Partners::NODE_NAMES[uid]);
        EXPECT_EQ(n.sprite->name(), Partners::SPRITE_NAMES[uid % 3]);
        EXPECT_EQ(n.parent(), rig.game().animal_layer);
        if (uid % 3 == Partners::CAT) {
            EXPECT_EQ(n.sprite->animation(), "idle_right");
        }
        // Birds sit one level higher relative to their parent, so they are drawn over the walking
        // partners.
        EXPECT_EQ(n.z_index(), uid % 3 == Partners::BIRD ? 1 : 0);
        EXPECT_TRUE(n.z_as_relative());
    }
    EXPECT_FALSE(p.paused);
    EXPECT_FALSE(p.clones_were_active);
    EXPECT_EQ(p.anim_clock, 0.0);
    // The look: scale, anchor and tone of each sprite.
    EXPECT_NEAR(p.unit_nodes[0]->sprite->scale().x, 0.5264, 1e-12);
    EXPECT_EQ(p.unit_nodes[1]->sprite->offset(), (Vec2{-18, -31}));
    EXPECT_NEAR(p.unit_nodes[1]->sprite->scale().x, 0.85, 1e-12);
    EXPECT_EQ(p.unit_nodes[2]->sprite->offset(), (Vec2{-16, -16}));
    EXPECT_NEAR(p.unit_nodes[2]->sprite->scale().x, 0.8, 1e-12);
    EXPECT_EQ(p.unit_nodes[3]->sprite->tone(), (engine::Color{1.12f, 0.88f, 0.64f, 1.0f}));
    EXPECT_EQ(p.unit_nodes[8]->sprite->tone(), (engine::Color{1.0f, 0.9f, 0.48f, 0.71f}));
    EXPECT_EQ(p.unit_nodes[0]->sprite->material(), SpriteArt::dog_coat_material());
    // The controller's day reset resets the partners too; a second set-up builds no further nodes.
    rig.steps(10);
    // The steps before this move the dog off its start, so the position check can only pass if the
    // controller's reset reaches the partners.
    rig.game()._reset_workday();
    EXPECT_EQ(p.positions[0], starts[0]);
    const size_t children = rig.game().animal_layer->child_count();
    // Comparing the child count before and after guards against doubled units: setup has to
    // recognise that its nodes exist already.
    p.setup(*rig.game().animal_layer);
    EXPECT_EQ(rig.game().animal_layer->child_count(), children);
}

// --- damage and cadence ------------------------------------------------------------------------------------

TEST(PartnerRules, DamageOfStrikesClonesAndSplashes) {
    struct Case {
        int base;
        double factor;
        int damage, clone;
    };
    // Halves round up: 106 x 1.25 = 132.5 gives 133, where rounding to the even number would give
    // 132. A clone takes 0.6 of the already rounded strike, so 133 gives 79.8 and then 80. A
    // positive base deals at least 1, as 1 x 0.2 shows, while a base of 0 stays 0 at any factor.
    const Case cases[] = {{106, 1.0, 106, 64}, {106, 1.25, 133, 80}, {106, 1.36, 144, 86},
                          {20, 1.0, 20, 12},   {1, 0.2, 1, 1},       {0, 2.0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Partners::strike_damage(c.base, c.factor), c.damage) << c.base << " x " << c.factor;
        if (c.damage > 0) {
            EXPECT_EQ(Partners::clone_damage(c.damage), c.clone) << c.base;
        }
    }
    EXPECT_EQ(Partners::splash_damage(100), 55);
    // The splash is 0.55 of the strike, rounded like the strike itself: 27.5 becomes 28.
    EXPECT_EQ(Partners::splash_damage(50), 28);
    EXPECT_EQ(Partners::splash_damage(1), 1);
}

TEST(PartnerRules, StarCoreAndFrenzyRaiseTheDamageDealt) {
    struct Case {
        const char* what;
        int core_level;
        bool frenzy;
        const char* dealt;
    };
    // The same factors as in the table of the previous test, here passed through a whole step: 106
    // x 1.36 gives 144 and 106 x 1.25 gives 133.
    const Case cases[] = {{"plain", 0, false, "106"},
                          {"star core SC11 at 3", 3, false, "144"},
                          {"partner frenzy at scale 1", 0, true, "133"}};
    for (const Case& c : cases) {
        PartnerRig rig({{"S10", 1}, {"P3", 3}});
        if (c.core_level > 0) rig.game().profile->star_cores.set("SC11", c.core_level);
        if (c.frenzy) install_gifts(rig.game(), 1.0, {"partner_frenzy"});
        rig.park_all();
        rig.put(SpriteArt::COW, {200, 150});
        rig.place(2, {205, 150});
        // Whatever setting up the day logged must go, since damages() reads the log from its
        // beginning. The cow is alone on the field, so there is no splash and exactly one number
        // is expected.
        rig.log.clear();
        rig.steps(1);
        EXPECT_EQ(rig.damages(), (std::vector<std::string>{c.dealt})) << c.what;
    }
}

// Seconds between the first two strikes of one unit standing in reach of a tough target.
double strike_interval(PartnerRig& rig, int uid) {
    std::vector<double> at;
    // The bound of 400 steps, 6.25 s, keeps a unit that never strikes from hanging the test. In
    // that case 0 comes back, which fails the caller's lower limit as well.
    for (int i = 0; i < 400 && at.size() < 2; ++i) {
        const size_t before = rig.strikes().size();
        rig.partners().step(DT);
        // The time is read from the partners' own clock after the step. Both strikes are read the
        // same way, so the difference is a whole number of steps.
        if (rig.strikes().size() > before) at.push_back(rig.partners().anim_clock);
    }
    EXPECT_EQ(at.size(), 2u) << uid;
    return at.size() == 2 ? at[1] - at[0] : 0.0;
}

TEST(PartnerCadence, FeverQuickensEveryPartnerAndSpeedFactorsShortenOnlyCooldowns) {
    struct Case {
        const char* what;
        int uid;
        bool fever;
        int core_level;
        double interval;  // the cooldown, before rounding up to whole steps
    };
    // Fever divides the interval by 1.28: 0.52 / 1.28 = 0.40625 for the cat, exactly 26 steps.
    // Without fever the cat's 0.52 s is 33.28 steps, so the strike falls on the 34th, after
    // 0.53125 s.
    const Case cases[] = {
        {"cat in fever", 1, true, 0, 0.40625},
        {"dog in fever", 0, true, 0, 0.6640625},
        {"bird in fever", 2, true, 0, 0.7421875},
        {"cat without fever", 1, false, 0, 0.52},
        {"cat at speed 1.25", 1, false, 3, 0.52 / 1.25},
    };
    for (const Case& c : cases) {
        PartnerRig rig({{"S2", 1}, {"S9", 1}, {"S10", 1}});
        if (c.core_level > 0) rig.game().profile->star_cores.set("SC11", c.core_level);
        if (c.fever) rig.game().fever_until = 1e9;
        rig.park_all();
        rig.put(SpriteArt::COW, {200, 150});
        // Ten pixels is within reach of each partner from the start, so no running time gets into
        // the measured interval.
        rig.place(c.uid, {210, 150});
        const double got = strike_interval(rig, c.uid);
        // A strike can only fall on a step, so the measured time lies from the cooldown itself up
        // to, but not including, one step more.
        EXPECT_GE(got, c.interval - 1e-9) << c.what;
        EXPECT_LT(got, c.interval + DT) << c.what;
    }
    // The running speed stays fixed at any speed factor: a cat far from its target runs 138 px/s.
    PartnerRig rig({{"S9", 1}});
    rig.game().profile->star_cores.set("SC11", 3);
    install_gifts(rig.game(), 1.0, {"partner_frenzy"});
    rig.park_all();
    rig.put(SpriteArt::COW, {200, 150});
    rig.place(1, {300, 150});
    rig.steps(1);
    // One step covers 138 / 64 = 2.15625 px. With a star core and a frenzy both active, a speed
    // factor leaking into the movement would show here at once.
    EXPECT_NEAR(rig.partners().positions[1].x, 300.0 - 138.0 * DT, 1e-9);
    EXPECT_NEAR(rig.game().gifts->partner_speed_mult(), 1.35, 1e-12);
    EXPECT_NEAR(rig.game().gifts->partner_damage_mult(), 1.25, 1e-12);
}

TEST(PartnerCadence, AUnitStrikesWhenItsMoveEndsWithinReachPlusThree) {
    // The dog runs 105 px/s, so a step of 1/60 s carries it 1.75 px. From 22.7 px away it ends at
    // 20.95 and strikes, from 22.8 at 21.05 and does not: the limit is its reach of 18 plus 3. The
    // distance is judged after the move, not before it.
    for (const auto& [gap, strikes] : {std::pair{22.7, 1u}, std::pair{22.8, 0u}}) {
        PartnerRig rig({{"S2", 1}});
        rig.park_all();
        rig.put(SpriteArt::COW, {200, 150});
        rig.place(0, {200 - gap, 150});
        rig.partners().step(1.0 / 60.0);
        EXPECT_NEAR(rig.partners().positions[0].x, 200 - gap + 1.75, 1e-9) << gap;
        EXPECT_EQ(rig.strikes().size(), strikes) << gap;
    }
    // Zero, negative and non-finite steps do nothing at all.
    PartnerRig rig({{"S2", 1}});
    rig.put(SpriteArt::COW, {100, 150});
    const Vec2 before = rig.partners().positions[0];
    // Nothing is parked here, so a valid step would send the dog toward the cow. A NaN let through
    // would spread into the clock, the positions and the cooldowns and never leave them again.
    for (double dt : {0.0, -0.1, std::nan(""), engine::INF}) rig.partners().step(dt);
    EXPECT_EQ(rig.partners().positions[0], before);
    EXPECT_EQ(rig.partners().anim_clock, 0.0);
}

TEST(PartnerCadence, ClonesComeWithTheBuffFromTheirRestPointsAndLeaveWithIt) {
    PartnerRig rig({{"S2", 1}, {"S9", 1}, {"S10", 1}});
    Partners& p = rig.partners();
    rig.steps(2);
    EXPECT_FALSE(p.unit_nodes[6]->visible());
    Gifts& gifts = install_gifts(rig.game(), 1.0, {"partner_clones"});
    // The rest points are derived from the tool's position, so it is set before the step that
    // brings the clones in.
    rig.game().tool = {200, 140};
    p.step(DT);
    for (int pid = 0; pid < 3; ++pid) {
        const size_t uid = size_t(6 + pid);
        EXPECT_TRUE(p.unit_nodes[uid]->visible()) << pid;
        // Nothing to hunt: the clone heads from its rest point back toward it, so it stands there.
        EXPECT_EQ(p.positions[uid], Partners::rest_point(int(uid), {200, 140})) << pid;
        // The step that shows a clone first gives it its warm-up cooldown and then counts that
        // same step down, hence the one DT missing.
        EXPECT_NEAR(p.cooldowns[uid], Partners::WARMUP_COOLDOWNS[size_t(pid)] - DT, 1e-12) << pid;
    }
    gifts.active_buffs.clear();
    // The buff is looked up in each step, so clones stay visible until the first step after it
    // ends.
    p.step(DT);
    for (size_t uid = 6; uid < 9; ++uid) EXPECT_FALSE(p.unit_nodes[uid]->visible()) << uid;
    EXPECT_FALSE(p.clones_were_active);
}

// --- targets -----------------------------------------------------------------------------------------------

TEST(PartnerTargets, ScoresOfTheThreePartners) {
    // Bird: a tier-2 leader far away over a golden chicken close by.
    EXPECT_NEAR(Partners::bird_score(100, SpriteArt::LEADER, 2, false, 3680), 110.0, 1e-9);
    EXPECT_NEAR(Partners::bird_score(10, SpriteArt::CHICKEN, 0, true, 15), 70.25, 1e-9);
    EXPECT_NEAR(Partners::bird_score(0, SpriteArt::COW, 0, false, 100), 60.0, 1e-9);
    // Cat: an unhit chicken close by over a hurt one further away (1.11, not 50 as whole-number division
    // of the hit points would make it).
    EXPECT_NEAR(Partners::cat_score(5, 9, 9), 15.25, 1e-9);
    // The score falls by 1.35 per pixel, rises by 55 times the share of hit points lost and gains
    // 22 close by. Here 20 px cost 27, the lost ninth brings 6.11 and the 22 is added, making
    // 1.11. At 100 px, in the line below, the closeness bonus is gone.
    EXPECT_NEAR(Partners::cat_score(20, 8, 9), -27.0 + 55.0 / 9.0 + 22.0, 1e-9);
    EXPECT_NEAR(Partners::cat_score(100, 0, 0), -135.0 + 55.0, 1e-9);  // a total of 0 divides by 1
    // Dog: the edge band and a fleeing animal.
    EXPECT_EQ(Partners::dog_score(10, true, true), 65.0);
    EXPECT_TRUE(Partners::in_edge_band({92.9, 150}));
    // The band's bound itself lies outside: x 92.9 counts as the edge, x 93 does not. The bottom
    // edge counts too, even in the middle of the width.
    EXPECT_FALSE(Partners::in_edge_band({93, 111}));
    EXPECT_TRUE(Partners::in_edge_band({240, 190.1}));
}

TEST(PartnerTargets, TheSecondDogLeavesItsSiblingsTargetOnlyForABetterScoreLessThirtyFive) {
    // The second dog is 10 px from the shared cow, which the 35 px penalty makes as unattractive
    // as one 45 px away. A free cow at 44 px therefore wins and one at 46 px loses.
    for (const auto& [other, takes_other] : {std::pair{44.0, true}, std::pair{46.0, false}}) {
        PartnerRig rig({{"S2", 1}, {"P1", 3}});
        rig.park_all();
        rig.put(SpriteArt::COW, {200, 150});
        rig.put(SpriteArt::COW, {190 - other, 150});
        rig.place(0, {205, 150}, 1000.0);  // the first dog claims the cow next to it
        rig.place(3, {190, 150}, 1000.0);
        // Both dogs have long cooldowns, so the step only chooses targets and moves. The first dog
        // is handled first, and its claim is already known when the second one chooses.
        rig.partners().step(1.0 / 60.0);
        const double moved = rig.partners().positions[3].x - 190.0;
        if (takes_other) {
            EXPECT_NEAR(moved, -1.75, 1e-9) << other;
        } else {
            EXPECT_EQ(moved, 0.0) << other;  // within reach of the shared cow: it stands
        }
    }
}

TEST(PartnerTargets, EqualScoresGoToTheLowerSerialAndBirdsPreferLeaders) {
    PartnerRig rig({{"S2", 1}});
    rig.park_all();
    Animal* first = rig.put(SpriteArt::COW, {170, 150});
    Animal* second = rig.put(SpriteArt::COW, {230, 150});
    ASSERT_LT(first->serial, second->serial);
    // Both cows are 30 px away, so the scores tie. A search that simply kept the first best animal
    // it met would now pick the right-hand one; only comparing the serials sends the dog left.
    std::swap(rig.game().animals[0], rig.game().animals[1]);  // the higher serial is visited first
    rig.place(0, {200, 150}, 1000.0);
    rig.partners().step(1.0 / 60.0);
    EXPECT_NEAR(rig.partners().positions[0].x, 200.0 - 1.75, 1e-9);

    PartnerRig birds({{"S10", 1}});
    birds.park_all();
    Animal* chicken = birds.put(SpriteArt::CHICKEN, {190, 150});
    chicken->golden = true;
    chicken->remaining = chicken->total_progress = 15;
    Animal* leader = birds.put(SpriteArt::LEADER, {300, 150}, 2);
    // The choice of the leader rests on its many hit points outweighing 90 px of extra distance.
    // If the spawner's figures drop too low, the test stops here and not at a puzzling position
    // below.
    ASSERT_GE(leader->remaining, 600);
    birds.place(2, {200, 150}, 1000.0);
    birds.partners().step(1.0 / 60.0);
    // The bird flies 175 px/s, so the sign of its movement tells the target: right for the leader,
    // left for the golden chicken.
    EXPECT_NEAR(birds.partners().positions[2].x, 200.0 + 175.0 / 60.0, 1e-9);
}

TEST(PartnerTargets, WalkInsAreNeverTargetedNorSplashedButAreHerded) {
    PartnerRig rig({{"S2", 1}, {"S10", 1}});
    rig.game().festival_day = true;
    rig.park_all();
    Animal* walker = rig.put(SpriteArt::CHICKEN, {60, 150});
    // An arrival target is what marks an animal as walking in; its kind and hit points stay
    // ordinary.
    walker->arrival_target = {120, 150};
    Animal* cow = rig.put(SpriteArt::COW, {200, 150});
    Animal* near_walker = rig.put(SpriteArt::CHICKEN, {210, 150});
    // This one is 10 px from the cow and so well within the splash reach, on a festival day that
    // allows two splashes. Only its walk-in state can keep it unhurt.
    near_walker->arrival_target = {300, 150};
    rig.place(0, {62, 150});  // the dog stands on the walk-in
    rig.place(2, {195, 150});
    rig.log.clear();
    rig.partners().step(DT);
    EXPECT_NE(walker->steer, (Vec2{}));
    EXPECT_EQ(walker->remaining, walker->total_progress);
    EXPECT_EQ(near_walker->remaining, near_walker->total_progress);
    EXPECT_LT(cow->remaining, cow->total_progress);
    // The dog went for the cow, not the walk-in under its nose; the bird's strike splashed nobody.
    EXPECT_GT(rig.partners().positions[0].x, 62.0);
    // Only the bird strikes, as the dog is still far from the cow. The closing "-" in the log
    // stands where the position of a splashed animal would be.
    ASSERT_EQ(rig.strikes().size(), 1u);
    EXPECT_TRUE(rig.strikes()[0].ends_with(",-)"));
}

// --- strikes -----------------------------------------------------------------------------------------------

TEST(PartnerStrikes, TheBirdSplashesTheNearestOthersWithinReach) {
    struct Case {
        const char* what;
        bool festival;
        std::vector<double> others;    // distances of other animals from the target, along x
        std::vector<double> splashed;  // distances of those splashed, in order
    };
    // The distances are deliberately unsorted, so the result has to be ordered by nearness and not
    // by spawn order. A festival day allows two splashes, a plain day one, and 26 px is the last
    // distance that counts.
    const Case cases[] = {
        {"festival: the two nearest", true, {26.0, 10.0, 27.0, 20.0}, {10.0, 20.0}},
        {"festival: 26 px still counts", true, {27.0, 26.0}, {26.0}},
        {"plain day: the nearest", false, {20.0, 10.0}, {10.0}},
        {"nobody near", true, {27.0}, {}},
    };
    for (const Case& c : cases) {
        PartnerRig rig({{"S10", 1}});
        rig.game().festival_day = c.festival;
        install_gifts(rig.game(), 4.0, {"partner_frenzy"});  // damage x 2: 50 becomes 100
        rig.park_all();
        Animal* target = rig.put(SpriteArt::COW, {200, 150});
        target->remaining = target->total_progress = 5000;  // the bird's favourite
        for (double d : c.others) {
            Animal* a = rig.put(SpriteArt::CHICKEN, {200 + d, 150});
            // With 400 hit points a chicken survives a splash of 55, so no finished animal adds
            // further entries to the log.
            a->remaining = a->total_progress = 400;
        }
        rig.place(2, {200, 160});
        rig.log.clear();
        rig.partners().step(DT);
        // The main hit logs its number first, then each splash its own, at 0.55 of the 100 dealt.
        std::vector<std::string> damages = {"100"};
        for (size_t i = 0; i < c.splashed.size(); ++i) damages.push_back("55");
        EXPECT_EQ(rig.damages(), damages) << c.what;
        const std::vector<std::string> strikes = rig.strikes();
        // One strike effect is drawn per splashed animal, each with the same main line and its own
        // end point. With nobody splashed there is still one, without an end point.
        ASSERT_EQ(strikes.size(), std::max<size_t>(1, c.splashed.size())) << c.what;
        for (size_t i = 0; i < strikes.size(); ++i) {
            const std::string end = c.splashed.empty()
                                        ? ",9ee8ff,-)"
                                        : ",9ee8ff," + testing::fmt_fine(200 + c.splashed[i]) + ",150)";
            EXPECT_TRUE(strikes[i].ends_with(end)) << c.what << ": " << strikes[i];
            // From the bird to the main target's noted position.
            EXPECT_NE(strikes[i].find(",200,160,200,150,"), std::string::npos) << strikes[i];
        }
    }
}

TEST(PartnerStrikes, AStrikeOnAnAnimalFinishedEarlierInTheStepIsDropped) {
    for (const bool dog_finishes : {false, true}) {
        PartnerRig rig({{"S2", 1}, {"S9", 1}});
        rig.park_all();
        // The dog's 20 damage finishes a chicken but not a cow. Units act in uid order, so the
        // cat's strike comes second and meets a finished animal only in the chicken's case.
        Animal* a = rig.put(dog_finishes ? SpriteArt::CHICKEN : SpriteArt::COW, {200, 150});
        rig.place(0, {190, 150});
        rig.place(1, {210, 150});
        rig.log.clear();
        rig.partners().step(DT);
        const auto& dmg = rig.game().partner_damage_by_id;
        EXPECT_GT(dmg[Partners::DOG], 0);
        // A dropped strike credits the cat with no damage, draws nothing and plays nothing, so the
        // finished animal is counted and paid once, to the dog.
        EXPECT_EQ(dmg[Partners::CAT] > 0, !dog_finishes);
        EXPECT_EQ(rig.strikes().size(), dog_finishes ? 1u : 2u);
        EXPECT_EQ(rig.log.count("audio.play_sfx(cat,"), dog_finishes ? 0u : 1u);
        // The dropped strike keeps its restarted cooldown.
        EXPECT_NEAR(rig.partners().cooldowns[1], Partners::INTERVALS[Partners::CAT], 1e-12);
        if (dog_finishes) {
            EXPECT_EQ(a->remaining, 0);
            EXPECT_EQ(rig.game().completed_count, 1);
            EXPECT_GT(rig.game().partner_gold_by_id[Partners::DOG], 0);
        }
    }
}

TEST(PartnerStrikes, ClonesStrikeInGoldForTheirShareWithoutSplashOrSound) {
    PartnerRig rig({{"S10", 1}});
    install_gifts(rig.game(), 1.0, {"partner_clones"});
    rig.park_all();
    Animal* cow = rig.put(SpriteArt::COW, {200, 150});
    cow->remaining = cow->total_progress = 5000;
    rig.put(SpriteArt::CHICKEN, {205, 150})->remaining = 400;  // within the splash reach
    // The buff's first step places the clones itself and would overwrite an earlier place(), so
    // the bird's clone is positioned only after it.
    rig.partners().step(DT);  // the clone appears
    rig.place(2, {400, 200}, 1000.0);
    rig.place(8, {200, 160});
    rig.log.clear();
    rig.partners().step(DT);
    // The bird's 50 damage at the clone's share of 0.6 gives 30. A single number also shows that
    // the chicken 5 px from the cow was not splashed.
    EXPECT_EQ(rig.damages(), (std::vector<std::string>{"30"}));
    ASSERT_EQ(rig.strikes().size(), 1u);
    EXPECT_TRUE(rig.strikes()[0].ends_with(",ffe37d,-)")) << rig.strikes()[0];
    EXPECT_EQ(rig.log.count("audio.play_sfx("), 0u);
}

TEST(PartnerStrikes, AnAnimalAPartnerFinishesExtendsTheDayAtHalfTheChance) {
    // A seed whose first extension roll lies between half the W7 chance and the whole of it.
    const double chance = Catalog::EXTEND_CHANCE[5];
    uint64_t seed = 1;
    // A roll in this range fails against half the chance and succeeds against the whole, so one
    // and the same roll separates the two cases below.
    for (; seed < 10000; ++seed) {
        engine::Rng r(seed);
        const double roll = r.randf();
        if (roll >= 0.5 * chance && roll < chance) break;
    }
    ASSERT_LT(seed, 10000u);
    for (const bool by_partner : {true, false}) {
        PartnerRig rig({{"S2", 1}, {"W7", 5}});
        rig.park_all();
        Animal* chicken = rig.put(SpriteArt::CHICKEN, {200, 150});
        // Reseeding immediately before the finish makes the extension roll the first draw from
        // this generator, as in the search above. An extra draw in between would make the seed
        // useless.
        rig.game().extend_rng.set_seed(seed);
        if (by_partner) {
            rig.place(0, {195, 150});
            rig.partners().step(DT);
        } else {
            std::vector<Animal*> finished;
            // The same steps without a partner: the hit empties the chicken, then the award runs
            // with -1 in place of a partner's id, and the roll is held against the full chance.
            rig.game().combat->take(*chicken, chicken->remaining, {190, 150}, finished);
            ASSERT_EQ(finished.size(), 1u);
            rig.game().combat->_award_finished_animal(*chicken, finished, -1);
        }
        EXPECT_EQ(chicken->remaining, 0) << by_partner;
        EXPECT_EQ(rig.game().extra_day_seconds, by_partner ? 0.0 : Catalog::EXTEND_STEP_SECONDS) << by_partner;
    }
}

// --- herding, rest points, facing ----------------------------------------------------------------------------

TEST(PartnerHerding, TheDogTurnsAnimalsBackFromTheEdgesAtASlant) {
    const double dt = 0.1;
    struct Case {
        const char* what;
        Vec2 at;
        int serial, kind, p1;
        Vec2 push;  // per dt
    };
    // The push runs at 35 px/s, 1.25 times that for rabbit and goose, and 44 with P1 at rank 2.
    // The parity of the serial picks the side of the slant, so neighbouring animals are not all
    // pushed along one line.
    const Case cases[] = {
        {"left edge, even serial", {60, 150}, 2, SpriteArt::CHICKEN, 0, Vec2{0.963, 0.270} * 35.0},
        {"left edge, odd serial", {60, 150}, 3, SpriteArt::CHICKEN, 0, Vec2{0.963, -0.270} * 35.0},
        {"a rabbit", {60, 150}, 2, SpriteArt::RABBIT, 0, Vec2{0.963, 0.270} * 43.75},
        {"a goose", {60, 150}, 2, SpriteArt::GOOSE, 0, Vec2{0.963, 0.270} * 43.75},
        {"P1 at 2", {60, 150}, 2, SpriteArt::SHEEP, 2, Vec2{0.963, 0.270} * 44.0},
        {"the middle", {240, 150}, 2, SpriteArt::CHICKEN, 0, {}},
    };
    for (const Case& c : cases) {
        const Vec2 push = Partners::herding_push(c.at, c.serial, c.kind, c.p1, dt);
        // The direction is given here to three places only, so the tolerance is 0.2 % of the push.
        // In the middle the push is zero and only 1e-12 remains.
        EXPECT_NEAR(push.x, c.push.x * dt, 0.002 * c.push.length() * dt + 1e-12) << c.what;
        EXPECT_NEAR(push.y, c.push.y * dt, 0.002 * c.push.length() * dt + 1e-12) << c.what;
    }
    const Vec2 long_steer = Partners::herded_steer({50, 0}, {0.1, 0});
    // The sum of old steer and push is cut back to a length of 34, so repeated herding cannot
    // speed an animal up without limit.
    EXPECT_NEAR(long_steer.length(), 34.0, 1e-9);
    // On the field: every animal with hit points, whatever it does; with the dog nowhere near.
    PartnerRig rig({{"S2", 1}});
    rig.park_all();
    Animal* a = rig.put(SpriteArt::CHICKEN, {60, 150});
    Animal* b = rig.put(SpriteArt::CHICKEN, {420, 220});
    Animal* done = rig.put(SpriteArt::CHICKEN, {60, 100});
    // It stands in the left band like the first chicken, so only its empty hit points explain the
    // untouched steer.
    done->remaining = 0;
    rig.partners().step(dt);
    EXPECT_NEAR(a->steer.x, 35.0 * dt * 0.963, 0.01);
    // This corner lies in the right and bottom bands at once, so the push has to point back on
    // both axes.
    EXPECT_LT(b->steer.x, 0.0);
    EXPECT_LT(b->steer.y, 0.0);
    EXPECT_EQ(done->steer, (Vec2{}));
}

TEST(PartnerMotion, RestPointsFacingAndTurningInPlace) {
    EXPECT_EQ(Partners::rest_point(0, {70, 90}), (Vec2{55, 104}));
    EXPECT_EQ(Partners::rest_point(6, {70, 90}), (Vec2{63, 81}));
    EXPECT_EQ(Partners::rest_point(8, {240, 150}), (Vec2{252, 202}));
    struct Facing {
        Vec2 heading;
        int from, to;
    };
    // A heading too small on both axes keeps the old facing, as (0.5, 0.5) and (0, 0) do, which
    // stops a nearly resting unit from flickering. Otherwise the longer axis decides, and the tie
    // at (-1, 1) goes to the vertical.
    const Facing facings[] = {{{0.5, 0.5}, SpriteArt::LEFT, SpriteArt::LEFT},
                              {{1, 0.5}, SpriteArt::LEFT, SpriteArt::RIGHT},
                              {{0.5, -1}, SpriteArt::RIGHT, SpriteArt::UP},
                              {{-1, 1}, SpriteArt::RIGHT, SpriteArt::DOWN},
                              {{0, 0}, SpriteArt::UP, SpriteArt::UP}};
    for (const Facing& f : facings)
        EXPECT_EQ(Partners::heading_facing(f.heading, f.from), f.to) << f.heading.x << "," << f.heading.y;
    // A unit exactly on its target has no direction, and dividing by a length of 0 would give NaN.
    // The facing stands in, but only left or right: facing up falls back to the right.
    EXPECT_EQ(Partners::strike_direction({5, 5}, {5, 5}, SpriteArt::LEFT), (Vec2{-1, 0}));
    EXPECT_EQ(Partners::strike_direction({5, 5}, {5, 5}, SpriteArt::UP), (Vec2{1, 0}));
    EXPECT_EQ(Partners::strike_direction({0, 0}, {3, 4}, SpriteArt::LEFT), (Vec2{0.6, 0.8}));
    // A unit standing in reach, cooling down, turns toward a target more than 0.8 px to a side.
    for (const auto& [dx, facing] : {std::pair{-0.9, SpriteArt::LEFT}, std::pair{-0.7, SpriteArt::RIGHT}}) {
        PartnerRig rig({{"S2", 1}});
        rig.park_all();
        rig.put(SpriteArt::COW, {200 + dx, 160});
        rig.place(0, {200, 150}, 1000.0);
        rig.partners().step(DT);
        EXPECT_EQ(rig.partners().positions[0], (Vec2{200, 150})) << dx;
        // At -0.7 px the dog keeps the facing to the right it got at the reset. The dead zone
        // stops it from turning back and forth over a target almost straight below it.
        EXPECT_EQ(rig.partners().facings[0], facing) << dx;
        EXPECT_EQ(rig.partners().unit_nodes[0]->sprite->animation(),
                  facing == SpriteArt::LEFT ? "idle_left" : "idle_right");
        EXPECT_EQ(rig.partners().unit_nodes[0]->sprite->flip_h(), facing == SpriteArt::LEFT) << dx;
    }
}

// --- the sprites -------------------------------------------------------------------------------------------

TEST(PartnerSprites, StrikePosesFollowTheStrikeTimerAndAPouncingCatStaysPaused) {
    PartnerRig rig({{"S2", 1}, {"S9", 1}, {"S10", 1}});
    Partners& p = rig.partners();
    rig.park_all();
    for (size_t uid = 0; uid < 3; ++uid) {
        p.positions[uid] = {200.0 + 20.0 * double(uid), 150};
        // The step counts the timer down before it poses the sprites, so the extra DT leaves
        // exactly 0.09 s, the moment the expected offsets below belong to.
        p.action_timers[uid] = 0.09 + DT;
        // A unit vector that points mostly upward, so the upward animations are expected while the
        // sideways part still shows in the offsets.
        p.action_dirs[uid] = Vec2{0.6, -0.8};
    }
    rig.game().tool = {220, 170};  // rest points nearby, so every unit walks
    p.step(DT);
    const ArtSprite& dog = *p.unit_nodes[0]->sprite;
    const ArtSprite& cat = *p.unit_nodes[1]->sprite;
    const ArtSprite& bird = *p.unit_nodes[2]->sprite;
    EXPECT_NEAR(dog.position().x, 4.5 * 0.6, 1e-9);
    EXPECT_NEAR(dog.position().y, 4.5 * -0.8, 1e-9);
    EXPECT_NEAR(cat.position().x, 4.5 * 0.6, 1e-9);
    // The cat takes only the sideways part from its strike direction. Its height is a hop of its
    // own, 5 px here, where following the direction would give 3.6.
    EXPECT_NEAR(cat.position().y, -5.0, 1e-9);
    EXPECT_EQ(cat.animation(), "pounce_up");
    // The pounce frame is set from the strike timer and the sprite does not play by itself, so the
    // picture cannot drift away from the strike.
    EXPECT_EQ(cat.frame(), 2);
    EXPECT_FALSE(cat.is_playing());
    EXPECT_NEAR(bird.position().x, 5.0 * 0.6, 1e-9);
    // The bird's strike is added to its hover of 15 px and to the bobbing driven by the partners'
    // clock, which has already advanced by this step.
    EXPECT_NEAR(bird.position().y, -15.0 + 2.0 * std::sin(5.2 * p.anim_clock) + 8.5, 1e-9);
    EXPECT_EQ(bird.animation(), "fly_up");
    EXPECT_TRUE(dog.is_playing());
    // Pausing mid-pounce and resuming keeps the cat still while the others play on.
    p.set_paused(true);
    EXPECT_FALSE(dog.is_playing());
    EXPECT_FALSE(bird.is_playing());
    // Resuming may not simply start every sprite: a playing cat would run through its pounce on
    // its own time.
    p.set_paused(false);
    EXPECT_TRUE(dog.is_playing());
    EXPECT_TRUE(bird.is_playing());
    EXPECT_FALSE(cat.is_playing());
    EXPECT_EQ(cat.animation(), "pounce_up");
    // Once the strike is over the cat walks again, and the controller's pause reaches the partners.
    p.step(0.2);
    // The step of 0.2 s is longer than the 0.09 s left on the strike, so the cat returns to its
    // walk within a single step.
    EXPECT_TRUE(cat.is_playing());
    EXPECT_TRUE(cat.animation().starts_with("walk_")) << cat.animation();
    rig.game()._sync_animal_pause(true);
    EXPECT_TRUE(p.paused);
    EXPECT_FALSE(cat.is_playing());
}

TEST(PartnerSprites, RingsPulseWithThePartnersClock) {
    PartnerRig rig({{"S2", 1}});
    Partners& p = rig.partners();
    p.step(0.25);
    PartnerUnit& dog = *p.unit_nodes[0];
    EXPECT_EQ(dog.anim_clock, 0.25);
    // The ring swings at 4 radians per second, so a clock of 0.25 s gives sin(1) and an alpha of
    // about 0.498.
    EXPECT_NEAR(dog.ring_alpha(), 0.38 + 0.14 * std::sin(1.0), 1e-12);
    engine::Canvas canvas;
    dog._draw(canvas);
    // The shadow comes first, so the ring is drawn over it.
    ASSERT_EQ(canvas.commands().size(), 2u);
    const engine::DrawCommand& shadow = canvas.commands()[0];
    EXPECT_EQ(shadow.kind, engine::DrawKind::CIRCLE);
    EXPECT_EQ(shadow.position, (Vec2{0, 1}));
    EXPECT_EQ(shadow.radius, 8.0);
    EXPECT_NEAR(shadow.color.a, 0.28, 1e-6);
    const engine::DrawCommand& ring = canvas.commands()[1];
    EXPECT_EQ(ring.tag, "ring");
    EXPECT_EQ(ring.points.size(), 25u);  // 24 segments
    EXPECT_EQ(ring.radius, 9.5);
    EXPECT_NEAR(ring.color.a, 0.38 + 0.14 * std::sin(1.0), 1e-6);
    EXPECT_NEAR(ring.color.g, 0.84, 1e-6);
}

// --- sounds ------------------------------------------------------------------------------------------------

TEST(PartnerSounds, OneAttackSoundPerPartnerWithinItsThrottle) {
    struct Case {
        Ranks ranks;
        int uid_a, uid_b;
        const char* first;
        double throttle;
    };
    // Both uids in a case belong to one partner, three apart, and strike in the same step. A
    // single sound shows that the throttle is shared by the pair and not kept per unit.
    const Case cases[] = {
        {{{"S2", 1}, {"P1", 3}}, 0, 3, "audio.play_sfx(dog,SFX,-12,1.05,0.06,0.25)", 3.6},
        {{{"S9", 1}, {"P2", 3}}, 1, 4, "audio.play_sfx(cat,SFX,-13,1.05,0.06,0.25)", 4.4},
        {{{"S10", 1}, {"P3", 3}}, 2, 5, "audio.play_sfx(bird,SFX,-14,1.05,0.06,0.25)", 4.6},
    };
    for (const Case& c : cases) {
        PartnerRig rig(c.ranks);
        rig.park_all();
        Animal* cow = rig.put(SpriteArt::COW, {200, 150});
        cow->remaining = cow->total_progress = 100000;
        rig.place(c.uid_a, {195, 150});
        rig.place(c.uid_b, {205, 150});
        rig.log.clear();
        rig.partners().step(DT);
        ASSERT_EQ(rig.strikes().size(), 2u) << c.first;
        EXPECT_EQ(rig.log.with_prefix("audio.play_sfx("), (std::vector<std::string>{c.first}));
        double second_at = -1.0;
        // The clock limit ends the loop if the second sound never comes; second_at then stays at
        // -1 and the lower bound fails.
        while (second_at < 0.0 && rig.partners().anim_clock < 10.0) {
            rig.partners().step(DT);
            if (rig.log.count("audio.play_sfx(") == 2) second_at = rig.partners().anim_clock;
        }
        // The first sound fell in the step that ended at DT, so that is subtracted. For the cats,
        // striking every 0.53125 s, the eighth interval ends at 4.25 s, within the 4.4 s throttle,
        // and the ninth at 4.78125 s is heard.
        EXPECT_GE(second_at - DT, c.throttle - 1e-9) << c.first;
        EXPECT_LT(second_at - DT, c.throttle + 1.0) << c.first;  // at the first strike after the throttle
    }
    // Without an audio manager the partners strike in silence.
    testing::RigConfig quiet;
    quiet.with_audio = false;
    // PartnerRig takes no configuration, so its set-up is repeated by hand here, in the same
    // order: ranks, start of the day, clearing the field.
    GameRig rig(quiet);
    rig.game().profile->set_stat_level("S2", 1);
    rig.start_day();
    rig.game().spawner->clear_animals();
    rig.game().spawner->spawn(SpriteArt::COW, {200, 150}, 5.0);
    rig.game().partners->positions[0] = {195, 150};
    rig.game().partners->cooldowns[0] = 0.0;
    rig.game().partners->step(DT);
    EXPECT_EQ(rig.log.count("vfx.add_partner_strike("), 1u);
}

}  // namespace
}  // namespace wendleby
