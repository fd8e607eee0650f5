// The settings screen's changes (applied at once and written to the settings file) and handing the settings
// to the audio manager and the input controller. Under the test profile the settings file is never written.
#include <algorithm>
#include <cmath>

#include "data/settings.hpp"
#include "engine/app.hpp"
#include "workday/game.hpp"
#include "workday/input_ctrl.hpp"

namespace wendleby {

namespace {

// A whole number from a setting's value; nullopt for anything that is no number.
std::optional<int> whole_value(const nlohmann::ordered_json& v) {
    // Booleans count as numbers here: true gives 1 and false gives 0.
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    // Truncation goes toward zero, so 1.9 gives 1 and -0.5 gives 0. The clamp comes before the
    // cast because converting a double outside the range of int is undefined behaviour.
    return int(std::clamp(std::trunc(d), -1e9, 1e9));
}

// Unlike whole_value, this has no "not a number" result: a string or null reads as false, so such
// a value switches a flag off instead of leaving it alone.
bool truth_value(const nlohmann::ordered_json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    return false;
}

}  // namespace

// An unknown key changes no setting but still runs the apply, save and click at the end.
void Game::_change_setting(const std::string& key, const nlohmann::ordered_json& value) {
    std::string_view sound = "click";
    if (key == "reset_defaults") {
        // The defaults replace the whole struct, so the active slot is carried across; a reset
        // must not point the settings at another ranch.
        const int slot = settings.active_slot;
        settings = default_settings();
        settings.active_slot = slot;
    } else if (key == "master_vol" || key == "music_vol" || key == "sfx_vol" || key == "ambience_vol") {
        double* target = key == "master_vol"  ? &settings.master_vol
                         : key == "music_vol" ? &settings.music_vol
                         : key == "sfx_vol"   ? &settings.sfx_vol
                                              : &settings.ambience_vol;
        // Volumes are kept in tenths within 0 to 1: 0.47 becomes 0.5 and 1.3 becomes 1.0. A value
        // that is no finite number leaves the old volume.
        if (value.is_number() && std::isfinite(value.get<double>())) {
            *target = std::round(std::clamp(value.get<double>(), 0.0, 1.0) * 10.0) / 10.0;
        }
    } else if (key == "fullscreen" || key == "screen_shake" || key == "barrage_enabled") {
        const bool on = truth_value(value);
        (key == "fullscreen"     ? settings.fullscreen
         : key == "screen_shake" ? settings.screen_shake
                                 : settings.barrage_enabled) = on;
        sound = on ? "toggle_on" : "toggle_off";
    } else if (key == "float_text") {
        if (const auto v = whole_value(value)) settings.float_text = std::clamp(*v, 0, 2);
        // Chosen from the stored level, so a rejected value still gets the cue that matches the
        // level in force.
        sound = settings.float_text == 0 ? "toggle_off" : "toggle_on";
    } else if (key == "touch_mode") {
        if (const auto v = whole_value(value)) settings.touch_mode = std::clamp(*v, 0, 1);
        sound = "toggle_on";
    } else if (key == "touch_sens") {
        settings.touch_sens = normalize_touch_sens(value, 2);
        settings.settings_ver = 2;
    } else if (key == "touch_offset") {
        if (const auto v = whole_value(value)) settings.touch_offset = std::clamp(*v, 0, 2);
    }
    // Applied before the cue below, so the audio manager has the new volumes first. A reset can
    // change fullscreen too, hence the window is included.
    _apply_settings(key == "fullscreen" || key == "reset_defaults");
    if (!test_profile) save_settings(settings);
    _play(sound);
    if (sub_modal == SubModal::SETTINGS) hud->show_settings(settings, state == State::MENU);
}

void Game::_apply_settings(bool apply_window) {
    if (audio) audio->apply_settings(settings);
    if (input_ctrl) input_ctrl->apply_settings(settings);
    if (apply_window && !test_profile && has_real_display() && options_.app) {
        // Compared with the window's real state, so a matching window is not switched again.
        if (options_.app->is_fullscreen() != settings.fullscreen)
            options_.app->set_fullscreen(settings.fullscreen);
    }
}

}  // namespace wendleby
