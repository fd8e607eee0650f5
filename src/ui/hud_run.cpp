// The run display: the top bar (title, beat gems, clock with its extension flash, wave text, stock slots,
// coins, pause button), the status strip with the fever meter, and the gift buff chips. Built once when the
// HUD enters the scene; `update_run` then only writes texts, sizes and tints, and rebuilds the slots when
// the species list changes and the chips when their signature does.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene_tree.hpp"
#include "engine/tween.hpp"
#include "engine/utf8.hpp"
#include "ui/hud.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::Color;
using engine::Control;
using engine::Label;
using engine::MouseFilter;
using engine::Rect2;
using engine::TextureRect;
using engine::Vec2;

namespace {

// Our layout of the top bar, left to right (stage coordinates). The stock zone, the clock's centre and
// the bar's height are fixed for the whole game; the rest is chosen here.
constexpr Rect2 TITLE_RECT{{8, 2}, {84, 20}};
constexpr Rect2 BEAT_CAPTION_RECT{{8, 24}, {20, 12}};
constexpr double GEM_X0 = 30, GEM_Y = 26, GEM_STEP = 12;
constexpr Rect2 CLOCK_RECT{{96, 3}, {60, 22}};    // centred on Hud::CLOCK_CENTER
constexpr Rect2 EXTEND_RECT{{115, -1}, {38, 9}};  // above the clock's right end, clear of its digits
constexpr Rect2 WAVE_RECT{{92, 25}, {64, 12}};
constexpr Rect2 LEFT_DIVIDER{{155, 6}, {1, 28}};
constexpr Rect2 RIGHT_DIVIDER{{346, 6}, {1, 28}};
constexpr Rect2 COIN_ICON_RECT{{351, 12}, {16, 16}};
constexpr Rect2 COIN_LABEL_RECT{{369, 10}, {50, 20}};
constexpr Rect2 PAUSE_RECT{{424, 8}, {50, 24}};
constexpr Rect2 STATUS_STRIP{{0, Hud::STATUS_Y}, {480, 20}};
constexpr double STATUS_X = 8, STATUS_WIDE = 450, STATUS_NARROW = 322;
constexpr Rect2 METER_RECT{{350, 253}, {126, 14}};
// Inside the meter: the icon at the left, the fill area after it.
constexpr Rect2 METER_ICON_RECT{{1, 1}, {12, 12}};
constexpr double FILL_X = 16, FILL_Y = 2, FILL_H = 10;

const Color DIVIDER = Color::hex("d4c094");
const Color CLOCK_RED = Color::hex("c85a3b");
const Color FLASH_CYAN = Color::hex("5ce1e6");
const Color EXTEND_GREEN = Color::hex("187663");
const Color EXTEND_AMBER = Color::hex("b86b08");
const Color GEM_LIT = Color::hex("8fe096");
const Color GEM_HEAVY = Color::hex("ffde6a");
const Color GEM_OFF = Color{0.55f, 0.54f, 0.46f, 0.72f};
const Color WAITING = Color{1, 1, 1, 0.48f};
const Color FEVER_START = Color::hex("f0b354");
const Color FEVER_RUN = Color::hex("ffe56b");
const Color FEVER_COOL = Color::hex("5f746a");
const Color FEVER_HOT = Color::hex("e89a3c");
const Color FEVER_CHARGE = Color::hex("5e9e75");
const Color CHIP_TEXT_DOUBLE = Color::hex("ffdce4");

void set_font_color(Label* l, Color c) {
    if (l && l->get_theme_color("font_color") != c) l->add_theme_color_override("font_color", c);
}

void modulate_to(engine::CanvasItem* item, Color c) {
    if (item && item->modulate() != c) item->set_modulate(c);
}

void set_rect_size(Control* c, Vec2 s) {
    if (c && c->size() != s) c->set_size(s);
}

template <class T>
T* ignoring(T* c) {
    c->set_mouse_filter(MouseFilter::IGNORE);
    return c;
}

}  // namespace

// --- build ---

void Hud::_build_run_display(Control* run) {
    gem_on_ = engine::load_texture(TEX_BEAT_ON);
    gem_off_ = engine::load_texture(TEX_BEAT_OFF);
    // Top bar.
    _panel(run, {{0, 0}, {STAGE_SIZE.x, TOP_BAR_H}}, _nine(TEX_PANEL_PAPER, 4, Color::white(), 4))
        ->set_name("TopBar");
    _label(run, "Tumblefold", TITLE_RECT, 16, INK)->set_name("Title");
    _label(run, "节拍", BEAT_CAPTION_RECT, 9, MUTED)->set_name("BeatCaption");
    for (int i = 0; i < 4; ++i) {
        const double side = i == 3 ? 11 : 9;
        const double y = GEM_Y - (side - 9) / 2;
        TextureRect* gem = _icon(run, TEX_BEAT_OFF, {{GEM_X0 + GEM_STEP * i, y}, {side, side}});
        gem->set_name(engine::format("BeatGem_%d", i));
        gem->set_modulate(GEM_OFF);
        beat_lights[size_t(i)] = gem;
    }
    Label* c = _label(run, "00:30", CLOCK_RECT, 19, INK);
    c->set_name("Clock");
    c->set_horizontal_alignment(engine::HAlign::CENTER);
    c->set_pivot_offset(CLOCK_RECT.size * 0.5);
    clock = c;
    Label* ext = _label(run, "", EXTEND_RECT, 8, EXTEND_GREEN);
    ext->set_name("ClockExtend");
    ext->set_horizontal_alignment(engine::HAlign::RIGHT);
    ext->hide();
    clock_extend_label = ext;
    Label* wave = _label(run, "10s 兔子", WAVE_RECT, 9, MUTED);
    wave->set_name("RoundLabel");
    wave->set_horizontal_alignment(engine::HAlign::CENTER);
    wave->set_ellipsis(true);
    round_label = wave;
    ignoring(run->make_child<engine::ColorRect>("LeftDivider", DIVIDER))->set_rect(LEFT_DIVIDER);
    auto* zone = ignoring(run->make_child<Control>("StockContainer"));
    zone->set_rect(STOCK_ZONE);
    stock_container = zone;
    configure_stock_slots({SpriteArt::CHICKEN});
    ignoring(run->make_child<engine::ColorRect>("RightDivider", DIVIDER))->set_rect(RIGHT_DIVIDER);
    _icon(run, COIN, COIN_ICON_RECT)->set_name("CoinIcon");
    Label* coins = _label(run, "0", COIN_LABEL_RECT, 12, INK);
    coins->set_name("CoinLabel");
    coin_label = coins;
    engine::Button* pause = _button(
        run, "暂停", PAUSE_RECT, [this] { command.emit("pause"); }, "SecondaryButton");
    pause->set_name("PauseButton");
    pause_button = pause;

    // Status strip and fever meter.
    _panel(run, STATUS_STRIP, _nine(TEX_BTN_DARK, 4, Color::hex("294a3d"), 2))->set_name("StatusStrip");
    Label* st = _label(run, "", {{STATUS_X, STATUS_Y}, {STATUS_WIDE, 20}}, 12, PAPER);
    st->set_name("Status");
    st->set_ellipsis(true);
    status = st;
    auto* meter = ignoring(run->make_child<Control>("FeverMeter"));
    meter->set_rect(METER_RECT);
    meter->hide();
    fever_meter = meter;
    ignoring(meter->make_child<engine::ColorRect>("Back", Color::hex("162922")))
        ->set_rect({{0, 0}, METER_RECT.size});
    auto* fill = ignoring(meter->make_child<engine::ColorRect>("Fill", FEVER_START));
    fill->set_rect({{FILL_X, FILL_Y}, {0, FILL_H}});
    fever_fill = fill;
    _icon(meter, FEVER_ICON, METER_ICON_RECT)->set_name("FeverIcon");
    Label* ft = _label(meter, "狂热 0/56", {{FILL_X, 0}, {FEVER_FILL_MAX, METER_RECT.size.y}}, 10, PAPER);
    ft->set_name("FeverLabel");
    ft->set_horizontal_alignment(engine::HAlign::CENTER);
    ft->add_theme_color_override("font_outline_color", Color::hex("14261f"));
    ft->add_theme_constant_override("outline_size", 2);
    fever_label = ft;

    // The banner and the guide toast, then the chips, the barrage last (drawn over everything else).
    _build_notices(run);
    auto* strip = ignoring(run->make_child<engine::FlowContainer>("GiftBuffStrip"));
    strip->set_rect(GIFT_STRIP);
    strip->add_theme_constant_override("h_separation", 3);
    strip->add_theme_constant_override("v_separation", 2);
    strip->hide();
    gift_strip = strip;
    _build_barrage(run);
}

// --- stock slots ---

void Hud::configure_stock_slots(const std::vector<int>& kinds) {
    // 1. Normalise without allocating: ids 0 to 7, first occurrence only.
    std::array<int, 8> norm{};
    size_t n = 0;
    std::array<bool, 8> kept{};
    for (int k : kinds) {
        if (k < 0 || k > 7 || kept[size_t(k)]) continue;
        kept[size_t(k)] = true;
        norm[n++] = k;
    }
    if (n == 0) norm[n++] = SpriteArt::CHICKEN;
    // 2. The same list with a live slot per entry: nothing to do.
    bool same = n == stock_kinds.size();
    for (size_t i = 0; same && i < n; ++i)
        same = stock_kinds[i] == norm[i] && stock_slots[size_t(norm[i])].used &&
               stock_slots[size_t(norm[i])].icon && stock_slots[size_t(norm[i])].label;
    if (same) return;
    // 3. Every old slot goes.
    for (StockSlot& s : stock_slots) {
        if (TextureRect* icon = s.icon.get()) icon->queue_free();
        if (Label* label = s.label.get()) label->queue_free();
        s = StockSlot{};
    }
    stock_kinds.assign(norm.begin(), norm.begin() + long(n));
    _layout_stock_slots();
}

void Hud::_layout_stock_slots() {
    Control* zone = stock_container.get();
    if (!zone) return;
    const bool compact = stock_kinds.size() > 4;
    for (size_t i = 0; i < stock_kinds.size(); ++i) {
        const int kind = stock_kinds[i];
        StockSlot& s = stock_slots[size_t(kind)];
        Rect2 icon_rect, label_rect;
        int size = 12;
        if (!compact) {
            // 4. One row of 16-pixel icons.
            const double x = 46.0 * double(i);
            icon_rect = {{x, 7}, {16, 16}};
            label_rect = {{x + 17, 5}, {28, 20}};
            s.center = STOCK_ZONE.position + Vec2{x + 8, 15};
        } else {
            // 5. Two rows of four 12-pixel icons.
            const int col = int(i % 4), row = int(i / 4);
            const double x = std::round(46.5 * col), y = 1.0 + 15.0 * row;
            icon_rect = {{x, y + 1}, {12, 12}};
            label_rect = {{x + 13, y}, {32, 14}};
            size = 10;
            s.center = STOCK_ZONE.position + Vec2{x + 6, y + 7};
        }
        // 6. The product icon and a count from "0".
        TextureRect* icon = _icon(zone, SpriteArt::drop_icon_path(kind), icon_rect);
        icon->set_name(engine::format("StockIcon_%d", kind));
        Label* label = _label(zone, "0", label_rect, size, INK);
        label->set_name(engine::format("StockCount_%d", kind));
        s.icon = icon;
        s.label = label;
        s.compact = compact;
        s.used = true;
        s.shown = 0;
        s.waiting = -1;
    }
}

Vec2 Hud::stock_target_pos(int kind) const {
    Vec2 c = FIRST_SLOT_CENTER;
    if (kind >= 0 && kind < 8 && stock_slots[size_t(kind)].used) c = stock_slots[size_t(kind)].center;
    return stage_origin + c * stage_scale;
}

Vec2 Hud::clock_target_pos() const {
    return stage_origin + CLOCK_CENTER * stage_scale;
}

// --- the per-tick update ---

void Hud::_set_clock_tint(std::optional<Color> tint) {
    clock_tint_ = tint;
    set_font_color(clock.get(), tint.value_or(INK));
}

void Hud::update_run(const RunFeed& feed) {
    char buf[48];
    // 1. Clock: whole seconds rounded up; red from ten seconds down, unless a flash holds the tint.
    const double t = std::isfinite(feed.time_left) ? std::max(0.0, feed.time_left) : 0.0;
    const long long seconds = (long long)std::ceil(std::min(t, 1e9));
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", seconds / 60, seconds % 60);
    if (Label* c = clock.get()) c->set_text(buf);
    const bool flashing = clock_extend_tween && clock_extend_tween->is_valid();
    if (!flashing) _set_clock_tint(seconds <= 10 ? std::optional<Color>(CLOCK_RED) : std::nullopt);

    // 2, 3. Slots and their counts.
    if (!feed.unlocked_kinds.empty()) configure_stock_slots(feed.unlocked_kinds);
    for (int kind : stock_kinds) {
        StockSlot& s = stock_slots[size_t(kind)];
        const int64_t count = feed.stock[size_t(kind)];
        if (count != s.shown) {
            std::snprintf(buf, sizeof buf, "%lld", (long long)count);
            if (Label* l = s.label.get()) l->set_text(buf);
            s.shown = count;
        }
        const bool waiting =
            !feed.active_kinds.empty() && count == 0 &&
            std::find(feed.active_kinds.begin(), feed.active_kinds.end(), kind) == feed.active_kinds.end();
        if (int(waiting) != s.waiting) {
            const Color m = waiting ? WAITING : Color::white();
            modulate_to(s.icon.get(), m);
            modulate_to(s.label.get(), m);
            s.waiting = int(waiting);
        }
    }

    // 4, 5. Coins, wave text, status line.
    if (Label* l = coin_label.get()) {
        _short_num(coin_text_, feed.coins);
        l->set_text(coin_text_);
    }
    if (Label* l = round_label.get()) l->set_text(feed.wave_text);
    if (Label* l = status.get()) l->set_text(feed.detail);

    // 6. Fever meter.
    const FeverInfo& f = feed.fever;
    Control* meter = fever_meter.get();
    if (meter && meter->visible() != f.unlocked) meter->set_visible(f.unlocked);
    set_rect_size(status.get(), {f.unlocked ? STATUS_NARROW : STATUS_WIDE, 20});
    if (f.unlocked) {
        double width = 0;
        Color fill = FEVER_CHARGE, text = PAPER;
        if (f.active) {
            width = std::clamp(std::round(FEVER_FILL_MAX * f.left / std::max(1.0, f.max_left)), 2.0,
                               FEVER_FILL_MAX);
            fill = FEVER_RUN;
            text = GOLD_BRIGHT;
            std::snprintf(buf, sizeof buf, "狂热 %.1fs", f.left);
        } else if (f.cooldown > 0) {
            width = std::clamp(std::round(FEVER_FILL_MAX * f.cooldown / std::max(1.0, f.cooldown_max)), 2.0,
                               FEVER_FILL_MAX);
            fill = FEVER_COOL;
            text = PAPER_DIM;
            std::snprintf(buf, sizeof buf, "冷却 %.1fs", f.cooldown);
        } else {
            const int need = std::max(1, f.max_charge);
            width = std::clamp(std::round(FEVER_FILL_MAX * double(f.charge) / need), 0.0, FEVER_FILL_MAX);
            fill = f.charge >= int(need * 0.75) ? FEVER_HOT : FEVER_CHARGE;
            std::snprintf(buf, sizeof buf, "狂热 %d/%d", std::min(f.charge, need), need);
        }
        if (!std::isfinite(width)) width = 0;
        if (engine::ColorRect* r = fever_fill.get()) {
            set_rect_size(r, {width, FILL_H});
            if (r->color() != fill) r->set_color(fill);
        }
        if (Label* l = fever_label.get()) {
            l->set_text(buf);
            set_font_color(l, text);
        }
    }

    // 7. Beat gems: lit up to the last beat of the bar, the fourth in gold.
    for (int i = 0; i < 4; ++i) {
        TextureRect* gem = beat_lights[size_t(i)].get();
        if (!gem) continue;
        const bool lit = i < feed.beat;
        const engine::TextureRef& want = lit ? gem_on_ : gem_off_;
        if (gem->texture() != want) gem->set_texture(want);
        modulate_to(gem, lit ? (i == 3 ? GEM_HEAVY : GEM_LIT) : GEM_OFF);
    }

    // 8. Gift chips.
    _update_gift_strip(f.gifts);
}

// --- the clock's flash ---

void Hud::flash_clock_extend(double total_extra, double max_extra) {
    char buf[32];
    const double rounded = std::round(total_extra);
    if (std::abs(total_extra - rounded) <= 0.05)
        std::snprintf(buf, sizeof buf, "+%ds", int(rounded));
    else
        std::snprintf(buf, sizeof buf, "+%.1fs", total_extra);
    if (Label* ext = clock_extend_label.get()) {
        ext->set_text(buf);
        set_font_color(ext, max_extra > 0 && total_extra >= max_extra - 0.05 ? EXTEND_AMBER : EXTEND_GREEN);
        ext->show();
    }
    if (instant_ui_anim) return;
    Label* c = clock.get();
    if (!c) return;
    if (clock_extend_tween) clock_extend_tween->kill();
    c->set_scale({1.16, 1.16});
    _set_clock_tint(FLASH_CYAN);
    auto tw = c->create_tween();
    tw->set_parallel(true);
    tw->tween_method<double>(
          [c](double s) {
              c->set_scale({s, s});
          },
          1.16, 1.0, 0.3)
        .set_trans(engine::Trans::BACK)
        .set_ease(engine::Ease::OUT);
    tw->tween_method<Color>(
          [this](Color col) {
              // The flash fades the cyan out into the clock's ink; at its end the clock is untinted.
              if (col == INK)
                  _set_clock_tint(std::nullopt);
              else
                  _set_clock_tint(col);
          },
          FLASH_CYAN, INK, 0.34)
        .set_trans(engine::Trans::LINEAR);
    clock_extend_tween = tw;
}

// --- gift chips ---

void Hud::_update_gift_strip(const std::vector<GiftHudEntry>& list) {
    engine::FlowContainer* strip = gift_strip.get();
    if (!strip) return;
    // Chips taken out of the strip by someone else: the kept ones are dropped and made again.
    for (const GiftChip& c : gift_chips_) {
        if (!c.panel.get() || !c.label.get() || !c.icon.get()) {
            while (strip->child_count() > 0) strip->child(strip->child_count() - 1)->queue_free();
            gift_chips_.clear();
            break;
        }
    }
    // 1. No buffs: no chip shown, no signature, no strip (the chips stay, hidden, for the next gifts).
    if (list.empty()) {
        for (GiftChip& c : gift_chips_) c.panel.get()->hide();
        _last_gift_sig.clear();
        if (strip->visible()) strip->hide();
        return;
    }
    // 2. The signature: each id and its whole seconds left.
    std::string& sig = gift_sig_scratch_;
    sig.clear();
    char buf[24];
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) sig.push_back('|');
        sig.append(list[i].id);
        std::snprintf(buf, sizeof buf, ":%lld", (long long)std::ceil(list[i].remaining));
        sig.append(buf);
    }
    if (sig == _last_gift_sig && strip->visible()) return;
    _last_gift_sig.assign(sig);
    // 3. A chip per entry, in list order: the kept chips are filled again (a chip is made only when the
    // strip never held so many), the ones past the list hidden.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i == gift_chips_.size()) gift_chips_.push_back(_make_gift_chip(strip));
        _fill_gift_chip(gift_chips_[i], list[i]);
    }
    for (size_t i = list.size(); i < gift_chips_.size(); ++i) gift_chips_[i].panel.get()->hide();
    strip->show();
}

Hud::GiftChip Hud::_make_gift_chip(engine::FlowContainer* strip) {
    auto* chip = ignoring(strip->make_child<engine::PanelContainer>("GiftChip"));
    auto* row = ignoring(chip->make_child<engine::HBoxContainer>("Row"));
    row->add_theme_constant_override("separation", 2);
    TextureRect* icon = _icon(row, GIFT_BOX_ICON, {{0, 0}, {9, 9}});
    icon->set_custom_minimum_size({9, 9});
    Label* l = _label(row, "", {{0, 0}, {0, 0}}, 8, PAPER);
    l->set_name("ChipLabel");
    GiftChip c;
    c.panel = chip;
    c.icon = icon;
    c.label = l;
    return c;
}

void Hud::_fill_gift_chip(GiftChip& c, const GiftHudEntry& e) {
    engine::PanelContainer* chip = c.panel.get();
    Label* l = c.label.get();
    // A chip shown for another gift takes this one's name, frame and colours (each frame made once).
    if (!c.shaped || c.id != e.id || c.double_edge != e.double_edge || c.color != e.color) {
        c.id.assign(e.id);
        c.double_edge = e.double_edge;
        c.color = e.color;
        c.shaped = true;
        gift_chip_text_.assign("GiftChip_");
        gift_chip_text_.append(e.id);
        chip->set_name(gift_chip_text_);
        auto style = std::find_if(gift_chip_styles_.begin(), gift_chip_styles_.end(), [&](const ChipStyle& s) {
            return s.double_edge == e.double_edge && s.color == e.color;
        });
        if (style == gift_chip_styles_.end()) {
            gift_chip_styles_.push_back(
                {e.double_edge, e.color,
                 _flat(e.double_edge ? Color::hex("4c1e28ec") : Color::hex("183328ec"), e.color, 2, 1, 3)});
            style = gift_chip_styles_.end() - 1;
        }
        chip->add_theme_stylebox_override("panel", style->box);
        c.icon.get()->set_modulate(e.color);
        l->add_theme_color_override("font_color", e.double_edge ? CHIP_TEXT_DOUBLE : PAPER);
    }
    // Its caption: the short label and the whole seconds left (one at least).
    char secs[24];
    std::snprintf(secs, sizeof secs, "%llds", std::max(1LL, (long long)std::ceil(e.remaining)));
    gift_chip_text_.assign(e.short_label);
    gift_chip_text_.append(secs);
    l->set_text(gift_chip_text_);
    chip->show();
}

}  // namespace wendleby
