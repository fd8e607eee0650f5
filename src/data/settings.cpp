// The settings record: defaults, reading with validation, and the atomic write.
#include "data/settings.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/document_fields.hpp"

namespace wendleby {

namespace {

namespace df = document_fields;
using Json = nlohmann::ordered_json;

// Has to equal the default of Settings::touch_sens, because a missing key keeps the field's
// default while an unusable value gets this constant.
constexpr double kTouchSensDefault = 1.2;
constexpr double kTouchSensMin = 0.6;
constexpr double kTouchSensMax = 2.4;
// The old three-step scale of version 1, by index.
constexpr std::array<double, 3> kOldTouchScale{1.0, 1.2, 1.5};

// A volume: a finite number clamped to [0, 1] and snapped; anything else keeps the default.
double read_volume(const Json& data, std::string_view key, double fallback) {
    const std::optional<double> v = df::finite(df::member(data, key));
    // Clamping comes first, so a stored 1.7 ends at 1.0 and a 0.84 at 0.8.
    return v ? df::snap_tenth(std::clamp(*v, 0.0, 1.0)) : fallback;
}

// A whole number in [minimum, maximum]; fallback only when the key is missing.
int read_whole(const Json& data, std::string_view key, int minimum, int maximum, int fallback) {
    const Json* field = df::member(data, key);
    // A key that is present but unusable goes through df::bounded, so it does not take the
    // fallback path.
    return field == nullptr ? fallback : int(df::bounded(field, minimum, maximum));
}

}  // namespace

// ordered_json keeps insertion order, so the order of these statements is the key order in the
// file. A new field needs a line here and one in settings_from_json, or it is lost between runs.
Json Settings::to_json() const {
    Json out = Json::object();
    out["settings_ver"] = settings_ver;
    out["active_slot"] = active_slot;
    out["master_vol"] = master_vol;
    out["music_vol"] = music_vol;
    out["sfx_vol"] = sfx_vol;
    out["ambience_vol"] = ambience_vol;
    out["fullscreen"] = fullscreen;
    out["screen_shake"] = screen_shake;
    out["float_text"] = float_text;
    out["barrage_enabled"] = barrage_enabled;
    out["touch_mode"] = touch_mode;
    out["touch_sens"] = touch_sens;
    out["touch_offset"] = touch_offset;
    return out;
}

Settings default_settings() {
    return Settings{};
}

double normalize_touch_sens(double value, int version) {
    // NaN has to leave here: it would pass through std::clamp unchanged.
    if (!std::isfinite(value)) return kTouchSensDefault;
    // The range and whole-number tests also guard the array index. Under version 1 a stored 2
    // becomes 1.5, while 1.5 is not whole and is taken as a sensitivity; under version 2 a 2 stays
    // 2.0.
    if (version < 2 && value >= 0.0 && value <= 2.0 && std::trunc(value) == value) {
        return kOldTouchScale[size_t(value)];
    }
    return df::snap_tenth(std::clamp(value, kTouchSensMin, kTouchSensMax));
}

double normalize_touch_sens(const Json& value, int version) {
    const std::optional<double> v = df::finite(&value);
    return v ? normalize_touch_sens(*v, version) : kTouchSensDefault;
}

Settings settings_from_json(const Json& data) {
    Settings s = default_settings();
    if (!data.is_object()) return s;
    // The stored format decides only how the sensitivity is read; the record is always of today's format.
    const int stored_ver = read_whole(data, "settings_ver", 1, 99, 1);
    // The literal fallbacks in these calls repeat the defaults of Settings and must change
    // together with them.
    s.active_slot = read_whole(data, "active_slot", 0, 2, 0);
    s.master_vol = read_volume(data, "master_vol", s.master_vol);
    s.music_vol = read_volume(data, "music_vol", s.music_vol);
    s.sfx_vol = read_volume(data, "sfx_vol", s.sfx_vol);
    s.ambience_vol = read_volume(data, "ambience_vol", s.ambience_vol);
    // The two tests differ so that a missing key gives the default: fullscreen needs a stored
    // true, while shake and barrage stay on until a stored false.
    s.fullscreen = df::is_true(df::member(data, "fullscreen"));
    s.screen_shake = !df::is_false(df::member(data, "screen_shake"));
    s.float_text = read_whole(data, "float_text", 0, 2, 2);
    s.barrage_enabled = !df::is_false(df::member(data, "barrage_enabled"));
    s.touch_mode = read_whole(data, "touch_mode", 0, 1, 0);
    if (const Json* sens = df::member(data, "touch_sens"))
        s.touch_sens = normalize_touch_sens(*sens, stored_ver);
    s.touch_offset = read_whole(data, "touch_offset", 0, 2, 1);
    // settings_ver still holds SETTINGS_VERSION. Saved again as 1, a sensitivity of 1.0 would be
    // read back as a scale index and turn into 1.2.
    return s;
}

Settings load_settings(std::string_view path) {
    const std::string file = save_file_path(path);
    if (file.empty()) return default_settings();
    const std::optional<Json> data = engine::read_json_file(file);
    return data ? settings_from_json(*data) : default_settings();
}

bool save_settings(const Settings& settings, std::string_view path, const SaveFileOps& ops) {
    const std::string text = engine::dump_json(settings.to_json());
    // Empty text means there is nothing to write, and returning before replace_file leaves the
    // present file untouched.
    if (text.empty()) return false;
    return replace_file(save_file_path(path), text, ops) == 0;
}

}  // namespace wendleby
