// The settings screen: four volume steppers with their bars, the display and effect switches, how touch
// steering works, and the row that resets the settings or leads to the themes and the credits. It keeps
// no state: every control emits `setting_changed` with the new value and the controller shows the screen
// again, which the modal frame turns into a refresh in place. Also `set_active_theme`.
#include <algorithm>
#include <cmath>

#include "data/document_fields.hpp"
#include "engine/utf8.hpp"
#include "ui/hud.hpp"

namespace wendleby {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Rect2;
using Json = nlohmann::ordered_json;

namespace {

// Columns of the panel (412 by 246).
constexpr double LABEL_X = 28, LABEL_W = 70;
// Volume rows: y 20 + 22 i, each 20 high.
constexpr double VOL_Y0 = 20, VOL_STEP = 22, VOL_ROW_H = 20;
// The three volume columns run left to right and derive from each other: the minus button covers
// 102 to 124, the bar 128 to 293, the plus button 297 to 319, and the percentage starts at 325.
// BAR_DY centres the bar in its row, since (20 - 13) / 2 = 3.5.
constexpr double VOL_MINUS_X = 102, STEP_W = 22, STEP_H = 20;
constexpr double BAR_X = 128, BAR_W = 165, BAR_H = 13, BAR_DY = 3.5;
// Ten segments fill the bar with equal margins: the last starts at 4 + 16 * 9 = 148 and ends at
// 161, which leaves 4 of the 165. A change to the segment count, step or bar width has to keep
// this sum.
constexpr double SEG_X0 = 4, SEG_DY = 3, SEG_STEP = 16, SEG_W = 13, SEG_H = 7;
constexpr double VOL_PLUS_X = BAR_X + BAR_W + 4;
constexpr double PCT_X = VOL_PLUS_X + STEP_W + 6, PCT_W = 56;
// Option rows: two settings each.
constexpr double OPTION_Y[3] = {112, 138, 164};
constexpr double OPTION_H = 22;
constexpr double LEFT_LABEL_X = LABEL_X, LEFT_SWITCH_X = VOL_MINUS_X, RIGHT_LABEL_X = 216,
                 RIGHT_SWITCH_X = 284, SWITCH_W = 96;
// The sensitivity stepper in the right half of the third row, ending where the switches end.
constexpr double SENS_STEP_W = 20, SENS_MINUS_X = RIGHT_SWITCH_X + SWITCH_W - (2 * SENS_STEP_W + 66),
                 SENS_BOX_X = SENS_MINUS_X + SENS_STEP_W + 3, SENS_BOX_W = 60, SENS_BOX_H = 20,
                 SENS_PLUS_X = SENS_BOX_X + SENS_BOX_W + 3;
// The fill's greatest width leaves the same 3 on both sides of the 60 wide box (3 + 54 + 3).
constexpr double SENS_FILL_X = 3, SENS_FILL_H = 2.5, SENS_FILL_MAX = 54;
// These limits serve both the stepper's clamping and the scale of the fill. The literals 0.61 and
// 2.39 that disable the two buttons in `show_settings` follow them by hand and must move with
// them.
constexpr double TOUCH_SENS_MIN = 0.6, TOUCH_SENS_MAX = 2.4;
constexpr double BOTTOM_H = 24;

constexpr std::string_view VOLUME_LABELS[4] = {"主音量", "音乐音量", "音效音量", "环境音量"};
// Paired by index with VOLUME_LABELS and with the `volumes` array in `show_settings`; reordering
// one without the others would make a row change a different setting from the one it shows.
constexpr std::string_view VOLUME_KEYS[4] = {"master_vol", "music_vol", "sfx_vol", "ambience_vol"};
// Indexed directly by the stored value, as is OFFSET_CAPTIONS, so the value has to be clamped to
// 0..2 before the lookup.
constexpr std::string_view FLOAT_TEXT_CAPTIONS[3] = {"关闭", "精简", "全部"};
constexpr std::string_view OFFSET_CAPTIONS[3] = {"关闭", "中(24px)", "高(34px)"};

// The finite test comes first because std::clamp hands a NaN back unchanged. Infinity also becomes
// 0, not 1, so a broken value shows as silence instead of full volume.
double unit(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

}  // namespace

// Every value a control can send is worked out here, while the screen is built, and not when it is
// pressed. The screen therefore has to be shown again after each change: without that, a second
// press on plus at 0.5 would send 0.6 once more.
void Hud::show_settings(const Settings& cfg, bool from_title) {
    Control* p = _modal({{34, 12}, {412, 246}}, "牧场设置", from_title, "settings");
    const engine::Color bar_fill = Color::hex("203a30"), bar_border = Color::hex("4d7661");
    // Builds the action for one control. The closure owns its own copy of the key and the value,
    // because it runs long after this function's locals are gone; only `this` is borrowed.
    auto send = [this](std::string_view key, Json value) {
        return [this, k = std::string(key), value = std::move(value)] { setting_changed.emit(k, value); };
    };
    auto row_label = [&](std::string_view text, double x, double y, double h, std::string_view key) {
        _label(p, text, {{x, y}, {LABEL_W, h}}, 11)->set_name("SettingLabel_" + std::string(key));
    };
    // Volumes.
    const double volumes[4] = {unit(cfg.master_vol), unit(cfg.music_vol), unit(cfg.sfx_vol),
                               unit(cfg.ambience_vol)};
    for (int i = 0; i < 4; ++i) {
        // Both steppers, the bar and the percentage use this cleaned value, so they agree even
        // when the stored one is out of range.
        const double v = volumes[i];
        const std::string_view key = VOLUME_KEYS[i];
        const double y = VOL_Y0 + VOL_STEP * i;
        row_label(VOLUME_LABELS[i], LABEL_X, y, VOL_ROW_H, key);
        // The step is clamped at 0 before snapping, so a value such as 0.05 steps to 0 and not
        // below it.
        Button* minus =
            _button(p, "-", {{VOL_MINUS_X, y}, {STEP_W, STEP_H}},
                    send(key, document_fields::snap_tenth(std::max(0.0, v - 0.1))), "SecondaryButton");
        minus->set_name(engine::format("VolumeMinus_%d", i));
        // The margin of 0.01 treats a value that is almost 0 as the end of the range, so rounding
        // residue does not leave a button that appears to do nothing. The plus button mirrors this
        // at 0.99.
        minus->set_disabled(v <= 0.01);
        engine::Panel* bar =
            _panel(p, {{BAR_X, y + BAR_DY}, {BAR_W, BAR_H}}, _flat(bar_fill, bar_border, 2, 1));
        bar->set_name(engine::format("VolumeBar_%d", i));
        // Segments show tenths, rounded to the nearest, while the label shows whole percent: 0.34
        // lights 3 segments beside "34%", and 0.04 lights none beside "4%".
        const long lit = std::lround(10 * v);
        for (int k = 0; k < 10; ++k) {
            auto* seg = bar->make_child<engine::ColorRect>(
                engine::format("Seg_%d", k), k < lit ? Color::hex("f4c95d") : Color::hex("305043"));
            seg->set_rect({{SEG_X0 + SEG_STEP * k, SEG_DY}, {SEG_W, SEG_H}});
            seg->set_mouse_filter(engine::MouseFilter::IGNORE);
        }
        Button* plus =
            _button(p, "+", {{VOL_PLUS_X, y}, {STEP_W, STEP_H}},
                    send(key, document_fields::snap_tenth(std::min(1.0, v + 0.1))), "SecondaryButton");
        plus->set_name(engine::format("VolumePlus_%d", i));
        plus->set_disabled(v >= 0.99);
        engine::Label* pct =
            _label(p, engine::format("%ld%%", std::lround(100 * v)), {{PCT_X, y}, {PCT_W, VOL_ROW_H}}, 11);
        pct->set_name(engine::format("VolumePct_%d", i));
        pct->set_horizontal_alignment(engine::HAlign::RIGHT);
    }
    // Switches.
    auto option = [&](int row, bool right, std::string_view label, std::string_view key,
                      std::string_view caption, Json next) {
        const double y = OPTION_Y[row];
        row_label(label, right ? RIGHT_LABEL_X : LEFT_LABEL_X, y, OPTION_H, key);
        // The caption names the present state and the action carries the next one, so callers have
        // to derive both from the same cleaned value.
        Button* b = _button(p, caption, {{right ? RIGHT_SWITCH_X : LEFT_SWITCH_X, y}, {SWITCH_W, OPTION_H}},
                            send(key, std::move(next)), "SecondaryButton");
        b->set_name("SettingSwitch_" + std::string(key));
        return b;
    };
    // Clamping protects the caption lookups and the arithmetic below from a stored value out of
    // range. A stored `float_text` of 7 is shown as 2, and a press sends (2 + 1) % 3 = 0; the
    // stored value itself is not touched here.
    const int float_text = std::clamp(cfg.float_text, 0, 2);
    const int touch_mode = std::clamp(cfg.touch_mode, 0, 1);
    const int touch_offset = std::clamp(cfg.touch_offset, 0, 2);
    option(0, false, "显示模式", "fullscreen", cfg.fullscreen ? "全屏" : "窗口", Json(!cfg.fullscreen));
    option(0, true, "打击震屏", "screen_shake", cfg.screen_shake ? "开启" : "关闭", Json(!cfg.screen_shake));
    option(1, false, "数值飘字", "float_text", FLOAT_TEXT_CAPTIONS[float_text], Json((float_text + 1) % 3));
    option(1, true, "狂热弹幕", "barrage_enabled", cfg.barrage_enabled ? "开启" : "关闭",
           Json(!cfg.barrage_enabled));
    // 1 - touch_mode flips between the two modes and depends on the clamp to 0..1 above.
    option(2, false, "触控防挡", "touch_mode", touch_mode == 0 ? "相对滑屏" : "直接上偏",
           Json(1 - touch_mode));
    // The right half of the third row belongs to the chosen touch mode: mode 0 offers the
    // sensitivity stepper, mode 1 the offset switch. Only one of the two settings can be changed
    // at a time, and switching the mode swaps the control when the screen is rebuilt.
    if (touch_mode == 0) {
        // Use `s` and not `cfg.touch_sens` in this branch: the settings version takes part in how
        // the stored number is read.
        const double s = normalize_touch_sens(cfg.touch_sens, cfg.settings_ver);
        const double y = OPTION_Y[2];
        row_label("滑屏灵敏", RIGHT_LABEL_X, y, OPTION_H, "touch_sens");
        Button* minus =
            _button(p, "-", {{SENS_MINUS_X, y + 1}, {SENS_STEP_W, SENS_BOX_H}},
                    send("touch_sens", Json(document_fields::snap_tenth(std::max(TOUCH_SENS_MIN, s - 0.1)))),
                    "SecondaryButton");
        minus->set_name("TouchSensMinus");
        minus->set_disabled(s <= 0.61);
        engine::Panel* box =
            _panel(p, {{SENS_BOX_X, y + 1}, {SENS_BOX_W, SENS_BOX_H}}, _flat(bar_fill, bar_border, 2, 1));
        box->set_name("TouchSensBox");
        // Position within the range, not the raw value: 1.5 gives 0.9 / 1.8 = 0.5, so the fill is
        // 27 of 54 wide. The minimum width of 2 keeps a sliver visible at 0.6, where the ratio is
        // 0.
        const double r = std::clamp((s - TOUCH_SENS_MIN) / (TOUCH_SENS_MAX - TOUCH_SENS_MIN), 0.0, 1.0);
        auto* fill = box->make_child<engine::ColorRect>("TouchSensFill", Color::hex("f4c95d"));
        fill->set_rect({{SENS_FILL_X, SENS_BOX_H - 1 - SENS_FILL_H},
                        {std::max(2.0, double(std::lround(SENS_FILL_MAX * r))), SENS_FILL_H}});
        fill->set_mouse_filter(engine::MouseFilter::IGNORE);
        engine::Label* val =
            _label(box, engine::format("%.1f×", s), {{0, 0}, {SENS_BOX_W, SENS_BOX_H - 2}}, 10, GOLD_BRIGHT);
        val->set_name("TouchSensVal");
        val->set_horizontal_alignment(engine::HAlign::CENTER);
        Button* plus =
            _button(p, "+", {{SENS_PLUS_X, y + 1}, {SENS_STEP_W, SENS_BOX_H}},
                    send("touch_sens", Json(document_fields::snap_tenth(std::min(TOUCH_SENS_MAX, s + 0.1)))),
                    "SecondaryButton");
        plus->set_name("TouchSensPlus");
        plus->set_disabled(s >= 2.39);
    } else {
        option(2, true, "指尖上偏", "touch_offset", OFFSET_CAPTIONS[touch_offset],
               Json((touch_offset + 1) % 3));
    }
    // The bottom row; "完成" takes the focus.
    std::vector<Button*> row =
        _bottom_row({{"恢复默认", "LightGhostButton", send("reset_defaults", Json(true)), "ResetDefaultsBtn"},
                     {"牧场风貌", "LightGhostButton", _command_action("themes"), "ThemesBtn"},
                     {"制作与致谢", "LightGhostButton", _command_action("credits"), "CreditsBtn"},
                     {"完成", "PrimaryButton", _command_action("close_submodal"), "DoneBtn"}},
                    BOTTOM_H);
    // The focus goes to whichever entry is last in the list above, so a button added after "完成"
    // would take it over.
    row.back()->grab_focus();
}

void Hud::set_active_theme(std::string_view theme_id) {
    // Stored before the early return, so the choice is kept even when there is no overlay
    // background to repaint.
    active_theme_id.assign(theme_id);
    Control* bg = overlay_bg.get();
    if (!bg) return;
    for (const auto& child : bg->children()) {
        // A backdrop that was replaced stays among the children until its deletion is carried out;
        // it is passed over so that only the ones that remain are restyled.
        if (child->is_queued_for_deletion()) continue;
        if (child->name() != "ModalTitleBg" && child->name() != TITLE_BACKDROP_NAME) continue;
        // The name alone does not prove the type, so a child that is not a Backdrop is left as it
        // is.
        if (auto* b = dynamic_cast<Backdrop*>(child.get())) b->apply_theme(active_theme_id);
    }
}

}  // namespace wendleby
