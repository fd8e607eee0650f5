// The run display feed, on every tick in every state: the clock, the stock, the coins, the wave text, the
// status line, the beat index, the stock kinds, the active species and the fever record. The texts are
// written into the controller's one feed record, so a tick allocates nothing once they have found their
// length.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/utf8.hpp"
#include "workday/game.hpp"
#include "workday/input_ctrl.hpp"
#include "workday/spawner.hpp"

namespace wendleby {

namespace {

using engine::assign_format;

// The clamp keeps a kind outside 0 to 7 from reading past the table: -1 gives entry 0 and 12 gives
// entry 7.
std::string_view species_name(int kind) {
    return Progression::ANIMALS[size_t(std::clamp(kind, 0, 7))];
}

// The "%.*s" conversion takes its precision as an int, and a string_view need not end in a zero
// byte, so every view is printed with its length beside its pointer.
int sv_len(std::string_view s) {
    return int(s.size());
}

}  // namespace

// Fills the feed in place and only then hands it to the HUD. The text and kind helpers write
// straight into feed_, so their return values can be dropped here.
void Game::_refresh() {
    const Progression& p = *profile;
    const bool in_day = state == State::ARMED || state == State::DAY || state == State::PAUSED ||
                        state == State::EXIT_CONFIRM;
    // Outside a run the clock shows the full length of a day. From arming through the results, the
    // next line replaces it with the time left, held at 0 once the clock reaches the limit.
    feed_.time_left = p.festival ? double(p.params.max_seconds) : double(p.workday_seconds());
    if (in_day || state == State::RESULTS) feed_.time_left = std::max(0.0, total_day_limit() - elapsed);
    feed_.stock = stock;
    feed_.coins = p.coins;
    _next_wave_text();
    _build_status_line();
    // Beats count 1 to 4 and wrap: pulse_count 4 gives 4 and 5 gives 1. Before the first beat and
    // outside the running day the index is 0.
    feed_.beat = state == State::DAY && pulse_count > 0 ? (pulse_count - 1) % 4 + 1 : 0;
    _hud_stock_kinds();
    // Cleared first, so that states outside the day show no active species. The results are not
    // part of in_day here, so the list is empty there too.
    feed_.active_kinds.clear();
    if (in_day) feed_.active_kinds.assign(active_species.begin(), active_species.end());

    // The record is a reference into feed_ that lives on between ticks, so every field is written
    // each time, including the zero and empty cases. With no fever set, fever_until is 0 and the
    // maximum turns the negative difference into 0 seconds left.
    FeverInfo& f = feed_.fever;
    f.unlocked = p.level("S4") >= 1;
    f.active = state == State::DAY && _fever();
    f.charge = fever_charge;
    f.max_charge = fever_max_charge();
    f.cooldown = state == State::DAY ? fever_cooldown_left() : 0.0;
    f.cooldown_max = fever_cooldown_duration();
    f.left = std::max(0.0, fever_until - elapsed);
    f.max_left = fever_duration();
    if (gifts && state == State::DAY)
        gifts->active_hud_list(f.gifts);
    else
        f.gifts.clear();

    // This must come after all the writes above, or the HUD would draw some values of the previous
    // tick.
    hud->update_run(feed_);
    area->set_position(tool);
    area_circle_radius = _radius();
    feedback->queue_redraw();
}

// Picks one message by priority. A branch that returns early wins over those below it, so moving a
// branch changes what the player sees. The text goes into feed_.detail.
void Game::_build_status_line() {
    const Progression& p = *profile;
    std::string& line = feed_.detail;
    const bool touch = input_ctrl->should_use_touch_hud_copy();
    std::string_view tool_word = "半径";
    if (p.tool_index == 1) tool_word = "套环";
    if (p.tool_index == 2) tool_word = "精剪";
    if (p.tool_index == 3) tool_word = "双掌";
    // The general hint is what remains in every state other than ARMED and DAY, since the function
    // returns before anything replaces it.
    line.assign(touch ? "单指滑屏追着动物采集 · 每四拍一次重拍" : "移动鼠标追着动物采集 · 每四拍一次重拍");

    if (state == State::ARMED) {
        // The index can already stand past the queue, for instance at 1 when only one species is
        // unlocked. The text then falls back to 10 seconds instead of reading beyond the end.
        const double delay = next_species_index < int(species_queue.size())
                                 ? p.species_entry_delay(species_queue[size_t(next_species_index)])
                                 : 10.0;
        assign_format(line,
                      touch ? "在屏幕任意处滑动开始计时，每隔 %.1f 秒进场新物种。"
                            : "在场内移动鼠标开始计时，每隔 %.1f 秒进场新物种。",
                      delay);
        return;
    }
    if (state != State::DAY) return;

    // Worked out once because each message below prints it; the cast makes the type match "%lld".
    const long long estimate = static_cast<long long>(combat->estimated_income());
    const double cycle = combat->cycle();
    // A running fever, then the twin palms' burst, take the line over from every other report.
    if (_fever()) {
        // Seconds are rounded up, so 0.2 seconds left still reads as 1.
        assign_format(line, "丰收狂热 · %d 秒 · %.2f 秒/拍 · 估价 %lld 金",
                      int(std::ceil(fever_until - elapsed)), cycle, estimate);
        return;
    }
    if (wrist_until > elapsed) {
        assign_format(line, "金穗连拍 · %.2f 秒/拍 · 估价 %lld 金", cycle, estimate);
        return;
    }
    if (elapsed < banner_until && !banner_text.empty()) {
        assign_format(line, "%s  ·  估价 %lld 金", banner_text.c_str(), estimate);
        return;
    }
    // The preview gathers its targets around the drawn circle with the same radius that is
    // printed. Both scratch members are reused from tick to tick, so their storage is kept.
    const double radius = combat->radius();
    combat->collect_targets_into(drawn_tool, radius, targets_scratch_);
    Combat::formation_badges_into(combat->evaluate_formation(targets_scratch_), badges_scratch_);
    if (badges_scratch_.empty()) {
        assign_format(line, "%.*s %.1f · %.2f秒/拍 · 估价 %lld 金", sv_len(tool_word), tool_word.data(),
                      radius, cycle, estimate);
    } else {
        assign_format(line, "[%s] %.*s %.1f · %.2f秒/拍 · 估价 %lld 金", badges_scratch_.c_str(),
                      sv_len(tool_word), tool_word.data(), radius, cycle, estimate);
    }
    // While a group of three or more is still being swept, this report overwrites the radius line
    // just built. It cannot replace a fever, burst or banner message, because those have returned
    // by now.
    if (group_size >= 3 && sweep_remaining > 0.0) {
        assign_format(line, "%s收完 %d 只 · 估价 %lld 金", is_heavy_beat ? "重拍" : "同拍", group_size,
                      estimate);
    }
}

// The result refers to feed_.wave_text, so the next call overwrites what an earlier caller holds.
const std::string& Game::_next_wave_text() {
    const Progression& p = *profile;
    std::string& out = feed_.wave_text;
    // Stays empty until a season has been counted, so each format below can print it
    // unconditionally. snprintf cuts a longer name to the buffer and still ends it with a zero
    // byte.
    char prefix[64] = "";
    if (p.season_count > 0) {
        const std::string_view s = p.season_rule().short_name;
        std::snprintf(prefix, sizeof prefix, "%.*s·", sv_len(s), s.data());
    }
    // Unlike the test in _refresh, this one includes the results, so the finished day keeps its
    // wave text there instead of the species count.
    const bool in_day = state == State::ARMED || state == State::DAY || state == State::PAUSED ||
                        state == State::EXIT_CONFIRM || state == State::RESULTS;
    if (!in_day) {
        int unlocked = 0;
        for (int kind : Spawner::SPECIES_ORDER) unlocked += spawner->species_available(kind) ? 1 : 0;
        assign_format(out, "%s%d 物种", prefix, unlocked);
    } else if (festival_day) {
        // A festival day starts with every unlocked species active and its index at the queue's
        // end, so without this earlier branch it would show the text of the last one.
        assign_format(out, "%s庆典全员", prefix);
    } else if (next_species_index < int(species_queue.size()) && std::isfinite(next_species_at)) {
        // The finite test above matters because infinity has no int value. Rounding up turns 4.2
        // seconds into 5, and an entry already due still shows 1.
        const int seconds = std::max(1, int(std::ceil(next_species_at - elapsed)));
        const std::string_view name = species_name(species_queue[size_t(next_species_index)]);
        assign_format(out, "%s%ds %.*s", prefix, seconds, sv_len(name), name.data());
    } else {
        assign_format(out, "%s全员到齐", prefix);
    }
    return out;
}

const std::vector<int>& Game::_hud_stock_kinds() {
    std::vector<int>& out = feed_.unlocked_kinds;
    out.clear();
    // The order of this table is the order in which the kinds reach the HUD.
    static constexpr std::array<int, 8> CANDIDATES = {SpriteArt::CHICKEN, SpriteArt::RABBIT, SpriteArt::GOOSE,
                                                      SpriteArt::SHEEP,   SpriteArt::LLAMA,  SpriteArt::PIG,
                                                      SpriteArt::COW,     SpriteArt::LEADER};
    for (int kind : CANDIDATES) {
        const bool unlocked =
            kind == SpriteArt::LEADER ? profile->level("E10") >= 1 : spawner->species_available(kind);
        // A kind that is not available is still listed if it is in stock or was seen today, so its
        // count does not vanish from the display.
        if (unlocked || stock[size_t(kind)] > 0 || seen[size_t(kind)]) out.push_back(kind);
    }
    // The HUD therefore gets at least one kind, even with nothing unlocked, stocked or seen.
    if (out.empty()) out.push_back(SpriteArt::CHICKEN);
    return out;
}

}  // namespace wendleby
