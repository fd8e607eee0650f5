// The controller's construction, start-up, tick, frame, camera shake, unhandled input (with the back key) and
// the application's lifecycle notifications.
#include "workday/game.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/save_slots.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "engine/scene_tree.hpp"
#include "workday/gift_boxes.hpp"
#include "workday/input_ctrl.hpp"
#include "workday/partners.hpp"
#include "workday/spawner.hpp"

namespace wendleby {

using engine::Vec2;

namespace {

// The seed of the hidden "--seed=N" argument; nullopt when it is absent or no whole number.
std::optional<uint64_t> seed_argument() {
    const std::string text = engine::user_arg_value("--seed");
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Game::Game() : Game(Options{}) {}

Game::Game(Options options) : engine::Node("Game"), options_(std::move(options)) {
    profile = std::make_unique<Progression>();
    // The scene the controller expects: the landscape under the animals, the interface on its own layer.
    const Services& s = options_.services;
    std::unique_ptr<LandscapeService> land = s.landscape ? s.landscape() : nullptr;
    if (!land) land = std::make_unique<NullLandscape>();
    land->set_name("Landscape");
    landscape = add_child(std::move(land));
    animal_layer = make_child<engine::Node2D>("Animals");
    animal_layer->set_y_sort_enabled(true);
    auto* overlay = make_child<engine::CanvasLayer>("Overlay");
    std::unique_ptr<HudService> interface = s.hud ? s.hud() : nullptr;
    if (!interface) interface = std::make_unique<NullHud>();
    interface->set_name("HUD");
    hud = overlay->add_child(std::move(interface));
    feed_.unlocked_kinds.reserve(8);
    feed_.active_kinds.reserve(8);
    unlocked_scratch_.reserve(8);
    targets_scratch_.reserve(64);
    separation_scratch_.reserve(64);
}

Game::~Game() {
    // The harvest rules outlive the gift boxes among the members; they must not reach a freed field.
    if (combat) combat->gift_field = nullptr;
}

bool Game::has_real_display() const {
    if (options_.platform.real_display) return *options_.platform.real_display;
    return options_.app && !options_.app->headless();
}

bool Game::is_handheld() const {
    if (options_.platform.handheld) return *options_.platform.handheld;
    return engine::is_handheld();
}

uint64_t Game::now_msec() const {
    return tree() ? tree()->ticks_msec() : 0;
}

void Game::_ready() {
    _start_up();
}

void Game::_start_up() {
    if (started) return;
    const Services& s = options_.services;
    // 1. The in-day objects, each with the controller as its back-reference.
    spawner = std::make_unique<Spawner>(*this);
    combat = std::make_unique<Combat>(*this);
    gifts = std::make_unique<Gifts>();
    vfx = s.vfx ? s.vfx(*this) : nullptr;
    if (!vfx) vfx = std::make_unique<NullVfx>();
    input_ctrl = std::make_unique<InputCtrl>(*this);
    // 2, 3. The test profile; the channel's play-eligibility gate and, on a channel build, its plugin.
    test_profile = engine::has_user_arg("--demo-test");
    _connect_channel_plugin();
    // 4. The window.
    const bool display = has_real_display();
    if (display && options_.app) {
        if (input_ctrl->is_mobile_platform) {
            if (!test_profile) options_.app->set_stretch_to_aspect(true);
        } else {
            options_.app->set_custom_cursor(std::string(CURSOR_TEX), 2, 2);
        }
    }
    // 5 to 8. Instant mode, the audio manager, the transition layer, the interface's animations.
    instant_mode = test_profile || !display;
    if (s.audio) {
        if (std::unique_ptr<AudioService> a = s.audio()) {
            a->set_name("AudioManager");
            audio = add_child(std::move(a));
            audio->setup(instant_mode);
        }
    }
    std::unique_ptr<TransitionService> t = s.transition ? s.transition() : nullptr;
    if (!t) t = std::make_unique<InstantTransition>();
    transition = add_child(std::move(t));
    transition->setup(instant_mode);
    hud->instant_ui_anim = instant_mode;
    // 9. Settings and the active slot's profile; the test profile reads nothing.
    if (!test_profile) {
        settings = load_settings();
        active_slot = std::clamp(settings.active_slot, 0, SLOT_COUNT - 1);
        profile->load_profile(slot_path(active_slot), slot_legacy_path(active_slot));
    } else {
        settings = default_settings();
        active_slot = 0;
        profile = std::make_unique<Progression>();
    }
    // 10. Apply them; the window mode only outside the test profile.
    _apply_settings(!test_profile);
    // 11. The world and spawner generators: fresh seeds on every launch, unless a test fixes them.
    if (const std::optional<uint64_t> seed = seed_argument()) {
        rng.set_seed(*seed);
        spawn_rng.set_seed(*seed * 31u + 977u);
    } else {
        rng.randomize();
        spawn_rng.randomize();
    }
    // 12. The workday camera.
    workday_camera = make_child<engine::Camera2D>("WorkdayCamera");
    workday_camera->set_position(WORKDAY_VIEW_CENTER);
    workday_camera->set_zoom({WORKDAY_VIEW_ZOOM, WORKDAY_VIEW_ZOOM});
    workday_camera->make_current();
    // 13. The harvest area: follows the circle, detects nothing and is detected by nothing.
    area = make_child<engine::Node2D>("HarvestArea");
    // 14 to 16. The feedback node, drawn above the field by the effect drawer.
    auto node = std::make_unique<engine::Node2D>("HarvestFeedback");
    node->set_z_index(2);
    node->set_draw_callback([this](engine::Canvas& canvas) { vfx->draw(canvas); });
    // 15. The partners' units on the animal layer.
    partners = std::make_unique<Partners>(*this);
    partners->setup(*animal_layer);
    feedback = add_child(std::move(node));
    // 15. The gift boxes, drawing on two layers of the animal layer; the harvest rules reach their field.
    gift_boxes = std::make_unique<GiftBoxes>(*this);
    gift_boxes->setup(animal_layer);
    combat->gift_field = gift_boxes.get();
    // 17. The interface's signals.
    hud->command.connect([this](const std::string& action) { _command(action); }, alive_token());
    hud->setting_changed.connect(
        [this](const std::string& key, const nlohmann::ordered_json& value) { _change_setting(key, value); },
        alive_token());
    hud->critter_poked.connect([this](int species) { _on_modal_critter_poked(species); }, alive_token());
    hud->upgrade_chosen.connect([this](const std::string& id) { _buy(id); }, alive_token());
    hud->plan_changed.connect([this](const std::string& kind, int index) { _change_plan(kind, index); },
                              alive_token());
    hud->slot_action.connect([this](const std::string& action, int slot) { _slot_action(action, slot); },
                             alive_token());
    started = true;
    // 18. The title, and outside instant mode the menu music and the boot splash.
    if (instant_mode) {
        _show_start(false);
        _refresh();
    } else {
        if (audio) audio->set_music_track("menu", true);
        _show_start(false);
        _refresh();
        transition->play_boot_splash([this] {
            _show_start(true);
            _refresh();
        });
    }
}

// --- the tick and the frame -------------------------------------------------------------------------------

void Game::_physics_process(double delta) {
    _tick(delta);
}

void Game::_process(double delta) {
    _frame(delta);
}

void Game::_tick(double delta) {
    if (!started) return;
    if (state == State::DAY) input_ctrl->step(delta);
    // The pointer is read through the view as it stands now, also when several ticks share one frame.
    if (state == State::DAY && workday_camera) workday_camera->set_offset(_shake_offset());
    const Vec2 cursor = input_ctrl->current_target();
    if (state == State::ARMED && _armed_start_ready()) _activate_day();
    if (state == State::DAY) _advance_day(delta, cursor, true);
    _refresh();
}

Vec2 Game::_shake_offset() const {
    Vec2 offset;
    if (state == State::DAY && shake_remaining > 0.0 && settings.screen_shake) {
        const double d = std::max(0.06, shake_duration);
        const double decay = std::clamp(shake_remaining / d, 0.0, 1.0);
        const double amplitude =
            std::max(2.2, shake_strength > 0.0 ? shake_strength : 2.6) * std::pow(decay, 1.3);
        const double t = d - shake_remaining;
        offset = Vec2(std::sin(78.0 * t + shake_seed), std::cos(63.0 * t + 1.7 * shake_seed)) * amplitude;
    }
    return offset;
}

void Game::_frame(double delta) {
    if (!started) return;
    _step_results_delay(delta);
    if (state == State::ARMED) {
        vfx->step(delta);
        feedback->queue_redraw();
    } else if (state == State::DAY) {
        drawn_tool = _cursor_position(input_ctrl->current_target());
        feedback->queue_redraw();
    }
    if ((state == State::ARMED || state == State::DAY) && offers_landscape("step_live")) {
        landscape->step_live(delta, _fever());
    }
    workday_camera->set_offset(_shake_offset());
    landscape->set_position({});
    animal_layer->set_position({});
    feedback->set_position({});
}

// --- the camera shake
// ---------------------------------------------------------------------------------------

void Game::trigger_shake(double intensity, double duration, int haptic_ms) {
    if (state != State::DAY || !settings.screen_shake) return;
    const bool running = shake_remaining > 0.0;
    const double amplitude =
        running ? shake_strength * shake_remaining / std::max(0.06, shake_duration) : 0.0;
    if (!running || intensity >= 0.85 * amplitude) {
        shake_strength = intensity;
        shake_duration = std::max(0.06, duration);
        shake_remaining = shake_duration;
        shake_seed = std::fmod(elapsed * 37.0 + intensity * 13.0, engine::TAU);
        if (shake_seed < 0.0) shake_seed += engine::TAU;
    }
    if (haptic_ms > 0 && has_real_display() && is_handheld()) {
        const uint64_t now = now_msec();
        if (now - last_haptic_msec >= 150 || last_haptic_msec == 0) {
            last_haptic_msec = now;
            if (options_.platform.vibrate) {
                options_.platform.vibrate(haptic_ms);
            } else {
                engine::vibrate_handheld(haptic_ms);
            }
        }
    }
}

// --- coordinates
// ----------------------------------------------------------------------------------------------

Vec2 Game::_cursor_position(Vec2 point) {
    return {std::clamp(point.x, FIELD.position.x, FIELD.end().x),
            std::clamp(point.y, FIELD.position.y, FIELD.end().y)};
}

engine::Transform2D Game::_world_to_stage() const {
    const Vec2 stage = tree() ? tree()->stage_size() : Vec2{480.0, 270.0};
    if (workday_camera) return workday_camera->view_transform(stage);
    // Before the camera exists: the view it will have.
    return engine::Transform2D::translation(stage * 0.5) *
           engine::Transform2D::scaling({WORKDAY_VIEW_ZOOM, WORKDAY_VIEW_ZOOM}) *
           engine::Transform2D::translation(-WORKDAY_VIEW_CENTER);
}

Vec2 Game::_stage_to_world(Vec2 stage_point) const {
    return _world_to_stage().inverse().xform(stage_point);
}

Vec2 Game::_mouse_world() const {
    return _stage_to_world(tree() ? tree()->mouse_position() : Vec2{});
}

// --- unhandled input
// ---------------------------------------------------------------------------------------------

void Game::_unhandled_input(engine::InputEvent& event) {
    if (!started) return;
    // The cancel key and the handheld's back request, which the engine reports as the cancel action too:
    // one back action per press. A held key's echoes do not count, or a held Escape would flicker
    // between pause and resume.
    if (event.is_action_pressed("ui_cancel")) {
        if (tree()) tree()->set_input_as_handled();
        _handle_back_action();
        return;
    }
    if (state != State::ARMED && state != State::DAY) return;
    if (input_ctrl->handle_unhandled_input(event) && tree()) tree()->set_input_as_handled();
}

// --- the application's lifecycle
// ------------------------------------------------------------------------------

void Game::_notification(engine::Notification what) {
    if (!started) return;
    using engine::Notification;
    if (what == Notification::APPLICATION_FOCUS_OUT || what == Notification::APPLICATION_PAUSED) {
        if (what == Notification::APPLICATION_PAUSED) {
            application_paused = true;
            if (sub_modal != SubModal::TAPTAP_PLAY) taptap_play_allowed = false;
        }
        input_ctrl->reset_touches();
        if (state == State::DAY || state == State::ARMED) {
            _command("pause");
        } else if (profile->has_progress() && !test_profile &&
                   !(taptap_play_required && (state == State::PAUSED || state == State::EXIT_CONFIRM))) {
            _save_profile();  // not reported; the next change saves again
        }
    } else if (what == Notification::APPLICATION_RESUMED) {
        application_paused = false;
        hud->apply_safe_layout();
        // A play permission granted while in the background takes effect now.
        _finish_taptap_play();
    }
}

}  // namespace wendleby
