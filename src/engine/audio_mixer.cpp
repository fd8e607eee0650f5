/*
 * Mixes players into buses and the buses into one clamped stereo stream. Three threads share the
 * work: the calling side keeps the players' state, the audio thread runs mix(), and a streaming
 * thread decodes music files into rings. Starts and stops cross to the audio thread through a
 * lock-free queue, while levels and rates cross as atomics. Each start has a serial; the audio
 * thread publishes the serial it has let go of, and only then does update() free the source or
 * reader behind it. update() therefore has to be called regularly, also for is_playing() to notice
 * that a sound has ended.
 */
#include "engine/audio_mixer.hpp"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace wendleby::engine {

namespace {
// Indexed by the AudioBus value, so the order must match the enum. Index 0 is the bus that
// mix_block() sums the others into.
constexpr std::array<std::string_view, AUDIO_BUS_COUNT> kBusNames = {"Master", "Music", "SFX", "UI",
                                                                      "Ambience"};
}

std::optional<AudioBus> audio_bus_by_name(std::string_view name) {
    for (size_t i = 0; i < kBusNames.size(); ++i)
        if (kBusNames[i] == name) return static_cast<AudioBus>(i);
    return std::nullopt;
}

std::string_view audio_bus_name(AudioBus bus) {
    return kBusNames[static_cast<size_t>(bus)];
}

// Amplitude, not power: 0 dB is 1.0, -20 dB is 0.1 and +20 dB is 10.
double db_to_linear(double db) {
    return std::pow(10.0, db / 20.0);
}

// One playing music file: a ring of decoded frames that the streaming thread keeps ahead of the mixer.
// The streaming thread writes, the audio thread reads; `written` and `read` count frames for ever.
class StreamReader {
  public:
    static constexpr int64_t RING_SECONDS_DIV = 2;  // half a second ahead
    static constexpr sf_count_t CHUNK = 2048;

    StreamReader(const std::string& path, bool loop) : loop_(loop) {
        SF_INFO info{};
        file_ = sf_open(path.c_str(), SFM_READ, &info);
        if (!file_) return;
        // Only mono and stereo are taken. Any other file is closed at once and ok() turns false,
        // as for one that cannot be opened.
        if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
            sf_close(file_);
            file_ = nullptr;
            return;
        }
        channels_ = info.channels;
        // Half a second of frames, but at least two chunks: 48000 Hz gives 24000 frames, while
        // 8000 Hz would give 4000 and is raised to 4096.
        capacity_ = std::max<int64_t>(CHUNK * 2, info.samplerate / RING_SECONDS_DIV);
        ring_.assign(static_cast<size_t>(capacity_ * channels_), 0.0f);
        scratch_.assign(static_cast<size_t>(CHUNK * channels_), 0.0f);
    }
    ~StreamReader() {
        if (file_) sf_close(file_);
    }
    bool ok() const { return file_ != nullptr; }

    // Streaming thread: tops the ring up.
    void fill() {
        if (!file_ || eof_.load(std::memory_order_relaxed)) return;
        for (;;) {
            const int64_t w = written_.load(std::memory_order_relaxed);
            // The acquire pairs with the release in next(), so a slot is overwritten only after
            // its frame was copied out. With a capacity of 24000, 30000 written and 10000 read,
            // 4000 frames are free and go in as reads of at most 2048.
            const int64_t free = capacity_ - (w - read_.load(std::memory_order_acquire));
            if (free <= 0) return;
            const sf_count_t want = std::min<sf_count_t>(CHUNK, free);
            sf_count_t got = sf_readf_float(file_, scratch_.data(), want);
            if (got <= 0) {
                // The end of the data ends the song (MP3 frame counts are only estimates); a loop reads on
                // from the beginning.
                if (loop_ && !looped_empty_ && sf_seek(file_, 0, SEEK_SET) == 0) {
                    // Stays set until a read brings data, so a file that gives nothing right after
                    // the rewind ends instead of seeking for ever.
                    looped_empty_ = true;
                    continue;
                }
                eof_.store(true, std::memory_order_release);
                return;
            }
            looped_empty_ = false;
            for (sf_count_t i = 0; i < got; ++i) {
                // The counters never wrap, only the slot does: frame 24001 in a ring of 24000 goes
                // to slot 1.
                const size_t at = static_cast<size_t>(((w + i) % capacity_) * channels_);
                for (int c = 0; c < channels_; ++c) ring_[at + size_t(c)] = scratch_[size_t(i * channels_ + c)];
            }
            // Published after the samples are in place, so the audio thread never sees a frame
            // that is still being copied.
            written_.store(w + got, std::memory_order_release);
        }
    }

    // Audio thread: the next frame as stereo; false when none is ready (`finished` tells the end of data).
    bool next(float out[2], bool& finished) {
        const int64_t r = read_.load(std::memory_order_relaxed);
        if (r >= written_.load(std::memory_order_acquire)) {
            finished = !file_ || eof_.load(std::memory_order_acquire);
            return false;
        }
        const size_t at = static_cast<size_t>((r % capacity_) * channels_);
        out[0] = ring_[at];
        // A mono file plays the same sample on both sides.
        out[1] = channels_ == 2 ? ring_[at + 1] : ring_[at];
        read_.store(r + 1, std::memory_order_release);
        return true;
    }

  private:
    SNDFILE* file_ = nullptr;
    bool loop_ = false;
    bool looped_empty_ = false;
    int channels_ = 1;
    int64_t capacity_ = 0;
    std::vector<float> ring_;
    std::vector<float> scratch_;
    std::atomic<int64_t> written_{0};
    std::atomic<int64_t> read_{0};
    std::atomic<bool> eof_{false};
};

Mixer::Mixer() {
    for (auto& g : bus_gain_) g.store(1.0f);
    bus_gain_now_.fill(1.0f);
    bus_db_.fill(0.0);
    bus_mute_.fill(false);
    retired_.reserve(256);
}

// The audio thread must have stopped calling mix() by now, because readers are deleted here
// without waiting for their serials to be released.
Mixer::~Mixer() {
    {
        std::lock_guard<std::mutex> lock(stream_mutex_);
        stream_stop_ = true;
    }
    stream_wake_.notify_all();
    // Joined before the readers go, since the thread may be in the middle of filling one.
    if (streamer_.joinable()) streamer_.join();
    // A reader is either retired or current, not both: play() and stop() clear the current slot
    // when they retire it.
    for (Retired& r : retired_) delete r.reader;
    for (StreamReader* r : reader_of_) delete r;
}

// Returns the new player's index, or -1 when all are taken. A player keeps its bus for good.
int Mixer::add_player(AudioBus bus, double level_db) {
    if (player_count_ >= MAX_PLAYERS) return -1;
    const int p = player_count_++;
    main_[size_t(p)].bus = bus;
    bus_of_[size_t(p)] = bus;
    set_player_level_db(p, level_db);
    // The release store comes last: the audio thread reads this count first, so it finds the bus
    // and level of a new player already written.
    mixed_players_.store(player_count_, std::memory_order_release);
    return p;
}

AudioBus Mixer::player_bus(int player) const {
    // Expects an index that add_player() returned, as do the other plain getters for level and
    // rate.
    return main_[size_t(player)].bus;
}

void Mixer::set_player_level_db(int player, double db) {
    if (player < 0 || player >= player_count_) return;
    main_[size_t(player)].level_db = db;
    // The audio side gets the linear factor and glides to it over its next block, so a level
    // change does not click.
    shared_[size_t(player)].level.store(float(db_to_linear(db)), std::memory_order_relaxed);
}

double Mixer::player_level_db(int player) const {
    return main_[size_t(player)].level_db;
}

// A factor on the source's own sample rate, so pitch and speed change together: 2.0 plays twice as
// fast and an octave up. The mixer treats negative rates as 0.
void Mixer::set_player_rate(int player, double rate) {
    if (player < 0 || player >= player_count_) return;
    main_[size_t(player)].rate = rate;
    shared_[size_t(player)].rate.store(rate, std::memory_order_relaxed);
}

double Mixer::player_rate(int player) const {
    return main_[size_t(player)].rate;
}

bool Mixer::push(const Command& c) {
    const size_t t = q_tail_.load(std::memory_order_relaxed);
    const size_t next = (t + 1) % QUEUE;
    // One slot always stays empty, because head equal to tail means an empty queue. It holds QUEUE
    // - 1 commands, and a full one refuses the next.
    if (next == q_head_.load(std::memory_order_acquire)) return false;
    queue_[t] = c;
    q_tail_.store(next, std::memory_order_release);
    return true;
}

void Mixer::retire(int player, std::shared_ptr<const AudioSource> source, StreamReader* reader) {
    PlayerMain& m = main_[size_t(player)];
    // Serial 0 means the player was never started, so the audio thread can hold nothing of it. The
    // entry is filed under the current serial, so play() must call this before raising it.
    if (m.serial == 0 || (!source && !reader)) return;
    retired_.push_back({player, m.serial, std::move(source), reader});
}

void Mixer::play(int player, std::shared_ptr<const AudioSource> source) {
    if (player < 0 || player >= player_count_) return;
    if (!source) {
        stop(player);
        return;
    }
    PlayerMain& m = main_[size_t(player)];
    retire(player, m.source, reader_of_[size_t(player)]);
    reader_of_[size_t(player)] = nullptr;
    m.source = std::move(source);
    // A fresh serial for each start keeps a late "ended" from the previous sound from being taken
    // for this one.
    ++m.serial;
    Command c;
    c.type = Command::Type::START;
    c.player = static_cast<uint8_t>(player);
    c.serial = m.serial;
    // A bare pointer goes over; the player, and later the retired list, own the source until its
    // serial is released.
    c.source = m.source.get();
    c.loop = m.source->loop;
    c.loop_begin = m.source->loop_begin;
    c.loop_end = m.source->loop_end_frame();
    if (m.source->kind == AudioSource::Kind::FILE_STREAM) {
        auto* reader = new StreamReader(m.source->path, m.source->loop);
        // Filled before the reader joins the streaming list, so its ring never has two writers. A
        // reader whose file failed is sent all the same: it reports the end of data, and the voice
        // finishes in silence.
        if (reader->ok()) reader->fill();  // the first half second, before the mixer asks
        c.reader = reader;
        reader_of_[size_t(player)] = reader;
        std::lock_guard<std::mutex> lock(stream_mutex_);
        streams_.push_back(reader);
        // The streaming thread starts with the first streamed sound; programs that play none never
        // have it.
        if (!streamer_.joinable()) streamer_ = std::thread([this] { streamer_loop(); });
    }
    // A full queue refuses the start, and the player then counts as not playing.
    m.playing = push(c);
}

void Mixer::stop(int player) {
    if (player < 0 || player >= player_count_) return;
    PlayerMain& m = main_[size_t(player)];
    if (m.serial == 0) return;
    m.playing = false;
    // The audio thread has already let go of this sound, so there is nothing to fade out.
    if (shared_[size_t(player)].released.load(std::memory_order_acquire) >= m.serial) return;
    Command c;
    c.type = Command::Type::STOP;
    c.player = static_cast<uint8_t>(player);
    c.serial = m.serial;
    push(c);
    // Only the reader is retired. The source stays with the player, which keeps it alive during
    // the fade and lets player_source() still answer.
    retire(player, nullptr, reader_of_[size_t(player)]);
    reader_of_[size_t(player)] = nullptr;
}

bool Mixer::is_playing(int player) const {
    return player >= 0 && player < player_count_ && main_[size_t(player)].playing;
}

const std::shared_ptr<const AudioSource>& Mixer::player_source(int player) const {
    static const std::shared_ptr<const AudioSource> none;
    if (player < 0 || player >= player_count_) return none;
    return main_[size_t(player)].source;
}

void Mixer::set_bus_level_db(AudioBus bus, double db) {
    const size_t b = static_cast<size_t>(bus);
    bus_db_[b] = db;
    // A muted bus remembers its new level but sends a gain of 0, so unmuting brings back the
    // latest level.
    bus_gain_[b].store(bus_mute_[b] ? 0.0f : float(db_to_linear(db)), std::memory_order_relaxed);
}

double Mixer::bus_level_db(AudioBus bus) const {
    return bus_db_[static_cast<size_t>(bus)];
}

void Mixer::set_bus_mute(AudioBus bus, bool mute) {
    const size_t b = static_cast<size_t>(bus);
    bus_mute_[b] = mute;
    set_bus_level_db(bus, bus_db_[b]);
}

bool Mixer::bus_muted(AudioBus bus) const {
    return bus_mute_[static_cast<size_t>(bus)];
}

void Mixer::update() {
    for (int p = 0; p < player_count_; ++p) {
        PlayerMain& m = main_[size_t(p)];
        // Compared for equality, so only the end of the current start clears the flag.
        if (m.playing && shared_[size_t(p)].ended.load(std::memory_order_acquire) == m.serial) m.playing = false;
    }
    for (size_t i = 0; i < retired_.size();) {
        Retired& r = retired_[i];
        // Serials are released in rising order, so one number covers all earlier ones: a released
        // value of 3 frees entries 2 and 3 and keeps 4.
        if (shared_[size_t(r.player)].released.load(std::memory_order_acquire) < r.serial) {
            ++i;
            continue;
        }
        if (r.reader) {
            {
                std::lock_guard<std::mutex> lock(stream_mutex_);
                // Taken off the list under the lock first, so the streaming thread cannot be
                // filling the reader when it is deleted.
                streams_.erase(std::remove(streams_.begin(), streams_.end(), r.reader), streams_.end());
            }
            delete r.reader;
        }
        // The last entry fills the gap and `i` stays put, so the moved entry is looked at next.
        // The test avoids moving an entry onto itself.
        if (i + 1 != retired_.size()) retired_[i] = std::move(retired_.back());
        retired_.pop_back();
    }
}

void Mixer::streamer_loop() {
    // The lock is held while the rings are filled and given up only during the wait, so play() and
    // update() may wait briefly for a decode.
    std::unique_lock<std::mutex> lock(stream_mutex_);
    while (!stream_stop_) {
        for (StreamReader* r : streams_) r->fill();
        stream_wake_.wait_for(lock, std::chrono::milliseconds(4));
    }
}

// --- the audio side ---------------------------------------------------------------------------------

void Mixer::release(int player, Cut& cut, bool ended) {
    // An inactive cut is ignored, so callers can release a tail without first asking whether there
    // is one.
    if (!cut.active) return;
    cut.active = false;
    PlayerShared& s = shared_[size_t(player)];
    // From here on the calling side may free the reader and source, so the cut must not be
    // rendered again.
    s.released.store(cut.serial, std::memory_order_release);
    if (ended) s.ended.store(cut.serial, std::memory_order_release);
}

void Mixer::apply(const Command& c) {
    if (c.player >= MAX_PLAYERS) return;
    Voice& v = voices_[c.player];
    // The older cut-off goes first, so serials are let go of in order.
    release(c.player, v.tail, false);
    if (v.play.active) {
        // The running sound is not cut dead: it moves to the tail with its position and gain and
        // fades out there. If serial 5 plays and 6 starts, 5 fades; if 7 comes before that is
        // over, 5 is dropped and 6 becomes the tail.
        v.tail = v.play;
        v.tail.gain = v.gain;
        v.tail.fade_left = RAMP_FRAMES;
        v.play.active = false;
    }
    if (c.type == Command::Type::STOP) return;
    Cut& n = v.play;
    n = Cut{};
    n.source = c.source;
    n.reader = c.reader;
    n.serial = c.serial;
    // A loop needs a span above zero, or the wrap in render() would subtract nothing for ever.
    n.loop = c.loop && c.loop_end > c.loop_begin;
    n.loop_begin = c.loop_begin;
    n.loop_end = c.loop_end;
    n.fade_left = START_RAMP_FRAMES;
    n.active = true;
    // A new sound starts at the player's present level instead of gliding from the one before; the
    // tail took its copy of the old gain above.
    v.gain = shared_[c.player].level.load(std::memory_order_relaxed);
}

namespace {
inline void frame_at(const AudioSource& s, int64_t i, float out[2]) {
    // Outside the data is silence, so the last frame is interpolated towards zero.
    if (i < 0 || i >= s.frames) {
        out[0] = out[1] = 0.0f;
        return;
    }
    if (s.kind == AudioSource::Kind::GENERATED) {
        // Signed 16-bit mono to float: 16384 becomes 0.5 and -32768 becomes -1.
        out[0] = out[1] = float(s.pcm16[size_t(i)]) * (1.0f / 32768.0f);
    } else if (s.channels == 2) {
        out[0] = s.samples[size_t(i * 2)];
        out[1] = s.samples[size_t(i * 2 + 1)];
    } else {
        out[0] = out[1] = s.samples[size_t(i)];
    }
}
}  // namespace

// Adds up to `frames` frames of one cut to a bus and returns false once it is finished, by the end
// of its data or of its fade. The caller then has to release it.
bool Mixer::render(Cut& cut, float* bus, int frames, float g0, float g1, double step, bool fading_out) {
    const AudioSource* s = cut.source;
    if (!s) return false;
    const bool streamed = s->kind == AudioSource::Kind::FILE_STREAM;
    if (streamed && !cut.reader) return false;
    const float dg = (g1 - g0) / float(frames);
    for (int i = 0; i < frames; ++i) {
        float fade = 1.0f;
        if (cut.fade_left > 0) {
            // Fading out runs from 1 downwards and fading in from 0 upwards, both counted by
            // fade_left.
            fade = fading_out ? float(cut.fade_left) / RAMP_FRAMES
                              : 1.0f - float(cut.fade_left) / START_RAMP_FRAMES;
            --cut.fade_left;
        } else if (fading_out) {
            return false;
        }
        // Using i + 1 makes the block's last frame land on g1, where the next block takes over.
        const float g = (g0 + dg * float(i + 1)) * fade;
        float l, r;
        if (streamed) {
            // Interpolation needs two neighbouring frames, so the first pass loads both; later
            // passes shift b into a and read one more.
            if (!cut.primed) {
                cut.primed = true;
                bool fin = false;
                if (!cut.reader->next(cut.a, fin)) cut.a[0] = cut.a[1] = 0.0f;
                if (!cut.reader->next(cut.b, fin)) cut.b[0] = cut.b[1] = 0.0f;
            }
            const float f = float(cut.pos);
            l = cut.a[0] + (cut.b[0] - cut.a[0]) * f;
            r = cut.a[1] + (cut.b[1] - cut.a[1]) * f;
            cut.pos += step;
            // Takes as many frames from the ring as the position has passed: a step of 2.0 uses
            // two per output frame, a step of 0.5 one for every two.
            while (cut.pos >= 1.0) {
                cut.pos -= 1.0;
                cut.a[0] = cut.b[0];
                cut.a[1] = cut.b[1];
                bool finished = false;
                if (!cut.reader->next(cut.b, finished)) {
                    if (finished) {
                        // The frame already worked out is still added before the stream ends.
                        bus[i * 2] += l * g;
                        bus[i * 2 + 1] += r * g;
                        return false;
                    }
                    cut.b[0] = cut.b[1] = 0.0f;  // an underrun plays silence
                }
            }
        } else {
            const int64_t i0 = static_cast<int64_t>(cut.pos);
            const float f = float(cut.pos - double(i0));
            int64_t i1 = i0 + 1;
            // At the loop's last frame the neighbour is the loop's first: with a loop from 100 to
            // 200, frame 199 blends into 100 and the seam stays smooth.
            if (cut.loop && i1 >= cut.loop_end) i1 = cut.loop_begin + (i1 - cut.loop_end);
            float a[2], b[2];
            frame_at(*s, i0, a);
            frame_at(*s, i1, b);
            l = a[0] + (b[0] - a[0]) * f;
            r = a[1] + (b[1] - a[1]) * f;
            cut.pos += step;
            if (cut.loop) {
                // Keeps the fraction when wrapping, so 200.5 in that loop becomes 100.5, and
                // repeats in case one step is longer than the span.
                const double span = double(cut.loop_end - cut.loop_begin);
                while (cut.pos >= double(cut.loop_end)) cut.pos -= span;
            } else if (cut.pos >= double(s->frames)) {
                bus[i * 2] += l * g;
                bus[i * 2 + 1] += r * g;
                return false;
            }
        }
        bus[i * 2] += l * g;
        bus[i * 2 + 1] += r * g;
    }
    return true;
}

// Mixes one block; `frames` must be above zero and no more than BLOCK_FRAMES, which mix() sees to.
// Commands are applied first, so starts and stops take effect on block borders.
void Mixer::mix_block(float* out, int frames) {
    for (;;) {
        const size_t h = q_head_.load(std::memory_order_relaxed);
        if (h == q_tail_.load(std::memory_order_acquire)) break;
        apply(queue_[h]);
        // The slot is handed back only after its command was applied, as the other side may then
        // overwrite it.
        q_head_.store((h + 1) % QUEUE, std::memory_order_release);
    }
    // The very first block starts at the buses' levels instead of ramping up to them.
    if (frames_mixed_.load(std::memory_order_relaxed) == 0)
        for (size_t b = 0; b < AUDIO_BUS_COUNT; ++b) bus_gain_now_[b] = bus_gain_[b].load(std::memory_order_relaxed);
    for (auto& b : bus_buf_) std::fill(b.begin(), b.begin() + frames * 2, 0.0f);
    const int players = mixed_players_.load(std::memory_order_acquire);
    for (int p = 0; p < players; ++p) {
        Voice& v = voices_[size_t(p)];
        if (!v.play.active && !v.tail.active) continue;
        float* bus = bus_buf_[static_cast<size_t>(bus_of_[size_t(p)])].data();
        const double rate = shared_[size_t(p)].rate.load(std::memory_order_relaxed);
        const float target = shared_[size_t(p)].level.load(std::memory_order_relaxed);
        if (v.tail.active) {
            // Source frames per output frame: 44100 Hz at rate 1.0 into 48000 gives 0.91875.
            const double step = std::max(0.0, rate) * v.tail.source->rate / double(RATE);
            // The tail keeps the gain it was cut at, so later level changes for the player do not
            // reach it.
            if (!render(v.tail, bus, frames, v.tail.gain, v.tail.gain, step, true)) release(p, v.tail, false);
        }
        if (v.play.active) {
            const double step = std::max(0.0, rate) * v.play.source->rate / double(RATE);
            if (!render(v.play, bus, frames, v.gain, target, step, false)) {
                // The tail is older, so it is released first; otherwise the published serial would
                // step backwards and update() would hold on to things.
                release(p, v.tail, false);
                release(p, v.play, true);
            }
        }
        v.gain = target;
    }
    float* master = bus_buf_[0].data();
    for (size_t b = 1; b < AUDIO_BUS_COUNT; ++b) {
        const float g0 = bus_gain_now_[b], g1 = bus_gain_[b].load(std::memory_order_relaxed);
        const float dg = (g1 - g0) / float(frames);
        const float* src = bus_buf_[b].data();
        // A bus that is silent at both ends of the block adds nothing and is skipped. One that is
        // fading to or from silence is still mixed.
        if (g0 != 0.0f || g1 != 0.0f) {
            for (int i = 0; i < frames; ++i) {
                const float g = g0 + dg * float(i + 1);
                master[i * 2] += src[i * 2] * g;
                master[i * 2 + 1] += src[i * 2 + 1] * g;
            }
        }
        bus_gain_now_[b] = g1;
    }
    const float m0 = bus_gain_now_[0], m1 = bus_gain_[0].load(std::memory_order_relaxed);
    const float dm = (m1 - m0) / float(frames);
    for (int i = 0; i < frames; ++i) {
        const float g = m0 + dm * float(i + 1);
        // Loud sounds can add up past full scale, so the sum is limited here, after the master
        // gain.
        out[i * 2] = std::clamp(master[i * 2] * g, -1.0f, 1.0f);
        out[i * 2 + 1] = std::clamp(master[i * 2 + 1] * g, -1.0f, 1.0f);
    }
    bus_gain_now_[0] = m1;
}

void Mixer::mix(float* out, int frames) {
    while (frames > 0) {
        // Cuts a request of any length into blocks that fit the bus buffers. The count rises after
        // each block, so only the very first one sees zero and takes the bus levels without a
        // ramp.
        const int n = std::min(frames, BLOCK_FRAMES);
        mix_block(out, n);
        out += n * 2;
        frames -= n;
        frames_mixed_.fetch_add(uint64_t(n), std::memory_order_acq_rel);
    }
}

}  // namespace wendleby::engine
