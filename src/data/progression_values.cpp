// The profile's stat values: value, workday length, species entry delay, day caps, tool availability and
// the info texts of the currencies and tools.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/progression.hpp"
#include "data/progression_lookup.hpp"
#include "engine/utf8.hpp"

namespace wendleby {

namespace {

using engine::format;

// Step-table lookup with the index clamped to the table.
template <typename T, size_t N>
double step(const std::array<T, N>& table, int rank) {
    // A rank past the end reads the last entry and a negative one the first: rank 9 in a table of
    // six gives entry 5.
    return double(table[size_t(std::clamp(rank, 0, int(N) - 1))]);
}

// A list parameter at an index clamped to the list, or the fallback list when the parameter is missing.
template <size_t N>
int capped_entry(std::span<const int> list, const std::array<int, N>& fallback, int index) {
    // The index is clamped to whichever list is used, so a parameter list shorter than six simply
    // repeats its last entry for higher tiers.
    if (list.empty()) return fallback[size_t(std::clamp(index, 0, int(N) - 1))];
    return list[size_t(std::clamp(index, 0, int(list.size()) - 1))];
}

constexpr std::array<int, 6> kDefaultStarCaps{6, 9, 12, 16, 22, 30};
constexpr std::array<int, 6> kDefaultPlumeCaps{0, 1, 2, 4, 6, 9};

// A literal percent sign is doubled in title and tooltip, which pass through format, but written
// once in body, where a doubled one would show as two.
struct ToolTexts {
    const char* title;    // %s: the status
    const char* tooltip;  // %s: the status
    const char* body;     // shown as written
};

// clang-format off
constexpr ToolTexts kToolTexts[4] = {
    {"牧场手掌（%s）",
     "牧场手掌（%s）· 均衡全能，前3拍轻抓不散怪、第4拍重拍增伤",
     "解锁：初始自带\n"
     "范围：1.00× 标准采集圈\n"
     "三轻一重：前 3 拍轻柔抓采（×0.65 击退，稳住阵型）；第 4 拍重拍掌风增伤（×1.15 击退）。\n"
     "适配：全能开荒、触发纯群与混群阵型。"},
    {"麻绳套索（%s）",
     "麻绳套索（%s）· 半径+7px 双环套采，外环轻拉回圈内、内环重伤",
     "解锁：星盘第 Ⅱ 环 · 麻绳套索\n"
     "范围：基础半径 +7.0px（内环约 58%）\n"
     "三轻一重：外环 ×0.60 伤害并将动物温和拉回圈内；内环普通 +25%、第 4 拍重拍 +40% 伤害（重拍命中逃跑额外 +6% 斩杀率）。\n"
     "适配：专克兔子、鹅与冲锋猪等高机动动物。"},
    {"弹簧羊毛剪（%s）",
     "弹簧羊毛剪（%s）· 0.78×精巧小圈，轻拍+8%%暴击溅射、重拍高倍4连跳",
     "解锁：星盘第 Ⅳ 环 · 弹簧羊毛剪\n"
     "范围：0.78× 紧凑采集圈\n"
     "三轻一重：前 3 拍额外 +8% 暴击并弹跳 1 次邻近目标（34px，50% 强度）；第 4 拍重剪连跳 4 次（56px，85% 强度）。\n"
     "适配：精准卡少怪/纯群倍率再扩散收割聚群羊群。"},
    {"金穗双掌（%s）",
     "金穗双掌（%s）· 交替连拍叠满6拍触发2.4秒极速狂拍（最低0.35s）",
     "解锁：星盘第 Ⅵ 环 · 金穗双掌\n"
     "范围：1.00× 标准采集圈\n"
     "三轻一重：前 3 拍交替轻拍低击退；第 4 拍双掌合拍向心微吸；连续命中 6 拍开启 2.4 秒极速狂拍（攻速 ÷1.55，下限 0.35s）。\n"
     "适配：攻坚羊驼、猪、奶牛与三阶牧群领主。"},
};
// clang-format on

}  // namespace

// The key is translated by the lookup table, then either answers with a plain rank or feeds a rank
// into the formula or step table of its stat. A rank of 0 or more asks what the stat would be at
// that rank; a negative one uses the rank owned now. An unknown key gives 0.
double Progression::value(std::string_view key, int rank) const {
    const IdInfo* info = lookup_->find(key);
    if (info == nullptr) return 0.0;
    if (info->value_key == ValueKey::NONE) {
        // Not a stat: the rank of the key itself.
        return double(info->node >= 0 ? levels.at(info->node) : family_rank(info->family));
    }
    const int r = rank >= 0 ? rank : family_rank(info->value_family);
    switch (info->value_key) {
        case ValueKey::POWER:
            return step(Catalog::POWER, r);
        case ValueKey::SPEED:
            return step(Catalog::BEAT_INTERVAL, r);
        case ValueKey::HEAVY_BEAT:
            return step(Catalog::HEAVY_BEAT_MULTIPLIER, r);
        case ValueKey::RANGE:
            return step(Catalog::RANGE_STEPS, r);
        case ValueKey::OPENING:
            // Linear and without an upper limit: rank 3 gives 16.
            return double(10 + 2 * r);
        case ValueKey::ARRIVAL:
            // Falls with rank but never reaches 0: 2.6 at rank 0, and 2.6 / 2.6 = 1.0 at rank 5.
            return 2.6 / (1.0 + 0.32 * r);
        case ValueKey::BATCH:
            return double(2 + r);
        case ValueKey::DURATION:
            return step(Catalog::DURATION_STEPS, r);
        case ValueKey::EXTEND_CHANCE:
            return step(Catalog::EXTEND_CHANCE, r);
        case ValueKey::VALUE:
            // A percentage. The medal bonus is added at any rank asked for: rank 2 with 24 medals
            // gives 30 + 42 = 72.
            return 15.0 * r + achievement_value_bonus();
        case ValueKey::GIFT_COOLDOWN:
            return step(Catalog::GIFT_COOLDOWN, r);
        case ValueKey::GIFT_GOLDEN_CHANCE:
            return step(Catalog::GIFT_GOLDEN_CHANCE, r);
        case ValueKey::GIFT_POOL_TIER:
            return double(std::clamp(r, 0, 3));
        case ValueKey::GIFT_DURATION_MULT:
            return step(Catalog::GIFT_DURATION_MULT, r);
        case ValueKey::GIFT_POWER_BONUS:
            return step(Catalog::GIFT_POWER_BONUS, r);
        case ValueKey::GIFT_HITS:
            return r >= 3 ? 1.0 : 2.0;
        case ValueKey::LEADER_START:
            return step(Catalog::LEADER_START_STEPS, r);
        case ValueKey::FEVER_COOLDOWN:
            return step(Catalog::FEVER_COOLDOWN_STEPS, r);
        case ValueKey::FEVER_BASE_CHARGE:
            return step(Catalog::FEVER_BASE_CHARGE_STEPS, r);
        case ValueKey::FEVER_STEP_CHARGE:
            return step(Catalog::FEVER_STEP_CHARGE_STEPS, r);
        case ValueKey::VANGUARD:
            return double(r);
        case ValueKey::FILTER_RANK:
            // With the filter switched off this is 0 even for a rank passed in by the caller.
            return filter_enabled ? double(r) : 0.0;
        case ValueKey::EXECUTE_RATIO:
            // The threshold is all or nothing; ranks above 1 change only the chance, which is a
            // separate stat.
            return r > 0 ? Catalog::EXECUTE_THRESHOLD : 0.0;
        case ValueKey::EXECUTE_CHANCE:
            return step(Catalog::EXECUTE_CHANCE, r);
        case ValueKey::STALK_HITS:
            return step(Catalog::STALK_HITS, r);
        case ValueKey::STALK_DAMAGE:
            return step(Catalog::STALK_DAMAGE, r);
        case ValueKey::INTERCEPT_RATIO:
            return step(Catalog::INTERCEPT_RATIO, r);
        case ValueKey::INTERCEPT_EXEC_BONUS:
            return 0.04 * r;
        case ValueKey::DOG_DAMAGE:
            return step(Catalog::DOG_DAMAGE, r);
        case ValueKey::CAT_DAMAGE:
            return step(Catalog::CAT_DAMAGE, r);
        case ValueKey::BIRD_DAMAGE:
            return step(Catalog::BIRD_DAMAGE, r);
        // Already handled before the switch. It is listed so that every enumerator appears and no
        // default is needed, which lets compilers warn when a new stat has no case.
        case ValueKey::NONE:
            break;
    }
    return 0.0;
}

// A negative at_rank means the rank owned now. This reads the same table as the DURATION stat but
// returns whole seconds, and the clamp to 5 relies on the table having at least six entries.
int Progression::workday_seconds(int at_rank) const {
    const int r = at_rank >= 0 ? at_rank : family_rank(lookup_->family_w2);
    return Catalog::DURATION_STEPS[size_t(std::clamp(r, 0, 5))];
}

double Progression::species_entry_delay(int kind, int at_rank) const {
    const int node =
        kind >= 0 && kind < int(lookup_->early_node.size()) ? lookup_->early_node[size_t(kind)] : -1;
    // A species without an early node, or a kind out of range, gets the rank 0 delay, and the
    // core's reduction does not apply to it.
    if (node < 0) return Catalog::SPECIES_DELAY_STEPS[0];
    const int r = at_rank >= 0 ? at_rank : levels.at(node);
    const double base = step(Catalog::SPECIES_DELAY_STEPS, r);
    const double reduction = Seasons::species_delay_reduction_for(core(Seasons::SC4));
    // The reduction cannot push the delay below 1.5: a base of 2.0 less 0.8 gives 1.5, not 1.2.
    if (reduction > 0.0) return std::max(1.5, base - reduction);
    return base;
}

// Starts from the tier's base and adds each bonus on top, with no upper limit on the sum. With the
// default list, tier 3 gives 16; ranks of 3 and 2 in the two families read here add 4 each and the
// festival 10, making 34 before the season and core bonuses.
int Progression::star_cap_for_tier(int tier, bool is_festival) const {
    int cap = capped_entry(params.day_star_cap, kDefaultStarCaps, tier);
    // The first rank adds nothing to the cap and each further one adds 2, so rank 3 gives 4. The
    // max keeps rank 0 from lowering the cap.
    if (tier >= 2) cap += 2 * std::max(0, family_rank(lookup_->family_w4) - 1);
    const int w5 = family_rank(lookup_->family_w5);
    if (w5 > 0) cap += 2 * w5;
    if (is_festival) cap += 10;
    cap += season_rule().star_cap_bonus + Seasons::star_cap_bonus_for(core(Seasons::SC6));
    return cap;
}

int Progression::plume_cap_for_tier(int tier) const {
    int cap = capped_entry(params.day_plume_cap, kDefaultPlumeCaps, tier);
    // A single step, not one per rank: the default 2 plumes of tier 2 become 3 at rank 2 and stay
    // there at higher ranks.
    if (tier >= 2 && family_rank(lookup_->family_e10) >= 2) cap += 1;
    cap += season_rule().plume_cap_bonus + Seasons::plume_cap_bonus_for(core(Seasons::SC7));
    return cap;
}

// Tool 0 needs no node and is always available, which makes it the fallback when a refund takes
// the equipped tool away. Any other tool needs a node in the catalog with at least one rank.
bool Progression::tool_available(int index) const {
    if (index < 0 || index >= int(TOOL_NODES.size())) return false;
    if (index == 0) return true;
    const int node = lookup_->tool_node[size_t(index)];
    return node >= 0 && levels.at(node) > 0;
}

double Progression::achievement_bonus_for_count(int64_t count) {
    const double c = double(std::max<int64_t>(count, 0));
    // The first 20 medals give 2 points each and later ones 0.5: 24 medals make 40 + 2 = 42. The
    // limit of 50 is reached at 40 medals.
    return std::min(50.0, 2.0 * std::min(c, 20.0) + 0.5 * std::max(0.0, c - 20.0));
}

double Progression::achievement_value_bonus() const {
    return achievement_bonus_for_count(int64_t(achievements.size()));
}

// Drops the decimals when the number is whole within a small tolerance, so rounding noise from the
// sums does not show: 42.0 prints as 42, 42.5 as 42.5. The tolerance grows with the number but has
// a fixed minimum, which keeps it usable near 0.
std::string Progression::_fmt_pct(double pct) {
    const double rounded = std::round(pct);
    if (std::abs(pct - rounded) < std::max(0.00001 * std::abs(pct), 0.00001)) {
        return format("%lld", static_cast<long long>(rounded));
    }
    return format("%.1f", pct);
}

InfoText Progression::currency_info(std::string_view key) const {
    // With the festival on, the caps shown are those of the top tier, whatever duration rank is
    // owned.
    const int tier = festival ? 5 : std::clamp(family_rank(lookup_->family_w2), 0, 5);
    if (key == "coins") {
        // This total already contains the medal bonus, so the second figure is a share of the
        // first and must not be added to it.
        const std::string value_pct = _fmt_pct(value("value"));
        const std::string medal_pct = _fmt_pct(achievement_value_bonus());
        return {"金币（基础货币）",
                format("金币：采集动物与群收结算获得 · 当前产值 +%s%%", value_pct.c_str()),
                format("来源：采集动物掉落、同拍群收加价、领主悬赏倍增与狂热 +25%% 增幅。\n"
                       "用途：升级基础输出、供给排班、动物解锁及早班节点。\n"
                       "当前产值加成：+%s%%（含成就勋章 +%s%%，勋章上限 +50%%）",
                       value_pct.c_str(), medal_pct.c_str())};
    }
    if (key == "stars") {
        const int cap = star_cap_for_tier(tier, festival);
        return {"金星（珍稀货币）",
                format("金星：黄金/高阶动物、群收达标与击破领主获得 · 本局上限 %d 颗", cap),
                format("来源：黄金动物必掉、高阶猪/牛与珍品掉星、群收加价达标、混群增伤及击破领主（1/2/3 阶 "
                       "+2/4/6 星）。\n"
                       "用途：暴击/斩杀/阵型科技、工具伙伴与高阶锁门科技。\n"
                       "当前单局上限：%d 颗（随单局时长、群收加价、珍品掉星与庆典提升）",
                       cap)};
    }
    if (key == "plumes") {
        const int cap = plume_cap_for_tier(tier);
        return {"冠羽（领主货币）",
                format("冠羽：击破牧群领主、大群共鸣与狂热产羽获得 · 本局上限 %d 根", cap),
                format("来源：击破牧群领主必掉（1/2/3 阶基础 1/2/3 根）、大群共鸣触发、领主窗口内触发狂热。\n"
                       "用途：解锁猪/奶牛、金穗双掌、动物减速与大丰收庆典。\n"
                       "当前单局上限：%d 根（需先解锁牧群领主）",
                       cap)};
    }
    return {};
}

// The active flag wins over unlocked when choosing the status text. An index outside the table
// gives an empty result, and the bound of 4 has to follow the size of kToolTexts.
InfoText Progression::tool_info(int tid, bool unlocked, bool active) {
    if (tid < 0 || tid >= 4) return {};
    const char* status = active ? "当前已装备" : unlocked ? "已解锁 · 点击切换" : "未解锁";
    const ToolTexts& t = kToolTexts[tid];
    // The titles and tooltips are templates; the bodies have no placeholders and are shown as written.
    return {format(t.title, status), format(t.tooltip, status), t.body};
}

}  // namespace wendleby
