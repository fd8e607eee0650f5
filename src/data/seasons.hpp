// Seasons and star cores: the four season rules (and the neutral rule of the first season), the twelve
// star cores bought with harvest seals, and the effect of each core level. A constant module: all static.
//
// Every effect function clamps the level into its own table, so a level past the end reads the last entry
// and a negative level reads level 0. The profile answers each effect at its own core level (core_*).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/currency.hpp"
#include "data/rank_map.hpp"
#include "engine/math.hpp"

namespace wendleby {

// The modifiers of one season's workdays.
struct SeasonRule {
    int id = 0;
    std::string_view name;
    std::string_view short_name;  // the one-character badge ("short" in the save files' wording)
    std::string_view summary;
    int extra_opening = 0;
    double arrival_mult = 1.0;
    double welcome_bonus_sec = 0.0;
    double speed_mult = 1.0;
    double crit_bonus = 0.0;
    double fever_charge_mult = 1.0;
    double value_mult = 1.0;
    double rare_mult = 1.0;
    int star_cap_bonus = 0;
    int plume_cap_bonus = 0;
    double hp_mult = 1.0;
    double heavy_bonus = 0.0;
    double exec_bonus = 0.0;
    engine::Color tint{1, 1, 1};  // landscape tint factors, shown only after the first pilgrimage
    std::string_view particle;    // "" in the first season
};

// One star core. An empty id is the empty record (core_def of an unknown id).
struct StarCore {
    std::string_view id;
    std::string_view name;
    std::string_view short_name;  // the card label
    std::span<const int> costs;   // seals for each next level; its length is the number of levels
    std::string_view color;       // "#rrggbb" of the card strip
    std::string_view desc;

    bool empty() const { return id.empty(); }
};

// Extra drops per defeated herd leader.
struct LeaderBonusDrops {
    int stars = 0;
    int plumes = 0;
    bool operator==(const LeaderBonusDrops&) const = default;
};

// What a pilgrimage would pay in harvest seals now, term by term.
struct PilgrimagePreview {
    int64_t base = 0;          // 8, plus 2 per season already completed, at most 12 more
    int64_t coins_bonus = 0;   // 2 from a million coins, 2 more per doubling, at most 24
    int64_t stars_bonus = 0;   // 1 per 30 stars, at most 12
    int64_t plumes_bonus = 0;  // 1 per 6 plumes, at most 16
    int64_t speed_bonus = 0;   // 6 for a clear within 50 days, 3 within 90
    double sc8_mult = 1.0;
    int64_t raw = 0;    // the sum of the five terms
    int64_t total = 0;  // raw times sc8_mult, rounded half away from zero, at least 1
    bool operator==(const PilgrimagePreview&) const = default;
};

namespace seasons_detail {
inline constexpr int SC1_COSTS[] = {6, 10, 16};
inline constexpr int SC2_COSTS[] = {5, 8, 12};
inline constexpr int SC3_COSTS[] = {7, 12, 18};
inline constexpr int SC4_COSTS[] = {8, 14};
inline constexpr int SC5_COSTS[] = {5, 9, 14, 20};
inline constexpr int SC6_COSTS[] = {6, 11, 16};
inline constexpr int SC7_COSTS[] = {8, 13, 20};
inline constexpr int SC8_COSTS[] = {7, 12, 18};
inline constexpr int SC9_COSTS[] = {6, 11, 17};
inline constexpr int SC10_COSTS[] = {7, 12, 18};
inline constexpr int SC11_COSTS[] = {6, 11, 16};
inline constexpr int SC12_COSTS[] = {6, 10, 16};
}  // namespace seasons_detail

class Seasons {
  public:
    Seasons() = delete;

    // Positions of the cores in CORES (SC1 to SC12).
    enum CoreIndex : int { SC1, SC2, SC3, SC4, SC5, SC6, SC7, SC8, SC9, SC10, SC11, SC12, CORE_COUNT };

    // The first season's rule, before any pilgrimage: every modifier neutral.
    static constexpr SeasonRule NEUTRAL_RULE{.id = 0,
                                             .name = "首季·原野",
                                             .short_name = "首",
                                             .summary = "通关大丰收庆典后开启四季巡礼法则轮转",
                                             .extra_opening = 0,
                                             .arrival_mult = 1.0,
                                             .welcome_bonus_sec = 0.0,
                                             .speed_mult = 1.0,
                                             .crit_bonus = 0.0,
                                             .fever_charge_mult = 1.0,
                                             .value_mult = 1.0,
                                             .rare_mult = 1.0,
                                             .star_cap_bonus = 0,
                                             .plume_cap_bonus = 0,
                                             .hp_mult = 1.0,
                                             .heavy_bonus = 0.0,
                                             .exec_bonus = 0.0,
                                             .tint = {1, 1, 1},
                                             .particle = ""};

    // By season index: 0 spring, 1 summer, 2 autumn, 3 winter.
    static constexpr std::array<SeasonRule, 4> SEASONS{{
        {.id = 0,
         .name = "春·萌芽",
         .short_name = "春",
         .summary = "开局 +2 动物 · 补刷 ×0.88 · 迎新 +2s · 移速 +5%",
         .extra_opening = 2,
         .arrival_mult = 0.88,
         .welcome_bonus_sec = 2.0,
         .speed_mult = 1.05,
         .crit_bonus = 0.0,
         .fever_charge_mult = 1.0,
         .value_mult = 1.0,
         .rare_mult = 1.0,
         .star_cap_bonus = 0,
         .plume_cap_bonus = 0,
         .hp_mult = 1.0,
         .heavy_bonus = 0.0,
         .exec_bonus = 0.0,
         .tint = {1, 1, 1},
         .particle = "spring"},
        {.id = 1,
         .name = "夏·炽浪",
         .short_name = "夏",
         .summary = "移速 +12% · 暴击 +8% · 狂热充能 ×1.30 · 产值 +10%",
         .extra_opening = 0,
         .arrival_mult = 1.0,
         .welcome_bonus_sec = 0.0,
         .speed_mult = 1.12,
         .crit_bonus = 0.08,
         .fever_charge_mult = 1.3,
         .value_mult = 1.1,
         .rare_mult = 1.0,
         .star_cap_bonus = 0,
         .plume_cap_bonus = 0,
         .hp_mult = 1.0,
         .heavy_bonus = 0.0,
         .exec_bonus = 0.0,
         .tint = {1.04f, 1.01f, 0.9f},
         .particle = "summer"},
        {.id = 2,
         .name = "秋·鎏金",
         .short_name = "秋",
         .summary = "黄金率 ×1.80 · 产值 +18% · 星上限 +6 · 羽上限 +1",
         .extra_opening = 0,
         .arrival_mult = 1.0,
         .welcome_bonus_sec = 0.0,
         .speed_mult = 1.0,
         .crit_bonus = 0.0,
         .fever_charge_mult = 1.0,
         .value_mult = 1.18,
         .rare_mult = 1.8,
         .star_cap_bonus = 6,
         .plume_cap_bonus = 1,
         .hp_mult = 1.0,
         .heavy_bonus = 0.0,
         .exec_bonus = 0.0,
         .tint = {1.08f, 0.94f, 0.78f},
         .particle = "autumn"},
        {.id = 3,
         .name = "冬·霜铃",
         .short_name = "冬",
         .summary = "移速 -12% · 常规血量 +15% · 重拍 +0.25 · 斩杀 +10% · 产值 +20%",
         .extra_opening = 0,
         .arrival_mult = 1.0,
         .welcome_bonus_sec = 0.0,
         .speed_mult = 0.88,
         .crit_bonus = 0.0,
         .fever_charge_mult = 1.0,
         .value_mult = 1.2,
         .rare_mult = 1.0,
         .star_cap_bonus = 0,
         .plume_cap_bonus = 0,
         .hp_mult = 1.15,
         .heavy_bonus = 0.25,
         .exec_bonus = 0.1,
         .tint = {0.88f, 0.95f, 1.05f},
         .particle = "winter"},
    }};

    // In screen order SC1 to SC12.
    static constexpr std::array<StarCore, CORE_COUNT> CORES{{
        {"SC1", "破印捷径", "破印", seasons_detail::SC1_COSTS, "#8ef0c2",
         "星环破锁见证门槛 -20% / -35% / -50%（保底 1）"},
        {"SC2", "晨光本金", "本金", seasons_detail::SC2_COSTS, "#ffe37d",
         "换季开局携带 250金 / 800金+3星 / 2500金+8星+1羽"},
        {"SC3", "先驱传承", "传承", seasons_detail::SC3_COSTS, "#ffb570",
         "开局自带 Lv1力量供给 / Lv2开Ⅱ环+套索 / Lv3再开40s"},
        {"SC4", "时光沙漏", "沙漏", seasons_detail::SC4_COSTS, "#85d6ff",
         "分物种入场等待永久 -1.0s / -2.0s（保底 1.5s）"},
        {"SC5", "丰年星辉", "星辉", seasons_detail::SC5_COSTS, "#ffdf66",
         "全产物产值永久独立乘区 +12% / +24% / +36% / +50%"},
        {"SC6", "星雨馈赠", "星雨", seasons_detail::SC6_COSTS, "#ffd07b",
         "单局金星上限 +4/+8/+12，黄金出现率 +15%/+30%/+45%"},
        {"SC7", "冠羽共鸣", "羽鸣", seasons_detail::SC7_COSTS, "#ff927a",
         "单局冠羽上限 +1/+2/+3；击破领主 +1星，Lv3 另 +1羽"},
        {"SC8", "岁稔余泽", "印记", seasons_detail::SC8_COSTS, "#d6b5ff",
         "换季丰收印记结算总量 +15% / +30% / +45%"},
        {"SC9", "巧手节拍", "拍力", seasons_detail::SC9_COSTS, "#9ce6a8",
         "拍打基础强度 +10%/+20%/+30%，半径 +1/+2/+3px"},
        {"SC10", "狂热余温", "狂热", seasons_detail::SC10_COSTS, "#ff9f5c",
         "狂热持续 +0.8/1.6/2.5s，冷却 -0.5/1.0/1.5s"},
        {"SC11", "伙伴羁绊", "伙伴", seasons_detail::SC11_COSTS, "#ffb5c2",
         "三伙伴伤害 +12%/+24%/+36%，攻速 +8%/+16%/+25%"},
        {"SC12", "盲盒福星", "礼盒", seasons_detail::SC12_COSTS, "#f5c2ff",
         "礼盒冷却 -10/20/30%，Lv2+ 开放同屏双盒，时长 +10/20/35%"},
    }};

    // Effect tables by core level.
    static constexpr std::array<double, 4> WITNESS_MULTS{1.0, 0.8, 0.65, 0.5};
    static constexpr std::array<int, 4> START_COINS{0, 250, 800, 2500};
    static constexpr std::array<int, 4> START_STARS{0, 0, 3, 8};
    static constexpr std::array<int, 4> START_PLUMES{0, 0, 0, 1};
    static constexpr std::array<double, 5> VALUE_MULTS{1.0, 1.12, 1.24, 1.36, 1.5};
    static constexpr std::array<double, 4> SEAL_BONUS_MULTS{1.0, 1.15, 1.3, 1.45};
    static constexpr std::array<double, 4> POWER_MULTS{1.0, 1.1, 1.2, 1.3};
    static constexpr std::array<double, 4> FEVER_DUR_BONUSES{0.0, 0.8, 1.6, 2.5};
    static constexpr std::array<double, 4> FEVER_CD_REDUCTIONS{0.0, 0.5, 1.0, 1.5};
    static constexpr std::array<double, 4> PARTNER_DMG_MULTS{1.0, 1.12, 1.24, 1.36};
    static constexpr std::array<double, 4> PARTNER_SPD_MULTS{1.0, 1.08, 1.16, 1.25};
    static constexpr std::array<double, 4> GIFT_CD_REDUCTIONS{0.0, 0.1, 0.2, 0.3};
    static constexpr std::array<double, 4> GIFT_DUR_BONUSES{0.0, 0.1, 0.2, 0.35};

    // SEASONS at the index taken modulo 4 into [0, 3]: -1 is winter, 5 is summer.
    static const SeasonRule& season_def(int64_t season_index) {
        return SEASONS[size_t(((season_index % 4) + 4) % 4)];
    }
    // The neutral rule while no pilgrimage has been made, else the season's own rule.
    static const SeasonRule& active_rule(int64_t season_index, int64_t season_count) {
        return season_count <= 0 ? NEUTRAL_RULE : season_def(season_index);
    }

    // The core's position in CORES, -1 for an id that names no core.
    static int core_index(std::string_view core_id);
    // The core, or the empty record.
    static const StarCore& core_def(std::string_view core_id);
    // Number of levels, 0 for an id that names no core.
    static int core_max_level(std::string_view core_id);
    // Seals for the level after current_level; 0 at the top level, for a negative level or an unknown id.
    static int core_next_cost(std::string_view core_id, int current_level);
    // The core ids as the id set of a RankMap (the profile's star-core levels).
    static const RankMap::Keys& core_keys();

    // SC1: factor on the ring gates' harvest counts.
    static double witness_mult_for(int level) { return WITNESS_MULTS[clamp<4>(level)]; }
    // SC2: the wallet a new season starts with.
    static CurrencyAmounts starting_wallet_for(int level) {
        const size_t i = clamp<4>(level);
        return {START_COINS[i], START_STARS[i], START_PLUMES[i]};
    }
    // SC4: seconds off each species' entry delay.
    static double species_delay_reduction_for(int level) { return double(std::clamp(level, 0, 2)); }
    // SC5: factor on product value.
    static double value_mult_for(int level) { return VALUE_MULTS[clamp<5>(level)]; }
    // SC6: added to the day's star cap, and the factor on the golden-animal chance.
    static int star_cap_bonus_for(int level) { return 4 * std::clamp(level, 0, 3); }
    static double rare_mult_bonus_for(int level) { return 1.0 + 0.15 * std::clamp(level, 0, 3); }
    // SC7: added to the day's plume cap, and the extra drops of a defeated leader.
    static int plume_cap_bonus_for(int level) { return std::clamp(level, 0, 3); }
    static LeaderBonusDrops leader_bonus_drops_for(int level) {
        const int l = std::clamp(level, 0, 3);
        return {l >= 1 ? 1 : 0, l >= 3 ? 1 : 0};
    }
    // SC8: factor on a pilgrimage's seals.
    static double seal_bonus_mult_for(int level) { return SEAL_BONUS_MULTS[clamp<4>(level)]; }
    // The seals a pilgrimage pays for a season ended with this wallet, after season_count earlier
    // pilgrimages, cleared on season_clear_day (0 when unknown: season_days counts instead).
    static PilgrimagePreview preview_pilgrimage_seals(int64_t coins, int64_t stars, int64_t plumes,
                                                      int64_t season_count, int64_t season_clear_day,
                                                      int64_t season_days, int sc8_level);
    // SC9: factor on the beat's base power, and pixels added to the circle's base radius.
    static double power_mult_for(int level) { return POWER_MULTS[clamp<4>(level)]; }
    static int radius_bonus_for(int level) { return std::clamp(level, 0, 3); }
    // SC10: seconds added to a fever, and seconds off its cooldown.
    static double fever_dur_bonus_for(int level) { return FEVER_DUR_BONUSES[clamp<4>(level)]; }
    static double fever_cd_reduction_for(int level) { return FEVER_CD_REDUCTIONS[clamp<4>(level)]; }
    // SC11: factors on partner damage and attack speed.
    static double partner_dmg_mult_for(int level) { return PARTNER_DMG_MULTS[clamp<4>(level)]; }
    static double partner_spd_mult_for(int level) { return PARTNER_SPD_MULTS[clamp<4>(level)]; }
    // SC12: share off the gift cooldown, a second box from level 2, and added gift duration factor.
    static double gift_cd_reduction_for(int level) { return GIFT_CD_REDUCTIONS[clamp<4>(level)]; }
    static int gift_extra_cap_for(int level) { return level >= 2 ? 1 : 0; }
    static double gift_dur_bonus_for(int level) { return GIFT_DUR_BONUSES[clamp<4>(level)]; }

  private:
    template <size_t N>
    static constexpr size_t clamp(int level) {
        return size_t(std::clamp(level, 0, int(N) - 1));
    }
};

}  // namespace wendleby
