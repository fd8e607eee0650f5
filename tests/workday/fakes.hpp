// Recording stand-ins for the controller's neighbours. Every call is written to one shared log as
// "service.operation(arguments)", in the order the calls came, so a test can assert both what was called
// and in which order. GameRig builds a controller with these fakes inside a bare scene tree on a manual
// clock, without a window.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "engine/scene_tree.hpp"
#include "scenery/landscape.hpp"
#include "scenery/vfx.hpp"
#include "workday/animal.hpp"
#include "workday/game.hpp"
#include "workday/input_ctrl.hpp"
#include "workday/services.hpp"
#include "workday/spawner.hpp"

namespace wendleby::testing {

// %g keeps six significant digits and drops trailing zeros, so 1.0 is logged as "1" and 0.62 as
// "0.62". Expected strings in tests must be written in that form.
inline std::string fmt_num(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}
// Twelve significant digits, for logs that two runs must reproduce.
inline std::string fmt_fine(double v) {
    // Twelve digits at their longest, with sign, point and exponent, take about 20 characters,
    // well inside the buffer.
    char b[64];
    std::snprintf(b, sizeof b, "%.12g", v);
    return b;
}

// One instance is shared by reference between the fakes, so an entry's place in the list is also
// its order across services. It grows until clear() is called.
struct CallLog {
    std::vector<std::string> calls;

    void add(std::string call) { calls.push_back(std::move(call)); }
    void clear() { calls.clear(); }
    // The calls that start with prefix, in order.
    std::vector<std::string> with_prefix(std::string_view prefix) const {
        // Returns copies, so the result stays valid after the log is cleared or grows.
        std::vector<std::string> out;
        // compare() cuts the range at the end of the entry, so an entry shorter than the prefix
        // simply does not match. An empty prefix matches every entry.
        for (const auto& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }
    // End the prefix with "(" to count a single operation: "hud.show_taptap_" would count the
    // confirmation and the play screen together.
    size_t count(std::string_view prefix) const { return with_prefix(prefix).size(); }
    // Position of the first call equal to `call`, or -1.
    long index_of(std::string_view call) const {
        // The result is signed so that -1 can mean absent. When comparing two positions, check for
        // -1 first, because a call that never came would otherwise look like the earliest one.
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call) return long(i);
        return -1;
    }
    // Position of the first call starting with prefix, or -1.
    long index_of_prefix(std::string_view prefix) const {
        // Use this one when the arguments don't matter or can't be known in advance.
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].compare(0, prefix.size(), prefix) == 0) return long(i);
        return -1;
    }
};

// Effects are recorded, not drawn. The fake keeps references to the controller and the log, so
// both must outlive it.
class FakeVfx : public VfxService {
  public:
    FakeVfx(Game& g, CallLog& log) : game(g), log_(log) {}
    // Read when a partner strike is logged, to stamp the entry with the day clock.
    Game& game;
    // Steps are counted and summed instead of logged, so frame-by-frame calls don't bury the
    // events a test looks for.
    int steps = 0;
    double stepped = 0.0;
    void step(double delta) override {
        ++steps;
        stepped += delta;
    }
    void draw(engine::Canvas&) override {}
    void clear() override { log_.add("vfx.clear()"); }
    // The position is left out. Flags go through std::to_string as integers and appear as 0 or 1.
    void add_hit_effect(const Animal& a, engine::Vec2, bool collected, bool complete, int clip) override {
        log_.add("vfx.add_hit_effect(" + std::to_string(a.serial) + "," + std::to_string(collected) + "," +
                 std::to_string(complete) + "," + std::to_string(clip) + ")");
    }
    // Only the text is kept; a test cannot check a callout's place or colour from this entry.
    void add_callout(engine::Vec2, std::string_view text, engine::Color) override {
        log_.add("vfx.add_callout(" + std::string(text) + ")");
    }
    // The text is written as it comes, without escaping, so a comma inside it looks like an
    // argument separator.
    void add_number(engine::Vec2 at, std::string_view text, engine::Color c,
                    std::string_view style) override {
        log_.add("vfx.add_number(" + fmt_num(at.x) + "," + fmt_num(at.y) + "," + std::string(text) + "," +
                 c.to_hex() + "," + std::string(style) + ")");
    }
    // The serial identifies the animal, which lets a test tell whose trail was drawn.
    void emit_animal_trail(const Animal& a) override {
        log_.add("vfx.emit_animal_trail(" + std::to_string(a.serial) + ")");
    }
    // Logs the day clock, both positions, the colour and the splash point ("-" for none), so traces of two
    // runs can be compared.
    void add_partner_strike(engine::Vec2 origin, engine::Vec2 target, int kind, engine::Color c,
                            engine::Vec2 splash) override {
        // A splash point that is not finite means the strike has none. "-" keeps the entry
        // readable and marks it apart from a real splash at 0,0.
        const std::string at = splash.is_finite() ? fmt_fine(splash.x) + "," + fmt_fine(splash.y) : "-";
        log_.add("vfx.add_partner_strike(" + std::to_string(kind) + "," + fmt_fine(game.elapsed) + "," +
                 fmt_fine(origin.x) + "," + fmt_fine(origin.y) + "," + fmt_fine(target.x) + "," +
                 fmt_fine(target.y) + "," + c.to_hex() + "," + at + ")");
    }
    void add_time_orb(engine::Vec2 o) override {
        log_.add("vfx.add_time_orb(" + fmt_num(o.x) + "," + fmt_num(o.y) + ")");
    }
    // The count alone is logged; the burst's origin is dropped.
    void burst_confetti(engine::Vec2, int count) override {
        log_.add("vfx.burst_confetti(" + std::to_string(count) + ")");
    }

  private:
    CallLog& log_;
};

// The offered set decides which optional operations the controller is told exist. It affects only
// offers(): an operation left out is still logged or counted if it is called.
class FakeLandscape : public LandscapeService {
  public:
    FakeLandscape(CallLog& log, std::set<std::string> offered) : offered_(std::move(offered)), log_(log) {}
    int live_steps = 0;
    // The set holds std::string with the default ordering, which cannot look up a string_view,
    // hence the conversion.
    bool offers(std::string_view op) const override { return offered_.count(std::string(op)) > 0; }
    // Called once per live step, so it is counted instead of logged, and only the latest fever
    // flag is kept.
    void step_live(double, bool is_fever) override {
        ++live_steps;
        last_fever = is_fever;
    }
    void begin_road_day() override { log_.add("landscape.begin_road_day()"); }
    // The manor flags are not recorded; the entry carries the theme alone.
    void apply_theme_and_manor(std::string_view theme, const ManorFlags&) override {
        log_.add("landscape.apply_theme_and_manor(" + std::string(theme) + ")");
    }
    // Logs the season as a number and then the active flag, for example
    // "landscape.apply_season_tint(2,1)".
    void apply_season_tint(int season, bool active) override {
        log_.add("landscape.apply_season_tint(" + std::to_string(season) + "," + std::to_string(active) +
                 ")");
    }
    // Stays false until the first live step, so check live_steps before reading anything into it.
    bool last_fever = false;

  private:
    std::set<std::string> offered_;
    CallLog& log_;
};

// Runs both actions of every transition at once, like instant mode; `busy` makes it refuse requests.
// With `hold` on, an iris or a fade keeps its actions until release() (is_busy is true meanwhile).
class FakeTransition : public TransitionService {
  public:
    explicit FakeTransition(CallLog& log) : log_(log) {}
    // Set by a test to imitate a transition already under way. Requests are then logged but their
    // actions are dropped.
    bool busy = false;
    // Switching this off does not run what is already held; only release() does that.
    bool hold = false;
    void setup(bool instant) override { log_.add("transition.setup(" + std::to_string(instant) + ")"); }
    // A held transition counts as busy too, so the controller sees the same state as in the middle
    // of a real animation.
    bool is_busy() const override { return busy || !held_.empty(); }
    // The splash ignores `hold` and finishes at once, so a rig with `hold` on can still get
    // through its start.
    void play_boot_splash(Action done) override {
        log_.add("transition.play_boot_splash()");
        if (!busy && done) done();
    }
    // The entry is written before the request can be refused, so the log shows what was asked for,
    // not what ran.
    void play_iris_transition(Action mid, Action done, engine::Vec2) override {
        log_.add("transition.play_iris_transition()");
        run(std::move(mid), std::move(done));
    }
    void play_warm_fade(Action mid, Action done) override {
        log_.add("transition.play_warm_fade()");
        run(std::move(mid), std::move(done));
    }
    // Runs the held transition's actions.
    void release() {
        // The list is moved out and emptied before any action runs. An action may ask for another
        // transition, which would otherwise be refused as busy or would change the list during the
        // loop.
        std::vector<std::pair<Action, Action>> held = std::move(held_);
        held_.clear();
        // If `hold` is still on, a transition requested by one of these actions is kept for the
        // next release().
        for (auto& [mid, done] : held) {
            if (mid) mid();
            if (done) done();
        }
    }

  private:
    // The shared path for irises and fades: refuse, keep, or run at once.
    void run(Action mid, Action done) {
        // A refused request loses both actions; they are neither queued nor called later.
        if (is_busy()) return;
        // Because a held transition makes is_busy() true, the list never has more than one pair.
        if (hold) {
            held_.emplace_back(std::move(mid), std::move(done));
            return;
        }
        // The order matches a real transition: `mid` changes the scene while it is covered, `done`
        // follows once it is open again. Nothing is marked busy here, so a transition requested
        // inside `mid` runs completely before the outer `done`.
        if (mid) mid();
        if (done) done();
    }
    std::vector<std::pair<Action, Action>> held_;
    CallLog& log_;
};

// Nothing is played. The log takes the requests, and `track` keeps just enough state for the
// controller to ask what is on.
class FakeAudio : public AudioService {
  public:
    explicit FakeAudio(CallLog& log) : log_(log) {}
    // Empty until music is requested. Only set_music_track() and start_workday_music() change it.
    std::string track;
    void setup(bool silent) override { log_.add("audio.setup(" + std::to_string(silent) + ")"); }
    // The master volume stands for the whole settings record in the log; a change to any other
    // setting does not show.
    void apply_settings(const Settings& s) override {
        log_.add("audio.apply_settings(" + fmt_num(s.master_vol) + ")");
    }
    void set_music_track(std::string_view t, bool immediate, bool advance) override {
        log_.add("audio.set_music_track(" + std::string(t) + "," + std::to_string(immediate) + "," +
                 std::to_string(advance) + ")");
        track = std::string(t);
    }
    // Starting the workday music also sets the track name, "fever" for a festival and "day"
    // otherwise, so current_track() agrees with what was asked for.
    void start_workday_music(bool festival, bool rotate, std::string_view theme, int intro) override {
        log_.add("audio.start_workday_music(" + std::to_string(festival) + "," + std::to_string(rotate) +
                 "," + std::string(theme) + "," + std::to_string(intro) + ")");
        track = festival ? "fever" : "day";
    }
    // Leaves `track` as it was, so a test that changed the track earlier still reads that name
    // after a resume.
    void resume_workday_music() override { log_.add("audio.resume_workday_music()"); }
    void set_ducked(bool d) override { log_.add("audio.set_ducked(" + std::to_string(d) + ")"); }
    void set_ambience_active(bool a) override {
        log_.add("audio.set_ambience_active(" + std::to_string(a) + ")");
    }
    void stop_all_sfx() override { log_.add("audio.stop_all_sfx()"); }
    // The four numbers come in the order volume in dB, pitch, jitter, gap. They use the short
    // number format, so a pitch of 1.0 reads "1".
    void play_sfx(std::string_view key, std::string_view bus, double db, double pitch, double jitter,
                  double gap) override {
        log_.add("audio.play_sfx(" + std::string(key) + "," + std::string(bus) + "," + fmt_num(db) + "," +
                 fmt_num(pitch) + "," + fmt_num(jitter) + "," + fmt_num(gap) + ")");
    }
    // After the tool come heavy, hits, completed, crit, exec, rare and leader. The flags are 0 or
    // 1 and look like small counts, so mind the positions when writing an expected entry.
    void play_tool_impact(int tool, bool heavy, int hits, int completed, bool crit, bool exec, bool rare,
                          bool leader) override {
        log_.add("audio.play_tool_impact(" + std::to_string(tool) + "," + std::to_string(heavy) + "," +
                 std::to_string(hits) + "," + std::to_string(completed) + "," + std::to_string(crit) + "," +
                 std::to_string(exec) + "," + std::to_string(rare) + "," + std::to_string(leader) + ")");
    }
    std::string current_track() const override { return track; }

  private:
    CallLog& log_;
};

// Screens are logged with their simple arguments, while larger records such as plans, results and
// ceremonies are kept as values for a test to inspect. As with the landscape, `offered_` affects
// only what offers() answers.
class FakeHud : public HudService {
  public:
    FakeHud(CallLog& log, std::set<std::string> offered) : offered_(std::move(offered)), log_(log) {}
    int feeds = 0;
    // Overwritten by each update. Check that `feeds` is above zero before reading it, since it
    // holds default values until then.
    RunFeed last;
    std::vector<RunFeed> feeds_kept;  // filled only while keep_feeds is on
    // Turn it on before the ticks of interest; earlier feeds are not recovered. It is off by
    // default because a long run would store a copy of the feed for every update.
    bool keep_feeds = false;

    bool offers(std::string_view op) const override { return offered_.count(std::string(op)) > 0; }
    // The fly-to targets follow a stage placed at `target_origin` with `target_scale`; every species
    // flies to `stock_point` (the first slot's centre), the orbs to `clock_point` (stage coordinates).
    engine::Vec2 target_origin;
    // With origin (10, 5) and scale 2, the stock point (166, 20) becomes (342, 45). Changing the
    // origin or the scale in the middle of a test imitates a moved or resized stage.
    double target_scale = 1.0;
    engine::Vec2 stock_point{166.0, 20.0};
    engine::Vec2 clock_point{126.0, 14.0};
    // The species is ignored, so all products fly to the same slot.
    engine::Vec2 stock_target_pos(int) const override { return target_origin + stock_point * target_scale; }
    engine::Vec2 clock_target_pos() const override { return target_origin + clock_point * target_scale; }
    // The log entry has no values; read them from `last`. It does take a place in the shared log,
    // so calls.back() may be this entry instead of the event a test expects.
    void update_run(const RunFeed& feed) override {
        ++feeds;
        last = feed;
        if (keep_feeds) feeds_kept.push_back(feed);
        log_.add("hud.update_run()");
    }
    void show_guide_toast(std::string_view text, double duration) override {
        log_.add("hud.show_guide_toast(" + std::string(text) + "," + fmt_num(duration) + ")");
    }
    void show_species_banner(int kind, std::string_view text) override {
        log_.add("hud.show_species_banner(" + std::to_string(kind) + "," + std::string(text) + ")");
    }
    void clear_run_effects() override { log_.add("hud.clear_run_effects()"); }
    void flash_clock_extend(double total, double max) override {
        log_.add("hud.flash_clock_extend(" + fmt_num(total) + "," + fmt_num(max) + ")");
    }
    void trigger_fever_barrage(int s) override {
        log_.add("hud.trigger_fever_barrage(" + std::to_string(s) + ")");
    }
    // The third argument is dropped, so an entry identifies the achievement by index and title
    // only.
    void enqueue_achievement_toast(int idx, std::string_view title, std::string_view) override {
        log_.add("hud.enqueue_achievement_toast(" + std::to_string(idx) + "," + std::string(title) + ")");
    }
    void set_active_theme(std::string_view t) override {
        log_.add("hud.set_active_theme(" + std::string(t) + ")");
    }
    void apply_safe_layout() override { log_.add("hud.apply_safe_layout()"); }
    void hide_modal() override { log_.add("hud.hide_modal()"); }
    // The plan is copied before the call is logged, and show_astrolabe() overwrites the same copy.
    // last_plan therefore belongs to whichever of the two screens was shown last.
    void show_start(const Plan& plan, bool animate) override {
        last_plan = plan;
        log_.add("hud.show_start(" + std::to_string(animate) + ")");
    }
    void show_pause(std::string_view message) override {
        log_.add("hud.show_pause(" + std::string(message) + ")");
    }
    void show_settings(const Settings&, bool from_title) override {
        log_.add("hud.show_settings(" + std::to_string(from_title) + ")");
    }
    // Results are collected in order, one for each call, so a test over several days can compare
    // them.
    void show_results(const ResultsInfo& info) override {
        results.push_back(info);
        log_.add("hud.show_results()");
    }
    // The screens between days, each logged with its arguments (flags as 0 or 1).
    void show_exit_confirmation() override { log_.add("hud.show_exit_confirmation()"); }
    void show_reset_confirmation(bool from_title) override {
        log_.add("hud.show_reset_confirmation(" + std::to_string(from_title) + ")");
    }
    // The empty slot comes first, then the active one; swapping them gives an entry that still
    // looks plausible.
    void show_new_game(int empty_slot, int active_slot) override {
        log_.add("hud.show_new_game(" + std::to_string(empty_slot) + "," + std::to_string(active_slot) + ")");
    }
    // The slots as one digit each: 1 in use, 0 empty.
    void show_saves(const std::array<SlotInfo, 3>& slots, int active_slot) override {
        last_slots = slots;
        std::string used;
        // With the first and third slots in use this gives "101", followed by the active slot in
        // the entry.
        for (const SlotInfo& s : slots) used += s.exists ? '1' : '0';
        log_.add("hud.show_saves(" + used + "," + std::to_string(active_slot) + ")");
    }
    void show_delete_slot_confirmation(int slot) override {
        log_.add("hud.show_delete_slot_confirmation(" + std::to_string(slot) + ")");
    }
    void show_credits(bool from_title) override {
        log_.add("hud.show_credits(" + std::to_string(from_title) + ")");
    }
    // The two flags tell where the screen was opened from, and so which screen closing it should
    // lead back to.
    void show_themes(const Progression&, bool from_title, bool from_settings) override {
        log_.add("hud.show_themes(" + std::to_string(from_title) + "," + std::to_string(from_settings) + ")");
    }
    // The progression is not logged, here or on the other screens that take it; check the
    // controller's own state for that.
    void show_guidebook(const Progression&, std::string_view section) override {
        log_.add("hud.show_guidebook(" + std::string(section) + ")");
    }
    void show_achievements_and_records(const Progression&, std::string_view tab, int page,
                                       bool from_title) override {
        log_.add("hud.show_achievements_and_records(" + std::string(tab) + "," + std::to_string(page) + "," +
                 std::to_string(from_title) + ")");
    }
    void show_festival_ceremony(const CeremonyInfo& info) override {
        ceremonies.push_back(info);
        log_.add("hud.show_festival_ceremony()");
    }
    // An empty notice leaves nothing between its commas, so expected strings need the two commas
    // side by side.
    void show_pilgrimage(const Progression&, std::string_view tab, std::string_view core, bool armed,
                         std::string_view notice, bool from_title) override {
        log_.add("hud.show_pilgrimage(" + std::string(tab) + "," + std::string(core) + "," +
                 std::to_string(armed) + "," + std::string(notice) + "," + std::to_string(from_title) + ")");
    }
    // The logged order is notice, ring, tip, gate focus, node, maxed. The plan is not in the entry
    // and must be read from last_plan.
    void show_astrolabe(const Progression&, const Plan& plan, std::string_view notice, int unseal_ring,
                        std::string_view tip, bool focus_gate, std::string_view node, bool maxed) override {
        last_plan = plan;
        log_.add("hud.show_astrolabe(" + std::string(notice) + "," + std::to_string(unseal_ring) + "," +
                 std::string(tip) + "," + std::to_string(focus_gate) + "," + std::string(node) + "," +
                 std::to_string(maxed) + ")");
    }
    // Of the preview only the number of ranks is logged.
    void show_tech_refund(const Progression&, std::string_view node_id, const RefundPreview& preview) override {
        log_.add("hud.show_tech_refund(" + std::string(node_id) + "," + std::to_string(preview.ranks) + ")");
    }
    void show_taptap_confirmation(bool review) override {
        log_.add("hud.show_taptap_confirmation(" + std::to_string(review) + ")");
    }
    // A screen without a button logs an empty field, as in "hud.show_taptap_play(message,,1)".
    void show_taptap_play(std::string_view message, std::string_view button, bool from_title) override {
        log_.add("hud.show_taptap_play(" + std::string(message) + "," + std::string(button) + "," +
                 std::to_string(from_title) + ")");
    }
    Plan last_plan;
    std::vector<ResultsInfo> results;
    std::vector<CeremonyInfo> ceremonies;
    // The braces give the slots default values, so reading them before show_saves() is well
    // defined.
    std::array<SlotInfo, 3> last_slots{};

  private:
    std::set<std::string> offered_;
    CallLog& log_;
};

// A recording channel plugin. It may lack either signal or any operation, may offer an operation only
// through the native probe, and answers inside a call (the on_* hooks) or later (answer, social). Every
// call is kept with its arguments, as "operation(arguments)".
class FakeChannelPlugin : public ChannelPlugin {
  public:
    // This is the plugin's own list, not the rig's shared log, so the order between plugin calls
    // and HUD calls can't be read from it.
    std::vector<std::string> calls;
    // A complete plugin by default. Erase a name to imitate one that lacks the operation.
    std::set<std::string> methods = {"open_review", "share_harvest", "request_play_permission",
                                     "cancel_play_permission"};
    // Erase a name here to imitate a plugin without that signal.
    std::set<std::string> signals = {"social_result", "play_result"};
    // Together with `probed` this models an operation that has_method() denies but the native
    // probe confirms: take the name out of `methods`, put it into `probed` and set this flag.
    bool probe = false;            // offers the native probe
    std::set<std::string> probed;  // what the probe says yes to
    // When set, these hooks run inside the call itself, before it returns to the controller. That
    // covers a plugin that answers at once; leave them empty and use answer() for a later reply.
    std::function<void(FakeChannelPlugin&, int64_t)> on_request, on_cancel;
    std::function<void(FakeChannelPlugin&)> on_review;
    // Zero until the first request. Tests pass it to answer() to reply to the current request.
    int64_t last_request = 0;

    void open_review() override {
        calls.push_back("open_review()");
        if (on_review) on_review(*this);
    }
    void share_harvest(const std::string& title, const std::string& report) override {
        calls.push_back("share_harvest(" + title + "," + report + ")");
    }
    void request_play_permission(int64_t id) override {
        calls.push_back("request_play_permission(" + std::to_string(id) + ")");
        // Stored before the hook runs, so a hook that reads last_request sees the new id and not
        // the previous one.
        last_request = id;
        if (on_request) on_request(*this, id);
    }
    // A cancel leaves last_request as it was, so a test can still send an answer for the cancelled
    // id and check what the controller does with it.
    void cancel_play_permission(int64_t id) override {
        calls.push_back("cancel_play_permission(" + std::to_string(id) + ")");
        if (on_cancel) on_cancel(*this, id);
    }
    // This is only what the plugin reports. Erasing a name changes the answer here, not what the
    // operation does when called.
    bool has_method(std::string_view name) const override { return methods.count(std::string(name)) > 0; }
    bool offers_native_probe() const override { return probe; }
    // Independent of `probe`: the names are answered even while offers_native_probe() says no.
    bool native_probe(std::string_view name) const override { return probed.count(std::string(name)) > 0; }
    bool has_signal(std::string_view name) const override { return signals.count(std::string(name)) > 0; }

    // The id is free to choose, so a test can send an outdated one, and the word may be one the
    // controller does not know.
    void answer(int64_t id, const std::string& word) { play_result.emit(id, word); }
    void social(const std::string& word) { social_result.emit(word); }
    // Counts within the plugin's own calls, by prefix, with the same rule as CallLog::count().
    size_t count(std::string_view prefix) const {
        return size_t(std::count_if(calls.begin(), calls.end(),
                                    [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }));
    }
};

// A channel build whose platform finds `plugin` (none: the plugin is absent); the agreement page opens
// through `opened` when given.
inline Game::Platform channel_platform(std::shared_ptr<ChannelPlugin> plugin,
                                       std::vector<std::string>* opened = nullptr,
                                       std::string privacy_url = "https://example.invalid/privacy") {
    Game::Platform p;
    p.channel_build = true;
    // The lambda holds the shared pointer by value, so the plugin lives as long as any copy of
    // this platform does. Names other than the expected one give null, so a wrong lookup shows up
    // as an absent plugin.
    p.channel_plugin = [plugin](std::string_view name) {
        return name == Game::TAPTAP_PLUGIN_NAME ? plugin : nullptr;
    };
    p.privacy_url = std::move(privacy_url);
    // Without a list, open_url keeps the platform's default.
    if (opened) {
        // Only the pointer is captured, so the list must outlive the platform. Returning true
        // reports each page as opened.
        p.open_url = [opened](const std::string& url) {
            opened->push_back(url);
            return true;
        };
    }
    return p;
}

// The default for a HUD that offers every optional operation the rig knows. Copy it and erase
// names to test how the controller does without one.
inline const std::set<std::string> ALL_HUD_OPS = {"show_species_banner",       "clear_run_effects",
                                                  "flash_clock_extend",        "trigger_fever_barrage",
                                                  "enqueue_achievement_toast", "set_active_theme",
                                                  "clock_target_pos"};
// The same for the landscape. An optional operation added to the controller must be listed here as
// well, or the fakes will report it as missing.
inline const std::set<std::string> ALL_LANDSCAPE_OPS = {"step_live", "apply_theme_and_manor",
                                                        "apply_season_tint"};

// Sets the program's user arguments for one test and puts the old ones back afterwards.
class ScopedArgs {
  public:
    // The old arguments are saved in the initialiser, before the body replaces them. Scopes that
    // overlap must end in reverse order, or the wrong list is put back.
    explicit ScopedArgs(std::vector<std::string> args) : saved_(engine::user_args()) { set(std::move(args)); }
    ~ScopedArgs() { set(saved_); }

  private:
    static void set(std::vector<std::string> args) {
        // The arguments are passed on in the form main() receives them, so a program name has to
        // stand in front. The saved list goes through the same path when it is restored.
        args.insert(args.begin(), "wendleby_tests");
        std::vector<char*> argv;
        // The pointers refer to the strings in `args`, so the list must not change after this
        // loop. They are valid only until set() returns.
        for (auto& a : args) argv.push_back(a.data());
        engine::set_user_args(int(argv.size()), argv.data());
    }
    std::vector<std::string> saved_;
};

// A fresh, empty per-user data directory for one test; the override is cleared afterwards.
class TempDataDir {
  public:
    TempDataDir() {
        // mkdtemp() writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/wendleby_game_XXXXXX";
        const char* made = mkdtemp(tmpl);
        // The closing slash lets the destructor join the path and a file name directly.
        path = made ? std::string(made) + "/" : std::string();
        engine::set_user_data_dir(path);
    }
    ~TempDataDir() {
        // rmdir() works only on an empty directory, so the files go first. The override is cleared
        // last.
        for (const auto& f : files()) std::remove((path + f).c_str());
        ::rmdir(path.c_str());
        engine::set_user_data_dir("");
    }
    // The names of the files in the directory, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        // A directory that cannot be opened gives an empty list.
        if (DIR* d = ::opendir(path.c_str())) {
            while (const dirent* e = ::readdir(d)) {
                const std::string name = e->d_name;
                // readdir() also reports the directory itself and its parent, which must not reach
                // the destructor's delete loop.
                if (name != "." && name != "..") out.push_back(name);
            }
            ::closedir(d);
        }
        // readdir() promises no order; sorting lets a test compare the list with a fixed one.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string path;
};

// What a test may change before the rig is built. The constructor reads it once, so later changes
// have no effect.
struct RigConfig {
    // Giving a list replaces this one as a whole. A test that drops "--demo-test" must repeat the
    // seed if it still wants a fixed run.
    std::vector<std::string> args = {"--demo-test", "--seed=7"};
    std::set<std::string> hud_ops = ALL_HUD_OPS;
    std::set<std::string> landscape_ops = ALL_LANDSCAPE_OPS;
    // Ignored when `audio` is given. With neither, no audio factory is installed.
    bool with_audio = true;
    // The real effect drawer instead of the recording one (scenario and effect tests).
    bool real_vfx = false;
    // The landscape_ops set has no effect then, and the rig's `landscape` pointer stays null.
    bool real_landscape = false;  // the game's own Landscape instead of the recording fake
    // Left at its defaults, the game uses the platform's own lookups; channel_platform() builds
    // one with a plugin.
    Game::Platform platform;
    std::function<std::unique_ptr<AudioService>()> audio;  // another audio manager than the recording fake
};

// A controller with recording fakes in a bare scene tree on a manual millisecond clock.
class GameRig {
  public:
    // The program arguments are already in force here, because args_ is the first member, so the
    // controller reads them when it is built. The factories are filled in first, then the game is
    // created and handed to the tree.
    explicit GameRig(RigConfig config = {}) : args_(config.args) {
        // This and the factories below capture the rig's address, so a rig must not be moved or
        // copied once it is built.
        tree.set_clock([this] { return now_msec; });
        Game::Options options;
        options.platform = config.platform;
        if (config.real_vfx) {
            options.services.vfx = [this](Game& g) -> std::unique_ptr<VfxService> {
                auto v = std::make_unique<Vfx>(g);
                // The game owns the service; the rig keeps a plain pointer for tests. `vfx` stays
                // null in this branch, so a test with real effects must use real_vfx.
                real_vfx = v.get();
                return v;
            };
        } else {
            options.services.vfx = [this](Game& g) -> std::unique_ptr<VfxService> {
                auto v = std::make_unique<FakeVfx>(g, log);
                vfx = v.get();
                return v;
            };
        }
        // Copied out because `config` is gone once the constructor returns, while the factory
        // keeps its own set.
        const auto landscape_ops = config.landscape_ops;
        options.services.landscape = [this, landscape_ops] {
            auto l = std::make_unique<FakeLandscape>(log, landscape_ops);
            landscape = l.get();
            return l;
        };
        // Replaces the fake's factory set just above, which is then never run.
        if (config.real_landscape) {
            options.services.landscape = [this] {
                auto l = std::make_unique<Landscape>();
                real_landscape = l.get();
                return l;
            };
        }
        // A copy for the same reason as the landscape's.
        const auto hud_ops = config.hud_ops;
        options.services.hud = [this, hud_ops] {
            auto h = std::make_unique<FakeHud>(log, hud_ops);
            hud = h.get();
            return h;
        };
        // A custom manager comes first, then the fake, then none. The rig's `audio` pointer is set
        // only for the fake, so check it before use in other set-ups.
        if (config.audio) {
            options.services.audio = config.audio;
        } else if (config.with_audio) {
            options.services.audio = [this] {
                auto a = std::make_unique<FakeAudio>(log);
                audio = a.get();
                return a;
            };
        }
        options.services.transition = [this] {
            auto t = std::make_unique<FakeTransition>(log);
            transition = t.get();
            return t;
        };
        auto g = std::make_unique<Game>(std::move(options));
        // Taken before the next line moves the ownership into the tree; the pointer stays valid as
        // long as the tree keeps the node.
        game_ptr = g.get();
        tree.root()->add_child(std::move(g));
    }

    Game& game() { return *game_ptr; }

    // One fixed-rate tick of dt seconds (the clock moves with it), then one frame.
    void tick(double dt = 1.0 / 60.0) {
        // The time is summed in seconds and converted afresh each tick. Adding whole milliseconds
        // would lose 0.67 ms at every 1/60 s step.
        clock_s += dt;
        // The small surplus guards the cut to whole milliseconds: a sum that lands at 1999.9999999
        // must read 2000, not 1999. The clock is set before both frames, so code in either sees
        // the new time.
        now_msec = uint64_t(clock_s * 1000.0 + 1e-6);
        tree.physics_frame(dt);
        tree.process_frame(dt);
    }
    // Runs n full ticks whatever happens in between, even if the day ends on the way.
    void ticks(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) tick(dt);
    }
    // Ticks until the day clock reaches t (or the day ends).
    void run_day_until(double t, double dt = 1.0 / 60.0) {
        while (game().state == Game::State::DAY && game().elapsed + 1e-9 < t) tick(dt);
    }
    // Starts a day straight away: the day is prepared and activated, bypassing the armed wait.
    void start_day() {
        // Makes sure at least one run is counted without lowering a higher count that a test has
        // set.
        game().run_count = std::max(game().run_count, 1);
        game()._prepare_day();
    }
    void move_mouse(engine::Vec2 world) {
        // Tests think in world coordinates but input arrives in stage coordinates, so the point is
        // converted with the game's transform at this moment. If the view moves afterwards, the
        // same world point needs a new call.
        const engine::Vec2 stage = game()._world_to_stage().xform(world);
        // The second vector is a fixed (3, 3), not the distance from the last pointer position.
        tree.push_input(engine::InputEvent::mouse_motion(stage, {3, 3}));
    }
    // For tests that build their own input events, such as presses, at a world point.
    engine::Vec2 stage_of(engine::Vec2 world) { return game()._world_to_stage().xform(world); }

    // The order of the members matters. They are destroyed from the last to the first, so the tree
    // and the services in it go while the log they refer to still exists, and the old arguments
    // come back at the very end.
    ScopedArgs args_;
    CallLog log;
    engine::SceneTree tree;
    // Starts in step with clock_s, 1.0 s being 1000 ms. A test that sets one by hand must set the
    // other too, since tick() recomputes this from clock_s.
    uint64_t now_msec = 1000;
    double clock_s = 1.0;
    Game* game_ptr = nullptr;
    // This and the pointers below don't own anything. Each is set when its factory runs and stays
    // null if the configuration chose another service.
    FakeVfx* vfx = nullptr;
    Vfx* real_vfx = nullptr;
    FakeLandscape* landscape = nullptr;
    Landscape* real_landscape = nullptr;
    FakeHud* hud = nullptr;
    FakeAudio* audio = nullptr;
    FakeTransition* transition = nullptr;
};

}  // namespace wendleby::testing
