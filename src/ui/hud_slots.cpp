// The save-slot screens opened from the title: the new-game screen, the save manager with one card per
// slot, and the confirmation before a slot is deleted. They show what they are handed and emit
// `slot_action` and `command`; slots are 0 to 2 in every signal and shown as 1 to 3.
#include <algorithm>
#include <cmath>

#include "data/medals.hpp"
#include "engine/text.hpp"
#include "engine/utf8.hpp"
#include "ui/hud.hpp"

namespace wendleby {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Rect2;
using engine::Vec2;

namespace {

// Card geometry inside the save manager's panel.
constexpr double CARD_X = 16, CARD_Y0 = 24, CARD_STEP = 54, CARD_W = 388, CARD_H = 48;
// The icon box covers 9 to 39 inside the card; another 9 of space gives 48.
constexpr double CARD_TEXT_X = 48;     // the text column, right of the icon box
constexpr double CARD_RIGHT_PAD = 10;  // the buttons' distance from the card's right edge
// Buttons are placed from the card's right edge inwards. With the edge at 388 - 10 = 378, delete
// starts at 338 and load at 338 - 6 - 56 = 276, while the single button of an empty slot starts at
// 306.
constexpr double ACTION_W = 56, ACTION_H = 24, DELETE_W = 40, DELETE_H = 20, NEW_W = 72;
constexpr double BACK_W = 112;
// Three cards end at 24 + 54 * 2 + 48 = 180, which leaves the rest of the 226 high panel for the
// back button.
constexpr int CARDS_SHOWN = 3;
// The new-game screen's lines.
constexpr double NEW_GAME_LINE_Y[3] = {40, 62, 80};

constexpr std::string_view DEFAULT_RING_NAME = "星环Ⅰ";

// Rounded up so that a label given this width is not a fraction narrower than its text. The size
// passed here has to be the one the label is drawn with.
double text_w(std::string_view text, int size) {
    return std::ceil(engine::text_engine().text_width(text, size));
}

}  // namespace

// A negative `empty_slot` means that no slot is free. The screen then offers managing the saves or
// resetting the active one, and no way to start directly.
void Hud::show_new_game(int empty_slot, int active_slot) {
    const int active_no = std::clamp(active_slot, 0, 2) + 1;
    if (empty_slot >= 0) {
        // The branch has ruled out negative values, so capping at 2 is enough to keep the slot in
        // range. Caption and signal both use this value: slot 1 reads "存档 2" and is emitted as 1.
        const int slot = std::min(empty_slot, 2);
        const std::string start = engine::format("在存档 %d 开始", slot + 1);
        _small_screen(
            {{72, 54}, {336, 162}}, "开始新游戏", true, "new_game",
            {{engine::format("发现空闲存档位：存档 %d", slot + 1), NEW_GAME_LINE_Y[0], 12},
             {"将在新槽位开启牧场，保留现有存档进度。", NEW_GAME_LINE_Y[1], 10, true},
             {"随时可在主菜单「存档」中切换不同牧场。", NEW_GAME_LINE_Y[2], 10, true}},
            {{start, "PrimaryButton", [this, slot] { slot_action.emit(std::string("new_and_start"), slot); }},
             {"选择存档位", "SecondaryButton", _command_action("saves")},
             {"取消", "LightGhostButton", _command_action("close_submodal")}});
    } else {
        // The reset command carries no slot. The number in the text is only for the player, so it
        // has to match the slot the receiver treats as active.
        _small_screen({{72, 54}, {336, 162}}, "开始新游戏", true, "new_game",
                      {{"全部 3 个存档位均已有进度", NEW_GAME_LINE_Y[0], 12},
                       {engine::format("请前往存档管理删除旧档，或重置当前存档 %d。", active_no),
                        NEW_GAME_LINE_Y[1], 10, true}},
                      {{"管理存档", "PrimaryButton", _command_action("saves")},
                       {"重置当前存档", "DangerButton", _command_action("reset")},
                       {"取消", "LightGhostButton", _command_action("close_submodal")}});
    }
}

// The slot is used for the title alone; neither command names it. Whoever opens this screen has to
// remember which slot was chosen until the confirmation arrives.
void Hud::show_delete_slot_confirmation(int slot) {
    const int no = std::clamp(slot, 0, 2) + 1;
    _small_screen({{90, 66}, {300, 140}}, engine::format("删除存档 %d？", no), true, "delete_slot_confirm",
                  {{"该存档的金币、星环与成就进度将被清空。", 42, 12},
                   {"此操作无法撤销，其他存档不受影响。", 62, 10, true}},
                  {{"取消", "SecondaryButton", _command_action("cancel_delete_slot")},
                   {"确认删除", "DangerButton", _command_action("confirm_delete_slot")}});
}

// Only wraps the array in a span, without copying it.
void Hud::show_saves(const std::array<SlotInfo, 3>& slots, int active_slot) {
    _show_saves(std::span<const SlotInfo>(slots.data(), slots.size()), active_slot);
}

void Hud::_show_saves(std::span<const SlotInfo> slots, int active_slot) {
    Control* p = _modal({{30, 22}, {420, 226}}, "牧场存档", true, "saves");
    p->set_z_index(5);  // above the modal yard's roaming animals
    // The first focus is chosen while the cards are built: the button of the active slot if it
    // holds a save, else the first card's button, else the back button.
    Button* focus = nullptr;
    Button* first_card_button = nullptr;
    // At most three cards are drawn. A shorter list gives fewer, and an empty one leaves just the
    // back button.
    const size_t shown = std::min(slots.size(), size_t(CARDS_SHOWN));
    for (size_t i = 0; i < shown; ++i) {
        const SlotInfo& info = slots[i];
        // An entry whose slot number is out of range takes its position in the list instead. As
        // `i` stays below 3, the names and signals below get a number from 0 to 2. The card's
        // place on the panel still follows `i`.
        const int slot = info.slot >= 0 && info.slot <= 2 ? info.slot : int(i);
        const bool active = slot == active_slot;
        // Being active is tested before holding a save, so an empty active slot is highlighted
        // too.
        const Color tint = active        ? Color::hex("fff9e6")
                           : info.exists ? Color::hex("f7edd1")
                                         : Color::hex("efe5c6");
        engine::Panel* card = _panel(p, {{CARD_X, CARD_Y0 + CARD_STEP * double(i)}, {CARD_W, CARD_H}},
                                     _nine(TEX_PANEL_PAPER, 4, tint));
        card->set_name(engine::format("SaveCard_%d", slot));
        engine::Panel* box =
            _panel(card, {{9, 9}, {30, 30}},
                   _nine(TEX_BTN_DARK, 4, active ? Color::hex("294a3d") : Color::hex("3b5c4d")));
        box->set_name("SlotIconBox");
        Button* action = nullptr;
        const double right = CARD_W - CARD_RIGHT_PAD;
        if (info.exists) {
            auto* icon = box->make_child<engine::TextureRect>("SlotIcon");
            const engine::TextureRegion r = tool_icon(info.tool_index);
            icon->set_texture(r.texture, r.src);
            icon->set_rect({{6, 6}, {18, 18}});
            icon->set_mouse_filter(engine::MouseFilter::IGNORE);
            // The first line: the slot, and the season after it.
            const std::string title = engine::format("存档 %d%s", slot + 1, active ? " · 当前" : "");
            // Measured because the season label starts 8 after the title, and the title grows when
            // "当前" is added. Measuring and drawing both use size 10; changing one alone would open
            // a gap or make the texts overlap.
            const double title_w = text_w(title, 10);
            _label(card, title, {{CARD_TEXT_X, 3}, {title_w, 14}}, 10)
                ->set_name(engine::format("SlotTitle_%d", slot));
            // The count is one behind the number shown: 0 reads "初季" and 1 reads "第 2 季". The
            // casts match the %lld in the format.
            const std::string season =
                info.season_count > 0 ? engine::format("第 %lld 季 · %s", (long long)(info.season_count + 1),
                                                       info.season_short.c_str())
                                      : std::string("初季");
            _label(card, season, {{CARD_TEXT_X + title_w + 8, 3}, {text_w(season, 10), 14}}, 10, MUTED)
                ->set_name(engine::format("SlotSeason_%d", slot));
            const std::string ring = info.ring_name.empty() ? std::string(DEFAULT_RING_NAME) : info.ring_name;
            const std::string progress =
                engine::format("%s · 第 %lld 日", ring.c_str(), (long long)info.days);
            _label(card, progress, {{CARD_TEXT_X, 17}, {text_w(progress, 10), 14}}, 10)
                ->set_name(engine::format("SaveSlotProgress_%d", slot));
            // The wallet and the medals.
            double x = CARD_TEXT_X;
            // The order has to match CURRENCY_ICONS, which is read with the same index.
            const int64_t amounts[3] = {info.coins, info.stars, info.plumes};
            // Lays out the wallet from left to right with `x` as a running position, because the
            // amounts vary in width. Each step covers the icon and its gap (12), the text, and 7
            // of space: with a first amount 20 wide, the icon is at 48, the text at 60 and the
            // next icon at 48 + 12 + 20 + 7 = 87.
            for (int k = 0; k < 3; ++k) {
                _icon(card, CURRENCY_ICONS[size_t(k)], {{x, 33}, {10, 10}})
                    ->set_name(engine::format("SlotWalletIcon_%d", k));
                // Shortened before it is measured, so the width belongs to the text that is drawn.
                const std::string amount = _short_num(amounts[k]);
                const double w = text_w(amount, 9);
                _label(card, amount, {{x + 12, 31}, {w, 14}}, 9, MUTED)
                    ->set_name(engine::format("SlotWallet_%d", k));
                x += 12 + w + 7;
            }
            // The total is the size of the medal table, so it follows when medals are added. The
            // label continues from where the wallet left `x`.
            const std::string medals =
                engine::format("勋章 %lld/%d", (long long)info.achievements, int(Medals::MEDALS.size()));
            _label(card, medals, {{x + 1, 31}, {text_w(medals, 9), 14}}, 9, MUTED)->set_name("SlotMedals");
            // The buttons.
            const Rect2 del_rect{{right - DELETE_W, (CARD_H - DELETE_H) / 2}, {DELETE_W, DELETE_H}};
            // A press only emits the request with the slot; nothing is erased here. `slot` is
            // captured by value because the loop variable is gone when the button is used.
            Button* del = _button(
                card, "删除", del_rect, [this, slot] { slot_action.emit(std::string("delete"), slot); },
                "DangerGhostButton");
            del->set_name(engine::format("SlotDelete_%d", slot));
            del->set_tooltip(engine::format("清空存档 %d", slot + 1));
            action = _button(
                card, active ? "继续" : "载入",
                {{del_rect.position.x - 6 - ACTION_W, (CARD_H - ACTION_H) / 2}, {ACTION_W, ACTION_H}},
                [this, slot] { slot_action.emit(std::string("load"), slot); },
                active ? "PrimaryButton" : "SecondaryButton");
            action->set_name(engine::format("SlotAction_%d", slot));
            // Set only for a slot that holds a save. If the active slot is empty, the focus falls
            // to the first card's button, which may belong to another slot.
            if (active) focus = action;
        } else {
            _icon(box, WHEAT_ICON, {{6, 6}, {18, 18}})->set_name("SlotIcon");
            const std::string title = engine::format("存档 %d%s · 空槽位", slot + 1, active ? " [当前]" : "");
            _label(card, title, {{CARD_TEXT_X, 6}, {text_w(title, 11), 15}}, 11, MUTED)
                ->set_name(engine::format("SlotTitle_%d", slot));
            const std::string hint = "点击右侧创建新牧场，随时可多档切换";
            _label(card, hint, {{CARD_TEXT_X, 25}, {text_w(hint, 10), 14}}, 10, MUTED)->set_name("SlotHint");
            // Emits "new", a different action from the "new_and_start" of the new-game screen, so
            // the receiver can tell the two apart.
            action = _button(
                card, "新建牧场", {{right - NEW_W, (CARD_H - ACTION_H) / 2}, {NEW_W, ACTION_H}},
                [this, slot] { slot_action.emit(std::string("new"), slot); }, "SecondaryButton");
            action->set_name(engine::format("SlotNew_%d", slot));
        }
        // Both branches above set `action`, so this is settled by the first card.
        if (!first_card_button) first_card_button = action;
    }
    // Centred from the panel's real size and rounded to a whole coordinate; a width of 420 gives
    // (420 - 112) / 2 = 154. It sits above the bottom edge by the shared foot margin.
    Button* back =
        _button(p, "返回",
                {{std::round((p->size().x - BACK_W) / 2), p->size().y - BOTTOM_ROW_FOOT - 26}, {BACK_W, 26}},
                _command_action("close_submodal"), "SecondaryButton");
    back->set_name("SavesBack");
    // The back button exists by now, so `focus` is not null when it is used on the next line, even
    // with no cards.
    if (!focus) focus = first_card_button ? first_card_button : back;
    focus->grab_focus();
}

}  // namespace wendleby
