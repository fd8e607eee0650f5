#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/progression.hpp"

namespace wendleby {
namespace {

using Themes = std::vector<std::string>;

// Opens the next ring by meeting its seal exactly.
void unseal(Progression& p) {
    const RingGate gate = p.next_gate();
    for (const NodeRequirement& req : gate.req_nodes) p.levels.set(req.id, req.rank);
    for (const WitnessRequirement& w : gate.witness) {
        p.codex.completed[size_t(w.species)] = std::max(p.codex.completed[size_t(w.species)], w.count);
    }
    ASSERT_TRUE(p.unseal_next_ring()) << "ring " << p.unlocked_ring + 1;
}

TEST(ThemeUnlocks, FreshProfileAndTheFirstDay) {
    Progression p;
    EXPECT_EQ(p.unlocked_themes, Themes{"qinghe"});
    EXPECT_EQ(p.selected_theme, "qinghe");
    EXPECT_EQ(p.manor_built_count(), 0);
    p.record_day(DayResult{});
    EXPECT_EQ(p.manor_built_count(), 1);
    EXPECT_TRUE(p.manor_facility_flags().chicken_coop);
    EXPECT_EQ(p.unlocked_themes, Themes{"qinghe"});
}

TEST(ThemeUnlocks, RingsOpenThemes) {
    Progression p;
    unseal(p);
    EXPECT_EQ(p.unlocked_themes, Themes{"qinghe"});
    unseal(p);  // ring 3
    EXPECT_EQ(p.unlocked_themes, (Themes{"qinghe", "creek_valley"}));
    unseal(p);
    EXPECT_FALSE(p.manor_facility_flags().grand_windmill);
    unseal(p);  // ring 5
    EXPECT_EQ(p.unlocked_themes, (Themes{"qinghe", "creek_valley", "maple_wheat"}));
    EXPECT_TRUE(p.manor_facility_flags().grand_windmill);
    unseal(p);
    unseal(p);  // ring 7
    EXPECT_EQ(p.unlocked_themes, (Themes{"qinghe", "creek_valley", "maple_wheat", "festival_manor"}));

    // A refund takes no theme back.
    ASSERT_TRUE(p.refund_tech());
    EXPECT_EQ(p.unlocked_themes.size(), 4u);
}

TEST(ThemeUnlocks, FestivalThemeOutlivesThePilgrimage) {
    // The festival node unlocks its theme whatever the ring.
    Progression q;
    q.levels.set("X3", 1);
    q.sync_theme_unlocks();
    EXPECT_EQ(q.unlocked_themes, (Themes{"qinghe", "festival_manor"}));

    q.season_cleared = true;
    q.levels.set("E4", 1);  // the carrot patch stands on the rabbit node alone
    EXPECT_TRUE(q.manor_facility_flags().carrot_patch);
    EXPECT_TRUE(q.manor_facility_flags().grand_windmill);  // through the festival theme
    ASSERT_TRUE(q.set_selected_theme("festival_manor"));
    ASSERT_TRUE(q.perform_pilgrimage().ok);
    EXPECT_EQ(q.level("X3"), 0);
    EXPECT_EQ(q.unlocked_ring, 1);
    EXPECT_EQ(q.unlocked_themes, (Themes{"qinghe", "festival_manor"}));
    EXPECT_EQ(q.selected_theme, "festival_manor");
    EXPECT_FALSE(q.manor_facility_flags().carrot_patch);
    EXPECT_TRUE(q.manor_facility_flags().grand_windmill);

    // After any pilgrimage the festival theme is every profile's.
    Progression r;
    r.season_count = 1;
    r.sync_theme_unlocks();
    EXPECT_TRUE(r.is_theme_unlocked("festival_manor"));
}

TEST(ThemeUnlocks, Selection) {
    Progression p;
    EXPECT_FALSE(p.set_selected_theme("creek_valley"));
    EXPECT_FALSE(p.set_selected_theme("lost_theme"));
    EXPECT_EQ(p.selected_theme, "qinghe");

    // An unknown id in the list still cannot be selected.
    p.unlocked_themes.push_back("lost_theme");
    EXPECT_FALSE(p.set_selected_theme("lost_theme"));

    p.unlocked_ring = 3;
    p.sync_theme_unlocks();
    EXPECT_TRUE(p.set_selected_theme("creek_valley"));
    EXPECT_EQ(p.selected_theme, "creek_valley");
    EXPECT_TRUE(p.set_selected_theme("qinghe"));

    // A locked selection read from a file falls back; a list without the first theme regains it.
    Progression q;
    q.unlocked_themes.clear();
    q.selected_theme = "maple_wheat";
    q.sync_theme_unlocks();
    EXPECT_EQ(q.unlocked_themes, Themes{"qinghe"});
    EXPECT_EQ(q.selected_theme, "qinghe");
}

}  // namespace
}  // namespace wendleby
