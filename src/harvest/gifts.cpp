// The buff table, the pools and rolls, the upgrade lookups, the buff queries and the pool popover.
#include "harvest/gifts.hpp"

#include <array>
#include <cmath>

#include "data/progression.hpp"
#include "engine/utf8.hpp"

namespace wendleby {

namespace {

// Row order matters: the rolls index the kept rows in this order, and the first row is the last
// fallback. The ids are matched as plain strings by the queries below, so renaming one here alone
// silently switches its effect off. The rows split 7, 9, 12 and 5 over tiers 0 to 3, numbers that
// pool_popover_info repeats as fixed text.
constexpr std::array<BuffDef, Gifts::BUFF_COUNT> BUFFS = {{
    {"power_surge", "掌风倍增", "掌力+", 0, 10.0, false, false, false, "#ffba5c", "拍打采集强度 +25%"},
    {"giant_ring", "扩圈收割", "扩圈+", 0, 10.0, false, false, false, "#83e0a8", "采集圈半径 +18%"},
    {"crit_frenzy", "满心必暴", "暴击+", 0, 10.0, false, false, false, "#ff8870", "暴击率额外 +25%"},
    {"swift_beat", "疾风节拍", "疾拍+", 0, 10.0, false, false, false, "#85d6ff", "节拍间隔缩短 22%"},
    {"coin_fountain", "彩虹金币雨", "币雨+", 0, 6.0, false, true, true, "#ffe45e",
     "向四周抛洒 14 枚大金币，滑过即吸，1.5s 后自动归仓"},
    {"scarecrow_lure", "稻草人诱饵", "稻草+", 0, 6.5, false, false, false, "#e5be70",
     "原地立起发光干草堆，吸引周边 110px 动物聚拢放缓"},
    {"honey_trail", "蜜糖轨迹", "蜜糖+", 0, 8.0, false, false, false, "#f5c249",
     "滑行路径留下发光蜜糖，踩中动物移速降半"},
    {"coin_shower", "金雨漫天", "金雨+", 1, 9.0, false, false, false, "#ffe37d",
     "场上降下金币雨，金币立即入库，随后短时提升产值 +22%"},
    {"partner_frenzy", "伙伴暴走", "伙伴+", 1, 10.0, false, false, false, "#ffb5c2",
     "伙伴攻速 +35%、伤害 +25%"},
    {"fever_charge", "星火狂热", "星火+", 1, 8.0, false, false, false, "#ffa64d",
     "立刻充能 +22 且狂热充能 +35%"},
    {"golden_rain", "黄金降临", "黄金+", 1, 12.0, false, false, false, "#ffe98a", "新刷出动物黄金率 ×2.5"},
    {"magnet_vortex", "吸金旋风", "旋风+", 1, 9.0, false, false, false, "#a9e6ff",
     "轻柔牵引圈外动物向采集圈聚拢"},
    {"herd_whistle", "聚群牧哨", "牧哨+", 1, 7.0, false, false, false, "#8ce89e",
     "吹响牧哨令同类动物彼此聚拢，轻松触发纯群与群收"},
    {"golden_stampede", "黄金兽潮", "兽潮+", 1, 8.0, false, true, false, "#ffd859",
     "北门放进 6 只高阶动物（含 2 只闪金怪）且产值 +30%"},
    {"shockwave_finale", "震荡礼花", "礼花+", 1, 4.0, false, true, true, "#ffbe78",
     "金色冲击波横扫全场造成 1.8× 重拍伤并直斩残血"},
    {"matryoshka_boxes", "俄罗斯套娃", "套娃+", 1, 5.0, false, true, true, "#f5a6ff",
     "原地弹射 2 个一拍即破的迷你幸运礼盒"},
    {"star_compass", "落星罗盘", "落星+", 2, 12.0, false, false, false, "#ffd866",
     "采完动物额外 20% 概率 +1 星"},
    {"group_echo", "群收共鸣", "群响+", 2, 11.0, false, false, false, "#7de8c2",
     "群收门槛 -1 且群收加价 +30%"},
    {"heavy_every_two", "连环重拍", "双拍重", 2, 10.0, false, false, false, "#ff9d5c",
     "每第 2 拍直接触发重拍掌风"},
    {"chain_lightning", "连锁电弧", "电弧+", 2, 10.0, false, false, false, "#b8c8ff",
     "拍击溅射邻近 2 只动物 35% 伤害"},
    {"mirror_ring", "镜像双圈", "镜像+", 2, 9.0, false, true, false, "#ffe680",
     "拖出 0.35s 延迟金色虚影圈同步落拍（55% 伤）"},
    {"heavy_ripple", "重拍音浪", "音浪+", 2, 10.0, false, true, false, "#7ef2d4",
     "第 4 拍扩散 1.65× 半径音浪清扫圈外（60% 伤）"},
    {"lullaby_sleep", "甜梦摇篮曲", "甜梦+", 2, 6.5, false, true, false, "#c6dcff",
     "全场动物冒 Zzz，移速降 65% 且不再惊逃"},
    {"hourglass_surge", "沙漏狂潮", "加时+", 2, 10.0, false, true, false, "#7ae8f5",
     "采完加时概率 ×2（保底 20%）且本局续时上限 +5s"},
    {"partner_clones", "伙伴影分身", "影分+", 2, 10.0, false, true, false, "#ffd0e2",
     "每种已解锁伙伴召出一只金色分身，独立巡场、索敌和出手，每次造成原伙伴 60% 的伤害"},
    {"tool_resonance", "工具共鸣", "共鸣+", 2, 10.0, false, true, false, "#d4b8ff",
     "重拍附带套索牵引与剪刀电弧特效，体验跨工具混搭"},
    {"meteor_shower", "牧场星陨", "星陨+", 2, 9.0, false, true, false, "#ffbe5c",
     "每 1.8s 在动物密集处坠落像素星陨（1.25× 范围拍击）"},
    {"random_herd", "牧场来客", "来客+", 2, 0.0, false, false, true, "#b5e3a4",
     "随机召来 4 只已解锁的常规动物，满场时等空位再入场"},
    {"cursed_berserk", "狂战赌约", "赌约!", 3, 10.0, true, false, false, "#ff6b7a",
     "伤害 +70%，但动物移速 +30%"},
    {"glass_harvest", "玻璃财神", "财神!", 3, 10.0, true, false, false, "#f5c2ff",
     "产值 +60%，但采集圈半径 -18%"},
    {"panic_gold", "惊涛淘金", "惊金!", 3, 10.0, true, false, false, "#ff94b2",
     "暴击 +35%/惊逃动物产值 +25%，但受惊跑更快"},
    {"overdrive_gamble", "暴走狂热", "暴走!", 3, 9.0, true, true, false, "#ff5e7e",
     "强开狂热且产值 +40%，但动物移速 +35%"},
    {"treasure_beast", "赏金巨兽", "巨兽!", 3, 12.0, true, true, false, "#ff8cd8",
     "召唤 12s 金光特供领主每拍爆金（击破+2星），小怪移速 +15%"},
}};

// Takes the quality as an int so that a value outside the three named cases means no filter at
// all. Double-edged buffs are kept out of golden and normal boxes and are all that a cursed one
// accepts.
bool keeps(const BuffDef& b, int quality) {
    switch (quality) {
        case int(BoxQuality::CURSED):
            return b.double_edge;
        case int(BoxQuality::GOLDEN):
            return b.grand && !b.double_edge;
        case int(BoxQuality::NORMAL):
            return !b.double_edge;
        default:
            return true;
    }
}

}  // namespace

// Copies the progression's values once, so the cooldown and box rules below work on plain numbers.
// The pool tier and the hits lose any fraction here.
GiftUpgrades GiftUpgrades::of(const Progression& p) {
    GiftUpgrades u;
    u.cooldown_value = p.value("gift_cooldown");
    u.core_cd_reduction = p.core_gift_cd_reduction();
    u.l3_rank = p.level("L3");
    u.core_extra_cap = p.core_gift_extra_cap();
    u.pool_tier = int(p.value("gift_pool_tier"));
    u.duration_value = p.value("gift_duration_mult");
    u.core_dur_bonus = p.core_gift_dur_bonus();
    u.power_bonus = p.value("gift_power_bonus");
    u.golden_chance = p.value("gift_golden_chance");
    u.hits_value = int(p.value("gift_hits"));
    return u;
}

const std::array<BuffDef, Gifts::BUFF_COUNT>& Gifts::buffs() {
    return BUFFS;
}

// Returns null for an unknown id, which callers must check as active_hud_list does. The pointer
// leads into the constant table and stays valid.
const BuffDef* Gifts::buff_def(std::string_view id) {
    for (const BuffDef& b : BUFFS)
        if (b.id == id) return &b;
    return nullptr;
}

// The reduction is a fraction: a cooldown of 10 with 0.2 gives 8, while 5 with 0.4 would give 3
// and is held at 4.
double Gifts::spawn_cooldown(const GiftUpgrades& u) {
    return std::max(4.0, u.cooldown_value * (1.0 - u.core_cd_reduction));
}

// Either upgrade grants the second box; having both does not add a third.
int Gifts::max_concurrent_boxes(const GiftUpgrades& u) {
    return u.l3_rank >= 4 || u.core_extra_cap > 0 ? 2 : 1;
}

// Filters by tier alone, so tier 3 includes the double-edged buffs. Tier 1 yields 7 + 9 = 16 ids.
std::vector<std::string_view> Gifts::eligible_pool_ids(int tier) {
    std::vector<std::string_view> out;
    for (const BuffDef& b : BUFFS)
        if (b.tier <= tier) out.push_back(b.id);
    return out;
}

// The cursed roll comes first and uses a draw only when such a box is possible, so the number of
// draws consumed varies. Golden gets its chance from what is left: at 0.10 its share is 0.86 *
// 0.10 = 0.086 when a cursed box could come.
BoxQuality Gifts::roll_box_quality(int tier, double golden_chance, bool cursed_on_field, Draws& draws) {
    if (tier >= 3 && !cursed_on_field && draws.randf() < 0.14) return BoxQuality::CURSED;
    if (draws.randf() < golden_chance) return BoxQuality::GOLDEN;
    return BoxQuality::NORMAL;
}

// May return an empty list, for example for a cursed box below tier 3, where no row is
// double-edged. roll_random_buff_id repeats these filters and adds the fallbacks.
std::vector<std::string_view> Gifts::pool_for(int tier, int quality, bool no_split) {
    std::vector<std::string_view> kept;
    for (const BuffDef& b : BUFFS) {
        if (b.tier > tier || (no_split && b.id == "matryoshka_boxes")) continue;
        if (keeps(b, quality)) kept.push_back(b.id);
    }
    return kept;
}

std::string_view Gifts::roll_random_buff_id(int tier, int quality, bool no_split, Draws& draws) {
    // At most every buff: a fixed array, so a roll allocates nothing. The same three choices as the pools:
    // the quality's pool, else every buff of the tier that quality may draw, else every buff of the tier.
    std::array<std::string_view, BUFF_COUNT> kept{};
    size_t n = 0;
    for (const BuffDef& b : BUFFS) {
        if (b.tier > tier || (no_split && b.id == "matryoshka_boxes")) continue;
        if (keeps(b, quality)) kept[n++] = b.id;
    }
    // A cursed roll at tier 2 lands here, as that tier has no double-edged row, and then draws
    // from all 28 rows, or 27 with no_split.
    if (n == 0) {
        for (const BuffDef& b : BUFFS) {
            if (b.tier > tier || (no_split && b.id == "matryoshka_boxes")) continue;
            if (quality == int(BoxQuality::CURSED) || !b.double_edge) kept[n++] = b.id;
        }
    }
    if (n == 0) {
        for (const BuffDef& b : BUFFS)
            if (b.tier <= tier) kept[n++] = b.id;
    }
    // A tier below 0 matches no row, so the first buff is returned without using a draw.
    if (n == 0) return BUFFS[0].id;
    const int64_t k = draws.randi_range(0, int64_t(n) - 1);
    // The clamp keeps the index inside the filled part of `kept`, whatever the draw source
    // returns; the slots after it hold empty ids.
    return kept[size_t(std::clamp<int64_t>(k, 0, int64_t(n) - 1))];
}

// Uses 42% of the already floored cooldown within fixed limits: 12 gives 5.04, the minimum of 4 is
// raised from 1.68 to 3.5, and 20 is cut from 8.4 to 6.8.
double Gifts::first_drop_delay(const GiftUpgrades& u) {
    return std::clamp(spawn_cooldown(u) * 0.42, 3.5, 6.8);
}

// Keeps one entry per id: a repeat extends the entry in place, and just a new id can push another
// out.
void Gifts::merge_timed_entry(std::vector<ActiveBuff>& entries, std::string_view id, double d) {
    for (ActiveBuff& e : entries) {
        if (e.id != id) continue;
        // A repeat gives at least the full time and at most one and a half times it. With d = 10,
        // 2 left becomes 10, 8 left becomes 11.5, and 14 left stops at 15.
        e.remaining = std::min(1.5 * d, std::max(e.remaining + 0.35 * d, d));
        // Raised along with the time left, so `remaining` does not exceed `duration` after an
        // extension.
        e.duration = std::max(e.duration, e.remaining);
        return;
    }
    // The front entry is the one added earliest. An extended entry keeps its place, so refreshing
    // a buff does not protect it from being dropped.
    if (int(entries.size()) >= MAX_ACTIVE_BUFFS) entries.erase(entries.begin());
    entries.push_back({id, d, d});
}

// A soft cap: gold beyond the allowance still pays a tenth, and at least 1. With 1000 harvested
// and a 60 second day the cap is 350 + 150 = 500; if 450 is already paid, 150 more yields 50 in
// full plus 10 from the other 100.
int64_t Gifts::gift_gold_payment(int64_t amount, int64_t harvest_raw, int day_seconds, int64_t paid_so_far) {
    if (amount <= 0) return 0;
    const int64_t cap =
        std::max<int64_t>(120, int64_t(std::round(double(harvest_raw) * 0.35 + double(day_seconds) * 2.5)));
    // The tenth paid beyond the cap can carry paid_so_far past it, so the headroom is held at 0; a
    // negative one would reduce the payment.
    const int64_t head = std::max<int64_t>(0, cap - paid_so_far);
    int64_t paid = std::min(amount, head);
    const int64_t r = amount - paid;
    if (r > 0) paid += std::max<int64_t>(1, int64_t(std::round(double(r) * 0.1)));
    return paid;
}

// Divides one payout among the 14 coins named in the buff's text. A day of 60 with 1000 harvested
// at scale 1 gives 186 / 14, rounded to 13 per coin.
int64_t Gifts::fountain_coin_value(double day_sec, int64_t harvest_raw, double s) {
    return std::max<int64_t>(2, int64_t(std::round((day_sec * 1.6 + double(harvest_raw) * 0.09) * s / 14.0)));
}

// One lump sum, not a value per coin: a day of 60 with 1000 harvested at scale 1 gives 66 + 80 =
// 146.
int64_t Gifts::shower_gold(double day_sec, int64_t harvest_raw, double s) {
    return std::max<int64_t>(20, int64_t(std::round((day_sec * 1.1 + double(harvest_raw) * 0.08) * s)));
}

int64_t Gifts::meteor_coin_value(double day_sec, int64_t harvest_raw, double s) {
    return std::max<int64_t>(2, int64_t(std::round((day_sec * 0.14 + double(harvest_raw) * 0.008) * s)));
}

// The constant 30 is scaled too, so it carries most of the value early in a harvest: a day of 60
// with 1000 harvested at scale 1 gives 18 + 1.8 + 30, rounded to 50.
int64_t Gifts::beast_coin_value(double day_sec, int64_t harvest_raw, double s) {
    return std::max<int64_t>(12,
                             int64_t(std::round((day_sec * 0.3 + double(harvest_raw) * 0.0018 + 30.0) * s)));
}

// Returns the first of up to 20 random points that is far enough from `c` and at least 36 from
// each box. It gives up on the box spacing rather than fail when none qualifies.
engine::Vec2 Gifts::pick_spawn_position(Draws& draws, engine::Vec2 c, std::span<const engine::Vec2> boxes) {
    constexpr double X0 = 79.0, X1 = 401.0, Y0 = 97.0, Y1 = 204.0;
    engine::Vec2 best;
    // Below any real distance, so the first rejected point is always recorded.
    double best_d = -1.0;
    for (int i = 0; i < 20; ++i) {
        const double x = X0 + (X1 - X0) * draws.randf();
        const double y = Y0 + (Y1 - Y0) * draws.randf();
        const engine::Vec2 p{x, y};
        const double d = p.distance_to(c);
        bool clear = d >= SAFE_SPAWN_MIN_DIST;
        for (const engine::Vec2 b : boxes)
            if (b.distance_to(p) < 36.0) clear = false;
        if (clear) return p;
        if (d > best_d) {
            best = p;
            best_d = d;
        }
    }
    // No point of a rectangle is farther from `c` than its farthest corner, so a search without a
    // clear point ends at that distance. Equal corners keep the earlier one, and the boxes are not
    // looked at here.
    for (const engine::Vec2 corner :
         {engine::Vec2{X0, Y0}, engine::Vec2{X1, Y0}, engine::Vec2{X0, Y1}, engine::Vec2{X1, Y1}}) {
        const double d = corner.distance_to(c);
        if (d > best_d) {
            best = corner;
            best_d = d;
        }
    }
    return best;
}

// When full, the oldest sample goes first, which frees the very slot the new one is written to.
// Samples must be pushed in order of time, as mirror_lookup relies on it.
void CursorHistory::push(CursorSample s) {
    if (count_ == CAPACITY) pop_front();
    ring_[(head_ + count_) % CAPACITY] = s;
    ++count_;
}

// Moves the head and leaves the old sample in memory until a push overwrites it. On an empty
// history nothing happens, so the count cannot wrap below 0.
void CursorHistory::pop_front() {
    if (count_ == 0) return;
    head_ = (head_ + 1) % CAPACITY;
    --count_;
}

// Walks from the newest sample back and takes the first that is at least the delay old. While all
// samples are younger it holds the oldest one, and with no history it returns the live circle.
engine::Vec2 Gifts::mirror_lookup(const CursorHistory& h, double clock, engine::Vec2 circle) {
    if (h.empty()) return circle;
    const double target = clock - MIRROR_DELAY_SEC;
    for (size_t i = h.size(); i-- > 0;)
        if (h[i].t <= target) return h[i].pos;
    return h[0].pos;
}

// Computes the coin from its index and the rain's age alone, with no stored state or random draw,
// so the same arguments give the same picture.
RainCoin Gifts::coin_rain_coin(double origin_x, double age, int k) {
    RainCoin c;
    // Starts the coins in six staggered groups: k = 7 is in group 1 and begins 0.084 later than k
    // = 6. Before its start and after 0.73 the coin is returned without being marked visible.
    c.t = age - 0.084 * double(k % 6);
    if (c.t < 0.0 || c.t > 0.73) return c;
    c.visible = true;
    c.fall = std::clamp(c.t / 0.51, 0.0, 1.0);
    const double spread = 370.0 * (0.21 + 0.02 * double(k % 3));
    // k from 0 to 17 spreads evenly from -1 to +1 times `spread`. Clamping the centre first keeps
    // that span within 55 to 425; the sine then shifts a coin by up to 6 more.
    c.x = std::clamp(origin_x, 55.0 + spread, 425.0 - spread) + (2.0 * double(k) / 17.0 - 1.0) * spread +
          6.0 * std::sin(9.7 * double(k));
    // Scatters the landing heights over 110 to 212 without a random draw: k = 0 lands at 110 and k
    // = 5 at 110 + 115 % 103 = 122.
    c.landing = 110.0 + double((23 * k) % 103);
    // Squaring makes the fall speed up: at half the fall time the coin has covered a quarter of
    // the way.
    c.y = 54.0 + (c.landing - 54.0) * c.fall * c.fall;
    const double u = std::clamp((c.t - 0.55) / (0.73 - 0.55), 0.0, 1.0);
    // A smooth fade that starts after the landing: full until 0.55, one half at 0.64 and gone at
    // 0.73.
    c.alpha = 1.0 - u * u * (3.0 - 2.0 * u);
    c.streak = c.t < 0.51;
    if (!c.streak) {
        c.bounce = std::clamp((c.t - 0.51) / 0.22, 0.0, 1.0);
        // A single hop of 6 at its highest, reached at 0.62, that ends just as the coin vanishes.
        c.y -= 6.0 * std::max(0.0, std::sin(engine::PI * c.bounce));
    }
    c.width = 6 + int(std::round(4.0 * std::abs(std::sin(20.0 * c.t + double(k)))));
    return c;
}

// Picks the animal with the most living animals within the radius, itself included. One still
// walking in cannot be the target yet counts as a neighbour. Ties keep the earlier animal, and
// with no candidate the result is infinite, which the caller must check for.
engine::Vec2 Gifts::meteor_target(std::span<const MeteorCandidate> animals) {
    engine::Vec2 best = engine::Vec2::inf();
    int best_count = -1;
    for (const MeteorCandidate& a : animals) {
        if (!a.alive || a.walking_in) continue;
        int count = 0;
        for (const MeteorCandidate& o : animals)
            if (o.alive && (o.pos - a.pos).length_squared() <= METEOR_RADIUS * METEOR_RADIUS) ++count;
        if (count > best_count) {
            best_count = count;
            best = a.pos;
        }
    }
    return best;
}

// An entry whose time has run out counts as inactive even while it is still in the list, so the
// queries below do not depend on when it is removed.
bool Gifts::has_active(std::string_view id) const {
    for (const ActiveBuff& b : active_buffs)
        if (b.id == id && b.remaining > 0.0) return true;
    return false;
}

// Overwrites the entries already in `out` so that their strings can reuse their memory from call
// to call; pass the same vector again to benefit.
void Gifts::active_hud_list(std::vector<GiftHudEntry>& out) const {
    size_t n = 0;
    for (const ActiveBuff& b : active_buffs) {
        if (b.remaining <= 0.0) continue;
        if (n == out.size()) out.emplace_back();
        GiftHudEntry& e = out[n++];
        const BuffDef* def = buff_def(b.id);
        e.id.assign(b.id);
        e.name.assign(def ? def->name : std::string_view{});
        e.short_label.assign(def ? def->short_label : std::string_view{});
        e.double_edge = def && def->double_edge;
        // A buff without a definition shows in the strip's default gold (the interface's GOLD_BRIGHT).
        e.color = def ? engine::Color::hex(def->color) : engine::Color::hex("ffe59c");
        e.remaining = b.remaining;
        e.duration = b.duration;
    }
    // Drops the entries left over from an earlier, longer list.
    out.resize(n);
}

std::vector<GiftHudEntry> Gifts::active_hud_list() const {
    std::vector<GiftHudEntry> out;
    active_hud_list(out);
    return out;
}

double Gifts::damage_mult() const {
    double m = 1.0;
    if (has_active("power_surge")) m += 0.25 * scale;
    const bool berserk = has_active("cursed_berserk");
    if (berserk) m += 0.7 * scale;
    return std::min(berserk ? 1.9 : 1.5, m);
}

// Scale strengthens the bonus but not the penalty: at scale 1 the two cancel out, and at a higher
// scale the ring still grows.
double Gifts::radius_mult() const {
    double m = 1.0;
    if (has_active("giant_ring")) m += 0.18 * scale;
    if (has_active("glass_harvest")) m -= 0.18;
    return std::max(0.65, m);
}

double Gifts::crit_bonus() const {
    return (has_active("crit_frenzy") ? 0.25 * scale : 0.0) + (has_active("panic_gold") ? 0.35 * scale : 0.0);
}

double Gifts::beat_mult() const {
    double m = 1.0;
    // A smaller factor means a shorter beat. Scale 1 gives 0.78 and scale 2 would give 0.56, held
    // at 0.58; the overdrive factor is applied after this limit and can go below it.
    if (has_active("swift_beat")) m *= std::clamp(1.0 - 0.22 * scale, 0.58, 0.85);
    if (has_active("overdrive_gamble")) m *= 0.85;
    return m;
}

// Either double-edged buff lifts the cap from 1.65 to 2.05. All four at scale 1 add up to 2.52, so
// the cap cuts in.
double Gifts::value_mult() const {
    double m = 1.0;
    if (has_active("coin_shower")) m += 0.22 * scale;
    if (has_active("golden_stampede")) m += 0.3 * scale;
    const bool glass = has_active("glass_harvest"), overdrive = has_active("overdrive_gamble");
    if (glass) m += 0.6 * scale;
    if (overdrive) m += 0.4 * scale;
    return std::min(glass || overdrive ? 2.05 : 1.65, m);
}

double Gifts::panic_gold_mult() const {
    return has_active("panic_gold") ? 1.0 + 0.25 * scale : 1.0;
}
double Gifts::reaction_speed_mult() const {
    return has_active("panic_gold") ? 1.25 : 1.0;
}

// These drawbacks multiply and ignore `scale`, so stronger gifts do not make the animals faster.
// All three together give about 2.02.
double Gifts::animal_speed_mult() const {
    double m = 1.0;
    if (has_active("cursed_berserk")) m *= 1.3;
    if (has_active("overdrive_gamble")) m *= 1.35;
    if (has_active("treasure_beast")) m *= 1.15;
    return m;
}

double Gifts::partner_speed_mult() const {
    return has_active("partner_frenzy") ? 1.0 + 0.35 * scale : 1.0;
}
double Gifts::partner_damage_mult() const {
    return has_active("partner_frenzy") ? 1.0 + 0.25 * scale : 1.0;
}
double Gifts::fever_gain_mult() const {
    return has_active("fever_charge") ? 1.0 + 0.35 * scale : 1.0;
}
// Here `scale` multiplies the whole factor and not just the part above 1: scale 1.2 gives 3.0.
double Gifts::golden_spawn_mult() const {
    return has_active("golden_rain") ? 2.5 * scale : 1.0;
}
double Gifts::bonus_star_chance() const {
    return has_active("star_compass") ? std::min(0.45, 0.2 * scale) : 0.0;
}
double Gifts::group_bonus_mult() const {
    return has_active("group_echo") ? 1.0 + 0.3 * scale : 1.0;
}

// Overlapping patches do not add up, since the first one within 13 decides. Squared lengths avoid
// a root for each patch.
double Gifts::honey_speed_mult(engine::Vec2 pos, std::span<const engine::Vec2> patches) {
    for (const engine::Vec2 p : patches)
        if ((p - pos).length_squared() <= 13.0 * 13.0) return 0.48;
    return 1.0;
}

PopoverInfo Gifts::pool_popover_info(const Progression& p) {
    const int l2 = p.level("L2");
    const double d = p.value("gift_duration_mult");
    // Rounded before the conversion, because a product such as 0.29 * 100 falls just below 29 in
    // floating point and would be cut to 28.
    const int pw = int(std::round(p.value("gift_power_bonus") * 100.0));
    const int g = int(std::round(p.value("gift_golden_chance") * 100.0));
    int u = 0;
    // Counts unlocked rows from the table itself: level 1 of L2 gives 16 of 33. The group sizes
    // and names in the text below are typed by hand and must be changed along with the table.
    for (const BuffDef& b : BUFFS) u += b.tier <= l2 ? 1 : 0;
    PopoverInfo out;
    out.title = engine::format("幸运礼盒 2.0 牌池（%d/%d · 单局无上限）", u, BUFF_COUNT);
    out.body = engine::format("时长 ×%.2f · 强度 +%d%% · 金箱 %d%% · 同屏限3增益（可避赌约）", d, pw, g);
    out.body += "\n【Ⅰ 初始·7】掌风/扩圈/必暴/疾拍 · 币雨/稻草人/蜜糖";
    out.body += engine::format("\n【Ⅱ %s·+9】金雨/伙伴/星火/黄金/旋风/牧哨/兽潮/礼花/套娃",
                               l2 >= 1 ? "已解" : "池Ⅰ锁");
    out.body += engine::format("\n【Ⅲ %s·+12】落星/群响/双拍/电弧/镜像/音浪/甜梦/沙漏/影分/共鸣/星陨/来客",
                               l2 >= 2 ? "已解" : "池Ⅱ锁");
    out.body +=
        engine::format("\n【Ⅳ %s·+5赌约】狂战赌约/玻璃财神/惊涛淘金/暴走/巨兽", l2 >= 3 ? "已解" : "池Ⅲ锁");
    return out;
}

}  // namespace wendleby
