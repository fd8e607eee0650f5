// The three save slots: their file names, the summary the save screens show, and the removal of a slot's
// files. The profile's own side (load_profile, save_profile, slot_info) is declared with Progression and
// implemented in save_slots.cpp.
//
// Every slot is one profile file in the per-user data directory with a backup beside it:
//   <slot file>          the profile document as one compact JSON object
//   <slot file>.bak      the slot file as it was before the latest save, when it was a valid profile
//   <slot file>.tmp      the body being written; left over only by a save that failed or was cut short
//   <slot file>.bak.tmp  the backup being written; likewise
// Slot 1 may also have the older key-value file "wendleby.cfg", read as the last fallback and never
// written. Names are file names in the data directory (an absolute path is taken as it is).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "data/save_files.hpp"
#include "engine/kv_file.hpp"

namespace wendleby {

inline constexpr int SLOT_COUNT = 3;
inline constexpr std::string_view SAVE_PATH = "wendleby_incremental.json";
inline constexpr std::string_view LEGACY_PATH = "wendleby.cfg";
inline constexpr std::string_view LEGACY_SECTION = "wendleby";

// One slot as the save screens show it.
struct SlotInfo {
    int slot = 0;  // 0 to 2 (shown as 1 to 3)
    bool exists = false;
    int64_t days = 0;
    int64_t season_days = 0;
    int season_index = 0;
    int64_t season_count = 0;
    std::string season_name;   // "首季·原野" in the first season
    std::string season_short;  // "首", else "春", "夏", "秋" or "冬"
    int64_t season_seals = 0;
    int ring = 1;
    std::string ring_name;  // the highest open ring's name without the spaces around its dot: "Ⅰ·雏鸡晨牧"
    int64_t coins = 0;
    int64_t stars = 0;
    int64_t plumes = 0;
    int tool_index = 0;
    int64_t achievements = 0;  // medals held
    int64_t play_seconds = 0;

    bool operator==(const SlotInfo&) const = default;
};

// Where a profile was loaded from.
enum class ProfileSource { NONE, SLOT_FILE, BACKUP, LEGACY };

// The slot's profile file, the slot clamped to 0..2: "wendleby_incremental.json", "wendleby_slot_2.json",
// "wendleby_slot_3.json".
std::string slot_path(int slot);
// "wendleby.cfg" for slot 0 exactly, "" for any other value.
std::string slot_legacy_path(int slot);

// The slot as stored on disk (slot clamped to 0..2): the profile of its file or backup, else of the legacy
// file. "exists" is true when the file or backup restores, or when the legacy file holds any progress.
SlotInfo slot_summary(int slot);

// Removes, in this order, path.tmp, path.bak.tmp, path.bak, path and, when legacy_path is not empty,
// legacy_path.tmp and legacy_path. A file that is not there is skipped. The first removal that fails ends
// the operation with its errno value (later files stay); 0 when every file is gone. EINVAL when a name cannot
// be resolved.
int delete_profile_files(std::string_view path = SAVE_PATH, std::string_view legacy_path = LEGACY_PATH,
                         const SaveFileOps& ops = SaveFileOps::standard());

// The version-1 profile document an older key-value profile stands for: "coins" and up to five "levels"
// (power, speed, range, arrival, value), with "opening" given the arrival rank.
nlohmann::ordered_json legacy_profile_document(const engine::KvFile& file);

}  // namespace wendleby
