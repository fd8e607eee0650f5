// The workday's own commands: "start" from the title, results or star chart, "pause" and "pause_back" over a
// running or armed day, and "resume" from the pause screen. Words this dispatcher does not route are
// ignored.
#include "workday/game.hpp"
#include "workday/input_ctrl.hpp"

namespace wendleby {

void Game::_command(std::string_view action) {
    if (sub_modal == SubModal::TAPTAP_PLAY && action != "confirm_taptap_play" && action != "taptap_privacy" &&
        action != "close_submodal") {
        return;
    }
    if (transition && transition->is_busy() && (action == "start" || action == "abandon" || action == "menu"))
        return;

    if (action == "start") {
        if (state != State::MENU && state != State::RESULTS && state != State::SHOP) return;
        _play("click");
        _start_day_with_iris();
    } else if (action == "pause" || action == "pause_back") {
        if (state != State::DAY && state != State::ARMED && state != State::EXIT_CONFIRM) return;
        if (state != State::EXIT_CONFIRM) pause_return_state = state;
        input_ctrl->reset_touches();
        sub_modal = SubModal::NONE;
        records_open = false;
        state = State::PAUSED;
        _sync_animal_pause(true);
        if (audio) audio->set_ducked(true);
        hud->show_pause();
    } else if (action == "resume") {
        if (state != State::PAUSED) return;
        // The channel build asks the platform for permission first; elsewhere the day resumes at once.
        _resume_day();
    }
}

void Game::_resume_day() {
    if (state != State::PAUSED || (taptap_play_required && !taptap_play_allowed)) return;
    sub_modal = SubModal::NONE;
    state = pause_return_state;
    mouse_origin = _mouse_world();
    _sync_animal_pause(false);
    if (audio) audio->set_ducked(false);
    hud->hide_modal();
}

}  // namespace wendleby
