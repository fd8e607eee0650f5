// The root controller of the game: the two state machines, the run state of a workday that every in-day
// object reads and writes through its back-reference `game`, the start-up, the tick and the frame, the
// camera shake, the event-stepped day loop, world motion, the fever and the run display feed.
//
// The class is implemented by topic:
//   game.cpp            construction, start-up, the tick, the frame, the shake, unhandled input (the back
//                       key) and the application's lifecycle notifications
//   game_lifecycle.cpp  the workday reset, preparation and activation, the day-length queries, the profile
//                       reset
//   game_day_loop.cpp   the event-stepped day loop, the time extension and the end of the day
//   game_motion.cpp     the world sub-step and the soft separation of crowding animals
//   game_fever.cpp      the fever queries and hooks, the radius query
//   game_feed.cpp       the run display feed: clock, wave text, status line, stock kinds, fever record
//   game_sound.cpp      sound cues, the live medal check and the pause switch of the animations
//   game_title.cpp      the title plan, the title screen, the start of a day behind the iris, the tint,
//                       the festival switch and the choice of tool
//   game_settings.cpp   the settings changes and applying them
//   game_slots.cpp      saving the profile, the slot summaries, loading, creating, deleting and switching
//                       slots
//   game_settle.cpp     settlement, the results and the festival ceremony
//   game_shop.cpp       the star chart: its screen, purchases, the tech refund, the ring unseal, the filter
//   game_commands.cpp   the command dispatcher, the back key, the between-day transaction and the screen
//                       routines several commands share (sub-modals, pilgrimage, medals, themes, cores)
//   game_taptap.cpp     the channel plugin's flows: review, share and the play-eligibility gate
//
// Public members are the run state: the spawner, the harvest rules, the input controller and the effect
// drawer work on them directly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/progression.hpp"
#include "data/settings.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/rng.hpp"
#include "engine/signal.hpp"
#include "harvest/combat.hpp"
#include "harvest/gifts.hpp"
#include "workday/animal.hpp"
#include "workday/channel_plugin.hpp"
#include "workday/services.hpp"

namespace wendleby {

namespace engine {
class App;
}

class GiftBoxes;
class InputCtrl;
class Partners;
class Spawner;

class Game : public engine::Node {
  public:
    enum class State : int { MENU, ARMED, DAY, PAUSED, EXIT_CONFIRM, RESULTS, SHOP, RESET_CONFIRM };
    enum class SubModal : int {
        NONE,
        RECORDS,
        ACHIEVEMENTS,
        SAVES,
        SETTINGS,
        CREDITS,
        THEMES,
        NEW_GAME,
        DELETE_SLOT_CONFIRM,
        FESTIVAL_CEREMONY,
        PILGRIMAGE,
        GUIDE,
        TECH_REFUND,
        TAPTAP_REVIEW,
        TAPTAP_SHARE,
        TAPTAP_PLAY,
    };
    // What the day loop fires, in the order it fires events due at the same time.
    enum class DayEvent : int { DAY_END, SPECIES_ENTRY, LEADER, BATCH, REPLACEMENT, BURST_END, BEAT };

    static constexpr engine::Rect2 FIELD = Animal::FIELD;
    static constexpr double SHAKE_TIME = Combat::SHAKE_TIME;
    static constexpr engine::Vec2 WORKDAY_VIEW_CENTER{240.0, 99.0};
    static constexpr double WORKDAY_VIEW_ZOOM = 0.81;
    static constexpr double CURSOR_IDLE_THRESHOLD = 0.75;
    static constexpr std::string_view CURSOR_TEX = "assets/ui/cursor_pixel.png";
    static constexpr engine::Vec2 TOOL_START{240.0, 150.0};
    // The shortest batch interval the loop accepts from the data; a zero or negative interval would
    // otherwise schedule the next batch at the same time forever.
    static constexpr double MIN_SUPPLY_INTERVAL = 0.05;
    // Marks per second on which the world's motion steps always end, whatever the tick rate.
    static constexpr double MOTION_RATE = 60.0;

    // How the controller makes its neighbours. A factory left empty gives the do-nothing service (no audio
    // manager at all for `audio`).
    struct Services {
        std::function<std::unique_ptr<VfxService>(Game&)> vfx;
        std::function<std::unique_ptr<LandscapeService>()> landscape;
        std::function<std::unique_ptr<HudService>()> hud;
        std::function<std::unique_ptr<AudioService>()> audio;
        std::function<std::unique_ptr<TransitionService>()> transition;
    };
    // What the controller asks of the platform; tests may stand in for any of it.
    struct Platform {
        std::optional<bool> real_display;  // default: an app that runs with a window
        std::optional<bool> handheld;      // default: engine::is_handheld()
        std::function<void(int)> vibrate;  // default: engine::vibrate_handheld
        std::optional<bool> channel_build;  // default: engine::has_build_feature("channel_taptap")
        ChannelPluginLookup channel_plugin;  // default: find_channel_plugin
        std::function<bool(const std::string&)> open_url;  // default: engine::open_url
        std::optional<std::string> privacy_url;  // default: taptap_privacy_url(), the build's setting
        // The file operations the slot saves go through; default: the engine's. Tests cut a save short here.
        std::optional<SaveFileOps> save_files;
    };
    struct Options {
        Services services;
        // The app whose window the controller sets up; none (or a headless app) means no real display.
        engine::App* app = nullptr;
        Platform platform;
    };

    Game();
    explicit Game(Options options);
    ~Game() override;

    // ---- engine callbacks ----------------------------------------------------------------------------
    void _ready() override;                        // the start-up
    void _physics_process(double delta) override;  // the tick
    void _process(double delta) override;          // the frame
    void _unhandled_input(engine::InputEvent& event) override;
    void _notification(engine::Notification what) override;  // the application's lifecycle

    // ---- state machines --------------------------------------------------------------------------------
    State state = State::MENU;
    SubModal sub_modal = SubModal::NONE;
    bool instant_mode = false;
    bool started = false;  // the start-up has run

    // ---- in-day objects and scene nodes (built at start-up or with the scene) ----------------------------
    std::unique_ptr<Spawner> spawner;
    std::unique_ptr<Combat> combat;
    std::unique_ptr<VfxService> vfx;
    std::unique_ptr<InputCtrl> input_ctrl;
    std::unique_ptr<Partners> partners;  // built at start-up, its nine unit nodes on the animal layer
    AudioService* audio = nullptr;  // child node "AudioManager"; none when no audio manager was given
    TransitionService* transition = nullptr;
    HudService* hud = nullptr;  // Overlay/HUD
    LandscapeService* landscape = nullptr;
    engine::Node2D* animal_layer = nullptr;  // "Animals"
    engine::Camera2D* workday_camera = nullptr;
    engine::Node2D* area = nullptr;  // "HarvestArea": follows the circle, detects nothing
    double area_circle_radius = 0.0;
    engine::Node2D* feedback = nullptr;  // "HarvestFeedback", drawn by the effect drawer

    // ---- profile, slots and settings -------------------------------------------------------------------
    std::unique_ptr<Progression> profile;
    int active_slot = 0;
    Settings settings = default_settings();
    bool test_profile = false;
    std::map<int, ProfileDocument> test_slots;  // the in-memory slots of the test profile

    // ---- between-day members used here -------------------------------------------------------------------
    State pause_return_state = State::DAY;
    State shop_return = State::MENU;
    State reset_return = State::MENU;
    bool records_open = false;
    bool reset_from_records = false;  // the reset confirmation was opened over the medals and records
    int pending_delete_slot = -1;
    std::string pending_tech_refund;  // node awaiting the refund confirmation; empty: the season's tech
    int achievements_page = 0;
    std::string pilgrimage_tab = "pilgrimage";  // or "cores"
    std::string pilgrimage_selected_core = "SC1";
    bool pilgrimage_armed_confirm = false;
    bool themes_from_settings = false;
    bool last_festival_won = false;
    // The star chart's hand-overs, read once by the next _show_shop: the ring just unsealed (0 for none),
    // the node just bought and whether that purchase maxed it.
    int pending_unseal_ring = 0;
    std::string pending_upgrade_node;
    bool pending_upgrade_maxed = false;
    std::string notice;
    bool application_paused = false;
    // ---- the channel plugin and its play-eligibility gate (game_taptap.cpp) ---------------------------
    // What waits for play to be allowed: resuming the paused day, or beginning a day (new_slot >= 0: in
    // that fresh slot).
    struct PlayAction {
        enum class Kind { RESUME, BEGIN_DAY };
        Kind kind = Kind::RESUME;
        int new_slot = -1;
    };
    std::shared_ptr<ChannelPlugin> taptap_social;  // the plugin; none unless a channel build found it
    bool taptap_play_required = false;  // the channel build's play-eligibility gate is on
    bool taptap_play_consented = false;  // for this run only, never saved
    bool taptap_play_allowed = false;
    bool taptap_play_pending = false;
    int64_t taptap_play_request_id = 0;  // the latest request's id; the first is 1
    std::optional<PlayAction> taptap_play_action;
    // The profile as the running day began, kept while the gate is on: a day-ending verdict puts it back
    // instead of reading the slot from disk.
    std::optional<ProfileDocument> taptap_day_snapshot;

    // ---- members that live for the whole run -----------------------------------------------------------
    int run_count = 0;
    engine::Rng rng;
    engine::Rng spawn_rng;
    engine::Rng extend_rng;
    std::vector<Animal*> animal_pool;

    // ---- the run state of a workday --------------------------------------------------------------------
    double elapsed = 0.0;
    int day_seconds = 30;
    double extra_day_seconds = 0.0;
    bool festival_day = false;
    double next_pulse = Combat::MIN_BASE_CYCLE;
    double last_pulse = 0.0;
    double next_spawn = 0.0;
    double next_replacement = engine::INF;
    int replacement_queue = 0;
    std::vector<int> species_queue;
    std::vector<int> active_species;
    int next_species_index = 1;
    double next_species_at = engine::INF;
    double welcome_until = 0.0;
    int welcome_kind = -1;
    std::string banner_text;
    double banner_until = 0.0;
    double next_leader = engine::INF;
    int leaders_spawned = 0;
    int timer_mark = 0;
    engine::Vec2 tool = TOOL_START;
    engine::Vec2 drawn_tool = TOOL_START;
    engine::Vec2 mouse_origin;
    double cursor_idle_time = 0.0;
    engine::Vec2 last_cursor_pos = TOOL_START;
    int pulse_count = 0;
    bool is_heavy_beat = false;
    double strike_cycle = Combat::MIN_BASE_CYCLE;
    engine::Vec2 last_pulse_tool = TOOL_START;
    double sweep_remaining = 0.0;
    bool sweep_connected = false;
    engine::Vec2 impact_center;
    double impact_radius = 0.0;
    double impact_inner = 0.0;
    int bursts_left = 0;
    std::vector<std::array<engine::Vec2, 2>> arc_paths;
    int group_size = 0;
    double fever_until = 0.0;
    double fever_cooldown_until = 0.0;
    int fever_charge = 0;
    int fever_count = 0;
    bool fever_plume = false;
    int wrist_combo = 0;
    double wrist_until = 0.0;
    int64_t raw_value = 0;
    int64_t harvest_raw_value = 0;
    int64_t gift_direct_gold = 0;
    int64_t star_income = 0;
    int64_t plume_income = 0;
    bool group_plume = false;
    int64_t income = 0;
    int64_t group_bonus = 0;
    int64_t fever_bonus_raw = 0;
    int64_t completed_count = 0;
    int64_t largest_group = 0;
    int64_t group_events = 0;
    int64_t rares_count = 0;
    int64_t leader_count = 0;
    double best_leader = engine::INF;
    std::array<int64_t, 3> partner_damage_by_id{};
    std::array<int64_t, 3> partner_gold_by_id{};
    std::array<int64_t, 8> stock{};
    std::array<int64_t, 8> completed_by_kind{};
    std::array<int64_t, 8> golden_by_kind{};
    std::array<bool, 8> seen{};
    bool new_record = false;
    int new_achievements = 0;
    std::vector<Animal*> animals;
    std::vector<Animal*> departing;
    int serial = 0;
    std::vector<HitEffect> effects;
    double shake_remaining = 0.0;
    double shake_duration = SHAKE_TIME;
    double shake_strength = 0.0;
    double shake_seed = 0.0;
    uint64_t last_haptic_msec = 0;

    // Every event the day loop fires, with the clock at which it fired.
    engine::Signal<DayEvent, double> event_fired;

    // ---- start-up, tick, frame (game.cpp) ----------------------------------------------------------------
    void _start_up();
    void _tick(double delta);
    void _frame(double delta);
    // The camera's shake offset for the shake state now; (0, 0) when no shake runs.
    engine::Vec2 _shake_offset() const;
    void trigger_shake(double intensity, double duration, int haptic_ms = 0);
    // The point clamped to FIELD.
    static engine::Vec2 _cursor_position(engine::Vec2 point);
    // The stage-to-world transform of the workday (camera centre, zoom and the shake offset).
    engine::Transform2D _world_to_stage() const;
    engine::Vec2 _stage_to_world(engine::Vec2 stage_point) const;
    // The pointer's own position in world coordinates (not clamped).
    engine::Vec2 _mouse_world() const;
    // A real display: the app runs with a window.
    bool has_real_display() const;
    // The file operations of the slot saves (the platform's seam, else the engine's).
    const SaveFileOps& save_file_ops() const;
    // A handheld: the "mobile" build flag, or Android or iOS.
    bool is_handheld() const;
    // Monotonic milliseconds of the app's clock.
    uint64_t now_msec() const;
    engine::App* app() const { return options_.app; }

    // ---- workday lifecycle (game_lifecycle.cpp) ------------------------------------------------------
    void _reset_workday();
    void _prepare_day();
    void _activate_day();
    bool _armed_start_ready() const;
    // Deletes the active slot's files and starts over with a fresh profile on the title.
    void _reset_profile();
    double total_day_limit() const { return day_seconds + extra_day_seconds; }
    double max_extra_seconds() const;

    // ---- the day loop (game_day_loop.cpp) --------------------------------------------------------------
    // With `live_pointer` the target is the pointer's, read again on every 1/60 s mark inside the tick (the
    // tick passes it); otherwise the target holds for the whole tick.
    void _advance_day(double delta, engine::Vec2 target, bool live_pointer = false);
    double try_extend_time(const Animal& animal, bool from_partner = false);

    // ---- settlement (game_settle.cpp) ----------------------------------------------------------------
    // Seconds between the end of the day and the results screen (at once under the test profile).
    static constexpr double RESULTS_DELAY = 0.24;
    static constexpr std::string_view UNSAVED_NOTICE = "结算尚未保存";
    // 5 on a festival day, else the W2 rank within 0 to 5.
    int _duration_tier() const;
    // Pays the day into the wallet within the day caps, records it, saves and opens the results.
    void _settle();
    // The record handed to `record_day` for the day as it stands.
    DayResult _day_result(const Breakdown& breakdown) const;
    void _show_results();
    // Counts the results delay down; the frame calls it.
    void _step_results_delay(double delta);
    double results_delay = -1.0;  // seconds until the results open; negative when none is pending
    // The breakdown the day was paid by; the results show it even after the day's medals changed the
    // value bonus that a fresh breakdown would apply.
    Breakdown settled_breakdown;

    // ---- world motion (game_motion.cpp) ------------------------------------------------------------------
    void _move_world(double step);
    void _apply_soft_separation(double step);
    // The resting circle the animals avoid: `tool` once it has rested CURSOR_IDLE_THRESHOLD and the day
    // has run 1.5 s, else the point at infinity.
    engine::Vec2 _idle_circle_point() const;

    // ---- fever and radius (game_fever.cpp) ---------------------------------------------------------------
    bool _fever() const { return fever_until > elapsed; }
    int fever_max_charge() const;
    double fever_duration() const;
    double fever_cooldown_duration() const;
    double fever_cooldown_left() const;
    void add_fever_charge(int amount);
    void on_formation_triggered(const Formation& form);
    void on_fever_triggered();
    // Starts a fever now: its end, the charge back to 0, the count, confetti at the circle and the hooks.
    void start_fever();
    double _radius() const;
    // The rules above on plain values: the charge one gain adds (at least 1), and the cooldown's length.
    static int fever_charge_gain(int amount, double gift_mult, double season_mult);
    static double fever_cooldown_of(double cooldown_value, double core_reduction);

    // ---- the run display feed (game_feed.cpp) ------------------------------------------------------------
    void _refresh();
    const std::string& _next_wave_text();
    const std::vector<int>& _hud_stock_kinds();
    const RunFeed& last_feed() const { return feed_; }

    // ---- sound cues, live medals, pause switch (game_sound.cpp) ------------------------------------------
    void _play(std::string_view key, std::string_view bus = "UI", double pitch = 1.0);
    void play_gate_sound();
    void play_leader_spawn_sound();
    void play_impact_sound(int hit_count, int completed, bool had_crit = false, bool had_execute = false,
                           bool had_rare = false, bool had_leader_clear = false);
    void check_live_achievements();
    void _notify_unlocked_achievements(const std::vector<int>& ids);
    void _sync_animal_pause(bool paused);

    // ---- title and the start of a day (game_title.cpp) -----------------------------------------------
    Plan _plan() const;
    SealSummary _seal_summary() const;
    void _show_start(bool animate_intro = false);
    void _start_day_with_iris(int new_slot = -1);
    void _begin_day_with_iris(int new_slot);
    void _sync_season_tint();
    int float_text_mode() const;
    void _on_modal_critter_poked(int species);
    // Flips festival mode, saves (flipping back when that fails) and redraws the state's screen.
    void _change_festival();
    // The interface's plan_changed: only ("tool", index) at the title, results or star chart.
    void _change_plan(const std::string& kind, int index);
    // The screen of the state after a between-day action: star chart, results, else the title.
    void _redraw_state_screen();

    // ---- settings (game_settings.cpp) --------------------------------------------------------------------
    void _change_setting(const std::string& key, const nlohmann::ordered_json& value);
    void _apply_settings(bool apply_window);

    // ---- saving and the save slots (game_slots.cpp) ------------------------------------------------------
    bool _save_profile();
    std::array<SlotInfo, SLOT_COUNT> _slot_summaries() const;
    int _find_empty_slot() const;  // -1 when all three are in use
    bool _slot_in_use(int slot) const;
    void _show_saves_modal();
    void _slot_action(const std::string& action, int slot);
    // Makes target the active slot. False, with slot, settings and profile unchanged, when the outgoing
    // profile has progress and cannot be saved.
    bool _switch_to_slot(int target, bool fresh);
    void _load_active_slot(bool fresh);
    void _delete_slot(int target);

    // ---- settlement's screens (game_settle.cpp) ----------------------------------------------------------
    CeremonyInfo _ceremony_info() const;

    // ---- the star chart (game_shop.cpp) ------------------------------------------------------------------
    void _show_shop();
    void _buy(const std::string& id);  // the interface's upgrade_chosen
    void _request_tech_refund(const std::string& node_id);
    void _confirm_tech_refund();
    void _unseal_ring();
    void _toggle_filter();

    // ---- the command dispatcher and shared routines (game_commands.cpp) ---------------------------------
    static constexpr std::string_view SAVE_FAILED_NOTICE = "保存失败，请重试";
    void _command(std::string_view action);
    void _handle_back_action();
    void _close_submodal();
    void _show_pilgrimage_modal(std::string_view tab = {});
    void _show_achievements_modal(std::string_view tab);
    void _resume_day();
    void _select_theme(std::string_view theme_id);
    void _buy_core(std::string_view core_id);
    void _confirm_pilgrimage();
    void _abandon_day();

    // What a between-day transaction came to.
    enum class Change { REFUSED, SAVED, FAILED };
    // The between-day transaction: snapshot, change, save. A change that answers false was refused:
    // nothing is saved and no notice set. A failed save restores the snapshot, so that memory equals the
    // file again, and sets failure_notice. The caller reports success and redraws.
    template <typename ChangeFn>
    Change _transaction(ChangeFn&& change, std::string_view failure_notice = SAVE_FAILED_NOTICE) {
        const ProfileDocument before = profile->snapshot();
        if (!change()) return Change::REFUSED;
        if (_save_profile()) return Change::SAVED;
        profile->restore(before);
        notice = std::string(failure_notice);
        return Change::FAILED;
    }
    // ---- the channel plugin's flows (game_taptap.cpp) -----------------------------------------------------
    static constexpr std::string_view TAPTAP_PLUGIN_NAME = "WendlebyTapTap";
    // Start-up step 3: the gate from the build, and on a channel build the plugin with its signals.
    void _connect_channel_plugin();
    // Runs on_allowed at once without the gate; otherwise through the play screen and the permission check.
    void _request_play(PlayAction on_allowed);
    void _run_play_action(PlayAction action);
    void _check_taptap_play();
    bool _has_taptap_method(std::string_view method_name) const;
    void _clear_taptap_play_request();
    void _on_taptap_play_result(int64_t request_id, const std::string& result);
    static std::string_view _taptap_play_message(std::string_view result);
    void _finish_taptap_play();
    void _on_taptap_social_result(const std::string& result);
    // "taptap_review" and "taptap_share": the consent screen (TAPTAP_REVIEW or TAPTAP_SHARE).
    void _show_taptap_consent(bool review);
    void _confirm_taptap_social();
    void _open_taptap_privacy();
    // The share's title and report for the day just settled.
    std::string _taptap_share_title() const;
    std::string _taptap_share_report() const;
    // A day-ending verdict: the profile as the day began, the workday reset, nothing read or written.
    void _discard_running_day();

    // " · 解锁风貌【name】" for the last theme in the profile's list that is not in `before`, else "".
    std::string _unlocked_theme_suffix(const std::vector<std::string>& before) const;

    // ---- gifts and partners ---------------------------------------------------------------------------
    // The running gift buffs, built at start-up; with no buff running every query answers neutrally.
    std::unique_ptr<Gifts> gifts;
    double gift_beat_mult() const { return gifts ? gifts->beat_mult() : 1.0; }
    double gift_radius_mult() const { return gifts ? gifts->radius_mult() : 1.0; }
    double gift_fever_gain_mult() const { return gifts ? gifts->fever_gain_mult() : 1.0; }
    double gift_golden_spawn_mult() const { return gifts ? gifts->golden_spawn_mult() : 1.0; }
    double gift_animal_speed_mult() const { return gifts ? gifts->animal_speed_mult() : 1.0; }
    double gift_reaction_speed_mult() const { return gifts ? gifts->reaction_speed_mult() : 1.0; }
    // The gift boxes and their field objects; built at start-up.
    std::unique_ptr<GiftBoxes> gift_boxes;
    double gift_honey_speed_mult(engine::Vec2 pos) const;
    bool gift_hourglass_surge_active() const { return gifts && gifts->hourglass_surge_active(); }
    bool gift_vortex_active() const { return gifts && gifts->vortex_active(); }
    bool gift_sleep_active() const { return gifts && gifts->sleep_active(); }
    bool gift_whistle_active() const { return gifts && gifts->whistle_active(); }
    engine::Vec2 gift_lure_target() const;
    double gift_value_mult() const { return gifts ? gifts->value_mult() : 1.0; }
    double gift_damage_mult() const { return gifts ? gifts->damage_mult() : 1.0; }
    double gift_crit_bonus() const { return gifts ? gifts->crit_bonus() : 0.0; }
    double gift_panic_gold_mult() const { return gifts ? gifts->panic_gold_mult() : 1.0; }
    bool gift_heavy_every_two() const { return gifts && gifts->heavy_every_two(); }
    bool gift_chain_arc_active() const { return gifts && gifts->chain_arc_active(); }
    double gift_chain_arc_ratio() const { return gifts ? gifts->chain_arc_ratio() : 0.0; }
    int gift_group_threshold_delta() const { return gifts ? gifts->group_threshold_delta() : 0; }
    double gift_group_bonus_mult() const { return gifts ? gifts->group_bonus_mult() : 1.0; }
    double gift_bonus_star_chance() const { return gifts ? gifts->bonus_star_chance() : 0.0; }

  private:
    bool offers_hud(std::string_view op) const { return hud && hud->offers(op); }
    bool offers_landscape(std::string_view op) const { return landscape && landscape->offers(op); }
    void _end_fever();
    void _fire(DayEvent event) { event_fired.emit(event, elapsed); }
    void _build_status_line();

    struct SeparationEntry {
        double x, y, radius;
        Animal* animal;
    };

    Options options_;
    RunFeed feed_;
    std::vector<SeparationEntry> separation_scratch_;
    std::vector<int> unlocked_scratch_;
    std::vector<Animal*> targets_scratch_;
    std::string badges_scratch_;
};

}  // namespace wendleby
