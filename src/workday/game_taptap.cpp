// The channel plugin's flows: the store review from the title and sharing a harvest report from the results,
// each behind a consent screen, and the play-eligibility gate that a channel build puts before every start
// of a day and every resume of a paused one.
//
// The gate asks the plugin for permission with a request id that only grows; an answer counts only for the
// latest request while it is pending and the play screen is open, so late and repeated answers are
// harmless. A verdict with id 0 answers no request: it can take play away, never grant it.
#include <memory>

#include "engine/platform.hpp"
#include "engine/utf8.hpp"
#include "workday/game.hpp"

namespace wendleby {

namespace {

// The verdicts that end a running day.
bool ends_the_day(std::string_view result) {
    return result == "period" || result == "duration" || result == "age" || result == "account";
}

const char* truth(bool b) {
    return b ? "true" : "false";
}

}  // namespace

void Game::_connect_channel_plugin() {
    const Platform& pf = options_.platform;
    taptap_play_required = pf.channel_build ? *pf.channel_build : engine::has_build_feature("channel_taptap");
    taptap_social.reset();
    if (!taptap_play_required) return;
    taptap_social = pf.channel_plugin ? pf.channel_plugin(TAPTAP_PLUGIN_NAME) : find_channel_plugin(TAPTAP_PLUGIN_NAME);
    if (!taptap_social) return;
    taptap_social->social_result.connect([this](const std::string& result) { _on_taptap_social_result(result); },
                                         alive_token());
    if (taptap_social->has_signal("play_result")) {
        taptap_social->play_result.connect(
            [this](int64_t id, const std::string& result) { _on_taptap_play_result(id, result); }, alive_token());
    }
}

// --- asking for play ---------------------------------------------------------------------------------------

void Game::_request_play(PlayAction on_allowed) {
    if (!taptap_play_required) {
        _run_play_action(on_allowed);
        return;
    }
    if (taptap_play_action) return;  // one request at a time
    taptap_play_action = on_allowed;
    taptap_play_allowed = false;  // every start and every resume asks afresh
    sub_modal = SubModal::TAPTAP_PLAY;
    records_open = false;
    if (taptap_play_consented) {
        _check_taptap_play();
        return;
    }
    hud->show_taptap_play("进入牧场前需要完成 TapTap 登录和实名认证。", "同意并继续", state == State::MENU);
}

void Game::_run_play_action(PlayAction action) {
    if (action.kind == PlayAction::Kind::RESUME) {
        _resume_day();
    } else {
        _begin_day_with_iris(action.new_slot);
    }
}

bool Game::_has_taptap_method(std::string_view method_name) const {
    if (!taptap_social) return false;
    if (taptap_social->has_method(method_name)) return true;
    return taptap_social->offers_native_probe() && taptap_social->native_probe(method_name);
}

void Game::_check_taptap_play() {
    const std::shared_ptr<ChannelPlugin> plugin = taptap_social;
    const bool present = plugin != nullptr;
    const bool signal = present && plugin->has_signal("play_result");
    const bool request = _has_taptap_method("request_play_permission");
    const bool cancel = _has_taptap_method("cancel_play_permission");
    if (!(present && signal && request && cancel)) {
        if (!test_profile) {
            engine::log_warning(engine::format("TapTap 组件不可用: singleton=%s signal=%s req=%s cancel=%s",
                                               truth(present), truth(signal), truth(request), truth(cancel)));
        }
        hud->show_taptap_play("当前 TapTap 组件不可用，请更新游戏后重试。", "", state == State::MENU);
        return;
    }
    // Both are set before the request goes out: an answer from inside the call finds them.
    taptap_play_request_id += 1;
    taptap_play_pending = true;
    hud->show_taptap_play("正在验证游玩资格，请按 TapTap 的提示操作。", "", state == State::MENU);
    plugin->request_play_permission(taptap_play_request_id);
}

void Game::_clear_taptap_play_request() {
    const bool was_pending = taptap_play_pending;
    // Cleared before the cancel goes out, so a reply sent from inside it is stale.
    taptap_play_pending = false;
    taptap_play_action.reset();
    if (was_pending && taptap_social) {
        const std::shared_ptr<ChannelPlugin> plugin = taptap_social;
        plugin->cancel_play_permission(taptap_play_request_id);
    }
}

std::string_view Game::_taptap_play_message(std::string_view result) {
    if (result == "period") return "当前时段无法游玩，请在允许时段再回来。";
    if (result == "duration") return "今日可游玩时长已用完。";
    if (result == "age") return "当前账号未达到本游戏的可玩年龄。";
    if (result == "account") return "TapTap 登录已失效，请重新登录。";
    if (result == "cancelled") return "已取消登录或实名认证，可重新开始。";
    if (result == "login_error") return "TapTap 登录失败，请检查网络后重试。";
    if (result == "busy") return "上一项 TapTap 请求仍在处理，请稍后重试。";
    // "allowed" has no text: it only ever answers a request, so an id-0 "allowed" reads as unknown.
    return "暂时无法验证游玩资格，请检查网络后重试。";
}

void Game::_on_taptap_play_result(int64_t request_id, const std::string& result) {
    if (request_id != 0) {
        if (!taptap_play_pending || request_id != taptap_play_request_id || sub_modal != SubModal::TAPTAP_PLAY)
            return;
        taptap_play_pending = false;
        if (result == "allowed") {
            taptap_play_allowed = true;
            _finish_taptap_play();
            return;
        }
    } else if (!taptap_play_allowed && !taptap_play_action && state != State::PAUSED &&
               state != State::EXIT_CONFIRM) {
        return;
    }
    taptap_play_allowed = false;
    const std::string message(_taptap_play_message(result));
    const bool in_day =
        state == State::ARMED || state == State::DAY || state == State::PAUSED || state == State::EXIT_CONFIRM;
    if (in_day && ends_the_day(result)) {
        _clear_taptap_play_request();
        _discard_running_day();
        notice = message;
        _show_start();
        return;
    }
    if (sub_modal == SubModal::TAPTAP_PLAY) {
        if (taptap_play_pending) {
            taptap_play_pending = false;
            if (taptap_social) {
                const std::shared_ptr<ChannelPlugin> plugin = taptap_social;
                plugin->cancel_play_permission(taptap_play_request_id);
            }
        }
        hud->show_taptap_play(message, "重试", state == State::MENU);
        return;
    }
    if (in_day) {
        _command("pause");
        // Already paused (a screen of the pause may be open): the pause screen takes its place.
        sub_modal = SubModal::NONE;
        records_open = false;
        hud->show_pause(message);
        return;
    }
    if (sub_modal == SubModal::NONE) {
        notice = message;
        _close_submodal();
    }
}

void Game::_finish_taptap_play() {
    if (application_paused || !taptap_play_allowed || sub_modal != SubModal::TAPTAP_PLAY || !taptap_play_action)
        return;
    const PlayAction action = *taptap_play_action;
    _clear_taptap_play_request();
    sub_modal = SubModal::NONE;
    notice.clear();
    _run_play_action(action);
}

void Game::_discard_running_day() {
    std::unique_ptr<Progression> fresh = std::make_unique<Progression>();
    if (!taptap_day_snapshot || !fresh->restore(*taptap_day_snapshot)) {
        _load_active_slot(false);  // no day was prepared under the gate: the slot as stored
        return;
    }
    profile = std::move(fresh);
    run_count = 0;
    shop_return = State::MENU;
    sub_modal = SubModal::NONE;
    records_open = false;
    _reset_workday();
}

// --- review and share --------------------------------------------------------------------------------------

void Game::_show_taptap_consent(bool review) {
    sub_modal = review ? SubModal::TAPTAP_REVIEW : SubModal::TAPTAP_SHARE;
    records_open = false;
    hud->show_taptap_confirmation(review);
}

std::string Game::_taptap_share_title() const {
    const std::string day = festival_day ? std::string("庆典收获")
                                         : engine::format("第 %d 日收获", int(profile->season_days));
    return engine::format("Tumblefold · %s", day.c_str());
}

std::string Game::_taptap_share_report() const {
    return engine::format("本局收获 %lld 金、%lld 金星、%lld 冠羽。", static_cast<long long>(income),
                          static_cast<long long>(star_income), static_cast<long long>(plume_income));
}

void Game::_confirm_taptap_social() {
    const bool review = sub_modal == SubModal::TAPTAP_REVIEW;
    const std::shared_ptr<ChannelPlugin> plugin = taptap_social;
    const std::string title = review ? std::string() : _taptap_share_title();
    const std::string report = review ? std::string() : _taptap_share_report();
    _close_submodal();  // the title or the results again, before the client takes over
    if (!plugin) return;
    if (review) {
        plugin->open_review();
    } else {
        plugin->share_harvest(title, report);
    }
}

void Game::_on_taptap_social_result(const std::string& result) {
    if (result == "unavailable") {
        notice = "当前无法打开 TapTap，请稍后再试。";
    } else if (result == "unsupported") {
        notice = "当前 TapTap 客户端不支持分享，请更新后再试。";
    } else {
        return;
    }
    if (sub_modal != SubModal::NONE) return;
    if (state == State::MENU) {
        _show_start();
    } else if (state == State::RESULTS) {
        _show_results();
    }
}

void Game::_open_taptap_privacy() {
    const Platform& pf = options_.platform;
    const std::string url = pf.privacy_url ? *pf.privacy_url : std::string(taptap_privacy_url());
    if (url.empty()) return;
    if (pf.open_url) {
        pf.open_url(url);
    } else {
        engine::open_url(url);
    }
}

}  // namespace wendleby
