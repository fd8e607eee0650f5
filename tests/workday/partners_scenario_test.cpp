// The partners in a whole workday of the real controller, headless under the test profile: a profile with
// every partner at family level 3 loaded from its fixture save, the echo clones switched on and off in the
// middle of the day, the circle steered by mouse (and by direct touch in a second run), a pause and a
// resume, settlement with the partners' share of the day. The same mouse day gives the same strikes,
// sounds, tallies and payout at 30 and 60 ticks a second and at 144 frames a second. A picture of the
// units hunting among animals is kept for review (partners.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "engine/app.hpp"
#include "workday/input_ctrl.hpp"
#include "workday/spawner.hpp"
#include "workday/fakes.hpp"
#include "workday/partners.hpp"

namespace wendleby {
namespace {

using engine::Vec2;

const std::string FIXTURE = std::string(WENDLEBY_TEST_FIXTURES) + "/profiles/partners_level3.json";

// Grass under the field, so the picture reads as the workday does.
class GrassField : public LandscapeService {
  public:
    bool offers(std::string_view) const override { return false; }
    void step_live(double, bool) override {}
    void begin_road_day() override {}
    void apply_theme_and_manor(std::string_view, const ManorFlags&) override {}
    void apply_season_tint(int, bool) override {}
    void _draw(engine::Canvas& canvas) override {
        canvas.draw_rect({-100, -200, 700, 600}, color_rgb(0x5c9e4f));
        engine::Rng rng(1861);
        for (int i = 0; i < 1400; ++i) {
            const Vec2 p{std::floor(rng.randf_range(-60, 560)), std::floor(rng.randf_range(-80, 360))};
            const bool light = rng.randf() < 0.5;
            canvas.draw_rect({p.x, p.y, 1, 2}, color_rgb(light ? 0x8cc265 : 0x3f7a4a));
        }
    }
};

struct RunConfig {
    int ticks_per_second = 60;
    double frame_dt = 0.0;  // 0: one frame per tick
    bool touch = false;
    bool pause = true;
};

struct DayRecord {
    std::vector<std::string> strikes;
    std::vector<std::string> sounds;  // every sound effect of the day
    std::vector<std::string> partner_sounds;
    std::array<int64_t, 3> damage{}, gold{};
    std::array<int64_t, 8> stock{};
    std::array<int64_t, 3> payout{};
    Breakdown breakdown;
    nlohmann::ordered_json partner_records;
    bool clones_seen = false;
    bool paused_still = false;
    double max_tool_error = 0.0;
};

// The pointer's walk: a point on the field for every half second.
Vec2 walk_point(int k) {
    return {110.0 + double((k * 53) % 260), 100.0 + double((k * 37) % 100)};
}

DayRecord run_day(const RunConfig& rc) {
    DayRecord out;
    testing::TempDataDir dir;
    testing::ScopedArgs args({"--demo-test", "--seed=314"});
    // The fixture stands in slot 0 of the data directory, as a player would copy it there.
    std::filesystem::copy_file(FIXTURE, dir.path + "wendleby_incremental.json");
    engine::App app;
    engine::AppConfig config;
    config.headless = true;
    config.ticks_per_second = rc.ticks_per_second;
    EXPECT_TRUE(app.init(config));
    app.use_manual_clock();
    app.set_render_enabled(false);
    testing::CallLog log;
    testing::FakeHud* hud = nullptr;
    Game::Options options;
    options.services.vfx = [&log](Game& g) { return std::make_unique<testing::FakeVfx>(g, log); };
    options.services.hud = [&log, &hud] {
        auto h = std::make_unique<testing::FakeHud>(log, testing::ALL_HUD_OPS);
        hud = h.get();
        return h;
    };
    options.services.audio = [&log] { return std::make_unique<testing::FakeAudio>(log); };
    Game* g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    // The test profile reads no file at start-up: the fixture is loaded by hand.
    EXPECT_NE(g->profile->load_profile("wendleby_incremental.json", ""), ProfileSource{});
    EXPECT_EQ(g->partners->active_unit_count(Partners::DOG), 2);
    EXPECT_EQ(g->partners->active_unit_count(Partners::CAT), 2);
    EXPECT_EQ(g->partners->active_unit_count(Partners::BIRD), 2);
    // No gift boxes drop yet: the test gives the controller its gifts and switches the clones itself.
    g->gifts = std::make_unique<Gifts>(1.0);
    if (rc.touch) g->hud->setting_changed.emit("touch_mode", 1);

    auto step = [&] {
        if (rc.frame_dt > 0.0) {
            app.step_frames(1, rc.frame_dt);
        } else {
            app.step_ticks(1);
        }
    };
    auto point_at = [&](Vec2 world) {
        const Vec2 stage = g->_world_to_stage().xform(world);
        if (rc.touch) {
            app.inject(engine::InputEvent::drag(stage, {}, 0));
        } else {
            app.inject(engine::InputEvent::mouse_motion(stage, {3, 3}));
        }
    };
    g->_command("start");
    EXPECT_EQ(g->state, Game::State::ARMED);
    if (rc.touch) {
        app.inject(engine::InputEvent::touch(g->_world_to_stage().xform({240, 150}), 0, true));
        step();
        point_at({250, 150});
    } else {
        point_at(walk_point(0));
    }
    int mark = 1;  // the next half second at which the test acts (the first point is given above)
    for (int i = 0; i < 200 * 144 && g->state != Game::State::RESULTS; ++i) {
        step();
        if (g->state != Game::State::DAY) continue;
        if (g->elapsed + 1e-9 < 0.5 * mark) continue;
        // Acting only on half seconds, which are tick ends at every rate.
        EXPECT_NEAR(g->elapsed, 0.5 * mark, 1e-9);
        if (mark > 1) {
            // Direct touch lifts the circle a little above the finger: the circle keeps within that.
            const Vec2 want = Game::_cursor_position(rc.touch ? g->input_ctrl->lifted_point(walk_point(mark - 1))
                                                              : walk_point(mark - 1));
            out.max_tool_error = std::max(out.max_tool_error, g->tool.distance_to(want));
        }
        point_at(walk_point(mark));
        if (mark == 16) g->gifts->active_buffs.push_back({"partner_clones", 10.0, 10.0});
        if (mark == 32) g->gifts->active_buffs.clear();
        if (mark == 20) out.clones_seen = g->partners->unit_nodes[6]->visible();
        if (mark == 24 && rc.pause) {
            g->_command("pause");
            EXPECT_EQ(g->state, Game::State::PAUSED);
            const Vec2 dog = g->partners->positions[0];
            const double clock = g->elapsed;
            for (int f = 0; f < 30; ++f) app.step_frames(1, 1.0 / 60.0);
            out.paused_still = g->partners->positions[0] == dog && g->elapsed == clock &&
                               !g->partners->unit_nodes[0]->sprite->is_playing();
            g->_command("resume");
            EXPECT_EQ(g->state, Game::State::DAY);
            // The pause let go of every finger: the player touches the field again where it left off.
            if (rc.touch)
                app.inject(engine::InputEvent::touch(g->_world_to_stage().xform(walk_point(mark)), 0, true));
        }
        ++mark;
    }
    EXPECT_EQ(g->state, Game::State::RESULTS);
    out.strikes = log.with_prefix("vfx.add_partner_strike(");
    out.sounds = log.with_prefix("audio.play_sfx(");
    for (const std::string& s : out.sounds)
        if (s.starts_with("audio.play_sfx(dog,") || s.starts_with("audio.play_sfx(cat,") ||
            s.starts_with("audio.play_sfx(bird,"))
            out.partner_sounds.push_back(s);
    out.damage = g->partner_damage_by_id;
    out.gold = g->partner_gold_by_id;
    out.stock = g->stock;
    if (hud && !hud->results.empty()) {
        out.payout = hud->results.back().payout;
        out.breakdown = hud->results.back().plan.breakdown;
    }
    for (const char* key : {"partner_gold", "partner_mvp_counts"})
        if (g->profile->records.contains(key)) out.partner_records[key] = g->profile->records[key];
    return out;
}

TEST(PartnersScenario, ThePartnersHuntThroughADayAndShareItsPay) {
    const DayRecord day = run_day({});
    EXPECT_TRUE(day.clones_seen);
    EXPECT_TRUE(day.paused_still);
    EXPECT_LT(day.max_tool_error, 1e-9);
    for (size_t pid = 0; pid < 3; ++pid) {
        EXPECT_GT(day.damage[pid], 0) << pid;
        EXPECT_GT(day.gold[pid], 0) << pid;
    }
    // Clones strike in gold; the first strikes of the day are the partners' own colours.
    EXPECT_TRUE(std::any_of(day.strikes.begin(), day.strikes.end(),
                            [](const std::string& s) { return s.find(",ffe37d,") != std::string::npos; }));
    EXPECT_GE(day.partner_sounds.size(), 4u);  // the greeting and throttled attack sounds
    EXPECT_EQ(day.partner_sounds.front(), "audio.play_sfx(dog,SFX,-7.5,1.04,0.05,0.5)");
    // Settlement: the partners' share never exceeds the day's total, and the most valuable is named.
    const Breakdown& b = day.breakdown;
    EXPECT_GT(b.total, 0);
    const int64_t share = std::accumulate(b.partner_gold.begin(), b.partner_gold.end(), int64_t{0});
    EXPECT_GT(share, 0);
    EXPECT_LE(share, b.total);
    EXPECT_GE(b.partner_mvp, 0);
    EXPECT_GT(b.partner_gold[size_t(b.partner_mvp)], 0);
    EXPECT_EQ(day.payout[0], b.total);
    // The day record took them into the profile's records.
    ASSERT_TRUE(day.partner_records.contains("partner_gold"));
    for (size_t pid = 0; pid < 3; ++pid)
        EXPECT_EQ(day.partner_records["partner_gold"][pid].get<int64_t>(), b.partner_gold[pid]) << pid;
    EXPECT_EQ(day.partner_records["partner_mvp_counts"][size_t(b.partner_mvp)].get<int64_t>(), 1);
}

TEST(PartnersScenario, DirectTouchSteersTheSameHunt) {
    RunConfig rc;
    rc.touch = true;
    const DayRecord day = run_day(rc);
    EXPECT_TRUE(day.paused_still);
    EXPECT_LT(day.max_tool_error, 1e-9);
    for (size_t pid = 0; pid < 3; ++pid) EXPECT_GT(day.gold[pid], 0) << pid;
    EXPECT_GE(day.breakdown.partner_mvp, 0);
}

TEST(PartnersScenario, TheSameDayAtEveryTickAndFrameRate) {
    RunConfig at60;
    const DayRecord a = run_day(at60);
    EXPECT_GT(a.strikes.size(), 30u);  // the partners take nearly everything that enters the field
    EXPECT_TRUE(std::any_of(a.strikes.begin(), a.strikes.end(),
                            [](const std::string& s) { return !s.ends_with(",-)"); }));
    RunConfig at30 = at60;
    at30.ticks_per_second = 30;
    RunConfig at144 = at60;
    at144.frame_dt = 1.0 / 144.0;
    for (const RunConfig& rc : {at30, at144}) {
        const DayRecord b = run_day(rc);
        const std::string what = rc.frame_dt > 0 ? "144 frames a second" : "30 ticks a second";
        ASSERT_EQ(b.strikes.size(), a.strikes.size()) << what;
        for (size_t i = 0; i < a.strikes.size(); ++i) ASSERT_EQ(b.strikes[i], a.strikes[i]) << what << " #" << i;
        EXPECT_EQ(b.sounds, a.sounds) << what;
        EXPECT_EQ(b.damage, a.damage) << what;
        EXPECT_EQ(b.gold, a.gold) << what;
        EXPECT_EQ(b.stock, a.stock) << what;
        EXPECT_EQ(b.payout, a.payout) << what;
    }
}

// --- the picture -------------------------------------------------------------------------------------------

TEST(PartnersScenario, PictureOfTheUnitsHuntingAmongAnimals) {
    testing::ScopedArgs args({"--demo-test", "--seed=8"});
    engine::App app;
    engine::AppConfig config;
    config.headless = true;
    config.density = 1;
    ASSERT_TRUE(app.init(config));
    app.use_manual_clock();
    Game::Options options;
    options.services.landscape = [] { return std::make_unique<GrassField>(); };
    Game* g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    for (const char* n : {"S2", "S9", "S10"}) g->profile->set_stat_level(n, 1);
    for (const char* n : {"P1", "P2", "P3"}) g->profile->set_stat_level(n, 3);
    for (const char* n : {"E4", "E5", "E6"}) g->profile->set_stat_level(n, 1);
    g->run_count = 1;
    g->_prepare_day();
    ASSERT_EQ(g->state, Game::State::DAY);
    // The clones' buff goes in after the day's reset, which clears the running buffs.
    g->gifts->active_buffs.push_back({"partner_clones", 10.0, 10.0});
    g->spawner->clear_animals();
    struct Put {
        int kind;
        Vec2 at;
    };
    const Put field[] = {{SpriteArt::SHEEP, {130, 120}},  {SpriteArt::CHICKEN, {205, 116}},
                         {SpriteArt::RABBIT, {282, 118}}, {SpriteArt::GOOSE, {352, 124}},
                         {SpriteArt::COW, {245, 186}},    {SpriteArt::CHICKEN, {140, 188}},
                         {SpriteArt::SHEEP, {345, 192}}};
    std::vector<Animal*> animals;
    for (const Put& p : field) animals.push_back(g->spawner->spawn(p.kind, p.at, 60.0));
    g->tool = {240, 150};
    Partners& p = *g->partners;
    p.step(1.0 / 60.0);  // the clones come out
    // Each unit beside an animal, the cats mid-pounce; the first bird hovers over the cow in front of it.
    const Vec2 at[9] = {{153, 126}, {222, 122}, {246, 182}, {304, 122}, {332, 128}, {176, 194},
                        {108, 168}, {196, 160}, {322, 186}};
    for (size_t uid = 0; uid < 9; ++uid) {
        p.positions[uid] = at[uid];
        p.cooldowns[uid] = 100.0;
        p.action_timers[uid] = uid % 3 == 1 ? 0.09 : 0.0;
    }
    for (int i = 0; i < 12; ++i) p.step(1.0 / 120.0);
    // The world holds still for the picture: the frames only draw.
    g->state = Game::State::PAUSED;
    app.step_frames(2, 1.0 / 60.0);
    app.render_now();
    std::filesystem::create_directories(WENDLEBY_TEST_OUTPUT);
    EXPECT_TRUE(app.save_stage_png(std::string(WENDLEBY_TEST_OUTPUT) + "/partners.png"));
    for (const PartnerUnit* n : p.unit_nodes) EXPECT_TRUE(n->visible()) << n->name();

    // Probe: a second bird drawn at scale 1 shows the sheet's red times 1.15 (its tone goes above 1).
    if (!engine::load_texture(SpriteArt::PARTNER_BIRD_SHEET)) return;  // no art in this build
    engine::App probe;
    ASSERT_TRUE(probe.init(config));
    probe.use_manual_clock();
    auto* bird = probe.tree().root()->make_child<ArtSprite>();
    bird->set_frames(SpriteArt::partner_bird_frames());
    bird->set_centered(false);
    bird->set_animation("fly_right");
    bird->set_tone(Partners::UNIT_COAT_TINTS[5]);
    probe.step_frames(1, 1.0 / 60.0);
    probe.render_now();
    int w = 0, h = 0;
    const std::vector<uint8_t> px = probe.read_stage_rgba(&w, &h);
    const engine::TextureRegion* frame = bird->current_region();
    ASSERT_TRUE(frame && frame->texture);
    const engine::TextureRef sheet = frame->texture;
    int checked = 0;
    for (int y = 0; y < frame->src.h && checked < 40; ++y) {
        for (int x = 0; x < frame->src.w && checked < 40; ++x) {
            const engine::Color src = sheet->pixel(frame->src.x + x, frame->src.y + y);
            if (src.a < 0.999f || src.r < 0.2f) continue;
            const uint8_t* d = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const double want = std::min(255.0, std::round(src.r * 255.0) * 1.15);
            EXPECT_NEAR(double(d[0]), want, 2.0) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace wendleby
