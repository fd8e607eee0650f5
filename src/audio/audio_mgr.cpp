// The audio manager's node, its set-up, the effect pools with per-key throttling, the beat sound, the
// buses, the ambience and the per-frame update. The music is in audio_mgr_music.cpp.
#include "audio/audio_mgr.hpp"

#include <algorithm>
#include <cmath>

#include "engine/files.hpp"
#include "engine/worker_pool.hpp"

namespace wendleby {

std::optional<size_t> sfx_index(std::string_view key) {
    for (size_t i = 0; i < SFX_STREAMS.size(); ++i)
        if (SFX_STREAMS[i].key == key) return i;
    return std::nullopt;
}

AudioMgr::AudioMgr() : AudioMgr(Options{}) {}

AudioMgr::AudioMgr(Options options) : options_(std::move(options)), mixer_(std::make_unique<engine::Mixer>()) {
    set_name("AudioManager");
    if (!options_.music_file_exists)
        options_.music_file_exists = [](std::string_view path) { return engine::resource_exists(path); };
    if (!options_.render)
        options_.render = [](std::string_view track, int variant) { return build_cozy_synth_track(track, variant); };
    if (!options_.tasks.submit) {
        // Two workers of our own are plenty: at most a handful of songs are rendered per run.
        options_.tasks.submit = [this](std::function<void()> fn) {
            if (!pool_) pool_ = std::make_unique<engine::WorkerPool>(2);
            return pool_->submit(std::move(fn));
        };
        options_.tasks.is_done = [this](uint64_t id) { return !pool_ || pool_->is_done(id); };
        options_.tasks.wait = [this](uint64_t id) {
            if (pool_) pool_->wait(id);
        };
    }
}

AudioMgr::~AudioMgr() {
    // Renders still running hand back into a tree that skips them (the alive token has expired by then);
    // wait for them anyway, so no task outlives the manager's own pool.
    for (uint64_t id : synth_task_ids) options_.tasks.wait(id);
    device_.reset();
    for (const auto& c : children())
        if (auto* p = dynamic_cast<engine::AudioPlayer*>(c.get())) p->detach();
    pool_.reset();
}

engine::AudioPlayer* AudioMgr::_make_player(const char* name, engine::AudioBus bus, double level_db) {
    return add_child(std::make_unique<engine::AudioPlayer>(name, mixer_.get(), bus, level_db));
}

void AudioMgr::setup(bool is_silent) {
    if (set_up_) return;
    set_up_ = true;
    // 1. Silent mode and the generator.
    silent_mode = is_silent;
    audio_rng.set_seed(AUDIO_SEED);
    // 2. The players, in creation order; made in silent mode too.
    for (int i = 0; i < SFX_POOL_SIZE; ++i) sfx_pool.push_back(_make_player("SfxPlayer", engine::AudioBus::SFX, 0.0));
    for (int i = 0; i < UI_POOL_SIZE; ++i) ui_pool.push_back(_make_player("UiPlayer", engine::AudioBus::UI, 0.0));
    wind_player = _make_player("WindPlayer", engine::AudioBus::AMBIENCE, -8.0);
    bird_player = _make_player("BirdPlayer", engine::AudioBus::AMBIENCE, -3.0);
    bgm_players[0] = _make_player("BgmPlayerA", engine::AudioBus::MUSIC, -80.0);
    bgm_players[1] = _make_player("BgmPlayerB", engine::AudioBus::MUSIC, -80.0);
    if (silent_mode) return;
    // Every effect is decoded whole now, so a request loads nothing. A missing file leaves its key quiet.
    const auto load = [](std::string_view rel) {
        return std::shared_ptr<const engine::AudioSource>(engine::load_audio_clip(engine::resource_path(rel)));
    };
    amb_clips_[0] = load(AMB_WIND);
    amb_clips_[1] = load(AMB_BIRDS);
    amb_clips_[2] = load(AMB_CHIRP);
    for (size_t i = 0; i < SFX_STREAMS.size(); ++i) {
        const std::string rel = std::string(AUDIO_DIR) + std::string(SFX_STREAMS[i].file);
        clips_[i] = rel == AMB_CHIRP ? amb_clips_[2] : load(rel);
    }
    if (!options_.offline) {
        device_ = std::make_unique<engine::AudioDevice>(*mixer_);
        if (options_.null_sink) {
            device_->open_null_sink();
        } else {
            device_->open();
        }
    }
}

std::shared_ptr<const engine::AudioSource> AudioMgr::clip(std::string_view key) const {
    const std::optional<size_t> i = sfx_index(key);
    return i ? clips_[*i] : nullptr;
}

void AudioMgr::apply_settings(const Settings& settings) {
    const double values[5] = {settings.master_vol, settings.music_vol, settings.sfx_vol, settings.sfx_vol,
                              settings.ambience_vol};
    for (size_t i = 0; i < BUSES.size(); ++i) {
        const std::optional<engine::AudioBus> bus = engine::audio_bus_by_name(BUSES[i].bus);
        if (!bus) continue;
        const double v = values[i];
        if (!(v > 0.001)) {
            mixer_->set_bus_mute(*bus, true);
            continue;
        }
        mixer_->set_bus_mute(*bus, false);
        mixer_->set_bus_level_db(*bus, BUSES[i].base_db + 20.0 * std::log10(v));
    }
}

engine::AudioPlayer* AudioMgr::_take_player(std::vector<engine::AudioPlayer*>& pool, int& cursor) {
    if (pool.empty()) return nullptr;
    for (engine::AudioPlayer* p : pool)
        if (!p->is_playing()) return p;
    cursor = (cursor + 1) % int(pool.size());
    return pool[size_t(cursor)];
}

void AudioMgr::play_sfx(std::string_view key, std::string_view bus, double volume_db, double pitch, double jitter,
                        double min_gap) {
    // 1. Unknown keys do nothing.
    const std::optional<size_t> index = sfx_index(key);
    if (!index) return;
    // 2, 3. The throttle: a dropped request leaves the key's time where it was.
    std::optional<double>& last = throttle_times[*index];
    if (min_gap > 0.0 && last && clock_sec - *last < min_gap) return;
    last = clock_sec;
    // 4. Silent mode: no player, no draw.
    if (silent_mode) return;
    const std::shared_ptr<const engine::AudioSource>& source = clips_[*index];
    if (!source) return;
    // 5, 6. The pool by bus name; the sound plays on the bus of the player it gets.
    engine::AudioPlayer* player = bus == "UI" ? _take_player(ui_pool, ui_cursor) : _take_player(sfx_pool, sfx_cursor);
    if (!player) return;
    // 7. Clip, level, jittered rate, from the beginning.
    player->set_stream(source);
    player->set_volume_db(volume_db);
    player->set_pitch_scale(pitch * audio_rng.randf_range(1.0 - jitter, 1.0 + jitter));
    player->play();
}

void AudioMgr::play_tool_impact(int tool_index, bool is_heavy, int hit_count, int completed, bool had_crit,
                                bool had_execute, bool had_rare, bool had_leader_clear) {
    static constexpr std::string_view kStrikes[4][2] = {{"hand_light", "hand_heavy"},
                                                        {"lasso_light", "lasso_heavy"},
                                                        {"shears_light", "shears_heavy"},
                                                        {"gloves_light", "gloves_heavy"}};
    const int tool = tool_index >= 1 && tool_index <= 3 ? tool_index : 0;
    const double level = -3.5 + std::min(std::max(hit_count - 1, 0) * 0.65, 3.0) + (is_heavy ? 1.5 : 0.0);
    play_sfx(kStrikes[tool][is_heavy ? 1 : 0], "SFX", level, is_heavy ? 0.92 : 1.02, 0.05, 0.035);
    if (had_execute) {
        play_sfx("execute", "SFX", -2.5, 1.04, 0.04, 0.07);
    } else if (had_crit) {
        play_sfx("crit", "SFX", -4.5, 1.08, 0.05, 0.07);
    }
    if (had_leader_clear) {
        play_sfx("leader_clear", "SFX", -1.0, 1.0, 0.03, 0.15);
    } else if (had_rare) {
        play_sfx("rare", "SFX", -3.5, 1.04, 0.04, 0.12);
    } else if (completed >= 3) {
        play_sfx("bag", "SFX", -2.5, 1.06, 0.04, 0.09);
    } else if (completed >= 1) {
        play_sfx("pickup", "SFX", -4.0, 1.05, 0.05, 0.06);
    }
}

void AudioMgr::stop_all_sfx() {
    for (engine::AudioPlayer* p : sfx_pool) p->stop();
    for (engine::AudioPlayer* p : ui_pool) p->stop();
    set_ambience_active(false);
}

void AudioMgr::set_ambience_active(bool active) {
    ambience_active = active;
    if (silent_mode) return;
    if (active) {
        if (!wind_player->is_playing() && amb_clips_[0]) {
            wind_player->set_stream(amb_clips_[0]);
            wind_player->play();
        }
        bird_timer = std::min(bird_timer, 1.8);
    } else {
        wind_player->stop();
        bird_player->stop();
    }
}

void AudioMgr::set_ducked(bool is_ducked) {
    ducked = is_ducked;
}

void AudioMgr::step_audio(double delta) {
    // 1. The manager clock, in silent mode too.
    clock_sec += delta;
    mixer_->update();
    // 2. The song timer, the end of a song and interludes.
    if (!current_track_name.empty() && current_track_name != "fever") {
        if (in_interlude) {
            interlude_remaining -= delta;
            if (interlude_remaining <= 0.0) _end_interlude();
        } else if (current_track_length > 0.0) {
            track_elapsed += delta;
            if (track_elapsed >= current_track_length - SONG_END_LEAD) {
                if (!track_after_intro.empty()) {
                    const std::string next = track_after_intro;
                    set_music_track(next);
                } else {
                    _begin_interlude();
                }
            }
        }
    }
    // 3. Silent mode stops here.
    if (silent_mode) return;
    // 4. The duck eases toward its target.
    const double target = ducked ? 1.0 : 0.0;
    if (std::abs(duck_amount - target) > 1e-9) {
        const double step = DUCK_RATE * delta;
        duck_amount = duck_amount < target ? std::min(target, duck_amount + step) : std::max(target, duck_amount - step);
    }
    // 5, 6. The cross-fade and the levels.
    if (fade_progress < 1.0) fade_progress = std::min(1.0, fade_progress + delta / CROSSFADE_SECONDS);
    _apply_bgm_volumes();
    // 7. Ambience: during a workday, and in the menu's interludes.
    if (ambience_active || (in_interlude && current_track_name == "menu")) {
        if (!wind_player->is_playing() && amb_clips_[0]) {
            wind_player->set_stream(amb_clips_[0]);
            wind_player->play();
        }
        bird_timer -= delta;
        if (bird_timer <= 0.0) {
            bird_timer = in_interlude ? audio_rng.randf_range(5.5, 11.5) : audio_rng.randf_range(6.5, 13.5);
            const bool chorus = audio_rng.randf() < 0.45;
            const double rate = audio_rng.randf_range(0.94, 1.08);
            const std::shared_ptr<const engine::AudioSource>& call = amb_clips_[chorus ? 1 : 2];
            if (call) {
                bird_player->set_stream(call);
                bird_player->set_pitch_scale(rate);
                bird_player->play();
            }
        }
    }
    if (device_) device_->pump(delta);
}

}  // namespace wendleby
