// The three screens between the player and a loss of progress: the pause screen of a running day, the
// confirmation before abandoning it, and the one before wiping the active save. The focus starts on the
// choice that keeps the progress.
#include "ui/hud.hpp"

namespace wendleby {

using engine::Rect2;

std::vector<engine::Button*> Hud::_small_screen(const Rect2& bounds, std::string_view ribbon, bool from_title,
                                                std::string_view modal_key,
                                                const std::vector<ScreenLine>& lines,
                                                const std::vector<RowButton>& buttons) {
    _modal(bounds, ribbon, from_title, modal_key);
    for (const ScreenLine& l : lines) {
        if (engine::Label* label = _center(l.text, l.y, l.size, l.secondary ? MUTED : INK))
            label->set_name("Line");
    }
    std::vector<engine::Button*> row = _bottom_row(buttons, 26);
    if (!row.empty()) row.front()->grab_focus();
    return row;
}

void Hud::show_pause(std::string_view message) {
    _small_screen({{88, 72}, {304, 128}}, "游戏已暂停", false, "pause",
                  {{std::string(message), 42, 12, true}},
                  {{"继续游戏", "PrimaryButton", _command_action("resume")},
                   {"设置", "SecondaryButton", _command_action("settings")},
                   {"返回主菜单", "SecondaryButton", _command_action("exit")}});
}

void Hud::show_exit_confirmation() {
    _small_screen({{104, 72}, {272, 128}}, "结束本局采集？", false, "exit_confirm",
                  {{"当前采集尚未结算，本局产物不会保留。", 42, 12, true}},
                  {{"留在牧场", "PrimaryButton", _command_action("pause_back")},
                   {"确认返回", "DangerButton", _command_action("abandon")}});
}

void Hud::show_reset_confirmation(bool from_title) {
    _small_screen({{90, 66}, {300, 140}}, "重置当前存档？", from_title, "reset_confirm",
                  {{"金币、金星、冠羽与科技等级将被清空。", 42, 12},
                   {"重置后从新牧场开始，此操作无法撤销。", 62, 10, true}},
                  {{"取消", "SecondaryButton", _command_action("cancel_reset")},
                   {"确认重置", "DangerButton", _command_action("confirm_reset")}});
}

}  // namespace wendleby
