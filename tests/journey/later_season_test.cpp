// The later season, by input alone, from a save the player brings (tests/fixtures/profiles/later_season.json,
// its recipe in later_season.hpp): the festival day won through play with the gift boxes and the partners
// at their top, the festival ceremony (Enter keeps the season), the results, the pilgrimage by two presses,
// the cores tab with a core bought, and the title of the second season. After every step the state, the
// screen, its focus and the slot file agree; every screen reached is drawn to
// build/debug/tests/output/journey/NN_later_name.png.
#include <cstdlib>
#include <filesystem>

#include "engine/utf8.hpp"

#include "journey/journey_steps.hpp"
#include "journey/later_season.hpp"
#include "workday/gift_boxes.hpp"

namespace wendleby::testing {
namespace {

using State = Game::State;
using SubModal = Game::SubModal;

// The recipe and the file agree; with WENDLEBY_WRITE_FIXTURES=1 the file is written from the recipe first.
TEST(JourneyFixture, LaterSeasonSave) {
    const Progression recipe = later_season_profile();
    if (const char* w = std::getenv("WENDLEBY_WRITE_FIXTURES"); w && std::string(w) == "1") {
        ASSERT_TRUE(recipe.save_profile(LATER_SEASON_FIXTURE));
        std::filesystem::remove(LATER_SEASON_FIXTURE + ".bak");
    }
    Progression read;
    ASSERT_EQ(read.load_profile(LATER_SEASON_FIXTURE, ""), ProfileSource::SLOT_FILE);
    EXPECT_EQ(read.snapshot(), recipe.snapshot()) << "rewrite it with WENDLEBY_WRITE_FIXTURES=1";
    EXPECT_TRUE(read.festival);
    EXPECT_EQ(read.unlocked_ring, 7);
    EXPECT_EQ(read.season_count, 0);
    EXPECT_FALSE(read.season_cleared);
    int bought = 0, top = 0;
    for (const CatalogNode& node : Catalog::data().nodes()) {
        bought += read.level(node.id);
        top += node.rank_count();
    }
    EXPECT_GT(bought, top * 9 / 10) << "most of the chart is bought";
    EXPECT_LT(bought, top) << "but not all of it";
}

// Where a player steers on a festival day: onto a gift box when one lies on the field, else the nearest
// animal.
Vec2 festival_point(WholeGame& g, int i) {
    const GiftBoxes& boxes = *g.game->gift_boxes;
    if (!boxes.active_boxes.empty())
        return g.game->_world_to_stage().xform(boxes.active_boxes.front().pos);
    return chase_point(g, i);
}

TEST(Journey, TheLaterSeasonByInputAlone) {
    WholeGame g({"--seed=11"}, std::nullopt, "journey", LATER_SEASON_FIXTURE, true);
    ASSERT_NE(g.hud, nullptr);
    g.shot_number = 40;  // after the first journey's pictures
    const int64_t seals_before = g.game->profile->season_seals;

    // ---- the title of the brought save -----------------------------------------------------------------
    g.frames(32);
    g.tap({240, 135});
    ASSERT_TRUE(g.frames_until([&] { return g.transition_idle() && g.title_ready(); }, 600));
    g.frames(30);
    expect_step(g, State::MENU, SubModal::NONE, "title of the later save");
    EXPECT_EQ(g.button("StartGame")->text(), "继续庆典");
    EXPECT_TRUE(g.game->profile->festival);
    g.shot("later_title");

    // ---- the festival day, won through play --------------------------------------------------------------
    g.click_on(g.button("StartGame"));
    ASSERT_TRUE(g.frames_until([&] { return day_begun(g); }, 300));
    EXPECT_TRUE(g.game->festival_day);
    EXPECT_EQ(g.game->day_seconds, 90);
    for (int i = 0; i < 20; ++i) {
        g.move(steer_point(i));
        g.frames();
    }
    expect_step(g, State::DAY, SubModal::NONE, "festival day");
    bool shot_taken = false;
    for (int i = 0; i < 9000 && g.game->state != State::RESULTS; ++i) {
        g.move(festival_point(g, i));
        g.frames();
        if (!shot_taken && g.game->elapsed > 30.0 && !g.game->gifts->active_buffs.empty()) {
            g.shot("later_festival_day");
            shot_taken = true;
        }
    }
    if (!shot_taken) g.shot("later_festival_day");
    ASSERT_EQ(g.game->state, State::RESULTS);
    EXPECT_GT(g.game->gift_boxes->opened_count, 0) << "a gift box opened by the player";
    int64_t partners = 0;
    for (const int64_t gold : g.game->partner_gold_by_id) partners += gold;
    EXPECT_GT(partners, 0) << "the partners earned their share";
    EXPECT_GE(g.game->income, g.game->profile->params.festival_goal) << "the festival won";

    // ---- the ceremony; Enter keeps the season ----------------------------------------------------------
    ASSERT_TRUE(g.frames_until([&] { return g.game->sub_modal == SubModal::FESTIVAL_CEREMONY && g.hud->panel; },
                               400));
    g.frames(40);
    expect_step(g, State::RESULTS, SubModal::FESTIVAL_CEREMONY, "ceremony");
    EXPECT_EQ(g.ribbon(), "大丰收庆典 · 通关！");
    EXPECT_EQ(g.focus_text(), "留在当前季");
    EXPECT_TRUE(g.game->profile->season_cleared);
    EXPECT_EQ(g.game->profile->ceremony_shown_season, 0);
    g.shot("later_ceremony");
    g.key(SDLK_RETURN);
    g.frames(30);
    expect_step(g, State::RESULTS, SubModal::NONE, "results after the ceremony");
    EXPECT_EQ(g.ribbon(), "庆典通关！");
    EXPECT_TRUE(g.has_label("已留在本季，可随时在「巡礼」开启下一季"));
    EXPECT_EQ(g.focus_text(), "再来一局");
    g.shot("later_results");

    // ---- the pilgrimage: the season tab, two presses ---------------------------------------------------
    g.click_on(g.button("Pilgrimage"));
    g.frames(20);
    expect_step(g, State::RESULTS, SubModal::PILGRIMAGE, "pilgrimage");
    EXPECT_EQ(g.ribbon(), "四季巡礼与星核");
    EXPECT_EQ(g.focus_name(), "PilgrimageBtn");
    const int64_t earned = g.game->profile->preview_pilgrimage().total;
    EXPECT_GT(earned, 0);
    g.shot("later_pilgrimage");
    g.click_on(g.button("PilgrimageBtn"));
    g.frames(20);
    expect_step(g, State::RESULTS, SubModal::PILGRIMAGE, "pilgrimage armed");
    EXPECT_TRUE(g.game->pilgrimage_armed_confirm);
    EXPECT_EQ(g.button("PilgrimageBtn")->text(), engine::format("确认换季并重置 (+%lld)", (long long)earned));
    EXPECT_EQ(g.focus_text(), "返回") << "armed, the focus steps back: two Enter presses never reset a season";
    EXPECT_EQ(g.game->profile->season_count, 0) << "one press only arms it";
    g.shot("later_pilgrimage_armed");
    g.tap_on(g.button("PilgrimageBtn"));
    ASSERT_TRUE(g.frames_until([&] { return g.transition_idle() && g.game->state == State::MENU; }, 400));
    g.frames(30);
    expect_step(g, State::MENU, SubModal::PILGRIMAGE, "pilgrimage made");
    EXPECT_EQ(g.game->profile->season_count, 1);
    EXPECT_EQ(g.game->profile->season_index, 1);
    EXPECT_EQ(g.game->profile->season_seals, seals_before + earned);
    EXPECT_EQ(g.game->profile->coins, 0);
    EXPECT_EQ(g.game->pilgrimage_tab, "cores");
    EXPECT_TRUE(g.find("BuyCoreBtn") != nullptr) << "the cores tab";
    g.shot("later_cores");

    // ---- a core selected and bought ----------------------------------------------------------------------
    g.click_on(g.button("CoreCard_SC5"));
    g.frames(10);
    EXPECT_EQ(g.game->pilgrimage_selected_core, "SC5");
    EXPECT_EQ(g.focus_name(), "BuyCoreBtn");
    const int64_t seals = g.game->profile->season_seals;
    g.click_on(g.button("BuyCoreBtn"));
    g.frames(20);
    expect_step(g, State::MENU, SubModal::PILGRIMAGE, "core bought");
    EXPECT_EQ(g.game->profile->core_level("SC5"), 1);
    EXPECT_EQ(g.game->profile->season_seals, seals - 5);
    EXPECT_TRUE(g.has_label("丰年星辉 已强化至 Lv1"));
    g.shot("later_core_bought");

    // ---- the title of the second season --------------------------------------------------------------------
    g.key(SDLK_ESCAPE);
    ASSERT_TRUE(g.frames_until([&] { return g.transition_idle() && g.title_ready(); }, 300));
    g.frames(30);
    expect_step(g, State::MENU, SubModal::NONE, "title of season 2");
    EXPECT_EQ(g.game->profile->season_display_name(), "夏·炽浪");
    g.shot("later_title_season2");
}

}  // namespace
}  // namespace wendleby::testing
