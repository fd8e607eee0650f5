// The two TapTap screens: the consent shown before the player is handed over to TapTap (a store review from
// the title, sharing the day's harvest from the results) and the play-eligibility screen of the channel's
// login, identity check and play limits. Both only show what they are given and send commands; the
// controller talks to the plugin.
//
// Both use one panel raised above the modal yard's roaming animals. The play screen is shown several
// times in a row with the same key and origin (consent, checking, refusal): each later show is a refresh
// that rebuilds the panel only, without the pop-in.
#include <cmath>
#include <string>

#include "ui/hud.hpp"

namespace wendleby {

using engine::Button;
using engine::Control;
using engine::Rect2;

namespace {

constexpr Rect2 PANEL{{64, 59}, {352, 152}};
constexpr int PANEL_ORDER = 5;  // above the modal yard's animals at 4
constexpr double PRIVACY_Y = 80, PRIVACY_W = 88, PRIVACY_H = 22;
constexpr double ROW_Y = 112, ROW_W = 140, ROW_H = 26, ROW_GAP = 16;

// The row's buttons left to right, centred across the panel: one or two of them.
Rect2 row_rect(int index, int count) {
    const double total = count * ROW_W + (count - 1) * ROW_GAP;
    const double x0 = std::round((PANEL.size.x - total) / 2);
    return {{x0 + index * (ROW_W + ROW_GAP), ROW_Y}, {ROW_W, ROW_H}};
}

}  // namespace

// The privacy button under the lines and the bottom row; `back` takes the focus. Returns the back button.
static Button* taptap_buttons(Hud& hud, Control* p, std::string_view back_caption, std::string_view confirm_caption,
                              std::string_view confirm_command, std::string_view confirm_name,
                              std::string_view confirm_variation) {
    Button* privacy = hud._button(p, "隐私政策", {{std::round((PANEL.size.x - PRIVACY_W) / 2), PRIVACY_Y}, {PRIVACY_W, PRIVACY_H}},
                                  [&hud] { hud.command.emit("taptap_privacy"); }, "LightGhostButton");
    privacy->set_name("TapTapPrivacy");
    const int count = confirm_caption.empty() ? 1 : 2;
    Button* back = hud._button(p, back_caption, row_rect(0, count), [&hud] { hud.command.emit("close_submodal"); },
                               "LightGhostButton");
    back->set_name("TapTapBack");
    back->set_focus_neighbor(engine::SIDE_TOP, privacy);
    privacy->set_focus_neighbor(engine::SIDE_BOTTOM, back);
    if (count == 2) {
        const std::string command(confirm_command);
        Button* confirm = hud._button(p, confirm_caption, row_rect(1, count),
                                      [&hud, command] { hud.command.emit(command); }, confirm_variation);
        confirm->set_name(std::string(confirm_name));
        back->set_focus_neighbor(engine::SIDE_RIGHT, confirm);
        confirm->set_focus_neighbor(engine::SIDE_LEFT, back);
        confirm->set_focus_neighbor(engine::SIDE_TOP, privacy);
    }
    back->grab_focus();
    return back;
}

void Hud::show_taptap_confirmation(bool review) {
    Control* p = _modal(PANEL, review ? "去 TapTap 评价" : "分享收获", review, "taptap_social");
    p->set_z_index(PANEL_ORDER);
    _center(review ? "欢迎分享你在牧场里的真实体验。" : "在 TapTap 编辑本局收获，发布前可修改。", 32, 12, INK);
    _center("继续将使用 TapSDK，详见隐私政策。", 55, 10, MUTED);
    taptap_buttons(*this, p, "取消", "同意并前往 TapTap", "confirm_taptap_social", "ConfirmTapTapSocial",
                   "SecondaryButton");
    // The share screen, too, stands over the dimmed field without the run display.
    if (Control* run = run_hud.get()) run->hide();
}

void Hud::show_taptap_play(std::string_view message, std::string_view button_text, bool from_title) {
    Control* p = _modal(PANEL, "TapTap 游玩认证", from_title, "taptap_play");
    p->set_z_index(PANEL_ORDER);
    _center(message, 43, 11, INK);
    taptap_buttons(*this, p, "返回", button_text, "confirm_taptap_play", "ConfirmTapTapPlay", "PrimaryButton");
}

}  // namespace wendleby
