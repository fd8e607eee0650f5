/*
 * Checks which medals a profile and the context of a day unlock together, and what the medals pay.
 * The table tests fill a fresh profile and context through a setup function, call
 * evaluate_achievements and compare the returned medal numbers. Some medals read the context only
 * at a settlement, some read the live day, and others read records, star chart, codex, themes or
 * seasons from the profile. Evaluation also changes the profile: it marks medals as held and pays
 * rewards, so a second call returns only what is new.
 */
#include "data/medals.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/progression.hpp"

namespace wendleby {
namespace {

using Json = nlohmann::ordered_json;
using Setup = std::function<void(Progression&, AchievementContext&)>;

// The setup may change both the profile and the context. The list must name all medals that
// result, including side effects of the setup such as medal 1 when E4 is bought.
struct Case {
    const char* what;
    Setup setup;
    std::vector<int> unlocked;
};

// Each case starts from a fresh profile and an empty live context.
void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Progression p;
        AchievementContext context;
        c.setup(p, context);
        // Compares whole lists, so an extra medal fails as much as a missing one, and the numbers
        // must come in ascending order.
        EXPECT_EQ(p.evaluate_achievements(context), c.unlocked) << c.what;
    }
}

AchievementContext settlement() {
    AchievementContext c;
    c.is_settlement = true;
    return c;
}

TEST(MedalTable, NamesAndRewards) {
    EXPECT_EQ(Medals::MEDALS[0], "初次收获");
    EXPECT_EQ(Medals::MEDALS[47], "四季圆满");
    EXPECT_EQ(Medals::MEDAL_DESCS[26], "单局≥1000万金 (+2星)");
    EXPECT_EQ(Medals::reward_for(26), (MedalReward{.stars = 2}));
    EXPECT_EQ(Medals::reward_for(29), (MedalReward{.plumes = 1}));
    EXPECT_EQ(Medals::reward_for(47), (MedalReward{.seals = 5}));
    EXPECT_EQ(Medals::reward_for(0), MedalReward{});
    // 48 is one past the last medal; it gives the same empty reward as a medal that pays nothing.
    EXPECT_EQ(Medals::reward_for(48), MedalReward{});
}

// Income medals add up: 100'000 gold also earns those for smaller sums, and 999'999 still earns no
// more. The last case has far larger amounts but no settlement, and so unlocks nothing.
TEST(MedalGroups, SettlementDay) {
    run({
        {"gold at a settlement",
         [](Progression&, AchievementContext& c) {
             c = settlement();
             c.gold = 1;
         },
         {0}},
        {"each income step",
         [](Progression&, AchievementContext& c) {
             c = settlement();
             c.gold = 100'000;
         },
         {0, 3, 4, 24}},
        {"just short of a million",
         [](Progression&, AchievementContext& c) {
             c = settlement();
             c.gold = 999'999;
         },
         {0, 3, 4, 24}},
        {"ten stars and three plumes",
         [](Progression&, AchievementContext& c) {
             c = settlement();
             c.stars = 10;
             c.plumes = 3;
         },
         {19, 20}},
        {"live: none of them",
         [](Progression&, AchievementContext& c) {
             c.gold = 50'000'000;
             c.stars = 99;
             c.plumes = 99;
         },
         {}},
    });
}

TEST(MedalGroups, FestivalRecords) {
    run({
        {"won, fast in days and minutes",
         [](Progression& p, AchievementContext& c) {
             // These values still earn the two speed medals. With a time of 4501, a best clear of
             // 51 and a later festival day, the next case keeps only medal 21.
             p.records = Json{{"festival_day", 40}, {"festival_time", 4500}, {"best_season_clear", 50}};
             c = settlement();
         },
         {21, 22, 23}},
        {"won, slowly",
         [](Progression& p, AchievementContext& c) {
             p.records = Json{{"festival_day", 80}, {"festival_time", 4501}, {"best_season_clear", 51}};
             c = settlement();
         },
         {21}},
        {"not won", [](Progression&, AchievementContext& c) { c = settlement(); }, {}},
        {"won, but a live check",
         [](Progression& p, AchievementContext&) {
             p.records = Json{{"festival_day", 40}, {"festival_time", 100}, {"best_season_clear", 5}};
         },
         {}},
    });
}

// These medals read the running day, so the context is left as a live one. A group of 8 also
// passes the smaller step and earns both 6 and 7.
TEST(MedalGroups, OneDay) {
    run({
        {"six and eight in one beat", [](Progression&, AchievementContext& c) { c.group = 8; }, {6, 7}},
        {"fevers, finished, groups, golden, a leader, double-edged boxes",
         [](Progression&, AchievementContext& c) {
             c.fevers = 3;
             c.finished = 50;
             c.groups = 20;
             c.rares = 5;
             c.leaders = 1;
             c.double_edge_day = 2;
         },
         {9, 10, 11, 13, 14, 31}},
        {"with the hand, the tool medals stay locked",
         [](Progression&, AchievementContext& c) {
             // The same numbers as in the three tool cases below, here with tool 0. They stay
             // under the 20 groups, 50 finished and 3 fevers used above, so no medal open to any
             // tool hides the result.
             c.groups = 15;
             c.finished = 40;
             c.fevers = 2;
         },
         {}},
        {"lasso groups",
         [](Progression& p, AchievementContext& c) {
             p.tool_index = 1;
             c.groups = 15;
         },
         {8}},
        {"shears finishing",
         [](Progression& p, AchievementContext& c) {
             p.tool_index = 2;
             c.finished = 40;
         },
         {34}},
        {"twin palms fevers",
         [](Progression& p, AchievementContext& c) {
             p.tool_index = 3;
             c.fevers = 2;
         },
         {35}},
    });
}

TEST(MedalGroups, LifetimeTotals) {
    run({
        {"recorded plus live",
         [](Progression& p, AchievementContext& c) {
             // The day in progress is not yet in the records, so both are added: 499 + 1 chickens,
             // 19 + 1 cows, 9 + 1 leaders, 14 + 1 gifts. The recorded list has three entries and
             // the live one six; missing entries count as zero.
             p.records = Json{{"stock", {499, 0, 19}}, {"leaders", 9}, {"gifts_opened", 14}};
             c.live_stock = {1, 0, 1, 1, 0, 1};
             c.live_leaders = 1;
             c.live_gifts = 1;
         },
         {12, 15, 16, 17, 32, 38}},
        {"recorded alone, one short each",
         [](Progression& p, AchievementContext&) {
             // Without the live share the same records fall one short and unlock nothing.
             p.records = Json{{"stock", {499, 0, 19, 0, 0, 0, 0, 0}}, {"leaders", 9}, {"gifts_opened", 14}};
         },
         {}},
        {"the big totals",
         [](Progression& p, AchievementContext&) {
             p.records = Json{{"leaders", 50}, {"gifts_opened", 80}};
             p.days = 100;
         },
         {15, 27, 32, 33, 39}},
        {"a stock list of the wrong kind reads as nothing",
         [](Progression& p, AchievementContext& c) {
             // Text where a list or a number belongs is read as zero instead of failing, and the
             // live count still earns its medal.
             p.records = Json{{"stock", "many"}, {"leaders", "ten"}};
             c.live_stock = {0, 0, 0, 1};
         },
         {16}},
    });
}

TEST(MedalGroups, StarChart) {
    // Buys the first nodes in catalogue order at rank 1. The exact lists below therefore depend on
    // that order: the first 30 nodes must not complete another medal's set.
    auto own_first = [](Progression& p, int count) {
        int n = 0;
        for (const CatalogNode& node : p.definitions) {
            if (n++ == count) break;
            p.levels.set(node.id, 1);
        }
    };
    run({
        {"the rabbit and the cow",
         [](Progression& p, AchievementContext&) {
             p.levels.set("E4", 1);
             p.levels.set("E11", 1);
         },
         {1, 2}},
        {"thirty nodes count nodes, not ranks",
         [&](Progression& p, AchievementContext&) { own_first(p, 30); },
         {5}},
        {"twenty-nine nodes at high ranks",
         [&](Progression& p, AchievementContext&) {
             own_first(p, 29);
             // N1_1 is among the first 29, so this makes 30 ranks on 29 nodes, and medal 5 must
             // stay locked.
             p.levels.set("N1_1", 2);
         },
         {}},
        {"three tools",
         [](Progression& p, AchievementContext&) {
             for (const char* id : {"S1", "S3", "S5"}) p.levels.set(id, 1);
         },
         {18}},
        {"three partners",
         [](Progression& p, AchievementContext&) {
             for (const char* id : {"S2", "S9", "S10"}) p.levels.set(id, 1);
         },
         {30}},
    });

    // 115 nodes: half and whole star chart, one plume.
    Progression p;
    own_first(p, 115);
    const std::vector<int> got = p.evaluate_achievements({});
    // Looks for these three only, since owning so many nodes may bring other medals too.
    for (const int medal : {5, 28, 29})
        EXPECT_NE(std::find(got.begin(), got.end(), medal), got.end()) << medal;
    // The plume is the reward of medal 29, paid during evaluation.
    EXPECT_EQ(p.plumes, 1);
}

TEST(MedalGroups, Codex) {
    run({
        {"four species at tier 2",
         [](Progression& p, AchievementContext&) {
             for (const int kind : {0, 1, 2, 3})
                 p.codex.completed[size_t(kind)] = Catalog::CODEX_TIERS[size_t(kind)][1];
         },
         {36}},
        {"three species at tier 4",
         [](Progression& p, AchievementContext&) {
             // Counts far beyond the top tier do not make up for a missing fourth species.
             for (const int kind : {0, 1, 2}) p.codex.completed[size_t(kind)] = 10'000;
         },
         {}},
        {"every species at tier 4",
         [](Progression& p, AchievementContext&) {
             for (int64_t& count : p.codex.completed) count = 10'000;
         },
         {36, 37, 40}},  // every species in the codex also builds four facilities
    });
}

TEST(MedalGroups, ManorAndThemes) {
    run({
        {"three facilities",
         [](Progression& p, AchievementContext&) {
             // Facilities are not stored here but follow from other progress: a day played, a node
             // and a codex count give three.
             p.days = 1;
             p.levels.set("E4", 1);
             p.codex.completed[5] = 1;  // a goose
         },
         {1, 40}},
        {"all six facilities and all four themes",
         [](Progression& p, AchievementContext&) {
             p.days = 1;
             // No node is bought, so medal 1 is absent this time, yet all six facilities stand.
             for (int64_t& count : p.codex.completed) count = 1;
             p.unlocked_themes = {"qinghe", "creek_valley", "maple_wheat", "festival_manor"};
         },
         {40, 41, 42}},
        {"an unknown theme in the list is no fourth theme",
         [](Progression& p, AchievementContext&) {
             // Four entries, but only the known themes count.
             p.unlocked_themes = {"qinghe", "creek_valley", "maple_wheat", "lost_theme"};
         },
         {}},
    });
}

TEST(MedalGroups, SeasonsPaySeals) {
    run({
        {"a pilgrimage made", [](Progression& p, AchievementContext&) { p.season_count = 1; }, {43}},
        {"summer, autumn, winter",
         [](Progression& p, AchievementContext&) {
             p.seasons_cleared_set = {1, 2, 3};
         },
         {44, 45, 46}},
        {"spring alone", [](Progression& p, AchievementContext&) { p.seasons_cleared_set = {0}; }, {}},
    });

    Progression p;
    p.season_count = 4;
    // The order in which seasons were cleared does not matter; the medals still come out by
    // number.
    p.seasons_cleared_set = {1, 2, 3, 0};
    p.season_seals = 3;
    EXPECT_EQ(p.evaluate_achievements({}), (std::vector<int>{43, 44, 45, 46, 47}));
    // Medals 43 to 46 bring eight seals together and 47 brings five, so 3 + 8 + 5 = 16. The total
    // earned leaves out the 3 set beforehand and is 13.
    EXPECT_EQ(p.season_seals, 3 + 2 + 2 + 2 + 2 + 5);
    EXPECT_EQ(p.total_seals_earned, 13);
    // Held medals stay held and pay nothing again.
    EXPECT_TRUE(p.evaluate_achievements({}).empty());
    EXPECT_EQ(p.season_seals, 16);
}

}  // namespace
}  // namespace wendleby
