// The star chart's one-line node descriptions: what a node's family does, with its value now and after the
// next rank. Static and read from the profile alone, so they work between days.
#include <cmath>
#include <string>

#include "data/catalog_constants.hpp"
#include "data/progression.hpp"
#include "engine/utf8.hpp"
#include "harvest/combat.hpp"

namespace wendleby {

namespace {

using engine::format;
using K = CatalogConstants;

// A fraction as a whole percentage, halves away from zero.
int pct(double fraction) { return int(std::lround(fraction * 100.0)); }

// Rounds to the nearest integer, so a stored 29.9999 shows as 30. It also supplies the int that %d
// needs, as a raw double there would be undefined behaviour.
int whole(double v) { return int(std::lround(v)); }

// kind is the index into Progression::ANIMALS and is also what species_entry_delay is asked for.
struct EarlyFamily {
    std::string_view family;
    int kind;
};
constexpr EarlyFamily EARLY_FAMILIES[] = {{"E4B", 7}, {"E5B", 5}, {"E6B", 1},
                                          {"E7B", 4}, {"E12B", 3}, {"E11B", 2}};

// These texts ignore rank and completion, so a family listed here reads the same at every rank.
struct FixedLine {
    std::string_view family;
    std::string_view text;
};
constexpr FixedLine FIXED_LINES[] = {
    {"E4", "解锁兔子（受击惊跳疾跑，12 金）"},
    {"E5", "解锁鹅（受击扑翅斜滑，52 金）"},
    {"E6", "解锁羊（受击聚群避让，280 金）"},
    {"E7", "解锁羊驼（采完震落周边，1110 金）"},
    {"E12", "解锁猪（拱地蓄力冲锋，4300 金）"},
    {"E11", "解锁奶牛（高血霸体大金矿，1.68万金）"},
    {"E9", "出现 3 倍售价并掉金星的黄金动物"},
    {"S1", "外环甩绳轻拉，重拍收套强拉并内环增伤"},
    {"S3", "小圈易触发少怪/纯群，快剪增暴、重剪连跳4次"},
    {"S4", "主动追击充能，满槽触发高速狂热（产值+25%、含冷却）"},
    {"S5", "交替快拍叠连击、重拍双掌微吸，连中6拍极速狂拍"},
    {"W5", "黄金/高阶动物更易掉金星，并提升单局金星上限"},
    {"X1", "同拍收满≥5只加狂热并产冠羽"},
    {"X2", "领主在场加速补刷，击破总金倍增"},
    {"X3", "解锁并默认开启 90 秒大丰收庆典（单局 1,500 万金通关，后可续玩）"},
};

// The partner families P1 to P3: damage key, interval and the texts that differ.
struct PartnerLine {
    std::string_view family;
    // Passed to profile.value to read the damage at a given rank.
    std::string_view key;
    double interval;
    // Takes the damage, the pair suffix and the interval, in that order. The row is used as a
    // format string, so a new row must keep the specifiers and write a literal percent sign as %%.
    const char* complete;
    // Takes the present damage, the next damage, the interval and the suffix, which differs from
    // the order in complete.
    const char* open;
    // Shown when the coming rank is 3, the rank that brings the second partner, while beyond is
    // shown for higher ranks.
    const char* to_three;
    const char* beyond;
};
constexpr PartnerLine PARTNER_LINES[] = {
    {"P1", "dog_damage", K::DOG_INTERVAL, "牧羊犬独立咬力已满级：%d 伤%s（每 %.2f 秒，双犬同场巡牧）",
     "牧羊犬咬力 %d → %d 伤（每 %.2f 秒%s）", " · 升至3级双犬同场!", " · 双犬同场"},
    {"P2", "cat_damage", K::CAT_INTERVAL, "谷仓猫独立爪力已满级：%d 伤%s（每 %.2f 秒，双猫同场快扑）",
     "谷仓猫爪力 %d → %d 伤（每 %.2f 秒%s）", " · 升至3级双猫同场!", " · 双猫同场"},
    {"P3", "bird_damage", K::BIRD_INTERVAL, "小鸟独立啄力已满级：%d 伤%s（+55%% 溅射，每 %.2f 秒，双鸟齐飞）",
     "小鸟啄力 %d → %d 伤（+55%% 溅射，每 %.2f 秒%s）", " · 升至3级双鸟齐飞!", " · 双鸟齐飞"},
};

}  // namespace

// An out-of-range kind leaves the name empty instead of reading past the table. The name is copied
// into a std::string because %s needs a terminated string, which a string_view does not promise.
std::string Combat::_describe_early_species(const Progression& profile, int kind, int cur, int next,
                                            bool complete) {
    const std::string name(kind >= 0 && kind < int(Progression::ANIMALS.size())
                               ? Progression::ANIMALS[size_t(kind)]
                               : std::string_view{});
    const double now = profile.species_entry_delay(kind, cur);
    if (complete) return format("%s进场等待已缩至 %.1f 秒", name.c_str(), now);
    return format("%s进场等待 %.1f → %.1f 秒", name.c_str(), now, profile.species_entry_delay(kind, next));
}

// Looks the family up in the three tables first and then tries the single lines one by one. The
// first match returns, and names are compared whole, so E4 and E4B do not collide.
std::string Combat::describe_node(const Progression& profile, std::string_view id, int rank, bool complete) {
    const std::string family = profile.stat_of(id);
    // Several nodes can continue one family, so the node's offset turns its own rank into the
    // family's rank. Offset 3 with rank 1 gives cur 4 and next 5.
    const int cur = profile.node_stat_offset(id) + rank;
    // On a complete node next equals cur, so lines that print only next then show the value in
    // force and do not promise a further rank.
    const int next = complete ? cur : cur + 1;
    auto v = [&](std::string_view key, int at) { return profile.value(key, at); };
    const std::string_view f = family;

    for (const FixedLine& line : FIXED_LINES) {
        if (f == line.family) return std::string(line.text);
    }
    for (const EarlyFamily& e : EARLY_FAMILIES) {
        if (f == e.family) return _describe_early_species(profile, e.kind, cur, next, complete);
    }
    for (const PartnerLine& p : PARTNER_LINES) {
        if (f != p.family) continue;
        if (complete) {
            return format(p.complete, whole(v(p.key, cur)), cur >= 3 ? "×2只" : "", p.interval);
        }
        // Moving from rank 2 to 3 announces the second partner, and from rank 3 on it is stated as
        // present. Below that the suffix is empty.
        const char* suffix = next == 3 ? p.to_three : next > 3 ? p.beyond : "";
        return format(p.open, whole(v(p.key, cur)), whole(v(p.key, next)), p.interval, suffix);
    }

    if (f == "N1") return format("白字 %d → %d（同环点满需 3~4 拍）", whole(v("power", cur)), whole(v("power", next)));
    if (f == "N2") return format("%.2f 秒/拍 · 重拍 ×%.2f", v("speed", next), v("heavy_beat", next));
    if (f == "N3") return format("采集半径 %.1f → %.1f px", v("range", cur), v("range", next));
    if (f == "N4") return format("基础暴击率 %d%%（上限 65%%）", next * 7);
    // The 1.5 and 0.18 repeat the literals of crit_mult in Combat::harvest, so change them
    // together. Rank 5 reads ×2.40.
    if (f == "N5") return format("暴击倍率 ×%.2f", 1.5 + next * 0.18);
    // Repeats the 0.04 per N6 level that harvest adds after a chase move.
    if (f == "N6") return format("追击移动后暴击率 +%d%%", next * 4);
    // Repeats two literals from harvest: 0.12 strength and 0.03 crit per level.
    if (f == "N7") return format("重拍对高血 +%d%% · 暴击 +%d%%", next * 12, next * 3);
    if (f == "C1") return format("圈内≤2只 +%d%%（单只 +%d%%）", next * 10, next * 10 + 6);
    if (f == "C2") return format("圈内同种≥2只 +%d%% 强度", next * 10);
    if (f == "C3") return format("圈内≥3种动物，每种 +%d%%", next * 3);
    if (f == "C4") return format("圈内≥5只 +%d%% 并传导溢出", next * 8);
    if (f == "K1") return format("≤18%%血或尾件，斩杀率 %d%%（领主为破绽增伤）", pct(v("execute_chance", next)));
    if (f == "K2") {
        return format("连中同目标%d拍，削%d%%余血并加斩杀率", whole(v("stalk_hits", next)),
                      pct(v("stalk_damage", next)));
    }
    if (f == "K3") {
        return format("追打逃跑动物 +%d%%血伤 · 斩杀率 +%d%%", pct(v("intercept_ratio", next)), next * 4);
    }
    if (f == "E1") return format("开局 %d → %d 只动物", whole(v("opening", cur)), whole(v("opening", next)));
    if (f == "E2") return format("补刷间隔 %.2f → %.2f 秒", v("arrival", cur), v("arrival", next));
    if (f == "E3") return format("每次补刷 %d → %d 只", whole(v("batch", cur)), whole(v("batch", next)));
    // Matches the 0.12 per level rolled in _award_finished_animal, so rank 3 reads 36%.
    if (f == "E8") return format("采完后 %d%% 概率立刻补刷", next * 12);
    if (f == "E10") return format("召唤 %d 阶领主产冠羽与金星（Boss 战体验）", next);
    if (f == "E10B") {
        if (complete) return format("领主第 %.0f 秒降临", v("leader_start", cur));
        return format("领主第 %.0f → %.0f 秒降临", v("leader_start", cur), v("leader_start", next));
    }
    if (f == "E14") return format("开局 0 秒直接进场最高 %d 阶已解锁动物", next);
    if (f == "E15") {
        // Indexed by the next rank, clamped to 0 to 3 so that a higher rank reuses the last share.
        // A node at rank 0 therefore already shows 22.
        static constexpr int SHARES[] = {100, 22, 15, 9};
        return format("将落后≥3阶低阶动物占比压至 %d%%（永不消失，可开关）", SHARES[next < 0 ? 0 : next > 3 ? 3 : next]);
    }
    if (f == "S2") {
        // Damage is read at rank 0 because this node only unlocks the dog. The P1 family describes
        // the upgrades.
        return format("解锁牧羊犬：防贴边赶回并主动巡猎，每 %.2f 秒咬采（基础 %d 伤，独立升级）", K::DOG_INTERVAL,
                      whole(v("dog_damage", 0)));
    }
    if (f == "S9") {
        return format("解锁谷仓猫：敏捷快扑周边动物，每 %.2f 秒爪采（基础 %d 伤，独立升级）", K::CAT_INTERVAL,
                      whole(v("cat_damage", 0)));
    }
    if (f == "S10") {
        return format("解锁牧场小鸟：空中俯冲优先高值目标并 55%% 溅射，每 %.2f 秒啄采（基础 %d 伤）", K::BIRD_INTERVAL,
                      whole(v("bird_damage", 0)));
    }
    if (f == "S6") return format("降低动物移速（每级-6%%），套索拉力 +%d%%", next * 18);
    if (f == "S7") {
        if (complete) return format("狂热结束冷却已缩至 %.1f 秒", v("fever_cooldown", cur));
        return format("狂热结束冷却 %.1f → %.1f 秒", v("fever_cooldown", cur), v("fever_cooldown", next));
    }
    if (f == "S8") {
        // The threshold and its step are read at the same rank, so the pair shown belongs
        // together.
        const int base = whole(v("fever_base_charge", cur)), step = whole(v("fever_step_charge", cur));
        if (complete) return format("狂热满槽门槛 %d（每次 +%d）", base, step);
        return format("狂热满槽门槛 %d(+%d) → %d(+%d)", base, step, whole(v("fever_base_charge", next)),
                      whole(v("fever_step_charge", next)));
    }
    if (f == "L1") {
        if (complete) {
            return format("礼盒冷却已缩至 %.1f 秒 · 金箱率 %d%%（单局无上限）", v("gift_cooldown", cur),
                          pct(v("gift_golden_chance", cur)));
        }
        return format("礼盒冷却 %.1f → %.1f 秒 · 金箱率 %d%% → %d%%（单局无上限）", v("gift_cooldown", cur),
                      v("gift_cooldown", next), pct(v("gift_golden_chance", cur)), pct(v("gift_golden_chance", next)));
    }
    if (f == "L2") {
        // Chosen by the coming rank. A complete node at rank 2 keeps the second text, and rank 3
        // or more falls through to the last.
        if (next == 1) return "解锁 Ⅱ 阶奇遇牌池：+9 个经济/兽潮/牧哨等 Buff（共 16 种）";
        if (next == 2) return "解锁 Ⅲ 阶流派牌池：+12 种，含镜像、星陨与牧场来客（共 28 种）";
        return "解锁 Ⅳ 阶双刃彩蛋：紫红赌约箱 +5 个高能彩蛋（共 33 种）";
    }
    if (f == "L3") {
        // The duration is a multiplier, so 1 is taken off first and 1.3 reads +30%. The power
        // bonus is already a plain fraction.
        const int dur = pct(v("gift_duration_mult", next) - 1.0), power = pct(v("gift_power_bonus", next));
        if (complete) return format("礼盒已满级：时长 +%d%% · 强度 +%d%% · 1拍破盒且同屏双盒", dur, power);
        const char* suffix = next >= 4 ? " · 升满开放同屏双盒!" : next == 3 ? " · 升满3级1拍破盒!" : "";
        return format("礼盒 Buff 时长 +%d%% · 强度 +%d%%%s", dur, power, suffix);
    }
    if (f == "W1") return format("基础产物售价 +%d%%", next * 15);
    if (f == "W2") return format("单局连续时长 %d → %d 秒", profile.workday_seconds(cur), profile.workday_seconds(next));
    if (f == "W7") {
        // Read from the catalog constant, so the text follows the cap if that constant changes.
        const int cap = pct(K::EXTEND_CAP_RATIO);
        if (complete) {
            return format("采完 %d%% 概率 +1s（金怪翻倍、领主必 +2.5s），单局至多续时 %d%%", pct(v("extend_chance", cur)),
                          cap);
        }
        return format("采完加时概率 %d%% → %d%%（金怪×2、领主+2.5s，上限+%d%%）", pct(v("extend_chance", cur)),
                      pct(v("extend_chance", next)), cap);
    }
    // Repeats the 0.25 per W4 level used for the group bonus in _finalize_finished, where a gift
    // can scale it further. Rank 2 reads 50%.
    if (f == "W4") return format("同拍收满≥3只 +%d%%，达标给星", next * 25);
    if (f == "W6") return format("新物种进场后5秒产值 +%d%%", next * 25);
    // An unmatched family yields an empty text rather than an error, so a new family needs a line
    // above to show anything.
    return "";
}

}  // namespace wendleby
