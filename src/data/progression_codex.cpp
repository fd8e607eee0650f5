// The species codex: lifetime tallies per species, their tiers, value factors and guidebook pages.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/progression.hpp"
#include "engine/utf8.hpp"

namespace wendleby {

namespace {

using engine::format;

// Also the bound for indexing the Catalog tables and ANIMALS below, so each of them needs at least
// this many entries.
constexpr int kSpeciesCount = 8;

// A negative kind, or one past the end of a short list, reads as 0.
int64_t entry(const std::vector<int64_t>& list, int kind) {
    return kind >= 0 && size_t(kind) < list.size() ? list[size_t(kind)] : 0;
}

}  // namespace

std::vector<int64_t> Progression::_zero_species_array() {
    return std::vector<int64_t>(ANIMALS.size(), 0);
}

// Restoring a profile writes into these lists by index, so they must already have their full
// length.
void Progression::_reset_codex() {
    codex.completed = _zero_species_array();
    codex.best_day = _zero_species_array();
    codex.golden = _zero_species_array();
}

// Counts the thresholds reached; a count equal to a threshold reaches it. Stopping at the first
// miss requires ascending thresholds. An unknown kind gets tier 0.
int Progression::codex_tier_for(int kind, int64_t count) {
    if (kind < 0 || kind >= kSpeciesCount) return 0;
    int tier = 0;
    for (const int threshold : Catalog::CODEX_TIERS[size_t(kind)]) {
        if (count < threshold) break;
        ++tier;
    }
    return tier;
}

// Strictly greater, so a count sitting exactly on a threshold is pointed to the following one. -1
// means either the top tier or an unknown kind.
int64_t Progression::codex_next_for(int kind, int64_t count) {
    if (kind < 0 || kind >= kSpeciesCount) return -1;
    for (const int threshold : Catalog::CODEX_TIERS[size_t(kind)]) {
        if (threshold > count) return threshold;
    }
    return -1;
}

CodexInfo Progression::codex_info_from(const Codex& codex, int kind) {
    CodexInfo info;
    // Unlike the tier queries, a bad kind still yields a page: -1 shows species 0 and 8 shows
    // species 7.
    const int k = std::clamp(kind, 0, kSpeciesCount - 1);
    const int64_t count = entry(codex.completed, k);
    const int64_t best_day = entry(codex.best_day, k);
    const int64_t golden = entry(codex.golden, k);
    const int tier = codex_tier_for(k, count);
    const int64_t next = codex_next_for(k, count);
    const double mult = Catalog::CODEX_VALUE_MULTS[size_t(tier)];
    // Rounded because 1.16 - 1.0 falls just below 0.16 in binary, and truncation would show 15%.
    const long long percent = static_cast<long long>(std::round((mult - 1.0) * 100.0));

    info.kind = k;
    info.name = ANIMALS[size_t(k)];
    info.count = count;
    info.tier = tier;
    info.next_threshold = next;
    info.value_mult = mult;
    info.perk_name = Catalog::CODEX_PERK_NAMES[size_t(k)];
    info.perk_desc = Catalog::CODEX_PERK_DESCS[size_t(k)];
    info.perk_unlocked = tier == 4;

    const std::string name(info.name), perk_name(info.perk_name), perk_desc(info.perk_desc);
    info.title = format("%s图鉴 · ★%d / 4", name.c_str(), tier);
    const std::string progress =
        next > 0 ? format("下一阶目标：%lld 只（当前 %lld/%lld）", static_cast<long long>(next),
                          static_cast<long long>(count), static_cast<long long>(next))
                 : std::string("已达成最高 Ⅳ 阶永久专精");
    // The tier percentages are literal text, while the current one comes from CODEX_VALUE_MULTS; a
    // change to that table must be repeated here.
    info.body = format("累计采完：%lld 只 · 单局最高：%lld 只 · 黄金：%lld 只", static_cast<long long>(count),
                       static_cast<long long>(best_day), static_cast<long long>(golden)) +
                "\n" + progress + "\n" + format("当前物种产值：+%lld%%（×%.2f）", percent, mult) + "\n" +
                format("阶梯售价：Ⅱ阶+8%% · Ⅲ阶+16%% · Ⅳ阶+25%%") + "\n" +
                format("Ⅳ阶生态特性%s%s：%s", info.perk_unlocked ? "【已激活】" : "【Ⅳ阶解锁】",
                       perk_name.c_str(), perk_desc.c_str());
    return info;
}

int64_t Progression::codex_completed(int kind) const {
    return entry(codex.completed, kind);
}

int Progression::codex_tier(int kind) const {
    return codex_tier_for(kind, codex_completed(kind));
}

// The tier is used unchecked as an index, so the table needs an entry for tier 0 as well as one
// per threshold.
double Progression::codex_value_mult(int kind) const {
    return Catalog::CODEX_VALUE_MULTS[size_t(codex_tier(kind))];
}

int Progression::codex_tiers_at_least(int minimum_tier) const {
    int n = 0;
    // Each comparison adds 0 or 1: tiers 4, 2, 1 and five zeros with a minimum of 2 give 2.
    for (int kind = 0; kind < kSpeciesCount; ++kind) n += codex_tier(kind) >= minimum_tier;
    return n;
}

}  // namespace wendleby
