// The profile queries asked on every hit, spawn and beat, and the making of a new profile.
//
// Each query benchmark also reports allocs_per_call, counted by the global allocation functions below; the
// per-hit queries must stay at 0. Without arguments the run repeats each benchmark and reports the
// aggregates (mean, median, deviation); any argument replaces those defaults.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "data/progression.hpp"

#include "alloc_counter.hpp"
#include "bench_main.hpp"

namespace wendleby {
namespace {

// A profile in mid-game: a few families bought, some codex progress, a season in force and star cores.
Progression mid_game_profile() {
    Progression p;
    p.set_stat_level("N1", 9);
    p.set_stat_level("N2", 4);
    p.set_stat_level("E2", 3);
    p.set_stat_level("W1", 4);
    p.set_stat_level("K1", 2);
    p.set_stat_level("L3", 3);
    p.set_stat_level("E4B", 2);
    p.codex.completed = {130, 40, 12, 30, 20, 50, 5, 70};
    p.achievements = {"0", "1", "3", "6", "10", "14"};
    p.season_count = 2;
    p.season_index = 2;
    for (const char* core : {"SC4", "SC5", "SC6", "SC9", "SC10", "SC11", "SC12"}) p.star_cores.set(core, 2);
    return p;
}

template <typename Fn>
void run_query(benchmark::State& state, Fn&& fn) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) benchmark::DoNotOptimize(fn());
    const long long allocs = g_allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs_per_call"] = double(allocs) / double(state.iterations());
}

void register_queries() {
    static const Progression p = mid_game_profile();
    const std::vector<std::pair<const char*, double (*)()>> queries = {
        {"value/power", [] { return p.value("power"); }},
        {"value/arrival", [] { return p.value("arrival"); }},
        {"value/value", [] { return p.value("value"); }},
        {"value/execute_chance", [] { return p.value("execute_chance"); }},
        {"value/gift_hits", [] { return p.value("gift_hits"); }},
        {"value/dog_damage", [] { return p.value("dog_damage"); }},
        {"value/power_at_rank", [] { return p.value("power", 7); }},
        {"value/unknown_key", [] { return p.value("no_such_stat"); }},
        {"level/family_N1", [] { return double(p.level("N1")); }},
        {"level/old_key_power", [] { return double(p.level("power")); }},
        {"level/node_N1_3", [] { return double(p.level("N1_3")); }},
        {"level/single_node_E4", [] { return double(p.level("E4")); }},
        {"season_rule", [] { return p.season_rule().value_mult; }},
        {"codex_value_mult", [] { return p.codex_value_mult(3); }},
        {"core_value_mult", [] { return p.core_value_mult(); }},
        {"core_rare_mult", [] { return p.core_rare_mult(); }},
        {"core_leader_bonus_drops", [] { return double(p.core_leader_bonus_drops().stars); }},
        {"core_power_mult", [] { return p.core_power_mult(); }},
        {"core_radius_bonus", [] { return double(p.core_radius_bonus()); }},
        {"core_fever_dur_bonus", [] { return p.core_fever_dur_bonus(); }},
        {"core_fever_cd_reduction", [] { return p.core_fever_cd_reduction(); }},
        {"core_partner_dmg_mult", [] { return p.core_partner_dmg_mult(); }},
        {"core_partner_spd_mult", [] { return p.core_partner_spd_mult(); }},
        {"core_gift_cd_reduction", [] { return p.core_gift_cd_reduction(); }},
        {"core_gift_extra_cap", [] { return double(p.core_gift_extra_cap()); }},
        {"core_gift_dur_bonus", [] { return p.core_gift_dur_bonus(); }},
        {"core_level/SC5", [] { return double(p.core_level("SC5")); }},
        {"species_entry_delay", [] { return p.species_entry_delay(7); }},
        {"star_cap_for_tier", [] { return double(p.star_cap_for_tier(3)); }},
    };
    for (const auto& [name, fn] : queries) {
        benchmark::RegisterBenchmark(name, [fn = fn](benchmark::State& state) { run_query(state, fn); });
    }
}

void BM_NewProfile(benchmark::State& state) {
    Catalog::data();  // the one parse of the run happens before timing
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        Progression p;
        benchmark::DoNotOptimize(&p);
    }
    state.counters["allocs_per_profile"] =
        double(g_allocations.load(std::memory_order_relaxed) - before) / double(state.iterations());
}
BENCHMARK(BM_NewProfile);

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    wendleby::register_queries();
    return run_benchmarks(argc, argv, 7);
}
