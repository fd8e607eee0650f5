// The day record: a settled day folded into the day counters, the lifetime records, the species codex and
// the season's festival state, followed by the theme unlocks and the medals of the settlement.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "data/progression.hpp"
#include "data/record_fields.hpp"

namespace wendleby {

namespace {

namespace rf = record_fields;

constexpr size_t kSpeciesCount = 8;
constexpr size_t kPartnerCount = 3;
// The codex slot that counts leaders. The gate texts test for the same id to choose their verb, so
// the two constants must agree.
constexpr int kHerdLeader = 6;

// Adds amounts entry by entry to a list of records, padding it to at least min_size first.
template <size_t N>
void add_to_list(rf::Json& records, const char* key, const std::array<int64_t, N>& amounts, size_t min_size) {
    // The list is at least N long whatever min_size says, so the loop below cannot index past its
    // end. Entries beyond N are kept as they are.
    std::vector<int64_t> list = rf::list(records, key, std::max(min_size, N));
    for (size_t i = 0; i < N; ++i) list[i] = saturating_add(list[i], amounts[i]);
    records[key] = list;
}

// A key that is not there yet starts from 0, and the sum saturates instead of wrapping.
void add_to_count(rf::Json& records, const char* key, int64_t amount) {
    records[key] = saturating_add(rf::whole(records, key, 0), amount);
}

void pad_species_list(std::vector<int64_t>& list) {
    if (list.size() < kSpeciesCount) list.resize(kSpeciesCount, 0);
}

}  // namespace

// Order matters here: the counters advance first so that the festival entries are stamped with a
// count that includes this day, and themes and medals come last because they read what was
// recorded. The result says whether a record was set; new medals are left in
// last_unlocked_achievements instead.
bool Progression::record_day(const DayResult& result) {
    // The keyed writes below need an object; on an array, for instance, the JSON library would
    // throw.
    if (!records.is_object()) records = nlohmann::ordered_json::object();
    bool new_record = false;

    days = saturating_add(days, 1);
    season_days = saturating_add(season_days, 1);
    total_play_seconds = saturating_add(total_play_seconds, result.seconds);

    // Bests of one day.
    const std::pair<const char*, int64_t> bests[] = {{"gold", result.gold},
                                                     {"stars", result.stars},
                                                     {"plumes", result.plumes},
                                                     {"finished", result.finished},
                                                     {"group", result.group}};
    for (const auto& [key, value] : bests) {
        // A missing best reads as 0 and the comparison is strict, so neither a tie nor a day of
        // zeros counts as a new record.
        if (value > rf::whole(records, key, 0)) {
            records[key] = value;
            new_record = true;
        }
    }
    // Here the lower value wins. A missing record reads as infinity, so the first finite time is
    // always taken; a non-finite one is skipped, and JSON could not hold it anyway.
    if (std::isfinite(result.leader_time) &&
        result.leader_time < rf::real(records, "leader_time", engine::INF)) {
        records["leader_time"] = result.leader_time;
        new_record = true;
    }

    // Lifetime totals.
    add_to_list(records, "stock", result.stock, kSpeciesCount);
    add_to_count(records, "leaders", result.leaders);
    add_to_count(records, "gifts_opened", result.gifts_opened);
    add_to_count(records, "double_edge_opened", result.double_edge_opened);
    if (result.partner_gold) add_to_list(records, "partner_gold", *result.partner_gold, kPartnerCount);
    // An index outside 0 to 2 credits no partner. Index 1 adds {0, 1, 0} to the stored counts.
    if (result.partner_mvp >= 0 && result.partner_mvp < int(kPartnerCount)) {
        std::array<int64_t, kPartnerCount> mvp{};
        mvp[size_t(result.partner_mvp)] = 1;
        add_to_list(records, "partner_mvp_counts", mvp, kPartnerCount);
    }

    // The codex.
    pad_species_list(codex.completed);
    pad_species_list(codex.best_day);
    pad_species_list(codex.golden);
    if (result.completed_by_kind) {
        for (size_t kind = 0; kind < kSpeciesCount; ++kind) {
            const int64_t count = (*result.completed_by_kind)[kind];
            codex.completed[kind] = saturating_add(codex.completed[kind], count);
            codex.best_day[kind] = std::max(codex.best_day[kind], count);
        }
    } else {
        // Without counts by kind only the leader slot can be credited, and best_day stays as it
        // was.
        codex.completed[kHerdLeader] = saturating_add(codex.completed[kHerdLeader], result.leaders);
    }
    if (result.golden_by_kind) {
        for (size_t kind = 0; kind < kSpeciesCount; ++kind) {
            codex.golden[kind] = saturating_add(codex.golden[kind], (*result.golden_by_kind)[kind]);
        }
    }

    // The festival.
    if (result.festival && result.gold >= params.festival_goal) {
        // Written once per profile, at the first win. The medals take the presence of festival_day
        // as proof of a win and read festival_time as the play time up to then, this day included.
        if (rf::find(records, "festival_day") == nullptr) {
            records["festival_day"] = days;
            records["festival_time"] = total_play_seconds;
            new_record = true;
        }
        // Only the first win of a season fixes its clear day, which the pilgrimage preview uses;
        // later wins leave it alone.
        if (!season_cleared) {
            season_cleared = true;
            season_clear_day = season_days;
            new_record = true;
        }
        // The first season runs under the neutral rule and never enters the set.
        if (season_count > 0 && std::find(seasons_cleared_set.begin(), seasons_cleared_set.end(),
                                          season_index) == seasons_cleared_set.end()) {
            // Each season index enters at most once. The medals turn this list into one flag per
            // season.
            seasons_cleared_set.push_back(season_index);
        }
        // Because season_days grows with each recorded day, a repeated win in one season cannot
        // improve this: after a win on day 30, day 31 fails the test. Beating it takes a later,
        // faster season.
        if (season_days < rf::whole(records, "best_season_clear", COUNTER_MAX)) {
            records["best_season_clear"] = season_days;
            new_record = true;
        }
    }

    // Must run before the medals, which count unlocked themes: a festival won today sets
    // season_cleared, and that alone can unlock a theme.
    sync_theme_unlocks();

    AchievementContext settlement;
    settlement.is_settlement = true;
    settlement.gold = result.gold;
    settlement.stars = result.stars;
    settlement.plumes = result.plumes;
    settlement.finished = result.finished;
    settlement.group = result.group;
    settlement.groups = result.groups;
    settlement.fevers = result.fevers;
    settlement.rares = result.rares;
    settlement.leaders = result.leaders;
    settlement.double_edge_day = result.double_edge_opened;
    // The recorded lifetime totals already hold the day: nothing live is added.
    last_unlocked_achievements = evaluate_achievements(settlement);
    return new_record;
}

}  // namespace wendleby
