// One beat of the harvest circle and the awards of finished animals: heavy beats, crits and their caps,
// executes, stalk blows, the herd-leader cap, the swarm overflow, groups and their plume, the fever started
// by a beat, stars, plumes, the llama's shake-off, replacements and chains.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/direction.hpp"
#include "harvest/combat.hpp"
#include "harvest/scripted_draws.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::Vec2;

// The circle's centre and the usual spawn point; the tests give other positions as offsets from
// it, so those offsets are distances from the centre.
constexpr Vec2 AT{240, 150};

// Holds one game for a test. Several tests call SetUp() again between their cases to get an empty
// field and a new day, while stat levels set on the profile beforehand stay in force.
class CombatBeat : public ::testing::Test {
  protected:
    // Both tool positions are set to the same point, so the first beat counts as no chase unless a
    // test moves one of them. The log is cleared last, so that nothing written during the reset is
    // counted.
    void SetUp() override {
        g()._reset_workday();
        g().spawner->clear_animals();
        draws = testing::ScriptedDraws{};
        g().combat->draws = &draws;
        g().tool = AT;
        g().last_pulse_tool = AT;
        rig.log.clear();
    }
    Game& g() { return rig.game(); }
    Progression& p() { return *g().profile; }
    // The reference is good until the next SetUp(), which clears the animals; tests with several
    // cases therefore spawn anew in each round.
    Animal& spawn(int kind, Vec2 at = AT, int tier = 0, bool golden = false) {
        Animal* a = g().spawner->spawn(kind, at, 1.0, tier, engine::Vec2::inf(), golden ? 1 : 0);
        EXPECT_NE(a, nullptr);
        return *a;
    }
    // The searched text stops after the callout's words, so the arguments that follow them do not
    // matter.
    size_t callouts(std::string_view text) { return rig.log.count("vfx.add_callout(" + std::string(text)); }
    // Sets the beat counter so the next beat is heavy (or not).
    void next_beat_heavy(bool heavy) { g().pulse_count = heavy ? 3 : 0; }

    testing::GameRig rig;
    // Numbers in reals are handed out from the front, and real_draws counts the requests. Checking
    // that count shows that no further chance was rolled, which a result alone would not reveal.
    testing::ScriptedDraws draws;
};

TEST_F(CombatBeat, EveryFourthBeatIsHeavy) {
    for (int beat = 1; beat <= 12; ++beat) {
        // The beat raises the counter before it decides on heaviness, which is why next_beat_heavy
        // stores 3 to make the following beat the fourth.
        g().combat->harvest();
        EXPECT_EQ(g().pulse_count, beat);
        EXPECT_EQ(g().is_heavy_beat, beat % 4 == 0) << beat;
    }
    EXPECT_FALSE(g().sweep_connected);
    EXPECT_EQ(draws.real_draws, 0);

    // Under the every-second-beat gift, beats 2, 4, 6 … are heavy.
    g().gifts = std::make_unique<Gifts>();
    g().gifts->active_buffs.push_back({"heavy_every_two", 10.0, 10.0});
    g().pulse_count = 0;
    for (int beat = 1; beat <= 6; ++beat) {
        g().combat->harvest();
        EXPECT_EQ(g().is_heavy_beat, beat % 2 == 0) << beat;
    }
}

TEST_F(CombatBeat, TheStarGiftDrawsOnceForEveryFinishedAnimal) {
    g().gifts = std::make_unique<Gifts>();
    g().gifts->active_buffs.push_back({"star_compass", 10.0, 12.0});
    // The two rolls lie on either side of the 0.2 chance. A plain chicken with W5 at zero draws
    // nothing of its own, so each round's single draw belongs to the gift.
    for (const double roll : {0.19, 0.21}) {
        Animal& a = spawn(SpriteArt::CHICKEN);
        a.remaining = 0;
        std::vector<Animal*> done = {&a};
        // There is no reset between the rounds, so the income is compared with its value before
        // the award, while the draw count adds up to 2 over both.
        const int64_t before = g().star_income;
        draws.reals = {roll};
        g().combat->_award_finished_animal(a, done, -1);
        EXPECT_EQ(g().star_income - before, roll < 0.2 ? 1 : 0) << roll;
    }
    EXPECT_EQ(draws.real_draws, 2);
}

TEST(CombatCrit, TheCapIs68PercentOr88UnderACritGift) {
    struct Case {
        double crit;
        bool llama;
        double gift, chance;
    };
    // The last row shows that the gift lifts the cap and is not added to the chance: 0.70 with a
    // gift of 0.1 stays 0.70, although it is above the ordinary cap of 0.68.
    const Case cases[] = {
        {0.63, false, 0.0, 0.63}, {0.63, true, 0.0, 0.68}, {0.82, true, 0.2, 0.88}, {0.70, false, 0.1, 0.70}};
    for (const Case& c : cases)
        EXPECT_NEAR(Combat::crit_chance_of(c.crit, c.llama, c.gift), c.chance, 1e-12) << c.crit;
}

TEST_F(CombatBeat, TheBeatsCritChanceAfterAChaseOnAHeavyBeat) {
    p().set_stat_level("N4", 5);
    p().set_stat_level("N6", 4);
    p().set_stat_level("N7", 4);
    // The expected 0.63 rests on these exact levels, so the test stops here if one of them was not
    // accepted.
    ASSERT_EQ(p().level("N4"), 5);
    ASSERT_EQ(p().level("N6"), 4);
    ASSERT_EQ(p().level("N7"), 4);
    // 0.35 + 0.16 + 0.12 = 0.63: a draw of 0.62 crits, one of 0.64 does not.
    for (const double roll : {0.62, 0.64}) {
        SetUp();
        Animal& cow = spawn(SpriteArt::COW);
        (void)cow;
        // The last beat's position is put 20 px away from the tool, which makes this beat a chase.
        // It must follow SetUp(), which puts both points together again.
        g().last_pulse_tool = AT - Vec2(20, 0);
        next_beat_heavy(true);
        draws.reals = {roll};
        g().combat->harvest();
        EXPECT_EQ(draws.real_draws, 1);
        EXPECT_EQ(callouts("暴击!"), roll < 0.63 ? 1u : 0u) << roll;
    }
}

TEST_F(CombatBeat, AFleeingRabbitUnderTheLassoGetsOnlyTheExtraExecuteChance) {
    p().set_stat_level("K1", 1);  // execute below 18 %, chance 0.08
    p().tool_index = Combat::LASSO;
    struct Case {
        bool fleeing;
        double roll;
        bool executed;
    };
    // q = (0.08 + 0.06) × 1.35 = 0.189 when fleeing, 0.108 when not.
    const Case cases[] = {{true, 0.18, true}, {true, 0.20, false}, {false, 0.15, false}, {false, 0.10, true}};
    for (const Case& c : cases) {
        SetUp();
        Animal& r = spawn(SpriteArt::RABBIT);
        // An animal on its last product can be executed whatever share of its progress is left, so
        // the rabbit qualifies without being worn down to 18 %.
        r.remaining = r.steps_per_product;  // the last product
        if (c.fleeing) {
            r.behavior = Animal::Behavior::RABBIT_DASH;
            r.behavior_timer = 1.0;
        }
        next_beat_heavy(true);
        draws.reals = {c.roll};
        g().combat->harvest();
        EXPECT_EQ(draws.real_draws, 1);
        EXPECT_EQ(callouts("斩杀!"), c.executed ? 1u : 0u) << c.fleeing << " " << c.roll;
        EXPECT_EQ(callouts("截杀!"), 0u);
        // The comparison works both ways: an executed rabbit is finished, and one that is spared
        // must also survive the ordinary damage of the heavy beat.
        EXPECT_EQ(r.remaining == 0, c.executed);
    }
}

TEST_F(CombatBeat, TheStalkBlowFallsOnTheFourthBeatInARowAndResetsTheStreak) {
    p().set_stat_level("K2", 2);
    ASSERT_EQ(p().value("stalk_hits"), 4.0);
    Animal& cow = spawn(SpriteArt::COW);
    // The log is not cleared between beats, so the count is cumulative. The streak runs 1, 2, 3,
    // and the fourth hit lands the blow and sets it back to 0.
    for (int beat = 1; beat <= 4; ++beat) {
        g().combat->harvest();
        EXPECT_EQ(callouts("重创!"), beat == 4 ? 1u : 0u) << beat;
    }
    EXPECT_EQ(cow.consecutive_hits, 0);
    // A beat that misses the cow resets its streak too.
    g().combat->harvest();
    g().combat->harvest();
    EXPECT_EQ(cow.consecutive_hits, 2);
    // A circle moved 100 px away no longer reaches the cow, so the streak of 2 is lost even though
    // nothing touched her.
    g().tool = AT + Vec2(100, 0);
    g().combat->harvest();
    EXPECT_EQ(cow.consecutive_hits, 0);
}

TEST_F(CombatBeat, AnExecuteOnALeaderIsCappedAtElevenPercent) {
    p().set_stat_level("N1", 14);
    p().set_stat_level("N4", 5);
    p().set_stat_level("K1", 5);
    ASSERT_EQ(p().value("power"), 200.0);
    Animal& boss = spawn(SpriteArt::LEADER, AT, 2);
    ASSERT_EQ(boss.total_progress, 3680);
    boss.remaining = 600;  // inside the execute zone
    next_beat_heavy(true);
    draws.reals = {0.0, 0.0};  // the crit, then the execute
    g().combat->harvest();
    EXPECT_EQ(draws.real_draws, 2);
    EXPECT_EQ(callouts("破绽!"), 1u);
    // Eleven percent of 3680 is 404.8, taken as 405, so the leader keeps 195. An execute on a
    // leader is therefore a capped blow and not a kill.
    EXPECT_EQ(boss.remaining, 600 - 405);
}

TEST_F(CombatBeat, SwarmOverflowCarriesToTheToughestTargetWithinItsCap) {
    p().set_stat_level("C4", 1);
    p().set_stat_level("N1", 14);
    Animal& first = spawn(SpriteArt::CHICKEN, AT);
    // With 60 points the goose is the toughest of the five, so the overflow must pick it over the
    // chickens, which are also in the circle.
    Animal& goose = spawn(SpriteArt::GOOSE, AT + Vec2(2, 0));
    ASSERT_EQ(goose.total_progress, 60);
    std::vector<Animal*> small;
    for (int i = 0; i < 3; ++i) small.push_back(&spawn(SpriteArt::CHICKEN, AT + Vec2(0, 2.0 + i)));
    g().combat->harvest();
    EXPECT_EQ(first.remaining, 0);
    // The overkill carries ⌈60 × 0.22⌉ = 14 into the goose first; then the goose's own strike follows.
    ASSERT_FALSE(g().arc_paths.empty());
    EXPECT_EQ(g().arc_paths.front()[1], goose.position());
    // The overflow leaves 60 - 14 = 46, which the goose's own strike at this power level more than
    // covers.
    EXPECT_EQ(goose.remaining, 0);
}

TEST_F(CombatBeat, AnAnimalFinishedByTheOverflowIsNotStruckAgain) {
    p().set_stat_level("C4", 1);
    p().set_stat_level("N1", 14);
    Animal& first = spawn(SpriteArt::CHICKEN, AT);
    Animal& tough = spawn(SpriteArt::CHICKEN, AT + Vec2(1, 0));
    // Two points against one for each of the chickens spawned below make this the toughest target
    // for the first chicken's overflow, yet weak enough to be finished by it.
    tough.remaining = 2;
    std::vector<Animal*> rest;
    for (int i = 0; i < 3; ++i) {
        rest.push_back(&spawn(SpriteArt::CHICKEN, AT + Vec2(0, 1.0 + i)));
        rest.back()->remaining = 1;
    }
    g().combat->harvest();
    EXPECT_EQ(first.consecutive_hits, 1);
    EXPECT_EQ(tough.remaining, 0);
    EXPECT_EQ(tough.consecutive_hits, 0);  // skipped at its own turn
    // Five animals give five completions; a second strike on the one finished by the overflow
    // could have counted it twice.
    EXPECT_EQ(g().completed_count, 5);
}

TEST_F(CombatBeat, TheGroupPlumeComesOnceOnTheThirdOrSixthBigGroup) {
    p().set_stat_level("X1", 1);
    struct Case {
        const char* what;
        std::vector<int> groups;  // animals finished by each group event in turn
        int plumes;
    };
    // Both conditions must meet in one event: its number is a multiple of three and it has five
    // animals. In the second row events 4 and 5 are big enough but wrongly numbered, so event 6
    // pays. In the third row event 3 pays and event 6 adds nothing.
    const Case cases[] = {
        {"the third group has five", {3, 3, 5}, 1},
        {"the third has three, the sixth five", {3, 3, 3, 5, 5, 5}, 1},
        {"never twice a day", {5, 5, 5, 5, 5, 5}, 1},
        {"no group of five on a third", {5, 5, 3, 5}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int n : c.groups) {
            std::vector<Animal*> done;
            for (int i = 0; i < n; ++i) {
                Animal& a = spawn(SpriteArt::CHICKEN, AT + Vec2(i, 0));
                // Progress is set to zero by hand, so the finishing step runs without a beat and
                // the group sizes are exactly those in the table.
                a.remaining = 0;
                done.push_back(&a);
            }
            g().combat->_finalize_finished(done, g().raw_value, n, 0.0);
        }
        EXPECT_EQ(g().plume_income, c.plumes) << c.what;
        EXPECT_EQ(g().group_events, int64_t(c.groups.size())) << c.what;
    }
}

TEST_F(CombatBeat, AFeverStartedInsideTheBeatShortensTheNextCycle) {
    p().set_stat_level("S4", 1);
    // Read before the fever starts. No time passes before the second reading, so the shorter cycle
    // comes from the state change inside the finishing call.
    const double before = g().combat->cycle();
    // One short of full, so the finish below fills the meter; the fever then starts at once and
    // the charge goes back to 0.
    g().fever_charge = g().fever_max_charge() - 1;
    Animal& a = spawn(SpriteArt::CHICKEN);
    a.remaining = 0;
    std::vector<Animal*> done = {&a};
    g().combat->_finalize_finished(done, g().raw_value, 1, 10.0);
    EXPECT_TRUE(g()._fever());
    EXPECT_EQ(g().fever_count, 1);
    EXPECT_EQ(g().fever_charge, 0);
    EXPECT_LT(g().combat->cycle(), before);
}

TEST_F(CombatBeat, TheTailSwipePushesANeighbourOnTheSameSpotAlongItsSerialAngle) {
    Animal& cow = spawn(SpriteArt::COW, AT);
    Animal& chick = spawn(SpriteArt::CHICKEN, AT + Vec2(30, 0));  // out of the circle
    Animal& goose = spawn(SpriteArt::GOOSE, AT + Vec2(30, 0));
    Animal& sheep = spawn(SpriteArt::SHEEP, AT + Vec2(10, 0));
    g().tool = AT + Vec2(30, 0) + Vec2(0, 20);
    g().last_pulse_tool = g().tool;
    cow.set_position(g().tool);
    chick.set_position(g().tool + Vec2(40, 0));
    // The goose stands exactly on the cow, so the offset between them is zero and gives no
    // direction to push along. The angle derived from its serial replaces it, with a push of
    // length 42, and the result must stay finite.
    goose.set_position(g().tool);
    sheep.set_position(g().tool + Vec2(10, 0));
    cow.tail_swipe_ready = true;
    // The steers are cleared after the animals are placed, so any value found later was set by the
    // beat.
    chick.steer = {};
    goose.steer = {};
    sheep.steer = {};
    // The goose has no hit points during the beat, so the circle strikes only the cow and the sheep.
    goose.remaining = 0;
    g().combat->harvest();
    goose.remaining = goose.total_progress;
    EXPECT_FALSE(cow.tail_swipe_ready);
    EXPECT_TRUE(goose.steer.is_finite());
    EXPECT_NEAR(goose.steer.x, serial_direction(goose.serial).x * 42.0, 1e-9);
    EXPECT_NEAR(goose.steer.y, serial_direction(goose.serial).y * 42.0, 1e-9);
    EXPECT_EQ(sheep.steer, Vec2{});  // sheep are not swept
    EXPECT_EQ(chick.steer, Vec2{});  // out of the swipe's 28 px
}

// --- gift strikes --------------------------------------------------------------------------------------

TEST_F(CombatBeat, AShockwaveCapsLeadersAndFinishesTheWeakened) {
    p().set_stat_level("N1", 14);  // power 200
    Animal& boss = spawn(SpriteArt::LEADER, AT, 3);
    Animal& weak = spawn(SpriteArt::COW, AT + Vec2(60, 0));
    // The conversion to int cuts downward, so the cow starts at or just under 22 % of its total.
    weak.remaining = int(weak.total_progress * 0.22);
    Animal& sturdy = spawn(SpriteArt::COW, AT + Vec2(-60, 0));
    // The animals stand roughly 94 to 206 px from the point passed in, and all three are still
    // hit.
    g().combat->trigger_gift_shockwave({100, 100}, 1.8);
    EXPECT_EQ(boss.remaining, 8000 - 360);  // round(200 × 1.8) = 360, under the 880 cap
    EXPECT_EQ(weak.remaining, 0);
    EXPECT_EQ(sturdy.remaining, sturdy.total_progress - 360);
    // Counted before the second shockwave, whose 2000 points could finish the sturdy cow as well.
    EXPECT_EQ(g().completed_count, 1);

    g().combat->trigger_gift_shockwave({100, 100}, 10.0);  // 2000 a hit: the leader loses 880 only
    EXPECT_EQ(boss.remaining, 8000 - 360 - 880);
}

TEST_F(CombatBeat, TheHeavyRippleSparesTheBeatsTargetsAndPullsTheOthersIn) {
    g().gifts = std::make_unique<Gifts>();
    g().gifts->active_buffs.push_back({"heavy_ripple", 10.0, 10.0});
    Animal& inside = spawn(SpriteArt::COW, AT);
    Animal& around = spawn(SpriteArt::COW, AT + Vec2(22, 0));  // beyond 15.5, within 15.5 × 1.65
    // The ripple goes with a heavy beat, so the counter has to be set before harvest() runs.
    next_beat_heavy(true);
    g().combat->harvest();
    const int beat_damage = inside.total_progress - inside.remaining;
    EXPECT_GT(beat_damage, 0);
    EXPECT_LT(around.remaining, around.total_progress);
    EXPECT_LT(around.steer.x, 0.0);  // pulled toward the centre
    // The ripple struck the outer cow once and the inner one not at all beyond its beat.
    EXPECT_EQ(rig.log.count("vfx.add_number"), 2u);
}

// --- finished animals ----------------------------------------------------------------------------------

TEST_F(CombatBeat, StarsOfAGoldenChickenAndOfACow) {
    struct Case {
        const char* what;
        int kind;
        bool golden;
        int w5;
        std::deque<double> rolls;
        int64_t stars;
        int draws;
    };
    // The rolls bracket each chance. A golden chicken's first star needs no draw; its second is
    // won at 0.35 and lost at 0.37. For the cow, 0.23 wins and 0.25 loses, and only a lost first
    // draw leads to a second, won at 0.11 and lost at 0.13.
    const Case cases[] = {
        {"golden chicken, second star won", SpriteArt::CHICKEN, true, 0, {0.35}, 2, 1},
        {"golden chicken, second star lost", SpriteArt::CHICKEN, true, 0, {0.37}, 1, 1},
        {"cow, first draw wins", SpriteArt::COW, false, 2, {0.23}, 1, 1},
        {"cow, second draw wins", SpriteArt::COW, false, 2, {0.25, 0.11}, 1, 2},
        {"cow, both lost", SpriteArt::COW, false, 2, {0.25, 0.13}, 0, 2},
        {"chicken without W5 draws nothing", SpriteArt::CHICKEN, false, 0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Written in every case, zero included, because SetUp() leaves stat levels alone; the
        // cows' level 2 would otherwise carry over to the last chicken.
        p().set_stat_level("W5", c.w5);
        Animal& a = spawn(c.kind, AT, 0, c.golden);
        ASSERT_EQ(a.golden, c.golden);
        a.remaining = 0;
        std::vector<Animal*> done = {&a};
        draws.reals = c.rolls;
        const FinishAward award = g().combat->_award_finished_animal(a, done, -1);
        EXPECT_EQ(award.rare, c.golden) << c.what;
        EXPECT_EQ(g().star_income, c.stars) << c.what;
        EXPECT_EQ(draws.real_draws, c.draws) << c.what;
        EXPECT_TRUE(std::find(g().animals.begin(), g().animals.end(), &a) == g().animals.end());
    }
}

// The sheep at 20 px and the cow at 30 px are within the shake-off's reach, and the sheep at 60 px
// is not. Each neighbour loses one product's worth of steps, and that product goes into the stock.
TEST_F(CombatBeat, TheLlamaShakesOneProductOffEveryNeighbour) {
    Animal& llama = spawn(SpriteArt::LLAMA, AT);
    Animal& s1 = spawn(SpriteArt::SHEEP, AT + Vec2(20, 0));
    Animal& s2 = spawn(SpriteArt::SHEEP, AT + Vec2(-20, 0));
    Animal& cow = spawn(SpriteArt::COW, AT + Vec2(0, 30));
    Animal& far = spawn(SpriteArt::SHEEP, AT + Vec2(60, 0));
    llama.remaining = 0;
    std::vector<Animal*> done = {&llama};
    g().combat->_award_finished_animal(llama, done, -1);
    EXPECT_EQ(g().stock[SpriteArt::SHEEP], 2);
    EXPECT_EQ(g().stock[SpriteArt::COW], 1);
    EXPECT_EQ(s1.remaining, s1.total_progress - s1.steps_per_product);
    EXPECT_EQ(s2.remaining, s2.total_progress - s2.steps_per_product);
    EXPECT_EQ(cow.remaining, cow.total_progress - cow.steps_per_product);
    EXPECT_EQ(far.remaining, far.total_progress);

    // A neighbour llama finished by the shake-off shakes off in turn within the same walk.
    SetUp();
    Animal& l1 = spawn(SpriteArt::LLAMA, AT);
    Animal& l2 = spawn(SpriteArt::LLAMA, AT + Vec2(30, 0));
    // This sheep is 70 px from the first llama but 40 px from the second, so only the second
    // llama's shake-off can reach it.
    Animal& sheep = spawn(SpriteArt::SHEEP, AT + Vec2(70, 0));
    l1.remaining = 0;
    l2.remaining = l2.steps_per_product;
    std::vector<Animal*> walk = {&l1};
    g().combat->_finalize_finished(walk, 0, 1, 0.0);
    // The list grows while it is being walked: the second llama is appended by the first one's
    // award and must be handled in the same pass. A loop over it has to allow for that growth.
    EXPECT_EQ(walk.size(), 2u);
    EXPECT_EQ(sheep.remaining, sheep.total_progress - sheep.steps_per_product);
    EXPECT_EQ(g().completed_count, 2);
}

TEST_F(CombatBeat, AMiddleLeaderOnAMinuteDayGivesThreePlumesAndFourStars) {
    p().set_stat_level("E10", 2);
    g().day_seconds = 60;
    Animal& boss = spawn(SpriteArt::LEADER, AT, 2);
    boss.remaining = 0;
    std::vector<Animal*> done = {&boss};
    const FinishAward award = g().combat->_award_finished_animal(boss, done, -1);
    EXPECT_TRUE(award.leader);
    EXPECT_EQ(g().plume_income, 3);
    EXPECT_EQ(g().star_income, 4);
    EXPECT_EQ(g().leader_count, 1);
}

TEST_F(CombatBeat, TheReplacementQueueStopsAtFive) {
    p().set_stat_level("E8", 2);
    for (int i = 0; i < 8; ++i) {
        Animal& a = spawn(SpriteArt::CHICKEN, AT + Vec2(i * 3, 0));
        a.remaining = 0;
        std::vector<Animal*> done = {&a};
        // A roll of 0.0 wins the replacement each time, so eight are won and the last three find
        // the queue full.
        draws.reals = {0.0};
        g().combat->_award_finished_animal(a, done, -1);
    }
    EXPECT_EQ(g().replacement_queue, 5);
    EXPECT_NEAR(g().next_replacement, g().elapsed + 0.12, 1e-12);
}

TEST_F(CombatBeat, AnOverflowChainCarriesAtMostTwentyTwoPercentIntoAGoose) {
    Animal& start = spawn(SpriteArt::CHICKEN, AT);
    Animal& goose = spawn(SpriteArt::GOOSE, AT + Vec2(20, 0));
    std::vector<Animal*> done;
    // The strength is 30, but the capped chain deals ⌈60 × 0.22⌉ = 14 and leaves 46. The uncapped
    // call then takes the full 30, leaving 16.
    g().combat->resonate(start, 30, 1, done, {}, 1.0, 54.0, true);
    EXPECT_EQ(goose.remaining, 60 - 14);
    // Without the overflow cap the chain deals its whole strength.
    g().combat->resonate(start, 30, 1, done, {}, 1.0, 54.0, false);
    EXPECT_EQ(goose.remaining, 60 - 14 - 30);
}

TEST_F(CombatBeat, TheTreasureBeastIsKnownByNodeAndSerial) {
    p().set_stat_level("E10", 2);
    g().day_seconds = 60;
    struct Case {
        double golden_roll;
        int64_t stars;
    };
    // The roll decides the golden animal's second star: 0.5 loses it and 0.3 wins it, hence 6 and
    // 7 stars for otherwise equal beasts.
    for (const Case c : {Case{0.5, 6}, Case{0.3, 7}}) {
        SetUp();
        // Set again after SetUp(), whose day reset could replace the length that the expected
        // plumes and stars depend on.
        g().day_seconds = 60;
        Animal& beast = spawn(SpriteArt::LEADER, AT, 1, true);
        ASSERT_TRUE(beast.golden);
        ASSERT_EQ(beast.total_progress, 1560);
        g().combat->treasure_beast = {&beast, beast.serial};
        beast.remaining = 0;
        std::vector<Animal*> done = {&beast};
        draws.reals = {c.golden_roll};
        const FinishAward award = g().combat->_award_finished_animal(beast, done, -1);
        EXPECT_TRUE(award.rare && award.leader);
        EXPECT_EQ(g().plume_income, 2);
        EXPECT_EQ(g().star_income, c.stars) << c.golden_roll;
        // The award drops the reference, so the reused node cannot be taken for the treasure beast
        // later.
        EXPECT_EQ(g().combat->treasure_beast.animal, nullptr);
    }
    // A pooled node that now carries another animal is no treasure beast.
    Animal& other = spawn(SpriteArt::LEADER, AT, 1);
    // The address matches and the serial is one off, so is() has to compare both.
    const AnimalRef stale{&other, other.serial + 1};
    EXPECT_FALSE(stale.is(other));
}

TEST_F(CombatBeat, AChainStopsWhenNothingIsInReach) {
    Animal& start = spawn(SpriteArt::COW, AT);
    Animal& b = spawn(SpriteArt::COW, AT + Vec2(40, 0));
    Animal& c = spawn(SpriteArt::COW, AT + Vec2(80, 0));
    Animal& d = spawn(SpriteArt::COW, AT + Vec2(160, 0));
    std::vector<Animal*> done;
    // Four jumps are allowed, each up to 54 px. The chain goes 40 px to b and 40 px to c, then
    // ends because d is 80 px further on. It does not turn back: b loses 5 only once and the start
    // loses nothing.
    g().combat->resonate(start, 5, 4, done, {}, 1.0, 54.0);
    EXPECT_EQ(g().arc_paths.size(), 2u);
    EXPECT_EQ(b.remaining, b.total_progress - 5);
    EXPECT_EQ(c.remaining, c.total_progress - 5);
    EXPECT_EQ(d.remaining, d.total_progress);
    EXPECT_EQ(start.remaining, start.total_progress);
}

}  // namespace
}  // namespace wendleby
