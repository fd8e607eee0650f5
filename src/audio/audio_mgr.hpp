// The audio manager: the node that owns every sound player of the game, the effect pools with per-key
// throttling, the five buses and their volume settings, the music tracks with their playlists,
// cross-fades, interludes, season intros, ducking and the workday ambience, and the background renders of
// the built-in songs. Requests come from the controller, the gift boxes and the partners; the manager
// never calls back into them.
//
// Outside silent mode it opens the sound card (or SDL's dummy driver, or a null sink stepped by the frame
// clock); in silent mode (the controller's instant mode) it opens nothing and keeps all of its bookkeeping.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_device.hpp"
#include "engine/audio_mixer.hpp"
#include "engine/audio_player.hpp"
#include "audio/music_synth.hpp"
#include "engine/rng.hpp"
#include "harvest/gifts.hpp"  // services.hpp uses GiftHudEntry
#include "workday/services.hpp"

namespace wendleby::engine {
class WorkerPool;
}

namespace wendleby {

struct SfxStream {
    std::string_view key;
    std::string_view file;  // under assets/audio/
};

// Sound key -> clip file, in the table's order.
inline constexpr std::array<SfxStream, 29> SFX_STREAMS = {{
    {"hand_light", "sfx_hand_light.wav"},     {"hand_heavy", "sfx_hand_heavy.wav"},
    {"lasso_light", "sfx_lasso_light.wav"},   {"lasso_heavy", "sfx_lasso_heavy.wav"},
    {"shears_light", "sfx_shears_light.wav"}, {"shears_heavy", "sfx_shears_heavy.wav"},
    {"gloves_light", "sfx_gloves_light.wav"}, {"gloves_heavy", "sfx_gloves_heavy.wav"},
    {"crit", "sfx_crit.wav"},                 {"execute", "sfx_execute.wav"},
    {"fever", "sfx_fever.wav"},               {"leader_spawn", "sfx_leader_spawn.wav"},
    {"leader_clear", "sfx_leader_clear.wav"}, {"unseal", "sfx_unseal.wav"},
    {"upgrade", "sfx_upgrade.wav"},           {"equip", "sfx_equip.wav"},
    {"toggle_on", "sfx_toggle_on.wav"},       {"toggle_off", "sfx_toggle_off.wav"},
    {"bag", "sfx_bag.wav"},                   {"rare", "sfx_rare.wav"},
    {"record", "sfx_record.wav"},             {"dog", "sfx_dog.wav"},
    {"cat", "sfx_cat.wav"},                   {"bird", "amb_chirp.wav"},
    {"pickup", "pickup.wav"},                 {"click", "click.wav"},
    {"finish", "finish.wav"},                 {"countdown", "countdown.wav"},
    {"gate", "gate.wav"},
}};

inline constexpr std::string_view AUDIO_DIR = "assets/audio/";
inline constexpr std::string_view AMB_WIND = "assets/audio/amb_wind.wav";
inline constexpr std::string_view AMB_BIRDS = "assets/audio/birds.wav";
inline constexpr std::string_view AMB_CHIRP = "assets/audio/amb_chirp.wav";

// The index of a key in SFX_STREAMS, or none.
std::optional<size_t> sfx_index(std::string_view key);

class AudioMgr : public AudioService {
  public:
    static constexpr int SFX_POOL_SIZE = 6;
    static constexpr int UI_POOL_SIZE = 3;
    static constexpr uint64_t AUDIO_SEED = 20261123;
    static constexpr double CROSSFADE_SECONDS = 0.85;
    static constexpr double INTERLUDE_MIN = 4.2;
    static constexpr double INTERLUDE_MAX = 5.8;
    static constexpr double DUCK_DB = -6.5;
    static constexpr double DUCK_RATE = 4.0;  // duck amount per second
    static constexpr double SONG_END_LEAD = 0.15;

    struct BusSetting {
        std::string_view bus;
        double base_db;
    };
    static constexpr std::array<BusSetting, 5> BUSES = {
        {{"Master", 0.0}, {"Music", -14.0}, {"SFX", -12.0}, {"UI", -12.0}, {"Ambience", -22.0}}};

    // Where renders run: submit a task, ask whether it finished, wait for it.
    struct TaskRunner {
        std::function<uint64_t(std::function<void()>)> submit;
        std::function<bool(uint64_t)> is_done;
        std::function<void(uint64_t)> wait;
    };
    struct Options {
        // No device: the mixer is driven by hand (tests and offline mixes). Otherwise the sound card.
        bool offline = false;
        // Mix into a null sink stepped by the frame clock instead of opening the sound card.
        bool null_sink = false;
        // Default: a small worker pool of the manager's own.
        TaskRunner tasks;
        // Whether a music file exists at a resource path ("assets/audio/bgm_day_1.ogg"); default: the
        // resource files. Files are opened at engine::resource_path of the same path.
        std::function<bool(std::string_view)> music_file_exists;
        // The built-in songs; default build_cozy_synth_track. Runs on the task runner's threads.
        std::function<SynthBuffer(std::string_view, int)> render;
    };

    AudioMgr();
    explicit AudioMgr(Options options);
    ~AudioMgr() override;

    // ---- AudioService ----
    void setup(bool is_silent) override;
    void apply_settings(const Settings& settings) override;
    void set_music_track(std::string_view track, bool immediate = false, bool advance_playlist = false) override;
    void start_workday_music(bool is_festival, bool rotate_day_song = true, std::string_view theme_id = "qinghe",
                             int season_intro_index = -1) override;
    void resume_workday_music() override;
    void set_ducked(bool is_ducked) override;
    void set_ambience_active(bool active) override;
    void stop_all_sfx() override;
    void play_sfx(std::string_view key, std::string_view bus = "SFX", double volume_db = 0.0, double pitch = 1.0,
                  double jitter = 0.04, double min_gap = 0.045) override;
    void play_tool_impact(int tool_index, bool is_heavy, int hit_count, int completed, bool had_crit,
                          bool had_execute, bool had_rare, bool had_leader_clear) override;
    std::string current_track() const override { return current_track_name; }

    // The per-frame update.
    void step_audio(double delta);
    void _process(double delta) override { step_audio(delta); }
    void _exit_tree() override;

    engine::Mixer& mixer() { return *mixer_; }
    const engine::AudioDevice* device() const { return device_.get(); }
    // The clip of a key (none for an unknown key or a file that did not load).
    std::shared_ptr<const engine::AudioSource> clip(std::string_view key) const;
    const std::shared_ptr<const engine::AudioSource>& ambience_clip(int which) const {
        return amb_clips_[size_t(which)];
    }

    // ---- effects and buses ----
    bool silent_mode = false;
    engine::Rng audio_rng{AUDIO_SEED};
    std::vector<engine::AudioPlayer*> sfx_pool;
    std::vector<engine::AudioPlayer*> ui_pool;
    int sfx_cursor = 0;
    int ui_cursor = 0;
    // The manager-clock time of each key's last accepted request, by the key's index in SFX_STREAMS.
    std::array<std::optional<double>, SFX_STREAMS.size()> throttle_times{};
    double clock_sec = 0.0;
    engine::AudioPlayer* wind_player = nullptr;
    engine::AudioPlayer* bird_player = nullptr;
    std::array<engine::AudioPlayer*, 2> bgm_players{};

    // ---- music ----
    std::string current_track_name;  // the selected track: what current_track() reads
    int current_variant = 0;
    std::map<std::string, int, std::less<>> playlist_indices{{"menu", 0}, {"day", 0}, {"fever", 0}};
    std::string workday_track = "day";
    bool workday_is_festival = false;
    std::string track_after_intro;
    double current_track_length = 0.0;
    double track_elapsed = 0.0;
    bool in_interlude = false;
    double interlude_remaining = 0.0;
    int bgm_active_idx = 0;
    double fade_progress = 1.0;
    bool ducked = false;
    double duck_amount = 0.0;
    std::map<std::string, std::shared_ptr<const engine::AudioSource>, std::less<>> bgm_cache;
    std::set<std::string, std::less<>> synth_pending;
    std::vector<uint64_t> synth_task_ids;
    std::map<std::string, std::vector<std::string>, std::less<>> external_playlists;
    int bgm_switch_count = 0;
    bool ambience_active = false;
    double bird_timer = 3.5;

    // ---- the music's steps (exposed for the tests) ----
    const std::vector<std::string>& _scan_external_playlist(std::string_view track);
    int _playlist_size(std::string_view track);
    static double _estimate_track_length(std::string_view track, int variant);
    std::shared_ptr<const engine::AudioSource> _resolve_bgm_stream(std::string_view track, int variant);
    void _start_bgm_variant(std::string_view track, int variant, bool immediate);
    void _play_bgm_stream(const std::shared_ptr<const engine::AudioSource>& stream, bool immediate);
    void _apply_bgm_volumes();
    void _request_synth_async(std::string_view track, int variant, bool immediate);
    void _prewarm_synth_async(std::string_view track, int variant);
    void _on_bgm_synthesized(const std::string& key, const std::string& track, int variant,
                             std::shared_ptr<const engine::AudioSource> stream, bool immediate);
    void _begin_interlude();
    void _end_interlude();

  private:
    engine::AudioPlayer* _take_player(std::vector<engine::AudioPlayer*>& pool, int& cursor);
    bool _has_music_files(std::string_view track);
    static std::string _variant_key(std::string_view track, int variant);
    engine::AudioPlayer* _make_player(const char* name, engine::AudioBus bus, double level_db);

    Options options_;
    std::unique_ptr<engine::Mixer> mixer_;
    std::unique_ptr<engine::AudioDevice> device_;
    std::unique_ptr<engine::WorkerPool> pool_;
    std::array<std::shared_ptr<const engine::AudioSource>, SFX_STREAMS.size()> clips_{};
    std::array<std::shared_ptr<const engine::AudioSource>, 3> amb_clips_{};  // wind, birds, chirp
    bool set_up_ = false;
};

}  // namespace wendleby
