// What the controller calls in its neighbours: the effect drawer, the field's landscape, the transition
// layer, the audio manager and the interface. Each is an abstract interface here; the controller is handed
// factories for them (Game::Services) and falls back to the do-nothing services at the end of this file
// for any it is not given. An operation the controller only calls after asking `offers(name)` may be
// missing from a neighbour: `offers` then answers false and the call is skipped.
//
// The records the controller hands over (the run display feed, the title plan, hit records) are plain
// values defined here too.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/progression.hpp"
#include "data/settings.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/signal.hpp"
#include "harvest/combat.hpp"
#include "harvest/gifts.hpp"
#include "scenery/fx.hpp"

namespace wendleby {

class Animal;
class Game;

// One hit record of the controller's `effects` list; only the effect drawer appends, ages and clears it.
struct HitEffect {
    engine::Vec2 at;  // the animal's position at the hit
    int kind = 0;     // species id
    double age = 0.0;
    bool finished = false;   // the hit finished the animal
    engine::Vec2 away;       // unit vector from the hit's origin toward the animal
    bool collected = false;  // the hit took at least one product
    int impact_clip = Fx::HIT;
    bool burst = false;  // the record took one of the beat's bursts
};

// The fever meter's record, rebuilt every tick. A default record reads as a locked fever that has not
// charged: the meter's own defaults for anything the controller does not say.
struct FeverInfo {
    bool unlocked = false;  // the fever node S4 has a rank
    bool active = false;    // a fever runs during the day
    int charge = 0;
    int max_charge = 56;
    double cooldown = 0.0;
    double cooldown_max = 6.0;
    double left = 0.0;
    double max_left = 4.5;
    std::vector<GiftHudEntry> gifts;
};

// Everything the run display shows, handed over on every tick. The controller keeps one record and fills it
// in place, so a tick allocates nothing once the texts have found their length.
struct RunFeed {
    double time_left = 0.0;
    std::array<int64_t, 8> stock{};  // by species id
    int64_t coins = 0;
    std::string wave_text;
    std::string detail;  // the status line
    int beat = 0;        // 0 to 4
    std::vector<int> unlocked_kinds;
    std::vector<int> active_kinds;
    FeverInfo fever;
};

// The state of the next ring's seal.
struct SealSummary {
    bool all_done = true;  // no further seal (the controller always sets it)
    std::string gate_name;
    bool ready = false;
    std::string text;
};

// The record the title, results and star-chart screens are drawn from. A member left as it is reads as
// the screens' default; an empty `selected_theme` keeps the interface's theme.
struct Plan {
    int active_slot = 0;
    bool taptap_social = false;
    bool has_save = false;
    int tool_index = 0;
    std::string tool_name = "牧场手掌";
    std::vector<int> tool_ids;
    int seconds = 30;
    int64_t days = 0;
    int species_count = 1;
    std::string notice;
    bool festival = false;     // the festival is unlocked
    bool festival_on = false;  // festival mode is switched on
    int64_t festival_goal = 15000000;  // the controller always sets it from the catalog
    int64_t season_count = 0;
    std::string season_short;
    int64_t season_seals = 0;
    std::string selected_theme;
    bool pilgrimage_unlocked = false;
    bool can_pilgrimage = false;
    std::array<InfoText, 3> currency_infos;  // coins, stars, plumes
    SealSummary seal;
    int affordable_count = 0;
    Breakdown breakdown;
};

// What the results screen shows of a settled day.
struct ResultsInfo {
    std::array<int64_t, 8> stock{};   // products gathered by species id
    std::array<int64_t, 3> payout{};  // the day's gold, stars and plumes, after the caps
    CurrencyAmounts wallet;           // the profile's wallet after the payout
    int64_t group_bonus = 0;
    std::string notice;
    bool new_record = false;
    int new_achievements = 0;
    bool festival = false;      // the day was a festival day
    bool festival_won = false;  // the day's gold reached the festival goal
    Plan plan;                  // carries the day's breakdown
};

// What the festival-clear ceremony shows; the defaults are what the screen reads for a missing field.
struct CeremonyInfo {
    int64_t season_count = 0;  // pilgrimages made so far; the season's number is this plus 1
    std::string season_name = "首季·原野";
    std::string next_season_name = "夏·炽浪";
    std::string next_season_summary;
    int64_t season_days = 1;  // workdays of this season, the day just settled included
    int64_t festival_gold = 0;
    int64_t festival_goal = 15000000;
    PilgrimagePreview preview;  // the harvest seals a pilgrimage would pay now
    std::string notice;         // not shown
};

// --- the effect drawer -------------------------------------------------------------------------------------

// Paints the day's effects, the harvest circle and the tool on the feedback node. It writes only the
// controller's `effects` and `bursts_left`.
class VfxService {
  public:
    virtual ~VfxService() = default;
    virtual void step(double delta) = 0;
    virtual void draw(engine::Canvas& canvas) = 0;
    virtual void clear() = 0;
    virtual void add_hit_effect(const Animal& animal, engine::Vec2 away, bool collected, bool complete,
                                int impact_clip = Fx::HIT) = 0;
    virtual void add_callout(engine::Vec2 at, std::string_view text, engine::Color color) = 0;
    virtual void add_number(engine::Vec2 at, std::string_view text, engine::Color color,
                            std::string_view style = "normal") = 0;
    virtual void emit_animal_trail(const Animal& animal) = 0;
    virtual void add_partner_strike(engine::Vec2 origin, engine::Vec2 target_pos, int partner_kind,
                                    engine::Color color, engine::Vec2 splash_pos = engine::Vec2::inf()) = 0;
    virtual void add_time_orb(engine::Vec2 origin) = 0;
    virtual void burst_confetti(engine::Vec2 origin, int count) = 0;
};

// --- the field's landscape ---------------------------------------------------------------------------------

// The scene node of the field's scenery, placed under the controller and put back at (0, 0) every frame.
// "step_live", "apply_theme_and_manor" and "apply_season_tint" are asked for before they are called.
class LandscapeService : public engine::Node2D {
  public:
    LandscapeService() : engine::Node2D("Landscape") {}
    virtual bool offers(std::string_view operation) const = 0;
    virtual void step_live(double delta, bool is_fever) = 0;
    virtual void begin_road_day() = 0;
    virtual void apply_theme_and_manor(std::string_view theme_id, const ManorFlags& manor_flags) = 0;
    virtual void apply_season_tint(int season_index, bool active) = 0;
};

// --- the transition layer ----------------------------------------------------------------------------------

// Boot splash, iris wipe and warm fade over everything. In instant mode each runs its actions at once and
// shows nothing. A request while another transition runs is ignored and neither of its actions runs. It is a
// drawing layer of its own, so the real one can lie above every interface layer.
class TransitionService : public engine::CanvasLayer {
  public:
    using Action = std::function<void()>;
    TransitionService() : engine::CanvasLayer("Transition") {}
    virtual void setup(bool is_instant) = 0;
    virtual bool is_busy() const = 0;
    virtual void play_boot_splash(Action on_done) = 0;
    virtual void play_iris_transition(Action on_midpoint, Action on_done = {},
                                      engine::Vec2 centre = {0.5, 0.55}) = 0;
    virtual void play_warm_fade(Action on_midpoint, Action on_done = {}) = 0;
    // Ends the iris's closing sparkle at once (it outlives the wipe by about a second): a screen opened
    // over the day must not show it on top.
    virtual void stop_sparkle() {}
};

// --- the audio manager -------------------------------------------------------------------------------------

class AudioService : public engine::Node {
  public:
    AudioService() : engine::Node("AudioManager") {}
    virtual void setup(bool is_silent) = 0;
    virtual void apply_settings(const Settings& settings) = 0;
    virtual void set_music_track(std::string_view track, bool immediate = false,
                                 bool advance_playlist = false) = 0;
    virtual void start_workday_music(bool is_festival, bool rotate_day_song = true,
                                     std::string_view theme_id = "qinghe", int season_intro_index = -1) = 0;
    virtual void resume_workday_music() = 0;
    virtual void set_ducked(bool is_ducked) = 0;
    virtual void set_ambience_active(bool active) = 0;
    virtual void stop_all_sfx() = 0;
    virtual void play_sfx(std::string_view key, std::string_view bus = "SFX", double volume_db = 0.0,
                          double pitch = 1.0, double jitter = 0.04, double min_gap = 0.045) = 0;
    virtual void play_tool_impact(int tool_index, bool is_heavy, int hit_count, int completed, bool had_crit,
                                  bool had_execute, bool had_rare, bool had_leader_clear) = 0;
    virtual std::string current_track() const = 0;
};

// --- the interface -----------------------------------------------------------------------------------------

// The interface over the workday. It never changes game state: what the player does comes back through
// the six signals. "show_species_banner", "clear_run_effects", "flash_clock_extend",
// "trigger_fever_barrage", "enqueue_achievement_toast" and "set_active_theme" are asked for first.
// The screens between days have do-nothing bodies here, so an interface that does not draw one yet
// still stands in for the whole service. Every "from_title" is true exactly when the controller is on
// the title (state MENU).
class HudService : public engine::Control {
  public:
    HudService() : engine::Control("HUD") {}

    engine::Signal<std::string> command;
    engine::Signal<std::string> upgrade_chosen;
    engine::Signal<std::string, int> plan_changed;
    engine::Signal<std::string, int> slot_action;
    engine::Signal<std::string, nlohmann::ordered_json> setting_changed;
    engine::Signal<int> critter_poked;

    // Every screen in its final state without animation.
    bool instant_ui_anim = false;

    virtual bool offers(std::string_view operation) const = 0;
    virtual void update_run(const RunFeed& feed) = 0;
    virtual void show_guide_toast(std::string_view text, double duration = 4.0) = 0;
    virtual void show_species_banner(int kind, std::string_view text) = 0;
    virtual void clear_run_effects() = 0;
    virtual void flash_clock_extend(double total_extra, double max_extra) = 0;
    virtual void trigger_fever_barrage(int duration_sec) = 0;
    virtual void enqueue_achievement_toast(int medal_idx, std::string_view title, std::string_view desc) = 0;
    virtual void set_active_theme(std::string_view theme_id) = 0;
    virtual void apply_safe_layout() = 0;
    virtual void hide_modal() = 0;
    virtual void show_start(const Plan& plan, bool animate_intro = false) = 0;
    virtual void show_pause(std::string_view message = "随时可调整设置或返回当前牧场") = 0;
    virtual void show_settings(const Settings& settings, bool from_title = true) = 0;
    virtual void show_results(const ResultsInfo& info) = 0;

    // The fly-to targets of the effect drawer, in HUD coordinates: the stock slot of a species (the first
    // slot's centre when it has none) and the clock ("clock_target_pos" is asked for first).
    virtual engine::Vec2 stock_target_pos(int /*kind*/) const { return {166, 20}; }
    virtual engine::Vec2 clock_target_pos() const { return {126, 14}; }

    // ---- the screens between days ------------------------------------------------------------------------
    // Asks whether to end the day; sends "pause_back" and "abandon".
    virtual void show_exit_confirmation() {}
    // Sends "cancel_reset" and "confirm_reset".
    virtual void show_reset_confirmation(bool /*from_title*/ = false) {}
    // With an empty slot (0 or more) offers to start there ("new_and_start"), else the saves and a reset.
    virtual void show_new_game(int /*empty_slot*/, int /*active_slot*/) {}
    // One card per slot: "load" and "delete" for a used one, "new" for an empty one.
    virtual void show_saves(const std::array<SlotInfo, 3>& /*slots*/, int /*active_slot*/) {}
    // Sends "cancel_delete_slot" and "confirm_delete_slot".
    virtual void show_delete_slot_confirmation(int /*slot*/) {}
    // Back sends "credits_back".
    virtual void show_credits(bool /*from_title*/ = true) {}
    // Theme cards send "select_theme:" and an id; back "themes_back" when from_settings, else
    // "close_submodal".
    virtual void show_themes(const Progression& /*profile*/, bool /*from_title*/ = true,
                             bool /*from_settings*/ = true) {}
    // The guidebook on "animals", "tools" or "gifts" (anything else shows "animals").
    virtual void show_guidebook(const Progression& /*profile*/, std::string_view /*section*/) {}
    // The medals and records screen on "achievements" or "records"; it reads the profile's records, days,
    // total_play_seconds, achievements and codex.
    virtual void show_achievements_and_records(const Progression& /*profile*/, std::string_view /*tab*/,
                                               int /*page*/, bool /*from_title*/) {}
    // Sends "ceremony_stay" and "ceremony_pilgrimage".
    virtual void show_festival_ceremony(const CeremonyInfo& /*info*/) {}
    // The pilgrimage on its "pilgrimage" (season) or "cores" tab.
    virtual void show_pilgrimage(const Progression& /*profile*/, std::string_view /*tab*/,
                                 std::string_view /*selected_core*/, bool /*confirm_armed*/,
                                 std::string_view /*notice*/, bool /*from_title*/) {}
    // Opens the star chart, or sets it up again in place when it is open (its view reset when
    // unseal_ring > 0).
    virtual void show_astrolabe(const Progression& /*profile*/, const Plan& /*plan*/, std::string_view /*notice*/,
                                int /*unseal_ring*/ = 0, std::string_view /*onboarding_tip*/ = {},
                                bool /*auto_focus_gate*/ = false, std::string_view /*upgraded_node*/ = {},
                                bool /*upgraded_maxed*/ = false) {}
    // Sends "close_submodal" and "confirm_tech_refund"; an empty node id is the whole season's tech.
    virtual void show_tech_refund(const Progression& /*profile*/, std::string_view /*node_id*/,
                                  const RefundPreview& /*preview*/) {}
    // The consent before the player is handed to TapTap: the store review (from the title) or sharing
    // the harvest (from the results). Sends "taptap_privacy", "close_submodal", "confirm_taptap_social".
    virtual void show_taptap_confirmation(bool /*review*/) {}
    // The play-eligibility screen: one message line; "返回" ("close_submodal"), "隐私政策"
    // ("taptap_privacy") and, when button_text is not empty, a button with it ("confirm_taptap_play").
    virtual void show_taptap_play(std::string_view /*message*/, std::string_view /*button_text*/,
                                  bool /*from_title*/) {}
};

// --- the do-nothing services -------------------------------------------------------------------------------
// The controller's stand-ins for a neighbour it was not given: every call does nothing, every optional
// operation is reported missing, and the transition layer runs its actions at once.

class NullVfx final : public VfxService {
  public:
    void step(double) override {}
    void draw(engine::Canvas&) override {}
    void clear() override {}
    void add_hit_effect(const Animal&, engine::Vec2, bool, bool, int) override {}
    void add_callout(engine::Vec2, std::string_view, engine::Color) override {}
    void add_number(engine::Vec2, std::string_view, engine::Color, std::string_view) override {}
    void emit_animal_trail(const Animal&) override {}
    void add_partner_strike(engine::Vec2, engine::Vec2, int, engine::Color, engine::Vec2) override {}
    void add_time_orb(engine::Vec2) override {}
    void burst_confetti(engine::Vec2, int) override {}
};

class NullLandscape final : public LandscapeService {
  public:
    bool offers(std::string_view) const override { return false; }
    void step_live(double, bool) override {}
    void begin_road_day() override {}
    void apply_theme_and_manor(std::string_view, const ManorFlags&) override {}
    void apply_season_tint(int, bool) override {}
};

class InstantTransition final : public TransitionService {
  public:
    void setup(bool) override {}
    bool is_busy() const override { return false; }
    void play_boot_splash(Action on_done) override {
        if (on_done) on_done();
    }
    void play_iris_transition(Action on_midpoint, Action on_done, engine::Vec2) override {
        if (on_midpoint) on_midpoint();
        if (on_done) on_done();
    }
    void play_warm_fade(Action on_midpoint, Action on_done) override {
        if (on_midpoint) on_midpoint();
        if (on_done) on_done();
    }
};

class NullHud final : public HudService {
  public:
    bool offers(std::string_view) const override { return false; }
    void update_run(const RunFeed&) override {}
    void show_guide_toast(std::string_view, double) override {}
    void show_species_banner(int, std::string_view) override {}
    void clear_run_effects() override {}
    void flash_clock_extend(double, double) override {}
    void trigger_fever_barrage(int) override {}
    void enqueue_achievement_toast(int, std::string_view, std::string_view) override {}
    void set_active_theme(std::string_view) override {}
    void apply_safe_layout() override {}
    void hide_modal() override {}
    void show_start(const Plan&, bool) override {}
    void show_pause(std::string_view) override {}
    void show_settings(const Settings&, bool) override {}
    void show_results(const ResultsInfo&) override {}
    engine::Vec2 stock_target_pos(int) const override { return {166, 20}; }
    void show_exit_confirmation() override {}
    void show_reset_confirmation(bool) override {}
    void show_new_game(int, int) override {}
    void show_saves(const std::array<SlotInfo, 3>&, int) override {}
    void show_delete_slot_confirmation(int) override {}
    void show_credits(bool) override {}
    void show_themes(const Progression&, bool, bool) override {}
    void show_guidebook(const Progression&, std::string_view) override {}
    void show_achievements_and_records(const Progression&, std::string_view, int, bool) override {}
    void show_festival_ceremony(const CeremonyInfo&) override {}
    void show_pilgrimage(const Progression&, std::string_view, std::string_view, bool, std::string_view,
                         bool) override {}
    void show_astrolabe(const Progression&, const Plan&, std::string_view, int, std::string_view, bool,
                        std::string_view, bool) override {}
    void show_tech_refund(const Progression&, std::string_view, const RefundPreview&) override {}
    void show_taptap_confirmation(bool) override {}
    void show_taptap_play(std::string_view, std::string_view, bool) override {}
};

}  // namespace wendleby
