// The settings file "wendleby_settings.json": the record, its defaults and the rules it is read with.
//
// Reading never fails: a missing file, a file that is not a JSON object, a value of the wrong type or out of
// range each fall back as the field says. Keys the record does not know are dropped. The record is written
// whole through "<name>.tmp" and a rename; no backup is kept.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "data/save_files.hpp"

namespace wendleby {

inline constexpr std::string_view SETTINGS_PATH = "wendleby_settings.json";
// The record's format: 2 reads "touch_sens" as a sensitivity, 1 as an index of the old three-step scale.
inline constexpr int SETTINGS_VERSION = 2;

struct Settings {
    int settings_ver = SETTINGS_VERSION;
    int active_slot = 0;  // the slot loaded at start-up, 0 to 2
    // Volumes 0 to 1 in steps of 0.1.
    double master_vol = 1.0;
    double music_vol = 0.8;
    double sfx_vol = 1.0;
    double ambience_vol = 1.0;
    bool fullscreen = false;
    bool screen_shake = true;     // camera shake and vibration
    int float_text = 2;           // floating numbers: 0 none, 1 reduced, 2 all
    bool barrage_enabled = true;  // the fever text barrage
    int touch_mode = 0;           // 0 trackpad-style steering, 1 direct steering with a finger offset
    double touch_sens = 1.2;      // trackpad sensitivity, 0.6 to 2.4 in steps of 0.1
    int touch_offset = 1;         // index of the direct-steering finger offset, 0 to 2

    // The 13 keys in this order.
    nlohmann::ordered_json to_json() const;
    bool operator==(const Settings&) const = default;
};

// A fresh record with the defaults.
Settings default_settings();

// A touch sensitivity from any stored value: 1.2 for anything that is no finite number; under a version
// below 2 a whole 0, 1 or 2 is an old scale index (1.0, 1.2, 1.5); anything else is clamped to [0.6, 2.4]
// and snapped to a multiple of 0.1.
double normalize_touch_sens(const nlohmann::ordered_json& value, int version = SETTINGS_VERSION);
double normalize_touch_sens(double value, int version = SETTINGS_VERSION);

// The record read from a parsed settings file by the rules above; the defaults for anything but an object.
Settings settings_from_json(const nlohmann::ordered_json& data);

// The settings file (a file name in the data directory), or the defaults.
Settings load_settings(std::string_view path = SETTINGS_PATH);
// True when the file now holds the record.
bool save_settings(const Settings& settings, std::string_view path = SETTINGS_PATH,
                   const SaveFileOps& ops = SaveFileOps::standard());

}  // namespace wendleby
