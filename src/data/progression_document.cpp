// The profile document: snapshot, restore with the migration of older versions, the number guard, the
// tutorial flags and the test whether a profile is worth a file.
//
// restore builds the whole profile afresh from the document and swaps it in only at the end, so nothing of
// the profile it replaces (stale free-rank marks, cleared seasons, a half-read document) can survive, and a
// rejected document leaves the profile exactly as it was.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "data/document_fields.hpp"
#include "data/medals.hpp"
#include "data/progression.hpp"
#include "data/progression_lookup.hpp"

namespace wendleby {

namespace {

namespace df = document_fields;
using Json = nlohmann::ordered_json;

constexpr size_t kSpeciesCount = 8;
constexpr size_t kHerdLeader = 6;
constexpr size_t kPartnerCount = 3;

// Record fields that are plain counters.
constexpr std::string_view kRecordCounters[] = {"gold",
                                                "stars",
                                                "plumes",
                                                "finished",
                                                "group",
                                                "leaders",
                                                "festival_day",
                                                "festival_time",
                                                "best_season_clear",
                                                "gifts_opened",
                                                "double_edge_opened"};

// The starter nodes the heritage core (SC3) hands out free, with the core level that grants each.
struct StarterNode {
    std::string_view id;
    int sc3_level;
};
constexpr StarterNode kStarterNodes[] = {{"N1_1", 1}, {"E1_1", 1}, {"S1", 2}, {"W2_1", 3}};

// The hints an older profile with days played has certainly shown.
constexpr std::string_view kPlayedTutorialFlags[] = {"day_move", "first_heavy", "shop_open"};

// The medal a stored entry names: only the plain decimal texts "0" to "47" count ("07", " 7", "7.0" and
// anything that is no text do not).
int medal_index(const Json& entry) {
    if (!entry.is_string()) return -1;
    const std::string& text = entry.get_ref<const std::string&>();
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0')) return -1;
    int index = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + (c - '0');
    }
    return index < Medals::COUNT ? index : -1;
}

Json counter_array(const std::vector<int64_t>& values) {
    Json out = Json::array();
    out.get_ref<Json::array_t&>().reserve(values.size());
    for (const int64_t v : values) out.push_back(v);
    return out;
}

Json text_array(const std::vector<std::string>& values) {
    Json out = Json::array();
    out.get_ref<Json::array_t&>().reserve(values.size());
    for (const std::string& v : values) out.push_back(v);
    return out;
}

// A record from ranks, in the map's order. The ids are distinct, so the entries are appended straight to
// the record's storage, sized once, instead of being looked up one by one.
Json rank_record(const RankMap& ranks) {
    Json out = Json::object();
    auto& entries = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    entries.reserve(size_t(ranks.size()));
    for (const RankMap::Entry entry : ranks) entries.emplace_back(std::string(entry.id), entry.rank);
    return out;
}

// Every entry of a stored list bounded to [0, COUNTER_MAX], exactly count of them (missing ones 0).
Json bounded_counters(const Json& list, size_t count) {
    Json out = Json::array();
    for (size_t i = 0; i < count; ++i)
        out.push_back(i < list.size() ? df::bounded(&list[i], 0, COUNTER_MAX) : 0);
    return out;
}

// The lifetime records as the rules expect them: counters are whole numbers in range, lists have their
// length, and the best leader time is a finite number of seconds. A field that cannot be made right goes.
void normalise_records(Json& records) {
    for (const std::string_view key : kRecordCounters) {
        const auto it = records.find(key);
        if (it != records.end()) *it = df::bounded(&*it, 0, COUNTER_MAX);
    }
    if (records.contains("festival_day") && !records.contains("best_season_clear")) {
        records["best_season_clear"] = records["festival_day"];
    }
    if (const auto it = records.find("stock"); it != records.end()) {
        if (it->is_array() && (it->size() == 7 || it->size() == 8)) {
            *it = bounded_counters(*it, it->size());
        } else {
            records.erase(it);
        }
    }
    // The best time is compared with each new day's; only a finite time of 0 or more can take part.
    if (const auto it = records.find("leader_time"); it != records.end()) {
        const std::optional<double> seconds = df::finite(&*it);
        if (!seconds || *seconds < 0.0) records.erase(it);
    }
    // Each new day adds to the partners' entries: three whole numbers, one per partner.
    for (const char* key : {"partner_gold", "partner_mvp_counts"}) {
        const auto it = records.find(key);
        if (it == records.end()) continue;
        if (it->is_array()) {
            *it = bounded_counters(*it, kPartnerCount);
        } else {
            records.erase(it);
        }
    }
}

}  // namespace

int64_t Progression::_bounded(const Json* value, int64_t minimum, int64_t maximum) {
    return df::bounded(value, minimum, maximum);
}

ProfileDocument Progression::snapshot() const {
    Json doc = Json::object();
    doc["version"] = VERSION;
    Json currencies = Json::object();
    currencies["coins"] = coins;
    currencies["stars"] = stars;
    currencies["plumes"] = plumes;
    doc["currencies"] = std::move(currencies);
    doc["unlocked_ring"] = unlocked_ring;
    doc["levels"] = rank_record(levels);
    doc["granted_tech"] = rank_record(granted_tech);
    Json codex_record = Json::object();
    codex_record["completed"] = counter_array(codex.completed);
    codex_record["best_day"] = counter_array(codex.best_day);
    codex_record["golden"] = counter_array(codex.golden);
    doc["codex"] = std::move(codex_record);
    doc["duration"] = duration_index;
    doc["tool"] = tool_index;
    doc["festival"] = festival;
    doc["filter_enabled"] = filter_enabled;
    doc["days"] = days;
    doc["season_days"] = season_days;
    doc["total_play_seconds"] = total_play_seconds;
    doc["season_index"] = season_index;
    doc["season_count"] = season_count;
    doc["season_seals"] = season_seals;
    doc["total_seals_earned"] = total_seals_earned;
    doc["season_cleared"] = season_cleared;
    doc["season_clear_day"] = season_clear_day;
    doc["ceremony_shown_season"] = ceremony_shown_season;
    doc["star_cores"] = rank_record(star_cores);
    doc["selected_theme"] = selected_theme;
    doc["unlocked_themes"] = text_array(unlocked_themes);
    Json cleared = Json::array();
    for (const int season : seasons_cleared_set) cleared.push_back(season);
    doc["seasons_cleared_set"] = std::move(cleared);
    doc["records"] = records.is_object() ? records : Json::object();
    doc["achievements"] = text_array(achievements);
    doc["tutorial_flags"] = text_array(tutorial_flags);
    return doc;
}

bool Progression::accepts(const ProfileDocument& data) {
    if (!data.is_object()) return false;
    const int64_t version = df::bounded(data, "version", 0, 999);
    if (version < 1 || version > VERSION) return false;
    const Json* stored_levels = df::member(data, "levels");
    return stored_levels != nullptr && stored_levels->is_object();
}

bool Progression::restore(const ProfileDocument& data) {
    if (!accepts(data)) return false;
    try {
        Progression fresh;
        fresh._fill_from(data);
        fresh.last_unlocked_achievements = std::move(last_unlocked_achievements);
        *this = std::move(fresh);
    } catch (...) {
        // Only running out of memory can get here; the profile has not been touched.
        return false;
    }
    return true;
}

void Progression::_fill_from(const ProfileDocument& data) {
    const int64_t version = df::bounded(data, "version", 0, 999);
    const auto nodes = lookup_->doc->nodes();
    const auto& families = lookup_->doc->families();

    // The wallet; documents before the three currencies kept the coins at the top level.
    const Json* currencies = df::member(data, "currencies");
    if (currencies != nullptr && currencies->is_object()) {
        coins = df::bounded(*currencies, "coins", 0, COUNTER_MAX);
        stars = df::bounded(*currencies, "stars", 0, COUNTER_MAX);
        plumes = df::bounded(*currencies, "plumes", 0, COUNTER_MAX);
    } else {
        coins = df::bounded(data, "coins", 0, COUNTER_MAX);
    }

    // Ranks, key by key in the document's order. A fresh profile holds no rank and a zero codex.
    const Json& stored_levels = *df::member(data, "levels");
    const bool has_e12 = stored_levels.contains("E12");
    int highest_ring = 1;
    auto raise_node = [&](int index, int rank) {
        if (index < 0 || rank <= 0) return;
        levels.set_at(index, std::max(levels.at(index), rank));
        highest_ring = std::max(highest_ring, nodes[size_t(index)].ring);
    };
    for (auto it = stored_levels.begin(); it != stored_levels.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        // The old llama node of two ranks became two nodes of one rank each.
        if (key == "E7" && !has_e12 && df::bounded(&value, 0, 10) >= 2) {
            raise_node(lookup_->node_e7, 1);
            raise_node(lookup_->node_e12, 1);
            continue;
        }
        // Old keys name today's node or family; any other key names itself.
        const IdInfo* info = lookup_->find(key);
        if (info == nullptr) continue;
        if (info->node >= 0) {
            raise_node(info->node, int(df::bounded(&value, 0, nodes[size_t(info->node)].rank_count())));
        } else if (info->family >= 0) {
            const CatalogFamily& family = families[size_t(info->family)];
            const int rank = int(df::bounded(&value, 0, family.rank_total));
            if (rank > 0) {
                const int total = std::max(family_rank(info->family), rank);
                highest_ring = std::max(highest_ring, set_stat_level(family.id, total));
            }
        }
    }

    // The open ring: version 4 stores it, older versions follow from the ranks.
    if (version == VERSION) {
        const int stored = int(df::bounded(data, "unlocked_ring", 1, MAX_RING));
        unlocked_ring = std::clamp(std::max(stored, highest_ring), 1, MAX_RING);
    } else {
        unlocked_ring = std::clamp(highest_ring, 1, MAX_RING);
    }
    duration_index = family_rank(lookup_->family_w2);

    tool_index = int(df::bounded(data, "tool", 0, 3));
    if (!tool_available(tool_index)) tool_index = 0;
    festival = df::is_true(df::member(data, "festival")) && level("X3") > 0;
    filter_enabled = !df::is_false(df::member(data, "filter_enabled"));

    days = df::bounded(data, "days", 0, COUNTER_MAX);
    season_days = data.contains("season_days") ? df::bounded(data, "season_days", 0, COUNTER_MAX) : days;
    total_play_seconds = df::bounded(data, "total_play_seconds", 0, COUNTER_MAX);

    const Json* stored_records = df::member(data, "records");
    records = stored_records != nullptr && stored_records->is_object() ? *stored_records : Json::object();
    normalise_records(records);

    // The codex; documents before it kept only the defeated leaders, in the records.
    const Json* stored_codex = df::member(data, "codex");
    if (stored_codex != nullptr && stored_codex->is_object()) {
        const std::pair<const char*, std::vector<int64_t>*> lists[] = {
            {"completed", &codex.completed}, {"best_day", &codex.best_day}, {"golden", &codex.golden}};
        for (const auto& [key, list] : lists) {
            const Json* stored = df::member(*stored_codex, key);
            if (stored == nullptr || !stored->is_array()) continue;
            const size_t n = std::min(stored->size(), kSpeciesCount);
            for (size_t i = 0; i < n; ++i) (*list)[i] = df::bounded(&(*stored)[i], 0, COUNTER_MAX);
        }
    } else {
        codex.completed[kHerdLeader] = df::bounded(records, "leaders", 0, COUNTER_MAX);
    }

    // Medals: each of the 48 once, by its plain index text.
    if (const Json* stored = df::member(data, "achievements"); stored != nullptr && stored->is_array()) {
        std::array<bool, Medals::COUNT> held{};
        for (const Json& entry : *stored) {
            const int index = medal_index(entry);
            if (index < 0 || held[size_t(index)]) continue;
            held[size_t(index)] = true;
            achievements.push_back(entry.get<std::string>());
        }
    }
    // Tutorial flags; a profile from before them that has played has seen the first hints.
    if (const Json* stored = df::member(data, "tutorial_flags"); stored != nullptr && stored->is_array()) {
        for (const Json& entry : *stored) {
            if (tutorial_flags.size() >= MAX_TUTORIAL_FLAGS) break;
            if (!entry.is_string()) continue;
            const std::string& flag = entry.get_ref<const std::string&>();
            if (flag.empty() ||
                std::find(tutorial_flags.begin(), tutorial_flags.end(), flag) != tutorial_flags.end()) {
                continue;
            }
            tutorial_flags.push_back(flag);
        }
    } else if (days > 0) {
        for (const std::string_view flag : kPlayedTutorialFlags) tutorial_flags.emplace_back(flag);
    }

    season_index = int(df::bounded(data, "season_index", 0, 3));
    season_count = df::bounded(data, "season_count", 0, COUNTER_MAX);
    season_seals = df::bounded(data, "season_seals", 0, COUNTER_MAX);
    total_seals_earned = data.contains("total_seals_earned")
                             ? df::bounded(data, "total_seals_earned", 0, COUNTER_MAX)
                             : season_seals;

    // The season's clear; documents before it are judged by the festival records.
    if (const Json* cleared = df::member(data, "season_cleared")) {
        season_cleared = df::is_true(cleared);
        season_clear_day = df::bounded(data, "season_clear_day", 0, COUNTER_MAX);
    } else if (records.contains("festival_day")) {
        season_cleared = true;
        season_clear_day = df::bounded(records, "best_season_clear", 0, COUNTER_MAX);
    }
    ceremony_shown_season = df::bounded(data, "ceremony_shown_season", -1, COUNTER_MAX);

    if (const Json* stored = df::member(data, "star_cores"); stored != nullptr && stored->is_object()) {
        for (auto it = stored->begin(); it != stored->end(); ++it) {
            const int max_level = Seasons::core_max_level(it.key());
            if (max_level < 1) continue;
            const int level = int(df::bounded(&it.value(), 0, max_level));
            if (level > 0) star_cores.set(it.key(), level);
        }
    }

    // Free starter ranks: as stored, or for older documents as the heritage core would have granted them.
    const Json* granted = df::member(data, "granted_tech");
    const bool granted_stored = granted != nullptr && granted->is_object();
    const int sc3 = star_cores.at(Seasons::SC3);
    for (const StarterNode& starter : kStarterNodes) {
        if (levels.get(starter.id) <= 0) continue;
        const bool free = granted_stored ? df::bounded(*granted, starter.id, 0, 1) == 1
                                         : season_count > 0 && sc3 >= starter.sc3_level;
        if (free) granted_tech.set(starter.id, 1);
    }

    // Themes: the known ones listed, then whatever the profile has earned since.
    if (const Json* stored = df::member(data, "unlocked_themes"); stored != nullptr && stored->is_array()) {
        for (const Json& entry : *stored) {
            if (!entry.is_string()) continue;
            const std::string& id = entry.get_ref<const std::string&>();
            if (Themes::theme_def(id).id == id && !is_theme_unlocked(id)) unlocked_themes.push_back(id);
        }
    }
    sync_theme_unlocks();
    const Json* selected = df::member(data, "selected_theme");
    if (selected != nullptr && selected->is_string()) {
        const std::string& id = selected->get_ref<const std::string&>();
        if (is_theme_unlocked(id) && Themes::theme_def(id).id == id) selected_theme = id;
    }

    if (const Json* stored = df::member(data, "seasons_cleared_set");
        stored != nullptr && stored->is_array()) {
        for (const Json& entry : *stored) {
            const int season = int(df::bounded(&entry, 0, 3));
            if (std::find(seasons_cleared_set.begin(), seasons_cleared_set.end(), season) ==
                seasons_cleared_set.end()) {
                seasons_cleared_set.push_back(season);
            }
        }
    }
}

bool Progression::mark_tutorial(std::string_view flag) {
    if (flag.empty() ||
        std::find(tutorial_flags.begin(), tutorial_flags.end(), flag) != tutorial_flags.end()) {
        return false;
    }
    tutorial_flags.emplace_back(flag);
    return true;
}

bool Progression::has_progress() const {
    return days > 0 || coins > 0 || stars > 0 || plumes > 0 || !levels.empty() || unlocked_ring > 1 ||
           season_count > 0 || season_seals > 0 || !star_cores.empty() || unlocked_themes.size() > 1 ||
           !seasons_cleared_set.empty();
}

}  // namespace wendleby
