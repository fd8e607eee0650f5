// The game's mixer: a fixed set of players on five buses, rendered into float32 stereo at 48 kHz by a pure
// `mix` that the audio device's callback (or a test, or a null sink) calls.
//
// Threads: every other operation belongs to the main thread. Starts and stops cross to the mixer through a
// lock-free single-producer queue; levels, rates and bus gains through atomics; the mixer reports back
// through per-player atomics (the serial it let go of, the serial that ran to its end), which `update`
// reads. A source stays alive until the mixer has let go of it, and is released on the main thread. Music
// file streams are read ahead into a ring per playing stream by the mixer's streaming thread.
//
// No clicks: a start fades in over START_RAMP_FRAMES and a cut-off (stop, take-over) fades out over
// RAMP_FRAMES (2 ms); level
// and bus changes ramp linearly across one block. The callback allocates, frees and reads nothing, and
// locks nothing.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio_source.hpp"

namespace wendleby::engine {

enum class AudioBus : uint8_t { MASTER, MUSIC, SFX, UI, AMBIENCE };
inline constexpr int AUDIO_BUS_COUNT = 5;
// "Master", "Music", "SFX", "UI", "Ambience"; none for any other name.
std::optional<AudioBus> audio_bus_by_name(std::string_view name);
std::string_view audio_bus_name(AudioBus bus);

double db_to_linear(double db);

class StreamReader;

class Mixer {
  public:
    static constexpr int RATE = 48000;
    static constexpr int MAX_PLAYERS = 32;
    static constexpr int RAMP_FRAMES = 96;        // 2 ms at 48 kHz: the fade of a cut-off
    static constexpr int START_RAMP_FRAMES = 32;  // the fade-in of a start, short enough to keep attacks
    static constexpr int BLOCK_FRAMES = 512;  // the most frames mixed in one pass; longer calls loop

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- main thread ---
    // A new player on a bus fixed for its life; -1 when MAX_PLAYERS exist.
    int add_player(AudioBus bus, double level_db = 0.0);
    int player_count() const { return player_count_; }
    AudioBus player_bus(int player) const;
    void set_player_level_db(int player, double db);
    double player_level_db(int player) const;
    // The playback-rate factor; the source's own rate is converted to 48 kHz on top of it.
    void set_player_rate(int player, double rate);
    double player_rate(int player) const;
    // Starts the source from its beginning, cutting off whatever the player was still sounding. The
    // player reads as playing at once. A null source stops the player.
    void play(int player, std::shared_ptr<const AudioSource> source);
    void stop(int player);
    bool is_playing(int player) const;
    // The source the player was last given (kept after it ended), or none.
    const std::shared_ptr<const AudioSource>& player_source(int player) const;

    void set_bus_level_db(AudioBus bus, double db);
    double bus_level_db(AudioBus bus) const;
    void set_bus_mute(AudioBus bus, bool mute);
    bool bus_muted(AudioBus bus) const;

    // Reads the mixer's reports: players whose sound ended, sources it let go of (released here).
    void update();

    // --- the audio thread (or a test, or a null sink) ---
    // Writes `frames` frames of interleaved float32 stereo at 48 kHz, clamped to ±1.
    void mix(float* out, int frames);

    // Frames mixed so far (for tests and the null sink).
    uint64_t frames_mixed() const { return frames_mixed_.load(std::memory_order_acquire); }

  private:
    struct Command {
        enum class Type : uint8_t { START, STOP } type = Type::START;
        uint8_t player = 0;
        bool loop = false;
        uint32_t serial = 0;
        const AudioSource* source = nullptr;
        StreamReader* reader = nullptr;
        int64_t loop_begin = 0, loop_end = 0;
    };
    struct Cut {  // a sound that fades out after a stop or take-over
        const AudioSource* source = nullptr;
        StreamReader* reader = nullptr;
        uint32_t serial = 0;
        double pos = 0.0;
        bool loop = false;
        int64_t loop_begin = 0, loop_end = 0;
        float gain = 0.0f;
        float a[2] = {0, 0}, b[2] = {0, 0};
        int fade_left = 0;
        bool primed = false;  // a stream's first two frames were read
        bool active = false;
    };
    struct Voice {
        Cut play;        // the current sound (fade_left counts its fade-in)
        Cut tail;        // the sound cut off last, fading out
        float gain = 0;  // the player's level as mixed last
    };
    struct PlayerShared {  // written by one side, read by the other
        std::atomic<float> level{1.0f};
        std::atomic<double> rate{1.0};
        std::atomic<uint32_t> released{0};  // highest serial the mixer let go of (in order)
        std::atomic<uint32_t> ended{0};     // last serial that ran to its end
    };
    struct PlayerMain {
        AudioBus bus = AudioBus::SFX;
        double level_db = 0.0;
        double rate = 1.0;
        uint32_t serial = 0;
        bool playing = false;
        std::shared_ptr<const AudioSource> source;
    };
    struct Retired {
        int player = 0;
        uint32_t serial = 0;
        std::shared_ptr<const AudioSource> source;
        StreamReader* reader = nullptr;
    };

    bool push(const Command& c);
    void retire(int player, std::shared_ptr<const AudioSource> source, StreamReader* reader);
    void apply(const Command& c);
    void release(int player, Cut& cut, bool ended);
    // Adds one sound of a player into its bus; false once it ended.
    bool render(Cut& cut, float* bus, int frames, float g0, float g1, double step, bool fading_out);
    void mix_block(float* out, int frames);
    void streamer_loop();

    // main thread
    int player_count_ = 0;
    std::array<PlayerMain, MAX_PLAYERS> main_{};
    std::array<double, AUDIO_BUS_COUNT> bus_db_{};
    std::array<bool, AUDIO_BUS_COUNT> bus_mute_{};
    std::vector<Retired> retired_;
    std::array<StreamReader*, MAX_PLAYERS> reader_of_{};  // the reader the player's current start uses

    // shared
    static constexpr size_t QUEUE = 1024;
    std::array<Command, QUEUE> queue_{};
    std::atomic<size_t> q_head_{0}, q_tail_{0};
    std::array<PlayerShared, MAX_PLAYERS> shared_{};
    std::array<AudioBus, MAX_PLAYERS> bus_of_{};
    std::atomic<int> mixed_players_{0};
    std::array<std::atomic<float>, AUDIO_BUS_COUNT> bus_gain_{};
    std::atomic<uint64_t> frames_mixed_{0};

    // audio thread
    std::array<Voice, MAX_PLAYERS> voices_{};
    std::array<float, AUDIO_BUS_COUNT> bus_gain_now_{};
    std::array<std::array<float, BLOCK_FRAMES * 2>, AUDIO_BUS_COUNT> bus_buf_{};

    // the streaming thread: fills the ring of every playing stream
    std::mutex stream_mutex_;
    std::condition_variable stream_wake_;
    std::vector<StreamReader*> streams_;
    std::thread streamer_;
    bool stream_stop_ = false;
};

}  // namespace wendleby::engine
