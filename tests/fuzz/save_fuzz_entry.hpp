// One input through every reader of player files: the profile document (restore), the settings record and
// the older key-value profile. Shared by the libFuzzer target (save_fuzz.cpp) and by a unit test that runs
// the seed corpus, so the normal build exercises it too.
//
// Besides "nothing crashes" it checks what the readers promise: every restored field lies in its range, a
// restored profile survives its own snapshot unchanged (also through the JSON text), the profile's rules
// work on it, and a rejected document changes nothing. A broken promise aborts, so the fuzzer keeps the
// input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "data/medals.hpp"
#include "data/progression.hpp"
#include "data/save_slots.hpp"
#include "data/settings.hpp"
#include "engine/json_io.hpp"
#include "engine/kv_file.hpp"

namespace wendleby::save_fuzz {

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "save reader broke its promise: %s\n", what);
    std::abort();
}

inline bool counter(int64_t v) {
    return v >= 0 && v <= COUNTER_MAX;
}

// Every field restore fills lies within its range.
inline void require_in_range(const Progression& p) {
    require(counter(p.coins) && counter(p.stars) && counter(p.plumes), "wallet within the file bound");
    require(p.unlocked_ring >= 1 && p.unlocked_ring <= Progression::MAX_RING, "ring 1..7");
    for (const RankMap::Entry entry : p.levels) {
        const CatalogNode* node = p.definitions.find(entry.id);
        require(node != nullptr && entry.rank >= 1 && entry.rank <= node->rank_count(),
                "rank within its count");
        require(node->ring <= p.unlocked_ring, "no rank beyond the open ring");
    }
    for (const RankMap::Entry entry : p.granted_tech)
        require(p.levels.contains(entry.id), "free ranks are owned");
    require(p.duration_index == p.level("W2"), "workday length follows W2");
    require(p.tool_index >= 0 && p.tool_index <= 3 && p.tool_available(p.tool_index), "tool available");
    require(!p.festival || p.level("X3") > 0, "festival only with X3");
    require(counter(p.days) && counter(p.season_days) && counter(p.total_play_seconds), "day counters");
    require(p.season_index >= 0 && p.season_index <= 3, "season index");
    require(counter(p.season_count) && counter(p.season_seals) && counter(p.total_seals_earned), "seals");
    require(counter(p.season_clear_day), "clear day");
    require(p.ceremony_shown_season >= -1 && p.ceremony_shown_season <= COUNTER_MAX, "ceremony season");
    for (const RankMap::Entry entry : p.star_cores) {
        require(entry.rank >= 1 && entry.rank <= Seasons::core_max_level(entry.id), "core level");
    }
    for (const auto* list : {&p.codex.completed, &p.codex.best_day, &p.codex.golden}) {
        require(list->size() == 8 && std::all_of(list->begin(), list->end(), counter), "codex lists");
    }
    require(p.records.is_object(), "records a record");
    require(p.achievements.size() <= size_t(Medals::COUNT), "at most 48 medals");
    require(p.tutorial_flags.size() <= Progression::MAX_TUTORIAL_FLAGS, "at most 16 flags");
    require(!p.unlocked_themes.empty() && p.unlocked_themes.front() == "qinghe", "qinghe first");
    require(p.is_theme_unlocked(p.selected_theme), "selected theme unlocked");
    for (const int season : p.seasons_cleared_set) require(season >= 0 && season <= 3, "cleared seasons");
}

// The profile's rules on whatever the file held.
inline void exercise_rules(Progression& p) {
    (void)p.value("power");
    (void)p.workday_seconds();
    (void)p.codex_info_from(p.codex, 6);
    (void)p.manor_facility_flags();
    (void)p.gate_progress(p.unlocked_ring + 1);
    (void)p.preview_pilgrimage();
    (void)p.preview_tech_refund();
    (void)p.slot_info(0);
    DayResult day;
    day.gold = 1000;
    day.leader_time = 30.0;
    day.partner_gold = std::array<int64_t, 3>{1, 2, 3};
    day.partner_mvp = 1;
    day.completed_by_kind = std::array<int64_t, 8>{1, 1, 1, 1, 1, 1, 1, 1};
    day.festival = true;
    (void)p.record_day(day);
    (void)p.evaluate_achievements(AchievementContext{});
    require_in_range(p);
}

inline void check_profile_document(const nlohmann::ordered_json& doc) {
    Progression p;
    const ProfileDocument fresh = p.snapshot();
    if (!p.restore(doc)) {
        require(p.snapshot() == fresh, "a rejected document changes nothing");
        return;
    }
    require_in_range(p);
    const ProfileDocument first = p.snapshot();
    Progression again;
    require(again.restore(first), "a snapshot is accepted");
    require(again.snapshot() == first, "restoring a snapshot changes nothing");
    const std::optional<nlohmann::ordered_json> reread = engine::parse_json(engine::dump_json(first));
    require(reread.has_value() && *reread == first, "the saved text reads back as the snapshot");
    exercise_rules(p);
}

inline void check_settings(const nlohmann::ordered_json& doc) {
    const Settings s = settings_from_json(doc);
    require(s.settings_ver == SETTINGS_VERSION, "settings version");
    require(s.active_slot >= 0 && s.active_slot < SLOT_COUNT, "active slot");
    for (const double v : {s.master_vol, s.music_vol, s.sfx_vol, s.ambience_vol})
        require(v >= 0 && v <= 1, "volume");
    require(s.float_text >= 0 && s.float_text <= 2 && s.touch_mode >= 0 && s.touch_mode <= 1, "modes");
    require(s.touch_offset >= 0 && s.touch_offset <= 2, "offset");
    require(s.touch_sens >= 0.6 && s.touch_sens <= 2.4, "sensitivity");
    require(settings_from_json(s.to_json()) == s, "settings read back as written");
}

inline int run(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<nlohmann::ordered_json> doc = engine::parse_json(text)) {
        check_profile_document(*doc);
        check_settings(*doc);
    }
    if (const std::optional<engine::KvFile> legacy = engine::parse_kv(text)) {
        Progression p;
        require(p.restore(legacy_profile_document(*legacy)),
                "an older profile is always a version-1 document");
        require_in_range(p);
        exercise_rules(p);
    }
    return 0;
}

}  // namespace wendleby::save_fuzz
