// The save slots: loading a profile from its file, backup or the older key-value file, the save protocol
// that never leaves a slot without a readable copy, the slot summary and the removal of a slot's files.
//
// The save protocol, step by step (a crash between any two steps leaves the old or the new profile):
//   1. write the new body to <slot>.tmp (flushed and synced);
//   2. when the slot file is a valid profile, write its body to <slot>.bak.tmp and rename that over
//      <slot>.bak, so the backup is always one whole file: the old one or the new one;
//   3. rename <slot>.tmp over the slot file.
#include "data/save_slots.hpp"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "data/progression.hpp"

namespace wendleby {

namespace {

using Json = nlohmann::ordered_json;

// The keys of the older profile's five ranks, in the order it lists them.
constexpr std::string_view kLegacyLevelKeys[] = {"power", "speed", "range", "arrival", "value"};
constexpr size_t kLegacyArrival = 3;

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// One value of the older file as a document value: a number when it reads as one, else its text (which the
// number guard then reads as 0).
Json legacy_value(std::string_view text) {
    if (const auto whole = engine::kv_parse_int(text)) return *whole;
    if (const auto real = engine::kv_parse_real(text)) return *real;
    if (const auto flag = engine::kv_parse_bool(text)) return *flag;
    if (const auto quoted = engine::kv_parse_string(text)) return *quoted;
    return std::string(trim(text));
}

// The entries of a bracketed, comma-separated list; nothing when the value is no list.
std::optional<std::vector<Json>> legacy_list(std::string_view text) {
    text = trim(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
    std::vector<Json> out;
    if (const auto whole = engine::kv_parse_int_list(text)) {
        for (const int64_t v : *whole) out.emplace_back(v);
        return out;
    }
    std::string_view inner = trim(text.substr(1, text.size() - 2));
    while (!inner.empty()) {
        const size_t comma = inner.find(',');
        out.push_back(legacy_value(inner.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        inner = inner.substr(comma + 1);
    }
    return out;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Restores the profile from the older key-value file at path; false when it cannot be read.
bool restore_legacy(Progression& profile, const std::string& path) {
    if (path.empty()) return false;
    const std::optional<engine::KvFile> file = engine::read_kv_file(path);
    return file && profile.restore(legacy_profile_document(*file));
}

// Restores the profile from the first of the slot file and its backup that holds a profile.
ProfileSource restore_slot(Progression& profile, const std::string& path) {
    if (path.empty()) return ProfileSource::NONE;
    const std::pair<std::string, ProfileSource> sources[] = {{path, ProfileSource::SLOT_FILE},
                                                             {path + ".bak", ProfileSource::BACKUP}};
    for (const auto& [file, source] : sources) {
        const std::optional<Json> doc = engine::read_json_file(file);
        if (doc && profile.restore(*doc)) return source;
    }
    return ProfileSource::NONE;
}

}  // namespace

std::string slot_path(int slot) {
    const int s = std::clamp(slot, 0, SLOT_COUNT - 1);
    if (s == 0) return std::string(SAVE_PATH);
    return "wendleby_slot_" + std::to_string(s + 1) + ".json";
}

std::string slot_legacy_path(int slot) {
    return slot == 0 ? std::string(LEGACY_PATH) : std::string();
}

Json legacy_profile_document(const engine::KvFile& file) {
    Json doc = Json::object();
    doc["version"] = 1;
    const std::optional<std::string> coins = file.raw(LEGACY_SECTION, "coins");
    doc["coins"] = coins ? legacy_value(*coins) : Json(0);
    Json levels = Json::object();
    const std::optional<std::string> stored = file.raw(LEGACY_SECTION, "levels");
    if (const auto ranks = stored ? legacy_list(*stored) : std::nullopt) {
        const size_t n = std::min(ranks->size(), std::size(kLegacyLevelKeys));
        for (size_t i = 0; i < n; ++i) levels[kLegacyLevelKeys[i]] = (*ranks)[i];
        // The opening flock grew with the arrival rank before it had a rank of its own.
        levels["opening"] = ranks->size() > kLegacyArrival ? (*ranks)[kLegacyArrival] : Json(0);
    }
    doc["levels"] = std::move(levels);
    return doc;
}

SlotInfo Progression::slot_info(int slot, bool exists) const {
    SlotInfo info;
    info.slot = slot;
    info.exists = exists;
    info.days = days;
    info.season_days = season_days;
    info.season_index = season_index;
    info.season_count = season_count;
    info.season_name = std::string(season_display_name());
    info.season_short = std::string(season_rule().short_name);
    info.season_seals = season_seals;
    info.ring = unlocked_ring;
    info.ring_name = replace_all(std::string(current_ring_name()), " · ", "·");
    info.coins = coins;
    info.stars = stars;
    info.plumes = plumes;
    info.tool_index = tool_index;
    info.achievements = int64_t(achievements.size());
    info.play_seconds = total_play_seconds;
    return info;
}

ProfileSource Progression::load_profile(std::string_view path, std::string_view legacy_path) {
    const ProfileSource source = restore_slot(*this, save_file_path(path));
    if (source != ProfileSource::NONE || legacy_path.empty()) return source;
    return restore_legacy(*this, save_file_path(legacy_path)) ? ProfileSource::LEGACY : ProfileSource::NONE;
}

bool Progression::save_profile(std::string_view path, const SaveFileOps& ops) const {
    const std::string file = save_file_path(path);
    if (file.empty()) return false;
    std::string body;
    try {
        body = engine::dump_json(snapshot());
    } catch (...) {
        return false;  // out of memory: nothing was written
    }
    if (body.empty()) return false;

    const std::string tmp = file + ".tmp";
    if (ops.write_text(tmp, body) != 0) {
        (void)ops.remove_file(tmp);
        return false;
    }

    // The old slot file becomes the backup only when it is a profile, so a damaged file never replaces a
    // good backup. The backup is written beside and renamed into place: it is never half a file.
    if (const std::optional<std::string> old = ops.read_text(file)) {
        const std::optional<Json> old_doc = engine::parse_json(*old);
        if (old_doc && accepts(*old_doc)) {
            const std::string bak = file + ".bak";
            const std::string bak_tmp = bak + ".tmp";
            if (ops.write_text(bak_tmp, *old) != 0 || ops.rename_file(bak_tmp, bak) != 0) {
                (void)ops.remove_file(bak_tmp);
                (void)ops.remove_file(tmp);
                return false;
            }
        }
    }

    if (ops.rename_file(tmp, file) != 0) {
        (void)ops.remove_file(tmp);
        return false;
    }
    return true;
}

SlotInfo slot_summary(int slot) {
    const int s = std::clamp(slot, 0, SLOT_COUNT - 1);
    Progression probe;
    bool exists = restore_slot(probe, save_file_path(slot_path(s))) != ProfileSource::NONE;
    // The older file counts only when it holds something: an all-zero one is an empty slot.
    const std::string legacy = slot_legacy_path(s);
    if (!exists && !legacy.empty())
        exists = restore_legacy(probe, save_file_path(legacy)) && probe.has_progress();
    return probe.slot_info(s, exists);
}

int delete_profile_files(std::string_view path, std::string_view legacy_path, const SaveFileOps& ops) {
    const std::string file = save_file_path(path);
    if (file.empty()) return EINVAL;
    std::vector<std::string> candidates{file + ".tmp", file + ".bak.tmp", file + ".bak", file};
    if (!legacy_path.empty()) {
        const std::string legacy = save_file_path(legacy_path);
        if (legacy.empty()) return EINVAL;
        candidates.push_back(legacy + ".tmp");
        candidates.push_back(legacy);
    }
    for (const std::string& candidate : candidates) {
        const int error = ops.remove_file(candidate);
        if (error != 0 && error != ENOENT) return error;
    }
    return 0;
}

}  // namespace wendleby
